// Draws the track and thumb of a window's own (non-client) scroll bar with the parts the system draws
// them with through the visual styles, into the window's back buffer over the bar's pixels on the
// screen, then back in one copy. The system draws each part's image straight to the window, and each
// such transparent copy asks the window system for the display's colour depth (three round trips, about
// forty times a draw); into a memory bitmap none is asked. A scroll window draws a bar here when only
// its thumb moved; any bar state but the plain one (a part pressed or under the pointer, the bar
// disabled or tracked) is left to the system.
#pragma once

#include "framework/include/afxwin.h"

#include <uxtheme.h>

class CVzBackBuffer;

class CVzOwnScrollBarPaint
{
public:
    CVzOwnScrollBarPaint() = default;
    CVzOwnScrollBarPaint(const CVzOwnScrollBarPaint&) = delete;
    CVzOwnScrollBarPaint& operator=(const CVzOwnScrollBarPaint&) = delete;
    ~CVzOwnScrollBarPaint() { CloseTheme(); }

    // Draws the bar nBar (SB_HORZ, SB_VERT) of the window between its arrows, as info (the bar's look
    // now) places it; false, having drawn nothing, when the system must draw it: no visual styles for
    // the frame, a state other than the plain one, or the buffer in use.
    bool DrawInterior(HWND hWnd, int nBar, const SCROLLBARINFO& info, CVzBackBuffer& buffer);
    // Closes the theme data kept open between draws (the theme changed, or the window ends).
    void CloseTheme();

private:
    HTHEME Theme();

    HTHEME m_hTheme = nullptr;
};
