/*
 * Keeps the live event records as a stack linked through m_pPrevious: construction pushes a
 * record, destruction pops it. Nested pop-ups thus work as long as records end in reverse order.
 */
#include "toolkit/grid/cells/model/GridCellEventInfo.h"

GridCellEventInfo* GridCellEventInfo::g_pCurrent = nullptr;

GridCellEventInfo::GridCellEventInfo(CVzGridCell* pCellIn, int nEventIn, const CRect& rcButtonIn,
                                     const GridCellPlace& place)
    : pCell(pCellIn), pGrid(place.pGrid), nEvent(nEventIn), rcButton(rcButtonIn), rcCell(place.rcCell),
      nShownColumn(place.nShownColumn), nShownRow(place.nShownRow), nColumn(place.nColumn), nRow(place.nRow),
      nColumnType(place.nColumnType), nRowType(place.nRowType), m_pPrevious(g_pCurrent)
{
    // Comes after the initialiser list has saved the former record in m_pPrevious.
    g_pCurrent = this;
}

GridCellEventInfo::~GridCellEventInfo()
{
    // A record made while another lived gives the pointer back to it.
    if (g_pCurrent == this)
        g_pCurrent = m_pPrevious;
}
