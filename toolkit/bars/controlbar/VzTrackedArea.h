// The inverted feedback of the bars' tracking modes: the resize trackers' bands and the drag outline,
// drawn with the halftone brush into a window DC so that drawing the same area twice removes it.
#pragma once

#include "framework/include/afxwin.h"

namespace VzTrackedArea {
// The styles: the whole rectangle, a frame of the window-frame thickness, or that frame shaped as a
// tab group (a body above a strip with one tab).
enum Style
{
    kWhole = 0,
    kFrame = 2,
    kTabFrame = 3
};
// Inverts the area of rcScreen in hWnd's window DC (the desktop when hWnd is null); bTabAtRight puts a
// tab frame's tab at the right end.
void Invert(HWND hWnd, CRect rcScreen, int nStyle, bool bTabAtRight = false);
} // namespace VzTrackedArea
