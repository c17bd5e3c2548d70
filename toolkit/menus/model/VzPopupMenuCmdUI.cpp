// Refreshing item states from the command target's update handlers.
#include "toolkit/menus/model/VzPopupMenuCmdUI.h"

#include "toolkit/core/commands/VzCmdItem.h"
#include "toolkit/bars/commandbars/VzCustomizeCmdTreeNode.h"
#include "toolkit/menus/site/VzMenuNodeSite.h"

namespace {

using ITEM = CVzPopupMenuWnd::MENUITEMDATA;

// The command item keeps the check state a customize site holds for its command (2: indeterminate).
void SetCmdItemCheck(CVzCmdItem& cmdItem, int nCheck)
{
    if (nCheck > 1)
        cmdItem.SetIndeterminate(true);
    else
        cmdItem.SetChecked(nCheck != 0);
}

// A node's sub-menu item: the node's command updates it, then its sub-menu is refreshed.
void UpdateSubMenuItemCmdUI(ITEM& item, CVzPopupMenuWnd::CVzPopupMenuCmdUI& cmdUI, bool bCustomizeMode)
{
    const bool bSplit = (item.m_pCmdNode->GetStyle() & CVzCustomizeCmdTreeNode::kStyleSplit) != 0;
    cmdUI.m_nID = item.m_pCmdNode->GetCmdID(bSplit);
    if (CWnd* pItemTarget = CWnd::FromHandlePermanent(item.m_hWndCmdTarget))
        cmdUI.DoUpdate(pItemTarget, TRUE);
    if (bCustomizeMode)
        item.m_nFlagsB |= ITEM::kB_ForceEnabled;
    cmdUI.m_nID = UINT(-1);
    if (item.m_pSubMenu)
        item.m_pSubMenu->UpdateItemsCmdUI();
}

} // namespace

void CVzPopupMenuWnd::CVzPopupMenuCmdUI::Enable(BOOL bOn)
{
    m_bEnableChanged = TRUE;
    if (!m_pItem || (m_pItem->IsSubMenu() && !m_pItem->GetCmdItem()))
        return;
    if (m_pItem->m_nFlagsB & ITEM::kB_ForceEnabled)
        bOn = TRUE;
    m_pItem->SetEnabled(bOn != FALSE);
}

void CVzPopupMenuWnd::CVzPopupMenuCmdUI::SetCheck(int nCheck)
{
    if (!m_pItem || m_pItem->IsSubMenu())
        return;
    BYTE& flags = m_pItem->m_nFlagsB;
    flags = nCheck > 1 ? (flags | ITEM::kB_Indeterminate) : (flags & ~ITEM::kB_Indeterminate);
    flags = nCheck != 0 ? (flags | ITEM::kB_Checked) : (flags & ~ITEM::kB_Checked);
}

void CVzPopupMenuWnd::CVzPopupMenuCmdUI::SetRadio(BOOL bOn)
{
    if (m_pItem && !m_pItem->IsSubMenu())
        m_pItem->SetRadio(bOn != FALSE);
}

void CVzPopupMenuWnd::CVzPopupMenuCmdUI::SetText(LPCTSTR lpszText)
{
    if (!m_pItem || !lpszText || m_pItem->IsSubMenu())
        return;
    m_pItem->SetText(lpszText);
    // The node keeps the text for the bars and menus built from it later.
    if (m_pItem->m_pCmdNode) {
        m_pItem->m_pCmdNode->SetMenuText(lpszText);
        m_pItem->m_pCmdNode->SetToolbarText(lpszText);
    }
    m_pItem->UpdateAccessChar();
    m_pItem->MeasureItem();
}

void CVzPopupMenuWnd::UpdateItemsCmdUI()
{
    if (IsHelpMode() || (IsRoot() && (m_dwTrackFlags & TPMX_NO_CMD_UI)))
        return;
    CWnd* pTarget = CWnd::FromHandlePermanent(m_hWndCmdTarget);
    CVzMenuNodeSite* pSite = CVzMenuNodeSite::stat_Find(m_hWndCmdTarget);
    // In customize mode every item can be chosen, whatever its command's state.
    const bool bCustomizeMode = pSite && pSite->IsCustomizeMode();
    CVzPopupMenuCmdUI cmdUI;
    cmdUI.m_pOther = pTarget;
    cmdUI.m_nIndexMax = UINT(ItemGetCount());
    bool bRelayout = false;
    for (int i = 0; i < ItemGetCount(); ++i) {
        ITEM& item = m_arrItems[i];
        cmdUI.m_nIndex = UINT(i);
        cmdUI.m_pItem = &item;
        cmdUI.m_nID = UINT(item.GetEffectiveCmdId());
        if (item.IsUnbound() || item.IsSeparator())
            continue;
        if (item.IsSubMenu()) {
            if (item.m_pCmdNode && pSite)
                UpdateSubMenuItemCmdUI(item, cmdUI, bCustomizeMode);
            continue;
        }
        item.RefreshFromCommand(i);
        if (item.HasToggleCallback()) {
            bRelayout = true;
            continue;
        }
        const UINT nCmdId = UINT(item.m_nCmdId);
        if (CVzCmdItem::IsSystemCommand(nCmdId) || CVzCmdItem::IsMdiWindowListCommand(nCmdId))
            continue;
        if (bCustomizeMode)
            item.m_nFlagsB |= ITEM::kB_ForceEnabled;
        int nCheck = 0;
        if (pSite && pSite->QueryCmdCheckState(nCmdId, nCheck)) {
            if (CVzCmdItem* pCmdItem = item.GetCmdItem())
                SetCmdItemCheck(*pCmdItem, nCheck);
            cmdUI.SetCheck(nCheck);
            continue;
        }
        // The item's own target answers for it; with no update handler and no command handler the
        // command ends disabled.
        if (CWnd* pItemTarget = CWnd::FromHandlePermanent(item.m_hWndCmdTarget))
            cmdUI.DoUpdate(pItemTarget, TRUE);
        else
            item.SetEnabled(false);
    }
    if (bRelayout)
        RelayoutMenuTree();
}
