// CVzNcFrameWatchMDIMF: the themed frame's watch over MDI frames. Only its registered message exists in
// this system; no window sends or handles it.
#pragma once

#include "framework/include/afxwin.h"

class CVzNcFrameWatchMDIMF
{
public:
    // "CVzNcFrameWatchMDIMF::g_nMsgSurface", registered at start-up.
    static const UINT g_nMsgSurface;
};
