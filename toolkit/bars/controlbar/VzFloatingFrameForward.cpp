/*
 * Raises a frame in the z-order while the option is on; a null or windowless frame is skipped.
 */
#include "toolkit/bars/controlbar/VzFloatingFrameForward.h"

void VzFloatingFrameForward::BringForward(CWnd* pFrame)
{
    if (g_bEnabled && pFrame && pFrame->m_hWnd)
        pFrame->SetWindowPos(&CWnd::wndTop, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}
