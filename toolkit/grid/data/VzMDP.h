// CVzMDP: the dense provider seen through a view-to-data index mapping per dimension, so that columns
// and rows are hidden, moved and sorted by changing the mapping instead of moving cells. It is the
// provider a grid window makes for itself when it is given none. Every index it takes and gives is
// a view index; sort orders are kept in data indexes and translated on the way in and out.
#pragma once

#include "toolkit/grid/data/VzGridDataProviderMemory.h"

#include <vector>

// The dense provider's block size for texts when a grid makes the provider itself.
constexpr ULONG kMappedProviderBlockSize = 32;

class CVzMDP : public CVzGridDataProviderMemory
{
    DECLARE_DYNAMIC(CVzMDP)
public:
    CVzMDP();

    // ---- Mapping ----
    bool IsColumnMappingOn() const override { return m_columns.bOn; }
    bool IsRowMappingOn() const override { return m_rows.bOn; }
    bool SetColumnMapping(bool bOn) override { return SetMapping(true, bOn); }
    bool SetRowMapping(bool bOn) override { return SetMapping(false, bOn); }
    LONG ColumnViewToData(ULONG nIndex) const override { return ViewToData(true, nIndex); }
    LONG RowViewToData(ULONG nIndex) const override { return ViewToData(false, nIndex); }
    LONG ColumnDataToView(ULONG nIndex) const override { return DataToView(true, nIndex); }
    LONG RowDataToView(ULONG nIndex) const override { return DataToView(false, nIndex); }
    // Hides a run of view positions while keeping their data; switching the mapping off shows them.
    bool HideColumns(ULONG nFirst, ULONG nCount) override { return Hide(true, nFirst, nCount); }
    bool HideRows(ULONG nFirst, ULONG nCount) override { return Hide(false, nFirst, nCount); }
    // Whether a dimension's mapping goes when only its outer lines are left (on for both at start).
    void SetDropMappingWhenOuterOnly(bool bColumns, bool bDrop) { Axis(bColumns).bDropWhenOuterOnly = bDrop; }

    // ---- Shape ----
    bool InsertColumns(ULONG nPosition, ULONG nCount) override { return Insert(true, nPosition, nCount); }
    bool InsertRows(ULONG nPosition, ULONG nCount) override { return Insert(false, nPosition, nCount); }
    ULONG GetColumnTotal() const override;
    ULONG GetRowTotal() const override;
    bool RemoveColumns(ULONG nFirst, ULONG nCount) override { return Remove(true, nFirst, nCount); }
    bool RemoveRows(ULONG nFirst, ULONG nCount) override { return Remove(false, nFirst, nCount); }

    // ---- Cells and defaults ----
    bool SetRowDefaultCell(ULONG nRow, const CVzGridCell* pCell) override;
    bool SetColumnDefaultCell(ULONG nColumn, const CVzGridCell* pCell) override;
    CVzGridCell* GetRowDefaultCell(ULONG nRow) const override;
    CVzGridCell* GetColumnDefaultCell(ULONG nColumn) const override;
    CVzGridCell* LookupCell(ULONG nColumn, ULONG nRow, CRuntimeClass* pClass, bool bUseDefault,
                            bool bColumnDefault) override;
    CVzGridCell* LookupCellWithDefaults(ULONG nColumn, ULONG nRow, bool bColumns) override;
    bool FillCellBlock(ULONG nColumn, ULONG nRow, ULONG nColumns, ULONG nRows, const CVzGridCell* pCell,
                       bool bReplace, CRuntimeClass* pClass, bool bUseDefault, bool bColumnDefault,
                       ULONG* pnChanged = nullptr) override;

    // ---- Stored series, hidden ones included ----
    ULONG GetDataTotal(bool bColumns) const { return DataTotal(bColumns); }
    // The stored cell at data indexes, with the defaults a view lookup would give; null for none.
    CVzGridCell* LookupDataCell(ULONG nDataColumn, ULONG nDataRow, bool bUseDefault)
    {
        return CVzGridDataProviderMemory::LookupCell(nDataColumn, nDataRow, nullptr, bUseDefault, true);
    }

    // ---- Sorting, swapping and moving: the stored series move, so the order outlives the mapping ----
    bool ApplySortOrder(const CVzGridDataSortOrder& order, bool bColumns,
                        IDataProviderEvents* pEvents) override;
    // False when the stored order names a hidden series.
    bool CopySortOrder(CVzGridDataSortOrder& order, bool bColumns) const override;
    bool ValidateSortOrder(const CVzGridDataSortOrder& order, bool bColumns) const override;
    // View indexes in and to the events; the data series behind them are swapped or moved.
    bool ExchangeSeries(ULONG nFirst, ULONG nSecond, ULONG& nSwapCounter, IDataProviderEvents* pEvents,
                        bool bColumns) override;
    bool SeriesMove(bool bColumns, ULONG nFrom, ULONG nTo, IDataProviderEvents* pEvents) override;

private:
    struct Mapping
    {
        bool bOn = false;
        bool bDropWhenOuterOnly = true;
        // One data index per view position, and one view index per data series (-1 while hidden).
        std::vector<LONG> viewToData;
        std::vector<LONG> dataToView;
    };

    Mapping& Axis(bool bColumns) { return bColumns ? m_columns : m_rows; }
    const Mapping& Axis(bool bColumns) const { return bColumns ? m_columns : m_rows; }
    ULONG DataTotal(bool bColumns) const;
    bool SetMapping(bool bColumns, bool bOn);
    LONG ViewToData(bool bColumns, ULONG nIndex) const;
    LONG DataToView(bool bColumns, ULONG nIndex) const;
    // A view position's data index; -1 beyond the shown positions.
    LONG Shown(bool bColumns, ULONG nView) const;
    void RebuildDataToView(Mapping& mapping, ULONG nDataTotal);
    // The stored provider's structural changes, in data indexes.
    bool InsertData(bool bColumns, ULONG nPosition, ULONG nCount);
    bool RemoveData(bool bColumns, ULONG nFirst, ULONG nCount);
    bool Insert(bool bColumns, ULONG nPosition, ULONG nCount);
    bool Remove(bool bColumns, ULONG nFirst, ULONG nCount);
    bool Hide(bool bColumns, ULONG nFirst, ULONG nCount);
    // The order with every index translated through the mapping of the dimension its items name.
    bool TranslateOrder(CVzGridDataSortOrder& order, bool bColumns, bool bToData) const;

    Mapping m_columns;
    Mapping m_rows;
};
