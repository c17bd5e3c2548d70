// CVzReportGridDataProvider
//   construction and the sort order
//   columns: shown, hidden, found, removed
//   item cells
//   the rebuild: marks, sort, groups, hidden groups
#include "toolkit/grid/report/VzReportGridDataProvider.h"

#include "toolkit/grid/report/VzReportGridColumn.h"
#include "toolkit/grid/report/VzReportGridItem.h"
#include "toolkit/grid/report/VzReportGridWnd.h"

#include "toolkit/grid/cells/model/VzCellText.h"
#include "toolkit/grid/cells/text/VzGridCellHeader.h"
#include "toolkit/grid/cells/text/VzGridCellString.h"

#include <algorithm>

IMPLEMENT_DYNCREATE(CVzReportGridDataProvider, CVzTreeGridDataProvider)

namespace {

// A key cell fetched once per rebuild. Plain string cells (the common case) keep their text here, so
// that a hundred thousand records sort without a copy or a variant per comparison; the result is the
// one the cells' own comparison gives (text by code units, then the masked styles).
struct KeyCell
{
    const CVzGridCell* pCell = nullptr;
    CString strText;
    bool bPlainText = false;

    void Take(const CVzGridCell* pKey)
    {
        pCell = pKey;
        // Only the exact string class qualifies, since a derived class may compare in its own way.
        // Disabled, hidden-value and empty cells also go through the general comparison.
        bPlainText = pKey && pKey->GetRuntimeClass() == RUNTIME_CLASS(CVzGridCellString) && !pKey->IsDisabled() &&
                     !pKey->IsValueHidden() && !pKey->IsEmpty();
        if (bPlainText)
            pKey->GetText(strText);
    }
};

// Missing cells sort first and equal each other.
int CompareKeys(const KeyCell& first, const KeyCell& second, int nKind)
{
    // With one cell missing the result is -1 or 1, with both missing 0: a null first cell against
    // a real second one gives 0 - 1 = -1.
    if (!first.pCell || !second.pCell)
        return (first.pCell ? 1 : 0) - (second.pCell ? 1 : 0);
    if (first.bPlainText && second.bPlainText) {
        // Equal texts are not yet equal keys: the masked styles decide then, so cells that differ
        // in those styles can form separate groups.
        const int nOrder = VzCompareCodeUnits(first.strText, second.strText);
        return nOrder ? nOrder
                      : first.pCell->CompareStyles(*second.pCell, CVzReportGridDataProvider::kCompareStyleMask,
                                                   CVzReportGridDataProvider::kCompareStyleExMask);
    }
    // The kind of comparison matters only on this path; the plain text path above gives the same
    // order for sorting and grouping.
    return first.pCell->CompareEx(nKind, *second.pCell, CVzReportGridDataProvider::kCompareStyleMask,
                                  CVzReportGridDataProvider::kCompareStyleExMask, 0);
}

} // namespace

// ---- Construction and the sort order ----

CVzReportGridDataProvider::CVzReportGridDataProvider()
{
    // New nodes are report items. RebuildRows relies on it when it casts the group rows without a
    // check.
    SetNodeClass(RUNTIME_CLASS(CVzReportGridItem));
    // The store's rows are sorted for the report: only the rebuild does it, and it lays the tree out
    // again in the sorted order in the same pass.
    GetMemoryProvider()->SetSortPermissions(CVzGridDataProviderSortable::kSortColumns |
                                            CVzGridDataProviderSortable::kSortRows);
}

bool CVzReportGridDataProvider::SetSortOrder(const CVzReportGridSortOrder& order, bool bRebuild, IRefusalSink* pSink)
{
    if (&order == &m_sortOrder)
        return true;
    // Comes before the test for equality, so even an order equal to the current one is refused
    // when one of its columns no longer permits it.
    if (!ValidateSortOrder(order, pSink))
        return false;
    if (order == m_sortOrder)
        return true;
    // A rebuild makes group rows for a report grid: without one there is nobody to own them.
    auto* pGrid = dynamic_cast<CVzReportGridWnd*>(GetOwnerWindow());
    // Tested before the order is stored, so that this refusal leaves the current order in place.
    if (bRebuild && !pGrid)
        return false;
    // RebuildRows takes its keys from this member, so it must be set first. Without a rebuild the
    // new order is just kept and the rows stay as they are.
    m_sortOrder = order;
    return !bRebuild || RebuildRows(pGrid);
}

bool CVzReportGridDataProvider::ValidateSortOrder(const CVzReportGridSortOrder& order, IRefusalSink* pSink)
{
    for (int i = 0; i < order.GetCount(); ++i) {
        CVzReportGridColumn* pColumn = order.GetAt(i);
        // The first entries of the order are the groups. They need permission for grouping and,
        // through the next test, for sorting too.
        if (i < order.GetGroupCount() && !pColumn->IsGroupingEnabled()) {
            if (pSink)
                pSink->ShowColumnRefusedMessage(order, i, true);
            return false;
        }
        if (!pColumn->IsSortingEnabled()) {
            if (pSink)
                pSink->ShowColumnRefusedMessage(order, i, false);
            return false;
        }
        // The column is in neither the shown nor the hidden part of this store. This refusal comes
        // without a message to the sink.
        if (StoreColumnOf(pColumn) == 0)
            return false;
    }
    return true;
}

bool CVzReportGridDataProvider::CopySortOrder(CVzGridDataSortOrder& order, bool bColumns) const
{
    // The general sort interface gets an empty order, because the report keeps its own in
    // m_sortOrder. For rows the answer is also false.
    order.RemoveAll();
    return bColumns;
}

bool CVzReportGridDataProvider::ApplySortOrder(const CVzGridDataSortOrder&, bool bColumns, IDataProviderEvents*)
{
    // Nothing is sorted here: a request for columns is accepted without effect and one for rows is
    // refused, as the row order comes from RebuildRows.
    return bColumns;
}

bool CVzReportGridDataProvider::SeriesMove(bool bColumns, ULONG nFrom, ULONG nTo, IDataProviderEvents* pEvents)
{
    // Only columns can be moved. Moving rows by hand would break the order and the groups made by
    // the rebuild.
    return bColumns && CVzTreeGridDataProvider::SeriesMove(true, nFrom, nTo, pEvents);
}

bool CVzReportGridDataProvider::ExchangeSeries(ULONG nFirst, ULONG nSecond, ULONG& nSwapCounter,
                                               IDataProviderEvents* pEvents, bool bColumns)
{
    return bColumns && CVzTreeGridDataProvider::ExchangeSeries(nFirst, nSecond, nSwapCounter, pEvents, true);
}

void CVzReportGridDataProvider::OnNodeCreated(CVzTreeGridCellNode* pNode)
{
    CVzTreeGridDataProvider::OnNodeCreated(pNode);
    // Gives the new item its grid at once; the grid is null when the owner window is not a report
    // grid.
    if (auto* pItem = dynamic_cast<CVzReportGridItem*>(pNode))
        pItem->SetReportGrid(dynamic_cast<CVzReportGridWnd*>(GetOwnerWindow()));
}

// ---- Columns ----

int CVzReportGridDataProvider::GetOuterColumnCount() const
{
    ULONG nOuterColumns = 0;
    GetOuterCellReserve(&nOuterColumns, nullptr);
    return int(nOuterColumns);
}

CVzGridCell* CVzReportGridDataProvider::HeaderCellAt(ULONG nStoreColumn)
{
    CVzGridDataProviderMemory* pStore = GetMemoryProvider();
    // The header cells lie in the first store row after the reserved ones, and these cells are the
    // report columns themselves.
    const ULONG nHeaderRow = ULONG(GetReservedRowCount());
    if (nStoreColumn >= pStore->GetColumnTotal() || nHeaderRow >= pStore->GetRowTotal())
        return nullptr;
    return pStore->LookupCell(nStoreColumn, nHeaderRow, nullptr, false, false);
}

int CVzReportGridDataProvider::FindActiveColumn(const CVzReportGridColumn* pColumn)
{
    if (!pColumn)
        return -1;
    const ULONG nFirst = FirstActiveStoreColumn();
    for (int i = 0; i < GetActiveColumnCount(); ++i) {
        // Compares the object itself, not its name, so a copy such as a row of the column chooser
        // is not found.
        if (HeaderCellAt(nFirst + ULONG(i)) == pColumn)
            return i;
    }
    return -1;
}

int CVzReportGridDataProvider::FindHiddenColumn(const CVzReportGridColumn* pColumn)
{
    if (!pColumn)
        return -1;
    for (int i = 0; i < GetHiddenColumnCount(); ++i) {
        // The hidden columns start at store column 1, so hidden index 0 is store column 1.
        if (HeaderCellAt(1 + ULONG(i)) == pColumn)
            return i;
    }
    return -1;
}

CVzReportGridColumn* CVzReportGridDataProvider::GetActiveColumnAt(int nIndex)
{
    if (nIndex < 0 || nIndex >= GetActiveColumnCount())
        return nullptr;
    return dynamic_cast<CVzReportGridColumn*>(HeaderCellAt(FirstActiveStoreColumn() + ULONG(nIndex)));
}

CVzReportGridColumn* CVzReportGridDataProvider::GetHiddenColumnAt(int nIndex)
{
    if (nIndex < 0 || nIndex >= GetHiddenColumnCount())
        return nullptr;
    return dynamic_cast<CVzReportGridColumn*>(HeaderCellAt(1 + ULONG(nIndex)));
}

ULONG CVzReportGridDataProvider::StoreColumnOf(const CVzReportGridColumn* pColumn)
{
    if (!pColumn)
        return 0;
    // The column's own active flag decides which part is searched; the other part is not tried.
    // The result 0 means not found and is free for that use, since report columns start at store
    // column 1: hidden index 2 gives 3.
    const int nActive = pColumn->IsActive() ? FindActiveColumn(pColumn) : -1;
    if (nActive >= 0)
        return FirstActiveStoreColumn() + ULONG(nActive);
    const int nHidden = pColumn->IsActive() ? -1 : FindHiddenColumn(pColumn);
    return nHidden >= 0 ? ULONG(1 + nHidden) : 0;
}

bool CVzReportGridDataProvider::ShowHiddenColumn(int nHiddenIndex, int nActivePosition)
{
    // A position equal to the count appends, and so does a negative one. With 4 shown columns 4 is
    // accepted and 5 is refused.
    if (nHiddenIndex < 0 || nHiddenIndex >= GetHiddenColumnCount() || nActivePosition > GetActiveColumnCount())
        return false;
    const int nTarget = nActivePosition < 0 ? GetActiveColumnCount() : nActivePosition;
    // The source is a store column, while the target counts the grid's outer columns first. Hidden
    // index 2 shown at position 0 with one outer column becomes ShowColumns(3, 1, 1).
    return ShowColumns(1 + nHiddenIndex, 1, GetOuterColumnCount() + nTarget);
}

bool CVzReportGridDataProvider::HideActiveColumn(int nActiveIndex, int nHiddenPosition)
{
    if (nActiveIndex < 0 || nActiveIndex >= GetActiveColumnCount() || nHiddenPosition > GetHiddenColumnCount())
        return false;
    // The reverse of ShowHiddenColumn: shown index 0 with one outer column and three hidden ones,
    // hidden at a negative position, becomes HideColumns(1, 1, 4), behind the last hidden one.
    return HideColumns(GetOuterColumnCount() + nActiveIndex, 1,
                       1 + (nHiddenPosition < 0 ? GetHiddenColumnCount() : nHiddenPosition));
}

bool CVzReportGridDataProvider::RemoveColumn(CVzReportGridColumn* pColumn)
{
    int nActive = FindActiveColumn(pColumn);
    const int nHidden = nActive < 0 ? FindHiddenColumn(pColumn) : -1;
    if (nActive < 0 && nHidden < 0)
        return false;
    // The column leaves the sort order before it leaves the store, because the order holds plain
    // pointers and would be left with a dead one.
    const int nPosition = m_sortOrder.Find(pColumn);
    if (nPosition >= 0) {
        // A grouping column also takes its place in the group count with it; otherwise the next
        // sort key would turn into a group.
        if (nPosition < m_sortOrder.GetGroupCount())
            m_sortOrder.SetGroupCount(m_sortOrder.GetGroupCount() - 1);
        m_sortOrder.RemoveAt(nPosition);
    }
    // RemoveColumns is called with an index among the shown columns, so a hidden column is first
    // shown at position 0 and removed from there.
    if (nActive < 0) {
        if (!ShowHiddenColumn(nHidden, 0))
            return false;
        nActive = 0;
    }
    return RemoveColumns(ULONG(GetOuterColumnCount() + nActive), 1);
}

// ---- Item cells ----

CVzGridCell* CVzReportGridDataProvider::GetItemCell(CVzReportGridColumn* pColumn, CVzReportGridItem* pItem,
                                                    CRuntimeClass* pClass, bool bCopyDefault, bool bColumnDefault)
{
    // A missing item gives 0 just like an unknown column, so a single test covers both.
    const ULONG nColumn = pItem ? StoreColumnOf(pColumn) : 0;
    if (nColumn == 0)
        return nullptr;
    // The default cell is copied only when the caller names no class; with a class given,
    // bCopyDefault has no effect.
    return GetNodeStoreCell(pItem, nColumn, pClass, !pClass && bCopyDefault, bColumnDefault);
}

bool CVzReportGridDataProvider::SetItemCell(CVzReportGridColumn* pColumn, CVzReportGridItem* pItem,
                                            const CVzGridCell* pValue, bool bReplace, CRuntimeClass* pClass)
{
    const ULONG nColumn = pItem ? StoreColumnOf(pColumn) : 0;
    return nColumn != 0 && SetNodeStoreCell(pItem, nColumn, pValue, bReplace, pClass);
}

CVzGridCell* CVzReportGridDataProvider::GetItemCellAt(int nActiveIndex, CVzReportGridItem* pItem,
                                                      CRuntimeClass* pClass, bool bCopyDefault,
                                                      bool bColumnDefault)
{
    CVzReportGridColumn* pColumn = GetActiveColumnAt(nActiveIndex);
    if (!pColumn || !pItem)
        return nullptr;
    // Without a class this asks for a header cell, unlike GetItemCell, which passes the null class
    // on.
    return GetNodeStoreCell(pItem, StoreColumnOf(pColumn), pClass ? pClass : RUNTIME_CLASS(CVzGridCellHeader),
                            bCopyDefault, bColumnDefault);
}

bool CVzReportGridDataProvider::SetItemCellsAt(int nActiveIndex, CVzReportGridItem* pItem,
                                               const CVzGridCell* pValue, ULONG nColumns, ULONG nRows,
                                               bool bReplace, CRuntimeClass* pClass)
{
    CVzReportGridColumn* pColumn = GetActiveColumnAt(nActiveIndex);
    return pColumn && pItem &&
           SetNodeStoreCell(pItem, StoreColumnOf(pColumn), pValue, bReplace, pClass, nColumns, nRows);
}

// ---- The rebuild ----

void CVzReportGridDataProvider::CollectRecords(CVzTreeGridCellNode* pNode, std::vector<CVzTreeGridCellNode*>& records)
{
    for (int i = 0; i < pNode->GetChildCount(); ++i) {
        CVzTreeGridCellNode* pChild = pNode->GetChildAt(i);
        // Nodes with children are the old group rows and are not collected themselves. The records
        // come out in their present order from top to bottom, which is the order the stable sort
        // keeps for equal keys.
        if (pChild->GetChildCount() > 0)
            CollectRecords(pChild, records);
        else
            records.push_back(pChild);
    }
}

void CVzReportGridDataProvider::MarkSortedColumns()
{
    // The hidden columns, the grid's outer ones, then the shown ones.
    const ULONG nStoreColumns = GetMemoryProvider()->GetColumnTotal();
    for (ULONG nStore = 1; nStore < nStoreColumns; ++nStore) {
        auto* pColumn = dynamic_cast<CVzReportGridColumn*>(HeaderCellAt(nStore));
        if (!pColumn)
            continue;
        bool bAscending = true;
        const int nPosition = m_sortOrder.Find(pColumn);
        if (nPosition < 0) {
            // Columns outside the order lose their mark, so marks from an earlier order do not
            // remain.
            pColumn->ModifyStyle(0, CVzReportGridColumn::kStyleSorted);
            continue;
        }
        m_sortOrder.GetAt(nPosition, &bAscending);
        // Sets one direction and clears the other in the same call, so a column that turns from
        // descending to ascending keeps no old direction bit.
        pColumn->ModifyStyle(CVzReportGridColumn::kStyleSorted |
                                 (bAscending ? 0 : CVzReportGridColumn::kStyleSortedDescending),
                             bAscending ? CVzReportGridColumn::kStyleSortedDescending : 0);
    }
}

bool CVzReportGridDataProvider::RebuildRows(CVzReportGridWnd* pGrid)
{
    // Every column resolves before anything changes, so that a refused rebuild leaves the rows, the
    // hidden records and the column marks as they were.
    const int nKeys = m_sortOrder.GetCount();
    std::vector<ULONG> keyColumns(static_cast<size_t>(nKeys));
    std::vector<bool> ascending(static_cast<size_t>(nKeys));
    for (int k = 0; k < nKeys; ++k) {
        bool bAscending = true;
        keyColumns[size_t(k)] = StoreColumnOf(m_sortOrder.GetAt(k, &bAscending));
        ascending[size_t(k)] = bAscending;
        if (keyColumns[size_t(k)] == 0)
            return false;
    }
    MarkSortedColumns();
    CVzTreeGridCellNode* pRoot = GetRootNode();
    std::vector<CVzTreeGridCellNode*> records;
    records.reserve(size_t(pRoot->GetDescendantCount(false)));
    CollectRecords(pRoot, records);

    // Sort: each record's key cells fetched once; a stable sort, so that records equal in every key
    // keep their order from one regroup to the next.
    const size_t nRecords = records.size();
    // One flat array, record by record: key k of record r is at r * nKeys + k, so with 3 keys key
    // 1 of record 2 is at 7. It is filled before sorting and stays in place.
    std::vector<KeyCell> keys(nRecords * size_t(nKeys));
    for (size_t r = 0; r < nRecords; ++r)
        for (int k = 0; k < nKeys; ++k)
            keys[r * size_t(nKeys) + size_t(k)].Take(
                GetNodeStoreCell(records[r], keyColumns[size_t(k)], nullptr, false, false));
    // Row numbers are sorted instead of the records, so that they still lead to the right keys in
    // the flat array afterwards.
    std::vector<size_t> sorted(nRecords);
    for (size_t r = 0; r < nRecords; ++r)
        sorted[r] = r;
    if (nKeys > 0) {
        std::stable_sort(sorted.begin(), sorted.end(), [&](size_t a, size_t b) {
            // The first key that differs decides, and a descending key turns the test round.
            // Records equal in all keys give false in both directions, as the sort requires.
            for (int k = 0; k < nKeys; ++k) {
                const int nResult =
                    CompareKeys(keys[a * size_t(nKeys) + size_t(k)], keys[b * size_t(nKeys) + size_t(k)], kCompareSort);
                if (nResult != 0)
                    return ascending[size_t(k)] ? nResult < 0 : nResult > 0;
            }
            return false;
        });
    }

    // Group: a record whose key differs from the current group's at level o opens new group rows from
    // level o down. A record without a cell in a group column gets an empty plain cell there.
    const int nGroups = m_sortOrder.GetGroupCount();
    std::vector<TreeLayoutEntry> layout;
    layout.reserve(nRecords + (nGroups > 0 ? nRecords : 0));
    std::vector<KeyCell> current(static_cast<size_t>(nGroups));
    std::vector<KeyCell> cells(static_cast<size_t>(nGroups));
    bool bAnyHidden = false;
    for (size_t i = 0; i < nRecords; ++i) {
        CVzTreeGridCellNode* pRecord = records[sorted[i]];
        // Remembered so that the pass over the groups at the end can be skipped when no record is
        // hidden.
        bAnyHidden = bAnyHidden || pRecord->IsHidden();
        // The value nGroups means that the record stays in the current group at every level.
        int nFirstDifferent = nGroups;
        for (int g = 0; g < nGroups; ++g) {
            // The sort fetched the key already when the record had one; a missing one gets a plain cell.
            const KeyCell& sortKey = keys[sorted[i] * size_t(nKeys) + size_t(g)];
            if (sortKey.pCell)
                cells[size_t(g)] = sortKey;
            else
                cells[size_t(g)].Take(
                    GetNodeStoreCell(pRecord, keyColumns[size_t(g)], RUNTIME_CLASS(CVzGridCell), false, false));
            // The loop goes on after the first difference, because the cells of the deeper levels
            // are needed for the new group rows. The first record has no group to compare with and
            // opens all levels.
            if (nFirstDifferent == nGroups &&
                (i == 0 || CompareKeys(cells[size_t(g)], current[size_t(g)], kCompareGroupKey) != 0))
                nFirstDifferent = g;
        }
        // Grouped by city and name, the records Oslo/A, Oslo/B, Rome/B give the depths 1 2 3, 2 3,
        // 1 2 3. The second record opens just a new name group, while the third opens both levels,
        // although its name equals the one before.
        for (int g = nFirstDifferent; g < nGroups; ++g) {
            current[size_t(g)] = cells[size_t(g)];
            // The null node asks RelayoutTree for a new group row. The loop after that call
            // expects to find the node in the entry.
            layout.push_back({nullptr, g + 1});
        }
        // Records lie one level below the deepest group, so without groups they are at depth 1.
        layout.push_back({pRecord, nGroups + 1});
    }
    if (!RelayoutTree(layout))
        return false;
    for (const TreeLayoutEntry& entry : layout) {
        auto* pItem = static_cast<CVzReportGridItem*>(entry.pNode);
        // Depths 1 to nGroups are the group rows; the records already belong to the grid and are
        // passed over.
        if (entry.nDepth <= nGroups) {
            pItem->SetReportGrid(pGrid);
            if (pGrid)
                pGrid->OnItemInserted(pItem);
        }
    }
    // Needs the finished tree, so it comes after the new layout and after the group rows were
    // announced to the grid.
    if (bAnyHidden && nGroups > 0)
        HideEmptyGroups(nGroups, 0, nullptr);
    return true;
}

void CVzReportGridDataProvider::HideEmptyGroups(int nDepth, int nLevel, CVzTreeGridCellNode* pNode)
{
    // A null node stands for the start of the recursion at the root.
    if (!pNode)
        pNode = GetRootNode();
    int nVisible = 0;
    for (int i = 0; i < pNode->GetChildCount(); ++i) {
        CVzTreeGridCellNode* pChild = pNode->GetChildAt(i);
        // The groups below are settled first, so that one hidden there already counts as hidden
        // when its parent is judged. The level test ends the descent at the deepest groups.
        if (nLevel < nDepth && pChild->GetChildCount() > 0)
            HideEmptyGroups(nDepth, nLevel + 1, pChild);
        if (!pChild->IsHidden())
            ++nVisible;
    }
    // Hides a group whose children are all hidden. The root has no parent and stays as it is even
    // when nothing in it is visible.
    if (nVisible == 0 && pNode->GetParent())
        pNode->SetHidden(*this, true);
}
