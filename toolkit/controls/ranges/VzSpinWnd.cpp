// CVzSpinWnd. Sections: construction, buddy and geometry, messages, mouse, painting.
#include "toolkit/controls/ranges/VzSpinWnd.h"

#include "toolkit/controls/VzControlAnimation.h"
#include "toolkit/controls/VzControlPaint.h"
#include "toolkit/controls/VzControlState.h"
#include "toolkit/paint/VzMemoryDC.h"
#include "toolkit/paint/VzPaintManager.h"

#include "framework/include/AfxWindowsX.h"

namespace {

// Draws both buttons of a system spin control through the theme, with hover and press states that
// can be animated. Mouse messages go to the system control first, which does the stepping, and
// then to the two tracking methods, which work out new bits for m_nState and hand them to
// SetStateBits. PaintSpin shows a running animation's frame if there is one, otherwise background
// and buttons from m_nState. Mouse capture is held while the pointer is over a button, so losing
// it has to clear the state, which WM_CANCELMODE does. A spin aligned to an edit also takes
// margins and background colour to suit that edit.
constexpr int kDefaultStepCount = 5, kDefaultStepTime = 40;
constexpr int kAnimToHover = 0, kAnimToNormal = 1, kAnimToPressed = 2, kAnimFromPressed = 3;
// System colour indices, looked up through the theme's ColorByIndex.
constexpr int kIdEditBackground = COLOR_WINDOW, kIdReadOnlyBackground = COLOR_3DFACE;
// A right-to-left spin's client area moves this far right to meet its edit's border.
constexpr int kRightToLeftShift = 3;

} // namespace

IMPLEMENT_DYNCREATE(CVzSpinWnd, CSpinButtonCtrl)

// ---- Construction ----

CVzSpinWnd::CVzSpinWnd() : CVzAnimationSingleton(true, 0, kDefaultStepCount, kDefaultStepTime) {}

CVzSpinWnd::~CVzSpinWnd()
{
    // The site must not keep a pointer to this object once it is gone.
    if (CVzAnimationSite* pSite = GetAnimationSite())
        pSite->RemoveAnimationClient(this, false);
}

void CVzSpinWnd::PreSubclassWindow()
{
    // State, frame flag and animation start afresh with each window the object is attached to.
    m_nState = 0;
    m_bFrameCalculated = false;
    VzControlAnimation::Reset(*this, m_hWnd);
    CSpinButtonCtrl::PreSubclassWindow();
}

HWND CVzSpinWnd::GetAnimationSiteWindow() const
{
    return m_hWnd;
}

void CVzSpinWnd::RenderAnimationState(CDC& dc, const RECT& rect, bool, int)
{
    PaintSpin(dc, rect);
}

void CVzSpinWnd::OnPaintManagerChanged(CVzPaintManager* pTheme)
{
    // The margins used in WM_NCCALCSIZE come from the theme, so the frame counts as not calculated
    // until that message arrives again.
    m_bFrameCalculated = false;
    if (m_hWnd && ::IsWindow(m_hWnd))
        SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_FRAMECHANGED);
    CVzAnimationSingleton::OnPaintManagerChanged(pTheme);
}

COLORREF CVzSpinWnd::GetBackgroundColor() const
{
    return m_clrBackground;
}

// ---- Buddy and geometry ----

HWND CVzSpinWnd::GetBuddyEdit() const
{
    const DWORD style = GetStyle();
    // A spin without an alignment style is not placed against its buddy, so no edit is reported
    // for it even if it has one.
    if (!(style & (UDS_ALIGNRIGHT | UDS_ALIGNLEFT)))
        return nullptr;
    // An automatic buddy is the previous window in z-order; otherwise the control is asked for the
    // one set explicitly.
    const HWND hBuddy = (style & UDS_AUTOBUDDY) ? ::GetWindow(m_hWnd, GW_HWNDPREV)
                                                : reinterpret_cast<HWND>(::SendMessageW(m_hWnd, UDM_GETBUDDY, 0, 0));
    WCHAR className[16] = {};
    // The comparison ignores case but needs the whole name, so edits with another class name do
    // not count. A name too long for the buffer is cut and cannot match either.
    if (!hBuddy || !::GetClassNameW(hBuddy, className, 16) || ::lstrcmpiW(className, L"EDIT") != 0)
        return nullptr;
    return hBuddy;
}

bool CVzSpinWnd::IsAttachedToEdit() const
{
    return GetBuddyEdit() != nullptr;
}

bool CVzSpinWnd::IsEnabledWithBuddy() const
{
    if (!IsWindowEnabled())
        return false;
    // With an automatic buddy, a disabled previous window greys the buttons too, whatever its
    // class. Without that style the spin's own state decides alone.
    if (!(GetStyle() & UDS_AUTOBUDDY))
        return true;
    const HWND hPrevious = ::GetWindow(m_hWnd, GW_HWNDPREV);
    return !hPrevious || ::IsWindowEnabled(hPrevious);
}

void CVzSpinWnd::CalcButtonRects(RECT& rcFirst, RECT& rcSecond) const
{
    GetClientRect(&rcFirst);
    rcSecond = rcFirst;
    // An odd size gives the spare pixel to the second button: 17 splits into 8 and 9. The shared
    // edge belongs to the second one, as PtInRect leaves out right and bottom edges, so a point
    // never hits both.
    if (GetStyle() & UDS_HORZ)
        rcFirst.right = rcSecond.left = rcFirst.left + (rcFirst.right - rcFirst.left) / 2;
    else
        rcFirst.bottom = rcSecond.top = rcFirst.top + (rcFirst.bottom - rcFirst.top) / 2;
}

BYTE CVzSpinWnd::HoverBitsAt(int x, int y) const
{
    RECT first, second;
    CalcButtonRects(first, second);
    const POINT pt = {x, y};
    if (::PtInRect(&first, pt))
        return kStateHoverFirst;
    if (::PtInRect(&second, pt))
        return kStateHoverSecond;
    return 0;
}

// ---- Messages ----

LRESULT CVzSpinWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_ENABLE:
    case WM_SETTEXT: {
        // The system control handles the message first; the immediate repaint then shows the new
        // enabled state.
        const LRESULT result = CSpinButtonCtrl::WindowProc(message, wParam, lParam);
        Invalidate();
        UpdateWindow();
        return result;
    }
    case WM_TIMER: {
        LRESULT result = 0;
        // Timers the animation does not claim must go on to the system control, which repeats its
        // steps by timer while a button is held.
        if (FilterAnimationTimerMessage(result, m_hWnd, message, wParam, lParam))
            return result;
        break;
    }
    case WM_UPDATEUISTATE:
        return 0;
    case WM_PRINT:
    case WM_PRINTCLIENT:
        return VzControlPaint::PrintClient(*this, wParam, [this](CDC& dc, const RECT& rect) { PaintSpin(dc, rect); });
    case WM_PAINT: {
        // Done before the paint DC is created, since the new frame can change the client area
        // about to be painted. WM_NCCALCSIZE sets the flag, so this does not recur at each paint.
        if (!m_bFrameCalculated)
            SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_FRAMECHANGED);
        CPaintDC dc(this);
        RECT rcClient;
        GetClientRect(&rcClient);
        if (dc.RectVisible(&rcClient)) {
            CVzMemoryDC buffer(&dc, &rcClient);
            PaintSpin(buffer, rcClient);
        }
        return 0;
    }
    case WM_ERASEBKGND:
        // PaintSpin covers the background in the buffer, so erasing first would only flicker.
        return 1;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP: {
        const LRESULT result = CSpinButtonCtrl::WindowProc(message, wParam, lParam);
        // Runs after the system control, which may release the capture on button up; the tracking
        // then takes it again if the pointer is still over a button.
        OnMouseButtonTrack(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam), message == WM_LBUTTONDOWN, VK_LBUTTON);
        return result;
    }
    case WM_MOUSEMOVE: {
        const LRESULT result = CSpinButtonCtrl::WindowProc(message, wParam, lParam);
        OnMouseMoveTrack(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
        return result;
    }
    case WM_CANCELMODE: {
        const LRESULT result = CSpinButtonCtrl::WindowProc(message, wParam, lParam);
        // ReleaseCapture below sends WM_CAPTURECHANGED while this case is still running; the bit
        // stops a nested cancel.
        if (m_nState & kStateCancelling)
            return result;
        m_nState |= kStateCancelling;
        if (::GetCapture() == m_hWnd)
            ::ReleaseCapture();
        // The new value keeps the cancelling bit, which is cleared after the change. A pressed
        // button decides the kind of animation even if hover ends as well.
        if (m_nState & (kStateHoverBits | kStatePressedBits))
            SetStateBits(BYTE(m_nState & ~(kStateHoverBits | kStatePressedBits)),
                         (m_nState & kStatePressedBits) ? kAnimFromPressed : kAnimToNormal);
        m_nState &= ~kStateCancelling;
        Invalidate();
        return result;
    }
    case WM_CAPTURECHANGED: {
        const LRESULT result = CSpinButtonCtrl::WindowProc(message, wParam, lParam);
        // lParam is the window gaining the capture. It is null after a plain release and the spin
        // itself when it takes the capture again; neither cancels, only another window does.
        if (!(m_nState & kStateCancelling) && lParam && reinterpret_cast<HWND>(lParam) != m_hWnd)
            SendMessage(WM_CANCELMODE);
        return result;
    }
    case WM_NCCALCSIZE: {
        // Computed once for any spin: painting no longer forces a new frame.
        m_bFrameCalculated = true;
        const HWND hEdit = GetBuddyEdit();
        if (!hEdit)
            break;
        const DWORD style = GetStyle();
        const DWORD editStyle = DWORD(::GetWindowLongW(hEdit, GWL_STYLE));
        RECT margins = {};
        if (CVzPaintManager* pTheme = GetBridgePaintManager())
            pTheme->GetSpinButtonNcMargins(margins, (style & UDS_ALIGNRIGHT) != 0, (style & UDS_ALIGNLEFT) != 0,
                                           (editStyle & (WS_HSCROLL | WS_VSCROLL)) != 0);
        // Whichever form the message takes, lParam starts with the proposed window rectangle,
        // which is turned into the client rectangle here. Without a theme the margins stay zero.
        RECT* pRect = reinterpret_cast<RECT*>(lParam);
        pRect->left += margins.left;
        pRect->top += margins.top;
        pRect->right -= margins.right;
        pRect->bottom -= margins.bottom;
        // Both edges move, so the width stays the same.
        if (GetExStyle() & WS_EX_LAYOUTRTL)
            ::OffsetRect(pRect, kRightToLeftShift, 0);
        return 0;
    }
    case WM_NCPAINT:
        if (const HWND hEdit = GetBuddyEdit()) {
            // The edit repaints the border the two share; the spin has none of its own.
            ::SendMessageW(hEdit, WM_NCPAINT, 1, 0);
            return 0;
        }
        break;
    case WM_SIZE:
        VzControlAnimation::Reset(*this, m_hWnd);
        break;
    case WM_ACTIVATEAPP: {
        const LRESULT result = CSpinButtonCtrl::WindowProc(message, wParam, lParam);
        // Another application is becoming active, so a hover or press still showing is ended.
        if (!wParam)
            SendMessage(WM_CANCELMODE);
        return result;
    }
    default:
        break;
    }
    return CSpinButtonCtrl::WindowProc(message, wParam, lParam);
}

// ---- Mouse ----

void CVzSpinWnd::SetStateBits(BYTE nState, int nType)
{
    // m_nState is assigned inside the callback, so AnimateChange decides at which point the change
    // happens. Equal bits start no animation.
    if (nState != m_nState)
        VzControlAnimation::AnimateChange(*this, m_hWnd, nType, [this, nState] { m_nState = nState; });
}

void CVzSpinWnd::OnMouseMoveTrack(int x, int y)
{
    if (!VzControlState::CanTrackMouse(this))
        return;
    const BYTE hover = HoverBitsAt(x, y);
    // Capture while hovering lets moves outside the spin still arrive here, which is how the end
    // of a hover is noticed. With a button pressed it is kept even outside, until the release.
    if (hover) {
        if (::GetCapture() != m_hWnd)
            ::SetCapture(m_hWnd);
    } else if (!(m_nState & kStatePressedBits) && ::GetCapture() == m_hWnd)
        ::ReleaseCapture();
    // Moving from the first button straight to the second changes the bits too and runs the hover
    // animation again. Pressed bits are left as they are.
    if ((m_nState & kStateHoverBits) != hover) {
        SetStateBits(BYTE((m_nState & ~kStateHoverBits) | hover), hover ? kAnimToHover : kAnimToNormal);
        Invalidate();
    }
}

void CVzSpinWnd::OnMouseButtonTrack(int x, int y, bool bDown, int nButton)
{
    if (nButton != VK_LBUTTON)
        return;
    const BYTE hover = HoverBitsAt(x, y);
    BYTE pressed = m_nState & kStatePressedBits;
    // The button under the pointer is the one pressed; a press outside both presses none.
    if (bDown)
        pressed = hover == kStateHoverFirst ? kStatePressedFirst : hover == kStateHoverSecond ? kStatePressedSecond : 0;
    else
        pressed = 0;
    // Also after a release: while the pointer stays over a button, the capture is needed to follow
    // the hover.
    if (hover)
        ::SetCapture(m_hWnd);
    else if (::GetCapture() == m_hWnd)
        ::ReleaseCapture();
    const BYTE state = BYTE((m_nState & ~(kStateHoverBits | kStatePressedBits)) | hover | pressed);
    if (state != m_nState) {
        // True only for a newly pressed button. Any other change reaching this point, such as a
        // release, uses the animation from pressed.
        const bool toPress = pressed && pressed != (m_nState & kStatePressedBits);
        SetStateBits(state, toPress ? kAnimToPressed : kAnimFromPressed);
        Invalidate();
    }
}

// ---- Painting ----

void CVzSpinWnd::PaintSpinBackground(CDC& dc, const RECT& rect)
{
    CVzPaintManager* pTheme = GetBridgePaintManager();
    if (!pTheme)
        return;
    COLORREF color = GetBackgroundColor();
    // A set colour wins. Otherwise the spin matches its edit, with the read-only colour if the
    // spin is disabled or the edit is read-only; without an edit, COLORREF(-1) is passed on.
    if (color == COLORREF(-1))
        if (const HWND hEdit = GetBuddyEdit()) {
            const bool readOnly = (::GetWindowLongW(hEdit, GWL_STYLE) & ES_READONLY) != 0;
            color = pTheme->ColorByIndex((!IsWindowEnabled() || readOnly) ? kIdReadOnlyBackground : kIdEditBackground);
        }
    VzControlPaint::PaintBackground(*pTheme, dc, this, rect, color);
    pTheme->NotifyAfterPaint(this, 0);
}

void CVzSpinWnd::PaintSpin(CDC& dc, const RECT& rect)
{
    CVzPaintManager* pTheme = GetBridgePaintManager();
    if (!pTheme || !dc.RectVisible(&rect))
        return;
    // A true result means a frame of the animation has been drawn, and painting the state over it
    // would hide it.
    if (PaintAnimationFrame(dc))
        return;
    PaintSpinBackground(dc, rect);
    RECT first, second;
    CalcButtonRects(first, second);
    const DWORD style = GetStyle();
    const bool horz = (style & UDS_HORZ) != 0, hotTrack = (style & UDS_HOTTRACK) != 0;
    const bool enabled = IsEnabledWithBuddy();
    // Pressed and hover are passed separately, since a button keeps its pressed bit while the
    // pointer is dragged off it.
    pTheme->PaintSpinButton(dc, first, true, horz, enabled, false, true, (m_nState & kStatePressedFirst) != 0,
                            (m_nState & kStateHoverFirst) != 0, hotTrack, this);
    pTheme->PaintSpinButton(dc, second, false, horz, enabled, false, true, (m_nState & kStatePressedSecond) != 0,
                            (m_nState & kStateHoverSecond) != 0, hotTrack, this);
}
