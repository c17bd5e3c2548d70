// CVzDatePickerWnd input: hit testing, tracking states and their animation, the mouse buttons and
// moves, the month list opened from a header, scrolling, the keys and the end of tracking.
#include "toolkit/pickers/calendar/VzDatePickerWnd.h"

#include "toolkit/pickers/calendar/VzCalendarDays.h"
#include "toolkit/controls/VzControlAnimation.h"
#include "toolkit/pickers/calendar/VzDatePickerHeaderPopupWnd.h"
#include "toolkit/menus/model/VzPopupMenuWnd.h"

#include <memory>

using namespace VzCalendarDays;

namespace {

// The states in which a mouse button is down. HandleMouseMove leaves them alone and
// HandleMouseButton keeps the capture for them; the two hover states are absent because a move may
// replace them at any time.
bool IsHeldState(int nState)
{
    using W = CVzDatePickerWnd;
    return nState == W::kTrackPrevious || nState == W::kTrackNext || nState == W::kTrackNonePressed ||
           nState == W::kTrackTodayPressed || nState == W::kTrackSelecting;
}

bool IsKeyDown(int nVirtKey)
{
    // The high bit is set while the key is down. This reads the keyboard as it is now, not as it
    // was when the message being handled was queued.
    return (::GetAsyncKeyState(nVirtKey) & 0x8000) != 0;
}

// Messages that end the month list's loop without a choice.
bool EndsMonthListLoop(UINT message)
{
    switch (message) {
    case WM_SYSCOLORCHANGE:
    case WM_SETTINGCHANGE:
    case WM_ACTIVATEAPP:
    case WM_CANCELMODE:
    case WM_CONTEXTMENU:
    case WM_LBUTTONDOWN:
    case WM_CAPTURECHANGED:
        return true;
    default:
        // The last range starts just after WM_LBUTTONUP, so it takes in the right and middle
        // buttons, the double clicks and the wheel. WM_MOUSEMOVE and WM_LBUTTONUP stay outside it
        // because TrackHeaderPopup handles those two itself.
        return (message >= WM_NCLBUTTONDOWN && message <= WM_NCMBUTTONDBLCLK) ||
               (message >= WM_KEYFIRST && message <= WM_KEYLAST) ||
               (message >= WM_LBUTTONDBLCLK && message <= WM_MOUSEWHEEL);
    }
}

// Dispatches what is waiting; a quit request is posted again for the application's own loop.
void PumpPendingMessages()
{
    MSG msg;
    while (::PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) {
            ::PostQuitMessage(int(msg.wParam));
            // Going on after posting the quit again would fetch the same request over and over and
            // never leave the loop.
            return;
        }
        ::TranslateMessage(&msg);
        ::DispatchMessage(&msg);
    }
}

} // namespace

// ---- Hit testing ----

CVzDatePickerWnd::MONTH_INFO* CVzDatePickerWnd::FindMonthAtPoint(POINT pt) const
{
    // PtInRect leaves out the right and bottom edges, so where two blocks touch at x = 150 the
    // point belongs to the right-hand one only.
    for (INT_PTR i = 0; i < m_arrMonths.GetSize(); ++i)
        if (::PtInRect(&m_arrMonths[i]->m_rcBlock, pt))
            return m_arrMonths[i];
    return nullptr;
}

// The detail of the answer depends on pDate. Without it a point in the month area gives just
// kHitMonths, and the caller asks the block itself; with it the block's own code (caption, scroll
// button, days and so on) is returned if it is not zero, and the block may fill in the date.
int CVzDatePickerWnd::HitTest(POINT pt, COleDateTime* pDate) const
{
    if (pDate) {
        *pDate = COleDateTime();
        // The date starts as null, so a caller can tell that no day was hit.
        pDate->SetStatus(COleDateTime::null);
    }
    RECT rcClient;
    GetClientRect(&rcClient);
    // While the window has the capture it also gets points outside its client area; those hit
    // nothing.
    if (!::PtInRect(&rcClient, pt))
        return kHitNothing;
    int nCode = kHitNothing;
    if (::PtInRect(&m_rcNoneButton, pt))
        nCode = kHitNoneButton;
    else if (::PtInRect(&m_rcTodayButton, pt))
        nCode = kHitTodayButton;
    else if (::PtInRect(&m_rcMonths, pt))
        nCode = kHitMonths;
    if (pDate)
        if (const MONTH_INFO* pMonth = FindMonthAtPoint(pt))
            if (const int nBlockCode = pMonth->HitTest(pt, pDate))
                return nBlockCode;
    return nCode;
}

bool CVzDatePickerWnd::IsInPopupMenu() const
{
    const HWND hWndParent = GetSafeHwnd() ? ::GetParent(m_hWnd) : nullptr;
    // FromHandlePermanent finds only windows that already have a lasting C++ object and creates no
    // temporary wrapper, so the cast tests the real class of the parent.
    return hWndParent && dynamic_cast<CVzPopupMenuWnd*>(CWnd::FromHandlePermanent(hWndParent)) != nullptr;
}

// ---- Tracking states ----

void CVzDatePickerWnd::SetTrackingState(int nState, bool bAnimate, int nType)
{
    // An unchanged state costs no animation and no repaint, so callers may pass the state on each
    // event.
    if (nState == m_nTrackingState)
        return;
    // The assignment is handed over as a callback, which lets the animation code decide when the
    // old state gives way to the new one.
    if (bAnimate)
        VzControlAnimation::AnimateChange(*this, m_hWnd, nType, [this, nState] { m_nTrackingState = nState; });
    else
        m_nTrackingState = nState;
    Invalidate();
    UpdateWindow();
}

void CVzDatePickerWnd::CancelTracking()
{
    if (m_bCancelling || !GetSafeHwnd())
        return;
    // ReleaseCapture sends WM_CAPTURECHANGED before it returns. The flag makes a nested call from
    // such a message return at once.
    m_bCancelling = true;
    StopScrollTimer();
    KillTimer(kTimerListUp);
    KillTimer(kTimerListDown);
    if (m_nTrackingState != kTrackNone) {
        // Must be read before the state is reset, as it picks the animation: a pressed button ends
        // with the click type, everything else with the plain return to normal.
        const bool bHeldButton = m_nTrackingState == kTrackNonePressed || m_nTrackingState == kTrackTodayPressed;
        SetTrackingState(kTrackNone, true, bHeldButton ? kAnimClick : kAnimToNormal);
    }
    if (::GetCapture() == m_hWnd)
        ::ReleaseCapture();
    m_bCancelling = false;
}

// ---- Mouse ----

bool CVzDatePickerWnd::HandleMouseButton(POINT pt, bool bPressed, bool bLeftButton, UINT)
{
    if (GetStyle() & WS_TABSTOP)
        SetFocus();
    // Other buttons can move the focus here but are reported as not handled.
    if (!bLeftButton)
        return false;
    const int nOldState = m_nTrackingState;
    int nNewState = kTrackNone;
    switch (HitTest(pt)) {
    case kHitNoneButton:
        // A click needs both halves on the same button: the press stores the state, and the
        // release counts only if that state is still there. A release elsewhere leaves nNewState
        // at kTrackNone and chooses nothing.
        if (bPressed) {
            nNewState = kTrackNonePressed;
            SetCapture();
        } else if (nOldState == kTrackNonePressed) {
            ClearSelection(true);
            // False means the window is gone, so the function must leave without touching the
            // state or the capture below.
            if (!NotifySelection(true, true))
                return true;
        }
        break;
    case kHitTodayButton:
        if (bPressed) {
            nNewState = kTrackTodayPressed;
            SetCapture();
        } else if (nOldState == kTrackTodayPressed) {
            // The date is set without an update. The selection follows only if EnsureVisible
            // succeeds, but the final notification goes out either way.
            CurrentDateSet(GetTodayDate(), false);
            if (EnsureVisible(m_dtCurrent))
                SelectionSet(m_dtCurrent, m_dtCurrent, false, false);
            if (!NotifySelection(true, true))
                return true;
        }
        break;
    case kHitMonths: {
        MONTH_INFO* pMonth = FindMonthAtPoint(pt);
        if (!pMonth)
            break;
        switch (pMonth->HitTest(pt, nullptr)) {
        case kHitPrevious:
        case kHitNext:
            if (bPressed) {
                nNewState = pMonth->HitTest(pt, nullptr) == kHitPrevious ? kTrackPrevious : kTrackNext;
                SetCapture();
            }
            break;
        case kHitCaption:
            if (bPressed) {
                // The month list runs its own message loop, in which this window can be destroyed.
                // The copied handle allows the test afterwards without reading a member, and
                // pMonth is not used again because the blocks may have been rebuilt.
                const HWND hWnd = m_hWnd;
                TrackHeaderPopup(*pMonth);
                if (!::IsWindow(hWnd))
                    return true;
            }
            break;
        case kHitDays: {
            const MONTH_INFO::DATE_INFO* pCell = pMonth->CellFromPoint(pt);
            if (!pCell)
                break;
            // A copy, so that the steps below do not depend on the cell still existing once the
            // calendar has moved to another month.
            const COleDateTime date = pCell->m_date;
            const bool bValid = date.GetStatus() == COleDateTime::valid;
            // Days of the neighbouring months can be picked only when the style shows them;
            // otherwise their cells act like empty space.
            if (bValid && date.GetMonth() != pMonth->m_nMonth && !(m_dwPickerStyle & DPS_SHOW_OUTSIDE_DAYS))
                break;
            if (bPressed) {
                nNewState = kTrackSelecting;
                SetCapture();
                if (bValid)
                    SelectionSet(date, date, false, true);
            } else if (bValid && nOldState == kTrackSelecting) {
                EnsureVisible(date);
                // Without the range style a choice is always one day, whatever day the press was on.
                const COleDateTime begin = (m_dwPickerStyle & DPS_RANGE_SELECTION) ? m_dtSelBegin : date;
                // The pair is passed in the order of the drag, not sorted: with the range style, a
                // press on the 20th and a release on the 12th gives begin 20 and end 12.
                SelectionSet(begin, date, false, false);
                Invalidate();
                UpdateWindow();
                if (!NotifySelection(true, true))
                    return true;
            }
            break;
        }
        default:
            break;
        }
        break;
    }
    default:
        break;
    }
    // The state is stored before the capture goes, so that losing the capture finds nothing to cancel.
    if (nNewState != m_nTrackingState) {
        // Scrolling and selecting must respond at once, so entering those states is not animated.
        // What remains is a button going down or the return to no tracking.
        const bool bAnimate = nNewState != kTrackPrevious && nNewState != kTrackNext && nNewState != kTrackSelecting;
        const bool bToPressed = nNewState == kTrackNonePressed || nNewState == kTrackTodayPressed;
        SetTrackingState(nNewState, bAnimate, bToPressed ? kAnimToPressed : kAnimClick);
    }
    if (!IsHeldState(nNewState) && ::GetCapture() == m_hWnd)
        ::ReleaseCapture();
    if (nNewState == kTrackNone)
        StopScrollTimer();
    // Comes last because ScrollMonths takes its direction from the stored tracking state and does
    // nothing without it.
    if (m_nTrackingState == kTrackPrevious || m_nTrackingState == kTrackNext)
        ScrollMonths(1, true);
    return true;
}

bool CVzDatePickerWnd::HandleMouseMove(POINT pt, UINT)
{
    if (!CVzPopupMenuWnd::stat_WindowsShareAncestor(m_hWnd, ::GetActiveWindow(), true, true, false))
        return false;
    const int nState = m_nTrackingState;
    // Scrolling and selecting carry over, while a hover state starts again from 0 and so ends once
    // the mouse leaves its button. A pressed button also gives 0 here, but the held-state test
    // below returns before that value is used.
    int nCandidate = (nState == kTrackPrevious || nState == kTrackNext || nState == kTrackSelecting) ? nState : 0;
    switch (HitTest(pt)) {
    case kHitNoneButton:
        nCandidate = kTrackNoneHovered;
        break;
    case kHitTodayButton:
        nCandidate = kTrackTodayHovered;
        break;
    case kHitMonths:
        if (nState == kTrackSelecting)
            if (const MONTH_INFO* pMonth = FindMonthAtPoint(pt))
                if (pMonth->HitTest(pt, nullptr) == kHitDays)
                    if (const MONTH_INFO::DATE_INFO* pCell = pMonth->CellFromPoint(pt)) {
                        const COleDateTime& date = pCell->m_date;
                        if (date.GetStatus() == COleDateTime::valid &&
                            (date.GetMonth() == pMonth->m_nMonth || (m_dwPickerStyle & DPS_SHOW_OUTSIDE_DAYS))) {
                            // With the range style the pressed day stays the begin and the end
                            // follows the mouse: press on the 10th, drag to the 14th, and the run
                            // is 10 to 14. Without it the single selected day moves along.
                            const COleDateTime begin =
                                (m_dwPickerStyle & DPS_RANGE_SELECTION) ? m_dtSelBegin : date;
                            SelectionSet(begin, date, false, true);
                        }
                    }
        break;
    default:
        break;
    }
    if (!::IsWindow(m_hWnd))
        return true;
    // A held state ends through a button event or CancelTracking, not through a move, so a pressed
    // button does not turn into a hovered one.
    if (IsHeldState(m_nTrackingState))
        return true;
    if (nCandidate != m_nTrackingState) {
        const bool bToHover = nCandidate == kTrackNoneHovered || nCandidate == kTrackTodayHovered;
        SetTrackingState(nCandidate, true, bToHover ? kAnimToHover : kAnimToNormal);
    }
    if (nCandidate != kTrackNone) {
        // Hovering takes the capture so that the first move outside the window still arrives here;
        // it hits nothing, the state falls back to none and the capture is released.
        if (::GetCapture() != m_hWnd)
            SetCapture();
    } else if (::GetCapture() == m_hWnd) {
        ::ReleaseCapture();
    }
    return true;
}

// ---- Month list ----

void CVzDatePickerWnd::TrackHeaderPopup(MONTH_INFO& month)
{
    // The block may be rebuilt while the loop runs: keep what the choice needs.
    const int nBlockOffset = month.m_nRow * m_nColumns + month.m_nColumn;
    const int nBlockMonth = month.m_nMonth, nBlockYear = month.m_nYear;
    RECT rcHeader = month.m_rcHeader;
    ClientToScreen(&rcHeader);

    auto pPopup = std::make_unique<CVzDatePickerHeaderPopupWnd>(this, (m_dwPickerStyle & DPS_HEADER_POPUP_SHADOW) != 0);
    const SIZE sizeFull = pPopup->GetWindowSize(false), sizeList = pPopup->GetWindowSize(true);
    // Centres the list on the header, using the list's own size; the window is created with the
    // full size. A header from 100 to 240 and a list 80 wide give x = 170 - 40 = 130.
    const int x = (rcHeader.left + rcHeader.right) / 2 - sizeList.cx / 2;
    const int y = (rcHeader.top + rcHeader.bottom) / 2 - sizeList.cy / 2;
    const LPCTSTR pszClass = CVzDatePickerHeaderPopupWnd::GetPopupClassName();
    if (!pszClass || !pPopup->CreateEx(WS_EX_TOPMOST | WS_EX_WINDOWEDGE, pszClass, _T(""), WS_POPUP, x, y,
                                       sizeFull.cx, sizeFull.cy, m_hWnd, nullptr))
        return;
    const HWND hWndPopup = pPopup->m_hWnd;
    pPopup->SetCurrentMonth(nBlockMonth, nBlockYear);
    // Shown without activation, so the active window stays as it was while the list is open.
    pPopup->SetWindowPos(nullptr, 0, 0, 0, 0,
                         SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    pPopup->SetCapture();
    g_hWndHeaderPopup = hWndPopup;

    const DWORD dwStyle = GetStyle();
    // A calendar without a tab stop that sits in a menu is part of that open menu, which must then
    // not end the loop. For other calendars an open menu closes the list.
    const bool bPlainChildOfMenu = (dwStyle & (WS_CHILD | WS_POPUP | WS_TABSTOP)) == WS_CHILD && IsInPopupMenu();
    bool bAccepted = false;
    for (;;) {
        // Tested anew on each turn, because any dispatched message may have destroyed the list or
        // taken its capture.
        if (!::IsWindow(hWndPopup) || ::GetCapture() != hWndPopup)
            break;
        // The list works as press, drag and release: it stays open only while the left button
        // alone is held.
        if (!(::GetKeyState(VK_LBUTTON) & 0x8000) || (::GetKeyState(VK_MBUTTON) & 0x8000) ||
            (::GetKeyState(VK_RBUTTON) & 0x8000))
            break;
        if (CVzPopupMenuWnd::stat_IsTopMenuOpen() && !bPlainChildOfMenu)
            break;
        MSG msg;
        // The message is only looked at here. One that ends the loop stays in the queue and is
        // dispatched by PumpPendingMessages after the list has gone.
        if (!::PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE)) {
            ::WaitMessage();
            // Going round again repeats the checks above before the next message is examined.
            continue;
        }
        if (msg.message == WM_MOUSEMOVE) {
            pPopup->TrackMouse();
        } else if (msg.message == WM_LBUTTONUP) {
            bAccepted = true;
            break;
        } else if (EndsMonthListLoop(msg.message)) {
            break;
        }
        if (!AfxPumpMessage()) {
            // The quit request belongs to the application's own loop.
            AfxPostQuitMessage(int(AfxGetThreadState()->m_msgCur.wParam));
            break;
        }
    }

    if (::IsWindow(hWndPopup)) {
        if (::GetCapture() == hWndPopup)
            ::ReleaseCapture();
        int nMonth = 0, nYear = 0;
        if (bAccepted) {
            // Brings the list's selection up to the point of release before it is read.
            pPopup->TrackMouse();
            if (pPopup->GetSelectedMonth(nMonth, nYear)) {
                // The chosen month shows in the block that was clicked; the grid cannot start before
                // January 100.
                const int nFirst = std::max(MonthIndex(nYear, nMonth) - nBlockOffset, MonthIndex(kFirstYear, 1));
                // With three columns, the first block of the second row has offset 3, so choosing
                // June 2024 there makes March 2024 the first month. Near the lower limit the clamp
                // wins, and the chosen month then shows in an earlier block.
                FromMonthIndex(nFirst, nYear, nMonth);
                if (::IsWindow(m_hWnd))
                    CurrentDateSetYmd(nYear, nMonth, 1, true);
            }
        }
        pPopup->DestroyWindow();
    }
    pPopup.reset();
    // The list object is deleted before this, while g_hWndHeaderPopup is cleared only after it, so
    // anything asking during these messages still sees the calendar as tracking a list.
    PumpPendingMessages();
    g_hWndHeaderPopup = nullptr;
    if (::IsWindow(m_hWnd) && ::GetCapture() == m_hWnd)
        ::ReleaseCapture();
}

// ---- Scrolling ----

void CVzDatePickerWnd::StartScrollTimer(UINT nPeriod)
{
    // SetTimer returns 0 on failure, and the period then stays 0, which the other code reads as
    // not running.
    m_nScrollTimerPeriod = SetTimer(kTimerScroll, nPeriod, nullptr) ? nPeriod : 0;
}

void CVzDatePickerWnd::StopScrollTimer()
{
    if (m_nScrollTimerPeriod && GetSafeHwnd())
        KillTimer(kTimerScroll);
    m_nScrollTimerPeriod = 0;
}

void CVzDatePickerWnd::ScrollMonths(int nMonths, bool bFirstStep)
{
    if (m_dtCurrent.GetStatus() != COleDateTime::valid)
        return;
    const int nCurrent = MonthIndex(m_dtCurrent.GetYear(), m_dtCurrent.GetMonth());
    int nTarget = 0;
    // The direction comes from the tracking state; nMonths is a positive step. A call after the
    // button was let go falls through to the last branch and does nothing.
    if (m_nTrackingState == kTrackPrevious) {
        nTarget = nCurrent - nMonths;
        if (nTarget < MonthIndex(kFirstYear, 1))
            return;
    } else if (m_nTrackingState == kTrackNext) {
        // The last month of the grid, not the first, must stay within kLastYear. With two blocks
        // showing November and December of that year, November + 2 + 1 - 1 is past December, so
        // the step is dropped; from October it is still allowed.
        if (nCurrent + m_nColumns * m_nRows + nMonths - 1 > MonthIndex(kLastYear, 12))
            return;
        nTarget = nCurrent + nMonths;
    } else {
        return;
    }
    int nYear = 0, nMonth = 0;
    FromMonthIndex(nTarget, nYear, nMonth);
    CurrentDateSetYmd(nYear, nMonth, 1, true);
    // The new month is on the screen before the pause; a release during it is queued and stops the
    // repeat before its first tick, so that a click is one step.
    if (bFirstStep) {
        g_pfnPause(kScrollFirstDelay);
        StartScrollTimer(kScrollRepeatPeriod);
    }
}

// ---- Keyboard ----

void CVzDatePickerWnd::OnKeyDown(UINT nVirtKey, UINT, UINT)
{
    const bool bInPopup = IsInPopupMenu();
    if (nVirtKey == VK_TAB) {
        const HWND hWndParent = ::GetParent(m_hWnd);
        // For WM_NEXTDLGCTL a zero lParam makes wParam a direction: 1 goes to the previous
        // control, 0 to the next.
        if ((GetStyle() & WS_TABSTOP) && hWndParent)
            ::SendMessage(hWndParent, WM_NEXTDLGCTL, IsKeyDown(VK_SHIFT) ? 1 : 0, 0);
        return;
    }
    if (nVirtKey == VK_ESCAPE && !bInPopup)
        return;
    int nDelta = 0;
    switch (nVirtKey) {
    case VK_LEFT:
        nDelta = -1;
        break;
    case VK_UP:
        nDelta = -7;
        break;
    case VK_RIGHT:
        nDelta = 1;
        break;
    case VK_DOWN:
        nDelta = 7;
        break;
    case VK_RETURN:
    case VK_ESCAPE:
        break;
    default:
        return;
    }
    COleDateTime begin, end;
    SelectionGet(begin, end);
    const COleDateTime now = GetTodayDate();
    const bool bBeginNull = begin.GetStatus() == COleDateTime::null, bEndNull = end.GetStatus() == COleDateTime::null;
    // In a pop-up each missing end becomes today. Elsewhere that happens only when both are
    // missing: with nothing selected on the 15th, the right arrow selects the 16th.
    if (bInPopup || (bBeginNull && bEndNull)) {
        if (bBeginNull)
            begin = now;
        if (bEndNull)
            end = now;
    }
    // Only Shift on its own extends. From 10 to 12, Shift with the right arrow gives 10 to 13; the
    // plain arrow gives the 13th alone.
    const bool bExtend = (m_dwPickerStyle & DPS_RANGE_SELECTION) && IsKeyDown(VK_SHIFT) && !IsKeyDown(VK_CONTROL) &&
                         !IsKeyDown(VK_MENU);
    // Outside a pop-up each accepted key is a final choice. Inside one, the arrows only report an
    // interim selection, and Enter makes it final when there is no external selection to write to.
    bool bFinal = !bInPopup;
    if (nDelta != 0) {
        if (end.GetStatus() != COleDateTime::valid)
            return;
        // A key that would leave the years the calendar holds does nothing.
        const COleDateTime moved = FromDayNumber(DayNumberOf(end) + nDelta);
        if (moved.GetStatus() != COleDateTime::valid)
            return;
        end = moved;
        if (!bExtend)
            begin = end;
    } else if (nVirtKey == VK_RETURN) {
        if (m_pExternalSelection) {
            SelectionGet(m_pExternalSelection[0], m_pExternalSelection[1]);
        } else {
            bFinal = true;
        }
        // Posted rather than sent, so the parent does not start closing in the middle of this
        // function, before the selection is stored and reported.
        if (const HWND hWndParent = ::GetParent(m_hWnd))
            ::PostMessage(hWndParent, WM_CANCELMODE, 0, 0);
    } else {
        if (const HWND hWndParent = ::GetParent(m_hWnd))
            ::PostMessage(hWndParent, WM_CANCELMODE, 0, 0);
    }
    if (end.GetStatus() != COleDateTime::valid)
        return;
    // Kept in a local because setting the selection may end with this window destroyed.
    const HWND hWnd = m_hWnd;
    SelectionSet(begin, end, false, false);
    if (!::IsWindow(hWnd))
        return;
    EnsureVisible(end);
    // The selection was set without an update, so the repaint is forced here even if EnsureVisible
    // had nothing to scroll.
    Invalidate();
    UpdateWindow();
    NotifySelection(bFinal, true);
}
