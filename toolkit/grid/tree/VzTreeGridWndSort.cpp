// CVzTreeGridWnd sections: sorting the children of nodes by the grid's row order, and header filters
// that hide nodes (a rejected parent hides its branch) instead of rows.
#include "toolkit/grid/tree/VzTreeGridWnd.h"

#include "toolkit/grid/cells/text/VzGridCellHeaderFilter.h"

// ---- Sorting ----

bool CVzTreeGridWnd::SortData(bool bColumns, const CVzGridDataSortOrder& order, bool bAdd, bool bInvert,
                              bool bRedraw)
{
    // Only rows can be sorted in a tree; a request to sort columns is refused before anything
    // changes.
    if (bColumns)
        return false;
    return SortTree(order, bAdd, bInvert, true, nullptr, bRedraw);
}

// Works out the order to use, checks it, hands it to the provider and then sorts one level or the
// whole branch. A null node is passed on as it is, and SortChildrenRecursive takes it as the root.
bool CVzTreeGridWnd::SortTree(const CVzGridDataSortOrder& order, bool bMerge, bool bToggle, bool bRecursive,
                              CVzTreeGridCellNode* pNode, bool bRedraw)
{
    CVzTreeGridDataProvider* pProvider = GetTreeDataProvider();
    if (!pProvider || !order.HasNoDuplicates())
        return false;
    CVzGridDataSortOrder current;
    GetSortOrder(false, current);
    CVzGridDataSortOrder merged;
    if (bMerge) {
        merged = current;
        merged.MergeFrom(order, bToggle);
    } else {
        merged = order;
        // Without merging, toggling applies only if the current and the new order both name the
        // same single column. The direction is then the reverse of the current one, whatever the
        // request says: column 3 ascending becomes column 3 descending.
        if (bToggle && current.GetCount() == 1 && order.GetCount() == 1 &&
            current.GetAt(0).m_nIndex == order.GetAt(0).m_nIndex) {
            merged.RemoveAll();
            merged.Add(order.GetAt(0).m_nIndex, !current.GetAt(0).IsAscending());
        }
    }
    // The check comes before the provider is touched, so a refused order leaves the stored order
    // and the rows as they were.
    if (!pProvider->IsSortOrderValid(merged))
        return false;
    // The provider keeps the order in its own numbers (the outer columns first); it does not reorder
    // rows by it.
    CVzGridDataSortOrder stored = merged;
    // Only this copy is renumbered. The sort and the notifications below need the grid's own
    // column numbers and use the merged order.
    stored.UpdateIndices(0, GetOuterColumnCountLeft() + GetOuterColumnCountRight(), true);
    pProvider->ApplySortOrder(stored, false, nullptr);
    const bool bSorted = bRecursive ? SortChildrenRecursive(pNode, merged, true, false)
                                    : SortChildren(pNode, merged, true, false);
    if (bSorted) {
        // The change is reported as a pair, first the old order with false, then the new one with
        // true.
        OnSortOrderChanged(false, current, false);
        OnSortOrderChanged(false, merged, true);
    }
    if (bRedraw && m_hWnd) {
        // A tip would name the cell that stood there before the rows moved.
        if (bMerge)
            HideTips();
        UpdateScrollBars();
        Refresh();
    }
    return bSorted;
}

bool CVzTreeGridWnd::SortChildren(CVzTreeGridCellNode* pNode, const CVzGridDataSortOrder& order,
                                  bool bKeepFocus, bool bRedraw)
{
    CVzTreeGridDataProvider* pProvider = GetTreeDataProvider();
    if (!pProvider)
        return false;
    // Focus is remembered as a node, since sorting changes row numbers. The row count is
    // synchronized before the node is focused again, so its new row can be found.
    CVzTreeGridCellNode* pFocused = GetFocusedNode();
    const bool bSorted = pProvider->SortChildren(pNode, order, this);
    SyncRowCount();
    if (bKeepFocus && pFocused)
        FocusNode(pFocused, false);
    AfterStructureChange(bRedraw);
    return bSorted;
}

bool CVzTreeGridWnd::SortChildrenRecursive(CVzTreeGridCellNode* pNode, const CVzGridDataSortOrder& order,
                                           bool bKeepFocus, bool bRedraw)
{
    if (!pNode)
        pNode = GetRootNode();
    // A node without children has nothing to sort and counts as success; otherwise the first leaf
    // would stop the recursion.
    if (!pNode || pNode->GetChildCount() == 0)
        return true;
    // Inner calls pass false for redraw, so a whole branch costs at most one redraw, made by the
    // outermost call.
    bool bSorted = SortChildren(pNode, order, bKeepFocus, false);
    // The first failure ends the walk; levels sorted before it keep their new order.
    for (int i = 0; bSorted && i < pNode->GetChildCount(); ++i)
        bSorted = SortChildrenRecursive(pNode->GetChildAt(i), order, bKeepFocus, false);
    AfterStructureChange(bRedraw);
    return bSorted;
}

// ---- Header filters ----

void CVzTreeGridWnd::CollectColumnValues(CVzTreeGridCellNode* pNode, CVzSortedStringArray& values,
                                         int nColumn, bool bLeavesOnly, bool bIncludeHidden)
{
    if (!pNode)
        pNode = GetRootNode();
    // A hidden node leaves out its whole branch, not just its own value.
    if (!pNode || (!bIncludeHidden && IsNodeHidden(pNode)))
        return;
    // The root is never listed. A node without a cell in the column adds an empty text, which
    // matches how ApplyValueFilter tests such a node.
    if (pNode->GetParent() && (!bLeavesOnly || pNode->GetChildCount() == 0)) {
        CString strText;
        if (CVzGridCell* pCell = GetNodeCell(pNode, nColumn))
            pCell->GetText(strText);
        values.InsertSortedUnique(strText);
    }
    for (int i = 0; i < pNode->GetChildCount(); ++i)
        CollectColumnValues(pNode->GetChildAt(i), values, nColumn, bLeavesOnly, bIncludeHidden);
}

bool CVzTreeGridWnd::CollectColumnValues(CVzSortedStringArray& values, int nColumn)
{
    values.RemoveAll();
    // The array is emptied first, so a bad column number returns false with no old values left in
    // it.
    if (nColumn < 0 || nColumn >= GetColumnCount())
        return false;
    // Hidden nodes are included so that values filtered out now can still be offered in the list.
    CollectColumnValues(nullptr, values, nColumn, false, true);
    return true;
}

void CVzTreeGridWnd::ApplyValueFilter(CVzTreeGridCellNode* pNode, const std::vector<int>& columns,
                                      int nOuterRow, bool bTop, int nDepth, bool bLeavesOnly)
{
    CVzTreeGridDataProvider* pProvider = GetTreeDataProvider();
    if (!pNode)
        pNode = GetRootNode();
    if (!pProvider || !pNode)
        return;
    if (pNode->GetParent()) {
        bool bReject = false;
        // With no columns nothing can be rejected, so the same walk serves to show every node
        // again.
        if (!columns.empty() && (!bLeavesOnly || pNode->GetChildCount() == 0)) {
            for (const int nColumn : columns) {
                const CVzGridCellHeaderFilter* pFilter = FilterCellAt(nColumn, nOuterRow, 0, bTop ? -1 : 1);
                const CVzGridCell* pCell = GetNodeCell(pNode, nColumn);
                // One rejecting column is enough: a node stays only if it passes the filters of
                // all columns.
                if (pFilter &&
                    (pCell ? pFilter->IsCellFilteredOut(*pCell) : pFilter->IsTextFilteredOut(_T("")))) {
                    bReject = true;
                    break;
                }
            }
        }
        pNode->SetHidden(*pProvider, bReject);
        // The branch below a rejected node is not visited, so its nodes keep the flags they had.
        // Callers therefore clear the flags before they apply new filters.
        if (bReject)
            return;
    }
    for (int i = 0; i < pNode->GetChildCount(); ++i)
        ApplyValueFilter(pNode->GetChildAt(i), columns, nOuterRow, bTop, nDepth + 1, bLeavesOnly);
}

void CVzTreeGridWnd::ApplyRowFilters(int nOuterRow, bool bNear, bool bRedraw)
{
    // The focused column and node must be read before ResetFocus below clears them.
    const int nColumn = GetFocusCell().x;
    CVzTreeGridCellNode* pFocused = GetFocusedNode();
    ClearSelection(false, false);
    ResetFocus(false);
    // This pass without columns shows all nodes first, so that no flag from an earlier filter
    // survives below a node that is rejected now.
    ApplyValueFilter(nullptr, {}, nOuterRow, bNear, 0, false);
    std::vector<int> columns;
    GetActiveFilterColumns(nOuterRow, bNear, columns);
    if (!columns.empty())
        ApplyValueFilter(nullptr, columns, nOuterRow, bNear, 0, false);
    SyncRowCount();
    // If the filter hid the focused node, the focus stays cleared. Otherwise the node's row is
    // looked up after the row count is synchronized, as rows above it may have gone.
    if (pFocused && pFocused->IsDisplayed())
        CVzGridBaseWnd::SetFocusCell(nullptr, CPoint(nColumn, GetNodeRowIndex(pFocused)), false, false, true,
                                     false);
    AfterStructureChange(bRedraw);
}

void CVzTreeGridWnd::ResetHeaderFilters(bool bTopRows, bool bBottomRows, bool bLeftColumns,
                                        bool bRightColumns)
{
    CVzTreeGridCellNode* pFocused = GetFocusedNode();
    // Row 0 has no effect here, because without columns no filter cell is looked up. The nodes are
    // shown before the base class resets the filter cells.
    ApplyValueFilter(nullptr, {}, 0, true, 0, false);
    SyncRowCount();
    if (pFocused)
        FocusNode(pFocused, false);
    CVzGridWnd::ResetHeaderFilters(bTopRows, bBottomRows, bLeftColumns, bRightColumns);
    AfterStructureChange(true);
}
