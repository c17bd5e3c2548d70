/*
 * Holds the last requested location until the posted message makes the control collect it.
 */
#include "toolkit/shell/messages/VzShellDelayFocus.h"

#include "toolkit/shell/base/VzShellBase.h"

bool CVzShellDelayFocus::Request(HWND hWnd, LPCITEMIDLIST pidl)
{
    // With nothing pending, a null list counts as equal and ends here too.
    if (m_pidlPending.IsEqual(pidl) || hWnd == NULL || !::IsWindow(hWnd))
        return false;
    RemovePendingPosts(hWnd);
    m_pidlPending = pidl;
    return ::PostMessageW(hWnd, CVzShellBase::g_nMsgDelayFocusPIDL, 0, 0) != FALSE;
}

bool CVzShellDelayFocus::Take(CVzPIDL& pidlTarget)
{
    if (m_pidlPending.IsEmpty())
        return false;
    // Ownership passes without a copy, and a second Take fails until another Request.
    pidlTarget.Attach(m_pidlPending.Detach());
    return true;
}

void CVzShellDelayFocus::Withdraw(HWND hWnd)
{
    RemovePendingPosts(hWnd);
    m_pidlPending.Empty();
}

void CVzShellDelayFocus::RemovePendingPosts(HWND hWnd)
{
    MSG msg;
    const UINT nMsg = CVzShellBase::g_nMsgDelayFocusPIDL;
    while (::PeekMessageW(&msg, hWnd, nMsg, nMsg, PM_NOREMOVE))
        ::PeekMessageW(&msg, hWnd, nMsg, nMsg, PM_REMOVE);
}
