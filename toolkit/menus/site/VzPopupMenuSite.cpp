// CVzPopupMenuSite: the tracking state, installing and removing the hooks, closing everything and the
// fading root menus. The hooks themselves are in VzPopupMenuSiteHooks.cpp.
//
// Sections: state, hooks, closing, destruction.
#include "toolkit/menus/site/VzPopupMenuSite.h"

#include "toolkit/menus/site/VzMenuBarsLink.h"
#include "toolkit/menus/site/VzPopupMenuLiveList.h"
#include "toolkit/menus/model/VzPopupMenuWnd.h"

CVzPopupMenuSite::ClockProc CVzPopupMenuSite::g_pfnClock = ::GetTickCount;

CVzPopupMenuSite& CVzPopupMenuWnd::GetSite()
{
    static CVzPopupMenuSite site;
    return site;
}

// ---- State ----

bool CVzPopupMenuSite::IsTopMenu(const CVzPopupMenuWnd* pMenu) const
{
    if (!pMenu || !pMenu->GetSafeHwnd())
        return false;
    if (pMenu == m_pTopMenu)
        return true;
    return !m_pTopMenu && (pMenu->GetTrackFlags() & CVzPopupMenuWnd::TPMX_STANDALONE);
}

void CVzPopupMenuSite::SetCapturedMenu(CVzPopupMenuWnd* pMenu)
{
    if (m_pTopMenu)
        m_pCapturedMenu = pMenu;
}

void CVzPopupMenuSite::SetShownMenu(CVzPopupMenuWnd* pMenu)
{
    if (m_pTopMenu)
        m_pShownMenu = pMenu;
}

bool CVzPopupMenuSite::IsFadingMenu(const CVzPopupMenuWnd* pMenu) const
{
    return m_fadingMenus.count(const_cast<CVzPopupMenuWnd*>(pMenu)) != 0;
}

void CVzPopupMenuSite::SetTopMenu(CVzPopupMenuWnd* pMenu)
{
    if (pMenu == m_pTopMenu)
        return;
    if (m_pTopMenu)
        CloseAll();
    if (!pMenu)
        return;
    m_pTopMenu = pMenu;
    SetHooks(true);
    CVzMenuBarsLink::NotifyTopMenuChanged();
}

// ---- Hooks ----

bool CVzPopupMenuSite::SetHooks(bool bInstall)
{
    if (!bInstall) {
        if (m_hMouseHook)
            ::UnhookWindowsHookEx(m_hMouseHook);
        if (m_hKeyboardHook)
            ::UnhookWindowsHookEx(m_hKeyboardHook);
        m_hMouseHook = m_hKeyboardHook = nullptr;
        return true;
    }
    const DWORD dwThread = ::GetCurrentThreadId();
    if (!m_hMouseHook)
        m_hMouseHook = ::SetWindowsHookExW(WH_MOUSE, MouseHookProc, nullptr, dwThread);
    if (!m_hKeyboardHook)
        m_hKeyboardHook = ::SetWindowsHookExW(WH_KEYBOARD, KeyboardHookProc, nullptr, dwThread);
    return m_hMouseHook && m_hKeyboardHook;
}

// ---- Closing ----

void CVzPopupMenuSite::CloseAll()
{
    // The tool bars' current menu button stays only while the cursor is still on it beside a separate menu.
    POINT ptCursor = {};
    if (!m_pTopMenu || (m_pTopMenu->GetPlacementFlags() & CVzPopupBaseWnd::kPlacementCombined) ||
        !::GetCursorPos(&ptCursor) || !CVzMenuBarsLink::IsMenuButtonAt(ptCursor))
        CVzMenuBarsLink::ClearMenuButton();
    DestroyTipWnd();
    if (m_bClosing)
        return;
    m_bClosing = true;
    m_pCapturedMenu = m_pShownMenu = nullptr;
    m_pnCmdResult = nullptr;
    SetHooks(false);
    CVzPopupMenuWnd* pTop = m_pTopMenu;
    // A top menu that fades out is left alive: its last fade step destroys it.
    if (pTop && !pTop->IsFadeOutWanted()) {
        pTop->ItemRemove(-1);
        if (pTop->GetSafeHwnd()) {
            pTop->ShowStatusPrompt(CVzPopupMenuWnd::kIdlePromptId);
            pTop->DestroyWindow();
        }
        delete pTop;
    } else if (pTop && pTop->GetSafeHwnd() && !IsFadingMenu(pTop)) {
        // Closed from outside (no item chosen, no click elsewhere), the menu has not begun its fade:
        // it begins now. Left as it was, the menu would stay on the screen with no one to end it.
        pTop->DestroyWindow();
    }
    m_pTopMenu = nullptr;
    m_bClosing = false;
}

void CVzPopupMenuSite::ForgetTopMenu()
{
    m_pTopMenu = m_pCapturedMenu = m_pShownMenu = nullptr;
    m_pnCmdResult = nullptr;
    SetHooks(false);
}

// ---- Destruction ----

CVzPopupMenuSite::~CVzPopupMenuSite()
{
    CloseAll();
    const auto fading = m_fadingMenus;
    m_fadingMenus.clear();
    for (const auto& entry : fading) {
        CVzPopupMenuWnd* pMenu = entry.first;
        if (!VzPopupMenuLiveList::Contains(pMenu))
            continue;
        pMenu->m_bFading = false;
        pMenu->SetTrackFlags(pMenu->GetTrackFlags() | CVzPopupMenuWnd::TPMX_CLOSING);
        if (pMenu->GetSafeHwnd())
            pMenu->DestroyWindow();
        pMenu->ItemRemove(-1);
        // Menus of their own owners are deleted by those owners.
        if (!(pMenu->GetTrackFlags() & (CVzPopupMenuWnd::TPMX_STANDALONE | CVzPopupMenuWnd::TPMX_CUSTOMIZE_MODE)))
            delete pMenu;
    }
    DestroyTipWnd();
}
