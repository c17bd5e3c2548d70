// What the bars' modal loops (dragging, resizing in rows, resizing a floating frame) share.
#pragma once

#include "framework/include/afxwin.h"

namespace VzModalLoop {
// Whether the loops run the framework's idle processing (command update of the visible bars) before
// each wait, until it reports no more work. Off: nothing in the system turns it on.
inline bool g_bIdleWhileWaiting = false;
// Waits until the thread's queue holds a message. Unlike WaitMessage it also returns for input that
// was already queued (and looked at) before the wait began.
void WaitForMessage();
// The messages that end every tracking mode of a bar, whatever window they are for: the application
// deactivated, cancel mode, a context menu, and the other buttons pressed in either area.
bool EndsEveryMode(UINT nMsg);
// Handles every message queued now, until the queue is empty or a WM_QUIT waits (left queued).
void PumpPendingMessages();
} // namespace VzModalLoop
