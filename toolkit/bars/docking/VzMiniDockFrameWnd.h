// The floating frame of toolkit bars: the framework's mini dock frame, chosen by the toolkit's docking
// set-up. The paint manager's holder finds it by its run-time class to look past a floating bar to its
// owning frame, and it names the bar it carries.
#pragma once

#include "framework/include/afxext.h"

class CVzControlBar;

class CVzMiniDockFrameWnd : public CMiniDockFrameWnd
{
    DECLARE_DYNCREATE(CVzMiniDockFrameWnd)
public:
    // The toolkit bar floating in this frame: the first child of its dock bar (the frame's first child),
    // null when that is no toolkit bar.
    CVzControlBar* GetFloatingVzBar() const;
};
