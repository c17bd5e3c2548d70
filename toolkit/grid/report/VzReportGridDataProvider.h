// CVzReportGridDataProvider: the store behind a report grid. A tree-grid provider whose store keeps
// the node column, then the hidden report columns (chooser order), then the shown ones (header
// order); it holds the current sort order and turns the flat records into sorted group rows and
// records on every rebuild.
#pragma once

#include "toolkit/grid/report/VzReportGridSortOrder.h"
#include "toolkit/grid/tree/VzTreeGridDataProvider.h"

#include <algorithm>

class CVzGridCell;
class CVzReportGridColumn;
class CVzReportGridItem;
class CVzReportGridWnd;

class CVzReportGridDataProvider : public CVzTreeGridDataProvider
{
    DECLARE_DYNCREATE(CVzReportGridDataProvider)
public:
    // Who hears why a sort order was refused.
    class IRefusalSink
    {
    public:
        virtual void ShowColumnRefusedMessage(const CVzReportGridSortOrder& order, int nIndex, bool bGrouping) = 0;

    protected:
        ~IRefusalSink() = default;
    };

    // Compare kinds of the sort and of the group keys.
    static constexpr int kCompareSort = 6, kCompareGroupKey = 8;
    static constexpr DWORD kCompareStyleMask = 0xB0000, kCompareStyleExMask = 0x80;

    CVzReportGridDataProvider();

    virtual const CVzReportGridSortOrder& GetSortOrder() const { return m_sortOrder; }
    // The current order itself, for the grid's commands that change it in place (then regroup).
    CVzReportGridSortOrder& EditSortOrder() { return m_sortOrder; }
    // Validates, then copies the order in; an equal order is accepted unchanged. With bRebuild the rows
    // are rebuilt for the report grid that owns the provider (refused without one).
    virtual bool SetSortOrder(const CVzReportGridSortOrder& order, bool bRebuild, IRefusalSink* pSink);
    // Sorts the records and cuts them into group rows by the current order. False, with nothing
    // changed, when an order's column is missing.
    virtual bool RebuildRows(CVzReportGridWnd* pGrid);
    virtual bool ValidateSortOrder(const CVzReportGridSortOrder& order, IRefusalSink* pSink);
    // Hides every group row (node null: from the root) all of whose children are hidden, bottom-up.
    virtual void HideEmptyGroups(int nDepth, int nLevel, CVzTreeGridCellNode* pNode);
    // Takes the column out of the sort order and deletes its store column with its cells.
    virtual bool RemoveColumn(CVzReportGridColumn* pColumn);
    virtual int GetHiddenColumnCount() const { return GetReservedColumnCount() - 1; }
    // The grid's outer columns stand before the shown ones.
    virtual int GetActiveColumnCount() const { return std::max(int(GetColumnTotal()) - GetOuterColumnCount(), 0); }
    virtual bool ShowHiddenColumn(int nHiddenIndex, int nActivePosition);
    virtual bool HideActiveColumn(int nActiveIndex, int nHiddenPosition);
    virtual int FindActiveColumn(const CVzReportGridColumn* pColumn);
    virtual int FindHiddenColumn(const CVzReportGridColumn* pColumn);
    virtual CVzReportGridColumn* GetActiveColumnAt(int nIndex);
    virtual CVzReportGridColumn* GetHiddenColumnAt(int nIndex);
    virtual CVzGridCell* GetItemCell(CVzReportGridColumn* pColumn, CVzReportGridItem* pItem, CRuntimeClass* pClass,
                                     bool bCopyDefault, bool bColumnDefault);
    virtual bool SetItemCell(CVzReportGridColumn* pColumn, CVzReportGridItem* pItem, const CVzGridCell* pValue,
                             bool bReplace, CRuntimeClass* pClass);
    // By active column index: the item's cell, created as a header cell when no class is given; and the
    // block of nColumns by nRows cells set from it on.
    virtual CVzGridCell* GetItemCellAt(int nActiveIndex, CVzReportGridItem* pItem, CRuntimeClass* pClass,
                                       bool bCopyDefault, bool bColumnDefault);
    virtual bool SetItemCellsAt(int nActiveIndex, CVzReportGridItem* pItem, const CVzGridCell* pValue,
                                ULONG nColumns, ULONG nRows, bool bReplace, CRuntimeClass* pClass);

    // The column's store column; 0 (the node column) when the provider does not hold it.
    ULONG StoreColumnOf(const CVzReportGridColumn* pColumn);
    // The header cell of a store column.
    CVzGridCell* HeaderCellAt(ULONG nStoreColumn);

    // The report grid sorts rows only through its sort order.
    bool CopySortOrder(CVzGridDataSortOrder& order, bool bColumns) const override;
    bool ApplySortOrder(const CVzGridDataSortOrder& order, bool bColumns, IDataProviderEvents* pEvents) override;
    // Rows stand where the sort order and the groups put them: moving or swapping rows is refused.
    bool SeriesMove(bool bColumns, ULONG nFrom, ULONG nTo, IDataProviderEvents* pEvents) override;
    bool ExchangeSeries(ULONG nFirst, ULONG nSecond, ULONG& nSwapCounter, IDataProviderEvents* pEvents,
                        bool bColumns) override;
    void OnNodeCreated(CVzTreeGridCellNode* pNode) override;

private:
    int GetOuterColumnCount() const;
    // The store column of the first shown column.
    ULONG FirstActiveStoreColumn() const { return ULONG(GetReservedColumnCount() + GetOuterColumnCount()); }
    // Every record (a node without children) in tree order, hidden ones included.
    void CollectRecords(CVzTreeGridCellNode* pNode, std::vector<CVzTreeGridCellNode*>& records);
    void MarkSortedColumns();

    CVzReportGridSortOrder m_sortOrder;
};
