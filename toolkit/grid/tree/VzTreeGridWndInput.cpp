// CVzTreeGridWnd sections: expanding and collapsing with the mouse (a press on the button, a double
// click on a row with children) and with the keyboard (Left, Right, the keypad's + and -).
#include "toolkit/grid/tree/VzTreeGridWnd.h"

// ---- Mouse ----

bool CVzTreeGridWnd::ExpandRowNode(int nRow, const GridHitInfo*, int nMode)
{
    return ExpandNode(GetNodeAtRow(nRow), nMode, true);
}

bool CVzTreeGridWnd::OnBaseGridMouseClick(int nButton, int nEvent, UINT nFlags, CPoint point)
{
    if (nButton != 1 || (nEvent != 1 && nEvent != 2))
        return CVzGridWnd::OnBaseGridMouseClick(nButton, nEvent, nFlags, point);
    GridHitInfo hit(point);
    HitTest(hit, false, false, false);
    if (hit.IsHitNowhere() || hit.m_rcCellInner.IsRectEmpty())
        return false;
    if (!(hit.m_dwWhereFlags & GridHitInfo::kInner) || (hit.m_dwWhereFlags & 0xF0))
        return CVzGridWnd::OnBaseGridMouseClick(nButton, nEvent, nFlags, point);
    // A press counts only in the indent area of the tree column; a cell part that takes the press
    // (its check box or button) keeps it.
    const bool bPress = nEvent == 1;
    const bool bCounts =
        bPress ? IsTreeColumn(hit.m_nCellColumn) && (hit.m_dwWhereFlags & kHitIndentArea) : true;
    if (bCounts && !(hit.m_dwWhereFlags & (kHitCellCheck | kHitCellOwnPart))) {
        CVzTreeGridCellNode* pNode = GetNodeAtRow(hit.m_nCellRow);
        const bool bToggle =
            bPress ? (hit.m_dwWhereFlags & kHitExpandButton) != 0 : pNode && pNode->GetChildCount() > 0;
        if (bToggle) {
            ExpandRowNode(hit.m_nCellRow, &hit, CVzTreeGridDataProvider::kToggle);
            return true;
        }
    }
    return CVzGridWnd::OnBaseGridMouseClick(nButton, nEvent, nFlags, point);
}

// ---- Keyboard ----

bool CVzTreeGridWnd::CanFocusParentByKey(CVzTreeGridCellNode*, int nColumn)
{
    if (nColumn < 0 || GetSelectionKind() != kSelectCells)
        return true;
    return IsTreeColumn(nColumn);
}

bool CVzTreeGridWnd::OnBaseGridKey(bool bDown, UINT nChar, UINT nRepeat, UINT nFlags)
{
    // In the tree column the keypad's + and - open and close the node before a cell could take them
    // as typing that starts an edit.
    const bool bTreeKeyFirst =
        bDown && (nChar == VK_ADD || nChar == VK_SUBTRACT) && IsTreeColumn(GetFocusCell().x);
    if (!bTreeKeyFirst && CVzGridWnd::OnBaseGridKey(bDown, nChar, nRepeat, nFlags))
        return true;
    if (!bDown || (nChar != VK_LEFT && nChar != VK_RIGHT && nChar != VK_ADD && nChar != VK_SUBTRACT))
        return false;
    CVzTreeGridCellNode* pNode = GetFocusedNode();
    if (!pNode)
        return true;
    const int nColumn = GetFocusCell().x;
    const int nState = pNode->GetExpandState();
    switch (nChar) {
    case VK_LEFT:
        if (nState == CVzTreeGridCellNode::kExpanded && CanCollapseByKey(pNode, nColumn))
            return ExpandNode(pNode, CVzTreeGridDataProvider::kCollapse, true);
        if (pNode->GetParent()->GetParent() && CanFocusParentByKey(pNode, nColumn)) {
            SetFocusedNode(pNode->GetParent(), nColumn, true);
            return true;
        }
        // Otherwise the grid moves the focus to the left.
        return false;
    case VK_RIGHT:
        if (nState == CVzTreeGridCellNode::kCollapsed && CanExpandByKey(pNode, nColumn))
            return ExpandNode(pNode, CVzTreeGridDataProvider::kExpand, true);
        return false;
    case VK_SUBTRACT:
        if (nState == CVzTreeGridCellNode::kExpanded)
            ExpandNode(pNode, CVzTreeGridDataProvider::kCollapse, true);
        return true;
    default:
        if (nState == CVzTreeGridCellNode::kCollapsed)
            ExpandNode(pNode, CVzTreeGridDataProvider::kExpand, true);
        return true;
    }
}
