// Items of system commands (size, move, minimize, maximize, close, restore, context help) take their
// enabled state from the window they act on and their texts from that window's system menu, each time
// the menu is prepared for showing.
#include "toolkit/menus/model/VzPopupMenuWnd.h"

#include "toolkit/core/commands/VzCmdItem.h"
#include "toolkit/core/commands/VzCmdManagerAutoPtr.h"

#include "framework/include/afxpriv.h"

namespace {

// The range holds the codes handled below, from SC_SIZE (0xF000) to SC_CONTEXTHELP (0xF180).
constexpr UINT kFirstSysCmd = 0xF000, kLastSysCmd = 0xF1EF;
constexpr int kMaxSysMenuText = 1024;

// Whether the window enables the system command; false in bKnown for commands the pass leaves alone.
bool SysCommandEnabled(HWND hWnd, UINT nCmd, bool& bKnown)
{
    const LONG_PTR dwStyle = ::GetWindowLongPtr(hWnd, GWL_STYLE);
    const LONG_PTR dwExStyle = ::GetWindowLongPtr(hWnd, GWL_EXSTYLE);
    // A minimized window with a minimize box gets SC_RESTORE enabled and SC_SIZE, SC_MOVE and
    // SC_MINIMIZE disabled.
    const bool bMin = ::IsIconic(hWnd) != FALSE, bMax = ::IsZoomed(hWnd) != FALSE;
    bKnown = true;
    switch (nCmd) {
    case SC_SIZE:
    case SC_MOVE:
        return !bMin && !bMax && !CVzPopupMenuWnd::g_OptSysMenuNoSizing;
    case SC_MINIMIZE:
        return (dwStyle & WS_MINIMIZEBOX) && !bMin;
    case SC_MAXIMIZE:
        return (dwStyle & WS_MAXIMIZEBOX) && !bMax && !CVzPopupMenuWnd::g_OptSysMenuNoSizing;
    case SC_CLOSE: {
        HMENU hSysMenu = ::GetSystemMenu(hWnd, FALSE);
        // The state comes from the system menu; a menu or item that does not exist gives -1, which
        // counts as enabled.
        const UINT nState = hSysMenu ? ::GetMenuState(hSysMenu, SC_CLOSE, MF_BYCOMMAND) : UINT(-1);
        return nState == UINT(-1) || !(nState & (MF_GRAYED | MF_DISABLED));
    }
    case SC_RESTORE:
        return (dwStyle & (WS_MINIMIZEBOX | WS_MAXIMIZEBOX)) && (bMin || bMax);
    case SC_CONTEXTHELP:
        return (dwExStyle & WS_EX_CONTEXTHELP) != 0;
    default:
        bKnown = false;
        return false;
    }
}

bool IsMdiChild(HWND hWnd)
{
    return (::GetWindowLongPtr(hWnd, GWL_EXSTYLE) & WS_EX_MDICHILD) != 0;
}

} // namespace

void CVzPopupMenuWnd::SetUpSystemCommands()
{
    for (int i = 0; i < ItemGetCount(); ++i) {
        MENUITEMDATA& item = m_arrItems[i];
        const UINT nCmd = UINT(item.GetEffectiveCmdId());
        if (item.IsSeparator() || item.IsSubMenu() || nCmd < kFirstSysCmd || nCmd > kLastSysCmd)
            continue;
        // The item's own target window goes before the menu's.
        HWND hWnd = item.m_hWndCmdTarget ? item.m_hWndCmdTarget : m_hWndCmdTarget;
        if (!::IsWindow(hWnd))
            continue;
        bool bKnown = false;
        const bool bEnabled = SysCommandEnabled(hWnd, nCmd, bKnown);
        if (!bKnown)
            continue;
        // Stays null when the window has no command profile; then the menu item alone is updated.
        // With a profile, the command is created if it is missing and gets the same state and
        // texts as the item.
        CVzCmdItem* pCmdItem = nullptr;
        if (LPCTSTR lpszProfile = g_CmdManager->ProfileNameFromWnd(hWnd)) {
            pCmdItem = g_CmdManager->CmdGetPtr(lpszProfile, nCmd);
            if (!pCmdItem)
                pCmdItem = g_CmdManager->CmdAllocPtr(lpszProfile, nCmd);
        }
        if (pCmdItem)
            pCmdItem->SetEnabled(bEnabled);
        item.SetEnabled(bEnabled);

        HMENU hSysMenu = ::GetSystemMenu(hWnd, FALSE);
        // The enabled state is already set, so for a window without a system menu the item just
        // keeps its present texts.
        if (!hSysMenu)
            continue;
        WCHAR szText[kMaxSysMenuText + 1] = {};
        if (::GetMenuStringW(hSysMenu, nCmd, szText, kMaxSysMenuText, MF_BYCOMMAND) > 0) {
            CString strText(szText);
            strText.Remove(L'\n');
            strText.Remove(L'\r');
            strText.Trim();
            if (!strText.IsEmpty()) {
                CString strAccel;
                // For "Close", a tab and "Alt+F4" the tab is at 5, so the text becomes "Close" and
                // the accelerator "Alt+F4". Without a tab the accelerator stays empty and replaces
                // the item's old one.
                const int nTab = strText.ReverseFind(L'\t');
                if (nTab >= 0) {
                    strAccel = strText.Mid(nTab + 1);
                    strText = strText.Left(nTab);
                    strAccel.Trim();
                    strText.Trim();
                }
                // An MDI child shows Ctrl+F4 for closing, whatever its system menu says.
                if (nCmd == SC_CLOSE && IsMdiChild(hWnd))
                    strAccel = L"Ctrl+F4";
                if (pCmdItem) {
                    pCmdItem->m_sMenuText = strText;
                    pCmdItem->m_sAccelText = strAccel;
                }
                item.SetText(strText);
                item.SetAccelText(strAccel);
                // The access character and the size depend on the text, so both calls come after
                // the new text is set.
                item.UpdateAccessChar();
                item.MeasureItem();
            }
        }
        MENUITEMINFOW info = {sizeof(info)};
        info.fMask = MIIM_STATE;
        // FALSE makes the call look the item up by command id, not by position.
        if (::GetMenuItemInfoW(hSysMenu, nCmd, FALSE, &info) && (info.fState & MFS_DEFAULT))
            item.m_nFlagsC |= MENUITEMDATA::kC_Default;
    }
}
