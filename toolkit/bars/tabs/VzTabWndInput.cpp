// CVzTabWnd interaction. Sections: hit testing; selection; mouse buttons and press tracking; strip
// buttons, scrolling and the tab list; mouse moves, hover and tips; timers and the end of tracking.
#include "toolkit/bars/tabs/VzTabWnd.h"

#include "toolkit/bars/controlbar/VzControlBar.h"
#include "toolkit/menus/model/VzPopupMenuWnd.h"
#include "toolkit/menus/site/VzPopupMenuSite.h"
#include "toolkit/menus/tips/VzPopupMenuTipWnd.h"
#include "toolkit/core/resources/VzResourceManagerAutoPtr.h"

#include "framework/include/afxext.h"

#include <algorithm>

namespace {

// Whether the strip belongs to the window the user works in, enabled and shown, with no menu open over
// it, so hover feedback makes sense.
bool SharesActiveAncestor(HWND hWnd)
{
    return CVzPopupMenuWnd::stat_WindowsShareAncestor(hWnd, ::GetActiveWindow(), true, true, true);
}

// An item's tip in the menu tip window stands this far around the item.
constexpr int kItemTipMargin = 4;

struct ButtonTip
{
    int nCode;
    UINT nStringId;
    LPCTSTR lpszDefault;
};

// A tip without a default stays hidden when its string resource is missing.
constexpr ButtonTip kButtonTips[] = {
    {CVzTabWnd::kHitScrollBack, 30052, _T("Previous")}, {CVzTabWnd::kHitScrollForward, 30053, _T("Next")},
    {CVzTabWnd::kHitHelp, 30054, _T("Help")},           {CVzTabWnd::kHitClose, 30055, nullptr},
    {CVzTabWnd::kHitTabList, 30342, nullptr},           {CVzTabWnd::kHitScrollHome, 30385, _T("Home")},
    {CVzTabWnd::kHitScrollEnd, 30386, _T("End")},
};

// The string resource goes first, and an empty one counts as missing. An empty result makes
// TrackHoverStart hide the tip.
CString ButtonTipText(int nCode)
{
    for (const ButtonTip& tip : kButtonTips)
        if (tip.nCode == nCode) {
            CString sText;
            if (g_ResourceManager->LoadString(sText, tip.nStringId) && !sText.IsEmpty())
                return sText;
            return tip.lpszDefault ? CString(tip.lpszDefault) : CString();
        }
    return CString();
}

} // namespace

// ---- Hit testing ----

int CVzTabWnd::HitTest(CPoint point) const
{
    if (!m_hWnd)
        return kHitNothing;
    CRect rcClient;
    GetClientRect(&rcClient);
    if (rcClient.IsRectEmpty() || !rcClient.PtInRect(point))
        return kHitNothing;
    // The first match wins where parts overlap, so the order of this table matters. A part that
    // isn't laid out has an empty rectangle and is skipped.
    const struct
    {
        const CRect& rect;
        int nCode;
    } parts[] = {{m_rcRestArea, kHitRestArea},         {m_rcBtnScrollBack, kHitScrollBack},
                 {m_rcBtnScrollForward, kHitScrollForward}, {m_rcBtnScrollHome, kHitScrollHome},
                 {m_rcBtnScrollEnd, kHitScrollEnd},     {m_rcBtnHelp, kHitHelp},
                 {m_rcBtnClose, kHitClose},             {m_rcBtnTabList, kHitTabList}};
    for (const auto& part : parts)
        if (!part.rect.IsRectEmpty() && part.rect.PtInRect(point))
            return part.nCode;
    if (m_rcItemsArea.IsRectEmpty() || !m_rcItemsArea.PtInRect(point))
        return kHitNothing;
    if (m_nVisibleItemCount == 0)
        return kHitItemsArea;
    // A visible range that doesn't fit the current items is treated as a hit on no item, which
    // keeps the loop below within m_arrItems.
    if (m_nFirstVisibleIndex < 0 || m_nLastVisibleIndex < m_nFirstVisibleIndex ||
        m_nLastVisibleIndex >= GetItemCount())
        return kHitItemsArea;
    // Items are tested in strip coordinates, which begin at the items area and include the
    // scrolled-off part. With the area at x 20 and a scroll position of 100, client x 50 becomes
    // 130. The other axis stays as it is.
    CPoint ptStrip = point;
    if (IsHorizontal())
        ptStrip.x += m_nScrollPos - m_rcItemsArea.left;
    else
        ptStrip.y += m_nScrollPos - m_rcItemsArea.top;
    for (int i = m_nFirstVisibleIndex; i <= m_nLastVisibleIndex; ++i)
        if (m_arrItems[i]->PtInItem(ptStrip))
            return i;
    return kHitItemsArea;
}

// ---- Selection ----

bool CVzTabWnd::OnSelectionChange(int nOldIndex, int nNewIndex, bool bBefore)
{
    // Only the call made before the change can refuse here, and only for a disabled item; clearing
    // the selection with -1 passes.
    if (bBefore && nNewIndex >= 0) {
        const TAB_ITEM_INFO* pItem = GetItemAt(nNewIndex);
        if (pItem && !pItem->IsEnabled())
            return false;
    }
    return true;
}

// Returns the previous index on success. If the change is refused beforehand, nothing is altered
// and the current index comes back; if it is refused afterwards, the selection has already moved
// and the new index comes back.
int CVzTabWnd::SelectItem(int nIndex, bool bEnsureVisible, bool bRedraw)
{
    const int nOld = m_nSelIndex;
    if (nIndex < 0)
        nIndex = -1;
    if (!OnSelectionChange(nOld, nIndex, true))
        return m_nSelIndex;
    m_nSelIndex = nIndex;
    // The old item loses its mark before the new one gets it, so selecting the same item again
    // leaves it marked.
    if (TAB_ITEM_INFO* pOld = GetItemAt(nOld))
        pOld->ModifyItemStyle(kItemSelected, 0);
    if (TAB_ITEM_INFO* pNew = GetItemAt(nIndex))
        pNew->ModifyItemStyle(0, kItemSelected);
    // A bold selected item measures differently.
    m_nStateFlags |= kStateLayoutDirty;
    // Leaves without an update here, but the layout stays marked dirty for the next one.
    if (!OnSelectionChange(nOld, nIndex, false))
        return nIndex;
    if (bEnsureVisible && nIndex >= 0 && GetItemCount() > 0)
        EnsureVisible(nIndex, bRedraw);
    else
        UpdateTabWnd(bRedraw);
    return nOld;
}

// Arms a one-shot selection that OnTimerTick carries out. Each call drops the one still waiting,
// and a negative index does nothing more than that and counts as success.
bool CVzTabWnd::StartDelayedSelect(int nIndex, UINT nDelay)
{
    if (m_hWnd)
        KillTimer(kTimerDelayedSelect);
    m_nDelayedSelIndex = -1;
    if (nIndex < 0)
        return true;
    const TAB_ITEM_INFO* pItem = GetItemAt(nIndex);
    if (m_nVisibleItemCount == 0 || !pItem || !pItem->IsVisible() || !m_hWnd)
        return false;
    m_nDelayedSelIndex = nIndex;
    SetTimer(kTimerDelayedSelect, nDelay, nullptr);
    return true;
}

// ---- Mouse buttons and press tracking ----

bool CVzTabWnd::OnMouseClickMsg(CPoint point, bool bDown, int nButton, UINT nFlags)
{
    // A press in an inactive MDI child activates that child before the click is acted on.
    if (bDown)
        if (CMDIChildWnd* pChild = DYNAMIC_DOWNCAST(CMDIChildWnd, GetParentFrame()))
            if (CMDIFrameWnd* pFrame = pChild->GetMDIFrame())
                if (pFrame->MDIGetActive() != pChild)
                    pChild->MDIActivate();
    const int nCode = HitTest(point);
    if (IsButtonCode(nCode))
        return OnButtonClick(nCode, bDown, nButton, nFlags);
    // With the buttons dealt with, a negative code means the point is on no item, so a press being
    // tracked ends here.
    if (nCode < 0) {
        TrackPressStop(true);
        ::RedrawWindow(m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        return false;
    }
    if (bDown) {
        // Stored before OnItemClick because TrackPressStart reads it to test the close button, and
        // OnMouseMoveMsg measures the drag distance from it.
        m_ptPress = point;
        return OnItemClick(nCode, bDown, nButton, nFlags);
    }
    if ((m_nStateFlags & kStatePressTracked) && m_nPressCode >= 0 && m_bPressOnItemClose) {
        // The index and the hit are taken first because TrackPressStop resets m_nPressCode. The
        // item closes only if the release is inside the same close button that was pressed;
        // released over another item, the press is simply dropped.
        const int nPressed = m_nPressCode;
        const TAB_ITEM_INFO* pPressed = GetItemAt(nPressed);
        const bool bInside = pPressed && pPressed->m_rcCloseButton.PtInRect(point);
        TrackPressStop(true);
        if (bInside)
            OnItemCloseButtonClick(nPressed);
        return true;
    }
    return OnItemClick(nCode, bDown, nButton, nFlags);
}

bool CVzTabWnd::OnItemClick(int nIndex, bool bDown, int nButton, UINT nFlags)
{
    // The press is tracked before the selection changes, which TrackPressStart relies on when it
    // compares with the selected item. A second button pressed during a tracked press is refused
    // and ends that press.
    if (bDown && TrackPressStart(nButton, nIndex))
        SelectItem(nIndex, true, true);
    else
        TrackPressStop(true);
    return nButton != kButtonRight;
}

// Answers 0 for a code that is no button, which IsButtonEnabled takes as disabled.
int CVzTabWnd::ButtonEnableBitFor(int nCode) const
{
    switch (nCode) {
    case kHitScrollBack:
        return int(kStyleEnableScrollBack);
    case kHitScrollForward:
        return int(kStyleEnableScrollForward);
    case kHitScrollHome:
        return int(kStyleEnableHome);
    case kHitScrollEnd:
        return int(kStyleEnableEnd);
    case kHitHelp:
        return int(kStyleEnableHelp);
    case kHitClose:
        return int(kStyleEnableClose);
    case kHitTabList:
        return int(kStyleEnableTabList);
    default:
        return 0;
    }
}

bool CVzTabWnd::IsButtonEnabled(int nCode) const
{
    const DWORD dwBit = DWORD(ButtonEnableBitFor(nCode));
    if (!dwBit || !(m_dwTabWndStyle & dwBit))
        return false;
    // The tab list button also needs at least one item to list.
    return nCode != kHitTabList || GetItemCount() > 0;
}

// The pressed bits are spread over two bytes: back, forward and home share m_nStateFlags with
// other state, the others are in m_nButtonPressFlags. SetButtonPressed and ClearPressedBits must
// keep the same split.
bool CVzTabWnd::IsButtonPressed(int nCode) const
{
    switch (nCode) {
    case kHitScrollBack:
        return (m_nStateFlags & kStatePressedBack) != 0;
    case kHitScrollForward:
        return (m_nStateFlags & kStatePressedForward) != 0;
    case kHitScrollHome:
        return (m_nStateFlags & kStatePressedHome) != 0;
    case kHitScrollEnd:
        return (m_nButtonPressFlags & kPressedEnd) != 0;
    case kHitHelp:
        return (m_nButtonPressFlags & kPressedHelp) != 0;
    case kHitClose:
        return (m_nButtonPressFlags & kPressedClose) != 0;
    case kHitTabList:
        return (m_nButtonPressFlags & kPressedTabList) != 0;
    default:
        return false;
    }
}

void CVzTabWnd::SetButtonPressed(int nCode, bool bPressed)
{
    BYTE* pFlags = &m_nStateFlags;
    BYTE nBit = 0;
    switch (nCode) {
    case kHitScrollBack:
        nBit = kStatePressedBack;
        break;
    case kHitScrollForward:
        nBit = kStatePressedForward;
        break;
    case kHitScrollHome:
        nBit = kStatePressedHome;
        break;
    case kHitScrollEnd:
        pFlags = &m_nButtonPressFlags, nBit = kPressedEnd;
        break;
    case kHitHelp:
        pFlags = &m_nButtonPressFlags, nBit = kPressedHelp;
        break;
    case kHitClose:
        pFlags = &m_nButtonPressFlags, nBit = kPressedClose;
        break;
    case kHitTabList:
        pFlags = &m_nButtonPressFlags, nBit = kPressedTabList;
        break;
    // A code that is no button must return here, since pFlags still points at the general state
    // byte.
    default:
        return;
    }
    *pFlags = BYTE(bPressed ? (*pFlags | nBit) : (*pFlags & ~nBit));
}

// Only the three pressed bits are taken out of m_nStateFlags, which keeps press and hover
// tracking. The other byte is zeroed whole, so it can hold nothing but pressed bits.
void CVzTabWnd::ClearPressedBits()
{
    m_nStateFlags &= BYTE(~(kStatePressedBack | kStatePressedForward | kStatePressedHome));
    m_nButtonPressFlags = 0;
}

bool CVzTabWnd::TrackPressStart(int nButton, int nCode)
{
    // A refused press still takes every button's pressed look away.
    ClearPressedBits();
    // Repeating the same button on the same part is accepted; anything else is refused until the
    // tracked press has ended.
    if ((m_nStateFlags & kStatePressTracked) && (m_nPressButton != nButton || m_nPressCode != nCode))
        return false;
    // Strip buttons take the left button only and must be enabled. Items take every button and are
    // tracked even when disabled; SelectItem refuses those later.
    if (IsButtonCode(nCode)) {
        if (nButton != kButtonLeft || !IsButtonEnabled(nCode))
            return false;
        SetButtonPressed(nCode, true);
        ::RedrawWindow(m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    }
    m_nStateFlags |= kStatePressTracked;
    m_bPressOnItemClose = false;
    m_nPressButton = nButton;
    m_nPressCode = nCode;
    if (const TAB_ITEM_INFO* pItem = GetItemAt(nCode)) {
        // The point of the button-down itself: the cursor may have moved on since it was queued.
        CPoint ptCursor = m_ptPress;
        // The point (-1, -1) is the mark TrackPressStop leaves for no known press, in which case
        // the current cursor position is used.
        if (ptCursor == CPoint(-1, -1)) {
            ::GetCursorPos(&ptCursor);
            ScreenToClient(&ptCursor);
        }
        // With this style only the selected item's close button reacts. OnItemClick selects after
        // this call, so m_nSelIndex is still the old selection: the first click on another item's
        // close button selects that item, and a second one can close it.
        const bool bSelectedOnly = (m_dwTabWndStyleEx & kStyleExCloseOnSelectedOnly) != 0;
        if (pItem->m_rcCloseButton.PtInRect(ptCursor) && (!bSelectedOnly || nCode == m_nSelIndex) &&
            pItem->IsEnabled())
            m_bPressOnItemClose = true;
    }
    // With the capture held, the release reaches the strip even when it happens outside.
    if (::GetCapture() != m_hWnd)
        SetMouseCapture(m_hWnd);
    return true;
}

void CVzTabWnd::TrackPressStop(bool bReleaseCapture)
{
    // Without page scrolling, the strip scrolls only while the button is held, so ending the press
    // cancels it. OnCancelModeMsg zeroes m_nScrollPending before it calls back here, which keeps
    // the nested call from sending the message again. A page already under way runs on to its end.
    if (!(m_dwTabWndStyle & kStylePageScroll) && IsAutoScrolling() && m_hWnd)
        SendMessage(WM_CANCELMODE);
    m_ptPress = CPoint(-1, -1);
    // Must come before m_nPressCode is reset, as that code tells which pressed bit to clear.
    if (IsButtonCode(m_nPressCode) && IsButtonPressed(m_nPressCode)) {
        SetButtonPressed(m_nPressCode, false);
        if (m_hWnd)
            ::RedrawWindow(m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    }
    m_bPressOnItemClose = false;
    m_nStateFlags &= ~kStatePressTracked;
    m_nPressButton = m_nPressCode = -1;
    // Released last: Windows sends WM_CAPTURECHANGED from within ReleaseCapture, and by then the
    // press is no longer tracked.
    if (bReleaseCapture && m_hWnd && ::GetCapture() == m_hWnd)
        ::ReleaseCapture();
}

// ---- Strip buttons, scrolling and the tab list ----

bool CVzTabWnd::OnButtonClick(int nCode, bool bDown, int nButton, UINT nFlags)
{
    if (bDown) {
        if (TrackPressStart(nButton, nCode)) {
            ::RedrawWindow(m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
            // Back and forward act on the press, as they scroll while held; home, end and the tab
            // list act on the release.
            if (nCode == kHitScrollBack || nCode == kHitScrollForward)
                ScrollStrip(nCode == kHitScrollBack ? -1 : 1, true);
        }
        return true;
    }
    // The press ends before the action because the tab list runs a modal menu, during which no
    // button should still be tracked.
    TrackPressStop(true);
    if (nButton == kButtonLeft && GetItemCount() > 0) {
        if (nCode == kHitScrollHome && (m_dwTabWndStyle & kStyleEnableHome))
            EnsureVisible(0, true);
        else if (nCode == kHitScrollEnd && (m_dwTabWndStyle & kStyleEnableEnd))
            EnsureVisible(GetItemCount() - 1, true);
        else if (nCode == kHitTabList && (m_dwTabWndStyle & kStyleEnableTabList))
            ShowTabList();
    }
    return true;
}

// Works in two ways. Animated, it only notes the distance in m_nScrollPending and starts the
// timer, using just the sign of nStep; OnTimerTick then calls it without animation to move by
// nStep itself. At the limit, or with nothing to scroll, no timer is started.
void CVzTabWnd::ScrollStrip(int nStep, bool bAnimate)
{
    if (!HasScrollRange() || m_rcItemsArea.Width() <= 0 || m_rcItemsArea.Height() <= 0 || GetItemCount() == 0 ||
        m_nVisibleItemCount == 0)
        return;
    const int nAreaLength = IsHorizontal() ? m_rcItemsArea.Width() : m_rcItemsArea.Height();
    const bool bPage = (m_dwTabWndStyle & kStylePageScroll) != 0;
    if (nStep < 0) {
        if (m_nScrollPos == 0)
            return;
        if (bAnimate) {
            // Example: at position 120 in a 200 long area, page scrolling asks for -200, otherwise
            // -120, all the way to the start. The clamp in the step branch stops the longer one at
            // 0.
            m_nScrollPending = bPage ? -nAreaLength : -m_nScrollPos;
            SetTimer(kTimerScroll, kScrollTimerMs, nullptr);
        } else {
            m_nScrollPos = std::max(0, m_nScrollPos + nStep);
            UpdateTabWnd(true);
        }
    } else {
        if (m_nScrollPos >= m_nScrollMax)
            return;
        if (bAnimate) {
            // At position 120 of a maximum of 500 with a 200 long area, this is 200 by page and
            // 380 otherwise.
            m_nScrollPending = bPage ? nAreaLength : m_nScrollMax - m_nScrollPos;
            SetTimer(kTimerScroll, kScrollTimerMs, nullptr);
        } else {
            m_nScrollPos = std::min(m_nScrollMax, m_nScrollPos + nStep);
            UpdateTabWnd(true);
        }
    }
}

// Builds a menu of the visible items and selects the chosen one. Each command is kTabListFirstCmd
// plus the item's index, so hidden items leave gaps in the numbers and the answer still maps
// straight back.
void CVzTabWnd::ShowTabList()
{
    CVzPopupMenuWnd* pPopup =
        CVzPopupMenuWnd::stat_InstantiateForWindow(m_hWnd, RUNTIME_CLASS(CVzPopupMenuWnd), 0, 0);
    if (!pPopup)
        return;
    if (!pPopup->CreateRootMenu(m_hWnd)) {
        delete pPopup;
        return;
    }
    static const CVzCmdIcon s_emptyIcon;
    const bool bGroup = (m_dwTabWndStyle & kStyleGroupMode) != 0;
    for (int i = 0; i < GetItemCount(); ++i) {
        const TAB_ITEM_INFO* pItem = m_arrItems[i];
        // Comes before the visibility test so that a group whose first item is hidden is still set
        // apart; the very first item needs no break above it.
        if (bGroup && i > 0 && pItem->IsGroupStart())
            pPopup->ItemInsertSpecial(0);
        if (!pItem->IsVisible())
            continue;
        const CVzCmdIcon* pIcon = OnQueryItemIcon(pItem);
        // When an insert fails the loop moves on, since ItemEnable below addresses the last entry
        // and would otherwise change the one before.
        if (!pPopup->ItemInsertSpecial(int(kTabListFirstCmd) + i, -1, pItem->GetText(), nullptr,
                                       pIcon ? pIcon : &s_emptyIcon,
                                       i == m_nSelIndex ? CVzPopupMenuWnd::kCheckChecked : CVzPopupMenuWnd::kCheckNone,
                                       m_hWnd))
            continue;
        pPopup->ItemEnable(pPopup->ItemGetCount() - 1, pItem->IsEnabled());
    }
    CRect rcButton = m_rcBtnTabList;
    ClientToScreen(&rcButton);
    // The menu opens away from the strip's side: below a top strip, above a bottom one, beside a side one.
    static constexpr DWORD kAlignBySide[] = {CVzPopupMenuWnd::kAlignBelow, CVzPopupMenuWnd::kAlignAbove,
                                             CVzPopupMenuWnd::kAlignRight, CVzPopupMenuWnd::kAlignLeft};
    // Modal, answering the chosen item without delivering it or updating commands, every item shown, the
    // menu joined to its button, which the strip paints into it.
    constexpr DWORD kTabListTrackFlags = CVzPopupMenuWnd::TPMX_MODAL | CVzPopupMenuWnd::TPMX_NO_DELIVERY |
                                         CVzPopupMenuWnd::TPMX_NO_CMD_UI | CVzPopupMenuWnd::TPMX_SHOW_ALL |
                                         CVzPopupMenuWnd::TPMX_OWNERDRAW | CVzPopupMenuWnd::TPMX_COMBINE_ASK;
    // The table is indexed by the orientation directly, so its four entries must keep the order of
    // the orientation values.
    const DWORD dwFlags = kAlignBySide[GetOrientation()] | kTabListTrackFlags;
    // The modal menu handles messages, during which the strip may be destroyed; the local handle
    // lets that be checked before members are touched.
    const HWND hWnd = m_hWnd;
    UINT nChosen = 0;
    if (!pPopup->TrackPopupMenuEx(dwFlags, rcButton.left, rcButton.bottom, &rcButton, reinterpret_cast<LPARAM>(this),
                                  &stat_PaintTabListButton, &nChosen, true))
        return;
    if (!::IsWindow(hWnd))
        return;
    // nChosen stays 0 when nothing was picked. The third item comes back as kTabListFirstCmd + 2
    // and selects index 2.
    if (nChosen >= kTabListFirstCmd)
        SelectItem(int(nChosen - kTabListFirstCmd), true, true);
    Invalidate();
}

// Called while the menu paints itself; lTabWnd is the strip pointer ShowTabList passed along. The
// excluded rectangle is the button in screen coordinates, so it is converted to the menu's own
// before the strip draws its pressed button there.
void CVzTabWnd::stat_PaintTabListButton(LPARAM lTabWnd, CDC& dc, CVzPopupBaseWnd* pPopup, const RECT& rcExclude, int)
{
    auto* pTabWnd = reinterpret_cast<CVzTabWnd*>(lTabWnd);
    if (!pTabWnd || !pPopup || !pPopup->GetSafeHwnd())
        return;
    CRect rcInMenu = rcExclude;
    pPopup->ScreenToClient(rcInMenu);
    pTabWnd->PaintButton(dc, rcInMenu, kHitTabList, pTabWnd->IsOrientation0Or2(), pTabWnd->IsHorizontal(), true, false,
                         false, (pTabWnd->m_dwTabWndStyle & kStyleGroupMode) != 0);
}

// ---- Mouse moves, hover and tips ----

void CVzTabWnd::OnMouseMoveMsg(UINT nFlags, CPoint point)
{
    // The loop in TrackItemDrag handles the moves itself while an item is dragged.
    if (IsItemDragging())
        return;
    if (m_nPressButton != -1) {
        if (!GetItemAt(m_nPressCode)) {
            HideTips();
            bool bAnyPressed = false;
            // Counts down through the button codes, so they must stay consecutive from
            // kHitScrollBack to kHitScrollEnd. If none is pressed and nothing scrolls, the press
            // is stale and is cancelled.
            for (int nButton = kHitScrollBack; nButton >= kHitScrollEnd; --nButton)
                bAnyPressed = bAnyPressed || IsButtonPressed(nButton);
            if (!bAnyPressed && !IsAutoScrolling())
                SendMessage(WM_CANCELMODE);
        } else if ((std::abs(point.x - m_ptPress.x) > kDragThreshold ||
                    std::abs(point.y - m_ptPress.y) > kDragThreshold) &&
                   !m_bPressOnItemClose && CanStartItemDrag(m_nPressCode)) {
            // Reached once the cursor is more than kDragThreshold from the press point on either
            // axis, with the press not on a close button. CanStartItemDrag is asked last, so its
            // window lookups run only after the distance is met.
            HideTips();
            TrackItemDrag(m_nPressCode);
            return;
        }
    }
    // While a press is tracked, no hover or tip may start.
    if (m_nStateFlags & kStatePressTracked) {
        HideTips();
        return;
    }
    if (!SharesActiveAncestor(m_hWnd))
        return;
    const int nCode = HitTest(point);
    if (IsButtonCode(nCode)) {
        // TrackHoverStart shows the button's tip itself, so only its failure needs handling here.
        if (nCode != m_nTipCode && !TrackHoverStart(nCode))
            HideTips();
        return;
    }
    if (nCode < 0) {
        TrackHoverStop(true);
        ::RedrawWindow(m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        HideTips();
        return;
    }
    if (nCode != m_nTipCode) {
        if (!TrackHoverStart(nCode) || QueryHoverRedraw())
            ::RedrawWindow(m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    }
    if (m_nVisibleItemCount == 0)
        return;
    if (m_dwTabWndStyle & kStyleSelectOnHover) {
        // The countdown restarts only for a different item; restarting it on every move would keep
        // putting it off while the mouse travels over the item. After it fires, a move arms it
        // again, and OnTimerTick drops that because the item is already selected.
        if (nCode != m_nDelayedSelIndex) {
            StartDelayedSelect(-1);
            StartDelayedSelect(nCode, kHoverSelectDelayMs);
        }
        return;
    }
    if (!IsTooltipEnabled() || (!GetTipWnd() && !m_wndToolTip.GetSafeHwnd()))
        return;
    const TAB_ITEM_INFO* pItem = m_arrItems[nCode];
    CString sTip = pItem->GetTooltipText();
    // An item without a tip of its own shows its full text, but only when shrinking may have cut
    // the label.
    if (sTip.IsEmpty() && (m_nStateFlags & kStateShrunk) && pItem->IsShrunk())
        sTip = pItem->GetText();
    if (sTip.IsEmpty())
        HideTips();
    else
        ShowTip(sTip, GetItemClientRect(pItem), kItemTipMargin);
}

// Makes nCode the hot part and shows a button's tip. Returns true at once for a part already
// tracked, and false when the strip's window isn't the one in use.
bool CVzTabWnd::TrackHoverStart(int nCode)
{
    if (nCode == m_nTipCode && nCode != -1)
        return true;
    if (!SharesActiveAncestor(m_hWnd))
        return false;
    m_nStateFlags |= kStateHoverTracked;
    m_nHoverCode = nCode;
    ::RedrawWindow(m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    // The capture keeps moves coming after the cursor leaves the strip, which is how
    // OnMouseMoveMsg learns that the hover is over.
    if (::GetCapture() != m_hWnd)
        SetMouseCapture(m_hWnd);
    m_nTipCode = nCode;
    if (IsTooltipEnabled() && (GetTipWnd() || m_wndToolTip.GetSafeHwnd())) {
        // Items get an empty text here, which hides the last tip; OnMouseMoveMsg then shows the
        // item's own.
        const CString sText = IsButtonCode(nCode) ? ButtonTipText(nCode) : CString();
        if (sText.IsEmpty())
            HideTips();
        else
            ShowTip(sText, GetButtonRect(nCode), 0);
    }
    return true;
}

void CVzTabWnd::TrackHoverStop(bool bReleaseCapture)
{
    // Reset even when no hover is tracked, so the next move over the same part counts as new.
    m_nTipCode = -1;
    if (!(m_nStateFlags & kStateHoverTracked))
        return;
    // Cleared before the capture is released, because ReleaseCapture leads straight into
    // OnCaptureChangedMsg, which sends WM_CANCELMODE while this flag is set.
    m_nStateFlags &= ~kStateHoverTracked;
    m_nHoverCode = -1;
    if (m_hWnd) {
        Invalidate();
        if (bReleaseCapture && ::GetCapture() == m_hWnd)
            ::ReleaseCapture();
    }
}

// Null means the shared tip window isn't to be used, and callers fall back to m_wndToolTip.
CVzPopupMenuTipWnd* CVzTabWnd::GetTipWnd()
{
    return CVzControlBar::g_bBarTips ? CVzPopupMenuWnd::GetSite().GetTipWnd() : nullptr;
}

void CVzTabWnd::ShowTipWnd(CVzPopupMenuTipWnd* pTipWnd, const CRect& rcScreen, LPCTSTR lpszText)
{
    pTipWnd->SetShapeKind(CVzPopupMenuTipWnd::kShapeBelowNoIcon);
    pTipWnd->SetText(lpszText);
    pTipWnd->ShowForRect(m_hWnd, rcScreen);
}

// Clears both kinds of tip, whichever ShowTip used last. The tip windows are shared, so only those
// this strip owns are hidden.
void CVzTabWnd::HideTips()
{
    // The shared tip window is made on first use: a strip that never showed a tip has none to hide.
    for (POSITION pos = CVzPopupMenuTipWnd::stat_GetTipList().GetHeadPosition(); pos;) {
        CVzPopupMenuTipWnd* pTipWnd = CVzPopupMenuTipWnd::stat_GetTipList().GetNext(pos);
        if (m_hWnd && pTipWnd->GetOwnerWnd() == m_hWnd)
            pTipWnd->Hide();
    }
    if (m_wndToolTip.GetSafeHwnd())
        m_wndToolTip.DelTool(this, kToolId);
    CancelToolTips();
}

// Takes client coordinates and converts them for the tip window; the margin applies there only.
// Without a tip window, m_wndToolTip must already exist, which callers check first.
void CVzTabWnd::ShowTip(LPCTSTR lpszText, const CRect& rcClient, int nTipWndMargin)
{
    if (CVzPopupMenuTipWnd* pTipWnd = GetTipWnd()) {
        CRect rcScreen = rcClient;
        ClientToScreen(rcScreen);
        rcScreen.InflateRect(nTipWndMargin, nTipWndMargin);
        ShowTipWnd(pTipWnd, rcScreen, lpszText);
        return;
    }
    // The old tool goes first so that the same id carries just the new text and area.
    m_wndToolTip.DelTool(this, kToolId);
    m_wndToolTip.AddTool(this, lpszText, &rcClient, kToolId);
}

// ---- Timers and the end of tracking ----

void CVzTabWnd::OnTimerTick(UINT_PTR nIdEvent)
{
    // Any other timer id is taken as the delayed selection.
    if (nIdEvent == kTimerScroll) {
        if (m_nScrollPending == 0) {
            KillTimer(kTimerScroll);
            return;
        }
        // Were kScrollStep 10, a pending 25 would move the strip by 10, 10 and 5, with 15, 5 and 0
        // left; the timer stops at 0. The sign of the pending distance gives the direction.
        ScrollStrip(std::clamp(m_nScrollPending, -int(kScrollStep), int(kScrollStep)), false);
        m_nScrollPending = m_nScrollPending > 0 ? std::max(0, m_nScrollPending - int(kScrollStep))
                                                : std::min(0, m_nScrollPending + int(kScrollStep));
        if (m_nScrollPending == 0)
            KillTimer(kTimerScroll);
        return;
    }
    // Windows timers repeat, so this one is stopped on its first tick.
    KillTimer(kTimerDelayedSelect);
    const int nIndex = m_nDelayedSelIndex;
    m_nDelayedSelIndex = -1;
    const TAB_ITEM_INFO* pItem = GetItemAt(nIndex);
    // The items may have changed during the delay, so the stored index is checked again.
    if (!pItem || !pItem->IsVisible() || nIndex == m_nSelIndex)
        return;
    CPoint ptCursor;
    ::GetCursorPos(&ptCursor);
    ScreenToClient(&ptCursor);
    // Selects only if the cursor is still on the item now that the delay is over.
    if (HitTest(ptCursor) == nIndex)
        SelectItem(nIndex, true, true);
}

void CVzTabWnd::OnCancelModeMsg()
{
    if (!(m_dwTabWndStyle & kStylePageScroll)) {
        // Zeroed before TrackPressStop, which would otherwise see scrolling under way and send
        // WM_CANCELMODE again. With page scrolling a started page is left to finish.
        m_nScrollPending = 0;
        KillTimer(kTimerScroll);
    }
    TrackPressStop(true);
    TrackHoverStop(true);
}

void CVzTabWnd::OnCaptureChangedMsg(HWND hWndNew)
{
    if (hWndNew && hWndNew != m_hWnd) {
        // The capture already belongs to another window, so tracking is dropped without releasing
        // it.
        TrackPressStop(false);
        TrackHoverStop(false);
    } else if (m_nStateFlags & kStateHoverTracked) {
        // Here the capture was released or came back to the strip; a hover still tracked is ended
        // through the same path as a cancel.
        SendMessage(WM_CANCELMODE);
    }
}
