// Hook-spy mode of the toolkit scroll bar: a bar hosted beside a top-level control (a dropped list that
// holds the mouse capture) cannot take the capture itself, so the thread's mouse messages are watched
// and those over the bar, or all moves while the bar holds its capture flag, are handed to it.
#include "toolkit/grid/scroll/VzScrollBar.h"

namespace {

bool IsNonClientButton(UINT message)
{
    return message >= WM_NCLBUTTONDOWN && message <= WM_NCMBUTTONDBLCLK;
}

bool IsClientButton(UINT message)
{
    return message >= WM_LBUTTONDOWN && message <= WM_MBUTTONDBLCLK;
}

} // namespace

bool CVzScrollBar::IsHookSpyActive() const
{
    return (m_dwBarOptions & kOptionHookSpy) && IsToolkitDrawn() && m_hWnd && ::IsWindowVisible(m_hWnd) &&
           ::IsWindowEnabled(m_hWnd);
}

// The record's point is in the client coordinates of the window the message was meant for.
bool CVzScrollBar::OnHookSpyMouseMoveMsg(MSG& msg)
{
    if (!IsHookSpyActive() || msg.hwnd == m_hWnd || !::IsWindow(msg.hwnd))
        return false;
    POINT point = msg.pt;
    ::MapWindowPoints(msg.hwnd, m_hWnd, &point, 1);
    CRect rcClient;
    GetClientRect(rcClient);
    if (!rcClient.PtInRect(point) && !(m_dwBarOptions & kOptionHasCapture))
        return false;
    // The bar sees the cursor leave only while it holds the capture flag.
    if (rcClient.PtInRect(point))
        m_dwBarOptions |= kOptionHasCapture;
    SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(WORD(point.x), WORD(point.y)));
    return true;
}

bool CVzScrollBar::OnHookSpyMouseClickMsg(MSG& msg)
{
    UINT message = msg.message;
    if (IsNonClientButton(message))
        message = message - WM_NCLBUTTONDOWN + WM_LBUTTONDOWN;
    else if (!IsClientButton(message) || msg.hwnd == m_hWnd)
        return false;
    if (!IsHookSpyActive() || !::IsWindow(msg.hwnd))
        return false;
    POINT point = msg.pt;
    ::MapWindowPoints(msg.hwnd, m_hWnd, &point, 1);
    CRect rcClient;
    GetClientRect(rcClient);
    if (!rcClient.PtInRect(point))
        return false;
    // A press runs a message loop of its own, which must not run inside the hook: the message waits
    // in the queue, and the window it was meant for never sees it.
    PostMessage(message, 0, MAKELPARAM(WORD(point.x), WORD(point.y)));
    return true;
}
