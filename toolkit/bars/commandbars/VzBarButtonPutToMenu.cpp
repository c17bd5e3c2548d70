// Bar buttons as items of another menu: the content-expand menu lists the buttons the bar had no room
// for, each putting itself in as a command, as a sub-menu holding its drop-down, or (a hosted control)
// in whatever way the control chooses. The menu bar's MDI buttons put the child's system menu and its
// caption commands there.
#include "toolkit/bars/commandbars/VzBarButton.h"

#include <iterator>

#include "toolkit/bars/commandbars/VzBarMdiDocButton.h"
#include "toolkit/bars/commandbars/VzCustomizeCmdTreeNode.h"
#include "toolkit/core/commands/VzCmdIcon.h"
#include "toolkit/core/commands/VzCmdItem.h"
#include "toolkit/core/commands/VzCmdManagerAutoPtr.h"
#include "toolkit/bars/commandbars/VzMenuControlBar.h"
#include "toolkit/menus/model/VzPopupMenuWnd.h"
#include "toolkit/core/resources/VzResourceManagerAutoPtr.h"
#include "toolkit/bars/commandbars/VzToolControlBar.h"

namespace {
using ITEM = CVzPopupMenuWnd::MENUITEMDATA;

constexpr UINT kActiveDocumentStringId = 30003;
LPCTSTR const kDefaultActiveDocumentText = _T("Active document");

// The last item, which the caller has just inserted.
ITEM* LastItem(CVzPopupMenuWnd& popup)
{
    const int nCount = popup.ItemGetCount();
    return nCount > 0 ? &popup.ItemGetInfo(nCount - 1) : nullptr;
}

// A menu laid out as buttons marks the sub-menus it holds, which open beside their button.
void MarkSubMenuForButtonLayout(CVzPopupMenuWnd& popup)
{
    if (!(popup.GetTrackFlags() & CVzPopupMenuWnd::TPMX_BUTTON_LAYOUT))
        return;
    if (ITEM* pItem = LastItem(popup))
        pItem->m_nFlagsA |= ITEM::kA_CombinedSubMenu;
}

// The text of a system-menu command without its accelerator, empty when the menu has none.
CString SystemMenuText(HMENU hSysMenu, UINT nCmd)
{
    TCHAR szText[256] = {};
    if (!hSysMenu || ::GetMenuString(hSysMenu, nCmd, szText, int(std::size(szText)), MF_BYCOMMAND) <= 0)
        return CString();
    CString strText(szText);
    const int nTab = strText.Find(_T('\t'));
    return nTab >= 0 ? strText.Left(nTab) : strText;
}
} // namespace

const CVzCmdIcon& CVzBarButton::GetIconOrEmpty() const
{
    static const CVzCmdIcon s_emptyIcon;
    const CVzCmdIcon* pIcon = GetIcon();
    return pIcon ? *pIcon : s_emptyIcon;
}

bool CVzBarButton::PutToPopupMenu(CVzPopupMenuWnd* pPopup)
{
    if (!pPopup)
        return false;
    if (CWnd* pCtrl = CtrlGet(); pCtrl && pCtrl->m_hWnd &&
        ::SendMessage(pCtrl->m_hWnd, CVzControlBar::g_nMsgPutToPopupMenu, WPARAM(pPopup), 0) != 0)
        return true;
    CWnd* pTarget = GetCmdTargetWnd();
    const HWND hWndTarget = pTarget ? pTarget->m_hWnd : nullptr;
    if (IsAbleToTrackMenu()) {
        // A command the profile does not hold gives the sub-menu an empty text.
        CString strText;
        LPCTSTR lpszProfile =
            m_pBar && m_pBar->m_hWnd ? g_CmdManager->ProfileNameFromWnd(m_pBar->m_hWnd) : nullptr;
        const CVzCmdItem* pItem = lpszProfile ? g_CmdManager->CmdGetPtr(lpszProfile, m_nBasicCmdId) : nullptr;
        if (pItem)
            strText = pItem->m_sToolbarText.IsEmpty() ? pItem->m_sMenuText : pItem->m_sToolbarText;
        const int nItem = pPopup->ItemGetCount();
        if (!pPopup->ItemInsert(UINT(ITEM::kCmdSubMenu), -1, strText, &GetIconOrEmpty()))
            return false;
        CVzPopupMenuWnd* pSubMenu = pPopup->ItemGetSubMenu(nItem);
        if (m_pCmdNode) {
            // The node holds the drop-down (a customizable bar moved the menu into it).
            if (pSubMenu)
                pSubMenu->BuildFromCmdTreeNode(hWndTarget, m_pCmdNode, false);
            ITEM& item = pPopup->ItemGetInfo(nItem);
            item.m_pCmdNode = m_pCmdNode;
            const CString strNodeText = m_pCmdNode->GetToolbarText(pItem, true);
            if (!strNodeText.IsEmpty())
                item.SetText(strNodeText);
        } else if (pSubMenu && m_hMenu) {
            pSubMenu->SetCmdTarget(hWndTarget);
            pSubMenu->UpdateFromMenuHandle(GetDropDownMenuHandle(), false, false);
        }
        MarkSubMenuForButtonLayout(*pPopup);
        return true;
    }
    if ((pPopup->GetTrackFlags() & CVzPopupMenuWnd::TPMX_BUTTON_LAYOUT) && !IsSeparator()) {
        const CString strText = GetText();
        CWnd* pOwner = m_pBar && m_pBar->m_hWnd ? m_pBar->GetOwner() : nullptr;
        if (!pOwner && m_pBar && m_pBar->m_hWnd)
            pOwner = m_pBar->GetParent();
        if (!pPopup->ItemInsertSpecial(
                int(m_nEffectiveCmdId), -1, strText.IsEmpty() ? nullptr : LPCTSTR(strText), nullptr,
                &GetIconOrEmpty(),
                (m_dwStyle & kStyleChecked) ? CVzPopupMenuWnd::kCheckChecked : CVzPopupMenuWnd::kCheckNone,
                pOwner ? pOwner->m_hWnd : nullptr))
            return false;
        ITEM* pItem = LastItem(*pPopup);
        pItem->SetEnabled(IsEnabledNow());
        LPCTSTR lpszProfile = g_CmdManager->ProfileNameFromWnd(m_pBar->m_hWnd);
        if (const CVzCmdItem* pCmd =
                lpszProfile ? g_CmdManager->CmdGetPtr(lpszProfile, m_nBasicCmdId) : nullptr;
            pCmd && !pCmd->m_sTipTool.IsEmpty())
            pItem->SetTipText(pCmd->m_sTipTool);
        pItem->m_pCmdNode = m_pCmdNode;
        return true;
    }
    if (!pPopup->ItemInsert(m_nEffectiveCmdId, -1))
        return false;
    if (m_pCmdNode)
        LastItem(*pPopup)->m_pCmdNode = m_pCmdNode;
    return true;
}

// ---- The menu bar's MDI buttons ----

bool CVzBarMdiDocButton::PutToPopupMenu(CVzPopupMenuWnd* pPopup)
{
    const HWND hWndChild = GetMdiActiveWnd();
    HMENU hSysMenu = hWndChild ? ::GetSystemMenu(hWndChild, FALSE) : nullptr;
    if (!pPopup || !hSysMenu || !::IsMenu(hSysMenu) || !m_pBar)
        return false;
    CString strText;
    if (!g_ResourceManager->LoadString(strText, kActiveDocumentStringId))
        strText = kDefaultActiveDocumentText;
    const int nItem = pPopup->ItemGetCount();
    if (!pPopup->ItemInsert(UINT(ITEM::kCmdSubMenu), -1, strText, &GetIconOrEmpty()))
        return false;
    CVzPopupMenuWnd* pSubMenu = pPopup->ItemGetSubMenu(nItem);
    if (!pSubMenu ||
        !pSubMenu->UpdateFromMenu(m_pBar->m_hWnd, CMenu::FromHandle(hSysMenu), false, false, false))
        return false;
    // The child's own commands go to the child.
    pSubMenu->SetCmdTargetForItems(hWndChild, false);
    MarkSubMenuForButtonLayout(*pPopup);
    pPopup->ItemInsert(UINT(ITEM::kCmdSeparator), -1);
    return true;
}

bool CVzBarMdiRightButton::PutToPopupMenu(CVzPopupMenuWnd* pPopup)
{
    auto* pBar = m_pBar ? DYNAMIC_DOWNCAST(CVzMenuControlBar, m_pBar) : nullptr;
    CVzMenuControlBar::MDI_RIGHT_BUTTONS_INFO info;
    if (!pPopup || !pBar || !pBar->GetMdiRightButtonsInfo(info, this, !pBar->IsDockedVertically()))
        return false;
    const HWND hWndChild = info.m_pChild->m_hWnd;
    const int nCount = pPopup->ItemGetCount();
    if (nCount > 0 && !pPopup->ItemGetInfo(nCount - 1).IsSeparator())
        pPopup->ItemInsert(UINT(ITEM::kCmdSeparator), -1);
    using Info = CVzMenuControlBar::MDI_RIGHT_BUTTONS_INFO;
    UINT arrCmds[5] = {};
    int nCmds = 0;
    if (info.m_nFlags & Info::kContextHelp)
        arrCmds[nCmds++] = SC_CONTEXTHELP;
    if (info.m_nFlags & Info::kMinimizeBox) {
        arrCmds[nCmds++] = SC_MINIMIZE;
        arrCmds[nCmds++] = SC_RESTORE;
    }
    // The maximize box of a maximized child restores it.
    if (info.m_nFlags & Info::kMaximizeBox)
        arrCmds[nCmds++] = (info.m_nFlags & Info::kMinimizeBox) ? SC_MAXIMIZE : SC_RESTORE;
    if (info.m_nFlags & Info::kClose)
        arrCmds[nCmds++] = SC_CLOSE;
    // The texts come from the child's system menu: system commands are no commands of the profile.
    HMENU hSysMenu = ::GetSystemMenu(hWndChild, FALSE);
    for (int i = 0; i < nCmds; ++i) {
        const CString strText = SystemMenuText(hSysMenu, arrCmds[i]);
        pPopup->ItemInsertSpecial(int(arrCmds[i]), -1, strText.IsEmpty() ? nullptr : LPCTSTR(strText),
                                  nullptr, nullptr, CVzPopupMenuWnd::kCheckNone, hWndChild);
    }
    return true;
}
