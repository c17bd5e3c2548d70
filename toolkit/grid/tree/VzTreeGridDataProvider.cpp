// CVzTreeGridDataProvider
//   construction and the store's layout
//   the grid's table: columns, rows and cells mapped into the store
//   nodes: rows, indents, insertion, removal, expanding
//   node cells and hooks
// Moves, copies, sorting and the reserved lines are in VzTreeGridDataProviderMoves.cpp.
#include "toolkit/grid/tree/VzTreeGridDataProvider.h"

#include "toolkit/grid/tree/VzTreeGridCellNode.h"
#include "toolkit/grid/tree/VzTreeGridWnd.h"

#include <algorithm>

// Presents the tree to the grid as a flat table while all cells live in one memory store. Store
// rows run in the order reserved rows, the grid's outer rows, then one row for each node in
// depth-first order, shown or not; store column 0 holds the node cells. m_arrDisplayed lists the
// nodes that have a grid row, and MapRow goes through it from grid row to node to store row.
// Inserting, expanding and removing must keep store rows, child lists, descendant counters and
// m_arrDisplayed in step. GetMemoryProvider builds the layout and the root on first use.
IMPLEMENT_DYNAMIC(CVzTreeGridDataProvider, CVzGridDataProvider)

// ---- Construction and the store's layout ----

CVzTreeGridDataProvider::CVzTreeGridDataProvider()
    : m_pMemory(std::make_unique<CVzGridDataProviderMemory>(nullptr, nullptr, nullptr, kStoreBlockSize)),
      m_pNodeClass(RUNTIME_CLASS(CVzTreeGridCellNode))
{
    // The store never reorders rows itself: they follow the tree.
    m_pMemory->SetSortPermissions(CVzGridDataProviderSortable::kSortColumns);
}

CVzTreeGridDataProvider::~CVzTreeGridDataProvider()
{
    // Nodes tell their owner while the store destroys them; no window hears of it any more.
    m_pOwnerWindow = nullptr;
    // The store is destroyed here by hand, while the members that node destructors reach through
    // OnNodeDestroying still exist. The root pointer is dropped first because the root is a cell
    // of that store and dies with it.
    m_arrDisplayed.clear();
    m_pRoot = nullptr;
    m_pMemory.reset();
}

// Lays out the store on first use, with the root as the cell in column 0 of row 0. Waiting until
// then lets a class given to SetNodeClass count for the root too. m_pRoot is also the sign that
// the layout exists: until it is set OuterRowCount answers 0, so the reserve passed to the store
// is just the reserved rows.
CVzGridDataProviderMemory* CVzTreeGridDataProvider::GetMemoryProvider()
{
    if (!m_pRoot) {
        if (!m_pMemory->InsertColumns(0, m_nReservedColumns) || !m_pMemory->InsertRows(0, m_nReservedRows))
            AfxThrowMemoryException();
        UpdateStoreReserve();
        m_pRoot = MakeNode(0);
        if (!m_pRoot)
            AfxThrowMemoryException();
        m_pRoot->SetExpandedFlag(true);
        OnNodeCreated(m_pRoot);
    }
    return m_pMemory.get();
}

CVzTreeGridCellNode* CVzTreeGridDataProvider::GetRootNode()
{
    GetMemoryProvider();
    return m_pRoot;
}

// The store creates the cell when it is given a class, so the node belongs to the store and is not
// freed here. The provider must be set because the node's destructor reaches OnNodeDestroying
// through it.
CVzTreeGridCellNode* CVzTreeGridDataProvider::MakeNode(ULONG nStoreRow)
{
    CVzGridCell* pCell = m_pMemory->LookupCell(0, nStoreRow, m_pNodeClass, false, false);
    if (!pCell)
        return nullptr;
    pCell->SetDataProvider(this);
    return static_cast<CVzTreeGridCellNode*>(pCell);
}

bool CVzTreeGridDataProvider::SetNodeClass(CRuntimeClass* pClass)
{
    if (!pClass || !pClass->IsDerivedFrom(RUNTIME_CLASS(CVzTreeGridCellNode)))
        return false;
    m_pNodeClass = pClass;
    return true;
}

void CVzTreeGridDataProvider::UpdateStoreReserve()
{
    m_pMemory->SetOuterCellReserve(m_nReservedColumns + m_nOuterColumns, StoreReservedRows());
}

// With 1 reserved row, 10 nodes and 13 store rows the answer is 2. This holds only while the
// store's rows and the root's total counter agree, so code that changes one before the other works
// out its store rows beforehand.
ULONG CVzTreeGridDataProvider::OuterRowCount() const
{
    if (!m_pRoot)
        return 0;
    // Whatever the store holds besides the tree's own rows and the nodes are the grid's outer rows,
    // so the mapping holds even while the grid changes its outer counts.
    return m_pMemory->GetRowTotal() - m_nReservedRows - ULONG(NodeCount());
}

ULONG CVzTreeGridDataProvider::StoreReservedRows() const
{
    return m_nReservedRows + OuterRowCount();
}

ULONG CVzTreeGridDataProvider::StoreRowOf(const CVzTreeGridCellNode* pNode) const
{
    if (!pNode->GetParent())
        return 0;
    return StoreReservedRows() + ULONG(AllIndexOf(pNode));
}

// A null class only looks the cell up, so an emptied row answers null instead of getting a new
// node.
CVzTreeGridCellNode* CVzTreeGridDataProvider::NodeAtStoreRow(ULONG nStoreRow) const
{
    return static_cast<CVzTreeGridCellNode*>(m_pMemory->LookupCell(0, nStoreRow, nullptr, false, false));
}

CVzTreeGridCellNode* CVzTreeGridDataProvider::NodeAt(int nAllIndex) const
{
    return NodeAtStoreRow(StoreReservedRows() + ULONG(nAllIndex));
}

int CVzTreeGridDataProvider::NodeCount() const
{
    return m_pRoot ? m_pRoot->GetDescendantCount(false) : 0;
}

CVzTreeGridCellNode* CVzTreeGridDataProvider::DisplayedNodeAt(INT_PTR nRow) const
{
    if (nRow < 0 || size_t(nRow) >= m_arrDisplayed.size())
        AfxThrowInvalidArgException();
    return m_arrDisplayed[size_t(nRow)];
}

// The number stored in the node is a shortcut that may be out of date. It is taken when it lies in
// the valid range and the store has this very node at that row; otherwise GetRowIndex counts
// through the siblings of each level, which is slower but needs no numbering.
int CVzTreeGridDataProvider::AllIndexOf(const CVzTreeGridCellNode* pNode) const
{
    const int nIndex = pNode->m_nNumberedIndex;
    if (nIndex >= 0 && nIndex < m_nNumberedNodes && NodeAt(nIndex) == pNode)
        return nIndex;
    return pNode->GetRowIndex(false, true);
}

// The same shortcut for shown rows, checked against m_arrDisplayed. The array access needs
// m_nNumberedRows to be no larger than the array, which RemoveDisplayedRows ensures by lowering it
// to the first removed row.
int CVzTreeGridDataProvider::DisplayedIndexOf(const CVzTreeGridCellNode* pNode) const
{
    const int nIndex = pNode->m_nDisplayedIndex;
    if (nIndex >= 0 && nIndex < m_nNumberedRows && m_arrDisplayed[nIndex] == pNode)
        return nIndex;
    return pNode->GetRowIndex(true, false);
}

// Goes on where the last run stopped, so a run with no change since then costs almost nothing and
// a change at index k renumbers from k on.
void CVzTreeGridDataProvider::NumberAllNodes() const
{
    const int nCount = NodeCount();
    const ULONG nBase = StoreReservedRows();
    // A node's destruction hook runs while the store empties the removed rows, before the counts and
    // the rows agree again: numbering stops at an emptied row, and a number is only ever trusted when
    // the node stands at it.
    int i = m_nNumberedNodes;
    for (; i < nCount; ++i) {
        CVzTreeGridCellNode* pNode = NodeAtStoreRow(nBase + ULONG(i));
        if (!pNode)
            break;
        pNode->m_nNumberedIndex = i;
    }
    m_nNumberedNodes = i;
}

void CVzTreeGridDataProvider::OnAllNodesChanged(int nFirst)
{
    m_nNumberedNodes = std::min(m_nNumberedNodes, nFirst);
}

void CVzTreeGridDataProvider::OnDisplayedRowsChanged(int nFirst)
{
    m_nNumberedRows = std::min(m_nNumberedRows, nFirst);
}

// Saves as much of the valid range as an insertion allows. With 10 valid numbers and 3 nodes put
// in at 4, the new ones get 4 to 6 and 7 numbers stay valid, since the old nodes from 4 on have
// moved. With only 2 valid numbers nothing is done, because the range ends before the insertion.
void CVzTreeGridDataProvider::NumberInserted(CVzTreeGridCellNode* const* pInserted, int& nValid,
                                             int CVzTreeGridCellNode::*pIndex, int nFirst, int nCount)
{
    if (nValid < nFirst)
        return;
    for (int i = 0; i < nCount; ++i)
        pInserted[i]->*pIndex = nFirst + i;
    nValid = nFirst + nCount;
}

// ---- The grid's table ----

LPWSTR CVzTreeGridDataProvider::TextBufferAlloc(int nChars)
{
    return m_pMemory->TextBufferAlloc(nChars);
}

void CVzTreeGridDataProvider::TextBufferFree(LPWSTR pBuffer)
{
    m_pMemory->TextBufferFree(pBuffer);
}

bool CVzTreeGridDataProvider::InsertColumns(ULONG nPosition, ULONG nCount)
{
    GetMemoryProvider();
    return m_pMemory->InsertColumns(MapColumn(nPosition), nCount);
}

bool CVzTreeGridDataProvider::RemoveColumns(ULONG nFirst, ULONG nCount)
{
    GetMemoryProvider();
    return m_pMemory->RemoveColumns(MapColumn(nFirst), nCount);
}

ULONG CVzTreeGridDataProvider::GetColumnTotal() const
{
    const ULONG nColumns = m_pMemory->GetColumnTotal();
    return nColumns > m_nReservedColumns ? nColumns - m_nReservedColumns : 0;
}

bool CVzTreeGridDataProvider::InsertRows(ULONG nPosition, ULONG nCount)
{
    GetMemoryProvider();
    if (nPosition > OuterRowCount())
        return false;
    return m_pMemory->InsertRows(nPosition + m_nReservedRows, nCount);
}

bool CVzTreeGridDataProvider::RemoveRows(ULONG nFirst, ULONG nCount)
{
    // Only the grid's outer rows: node rows go with their nodes (RemoveNode).
    GetMemoryProvider();
    // Testing nCount first keeps the unsigned subtraction from wrapping. With 3 outer rows,
    // removing 2 from row 2 is refused because 2 is above 3 - 2.
    if (nCount > OuterRowCount() || nFirst > OuterRowCount() - nCount)
        return false;
    return m_pMemory->RemoveRows(nFirst + m_nReservedRows, nCount);
}

ULONG CVzTreeGridDataProvider::GetRowTotal() const
{
    return ULONG(m_arrDisplayed.size()) + OuterRowCount();
}

void CVzTreeGridDataProvider::CompactMemory()
{
    m_pMemory->CompactMemory();
}

// Outer grid rows sit right after the reserved store rows; the others are found through
// m_arrDisplayed. With 1 reserved and 2 outer rows, grid row 4 is shown node 2, and if that node
// has index 5 among all nodes its store row is 1 + 2 + 5 = 8. A row past the end raises the
// exception of DisplayedNodeAt, so callers that want a plain failure compare with GetRowTotal
// first.
ULONG CVzTreeGridDataProvider::MapRow(ULONG nRow) const
{
    if (nRow == ULONG(-1))
        return nRow;
    const ULONG nOuter = OuterRowCount();
    if (nRow < nOuter)
        return nRow + m_nReservedRows;
    const CVzTreeGridCellNode* pNode = DisplayedNodeAt(INT_PTR(nRow - nOuter));
    NumberAllNodes();
    return StoreRowOf(pNode);
}

bool CVzTreeGridDataProvider::SetRowDefaultCell(ULONG nRow, const CVzGridCell* pCell)
{
    if (nRow >= GetRowTotal())
        return false;
    return m_pMemory->SetRowDefaultCell(MapRow(nRow), pCell);
}

bool CVzTreeGridDataProvider::SetColumnDefaultCell(ULONG nColumn, const CVzGridCell* pCell)
{
    return m_pMemory->SetColumnDefaultCell(MapColumn(nColumn), pCell);
}

void CVzTreeGridDataProvider::ClearRowDefaultCells()
{
    m_pMemory->ClearRowDefaultCells();
}

void CVzTreeGridDataProvider::ClearColumnDefaultCells()
{
    m_pMemory->ClearColumnDefaultCells();
}

CVzGridCell* CVzTreeGridDataProvider::GetRowDefaultCell(ULONG nRow) const
{
    if (nRow >= GetRowTotal())
        return nullptr;
    return m_pMemory->GetRowDefaultCell(MapRow(nRow));
}

CVzGridCell* CVzTreeGridDataProvider::GetColumnDefaultCell(ULONG nColumn) const
{
    return m_pMemory->GetColumnDefaultCell(MapColumn(nColumn));
}

CVzGridCell* CVzTreeGridDataProvider::LookupCell(ULONG nColumn, ULONG nRow, CRuntimeClass* pClass,
                                                 bool bUseDefault, bool bColumnDefault)
{
    GetMemoryProvider();
    if (nRow >= GetRowTotal())
        return nullptr;
    return m_pMemory->LookupCell(MapColumn(nColumn), MapRow(nRow), pClass, bUseDefault, bColumnDefault);
}

bool CVzTreeGridDataProvider::FillCellBlock(ULONG nColumn, ULONG nRow, ULONG nColumns, ULONG nRows,
                                            const CVzGridCell* pCell, bool bReplace, CRuntimeClass* pClass,
                                            bool bUseDefault, bool bColumnDefault, ULONG* pnChanged)
{
    GetMemoryProvider();
    if (pnChanged)
        *pnChanged = 0;
    if (nRows == 0 || nRow >= GetRowTotal() || nRows > GetRowTotal() - nRow)
        return false;
    bool bDone = true;
    // Neighbouring grid rows may be far apart in the store when a collapsed branch lies between
    // them, so each row is mapped and filled alone. A failing row stops the loop; rows filled
    // before it stay filled and are counted in *pnChanged.
    for (ULONG r = nRow; r < nRow + nRows && bDone; ++r) {
        ULONG nChanged = 0;
        bDone = m_pMemory->FillCellBlock(MapColumn(nColumn), MapRow(r), nColumns, 1, pCell, bReplace, pClass,
                                         bUseDefault, bColumnDefault, &nChanged);
        if (pnChanged)
            *pnChanged += nChanged;
    }
    return bDone;
}

bool CVzTreeGridDataProvider::SetOuterCellReserve(ULONG nOuterColumns, ULONG nOuterRows)
{
    m_nOuterColumns = nOuterColumns;
    m_nOuterRows = nOuterRows;
    UpdateStoreReserve();
    // The grid inserts and removes its outer lines itself.
    return false;
}

void CVzTreeGridDataProvider::GetOuterCellReserve(ULONG* pnOuterColumns, ULONG* pnOuterRows) const
{
    if (pnOuterColumns)
        *pnOuterColumns = m_nOuterColumns;
    if (pnOuterRows)
        *pnOuterRows = m_nOuterRows;
}

int CVzTreeGridDataProvider::GetIconCount() const
{
    return m_pMemory->GetIconCount();
}

CVzCmdIcon* CVzTreeGridDataProvider::GetIcon(int nIndex) const
{
    return m_pMemory->GetIcon(nIndex);
}

int CVzTreeGridDataProvider::AddIcon(CVzCmdIcon* pIcon, int nPosition, bool bCopy)
{
    return m_pMemory->AddIcon(pIcon, nPosition, bCopy);
}

int CVzTreeGridDataProvider::DeleteIcons(int nPosition, int nCount)
{
    return m_pMemory->DeleteIcons(nPosition, nCount);
}

int CVzTreeGridDataProvider::GetFontCount() const
{
    return m_pMemory->GetFontCount();
}

HFONT CVzTreeGridDataProvider::GetFont(int nIndex) const
{
    return m_pMemory->GetFont(nIndex);
}

int CVzTreeGridDataProvider::AddFont(HFONT hFont, int nPosition, bool bCopy)
{
    return m_pMemory->AddFont(hFont, nPosition, bCopy);
}

int CVzTreeGridDataProvider::DeleteFonts(int nPosition, int nCount)
{
    return m_pMemory->DeleteFonts(nPosition, nCount);
}

bool CVzTreeGridDataProvider::ResortBySortOrder(bool bColumns, IDataProviderEvents*)
{
    return !bColumns;
}

bool CVzTreeGridDataProvider::ApplySortOrder(const CVzGridDataSortOrder& order, bool bColumns,
                                             IDataProviderEvents*)
{
    if (bColumns || !order.HasNoDuplicates())
        return false;
    for (int i = 0; i < order.GetCount(); ++i) {
        if (order.GetAt(i).m_nIndex < 0 || ULONG(order.GetAt(i).m_nIndex) >= GetColumnTotal())
            return false;
    }
    m_rowSortOrder = order;
    return true;
}

bool CVzTreeGridDataProvider::CopySortOrder(CVzGridDataSortOrder& order, bool bColumns) const
{
    if (bColumns)
        return false;
    order = m_rowSortOrder;
    return true;
}

bool CVzTreeGridDataProvider::SeriesMove(bool bColumns, ULONG nFrom, ULONG nTo, IDataProviderEvents* pEvents)
{
    if (!bColumns)
        return true;
    GetMemoryProvider();
    // The store gets mapped column numbers and no event sink; the event is raised afterwards with
    // the grid's own numbers.
    const bool bMoved = m_pMemory->SeriesMove(true, MapColumn(nFrom), MapColumn(nTo), nullptr);
    if (bMoved && pEvents)
        pEvents->OnSeriesMove(true, nFrom, nTo);
    return bMoved;
}

bool CVzTreeGridDataProvider::ExchangeSeries(ULONG nFirst, ULONG nSecond, ULONG& nSwapCounter,
                                             IDataProviderEvents* pEvents, bool bColumns)
{
    if (!bColumns)
        return true;
    GetMemoryProvider();
    if (!m_pMemory->ExchangeSeries(MapColumn(nFirst), MapColumn(nSecond), nSwapCounter, nullptr, true))
        return false;
    if (pEvents)
        pEvents->OnSeriesSwap(true, nFirst, nSecond, nSwapCounter);
    return true;
}

// ---- Nodes ----

CVzTreeGridCellNode* CVzTreeGridDataProvider::GetNodeAtRow(ULONG nRow)
{
    GetMemoryProvider();
    CVzGridCell* pCell = m_pMemory->LookupCell(0, MapRow(nRow), nullptr, false, false);
    return static_cast<CVzTreeGridCellNode*>(pCell);
}

// Adds the indents of the node and of its ancestors below the root. With a default of 16, a node
// of indent 20 under a top-level node with kDefaultIndent gets 20 + 16 = 36. nInnerRow does not
// count the grid's outer rows.
int CVzTreeGridDataProvider::GetRowIndent(int nInnerRow)
{
    const CVzTreeGridCellNode* pNode = DisplayedNodeAt(nInnerRow);
    int nIndent = 0;
    for (; pNode && pNode->GetParent(); pNode = pNode->GetParent()) {
        const int nLevel = pNode->GetIndent();
        nIndent += nLevel < 0 ? m_nDefaultIndent : nLevel;
    }
    return nIndent;
}

// The place before an existing child is that child's index; the place for appending is after the
// parent's whole subtree. A parent at index 4 with 3 descendants gives 5 + 3 = 8. The root has no
// index, so its subtree starts at 0.
int CVzTreeGridDataProvider::AllIndexAt(CVzTreeGridCellNode* pParent, int nPosition) const
{
    if (nPosition < pParent->GetChildCount())
        return AllIndexOf(pParent->GetChildAt(nPosition));
    const int nStart = pParent->GetParent() ? AllIndexOf(pParent) + 1 : 0;
    return nStart + pParent->GetDescendantCount(false);
}

int CVzTreeGridDataProvider::DisplayedRowAt(CVzTreeGridCellNode* pParent, int nPosition) const
{
    int nRow = pParent->GetParent() ? DisplayedIndexOf(pParent) + 1 : 0;
    // Appending goes after the parent's whole shown block.
    if (nPosition >= pParent->GetChildCount())
        return nRow + pParent->GetDescendantCount(true);
    // Hidden earlier siblings take no rows, so the rows of the shown ones before the position count.
    for (int i = 0; i < nPosition; ++i) {
        const CVzTreeGridCellNode* pChild = pParent->GetChildAt(i);
        if (!pChild->IsHidden())
            nRow += pChild->GetDescendantCount(true) + 1;
    }
    return nRow;
}

// Works out the places first, then makes store rows, node cells and links, and brings numbers and
// counters up to date last. A position outside the child list appends, and a null parent means the
// root. If only some nodes can be made, those stay and the first of them is returned; null means
// none was added.
CVzTreeGridCellNode* CVzTreeGridDataProvider::InsertNodes(CVzTreeGridCellNode* pParent, int nPosition,
                                                          int nCount)
{
    if (nCount <= 0)
        return nullptr;
    CVzTreeGridCellNode* pRoot = GetRootNode();
    if (!pParent)
        pParent = pRoot;
    if (nPosition < 0 || nPosition > pParent->GetChildCount())
        nPosition = pParent->GetChildCount();
    // The places must be read before the store grows: OuterRowCount takes rows whose nodes are not
    // yet counted for outer rows, so StoreReservedRows is too large until AddTotalCount has run.
    const int nAllIndex = AllIndexAt(pParent, nPosition);
    const bool bDisplayRows = pParent->IsDisplayed() && pParent->IsExpanded();
    const int nFirstRow = bDisplayRows ? DisplayedRowAt(pParent, nPosition) : -1;
    const ULONG nStoreRow = StoreReservedRows() + ULONG(nAllIndex);
    if (!m_pMemory->InsertRows(nStoreRow, ULONG(nCount)))
        return nullptr;
    CVzTreeGridCellNode* pFirst = nullptr;
    int nMade = 0;
    for (; nMade < nCount; ++nMade) {
        CVzTreeGridCellNode* pNode = MakeNode(nStoreRow + ULONG(nMade));
        if (!pNode)
            break;
        if (bDisplayRows)
            m_arrDisplayed.insert(m_arrDisplayed.begin() + nFirstRow + nMade, pNode);
        pNode->m_pParent = pParent;
        pParent->Children().insert(pParent->Children().begin() + nPosition + nMade, pNode);
        pFirst = pFirst ? pFirst : pNode;
    }
    // Rows whose node could not be made go again, so that every store row past the reserve has one.
    if (nMade < nCount)
        m_pMemory->RemoveRows(nStoreRow + ULONG(nMade), ULONG(nCount - nMade));
    if (nMade == 0)
        return nullptr;
    NumberInserted(pParent->Children().data() + nPosition, m_nNumberedNodes,
                   &CVzTreeGridCellNode::m_nNumberedIndex, nAllIndex, nMade);
    if (bDisplayRows)
        NumberInserted(m_arrDisplayed.data() + nFirstRow, m_nNumberedRows,
                       &CVzTreeGridCellNode::m_nDisplayedIndex, nFirstRow, nMade);
    // Positions and counters are settled before OnNodeCreated, so that the hook meets a tree that
    // agrees with itself. A new node has nothing below it, so nMade serves for both counters.
    pParent->RenumberChildren(nPosition);
    pParent->AddTotalCount(nMade);
    pParent->AddDisplayedCount(nMade);
    for (int i = 0; i < nMade; ++i)
        OnNodeCreated(pParent->GetChildAt(nPosition + i));
    return pFirst;
}

// Collects rows depth first, a parent before its children, and leaves out hidden nodes with their
// subtrees. For an expanded node the number added equals CountDisplayedSubtree; ExpandNode relies
// on that to keep m_arrDisplayed and the counters equal.
void CVzTreeGridDataProvider::AppendDisplayedDescendants(CVzTreeGridCellNode* pNode, NodeArray& rows) const
{
    if (!pNode->IsExpanded())
        return;
    for (int i = 0; i < pNode->GetChildCount(); ++i) {
        CVzTreeGridCellNode* pChild = pNode->GetChildAt(i);
        if (pChild->IsHidden())
            continue;
        rows.push_back(pChild);
        AppendDisplayedDescendants(pChild, rows);
    }
}

void CVzTreeGridDataProvider::InsertDisplayedBlock(CVzTreeGridCellNode* pNode)
{
    NodeArray rows(1, pNode);
    AppendDisplayedDescendants(pNode, rows);
    const int nRow = pNode->GetRowIndex(true, false);
    m_arrDisplayed.insert(m_arrDisplayed.begin() + nRow, rows.begin(), rows.end());
    OnDisplayedRowsChanged(nRow);
}

// Changes only the list and its numbering; the caller takes the rows off the counters with
// AddDisplayedCount.
void CVzTreeGridDataProvider::RemoveDisplayedRows(int nFirst, int nCount)
{
    if (nCount <= 0)
        return;
    m_arrDisplayed.erase(m_arrDisplayed.begin() + nFirst, m_arrDisplayed.begin() + nFirst + nCount);
    OnDisplayedRowsChanged(nFirst);
}

// Returns true only when the state changed; the root and a mode out of range are refused. For a
// node that is not displayed just the bit and the counters change, and its rows appear when the
// branch above opens. Closing a displayed node at row 3 that shows 4 rows removes rows 4 to 7 and
// takes 4 off its counter and those of its ancestors.
bool CVzTreeGridDataProvider::ExpandNode(CVzTreeGridCellNode* pNode, int nMode)
{
    if (!pNode || !pNode->GetParent() || nMode < kCollapse || nMode > kToggle)
        return false;
    const bool bExpand = nMode == kToggle ? !pNode->IsExpanded() : nMode == kExpand;
    if (bExpand == pNode->IsExpanded())
        return false;
    const bool bDisplayed = pNode->IsDisplayed();
    if (bExpand) {
        // The bit is set first because AppendDisplayedDescendants and AddDisplayedCount both stop
        // at a collapsed node.
        pNode->SetExpandedFlag(true);
        const int nRows = pNode->CountDisplayedSubtree();
        if (bDisplayed && nRows > 0) {
            NodeArray rows;
            AppendDisplayedDescendants(pNode, rows);
            const int nRow = DisplayedIndexOf(pNode) + 1;
            m_arrDisplayed.insert(m_arrDisplayed.begin() + nRow, rows.begin(), rows.end());
            OnDisplayedRowsChanged(nRow);
        }
        pNode->AddDisplayedCount(nRows);
        return true;
    }
    const int nRows = pNode->m_nDisplayedCount;
    if (bDisplayed)
        RemoveDisplayedRows(DisplayedIndexOf(pNode) + 1, nRows);
    // The counters are lowered while the node is still expanded; with the bit cleared first,
    // AddDisplayedCount would stop at once and leave the old count.
    pNode->AddDisplayedCount(-nRows);
    pNode->SetExpandedFlag(false);
    return true;
}

// Removes the subtree first and then, unless bKeepNode is set or the node is the root, the node
// itself. The result is the number of nodes removed: 4 for a node with 3 descendants, 3 if it is
// kept. After a full removal pNode points to a destroyed cell.
int CVzTreeGridDataProvider::RemoveNode(CVzTreeGridCellNode* pNode, bool bKeepNode)
{
    if (!pNode || !m_pRoot)
        return 0;
    const bool bRoot = pNode == m_pRoot;
    if (pNode->IsHidden())
        pNode->SetHidden(*this, false);
    int nRemoved = 0;
    const int nDescendants = pNode->GetDescendantCount(false);
    if (nDescendants > 0) {
        const int nAllStart = bRoot ? 0 : AllIndexOf(pNode) + 1;
        const ULONG nStoreStart = StoreReservedRows() + ULONG(nAllStart);
        const bool bShown = pNode->IsDisplayed() && pNode->IsExpanded();
        if (bShown) {
            RemoveDisplayedRows(bRoot ? 0 : DisplayedIndexOf(pNode) + 1, pNode->m_nDisplayedCount);
            pNode->AddDisplayedCount(-pNode->m_nDisplayedCount);
            pNode->AddTotalCount(-nDescendants);
        }
        // The tree forgets the subtree before its nodes are destroyed, so that hooks called from
        // their destructors meet a consistent tree.
        pNode->ClearChildren();
        // With no shown rows to subtract, the counters are rebuilt upwards from the child list
        // that is now empty.
        if (!bShown)
            pNode->RecountChain();
        OnAllNodesChanged(nAllStart);
        m_pMemory->RemoveRows(nStoreStart, ULONG(nDescendants));
        nRemoved += nDescendants;
    }
    if (bKeepNode || bRoot)
        return nRemoved;
    CVzTreeGridCellNode* pParent = pNode->GetParent();
    const int nAllIndex = AllIndexOf(pNode);
    // Must be read while the node is linked and counted; afterwards neither its index nor the row
    // base would be right.
    const ULONG nStoreRow = StoreRowOf(pNode);
    const bool bDisplayed = pNode->IsDisplayed();
    if (bDisplayed) {
        RemoveDisplayedRows(DisplayedIndexOf(pNode), 1);
        pParent->AddDisplayedCount(-1);
        pParent->AddTotalCount(-1);
    }
    const int nSibling = pNode->GetSiblingIndex();
    pParent->Children().erase(pParent->Children().begin() + nSibling);
    pParent->RenumberChildren(nSibling);
    if (!bDisplayed)
        pParent->RecountChain();
    // The link goes before the store row, so the hook called from the destructor finds a node
    // without a parent, no longer part of the tree.
    pNode->m_pParent = nullptr;
    OnAllNodesChanged(nAllIndex);
    m_pMemory->RemoveRows(nStoreRow, 1);
    return nRemoved + 1;
}

// ---- Node cells and hooks ----

CVzGridCell* CVzTreeGridDataProvider::GetNodeCell(CVzTreeGridCellNode* pNode, int nDataColumn,
                                                  CRuntimeClass* pClass, bool bAutoCreate, bool bUseDefault)
{
    if (!pNode || !pNode->GetParent() || !m_pRoot)
        return nullptr;
    const ULONG nStoreColumn = StoreColumnOf(nDataColumn);
    if (nStoreColumn == 0)
        return nullptr;
    return m_pMemory->LookupCell(nStoreColumn, StoreRowOf(pNode), bAutoCreate ? pClass : nullptr,
                                 bAutoCreate && bUseDefault, true);
}

// Data columns follow the outer ones, and negative numbers reach back into them: with 1 reserved
// and 2 outer columns, 0 gives store column 3, -2 gives 1 and -3 is refused. The sum is signed so
// that a negative result is caught. 0 can stand for no column because store column 0 holds the
// node cells.
ULONG CVzTreeGridDataProvider::StoreColumnOf(int nDataColumn) const
{
    const LONG nStoreColumn = LONG(m_nReservedColumns + m_nOuterColumns) + nDataColumn;
    if (nStoreColumn < LONG(m_nReservedColumns) || ULONG(nStoreColumn) >= m_pMemory->GetColumnTotal())
        return 0;
    return ULONG(nStoreColumn);
}

const CVzGridCell* CVzTreeGridDataProvider::StoreRowCell(ULONG nStoreRow, int nDataColumn)
{
    const ULONG nStoreColumn = StoreColumnOf(nDataColumn);
    return nStoreColumn == 0 ? nullptr : m_pMemory->LookupCell(nStoreColumn, nStoreRow, nullptr, false, false);
}

CVzGridCell* CVzTreeGridDataProvider::SetNodeCell(CVzTreeGridCellNode* pNode, int nDataColumn,
                                                  const CVzGridCell* pCell, CRuntimeClass* pClass)
{
    if (!pNode || !pNode->GetParent() || !m_pRoot || (!pCell && !pClass))
        return nullptr;
    const ULONG nStoreColumn = StoreColumnOf(nDataColumn);
    if (nStoreColumn == 0)
        return nullptr;
    const ULONG nStoreRow = StoreRowOf(pNode);
    // A given cell wins over the class, and pClass is then not used.
    if (pCell) {
        if (!m_pMemory->FillCellBlock(nStoreColumn, nStoreRow, 1, 1, pCell, true, nullptr, false,
                                      false))
            return nullptr;
        return m_pMemory->LookupCell(nStoreColumn, nStoreRow, nullptr, false, false);
    }
    // A new cell of the class in place of the old one.
    m_pMemory->FillCellBlock(nStoreColumn, nStoreRow, 1, 1, nullptr, true, nullptr, false, false);
    return m_pMemory->LookupCell(nStoreColumn, nStoreRow, pClass, false, false);
}

// Runs from the node's destructor, so the window may use the pointer only during the call.
void CVzTreeGridDataProvider::OnNodeDestroying(CVzTreeGridCellNode* pNode)
{
    if (m_pOwnerWindow)
        m_pOwnerWindow->OnTreeNodeDestroying(pNode);
}
