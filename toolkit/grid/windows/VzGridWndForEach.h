// CVzGridWnd::for_each_abstract_t: the base of the grid's range walkers. It keeps a copy of the range
// set moved into provider coordinates (past the provider's outer lines) and, when run, has the provider
// walk the cells stored there; each cell comes back in grid coordinates to the walker's visit, which
// does the walker's work and answers whether the walk goes on.
#pragma once

#include "toolkit/grid/windows/VzGridWnd.h"

class CVzGridWnd::for_each_abstract_t : public CVzGridDataProvider::IDataProviderForEachCallBack
{
public:
    for_each_abstract_t(CVzGridWnd& grid, const GridRangeSet& ranges);
    virtual ~for_each_abstract_t() = default;
    for_each_abstract_t(const for_each_abstract_t&) = delete;
    for_each_abstract_t& operator=(const for_each_abstract_t&) = delete;

    // Walks the cells; false without a provider or when a visit stopped the walk.
    bool Run();
    // One stored cell of the walk, in grid coordinates; false stops the walk.
    virtual bool OnVisit(CVzGridCell* pCell, ULONG nVisit, int nColumn, int nRow, const GridRangeSet& ranges)
    {
        return true;
    }

    ULONG GetVisit() const { return m_nVisit; }
    int GetColumn() const { return m_nColumn; }
    int GetRow() const { return m_nRow; }

protected:
    bool OnCell(LPARAM lParam, CVzGridCell* pCell, ULONG nVisit, ULONG nColumn, ULONG nRow,
                const GridRangeSet& ranges) final;

    CVzGridWnd& m_grid;
    CVzGridDataProvider* m_pProvider;
    ULONG m_nOuterColumns = 0;
    ULONG m_nOuterRows = 0;
    // The ranges in provider coordinates, and a copy of the caller's (a walker may outlive them).
    GridRangeSet m_providerRanges;
    GridRangeSet m_ranges;
    ULONG m_nVisit = 0;
    int m_nColumn = -1;
    int m_nRow = -1;
};
