// CVzGridDataProviderMemory
//   construction and memory
//   column storage
//   shape: inserting and removing columns and rows
//   cells: lookup and block fill
//   sort keys, swapping and moving stored series
#include "toolkit/grid/data/VzGridDataProviderMemory.h"

#include "toolkit/grid/cells/model/VzGridCell.h"
#include "toolkit/grid/data/VzSeriesMove.h"

#include <algorithm>
#include <cstring>

IMPLEMENT_DYNAMIC(CVzGridDataProviderMemory, CVzGridDataProvider)

// Tables are rounded to this granularity so that growing by a few lines rarely moves them.
static const ULONG kTableGranularity = 1024;
// The least number of rows a row array grows by.
static const ULONG kMinRowGrowth = 16;

// ---- Construction and memory ----

CVzGridDataProviderMemory::CVzGridDataProviderMemory(IMalloc* pTextAllocator, IMalloc* pCellAllocator,
                                                     IMalloc* pTableAllocator, ULONG nBlockSize)
    : CVzGridDataProviderBL(pTextAllocator, pCellAllocator, nBlockSize)
{
    // The text allocator is shared only when it was made by this object and the caller gave no
    // table allocator; one the caller supplied for texts is not used for tables.
    const bool bShareTexts = !pTableAllocator && IsTextAllocatorMadeHere();
    m_pTableAllocator =
        VzHoldOrMakeAllocator(bShareTexts ? GetTextAllocator() : pTableAllocator, 1, kTableGranularity);
}

CVzGridDataProviderMemory::~CVzGridDataProviderMemory()
{
    FreeAll();
    m_pTableAllocator->Release();
}

// Shrinks first and minimises the heaps after, so that the freed tails can be given back. With 17
// rows and a capacity of 32 the arrays go down to 17 slots.
void CVzGridDataProviderMemory::CompactMemory()
{
    // Row arrays give back what they hold beyond the rows; one that cannot shrink stays as it is.
    if (m_nRows > 0 && m_nRowCapacity > m_nRows && ResizeRowArrays(m_nRows))
        m_nRowCapacity = m_nRows;
    GetCellAllocator()->HeapMinimize();
    GetTextAllocator()->HeapMinimize();
    m_pTableAllocator->HeapMinimize();
}

// ---- Column storage ----

CVzGridDataProviderMemory::CellArray CVzGridDataProviderMemory::NewRowArray()
{
    // Sized by capacity, not by rows, so that later inserts fit without a resize. The zero fill
    // matters because null marks an empty position.
    CellArray pCells = static_cast<CellArray>(m_pTableAllocator->Alloc(m_nRowCapacity * sizeof(CVzGridCell*)));
    if (pCells)
        std::memset(pCells, 0, m_nRowCapacity * sizeof(CVzGridCell*));
    return pCells;
}

CVzGridDataProviderMemory::CellArray CVzGridDataProviderMemory::ColumnArray(ULONG nColumn, bool bCreate)
{
    if (nColumn >= m_nColumns || m_nRows == 0)
        return nullptr;
    CellArray& pCells = m_pColumns[nColumn];
    if (!pCells && bCreate)
        pCells = NewRowArray();
    return pCells;
}

void CVzGridDataProviderMemory::DestroyEntry(CVzGridCell*& pCell)
{
    DestroyCell(pCell);
    pCell = nullptr;
}

// Destroys the cells of a run of rows but keeps the array itself, which the callers free or close
// up. Empty positions are passed to DestroyCell too, as null.
void CVzGridDataProviderMemory::FreeColumn(CellArray& pCells, ULONG nFirstRow, ULONG nRows)
{
    if (!pCells)
        return;
    for (ULONG nRow = nFirstRow; nRow < nFirstRow + nRows; nRow++)
        DestroyEntry(pCells[nRow]);
}

void CVzGridDataProviderMemory::FreeAll()
{
    for (ULONG nColumn = 0; nColumn < m_nColumns; nColumn++) {
        FreeColumn(m_pColumns[nColumn], 0, m_nRows);
        m_pTableAllocator->Free(m_pColumns[nColumn]);
    }
    m_pTableAllocator->Free(m_pColumns);
    // Null makes the next GrowTable allocate instead of resize. The row count is kept, so columns
    // inserted later have the same rows.
    m_pColumns = nullptr;
    m_nColumns = 0;
}

// Takes m_nRowCapacity as the old capacity, so callers store the new one only after true. Slots
// gained by growing hold no defined value until rows are inserted over them.
bool CVzGridDataProviderMemory::ResizeRowArrays(ULONG nCapacity)
{
    // Last column first; on a failure the resized ones go back to the old capacity.
    for (ULONG nColumn = m_nColumns; nColumn-- > 0;) {
        if (!m_pColumns[nColumn])
            continue;
        if (void* pResized = m_pTableAllocator->Realloc(m_pColumns[nColumn], nCapacity * sizeof(CVzGridCell*))) {
            m_pColumns[nColumn] = static_cast<CellArray>(pResized);
            continue;
        }
        for (ULONG nDone = nColumn + 1; nDone < m_nColumns; nDone++) {
            if (!m_pColumns[nDone])
                continue;
            // Shrinking keeps the block where it is when the allocator cannot move it.
            if (void* pBack = m_pTableAllocator->Realloc(m_pColumns[nDone], m_nRowCapacity * sizeof(CVzGridCell*)))
                m_pColumns[nDone] = static_cast<CellArray>(pBack);
        }
        return false;
    }
    return true;
}

bool CVzGridDataProviderMemory::GrowTable(ULONG nColumns)
{
    // Changes only the block: the caller sets m_nColumns and fills the gained entries, which are
    // undefined until then. On failure the old table stays in use.
    const SIZE_T nBytes = nColumns * sizeof(CellArray);
    void* pTable =
        m_pColumns ? m_pTableAllocator->Realloc(m_pColumns, nBytes) : m_pTableAllocator->Alloc(nBytes);
    if (!pTable)
        return false;
    m_pColumns = static_cast<CellArray*>(pTable);
    return true;
}

// ---- Shape ----

bool CVzGridDataProviderMemory::InsertColumns(ULONG nPosition, ULONG nCount)
{
    if (nCount == 0)
        return true;
    // Dividing and subtracting keep the test itself from wrapping; with 8-byte pointers the limit
    // is 536870911 columns.
    if (nPosition > m_nColumns || nCount > ULONG(-1) / sizeof(CellArray) - m_nColumns)
        return false;
    if (!GrowTable(m_nColumns + nCount))
        return false;
    // Inserting 2 at position 1 of 5 columns moves entries 1 to 4 up to 3 to 6, then empties 1 and
    // 2. The table was grown first, so a failure has moved nothing.
    std::memmove(m_pColumns + nPosition + nCount, m_pColumns + nPosition,
                 (m_nColumns - nPosition) * sizeof(CellArray));
    // A new column gets its row array with its first cell: a column that never holds one (a tree's
    // spare data column) costs nothing per row.
    std::memset(m_pColumns + nPosition, 0, nCount * sizeof(CellArray));
    m_nColumns += nCount;
    AfterSeriesInserted(true, nPosition, nCount);
    return true;
}

bool CVzGridDataProviderMemory::InsertRows(ULONG nPosition, ULONG nCount)
{
    if (nCount == 0)
        return true;
    if (nCount > ULONG(-1) / sizeof(CVzGridCell*) - m_nRows)
        return false;
    // Without columns no cell, order entry or join names a row: only the count grows.
    const bool bNoColumns = m_nColumns == 0;
    if (!bNoColumns && nPosition > m_nRows)
        return false;
    const ULONG nOldRows = m_nRows, nNewRows = m_nRows + nCount;
    // Row arrays grow by half their capacity at least, so that rows added one by one cost no copy of
    // the whole column each.
    if (nNewRows > m_nRowCapacity) {
        // From nothing, one row gives 16 slots, the 17th row 32, the 33rd 48 and the 49th 72,
        // since half of 48 exceeds the minimum. A larger insert takes just what it needs.
        const ULONG nGrown = m_nRowCapacity + std::max(m_nRowCapacity / 2, kMinRowGrowth);
        const ULONG nCapacity = std::max(nNewRows, std::min(nGrown, ULONG(-1) / ULONG(sizeof(CVzGridCell*))));
        if (!ResizeRowArrays(nCapacity))
            return false;
        m_nRowCapacity = nCapacity;
    }
    for (ULONG nColumn = 0; nColumn < m_nColumns; nColumn++) {
        CellArray pCells = m_pColumns[nColumn];
        if (!pCells)
            continue;
        // After the move and the zero fill, the slots below the new row count are all valid; those
        // past it may hold leftovers and must not be read.
        std::memmove(pCells + nPosition + nCount, pCells + nPosition,
                     (nOldRows - nPosition) * sizeof(CVzGridCell*));
        std::memset(pCells + nPosition, 0, nCount * sizeof(CVzGridCell*));
    }
    m_nRows = nNewRows;
    if (!bNoColumns)
        AfterSeriesInserted(false, nPosition, nCount);
    return true;
}

bool CVzGridDataProviderMemory::RemoveColumns(ULONG nFirst, ULONG nCount)
{
    const Removal removal = CheckRemoval(nFirst, nCount, m_nColumns);
    if (removal != Removal::kValid)
        return removal == Removal::kNothing;
    // Handled apart because GrowTable must not be asked for zero bytes: IMalloc::Realloc then
    // frees the block and returns null, and m_pColumns would keep the dead pointer.
    if (nCount == m_nColumns) {
        FreeAll();
        NamingOrder(true).RemoveAll();
        return true;
    }
    for (ULONG nColumn = nFirst; nColumn < nFirst + nCount; nColumn++) {
        FreeColumn(m_pColumns[nColumn], 0, m_nRows);
        m_pTableAllocator->Free(m_pColumns[nColumn]);
    }
    std::memmove(m_pColumns + nFirst, m_pColumns + nFirst + nCount,
                 (m_nColumns - nFirst - nCount) * sizeof(CellArray));
    m_nColumns -= nCount;
    // A table that cannot shrink stays larger than needed.
    GrowTable(m_nColumns);
    AfterSeriesRemoved(true, nFirst, nCount);
    return true;
}

bool CVzGridDataProviderMemory::RemoveRows(ULONG nFirst, ULONG nCount)
{
    const Removal removal = CheckRemoval(nFirst, nCount, m_nRows);
    if (removal != Removal::kValid)
        return removal == Removal::kNothing;
    const bool bAll = nCount == m_nRows;
    for (ULONG nColumn = 0; nColumn < m_nColumns; nColumn++) {
        CellArray& pCells = m_pColumns[nColumn];
        if (!pCells)
            continue;
        FreeColumn(pCells, nFirst, nCount);
        if (bAll) {
            m_pTableAllocator->Free(pCells);
            pCells = nullptr;
            continue;
        }
        // The capacity stays; old pointers left past the new row count are overwritten by the next
        // insert before they come into range.
        std::memmove(pCells + nFirst, pCells + nFirst + nCount,
                     (m_nRows - nFirst - nCount) * sizeof(CVzGridCell*));
    }
    m_nRows -= nCount;
    if (bAll)
        m_nRowCapacity = 0;
    if (bAll || m_nColumns == 0) {
        NamingOrder(false).RemoveAll();
        return true;
    }
    AfterSeriesRemoved(false, nFirst, nCount);
    return true;
}

// ---- Cells ----

CVzGridCell* CVzGridDataProviderMemory::LookupCell(ULONG nColumn, ULONG nRow, CRuntimeClass* pClass,
                                                   bool bUseDefault, bool bColumnDefault)
{
    if (nColumn >= m_nColumns || nRow >= m_nRows)
        return nullptr;
    // An array is made only when a cell may be stored in it; a plain lookup in an unused column
    // costs no memory.
    CellArray pCells = ColumnArray(nColumn, pClass || bUseDefault);
    if (!pCells)
        return nullptr;
    // A stored cell is returned whatever its class; pClass matters only for an empty position.
    if (pCells[nRow] || (!pClass && !bUseDefault))
        return pCells[nRow];
    const CVzGridCell* pDefault = nullptr;
    if (!pClass)
        pDefault = DefaultAt(bColumnDefault, bColumnDefault ? nColumn : nRow);
    pCells[nRow] = MakeCell(pClass, pDefault, GetCellAllocator());
    return pCells[nRow];
}

bool CVzGridDataProviderMemory::FillCell(CVzGridCell*& pEntry, ULONG nColumn, ULONG nRow,
                                         const CVzGridCell* pCell, bool bReplace, CRuntimeClass* pClass,
                                         bool bUseDefault, bool bColumnDefault, ULONG& nChanged)
{
    if (pEntry && !pCell) {
        DestroyEntry(pEntry);
        nChanged++;
        return true;
    }
    // The cell object stays and only takes the content, so pointers to it remain valid, and class
    // and defaults are not consulted.
    if (pEntry && !bReplace) {
        pEntry->Assign(*pCell);
        nChanged++;
        return true;
    }
    if (!pCell)
        return true;
    // A new cell: of the class, else from the default, each then taking the content; else a clone.
    // It is made before a replaced cell goes, so that a failure keeps the old one.
    const CVzGridCell* pDefault = nullptr;
    // Replacing ignores both the class and the default: the new cell is a plain clone of pCell.
    if (!bReplace && !pClass && bUseDefault)
        pDefault = DefaultAt(bColumnDefault, bColumnDefault ? nColumn : nRow);
    CVzGridCell* pNew;
    if (!bReplace && (pClass || pDefault)) {
        pNew = MakeCell(pClass, pDefault, GetCellAllocator());
        if (pNew) {
            try {
                pNew->Assign(*pCell);
            } catch (...) {
                // The new cell is not in the table yet, so nothing else would free it. The
                // exception goes on to FillCellBlock.
                DestroyCell(pNew);
                throw;
            }
        }
    } else {
        pNew = MakeCell(nullptr, pCell, GetCellAllocator());
    }
    if (!pNew)
        return false;
    if (pEntry)
        DestroyEntry(pEntry);
    pEntry = pNew;
    nChanged++;
    return true;
}

bool CVzGridDataProviderMemory::FillCellBlock(ULONG nColumn, ULONG nRow, ULONG nColumns, ULONG nRows,
                                              const CVzGridCell* pCell, bool bReplace, CRuntimeClass* pClass,
                                              bool bUseDefault, bool bColumnDefault, ULONG* pnChanged)
{
    ULONG nChanged = 0;
    if (pnChanged)
        *pnChanged = 0;
    if (!IsBlockInside(nColumn, nRow, nColumns, nRows, m_nColumns, m_nRows))
        return false;
    bool bDone = true;
    try {
        for (ULONG c = nColumn; c < nColumn + nColumns && bDone; c++) {
            CellArray pCells = ColumnArray(c, pCell != nullptr);
            if (!pCells) {
                // For a clear there is nothing to do and the next column follows; for a fill the
                // allocation failed and the loop ends.
                bDone = pCell == nullptr;
                continue;
            }
            for (ULONG r = nRow; r < nRow + nRows && bDone; r++)
                bDone =
                    FillCell(pCells[r], c, r, pCell, bReplace, pClass, bUseDefault, bColumnDefault, nChanged);
        }
    } catch (CException* e) {
        e->Delete();
        bDone = false;
    }
    // There is no rollback: if the fourth cell of a fill fails, the first three stay changed, the
    // result is false and the count is 3.
    if (pnChanged)
        *pnChanged = nChanged;
    return bDone;
}

// ---- Swapping and moving ----

void CVzGridDataProviderMemory::SwapStored(bool bColumns, ULONG nFirst, ULONG nSecond)
{
    if (bColumns) {
        // Only the array pointers change places, so the cost does not depend on the number of
        // rows.
        std::swap(m_pColumns[nFirst], m_pColumns[nSecond]);
        return;
    }
    // Columns without a row array hold no cell in either row.
    for (ULONG nColumn = 0; nColumn < m_nColumns; nColumn++) {
        if (CellArray pCells = m_pColumns[nColumn])
            std::swap(pCells[nFirst], pCells[nSecond]);
    }
}

void CVzGridDataProviderMemory::MoveStored(bool bColumns, ULONG nFrom, ULONG nTo)
{
    if (bColumns) {
        VzMoveSeries(m_pColumns, nFrom, nTo);
        return;
    }
    for (ULONG nColumn = 0; nColumn < m_nColumns; nColumn++) {
        if (m_pColumns[nColumn])
            VzMoveSeries(m_pColumns[nColumn], nFrom, nTo);
    }
}

// nTarget is the row, in the old numbering, before which the block lands; m_nRows means the end.
// Rows A B C D E with nFirst 1, nCount 2 and nTarget 5 become A D E B C.
bool CVzGridDataProviderMemory::MoveRowBlock(ULONG nFirst, ULONG nCount, ULONG nTarget)
{
    if (nFirst > m_nRows || nCount > m_nRows - nFirst || nTarget > m_nRows)
        return false;
    if (nCount == 0 || (nTarget >= nFirst && nTarget <= nFirst + nCount))
        return true;
    for (ULONG nColumn = 0; nColumn < m_nColumns; nColumn++) {
        CellArray pCells = m_pColumns[nColumn];
        if (!pCells)
            continue;
        if (nTarget < nFirst)
            std::rotate(pCells + nTarget, pCells + nFirst, pCells + nFirst + nCount);
        else
            std::rotate(pCells + nFirst, pCells + nFirst + nCount, pCells + nTarget);
    }
    // The order follows one row at a time. Going up, rows 3 and 4 to target 1 give the moves 3 to
    // 1 and 4 to 2. Going down, each move brings the block's next row to nFirst, so rows 1 and 2
    // to target 5 repeat the move 1 to 5.
    for (ULONG k = 0; k < nCount; ++k) {
        if (nTarget < nFirst)
            NamingOrder(false).UpdateOnMove(int(nFirst + k), int(nTarget + k));
        else
            NamingOrder(false).UpdateOnMove(int(nFirst), int(nTarget));
    }
    return true;
}

// newOrder[i] is the offset from nFirst of the row that comes to offset i. The whole list must be
// a permutation, and it is checked before a cell moves, so a refusal changes nothing.
bool CVzGridDataProviderMemory::ReorderRows(ULONG nFirst, const std::vector<ULONG>& newOrder)
{
    const ULONG nCount = ULONG(newOrder.size());
    if (nFirst > m_nRows || nCount > m_nRows - nFirst)
        return false;
    // The reverse mapping, with nCount marking an offset not yet named, which also exposes
    // duplicates: an order of 2, 0, 1 gives the places 1, 2, 0.
    std::vector<ULONG> newPlaces(nCount, nCount);
    for (ULONG i = 0; i < nCount; ++i) {
        if (newOrder[i] >= nCount || newPlaces[newOrder[i]] != nCount)
            return false;
        newPlaces[newOrder[i]] = i;
    }
    // Each column is gathered here before it is written back, since writing in place would
    // overwrite cells still to be read.
    std::vector<CVzGridCell*> reordered(nCount);
    for (ULONG nColumn = 0; nColumn < m_nColumns; nColumn++) {
        CellArray pCells = m_pColumns[nColumn];
        if (!pCells)
            continue;
        for (ULONG i = 0; i < nCount; ++i)
            reordered[i] = pCells[nFirst + newOrder[i]];
        std::copy(reordered.begin(), reordered.end(), pCells + nFirst);
    }
    // The order is given where each old row went, hence the reverse mapping.
    NamingOrder(false).UpdateOnReorder(int(nFirst), newPlaces);
    return true;
}
