// CVzPopupMenuSite: the one process-wide owner of the menu being tracked. It keeps the root menu, the
// innermost open level that receives input, the place the chosen command goes, the shared tip window and
// the thread's mouse and keyboard hooks, which exist exactly while a root menu is tracked. Menus reach it
// through CVzPopupMenuWnd::GetSite(); it lives on the user-interface thread and is never locked.
#pragma once

#include "framework/include/afxwin.h"

#include <map>

class CVzPopupMenuWnd;
class CVzPopupMenuTipWnd;

class CVzPopupMenuSite
{
public:
    // The clock of the key-repeat throttle; tests replace it.
    using ClockProc = DWORD(WINAPI*)();
    static ClockProc g_pfnClock;

    CVzPopupMenuSite() = default;
    ~CVzPopupMenuSite();
    CVzPopupMenuSite(const CVzPopupMenuSite&) = delete;
    CVzPopupMenuSite& operator=(const CVzPopupMenuSite&) = delete;

    bool HasNoTopMenu() const { return m_pTopMenu == nullptr; }
    CVzPopupMenuWnd* GetTopMenu() const { return m_pTopMenu; }
    // The menu has a window and is the top menu; while nothing is tracked also a standalone menu.
    bool IsTopMenu(const CVzPopupMenuWnd* pMenu) const;
    bool IsClosing() const { return m_bClosing; }
    // Null while no menu is tracked; the setters are ignored then.
    CVzPopupMenuWnd* GetCapturedMenu() const { return m_pTopMenu ? m_pCapturedMenu : nullptr; }
    void SetCapturedMenu(CVzPopupMenuWnd* pMenu);
    CVzPopupMenuWnd* GetShownMenu() const { return m_pTopMenu ? m_pShownMenu : nullptr; }
    void SetShownMenu(CVzPopupMenuWnd* pMenu);
    // The menu whose show animation runs, null when none does.
    CVzPopupMenuWnd* GetAnimatingMenu() const { return m_pAnimatingMenu; }
    void SetAnimatingMenu(CVzPopupMenuWnd* pMenu) { m_pAnimatingMenu = pMenu; }
    UINT* GetCmdResultPtr() const { return m_pnCmdResult; }
    void SetCmdResultPtr(UINT* pnResult) { m_pnCmdResult = pnResult; }

    // Closes another top menu first; a non-null menu becomes the top menu and the hooks go in.
    void SetTopMenu(CVzPopupMenuWnd* pMenu);
    // Installs both thread hooks (each once) or removes both; false when a hook cannot be installed.
    bool SetHooks(bool bInstall);
    bool HasHooks() const { return m_hMouseHook || m_hKeyboardHook; }
    // Closes the whole tracking and returns to idle; a nested call only clears the tips.
    void CloseAll();
    // A top menu deleted by its owner: the site returns to idle without touching it.
    void ForgetTopMenu();

    void AddFadingMenu(CVzPopupMenuWnd* pMenu) { m_fadingMenus[pMenu] = true; }
    void RemoveFadingMenu(CVzPopupMenuWnd* pMenu) { m_fadingMenus.erase(pMenu); }
    bool IsFadingMenu(const CVzPopupMenuWnd* pMenu) const;

    // The shared tip window of menus and controls, created on first use.
    CVzPopupMenuTipWnd* GetTipWnd();
    // Hides and deletes the shared tip; true when one was visible.
    bool DestroyTipWnd();

    // Time of the last key press handed to a menu (milliseconds of the site's clock).
    DWORD m_dwLastKeyTime = 0;

private:
    static LRESULT CALLBACK MouseHookProc(int nCode, WPARAM wParam, LPARAM lParam);
    static LRESULT CALLBACK KeyboardHookProc(int nCode, WPARAM wParam, LPARAM lParam);
    // The hooks' decisions: true consumes the message.
    bool OnMouseHook(UINT message, const MOUSEHOOKSTRUCT& data);
    bool OnMouseButtonHook(UINT message, const MOUSEHOOKSTRUCT& data);
    bool OnKeyboardHook(WPARAM wParam, LPARAM lParam);

    bool m_bClosing = false;
    CVzPopupMenuTipWnd* m_pTipWnd = nullptr;
    CVzPopupMenuWnd* m_pTopMenu = nullptr;
    CVzPopupMenuWnd* m_pCapturedMenu = nullptr;
    CVzPopupMenuWnd* m_pShownMenu = nullptr;
    CVzPopupMenuWnd* m_pAnimatingMenu = nullptr;
    HHOOK m_hMouseHook = nullptr;
    HHOOK m_hKeyboardHook = nullptr;
    UINT* m_pnCmdResult = nullptr;
    std::map<CVzPopupMenuWnd*, bool> m_fadingMenus;
};
