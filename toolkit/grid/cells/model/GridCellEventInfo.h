// GridCellEventInfo: the record of one cell pop-up (a drop-down list). Made on the caller's stack, it
// is the process's current record while it lives; the list's callbacks reach the cell through it.
#pragma once

#include "framework/include/afxwin.h"

#include "toolkit/grid/cells/model/GridCellPlace.h"

class CVzGridCell;
class CVzGridWnd;

struct GridCellEventInfo
{
    // Option bits.
    static constexpr BYTE kChosen = 0x1, kFitWidth = 0x2, kFitHeight = 0x4, kAtLeastCellWidth = 0x8,
                          kAtMostCellWidth = 0x10;
    static constexpr int kEventDropDown = 1;
    // Pop-up tracking flags of every cell drop-down (the list's window style).
    static constexpr DWORD kDropDownTrackFlags = 0x50200160;

    // The cell's grid, rectangle and positions come from where the cell stands.
    GridCellEventInfo(CVzGridCell* pCellIn, int nEventIn, const CRect& rcButtonIn, const GridCellPlace& place);
    ~GridCellEventInfo();
    GridCellEventInfo(const GridCellEventInfo&) = delete;
    GridCellEventInfo& operator=(const GridCellEventInfo&) = delete;

    static GridCellEventInfo* stat_GetCurrent() { return g_pCurrent; }

    CVzGridCell* pCell;
    CVzGridWnd* pGrid;
    int nEvent;
    CRect rcButton, rcCell;
    int nShownColumn = -1, nShownRow = -1, nColumn = -1, nRow = -1, nColumnType = 0, nRowType = 0;
    DWORD dwTrackFlags = kDropDownTrackFlags;
    BYTE nOptions = kFitWidth | kFitHeight | kAtLeastCellWidth;
    int nChosen = -1;
    int nNotedSelection = -1;
    int nSelectionAtStart = -1;

private:
    GridCellEventInfo* m_pPrevious;
    static GridCellEventInfo* g_pCurrent;
};
