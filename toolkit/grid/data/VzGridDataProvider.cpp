// CVzGridDataProvider: the shared behaviour of every provider: default lookups, the virtual-mode
// answers of stored data, the refusals of providers that cannot sort, and the range walk.
#include "toolkit/grid/data/VzGridDataProvider.h"

#include "toolkit/grid/cells/model/VzGridCell.h"

IMPLEMENT_DYNAMIC(CVzGridDataProvider, CObject)

CVzGridCell* CVzGridDataProvider::LookupCellWithDefaults(ULONG nColumn, ULONG nRow, bool)
{
    // No class is named and the column default is asked for, so a row default is not used here,
    // and the bColumns hint is ignored.
    return LookupCell(nColumn, nRow, nullptr, true, true);
}

bool CVzGridDataProvider::OnShownRangeChanged(const CRect&, const CRect&)
{
    return true;
}

bool CVzGridDataProvider::IsFirstItemLoaded(bool) const
{
    return true;
}

bool CVzGridDataProvider::IsLastItemLoaded(bool) const
{
    return true;
}

bool CVzGridDataProvider::ResortBySortOrder(bool, IDataProviderEvents*)
{
    return false;
}

bool CVzGridDataProvider::ApplySortOrder(const CVzGridDataSortOrder&, bool, IDataProviderEvents*)
{
    return false;
}

bool CVzGridDataProvider::CopySortOrder(CVzGridDataSortOrder&, bool) const
{
    // The caller's order object is left untouched.
    return false;
}

bool CVzGridDataProvider::SeriesMove(bool, ULONG, ULONG, IDataProviderEvents*)
{
    return false;
}

bool CVzGridDataProvider::ExchangeSeries(ULONG, ULONG, ULONG&, IDataProviderEvents*, bool)
{
    return false;
}

bool CVzGridDataProvider::WalkCells(const GridRangeSet& ranges, IDataProviderForEachCallBack* pCallBack,
                                    LPARAM lParam, ULONG* pnVisit, ULONG* pnColumn, ULONG* pnRow,
                                    CRuntimeClass* pClass, bool bUseDefault, bool bColumnDefault)
{
    // The outputs get their nothing-found values before any early return, so they are set even
    // when the callback is null. Later they hold the last cell handed out, which after a refusing
    // callback is the cell the walk stopped at.
    if (pnVisit)
        *pnVisit = 0;
    if (pnColumn)
        *pnColumn = ULONG(-1);
    if (pnRow)
        *pnRow = ULONG(-1);
    if (!pCallBack)
        return false;
    // The loop below handles a position before it asks for the next, so an empty set must not
    // reach it.
    if (ranges.IsEmpty())
        return true;
    GridRangeSet::CellWalker walker(ranges);
    ULONG nVisit = 0;
    do {
        const CRect& range = ranges.GetAt(walker.m_nRangeIndex);
        // Negative positions name no stored cell; an unnormalised range is skipped the same way.
        if (walker.m_nColumn >= 0 && walker.m_nRow >= 0 && walker.m_nColumn <= range.right &&
            walker.m_nRow <= range.bottom) {
            CVzGridCell* pCell =
                LookupCell(walker.m_nColumn, walker.m_nRow, pClass, bUseDefault, bColumnDefault);
            if (pCell) {
                if (pnVisit)
                    *pnVisit = nVisit;
                if (pnColumn)
                    *pnColumn = walker.m_nColumn;
                if (pnRow)
                    *pnRow = walker.m_nRow;
                if (!pCallBack->OnCell(lParam, pCell, nVisit, walker.m_nColumn, walker.m_nRow, ranges))
                    return false;
            }
        }
        // Counts positions, not cells: over three positions with no cell at the middle one, the
        // callback gets visit numbers 0 and 2.
        nVisit++;
    } while (walker.Next());
    return true;
}

CVzGridCell* CVzGridDataProvider::MakeCell(CRuntimeClass* pClass, const CVzGridCell* pDefault,
                                           IMalloc* pCellAllocator)
{
    CVzGridCell* pCell = nullptr;
    try {
        // The class wins when both are given. Only framework exceptions become a null result;
        // other types pass through to the caller.
        if (pClass)
            pCell = CVzGridCell::stat_InstantiateCell(pClass, pCellAllocator, false);
        else if (pDefault)
            pCell = pDefault->Clone(pCellAllocator);
    } catch (CException* e) {
        e->Delete();
        return nullptr;
    }
    // With neither a class nor a default the pointer is still null here.
    if (pCell)
        pCell->SetDataProvider(this);
    return pCell;
}
