// CVzTreeGridWnd
//   construction and the provider
//   nodes: lookup, walks, structure changes, cells
//   expanding, focus and hiding
//   the grid's counts and row operations
// Row extents, indent, hit test and painting are in VzTreeGridWndPaint.cpp, mouse and keys in
// VzTreeGridWndInput.cpp, sorting and header filters in VzTreeGridWndSort.cpp, joins in
// VzTreeGridWndJoin.cpp.
#include "toolkit/grid/tree/VzTreeGridWnd.h"

// Lets MFC create the window from its runtime class, which needs the default constructor.
IMPLEMENT_DYNCREATE(CVzTreeGridWnd, CVzGridWnd)

// ---- Construction and the provider ----

CVzTreeGridWnd::CVzTreeGridWnd() = default;

CVzTreeGridWnd::~CVzTreeGridWnd()
{
    // The grid's destructor deletes the provider; its nodes must not call back into this window.
    if (m_pDataProvider && m_pDataProvider->IsKindOf(RUNTIME_CLASS(CVzTreeGridDataProvider)))
        static_cast<CVzTreeGridDataProvider*>(m_pDataProvider)->SetOwnerWindow(nullptr);
}

// Creates the provider on first use. The owner window is set before the provider is stored in the
// member. The result is null when memory runs out, so callers have to check it.
CVzGridDataProvider* CVzTreeGridWnd::GetDataProvider()
{
    if (!m_pDataProvider) {
        // A failed creation leaves no provider; the next call tries again.
        try {
            auto* pProvider = new CVzTreeGridDataProvider;
            pProvider->SetOwnerWindow(this);
            m_pDataProvider = pProvider;
        } catch (CMemoryException* e) {
            e->Delete();
        }
    }
    return m_pDataProvider;
}

// The cast is unchecked: it relies on m_pDataProvider holding a tree provider, as the one created
// by GetDataProvider is.
CVzTreeGridDataProvider* CVzTreeGridWnd::GetTreeDataProvider()
{
    return static_cast<CVzTreeGridDataProvider*>(GetDataProvider());
}

// MFC calls this when the window handle is attached; the base class prepares the grid before the
// tree is set up.
void CVzTreeGridWnd::PreSubclassWindow()
{
    CVzGridWnd::PreSubclassWindow();
    InitTree();
}

// The returned node is not needed; the call is made for its effect, which includes creating the
// provider if there is none yet.
void CVzTreeGridWnd::InitTree()
{
    GetRootNode();
}

bool CVzTreeGridWnd::HasRootNode()
{
    CVzTreeGridDataProvider* pProvider = GetTreeDataProvider();
    return pProvider && pProvider->HasRootNode();
}

// Bits are removed first and added afterwards, so a bit named in both ends up set: 0x05 with 0x02
// added and 0x06 removed gives 0x03. The former flags are returned, so a caller can restore them.
BYTE CVzTreeGridWnd::ModifyTreeFlags(BYTE nAdd, BYTE nRemove, bool bRedraw)
{
    const BYTE nOld = m_nTreeFlags;
    m_nTreeFlags = BYTE(nAdd | (nOld & ~nRemove));
    RedrawAfterChange(bRedraw);
    return nOld;
}

// The no-print style bit serves as the mark here. A missing cell gives false, so false alone does
// not prove that a cell is marked.
bool CVzTreeGridWnd::IsCellUnmarked(const CVzGridCell* pCell) const
{
    return pCell && !(pCell->GetStyleEx() & kVzCellStyleExNoPrint);
}

// ---- Nodes ----

CVzTreeGridCellNode* CVzTreeGridWnd::GetRootNode()
{
    CVzTreeGridDataProvider* pProvider = GetTreeDataProvider();
    return pProvider ? pProvider->GetRootNode() : nullptr;
}

// Data rows follow both outer blocks in the provider's numbering: with 2 outer rows on top and 1
// at the bottom, row 4 is the provider's row 7. Without a provider the row count is 0, so the
// range check returns before the provider is used.
CVzTreeGridCellNode* CVzTreeGridWnd::GetNodeAtRow(int nRow)
{
    if (nRow < 0 || nRow >= GetRowCount())
        return nullptr;
    return GetTreeDataProvider()->GetNodeAtRow(
        ULONG(nRow + GetOuterRowCountTop() + GetOuterRowCountBottom()));
}

CVzTreeGridCellNode* CVzTreeGridWnd::GetParentNode(CVzTreeGridCellNode* pNode)
{
    return pNode ? pNode->GetParent() : nullptr;
}

CVzTreeGridCellNode* CVzTreeGridWnd::GetNextNode(CVzTreeGridCellNode* pNode, bool bSiblingsOnly,
                                                 bool bDisplayedOrder, bool bEnterChildren,
                                                 bool bIncludeHidden)
{
    return CVzTreeGridCellNode::stat_NextNode(pNode, bSiblingsOnly, bDisplayedOrder, bEnterChildren,
                                              bIncludeHidden);
}

CVzTreeGridCellNode* CVzTreeGridWnd::GetPrevNode(CVzTreeGridCellNode* pNode, bool bSiblingsOnly,
                                                 bool bDisplayedOrder, bool bEnterChildren,
                                                 bool bIncludeHidden)
{
    return CVzTreeGridCellNode::stat_PrevNode(pNode, bSiblingsOnly, bDisplayedOrder, bEnterChildren,
                                              bIncludeHidden);
}

// The root has no parent and is not handed out: a walk that arrives there ends with null, as one
// that runs out of nodes does.
CVzTreeGridCellNode* CVzTreeGridWnd::GetNextNodeInWalk(CVzTreeGridCellNode* pNode, bool bSiblingsOnly,
                                                       bool bSkipCollapsed, bool bIncludeHidden)
{
    CVzTreeGridCellNode* pNext =
        CVzTreeGridCellNode::stat_NextInWalk(pNode, bSiblingsOnly, bSkipCollapsed, bIncludeHidden);
    return pNext && pNext->GetParent() ? pNext : nullptr;
}

CVzTreeGridCellNode* CVzTreeGridWnd::GetPrevNodeInWalk(CVzTreeGridCellNode* pNode, bool bSiblingsOnly,
                                                       bool bSkipCollapsed, bool bIncludeHidden)
{
    CVzTreeGridCellNode* pPrev =
        CVzTreeGridCellNode::stat_PrevInWalk(pNode, bSiblingsOnly, bSkipCollapsed, bIncludeHidden);
    return pPrev && pPrev->GetParent() ? pPrev : nullptr;
}

// Takes nCount steps through the walk, and a negative count goes the other way: -3 becomes three
// steps back. A count of 0 returns pNode itself, and running out of nodes gives null rather than
// the last node reached.
CVzTreeGridCellNode* CVzTreeGridWnd::StepNodes(CVzTreeGridCellNode* pNode, int nCount, bool bSiblingsOnly,
                                               bool bSkipCollapsed, bool bIncludeHidden)
{
    if (nCount < 0)
        return StepNodesBack(pNode, -nCount, bSiblingsOnly, bSkipCollapsed, bIncludeHidden);
    for (; pNode && nCount > 0; --nCount)
        pNode = GetNextNodeInWalk(pNode, bSiblingsOnly, bSkipCollapsed, bIncludeHidden);
    return pNode;
}

CVzTreeGridCellNode* CVzTreeGridWnd::StepNodesBack(CVzTreeGridCellNode* pNode, int nCount, bool bSiblingsOnly,
                                                   bool bSkipCollapsed, bool bIncludeHidden)
{
    if (nCount < 0)
        return StepNodes(pNode, -nCount, bSiblingsOnly, bSkipCollapsed, bIncludeHidden);
    for (; pNode && nCount > 0; --nCount)
        pNode = GetPrevNodeInWalk(pNode, bSiblingsOnly, bSkipCollapsed, bIncludeHidden);
    return pNode;
}

int CVzTreeGridWnd::GetChildCount(CVzTreeGridCellNode* pNode)
{
    return pNode ? pNode->GetChildCount() : 0;
}

CVzTreeGridCellNode* CVzTreeGridWnd::GetChildAt(CVzTreeGridCellNode* pNode, int nIndex)
{
    return pNode && nIndex >= 0 && nIndex < pNode->GetChildCount() ? pNode->GetChildAt(nIndex) : nullptr;
}

CVzTreeGridCellNode* CVzTreeGridWnd::GetFirstSibling(CVzTreeGridCellNode* pNode)
{
    return pNode ? pNode->GetFirstSibling() : nullptr;
}

CVzTreeGridCellNode* CVzTreeGridWnd::GetLastSibling(CVzTreeGridCellNode* pNode)
{
    return pNode ? pNode->GetLastSibling() : nullptr;
}

CVzTreeGridCellNode* CVzTreeGridWnd::GetFirstChild(CVzTreeGridCellNode* pNode)
{
    return pNode ? pNode->GetFirstChild() : nullptr;
}

CVzTreeGridCellNode* CVzTreeGridWnd::GetLastChild(CVzTreeGridCellNode* pNode)
{
    return pNode ? pNode->GetLastChild() : nullptr;
}

// Gives -1 for null, for the root and for a node that is not displayed, so callers can use the
// sign as the test for a visible row.
int CVzTreeGridWnd::GetNodeRowIndex(CVzTreeGridCellNode* pNode)
{
    if (!pNode || !pNode->GetParent() || !pNode->IsDisplayed())
        return -1;
    return pNode->GetRowIndex(true, false);
}

int CVzTreeGridWnd::GetNodeExpandState(CVzTreeGridCellNode* pNode)
{
    return pNode ? pNode->GetExpandState() : CVzTreeGridCellNode::kNoChildren;
}

// m_nRowCount is the window's own copy of the provider's count. It has to be refreshed after each
// change in the provider, and the layout computed from the old count is dropped with it.
void CVzTreeGridWnd::SyncRowCount()
{
    CVzTreeGridDataProvider* pProvider = GetTreeDataProvider();
    m_nRowCount = pProvider ? pProvider->GetDisplayedRowCount() : 0;
    InvalidateLayout();
}

// The common last step of structure changes. The row count and the focus are put right even
// without bRedraw, so a caller can make several changes with false and draw once at the end.
void CVzTreeGridWnd::AfterStructureChange(bool bRedraw)
{
    SyncRowCount();
    // A focus or selection past the last row would name no node.
    if (m_nFocusRow >= m_nRowCount)
        ResetFocus(false);
    if (!bRedraw || !m_hWnd)
        return;
    UpdateScrollBars();
    Refresh();
}

void CVzTreeGridWnd::Refresh()
{
    if (!m_hWnd)
        return;
    Invalidate(FALSE);
    UpdateNow();
}

// While m_nRelayout is not zero the immediate painting is held back; an area that Refresh has
// invalidated stays pending in Windows until a later paint.
void CVzTreeGridWnd::UpdateNow()
{
    if (m_nRelayout == 0)
        CVzGridWnd::UpdateNow();
}

bool CVzTreeGridWnd::OnBaseGridBeginEdit(int nShownColumn, int nShownRow, int nColumn, int nRow,
                                         int nColumnType, int nRowType, const CRect& rcExtra,
                                         const CRect& rcCell, const CRect& rcEditor, bool bRestart,
                                         LPCTSTR pszInitialText, HWND hWndParent)
{
    // A new edit forgets the previously edited cell before the base class starts the editor.
    m_nPrevEditedColumn = m_nPrevEditedRow = -1;
    return CVzGridWnd::OnBaseGridBeginEdit(nShownColumn, nShownRow, nColumn, nRow, nColumnType, nRowType,
                                           rcExtra, rcCell, rcEditor, bRestart, pszInitialText, hWndParent);
}

// The focus is kept by node, not by row. The focused node is read before the insertion and its row
// is looked up again afterwards: with the focus on row 3 and two shown nodes inserted above it,
// the focus goes to row 5.
CVzTreeGridCellNode* CVzTreeGridWnd::InsertNodes(CVzTreeGridCellNode* pParent, int nPosition, int nCount,
                                                 bool bRedraw)
{
    CVzTreeGridDataProvider* pProvider = GetTreeDataProvider();
    if (!pProvider)
        return nullptr;
    CVzTreeGridCellNode* pFocused = GetFocusedNode();
    CVzTreeGridCellNode* pFirst = pProvider->InsertNodes(pParent, nPosition, nCount);
    SyncRowCount();
    if (pFocused)
        FocusNode(pFocused, false);
    AfterStructureChange(bRedraw);
    return pFirst;
}

// A node is refused as its own new parent even when bAllowIntoOwnSubtree is set; the provider
// alone would let that pass. A null parent goes through and means the root.
bool CVzTreeGridWnd::CanMoveNode(CVzTreeGridCellNode* pNode, CVzTreeGridCellNode* pNewParent, int nPosition,
                                 bool bAllowIntoOwnSubtree, bool* pbIntoOwnSubtree)
{
    if (pNode && pNode == pNewParent)
        return false;
    CVzTreeGridDataProvider* pProvider = GetTreeDataProvider();
    return pProvider &&
           pProvider->CanMoveNode(pNode, pNewParent, nPosition, bAllowIntoOwnSubtree, pbIntoOwnSubtree);
}

// bMove is passed on for both move arguments, so a move in the window is a copy followed by the
// removal of the source. The caller must go on with the returned node, since pNode no longer
// belongs to the tree after a successful move.
CVzTreeGridCellNode* CVzTreeGridWnd::MoveOrCopyNode(CVzTreeGridCellNode* pNode,
                                                    CVzTreeGridCellNode* pNewParent, int nPosition,
                                                    bool bMove, bool bCopyCells, int nExpandMode,
                                                    bool bAllowIntoOwnSubtree, bool bRedraw,
                                                    bool* pbIntoOwnSubtree)
{
    if (pNode && pNode == pNewParent)
        return nullptr;
    CVzTreeGridDataProvider* pProvider = GetTreeDataProvider();
    if (!pProvider)
        return nullptr;
    CVzTreeGridCellNode* pFocused = GetFocusedNode();
    // The source's focus goes to the copy that replaces it.
    const bool bFocusFollows = bMove && pFocused && pNode && pNode->IsAncestorOf(pFocused);
    CVzTreeGridCellNode* pResult =
        pProvider->MoveOrCopyNode(pNode, pNewParent, nPosition, bMove, bMove, bCopyCells, nExpandMode,
                                  bAllowIntoOwnSubtree, pbIntoOwnSubtree);
    SyncRowCount();
    // After a move the focus goes to the top of the copy, even if it was on a descendant of the
    // source. If the provider returned null, the source is still there and the old focused node
    // remains usable.
    if (pResult && bFocusFollows)
        pFocused = pResult;
    if (pFocused && pFocused->GetParent())
        FocusNode(pFocused, false);
    AfterStructureChange(bRedraw);
    return pResult;
}

int CVzTreeGridWnd::RemoveNode(CVzTreeGridCellNode* pNode, bool bKeepNode, bool bRedraw)
{
    CVzTreeGridDataProvider* pProvider = GetTreeDataProvider();
    if (!pProvider || !pNode)
        return 0;
    CVzTreeGridCellNode* pFocused = GetFocusedNode();
    // The root cannot be removed, so for the root only its descendants go. A node that is kept
    // also keeps the focus if it has it; a focus further down is lost.
    const bool bKeep = bKeepNode || !pNode->GetParent();
    // A focus inside what goes is dropped before the nodes are destroyed.
    const bool bFocusGoes = pFocused && pNode->IsAncestorOf(pFocused) && !(bKeep && pFocused == pNode);
    if (bFocusGoes) {
        ResetFocus(false);
        ClearSelection(false, false);
        pFocused = nullptr;
    }
    const int nRemoved = pProvider->RemoveNode(pNode, bKeep);
    SyncRowCount();
    if (pFocused)
        FocusNode(pFocused, false);
    AfterStructureChange(bRedraw);
    return nRemoved;
}

// The sign of nColumnType picks the block: negative for the left outer columns, positive for the
// right ones, 0 for data. The provider takes outer columns as negative numbers, left ones first.
// With 2 left and 1 right, the left columns become -3 and -2, the right one becomes -1, and data
// columns start at 0.
CVzGridCell* CVzTreeGridWnd::GetNodeCell(CVzTreeGridCellNode* pNode, int nColumn, int nColumnType,
                                         CRuntimeClass* pClass, bool bAutoCreate, bool bUseDefault)
{
    if (!pNode || !pNode->GetParent() || nColumn < 0)
        return nullptr;
    const int nLeft = GetOuterColumnCountLeft(), nRight = GetOuterColumnCountRight();
    int nDataColumn;
    if (nColumnType < 0) {
        if (nColumn >= nLeft)
            return nullptr;
        nDataColumn = nColumn - (nLeft + nRight);
    } else if (nColumnType > 0) {
        if (nColumn >= nRight)
            return nullptr;
        nDataColumn = nColumn - nRight;
    } else {
        if (nColumn >= GetColumnCount())
            return nullptr;
        nDataColumn = nColumn;
    }
    return GetTreeDataProvider()->GetNodeCell(pNode, nDataColumn, pClass, bAutoCreate, bUseDefault);
}

// Uses the same column mapping as GetNodeCell, and the two have to stay alike, or a cell would be
// written in one place and read from another. False covers both a refused position and a provider
// that returned no cell.
bool CVzTreeGridWnd::SetNodeCell(CVzTreeGridCellNode* pNode, int nColumn, int nColumnType,
                                 const CVzGridCell* pCell, CRuntimeClass* pClass)
{
    if (!pNode || !pNode->GetParent() || nColumn < 0)
        return false;
    const int nLeft = GetOuterColumnCountLeft(), nRight = GetOuterColumnCountRight();
    int nDataColumn = nColumn;
    if (nColumnType < 0) {
        if (nColumn >= nLeft)
            return false;
        nDataColumn = nColumn - (nLeft + nRight);
    } else if (nColumnType > 0) {
        if (nColumn >= nRight)
            return false;
        nDataColumn = nColumn - nRight;
    } else if (nColumn >= GetColumnCount()) {
        return false;
    }
    return GetTreeDataProvider()->SetNodeCell(pNode, nDataColumn, pCell, pClass) != nullptr;
}

// ---- Expanding, focus and hiding ----

CVzTreeGridCellNode* CVzTreeGridWnd::GetFocusedNode()
{
    // A focus row outside the displayed rows yields null through the range check in GetNodeAtRow.
    return GetNodeAtRow(GetFocusCell().y);
}

// Puts the focus back on a node whose row has changed. It calls the base grid's SetFocusCell
// directly, so the override below does not run and close branches. A node without a row changes
// nothing, and if the row is already right the selection is left alone too.
void CVzTreeGridWnd::FocusNode(CVzTreeGridCellNode* pNode, bool bRedraw)
{
    const int nRow = GetNodeRowIndex(pNode);
    if (nRow < 0)
        return;
    const CPoint ptFocus = GetFocusCell();
    if (ptFocus.y == nRow)
        return;
    // The selection named rows that moved: it goes back to the focused cell.
    CVzGridBaseWnd::SetFocusCell(nullptr, CPoint(ptFocus.x, nRow), false, false, false, false);
    ClearSelection(true, bRedraw);
}

bool CVzTreeGridWnd::ExpandNode(CVzTreeGridCellNode* pNode, int nMode, bool bRedraw)
{
    CVzTreeGridDataProvider* pProvider = GetTreeDataProvider();
    if (!pProvider || !pNode || !pNode->GetParent())
        return false;
    CVzTreeGridCellNode* pFocused = GetFocusedNode();
    // Decided before the provider acts, because a toggle reverses the state that IsExpanded
    // reports.
    const bool bCollapsing = nMode == CVzTreeGridDataProvider::kCollapse ||
                             (nMode == CVzTreeGridDataProvider::kToggle && pNode->IsExpanded());
    CVzTreeGridCellNode* pTarget = pFocused;
    // Collapsing takes away the row of a focus inside the branch, so the focus goes to the
    // collapsed node, which keeps its row.
    if (bCollapsing && pFocused && pFocused != pNode && pNode->IsAncestorOf(pFocused))
        pTarget = pNode;
    if (!pProvider->ExpandNode(pNode, nMode))
        return false;
    SyncRowCount();
    if (pTarget)
        FocusNode(pTarget, bRedraw);
    if (bRedraw && m_hWnd) {
        UpdateScrollBars();
        EnsureExpandedVisible(pNode, bRedraw);
    }
    return true;
}

// Scrolls so that an opened node shows as much of its block as possible. A node above the view is
// only brought in itself; one already on the first visible row cannot gain any space by scrolling.
void CVzTreeGridWnd::EnsureExpandedVisible(CVzTreeGridCellNode* pNode, bool bRedraw)
{
    const int nRow = GetNodeRowIndex(pNode);
    if (nRow < 0 || !m_hWnd)
        return;
    int nFirst, nLast, nStart;
    GetVisibleRowRange(nFirst, nLast, nStart);
    if (nRow < nFirst) {
        EnsureRowVisible(nRow, bRedraw);
        return;
    }
    // Last row of the node and its shown descendants. Row 10 with 5 of them ends at 15; in a view
    // of rows 4 to 12 the block runs past the end and is scrolled.
    const int nBlockLast = nRow + (pNode->IsExpanded() ? pNode->GetDescendantCount(true) : 0);
    if (nRow > nFirst && nBlockLast > nLast) {
        // The block's end first, then the node, so that the node stays in view with as much of its block
        // as fits.
        EnsureRowVisible(nBlockLast, false);
        EnsureRowVisible(nRow, bRedraw);
        return;
    }
    if (bRedraw)
        Refresh();
}

void CVzTreeGridWnd::ExpandBranch(CVzTreeGridCellNode* pNode, int nMode, bool bRedraw)
{
    if (!pNode)
        return;
    // The node itself with the redraw flag, so that an opened branch is scrolled into view.
    bool bChanged = pNode->GetParent() ? ExpandNode(pNode, nMode, bRedraw) : false;
    // The walk enters collapsed and hidden nodes too, so the whole branch gets the mode, and it
    // stops at the first node outside. ExpandNode stands in front of the || so that it still runs
    // after an earlier change.
    for (CVzTreeGridCellNode* pDescendant = CVzTreeGridCellNode::stat_NextInWalk(pNode, false, false, true);
         pDescendant && pNode->IsAncestorOf(pDescendant);
         pDescendant = CVzTreeGridCellNode::stat_NextInWalk(pDescendant, false, false, true))
        bChanged = ExpandNode(pDescendant, nMode, false) || bChanged;
    if (bChanged)
        AfterStructureChange(bRedraw);
}

// Focuses a node that may lie in a collapsed branch. False means that nothing was done: the node
// is null or the root, the cell already has the focus, updates are locked, or the node has no row
// even with its ancestors open.
bool CVzTreeGridWnd::SetFocusedNode(CVzTreeGridCellNode* pNode, int nColumn, bool bRedraw)
{
    if (!pNode || !pNode->GetParent())
        return false;
    const CPoint ptFocus = GetFocusCell();
    if (ptFocus.x == nColumn && GetFocusedNode() == pNode)
        return false;
    if (IsUpdateLocked()) {
        if (bRedraw)
            Refresh();
        return false;
    }
    // The ancestors open first, since a node in a collapsed branch has no row; the row is read
    // only afterwards because opening shifts rows.
    EnsureNodeDisplayed(pNode, false);
    const int nRow = GetNodeRowIndex(pNode);
    if (nRow < 0)
        return false;
    SetFocusCell(nullptr, CPoint(nColumn, nRow), true, true, true, bRedraw);
    return true;
}

// Opens the ancestors below the root but not the node itself, and does not touch hidden flags, so
// a hidden node stays without a row. True does not mean that anything was opened; false is
// returned only for null.
bool CVzTreeGridWnd::EnsureNodeDisplayed(CVzTreeGridCellNode* pNode, bool bRedraw)
{
    if (!pNode)
        return false;
    bool bChanged = false;
    for (CVzTreeGridCellNode* pUp = pNode->GetParent(); pUp && pUp->GetParent(); pUp = pUp->GetParent())
        bChanged = GetTreeDataProvider()->ExpandNode(pUp, CVzTreeGridDataProvider::kExpand) || bChanged;
    if (bChanged)
        AfterStructureChange(bRedraw);
    return true;
}

// With kTreeSingleExpandedBranch set, moving the focus to another row also closes the branch that
// was left and opens the new node. Without the flag the base class does all the work.
CPoint CVzTreeGridWnd::SetFocusCell(CPoint* pptOld, CPoint ptNew, bool bEnsureColumn, bool bEnsureRow,
                                    bool bSelect, bool bRedraw, bool* pbRefused)
{
    if (!(m_nTreeFlags & kTreeSingleExpandedBranch))
        return CVzGridWnd::SetFocusCell(pptOld, ptNew, bEnsureColumn, bEnsureRow, bSelect, bRedraw,
                                        pbRefused);
    if (IsUpdateLocked()) {
        if (pptOld)
            *pptOld = GetFocusCell();
        if (pbRefused)
            *pbRefused = true;
        return GetFocusCell();
    }
    // Read before the base class moves the focus; afterwards the old node could no longer be found
    // by the focus row.
    CVzTreeGridCellNode* pOld = GetFocusedNode();
    const CPoint ptOld =
        CVzGridWnd::SetFocusCell(pptOld, ptNew, bEnsureColumn, bEnsureRow, bSelect, bRedraw, pbRefused);
    // A change of column within the same row leaves the branches as they are.
    if (ptOld.y == ptNew.y)
        return ptOld;
    CVzTreeGridCellNode* pNew = GetNodeAtRow(ptNew.y);
    if (!pNew)
        return ptOld;
    CVzTreeGridDataProvider* pProvider = GetTreeDataProvider();
    LockUpdate(true);
    bool bChanged = false;
    // The old branch closes up to the first ancestor it shares with the new node.
    for (CVzTreeGridCellNode* pUp = pOld; pUp && pUp->GetParent() && !pUp->IsAncestorOf(pNew);
         pUp = pUp->GetParent())
        bChanged = pProvider->ExpandNode(pUp, CVzTreeGridDataProvider::kCollapse) || bChanged;
    // If the focus goes from x in A/B to C in A, then x and B were closed above, A stays open as
    // an ancestor of C, and C is opened here.
    bChanged = pProvider->ExpandNode(pNew, CVzTreeGridDataProvider::kExpand) || bChanged;
    LockUpdate(false);
    if (bChanged) {
        SyncRowCount();
        ClearSelection(false, false);
        // Closing branches above the new node moves its row, so ptNew.y may be out of date. The
        // base class is called for the new row, since calling this override again would start the
        // branch handling anew.
        const int nRow = GetNodeRowIndex(pNew);
        CVzGridWnd::SetFocusCell(nullptr, CPoint(ptNew.x, nRow), bEnsureColumn, bEnsureRow, bSelect, false);
        AfterStructureChange(bRedraw);
    }
    return ptOld;
}

// Returns false if the node is already in the wanted state. A focus inside the hidden part is
// dropped, because unlike a collapsed node a hidden one keeps no row to take it; a focus elsewhere
// follows its node.
bool CVzTreeGridWnd::HideNode(CVzTreeGridCellNode* pNode, bool bHide, bool bRedraw)
{
    if (!pNode || !pNode->GetParent() || pNode->IsHidden() == bHide)
        return false;
    CVzTreeGridCellNode* pFocused = GetFocusedNode();
    pNode->SetHidden(*GetTreeDataProvider(), bHide);
    SyncRowCount();
    if (pFocused) {
        if (bHide && pNode->IsAncestorOf(pFocused)) {
            ResetFocus(false);
            ClearSelection(false, false);
        } else {
            FocusNode(pFocused, false);
        }
    }
    AfterStructureChange(bRedraw);
    return true;
}

// Sets the node and its direct children separately, so a node can stay visible while its children
// are hidden. Deeper descendants are not visited, and for the root only the children change. The
// single steps do not redraw; the one call at the end does.
void CVzTreeGridWnd::HideNodeAndChildren(CVzTreeGridCellNode* pNode, bool bHideNode, bool bHideChildren,
                                         bool bRedraw)
{
    if (!pNode)
        return;
    for (int i = 0; i < pNode->GetChildCount(); ++i)
        HideNode(pNode->GetChildAt(i), bHideChildren, false);
    if (pNode->GetParent())
        HideNode(pNode, bHideNode, false);
    AfterStructureChange(bRedraw);
}

// ---- The grid's counts and row operations ----

int CVzTreeGridWnd::GetRowCount() const
{
    // Reads the member instead of calling GetDataProvider, which is not const and would create a
    // provider; before there is one the count is 0.
    const auto* pProvider = static_cast<const CVzTreeGridDataProvider*>(m_pDataProvider);
    return pProvider ? pProvider->GetDisplayedRowCount() : 0;
}

// Rows exist only through nodes, so the grid's own row insertion is refused; InsertNodes takes its
// place.
bool CVzTreeGridWnd::InsertRows(int, int, bool)
{
    return false;
}

int CVzTreeGridWnd::RemoveRows(int, int, bool)
{
    // Converts to 0, meaning that no row was removed; rows go through RemoveNode.
    return false;
}

bool CVzTreeGridWnd::HideLines(bool bColumns, int nPos, int nCount, bool bRedraw)
{
    // Only columns are passed on to the base class. Rows are hidden by node through HideNode,
    // which keeps the provider's counts and the focus in step.
    return bColumns && CVzGridWnd::HideLines(bColumns, nPos, nCount, bRedraw);
}
