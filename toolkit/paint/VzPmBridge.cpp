#include "toolkit/paint/VzPmBridge.h"

void CVzPmBridge::OnPaintManagerChanged(CVzPaintManager* pTheme)
{
    if (pTheme != GetBridgePaintManager())
        return;
    HWND hWnd = GetBridgeWindow();
    if (!hWnd || !::IsWindow(hWnd))
        return;
    // The frame change makes the window recalculate its non-client area for the new theme's metrics.
    ::SetWindowPos(hWnd, nullptr, 0, 0, 0, 0,
                   SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED |
                       SWP_NOOWNERZORDER);
    ::RedrawWindow(hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}
