// The process-wide option that brings a floating bar's frame forward as the mouse moves over the bar
// or the frame's non-client area; nothing in the system turns it on. The bars' mouse handling and the
// floating frame ask it.
#pragma once

#include "framework/include/afxwin.h"

namespace VzFloatingFrameForward {
inline bool g_bEnabled = false;
// With the option: the frame comes to the top of the z-order, neither moved, sized nor activated.
void BringForward(CWnd* pFrame);
} // namespace VzFloatingFrameForward
