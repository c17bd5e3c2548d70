// CVzDurationWnd: the window procedure, the mouse buttons and hover tracking, the auto-repeat timers, the
// wheel and the focus.
#include "toolkit/pickers/partedit/VzDurationWnd.h"

#include "toolkit/controls/VzControlAnimation.h"
#include "toolkit/paint/VzMemoryDC.h"
#include "toolkit/paint/VzPaintManagerAutoPtr.h"
#include "toolkit/menus/model/VzPopupMenuWnd.h"

#include "framework/include/AfxWindowsX.h"

namespace {

// Animation types of the hot-state changes.
constexpr int kAnimToHot = 0, kAnimToNormal = 1, kAnimToPressed = 2, kAnimFromPressed = 3;

// While one of these three states holds, OnMouseMoveTrack neither changes the state nor touches
// the capture.
bool IsPressedState(int nState)
{
    return nState == CVzDurationWnd::kHotDropDownPressed || nState == CVzDurationWnd::kHotUpPressed ||
           nState == CVzDurationWnd::kHotDownPressed;
}

// The hovered but unpressed buttons; kHotParts and kHotNone belong to neither group, so changes
// between those two run without animation.
bool IsHotButtonState(int nState)
{
    return nState == CVzDurationWnd::kHotDropDown || nState == CVzDurationWnd::kHotUp ||
           nState == CVzDurationWnd::kHotDown;
}

} // namespace

// ---- Window procedure ----

LRESULT CVzDurationWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Closing a menu need not produce a mouse move, so the hover state is worked out again from
    // the cursor; passing true skips the active-window test.
    if (message == CVzPopupMenuWnd::g_nMsgNotifyMenuClosed) {
        POINT point;
        if (::GetCursorPos(&point)) {
            ScreenToClient(&point);
            OnMouseMoveTrack(point, true);
        }
        return 0;
    }
    switch (message) {
    case WM_GETDLGCODE:
        // Claiming all keys keeps the dialog manager from consuming Tab, Enter and Escape, so
        // HandleKeyDown has to do the dialog's part for them.
        return DLGC_WANTARROWS | DLGC_WANTALLKEYS | DLGC_WANTCHARS;
    case WM_LBUTTONDOWN:
    // The second press of a quick pair arrives as a double click; treating it as a press lets fast
    // clicking step every time.
    case WM_LBUTTONDBLCLK:
    case WM_LBUTTONUP:
        OnMouseButton(message, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
        return 0;
    case WM_MOUSEMOVE:
        OnMouseMoveTrack(POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}, false);
        return 0;
    case WM_MOUSEWHEEL: {
        // The delta is signed, and only its sign counts: 120 and 240 both give one step up. A
        // read-only editor leaves the message to the base class.
        const short nDelta = GET_WHEEL_DELTA_WPARAM(wParam);
        if (IsReadOnly() || nDelta == 0)
            break;
        StepItem(nDelta > 0 ? 1 : -1);
        return 0;
    }
    case WM_KEYDOWN:
        if (HandleKeyDown(UINT(wParam)))
            return 0;
        break;
    case WM_SETFOCUS: {
        // The base class goes first; then a part is selected if none is, so that arrows and digits
        // have a target. The repaint is needed because the selection colours depend on the focus.
        const LRESULT result = CWnd::WindowProc(message, wParam, lParam);
        if (!m_pSelectedItem)
            SelectFirstPart();
        Invalidate();
        return result;
    }
    case WM_KILLFOCUS: {
        // Typing still in progress is completed before the focus change is handed on.
        if (m_pTypingItem)
            OnItemInputComplete();
        const LRESULT result = CWnd::WindowProc(message, wParam, lParam);
        Invalidate();
        return result;
    }
    case WM_SIZE: {
        // An animation begun at the old size is dropped before the new layout is made.
        ResetAnimation();
        const LRESULT result = CWnd::WindowProc(message, wParam, lParam);
        RecalcAndRedraw(true, true);
        return result;
    }
    case WM_ERASEBKGND:
        // Claims the background as erased; Paint fills it itself, which avoids a flash between
        // erasing and drawing.
        return TRUE;
    case WM_PAINT: {
        // Must be constructed even when the client area is empty: it validates the update region,
        // without which WM_PAINT would keep coming.
        CPaintDC dc(this);
        CRect rcClient;
        GetClientRect(&rcClient);
        if (rcClient.IsRectEmpty())
            return 0;
        CVzMemoryDC buffer(&dc, &rcClient);
        Paint(buffer, rcClient);
        if (CVzPaintManager* pTheme = g_PaintManagerHolder.GetPaintManager())
            pTheme->OnPaintSessionComplete(this);
        return 0;
    }
    case WM_PRINT:
    case WM_PRINTCLIENT:
        // The caller's device context arrives in wParam and is drawn to directly, without the
        // buffer.
        if (CDC* pDC = CDC::FromHandle(reinterpret_cast<HDC>(wParam))) {
            CRect rcClient;
            GetClientRect(&rcClient);
            Paint(*pDC, rcClient);
        }
        return 1;
    case WM_ENABLE:
        Invalidate();
        break;
    case WM_TIMER:
        // The control's own two timers are consumed here; any other id is offered to the animation
        // code first and then to the base class.
        if (wParam == kTimerRepeat || wParam == kTimerFirstDelay) {
            OnRepeatTimer(wParam);
            return 0;
        } else {
            LRESULT result = 0;
            if (FilterAnimationTimerMessage(result, m_hWnd, message, wParam, lParam))
                return result;
        }
        break;
    case WM_SETFONT:
        // Only the handle is stored, so the font must outlive its use here. GetFont reads it back
        // through WM_GETFONT.
        m_hFont = reinterpret_cast<HFONT>(wParam);
        RecalcAndRedraw(true, lParam != 0);
        return 0;
    case WM_GETFONT:
        return reinterpret_cast<LRESULT>(m_hFont);
    case WM_CANCELMODE: {
        const LRESULT result = CWnd::WindowProc(message, wParam, lParam);
        CancelTracking();
        return result;
    }
    case WM_CAPTURECHANGED: {
        const LRESULT result = CWnd::WindowProc(message, wParam, lParam);
        // lParam is the window gaining the capture. Nothing is cancelled when that is this window,
        // or when no hover or repeat is active.
        if (reinterpret_cast<HWND>(lParam) != m_hWnd && (m_nHotState != kHotNone || m_nAutoRepeat != 0))
            CancelTracking();
        return result;
    }
    case WM_ACTIVATEAPP: {
        const LRESULT result = CWnd::WindowProc(message, wParam, lParam);
        // A zero wParam means the application is being deactivated, so a held button must not go
        // on repeating.
        if (!wParam)
            CancelTracking();
        return result;
    }
    case WM_SYSCOLORCHANGE:
    case WM_SETTINGCHANGE:
    case WM_DISPLAYCHANGE:
    case WM_THEMECHANGED: {
        const LRESULT result = CWnd::WindowProc(message, wParam, lParam);
        // Button widths and margins come from the theme, so a theme or settings change can move
        // every part.
        RecalcAndRedraw(true, false);
        return result;
    }
    default:
        break;
    }
    return CWnd::WindowProc(message, wParam, lParam);
}

// ---- Hot state ----

void CVzDurationWnd::SetHotState(int nState, int nAnimationType)
{
    // Setting the current state again must not start another animation.
    if (nState == m_nHotState)
        return;
    // The new state is assigned inside the callback, so m_nHotState changes when AnimateChange
    // runs it, not at the call itself.
    VzControlAnimation::AnimateChange(*this, m_hWnd, nAnimationType,
                                      [this, nState] { m_nHotState = nState; });
}

void CVzDurationWnd::CancelTracking()
{
    // ReleaseCapture below sends WM_CAPTURECHANGED synchronously, which can lead back here; the
    // flag stops that second entry.
    if (m_nOptions & kOptCancelling)
        return;
    m_nOptions |= kOptCancelling;
    if (m_hWnd) {
        KillTimer(kTimerRepeat);
        KillTimer(kTimerFirstDelay);
    }
    // Cleared along with the timers, so a timer message already in the queue finds no direction
    // and makes no step.
    m_nAutoRepeat = 0;
    if (m_nHotState != kHotNone) {
        SetHotState(kHotNone, IsPressedState(m_nHotState) ? kAnimFromPressed : kAnimToNormal);
        Invalidate();
    }
    // Release only a capture this window holds; another window's must stay untouched.
    if (m_hWnd && ::GetCapture() == m_hWnd)
        ::ReleaseCapture();
    m_nOptions &= BYTE(~kOptCancelling);
}

// ---- Mouse ----

void CVzDurationWnd::OnMouseButton(UINT message, POINT point)
{
    // Double clicks count as presses too.
    const bool bDown = message != WM_LBUTTONUP;
    // Comes before the read-only test, so a read-only editor with WS_TABSTOP still takes the focus
    // on a click.
    if (CWnd::GetStyle() & WS_TABSTOP)
        SetFocus();
    if (IsReadOnly())
        return;
    // A click that meets no part, such as one on a button, keeps the current selection, which is
    // what the spin buttons then step.
    if (ITEM_INFO* pItem = ItemFromPoint(point))
        SelectItem(pItem);

    // Saved before OnDropDown runs, since the state may change while the drop-down is open.
    const int nOldState = m_nHotState;
    int nState = kHotNone, nDirection = 0;
    // The spin buttons act on the press, the drop-down on the release, and then only if the press
    // began on it. A release leaves nState at kHotNone even above a button; the next mouse move
    // restores the hover look.
    switch (HitTest(point)) {
    case kHitDropDown:
        if (bDown)
            nState = kHotDropDownPressed;
        else if (nOldState == kHotDropDownPressed)
            OnDropDown();
        break;
    case kHitUp:
        if (bDown) {
            nState = kHotUpPressed;
            nDirection = 1;
        }
        break;
    case kHitDown:
        if (bDown) {
            nState = kHotDownPressed;
            nDirection = 2;
        }
        break;
    default:
        break;
    }
    if (!m_hWnd || !::IsWindow(m_hWnd))
        return; // the drop-down's owner may have closed the editor

    // 1 repeats upwards, 2 downwards, 0 not at all; OnRepeatTimer reads it.
    m_nAutoRepeat = nDirection;
    if (nDirection) {
        // The first step happens at once; the timer serves only the steps that follow while the
        // button is held.
        SetTimer(kTimerFirstDelay, kFirstDelayMs, nullptr);
        StepItem(nDirection == 1 ? 1 : -1);
    } else {
        KillTimer(kTimerRepeat);
        KillTimer(kTimerFirstDelay);
    }
    if (nState != nOldState) {
        SetHotState(nState, IsPressedState(nState) ? kAnimToPressed : kAnimFromPressed);
        Invalidate();
    }
    // With the capture held, a release outside the window still arrives here and stops the repeat.
    if (IsPressedState(nState))
        SetCapture();
    else if (::GetCapture() == m_hWnd)
        ::ReleaseCapture();
}

void CVzDurationWnd::OnMouseMoveTrack(POINT point, bool bMenuClosedCheck)
{
    // Real moves count only while the active window is related to this one; the check after a menu
    // closes skips this test.
    if (!bMenuClosedCheck &&
        !CVzPopupMenuWnd::stat_WindowsShareAncestor(m_hWnd, ::GetActiveWindow(), false, false, false))
        return;
    // Starting from the current state lets the button strip keep it, so crossing the gap from the
    // up button to the drop-down leaves kHotUp in place rather than flickering through kHotNone.
    int nState = m_nHotState;
    switch (HitTest(point)) {
    case kHitParts:
        nState = kHotParts;
        break;
    case kHitButtonStrip:
        break;
    case kHitDropDown:
        nState = kHotDropDown;
        break;
    case kHitUp:
        nState = kHotUp;
        break;
    case kHitDown:
        nState = kHotDown;
        break;
    default:
        nState = kHotNone;
        break;
    }
    // The inside flag is compared as well as the state, because PaintFrame draws the frame's hover
    // look from it.
    const BYTE nOldOptions = m_nOptions;
    if (nState != kHotNone)
        m_nOptions |= kOptMouseInside;
    else
        m_nOptions &= BYTE(~kOptMouseInside);
    const bool bPressed = IsPressedState(m_nHotState);
    if (nState != m_nHotState || nOldOptions != m_nOptions) {
        if (!bPressed) {
            const bool bOldHot = IsHotButtonState(m_nHotState), bNewHot = IsHotButtonState(nState);
            // Animate when a button gains or loses the hover look, or when it passes from one
            // button to another. Otherwise, as from kHotNone to kHotParts, the state is simply
            // assigned.
            if (bOldHot != bNewHot || (bOldHot && bNewHot && nState != m_nHotState))
                SetHotState(nState, bNewHot ? kAnimToHot : kAnimToNormal);
            else
                m_nHotState = nState;
        }
        Invalidate();
    }
    // During a press the capture belongs to OnMouseButton.
    if (bPressed)
        return;
    // The capture is held while hovering so that a move outside still arrives here; HitTest then
    // answers kHitNowhere, the state becomes kHotNone and the capture is released.
    if (nState != kHotNone) {
        if (::GetCapture() != m_hWnd)
            SetCapture();
    } else if (::GetCapture() == m_hWnd)
        ::ReleaseCapture();
}

// ---- Auto-repeat ----

void CVzDurationWnd::OnRepeatTimer(UINT_PTR nTimerId)
{
    // The long first delay gives way to the short period. The code then falls through, so this
    // first expiry also steps: one step at the press, one after kFirstDelayMs, then one per
    // kRepeatPeriodMs.
    if (nTimerId == kTimerFirstDelay) {
        KillTimer(kTimerFirstDelay);
        SetTimer(kTimerRepeat, kRepeatPeriodMs, nullptr);
    }
    if (m_nAutoRepeat == 1)
        StepItem(1);
    else if (m_nAutoRepeat == 2)
        StepItem(-1);
}
