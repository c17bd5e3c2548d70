// CVzGridDataProviderMemory
//   construction and allocators
//   column storage
//   shape: inserting and removing columns and rows
//   cells: lookup and block fill
//   sorting, swapping and moving series
#include "VzGridDataProviderMemory.h"

#include "VzAlloc.h"
#include "VzGridCell.h"
#include "VzGridJoinManager.h"

#include <algorithm>
#include <cstring>

IMPLEMENT_DYNAMIC(CVzGridDataProviderMemory, CVzGridDataProvider)

namespace {

// The allocators a provider makes for itself: cells in pages of this many slots, tables rounded to
// this granularity so that growing by a few lines rarely moves them.
constexpr ULONG kCellPageSlots = 256;
constexpr ULONG kTableGranularity = 1024;
// Cell comparison for sorting: the style bits that take part.
constexpr int kSortCompareLeading = 6;
constexpr DWORD kSortCompareStyleMask = 0xB0000;
constexpr DWORD kSortCompareExStyleMask = 0x80;

IMalloc* HeldOrMade(IMalloc* pGiven, ULONG nPageSlots, ULONG nGranularity)
{
    if (pGiven) {
        pGiven->AddRef();
        return pGiven;
    }
    IMalloc* pMade = CVzAlloc::stat_CreateInstance(nPageSlots, false, nullptr, true, nGranularity);
    if (!pMade)
        AfxThrowMemoryException();
    return pMade;
}

void Release(IMalloc*& pAllocator)
{
    if (pAllocator)
        pAllocator->Release();
    pAllocator = nullptr;
}

} // namespace

// ---- Construction and allocators ----

CVzGridDataProviderMemory::CVzGridDataProviderMemory(IMalloc* pTextAllocator, IMalloc* pCellAllocator,
                                                     IMalloc* pTableAllocator, ULONG nBlockSize)
    : m_nBlockSize(nBlockSize < 2 ? 1 : nBlockSize)
{
    try {
        m_pCellAllocator = HeldOrMade(pCellAllocator, kCellPageSlots, 1);
        const bool bShareCells = !pTextAllocator && m_nBlockSize > 1;
        m_pTextAllocator = HeldOrMade(bShareCells ? m_pCellAllocator : pTextAllocator, 1, 1);
        const bool bShareTexts = !pTableAllocator && !pTextAllocator && !bShareCells;
        m_pTableAllocator = HeldOrMade(bShareTexts ? m_pTextAllocator : pTableAllocator, 1, kTableGranularity);
    } catch (...) {
        Release(m_pTextAllocator);
        Release(m_pCellAllocator);
        throw;
    }
}

CVzGridDataProviderMemory::~CVzGridDataProviderMemory()
{
    FreeAll();
    ClearColumnDefaultCells();
    ClearRowDefaultCells();
    Release(m_pTableAllocator);
    Release(m_pTextAllocator);
    Release(m_pCellAllocator);
}

LPWSTR CVzGridDataProviderMemory::TextBufferAlloc(int nChars)
{
    if (nChars <= 0)
        return nullptr;
    const SIZE_T nRounded = ((SIZE_T)nChars + m_nBlockSize - 1) / m_nBlockSize * m_nBlockSize;
    return static_cast<LPWSTR>(m_pTextAllocator->Alloc(nRounded * sizeof(WCHAR)));
}

void CVzGridDataProviderMemory::TextBufferFree(LPWSTR pBuffer)
{
    if (pBuffer)
        m_pTextAllocator->Free(pBuffer);
}

void CVzGridDataProviderMemory::CompactMemory()
{
    m_pCellAllocator->HeapMinimize();
    m_pTextAllocator->HeapMinimize();
    m_pTableAllocator->HeapMinimize();
}

// ---- Column storage ----

CVzGridDataProviderMemory::CellArray CVzGridDataProviderMemory::NewRowArray()
{
    CellArray pCells = static_cast<CellArray>(m_pTableAllocator->Alloc(m_nRows * sizeof(CVzGridCell*)));
    if (pCells)
        std::memset(pCells, 0, m_nRows * sizeof(CVzGridCell*));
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

void CVzGridDataProviderMemory::DestroyCell(CVzGridCell*& pCell)
{
    CVzGridCell::stat_DestroyAndFree(pCell, m_pCellAllocator);
    pCell = nullptr;
}

void CVzGridDataProviderMemory::FreeColumn(CellArray& pCells, ULONG nFirstRow, ULONG nRows)
{
    if (!pCells)
        return;
    for (ULONG nRow = nFirstRow; nRow < nFirstRow + nRows; nRow++)
        DestroyCell(pCells[nRow]);
}

void CVzGridDataProviderMemory::FreeAll()
{
    for (ULONG nColumn = 0; nColumn < m_nColumns; nColumn++) {
        FreeColumn(m_pColumns[nColumn], 0, m_nRows);
        m_pTableAllocator->Free(m_pColumns[nColumn]);
    }
    m_pTableAllocator->Free(m_pColumns);
    m_pColumns = nullptr;
    m_nColumns = 0;
}

bool CVzGridDataProviderMemory::GrowTable(ULONG nColumns)
{
    const SIZE_T nBytes = nColumns * sizeof(CellArray);
    void* pTable = m_pColumns ? m_pTableAllocator->Realloc(m_pColumns, nBytes) : m_pTableAllocator->Alloc(nBytes);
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
    if (nPosition > m_nColumns || nCount > ULONG(-1) / sizeof(CellArray) - m_nColumns)
        return false;
    if (!GrowTable(m_nColumns + nCount))
        return false;
    std::memmove(m_pColumns + nPosition + nCount, m_pColumns + nPosition,
                 (m_nColumns - nPosition) * sizeof(CellArray));
    std::memset(m_pColumns + nPosition, 0, nCount * sizeof(CellArray));
    // New columns get their row arrays at once; when one cannot, the insert is undone.
    for (ULONG i = 0; m_nRows > 0 && i < nCount; i++) {
        m_pColumns[nPosition + i] = NewRowArray();
        if (m_pColumns[nPosition + i])
            continue;
        for (ULONG j = 0; j < i; j++)
            m_pTableAllocator->Free(m_pColumns[nPosition + j]);
        std::memmove(m_pColumns + nPosition, m_pColumns + nPosition + nCount,
                     (m_nColumns - nPosition) * sizeof(CellArray));
        if (m_nColumns == 0) {
            m_pTableAllocator->Free(m_pColumns);
            m_pColumns = nullptr;
        }
        return false;
    }
    m_nColumns += nCount;
    m_rowSortOrder.UpdateIndices(nPosition, nCount, true);
    if (CVzGridJoinManager* pJoins = GetJoinManager())
        pJoins->OnColumnsInserted(nPosition, nCount, this);
    return true;
}

bool CVzGridDataProviderMemory::InsertRows(ULONG nPosition, ULONG nCount)
{
    if (nCount == 0)
        return true;
    if (nPosition > m_nRows || nCount > ULONG(-1) / sizeof(CVzGridCell*) - m_nRows)
        return false;
    const ULONG nOldRows = m_nRows, nNewRows = m_nRows + nCount;
    // Grow every existing row array, last column first; on a failure shrink the grown ones back.
    for (ULONG nColumn = m_nColumns; nColumn-- > 0;) {
        if (!m_pColumns[nColumn])
            continue;
        void* pGrown = m_pTableAllocator->Realloc(m_pColumns[nColumn], nNewRows * sizeof(CVzGridCell*));
        if (pGrown) {
            m_pColumns[nColumn] = static_cast<CellArray>(pGrown);
            continue;
        }
        for (ULONG nGrown = nColumn + 1; nGrown < m_nColumns; nGrown++) {
            if (!m_pColumns[nGrown])
                continue;
            // Shrinking keeps the block where it is when the allocator cannot move it.
            if (void* pShrunk = m_pTableAllocator->Realloc(m_pColumns[nGrown], nOldRows * sizeof(CVzGridCell*)))
                m_pColumns[nGrown] = static_cast<CellArray>(pShrunk);
        }
        return false;
    }
    for (ULONG nColumn = 0; nColumn < m_nColumns; nColumn++) {
        CellArray pCells = m_pColumns[nColumn];
        if (!pCells)
            continue;
        std::memmove(pCells + nPosition + nCount, pCells + nPosition, (nOldRows - nPosition) * sizeof(CVzGridCell*));
        std::memset(pCells + nPosition, 0, nCount * sizeof(CVzGridCell*));
    }
    m_nRows = nNewRows;
    m_columnSortOrder.UpdateIndices(nPosition, nCount, true);
    if (CVzGridJoinManager* pJoins = GetJoinManager())
        pJoins->OnRowsInserted(nPosition, nCount, this);
    return true;
}

bool CVzGridDataProviderMemory::RemoveColumns(ULONG nFirst, ULONG nCount)
{
    if (nFirst >= m_nColumns)
        return false;
    if (nCount == 0)
        return true;
    if (nCount > m_nColumns - nFirst)
        return false;
    if (nCount == m_nColumns) {
        FreeAll();
        m_rowSortOrder.RemoveAll();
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
    m_rowSortOrder.UpdateIndices(nFirst, nCount, false);
    if (CVzGridJoinManager* pJoins = GetJoinManager())
        pJoins->OnColumnsRemoved(nFirst, nCount, this);
    return true;
}

bool CVzGridDataProviderMemory::RemoveRows(ULONG nFirst, ULONG nCount)
{
    if (nFirst >= m_nRows)
        return false;
    if (nCount == 0)
        return true;
    if (nCount > m_nRows - nFirst)
        return false;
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
        std::memmove(pCells + nFirst, pCells + nFirst + nCount, (m_nRows - nFirst - nCount) * sizeof(CVzGridCell*));
        if (void* pShrunk = m_pTableAllocator->Realloc(pCells, (m_nRows - nCount) * sizeof(CVzGridCell*)))
            pCells = static_cast<CellArray>(pShrunk);
    }
    m_nRows -= nCount;
    if (bAll || m_nColumns == 0) {
        m_columnSortOrder.RemoveAll();
        return true;
    }
    m_columnSortOrder.UpdateIndices(nFirst, nCount, false);
    if (CVzGridJoinManager* pJoins = GetJoinManager())
        pJoins->OnRowsRemoved(nFirst, nCount, this);
    return true;
}

// ---- Cells ----

CVzGridCell* CVzGridDataProviderMemory::LookupCell(ULONG nColumn, ULONG nRow, CRuntimeClass* pClass,
                                                   bool bUseDefault, bool bColumnDefault)
{
    if (nColumn >= m_nColumns || nRow >= m_nRows)
        return nullptr;
    CellArray pCells = ColumnArray(nColumn, pClass || bUseDefault);
    if (!pCells)
        return nullptr;
    if (pCells[nRow] || (!pClass && !bUseDefault))
        return pCells[nRow];
    const CVzGridCell* pDefault = nullptr;
    if (!pClass)
        pDefault = bColumnDefault ? GetColumnDefaultCell(nColumn) : GetRowDefaultCell(nRow);
    pCells[nRow] = MakeCell(pClass, pDefault, m_pCellAllocator);
    return pCells[nRow];
}

bool CVzGridDataProviderMemory::FillCell(CVzGridCell*& pEntry, ULONG nColumn, ULONG nRow, const CVzGridCell* pCell,
                                         bool bReplace, CRuntimeClass* pClass, bool bUseDefault, bool bColumnDefault,
                                         ULONG& nChanged)
{
    if (pEntry && !pCell) {
        DestroyCell(pEntry);
        nChanged++;
        return true;
    }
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
    if (!bReplace && !pClass && bUseDefault)
        pDefault = bColumnDefault ? GetColumnDefaultCell(nColumn) : GetRowDefaultCell(nRow);
    CVzGridCell* pNew;
    if (!bReplace && (pClass || pDefault)) {
        pNew = MakeCell(pClass, pDefault, m_pCellAllocator);
        if (pNew) {
            try {
                pNew->Assign(*pCell);
            } catch (...) {
                CVzGridCell::stat_DestroyAndFree(pNew, m_pCellAllocator);
                throw;
            }
        }
    } else {
        pNew = MakeCell(nullptr, pCell, m_pCellAllocator);
    }
    if (!pNew)
        return false;
    if (pEntry)
        DestroyCell(pEntry);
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
    if (nColumns == 0 || nRows == 0 || nColumn >= m_nColumns || nRow >= m_nRows ||
        nColumns > m_nColumns - nColumn || nRows > m_nRows - nRow)
        return false;
    bool bDone = true;
    try {
        for (ULONG c = nColumn; c < nColumn + nColumns && bDone; c++) {
            CellArray pCells = ColumnArray(c, pCell != nullptr);
            if (!pCells) {
                bDone = pCell == nullptr;
                continue;
            }
            for (ULONG r = nRow; r < nRow + nRows && bDone; r++)
                bDone = FillCell(pCells[r], c, r, pCell, bReplace, pClass, bUseDefault, bColumnDefault, nChanged);
        }
    } catch (CException* e) {
        e->Delete();
        bDone = false;
    }
    if (pnChanged)
        *pnChanged = nChanged;
    return bDone;
}

// ---- Sorting, swapping and moving ----

bool CVzGridDataProviderMemory::ValidateSortOrder(const CVzGridDataSortOrder& order, bool bColumns) const
{
    const ULONG nOther = bColumns ? m_nRows : m_nColumns;
    for (int i = 0; i < order.GetCount(); i++) {
        if (order.GetAt(i).m_nIndex < 0 || (ULONG)order.GetAt(i).m_nIndex >= nOther)
            return false;
    }
    return true;
}

bool CVzGridDataProviderMemory::ResortBySortOrder(bool bColumns, IDataProviderEvents* pEvents)
{
    const CVzGridDataSortOrder order = SortOrder(bColumns);
    if (!(m_nSortPermissions & (bColumns ? kSortColumns : kSortRows)) || order.IsEmpty())
        return true;
    if (!ValidateSortOrder(order, bColumns))
        return false;
    const ULONG nFirst = bColumns ? m_nOuterColumns : m_nOuterRows;
    const ULONG nTotal = bColumns ? m_nColumns : m_nRows;
    if (nTotal < nFirst + 2)
        return true;
    if (pEvents)
        pEvents->OnSortEnter(bColumns);
    ULONG nSwapCounter = 0;
    const bool bSorted = QuickSort(bColumns, pEvents, order, nSwapCounter, (LONG)nFirst, (LONG)nTotal - 1);
    if (pEvents)
        pEvents->OnSortLeave(bColumns);
    return bSorted;
}

bool CVzGridDataProviderMemory::ApplySortOrder(const CVzGridDataSortOrder& order, bool bColumns,
                                               IDataProviderEvents* pEvents)
{
    if (!order.HasNoDuplicates() || !ValidateSortOrder(order, bColumns))
        return false;
    if (order.IsEqual(SortOrder(bColumns)))
        return true;
    SortOrder(bColumns) = order;
    return ResortBySortOrder(bColumns, pEvents);
}

bool CVzGridDataProviderMemory::CopySortOrder(CVzGridDataSortOrder& order, bool bColumns) const
{
    order = bColumns ? m_columnSortOrder : m_rowSortOrder;
    return true;
}

int CVzGridDataProviderMemory::CompareCells(const CVzGridCell* pFirst, const CVzGridCell* pSecond) const
{
    if (!pFirst)
        return pSecond ? -1 : 0;
    if (!pSecond)
        return 1;
    return pFirst->CompareEx(kSortCompareLeading, *pSecond, kSortCompareStyleMask, kSortCompareExStyleMask, 0);
}

const CVzGridCell* CVzGridDataProviderMemory::KeyCell(ULONG nSeries, ULONG nItemIndex, bool bColumns) const
{
    const ULONG nColumn = bColumns ? nSeries : nItemIndex;
    const ULONG nRow = bColumns ? nItemIndex : nSeries;
    const CVzGridCell* pCell = m_pColumns && m_pColumns[nColumn] ? m_pColumns[nColumn][nRow] : nullptr;
    return pCell ? pCell : GetColumnDefaultCell(nColumn);
}

int CVzGridDataProviderMemory::CompareSeries(ULONG nFirst, ULONG nSecond, bool bColumns,
                                             const CVzGridDataSortOrder& order)
{
    if (nFirst == nSecond)
        return 0;
    for (int i = 0; i < order.GetCount(); i++) {
        const VzGridSortItem& item = order.GetAt(i);
        const CVzGridCell* pFirst = KeyCell(nFirst, item.m_nIndex, bColumns);
        const CVzGridCell* pSecond = KeyCell(nSecond, item.m_nIndex, bColumns);
        const int nResult = item.IsAscending() ? CompareCells(pFirst, pSecond) : CompareCells(pSecond, pFirst);
        if (nResult != 0)
            return nResult;
    }
    return 0;
}

bool CVzGridDataProviderMemory::QuickSort(bool bColumns, IDataProviderEvents* pEvents,
                                          const CVzGridDataSortOrder& order, ULONG& nSwapCounter, LONG nFirst,
                                          LONG nLast)
{
    // Hoare partitions with the pivot followed by index; the smaller side recurses and the larger
    // one loops, so the stack stays logarithmic on any input.
    while (nFirst < nLast) {
        LONG i = nFirst, j = nLast, nPivot = nFirst + (nLast - nFirst) / 2;
        while (i <= j) {
            while (i < nLast && CompareSeries(i, nPivot, bColumns, order) < 0)
                i++;
            while (j > nFirst && CompareSeries(j, nPivot, bColumns, order) > 0)
                j--;
            if (i > j)
                break;
            if (i != j && CompareSeries(i, j, bColumns, order) != 0) {
                if (!ExchangeSeries(i, j, nSwapCounter, pEvents, bColumns))
                    return false;
                if (nPivot == i)
                    nPivot = j;
                else if (nPivot == j)
                    nPivot = i;
            }
            i++;
            j--;
        }
        if (j - nFirst < nLast - i) {
            if (nFirst < j && !QuickSort(bColumns, pEvents, order, nSwapCounter, nFirst, j))
                return false;
            nFirst = i;
        } else {
            if (i < nLast && !QuickSort(bColumns, pEvents, order, nSwapCounter, i, nLast))
                return false;
            nLast = j;
        }
    }
    return true;
}

bool CVzGridDataProviderMemory::ExchangeSeries(ULONG nFirst, ULONG nSecond, ULONG& nSwapCounter,
                                               IDataProviderEvents* pEvents, bool bColumns)
{
    const ULONG nTotal = bColumns ? m_nColumns : m_nRows;
    if (nFirst >= nTotal || nSecond >= nTotal)
        return false;
    if (pEvents)
        pEvents->OnSeriesSwap(bColumns, nFirst, nSecond, nSwapCounter);
    if (bColumns) {
        std::swap(m_pColumns[nFirst], m_pColumns[nSecond]);
        m_rowSortOrder.SwapIndices(nFirst, nSecond);
    } else {
        // Columns without a row array hold no cell in either row.
        for (ULONG nColumn = 0; nColumn < m_nColumns; nColumn++) {
            if (CellArray pCells = m_pColumns[nColumn])
                std::swap(pCells[nFirst], pCells[nSecond]);
        }
        m_columnSortOrder.SwapIndices(nFirst, nSecond);
    }
    nSwapCounter++;
    return true;
}

bool CVzGridDataProviderMemory::SeriesMove(bool bColumns, ULONG nFrom, ULONG nTo, IDataProviderEvents* pEvents)
{
    const ULONG nTotal = bColumns ? m_nColumns : m_nRows;
    if (nFrom >= nTotal || nTo > nTotal)
        return false;
    if (nFrom == nTo || nFrom + 1 == nTo)
        return true;
    // The series lands before the one that stood at nTo.
    auto move = [nFrom, nTo](auto* pItems) {
        if (nFrom < nTo)
            std::rotate(pItems + nFrom, pItems + nFrom + 1, pItems + nTo);
        else
            std::rotate(pItems + nTo, pItems + nFrom, pItems + nFrom + 1);
    };
    if (bColumns) {
        move(m_pColumns);
    } else {
        for (ULONG nColumn = 0; nColumn < m_nColumns; nColumn++) {
            if (m_pColumns[nColumn])
                move(m_pColumns[nColumn]);
        }
    }
    CVzGridDataSortOrder& namingOrder = bColumns ? m_rowSortOrder : m_columnSortOrder;
    if (!namingOrder.IsEmpty())
        namingOrder.UpdateOnMove(nFrom, nTo);
    if (pEvents)
        pEvents->OnSeriesMove(bColumns, nFrom, nTo);
    return true;
}
