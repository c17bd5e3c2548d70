// The frame's menu bar. So far only its run-time class exists, by which the themes give the buttons of
// a menu bar their own look; the bar itself is built with the command bars.
#pragma once

#include <afxwin.h>

class CVzMenuControlBar : public CWnd
{
    DECLARE_DYNCREATE(CVzMenuControlBar)
};
