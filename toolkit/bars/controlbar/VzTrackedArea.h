// The inverted feedback of the bars' tracking modes: the resize trackers' bands and the drag outline,
// drawn with the halftone brush into a window DC so that drawing the same area twice removes it. The
// bar's frame is offered each drawing first ("CVzControlBar::g_nMsgDrawTrackedArea") and may draw it
// itself.
#pragma once

#include "framework/include/afxwin.h"

class CVzControlBar;

namespace VzTrackedArea {
// The styles: the whole rectangle, a frame of the window-frame thickness, or that frame shaped as a
// tab group (a body above a strip with one tab).
enum Style
{
    kWhole = 0,
    kFrame = 2,
    kTabFrame = 3
};

// What the frame is offered (the message's wParam): the bar, the window DC with the area in its
// coordinates, the style and whether the drawing removes the feedback. A frame that draws the feedback
// itself sets kDrawn, and the toolkit draws nothing.
struct Record
{
    static constexpr BYTE kDrawn = 0x02;
    CVzControlBar* m_pBar = nullptr;
    HDC m_hDC = nullptr;
    int m_nStyle = kWhole;
    CRect m_rcArea;
    bool m_bErase = false;
    BYTE m_nFlags = 0;
};

// Inverts the area of rcScreen in hWnd's window DC (the desktop when hWnd is null), unless the bar's
// frame draws it; bTabAtRight puts a tab frame's tab at the right end.
void Invert(CVzControlBar* pBar, HWND hWnd, CRect rcScreen, int nStyle, bool bErase, bool bTabAtRight = false);
} // namespace VzTrackedArea
