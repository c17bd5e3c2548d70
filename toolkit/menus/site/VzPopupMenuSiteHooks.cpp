// The thread's mouse and keyboard hooks of the menu site. While a root menu is tracked every mouse and
// keyboard message of the thread passes here first and goes to the innermost open menu; the menu's
// handlers decide whether the message is consumed, passed on, or passed on after the menu acted (a click
// outside closes the menus and still reaches the window under the cursor).
//
// Sections: hook procedures, mouse, keyboard.
#include "toolkit/menus/site/VzPopupMenuSite.h"

#include "toolkit/paint/VzDWM.h"
#include "toolkit/menus/site/VzMenuBarsLink.h"
#include "toolkit/menus/track/VzPopupMenuTearOff.h"
#include "toolkit/menus/tips/VzPopupMenuTipWnd.h"
#include "toolkit/menus/model/VzPopupMenuWnd.h"

#include "framework/include/afxext.h"

namespace {

bool IsButtonMessage(UINT message)
{
    switch (message) {
    case WM_NCLBUTTONDOWN:
    case WM_NCLBUTTONUP:
    case WM_NCRBUTTONDOWN:
    case WM_NCRBUTTONUP:
    case WM_NCMBUTTONDOWN:
    case WM_NCMBUTTONUP:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
        return true;
    default:
        return false;
    }
}

// A double click counts as the press of its button.
UINT PressOfDoubleClick(UINT message)
{
    switch (message) {
    case WM_NCLBUTTONDBLCLK:
        return WM_NCLBUTTONDOWN;
    case WM_NCRBUTTONDBLCLK:
        return WM_NCRBUTTONDOWN;
    case WM_NCMBUTTONDBLCLK:
        return WM_NCMBUTTONDOWN;
    case WM_LBUTTONDBLCLK:
        return WM_LBUTTONDOWN;
    case WM_RBUTTONDBLCLK:
        return WM_RBUTTONDOWN;
    case WM_MBUTTONDBLCLK:
        return WM_MBUTTONDOWN;
    default:
        return 0;
    }
}

bool IsPress(UINT message)
{
    switch (message) {
    case WM_NCLBUTTONDOWN:
    case WM_NCRBUTTONDOWN:
    case WM_NCMBUTTONDOWN:
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
        return true;
    default:
        return false;
    }
}

bool IsMiniFrame(HWND hWnd)
{
    CWnd* pWnd = CWnd::FromHandlePermanent(hWnd);
    return pWnd && pWnd->IsKindOf(RUNTIME_CLASS(CMiniFrameWnd));
}

bool IsCompositionEnabled()
{
    static CVzDWM dwm;
    return dwm.IsCompositionEnabled() != FALSE;
}

// A menu dragged by its gripper runs its own loop, which takes the mouse and the keys itself: handled
// here as well, a release outside the menu would close and delete it under that loop.
bool IsMenuChainResizing(const CVzPopupMenuWnd* pMenu)
{
    for (; pMenu; pMenu = pMenu->GetParentMenu())
        if (pMenu->IsResizing())
            return true;
    return false;
}

// The hit codes the menus report to windows as client moves.
bool IsClientLikeHit(LRESULT nHit)
{
    return nHit == HTNOWHERE || nHit == HTCLIENT || nHit == HTMINBUTTON || nHit == HTMAXBUTTON ||
           nHit == HTCLOSE || nHit == HTHELP;
}

} // namespace

// ---- Hook procedures ----

LRESULT CALLBACK CVzPopupMenuSite::MouseHookProc(int nCode, WPARAM wParam, LPARAM lParam)
{
    CVzPopupMenuSite& site = CVzPopupMenuWnd::GetSite();
    if (nCode == HC_ACTION && lParam &&
        site.OnMouseHook(UINT(wParam), *reinterpret_cast<const MOUSEHOOKSTRUCT*>(lParam)))
        return 1;
    return ::CallNextHookEx(site.m_hMouseHook, nCode, wParam, lParam);
}

LRESULT CALLBACK CVzPopupMenuSite::KeyboardHookProc(int nCode, WPARAM wParam, LPARAM lParam)
{
    CVzPopupMenuSite& site = CVzPopupMenuWnd::GetSite();
    if (nCode == HC_ACTION && site.OnKeyboardHook(wParam, lParam))
        return 1;
    return ::CallNextHookEx(site.m_hKeyboardHook, nCode, wParam, lParam);
}

// ---- Mouse ----

bool CVzPopupMenuSite::OnMouseHook(UINT message, const MOUSEHOOKSTRUCT& data)
{
    // A running tear-off sees the mouse first.
    if (CVzPopupMenuWnd::TEAROFFNOTIFICATON* pTearOff = CVzPopupMenuWnd::g_CurrentTearOff) {
        if (IsButtonMessage(message) && pTearOff->OnHookMouseClick(message))
            return true;
        if (message == WM_MOUSEMOVE && pTearOff->OnHookMouseMove())
            return true;
        if (message == WM_MOUSEWHEEL && pTearOff->OnHookMouseWheel())
            return true;
    }
    if (!m_pTopMenu || m_bClosing)
        return false;
    CVzPopupMenuWnd* pCaptured = GetCapturedMenu();
    if (!pCaptured || !pCaptured->IsAlive())
        return true;
    if (IsMenuChainResizing(pCaptured))
        return false;
    if (const UINT nPress = PressOfDoubleClick(message)) {
        CVzMenuBarsLink::ClearMenuButton();
        message = nPress;
    }
    if (IsButtonMessage(message))
        return OnMouseButtonHook(message, data);
    if (message == WM_MOUSEMOVE) {
        POINT pt = data.pt;
        pCaptured->ScreenToClient(&pt);
        bool bPassOn = false;
        if (!pCaptured->HandleMouseMove(pt.x, pt.y, bPassOn))
            return false;
        HWND hWndUnder = ::WindowFromPoint(data.pt);
        if (hWndUnder && ::GetWindowThreadProcessId(hWndUnder, nullptr) == ::GetCurrentThreadId()) {
            const LRESULT nHit = ::SendMessage(hWndUnder, WM_NCHITTEST, 0, MAKELPARAM(data.pt.x, data.pt.y));
            const bool bClient = IsClientLikeHit(nHit);
            ::SendMessage(hWndUnder, WM_SETCURSOR, reinterpret_cast<WPARAM>(hWndUnder),
                          MAKELPARAM(bClient ? HTCLIENT : nHit, bClient ? WM_MOUSEMOVE : WM_NCMOUSEMOVE));
        }
        return true;
    }
    if (message == WM_MOUSEWHEEL) {
        bool bPassOn = false;
        const bool bHandled = pCaptured->HandleMouseWheel(message, &data, bPassOn);
        return bHandled || !bPassOn;
    }
    return false;
}

bool CVzPopupMenuSite::OnMouseButtonHook(UINT message, const MOUSEHOOKSTRUCT& data)
{
    CVzPopupMenuWnd* pCaptured = GetCapturedMenu();
    const bool bPassSysMenuPress = (pCaptured->GetTrackFlags() & CVzPopupMenuWnd::TPMX_PASS_MOUSE) &&
                                   message == WM_NCLBUTTONDOWN && data.wHitTestCode == HTSYSMENU;
    HWND hWndUnder = ::WindowFromPoint(data.pt);
    if (hWndUnder && message != WM_NCLBUTTONUP) {
        const LRESULT nHit = ::SendMessage(hWndUnder, WM_NCHITTEST, 0, MAKELPARAM(data.pt.x, data.pt.y));
        // A press on a caption moves or drags that window: the menus close and the press goes there.
        if ((nHit == HTCAPTION || nHit == HTSYSMENU) && !IsMiniFrame(hWndUnder) && !IsCompositionEnabled()) {
            pCaptured->SetTrackFlags(pCaptured->GetTrackFlags() | CVzPopupMenuWnd::TPMX_CLOSING);
            CVzMenuBarsLink::ReleasePressedButtons();
            CVzPopupMenuWnd::stat_CloseOpenMenus();
            return false;
        }
    }
    POINT pt = data.pt;
    pCaptured->ScreenToClient(&pt);
    // A press on the button that opened the menu only closes it: passed on, it would open it again.
    // A menu drawn combined with its button covers that button with its own window.
    const bool bOpeningButton = message == WM_LBUTTONDOWN && m_pTopMenu &&
                                ::PtInRect(&m_pTopMenu->GetExcludeArea(), data.pt) &&
                                CVzMenuBarsLink::IsMenuButtonAt(data.pt);
    bool bPassOn = false;
    const bool bHandled = pCaptured->HandleMouseClick(message, pt.x, pt.y, bPassOn);
    if (bHandled && !bOpeningButton)
        return !bPassSysMenuPress;
    if (!bHandled && !bOpeningButton && (bPassOn || bPassSysMenuPress))
        return false;
    // Inside one of the open menus, their tips or their scroll bars: the menus keep the click.
    if (!bOpeningButton && pCaptured->IsAlive() && hWndUnder) {
        for (CVzPopupMenuWnd* pMenu = pCaptured; pMenu; pMenu = pMenu->GetParentMenu()) {
            if (!pMenu->IsAlive())
                continue;
            if (hWndUnder == pMenu->GetSafeHwnd() || ::IsChild(pMenu->GetSafeHwnd(), hWndUnder))
                return true;
            CVzPopupMenuTipWnd* pTip = pMenu->m_pMenuTipWnd;
            if (pTip && pTip->GetSafeHwnd() && hWndUnder == pTip->GetSafeHwnd())
                return true;
        }
    }
    // Outside every open menu: the menus close and the press reaches the window under the cursor.
    CVzPopupMenuWnd* pTop = m_pTopMenu;
    if (!pTop)
        return false;
    pTop->SetDeactivated();
    pTop->CloseMenuTree(false);
    if (IsPress(message) && hWndUnder && !bOpeningButton)
        return false;
    return CVzPopupMenuWnd::g_OptSwallowClosingClick;
}

// ---- Keyboard ----

bool CVzPopupMenuSite::OnKeyboardHook(WPARAM wParam, LPARAM lParam)
{
    if (CVzPopupMenuWnd::g_CurrentTearOff && CVzPopupMenuWnd::g_CurrentTearOff->OnHookKey())
        return true;
    CVzPopupMenuWnd* pCaptured = GetCapturedMenu();
    const bool bRelease = (lParam & 0x80000000) != 0;
    if (!m_pTopMenu || m_bClosing || !pCaptured || !pCaptured->IsAlive()) {
        if (bRelease && CVzPopupMenuWnd::stat_IsModifierKeyDown(lParam) && !CVzMenuBarsLink::IsMenuTracking()) {
            CVzPopupMenuWnd::stat_CloseOpenMenus();
            return false;
        }
        return true;
    }
    if (IsMenuChainResizing(pCaptured))
        return false;
    if (bRelease)
        return true;
    // Held keys race through a menu no faster than the throttle; an in-place edit field is not slowed.
    const DWORD dwNow = g_pfnClock();
    HWND hWndFocus = ::GetFocus();
    HWND hWndFocusParent = hWndFocus ? ::GetParent(hWndFocus) : nullptr;
    CWnd* pFocusParent = hWndFocusParent ? CWnd::FromHandlePermanent(hWndFocusParent) : nullptr;
    const bool bInEdit = pFocusParent && pFocusParent->IsKindOf(RUNTIME_CLASS(CVzPopupMenuWnd));
    if (!bInEdit && dwNow - m_dwLastKeyTime < DWORD(CVzPopupMenuWnd::g_KeyRepeatThrottle))
        return true;
    m_dwLastKeyTime = dwNow;
    bool bPassOn = false;
    if (pCaptured->HandleKeyboard(UINT(wParam), LOWORD(lParam), HIWORD(lParam), bPassOn))
        return true;
    return !bPassOn;
}
