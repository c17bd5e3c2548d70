// CVzGridDataProviderMemory: the dense data provider. Every column is an array of cell pointers over
// all rows, held in one column table; cells, texts and tables come from allocators. It sorts, swaps
// and moves whole columns and rows and keeps its sort orders and a join manager (when a derived
// provider has one) in step with every structural change. Structural changes that run out of
// memory leave the table as it was.
#pragma once

#include "toolkit/grid/data/VzGridDataProviderBL.h"

#include <vector>

class CVzGridDataProviderMemory : public CVzGridDataProviderBL
{
    DECLARE_DYNAMIC(CVzGridDataProviderMemory)
public:
    // Missing allocators are made here: paged cells, and texts and tables from the heap (texts share
    // the cell allocator when they come in blocks). A failure raises the framework's memory exception.
    CVzGridDataProviderMemory(IMalloc* pTextAllocator = nullptr, IMalloc* pCellAllocator = nullptr,
                              IMalloc* pTableAllocator = nullptr, ULONG nBlockSize = 1);
    ~CVzGridDataProviderMemory() override;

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
    // Rows moved as a block so that they stand before the row that was at nTarget, as if moved one by
    // one, but in one pass over each column.
    bool MoveRowBlock(ULONG nFirst, ULONG nCount, ULONG nTarget);
    // Rows reordered among themselves: the row at nFirst + newOrder[i] comes to stand at nFirst + i.
    bool ReorderRows(ULONG nFirst, const std::vector<ULONG>& newOrder);

protected:
    void SwapStored(bool bColumns, ULONG nFirst, ULONG nSecond) override;
    void MoveStored(bool bColumns, ULONG nFrom, ULONG nTo) override;
    bool HasStoredSeries() const override { return m_pColumns != nullptr; }

private:
    using CellArray = CVzGridCell**;

    // A column's row array, made (zero-filled) on request; null without one.
    CellArray ColumnArray(ULONG nColumn, bool bCreate);
    CellArray NewRowArray();
    void DestroyEntry(CVzGridCell*& pCell);
    void FreeColumn(CellArray& pCells, ULONG nFirstRow, ULONG nRows);
    void FreeAll();
    bool GrowTable(ULONG nColumns);
    // Every row array reallocated to hold nCapacity rows; all or none.
    bool ResizeRowArrays(ULONG nCapacity);
    bool FillCell(CVzGridCell*& pEntry, ULONG nColumn, ULONG nRow, const CVzGridCell* pCell, bool bReplace,
                  CRuntimeClass* pClass, bool bUseDefault, bool bColumnDefault, ULONG& nChanged);

    IMalloc* m_pTableAllocator = nullptr;
    ULONG m_nColumns = 0;
    ULONG m_nRows = 0;
    // Rows every row array has room for.
    ULONG m_nRowCapacity = 0;
    CellArray* m_pColumns = nullptr;
};
