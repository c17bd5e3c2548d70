// The message rules of the report grid's local column-drag loops (the group area's buttons and the
// column chooser's rows): which message tracks the drag, which is swallowed, which ends it with or
// without a drop, and which passes on. The loops look at the next message without removing it, so a
// message that ends a drag stays in the queue for the windows it was meant for.
#pragma once

#include "framework/include/afxwin.h"

namespace VzReportGridDragLoop {

enum class Step
{
    kTrack,  // a mouse move over the dragging window: follow it (removed)
    kIgnore, // swallowed (Shift and Ctrl, the wheel over the window)
    kPump,   // removed and dispatched, the loop goes on
    kRelease,// the left button came up
    kCancel, // ends: without a drop in the press phase and for keys; a drop in the drag phase otherwise
};

// The next message, looked at without removing it; while the queue is empty the loop waits, running the
// thread's idle work first when the toolkit's modal loops are set to (VzModalLoop::g_bIdleWhileWaiting).
// False for WM_QUIT, which stays in the queue.
bool PeekNext(MSG& msg);

// Takes the message PeekNext answered out of the queue.
void Remove(const MSG& msg);

// What the loop of the window hWnd does with the message; bDragging selects the drag phase. bRemove
// tells whether an ending message is taken out of the queue rather than left there.
Step Classify(const MSG& msg, HWND hWnd, bool bDragging, bool& bRemove);

// True when an ending message drops the column at the current target (the drag phase, not a key).
bool EndsWithDrop(const MSG& msg, bool bDragging);

} // namespace VzReportGridDragLoop
