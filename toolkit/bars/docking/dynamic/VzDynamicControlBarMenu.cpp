// CVzDynamicControlBar's state menu: the commands of menu 30378 (floating, dockable, document, auto
// hide, hide) with the present state checked and the possible ones enabled, and the bar as a command of
// another menu.
#include "toolkit/bars/docking/dynamic/VzDynamicControlBar.h"

#include "toolkit/bars/docking/dynamic/VzDynamicBarSite.h"
#include "toolkit/core/resources/VzResourceManagerAutoPtr.h"
#include "toolkit/menus/model/VzPopupMenuWnd.h"
#include "toolkit/menus/model/VzPopupMenuItemData.h"

namespace {
using Item = CVzPopupMenuWnd::MENUITEMDATA;

// The frame's system commands.
constexpr UINT kSysCommandFirst = 0xF000, kSysCommandLast = 0xF1EF;

// The text of a state-menu item appended to a menu that has items: one line, trimmed, without its
// accelerator part.
CString CleanText(CString strText)
{
    strText.Remove(_T('\n'));
    strText.Remove(_T('\r'));
    strText.Trim();
    const int nTab = strText.ReverseFind(_T('\t'));
    if (nTab >= 0)
        strText = strText.Left(nTab);
    return strText;
}

bool IsDocumentCommand(UINT nCmdId)
{
    return nCmdId == CVzDynamicControlBar::kCmdTabbedDocument || nCmdId == CVzDynamicControlBar::kCmdMdiDocument;
}

// The document command a site mode offers (0: none).
UINT DocumentCommandOfMode(int nMode)
{
    return nMode == CVzDynamicBarSite::kModeMdi    ? CVzDynamicControlBar::kCmdMdiDocument
           : nMode == CVzDynamicBarSite::kModeNone ? 0
                                                   : CVzDynamicControlBar::kCmdTabbedDocument;
}
} // namespace

bool CVzDynamicControlBar::QueryStateCommand(UINT nCmdId, bool& bChecked, bool& bEnabled)
{
    const bool bMovable = CanBeMovedByUser() && m_nBarState != kStateAutoHidden;
    switch (nCmdId) {
    case kCmdDockable:
    case kCmdFloating:
        bChecked = m_nBarState == (nCmdId == kCmdDockable ? kStateDocked : kStateFloating);
        bEnabled = bMovable;
        return true;
    case kCmdAutoHide:
        bChecked = m_nBarState == kStateAutoHidden;
        bEnabled = CanBeAutoHiddenByUser() && (m_nBarState == kStateAutoHidden ||
                                               (m_nBarState == kStateDocked && GetParentFrame() == m_pDockSite));
        return true;
    case kCmdHide:
        bChecked = false;
        bEnabled = CanBeClosedByUser();
        return true;
    case kCmdTabbedDocument:
    case kCmdMdiDocument:
        bChecked = m_nBarState == kStateDocument;
        bEnabled = bMovable;
        return true;
    default:
        // Anything else taken from the state menu is inert.
        bChecked = false;
        bEnabled = false;
        return false;
    }
}

BOOL CVzDynamicControlBar::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    // The state commands are the bar's own: their menu items keep the marks the bar gives them.
    bool bChecked = false, bEnabled = false;
    if (nCode == int(CN_UPDATE_COMMAND_UI) && pExtra && !pHandlerInfo && QueryStateCommand(nID, bChecked, bEnabled)) {
        auto* pCmdUI = static_cast<CCmdUI*>(pExtra);
        pCmdUI->Enable(bEnabled);
        pCmdUI->SetCheck(bChecked ? 1 : 0);
        return TRUE;
    }
    return CVzControlBar::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

bool CVzDynamicControlBar::FillStateMenu(CVzPopupMenuWnd* pPopup, HWND hWndMenuOwner)
{
    CVzDynamicBarSite* pSite = GetBarSite();
    if (!pSite || !pPopup)
        return false;
    const int nMode = pSite->GetDocumentMode();
    int nFirst = pPopup->ItemGetCount();
    if (nFirst > 0) {
        if (!pPopup->ItemGetInfo(nFirst - 1).IsSeparator()) {
            pPopup->ItemInsert(Item::kCmdSeparator);
            ++nFirst;
        }
        CMenu menu;
        if (!g_ResourceManager->LoadMenuById(menu, kStateMenuId))
            return false;
        CMenu* pSubMenu = menu.GetSubMenu(0);
        if (!pSubMenu)
            return false;
        for (UINT i = 0; i < UINT(pSubMenu->GetMenuItemCount()); ++i) {
            const UINT nCmdId = pSubMenu->GetMenuItemID(int(i));
            if (!stat_IsValidCmdId(int(nCmdId)))
                continue;
            if (nMode == CVzDynamicBarSite::kModeNone && IsDocumentCommand(nCmdId))
                continue;
            CString strText;
            pSubMenu->GetMenuString(i, strText, MF_BYPOSITION);
            pPopup->ItemInsert(nCmdId, -1, CleanText(strText), static_cast<const CVzCmdIcon*>(nullptr), hWndMenuOwner);
        }
    } else if (!pPopup->LoadMenuResource(hWndMenuOwner, kStateMenuId, true)) {
        return false;
    }
    for (int i = 0; i < pPopup->ItemGetCount(); ++i) {
        const UINT nCmdId = pPopup->ItemGetCmdID(i);
        if (nCmdId >= kSysCommandFirst && nCmdId <= kSysCommandLast)
            pPopup->ItemGetInfo(i).m_nFlagsC |= Item::kC_Unbound;
    }
    // The state commands from the first appended item on: checked for the present state, enabled where
    // the bar can go. Documents are offered in the form of the site's mode only.
    for (int i = pPopup->ItemGetCount() - 1; i >= nFirst; --i) {
        Item& item = pPopup->ItemGetInfo(i);
        if (item.IsSeparator())
            continue;
        bool bChecked = false, bEnabled = item.IsSubMenu();
        const UINT nCmdId = pPopup->ItemGetCmdID(i);
        if (IsDocumentCommand(nCmdId) && nCmdId != DocumentCommandOfMode(nMode)) {
            pPopup->ItemRemove(i);
            continue;
        }
        QueryStateCommand(nCmdId, bChecked, bEnabled);
        item.SetChecked(bChecked);
        item.SetEnabled(bEnabled);
    }
    if (!CanBeClosedByUser()) {
        for (int i = pPopup->ItemGetCount() - 1; i >= 0; --i) {
            if (pPopup->ItemGetCmdID(i) != SC_CLOSE)
                continue;
            pPopup->ItemRemove(i);
            if (i > 0 && pPopup->ItemGetInfo(i - 1).IsSeparator())
                pPopup->ItemRemove(--i);
        }
    }
    return true;
}

bool CVzDynamicControlBar::InsertIntoMenu(CVzPopupMenuWnd* pPopup, int nPos)
{
    return pPopup && m_hWnd && pPopup->ItemInsert(UINT(GetDlgCtrlID()), nPos);
}
