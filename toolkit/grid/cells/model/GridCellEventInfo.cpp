#include "toolkit/grid/cells/model/GridCellEventInfo.h"

GridCellEventInfo* GridCellEventInfo::g_pCurrent = nullptr;

GridCellEventInfo::GridCellEventInfo(CVzGridCell* pCellIn, CVzGridWnd* pGridIn, int nEventIn,
                                     const CRect& rcButtonIn, const CRect& rcCellIn)
    : pCell(pCellIn), pGrid(pGridIn), nEvent(nEventIn), rcButton(rcButtonIn), rcCell(rcCellIn),
      m_pPrevious(g_pCurrent)
{
    g_pCurrent = this;
}

GridCellEventInfo::~GridCellEventInfo()
{
    // A record made while another lived gives the pointer back to it.
    if (g_pCurrent == this)
        g_pCurrent = m_pPrevious;
}
