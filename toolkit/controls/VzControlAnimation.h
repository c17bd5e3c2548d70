// The animated state changes the themed controls share: a change wrapped in the capture pair of the
// control's animation client, and the reset after a size change or a new attachment.
#pragma once

#include "toolkit/core/animation/VzAnimationSingleton.h"

namespace VzControlAnimation {

// Stops the animation, drops both captured looks and takes the window's client rectangle as the area.
void Reset(CVzAnimationSingleton& element, HWND hWnd);

// Captures the look before the change, makes the change, captures the look after it and starts the
// animation of the type; a blocked client or a hidden window just changes.
template <class Change> void AnimateChange(CVzAnimationClient& client, HWND hWnd, int nType, Change change)
{
    const bool animate = !client.IsAnimationBlocked() && hWnd && ::IsWindowVisible(hWnd);
    if (animate) {
        client.LockAnimation();
        client.AnimationCaptureFromSiteWindow(false, nType);
    }
    change();
    if (animate) {
        client.AnimationCaptureFromSiteWindow(true, nType);
        client.UnlockAnimation();
    }
}

} // namespace VzControlAnimation
