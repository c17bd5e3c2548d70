// CVzGridDataProviderSortable: allocators and texts, the outer reservation, and sorting.
#include "toolkit/grid/data/VzGridDataProviderSortable.h"

#include "toolkit/grid/data/VzAlloc.h"
#include "toolkit/grid/cells/model/VzGridCell.h"
#include "toolkit/grid/data/VzGridJoinManager.h"

namespace {

// Cells share pages of this many slots.
constexpr ULONG kCellPageSlots = 256;
// Cell comparison for sorting: the leading argument and the style bits that take part.
constexpr int kSortCompareLeading = 6;
constexpr DWORD kSortCompareStyleMask = 0xB0000;
constexpr DWORD kSortCompareExStyleMask = 0x80;

} // namespace

// Either way the caller ends up with one reference that it must release once: a given allocator
// gains one through AddRef, a made one comes with its own. A failed creation throws, so the result
// is never null.
IMalloc* VzHoldOrMakeAllocator(IMalloc* pGiven, ULONG nPageSlots, ULONG nGranularity)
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

// ---- Allocators and texts ----

CVzGridDataProviderSortable::CVzGridDataProviderSortable(IMalloc* pTextAllocator, IMalloc* pCellAllocator,
                                                         ULONG nBlockSize)
    : m_nBlockSize(nBlockSize < 2 ? 1 : nBlockSize)
{
    // The cell allocator has to exist first, because the text allocator may turn out to be this
    // same object.
    m_pCellAllocator = VzHoldOrMakeAllocator(pCellAllocator, kCellPageSlots, 1);
    // Sharing needs both conditions: no text allocator was given and texts come in blocks. With a
    // block size of 1 and none given, texts get a separate allocator, and only then is
    // m_bTextAllocatorMadeHere true.
    const bool bShareCells = !pTextAllocator && m_nBlockSize > 1;
    m_bTextAllocatorMadeHere = !pTextAllocator && !bShareCells;
    try {
        // When shared, the cell allocator is passed as the given one and so gets a second
        // reference. That lets the destructor release both pointers without asking whether they
        // are the same object.
        m_pTextAllocator = VzHoldOrMakeAllocator(bShareCells ? m_pCellAllocator : pTextAllocator, 1, 1);
    } catch (...) {
        // The destructor does not run for an object whose constructor throws, so the reference
        // already taken is given back here.
        m_pCellAllocator->Release();
        throw;
    }
}

CVzGridDataProviderSortable::~CVzGridDataProviderSortable()
{
    m_pTextAllocator->Release();
    m_pCellAllocator->Release();
}

// Cells have to go back to the allocator they were made from, so a cell put into this provider
// must come from GetCellAllocator().
void CVzGridDataProviderSortable::DestroyCell(CVzGridCell* pCell) const
{
    CVzGridCell::stat_DestroyAndFree(pCell, m_pCellAllocator);
}

LPWSTR CVzGridDataProviderSortable::TextBufferAlloc(int nChars)
{
    if (nChars <= 0)
        return nullptr;
    // Rounds up to whole blocks: 10 characters with a block size of 8 give (10 + 7) / 8 * 8 = 16
    // characters. The widening to SIZE_T comes before the addition, so a large nChars is not
    // summed in int. The caller must count the terminator in nChars, since none is added.
    const SIZE_T nRounded = ((SIZE_T)nChars + m_nBlockSize - 1) / m_nBlockSize * m_nBlockSize;
    return static_cast<LPWSTR>(m_pTextAllocator->Alloc(nRounded * sizeof(WCHAR)));
}

void CVzGridDataProviderSortable::TextBufferFree(LPWSTR pBuffer)
{
    if (pBuffer)
        m_pTextAllocator->Free(pBuffer);
}

bool CVzGridDataProviderSortable::SetOuterCellReserve(ULONG nOuterColumns, ULONG nOuterRows)
{
    m_nOuterColumns = nOuterColumns;
    m_nOuterRows = nOuterRows;
    return false;
}

void CVzGridDataProviderSortable::GetOuterCellReserve(ULONG* pnOuterColumns, ULONG* pnOuterRows) const
{
    if (pnOuterColumns)
        *pnOuterColumns = m_nOuterColumns;
    if (pnOuterRows)
        *pnOuterRows = m_nOuterRows;
}

// ---- Structural changes ----

CVzGridDataProviderSortable::Removal CVzGridDataProviderSortable::CheckRemoval(ULONG nFirst, ULONG nCount,
                                                                               ULONG nTotal)
{
    if (nFirst >= nTotal)
        return Removal::kRefused;
    // This test follows the range test, so a zero count is accepted only with a valid first index;
    // in an empty dimension even removing nothing is refused.
    if (nCount == 0)
        return Removal::kNothing;
    // Comparing with the remaining length avoids the sum nFirst + nCount, which could wrap. With
    // 10 series, first 8 and count 3, 3 > 2 refuses.
    return nCount > nTotal - nFirst ? Removal::kRefused : Removal::kValid;
}

bool CVzGridDataProviderSortable::IsBlockInside(ULONG nColumn, ULONG nRow, ULONG nColumns, ULONG nRows,
                                                ULONG nTotalColumns, ULONG nTotalRows)
{
    // The starts are checked before the subtractions, which therefore cannot wrap below zero. A
    // block of 5 columns from column 8 in a table of 10 fails, as 5 exceeds 2.
    return nColumns > 0 && nRows > 0 && nColumn < nTotalColumns && nRow < nTotalRows &&
           nColumns <= nTotalColumns - nColumn && nRows <= nTotalRows - nRow;
}

void CVzGridDataProviderSortable::AfterSeriesInserted(bool bColumns, ULONG nPosition, ULONG nCount)
{
    // Inserted columns shift the items of the row sort order, since those name columns, and
    // inserted rows those of the column sort order. The order that sorts the inserted dimension
    // itself stays untouched.
    NamingOrder(bColumns).UpdateIndices(nPosition, nCount, true);
    CVzGridJoinManager* pJoins = GetJoinManager();
    if (pJoins && bColumns)
        pJoins->OnColumnsInserted(nPosition, nCount, this);
    else if (pJoins)
        pJoins->OnRowsInserted(nPosition, nCount, this);
}

void CVzGridDataProviderSortable::AfterSeriesRemoved(bool bColumns, ULONG nFirst, ULONG nCount)
{
    NamingOrder(bColumns).UpdateIndices(nFirst, nCount, false);
    CVzGridJoinManager* pJoins = GetJoinManager();
    if (pJoins && bColumns)
        pJoins->OnColumnsRemoved(nFirst, nCount, this);
    else if (pJoins)
        pJoins->OnRowsRemoved(nFirst, nCount, this);
}

bool CVzGridDataProviderSortable::ExchangeSeries(ULONG nFirst, ULONG nSecond, ULONG& nSwapCounter,
                                                 IDataProviderEvents* pEvents, bool bColumns)
{
    const ULONG nTotal = bColumns ? GetColumnTotal() : GetRowTotal();
    if (nFirst >= nTotal || nSecond >= nTotal)
        return false;
    // Listeners hear of a swap before it happens, with the number of swaps done so far, so the
    // first swap of a sort is number 0. SeriesMove, in contrast, reports after the move.
    if (pEvents)
        pEvents->OnSeriesSwap(bColumns, nFirst, nSecond, nSwapCounter);
    SwapStored(bColumns, nFirst, nSecond);
    NamingOrder(bColumns).SwapIndices(nFirst, nSecond);
    nSwapCounter++;
    return true;
}

bool CVzGridDataProviderSortable::SeriesMove(bool bColumns, ULONG nFrom, ULONG nTo,
                                             IDataProviderEvents* pEvents)
{
    const ULONG nTotal = bColumns ? GetColumnTotal() : GetRowTotal();
    // nTo is the place before which the series is put, counted before the move, so nTo equal to
    // the total is valid and means the end.
    if (nFrom >= nTotal || nTo > nTotal)
        return false;
    // Putting a series before itself or before its direct follower leaves it where it is. These
    // cases succeed without an event and without touching the sort order.
    if (nFrom == nTo || nFrom + 1 == nTo || !HasStoredSeries())
        return true;
    MoveStored(bColumns, nFrom, nTo);
    NamingOrder(bColumns).UpdateOnMove(nFrom, nTo);
    if (pEvents)
        pEvents->OnSeriesMove(bColumns, nFrom, nTo);
    return true;
}

// ---- Sorting ----

bool CVzGridDataProviderSortable::ValidateSortOrder(const CVzGridDataSortOrder& order, bool bColumns) const
{
    const ULONG nOther = bColumns ? GetRowTotal() : GetColumnTotal();
    for (int i = 0; i < order.GetCount(); i++) {
        // The sign is tested first, because a negative index cast to ULONG would become a huge
        // value rather than be recognised as negative.
        if (order.GetAt(i).m_nIndex < 0 || (ULONG)order.GetAt(i).m_nIndex >= nOther)
            return false;
    }
    return true;
}

bool CVzGridDataProviderSortable::ResortBySortOrder(bool bColumns, IDataProviderEvents* pEvents)
{
    // A copy: the swaps of a sort change the other dimension's order, never this one, but a derived
    // provider may follow them differently.
    const CVzGridDataSortOrder order = SortOrder(bColumns);
    // A forbidden or empty sort counts as success, with no events, so ApplySortOrder can store an
    // order that is not carried out while the permission is off.
    if (!(m_nSortPermissions & (bColumns ? kSortColumns : kSortRows)) || order.IsEmpty())
        return true;
    if (!ValidateSortOrder(order, bColumns))
        return false;
    // The outer series at the start stay in place: with 10 rows and 2 outer rows only rows 2 to 9
    // are sorted. Fewer than two remaining series need no sort.
    const ULONG nFirst = bColumns ? m_nOuterColumns : m_nOuterRows;
    const ULONG nTotal = bColumns ? GetColumnTotal() : GetRowTotal();
    if (nTotal < nFirst + 2)
        return true;
    if (pEvents)
        pEvents->OnSortEnter(bColumns);
    ULONG nSwapCounter = 0;
    const bool bSorted = QuickSort(bColumns, pEvents, order, nSwapCounter, (LONG)nFirst, (LONG)nTotal - 1);
    // The leave event follows a failed sort too, so each enter event has its partner.
    if (pEvents)
        pEvents->OnSortLeave(bColumns);
    return bSorted;
}

bool CVzGridDataProviderSortable::ApplySortOrder(const CVzGridDataSortOrder& order, bool bColumns,
                                                 IDataProviderEvents* pEvents)
{
    if (!order.HasNoDuplicates() || !ValidateSortOrder(order, bColumns))
        return false;
    // An equal order returns at once without sorting again; after cell contents change,
    // ResortBySortOrder has to be called directly.
    if (order.IsEqual(SortOrder(bColumns)))
        return true;
    // The order is stored before sorting and stays stored even if the sort fails.
    SortOrder(bColumns) = order;
    return ResortBySortOrder(bColumns, pEvents);
}

bool CVzGridDataProviderSortable::CopySortOrder(CVzGridDataSortOrder& order, bool bColumns) const
{
    // SortOrder() is not const, so the member is picked directly here.
    order = bColumns ? m_columnSortOrder : m_rowSortOrder;
    return true;
}

int CVzGridDataProviderSortable::CompareCells(const CVzGridCell* pFirst, const CVzGridCell* pSecond) const
{
    if (!pFirst)
        return pSecond ? -1 : 0;
    if (!pSecond)
        return 1;
    return pFirst->CompareEx(kSortCompareLeading, *pSecond, kSortCompareStyleMask, kSortCompareExStyleMask,
                             0);
}

int CVzGridDataProviderSortable::CompareSeries(ULONG nFirst, ULONG nSecond, bool bColumns,
                                               const CVzGridDataSortOrder& order)
{
    if (nFirst == nSecond)
        return 0;
    int nTieBreak = 0;
    for (int i = 0; i < order.GetCount(); i++) {
        const VzGridSortItem& item = order.GetAt(i);
        const CVzGridCell* pFirst = KeyCell(nFirst, item.m_nIndex, bColumns);
        const CVzGridCell* pSecond = KeyCell(nSecond, item.m_nIndex, bColumns);
        // Descending order exchanges the arguments instead of negating the result, so missing
        // cells come first in ascending and last in descending order.
        const int nResult =
            item.IsAscending() ? CompareCells(pFirst, pSecond) : CompareCells(pSecond, pFirst);
        if (nResult != 0)
            return nResult;
        // Series equal on every key keep the order in which their first key cells lie in memory.
        if (i == 0) {
            const INT_PTR nFirstAt = reinterpret_cast<INT_PTR>(pFirst);
            const INT_PTR nSecondAt = reinterpret_cast<INT_PTR>(pSecond);
            nTieBreak = nFirstAt < nSecondAt ? -1 : nFirstAt > nSecondAt ? 1 : 0;
        }
    }
    return nTieBreak;
}

const CVzGridCell* CVzGridDataProviderSortable::KeyCell(ULONG nSeries, ULONG nItemIndex, bool bColumns)
{
    // The item index names a row when columns are compared and a column when rows are, so the two
    // coordinates trade places.
    return bColumns ? LookupCellWithDefaults(nSeries, nItemIndex, true)
                    : LookupCellWithDefaults(nItemIndex, nSeries, false);
}

bool CVzGridDataProviderSortable::QuickSort(bool bColumns, IDataProviderEvents* pEvents,
                                            const CVzGridDataSortOrder& order, ULONG& nSwapCounter,
                                            LONG nFirst, LONG nLast)
{
    // Hoare partitions with the pivot followed by index; the smaller side recurses and the larger
    // one loops, so the stack stays logarithmic on any input.
    while (nFirst < nLast) {
        // The midpoint is formed from the difference, because nFirst + nLast could overflow. For
        // the range 2 to 5 the pivot starts at 3.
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
                // A swap may carry the pivot series away, and its index must follow or later
                // comparisons would use another series. Keys 3, 1, 2 start with pivot index 1;
                // swapping 0 and 1 gives 1, 3, 2 and the pivot index becomes 0.
                if (nPivot == i)
                    nPivot = j;
                else if (nPivot == j)
                    nPivot = i;
            }
            i++;
            j--;
        }
        // After partitioning, j lies before i, and the parts left are nFirst to j and i to nLast.
        // In the example j is 0 and i is 1, so the loop goes on with 1 to 2, where one more swap
        // gives 1, 2, 3.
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
