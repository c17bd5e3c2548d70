// CVzTreeGridDataProvider: laying the whole tree out anew in one pass (a report grid's regroup over
// a hundred thousand rows cannot afford a store move per node), and cells of any store column.
#include "toolkit/grid/tree/VzTreeGridDataProvider.h"

#include "toolkit/grid/tree/VzTreeGridCellNode.h"

#include <unordered_set>

bool CVzTreeGridDataProvider::RelayoutTree(std::vector<TreeLayoutEntry>& layout)
{
    CVzTreeGridCellNode* pRoot = GetRootNode();
    NumberAllNodes();
    const ULONG nOld = ULONG(NodeCount());
    // Check the whole list before anything changes.
    std::unordered_set<const CVzTreeGridCellNode*> named;
    ULONG nNew = 0;
    int nPreviousDepth = 0;
    for (const TreeLayoutEntry& entry : layout) {
        if (entry.nDepth < 1 || entry.nDepth > nPreviousDepth + 1)
            return false;
        nPreviousDepth = entry.nDepth;
        if (!entry.pNode) {
            ++nNew;
            continue;
        }
        const int nIndex = entry.pNode->m_nNumberedIndex;
        if (entry.pNode == pRoot || nIndex < 0 || ULONG(nIndex) >= nOld || NodeAt(nIndex) != entry.pNode ||
            !named.insert(entry.pNode).second)
            return false;
    }
    const ULONG nBase = StoreReservedRows();
    if (nNew > 0 && !m_pMemory->InsertRows(nBase + nOld, nNew))
        return false;

    // The store's rows in their new order, counted from the first node's; rows of nodes left out go
    // last and are removed.
    std::vector<ULONG> order;
    order.reserve(nOld + nNew);
    ULONG nNextNew = nOld;
    for (const TreeLayoutEntry& entry : layout)
        order.push_back(entry.pNode ? ULONG(entry.pNode->m_nNumberedIndex) : nNextNew++);
    std::vector<CVzTreeGridCellNode*> dropped;
    for (ULONG i = 0; i < nOld; ++i) {
        CVzTreeGridCellNode* pNode = NodeAtStoreRow(nBase + i);
        if (!named.count(pNode)) {
            order.push_back(i);
            dropped.push_back(pNode);
        }
    }
    m_pMemory->ReorderRows(nBase, order);

    // The tree forgets the dropped nodes before they are destroyed, so that hooks called from their
    // destructors meet a consistent tree.
    for (CVzTreeGridCellNode* pNode : dropped) {
        pNode->ClearChildren();
        pNode->m_pParent = nullptr;
    }
    std::vector<CVzTreeGridCellNode*> created;
    for (size_t i = 0; i < layout.size(); ++i) {
        if (layout[i].pNode)
            continue;
        CVzTreeGridCellNode* pNode = MakeNode(nBase + ULONG(i));
        if (!pNode)
            AfxThrowMemoryException();
        pNode->SetExpandedFlag(true);
        layout[i].pNode = pNode;
        created.push_back(pNode);
    }

    // Links: each entry's parent is the nearest entry before it one level up.
    pRoot->ClearChildren();
    for (const TreeLayoutEntry& entry : layout)
        entry.pNode->ClearChildren();
    std::vector<CVzTreeGridCellNode*> parents{pRoot};
    for (const TreeLayoutEntry& entry : layout) {
        parents.resize(size_t(entry.nDepth));
        CVzTreeGridCellNode* pParent = parents.back();
        entry.pNode->m_pParent = pParent;
        pParent->Children().push_back(entry.pNode);
        parents.push_back(entry.pNode);
    }
    // Counters bottom-up: a node's children all stand after it.
    for (auto it = layout.rbegin(); it != layout.rend(); ++it) {
        CVzTreeGridCellNode* pNode = it->pNode;
        pNode->RenumberChildren(0);
        int nTotal = 0;
        for (int c = 0; c < pNode->GetChildCount(); ++c)
            nTotal += pNode->GetChildAt(c)->m_nTotalCount + 1;
        pNode->m_nTotalCount = nTotal;
        pNode->m_nDisplayedCount = pNode->IsExpanded() ? pNode->CountDisplayedSubtree() : 0;
    }
    pRoot->RenumberChildren(0);
    pRoot->m_nTotalCount = int(layout.size());
    pRoot->m_nDisplayedCount = pRoot->CountDisplayedSubtree();

    m_arrDisplayed.clear();
    AppendDisplayedDescendants(pRoot, m_arrDisplayed);
    OnAllNodesChanged(0);
    OnDisplayedRowsChanged(0);

    if (!dropped.empty())
        m_pMemory->RemoveRows(nBase + ULONG(layout.size()), ULONG(dropped.size()));
    for (CVzTreeGridCellNode* pNode : created)
        OnNodeCreated(pNode);
    return true;
}

CVzGridCell* CVzTreeGridDataProvider::GetNodeStoreCell(CVzTreeGridCellNode* pNode, ULONG nStoreColumn,
                                                       CRuntimeClass* pClass, bool bUseDefault, bool bColumnDefault)
{
    if (!pNode || !pNode->GetParent() || !m_pRoot || nStoreColumn < 1 || nStoreColumn >= m_pMemory->GetColumnTotal())
        return nullptr;
    NumberAllNodes();
    return m_pMemory->LookupCell(nStoreColumn, StoreRowOf(pNode), pClass, bUseDefault, bColumnDefault);
}

bool CVzTreeGridDataProvider::SetNodeStoreCell(CVzTreeGridCellNode* pNode, ULONG nStoreColumn,
                                               const CVzGridCell* pCell, bool bReplace, CRuntimeClass* pClass,
                                               ULONG nColumns, ULONG nRows)
{
    if (!pNode || !pNode->GetParent() || !m_pRoot || nStoreColumn < 1 || nStoreColumn >= m_pMemory->GetColumnTotal())
        return false;
    NumberAllNodes();
    return m_pMemory->FillCellBlock(nStoreColumn, StoreRowOf(pNode), nColumns, nRows, pCell, bReplace, pClass,
                                    false, true);
}
