// CVzTreeGridDataProvider: the data provider of a tree grid. Every node and every cell lives in an
// embedded dense store whose leading column holds the nodes (plus columns parked there as hidden)
// and whose leading row holds the invisible root; the grid sees a flat table whose inner rows are
// the displayed nodes in depth-first order. The store's rows follow all nodes in depth-first order,
// so its node column is the list of all nodes; an array of the displayed rows keeps the mapping to
// the grid's rows cheap. The tree grid window owns
// one and drives it; structure changes go through the node operations here, never through rows.
#pragma once

#include "framework/include/AfxArray.h"
#include "toolkit/grid/data/VzGridDataProvider.h"
#include "toolkit/grid/data/VzGridDataProviderMemory.h"

#include <memory>
#include <vector>

class CVzTreeGridCellNode;
class CVzTreeGridWnd;

class CVzTreeGridDataProvider : public CVzGridDataProvider
{
    DECLARE_DYNAMIC(CVzTreeGridDataProvider)
public:
    // What a sort reports to its observer.
    class ITreeDataProviderEvents
    {
    public:
        virtual void OnSortBegin() = 0;
        virtual void OnSortEnd() = 0;
        virtual void OnChildrenExchanged(CVzTreeGridCellNode* pFirst, CVzTreeGridCellNode* pSecond,
                                         ULONG nExchangeCounter) = 0;

    protected:
        ~ITreeDataProviderEvents() = default;
    };

    // Expand modes of the node operations.
    enum : int
    {
        kCollapse = 1,
        kExpand = 2,
        kToggle = 3
    };
    // Pixels per level for nodes whose own indent is the default.
    static constexpr int kDefaultIndent = 19;
    // Block size of the embedded store's texts.
    static constexpr ULONG kStoreBlockSize = 32;

    CVzTreeGridDataProvider();
    ~CVzTreeGridDataProvider() override;

    CVzTreeGridWnd* GetOwnerWindow() const { return m_pOwnerWindow; }
    void SetOwnerWindow(CVzTreeGridWnd* pWindow) { m_pOwnerWindow = pWindow; }
    int GetDefaultIndent() const { return m_nDefaultIndent; }
    void SetDefaultIndent(int nIndent) { m_nDefaultIndent = nIndent; }

    // ---- The grid's table: columns past the reserved ones, rows as displayed ----
    LPWSTR TextBufferAlloc(int nChars) override;
    void TextBufferFree(LPWSTR pBuffer) override;
    bool InsertColumns(ULONG nPosition, ULONG nCount) override;
    // Rows are nodes: only the grid's outer rows are inserted and removed as rows.
    bool InsertRows(ULONG nPosition, ULONG nCount) override;
    // The grid's outer columns are counted, as the grid engine expects of every provider.
    ULONG GetColumnTotal() const override;
    // The displayed nodes plus the grid's outer rows.
    ULONG GetRowTotal() const override;
    bool RemoveColumns(ULONG nFirst, ULONG nCount) override;
    bool RemoveRows(ULONG nFirst, ULONG nCount) override;
    void CompactMemory() override;
    bool SetRowDefaultCell(ULONG nRow, const CVzGridCell* pCell) override;
    bool SetColumnDefaultCell(ULONG nColumn, const CVzGridCell* pCell) override;
    void ClearRowDefaultCells() override;
    void ClearColumnDefaultCells() override;
    CVzGridCell* GetRowDefaultCell(ULONG nRow) const override;
    CVzGridCell* GetColumnDefaultCell(ULONG nColumn) const override;
    CVzGridCell* LookupCell(ULONG nColumn, ULONG nRow, CRuntimeClass* pClass, bool bUseDefault,
                            bool bColumnDefault) override;
    // Row by row: displayed rows need not be neighbours in the store.
    bool FillCellBlock(ULONG nColumn, ULONG nRow, ULONG nColumns, ULONG nRows, const CVzGridCell* pCell,
                       bool bReplace, CRuntimeClass* pClass, bool bUseDefault, bool bColumnDefault,
                       ULONG* pnChanged = nullptr) override;
    // Kept as the grid's outer counts; the store reserves the tree's lines in front of them.
    bool SetOuterCellReserve(ULONG nOuterColumns, ULONG nOuterRows) override;
    void GetOuterCellReserve(ULONG* pnOuterColumns, ULONG* pnOuterRows) const override;
    int GetIconCount() const override;
    CVzCmdIcon* GetIcon(int nIndex) const override;
    int AddIcon(CVzCmdIcon* pIcon, int nPosition, bool bCopy) override;
    int DeleteIcons(int nPosition, int nCount) override;
    int GetFontCount() const override;
    HFONT GetFont(int nIndex) const override;
    int AddFont(HFONT hFont, int nPosition, bool bCopy) override;
    int DeleteFonts(int nPosition, int nCount) override;
    // Rows are ordered by SortChildren: a row order is only stored, never applied to the store.
    // Trees sort no columns.
    bool ResortBySortOrder(bool bColumns, IDataProviderEvents* pEvents) override;
    bool ApplySortOrder(const CVzGridDataSortOrder& order, bool bColumns,
                        IDataProviderEvents* pEvents) override;
    bool CopySortOrder(CVzGridDataSortOrder& order, bool bColumns) const override;
    // Columns move in the store; a row move or swap does nothing and answers true.
    bool SeriesMove(bool bColumns, ULONG nFrom, ULONG nTo, IDataProviderEvents* pEvents) override;
    bool ExchangeSeries(ULONG nFirst, ULONG nSecond, ULONG& nSwapCounter, IDataProviderEvents* pEvents,
                        bool bColumns) override;

    // ---- Nodes ----
    // Made with the store on first use.
    CVzTreeGridCellNode* GetRootNode();
    bool HasRootNode() const { return m_pRoot != nullptr; }
    // The node of a provider row (past the grid's outer rows); rows outside raise the bounds error.
    CVzTreeGridCellNode* GetNodeAtRow(ULONG nRow);
    // The indent area of an inner row: the indents of its node and of each ancestor below the root.
    int GetRowIndent(int nInnerRow);
    // nCount new collapsed nodes under the parent (null: the root) at the position (-1: the end);
    // the first of them, or null.
    CVzTreeGridCellNode* InsertNodes(CVzTreeGridCellNode* pParent, int nPosition, int nCount);
    // The number of nodes removed: the subtree below the node, and the node itself unless it is kept
    // (the root always is).
    int RemoveNode(CVzTreeGridCellNode* pNode, bool bKeepNode);
    // Mode kCollapse, kExpand or kToggle; true when the state changed.
    bool ExpandNode(CVzTreeGridCellNode* pNode, int nMode);
    int GetDisplayedRowCount() const { return int(m_arrDisplayed.size()); }
    // A grid column's store column; a provider row's store row (-1 passes unchanged).
    ULONG MapColumn(ULONG nColumn) const { return nColumn + m_nReservedColumns; }
    ULONG MapRow(ULONG nRow) const;
    // The cell of the node's row in a data column (negative ones reach the grid's outer columns);
    // null for no node, the root, or outside the store.
    CVzGridCell* GetNodeCell(CVzTreeGridCellNode* pNode, int nDataColumn, CRuntimeClass* pClass = nullptr,
                             bool bAutoCreate = false, bool bUseDefault = false);
    // Stores a copy of the cell (a new cell of the class without one) and answers the stored cell.
    CVzGridCell* SetNodeCell(CVzTreeGridCellNode* pNode, int nDataColumn, const CVzGridCell* pCell,
                             CRuntimeClass* pClass = nullptr);
    CRuntimeClass* GetNodeClass() const { return m_pNodeClass; }
    // A class derived from the node class; others are refused.
    bool SetNodeClass(CRuntimeClass* pClass);
    CVzGridDataProviderMemory* GetMemoryProvider();

    // ---- Laying the whole tree out anew (VzTreeGridDataProviderLayout.cpp) ----
    struct TreeLayoutEntry
    {
        // A node of this tree, kept with its row's cells; null asks for a new expanded node, filled in.
        CVzTreeGridCellNode* pNode = nullptr;
        // 1 for a child of the root; at most one deeper than the entry before.
        int nDepth = 1;
    };
    // Makes the depth-first list the tree in one pass over the store: nodes keep their cells, hidden
    // flags and expansion, nodes the list leaves out are removed with their rows. False (nothing
    // changed) for a list that names a node twice, a node of another tree, the root or a bad depth, or
    // when the store cannot grow.
    bool RelayoutTree(std::vector<TreeLayoutEntry>& layout);
    // The cell of the node's row in any store column, the reserved ones included; null for no node,
    // the root or outside the store.
    CVzGridCell* GetNodeStoreCell(CVzTreeGridCellNode* pNode, ULONG nStoreColumn, CRuntimeClass* pClass,
                                  bool bUseDefault, bool bColumnDefault);
    // Sets the node's cell, or the block of nColumns by nRows store cells starting there.
    bool SetNodeStoreCell(CVzTreeGridCellNode* pNode, ULONG nStoreColumn, const CVzGridCell* pCell,
                          bool bReplace, CRuntimeClass* pClass, ULONG nColumns = 1, ULONG nRows = 1);

    // ---- Moves, copies and sorting ----
    // Whether the node may go under the parent at the position; *pbIntoOwnSubtree tells that the new
    // parent lies inside the node (allowed only with bAllowIntoOwnSubtree).
    bool CanMoveNode(CVzTreeGridCellNode* pNode, CVzTreeGridCellNode* pNewParent, int nPosition,
                     bool bAllowIntoOwnSubtree, bool* pbIntoOwnSubtree);
    // A move, a copy (with the cells when asked) or a move carried out as a copy and a removal; the
    // node now standing at the target, or null.
    CVzTreeGridCellNode* MoveOrCopyNode(CVzTreeGridCellNode* pNode, CVzTreeGridCellNode* pNewParent,
                                        int nPosition, bool bMove, bool bMoveByCopy, bool bCopyCells,
                                        int nExpandMode, bool bAllowIntoOwnSubtree, bool* pbIntoOwnSubtree);
    // Moves the node with its subtree; the position counts the new parent's children before the move.
    bool MoveNode(CVzTreeGridCellNode* pNode, CVzTreeGridCellNode* pNewParent, int nPosition);
    // Copies the subtree under the parent; a copy made inside its own source ends at pTop.
    CVzTreeGridCellNode* CopySubtree(CVzTreeGridCellNode* pSource, CVzTreeGridCellNode* pNewParent,
                                     CVzTreeGridCellNode* pTop, int nPosition, int nExpandMode,
                                     bool bCopyCells);
    // Every entry names a data column the grid shows.
    bool IsSortOrderValid(const CVzGridDataSortOrder& order) const;
    bool SortChildren(CVzTreeGridCellNode* pNode, const CVzGridDataSortOrder& order,
                      ITreeDataProviderEvents* pObserver);
    int CompareCells(const CVzGridCell* pFirst, const CVzGridCell* pSecond) const;
    int CompareChildren(int nFirst, int nSecond, CVzTreeGridCellNode* pNode,
                        const CVzGridDataSortOrder& order);
    // Exchanges two children of the node (null: the root) with their subtrees, rows and cells, after
    // telling the observer; the counter counts the exchange. An index outside the children raises the
    // bounds error; false for a node without children.
    bool ExchangeChildren(int nFirst, int nSecond, ULONG& nExchangeCounter, ITreeDataProviderEvents* pObserver,
                          CVzTreeGridCellNode* pNode);

    // ---- The tree's reserved lines: the node column with parked (hidden) columns, the root row ----
    int GetReservedColumnCount() const { return int(m_nReservedColumns); }
    bool SetReservedColumnCount(int nCount);
    // Parks shown columns (grid numbering) at a place in the reserved area.
    bool HideColumns(int nFirstShown, int nCount, int nReservedPosition);
    using CVzGridDataProvider::HideColumns;
    // Brings parked columns back in front of a shown column.
    bool ShowColumns(int nReservedPosition, int nCount, int nTargetShown);
    int GetReservedRowCount() const { return int(m_nReservedRows); }
    bool SetReservedRowCount(int nCount);

    // ---- Hooks ----
    virtual void OnNodeCreated(CVzTreeGridCellNode* pNode) {}
    // Tells the owner window.
    virtual void OnNodeDestroying(CVzTreeGridCellNode* pNode);

protected:
    // A child being sorted, with the store row its cells stand in.
    struct SortEntry
    {
        CVzTreeGridCellNode* pNode;
        ULONG nStoreRow;
    };
    void SortPass(ITreeDataProviderEvents* pObserver, const CVzGridDataSortOrder& order,
                  std::vector<SortEntry>& children, ULONG& nExchangeCounter, int nFirst, int nLast);
    int CompareStoreRows(ULONG nFirst, ULONG nSecond, const CVzGridDataSortOrder& order);
    // The store column of a data column (negative ones reach the grid's outer columns), or 0 (the
    // node column) for a column outside the store's data.
    ULONG StoreColumnOf(int nDataColumn) const;
    // The stored cell of a store row in a data column, null for none.
    const CVzGridCell* StoreRowCell(ULONG nStoreRow, int nDataColumn);

private:
    friend class CVzTreeGridCellNode;
    // Grown geometrically and moved as plain pointers: a tree of 10^5 nodes is built one insert at a time.
    using NodeArray = std::vector<CVzTreeGridCellNode*>;

    // The store's rows in front of the nodes: the tree's reserved rows and the grid's outer rows.
    ULONG StoreReservedRows() const;
    ULONG OuterRowCount() const;
    // The store row of a node (its index among all nodes past the reserved rows).
    ULONG StoreRowOf(const CVzTreeGridCellNode* pNode) const;
    // The node in a store row, and the one at an index among all nodes.
    CVzTreeGridCellNode* NodeAtStoreRow(ULONG nStoreRow) const;
    CVzTreeGridCellNode* NodeAt(int nAllIndex) const;
    // Every node below the root.
    int NodeCount() const;
    // The node of a displayed row; a row outside raises the bounds error.
    CVzTreeGridCellNode* DisplayedNodeAt(INT_PTR nRow) const;
    // A node's index among all nodes, and its displayed row: its number while that is valid, else the
    // walk over its previous siblings and ancestors.
    int AllIndexOf(const CVzTreeGridCellNode* pNode) const;
    int DisplayedIndexOf(const CVzTreeGridCellNode* pNode) const;
    // Numbers the nodes whose numbers a change made invalid, so that the grid's many row lookups while
    // it paints cost no walk.
    void NumberAllNodes() const;
    // Numbers stay valid in front of a change: appending to the tree, the way trees are built, keeps
    // every number valid, and the new nodes are numbered as they come.
    void OnAllNodesChanged(int nFirst);
    void OnDisplayedRowsChanged(int nFirst);
    // pInserted: the new nodes in their order, which stand from nFirst on.
    void NumberInserted(CVzTreeGridCellNode* const* pInserted, int& nValid, int CVzTreeGridCellNode::*pIndex,
                        int nFirst, int nCount);
    // Where the children from nPosition on start among all nodes and among the displayed rows.
    int AllIndexAt(CVzTreeGridCellNode* pParent, int nPosition) const;
    int DisplayedRowAt(CVzTreeGridCellNode* pParent, int nPosition) const;
    // The displayed rows of a node that became displayed: the node and its displayed descendants.
    void InsertDisplayedBlock(CVzTreeGridCellNode* pNode);
    void RemoveDisplayedRows(int nFirst, int nCount);
    void AppendDisplayedDescendants(CVzTreeGridCellNode* pNode, NodeArray& rows) const;
    // The node's children in the given order, their subtrees and store rows following them.
    void ReorderChildren(CVzTreeGridCellNode* pNode, const std::vector<CVzTreeGridCellNode*>& children);
    void UpdateStoreReserve();
    CVzTreeGridCellNode* MakeNode(ULONG nStoreRow);

    std::unique_ptr<CVzGridDataProviderMemory> m_pMemory;
    CVzTreeGridCellNode* m_pRoot = nullptr;
    NodeArray m_arrDisplayed;
    ULONG m_nReservedColumns = 1;
    ULONG m_nReservedRows = 1;
    ULONG m_nOuterColumns = 0;
    ULONG m_nOuterRows = 0;
    CRuntimeClass* m_pNodeClass;
    int m_nDefaultIndent = kDefaultIndent;
    CVzTreeGridWnd* m_pOwnerWindow = nullptr;
    CVzGridDataSortOrder m_rowSortOrder;
    // Entries of the two arrays whose nodes hold their right index, counted from the front.
    mutable int m_nNumberedNodes = 0;
    int m_nNumberedRows = 0;
};
