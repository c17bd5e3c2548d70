// The floating frame of a bar. So far it is found by its run-time class (the paint manager's holder looks
// past a floating bar to its owning frame) and it names the bar it carries; the rest of the frame comes
// with the docking.
#pragma once

#include <afxwin.h>

class CVzControlBar;

class CVzMiniDockFrameWnd : public CMiniFrameWnd
{
    DECLARE_DYNCREATE(CVzMiniDockFrameWnd)
public:
    // The toolkit bar floating in this frame, null when none: the frame holds it directly or in its
    // floating dock bar.
    CVzControlBar* GetFloatingVzBar() const;
};
