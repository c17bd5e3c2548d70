/*
 * Decides from the window states whether a control may follow the mouse or take a click. Both
 * tests answer false for a null pointer or a control without a window.
 */
#include "toolkit/controls/VzControlState.h"

#include "toolkit/menus/model/VzPopupMenuWnd.h"

namespace VzControlState {

bool CanTrackMouse(const CWnd* pWnd)
{
    const HWND hWnd = pWnd ? pWnd->GetSafeHwnd() : nullptr;
    if (!hWnd || !::IsWindowVisible(hWnd) || !::IsWindowEnabled(hWnd) ||
        CVzPopupMenuWnd::stat_IsTopMenuOpen())
        return false;
    const HWND hActive = ::GetActiveWindow();
    // Comparing root owners lets a control in a frame keep tracking while a window owned by that
    // frame is the active one.
    return hActive && ::GetAncestor(hActive, GA_ROOTOWNER) == ::GetAncestor(hWnd, GA_ROOTOWNER);
}

bool IsReachable(const CWnd* pWnd)
{
    for (HWND hWnd = pWnd ? pWnd->GetSafeHwnd() : nullptr; hWnd; hWnd = ::GetParent(hWnd)) {
        if (!::IsWindowVisible(hWnd) || !::IsWindowEnabled(hWnd))
            return false;
        // For a window that is not a child GetParent returns the owner, whose state must not
        // count, so the walk ends here.
        if (!(::GetWindowLongW(hWnd, GWL_STYLE) & WS_CHILD))
            break;
    }
    return pWnd && pWnd->GetSafeHwnd();
}

} // namespace VzControlState
