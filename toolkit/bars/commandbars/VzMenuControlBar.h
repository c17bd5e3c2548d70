// The frame's menu bar: a tool bar whose buttons are the frame menu's items. So far only its run-time
// class exists, by which the themes give the buttons of a menu bar their own look; the bar itself is
// built with the command bars.
#pragma once

#include "VzToolControlBar.h"

class CVzMenuControlBar : public CVzToolControlBar
{
    DECLARE_DYNCREATE(CVzMenuControlBar)
public:
    bool IsMenuBar() const override { return true; }
};
