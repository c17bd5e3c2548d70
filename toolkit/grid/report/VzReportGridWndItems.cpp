// CVzReportGridWnd sections: inserting and removing report items, their cells and the focused item.
#include "toolkit/grid/report/VzReportGridWnd.h"

#include <algorithm>

// ---- Inserting ----

bool CVzReportGridWnd::ItemInsert(int nCount, std::vector<CVzReportGridItem*>& items, bool bRegroup, bool bRedraw)
{
    items.clear();
    if (nCount <= 0)
        return true;
    CVzTreeGridCellNode* pNode = InsertNodes(nullptr, -1, nCount, false);
    if (!pNode)
        return false;
    for (int i = 0; i < nCount && pNode; ++i) {
        auto* pItem = NodeToItem(pNode);
        pItem->SetReportGrid(this);
        pItem->SetIndent(0);
        items.push_back(pItem);
        OnItemInserted(pItem);
        pNode = pNode->GetNextSibling();
    }
    // The new rows may have moved the selection away from the focused cell.
    if (GetFocusCell().y >= 0)
        ClearSelection(true, false);
    if (bRegroup)
        return Regroup(bRedraw);
    RedrawAfterReportChange(bRedraw);
    return true;
}

// ---- Removing ----

bool CVzReportGridWnd::ItemRemove(CVzReportGridItem* pItem, bool bFocusNextRow, bool bRedraw)
{
    if (!pItem || !pItem->GetParent())
        return false;
    CVzTreeGridCellNode* pFocused = GetFocusedNode();
    CVzTreeGridCellNode* pRefocus = nullptr;
    if (bFocusNextRow)
        pRefocus = pFocused == pItem ? CVzTreeGridCellNode::stat_NextNode(pItem, false, true, false, false) : pFocused;
    // The removal takes the item's subtree and the group rows it empties on the way up: a remembered node
    // among them goes with them, and the last row takes the focus instead.
    if (pRefocus) {
        CVzTreeGridCellNode* pTaken = pItem;
        while (pTaken->GetParent()->GetParent() && pTaken->GetParent()->GetChildCount() == 1)
            pTaken = pTaken->GetParent();
        if (pTaken->IsAncestorOf(pRefocus))
            pRefocus = nullptr;
    }
    const int nFocusColumn = GetFocusCell().x;
    CVzTreeGridCellNode* pParent = pItem->GetParent();
    RemoveNode(pItem, false, false);
    // A group row left without records goes as well, and so on upwards.
    bool bResult = true;
    if (pParent->GetParent() && pParent->GetChildCount() == 0)
        bResult = ItemRemove(NodeToItem(pParent), false, false);
    if (bFocusNextRow) {
        if (!pRefocus && GetRowCount() > 0)
            pRefocus = GetNodeAtRow(GetRowCount() - 1);
        if (pRefocus)
            SetFocusedNode(pRefocus, nFocusColumn < 0 ? 0 : nFocusColumn, false);
    }
    RedrawAfterReportChange(bRedraw);
    return bResult;
}

int CVzReportGridWnd::ItemRemoveAll(bool bRedraw)
{
    if (!GetTreeDataProvider() || !HasRootNode() || GetRootNode()->GetChildCount() == 0)
        return 0;
    ClearSelection(false, false);
    ResetFocus(false);
    return RemoveNode(GetRootNode(), true, bRedraw);
}

bool CVzReportGridWnd::ItemRemoveSelected(bool bRedraw)
{
    if (IsSelectionEmpty() || GetRowCount() == 0 || GetColumnCount() == 0)
        return false;
    // The node that follows the selection keeps the focus afterwards.
    CVzTreeGridCellNode* pAfter = nullptr;
    ExtendSelectionOverGroups(false, &pAfter);
    std::vector<CVzTreeGridCellNode*> selected;
    for (int nRow = 0; nRow < GetRowCount(); ++nRow) {
        if (!IsCellSelected(0, nRow))
            continue;
        CVzTreeGridCellNode* pNode = GetNodeAtRow(nRow);
        selected.push_back(pNode);
        // A group row takes its whole subtree with it.
        nRow += pNode->GetDescendantCount(true);
    }
    const int nFocusColumn = std::max<int>(GetFocusCell().x, 0);
    ++m_nLayoutLock;
    ++m_nColumnScrollLock;
    ++m_nRowScrollLock;
    ClearSelection(false, false);
    ResetFocus(false);
    for (auto it = selected.rbegin(); it != selected.rend(); ++it) {
        // A group row removed earlier took the node with it only when the node lay inside it: the walk
        // above skipped those.
        ItemRemove(NodeToItem(*it), false, false);
    }
    --m_nColumnScrollLock;
    --m_nRowScrollLock;
    --m_nLayoutLock;
    // The node may have gone with its emptied group: it is looked for, not touched.
    int nRow = GetRowCount() > 0 ? 0 : -1;
    for (int i = 0; pAfter && i < GetRowCount(); ++i) {
        if (GetNodeAtRow(i) == pAfter) {
            nRow = i;
            break;
        }
    }
    RedrawAfterReportChange(bRedraw);
    // With redraw the focused row is brought into view once the bars fit the rows that remain.
    if (nRow >= 0)
        SetFocusCell(nullptr, CPoint(nFocusColumn, nRow), false, bRedraw, true, bRedraw);
    return true;
}

bool CVzReportGridWnd::ItemIsOwned(CVzTreeGridCellNode* pNode)
{
    return pNode && pNode->GetRootNode() == GetRootNode();
}

// ---- Cells and focus ----

CVzGridCell* CVzReportGridWnd::ItemGetCell(CVzReportGridColumn* pColumn, CVzReportGridItem* pItem,
                                           CRuntimeClass* pClass, bool bCopyDefault, bool bColumnDefault)
{
    if (!pColumn || !pItem)
        return nullptr;
    return GetReportDataProvider()->GetItemCell(pColumn, pItem, pClass, bCopyDefault, bColumnDefault);
}

bool CVzReportGridWnd::ItemSetCell(CVzReportGridColumn* pColumn, CVzReportGridItem* pItem, const CVzGridCell* pValue,
                                   bool bReplace, CRuntimeClass* pClass)
{
    if (!pColumn || !pItem)
        return false;
    return GetReportDataProvider()->SetItemCell(pColumn, pItem, pValue, bReplace, pClass);
}

CVzReportGridItem* CVzReportGridWnd::ItemGetFocused()
{
    CVzTreeGridCellNode* pNode = GetFocusedNode();
    return pNode ? NodeToItem(pNode) : nullptr;
}

bool CVzReportGridWnd::OnBaseGridBeginEdit(int nShownColumn, int nShownRow, int nColumn, int nRow, int nColumnType,
                                           int nRowType, const CRect& rcExtra, const CRect& rcCell,
                                           const CRect& rcEditor, bool bRestart, LPCTSTR pszInitialText,
                                           HWND hWndParent)
{
    // Group rows are headings, and outer cells are column headers: neither is edited.
    CVzTreeGridCellNode* pNode = nColumnType == 0 && nRowType == 0 ? GetNodeAtRow(nRow) : nullptr;
    if (!pNode || pNode->GetChildCount() > 0)
        return false;
    return CVzTreeGridWnd::OnBaseGridBeginEdit(nShownColumn, nShownRow, nColumn, nRow, nColumnType, nRowType, rcExtra,
                                               rcCell, rcEditor, bRestart, pszInitialText, hWndParent);
}

// ---- Selection over group rows ----

int CVzReportGridWnd::SelectNodeRows(CVzTreeGridCellNode* pNode)
{
    int nRow = GetNodeRowIndex(pNode);
    if (nRow < 0)
        return nRow;
    if (!IsCellSelected(0, nRow))
        AppendSelectionRange(CRect(0, nRow, GetColumnCount() - 1, nRow));
    if (!IsNodeExpanded(pNode))
        return nRow;
    for (int i = 0; i < pNode->GetChildCount(); ++i) {
        const int nLast = SelectNodeRows(pNode->GetChildAt(i));
        if (nLast >= 0)
            nRow = nLast;
    }
    return nRow;
}

bool CVzReportGridWnd::ExtendSelectionOverGroups(bool bRedraw, CVzTreeGridCellNode** ppAfter)
{
    if (ppAfter)
        *ppAfter = nullptr;
    const int nRows = GetRowCount();
    if (IsSelectionEmpty() || nRows == 0 || GetColumnCount() == 0)
        return false;
    int nFirst = 0;
    while (nFirst < nRows && !IsCellSelected(0, nFirst))
        ++nFirst;
    const int nBefore = nFirst - 1;
    int nNext = nFirst;
    for (int nRow = nFirst; nRow < nRows; ++nRow) {
        if (!IsCellSelected(0, nRow))
            continue;
        CVzTreeGridCellNode* pNode = GetNodeAtRow(nRow);
        if (pNode && pNode->GetChildCount() > 0)
            nRow = std::max(nRow, SelectNodeRows(pNode));
        nNext = nRow + 1;
    }
    CVzTreeGridCellNode* pAfter = nNext < nRows ? GetNodeAtRow(nNext) : (nBefore >= 0 ? GetNodeAtRow(nBefore) : nullptr);
    if (ppAfter)
        *ppAfter = pAfter;
    RedrawAfterReportChange(bRedraw);
    return true;
}
