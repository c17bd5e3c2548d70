// CVzTreeGridDataProvider sections: moving and copying subtrees, sorting children, and the tree's
// reserved lines (parked columns, reserved rows). Every operation keeps the node counters, the two
// arrays and the store's row order in step.
#include "toolkit/grid/tree/VzTreeGridDataProvider.h"

#include "toolkit/grid/tree/VzTreeGridCellNode.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace {

// Cell comparison for sorting: the leading argument and the style bits that take part (the check
// state and the empty-value flag).
constexpr int kSortCompareLeading = 6;
constexpr DWORD kSortCompareStyleMask = 0xB0000;
constexpr DWORD kSortCompareExStyleMask = 0x80;

} // namespace

// ---- Moves and copies ----

bool CVzTreeGridDataProvider::CanMoveNode(CVzTreeGridCellNode* pNode, CVzTreeGridCellNode* pNewParent,
                                          int nPosition, bool bAllowIntoOwnSubtree, bool* pbIntoOwnSubtree)
{
    // The flag is cleared before the first return, so a caller that passes one can read it after a
    // refusal too.
    if (pbIntoOwnSubtree)
        *pbIntoOwnSubtree = false;
    if (!pNode || !pNode->GetParent())
        return false;
    if (!pNewParent)
        pNewParent = GetRootNode();
    // Under the same parent nPosition is compared with the node's own index, and anything out of
    // range means the last child. For the last of three children, position -1 becomes 2 and equals
    // its index, so the move is refused as no change.
    if (pNewParent == pNode->GetParent()) {
        const int nLast = pNewParent->GetChildCount() - 1;
        if (nPosition < 0 || nPosition > nLast)
            nPosition = nLast;
        return pNode->GetSiblingIndex() != nPosition;
    }
    if (bAllowIntoOwnSubtree && !pbIntoOwnSubtree)
        return true;
    if (pNode->IsAncestorOf(pNewParent)) {
        if (pbIntoOwnSubtree)
            *pbIntoOwnSubtree = true;
        return bAllowIntoOwnSubtree;
    }
    return true;
}

// A plain move relinks pNode and returns it; a copy leaves pNode in place and returns the new
// node. A move by copy removes the source only once the copy is complete, so a failed copy leaves
// the source whole. Its result is a different node, and pointers into the old subtree must not be
// used afterwards.
CVzTreeGridCellNode* CVzTreeGridDataProvider::MoveOrCopyNode(CVzTreeGridCellNode* pNode,
                                                             CVzTreeGridCellNode* pNewParent, int nPosition,
                                                             bool bMove, bool bMoveByCopy, bool bCopyCells,
                                                             int nExpandMode, bool bAllowIntoOwnSubtree,
                                                             bool* pbIntoOwnSubtree)
{
    // Only a copy can go into its own subtree, because its source stays where it is; for a move
    // the caller's permission is ignored.
    if (!CanMoveNode(pNode, pNewParent, nPosition, bMove ? false : bAllowIntoOwnSubtree, pbIntoOwnSubtree))
        return nullptr;
    if (!pNewParent)
        pNewParent = GetRootNode();
    if (nPosition < 0 || nPosition > pNewParent->GetChildCount())
        nPosition = pNewParent->GetChildCount();
    if (bMove && !bMoveByCopy)
        return MoveNode(pNode, pNewParent, nPosition) ? pNode : nullptr;
    CVzTreeGridCellNode* pCopy = CopySubtree(pNode, pNewParent, nullptr, nPosition, nExpandMode, bCopyCells);
    if (pCopy && bMove)
        RemoveNode(pNode, false);
    return pCopy;
}

// Moves the node with its subtree as one block: out of the displayed rows, the child array and the
// counters, into the new place, and last the store's rows follow. nPosition is a gap among the
// target's children, counted while the node is still in its old place.
bool CVzTreeGridDataProvider::MoveNode(CVzTreeGridCellNode* pNode, CVzTreeGridCellNode* pNewParent,
                                       int nPosition)
{
    if (!pNode || !pNode->GetParent())
        return false;
    if (!pNewParent)
        pNewParent = GetRootNode();
    // A node cannot go under itself or under one of its descendants.
    if (pNode->IsAncestorOf(pNewParent))
        return false;
    if (nPosition < 0 || nPosition > pNewParent->GetChildCount())
        nPosition = pNewParent->GetChildCount();
    // A displayed node stays displayed: its branch and the target branch open.
    if (pNode->IsDisplayed()) {
        for (CVzTreeGridCellNode* pUp = pNode->GetParent(); pUp->GetParent(); pUp = pUp->GetParent())
            ExpandNode(pUp, kExpand);
        for (CVzTreeGridCellNode* pUp = pNewParent; pUp->GetParent(); pUp = pUp->GetParent())
            ExpandNode(pUp, kExpand);
    }
    CVzTreeGridCellNode* pOldParent = pNode->GetParent();
    const int nOldSibling = pNode->GetSiblingIndex();
    // Taking the node out closes its gap, so later gaps drop by one: child 1 sent to gap 3 goes in
    // at 2, right behind the former child 2.
    if (pOldParent == pNewParent && nPosition > nOldSibling)
        --nPosition;
    // Both sizes include the node itself. Four descendants, two of them shown, make a block of 5
    // and a displayed block of 3; a hidden node takes no displayed rows.
    const int nBlock = pNode->GetDescendantCount(false) + 1;
    const int nShownBlock = pNode->IsHidden() ? 0 : pNode->GetDescendantCount(true) + 1;
    // Kept from before the change, because the store is still in the old order when its rows move
    // at the end.
    const int nOldAll = AllIndexOf(pNode);
    const ULONG nReservedRows = StoreReservedRows();

    // Out of the old place: arrays, links and counters.
    if (pNode->IsDisplayed())
        RemoveDisplayedRows(DisplayedIndexOf(pNode), nShownBlock);
    OnAllNodesChanged(nOldAll);
    pOldParent->Children().erase(pOldParent->Children().begin() + nOldSibling);
    pOldParent->RenumberChildren(nOldSibling);
    pOldParent->AddTotalCount(-nBlock);
    pOldParent->AddDisplayedCount(-nShownBlock);

    // Into the new one. Totals stay exact above collapsed ancestors too, since rows are found by them.
    const int nNewAll = AllIndexAt(pNewParent, nPosition);
    pNewParent->Children().insert(pNewParent->Children().begin() + nPosition, pNode);
    pNode->m_pParent = pNewParent;
    pNewParent->RenumberChildren(nPosition);
    pNewParent->AddTotalCount(nBlock);
    pNewParent->AddDisplayedCount(nShownBlock);
    OnAllNodesChanged(nNewAll);
    // Asked again for the new place: a node that comes from a collapsed branch had no rows to
    // remove above, but can gain some here.
    if (pNode->IsDisplayed())
        InsertDisplayedBlock(pNode);
    // nNewAll is counted without the block, while the store still holds it in its old place.
    // Upwards the two agree; downwards the block's own rows are added. A block of 2 at index 1
    // with the new index 4 gets target 6.
    const ULONG nTarget = ULONG(nNewAll < nOldAll ? nNewAll : nNewAll + nBlock);
    m_pMemory->MoveRowBlock(nReservedRows + ULONG(nOldAll), ULONG(nBlock), nReservedRows + nTarget);
    return true;
}

// Works from the top down: an empty node is inserted, takes the source's cells, and the children
// are copied under it by the same method. The outer call passes null as pTop; deeper calls receive
// the first copied node. kToggle takes over the expanded state of each source node, kExpand opens
// the copies, and another mode leaves them closed.
CVzTreeGridCellNode* CVzTreeGridDataProvider::CopySubtree(CVzTreeGridCellNode* pSource,
                                                          CVzTreeGridCellNode* pNewParent,
                                                          CVzTreeGridCellNode* pTop, int nPosition,
                                                          int nExpandMode, bool bCopyCells)
{
    if (!pSource || !pSource->GetParent())
        return nullptr;
    CVzTreeGridCellNode* pCopy = InsertNodes(pNewParent, nPosition, 1);
    if (!pCopy)
        return nullptr;
    if (!pTop)
        pTop = pCopy;
    // The copy has no children yet, so its flag alone decides how they will be shown.
    pCopy->SetExpandedFlag(nExpandMode == kExpand || (nExpandMode == kToggle && pSource->IsExpanded()));
    bool bDone = true;
    if (bCopyCells) {
        // Both rows are looked up after the insertion, since a copy placed in front of the source
        // has shifted the source's row.
        const ULONG nSourceRow = StoreRowOf(pSource), nCopyRow = StoreRowOf(pCopy);
        for (ULONG nColumn = m_nReservedColumns; nColumn < m_pMemory->GetColumnTotal() && bDone; ++nColumn) {
            const CVzGridCell* pCell = m_pMemory->LookupCell(nColumn, nSourceRow, nullptr, false, false);
            if (pCell)
                bDone = m_pMemory->FillCellBlock(nColumn, nCopyRow, 1, 1, pCell, true, nullptr, false, false);
        }
    }
    // Children are read by position while the copy may grow the same child array (a copy into its own
    // source): the top of the copy is skipped, which ends the recursion.
    int nChildPosition = 0;
    for (int i = 0; bDone && i < pSource->GetChildCount(); ++i) {
        CVzTreeGridCellNode* pChild = pSource->GetChildAt(i);
        // Copying A into its child B puts the new A under B. When B's children are copied in turn,
        // the new A is among them and is passed over here.
        if (pChild == pTop)
            continue;
        bDone = CopySubtree(pChild, pCopy, pTop, nChildPosition++, nExpandMode, bCopyCells) != nullptr;
    }
    // Each level removes its own partial copy and returns null, so a failure deep in the subtree
    // climbs to the outer call and leaves no half-filled branch.
    if (!bDone) {
        RemoveNode(pCopy, false);
        return nullptr;
    }
    return pCopy;
}

// ---- Sorting ----

bool CVzTreeGridDataProvider::IsSortOrderValid(const CVzGridDataSortOrder& order) const
{
    const ULONG nTotal = GetColumnTotal();
    // Sort items count data columns from 0, without the outer ones: 7 columns with 2 outer ones
    // allow 0 to 4. The comparison comes first because the unsigned difference would wrap.
    const LONG nDataColumns = nTotal > m_nOuterColumns ? LONG(nTotal - m_nOuterColumns) : 0;
    for (int i = 0; i < order.GetCount(); ++i) {
        const int nColumn = order.GetAt(i).m_nIndex;
        if (nColumn < 0 || nColumn >= nDataColumns)
            return false;
    }
    return true;
}

// Orders the direct children only; their subtrees travel with them unchanged inside. Having
// nothing to sort counts as success, and false means that the order names an invalid column.
bool CVzTreeGridDataProvider::SortChildren(CVzTreeGridCellNode* pNode, const CVzGridDataSortOrder& order,
                                           ITreeDataProviderEvents* pObserver)
{
    if (!pNode)
        pNode = GetRootNode();
    if (order.IsEmpty() || pNode->GetChildCount() < 2)
        return true;
    // Checked before OnSortBegin, so a refused order sends no events.
    if (!IsSortOrderValid(order))
        return false;
    if (pObserver)
        pObserver->OnSortBegin();
    // The exchanges run on a copy of the child order, and the tree takes the result in one step: an
    // exchange in the tree would move two subtrees through every array.
    // Each child with its store row, found in one walk over the children.
    std::vector<SortEntry> children(size_t(pNode->GetChildCount()));
    // The root has no row of its own, so its children start right behind the reserve. With one
    // reserved row and a node at index 4, the first child is at store row 6; if that child has 2
    // descendants, the next is at 9. The rows stay valid while sorting, since the store is not
    // reordered before ReorderChildren.
    ULONG nStoreRow = StoreReservedRows() + ULONG(pNode->GetParent() ? AllIndexOf(pNode) + 1 : 0);
    for (int i = 0; i < pNode->GetChildCount(); ++i) {
        CVzTreeGridCellNode* pChild = pNode->GetChildAt(i);
        children[size_t(i)] = {pChild, nStoreRow};
        nStoreRow += ULONG(pChild->m_nTotalCount) + 1;
    }
    // Passes repeat until one exchanges nothing: the guard against a comparison that is not a strict
    // order.
    bool bChanged = false;
    ULONG nExchanges;
    do {
        nExchanges = 0;
        SortPass(pObserver, order, children, nExchanges, 0, int(children.size()) - 1);
        bChanged = bChanged || nExchanges > 0;
    } while (nExchanges > 0);
    if (bChanged) {
        std::vector<CVzTreeGridCellNode*> nodes(children.size());
        for (size_t i = 0; i < children.size(); ++i)
            nodes[i] = children[i].pNode;
        ReorderChildren(pNode, nodes);
    }
    if (pObserver)
        pObserver->OnSortEnd();
    return true;
}

void CVzTreeGridDataProvider::SortPass(ITreeDataProviderEvents* pObserver, const CVzGridDataSortOrder& order,
                                       std::vector<SortEntry>& children, ULONG& nExchangeCounter, int nFirst,
                                       int nLast)
{
    // Partitions around the middle child, following the pivot child when it is exchanged.
    while (nFirst < nLast) {
        int i = nFirst, j = nLast, nPivot = nFirst + (nLast - nFirst) / 2;
        while (i <= j) {
            while (i < nLast && CompareStoreRows(children[size_t(i)].nStoreRow,
                                                 children[size_t(nPivot)].nStoreRow, order) < 0)
                ++i;
            while (j > nFirst && CompareStoreRows(children[size_t(j)].nStoreRow,
                                                  children[size_t(nPivot)].nStoreRow, order) > 0)
                --j;
            if (i > j)
                break;
            // Equal entries stay where they are. Exchanging them would raise the counter in every
            // pass, and SortChildren would repeat without end.
            if (i != j && CompareStoreRows(children[size_t(i)].nStoreRow, children[size_t(j)].nStoreRow, order) != 0) {
                if (pObserver)
                    pObserver->OnChildrenExchanged(children[size_t(i)].pNode, children[size_t(j)].pNode,
                                                   nExchangeCounter);
                ++nExchangeCounter;
                std::swap(children[size_t(i)], children[size_t(j)]);
                // nPivot is an index, so it follows its child through the exchange; otherwise the
                // remaining comparisons would use a different child as the pivot.
                if (nPivot == i)
                    nPivot = j;
                else if (nPivot == j)
                    nPivot = i;
            }
            // Both sides step on even without an exchange, or two equal entries would hold the
            // loop in place.
            ++i;
            --j;
        }
        // The smaller side recurses, the larger one loops: the stack stays logarithmic.
        if (j - nFirst < nLast - i) {
            if (nFirst < j)
                SortPass(pObserver, order, children, nExchangeCounter, nFirst, j);
            nFirst = i;
        } else {
            if (i < nLast)
                SortPass(pObserver, order, children, nExchangeCounter, i, nLast);
            nLast = j;
        }
    }
}

// The vector must hold the node's current children in their new order. Their sibling indexes must
// still describe the old order, because each block's old start is looked up by them.
void CVzTreeGridDataProvider::ReorderChildren(CVzTreeGridCellNode* pNode,
                                              const std::vector<CVzTreeGridCellNode*>& children)
{
    // Each child's subtree is one block among all nodes (and, shown, among the displayed rows); the
    // blocks are laid out again in the new order, and the store's rows follow the nodes.
    const bool bShown = pNode->IsDisplayed() && pNode->IsExpanded();
    // The children's blocks begin right behind the node itself; the root takes no place in either
    // array, so its children begin at 0.
    const int nAllStart = pNode->GetParent() ? AllIndexOf(pNode) + 1 : 0;
    const int nRowStart = !bShown ? 0 : pNode->GetParent() ? DisplayedIndexOf(pNode) + 1 : 0;
    std::vector<int> allStarts(children.size()), rowStarts(children.size());
    int nAll = nAllStart, nRow = nRowStart;
    for (int i = 0; i < pNode->GetChildCount(); ++i) {
        const CVzTreeGridCellNode* pChild = pNode->GetChildAt(i);
        allStarts[size_t(pChild->GetSiblingIndex())] = nAll;
        rowStarts[size_t(pChild->GetSiblingIndex())] = nRow;
        nAll += pChild->m_nTotalCount + 1;
        if (!pChild->IsHidden())
            nRow += pChild->m_nDisplayedCount + 1;
    }
    std::vector<ULONG> storeOrder;
    storeOrder.reserve(size_t(nAll - nAllStart));
    std::vector<CVzTreeGridCellNode*> rows;
    rows.reserve(size_t(nRow - nRowStart));
    for (const CVzTreeGridCellNode* pChild : children) {
        const int nFrom = allStarts[size_t(pChild->GetSiblingIndex())];
        // Lists for each new row the old one, relative to the first child. If A with one
        // descendant and B with none start at 0 and 2, the new order B, A gives 2, 0, 1.
        for (int k = 0; k <= pChild->m_nTotalCount; ++k)
            storeOrder.push_back(ULONG(nFrom - nAllStart + k));
        if (bShown && !pChild->IsHidden()) {
            const int nRowFrom = rowStarts[size_t(pChild->GetSiblingIndex())];
            for (int k = 0; k <= pChild->m_nDisplayedCount; ++k)
                rows.push_back(m_arrDisplayed[nRowFrom + k]);
        }
    }
    OnAllNodesChanged(nAllStart);
    // The rows were gathered in a separate vector because old and new blocks overlap. Their number
    // is unchanged, so they fill the same range; if the children are not shown, the vector is
    // empty.
    std::copy(rows.begin(), rows.end(), m_arrDisplayed.begin() + nRowStart);
    OnDisplayedRowsChanged(nRowStart);
    m_pMemory->ReorderRows(StoreReservedRows() + ULONG(nAllStart), storeOrder);
    // The links change last, since the old sibling indexes were needed for the lookups above.
    pNode->Children() = children;
    pNode->RenumberChildren(0);
}

bool CVzTreeGridDataProvider::ExchangeChildren(int nFirst, int nSecond, ULONG& nExchangeCounter,
                                               ITreeDataProviderEvents* pObserver, CVzTreeGridCellNode* pNode)
{
    if (!pNode)
        pNode = GetRootNode();
    CVzTreeGridCellNode* pFirst = pNode->GetChildAt(nFirst);
    CVzTreeGridCellNode* pSecond = pNode->GetChildAt(nSecond);
    if (!pFirst)
        return false;
    if (pObserver)
        pObserver->OnChildrenExchanged(pFirst, pSecond, nExchangeCounter);
    ++nExchangeCounter;
    // Both children change places; moving one of them alone would shift the children between.
    std::vector<CVzTreeGridCellNode*> children = pNode->Children();
    std::swap(children[size_t(nFirst)], children[size_t(nSecond)]);
    ReorderChildren(pNode, children);
    return true;
}

int CVzTreeGridDataProvider::CompareCells(const CVzGridCell* pFirst, const CVzGridCell* pSecond) const
{
    // A missing cell sorts before an existing one, and two missing cells are equal.
    if (!pFirst)
        return pSecond ? -1 : 0;
    if (!pSecond)
        return 1;
    return pFirst->CompareEx(kSortCompareLeading, *pSecond, kSortCompareStyleMask, kSortCompareExStyleMask,
                             0);
}

int CVzTreeGridDataProvider::CompareChildren(int nFirst, int nSecond, CVzTreeGridCellNode* pNode,
                                             const CVzGridDataSortOrder& order)
{
    if (nFirst == nSecond)
        return 0;
    return CompareStoreRows(StoreRowOf(pNode->GetChildAt(nFirst)), StoreRowOf(pNode->GetChildAt(nSecond)), order);
}

int CVzTreeGridDataProvider::CompareStoreRows(ULONG nFirst, ULONG nSecond, const CVzGridDataSortOrder& order)
{
    if (nFirst == nSecond || order.IsEmpty())
        return 0;
    for (int i = 0; i < order.GetCount(); ++i) {
        const VzGridSortItem& item = order.GetAt(i);
        const CVzGridCell* pCellFirst = StoreRowCell(nFirst, item.m_nIndex);
        const CVzGridCell* pCellSecond = StoreRowCell(nSecond, item.m_nIndex);
        // Descending order swaps the arguments, which also puts missing cells last instead of
        // first.
        const int nResult = item.IsAscending() ? CompareCells(pCellFirst, pCellSecond)
                                               : CompareCells(pCellSecond, pCellFirst);
        if (nResult != 0)
            return nResult;
    }
    // Equal keys: the first key's cells decide by address, so two existing cells never compare equal.
    const CVzGridCell* pCellFirst = StoreRowCell(nFirst, order.GetAt(0).m_nIndex);
    const CVzGridCell* pCellSecond = StoreRowCell(nSecond, order.GetAt(0).m_nIndex);
    // Without cells in the first key column there is no address to compare, and the rows count as
    // equal. The address order ignores the key's direction, and rows with equal keys do not keep
    // their former order.
    if (!pCellFirst || !pCellSecond || pCellFirst == pCellSecond)
        return 0;
    return pCellFirst < pCellSecond ? -1 : 1;
}

// ---- Reserved lines ----

bool CVzTreeGridDataProvider::SetReservedColumnCount(int nCount)
{
    if (!m_pRoot || nCount < 1)
        return false;
    const ULONG nNew = ULONG(nCount);
    bool bDone = true;
    // Columns come and go at the end of the reserve, so the lower ones keep their numbers: going
    // from 3 to 5 inserts two at 3, going from 5 to 2 removes three from 2 on.
    if (nNew > m_nReservedColumns)
        bDone = m_pMemory->InsertColumns(m_nReservedColumns, nNew - m_nReservedColumns);
    else if (nNew < m_nReservedColumns)
        bDone = m_pMemory->RemoveColumns(nNew, m_nReservedColumns - nNew);
    if (!bDone)
        return false;
    m_nReservedColumns = nNew;
    UpdateStoreReserve();
    return true;
}

bool CVzTreeGridDataProvider::HideColumns(int nFirstShown, int nCount, int nReservedPosition)
{
    if (!m_pRoot || nCount < 1 || nFirstShown < 0 || nReservedPosition < 1 ||
        ULONG(nReservedPosition) > m_nReservedColumns || ULONG(nFirstShown + nCount) > GetColumnTotal())
        return false;
    // Each column moves to an earlier place, which shifts only the columns in between, so the next
    // one to hide is still at nFirstShown + j. This holds because the reserved count is not raised
    // until the loop is done.
    for (int j = 0; j < nCount; ++j)
        m_pMemory->SeriesMove(true, MapColumn(ULONG(nFirstShown + j)), ULONG(nReservedPosition + j), nullptr);
    m_nReservedColumns += ULONG(nCount);
    UpdateStoreReserve();
    return true;
}

bool CVzTreeGridDataProvider::ShowColumns(int nReservedPosition, int nCount, int nTargetShown)
{
    // The run must lie inside the reserve and start at 1 or later, so reserved column 0 cannot be
    // shown.
    if (!m_pRoot || nCount < 1 || nReservedPosition < 1 || nTargetShown < 0 ||
        ULONG(nReservedPosition + nCount) > m_nReservedColumns || ULONG(nTargetShown) > GetColumnTotal())
        return false;
    const ULONG nTarget = MapColumn(ULONG(nTargetShown));
    // Taking a column out lets the next one slide into nReservedPosition, so the source index
    // stays the same. With a fixed target each column lands behind the one before, which keeps
    // their order.
    for (int j = 0; j < nCount; ++j)
        m_pMemory->SeriesMove(true, ULONG(nReservedPosition), nTarget, nullptr);
    m_nReservedColumns -= ULONG(nCount);
    UpdateStoreReserve();
    return true;
}

bool CVzTreeGridDataProvider::SetReservedRowCount(int nCount)
{
    if (!m_pRoot || nCount < 1)
        return false;
    const ULONG nNew = ULONG(nCount);
    bool bDone = true;
    if (nNew > m_nReservedRows)
        bDone = m_pMemory->InsertRows(m_nReservedRows, nNew - m_nReservedRows);
    else if (nNew < m_nReservedRows)
        bDone = m_pMemory->RemoveRows(nNew, m_nReservedRows - nNew);
    // The count follows only after the store has changed, so a failure leaves both as they were.
    if (!bDone)
        return false;
    m_nReservedRows = nNew;
    UpdateStoreReserve();
    return true;
}
