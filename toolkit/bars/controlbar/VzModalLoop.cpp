#include "toolkit/bars/controlbar/VzModalLoop.h"

void VzModalLoop::WaitForMessage()
{
    if (CWinThread* pThread = g_bIdleWhileWaiting ? AfxGetThread() : nullptr) {
        // The loop and its callers still hold temporary window objects: the idle sweep must not
        // delete them under their feet; the thread's own idle time sweeps them after the loop.
        AfxLockTempMaps();
        for (LONG nCount = 0; pThread->OnIdle(nCount); ++nCount) {
        }
        AfxUnlockTempMaps(FALSE);
    }
    ::MsgWaitForMultipleObjectsEx(0, nullptr, INFINITE, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
}

bool VzModalLoop::EndsEveryMode(UINT nMsg)
{
    switch (nMsg) {
    case WM_ACTIVATEAPP:
    case WM_CANCELMODE:
    case WM_CONTEXTMENU:
    case WM_NCRBUTTONDOWN:
    case WM_NCRBUTTONUP:
    case WM_NCMBUTTONDOWN:
    case WM_NCMBUTTONUP:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
        return true;
    default:
        return false;
    }
}

void VzModalLoop::PumpPendingMessages()
{
    MSG msg;
    while (::PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE)) {
        if (msg.message == WM_QUIT || !AfxGetThread() || !AfxGetThread()->PumpMessage())
            break;
    }
}
