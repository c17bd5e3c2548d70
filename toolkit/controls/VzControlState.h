// Conditions the themed controls share before they show a hover look or take the mouse.
#pragma once

#include "framework/include/afxwin.h"

namespace VzControlState {

// Hover and press looks follow the mouse only over a visible, enabled control whose window tree is
// the active one, and only while no toolkit pop-up menu is open.
bool CanTrackMouse(const CWnd* pWnd);
// The control and every ancestor up to its top-level window are visible and enabled.
bool IsReachable(const CWnd* pWnd);

} // namespace VzControlState
