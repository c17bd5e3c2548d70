/*
 * Paints the name cells of a property grid and passes presses on their check boxes to the grid
 * window. Each drawing override resolves its place to the window and then to the row's item
 * through the helpers below, and falls back to the plain string cell when the grid is of another
 * kind. The cell keeps no copy of the row's kind or depth, so the item tree decides the look at
 * each call. A check press first settles focus and selection, then leaves the state change to the
 * window.
 */
#include "toolkit/grid/property/cells/VzPropertyGridCellArea.h"

#include "toolkit/grid/data/GridHitInfo.h"
#include "toolkit/paint/VzPaintManagerAutoPtr.h"
#include "toolkit/grid/property/windows/VzPropertyGridWnd.h"
#include "toolkit/grid/property/compound/VzPropertyValueCompound.h"
#include "toolkit/grid/property/compound/VzPropertyValueMixedCompound.h"

IMPLEMENT_SERIAL(CVzPropertyGridCellArea, CVzGridCellStringDM, VERSIONABLE_SCHEMA | 1)

namespace {

// The property grid window and the row's item of a place, when the cell stands in one.
CVzPropertyGridWnd* PropertyGridOf(const GridCellPlace& place)
{
    CVzGridWnd* pGrid = place.pGrid;
    return pGrid && pGrid->IsKindOf(RUNTIME_CLASS(CVzPropertyGridWnd))
               ? static_cast<CVzPropertyGridWnd*>(pGrid)
               : nullptr;
}

// Outer cells are turned away before their row number is looked up as a property row. Null
// therefore means a foreign grid, an outer cell or a row without an item.
CVzPropertyItem* RowItem(const GridCellPlace& place)
{
    CVzPropertyGridWnd* pGrid = PropertyGridOf(place);
    if (!pGrid || place.IsOuter())
        return nullptr;
    return pGrid->FindItemOfNode(pGrid->GetNodeAtRow(place.nRow));
}

// A category is recognised by exclusion: any item that is not a CVzPropertyValue. A row without an
// item does not count as one.
bool IsCategoryRow(const GridCellPlace& place)
{
    CVzPropertyItem* pItem = RowItem(place);
    return pItem && !pItem->IsKindOf(RUNTIME_CLASS(CVzPropertyValue));
}

// The colour is read back from the brush because FillSolidRect takes a colour. A brush without a
// handle, or one GetObject cannot describe, gives way to the paint manager's category colour.
COLORREF BrushColor(const CBrush& brush)
{
    LOGBRUSH logBrush = {};
    if (brush.GetSafeHandle() && ::GetObject(brush.GetSafeHandle(), sizeof(logBrush), &logBrush))
        return logBrush.lbColor;
    return g_PaintManagerHolder.GetPaintManager()->ColorByIndex(CVzPropertyGridWnd::kColorCategory);
}

} // namespace

CVzPropertyGridCellArea::CVzPropertyGridCellArea(CVzGridDataProvider* pDataProvider)
    : CVzGridCellStringDM(pDataProvider)
{
    ModifyStyle(kVzCellStyleChecked, 0);
}

bool CVzPropertyGridCellArea::PaintBackground(CDC& dc, const GridCellPlace& place)
{
    CVzPropertyGridWnd* pGrid = PropertyGridOf(place);
    if (!pGrid || !IsCategoryRow(place))
        return CVzGridCellStringDM::PaintBackground(dc, place);
    // The fill covers rcExtra rather than rcCell, so the band also runs under the indent. Outside
    // the plain grid look the base is not called, and its background drawing never covers the
    // band.
    dc.FillSolidRect(&place.rcExtra, BrushColor(pGrid->m_brushCategory));
    // The plain grid look gives the row the grid's selection and lines over its fill.
    if (pGrid->m_nViewFlags & CVzPropertyGridWnd::kViewPlainGrid)
        return CVzGridCellStringDM::PaintBackground(dc, place);
    return true;
}

bool CVzPropertyGridCellArea::Paint(CDC& dc, const GridCellPlace& place)
{
    CVzPropertyGridWnd* pGrid = PropertyGridOf(place);
    // The indent strip is what rcExtra has to the left of rcCell: with left edges 0 and 16, pixels
    // 0 to 15 are filled. Equal edges mean no strip. It is painted before the base draws the
    // cell's content.
    if (pGrid && !place.IsOuter() && place.nColumn == CVzPropertyGridWnd::kNameColumn &&
        place.rcExtra.left < place.rcCell.left) {
        const CRect rcIndent(place.rcExtra.left, place.rcExtra.top, place.rcCell.left, place.rcExtra.bottom);
        dc.FillSolidRect(&rcIndent, BrushColor(pGrid->m_brushIndent));
    }
    return CVzGridCellStringDM::Paint(dc, place);
}

HFONT CVzPropertyGridCellArea::QueryFont(const GridCellPlace& place, bool& bDelete) const
{
    bDelete = false;
    // The bold font belongs to the paint manager, so bDelete must stay false or the caller would
    // destroy a shared font.
    if (IsCategoryRow(place))
        return static_cast<HFONT>(g_PaintManagerHolder.GetPaintManager()->fontBold.GetSafeHandle());
    return CVzGridCellStringDM::QueryFont(place, bDelete);
}

CRect CVzPropertyGridCellArea::GetTextMargins(const GridCellPlace& place) const
{
    CRect rcMargins = CVzGridCellStringDM::GetTextMargins(place);
    CVzPropertyItem* pItem = place.nColumn == CVzPropertyGridWnd::kNameColumn ? RowItem(place) : nullptr;
    // Only compound ancestors widen the margin; categories are walked through without adding
    // anything. A part inside a compound that is itself part of another compound gets 2 * 14 = 28
    // extra pixels.
    for (CVzPropertyItem* pAncestor = pItem ? pItem->GetParent() : nullptr; pAncestor;
         pAncestor = pAncestor->GetParent()) {
        if (pAncestor->IsKindOf(RUNTIME_CLASS(CVzPropertyValueCompound)) ||
            pAncestor->IsKindOf(RUNTIME_CLASS(CVzPropertyValueMixedCompound)))
            rcMargins.left += kPartIndent;
    }
    return rcMargins;
}

COLORREF CVzPropertyGridCellArea::GetTextColorForState(const GridCellPlace& place) const
{
    CVzPropertyGridWnd* pGrid = PropertyGridOf(place);
    if (pGrid && IsCategoryRow(place) && !(pGrid->m_nViewFlags & CVzPropertyGridWnd::kViewPlainGrid))
        return pGrid->GetItemColor(CVzPropertyGridWnd::kGridColorCategoryText);
    return CVzGridCellStringDM::GetTextColorForState(place);
}

int CVzPropertyGridCellArea::OnMouseEvent(CVzGridWnd& grid, const GridHitInfo& hit, bool bEnter, bool bLeave)
{
    // Entering a category row starts the hold and leaving it ends the hold, so both events have to
    // reach this cell in pairs. The base still sees the event either way.
    if ((bEnter || bLeave) && hit.IsInnerCell() && grid.IsKindOf(RUNTIME_CLASS(CVzPropertyGridWnd))) {
        auto& propertyGrid = static_cast<CVzPropertyGridWnd&>(grid);
        if (propertyGrid.IsCategoryRow(hit.m_nCellRow))
            propertyGrid.HoldHoverHighlight(bEnter);
    }
    return CVzGridCellStringDM::OnMouseEvent(grid, hit, bEnter, bLeave);
}

bool CVzPropertyGridCellArea::OnClick(CVzGridWnd& grid, const GridHitInfo& hit, int nButton, int nEvent,
                                      UINT nKeyFlags)
{
    if (IsDisabled() || (GetStyle() & kVzCellStyleReadOnly))
        return false;
    const bool bPress = nEvent == 1 || nEvent == 2;
    const bool bCheckPart = (hit.m_dwWhereFlags & GridHitInfo::kPartCheck) != 0;
    // Anything but a plain left press on the check part of a cell that has a check box is ordinary
    // cell input and goes to the base.
    if (nButton != 1 || !bPress || (nKeyFlags & (MK_SHIFT | MK_CONTROL)) || !bCheckPart ||
        !(GetStyle() & kVzCellStyleCheckKindMask) || !grid.IsKindOf(RUNTIME_CLASS(CVzPropertyGridWnd)))
        return CVzGridCellStringDM::OnClick(grid, hit, nButton, nEvent, nKeyFlags);
    auto& propertyGrid = static_cast<CVzPropertyGridWnd&>(grid);
    if (hit.IsInnerCell()) {
        const CPoint ptHit(hit.m_nCellColumn, hit.m_nCellRow);
        // The rectangle holds inclusive column and row indexes, not pixels. A press in row 5 of a
        // three-column grid that selects rows gives left 0, right 2, top and bottom 5.
        CRect rcSelect(ptHit, ptHit);
        if (grid.GetSelectionKind() == CVzGridBaseWnd::kSelectRows) {
            rcSelect.left = 0;
            rcSelect.right = grid.GetColumnCount() - 1;
        } else if (grid.GetSelectionKind() == CVzGridBaseWnd::kSelectColumns) {
            rcSelect.top = 0;
            rcSelect.bottom = grid.GetRowCount() - 1;
        }
        // A press on a cell that already has the focus and is the only selection skips this block,
        // which avoids a needless repaint.
        if (grid.GetFocusCell() != ptHit || grid.GetSelectionRangeCount() != 1 ||
            grid.GetSelectionRange() != rcSelect) {
            grid.SetFocusCell(nullptr, ptHit, true, true, false, false);
            grid.AddToSelection(rcSelect, true, false, false);
            grid.Invalidate(FALSE);
        }
    }
    // The control changes the item and the check boxes; the cell does not toggle itself.
    propertyGrid.OnItemCheckClicked((GetStyle() & kVzCellStyleChecked) == 0,
                                    propertyGrid.GetNodeAtRow(hit.m_nCellRow));
    return true;
}
