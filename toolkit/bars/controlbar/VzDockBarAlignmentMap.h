// The frame's four dock bars in the order every loop over the sides takes them (top, bottom, left,
// right), each with the alignment and border bits a bar takes when it lands there. The set-up of the
// toolkit's dock bars, docking at a side and the drop places all read the sides from here.
#pragma once

#include "framework/include/afxext.h"

struct DockBarAlignment
{
    UINT nDockBarId;
    DWORD dwAlignment;
};

inline constexpr DockBarAlignment DockBarAlignmentMap[] = {
    {AFX_IDW_DOCKBAR_TOP, CBRS_ALIGN_TOP | CBRS_BORDER_BOTTOM},
    {AFX_IDW_DOCKBAR_BOTTOM, CBRS_ALIGN_BOTTOM | CBRS_BORDER_TOP},
    {AFX_IDW_DOCKBAR_LEFT, CBRS_ALIGN_LEFT | CBRS_BORDER_RIGHT},
    {AFX_IDW_DOCKBAR_RIGHT, CBRS_ALIGN_RIGHT | CBRS_BORDER_LEFT},
};

// The bits of the dock bar's side; 0 for any other id (the floating dock bar's among them).
constexpr DWORD LookupDockBarAlignment(UINT nDockBarId)
{
    for (const DockBarAlignment& side : DockBarAlignmentMap)
        if (side.nDockBarId == nDockBarId)
            return side.dwAlignment;
    return 0;
}
