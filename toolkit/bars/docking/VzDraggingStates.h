// The process-wide drag states of the one docking drag that can run at a time: the drop place shown
// last (previous) and the one computed for the newest cursor position (current). Used by the drag
// loop, the drop-place computation, the drop and the dock markers.
#pragma once

#include "toolkit/bars/controlbar/VzControlBar.h"

namespace VzDragging {
CVzControlBar::InternalDraggingState_t& Previous();
CVzControlBar::InternalDraggingState_t& Current();
// Whether the Ctrl key is held, as of the last message taken from the queue.
bool IsCtrlHeld();
} // namespace VzDragging
