// CVzGridDataProvider: the contract between a grid window and the store of its cells. The table has
// columns and rows counted from 0, the outer (header) lines stored in front of the inner ones; the
// provider owns every cell, gives cells and default-value cells out, fills and clears blocks, sorts,
// swaps and moves whole columns and rows (telling the grid through IDataProviderEvents) and walks
// the cells of a range set. The dense, mapped and sparse providers implement it.
#pragma once

#include "framework/include/afx.h"

#include "toolkit/grid/data/GridRangeSet.h"
#include "toolkit/grid/data/VzGridDataSortOrder.h"

#include <objbase.h>

class CVzGridCell;
class CVzGridJoinManager;
class CVzCmdIcon;

// Index mapping between what a grid shows (view) and what is stored (data). Off here: the switches
// answer false and the translations 0, so callers translate only while a mapping is on.
class CVzMDP_MappingAPI
{
public:
    virtual ~CVzMDP_MappingAPI() = default;
    virtual bool IsColumnMappingOn() const { return false; }
    virtual bool IsRowMappingOn() const { return false; }
    virtual bool SetColumnMapping(bool) { return false; }
    virtual bool SetRowMapping(bool) { return false; }
    virtual LONG ColumnViewToData(ULONG) const { return 0; }
    virtual LONG RowViewToData(ULONG) const { return 0; }
    virtual LONG ColumnDataToView(ULONG) const { return 0; }
    virtual LONG RowDataToView(ULONG) const { return 0; }
    virtual bool HideColumns(ULONG, ULONG) { return false; }
    virtual bool HideRows(ULONG, ULONG) { return false; }
};

class CVzGridDataProvider : public CObject, public CVzMDP_MappingAPI
{
    DECLARE_DYNAMIC(CVzGridDataProvider)
public:
    // What a sort, swap or move reports to the grid that shows the data.
    class IDataProviderEvents
    {
    public:
        virtual void OnSortEnter(bool bColumns) = 0;
        virtual void OnSortLeave(bool bColumns) = 0;
        virtual void OnSeriesSwap(bool bColumns, ULONG nFirst, ULONG nSecond, ULONG nSwapCounter) = 0;
        virtual void OnSeriesMove(bool bColumns, ULONG nFrom, ULONG nTo) = 0;

    protected:
        ~IDataProviderEvents() = default;
    };
    class IDataProviderForEachCallBack
    {
    public:
        // False stops the walk.
        virtual bool OnCell(LPARAM lParam, CVzGridCell* pCell, ULONG nVisit, ULONG nColumn, ULONG nRow,
                            const GridRangeSet& ranges) = 0;

    protected:
        ~IDataProviderForEachCallBack() = default;
    };

    ~CVzGridDataProvider() override = default;

    // Memory for cell texts: nChars wide characters rounded up to the provider's block size.
    virtual LPWSTR TextBufferAlloc(int nChars) = 0;
    virtual void TextBufferFree(LPWSTR pBuffer) = 0;

    // ---- Shape ----
    virtual bool InsertColumns(ULONG nPosition, ULONG nCount) = 0;
    virtual bool InsertRows(ULONG nPosition, ULONG nCount) = 0;
    virtual ULONG GetColumnTotal() const = 0;
    virtual ULONG GetRowTotal() const = 0;
    virtual bool RemoveColumns(ULONG nFirst, ULONG nCount) = 0;
    virtual bool RemoveRows(ULONG nFirst, ULONG nCount) = 0;
    virtual void CompactMemory() = 0;

    // ---- Default-value cells: the provider keeps a copy; null removes ----
    virtual bool SetRowDefaultCell(ULONG nRow, const CVzGridCell* pCell) = 0;
    virtual bool SetColumnDefaultCell(ULONG nColumn, const CVzGridCell* pCell) = 0;
    virtual void ClearRowDefaultCells() = 0;
    virtual void ClearColumnDefaultCells() = 0;
    virtual CVzGridCell* GetRowDefaultCell(ULONG nRow) const = 0;
    virtual CVzGridCell* GetColumnDefaultCell(ULONG nColumn) const = 0;

    // ---- Cells ----
    // The stored cell; a missing one is made of the class, else (bUseDefault) cloned from the column
    // (bColumnDefault) or row default, and stored; else null. Null outside the table.
    virtual CVzGridCell* LookupCell(ULONG nColumn, ULONG nRow, CRuntimeClass* pClass, bool bUseDefault,
                                    bool bColumnDefault) = 0;
    // bColumns names which index is a view index to a mapping provider.
    virtual CVzGridCell* LookupCellWithDefaults(ULONG nColumn, ULONG nRow, bool bColumns);
    // Fills (pCell given) or clears (null) a block; *pnChanged counts the cells touched.
    virtual bool FillCellBlock(ULONG nColumn, ULONG nRow, ULONG nColumns, ULONG nRows,
                               const CVzGridCell* pCell, bool bReplace, CRuntimeClass* pClass,
                               bool bUseDefault, bool bColumnDefault, ULONG* pnChanged = nullptr) = 0;
    // The outer lines in front of the inner ones. Stored as given; the grid moves lines itself, so
    // the providers here answer false.
    virtual bool SetOuterCellReserve(ULONG nOuterColumns, ULONG nOuterRows) = 0;
    virtual void GetOuterCellReserve(ULONG* pnOuterColumns, ULONG* pnOuterRows) const = 0;

    // ---- Virtual mode: a provider that loads lazily answers these; the stored ones have all ----
    virtual bool OnShownRangeChanged(const CRect& rcOld, const CRect& rcNew);
    virtual bool IsAtFirstShownItem(bool bHorizontal) const { return IsFirstItemLoaded(bHorizontal); }
    virtual bool IsFirstItemLoaded(bool bHorizontal) const;
    virtual bool IsAtLastShownItem(bool bHorizontal) const { return IsLastItemLoaded(bHorizontal); }
    virtual bool IsLastItemLoaded(bool bHorizontal) const;
    virtual ULONG GetScrollColumnTotal() const { return GetColumnTotal(); }
    virtual ULONG GetScrollRowTotal() const { return GetRowTotal(); }

    // ---- Icon and font lists (CVzGDPI, CVzGDPF) ----
    virtual int GetIconCount() const = 0;
    virtual CVzCmdIcon* GetIcon(int nIndex) const = 0;
    virtual int AddIcon(CVzCmdIcon* pIcon, int nPosition, bool bCopy) = 0;
    virtual int DeleteIcons(int nPosition, int nCount) = 0;
    virtual int GetFontCount() const = 0;
    virtual HFONT GetFont(int nIndex) const = 0;
    virtual int AddFont(HFONT hFont, int nPosition, bool bCopy) = 0;
    virtual int DeleteFonts(int nPosition, int nCount) = 0;

    // ---- Sorting and moving whole columns (bColumns) or rows ----
    virtual bool ResortBySortOrder(bool bColumns, IDataProviderEvents* pEvents);
    virtual bool ApplySortOrder(const CVzGridDataSortOrder& order, bool bColumns,
                                IDataProviderEvents* pEvents);
    virtual bool CopySortOrder(CVzGridDataSortOrder& order, bool bColumns) const;
    virtual bool SeriesMove(bool bColumns, ULONG nFrom, ULONG nTo, IDataProviderEvents* pEvents);
    virtual bool ExchangeSeries(ULONG nFirst, ULONG nSecond, ULONG& nSwapCounter,
                                IDataProviderEvents* pEvents, bool bColumns);

    // Calls the callback for every cell of the ranges, in range order, row by row.
    virtual bool WalkCells(const GridRangeSet& ranges, IDataProviderForEachCallBack* pCallBack, LPARAM lParam,
                           ULONG* pnVisit, ULONG* pnColumn, ULONG* pnRow, CRuntimeClass* pClass,
                           bool bUseDefault, bool bColumnDefault);

    // ---- Joined blocks: a provider with a join manager has it follow the structural changes ----
    virtual CVzGridJoinManager* GetJoinManager() const { return nullptr; }
    virtual void OnJoinSet(ULONG, ULONG, ULONG, ULONG) {}
    virtual void OnJoinRemoved(ULONG, ULONG, ULONG, ULONG) {}
    virtual void OnJoinMoved(ULONG, ULONG, ULONG, ULONG, ULONG, ULONG) {}
    virtual void OnJoinResized(ULONG, ULONG, ULONG, ULONG, ULONG, ULONG) {}

protected:
    CVzGridDataProvider() = default;

    // A new cell for an empty position: of the class when given, else a clone of the default; it is
    // attached to this provider. Null when neither applies or the memory is not given.
    CVzGridCell* MakeCell(CRuntimeClass* pClass, const CVzGridCell* pDefault, IMalloc* pCellAllocator);
};
