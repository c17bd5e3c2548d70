/*
 * Shifts the context's origin so that the theme's painting of the whole top-level client area puts
 * the control's own part at the control's corner, then restores the origin.
 */
#include "app/pages/controls/FrameBackground.h"

#include "toolkit/paint/VzPaintManager.h"

bool PaintFrameBackgroundUnder(CWnd& control, CDC& dc)
{
    const HWND root = ::GetAncestor(control.m_hWnd, GA_ROOT);
    CVzPaintManager* paintManager = GetPaintManager();
    if (root == nullptr || paintManager == nullptr)
        return false;
    RECT rcControl = {};
    RECT rcRootClient = {};
    if (!::GetWindowRect(control.m_hWnd, &rcControl) || !::GetClientRect(root, &rcRootClient))
        return false;
    POINT origin = {rcControl.left, rcControl.top};
    ::ScreenToClient(root, &origin);
    RECT rcRootScreen = rcRootClient;
    ::MapWindowPoints(root, nullptr, reinterpret_cast<POINT*>(&rcRootScreen), 2);
    // For a control at (30, 50) in the client area the origin moves by (-30, -50), so that client
    // point lands on the control's (0, 0).
    POINT previous = {};
    ::OffsetViewportOrgEx(dc.m_hDC, -origin.x, -origin.y, &previous);
    const bool painted = paintManager->PaintClientAreaBackground(true, dc, rcRootClient, rcRootScreen);
    ::SetViewportOrgEx(dc.m_hDC, previous.x, previous.y, nullptr);
    return painted;
}
