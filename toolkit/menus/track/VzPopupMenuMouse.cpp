// The mouse in an open menu: moves make items current and open sub-menus after their delay, a release on
// an item runs it, a release outside closes the menus; the wheel is offered to the owner. The messages
// reach the innermost open menu through the site's mouse hook, in that menu's client coordinates.
//
// Sections: wheel, moves, clicks.
#include "toolkit/menus/model/VzPopupMenuWnd.h"
#include "toolkit/menus/layout/VzPopupMenuFileButtons.h"

#include "toolkit/menus/site/VzMenuBarsLink.h"
#include "toolkit/bars/commandbars/VzCustomizeCmdTreeNode.h"
#include "toolkit/menus/notify/VzPopupMenuNotifications.h"
#include "toolkit/menus/site/VzPopupMenuSite.h"
#include "toolkit/menus/tips/VzPopupMenuTipWnd.h"
#include "toolkit/menus/tips/VzPopupScreenTipWnd.h"
#include "toolkit/core/resources/VzResourceManagerAutoPtr.h"
#include "toolkit/paint/VzPaintManagerAutoPtr.h"

namespace {

using ITEM = CVzPopupMenuWnd::MENUITEMDATA;

// The tip of the tear-off bar, and its text when the string does not load.
constexpr UINT kTearOffTipId = 30402;
constexpr LPCTSTR kTearOffTipText = L"Drag to make this menu float";

// The resizing border's hit codes (HTSIZEFIRST to HTSIZELAST).
bool IsSizingHit(LRESULT nHit)
{
    // The sizing codes are consecutive, HTLEFT (10) to HTBOTTOMRIGHT (17), so two comparisons
    // cover them; HTCLIENT (1) and HTCAPTION (2) fall outside.
    return nHit >= HTLEFT && nHit <= HTBOTTOMRIGHT;
}

} // namespace

// ---- Wheel ----

bool CVzPopupMenuWnd::HandleMouseWheel(UINT message, const MOUSEHOOKSTRUCT* pData, bool& bPassOn)
{
    if (m_bResizing) {
        bPassOn = false;
        return true;
    }
    // bPassOn travels both ways: its value on entry becomes the kPassOn flag, and the flag is read
    // back when Notify returns true. Otherwise the caller's value stands.
    TranslateMouseWheelEventData translate{this, BYTE(bPassOn ? TranslateEventData::kPassOn : 0), message, pData};
    if (translate.Notify())
        bPassOn = (translate.m_nFlags & TranslateEventData::kPassOn) != 0;
    return true;
}

// ---- Moves ----

bool CVzPopupMenuWnd::HandleMouseMove(int x, int y, bool& bPassOn)
{
    // True tells the caller that the move is dealt with, false that it is not; a sub-menu reads
    // its parent's answer the same way further down. IsAlive is asked again after calls that can
    // close the menu.
    if (!IsAlive())
        return false;
    if (!IsAnimationIdle())
        return true;
    if (m_bResizing) {
        bPassOn = true;
        return false;
    }
    CVzPopupMenuSite& site = GetSite();
    if (site.IsClosing() || !site.GetTopMenu() || !site.GetShownMenu())
        return true;
    TranslateMouseMoveEventData translate(this, bPassOn, WM_MOUSEMOVE, UINT(x), UINT(y));
    if (translate.Notify(g_nMsgTranslateMouseMoveEvent)) {
        bPassOn = translate.IsPassOn();
        return true;
    }
    POINT ptScreen = {x, y};
    ClientToScreen(&ptScreen);
    HWND hWndUnder = ::WindowFromPoint(ptScreen);
    // The pointer is over a child window of the menu. If that is an item's in-place edit, its item
    // becomes current unless it already is, and the move goes on to the child.
    if (hWndUnder && hWndUnder != m_hWnd && ::IsChild(m_hWnd, hWndUnder)) {
        for (int i = 0; i < ItemGetCount(); ++i)
            if (m_arrItems[i].m_pInplaceEdit && m_arrItems[i].m_pInplaceEdit->GetSafeHwnd() == hWndUnder &&
                i != m_nCurrentIndex)
                TrackItem(i, false, true, false, false);
        bPassOn = true;
        return false;
    }
    // While a child window of the menu has the keyboard focus, moves elsewhere are swallowed, so
    // the current item does not change under it.
    HWND hWndFocus = ::GetFocus();
    if (hWndFocus && ::IsChild(m_hWnd, hWndFocus))
        return true;

    // A file-menu button loses its hover look when the pointer leaves it.
    const int nOverFileButton = hWndUnder == m_hWnd ? VzPopupMenuFileButtons::HitTest(*this, {x, y}) : kAreaNone;
    if (VzPopupMenuFileButtons::IsFileButtonArea(m_nCurrentIndex) && m_nCurrentIndex != nOverFileButton) {
        RECT rcButton;
        if (GetItemRect(m_nCurrentIndex, rcButton, false))
            InvalidateRect(&rcButton, FALSE);
        m_nCurrentIndex = -1;
    }
    if (hWndUnder != m_hWnd) {
        // Outside this menu.
        if (!IsRoot() && m_ptCursorAtOpen.x == ptScreen.x && m_ptCursorAtOpen.y == ptScreen.y) {
            // A move at the very point stored in m_ptCursorAtOpen is ignored once. Overwriting the
            // point with far-off coordinates lets the next move at the same place through.
            m_ptCursorAtOpen = {-32767, -32767};
            return true;
        }
        if (!IsRoot() && m_pParentMenu && m_pParentMenu->IsAlive()) {
            // The parent is asked first, in its own client coordinates, and asks its own parent in
            // turn if the pointer is outside it too. With client origins at (300,120) here and
            // (100,100) in the parent, (-50,15) becomes (250,135) on the screen and (150,35) in
            // the parent.
            POINT ptParent = ptScreen;
            m_pParentMenu->ScreenToClient(&ptParent);
            bool bParentPassOn = false;
            if (m_pParentMenu->HandleMouseMove(ptParent.x, ptParent.y, bParentPassOn)) {
                // The parent may have closed this menu while it handled the move, so the hover
                // index is touched only if the menu still lives.
                if (IsAlive())
                    m_nHoverIndex = -1;
                return true;
            }
            if (bParentPassOn) {
                bPassOn = true;
                return false;
            }
            if (!IsAlive())
                return true;
        }
        if (site.GetCapturedMenu() == this) {
            CVzPopupMenuWnd* pUnder = stat_MenuFromPoint(ptScreen);
            bool bBelow = false;
            // Walks up from the menu under the pointer until one is found whose parent is this
            // menu. For a menu that is no descendant the walk ends at the root with bBelow false.
            for (CVzPopupMenuWnd* pMenu = pUnder; pMenu && !bBelow; pMenu = pMenu->m_pParentMenu)
                bBelow = pMenu->m_pParentMenu == this;
            if (pUnder && bBelow) {
                // An open sub-menu further down: the chain up to this menu keeps its current items.
                for (CVzPopupMenuWnd* pMenu = pUnder; pMenu && pMenu != this; pMenu = pMenu->m_pParentMenu) {
                    // pParent cannot be null here, because the walk above has shown that the chain
                    // reaches this menu.
                    CVzPopupMenuWnd* pParent = pMenu->m_pParentMenu;
                    // The parent's open timer and the sub-menu's close timer are stopped and the
                    // pending marks cleared, so no earlier hover acts on the chain once the
                    // pointer has arrived.
                    pParent->KillTimer(kTimerSubMenuOpen);
                    pMenu->KillTimer(kTimerSubMenuClose);
                    pMenu->m_nMenuState &= ~kStateSubMenuPending;
                    pParent->m_nPendingIndex = -1;
                    // On its way the pointer may have crossed other items. If item 3 owns the
                    // sub-menu and item 5 became current, FindSubMenuItem gives 3 and the
                    // selection returns to 3.
                    const int nItem = pParent->FindSubMenuItem(pMenu);
                    if (nItem >= 0 && nItem != pParent->m_nCurrentIndex)
                        pParent->SetCurrentIndex(nItem);
                }
                pUnder->TakeSiteCapture();
                return true;
            }
        }
        if (IsIndexValid(m_nCurrentIndex) && m_nCurrentIndex == m_nHoverIndex) {
            CVzPopupMenuWnd* pSub = m_arrItems[m_nCurrentIndex].m_pSubMenu;
            // The item left behind stays tracked if its open sub-menu has a current item of its
            // own.
            if (!(pSub && pSub->m_hWnd && pSub->m_nCurrentIndex >= 0)) {
                HoverItem(-1);
                ReleaseTrackedItem(true, true, true);
            }
        }
        if (IsAlive())
            m_nHoverIndex = -1;
        return false;
    }

    // Inside, by hit test.
    const int nHit = HitTestItem({x, y});
    const bool bInSubMenuPart = IsInSplitDropDownPart(nHit, {x, y});
    if (VzPopupMenuFileButtons::IsFileButtonArea(nHit)) {
        // The current index can hold an area code instead of an item, so IsIndexValid guards the
        // array access. While the current item's sub-menu is open, the button does not take over.
        const CVzPopupMenuWnd* pOpen = IsIndexValid(m_nCurrentIndex) ? m_arrItems[m_nCurrentIndex].m_pSubMenu : nullptr;
        if (!(pOpen && pOpen->m_hWnd) && m_nCurrentIndex != nHit) {
            if (IsIndexValid(m_nCurrentIndex))
                ReleaseTrackedItem(true, true, false);
            m_nCurrentIndex = nHit;
            RECT rcButton;
            if (GetItemRect(nHit, rcButton, false))
                InvalidateRect(&rcButton, FALSE);
        }
        TakeSiteCapture();
        return true;
    }
    if (nHit == kAreaExpandButton) {
        if (IsIndexValid(m_nCurrentIndex))
            ReleaseTrackedItem(true, true, false);
        TakeSiteCapture();
        // The zero test starts the timer once: later moves over the button find the counter set
        // and do not restart the wait.
        if (g_OptExpandAfterDelay && m_nExpandHoverCounter == 0) {
            m_nExpandHoverCounter = 1;
            SetTimer(kTimerExpandHover, kExpandHoverPeriodMs, nullptr);
        }
        return true;
    }
    if (nHit == kAreaTearOffBar) {
        if (IsIndexValid(m_nCurrentIndex))
            ReleaseTrackedItem(true, true, false);
        TakeSiteCapture();
        ::SetCursor(::LoadCursor(nullptr, IDC_SIZEALL));
        ShowTearOffTip();
        return true;
    }
    if (nHit == kAreaScrollUp || nHit == kAreaScrollDown) {
        if (m_nCurrentIndex != nHit)
            StartScrolling(nHit);
        return true;
    }
    // The areas with a meaning of their own have been dealt with, so any other negative code means
    // no item. From here on nHit indexes m_arrItems.
    if (nHit < 0) {
        return false;
    }
    const ITEM& item = m_arrItems[nHit];
    // A separator cannot become current, nor can a disabled item unless g_OptSelectDisabledItems
    // is set. The previous item is released, yet the capture is taken, as the pointer is inside
    // this menu.
    if (item.IsSeparator() || (!item.IsEnabled() && !g_OptSelectDisabledItems)) {
        HoverItem(-1);
        if (IsIndexValid(m_nCurrentIndex))
            ReleaseTrackedItem(true, true, true);
        TakeSiteCapture();
        m_nHoverIndex = -1;
        return false;
    }
    if (item.IsSplit()) {
        const bool bSubMenuOpen = item.m_pSubMenu && item.m_pSubMenu->m_hWnd;
        // This needs the item to be current already. Coming from another item straight onto the
        // drop-down part falls through to the general code below, which tracks the item and then
        // starts its hover.
        if (bInSubMenuPart && nHit == m_nCurrentIndex) {
            // From the command part onto the drop-down part: the sub-menu opens after its delay.
            if (!bSubMenuOpen && m_nPendingIndex != nHit)
                HoverItem(nHit);
            m_nHoverIndex = nHit;
            return false;
        }
        if (!bInSubMenuPart)
            return TrackSplitCommandPart(nHit);
    }
    if (nHit == m_nCurrentIndex) {
        // Still on the current item: a pending open keeps waiting, a closing sub-menu stays.
        if (item.m_pSubMenu && item.m_pSubMenu->m_hWnd && (item.m_pSubMenu->m_nMenuState & kStateSubMenuPending)) {
            bool bChanged = false;
            HoverItem(nHit, &bChanged);
        }
        m_nHoverIndex = nHit;
        return false;
    }
    // Worked out before TrackItem, since that call can close the menu and the item reference must
    // not be read afterwards.
    const bool bSubMenu = item.IsSubMenu() && item.m_pSubMenu;
    TrackItem(nHit, false, true, false, true);
    if (!IsAlive())
        return true;
    if (bSubMenu)
        HoverItem(nHit);
    else
        HoverItem(-1);
    if (!IsAlive())
        return true;
    TakeSiteCapture();
    m_nHoverIndex = nHit;
    ShowItemTip(nHit);
    return true;
}

// HandleMouseMove calls this after taking the site capture, which the first test requires.
void CVzPopupMenuWnd::ShowTearOffTip()
{
    if (!g_OptMenuScreenTips || GetSite().GetCapturedMenu() != this || (m_nMenuState & kStateTipSuppressed))
        return;
    RECT rcBar;
    if (!GetItemRect(kAreaTearOffBar, rcBar, false))
        return;
    ClientToScreen(&rcBar);
    CVzPopupScreenTipWnd* pTip = GetScreenTipWnd();
    // A tip already visible for the same rectangle stays, so moves along the bar do not hide and
    // show it again.
    if (pTip->GetSafeHwnd() && pTip->IsWindowVisible() && ::EqualRect(&pTip->GetTarget(), &rcBar))
        return;
    CString strTip;
    if (!g_ResourceManager->LoadString(strTip, kTearOffTipId) || strTip.IsEmpty())
        strTip = kTearOffTipText;
    pTip->Hide();
    // A plain tip: the rich content of an item's tip goes.
    CVzCustomizeCmdScreenTip& content = pTip->m_content;
    content.m_sCaptionMain.Empty();
    content.m_sTextMain.Empty();
    content.m_sCaptionSecondary.Empty();
    content.m_sTextSecondary.Empty();
    content.m_bmpMain.Empty();
    content.m_bmpSecondary.Empty();
    pTip->SetText(strTip);
    pTip->ShowForRect(m_hWnd, rcBar);
}

// Returns true when the item has newly become current or the menu is gone. Moving from item 2 to
// the command part of item 4 tracks item 4 and gives true; the next move there finds 4 current and
// gives false.
bool CVzPopupMenuWnd::TrackSplitCommandPart(int nIndex)
{
    const bool bChanged = nIndex != m_nCurrentIndex;
    HoverItem(-1);
    if (!IsAlive())
        return true;
    CVzPopupMenuWnd* pSub = m_arrItems[nIndex].m_pSubMenu;
    // With the item unchanged, its sub-menu can still be open when the pointer comes back from the
    // drop-down part; it is closed at once, without a delay.
    if (bChanged)
        TrackItem(nIndex, false, true, false, false);
    else if (pSub && pSub->m_hWnd)
        CloseSubMenuNow(pSub);
    if (!IsAlive())
        return true;
    TakeSiteCapture();
    m_nHoverIndex = nIndex;
    Invalidate(FALSE);
    if (bChanged)
        ShowItemTip(nIndex);
    return bChanged;
}

// ---- Clicks ----

bool CVzPopupMenuWnd::HandleMouseClick(UINT message, int x, int y, bool& bPassOn)
{
    CVzPopupMenuSite& site = GetSite();
    if (site.IsClosing() || !site.GetTopMenu() || !site.GetShownMenu()) {
        if (m_dwTrackFlags & TPMX_PASS_MOUSE) {
            bPassOn = true;
            return false;
        }
        return true;
    }
    TranslateMouseClickEventData translate(this, bPassOn, message, UINT(x), UINT(y));
    if (translate.Notify(g_nMsgTranslateMouseClickEvent)) {
        bPassOn = translate.IsPassOn();
        return true;
    }
    // Only left releases count as a release here. A right or middle release leaves bRelease false,
    // so over an item it ends at the !bRelease return below and runs nothing.
    const bool bRelease = message == WM_LBUTTONUP || message == WM_NCLBUTTONUP;
    POINT ptScreen = {x, y};
    ClientToScreen(&ptScreen);
    HWND hWndUnder = ::WindowFromPoint(ptScreen);
    if ((m_dwTrackFlags & TPMX_RESIZABLE) && hWndUnder == m_hWnd &&
        IsSizingHit(SendMessage(WM_NCHITTEST, 0, MAKELPARAM(ptScreen.x, ptScreen.y)))) {
        // Resizing starts from a posted message, so it begins after this handler has returned; a
        // release on the border is just swallowed.
        if (!bRelease)
            PostMessage(kMsgStartResize, 0, MAKELPARAM(ptScreen.x, ptScreen.y));
        return true;
    }
    if (hWndUnder && hWndUnder != m_hWnd && ::IsChild(m_hWnd, hWndUnder)) {
        for (int i = 0; i < ItemGetCount(); ++i)
            if (m_arrItems[i].m_pInplaceEdit && m_arrItems[i].m_pInplaceEdit->GetSafeHwnd() == hWndUnder &&
                i != m_nCurrentIndex)
                TrackItem(i, false, true, false, false);
        bPassOn = true;
        return false;
    }
    // The document button of a menu bar opens the child's system menu: the menus close and the press
    // goes on to the button, unless that menu is the one open, which the press only closes.
    if (!bRelease && CVzMenuBarsLink::IsMdiDocButtonAt(ptScreen) && !CVzMenuBarsLink::IsMenuButtonAt(ptScreen)) {
        CloseMenuTree(false);
        bPassOn = true;
        return false;
    }
    const bool bInside = hWndUnder == m_hWnd;
    if (bRelease && !bInside) {
        if (m_pMenuTipWnd && hWndUnder && hWndUnder == m_pMenuTipWnd->GetSafeHwnd())
            return true;
        if (!IsRoot() && m_pParentMenu && m_pParentMenu->IsAlive()) {
            POINT ptParent = ptScreen;
            m_pParentMenu->ScreenToClient(&ptParent);
            bool bParentPassOn = false;
            // The release climbs to the parent, and further up while it lies outside. If the
            // parent consumed it, WM_CANCELMODE is posted to the root, to be handled after this
            // call, and this sub-menu closes now if still alive.
            CVzPopupMenuWnd* pParent = m_pParentMenu;
            if (!pParent->HandleMouseClick(message, ptParent.x, ptParent.y, bParentPassOn) || bParentPassOn)
                return false;
            if (CVzPopupMenuWnd* pRoot = FindRootMenu())
                if (pRoot->IsAlive())
                    pRoot->PostMessage(WM_CANCELMODE);
            if (IsAlive())
                CloseSubMenuNow(this);
            return true;
        }
        if (message == WM_NCLBUTTONUP) {
            // A composited desktop sends it for the frame's own non-client handling: not a closing click.
            if (g_PaintManagerHolder.m_dwm.IsCompositionEnabled())
                return true;
            CloseMenuTree(false);
            return false;
        }
        // The flag excuses one release and is cleared as it is read: if it was set, the first
        // release closes nothing, and the next finds it false and may close the menus.
        const bool bStartClick = m_bStartClick;
        m_bStartClick = false;
        // The release of the press on the bar's opening button leaves the menu open.
        if (CVzMenuBarsLink::IsMenuTracking() && hWndUnder && !bStartClick &&
            !CVzMenuBarsLink::IsMenuButtonAt(ptScreen))
            CloseMenuTree(false);
        return true;
    }
    if (!bInside)
        return HandleClickOnNoElement(message, ptScreen);

    const int nHit = HitTestItem({x, y});
    const bool bInSubMenuPart = IsInSplitDropDownPart(nHit, {x, y});
    // Presses and releases alike are consumed; OnTearOffBarClick starts the tear-off for a left
    // press and ignores the rest.
    if (nHit == kAreaTearOffBar) {
        OnTearOffBarClick(message);
        return true;
    }
    if (VzPopupMenuFileButtons::IsFileButtonArea(nHit)) {
        RECT rcButton;
        if (!bRelease) {
            if (GetItemRect(nHit, rcButton, false))
                InvalidateRect(&rcButton, FALSE);
            return true;
        }
        VzPopupMenuFileButtons::Choose(*this, nHit);
        return true;
    }
    if ((nHit == kAreaScrollUp || nHit == kAreaScrollDown) && bRelease)
        return true;
    // Expanding needs the button present and the menu not yet expanded. The release is consumed
    // either way, while a press goes on to the tests below.
    if (nHit == kAreaExpandButton && bRelease) {
        if ((m_nMenuState & kStateExpandButton) && !(m_nMenuState & kStateExpanded))
            ExpandMenu();
        return true;
    }
    if (nHit < 0)
        return HandleClickOnNoElement(message, ptScreen);
    if (!bRelease)
        return true;

    ITEM& item = m_arrItems[nHit];
    if (!item.IsEnabled()) {
        ReleaseTrackedItem(true, true, false);
        TakeSiteCapture();
        return true;
    }
    // An edit item is made current first and then activated, provided tracking has not closed the
    // menu. In help mode, or with a sub-menu, it is left to the branches below.
    if (item.IsInplaceEdit() && !item.IsSubMenu() && !IsHelpMode()) {
        TakeSiteCapture();
        TrackItem(nHit, false, true, false, false);
        if (IsAlive())
            ActivateItem(nHit, false);
        return true;
    }
    if (item.IsSplit()) {
        TakeSiteCapture();
        // The drop-down part opens on hover; the rest of the item runs its command.
        if (bInSubMenuPart)
            return true;
        CloseOtherSubMenus(-1);
        if (IsAlive() && m_nCurrentIndex != nHit)
            TrackItem(nHit, false, true, false, false);
        if (!IsAlive())
            return true;
        return RunClickedItem(nHit, ptScreen);
    }
    if (item.IsSubMenu()) {
        const bool bSubMenuOpen = item.m_pSubMenu && item.m_pSubMenu->m_hWnd;
        // In help mode, a click on an edit item with a closed sub-menu ends the tracking with the
        // item's command id instead of opening the sub-menu.
        if (!bSubMenuOpen && item.IsInplaceEdit()) {
            if (IsHelpMode() && item.m_pCmdNode)
                return EndTracking(item.m_pCmdNode->GetCmdID(true), item.m_hWndCmdTarget);
            if (!item.IsInplaceEditAllowed())
                ReleaseTrackedItem(true, true, false);
            if (!IsAlive())
                return true;
        }
        if (bSubMenuOpen)
            return false;
        TrackItem(nHit, true, true, false, false);
        if (IsAlive())
            TakeSiteCapture();
        return true;
    }
    // The callback runs without the menus being closed here, so several toggles can be clicked in
    // a row. It may close the menu itself, which is why IsAlive comes before the repaint.
    if (item.HasToggleCallback() && !IsHelpMode()) {
        item.m_pfnToggle(this, &item);
        if (IsAlive())
            Invalidate(FALSE);
        return true;
    }
    if (item.IsExecutable())
        return RunClickedItem(nHit, ptScreen);
    CloseMenuTree(false);
    return true;
}

// Presses pass to the hook, which closes the menus when they are outside all of them; any other message
// (a right or middle release above all) is consumed, so a context menu opened by a right press stays open.
bool CVzPopupMenuWnd::HandleClickOnNoElement(UINT message, POINT ptScreen)
{
    if (message == WM_NCLBUTTONUP) {
        CloseMenuTree(false);
        return true;
    }
    // Everything but the left release counts as a press here, right and middle releases included.
    // Over the excluded area of a combined root menu such a click closes the menus and is consumed
    // instead of going back to the hook.
    const bool bPress = message != WM_LBUTTONUP;
    if (bPress && IsRoot() && (GetPlacementFlags() & kPlacementCombined) && ::PtInRect(&GetExcludeArea(), ptScreen)) {
        CloseMenuTree(false);
        return true;
    }
    // The left release is listed with the presses and so also returns false. Double clicks are not
    // listed and are consumed.
    switch (message) {
    case WM_NCLBUTTONDOWN:
    case WM_NCRBUTTONDOWN:
    case WM_NCMBUTTONDOWN:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
        return false;
    default:
        return true;
    }
}

// The start-click flag lives in the root, so a first release in a sub-menu uses it up as well. If
// the menu opened at (400,300), a first release there on an executable item of the root runs
// nothing, one at (402,300) runs the item, and a second release at (400,300) runs it too.
bool CVzPopupMenuWnd::RunClickedItem(int nIndex, POINT ptScreen)
{
    CVzPopupMenuWnd* pRoot = FindRootMenu();
    const bool bStartClick = pRoot && pRoot->m_bStartClick;
    if (pRoot)
        pRoot->m_bStartClick = false;
    // The release of the click that opened the menu, at the point where it opened, runs nothing.
    if (bStartClick && pRoot == this && m_arrItems[nIndex].IsExecutable() && m_ptStartClick.x == ptScreen.x &&
        m_ptStartClick.y == ptScreen.y)
        return true;
    return RunItem(nIndex);
}
