// CVzSCM: the context menu the shell itself offers for a set of items. The shell fills a menu within
// a range of command ids; while the menu is up the owner window is subclassed so that the menu
// messages the shell's owner-drawn and dynamic submenus need reach it; a chosen id is carried out with
// InvokeCommand.
#pragma once

#include "framework/include/afxwin.h"
#include <shlobj.h>

class CVzSCM
{
public:
    static constexpr UINT kFirstCommand = 10000, kLastCommand = 20000;

    CVzSCM() = default;
    CVzSCM(const CVzSCM&) = delete;
    CVzSCM& operator=(const CVzSCM&) = delete;
    virtual ~CVzSCM();

    void SetOwner(CWnd* pOwner);
    void HookOwner();
    void UnhookOwner();
    bool CreateForItems(IShellFolder* pFolder, LPCITEMIDLIST* ppidlItems, UINT nCount);
    bool CreateForItem(IShellFolder* pFolder, LPCITEMIDLIST pidl);
    bool QueryContextMenu(CMenu& menu, UINT nPosition, UINT nFirst, UINT nLast, UINT nFlags);
    bool IsOwnCommand(UINT nId) const;
    bool GetHelpText(UINT nId, CString& strText) const;
    bool InvokeCommand(UINT nId);
    virtual bool HandleMenuMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& lResult);
    bool HasMenu() const { return m_pContextMenu != nullptr; }

private:
    static LRESULT CALLBACK ShellContextMenuWndProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
    HWND OwnerWindow() const;
    bool Hold(IContextMenu* pMenu);

    CWnd* m_pOwner = nullptr;
    IContextMenu* m_pContextMenu = nullptr;
    UINT m_nFirst = 0;
    UINT m_nLast = 0;
    WNDPROC m_pfnSavedProc = nullptr;
};

// GetUIObjectOf for IContextMenu3, else IContextMenu2, else IContextMenu; null when none is given.
IContextMenu* GetContextMenuOfItems(IShellFolder* pFolder, UINT nCount, LPCITEMIDLIST* ppidlItems, HWND hWndOwner);
// The same for one item, given relative to the folder.
IContextMenu* GetContextMenuOfItem(IShellFolder* pFolder, LPCITEMIDLIST pidlRelative, HWND hWndOwner);
