// Behaviour of an open menu over time: which item is current, the sub-menu open and close delays
// (timers 667 and 664), scrolling a menu taller than the monitor (timer 668), expanding a menu that hides
// rarely used items (timers 670 and 675), the status-bar prompt of the current item and the item tips.
//
// Sections: releasing and hovering, tracking an item, finding items, scrolling, expanding, tips and
// prompts, timers.
#include "toolkit/menus/model/VzPopupMenuWnd.h"

#include "toolkit/core/commands/VzCmdItem.h"
#include "toolkit/menus/notify/VzPopupMenuNotifications.h"
#include "toolkit/menus/site/VzMenuBarsLink.h"
#include "toolkit/menus/site/VzPopupMenuSite.h"
#include "toolkit/menus/tips/VzPopupMenuTipWnd.h"
#include "toolkit/menus/tips/VzPopupScreenTipWnd.h"

#include "framework/include/afxpriv.h"
#include <algorithm>

namespace {

using ITEM = CVzPopupMenuWnd::MENUITEMDATA;

constexpr UINT kFirstSysCmd = 0xF000, kLastSysCmd = 0xF1EF;
constexpr UINT kMaxCmdId = 0xFFFF;

struct SysPrompt
{
    UINT nCmd, nPrompt;
};
constexpr SysPrompt kSysPrompts[] = {{0xF000, 0xEF00}, {0xF010, 0xEF01}, {0xF020, 0xEF02},
                                     {0xF030, 0xEF03}, {0xF040, 0xEF04}, {0xF050, 0xEF05},
                                     {0xF060, 0xEF06}, {0xF120, 0xEF12}, {0xF130, 0xEF13}};

} // namespace

// ---- Releasing and hovering ----

void CVzPopupMenuWnd::CloseSubMenuNow(CVzPopupMenuWnd* pSubMenu)
{
    // Without fade-out: the step count is negative for the duration of the call.
    const int nSteps = pSubMenu->m_nFadeOutSteps;
    pSubMenu->m_nFadeOutSteps = -1;
    // The pending bit and the timer go first, so that no delayed close is left over for a sub-menu
    // that is being closed already.
    pSubMenu->m_nMenuState &= ~kStateSubMenuPending;
    if (pSubMenu->m_hWnd)
        pSubMenu->KillTimer(kTimerSubMenuClose);
    pSubMenu->CloseMenuTree(false);
    // The count is written back after the close, so this relies on the sub-menu object outliving
    // its window.
    pSubMenu->m_nFadeOutSteps = nSteps;
}

void CVzPopupMenuWnd::CloseOtherSubMenus(int nKeepIndex)
{
    // Closing a sub-menu can end this menu as well, so the loop asks IsAlive before it reads the
    // next item. A keep index of -1 closes every open sub-menu.
    for (int i = 0; i < ItemGetCount() && IsAlive(); ++i) {
        CVzPopupMenuWnd* pSub = m_arrItems[i].m_pSubMenu;
        if (i != nKeepIndex && pSub && pSub->m_hWnd)
            CloseSubMenuNow(pSub);
    }
}

// Leaves the current item: its edit field is hidden, the index becomes -1, the item's owner is
// notified and its sub-menu closed at once or by timer. The current item's sub-menu goes whatever
// bCloseSubMenus says; that flag only decides whether the tips are hidden here. Each step that can
// end the menu is followed by an IsAlive check, and callers have to make the same check.
void CVzPopupMenuWnd::ReleaseTrackedItem(bool bRepaint, bool bCloseSubMenus, bool bDelayedClose)
{
    if (!IsCustomizeMode() && bCloseSubMenus) {
        HideTips(true);
        if (!IsAlive())
            return;
    }
    // The band is found through the current index, so it is invalidated before the index is reset.
    RECT rcBand;
    if (IsIndexValid(m_nCurrentIndex) && GetItemRect(m_nCurrentIndex, rcBand, false))
        InvalidateRect(&rcBand, TRUE);
    ItemFocusTracker_t hold(this);
    if (IsIndexValid(m_nCurrentIndex)) {
        const int nIndex = m_nCurrentIndex;
        ITEM& item = m_arrItems[nIndex];
        if (item.IsInplaceEdit()) {
            item.SetInplaceEditText(nullptr);
            CWnd* pEdit = item.GetInplaceEditWnd();
            if (pEdit && pEdit->GetSafeHwnd() && pEdit->IsWindowVisible())
                pEdit->ShowWindow(SW_HIDE);
        }
        // Read out before the notification; the item itself is not touched again after it.
        CVzPopupMenuWnd* pSub = item.m_pSubMenu;
        SetCurrentIndex(-1);
        NotifyItemCovering(nIndex, ItemCoveringNotificationData::kEventLeft, 0);
        if (!IsAlive())
            return;
        if (pSub) {
            // A delayed close is granted once: a sub-menu that is already waiting for its timer
            // closes now, and one without a window has nothing to wait for.
            if (!bDelayedClose || (pSub->m_nMenuState & kStateSubMenuPending) || !pSub->m_hWnd) {
                CloseSubMenuNow(pSub);
            } else {
                pSub->m_nMenuState |= kStateSubMenuPending;
                pSub->SetTimer(kTimerSubMenuClose, UINT(g_SubMenuCloseDelay), nullptr);
            }
        }
    }
    ShowStatusPrompt(kIdlePromptId);
    if (bRepaint && IsAlive() && IsWindowVisible()) {
        CClientDC dc(this);
        PaintContent(dc, true);
    }
    hold.Release();
    if (!IsAlive())
        return;
    ShowItemKeyTips(true);
    // Without a current item the wait for automatic expansion ends; TrackItem starts it anew.
    KillTimer(kTimerAutoExpand);
}

// Notes the item under the pointer without making it current yet: it becomes the pending item, and
// the open timer later hands it to TrackItem. Only an item whose sub-menu is already open becomes
// current here at once, and only then is *pbChanged true.
void CVzPopupMenuWnd::HoverItem(int nIndex, bool* pbChanged)
{
    if (pbChanged)
        *pbChanged = false;
    if (!IsAlive())
        return;
    CVzPopupMenuWnd* pSub = IsIndexValid(nIndex) ? m_arrItems[nIndex].m_pSubMenu : nullptr;
    if (pSub && pSub->m_hWnd) {
        // Back on an item whose sub-menu is still open: it stays open.
        CloseOtherSubMenus(nIndex);
        if (!IsAlive())
            return;
        // Clearing the bit matters besides killing the timer: a tick that is already queued finds
        // it cleared in OnMenuTimer and closes nothing.
        pSub->m_nMenuState &= ~kStateSubMenuPending;
        pSub->KillTimer(kTimerSubMenuClose);
        // The pointer is back in this menu, so the sub-menu drops its own current item, and with
        // it any deeper sub-menu, without delay.
        pSub->ReleaseTrackedItem(true, true, false);
        if (pSub->IsAlive()) {
            pSub->Invalidate(FALSE);
            pSub->TakeSiteCapture();
        }
        m_nPendingIndex = -1;
        KillTimer(kTimerExpandHover);
        SetCurrentIndex(nIndex);
        Invalidate(FALSE);
        if (pbChanged)
            *pbChanged = true;
        return;
    }
    ItemFocusTracker_t hold(this);
    if (m_nPendingIndex != nIndex)
        KillTimer(kTimerSubMenuOpen);
    // A negative index only cancels the delayed open and leaves the current item alone. Scrolling
    // and expanding call HoverItem(-1) for this.
    if (nIndex < 0) {
        m_nPendingIndex = -1;
        return;
    }
    // The delay starts only when the pending item changes. Going from item 2 to item 3 stops the
    // timer and starts it again for 3; further moves within item 3 leave it running, so a moving
    // pointer cannot put the opening off.
    if (nIndex != m_nPendingIndex) {
        m_nPendingIndex = nIndex;
        NotifyItemCovering(nIndex, ItemCoveringNotificationData::kEventSubMenuPending, 0);
        if (IsAlive()) {
            KillTimer(kTimerAutoExpand);
            SetTimer(kTimerSubMenuOpen, UINT(g_SubMenuOpenDelay), nullptr);
        }
    }
}

// ---- Tracking an item ----

bool CVzPopupMenuWnd::IsItemSelectable(int nIndex) const
{
    if (!IsIndexValid(nIndex))
        return false;
    const ITEM& item = m_arrItems[nIndex];
    if (item.IsSeparator())
        return false;
    const bool bEnabledBits = (item.m_nFlagsB & (ITEM::kB_ForceEnabled | ITEM::kB_Enabled)) != 0;
    if (item.IsSubMenu()) {
        if (item.m_nFlagsA & ITEM::kA_SubMenuDisabled)
            return false;
        // A sub-menu item without a command item has no enabled state to ask for and counts as
        // selectable. With one it needs an enabled bit, as a plain item does.
        return !item.GetCmdItem() || bEnabledBits;
    }
    return bEnabledBits;
}

// Makes an item current, then scrolls it into view, shows its prompt, paints and, when asked,
// opens its sub-menu. An item that is current already skips the release and the notification but
// still goes through the rest, which is how a hovered item's sub-menu gets opened later.
// Notifying, closing and opening can each end the menu.
void CVzPopupMenuWnd::TrackItem(int nIndex, bool bOpenSubMenu, bool bRepaint, bool bSelectFirst,
                                bool bDelayedClose)
{
    ItemFocusTracker_t hold(this);
    bool bOpened = false;
    if (nIndex != m_nCurrentIndex) {
        ReleaseTrackedItem(false, true, bDelayedClose);
        if (!IsAlive())
            return;
        // A negative index asks for no more than the release.
        if (nIndex < 0)
            return;
        SetCurrentIndex(nIndex);
        NotifyItemCovering(nIndex, ItemCoveringNotificationData::kEventCurrent,
                           BYTE((bOpenSubMenu ? ItemCoveringNotificationData::kOpensAtOnce : 0) |
                                (bSelectFirst ? ItemCoveringNotificationData::kSelectsFirst : 0)));
        if (!IsAlive())
            return;
    }
    // With a delayed close the sub-menu just left is still waiting for its timer, and closing the
    // others here would cut that short. Otherwise the opening happens now, so the open timer is no
    // longer needed.
    if (!bDelayedClose && bOpenSubMenu && nIndex >= 0) {
        CloseOtherSubMenus(nIndex);
        if (!IsAlive())
            return;
        KillTimer(kTimerSubMenuOpen);
    }
    if (!IsIndexValid(nIndex))
        return;
    // An item that cannot be chosen still becomes current, but it is not scrolled into view and
    // opens nothing.
    const bool bSelectable = IsItemSelectable(nIndex) && m_arrItems[nIndex].IsDisplayed();
    if (bSelectable && (m_nMenuState & kStateScrolling)) {
        // The item's band comes fully into the area between the scroll buttons.
        RECT rcBand, rcClient;
        GetItemRect(nIndex, rcBand, false);
        GetPopupClientRect(rcClient);
        int nTop = rcClient.top, nBottom = rcClient.bottom;
        if (!::IsRectEmpty(&m_rcScrollUp))
            nTop = std::max<int>(nTop, m_rcScrollUp.bottom);
        if (!::IsRectEmpty(&m_rcScrollDown))
            nBottom = std::min<int>(nBottom, m_rcScrollDown.top);
        if (!::IsRectEmpty(&m_rcExpandButton))
            nBottom = std::min<int>(nBottom, m_rcExpandButton.top);
        // The offset is 0 at the top of the menu and negative further down. With a visible area
        // from 20 to 300 and an offset of -40, a band from 290 to 312 reaches 12 too low, so the
        // offset becomes -52. The clamp then keeps it between the minimum and 0.
        int nOffset = m_nScrollOffset;
        if (rcBand.top < nTop)
            nOffset += nTop - rcBand.top;
        else if (rcBand.bottom > nBottom)
            nOffset -= rcBand.bottom - nBottom;
        nOffset = std::clamp(nOffset, GetMinScrollOffset(), 0);
        if (nOffset != m_nScrollOffset) {
            m_nScrollOffset = nOffset;
            // The item rectangles were laid out for the old offset, so they are worked out again
            // before anything is painted or a sub-menu is placed beside the item.
            ClearItemRects();
            CalcItemGeometry();
        }
    }
    // With g_OptStatusTextForAll a displayed item that cannot be chosen shows its prompt too.
    ShowStatusPrompt(bSelectable || (g_OptStatusTextForAll && m_arrItems[nIndex].IsDisplayed())
                         ? GetItemPromptId(nIndex)
                         : kIdlePromptId);
    if (bRepaint && IsAlive() && IsWindowVisible()) {
        CClientDC dc(this);
        PaintContent(dc, true);
    }
    ITEM& item = m_arrItems[nIndex];
    CVzPopupMenuWnd* pSub = item.m_pSubMenu;
    // While the item's edit field is on screen its sub-menu stays closed.
    const bool bEditVisible = item.m_pInplaceEdit && item.m_pInplaceEdit->GetSafeHwnd() &&
                              item.m_pInplaceEdit->IsWindowVisible();
    if (bSelectable && bOpenSubMenu && pSub && !bEditVisible && pSub->CanOpenAsSubMenuOf(*this)) {
        if (!IsCustomizeMode())
            ReleaseSiteCapture();
        RECT rcExclude;
        GetItemRect(nIndex, rcExclude, false);
        // The excluded rectangle is the item's band, widened by the left area and in screen
        // coordinates. The sub-menu is placed from its top right corner.
        rcExclude.left -= m_nLeftAreaWidth;
        ClientToScreen(&rcExclude);
        // A sub-menu whose window exists but is hidden is only shown again, one without a window
        // is tracked from scratch, and a visible one is left as it is. bOpened stays false in that
        // last case.
        if (pSub->m_hWnd && !pSub->IsWindowVisible()) {
            pSub->SetWindowPos(nullptr, 0, 0, 0, 0,
                               SWP_SHOWWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_NOZORDER |
                                   SWP_NOREDRAW);
            pSub->Invalidate(FALSE);
            bOpened = true;
        } else if (!pSub->m_hWnd) {
            // Only the track flags within this mask are handed down from this menu to the
            // sub-menu.
            const DWORD dwFlags = ((item.m_nFlagsA & ITEM::kA_CombinedSubMenu) ? TPMX_COMBINE_ASK : 0) |
                                  (m_dwTrackFlags & 0x2101600);
            // Set before tracking, because lookups such as GetCustomizeSite climb from a sub-menu
            // through its parents.
            pSub->m_pParentMenu = this;
            // The sub-menu shows its own key tips once it takes the keys; this menu's would stand over it.
            ShowItemKeyTips(false);
            if (pSub->TrackPopupMenuInternal(dwFlags, rcExclude.right, rcExclude.top, &rcExclude, nIndex,
                                             &CVzPopupMenuWnd::stat_PaintParentItem, true)) {
                bOpened = true;
                if (bSelectFirst && pSub->ItemGetCount() > 0) {
                    // A current item the sub-menu already has is kept; otherwise the first one
                    // that can be chosen is taken. A negative answer leaves the sub-menu without a
                    // current item.
                    const int nFirst = pSub->FindNextItem(kFindCurrentOrFirst);
                    if (nFirst >= 0) {
                        pSub->SetCurrentIndex(nFirst);
                        if (!GetSite().GetAnimatingMenu())
                            pSub->Invalidate(FALSE);
                    }
                }
            }
        }
        if (IsAlive())
            Invalidate(FALSE);
    }
    hold.Release();
    if (!IsAlive())
        return;
    KillTimer(kTimerAutoExpand);
    // Automatic expansion waits only in a root menu that still hides items, and only when this
    // call opened no sub-menu. A delay of 0 or less turns it off.
    if (!bOpened && IsRoot() && (m_nMenuState & kStateExpandButton) && !(m_nMenuState & kStateExpanded) &&
        g_AutoExpandDelay > 0)
        SetTimer(kTimerAutoExpand, UINT(g_AutoExpandDelay), nullptr);
}

// ---- Finding items ----

int CVzPopupMenuWnd::FindNextItem(int nCode)
{
    // Returns the index a navigation code leads to, kAreaExpandButton when the expand button is
    // next in turn, or -1. It changes nothing; the caller moves the current item. Candidates are
    // items that are both displayed and selectable.
    const int n = ItemGetCount();
    const bool bExpandable = (m_nMenuState & kStateExpandButton) && !(m_nMenuState & kStateExpanded);
    auto candidate = [&](int i) { return m_arrItems[i].IsDisplayed() && IsItemSelectable(i); };
    bool bAnyDisplayed = false;
    for (int i = 0; i < n; ++i)
        bAnyDisplayed = bAnyDisplayed || m_arrItems[i].IsDisplayed();
    // When no item is displayed, the expand button is all there is to go to.
    if (bExpandable && !bAnyDisplayed)
        return kAreaExpandButton;
    if (nCode == kFindNone || n == 0)
        return bExpandable ? kAreaExpandButton : -1;
    const int c = IsIndexValid(m_nCurrentIndex) ? m_nCurrentIndex : -1;
    // Without a current item every code listed here starts at the first candidate, the backward
    // ones too.
    if (c < 0) {
        if (nCode != kFindCurrentOrFirst && nCode != kFindNext && nCode != kFindPrevious &&
            nCode != kFindNextRow && nCode != kFindPreviousRow && nCode != kFindPageUp && nCode != kFindPageDown)
            return -1;
        for (int i = 0; i < n; ++i)
            if (candidate(i))
                return i;
        return bExpandable ? kAreaExpandButton : -1;
    }
    // Row moves need a button layout and an image-only current item; anywhere else they turn into
    // plain next and previous.
    const bool bRows = IsButtonLayout() && (m_arrItems[c].m_nFlagsC & ITEM::kC_ImageOnly);
    if (!bRows && nCode == kFindNextRow)
        nCode = kFindNext;
    if (!bRows && nCode == kFindPreviousRow)
        nCode = kFindPrevious;
    switch (nCode) {
    case kFindCurrentOrFirst:
        return c;
    case kFindNext:
        if (n < 2)
            return bExpandable ? kAreaExpandButton : -1;
        // The expand button stands between the last item and the wrap to the top. With five items,
        // item 3 current and item 4 disabled, an expandable menu answers with the button, any
        // other goes on with items 0 to 2.
        for (int i = c + 1; i < n; ++i)
            if (candidate(i))
                return i;
        if (bExpandable)
            return kAreaExpandButton;
        for (int i = 0; i < c; ++i)
            if (candidate(i))
                return i;
        return -1;
    case kFindPrevious:
        if (n < 2)
            return -1;
        // Going back wraps straight to the last item and passes over the expand button. From item
        // 0 of five the search runs 4, 3, 2, 1.
        for (int i = c - 1; i >= 0; --i)
            if (candidate(i))
                return i;
        for (int i = n - 1; i > c; --i)
            if (candidate(i))
                return i;
        return -1;
    case kFindNextRow:
    case kFindPreviousRow: {
        RECT rcCurrent;
        GetItemRect(c, rcCurrent, false);
        const int nStep = nCode == kFindNextRow ? 1 : -1;
        // kA_RowBreak marks the last item of a row. With breaks on items 2 and 5, going forward
        // from 1 stops at 3, because item 2 before it has the break; going back from 4 stops at 2,
        // which carries the break itself.
        int i = c + nStep;
        // Skip the rest of the current row.
        while (i >= 0 && i < n && !(m_arrItems[nStep > 0 ? i - 1 : i].m_nFlagsA & ITEM::kA_RowBreak))
            i += nStep;
        // Holds the last candidate met in the row, for a row where none passes the column test; it
        // stays -1 when the row has no candidate. Going down from an item at left 24, a candidate
        // at left 0 is only remembered and the next one, at 24, is returned.
        int nLast = -1;
        for (; i >= 0 && i < n; i += nStep) {
            if (candidate(i)) {
                RECT rc;
                GetItemRect(i, rc, false);
                nLast = i;
                if (nStep > 0 ? rc.left >= rcCurrent.left : rc.left < rcCurrent.left)
                    return i;
            }
            // The row ends at any item, one that cannot be chosen too.
            if (m_arrItems[nStep > 0 ? i : std::max(i - 1, 0)].m_nFlagsA & ITEM::kA_RowBreak)
                break;
        }
        return nLast;
    }
    default:
        return -1;
    }
}

// ---- Scrolling ----

bool CVzPopupMenuWnd::StartScrolling(int nArea)
{
    // Drops the pending item first, so that its timer cannot open a sub-menu while the menu
    // scrolls.
    HoverItem(-1);
    ReleaseTrackedItem(false, true, false);
    if (!IsAlive())
        return false;
    // The area code takes the place of an item index. It is negative, so IsIndexValid turns it
    // down and no item counts as current; OnScrollTimer removes it when the scrolling stops.
    m_nCurrentIndex = nArea;
    Invalidate(FALSE);
    m_nScrollStep = kScrollStepStart;
    SetTimer(kTimerScroll, kScrollPeriodMs, nullptr);
    if (!IsCustomizeMode())
        TakeSiteCapture();
    return true;
}

// One scroll step. The direction comes from where the pointer is at this tick, so leaving both
// scroll buttons gives a delta of 0 and ends the scrolling without any mouse message.
void CVzPopupMenuWnd::OnScrollTimer()
{
    HoverItem(-1);
    if (!IsAlive())
        return;
    if (IsIndexValid(m_nCurrentIndex)) {
        ReleaseTrackedItem(true, true, false);
        if (!IsAlive())
            return;
    }
    m_nScrollStep = std::min(m_nScrollStep, g_ScrollStepMax);
    POINT pt;
    ::GetCursorPos(&pt);
    ScreenToClient(&pt);
    int nDelta = 0;
    if (::PtInRect(&m_rcScrollUp, pt))
        nDelta = m_nScrollStep;
    else if (::PtInRect(&m_rcScrollDown, pt))
        nDelta = -m_nScrollStep;
    m_nScrollDelta = nDelta;
    const int nMin = GetMinScrollOffset();
    int nOffset = m_nScrollOffset + nDelta;
    bool bStop = nDelta == 0;
    // Either end stops the timer once a step would pass it. From -5 a step of 8 gives 3, which
    // becomes 0 and stops. From -8 the same step lands exactly on 0, and only the next tick stops.
    if (nOffset >= 1) {
        nOffset = 0;
        bStop = true;
    } else if (nOffset < nMin) {
        nOffset = nMin;
        bStop = true;
    }
    m_nScrollOffset = nOffset;
    if (bStop) {
        KillTimer(kTimerScroll);
        m_nScrollDelta = 0;
        // Only a scroll area's code is cleared here; any other current value stays.
        if (m_nCurrentIndex == kAreaScrollUp || m_nCurrentIndex == kAreaScrollDown)
            m_nCurrentIndex = -1;
    }
    ClearItemRects();
    CalcItemGeometry();
    Invalidate(FALSE);
}

// ---- Expanding ----

void CVzPopupMenuWnd::ExpandMenu()
{
    // A pending sub-menu must not open over a menu that is about to change its size and place.
    HoverItem(-1);
    HideTips(false);
    // Nothing happens while a menu is animating or the tip is still on screen; the menu stays
    // unexpanded and can be asked again.
    if (!IsAlive() || GetSite().GetAnimatingMenu() || IsScreenTipShown())
        return;
    // A shadow window stays over the expansion, so the menu need not leave the screen for it.
    const bool bKeptShadowWindow = HasShadowWindow();
    // Marks the menu before its items are prepared anew. From here on FindNextItem no longer
    // offers the expand button, and the timers no longer expand.
    m_nMenuState |= kStateExpanded;
    const SIZE sizeOld = GetContentSize();
    PrepareItems();
    CalcItemGeometry();
    const SIZE sizeNew = GetContentSize();
    if (sizeOld.cx != sizeNew.cx || sizeOld.cy != sizeNew.cy) {
        // Without one the menu leaves the screen while it takes its new place, so that what it covered
        // is painted again and its new bitmap shadow darkens that instead of the menu's old picture.
        RECT rcOld;
        // Taken before the window moves, to tell below whether both its top and its bottom edge
        // change.
        GetWindowRect(&rcOld);
        ::SetWindowRgn(m_hWnd, nullptr, FALSE);
        if (bKeptShadowWindow)
            ReleaseVisuals();
        else
            HideForNewPlace();
        RECT rcWindow;
        CalcWindowRect(rcWindow);
        // A menu that grows both upwards and downwards has its kept shadow in the wrong place meanwhile.
        if (bKeptShadowWindow && rcWindow.top != rcOld.top && rcWindow.bottom != rcOld.bottom)
            DestroyShadowWindow();
        if (m_hWindowRegion) {
            ::SetWindowRgn(m_hWnd, m_hWindowRegion, FALSE);
            m_hWindowRegion = nullptr;
        }
        // Moves the window without painting it; the animation and the Invalidate at the end bring
        // up the new picture.
        SetWindowPos(nullptr, rcWindow.left, rcWindow.top, rcWindow.right - rcWindow.left,
                     rcWindow.bottom - rcWindow.top, SWP_NOACTIVATE | SWP_NOZORDER | SWP_NOREDRAW);
        PrepareBitmapShadow();
        SetPendingSound(1);
        SetAnimationKind(g_OptAnimateExpanding ? kAnimationExpand : kAnimationInstant);
        AnimationStart();
        // The menu can be closed in the course of the animation, so it is checked before the
        // layout is worked out again.
        if (!IsAlive())
            return;
        CalcItemGeometry();
        ShowWindow(SW_SHOWNA);
    }
    Invalidate(FALSE);
    UpdateWindow();
    // Sent last and also when the size stayed the same. The call returns only after the target has
    // handled it, and nothing of the menu is used after that.
    if (::IsWindow(m_hWndCmdTarget))
        ::SendMessage(m_hWndCmdTarget, g_nMsgNotifyMenuExpanded, 0, reinterpret_cast<LPARAM>(this));
}

// ---- Tips and prompts ----

void CVzPopupMenuWnd::NotifyItemCovering(int nIndex, int nEvent, BYTE nEventFlags)
{
    // The receiver answers through the data's flags. A request to suppress the tip is kept in the
    // menu state, where ShowItemTip reads it, and lasts until the next notification sets it anew.
    ItemCoveringNotificationData data(this, nIndex, nEvent, nEventFlags);
    data.Notify();
    if (data.m_nFlags & ItemCoveringNotificationData::kSuppressTip)
        m_nMenuState |= kStateTipSuppressed;
    else
        m_nMenuState &= ~kStateTipSuppressed;
}

UINT CVzPopupMenuWnd::GetItemPromptId(int nIndex) const
{
    const ITEM& item = m_arrItems[nIndex];
    if (item.IsSeparator() || item.IsSubMenu() || item.IsUnbound())
        return kIdlePromptId;
    const UINT nCmd = UINT(item.GetEffectiveCmdId());
    // System commands have prompts of their own: 0xF020 gives 0xEF02, while 0xF100 lies in the
    // range but not in the table and gives the idle prompt.
    if (nCmd >= kFirstSysCmd && nCmd <= kLastSysCmd) {
        for (const SysPrompt& prompt : kSysPrompts)
            if (prompt.nCmd == nCmd)
                return prompt.nPrompt;
        return kIdlePromptId;
    }
    // Zero and anything above 0xFFFF show the idle prompt; the cast to UINT sends negative ids the
    // same way.
    return nCmd > 0 && nCmd <= kMaxCmdId ? nCmd : kIdlePromptId;
}

void CVzPopupMenuWnd::ShowStatusPrompt(UINT nPromptId)
{
    // The owner (or parent) window shows the prompt as the bars do theirs: the command's status tip
    // where its profile knows it, none while customizing.
    HWND hWnd = m_hWnd ? ::GetWindow(m_hWnd, GW_OWNER) : nullptr;
    if (!hWnd && m_hWnd)
        hWnd = ::GetParent(m_hWnd);
    // A menu without a window, owner or parent falls back on its command target.
    if (!hWnd)
        hWnd = m_hWndCmdTarget;
    // Only a window that already has a lasting CWnd object is accepted. For any other handle no
    // temporary one is made and no prompt is shown.
    CWnd* pWnd = hWnd ? CWnd::FromHandlePermanent(hWnd) : nullptr;
    if (!pWnd || CVzMenuBarsLink::SetMessageText(pWnd, nPromptId))
        return;
    // Without bars the frame shows it in its own way.
    CFrameWnd* pFrame = pWnd->IsKindOf(RUNTIME_CLASS(CFrameWnd)) ? static_cast<CFrameWnd*>(pWnd)
                                                                 : pWnd->GetParentFrame();
    if (pFrame && pFrame->GetSafeHwnd())
        pFrame->SendMessage(WM_SETMESSAGESTRING, nPromptId);
}

CVzPopupMenuTipWnd* CVzPopupMenuWnd::GetMenuTipWnd()
{
    if (!m_pMenuTipWnd)
        m_pMenuTipWnd = new CVzPopupMenuTipWnd;
    return m_pMenuTipWnd;
}

int CVzPopupMenuWnd::GetTipShapeKind() const
{
    return IsButtonLayout() ? CVzPopupMenuTipWnd::kShapeBelowNoIcon : CVzPopupMenuTipWnd::kShapeNone;
}

// Asks about the menu tip window only, and only for the topmost menu outside customize mode and
// instant show. ExpandMenu refuses to run while this is true.
bool CVzPopupMenuWnd::IsScreenTipShown()
{
    if (IsCustomizeMode() || !IsAlive() || IsInstantShow() || GetSite().GetTopMenu() != this)
        return false;
    return m_pMenuTipWnd && m_pMenuTipWnd->GetSafeHwnd() && m_pMenuTipWnd->IsWindowVisible();
}

void CVzPopupMenuWnd::HideTips(bool bRestartAnimation)
{
    if (m_pScreenTipWnd && m_pScreenTipWnd->GetSafeHwnd())
        m_pScreenTipWnd->Hide();
    if (!m_pMenuTipWnd || !m_pMenuTipWnd->GetSafeHwnd())
        return;
    if (bRestartAnimation && !GetSite().GetAnimatingMenu() && m_pMenuTipWnd->IsWindowVisible()) {
        m_pMenuTipWnd->SetAnimationKind(kAnimationInstant);
        m_pMenuTipWnd->AnimationStart();
    }
    m_pMenuTipWnd->Hide();
}

// Only the menu holding the capture shows tips, so of several open menus at most one does.
void CVzPopupMenuWnd::ShowItemTip(int nIndex)
{
    if (!g_OptMenuScreenTips || !IsIndexValid(nIndex) || GetSite().GetCapturedMenu() != this ||
        (m_nMenuState & kStateTipSuppressed))
        return;
    ITEM& item = m_arrItems[nIndex];
    // An open sub-menu stands beside its item, and no tip is shown for that item.
    if (item.m_pSubMenu && item.m_pSubMenu->m_hWnd)
        return;
    if (IsInstantShow()) {
        // A bar-owned menu shows its command nodes' rich tips, but not over a key tip.
        if (item.GetKeyTipWnd(true) || item.GetKeyTipWnd(false))
            return;
        // When the item has no rich tip to show, the plain text tip below is tried instead.
        if (item.ShowScreenTip(GetScreenTipWnd()))
            return;
    }
    CString strTip;
    item.BuildTipText(strTip);
    if (strTip.IsEmpty())
        return;
    RECT rcItem;
    if (!GetItemRect(nIndex, rcItem, true))
        return;
    ClientToScreen(&rcItem);
    CVzPopupMenuTipWnd* pTip = GetMenuTipWnd();
    pTip->SetShapeKind(GetTipShapeKind());
    pTip->SetText(strTip);
    pTip->ShowForRect(m_hWnd, rcItem);
}

// ---- Timers ----

bool CVzPopupMenuWnd::OnMenuTimer(UINT_PTR nIdEvent)
{
    // True means the timer was one of the menu's own, even if the tick did nothing; false leaves
    // the event to the caller.
    switch (nIdEvent) {
    case kTimerSubMenuOpen: {
        // The timer is left running here, so the opening is tried again at the next tick after the
        // animation.
        if (GetSite().GetAnimatingMenu())
            return true;
        KillTimer(kTimerSubMenuOpen);
        if (GetSite().IsClosing())
            return true;
        Invalidate(FALSE);
        // Copied because TrackItem can change the pending item or end the menu.
        const int nPending = m_nPendingIndex;
        RECT rcInner;
        POINT pt;
        if (IsIndexValid(nPending) && GetItemRect(nPending, rcInner, true) && ::GetCursorPos(&pt)) {
            ScreenToClient(&pt);
            // The pointer may have moved on during the delay; the item is tracked only if the
            // pointer is still inside it.
            if (::PtInRect(&rcInner, pt))
                TrackItem(nPending, true, true, false, false);
        }
        if (IsAlive())
            m_nPendingIndex = -1;
        return true;
    }
    case kTimerSubMenuClose:
        KillTimer(kTimerSubMenuClose);
        if (m_nMenuState & kStateSubMenuPending)
            CloseSubMenuNow(this);
        return true;
    case kTimerScroll:
        OnScrollTimer();
        return true;
    case kTimerExpandHover: {
        // Ticks add up until the limit is reached, and the tick after that expands the menu. A
        // count of 0 or 1 is taken as a fresh start from 0.
        if (m_nExpandHoverCounter < kExpandHoverLimit) {
            if (m_nExpandHoverCounter <= 1)
                m_nExpandHoverCounter = 0;
            m_nExpandHoverCounter += kExpandHoverStep;
            return true;
        }
        KillTimer(kTimerExpandHover);
        m_nExpandHoverCounter = 0;
        POINT pt;
        ::GetCursorPos(&pt);
        ScreenToClient(&pt);
        // The state is asked again at the end of the wait: the pointer must still be on the expand
        // button and the menu not yet expanded.
        if ((m_nMenuState & kStateExpandButton) && !(m_nMenuState & kStateExpanded) &&
            !GetSite().GetAnimatingMenu() && HitTestItem(pt) == kAreaExpandButton)
            ExpandMenu();
        return true;
    }
    case kTimerFadeOut:
        OnFadeOutStep();
        return true;
    case kTimerAutoExpand: {
        if (IsIndexValid(m_nCurrentIndex)) {
            const ITEM& item = m_arrItems[m_nCurrentIndex];
            // While the user is in the item's edit field the timer keeps running, so expansion is
            // only put off. An open sub-menu below ends the wait instead.
            if (item.m_pInplaceEdit && item.m_pInplaceEdit->GetSafeHwnd() &&
                ::GetFocus() == item.m_pInplaceEdit->GetSafeHwnd())
                return true;
            if (item.m_pSubMenu && item.m_pSubMenu->m_hWnd) {
                KillTimer(kTimerAutoExpand);
                return true;
            }
        }
        KillTimer(kTimerAutoExpand);
        ExpandMenu();
        return true;
    }
    default:
        return false;
    }
}
