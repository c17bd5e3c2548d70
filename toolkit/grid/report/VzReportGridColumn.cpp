// CVzReportGridColumn
//   construction, names and permissions
//   header presses: the new sort order
//   archive and copies
//   painting the header cell
#include "toolkit/grid/report/VzReportGridColumn.h"

#include "toolkit/grid/report/VzReportGridWnd.h"
#include "toolkit/paint/VzPaintManagerAutoPtr.h"

// With VERSIONABLE_SCHEMA the archive accepts an object stored under another schema number instead
// of throwing.
IMPLEMENT_SERIAL(CVzReportGridColumn, CVzGridCellHeaderFilter, 1 | VERSIONABLE_SCHEMA)

namespace {

// Header separators of the styled look run from 2 below the top to 4 above the bottom.
constexpr int kSeparatorTop = 2, kSeparatorBottom = 4;
constexpr COLORREF kSeparatorDark = RGB(172, 168, 153), kSeparatorLight = RGB(255, 255, 255);
// Paint flags that leave the header to the inherited painter, and those that paint for the grid.
constexpr DWORD kPaintSpecial = 0xC00, kPaintNoHook = 0x1C80, kPaintForGrid = 0x200, kPaintPressedRow = 0x100;
// The skinnable theme paints report column backgrounds itself.
constexpr UINT kIdsSkinThemeName = 29769;

} // namespace

// ---- Construction, names and permissions ----

CVzReportGridColumn::CVzReportGridColumn(CVzGridDataProvider* pDataProvider) : CVzGridCellHeaderFilter(pDataProvider)
{
    // Both extents start at 10; the one stored under 0 is the one MeasureGroupButton asks for.
    SetExtent(kDefaultWidth, -1);
    SetExtent(kDefaultWidth, 0);
}

CString CVzReportGridColumn::GetColumnName() const
{
    CString strName;
    GetText(strName);
    return strName;
}

void CVzReportGridColumn::SetColumnName(LPCTSTR pszName)
{
    SetText(pszName ? pszName : L"", false);
}

void CVzReportGridColumn::SetText(LPCTSTR pszText, bool bFlag)
{
    // The cell text is the column's name, so each change of text is a rename. The grid must be
    // told first, because GetColumnName still returns the old name only until the inherited
    // SetText has run.
    if (m_pReportGrid)
        m_pReportGrid->ColumnRenameNotify(GetColumnName(), m_strCategory, pszText, m_strCategory, true);
    CVzGridCellHeaderFilter::SetText(pszText, bFlag);
}

void CVzReportGridColumn::SetCategoryName(LPCTSTR pszCategory)
{
    // As in SetText, the notice goes out before the change; the name is passed twice because only
    // the category differs.
    if (m_pReportGrid)
        m_pReportGrid->ColumnRenameNotify(GetColumnName(), m_strCategory, GetColumnName(), pszCategory, true);
    m_strCategory = pszCategory ? pszCategory : L"";
}

void CVzReportGridColumn::AssignNameAndCategory(LPCTSTR pszName, LPCTSTR pszCategory)
{
    // The qualified call bypasses this class's SetText and with it the rename notice.
    CVzGridCellHeaderFilter::SetText(pszName ? pszName : L"", false);
    m_strCategory = pszCategory ? pszCategory : L"";
}

void CVzReportGridColumn::SetSortingEnabled(bool bEnabled)
{
    // The permission is kept as a prohibition: enabling clears the style bit and disabling sets
    // it, so a column with no such bits allows sorting.
    ModifyStyleEx(bEnabled ? 0 : kStyleExNoSorting, bEnabled ? kStyleExNoSorting : 0);
}

void CVzReportGridColumn::SetDragDropEnabled(bool bEnabled)
{
    ModifyStyleEx(bEnabled ? 0 : kStyleExNoDragDrop, bEnabled ? kStyleExNoDragDrop : 0);
}

void CVzReportGridColumn::MeasureGroupButton(CSize& size)
{
    // Without a grid window nothing can be measured, so a fresh column reports 10 by 23. With one,
    // the height is that of the grid's header row and the width grows to fit the cell: an extent
    // of 10 and a measured 60 give 60.
    int nWidth = 0;
    if (!GetExtent(nWidth, 0))
        nWidth = kUnmeasuredWidth;
    size.cx = nWidth;
    size.cy = kUnregisteredButtonHeight;
    if (!m_pReportGrid || !m_pReportGrid->GetSafeHwnd())
        return;
    size.cy = m_pReportGrid->GetOuterRowHeight(true, 0, false);
    size.cx = std::max<LONG>(size.cx, MeasureCell(m_pReportGrid).cx);
}

// ---- Header presses ----

bool CVzReportGridColumn::OnHeaderPressEnd(CVzGridWnd& grid, const GridHitInfo& hit, int nButton, UINT nKeyFlags,
                                           bool bReleasedInside, bool bDragStarted)
{
    if (bDragStarted)
        return false;
    auto* pGrid = dynamic_cast<CVzReportGridWnd*>(&grid);
    // Anything but a plain or Shift left release inside a header cell of a report grid counts as
    // handled and leaves the sort order alone.
    if (!bReleasedInside || nButton != 1 || (nKeyFlags & kKeyControl) || (::GetKeyState(VK_MENU) < 0) ||
        hit.GetColumnType() != 0 || hit.GetRowType() >= 0 || !pGrid)
        return true;
    // The edits below work on a local order; the grid takes the result only through SetSortOrder.
    // Find gives a negative position for a column that is not yet sorted.
    CVzReportGridSortOrder order = pGrid->GetSortOrder();
    const int nPosition = order.Find(this);
    // Shift keeps the other sort columns: a new one joins them ascending, and one already present
    // changes direction in place.
    if (nKeyFlags & kKeyShift) {
        if (nPosition < 0)
            order.InsertAt(this, -1, true);
        else
            order.SetAt(this, nPosition, !IsSortAscending());
        pGrid->SetSortOrder(order, true, true);
        return true;
    }
    // The current direction is read from the column's own flag, not from the entry in the order,
    // so the two have to agree for the press to reverse it.
    const bool bAscending = nPosition < 0 ? true : !IsSortAscending();
    // Grouping columns stand first and survive; all plain sort entries go. With G, A, B and one
    // group, pressing B leaves G and puts B back reversed, while pressing G reverses it in place
    // and drops A and B. The position found earlier stays valid for a group column because only
    // entries behind the groups are removed.
    order.RemoveAt(order.GetGroupCount(), order.GetCount() - order.GetGroupCount());
    if (nPosition >= 0 && nPosition < order.GetGroupCount())
        order.SetAt(this, nPosition, bAscending);
    else
        order.InsertAt(this, -1, bAscending);
    pGrid->SetSortOrder(order, true, true);
    return true;
}

// ---- Archive and copies ----

void CVzReportGridColumn::Serialize(CArchive& ar)
{
    CVzGridCellHeaderFilter::Serialize(ar);
    if (ar.IsStoring()) {
        ar << m_strCategory;
        // The flags fill a whole DWORD in the stream although the member is a BYTE; reading must
        // use the same width and the same order, category first.
        ar << DWORD(m_nFlags & kFlagsAll);
        return;
    }
    DWORD dwFlags = 0;
    ar >> m_strCategory;
    ar >> dwFlags;
    // Bits 5 to 7 are not the stream's: they stay.
    m_nFlags = BYTE((m_nFlags & ~kFlagsAll) | (dwFlags & kFlagsAll));
    // The menu command id is not archived, so a loaded column starts without one.
    m_nColumnMenuCommandId = 0;
}

void CVzReportGridColumn::Assign(const CVzGridCell& other)
{
    CVzGridCellHeaderFilter::Assign(other);
    if (const auto* pOther = dynamic_cast<const CVzReportGridColumn*>(&other)) {
        m_strCategory = pOther->m_strCategory;
        // Only the five low bits come from the source: 0x25 here and 0x1A there give 0x3A. The
        // owning grid is not taken over by this method.
        m_nFlags = BYTE((m_nFlags & ~kFlagsAll) | (pOther->m_nFlags & kFlagsAll));
        m_nColumnMenuCommandId = pOther->m_nColumnMenuCommandId;
        return;
    }
    // A source of another cell type has no category or permissions to give, so the column falls
    // back to the values of a new one.
    m_strCategory.Empty();
    m_nFlags |= kFlagsAll;
    m_nColumnMenuCommandId = 0;
}

// ---- Painting ----

bool CVzReportGridColumn::PaintsThemed() const
{
    return m_pReportGrid && m_pReportGrid->PaintsThemed();
}

bool CVzReportGridColumn::PaintBackground(CDC& dc, const GridCellPlace& place)
{
    const DWORD f = place.dwPaintFlags;
    const CRect& rc = place.rcCell;
    if (f & kPaintSpecial)
        return CVzGridCellHeaderFilter::PaintBackground(dc, place);
    if (place.pGrid && (place.pGrid->GetScrollItemExStyle() & CVzGridWnd::kExThemeFirst)) {
        CVzPaintManager* pTheme = g_PaintManagerHolder.GetPaintManager();
        if (pTheme->GetThemeNameStringId() == kIdsSkinThemeName &&
            pTheme->PaintReportColumnBackground(dc, rc, place.nColumn, place.nRow, f, place.pGrid))
            return true;
    }
    // The kPaintSpecial bits are part of kPaintNoHook but have already returned above, so only the
    // 0x1000 and 0x80 bits can still bar the grid here.
    if (m_pReportGrid && !(f & kPaintNoHook)) {
        const bool bForGrid = (f & kPaintForGrid) != 0;
        // The context flag must hold just for the PaintHeaderBackground call, so no return may
        // come between setting and clearing it. In this mode the grid itself, not the column, is
        // named as the source.
        if (bForGrid)
            m_pReportGrid->ModifyPaintContext(CVzReportGridWnd::kPaintingHeaderForGrid, 0);
        CObject* pSource = bForGrid ? static_cast<CObject*>(m_pReportGrid) : this;
        const bool bThemed = m_pReportGrid->PaintHeaderBackground(dc, rc, pSource, f);
        if (bForGrid)
            m_pReportGrid->ModifyPaintContext(0, CVzReportGridWnd::kPaintingHeaderForGrid);
        if (bThemed)
            return true;
        if (m_pReportGrid->GetReportOptions() & CVzReportGridWnd::kOptionStyledGroups) {
            if (m_pReportGrid->GetReportDataProvider()->GetActiveColumnCount() == 0)
                return CVzGridCellHeaderFilter::PaintBackground(dc, place);
            // A cell from 0 to 20 gets lines from 2 to 16: the height is 20 - 4 - 2 = 14.
            const int nTop = rc.top + kSeparatorTop, nHeight = rc.bottom - kSeparatorBottom - nTop;
            dc.FillSolidRect(rc.right - 1, nTop, 1, nHeight, dc.GetNearestColor(kSeparatorDark));
            // The light line at a column's left edge completes the dark one of its left neighbour.
            // The last column has no right neighbour, so it draws that light line itself, one
            // pixel beyond its own rectangle, unless the columns fill the client area.
            if (m_pReportGrid->IsLastColumn(this) && !m_pReportGrid->FitsColumnsToClient())
                dc.FillSolidRect(rc.right, nTop, 1, nHeight, kSeparatorLight);
            dc.FillSolidRect(rc.left, nTop, 1, nHeight, kSeparatorLight);
            CVzGridCellHeaderFilter::PaintBackground(dc, place);
            return true;
        }
    }
    // The plain button face serves a column without a grid, a cell whose flags bar the grid's
    // painting, and a grid that painted nothing and has no styled groups.
    dc.FillSolidRect(&rc, ::GetSysColor(COLOR_BTNFACE));
    dc.Draw3dRect(&rc, ::GetSysColor(COLOR_BTNHIGHLIGHT), ::GetSysColor(COLOR_BTNSHADOW));
    // The grid's own hook and a theme's header face still come over the plain one.
    CVzGridCellHeaderFilter::PaintBackground(dc, place);
    return true;
}

void CVzReportGridColumn::PaintSortArrow(CDC& dc, const GridCellPlace& place, const CRect& rcArrow)
{
    const DWORD f = place.dwPaintFlags;
    if ((f & (kPaintSpecial | kPaintForGrid)) || !dc.RectVisible(rcArrow) || !(GetStyle() & kStyleSorted) ||
        ((GetStyleEx() & kVzCellStyleExNoOuterSortArrow) && (f & kPaintPressedRow)))
        return;
    // The arrow's direction comes from the style bits, not from the ascending flag; the inherited
    // arrow is drawn only if the theme declines.
    if (PaintsThemed() &&
        g_PaintManagerHolder.GetPaintManager()->PaintReportSortArrow(dc, rcArrow, !(GetStyle() & kStyleSortedDescending),
                                                                     this))
        return;
    CVzGridCellHeaderFilter::PaintSortArrow(dc, place, rcArrow);
}

COLORREF CVzReportGridColumn::GetTextColorForState(const GridCellPlace& place) const
{
    if (PaintsThemed()) {
        const COLORREF clr = g_PaintManagerHolder.GetPaintManager()->GetReportColumnTextColor(
            const_cast<CVzReportGridColumn*>(this), place.dwPaintFlags);
        // All bits set is no RGB colour and means the theme leaves the choice to the code below.
        if (clr != COLORREF(-1))
            return clr;
    }
    // A copy outside the header (a chooser row) always stands on the button face, so a selected one
    // is written as an unfocused selection is: the highlight text would vanish on that face.
    if (!place.IsOuter() && !(m_pReportGrid && m_pReportGrid->ColumnIsRegistered(this))) {
        GridCellPlace onFace = place;
        onFace.dwPaintFlags &= ~DWORD(CVzGridWnd::kPaintFocused);
        return CVzGridCellHeaderFilter::GetTextColorForState(onFace);
    }
    return CVzGridCellHeaderFilter::GetTextColorForState(place);
}

// ---- Right clicks and the header tip ----

bool CVzReportGridColumn::OnClick(CVzGridWnd& grid, const GridHitInfo& hit, int nButton, int nEvent, UINT nKeyFlags)
{
    if (CVzGridCellHeaderFilter::OnClick(grid, hit, nButton, nEvent, nKeyFlags))
        return true;
    // A column that is not registered with the grid, such as a chooser's copy, gets no menu.
    if (nButton != 2 || nEvent != 0 || !m_pReportGrid || !m_pReportGrid->ColumnIsRegistered(this))
        return false;
    // The hit is const and in client coordinates, so copies are converted for the menu.
    CPoint ptScreen = hit.m_ptWhere;
    CRect rcExclude = hit.m_rcCellOuter;
    grid.ClientToScreen(&ptScreen);
    grid.ClientToScreen(&rcExclude);
    return m_pReportGrid->ShowColumnContextMenu(&grid, this, ptScreen, &rcExclude, 0);
}

void CVzReportGridColumn::GetHoverTipText(CVzGridWnd& grid, const GridHitInfo& hit, CString& strText)
{
    const bool bHeader = hit.m_nCellColumn >= 0 && hit.IsItemRectValid(true) && hit.GetColumnType() == 0 &&
                         hit.GetRowType() < 0 && hit.m_nCellRow == 0;
    // The sort tip belongs to the grid's own header; another window showing the column, or a
    // column that may not be sorted, gets the inherited text.
    if (!bHeader || &grid != m_pReportGrid || !IsSortingEnabled()) {
        CVzGridCellHeaderFilter::GetHoverTipText(grid, hit, strText);
        return;
    }
    strText.Empty();
    // Over the cell's button the text stays empty, since a press there is not described by the
    // sort tip.
    if (!(hit.m_dwWhereFlags & GridHitInfo::kPartButton))
        strText = m_pReportGrid->GetSortTipText(this);
}
