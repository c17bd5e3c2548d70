// The frame's outer dock bar, one per side. So far only its run-time class exists, by which the paint
// manager's holder recognises a frame's dock bars; the bar itself is built with the docking.
#pragma once

#include "framework/include/afxwin.h"

class CVzDockOuterBar : public CWnd
{
    DECLARE_DYNCREATE(CVzDockOuterBar)
};
