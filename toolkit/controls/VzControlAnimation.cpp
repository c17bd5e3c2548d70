/*
 * Stops a control's animation before dropping its captured images, then takes the new area only if
 * there is a window.
 */
#include "toolkit/controls/VzControlAnimation.h"

namespace VzControlAnimation {

void Reset(CVzAnimationSingleton& element, HWND hWnd)
{
    element.StopAnimation(&element);
    element.EmptyStateImages();
    if (hWnd) {
        RECT rcClient;
        ::GetClientRect(hWnd, &rcClient);
        element.SetAnimationRect(&rcClient);
    }
}

} // namespace VzControlAnimation
