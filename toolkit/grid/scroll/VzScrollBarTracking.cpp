// Mouse tracking of a toolkit-drawn scroll bar: the hover over its parts and a press held on a button,
// a page area or the thumb, with its auto-repeat timers and the parent's notifications.
#include "toolkit/grid/scroll/VzScrollBar.h"

#include "toolkit/controls/VzControlAnimation.h"
#include "toolkit/menus/model/VzPopupMenuWnd.h"
#include "toolkit/paint/VzPaintManager.h"
#include "toolkit/grid/scroll/VzScrollItemWnd.h"
#include "toolkit/grid/scroll/VzScrollWnd.h"

#include "framework/include/AfxWindowsX.h"

#include <algorithm>
#include <cstdlib>

namespace {

using Bar = CVzScrollBar::PaintData;

LONG AlongBar(POINT point, bool bHorizontal)
{
    return bHorizontal ? point.x : point.y;
}

// WM_MOUSEMOVE lies just below the first range and WM_MOUSEWHEEL between the two, so neither
// counts as a button message.
bool IsButtonMessage(UINT message)
{
    return (message >= WM_LBUTTONDOWN && message <= WM_MBUTTONDBLCLK) ||
           (message >= WM_XBUTTONDOWN && message <= WM_XBUTTONDBLCLK);
}

// The window or one of the child windows it lies in is a toolkit pop-up menu.
bool IsInsidePopupMenu(HWND hWnd)
{
    for (HWND hAt = hWnd; hAt; hAt = ::GetParent(hAt)) {
        const CWnd* pWnd = CWnd::FromHandlePermanent(hAt);
        if (pWnd && pWnd->IsKindOf(RUNTIME_CLASS(CVzPopupMenuWnd)))
            return true;
        // GetParent returns the owner of a window that is no child, so the climb stops there and a
        // menu that merely owns the window does not count.
        if (!(::GetWindowLongPtr(hAt, GWL_STYLE) & WS_CHILD))
            break;
    }
    return false;
}

} // namespace

struct CVzScrollBar::PressState
{
    HWND hWnd = nullptr;
    bool bHorizontal = false;
    int nPart = Bar::PartNone;
    // Fixed for the whole press: a drag is measured from here, while ptCursor follows the mouse.
    POINT ptPress = {};
    // Where the cursor was last seen over the bar, in its client coordinates.
    POINT ptCursor = {};
    int nStartPos = 0;
    int nMin = 0, nMax = 0, nPage = 0;
    // The thumb runs from nMin to nLastPos, nRange positions apart.
    int nLastPos = 0, nRange = 0;
    // Positions per step; it stays 0 for a thumb drag, which therefore starts no timers.
    int nStep = 0;
    CVzScrollWnd* pScrollWnd = nullptr;
    // The parent places a virtual axis itself; the bar only tells it where to go.
    bool bVirtualAxis = false;
    bool bStepped = false;
    // The bar lies inside a toolkit pop-up menu: the menu's being open does not end the press.
    bool bInsideMenu = false;
    RECT rcTrack = {}, rcThumb = {};
    // A toolkit menu the bar is not part of is open: the press gives way to it.
    bool IsForeignMenuOpen() const { return !bInsideMenu && CVzPopupMenuWnd::stat_IsTopMenuOpen(); }
};

// Reads the physical buttons as they are now, not as of the last message. With swapped buttons the
// physical right one is reported as MK_LBUTTON, so callers test the primary button without caring
// about the setting.
UINT CVzScrollBar::QueryMouseButtons() const
{
    const bool bSwapped = ::GetSystemMetrics(SM_SWAPBUTTON) != 0;
    UINT nButtons = 0;
    if (::GetAsyncKeyState(bSwapped ? VK_RBUTTON : VK_LBUTTON) < 0)
        nButtons |= MK_LBUTTON;
    if (::GetAsyncKeyState(bSwapped ? VK_LBUTTON : VK_RBUTTON) < 0)
        nButtons |= MK_RBUTTON;
    if (::GetAsyncKeyState(VK_MBUTTON) < 0)
        nButtons |= MK_MBUTTON;
    return nButtons;
}

bool CVzScrollBar::IsPressHeld() const
{
    // An equality, not a bit test: pressing a second button during a press ends it as surely as
    // letting go of the first.
    return (QueryMouseButtons() & (MK_LBUTTON | MK_RBUTTON | MK_MBUTTON)) == MK_LBUTTON;
}

int CVzScrollBar::GetScrollPosition(bool bTrack) const
{
    SCROLLINFO info = {sizeof(SCROLLINFO), UINT(bTrack ? SIF_TRACKPOS : SIF_POS)};
    if (::GetScrollInfo(m_hWnd, SB_CTL, &info))
        return bTrack ? info.nTrackPos : info.nPos;
    return ::GetScrollPos(m_hWnd, SB_CTL);
}

// With bTrack the system's position stays as it is and only m_nTrackPos moves; without it the
// position is stored in the control as well.
void CVzScrollBar::SetScrollPosition(int nPos, bool bTrack, bool bRedraw, bool bNotify)
{
    // A fade between looks of the old position would show the thumb where it no longer is.
    VzControlAnimation::Reset(*this, m_hWnd);
    m_nTrackPos = nPos;
    if (!bTrack) {
        SCROLLINFO info = {sizeof(SCROLLINFO), SIF_POS};
        info.nPos = nPos;
        ::SetScrollInfo(m_hWnd, SB_CTL, &info, bRedraw);
    } else if (bRedraw) {
        // The system keeps no track position of its own: the bar draws the thumb at m_nTrackPos.
        InvalidateBar();
    }
    // Positions are sent for a thumb press, or for any part with kMenuNotifyPositions. An arrow or
    // page press otherwise reaches the parent through the step codes of StepPress alone.
    if (bNotify && IsWindowEnabled() &&
        (m_nTrackedPart == Bar::PartThumb || (m_dwMenuFlags & kMenuNotifyPositions)))
        NotifyParent(bTrack ? SB_THUMBTRACK : SB_THUMBPOSITION, nPos);
}

// The message is sent, not posted, so the parent's handler runs before this returns and may even
// destroy the bar; callers that go on using the bar must check the window first. The message has
// room for the low 16 bits of the position.
void CVzScrollBar::NotifyParent(int nCode, int nPos)
{
    if (CWnd* pParent = GetParent())
        pParent->SendMessage(IsHorizontalOrientation() ? WM_HSCROLL : WM_VSCROLL, MAKEWPARAM(nCode, WORD(nPos)),
                             LPARAM(m_hWnd));
}

// ---- Hover ----

void CVzScrollBar::OnHover(POINT point)
{
    // During a press the tracked part and state bits belong to the loop in TrackPress.
    if (m_dwTrackState & kTrackPressed)
        return;
    CRect rcClient;
    GetClientRect(&rcClient);
    POINT ptScreen = point;
    ClientToScreen(&ptScreen);
    // A point covered by another window counts as outside, even within the client rectangle.
    const bool bOver = rcClient.PtInRect(point) && ::WindowFromPoint(ptScreen) == m_hWnd;
    if ((m_dwTrackState & kTrackHover) && !bOver) {
        // The hovered look fades out; the cancel below would otherwise end it unseen.
        const bool bAnimate = !IsAnimationBlocked() && IsWindowVisible();
        if (bAnimate)
            AnimationCaptureFromSiteWindow(false, kAnimToNormal);
        m_dwTrackState &= ~kTrackHover;
        m_nTrackedPart = Bar::PartNone;
        if (GetCaptureWnd() == m_hWnd)
            SendMessage(WM_CANCELMODE);
        // The cancel message above is handled at once and could have ended the window, hence the
        // second check.
        if (bAnimate && ::IsWindow(m_hWnd))
            AnimationCaptureFromSiteWindow(true, kAnimToNormal);
        HideTip();
        RedrawNow();
        return;
    }
    const int nPart = MakePaintData().HitTest(point);
    m_dwTrackState |= kTrackHover;
    // Moves within one part start no new fade and cause no repaint.
    if (nPart != m_nTrackedPart) {
        VzControlAnimation::AnimateChange(*this, m_hWnd, kAnimToHover, [&] { m_nTrackedPart = nPart; });
        RedrawNow();
    }
    // Holding the capture lets the bar see the cursor leave it.
    if (GetCaptureWnd() != m_hWnd)
        TakeCapture();
    UpdateTip(nPart, false);
}

// ---- Press ----

void CVzScrollBar::ReadRange(PressState& press) const
{
    // Called again after each step or drag move, because the parent may change the range or page
    // while it handles a notification, and the thumb's rectangle moves with the position.
    SCROLLINFO info = {sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE};
    if (!::GetScrollInfo(m_hWnd, SB_CTL, &info)) {
        info.nPage = 0;
        ::GetScrollRange(m_hWnd, SB_CTL, &info.nMin, &info.nMax);
    }
    press.nMin = info.nMin;
    press.nMax = info.nMax;
    press.nPage = int(info.nPage);
    // A page of 0 still leaves the thumb on the last position of the range, not past it.
    press.nLastPos = std::max(press.nMin, press.nMax - std::max(press.nPage, 1) + 1);
    // With a range of 0 to 99 and a page of 10 the last position is 90 and nRange is 90. With 0 to
    // 9 and a page of 20 the last position falls back to nMin and nRange is 0, which ends the
    // press loop.
    press.nRange = press.nLastPos - press.nMin;
    if (press.nStep > press.nRange)
        press.nStep = press.nRange;
    const Bar data = MakePaintData();
    press.rcTrack = data.m_rcTrack;
    press.rcThumb = data.m_rcThumb;
}

// Returns only when the press is over. Messages are dispatched meanwhile, so the bar's window may
// be gone by then; the loop tests the handle copied into PressState and leaves without touching
// the bar in that case.
void CVzScrollBar::TrackPress(POINT point)
{
    const int nPart = MakePaintData().HitTest(point);
    if (nPart == Bar::PartNone || !IsWindowEnabled()) {
        HideTip();
        SendMessage(WM_CANCELMODE);
        RedrawNow();
        return;
    }
    if (!(m_dwBarOptions & kOptionNoForeground))
        if (CWnd* pTop = GetTopLevelParent())
            pTop->SetForegroundWindow();
    // The press loop reads the mouse messages itself, wherever they go.
    if (m_dwBarOptions & kOptionHookSpy)
        UnregisterSpy();
    VzControlAnimation::AnimateChange(*this, m_hWnd, kAnimToPressed, [&] {
        m_nTrackedPart = nPart;
        // A plain assignment, which also drops an outside or cancelling bit left from before.
        m_dwTrackState = kTrackPressed | kTrackHover;
    });
    RedrawNow();
    UpdateTip(nPart, true);

    PressState press;
    press.hWnd = m_hWnd;
    press.bHorizontal = IsHorizontalOrientation();
    press.nPart = nPart;
    press.ptPress = press.ptCursor = point;
    press.nStartPos = GetScrollPosition(false);
    // Set for a press on any part, not just the thumb, until EndPress clears it.
    m_dwTrackState |= kTrackThumb;
    // From here m_nTrackPos is the working position that steps and drags advance; EndPress stores
    // it and puts back -1.
    m_nTrackPos = press.nStartPos;

    CWnd* pParent = GetParent();
    if (pParent && pParent->IsKindOf(RUNTIME_CLASS(CVzScrollWnd)))
        press.pScrollWnd = static_cast<CVzScrollWnd*>(pParent);
    if (pParent && pParent->IsKindOf(RUNTIME_CLASS(CVzScrollItemWnd))) {
        const auto* pItemWnd = static_cast<CVzScrollItemWnd*>(pParent);
        press.bVirtualAxis = (press.bHorizontal ? pItemWnd->GetHorzScrollMode() : pItemWnd->GetVertScrollMode()) ==
                             CVzScrollItemWnd::kModeVirtual;
    }
    ReadRange(press);
    // The step comes from a CVzScrollWnd parent if there is one, else from the page for a page
    // area. If that leaves less than 1, GetStepSize supplies it. The cap at nRange turns a step of
    // 10 over a range of 4 into 4, and over an empty range into 0, so no timer message is posted.
    if (nPart != Bar::PartThumb) {
        const int nDirection = nPart == Bar::PartFirstButton || nPart == Bar::PartPageBefore ? -1 : 1;
        CSize size(0, 0);
        const bool bLine = nPart == Bar::PartFirstButton || nPart == Bar::PartSecondButton;
        if (press.pScrollWnd) {
            if (bLine)
                press.pScrollWnd->GetScrollLineSize(size, nDirection);
            else
                press.pScrollWnd->GetScrollPageSize(size, nDirection);
            press.nStep = press.bHorizontal ? size.cx : size.cy;
        } else if (!bLine) {
            press.nStep = press.nPage;
        }
        if (press.nStep < 1)
            press.nStep = GetStepSize();
        press.nStep = std::min(press.nStep, press.nRange);
    }

    // Settled once at the start: a bar inside an open menu keeps its press while that menu stays
    // open, and any other bar gives way to a menu.
    press.bInsideMenu = CVzPopupMenuWnd::stat_IsTopMenuOpen() && IsInsidePopupMenu(m_hWnd);
    TakeCapture();
    // Posting the first step as a timer message sends it through the same branch as the repeats,
    // without waiting for the delay.
    if (press.nStep)
        PostMessage(WM_TIMER, kTimerFirstStep);
    for (;;) {
        if (!::IsWindow(press.hWnd))
            return;
        if (!(m_dwTrackState & kTrackPressed) || press.nRange == 0)
            break;
        MSG msg;
        // The message is only looked at here. One that ends the press, such as the button release,
        // stays in the queue for the caller's message loop to dispatch.
        if (!::PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE)) {
            ::WaitMessage();
            continue;
        }
        const UINT message = msg.message;
        if (message == WM_TIMER && msg.hwnd == press.hWnd &&
            (msg.wParam == kTimerFirstStep || msg.wParam == kTimerDelay || msg.wParam == kTimerRepeat)) {
            if (!IsPressHeld() || press.IsForeignMenuOpen())
                break;
            ::PeekMessageW(&msg, msg.hwnd, WM_TIMER, WM_TIMER, PM_REMOVE);
            // Each of the three timers makes a step: one at once, one after 400 ms, then one every
            // 100 ms, so at about 0, 400, 500 and 600 ms.
            if (msg.wParam == kTimerFirstStep) {
                SetTimer(kTimerDelay, kDelayMs, nullptr);
            } else if (msg.wParam == kTimerDelay) {
                KillTimer(kTimerDelay);
                CVzPaintManager::stat_PassPaintMessages(nullptr);
                SetTimer(kTimerRepeat, kRepeatMs, nullptr);
            }
            StepPress(press);
            continue;
        }
        if (message == WM_MOUSEMOVE && msg.hwnd) {
            // The move may be addressed to another window, so its point is converted to the bar's
            // coordinates. The signed macros keep points left of or above that window negative.
            POINT point = {GET_X_LPARAM(msg.lParam), GET_Y_LPARAM(msg.lParam)};
            ::MapWindowPoints(msg.hwnd, press.hWnd, &point, 1);
            if (nPart == Bar::PartThumb) {
                if (!IsPressHeld() || press.IsForeignMenuOpen())
                    break;
                ::PeekMessageW(&msg, msg.hwnd, WM_MOUSEMOVE, WM_MOUSEMOVE, PM_REMOVE);
                press.ptCursor = point;
                DragThumb(press, point);
                continue;
            }
            if (!IsPressHeld() || press.IsForeignMenuOpen())
                break;
            // For a button or page area a move only records the cursor; the next timer step
            // decides whether it is still over the part. The message itself goes on to the
            // dispatch below.
            press.ptCursor = point;
        } else if (message == WM_CAPTURECHANGED || message == WM_CANCELMODE || message == WM_ACTIVATEAPP ||
                   message == WM_KEYDOWN || message == WM_KEYUP ||
                   (IsButtonMessage(message) && message != WM_LBUTTONDOWN)) {
            break;
        } else if (!IsPressHeld() || press.IsForeignMenuOpen()) {
            break;
        }
        // With this option, timer and mouse messages that get this far are removed and dropped,
        // whichever window they are for.
        if ((m_dwBarOptions & kOptionNoForeground) &&
            (message == WM_TIMER || (message >= WM_MOUSEFIRST && message <= WM_MOUSELAST))) {
            ::PeekMessageW(&msg, msg.hwnd, message, message, PM_REMOVE);
            continue;
        }
        if (!AfxPumpMessage()) {
            // AfxPumpMessage has consumed WM_QUIT, so it is posted again with its exit code;
            // otherwise the outer message loop would never see it.
            AfxPostQuitMessage(int(AfxGetThreadState()->m_msgCur.wParam));
            break;
        }
    }
    if (::IsWindow(press.hWnd))
        EndPress(press);
}

// One tick of the repeat: it steps if the cursor is over the pressed part, else shows the part
// unpressed and waits. The timer keeps running, so stepping can resume.
void CVzScrollBar::StepPress(PressState& press)
{
    const RECT rcPart = MakePaintData().GetPartRect(press.nPart);
    const LONG nCursor = AlongBar(press.ptCursor, press.bHorizontal);
    bool bInside = !(m_dwTrackState & kTrackOutside) && ::PtInRect(&rcPart, press.ptCursor);
    // Paging stops where the thumb meets the cursor.
    if (press.nPart == Bar::PartPageBefore)
        bInside = bInside && nCursor < (press.bHorizontal ? press.rcThumb.left : press.rcThumb.top);
    if (press.nPart == Bar::PartPageAfter)
        bInside = bInside && nCursor > (press.bHorizontal ? press.rcThumb.right : press.rcThumb.bottom);
    if (!bInside) {
        if (!(m_dwTrackState & kTrackOutside)) {
            m_dwTrackState |= kTrackOutside;
            RedrawNow();
        }
        HideTip();
    } else {
        const bool bBackwards = press.nPart == Bar::PartFirstButton || press.nPart == Bar::PartPageBefore;
        // Clamped to the thumb's limits: with a last position of 90, a step of 10 from 85 gives
        // 90. At the limit the position no longer changes and the parent hears nothing more,
        // unless kNotifyAlways is set.
        const int nPos = bBackwards ? std::max(press.nMin, m_nTrackPos - press.nStep)
                                    : std::min(press.nLastPos, m_nTrackPos + press.nStep);
        if (nPos != m_nTrackPos || (m_dwNotifyFlags & kNotifyAlways)) {
            if (m_dwBarOptions & kOptionNotifySteps) {
                // Indexed by part number, so the order of the codes must match the numbering of
                // the Part constants.
                static constexpr int kCodes[] = {0, SB_LINEUP, SB_LINEDOWN, 0, SB_PAGEUP, SB_PAGEDOWN};
                NotifyParent(kCodes[press.nPart]);
                press.bStepped = true;
            }
            if (!::IsWindow(press.hWnd))
                return;
            // The parent of a virtual axis has moved the bar while handling the step code, so the
            // result is read back instead of using the computed position.
            if (press.bVirtualAxis)
                m_nTrackPos = GetScrollPosition(false);
            else
                SetScrollPosition(nPos, true, true, true);
            UpdateTip(press.nPart, true);
        }
    }
    // Without a step too: a cursor back over the pressed part clears the outside bit, so the next tick steps.
    ReadRange(press);
    UpdateOutside(press);
}

void CVzScrollBar::UpdateOutside(PressState& press)
{
    // Once paging has brought the thumb under a resting cursor, the hit test finds the thumb
    // instead of the page area, and the press counts as outside.
    const bool bInside = MakePaintData().HitTest(press.ptCursor) == press.nPart;
    if (bInside == !(m_dwTrackState & kTrackOutside))
        return;
    VzControlAnimation::AnimateChange(*this, m_hWnd, kAnimPressedToggle,
                                      [this] { m_dwTrackState ^= kTrackOutside; });
    RedrawNow();
}

// Each position is worked out from the press point and the start position, not from the previous
// move, so rounding does not build up and returning the cursor to the press point restores the
// start.
void CVzScrollBar::DragThumb(PressState& press, POINT point)
{
    const auto length = [&](const RECT& rect) {
        return press.bHorizontal ? rect.right - rect.left : rect.bottom - rect.top;
    };
    const int nFree = length(press.rcTrack) - length(press.rcThumb);
    // A thumb as long as its track has nowhere to go, and the division below needs at least 1.
    if (nFree < 1)
        return;
    const int nDelta = AlongBar(point, press.bHorizontal) - AlongBar(press.ptPress, press.bHorizontal);
    // With 180 free pixels and 90 positions, a drag of 30 pixels moves 15 positions, from 40 to 55
    // for instance. A drag beyond the free length counts as 180.
    const int nMove = ::MulDiv(press.nRange, std::min(std::abs(nDelta), nFree), nFree);
    const int nPos = std::clamp(press.nStartPos + (nDelta < 0 ? -nMove : nMove), press.nMin, press.nLastPos);
    if (nPos != m_nTrackPos || (m_dwNotifyFlags & kNotifyAlways)) {
        if (press.bVirtualAxis) {
            m_nTrackPos = nPos;
            NotifyParent(SB_THUMBTRACK, nPos);
        } else {
            SetScrollPosition(nPos, true, true, true);
        }
        if (!::IsWindow(press.hWnd))
            return;
        UpdateTip(press.nPart, true);
    }
    ReadRange(press);
}

// The order matters: the final position is stored while m_nTrackPos and the tracked part still
// describe the press, since SetScrollPosition sends SB_THUMBPOSITION on account of the tracked
// part being the thumb. Only then are the part, the state bits and m_nTrackPos reset.
void CVzScrollBar::EndPress(PressState& press)
{
    if (press.nStep) {
        KillTimer(kTimerDelay);
        KillTimer(kTimerRepeat);
    }
    // After steps the parent of a virtual axis was told by the step messages and holds the position.
    if (!(press.bVirtualAxis && press.bStepped))
        SetScrollPosition(m_nTrackPos, false, true, true);
    VzControlAnimation::AnimateChange(*this, m_hWnd, kAnimPressedToggle, [&] {
        m_dwTrackState &= ~(kTrackPressed | kTrackOutside | kTrackHover);
        // The part under the last known cursor position becomes the tracked one, so a release over
        // another part shows that part's look.
        m_nTrackedPart = MakePaintData().HitTest(press.ptCursor);
    });
    RedrawNow();
    m_dwTrackState &= ~kTrackThumb;
    m_nTrackPos = -1;
    ReleaseTrackingCapture();
    UpdateTip(m_nTrackedPart, false);
    // Sent after the final position and the release of the capture, so the parent finds the bar at
    // rest.
    NotifyParent(SB_ENDSCROLL);
    // Undoes the UnregisterSpy of TrackPress; the notification just sent may have destroyed the
    // window.
    if ((m_dwBarOptions & kOptionHookSpy) && ::IsWindow(press.hWnd))
        RegisterSpy(kHookSpyMask);
}
