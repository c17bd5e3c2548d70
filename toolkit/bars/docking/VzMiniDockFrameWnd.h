// The floating frame of a bar. So far it is found by its run-time class (the paint manager's holder looks
// past a floating bar to its owning frame) and it names the bar it carries; the rest of the frame comes
// with the docking.
#pragma once

#include "framework/include/afxwin.h"

class CVzControlBar;

class CVzMiniDockFrameWnd : public CMiniFrameWnd
{
    DECLARE_DYNCREATE(CVzMiniDockFrameWnd)
public:
    // The toolkit bar floating in this frame: the first child of its dock bar (the frame's first child),
    // null when that is no toolkit bar.
    CVzControlBar* GetFloatingVzBar() const;
};
