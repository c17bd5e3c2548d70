// CVzGridDataProviderMemory: the dense data provider. Every column is an array of cell pointers over
// all rows, held in one column table; cells, texts and tables come from allocators. It sorts, swaps
// and moves whole columns and rows and keeps its sort orders and a join manager (when a derived
// provider has one) in step with every structural change. Structural changes that run out of
// memory leave the table as it was.
#pragma once

#include "VzGridDataProviderBL.h"
#include "VzGridDataSortOrder.h"

class CVzGridDataProviderMemory : public CVzGridDataProviderBL
{
    DECLARE_DYNAMIC(CVzGridDataProviderMemory)
public:
    enum : BYTE
    {
        kSortColumns = 0x01,
        kSortRows = 0x02
    };

    // Missing allocators are made here: paged cells, and texts and tables from the heap (texts share
    // the cell allocator when they come in blocks). A failure raises the framework's memory exception.
    CVzGridDataProviderMemory(IMalloc* pTextAllocator = nullptr, IMalloc* pCellAllocator = nullptr,
                              IMalloc* pTableAllocator = nullptr, ULONG nBlockSize = 1);
    ~CVzGridDataProviderMemory() override;

    LPWSTR TextBufferAlloc(int nChars) override;
    void TextBufferFree(LPWSTR pBuffer) override;

    bool InsertColumns(ULONG nPosition, ULONG nCount) override;
    bool InsertRows(ULONG nPosition, ULONG nCount) override;
    ULONG GetColumnTotal() const override { return m_nColumns; }
    ULONG GetRowTotal() const override { return m_nRows; }
    bool RemoveColumns(ULONG nFirst, ULONG nCount) override;
    bool RemoveRows(ULONG nFirst, ULONG nCount) override;
    void CompactMemory() override;

    CVzGridCell* LookupCell(ULONG nColumn, ULONG nRow, CRuntimeClass* pClass, bool bUseDefault,
                            bool bColumnDefault) override;
    bool FillCellBlock(ULONG nColumn, ULONG nRow, ULONG nColumns, ULONG nRows, const CVzGridCell* pCell,
                       bool bReplace, CRuntimeClass* pClass, bool bUseDefault, bool bColumnDefault,
                       ULONG* pnChanged = nullptr) override;

    bool ResortBySortOrder(bool bColumns, IDataProviderEvents* pEvents) override;
    bool ApplySortOrder(const CVzGridDataSortOrder& order, bool bColumns, IDataProviderEvents* pEvents) override;
    bool CopySortOrder(CVzGridDataSortOrder& order, bool bColumns) const override;
    bool SeriesMove(bool bColumns, ULONG nFrom, ULONG nTo, IDataProviderEvents* pEvents) override;
    bool ExchangeSeries(ULONG nFirst, ULONG nSecond, ULONG& nSwapCounter, IDataProviderEvents* pEvents,
                        bool bColumns) override;

    IMalloc* GetCellAllocator() const override { return m_pCellAllocator; }

    // Every index the order names lies inside the other dimension.
    virtual bool ValidateSortOrder(const CVzGridDataSortOrder& order, bool bColumns) const;
    // -1, 0 or 1; a missing cell sorts before a present one.
    virtual int CompareCells(const CVzGridCell* pFirst, const CVzGridCell* pSecond) const;
    // Compares two columns (bColumns) or rows by the order's items, first item first. Series whose
    // keys are all equal compare equal: the sort keeps no address-dependent order.
    virtual int CompareSeries(ULONG nFirst, ULONG nSecond, bool bColumns, const CVzGridDataSortOrder& order);
    virtual bool QuickSort(bool bColumns, IDataProviderEvents* pEvents, const CVzGridDataSortOrder& order,
                           ULONG& nSwapCounter, LONG nFirst, LONG nLast);

    BYTE GetSortPermissions() const { return m_nSortPermissions; }
    void SetSortPermissions(BYTE nPermissions) { m_nSortPermissions = nPermissions; }

protected:
    // The order that sorts columns names rows, the one that sorts rows names columns.
    CVzGridDataSortOrder& SortOrder(bool bColumns) { return bColumns ? m_columnSortOrder : m_rowSortOrder; }

private:
    using CellArray = CVzGridCell**;

    // A column's row array, made (zero-filled) on request; null without one.
    CellArray ColumnArray(ULONG nColumn, bool bCreate);
    CellArray NewRowArray();
    void DestroyCell(CVzGridCell*& pCell);
    void FreeColumn(CellArray& pCells, ULONG nFirstRow, ULONG nRows);
    void FreeAll();
    bool GrowTable(ULONG nColumns);
    // The key cell of a series for an order item, without making one: the stored cell, else the
    // column's default.
    const CVzGridCell* KeyCell(ULONG nSeries, ULONG nItemIndex, bool bColumns) const;
    bool FillCell(CVzGridCell*& pEntry, ULONG nColumn, ULONG nRow, const CVzGridCell* pCell, bool bReplace,
                  CRuntimeClass* pClass, bool bUseDefault, bool bColumnDefault, ULONG& nChanged);

    IMalloc* m_pTextAllocator = nullptr;
    IMalloc* m_pCellAllocator = nullptr;
    IMalloc* m_pTableAllocator = nullptr;
    ULONG m_nBlockSize;
    ULONG m_nColumns = 0;
    ULONG m_nRows = 0;
    CellArray* m_pColumns = nullptr;
    CVzGridDataSortOrder m_columnSortOrder;
    CVzGridDataSortOrder m_rowSortOrder;
    BYTE m_nSortPermissions = kSortColumns | kSortRows;
};
