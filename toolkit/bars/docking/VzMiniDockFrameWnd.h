// The floating frame of a bar. So far only its run-time class exists, by which the paint manager's
// holder looks past a floating bar to its owning frame; the frame itself is built with the docking.
#pragma once

#include <afxwin.h>

class CVzMiniDockFrameWnd : public CMiniFrameWnd
{
    DECLARE_DYNCREATE(CVzMiniDockFrameWnd)
};
