// CVzGridDataProviderSparse: a data provider that keeps only the cells that exist, in hash maps keyed
// by position, so a grid can have very many columns and rows with few cells (the formula grid's
// provider derives from it). Keys are one-based: the cell at column c, row r lives under (c + 1,
// r + 1); the default of column c under (c + 1, 0) and that of row r under (0, r + 1). Structural
// changes re-key the cells they move. Its walk without cell creation visits the cells in map order.
#pragma once

#include "toolkit/grid/data/VzGridDataProviderSortable.h"
#include "toolkit/grid/data/VzHashMapT.h"

#include <utility>
#include <vector>

class CVzGridDataProviderSparse : public CVzGridDataProviderSortable
{
    DECLARE_DYNAMIC(CVzGridDataProviderSparse)
public:
    CVzGridDataProviderSparse(IMalloc* pTextAllocator = nullptr, IMalloc* pCellAllocator = nullptr,
                              ULONG nBlockSize = 1);
    ~CVzGridDataProviderSparse() override;

    bool InsertColumns(ULONG nPosition, ULONG nCount) override
    {
        return InsertSeries(true, nPosition, nCount);
    }
    bool InsertRows(ULONG nPosition, ULONG nCount) override { return InsertSeries(false, nPosition, nCount); }
    ULONG GetColumnTotal() const override { return m_nColumns; }
    ULONG GetRowTotal() const override { return m_nRows; }
    bool RemoveColumns(ULONG nFirst, ULONG nCount) override { return RemoveSeries(true, nFirst, nCount); }
    bool RemoveRows(ULONG nFirst, ULONG nCount) override { return RemoveSeries(false, nFirst, nCount); }
    void CompactMemory() override {}

    bool SetRowDefaultCell(ULONG nRow, const CVzGridCell* pCell) override;
    bool SetColumnDefaultCell(ULONG nColumn, const CVzGridCell* pCell) override;
    void ClearRowDefaultCells() override;
    void ClearColumnDefaultCells() override;
    CVzGridCell* GetRowDefaultCell(ULONG nRow) const override;
    CVzGridCell* GetColumnDefaultCell(ULONG nColumn) const override;

    CVzGridCell* LookupCell(ULONG nColumn, ULONG nRow, CRuntimeClass* pClass, bool bUseDefault,
                            bool bColumnDefault) override;
    // Touches only the cells that exist inside the block; the class and default arguments are not
    // used.
    bool FillCellBlock(ULONG nColumn, ULONG nRow, ULONG nColumns, ULONG nRows, const CVzGridCell* pCell,
                       bool bReplace, CRuntimeClass* pClass, bool bUseDefault, bool bColumnDefault,
                       ULONG* pnChanged = nullptr) override;

    bool WalkCells(const GridRangeSet& ranges, IDataProviderForEachCallBack* pCallBack, LPARAM lParam,
                   ULONG* pnVisit, ULONG* pnColumn, ULONG* pnRow, CRuntimeClass* pClass, bool bUseDefault,
                   bool bColumnDefault) override;

    // Cells held, defaults included.
    INT_PTR GetStoredCellCount() const { return m_mapPositions.GetCount(); }

protected:
    void SwapStored(bool bColumns, ULONG nFirst, ULONG nSecond) override;
    void MoveStored(bool bColumns, ULONG nFrom, ULONG nTo) override;

private:
    CVzGridCell* Find(DWORD nColumnKey, DWORD nRowKey) const;
    void Store(CVzGridCell* pCell, __int64 nKey);
    // Store that answers false instead of raising when the maps cannot grow.
    bool TryStore(CVzGridCell* pCell, __int64 nKey);
    void Remove(CVzGridCell* pCell, __int64 nKey);
    bool InsertSeries(bool bColumns, ULONG nPosition, ULONG nCount);
    bool RemoveSeries(bool bColumns, ULONG nFirst, ULONG nCount);
    // A cell with its key.
    using Entry = std::pair<CVzGridCell*, __int64>;
    // The cells (defaults included) whose key passes the test.
    template <class Keep> std::vector<Entry> CellsWhere(Keep keep) const;
    void DeleteAll(const std::vector<Entry>& cells);
    // Gives every cell with a key along the axis the index newIndex(index); moved cells leave the
    // position map before any enters it again, so that none overwrites another.
    template <class NewIndex> void Rekey(bool bColumns, NewIndex newIndex);
    bool BindDefault(DWORD nColumnKey, DWORD nRowKey, const CVzGridCell* pCell);
    void ClearDefaults(bool bColumns);

    ULONG m_nColumns = 0;
    ULONG m_nRows = 0;
    CVzHashMapT<__int64, __int64, CVzGridCell*, CVzGridCell*> m_mapPositions;
    CVzHashMapT<CVzGridCell*, CVzGridCell*, __int64, __int64> m_mapCells;
};
