// CVzDynAutoHideSlider's thread hooks and the mouse they hand over: while a bar is shown, the mouse and
// keyboard hooks of the thread that slid it out give the slider every move, button and key first, so
// that it needs neither a capture nor mouse tracking to serve its caption buttons, its inner edge and
// its bar's keys. The first slide-out installs them, the slide-back of the current slider removes them.
#include "toolkit/bars/docking/VzDynAutoHideSlider.h"

#include "toolkit/bars/controlbar/VzControlBar.h"
#include "toolkit/bars/docking/VzBarNcAreaButton.h"

namespace {
// The slider the hooks serve (at most one at a time) and the hook handles, of the installing thread.
CVzDynAutoHideSlider* g_pHookSlider = nullptr;
HHOOK g_hMouseHook = nullptr;
HHOOK g_hKeyboardHook = nullptr;

bool IsSameOrInside(HWND hWnd, HWND hWndSlider)
{
    return hWnd && (hWnd == hWndSlider || ::IsChild(hWndSlider, hWnd));
}
} // namespace

void CVzDynAutoHideSlider::InstallHooks()
{
    g_pHookSlider = this;
    const DWORD dwThread = ::GetCurrentThreadId();
    if (!g_hMouseHook)
        g_hMouseHook = ::SetWindowsHookEx(WH_MOUSE, stat_MouseHookProc, nullptr, dwThread);
    if (!g_hKeyboardHook)
        g_hKeyboardHook = ::SetWindowsHookEx(WH_KEYBOARD, stat_KeyboardHookProc, nullptr, dwThread);
}

void CVzDynAutoHideSlider::RemoveHooks()
{
    if (g_pHookSlider != this)
        return;
    if (g_hMouseHook)
        ::UnhookWindowsHookEx(g_hMouseHook);
    if (g_hKeyboardHook)
        ::UnhookWindowsHookEx(g_hKeyboardHook);
    g_hMouseHook = g_hKeyboardHook = nullptr;
    g_pHookSlider = nullptr;
}

void CVzDynAutoHideSlider::PostNcDestroy()
{
    // A slider gone without sliding back leaves no hook behind.
    RemoveHooks();
    delete this;
}

CVzDynAutoHideSlider* CVzDynAutoHideSlider::stat_GetHookSlider()
{
    CVzDynAutoHideSlider* pSlider = g_pHookSlider;
    return pSlider && ::IsWindow(pSlider->m_hWnd) && pSlider->IsShown() && pSlider->IsWindowVisible() ? pSlider
                                                                                                      : nullptr;
}

LRESULT CALLBACK CVzDynAutoHideSlider::stat_MouseHookProc(int nCode, WPARAM wParam, LPARAM lParam)
{
    CVzDynAutoHideSlider* pSlider = nCode == HC_ACTION ? stat_GetHookSlider() : nullptr;
    if (!pSlider)
        return ::CallNextHookEx(g_hMouseHook, nCode, wParam, lParam);
    int nButton = 0;
    bool bDown = false;
    switch (wParam) {
    case WM_MOUSEMOVE:
    case WM_NCMOUSEMOVE:
        break;
    case WM_LBUTTONDOWN:
    case WM_NCLBUTTONDOWN:
        nButton = kButtonLeft, bDown = true;
        break;
    case WM_LBUTTONUP:
    case WM_NCLBUTTONUP:
        nButton = kButtonLeft;
        break;
    case WM_RBUTTONDOWN:
    case WM_NCRBUTTONDOWN:
        nButton = kButtonRight, bDown = true;
        break;
    case WM_RBUTTONUP:
    case WM_NCRBUTTONUP:
        nButton = kButtonRight;
        break;
    case WM_MBUTTONDOWN:
    case WM_NCMBUTTONDOWN:
        nButton = kButtonMiddle, bDown = true;
        break;
    case WM_MBUTTONUP:
    case WM_NCMBUTTONUP:
        nButton = kButtonMiddle;
        break;
    default:
        // Double clicks, the wheel and the rest pass untouched.
        return ::CallNextHookEx(g_hMouseHook, nCode, wParam, lParam);
    }
    // The event's own position: queued input has moved the cursor on already.
    CPoint ptCursor;
    if (const auto* pInfo = reinterpret_cast<const MOUSEHOOKSTRUCT*>(lParam))
        ptCursor = pInfo->pt;
    else if (!::GetCursorPos(&ptCursor))
        return 1;
    const bool bTaken =
        nButton == 0 ? pSlider->HandleMouseMove(ptCursor) : pSlider->HandleMouseButton(nButton, bDown, ptCursor);
    return bTaken ? 1 : ::CallNextHookEx(g_hMouseHook, nCode, wParam, lParam);
}

LRESULT CALLBACK CVzDynAutoHideSlider::stat_KeyboardHookProc(int nCode, WPARAM wParam, LPARAM lParam)
{
    CVzDynAutoHideSlider* pSlider = nCode == HC_ACTION ? stat_GetHookSlider() : nullptr;
    if (!pSlider)
        return ::CallNextHookEx(g_hKeyboardHook, nCode, wParam, lParam);
    MSG msg = {};
    msg.hwnd = pSlider->m_hWnd;
    msg.message = (lParam & 0x80000000) ? WM_KEYUP : WM_KEYDOWN;
    msg.wParam = wParam;
    msg.lParam = lParam;
    return pSlider->PreTranslateMessage(&msg) ? 1 : ::CallNextHookEx(g_hKeyboardHook, nCode, wParam, lParam);
}

bool CVzDynAutoHideSlider::HandleMouseMove(CPoint ptScreen)
{
    if (!IsShown() || !IsWindowVisible() || !GetBar() || !GetArea())
        return false;
    if (IsResizing()) {
        ResizeTo(ptScreen);
        return true;
    }
    UpdateNcHover();
    return false;
}

bool CVzDynAutoHideSlider::HandleMouseButton(int nButton, bool bDown, CPoint ptScreen)
{
    CVzControlBar* pBar = GetBar();
    if (!IsShown() || !IsWindowVisible() || !pBar || !GetArea())
        return false;
    CRect rcWindow;
    GetWindowRect(rcWindow);
    const CPoint ptWindow = ptScreen - rcWindow.TopLeft();
    const bool bUnderCursor = IsSameOrInside(::WindowFromPoint(ptScreen), m_hWnd);
    if (nButton != kButtonLeft) {
        if (nButton == kButtonRight && bUnderCursor && !IsSameOrInside(::GetFocus(), m_hWnd) &&
            CVzControlBar::QueryFocusChangingEnabled(pBar, this))
            SetFocus();
        m_pPressedButton = nullptr;
        return false;
    }
    if (bDown) {
        if (!IsResizing()) {
            if (!bUnderCursor)
                return false;
            const LRESULT nCode = HitTest(ptScreen);
            if (nCode != HTCLIENT) {
                // The capture keeps the moves coming when the edge is dragged beyond the frame.
                m_nResizeCode = int(nCode);
                SetCapture();
                return true;
            }
        }
        if (!rcWindow.PtInRect(ptScreen))
            return false;
        CRect rcCaption;
        CalcNcRects(nullptr, nullptr, &rcCaption);
        const bool bInCaption = rcCaption.PtInRect(ptWindow) != FALSE;
        if (bInCaption) {
            CWnd* pContent = GetWindow(GW_CHILD);
            CWnd* pFocus = pContent ? pContent : this;
            if (CVzControlBar::QueryFocusChangingEnabled(pBar, pFocus))
                pFocus->SetFocus();
        }
        m_pPressedButton = ButtonAt(ptWindow);
        if (m_pPressedButton)
            m_pPressedButton->OnNcAreaHitTest(ptWindow);
        SendMessage(WM_NCPAINT);
        return m_pPressedButton || bInCaption;
    }
    if (IsResizing()) {
        m_nResizeCode = HTCLIENT;
        if (::GetCapture() == m_hWnd)
            ::ReleaseCapture();
        return true;
    }
    CVzBarNcAreaButton* pPressed = m_pPressedButton;
    if (!pPressed || !rcWindow.PtInRect(ptScreen))
        return false;
    m_pPressedButton = nullptr;
    if (ButtonAt(ptWindow) != pPressed) {
        pPressed->ClearHoverAndPress();
        SendMessage(WM_NCPAINT);
        return false;
    }
    // The slider goes first: the click may take the bar out of auto-hide or hide it.
    const HWND hBar = pBar->m_hWnd;
    if (pPressed->IsBarFixedModeButton())
        SlideWindow(pBar, false, false);
    if (::IsWindow(hBar))
        pPressed->OnNcAreaClicked(ptWindow);
    return true;
}
