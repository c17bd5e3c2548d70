/*
 * Shifts the ranges by the provider's outer line counts for the walk, then shifts each reported
 * cell back before its visit.
 */
#include "toolkit/grid/windows/VzGridWndForEach.h"

CVzGridWnd::for_each_abstract_t::for_each_abstract_t(CVzGridWnd& grid, const GridRangeSet& ranges)
    : m_grid(grid), m_pProvider(grid.GetDataProvider()), m_providerRanges(ranges), m_ranges(ranges)
{
    if (m_pProvider)
        m_pProvider->GetOuterCellReserve(&m_nOuterColumns, &m_nOuterRows);
    m_providerRanges.Offset((int)m_nOuterColumns, (int)m_nOuterRows);
}

bool CVzGridWnd::for_each_abstract_t::Run()
{
    return m_pProvider && m_pProvider->WalkCells(m_providerRanges, this, 0, nullptr, nullptr, nullptr, nullptr,
                                                 false, false);
}

bool CVzGridWnd::for_each_abstract_t::OnCell(LPARAM, CVzGridCell* pCell, ULONG nVisit, ULONG nColumn, ULONG nRow,
                                             const GridRangeSet&)
{
    // Stored before the visit, so the getters already answer for this cell inside OnVisit.
    m_nVisit = nVisit;
    // With 2 outer columns, provider column 2 becomes 0 and column 1 wraps to -1.
    m_nColumn = int(nColumn - m_nOuterColumns);
    m_nRow = int(nRow - m_nOuterRows);
    return OnVisit(pCell, nVisit, m_nColumn, m_nRow, m_ranges);
}
