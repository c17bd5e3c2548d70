// Flushing pending paint messages, so that windows just shown, moved or resized are on the screen
// before a lengthy step (the animation pump among the callers).
#include "toolkit/paint/VzPaintManager.h"

namespace {

// Dispatches every pending message of one kind; answers how many. A peek answers a waiting WM_QUIT
// whatever kind it asks for: the quit stays queued for the message loop, and ends the passing.
int PassMessages(HWND hWnd, UINT nMessage)
{
    int count = 0;
    MSG msg;
    while (::PeekMessageW(&msg, hWnd, nMessage, nMessage, PM_NOREMOVE) && msg.message == nMessage &&
           ::PeekMessageW(&msg, hWnd, nMessage, nMessage, PM_REMOVE)) {
        ::DispatchMessageW(&msg);
        ++count;
        // A window that leaves its update region invalid gets WM_PAINT again at once; passing it on
        // would never end.
        if (nMessage == WM_PAINT && msg.hwnd && ::GetUpdateRect(msg.hwnd, nullptr, FALSE))
            break;
    }
    return count;
}

} // namespace

int CVzPaintManager::stat_PassPaintMessages(HWND hWnd, bool bNcPaint, bool bEraseBkgnd, bool bPaint)
{
    int count = 0;
    if (bNcPaint)
        count += PassMessages(hWnd, WM_NCPAINT);
    if (bEraseBkgnd)
        count += PassMessages(hWnd, WM_ERASEBKGND);
    if (bPaint)
        count += PassMessages(hWnd, WM_PAINT);
    return count;
}

int CVzPaintManager::stat_PassPaintMessagesAll(bool bNcPaint, bool bEraseBkgnd, bool bPaint)
{
    return stat_PassPaintMessages(nullptr, bNcPaint, bEraseBkgnd, bPaint);
}
