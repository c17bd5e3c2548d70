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
// The beside and tab-group places over a candidate bar whose window (a floating one's frame) is
// rcReference: the caption band, the side bands and the tab strip. True when a kind was found. In the
// live drag style a docked candidate offers no bands along its row (the bar moves live along it).
bool ComputeBarBands(CVzControlBar::InternalDraggingState_t& state, CVzControlBar* pCandidate,
                     const CRect& rcReference, CPoint ptScreen, bool bDocked, bool bLive = false);
// The place of a hovered marker of the compass over a bar (kinds 22 to 26, 26 over a tabbed container
// becoming 30); false when the marker's conditions fail, and the bar then stays floating.
bool ComputeBarMarker(CVzControlBar::InternalDraggingState_t& state, int nKind, HWND hWndTarget);
// Over the visible strip of the tabbed container the dragged bar is a tab of: the tab-strip place with
// the insertion index under the cursor, as over any other strip. False elsewhere.
bool ComputeOwnStrip(CVzControlBar::InternalDraggingState_t& state, CVzControlBar* pContainer, CPoint ptScreen);
// The bar the drop relates to for a bar found under the cursor: the tabbed container that shows it,
// else the bar itself.
CVzControlBar* DropTargetOf(CVzControlBar* pBar);
} // namespace VzDragging
