// CVzTreeGridWnd: the grid window whose inner rows are the displayed nodes of a tree. It owns a tree
// data provider, translates rows to nodes, draws tree lines and expand buttons in the indent area of
// the tree column (column 0), expands and collapses by mouse and keyboard and keeps the focus on a
// sensible row when branches close or vanish. Sorting reorders children, header filters hide nodes
// and joins span a node's row and its following siblings. The property grid windows and the report
// grid derive from it.
#pragma once

#include <vector>

#include "toolkit/core/commands/VzCmdIcon.h"
#include "toolkit/grid/cells/text/VzSortedStringArray.h"
#include "toolkit/grid/windows/VzGridWnd.h"
#include "toolkit/grid/tree/VzTreeGridCellNode.h"
#include "toolkit/grid/tree/VzTreeGridDataProvider.h"

class CVzTreeGridWnd : public CVzGridWnd, public CVzTreeGridDataProvider::ITreeDataProviderEvents
{
    DECLARE_DYNCREATE(CVzTreeGridWnd)
public:
    // ---- tree flags ----
    // Moving the focus expands the new node and collapses the old branch up to the common ancestor.
    static constexpr BYTE kTreeSingleExpandedBranch = 0x01;
    // A node whose own indent is 0 still gets a button, one default indent to the left.
    static constexpr BYTE kTreeButtonAtZeroIndent = 0x02;
    // Buttons use the filled glyph pair.
    static constexpr BYTE kTreeFilledButtons = 0x04;
    static constexpr BYTE kDefaultTreeFlags = kTreeFilledButtons;
    // ---- hit flags added to the grid's ----
    static constexpr DWORD kHitIndentArea = 0x1000000, kHitExpandButton = 0x400000,
                           kHitCollapsedButton = 0x800000;
    // Hit flags of cell parts that take a press themselves (check box and the like).
    static constexpr DWORD kHitCellCheck = 0x4000, kHitCellOwnPart = 0x10000;
    // ---- paint-manager colours ----
    static constexpr int kColorTreeLines = 1009, kColorExpandButton = 1015, kColorButtonFill = 5;
    // ---- built-in glyphs of the buttons: plain and filled, collapsed and expanded ----
    static constexpr int kGlyphPlus = 24, kGlyphMinus = 25, kGlyphFilledPlus = 50, kGlyphFilledMinus = 51;

    CVzTreeGridWnd();
    ~CVzTreeGridWnd() override;

    BYTE GetTreeFlags() const { return m_nTreeFlags; }
    BYTE ModifyTreeFlags(BYTE nAdd, BYTE nRemove, bool bRedraw);
    // Icons of the expand buttons; both must be set for them to replace the glyphs.
    CVzCmdIcon& GetExpandedIcon() { return m_iconExpanded; }
    CVzCmdIcon& GetCollapsedIcon() { return m_iconCollapsed; }

    // ---- sort observer (nothing to do here) ----
    void OnSortBegin() override {}
    void OnSortEnd() override {}
    void OnChildrenExchanged(CVzTreeGridCellNode*, CVzTreeGridCellNode*, ULONG) override {}

    // ---- nodes ----
    virtual CVzTreeGridCellNode* GetRootNode();
    // The node of an inner row; null outside the rows.
    virtual CVzTreeGridCellNode* GetNodeAtRow(int nRow);
    virtual CVzTreeGridCellNode* GetParentNode(CVzTreeGridCellNode* pNode);
    virtual CVzTreeGridCellNode* GetNextNode(CVzTreeGridCellNode* pNode, bool bSiblingsOnly,
                                             bool bDisplayedOrder, bool bEnterChildren, bool bIncludeHidden);
    virtual CVzTreeGridCellNode* GetPrevNode(CVzTreeGridCellNode* pNode, bool bSiblingsOnly,
                                             bool bDisplayedOrder, bool bEnterChildren, bool bIncludeHidden);
    // The root is answered as null.
    virtual CVzTreeGridCellNode* GetNextNodeInWalk(CVzTreeGridCellNode* pNode, bool bSiblingsOnly,
                                                   bool bSkipCollapsed, bool bIncludeHidden);
    virtual CVzTreeGridCellNode* GetPrevNodeInWalk(CVzTreeGridCellNode* pNode, bool bSiblingsOnly,
                                                   bool bSkipCollapsed, bool bIncludeHidden);
    // The walk repeated nCount times (a negative count walks back); null when it ends first.
    virtual CVzTreeGridCellNode* StepNodes(CVzTreeGridCellNode* pNode, int nCount, bool bSiblingsOnly,
                                           bool bSkipCollapsed, bool bIncludeHidden);
    virtual CVzTreeGridCellNode* StepNodesBack(CVzTreeGridCellNode* pNode, int nCount, bool bSiblingsOnly,
                                               bool bSkipCollapsed, bool bIncludeHidden);
    virtual int GetChildCount(CVzTreeGridCellNode* pNode);
    virtual CVzTreeGridCellNode* GetChildAt(CVzTreeGridCellNode* pNode, int nIndex);
    virtual CVzTreeGridCellNode* GetFirstSibling(CVzTreeGridCellNode* pNode);
    virtual CVzTreeGridCellNode* GetLastSibling(CVzTreeGridCellNode* pNode);
    virtual CVzTreeGridCellNode* GetFirstChild(CVzTreeGridCellNode* pNode);
    virtual CVzTreeGridCellNode* GetLastChild(CVzTreeGridCellNode* pNode);
    virtual CVzTreeGridCellNode* InsertNodes(CVzTreeGridCellNode* pParent, int nPosition, int nCount,
                                             bool bRedraw);
    // False also when the node would be its own target.
    virtual bool CanMoveNode(CVzTreeGridCellNode* pNode, CVzTreeGridCellNode* pNewParent, int nPosition,
                             bool bAllowIntoOwnSubtree, bool* pbIntoOwnSubtree);
    // A move is carried out as a copy (with the cells when asked) and the removal of the source; a copy
    // leaves the source. The node at the target, or null.
    virtual CVzTreeGridCellNode* MoveOrCopyNode(CVzTreeGridCellNode* pNode, CVzTreeGridCellNode* pNewParent,
                                                int nPosition, bool bMove, bool bCopyCells, int nExpandMode,
                                                bool bAllowIntoOwnSubtree, bool bRedraw,
                                                bool* pbIntoOwnSubtree);
    // The number of nodes removed; the root is always kept.
    virtual int RemoveNode(CVzTreeGridCellNode* pNode, bool bKeepNode, bool bRedraw);
    // nColumnType -1 left outer, 0 inner, 1 right outer.
    virtual CVzGridCell* GetNodeCell(CVzTreeGridCellNode* pNode, int nColumn, int nColumnType = 0,
                                     CRuntimeClass* pClass = nullptr, bool bAutoCreate = false,
                                     bool bUseDefault = false);
    virtual bool SetNodeCell(CVzTreeGridCellNode* pNode, int nColumn, int nColumnType,
                             const CVzGridCell* pCell, CRuntimeClass* pClass = nullptr);
    virtual int GetNodeExpandState(CVzTreeGridCellNode* pNode);
    // Mode 1 collapse, 2 expand, 3 toggle; a focus inside a closing branch moves to the node.
    virtual bool ExpandNode(CVzTreeGridCellNode* pNode, int nMode, bool bRedraw);
    // Scrolls so that the node, and as much of its shown block as fits, is visible.
    virtual void EnsureExpandedVisible(CVzTreeGridCellNode* pNode, bool bRedraw);
    // The node and every descendant.
    virtual void ExpandBranch(CVzTreeGridCellNode* pNode, int nMode, bool bRedraw);
    virtual CVzTreeGridCellNode* GetFocusedNode();
    virtual bool IsUpdateLocked() const { return m_nUpdateLock > 0; }
    virtual void LockUpdate(bool bLock) { m_nUpdateLock += bLock ? 1 : -1; }
    // Opens the node's ancestors and focuses its row in the column.
    virtual bool SetFocusedNode(CVzTreeGridCellNode* pNode, int nColumn, bool bRedraw);
    virtual bool EnsureNodeDisplayed(CVzTreeGridCellNode* pNode, bool bRedraw);
    virtual bool HasRootNode();
    virtual void InitTree();
    virtual bool QueryDrawTreeLines(CDC& dc, int nColumn, int nRow, const CRect& rcCell) { return true; }
    virtual bool IsCellUnmarked(const CVzGridCell* pCell) const;
    virtual void OnTreeNodeDestroying(CVzTreeGridCellNode* pNode) {}
    virtual void PaintExpandButton(CDC& dc, CVzTreeGridCellNode* pNode, bool bExpanded,
                                   const CRect& rcButton);
    virtual bool IsTreeColumn(int nColumn) const { return nColumn == 0; }
    virtual bool ExpandRowNode(int nRow, const GridHitInfo* pHit, int nMode);
    virtual bool CanCollapseByKey(CVzTreeGridCellNode* pNode, int nColumn) { return true; }
    virtual bool CanExpandByKey(CVzTreeGridCellNode* pNode, int nColumn) { return true; }
    virtual bool CanFocusParentByKey(CVzTreeGridCellNode* pNode, int nColumn);
    // Rows take the grid's extents (uniform rows) instead of their nodes'.
    virtual bool UsesGridRowExtents() const;

    // ---- sorting (VzTreeGridWndSort.cpp): the children of nodes, by data columns ----
    // The order (merged into the current one, or toggled on its single column) is stored and shown in
    // the headers; the children of the node (null: the root), and with bRecursive all below, follow it.
    virtual bool SortTree(const CVzGridDataSortOrder& order, bool bMerge, bool bToggle, bool bRecursive,
                          CVzTreeGridCellNode* pNode, bool bRedraw);
    virtual bool SortChildren(CVzTreeGridCellNode* pNode, const CVzGridDataSortOrder& order, bool bKeepFocus,
                              bool bRedraw);
    virtual bool SortChildrenRecursive(CVzTreeGridCellNode* pNode, const CVzGridDataSortOrder& order,
                                       bool bKeepFocus, bool bRedraw);

    // ---- header filters (VzTreeGridWndSort.cpp): filtering hides nodes ----
    // The distinct texts of a column below the node (null: the root): of leaves only when asked, of
    // hidden nodes when asked.
    virtual void CollectColumnValues(CVzTreeGridCellNode* pNode, CVzSortedStringArray& values, int nColumn,
                                     bool bLeavesOnly, bool bIncludeHidden);
    // Hides the nodes below the node (null: the root) that a filter of the listed columns in the outer
    // row rejects (a hidden node's children are not visited); an empty list shows them all.
    virtual void ApplyValueFilter(CVzTreeGridCellNode* pNode, const std::vector<int>& columns, int nOuterRow,
                                  bool bTop, int nDepth, bool bLeavesOnly);
    void ApplyRowFilters(int nOuterRow, bool bNear, bool bRedraw) override;
    void ResetHeaderFilters(bool bTopRows, bool bBottomRows, bool bLeftColumns, bool bRightColumns) override;
    // Every node's text, hidden ones included, so that a value once filtered out stays on offer.
    bool CollectColumnValues(CVzSortedStringArray& values, int nColumn) override;
    // A tree hides rows through their nodes, never columns by a row's values: false, nothing listed.
    bool CollectRowValues(CVzSortedStringArray&, int) override { return false; }

    // ---- joins (VzTreeGridWndJoin.cpp): a node's cell spans columns and its following siblings ----
    virtual CSize GetNodeCellJoin(CVzTreeGridCellNode* pNode, int nColumn, int nColumnType);
    // With bStrict every covered cell must exist.
    virtual bool CanJoinNodeCells(CSize span, CVzTreeGridCellNode* pNode, int nColumn, int nColumnType,
                                  bool bStrict);
    // (1, 1) splits the join the node's cell anchors.
    virtual bool JoinNodeCells(int nColumns, int nRows, CVzTreeGridCellNode* pNode, int nColumn,
                               int nColumnType, bool bValidate);
    // Moves a covered cell's node and column to the join's anchor; false for a cell no join covers.
    virtual bool ResolveJoinedCell(CVzTreeGridCellNode*& pNode, int& nColumn, int nColumnType);
    // The span the grid lays out and paints: a join's siblings whose rows follow each other make one
    // block, so an expanded sibling's children split the join into blocks that each show the anchor.
    CSize GetCellJoinSpan(int nColumn, int nRow, int nColumnType, int nRowType) const override;

    // ---- non-virtual helpers ----
    CVzTreeGridDataProvider* GetTreeDataProvider();
    void FocusNode(CVzTreeGridCellNode* pNode, bool bRedraw);
    // The displayed row, -1 for null or a node that is not displayed.
    int GetNodeRowIndex(CVzTreeGridCellNode* pNode);
    bool IsNodeDisplayed(CVzTreeGridCellNode* pNode) const { return pNode && pNode->IsDisplayed(); }
    bool IsNodeExpanded(CVzTreeGridCellNode* pNode) const { return pNode && pNode->IsExpanded(); }
    bool IsNodeHidden(CVzTreeGridCellNode* pNode) const
    {
        return pNode && pNode->GetParent() && pNode->IsHidden();
    }
    bool HideNode(CVzTreeGridCellNode* pNode, bool bHide, bool bRedraw);
    void HideNodeAndChildren(CVzTreeGridCellNode* pNode, bool bHideNode, bool bHideChildren, bool bRedraw);

    // ---- grid overrides ----
    CVzGridDataProvider* GetDataProvider() override;
    void PreSubclassWindow() override;
    int GetRowCount() const override;
    // Rows are nodes: the grid's row insertion, removal and hiding are refused.
    bool InsertRows(int nPos, int nCount, bool bRedraw) override;
    int RemoveRows(int nPos, int nCount, bool bRedraw) override;
    bool HideLines(bool bColumns, int nPos, int nCount, bool bRedraw) override;
    int GetRowExtent(int nRow, int& nSpaceBefore, int& nSpaceAfter) const override;
    bool GetRowExtentRange(int nRow, int& nMin, int& nMax) const override;
    void OnBaseGridSetExtent(bool bColumns, int nIndex, int nExtent) override;
    void OnBaseGridAdjustCellRects(int nColumn, int nRow, int nColumnType, int nRowType, CRect& rcCell,
                                   CRect& rcInner) const override;
    void AdjustFitColumnCell(int& nSize, CVzGridCell* pCell, int nColumn, int nRow, int nColumnType,
                             int nRowType) override;
    bool HitTest(GridHitInfo& hit, bool bPreferPrevious, bool bClearAtIndex0, bool bDetectHalf) override;
    CPoint SetFocusCell(CPoint* pptOld, CPoint ptNew, bool bEnsureColumn, bool bEnsureRow, bool bSelect,
                        bool bRedraw, bool* pbRefused = nullptr) override;
    void PaintCell(CDC& dc, int nColumn, int nRow, int nColumnType, int nRowType, const CRect& rcCell,
                   const CRect& rcInner, DWORD dwArea, DWORD dwPaintFlags) override;
    bool OnBaseGridMouseClick(int nButton, int nEvent, UINT nFlags, CPoint point) override;
    bool OnBaseGridKey(bool bDown, UINT nChar, UINT nRepeat, UINT nFlags) override;
    // Rows move as branches open and close: the cell edited before names no row any more.
    bool OnBaseGridBeginEdit(int nShownColumn, int nShownRow, int nColumn, int nRow, int nColumnType,
                             int nRowType, const CRect& rcExtra, const CRect& rcCell, const CRect& rcEditor,
                             bool bRestart, LPCTSTR pszInitialText, HWND hWndParent) override;
    // No update while a layout-changing call runs: its cells would be painted without their indent.
    void UpdateNow() override;
    // Rows are sorted as trees; columns are not sorted.
    bool SortData(bool bColumns, const CVzGridDataSortOrder& order, bool bAdd, bool bInvert,
                  bool bRedraw) override;

protected:
    // The block of displayed rows a joined cell stands in: the join's anchor and the run of its
    // siblings, around the cell's own row, whose rows follow each other.
    struct JoinRun
    {
        CVzTreeGridCellNode* pAnchor = nullptr;
        int nAnchorColumn = 0;
        CSize span{1, 1};
        int nColumnOffset = 0;
        int nFirstRow = 0;
        int nRowCount = 1;
    };
    // False for a cell that no join covers, and for spans that name no anchor.
    bool FindJoinRun(int nColumn, int nRow, int nColumnType, JoinRun& run);
    // Paints the slice of the run's block that falls in the cell with the anchor's cell.
    void PaintJoinRun(CDC& dc, const JoinRun& run, int nColumnType, const CRect& rcCell, DWORD dwArea,
                      bool bFocused);

    // Keeps the base window's row count equal to the displayed rows after a structure change.
    void SyncRowCount();
    void AfterStructureChange(bool bRedraw);
    // Invalidates the window and, outside a relayout, updates it at once.
    void Refresh();
    // Runs a layout-changing call of the grid inside the relayout counter; the outermost one recomputes
    // the layout and refreshes.
    template <class Call> void CallBaseThenRelayout(Call call);

    CVzCmdIcon m_iconExpanded;
    CVzCmdIcon m_iconCollapsed;
    int m_nUpdateLock = 0;
    mutable int m_nRelayout = 0;
    BYTE m_nTreeFlags = kDefaultTreeFlags;
};

template <class Call> void CVzTreeGridWnd::CallBaseThenRelayout(Call call)
{
    ++m_nRelayout;
    call();
    if (--m_nRelayout > 0)
        return;
    InvalidateLayout();
    if (m_hWnd) {
        UpdateScrollBars();
        Refresh();
    }
}
