// CVzAnimationSite::AnimationHookSink: the site's hook on its own window, which hands the window's
// animation timers to the site before the window sees them.
#include "toolkit/core/animation/VzAnimationSite.h"

CVzAnimationSite::AnimationHookSink::AnimationHookSink(CVzAnimationSite* pSite)
    : CVzHookSink(true), m_pSite(pSite)
{
    m_nHookSinkFlags &= ~kDetailedDispatch;
    AttachToSiteWindow(false);
}

CVzAnimationSite::AnimationHookSink::~AnimationHookSink()
{
    DetachFromSite();
}

bool CVzAnimationSite::AnimationHookSink::AttachToSiteWindow(bool bHook)
{
    const HWND hWnd = m_pSite ? m_pSite->GetAnimationSiteWindow() : nullptr;
    if (!hWnd)
        return false;
    if (bHook)
        m_nHookSinkFlags |= kDetailedDispatch;
    else
        m_nHookSinkFlags &= ~kDetailedDispatch;
    if (bHook)
        SetupHookWndSink(hWnd, false, false);
    m_pSite->OnAnimationHookAttached();
    return true;
}

// Leaving the chains here is what makes unhooking the site real: a sink left on the window would
// keep taking its timers.
void CVzAnimationSite::AnimationHookSink::DetachFromSite()
{
    RemoveAllWndHooks();
    if (m_pSite)
        m_pSite->OnAnimationHookDetached();
}

void CVzAnimationSite::AnimationHookSink::SetSite(CVzAnimationSite* pSite, bool bHook)
{
    if (pSite == m_pSite)
        return;
    DetachFromSite();
    m_pSite = pSite;
    AttachToSiteWindow(bHook);
}

bool CVzAnimationSite::AnimationHookSink::OnHookWndMsg(LRESULT& lResult, HWND hWndHooked, UINT nMessage,
                                                       WPARAM& wParam, LPARAM& lParam)
{
    if (m_pSite && hWndHooked == m_pSite->GetAnimationSiteWindow()) {
        if (nMessage == WM_DESTROY || nMessage == WM_NCDESTROY)
            DetachFromSite();
        else if (m_pSite->FilterAnimationTimerMessage(lResult, hWndHooked, nMessage, wParam, lParam))
            return true;
    }
    return CVzHookSink::OnHookWndMsg(lResult, hWndHooked, nMessage, wParam, lParam);
}
