// A tool bar's row placement in an outer dock bar: its rank in the row, the place the user gave it and
// the length it wants back in horizontal and in vertical rows. The outer dock bar fills it in and
// honours it, so that a row squeezed by a narrow frame comes back as the user left it.
#pragma once

#include "framework/include/afxwin.h"

struct VzToolBarRectRecord
{
    // Rank in the row: 1 takes its place first; 0 none yet (the record counts as empty).
    int nOrder = 0;
    // Where the user put the bar (dock bar client coordinates); empty: nowhere yet.
    CRect rcRemembered = CRect(0, 0, 0, 0);
    // The length the bar takes back when a squeezed row has room again; 0: none yet.
    int nLengthHorz = 0;
    int nLengthVert = 0;
    // Set while the record holds what it was made or reset with; cleared once a dock bar fills it in.
    bool bDefault = true;

    int& RememberedLength(bool bHorz) { return bHorz ? nLengthHorz : nLengthVert; }
};
