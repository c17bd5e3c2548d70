// The message rules of the report grid's local column-drag loops (the group area's buttons and the
// column chooser's rows): which message tracks the drag, which is swallowed, which ends it with or
// without a drop, and which passes on.
#pragma once

#include "framework/include/afxwin.h"

namespace VzReportGridDragLoop {

enum class Step
{
    kTrack,  // a mouse move over the dragging window: follow it
    kIgnore, // swallowed (Shift and Ctrl, the wheel over the window)
    kPump,   // dispatched, the loop goes on
    kRelease,// the left button came up
    kCancel, // ends: without a drop in the press phase and for keys; a drop in the drag phase otherwise
};

// What the loop of the window hWnd does with the message; bDragging selects the drag phase. bDispatch
// tells whether an ending message is still dispatched.
Step Classify(const MSG& msg, HWND hWnd, bool bDragging, bool& bDispatch);

// True when an ending message drops the column at the current target (the drag phase, not a key).
bool EndsWithDrop(const MSG& msg, bool bDragging);

} // namespace VzReportGridDragLoop
