// CVzReportGridWnd sections: how group rows and items behave as rows of the tree grid: header filters
// over items only, a regroup after an edit in a sorted column, the Left key, uniform row heights, and
// selection by whole records with the focused cell of its own.
#include "toolkit/grid/report/VzReportGridWnd.h"

#include "toolkit/paint/VzPaintManagerAutoPtr.h"

#include <algorithm>

// ---- Header filters ----

void CVzReportGridWnd::ApplyValueFilter(CVzTreeGridCellNode* pNode, const std::vector<int>& columns, int nOuterRow,
                                        bool bTop, int nDepth, bool bLeavesOnly)
{
    // Group rows are headings: only items are compared.
    CVzTreeGridWnd::ApplyValueFilter(pNode, columns, nOuterRow, bTop, nDepth, true);
    if (nDepth == 0 && !columns.empty() && GetSortOrder().GetGroupCount() > 0)
        HideEmptiedGroupRows(pNode ? pNode : GetRootNode());
}

bool CVzReportGridWnd::HideEmptiedGroupRows(CVzTreeGridCellNode* pNode)
{
    if (!pNode || pNode->GetChildCount() == 0)
        return pNode && !IsNodeHidden(pNode);
    if (IsNodeHidden(pNode))
        return false;
    bool bAnyShown = false;
    for (int i = 0; i < pNode->GetChildCount(); ++i)
        bAnyShown |= HideEmptiedGroupRows(pNode->GetChildAt(i));
    if (!bAnyShown && pNode->GetParent())
        pNode->SetHidden(*GetTreeDataProvider(), true);
    return bAnyShown;
}

void CVzReportGridWnd::CollectColumnValues(CVzTreeGridCellNode* pNode, CVzSortedStringArray& values, int nColumn,
                                           bool bLeavesOnly, bool bIncludeHidden)
{
    CVzTreeGridWnd::CollectColumnValues(pNode, values, nColumn, true, bIncludeHidden);
}

void CVzReportGridWnd::ResetHeaderFilters(bool bTopRows, bool, bool, bool)
{
    // The filters are the columns' own, so a hidden column's filter goes too.
    bool bAnyReset = false;
    for (CVzReportGridColumn* pColumn : m_registered) {
        if (bTopRows && pColumn->IsFilterActive()) {
            pColumn->ResetFilter();
            bAnyReset = true;
        }
    }
    if (!bAnyReset)
        return;
    CVzTreeGridWnd::ApplyValueFilter(nullptr, {}, 0, true, 0, false);
    ClearSelection(false, false);
    ResetFocus(false);
    AfterStructureChange(true);
}

// ---- Edits ----

void CVzReportGridWnd::OnCellValueChanged(CVzGridCell* pCell, int nColumn, int nRow, int nColumnType, int nRowType,
                                          bool bAfterEdit)
{
    CVzTreeGridWnd::OnCellValueChanged(pCell, nColumn, nRow, nColumnType, nRowType, bAfterEdit);
    if (nColumnType != 0 || nRowType != 0 || nColumn < 0 || nColumn >= GetColumnCount())
        return;
    // The item's place comes from the sort order: a changed value in one of its columns moves it.
    CVzReportGridColumn* pColumn = GetReportDataProvider()->GetActiveColumnAt(nColumn);
    if (pColumn && pColumn->IsSortingEnabled() && GetSortOrder().Find(pColumn) >= 0)
        Regroup(true);
}

// ---- Keys and row heights ----

bool CVzReportGridWnd::FocusesSingleCells() const
{
    return (m_dwScrollItemStyle & kStyleSelectionMask) == kSelectCells;
}

bool CVzReportGridWnd::CanCollapseByKey(CVzTreeGridCellNode* pNode, int nColumn)
{
    // Left in another column than the first moves along an item's cells.
    if (FocusesSingleCells() && nColumn != 0)
        return pNode->GetChildCount() > 0;
    return CVzTreeGridWnd::CanCollapseByKey(pNode, nColumn);
}

bool CVzReportGridWnd::CanFocusParentByKey(CVzTreeGridCellNode* pNode, int nColumn)
{
    if (FocusesSingleCells() && nColumn != 0)
        return pNode->GetChildCount() > 0;
    return CVzTreeGridWnd::CanFocusParentByKey(pNode, nColumn);
}

bool CVzReportGridWnd::UsesGridRowExtents() const
{
    if (m_dwScrollItemStyle & kStyleUniformRows)
        return true;
    // Previews make item rows of their own heights.
    return !IsPreviewEnabled() && CVzTreeGridWnd::UsesGridRowExtents();
}

bool CVzReportGridWnd::FitRowToContent(int nRow, int nRowType, bool bOuter, bool bInner, bool bInViewOnly,
                                       bool bRedraw)
{
    CVzTreeGridCellNode* pNode = nRowType == 0 && !UsesGridRowExtents() ? GetNodeAtRow(nRow) : nullptr;
    if (!pNode || (!bOuter && !bInner) || (m_dwScrollItemStyle & kStyleUniformRows))
        return CVzTreeGridWnd::FitRowToContent(nRow, nRowType, bOuter, bInner, bInViewOnly, bRedraw);
    // The row's height is its node's (the spaces above and below come on top of it).
    const int nLargest = MeasureLineContent(false, nRow, 0, bOuter, bInner, bInViewOnly);
    if (nLargest == 0)
        return false;
    int nMin = 0, nMax = CVzTreeGridCellNode::kLargestExtent;
    pNode->GetExtent(nMin, -1);
    pNode->GetExtent(nMax, 1);
    pNode->SetExtent(std::min(std::max(nLargest, nMin), nMax), 0);
    InvalidateLayout();
    if (bRedraw && m_hWnd) {
        UpdateScrollBars();
        Invalidate(FALSE);
        UpdateNow();
    }
    return true;
}

// ---- Selection and focus ----

void CVzReportGridWnd::NormalizeSelectionRange(CRect& rcRange) const
{
    // Records are selected whole; joined cells play no part.
    const bool bForward = rcRange.left <= rcRange.right;
    const LONG nLast = std::max(GetColumnCount() - 1, 0);
    rcRange.left = bForward ? 0 : nLast;
    rcRange.right = bForward ? nLast : 0;
}

bool CVzReportGridWnd::IsCellSelected(int nColumn, int nRow) const
{
    return CVzTreeGridWnd::IsCellSelected(0, nRow);
}

bool CVzReportGridWnd::GetSelectionForCell(int nColumn, int nRow) const
{
    // The focused cell of an item shows as focused rather than selected; a group row keeps the look.
    if (FocusesSingleCells() && nColumn == m_nFocusColumn && nRow == m_nFocusRow) {
        CVzTreeGridCellNode* pNode = const_cast<CVzReportGridWnd*>(this)->GetNodeAtRow(nRow);
        if (pNode && pNode->GetChildCount() == 0)
            return false;
    }
    return IsCellSelected(nColumn, nRow);
}

COLORREF CVzReportGridWnd::QueryThemeHook(const CVzGridCell* pCell, const GridCellPlace& place, int nQuery,
                                          bool bEnabled)
{
    const COLORREF themed = CVzTreeGridWnd::QueryThemeHook(pCell, place, nQuery, bEnabled);
    if (themed != COLORREF(-1) || nQuery != 0 || !FocusesSingleCells() || place.IsOuter() ||
        place.nColumn != m_nFocusColumn || place.nRow != m_nFocusRow)
        return themed;
    CVzPaintManager* pTheme = g_PaintManagerHolder.GetPaintManager();
    return pTheme ? pTheme->ColorByIndex(18) : themed;
}
