// CVzPropertyGridWnd: the look of categories, modified and read-only values: hit flags, selection,
// fonts, text colours, the category row span, focus rectangles and the background.
#include "toolkit/grid/property/windows/VzPropertyGridWnd.h"

#include "toolkit/paint/VzPaintManagerAutoPtr.h"
#include "toolkit/grid/property/compound/VzPropertyValueCompound.h"
#include "toolkit/grid/property/compound/VzPropertyValueMixedCompound.h"
#include "toolkit/grid/property/model/VzPropertyStore.h"
#include "toolkit/grid/property/model/VzPropertyValue.h"

#include <algorithm>

// A row whose node leads to no item is not a category, so callers treat it like an ordinary row.
bool CVzPropertyGridWnd::IsCategoryRow(int nRow)
{
    CVzPropertyItem* pItem = FindItemOfNode(GetNodeAtRow(nRow));
    return pItem && !pItem->IsKindOf(RUNTIME_CLASS(CVzPropertyValue));
}

// Switches cell hover highlighting off for a while and puts back exactly what was on before.
void CVzPropertyGridWnd::HoldHoverHighlight(bool bHold)
{
    if (bHold) {
        // Bits are added, not assigned: a second hold finds the highlight already off and would
        // otherwise overwrite the saved bit with 0, leaving nothing to restore.
        m_dwHeldHoverBits |= GetScrollItemExStyle() & kExHoverHighlightCells;
        ModifyExStyle(0, kExHoverHighlightCells, false);
    } else if (m_dwHeldHoverBits) {
        ModifyExStyle(m_dwHeldHoverBits, 0, false);
        m_dwHeldHoverBits = 0;
    }
}

// True just for the direct parts of a compound whose parent is the store; parts nested deeper, or
// of a compound under a category, give false.
bool CVzPropertyGridWnd::IsRowInStoreLevelCompound(int nRow)
{
    CVzPropertyItem* pItem = FindItemOfNode(GetNodeAtRow(nRow));
    CVzPropertyItem* pParent = pItem ? pItem->GetParent() : nullptr;
    if (!pParent || !(pParent->IsKindOf(RUNTIME_CLASS(CVzPropertyValueCompound)) ||
                      pParent->IsKindOf(RUNTIME_CLASS(CVzPropertyValueMixedCompound))))
        return false;
    return pParent->GetParent() && pParent->GetParent()->IsKindOf(RUNTIME_CLASS(CVzPropertyStore));
}

bool CVzPropertyGridWnd::IsRowItemModified(int nRow)
{
    CVzPropertyItem* pItem = FindItemOfNode(GetNodeAtRow(nRow));
    return pItem && pItem->IsKindOf(RUNTIME_CLASS(CVzPropertyValue)) && pItem->IsModified();
}

bool CVzPropertyGridWnd::HitTest(GridHitInfo& hit, bool bPreferPrevious, bool bClearAtIndex0,
                                 bool bDetectHalf)
{
    const bool bResult = CVzTreeGridWnd::HitTest(hit, bPreferPrevious, bClearAtIndex0, bDetectHalf);
    // The value cell has no divider of its own at its right edge.
    if (hit.IsInnerCell() && hit.m_nCellColumn == kValueColumn)
        hit.m_dwWhereFlags &= ~GridHitInfo::kEdgeRight;
    // Only the edge flag is dropped; the result of the hit test itself stays that of the base.
    return bResult;
}

// Outside plain-grid mode the selection shows only on the names of value rows. Value cells and
// category rows report unselected even when the base has them selected.
bool CVzPropertyGridWnd::IsCellSelected(int nColumn, int nRow) const
{
    if (!(m_nViewFlags & kViewPlainGrid)) {
        auto* pThis = const_cast<CVzPropertyGridWnd*>(this);
        if (nColumn == kValueColumn || pThis->IsCategoryRow(nRow))
            return false;
    }
    return CVzTreeGridWnd::IsCellSelected(nColumn, nRow);
}

HFONT CVzPropertyGridWnd::QueryCellFont(CVzGridCell* pCell, const GridCellPlace& place, bool& bDelete)
{
    // The bold font belongs to the shared paint manager, so the caller must not delete it.
    bDelete = false;
    if (!place.IsOuter() && IsRowItemModified(place.nRow)) {
        // Name and value have separate look flags, so a modified row can be bold in one column and
        // normal in the other.
        const bool bBold = place.nColumn == kNameColumn ? (m_nLookFlags & kLookBoldModifiedName) != 0
                                                        : (m_nLookFlags & kLookBoldModifiedValue) != 0;
        if (bBold)
            return static_cast<HFONT>(g_PaintManagerHolder.GetPaintManager()->fontBold.GetSafeHandle());
    }
    return CVzTreeGridWnd::QueryCellFont(pCell, place, bDelete);
}

COLORREF CVzPropertyGridWnd::QueryCellColor(const CVzGridCell* pCell, const GridCellPlace& place, int nQuery,
                                            bool bEnabled)
{
    // Only query 0 is answered here, for inner cells and with both columns present; other cases
    // get the base colour.
    if (nQuery == 0 && (m_nLookFlags & kLookReadOnlyColors) && !place.IsOuter() &&
        GetColumnCount() == kColumnCount) {
        CVzTreeGridCellNode* pNode = GetNodeAtRow(place.nRow);
        CVzPropertyItem* pItem = FindItemOfNode(pNode);
        // Whether a row is read-only is judged by its value cell, also when the name is being
        // coloured.
        CVzGridCell* pValueCell = GetRowCell(pNode, kValueColumn);
        if (pItem && pItem->IsKindOf(RUNTIME_CLASS(CVzPropertyValue)) && pValueCell &&
            (pValueCell->GetStyle() & kVzCellStyleReadOnly)) {
            // Value cells and the names of unfocused rows take the read-only colour. The name in
            // the focused row needs another one, which depends on whether it is painted as
            // focused.
            if (place.nColumn == kValueColumn || pNode != GetFocusedNode())
                return GetItemColor(kGridColorReadOnly);
            return GetItemColor((place.dwPaintFlags & kPaintFocused) ? kGridColorFocusedReadOnlyName
                                                                     : kGridColorCategoryText);
        }
    }
    return CVzTreeGridWnd::QueryThemeHook(pCell, place, nQuery, bEnabled);
}

// Corrects the base rectangles in two steps: first the indent of names, then the spanning of
// category rows, which replaces the right edge of both rectangles.
void CVzPropertyGridWnd::OnBaseGridAdjustCellRects(int nColumn, int nRow, int nColumnType, int nRowType,
                                                   CRect& rcCell, CRect& rcInner) const
{
    CVzTreeGridWnd::OnBaseGridAdjustCellRects(nColumn, nRow, nColumnType, nRowType, rcCell, rcInner);
    if (nColumnType != 0 || nRowType != 0 || nRow < 0)
        return;
    auto* pThis = const_cast<CVzPropertyGridWnd*>(this);
    // A non-negative fixed indent replaces the tree indent. It is cut off at the cell's right
    // edge: a cell from 0 to 20 with an indent of 30 gives an inner left of 20, not an inverted
    // rectangle.
    if (nColumn == kNameColumn && m_nFixedNameIndent >= 0)
        rcInner.left = std::min<LONG>(rcCell.left + m_nFixedNameIndent, rcCell.right);
    // Value rows take no tree indent, so the parts of a compound standing in the store itself, with no
    // category above, would start level with the compound: they go one step further in.
    else if (nColumn == kNameColumn && m_nRelayout == 0 && pThis->IsRowInStoreLevelCompound(nRow))
        rcInner.left = std::min<LONG>(rcInner.left + kDefaultIndent, rcCell.right);
    if (!pThis->IsCategoryRow(nRow) || !GetSafeHwnd())
        return;
    // A category's name spans the row; its value cell has no width.
    CRect rcLayout;
    pThis->GetClientLayoutRect(rcLayout);
    if (nColumn == kNameColumn) {
        rcCell.right = rcInner.right = rcLayout.right;
    } else if (nColumn == kValueColumn) {
        // With a layout right of 300, the name ends at 300 and the value cell starts there. The
        // maximum keeps its right edge from falling left of its start.
        rcCell.left = rcInner.left = rcLayout.right;
        rcCell.right = rcInner.right = std::max(rcCell.right, rcLayout.right);
    }
}

void CVzPropertyGridWnd::DrawFocusRectOnDc(CDC& dc, const CRect& rect)
{
    // Both bits must be set for the base rectangle to be drawn. Category rows get their own
    // rectangle from PaintCategoryFocus, which draws on the dc directly and does not pass through
    // here.
    if ((m_nViewFlags & (kViewPlainGrid | kViewPlainFocusRects)) == (kViewPlainGrid | kViewPlainFocusRects))
        CVzTreeGridWnd::DrawFocusRectOnDc(dc, rect);
}

void CVzPropertyGridWnd::PaintBackground(CDC& dc, bool bFocused)
{
    CVzPaintManager* pPM = g_PaintManagerHolder.GetPaintManager();
    // The themed background counts only if the paint manager reports transparency and then really
    // paints; a failure at either step falls through to the solid fill.
    if ((m_nViewFlags & kViewThemedBackground) && pPM->QueryBackgroundTransparency(this, 0) &&
        pPM->PaintWindowBackground(true, dc, this))
        return;
    CRect rcLayout;
    GetClientLayoutRect(rcLayout);
    if (dc.RectVisible(&rcLayout))
        dc.FillSolidRect(&rcLayout, pPM->ColorByIndex(kColorCategory));
}

void CVzPropertyGridWnd::PaintCell(CDC& dc, int nColumn, int nRow, int nColumnType, int nRowType,
                                   const CRect& rcCell, const CRect& rcInner, DWORD dwArea,
                                   DWORD dwPaintFlags)
{
    // HasGridLines is given no row, so the row being painted is left for it in m_nPaintedRow. The
    // former value is restored so that nested painting does not lose the outer row.
    const int nPaintedBefore = m_nPaintedRow;
    m_nPaintedRow = nColumnType == 0 && nRowType == 0 ? nRow : -1;
    CVzTreeGridWnd::PaintCell(dc, nColumn, nRow, nColumnType, nRowType, rcCell, rcInner, dwArea,
                              dwPaintFlags);
    m_nPaintedRow = nPaintedBefore;
    if (nColumnType != 0 || nRowType != 0 || nColumn != kNameColumn || (m_nViewFlags & kViewPlainGrid) ||
        !(dwPaintFlags & kPaintFocused) || GetNodeAtRow(nRow) != GetFocusedNode() || !IsCategoryRow(nRow))
        return;
    // Drawn after the base has painted the cell, so that the cell's content does not cover the
    // rectangle.
    PaintCategoryFocus(dc, nRow, rcInner);
}

bool CVzPropertyGridWnd::HasGridLines(bool bHorz) const
{
    // A value of -1 means that no inner cell is being painted, and the base decides about the
    // lines.
    if (m_nPaintedRow >= 0 && !(m_nViewFlags & kViewPlainGrid) &&
        const_cast<CVzPropertyGridWnd*>(this)->IsCategoryRow(m_nPaintedRow))
        return false;
    return CVzTreeGridWnd::HasGridLines(bHorz);
}

void CVzPropertyGridWnd::PaintCategoryFocus(CDC& dc, int nRow, const CRect& rcText)
{
    CVzGridCell* pName = GetRowCell(GetNodeAtRow(nRow), kNameColumn);
    if (!pName)
        return;
    CString strName;
    pName->GetText(strName);
    // The name is measured in the bold font; the old font goes back into the dc before anything is
    // drawn.
    CFont* pOldFont = dc.SelectObject(&g_PaintManagerHolder.GetPaintManager()->fontBold);
    const CSize size = dc.GetTextExtent(strName);
    dc.SelectObject(pOldFont);
    const CRect rcMargins = pName->GetTextMargins(GridCellPlace());
    const int nLeft = rcText.left + rcMargins.left;
    // The rectangle hugs the text, not the cell: with a text left of 20, a margin of 3 and a width
    // of 50 it runs from 21 to 75. It stays one pixel inside the row at top and bottom.
    CRect rcFocus(nLeft - 2, rcText.top + 1, nLeft + size.cx + 2, rcText.bottom - 1);
    dc.DrawFocusRect(&rcFocus);
}
