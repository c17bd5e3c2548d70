// CVzReportGridWnd sections: group rows drawn as one captioned band, the indent area, preview bands
// under items, one focus rectangle around the whole row, the extra row heights, the header background
// and the text of an empty view.
#include "toolkit/grid/report/VzReportGridWnd.h"

#include "toolkit/core/commands/VzCmdIcon.h"
#include "toolkit/paint/VzPaintManagerAutoPtr.h"

#include <algorithm>

namespace {

// Style-dependent colours of styled group rows, by visual-style level 1 to 3.
constexpr COLORREF kUnderline[] = {RGB(123, 164, 224), RGB(181, 196, 143), RGB(165, 164, 189)};
constexpr COLORREF kCaption[] = {RGB(55, 104, 185), RGB(115, 137, 84), RGB(112, 111, 145)};
constexpr COLORREF kThemedIndent = RGB(253, 238, 201);
constexpr COLORREF kFocusedPreviewText = RGB(0, 0, 255);
constexpr int kCaptionInsetLeft = 1, kCaptionInsetRight = 3, kEmptyViewInset = 5, kExpandBoxSize = 12;
// The theme's soft-cornered expand glyphs rather than the classic ones keyed on magenta.
constexpr bool kThemedExpandGlyphs = true;
constexpr UINT kCaptionFormat = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS | DT_LEFT;

CVzPaintManager* Theme()
{
    return g_PaintManagerHolder.GetPaintManager();
}

// The application is visually themed and the theme names a style level.
bool Themed()
{
    return g_PaintManagerHolder.m_uxTheme.IsAppThemed() && Theme()->QueryVisualStyleLevel() != 0;
}

// The width of the node's own level: its own indent, the provider's default where it sets none.
int OwnIndent(const CVzTreeGridCellNode& node, int nDefault)
{
    return node.GetIndent() < 0 ? nDefault : node.GetIndent();
}

// 1 to 3 while themed in one of the three styles that have colours of their own; else 0.
int VisualStyleLevel()
{
    if (!Themed())
        return 0;
    const int nLevel = Theme()->QueryVisualStyleLevel();
    return nLevel >= 1 && nLevel <= 3 ? nLevel : 0;
}

COLORREF StyledIndentColor()
{
    return Themed() ? kThemedIndent : Theme()->ColorByIndex(COLOR_BTNFACE);
}

} // namespace

// ---- Cells and rows ----

void CVzReportGridWnd::PaintItems(CDC& dc, bool bFocused)
{
    CVzTreeGridWnd::PaintItems(dc, bFocused);
    if (GetRowCount() == 0)
        PaintEmptyView(dc);
}

void CVzReportGridWnd::PaintCell(CDC& dc, int nColumn, int nRow, int nColumnType, int nRowType, const CRect& rcCell,
                                 const CRect& rcInner, DWORD dwArea, DWORD dwPaintFlags)
{
    CVzTreeGridCellNode* pNode = nullptr;
    if (nColumnType == 0 && nRowType == 0 && (dwArea & kAreaInner)) {
        pNode = GetNodeAtRow(nRow);
        if (!pNode)
            return;
        if (pNode->GetChildCount() > 0) {
            // Scrolled by items the row paints a group row whole (OnBaseGridPaintRowBand); otherwise the
            // leftmost visible column's cell stands for the row, up to the right of the data area.
            int nFirst, nLast, xFirst;
            GetVisibleColumnRange(nFirst, nLast, xFirst);
            if (GetHorzScrollMode() == kModeItems || nColumn != nFirst)
                return;
            const LONG nRight = std::max(rcCell.right, GetAreaRect(kAreaInner).right);
            PaintGroupRowCell(dc, nColumn, nRow, CRect(rcCell.left, rcCell.top, nRight, rcCell.bottom),
                              CRect(rcInner.left, rcInner.top, nRight, rcInner.bottom), dwArea, dwPaintFlags);
            return;
        }
    }
    if (pNode)
        PaintItemCellFills(dc, nColumn, nRow, rcCell, rcInner);
    // The row draws one focus rectangle of its own, around its preview too. A record right below a styled
    // group row keeps its top grid line out of that row, whose underline is two pixels high.
    ++m_nPaintNesting;
    const int nSaved = dc.SaveDC();
    if (pNode && (m_dwReportOptions & kOptionStyledGroups) && IsBelowGroupRow(nRow))
        dc.ExcludeClipRect(rcCell.left - 1, rcCell.top - 1, rcCell.right, rcCell.top);
    CVzTreeGridWnd::PaintCell(dc, nColumn, nRow, nColumnType, nRowType, rcCell, rcInner, dwArea, dwPaintFlags);
    dc.RestoreDC(nSaved);
    --m_nPaintNesting;
    if (!pNode)
        return;
    if (IsTreeColumn(nColumn))
        PaintIndentArea(dc, pNode, rcCell, rcInner);
    PaintItemCellLines(dc, rcCell, rcInner);
}

bool CVzReportGridWnd::IsBelowGroupRow(int nRow)
{
    const CVzTreeGridCellNode* pAbove = nRow > 0 ? GetNodeAtRow(nRow - 1) : nullptr;
    return pAbove && pAbove->GetChildCount() > 0;
}

void CVzReportGridWnd::PaintGroupRowCell(CDC& dc, int nColumn, int nRow, const CRect& rcCell, const CRect& rcInner,
                                         DWORD dwArea, DWORD dwPaintFlags)
{
    CVzTreeGridCellNode* pNode = GetNodeAtRow(nRow);
    if (!pNode)
        return;
    if (m_dwReportOptions & kOptionStyledGroups) {
        const int nLevel = VisualStyleLevel();
        dc.FillSolidRect(rcCell.left, rcCell.bottom - kGroupUnderline, rcCell.Width(), kGroupUnderline,
                         nLevel ? kUnderline[nLevel - 1] : GetColorIndex16());
    }
    PaintItemCellFills(dc, nColumn, nRow, rcCell, rcInner);
    ++m_nPaintNesting;
    ++m_nGroupRowPainting;
    // Past the tree grid's layer: its expand button, centred in the whole height of a styled row, would
    // stand a second time beside the caption's.
    CVzGridWnd::PaintCell(dc, nColumn, nRow, 0, 0, rcCell, rcInner, dwArea, dwPaintFlags);
    if (IsTreeColumn(nColumn))
        PaintIndentArea(dc, pNode, rcCell, rcInner);
    // The band covers the vertical line left of the row.
    CRect rcBand = rcCell;
    if (HasGridLines(false))
        --rcBand.left;
    PaintGroupRow(dc, pNode, nRow, rcBand, rcInner, dwPaintFlags & kPaintFocused);
    --m_nGroupRowPainting;
    --m_nPaintNesting;
}

void CVzReportGridWnd::PaintItemCellFills(CDC& dc, int nColumn, int nRow, const CRect& rcCell, const CRect& rcInner)
{
    // A cell whose content is inset (the tree column's indent) shows the selection across the whole cell.
    if (rcCell == rcInner || !IsCellSelected(nColumn, nRow))
        return;
    dc.FillSolidRect(&rcCell, Theme()->ColorByIndex(IsFocused() ? COLOR_HIGHLIGHT : COLOR_BTNFACE));
    if (FocusesSingleCells() && nColumn == m_nFocusColumn && nRow == m_nFocusRow)
        dc.FillSolidRect(&rcInner, Theme()->ColorByIndex(COLOR_WINDOW));
}

void CVzReportGridWnd::PaintItemCellLines(CDC& dc, const CRect& rcCell, const CRect& rcInner)
{
    if (!HasGridLines(true))
        return;
    // The record's own bottom line, and with previews or classic groups one under its cells as well.
    const COLORREF clrLine = OnBaseGridQueryGridLineColor();
    dc.FillSolidRect(rcCell.left, rcCell.bottom - 1, rcCell.Width(), 1, clrLine);
    if (HasGridLines(false) && (!(m_dwReportOptions & kOptionStyledGroups) || IsPreviewEnabled()))
        dc.FillSolidRect(rcInner.left, rcInner.bottom - 1, rcInner.Width(), 1, clrLine);
}

bool CVzReportGridWnd::PaintBackgroundHook(CDC& dc, CVzGridCell* pCell, const GridCellPlace& place)
{
    if (place.dwPaintFlags & kCellPaintsBackground)
        return false;
    if (place.dwPaintFlags & kCellBackgroundPainted)
        return true;
    // The shared header image (PaintAreaBackground) shows through the column headers.
    if ((m_dwReportOptions & kOptionStyledGroups) && place.nColumnType == 0 && place.nRowType < 0)
        return true;
    return CVzTreeGridWnd::PaintBackgroundHook(dc, pCell, place);
}

bool CVzReportGridWnd::HasGridLines(bool bHorz) const
{
    if (m_nGroupRowPainting > 0 && (bHorz || (m_dwReportOptions & kOptionStyledGroups)))
        return false;
    return CVzTreeGridWnd::HasGridLines(bHorz);
}

void CVzReportGridWnd::PaintIndentArea(CDC& dc, CVzTreeGridCellNode* pNode, const CRect& rcCell, const CRect& rcInner)
{
    if (rcInner.left <= rcCell.left)
        return;
    if (m_dwReportOptions & kOptionStyledGroups) {
        // A group row's own level holds its expand button.
        int nRight = rcInner.left;
        if (pNode->GetChildCount() > 0)
            nRight -= OwnIndent(*pNode, GetTreeDataProvider()->GetDefaultIndent());
        if (nRight > rcCell.left)
            dc.FillSolidRect(rcCell.left, rcCell.top, nRight - rcCell.left, rcCell.Height(), StyledIndentColor());
        return;
    }
    // Classic: one face-coloured strip per group level, each closed by a line of the window colour.
    const int nDefault = GetTreeDataProvider()->GetDefaultIndent();
    int nRight = rcInner.left;
    for (CVzTreeGridCellNode* pLevel = pNode; pLevel && pLevel->GetParent(); pLevel = pLevel->GetParent()) {
        const int nWidth = OwnIndent(*pLevel, nDefault);
        if (nWidth <= 0)
            continue;
        nRight -= nWidth;
        dc.FillSolidRect(nRight, rcCell.top, nWidth, rcCell.Height(), Theme()->ColorByIndex(COLOR_WINDOW));
        dc.FillSolidRect(nRight, rcCell.top, nWidth, rcCell.Height() - 1, ::GetSysColor(COLOR_BTNFACE));
    }
}

void CVzReportGridWnd::DrawFocusRectOnDc(CDC& dc, const CRect& rect)
{
    if (m_nPaintNesting == 0)
        CVzTreeGridWnd::DrawFocusRectOnDc(dc, rect);
}

void CVzReportGridWnd::PaintRowFocus(CDC& dc, int nRow, const CRect& rcBand)
{
    if (nRow != GetFocusCell().y || (!IsFocused() && !(m_dwScrollItemStyle & kStyleKeepSelectionUnfocused)))
        return;
    CRect rcRow(rcBand.left, rcBand.top, rcBand.right, rcBand.bottom);
    // Up to the last column, unless the columns share the client width.
    CRect rcLast;
    if (!FitsColumnsToClient() && GetColumnCount() > 0 && GetCellRects(GetColumnCount() - 1, nRow, 0, 0, &rcLast))
        rcRow.right = std::min(rcRow.right, rcLast.right);
    if (CVzTreeGridCellNode* pNode = GetNodeAtRow(nRow)) {
        int nIndent = GetTreeDataProvider()->GetRowIndent(nRow);
        // A group row's own level holds its expand button, inside the rectangle.
        if (pNode->GetChildCount() > 0)
            nIndent -= OwnIndent(*pNode, GetTreeDataProvider()->GetDefaultIndent());
        if (IsTreeColumn(0))
            rcRow.left = std::min<LONG>(rcRow.left + std::max(nIndent, 0), rcRow.right);
    }
    if (rcRow.Width() > 1 && rcRow.Height() > 1)
        CVzTreeGridWnd::DrawFocusRectOnDc(dc, rcRow);
}

void CVzReportGridWnd::OnBaseGridPaintRowBand(CDC& dc, int nRow, DWORD dwArea, const CRect& rcBand, bool bAfter)
{
    if (!bAfter || !(dwArea & kAreaInner))
        return;
    CVzTreeGridCellNode* pNode = GetNodeAtRow(nRow);
    if (!pNode)
        return;
    if (pNode->GetChildCount() > 0) {
        // Scrolled by items a group row is one piece across the row, its indent from the tree.
        if (GetHorzScrollMode() == kModeItems) {
            const CRect rcContent(std::min<LONG>(rcBand.left + GetTreeDataProvider()->GetRowIndent(nRow), rcBand.right),
                                  rcBand.top, rcBand.right, rcBand.bottom);
            PaintGroupRowCell(dc, 0, nRow, rcBand, rcContent, dwArea, ComputePaintFlags(0, nRow, 0, 0, IsFocused()));
        }
        PaintRowFocus(dc, nRow, rcBand);
        return;
    }
    auto* pItem = NodeToItem(pNode);
    CVzGridCell* pPreview = IsPreviewEnabled() ? pItem->GetPreviewCell() : nullptr;
    const int nBelow = pPreview ? GetItemExtraSpace(pItem, true) : 0;
    if (nBelow > 0) {
        CRect rcPreview(rcBand.left + GetTreeDataProvider()->GetRowIndent(nRow), rcBand.bottom - nBelow,
                        rcBand.right, rcBand.bottom - kPreviewSpaceBelow);
        PaintItemPreview(dc, rcPreview, pItem, pPreview);
    }
    PaintRowFocus(dc, nRow, rcBand);
}

void CVzReportGridWnd::PaintGroupRow(CDC& dc, CVzTreeGridCellNode* pNode, int nRow, const CRect& rcCell,
                                     const CRect& rcContent, DWORD dwPaintFlags)
{
    const bool bSelected = IsCellSelected(0, nRow);
    const bool bFocused = (dwPaintFlags & kPaintFocused) != 0;
    const bool bStyled = (m_dwReportOptions & kOptionStyledGroups) != 0;
    const int nIndent = OwnIndent(*pNode, GetTreeDataProvider()->GetDefaultIndent());
    if (!bStyled) {
        CRect rcFill(rcContent.left - nIndent + 1, rcCell.top, rcCell.right, rcCell.bottom);
        if (bSelected || GetFocusCell().y == nRow)
            --rcFill.bottom;
        dc.FillSolidRect(&rcFill, ::GetSysColor(bSelected && bFocused ? COLOR_HIGHLIGHT : COLOR_BTNFACE));
        dc.FillSolidRect(rcContent.left - nIndent, rcCell.top - 1, rcCell.right - rcContent.left + nIndent, 1,
                         ::GetSysColor(COLOR_WINDOW));
    } else if (bSelected) {
        dc.FillSolidRect(rcContent.left, rcContent.top, rcContent.Width(), rcContent.Height() - kGroupUnderline,
                         Theme()->ColorByIndex(bFocused ? COLOR_HIGHLIGHT : COLOR_BTNFACE));
    }
    if (pNode->GetExpandState() != CVzTreeGridCellNode::kNoChildren) {
        const CRect rcButton(rcContent.left - nIndent, rcContent.top, rcContent.left, rcContent.bottom);
        PaintExpandButton(dc, pNode, pNode->IsExpanded(), rcButton);
    }
    CString strCaption;
    GetGroupRowCaption(pNode, strCaption, pNode->GetDepth() - 1);
    if (strCaption.IsEmpty())
        return;
    CRect rcText(rcContent.left + kCaptionInsetLeft, rcContent.top, rcContent.right - kCaptionInsetRight,
                 rcContent.bottom);
    const int nLevel = VisualStyleLevel();
    COLORREF clrText;
    if (!bStyled)
        clrText = ::GetSysColor(bSelected && bFocused ? COLOR_HIGHLIGHTTEXT : COLOR_BTNTEXT);
    else if (!bSelected || !bFocused)
        clrText = nLevel ? kCaption[nLevel - 1] : Theme()->ColorByIndex(Themed() ? 18 : 16);
    else
        clrText = Theme()->ColorByIndex(Themed() ? 5 : 14);
    CFont bold;
    HFONT hFont = GetItemFont();
    if (m_dwReportOptions & kOptionBoldCaptions) {
        LOGFONT lf = {};
        ::GetObject(hFont, sizeof(lf), &lf);
        lf.lfWeight = FW_BOLD;
        if (bold.CreateFontIndirect(&lf))
            hFont = HFONT(bold.GetSafeHandle());
    }
    const int nSaved = dc.SaveDC();
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(clrText);
    ::SelectObject(dc.GetSafeHdc(), hFont);
    dc.DrawText(strCaption, &rcText, kCaptionFormat);
    dc.RestoreDC(nSaved);
}

void CVzReportGridWnd::GetGroupRowCaption(CVzTreeGridCellNode* pNode, CString& strCaption, int nGroupLevel)
{
    strCaption.Empty();
    CVzTreeGridCellNode* pFirst = pNode;
    while (pFirst->GetChildCount() > 0)
        pFirst = pFirst->GetFirstChild();
    CVzReportGridColumn* pColumn = GetSortOrder().GetAt(nGroupLevel);
    CVzGridCell* pCell = pColumn ? ItemGetCell(pColumn, NodeToItem(pFirst), nullptr, true, true) : nullptr;
    if (!pCell)
        return;
    CString strValue;
    pCell->GetText(strValue);
    strCaption.Format(L"%s : %s", LPCTSTR(pColumn->GetColumnName()), LPCTSTR(strValue));
}

void CVzReportGridWnd::PaintExpandButton(CDC& dc, CVzTreeGridCellNode* pNode, bool bExpanded, const CRect& rcButton)
{
    if (m_dwReportOptions & kOptionStyledGroups) {
        for (const bool bGlyphExpanded : {true, false}) {
            CVzCmdIcon& glyph = bGlyphExpanded ? m_iconExpanded : m_iconCollapsed;
            if (glyph.IsEmpty())
                Theme()->LoadTreeExpandButtonIcon(&glyph, bGlyphExpanded, kThemedExpandGlyphs);
        }
    } else {
        m_iconExpanded.Empty();
        m_iconCollapsed.Empty();
    }
    if (!m_iconExpanded.IsEmpty() && !m_iconCollapsed.IsEmpty()) {
        CVzTreeGridWnd::PaintExpandButton(dc, pNode, bExpanded, rcButton);
        return;
    }
    // A 12 x 12 box with a minus (expanded) or a plus (collapsed).
    CRect rcBox(0, 0, kExpandBoxSize, kExpandBoxSize);
    rcBox.OffsetRect(rcButton.left + (rcButton.Width() - kExpandBoxSize) / 2,
                     rcButton.top + (rcButton.Height() - kExpandBoxSize) / 2);
    dc.FillSolidRect(&rcBox, ::GetSysColor(COLOR_BTNFACE));
    dc.Draw3dRect(&rcBox, ::GetSysColor(COLOR_BTNHIGHLIGHT), ::GetSysColor(COLOR_3DDKSHADOW));
    rcBox.DeflateRect(1, 1);
    dc.Draw3dRect(&rcBox, ::GetSysColor(COLOR_BTNFACE), ::GetSysColor(COLOR_BTNSHADOW));
    rcBox.DeflateRect(2, 2);
    const COLORREF clrSign = ::GetSysColor(COLOR_BTNTEXT);
    const int yMiddle = rcBox.top + rcBox.Height() / 2 - 1, xMiddle = rcBox.left + rcBox.Width() / 2 - 1;
    dc.FillSolidRect(rcBox.left, yMiddle, rcBox.Width(), 1, clrSign);
    if (!bExpanded)
        dc.FillSolidRect(xMiddle, rcBox.top, 1, rcBox.Height(), clrSign);
}

// ---- Extra space and previews ----

int CVzReportGridWnd::GetItemExtraSpace(CVzReportGridItem* pItem, bool bBelow)
{
    if (!m_hWnd || !pItem || m_pMeasuredRow)
        return 0;
    if (pItem->GetChildCount() > 0) {
        if (!(m_dwReportOptions & kOptionStyledGroups))
            return 0;
        return bBelow ? kStyledGroupSpaceBelow : kStyledGroupSpaceAbove;
    }
    CVzGridCell* pPreview = IsPreviewEnabled() ? pItem->GetPreviewCell() : nullptr;
    if (!bBelow || !pPreview)
        return 0;
    CString strText;
    pPreview->GetText(strText);
    if (strText.IsEmpty())
        return 0;
    m_pMeasuredRow = pItem;
    CClientDC dc(this);
    const HGDIOBJ hOld = ::SelectObject(dc.GetSafeHdc(), GetItemFont());
    CRect rcText(0, 0, 10000, 0);
    dc.DrawText(strText, &rcText, DT_CALCRECT | DT_NOPREFIX | DT_SINGLELINE);
    ::SelectObject(dc.GetSafeHdc(), hOld);
    m_pMeasuredRow = nullptr;
    return rcText.Height() + kPreviewSpaceBelow;
}

COLORREF CVzReportGridWnd::GetItemPreviewTextColor(CVzReportGridItem* pItem, CVzGridCell*)
{
    if (!IsFocused())
        return Theme()->ColorByIndex(18);
    const int nRow = GetNodeRowIndex(pItem);
    return nRow >= 0 && IsCellSelected(0, nRow) ? Theme()->ColorByIndex(14) : kFocusedPreviewText;
}

void CVzReportGridWnd::PaintItemPreview(CDC& dc, const CRect& rect, CVzReportGridItem* pItem, CVzGridCell* pPreview)
{
    CString strText;
    pPreview->GetText(strText);
    const int nSaved = dc.SaveDC();
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(GetItemPreviewTextColor(pItem, pPreview));
    ::SelectObject(dc.GetSafeHdc(), GetItemFont());
    CRect rcText = rect;
    dc.DrawText(strText, &rcText, DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS | DT_VCENTER);
    dc.RestoreDC(nSaved);
}

// ---- Header and empty view ----

bool CVzReportGridWnd::PaintHeaderBackground(CDC& dc, const CRect& rect, CObject* pSource, DWORD)
{
    if (PaintsThemed() && Theme()->PaintReportHeaderCell(dc, rect, pSource, 0))
        return true;
    CVzBitmap& image = GetSharedHeaderImage();
    if ((m_dwReportOptions & kOptionStyledGroups) && !image.IsEmpty())
        image.DrawNinePartsWhole(dc.m_hDC, rect, GetSharedHeaderPadding(), CVzBitmap::NinePartsStretch, true, false);
    return false;
}

void CVzReportGridWnd::PaintAreaBackground(CDC& dc, const CRect& rect, DWORD dwArea)
{
    CVzTreeGridWnd::PaintAreaBackground(dc, rect, dwArea);
    // The header row is one background beyond its columns too.
    if (dwArea != kAreaTop)
        return;
    ModifyPaintContext(kPaintingHeaderForGrid, 0);
    PaintHeaderBackground(dc, rect, this, 0);
    ModifyPaintContext(0, kPaintingHeaderForGrid);
}

void CVzReportGridWnd::PaintEmptyView(CDC& dc)
{
    // The rows' area, not the whole client: over the group area and the header row the text could be
    // read no more than what it covers.
    CRect rcText = GetAreaRect(kAreaInner);
    rcText.DeflateRect(kEmptyViewInset, kEmptyViewInset);
    const CString strText = GetEmptyViewText();
    if (rcText.IsRectEmpty() || strText.IsEmpty())
        return;
    const int nSaved = dc.SaveDC();
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(Theme()->ColorByIndex(18));
    ::SelectObject(dc.GetSafeHdc(), GetItemFont());
    dc.DrawText(strText, &rcText, DT_CENTER | DT_WORDBREAK);
    dc.RestoreDC(nSaved);
}
