// CVzGridDataProviderSparse
//   construction and the two maps
//   default-value cells
//   shape: inserting and removing columns and rows
//   cells: lookup, block fill and walk
//   swapping and moving series
#include "toolkit/grid/data/VzGridDataProviderSparse.h"

#include "toolkit/grid/cells/model/VzGridCell.h"

#include <vector>

// Stores only the cells that exist, in two maps that mirror each other: one finds a cell by its
// position key, the other finds the key of a cell. A key joins a column and a row number, both
// one-based, and a zero in one of them marks a default cell of the other dimension. Structural
// changes first collect the affected entries, then delete them or give them new keys, then adjust
// the totals and let the sort orders and a join manager follow. Store and Remove change both maps
// together, while Rekey lifts position entries out for a moment before storing them again.
IMPLEMENT_DYNAMIC(CVzGridDataProviderSparse, CVzGridDataProvider)

namespace {

// The column sits in the low half of the key and the row in the high half, so the cell at column
// 2, row 5 has the halves 3 and 6.
DWORD AxisKey(__int64 nKey, bool bColumns)
{
    return bColumns ? VzKeyLow(nKey) : VzKeyHigh(nKey);
}

__int64 WithAxisKey(__int64 nKey, bool bColumns, DWORD nAxisKey)
{
    return bColumns ? VzMakeKey64(nAxisKey, VzKeyHigh(nKey)) : VzMakeKey64(VzKeyLow(nKey), nAxisKey);
}

} // namespace

// ---- Construction and the two maps ----

CVzGridDataProviderSparse::CVzGridDataProviderSparse(IMalloc* pTextAllocator, IMalloc* pCellAllocator,
                                                     ULONG nBlockSize)
    : CVzGridDataProviderSortable(pTextAllocator, pCellAllocator, nBlockSize)
{
}

// The cells are destroyed in this body because the base destructor, which runs afterwards,
// releases the allocator they go back to.
CVzGridDataProviderSparse::~CVzGridDataProviderSparse()
{
    POSITION pos = BEFORE_START_POSITION;
    CVzGridCell* pCell;
    __int64 nKey;
    while (m_mapCells.GetNextAssocK4V8(pos, pCell, nKey))
        DestroyCell(pCell);
}

CVzGridCell* CVzGridDataProviderSparse::Find(DWORD nColumnKey, DWORD nRowKey) const
{
    CVzGridCell* pCell = nullptr;
    m_mapPositions.Lookup64(nColumnKey, nRowKey, pCell);
    return pCell;
}

// The key must be free: an entry already there would be overwritten in the position map while its
// cell stayed in the other one.
void CVzGridDataProviderSparse::Store(CVzGridCell* pCell, __int64 nKey)
{
    m_mapPositions.SetAt(nKey, pCell);
    try {
        m_mapCells.SetAt(pCell, nKey);
    } catch (...) {
        // Both maps hold a cell or neither does.
        m_mapPositions.RemoveKey(nKey);
        throw;
    }
}

// Turns a framework exception into false. The cell then still belongs to the caller, who has to
// destroy it.
bool CVzGridDataProviderSparse::TryStore(CVzGridCell* pCell, __int64 nKey)
{
    try {
        Store(pCell, nKey);
    } catch (CException* e) {
        e->Delete();
        return false;
    }
    return true;
}

// Only takes the cell out of the maps; destroying it, or storing it elsewhere, is left to the
// caller.
void CVzGridDataProviderSparse::Remove(CVzGridCell* pCell, __int64 nKey)
{
    m_mapPositions.RemoveKey(nKey);
    m_mapCells.RemoveKeyPtr(pCell);
}

// ---- Default-value cells ----

bool CVzGridDataProviderSparse::BindDefault(DWORD nColumnKey, DWORD nRowKey, const CVzGridCell* pCell)
{
    const __int64 nKey = VzMakeKey64(nColumnKey, nRowKey);
    CVzGridCell* pStored = Find(nColumnKey, nRowKey);
    // The old cell's entries are removed before the copy is stored, as both use the same key.
    return BindDefaultCell(
        pStored, pCell, [&](CVzGridCell* pCopy) { return TryStore(pCopy, nKey); },
        [&] { Remove(pStored, nKey); });
}

bool CVzGridDataProviderSparse::SetRowDefaultCell(ULONG nRow, const CVzGridCell* pCell)
{
    // Column key 0 marks a row default: the default of row 4 lies under the halves 0 and 5, where
    // no ordinary cell can be, since its column key is at least 1.
    return BindDefault(0, nRow + 1, pCell);
}

bool CVzGridDataProviderSparse::SetColumnDefaultCell(ULONG nColumn, const CVzGridCell* pCell)
{
    return BindDefault(nColumn + 1, 0, pCell);
}

CVzGridCell* CVzGridDataProviderSparse::GetRowDefaultCell(ULONG nRow) const
{
    return Find(0, nRow + 1);
}

CVzGridCell* CVzGridDataProviderSparse::GetColumnDefaultCell(ULONG nColumn) const
{
    return Find(nColumn + 1, 0);
}

void CVzGridDataProviderSparse::ClearDefaults(bool bColumns)
{
    // Column defaults are the entries with no row key, row defaults those with no column key.
    DeleteAll(CellsWhere([=](__int64 nKey) { return AxisKey(nKey, !bColumns) == 0; }));
}

void CVzGridDataProviderSparse::ClearRowDefaultCells()
{
    ClearDefaults(false);
}

void CVzGridDataProviderSparse::ClearColumnDefaultCells()
{
    ClearDefaults(true);
}

// ---- Shape ----

template <class Keep>
std::vector<CVzGridDataProviderSparse::Entry> CVzGridDataProviderSparse::CellsWhere(Keep keep) const
{
    // The result is a snapshot, so callers can change the maps while going through it, which they
    // could not do during the map walk itself.
    std::vector<Entry> cells;
    POSITION pos = BEFORE_START_POSITION;
    CVzGridCell* pCell;
    __int64 nKey;
    while (m_mapCells.GetNextAssocK4V8(pos, pCell, nKey)) {
        if (keep(nKey))
            cells.emplace_back(pCell, nKey);
    }
    return cells;
}

void CVzGridDataProviderSparse::DeleteAll(const std::vector<Entry>& cells)
{
    for (const Entry& entry : cells) {
        // The maps let go of the cell before it is destroyed, so neither holds a pointer to a
        // freed cell.
        Remove(entry.first, entry.second);
        DestroyCell(entry.first);
    }
}

// newIndex maps zero-based indices and must be one-to-one over the stored series, or two cells
// would land on one key.
template <class NewIndex> void CVzGridDataProviderSparse::Rekey(bool bColumns, NewIndex newIndex)
{
    auto moved = CellsWhere([&](__int64 nKey) {
        const DWORD nAxisKey = AxisKey(nKey, bColumns);
        // Key 0 on this axis is a default of the other dimension and stays put. A default of a
        // moved series has a nonzero key here and travels with it. Entries whose key would not
        // change are left out.
        return nAxisKey != 0 && newIndex(nAxisKey - 1) + 1 != nAxisKey;
    });
    // Old positions are all cleared before any new one is written. When column keys 3 and 4 become
    // 4 and 5, storing the first at once would overwrite the second, and clearing key 4 later
    // would lose the moved cell. The cell map needs no clearing, since Store overwrites the key
    // kept for the same cell.
    for (const Entry& entry : moved)
        m_mapPositions.RemoveKey(entry.second);
    for (const Entry& entry : moved)
        Store(entry.first,
              WithAxisKey(entry.second, bColumns, newIndex(AxisKey(entry.second, bColumns) - 1) + 1));
}

bool CVzGridDataProviderSparse::InsertSeries(bool bColumns, ULONG nPosition, ULONG nCount)
{
    ULONG& nTotal = bColumns ? m_nColumns : m_nRows;
    if (nCount == 0)
        return true;
    // Keys are one-based 32-bit values: the last series must keep a key.
    if (nPosition > nTotal || nCount >= ULONG(-1) - nTotal)
        return false;
    // Inserting 3 columns at position 2 sends index 4 to 7, so its key goes from 5 to 8, while
    // indices 0 and 1 stay.
    Rekey(bColumns, [=](ULONG nIndex) { return nIndex >= nPosition ? nIndex + nCount : nIndex; });
    nTotal += nCount;
    // Runs once the cells and the total have their new state, so a join manager that queries this
    // provider sees the table after the insertion.
    AfterSeriesInserted(bColumns, nPosition, nCount);
    return true;
}

bool CVzGridDataProviderSparse::RemoveSeries(bool bColumns, ULONG nFirst, ULONG nCount)
{
    ULONG& nTotal = bColumns ? m_nColumns : m_nRows;
    const Removal removal = CheckRemoval(nFirst, nCount, nTotal);
    if (removal != Removal::kValid)
        return removal == Removal::kNothing;
    // Must come before the rekeying, because the series behind the gap move onto these keys.
    // Removing 3 from index 2 deletes keys 3 to 5, including the removed series' own default
    // cells, and then index 5 becomes 2. Key 0 is never above nFirst, so defaults of the other
    // dimension survive.
    DeleteAll(CellsWhere([=](__int64 nKey) {
        const DWORD nAxisKey = AxisKey(nKey, bColumns);
        return nAxisKey > nFirst && nAxisKey <= nFirst + nCount;
    }));
    Rekey(bColumns, [=](ULONG nIndex) { return nIndex >= nFirst + nCount ? nIndex - nCount : nIndex; });
    nTotal -= nCount;
    AfterSeriesRemoved(bColumns, nFirst, nCount);
    return true;
}

// ---- Cells ----

CVzGridCell* CVzGridDataProviderSparse::LookupCell(ULONG nColumn, ULONG nRow, CRuntimeClass* pClass,
                                                   bool bUseDefault, bool bColumnDefault)
{
    if (nColumn >= m_nColumns || nRow >= m_nRows)
        return nullptr;
    if (CVzGridCell* pCell = Find(nColumn + 1, nRow + 1))
        return pCell;
    // Without a class or the wish for a default the lookup only reads; otherwise a missing cell is
    // made and stored, so a lookup can change the maps.
    if (!pClass && !bUseDefault)
        return nullptr;
    const CVzGridCell* pDefault = nullptr;
    // A given class takes precedence, and the defaults are then not consulted.
    if (!pClass)
        pDefault = bColumnDefault ? GetColumnDefaultCell(nColumn) : GetRowDefaultCell(nRow);
    CVzGridCell* pCell = MakeCell(pClass, pDefault, GetCellAllocator());
    if (!pCell)
        return nullptr;
    if (!TryStore(pCell, VzMakeKey64(nColumn + 1, nRow + 1))) {
        DestroyCell(pCell);
        return nullptr;
    }
    return pCell;
}

// Works only on cells that already exist; empty positions in the block stay empty, and the class
// and default arguments are ignored. A null pCell deletes the cells found.
bool CVzGridDataProviderSparse::FillCellBlock(ULONG nColumn, ULONG nRow, ULONG nColumns, ULONG nRows,
                                              const CVzGridCell* pCell, bool bReplace, CRuntimeClass*, bool,
                                              bool, ULONG* pnChanged)
{
    if (pnChanged)
        *pnChanged = 0;
    if (!IsBlockInside(nColumn, nRow, nColumns, nRows, m_nColumns, m_nRows))
        return false;
    const auto inside = CellsWhere([=](__int64 nKey) {
        const DWORD nColumnKey = VzKeyLow(nKey), nRowKey = VzKeyHigh(nKey);
        // One-based keys are compared with zero-based starts, hence the strict lower bound: 3
        // columns from column 2 cover keys 3 to 5. Default cells have a key of 0 and always fall
        // outside.
        return nColumnKey > nColumn && nColumnKey <= nColumn + nColumns && nRowKey > nRow &&
               nRowKey <= nRow + nRows;
    });
    ULONG nChanged = 0;
    bool bDone = true;
    try {
        for (const Entry& entry : inside) {
            if (!pCell || bReplace) {
                // A replacement is made before the old cell goes, so that a failure keeps it.
                CVzGridCell* pCopy = pCell ? MakeCell(nullptr, pCell, GetCellAllocator()) : nullptr;
                if (pCell && !pCopy) {
                    bDone = false;
                    break;
                }
                Remove(entry.first, entry.second);
                DestroyCell(entry.first);
                if (pCopy && !TryStore(pCopy, entry.second)) {
                    DestroyCell(pCopy);
                    bDone = false;
                    break;
                }
            } else {
                entry.first->Assign(*pCell);
                // Set again after the assignment, so that the cell refers to this provider
                // whichever one pCell belongs to.
                entry.first->SetDataProvider(this);
            }
            nChanged++;
        }
    } catch (CException* e) {
        e->Delete();
        bDone = false;
    }
    if (pnChanged)
        *pnChanged = nChanged;
    return bDone;
}

bool CVzGridDataProviderSparse::WalkCells(const GridRangeSet& ranges, IDataProviderForEachCallBack* pCallBack,
                                          LPARAM lParam, ULONG* pnVisit, ULONG* pnColumn, ULONG* pnRow,
                                          CRuntimeClass* pClass, bool bUseDefault, bool bColumnDefault)
{
    // Walks that may have to make cells, or that have no callback, go to the general version,
    // since here positions without a cell are skipped.
    if (pClass || bUseDefault || !pCallBack)
        return CVzGridDataProviderSortable::WalkCells(ranges, pCallBack, lParam, pnVisit, pnColumn, pnRow,
                                                      pClass, bUseDefault, bColumnDefault);
    // Only the cells that exist, in map order; the visit number counts the cells given.
    std::vector<Entry> cells;
    POSITION pos = BEFORE_START_POSITION;
    CVzGridCell* pCell;
    __int64 nKey;
    while (m_mapPositions.GetNextAssocK8V4(pos, nKey, pCell)) {
        const DWORD nColumnKey = VzKeyLow(nKey), nRowKey = VzKeyHigh(nKey);
        // Zero keys are ruled out before 1 is subtracted, which would otherwise wrap to a huge
        // index; this also keeps default cells out of the walk.
        if (nColumnKey > 0 && nRowKey > 0 && ranges.ContainsPoint(nColumnKey - 1, nRowKey - 1))
            cells.emplace_back(pCell, nKey);
    }
    ULONG nVisit = 0;
    for (const auto& entry : cells) {
        const ULONG nColumn = VzKeyLow(entry.second) - 1, nRow = VzKeyHigh(entry.second) - 1;
        // The outputs are written before the callback runs, so after a callback stops the walk
        // they still name the cell it stopped at.
        if (pnVisit)
            *pnVisit = nVisit;
        if (pnColumn)
            *pnColumn = nColumn;
        if (pnRow)
            *pnRow = nRow;
        if (!pCallBack->OnCell(lParam, entry.first, nVisit++, nColumn, nRow, ranges))
            return false;
    }
    return true;
}

// ---- Swapping and moving series ----

void CVzGridDataProviderSparse::SwapStored(bool bColumns, ULONG nFirst, ULONG nSecond)
{
    // Both series change keys in one pass, so no spare key is needed: swapping 1 and 4 turns key 2
    // into 5 and 5 into 2. Equal indices change nothing.
    Rekey(bColumns,
          [=](ULONG nIndex) { return nIndex == nFirst ? nSecond : (nIndex == nSecond ? nFirst : nIndex); });
}

void CVzGridDataProviderSparse::MoveStored(bool bColumns, ULONG nFrom, ULONG nTo)
{
    // The series between the two places shift as well; those whose index MovedIndex leaves alone
    // are not touched by Rekey.
    Rekey(bColumns,
          [=](ULONG nIndex) { return (ULONG)CVzGridDataSortOrder::MovedIndex(nIndex, nFrom, nTo); });
}
