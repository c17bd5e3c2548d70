// How a tracked menu ends: running the chosen item and delivering its command after every menu is gone
// (ExecuteItem, EndTracking), closing one level with its open sub-menus (CloseMenuTree), destroying a
// window with or without the fade-out of bar-owned menus, cancel mode, application deactivation and the
// final destruction of a root menu's window.
//
// Sections: closing a level, destroying the window, fading out, running the chosen item, cancel and
// deactivation.
#include "toolkit/menus/model/VzPopupMenuWnd.h"

#include "toolkit/core/commands/VzCmdItem.h"
#include "toolkit/core/commands/VzCmdManagerAutoPtr.h"
#include "toolkit/bars/commandbars/VzCustomizeCmdTreeNode.h"
#include "toolkit/menus/site/VzMenuNodeSite.h"
#include "toolkit/menus/site/VzMenuBarsLink.h"
#include "toolkit/paint/VzPaintManager.h"
#include "toolkit/menus/site/VzPopupMenuSite.h"
#include "toolkit/menus/tips/VzPopupMenuTipWnd.h"
#include "toolkit/menus/sound/VzSoundPlayer.h"

#include <vector>

namespace {

using ITEM = CVzPopupMenuWnd::MENUITEMDATA;
using NODE = CVzCustomizeCmdTreeNode;

// A colour node whose item is split; a split parent that shows its last chosen child.
constexpr DWORD kColorSplit = NODE::kStyleColor | NODE::kStyleSplit;
constexpr DWORD kNodeShowsLastChosen = 0x80, kLastChosenParent = NODE::kStyleSplit | kNodeShowsLastChosen;

// The parent button that shows its last chosen child takes the chosen node's command and, when the
// target's profile knows that command, its texts and icon, so the bar and later menus show it.
void TakeIntoSplitParent(NODE& node, HWND hWndCmdTarget)
{
    NODE* pParent = node.GetParent();
    if (!pParent || (pParent->GetStyle() & (kLastChosenParent | NODE::kStyleColor)) != kLastChosenParent)
        return;
    const UINT nCmdId = node.GetCmdID(true);
    pParent->SetCmdID(nCmdId, true);
    LPCTSTR lpszProfile = g_CmdManager->ProfileNameFromWnd(hWndCmdTarget);
    const CVzCmdItem* pCmdItem = lpszProfile ? g_CmdManager->CmdGetPtr(lpszProfile, nCmdId) : nullptr;
    if (!pCmdItem)
        return;
    pParent->SetMenuText(node.GetMenuText(pCmdItem, true));
    pParent->SetToolbarText(node.GetToolbarText(pCmdItem, true));
    const CVzCmdIcon* pIcon = node.GetToolbarIcon(pCmdItem);
    if (pIcon && !pIcon->IsEmpty())
        pParent->GetIcon() = *pIcon;
    else
        pParent->EmptyIcon();
}

bool LayeredWindowsAvailable()
{
    return ::GetProcAddress(::GetModuleHandleW(L"user32.dll"), "SetLayeredWindowAttributes") != nullptr;
}

// A command without a command item (a window without a profile): a system command must still reach
// the window as WM_SYSCOMMAND, or a system menu's Close would arrive as an unknown WM_COMMAND.
void PostCommandWithoutItem(HWND hWndTarget, UINT nCmdId)
{
    if (!CVzCmdItem::IsSystemCommand(nCmdId)) {
        ::PostMessage(hWndTarget, WM_COMMAND, WPARAM(nCmdId), 0);
        return;
    }
    POINT point = {};
    if (!::GetCursorPos(&point))
        point = POINT{};
    ::PostMessage(hWndTarget, WM_SYSCOMMAND, WPARAM(nCmdId), MAKELPARAM(point.x, point.y));
}

} // namespace

// ---- Closing a level ----

void CVzPopupMenuWnd::ReleaseVisuals()
{
    if (m_hWindowRegion) {
        ::DeleteObject(m_hWindowRegion);
        m_hWindowRegion = nullptr;
    }
    m_shadowPopup.Destroy();
    m_shadowExclude.Destroy();
    FreeAnimationImages();
    if (m_hWnd)
        KillTimer(kTimerAnimationStep);
}

bool CVzPopupMenuWnd::CloseMenuTree(bool bKeepWindow)
{
    ShowStatusPrompt(kIdlePromptId);
    const bool bCustomize = IsCustomizeMode();
    if (!bCustomize) {
        if (m_hWnd) {
            KillTimer(kTimerAnimationStep);
            m_nAnimationState |= kAnimationIdleBit;
            CVzPopupMenuSite& site = GetSite();
            if (site.GetAnimatingMenu() == this)
                site.SetAnimatingMenu(nullptr);
        }
        ReleaseVisuals();
        ReleaseSiteCapture();
    }
    for (int i = 0; i < ItemGetCount(); ++i) {
        m_arrItems[i].m_nFlagsA &= ~ITEM::kA_Current;
        if (CVzPopupMenuWnd* pSub = m_arrItems[i].m_pSubMenu)
            if (pSub->m_hWnd)
                pSub->CloseMenuTree(false);
    }
    m_nCurrentIndex = m_nHoverIndex = -1;
    if (bKeepWindow)
        return true;
    const bool bFade = IsFadeOutWanted();
    if (!bFade && m_hWnd) {
        if (HasShadowWindow() && m_shadowWnd.IsWindowVisible())
            m_shadowWnd.ShowWindow(SW_HIDE);
        SetWindowPos(nullptr, 0, 0, 0, 0,
                     SWP_HIDEWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    if (!bCustomize) {
        HoverItem(-1);
        DestroyWindow();
    }
    if (IsRoot() && !bFade && !bCustomize && CVzMenuBarsLink::IsMenuTracking()) {
        CVzMenuBarsLink::NotifyMenuTrackingEnded();
        CVzMenuBarsLink::ReleasePressedButtons();
    }
    return true;
}

bool CVzPopupMenuWnd::IsFadeOutWanted()
{
    if (IsFocusTrackerActive() || !LayeredWindowsAvailable() || m_nFadeOutSteps <= 0 || m_nFadeOutStepTime <= 0)
        return false;
    CVzPopupMenuWnd* pRoot = FindRootMenu();
    if (!pRoot || (pRoot->m_dwTrackFlags & TPMX_CLOSING))
        return false;
    if (CVzMenuBarsLink::SuppressesMenuFade(m_hWndNotification))
        return false;
    for (CVzPopupMenuWnd* pMenu = this; pMenu; pMenu = pMenu->m_pParentMenu) {
        if (pMenu->m_dwTrackFlags & TPMX_BAR_OWNED)
            return true;
        if (pMenu->IsRoot())
            return false;
    }
    return false;
}

// ---- Destroying the window ----

BOOL CVzPopupMenuWnd::DestroyWindow()
{
    if (!m_hWnd)
        return TRUE;
    ShowItemKeyTips(false);
    for (int i = 0; i < ItemGetCount(); ++i) {
        ITEM& item = m_arrItems[i];
        // The field deletes itself with its window.
        if (item.m_pInplaceEdit && item.m_pInplaceEdit->GetSafeHwnd())
            item.m_pInplaceEdit->DestroyWindow();
        item.m_pInplaceEdit = nullptr;
    }
    CVzPopupMenuSite& site = GetSite();
    if (!IsFadeOutWanted()) {
        if (IsCustomizeMode()) {
            m_shadowPopup.Destroy();
            m_shadowExclude.Destroy();
        }
        return CVzPopupBaseWnd::DestroyWindow();
    }
    if (IsRoot()) {
        if (site.GetCapturedMenu() == this)
            site.SetCapturedMenu(nullptr);
        if (::IsWindow(m_hWndCmdTarget))
            ::SendMessage(m_hWndCmdTarget, g_nMsgNotifyMenuClosed, 0, reinterpret_cast<LPARAM>(this));
        if (::IsWindow(m_hWndNotification))
            ::SendMessage(m_hWndNotification, g_nMsgNotifyMenuClosed, 0, reinterpret_cast<LPARAM>(this));
        ShowStatusPrompt(kIdlePromptId);
        if (!IsAlive())
            return TRUE;
    }
    CVzMenuBarsLink::TrackingEnded();
    bool bChainFading = false;
    for (CVzPopupMenuWnd* pMenu = this; pMenu; pMenu = pMenu->m_pParentMenu)
        bChainFading = bChainFading || pMenu->m_bFading;
    if (bChainFading)
        return TRUE;
    if (IsIndexValid(m_nCurrentIndex)) {
        CVzPopupMenuWnd* pSub = m_arrItems[m_nCurrentIndex].m_pSubMenu;
        if (pSub && pSub->m_hWnd)
            return TRUE;
    }
    if (site.GetTopMenu() == this && !(m_dwTrackFlags & TPMX_STANDALONE)) {
        // The site lets go of this menu without deleting it: the fade-out ends its life.
        site.AddFadingMenu(this);
        site.CloseAll();
    }
    CVzPopupMenuWnd* pRoot = this;
    for (CVzPopupMenuWnd* pMenu = this; pMenu; pMenu = pMenu->m_pParentMenu) {
        pMenu->m_bFading = true;
        pRoot = pMenu;
    }
    site.AddFadingMenu(pRoot);
    m_nFadeStep = 0;
    SetTimer(kTimerFadeOut, UINT(m_nFadeOutStepTime), nullptr);
    return TRUE;
}

void CVzPopupMenuWnd::PostNcDestroy()
{
    CVzPopupMenuSite& site = GetSite();
    if (site.GetAnimatingMenu() == this)
        site.SetAnimatingMenu(nullptr);
    if (site.GetCapturedMenu() == this)
        site.SetCapturedMenu(nullptr);
    // A closed sub-menu hands the finished showing back to its parent.
    if (site.GetShownMenu() == this)
        site.SetShownMenu(m_pParentMenu && m_pParentMenu->IsAlive() ? m_pParentMenu : nullptr);
    if (IsCustomizeMode() || !IsRoot() || m_bFading)
        return;
    if (::IsWindow(m_hWndCmdTarget))
        ::SendMessage(m_hWndCmdTarget, g_nMsgNotifyMenuClosed, 0, reinterpret_cast<LPARAM>(this));
    if (::IsWindow(m_hWndNotification))
        ::SendMessage(m_hWndNotification, g_nMsgNotifyMenuClosed, 0, reinterpret_cast<LPARAM>(this));
    // Closing the site may delete this menu: nothing is touched afterwards.
    if (!site.HasNoTopMenu() && !site.IsClosing() && !(m_dwTrackFlags & TPMX_STANDALONE))
        site.CloseAll();
}

// ---- Fading out ----

void CVzPopupMenuWnd::OnFadeOutStep()
{
    const int nSteps = m_nFadeOutSteps;
    if (m_nFadeStep < nSteps) {
        const BYTE nAlpha = BYTE(::MulDiv(nSteps - m_nFadeStep - 1, 255, nSteps));
        for (CVzPopupMenuWnd* pMenu = this; pMenu; pMenu = pMenu->m_pParentMenu) {
            if (!pMenu->IsAlive() || !pMenu->IsWindowVisible())
                continue;
            if (m_nFadeStep == 0) {
                pMenu->m_bFading = true;
                pMenu->ModifyStyleEx(0, WS_EX_LAYERED | WS_EX_TRANSPARENT);
                pMenu->EnableWindow(FALSE);
            }
            ::SetLayeredWindowAttributes(pMenu->m_hWnd, 0, nAlpha, LWA_ALPHA);
            if (pMenu->HasShadowWindow() && pMenu->m_shadowWnd.IsWindowVisible())
                pMenu->m_shadowWnd.Update(nAlpha);
        }
        CVzPaintManager::stat_PassPaintMessagesAll();
        ++m_nFadeStep;
        return;
    }
    KillTimer(kTimerFadeOut);
    CVzPopupMenuSite& site = GetSite();
    CVzPopupMenuWnd* pRoot = FindRootMenu();
    // Every level of the chain is emptied and destroyed; the root ends its life here when the site
    // let go of it.
    std::vector<CVzPopupMenuWnd*> chain;
    for (CVzPopupMenuWnd* pMenu = this; pMenu; pMenu = pMenu->m_pParentMenu)
        chain.push_back(pMenu);
    for (CVzPopupMenuWnd* pMenu : chain) {
        pMenu->DestroyShadowWindow();
        pMenu->m_bFading = false;
        pMenu->m_dwTrackFlags |= TPMX_CLOSING;
    }
    const bool bDeleteRoot = pRoot && site.IsFadingMenu(pRoot) &&
                             !(pRoot->m_dwTrackFlags & (TPMX_STANDALONE | TPMX_CUSTOMIZE_MODE));
    if (pRoot)
        site.RemoveFadingMenu(pRoot);
    if (pRoot) {
        pRoot->ItemRemove(-1);
        pRoot->DestroyWindow();
        if (bDeleteRoot)
            delete pRoot;
    } else {
        DestroyWindow();
    }
}

// ---- Running the chosen item ----

bool CVzPopupMenuWnd::ExecuteItem(int nIndex)
{
    if (!IsIndexValid(nIndex))
        return false;
    ShowItemKeyTips(false);
    if (!IsFadeOutWanted())
        DestroyShadowWindow();
    ITEM& item = m_arrItems[nIndex];
    NODE* pNode = item.m_pCmdNode;
    CVzMenuNodeSite* pSite = pNode ? GetCustomizeSite() : nullptr;
    if (pSite) {
        const DWORD dwStyle = pNode->GetStyle();
        const bool bExecutable = item.IsExecutable();
        if (bExecutable && !(dwStyle & (NODE::kStyleColor | NODE::kStyleSplit))) {
            TakeIntoSplitParent(*pNode, item.m_hWndCmdTarget);
        } else if (!bExecutable && (dwStyle & kColorSplit) == kColorSplit) {
            // A colour split item's button part runs no command: the site applies the colour if it will.
            EndTracking(0, nullptr);
            return pSite->AcceptChosenNode(*pNode) && pSite->HandleChosenNode(*pNode);
        }
    }
    return EndTracking(UINT(item.GetEffectiveCmdId()), item.m_hWndCmdTarget);
}

bool CVzPopupMenuWnd::EndTracking(UINT nCmdId, HWND hWndTarget)
{
    CVzPopupMenuSite& site = GetSite();
    ShowItemKeyTips(false);
    const bool bFade = IsFadeOutWanted();
    if (!bFade)
        DestroyShadowWindow();
    if (UINT* pnResult = site.GetCmdResultPtr())
        *pnResult = nCmdId;
    const bool bNoDelivery = (m_dwTrackFlags & TPMX_NO_DELIVERY) || (FindRootMenu() && (FindRootMenu()->m_dwTrackFlags & TPMX_NO_DELIVERY));
    CVzCmdItem* pCmdItem = nullptr;
    if (nCmdId != 0 && !bNoDelivery) {
        if (LPCTSTR lpszProfile = g_CmdManager->ProfileNameFromWnd(m_hWndCmdTarget))
            pCmdItem = g_CmdManager->CmdGetPtr(lpszProfile, nCmdId);
    }
    if (!hWndTarget)
        hWndTarget = m_hWndCmdTarget;
    if (!bFade) {
        // Each level takes its shadow window with it.
        for (CVzPopupMenuWnd* pMenu = this; pMenu; pMenu = pMenu->m_pParentMenu)
            if (pMenu->IsAlive()) {
                pMenu->DestroyShadowWindow();
                pMenu->SetWindowPos(nullptr, 0, 0, 0, 0,
                                    SWP_HIDEWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
            }
        if (!LayeredWindowsAvailable())
            CVzPaintManager::stat_PassPaintMessagesAll();
    }
    const HWND hWndMenu = m_hWnd;
    if (::IsWindow(m_hWndNotification))
        ::SendMessage(m_hWndNotification, g_nMsgNotifyMenuClosed, nCmdId, reinterpret_cast<LPARAM>(this));
    // A receiver that destroyed the menu may have deleted it with its tree: the chosen command still
    // runs, from the values taken above, and nothing of the menu is touched any more.
    const bool bMenuGone = !::IsWindow(hWndMenu);
    if (!bFade) {
        if (CVzPopupMenuWnd* pTop = site.GetTopMenu())
            if (pTop->GetSafeHwnd())
                pTop->PostMessage(WM_CLOSE);
        CVzMenuBarsLink::TrackingEnded();
    }
    if (::IsWindow(hWndTarget) && (bMenuGone || !IsCustomizeMode())) {
        if (!pCmdItem) {
            if (!bMenuGone && bFade && IsIndexValid(m_nCurrentIndex)) {
                CVzPopupMenuWnd* pSub = m_arrItems[m_nCurrentIndex].m_pSubMenu;
                if (pSub && pSub->m_hWnd) {
                    if (nCmdId == 0)
                        pSub->m_nFadeOutSteps = -1;
                    return pSub->EndTracking(nCmdId, hWndTarget);
                }
            }
            if (!bNoDelivery && nCmdId != 0) {
                // The command runs after every menu is gone: the site closes first, then it is posted.
                if (!bFade)
                    site.CloseAll();
                PostCommandWithoutItem(hWndTarget, nCmdId);
            }
        } else if (!bNoDelivery) {
            if (!bFade)
                site.CloseAll();
            pCmdItem->Deliver(hWndTarget, false);
        }
        g_SoundPlayer->PlayMenuSound(CVzSoundPlayer::kSoundMenuCommand);
    }
    if (!::IsWindow(hWndMenu))
        return true;
    if (bFade)
        DestroyWindow();
    else
        site.CloseAll();
    return true;
}

// ---- Cancel and deactivation ----

void CVzPopupMenuWnd::OnCancelMode()
{
    // A tear-off takes the capture: the cancel mode that comes with it does not close the menus.
    if (IsCustomizeMode() || g_CurrentTearOff)
        return;
    m_dwTrackFlags |= TPMX_CLOSING;
    const HWND hWndMenu = m_hWnd;
    CVzPopupMenuSite& site = GetSite();
    if (!(m_dwTrackFlags & TPMX_STANDALONE) && !m_bFading && site.GetTopMenu() == this)
        site.CloseAll();
    else if ((m_dwTrackFlags & TPMX_STANDALONE) && !m_bFading && IsRoot())
        // Tracked on its own, the site never closes it: marked closing but left open, it would stay
        // open past every later closing of the pop-ups.
        DestroyWindow();
    if (!::IsWindow(hWndMenu))
        CVzMenuBarsLink::TrackingEnded();
}

void CVzPopupMenuWnd::OnActivateApp()
{
    if (m_hWnd && !IsWindowVisible()) {
        m_dwTrackFlags &= ~TPMX_CUSTOMIZE_MODE;
        m_pParentMenu = nullptr;
    }
    SetDeactivated();
    CloseMenuTree(false);
}
