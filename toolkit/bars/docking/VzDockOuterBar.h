// The frame's outer dock bar (circle 0), one per side, put in place of the framework's dock bars when
// the toolkit enables docking on a frame. It holds the fixed-size bars (tool bars, the menu bar, panel
// bars) in rows that wrap when they no longer fit; the paint manager's holder recognises a frame's dock
// bars by its run-time class.
#pragma once

#include "toolkit/bars/docking/VzDockBar.h"

class CVzDockOuterBar : public CVzDockBar
{
    DECLARE_DYNCREATE(CVzDockOuterBar)
public:
    CVzDockOuterBar() : CVzDockBar(0) {}
};
