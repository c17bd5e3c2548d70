// CVzGridDataProviderSortable: what the dense and the sparse provider share: the cell and text
// allocators, text buffers, the outer-cell reservation, and sorting whole columns or rows by their
// sort orders with a quick sort that reports every swap; swapping and moving whole series. A
// provider below gives its key cells and its storage's part of swaps and moves.
#pragma once

#include "toolkit/grid/data/VzGDPF.h"
#include "toolkit/grid/data/VzGridDataProvider.h"
#include "toolkit/grid/data/VzGridDataSortOrder.h"

class CVzGridDataProviderSortable : public CVzGDPF<CVzGDPI<CVzGridDataProvider>>
{
public:
    enum : BYTE
    {
        kSortColumns = 0x01,
        kSortRows = 0x02
    };

    LPWSTR TextBufferAlloc(int nChars) override;
    void TextBufferFree(LPWSTR pBuffer) override;

    // Stored as given; the grid moves the outer lines itself, so the answer is false.
    bool SetOuterCellReserve(ULONG nOuterColumns, ULONG nOuterRows) override;
    void GetOuterCellReserve(ULONG* pnOuterColumns, ULONG* pnOuterRows) const override;

    bool ResortBySortOrder(bool bColumns, IDataProviderEvents* pEvents) override;
    bool ApplySortOrder(const CVzGridDataSortOrder& order, bool bColumns,
                        IDataProviderEvents* pEvents) override;
    bool CopySortOrder(CVzGridDataSortOrder& order, bool bColumns) const override;
    // Both tell the events and keep the order that names the series in step.
    bool SeriesMove(bool bColumns, ULONG nFrom, ULONG nTo, IDataProviderEvents* pEvents) override;
    bool ExchangeSeries(ULONG nFirst, ULONG nSecond, ULONG& nSwapCounter, IDataProviderEvents* pEvents,
                        bool bColumns) override;

    // Every index the order names lies inside the other dimension.
    virtual bool ValidateSortOrder(const CVzGridDataSortOrder& order, bool bColumns) const;
    // -1, 0 or 1; a missing cell sorts before a present one.
    virtual int CompareCells(const CVzGridCell* pFirst, const CVzGridCell* pSecond) const;
    // Compares two columns (bColumns) or rows by the order's items, first item first. A missing key
    // cell of a column with a default is made from it. Series whose keys are all equal are ordered by
    // where their first key cells lie in memory.
    virtual int CompareSeries(ULONG nFirst, ULONG nSecond, bool bColumns, const CVzGridDataSortOrder& order);
    virtual bool QuickSort(bool bColumns, IDataProviderEvents* pEvents, const CVzGridDataSortOrder& order,
                           ULONG& nSwapCounter, LONG nFirst, LONG nLast);

    BYTE GetSortPermissions() const { return m_nSortPermissions; }
    void SetSortPermissions(BYTE nPermissions) { m_nSortPermissions = nPermissions; }

    // The allocator from which cells are made and into which they are deleted.
    IMalloc* GetCellAllocator() const { return m_pCellAllocator; }
    void DestroyCell(CVzGridCell* pCell) const;

protected:
    // Missing allocators are made here: cells in pages, texts from the heap (or with the cells when
    // they come in blocks). A failure raises the framework's memory exception.
    CVzGridDataProviderSortable(IMalloc* pTextAllocator, IMalloc* pCellAllocator, ULONG nBlockSize);
    ~CVzGridDataProviderSortable() override;

    // The key cell of a series for an order item: the stored cell, else one made from the column's
    // default; null when there is neither.
    const CVzGridCell* KeyCell(ULONG nSeries, ULONG nItemIndex, bool bColumns);
    // The storage's part of a swap and a move of checked series.
    virtual void SwapStored(bool bColumns, ULONG nFirst, ULONG nSecond) = 0;
    virtual void MoveStored(bool bColumns, ULONG nFrom, ULONG nTo) = 0;
    // False while there is no storage for a move to change (a table without columns).
    virtual bool HasStoredSeries() const { return true; }
    // The order that sorts columns names rows, the one that sorts rows names columns.
    CVzGridDataSortOrder& SortOrder(bool bColumns) { return bColumns ? m_columnSortOrder : m_rowSortOrder; }
    // The order whose items name the series of this dimension (the one the other dimension sorts by).
    CVzGridDataSortOrder& NamingOrder(bool bColumns) { return bColumns ? m_rowSortOrder : m_columnSortOrder; }
    // How a request to remove nCount series from nFirst stands against a dimension of nTotal.
    enum class Removal
    {
        kRefused,
        kNothing,
        kValid
    };
    static Removal CheckRemoval(ULONG nFirst, ULONG nCount, ULONG nTotal);
    // A block of at least one cell inside a table of the given size.
    static bool IsBlockInside(ULONG nColumn, ULONG nRow, ULONG nColumns, ULONG nRows, ULONG nTotalColumns,
                              ULONG nTotalRows);
    // After series were inserted or removed, the order that names them and a join manager follow.
    void AfterSeriesInserted(bool bColumns, ULONG nPosition, ULONG nCount);
    void AfterSeriesRemoved(bool bColumns, ULONG nFirst, ULONG nCount);
    bool IsTextAllocatorMadeHere() const { return m_bTextAllocatorMadeHere; }
    IMalloc* GetTextAllocator() const { return m_pTextAllocator; }
    // The rule of binding a default-value cell where pStored is bound now: the same object changes
    // nothing; null removes (false when there is nothing); another cell is copied first, so that a
    // failed copy keeps the old default, which then goes. storeCopy answers whether it could store.
    template <class StoreCopy, class RemoveStored>
    bool BindDefaultCell(CVzGridCell* pStored, const CVzGridCell* pCell, StoreCopy storeCopy,
                         RemoveStored removeStored);

    ULONG m_nOuterColumns = 0;
    ULONG m_nOuterRows = 0;

private:
    IMalloc* m_pTextAllocator = nullptr;
    IMalloc* m_pCellAllocator = nullptr;
    bool m_bTextAllocatorMadeHere;
    ULONG m_nBlockSize;
    CVzGridDataSortOrder m_columnSortOrder;
    CVzGridDataSortOrder m_rowSortOrder;
    BYTE m_nSortPermissions = kSortColumns | kSortRows;
};

template <class StoreCopy, class RemoveStored>
bool CVzGridDataProviderSortable::BindDefaultCell(CVzGridCell* pStored, const CVzGridCell* pCell,
                                                  StoreCopy storeCopy, RemoveStored removeStored)
{
    if (pStored && pStored == pCell)
        return true;
    if (!pCell && !pStored)
        return false;
    CVzGridCell* pCopy = nullptr;
    if (pCell) {
        pCopy = MakeCell(nullptr, pCell, GetCellAllocator());
        if (!pCopy)
            return false;
    }
    if (pStored) {
        removeStored();
        DestroyCell(pStored);
    }
    if (pCopy && !storeCopy(pCopy)) {
        DestroyCell(pCopy);
        return false;
    }
    return true;
}

// An allocator given is held (AddRef'd); a missing one is made with these page slots and granularity.
IMalloc* VzHoldOrMakeAllocator(IMalloc* pGiven, ULONG nPageSlots, ULONG nGranularity);
