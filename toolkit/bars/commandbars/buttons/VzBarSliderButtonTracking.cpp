// The slider button's input: hover, the press loop that drags the thumb or repeats arrow and page
// steps while the left button is held, and the release that only the bar's hook hears.
#include "toolkit/bars/commandbars/buttons/VzBarSliderButton.h"

#include <cstdlib>

#include "toolkit/bars/commandbars/VzToolControlBar.h"
#include "toolkit/menus/model/VzPopupMenuWnd.h"

void CVzBarSliderButton::OnHover(CPoint point, bool bEntering)
{
    if (IsCustomizeMode())
        return;
    CVzBarButton::OnHover(point, bEntering);
}

void CVzBarSliderButton::DeliverCommand()
{
    if (m_pBar)
        m_pBar->OnButtonCommand(this);
}

bool CVzBarSliderButton::IsPressStillHeld() const
{
    return (::GetKeyState(VK_LBUTTON) & 0x8000) && !(::GetKeyState(VK_MBUTTON) & 0x8000) &&
           !(::GetKeyState(VK_RBUTTON) & 0x8000) && !CVzPopupMenuWnd::stat_IsTopMenuOpen();
}

CPoint CVzBarSliderButton::CursorInBar() const
{
    CPoint point;
    ::GetCursorPos(&point);
    ::ScreenToClient(m_pBar->m_hWnd, &point);
    return point;
}

void CVzBarSliderButton::OnClick(CPoint point, bool bDown)
{
    if (!m_pBar || IsCustomizeMode())
        return;
    CVzBarButton::OnClick(point, bDown);
    if (!m_pBar->m_hWnd || CVzControlBar::stat_IsFrameInHelpMode(m_pBar->GetDockingFrame()))
        return;
    m_nPressedPart = m_nTrackedPart = -1;
    if (!bDown || GetMaxPos() == 0) {
        RedrawButton(true);
        return;
    }
    TrackPress(point);
}

// Moves the position one step toward its end; false when it is there already.
bool CVzBarSliderButton::RepeatStep(UINT& nPos, UINT& nMax, UINT nStep, bool bIncrease)
{
    if ((!bIncrease && nPos == 0) || (bIncrease && nPos >= nMax)) {
        nPos = GetPos();
        nMax = GetMaxPos();
        return false;
    }
    nPos = bIncrease ? (nMax - nPos <= nStep ? nMax : nPos + nStep) : (nPos <= nStep ? 0 : nPos - nStep);
    if (nPos != GetPos()) {
        SetPos(nPos);
        nPos = GetPos();
        nMax = GetMaxPos();
        RecalcParts();
        RedrawButton(true);
    }
    return true;
}

// Places the thumb where the cursor moved it from the press; false ends the drag.
bool CVzBarSliderButton::DragStep(CPoint ptPress, UINT nPosAtPress, UINT& nPos, UINT& nMax, bool bHorz)
{
    const CRect& rcTrack = m_arrParts[kPartTrack];
    const CRect& rcThumb = m_arrParts[kPartThumb];
    const int nRange = bHorz ? rcTrack.Width() - rcThumb.Width() : rcTrack.Height() - rcThumb.Height();
    if (nRange <= 0)
        return false;
    const CPoint point = CursorInBar();
    int nDelta = bHorz ? point.x - ptPress.x : point.y - ptPress.y;
    nDelta = std::max(-nRange, std::min(nRange, nDelta));
    const UINT nMove = nDelta == 0 ? 0 : UINT(::MulDiv(int(nMax), std::abs(nDelta), nRange));
    UINT nNew;
    if (nDelta < 0) {
        nNew = nMove >= nPosAtPress ? 0 : nPosAtPress - nMove;
    } else {
        if (nPosAtPress > nMax)
            return false;
        nNew = nMove > nMax - nPosAtPress ? nMax : nPosAtPress + nMove;
    }
    if (nNew != GetPos()) {
        SetPos(nNew);
        nPos = GetPos();
        nMax = GetMaxPos();
        RecalcParts();
        RedrawButton(true);
    }
    m_nTrackedPart = kPartThumb;
    return true;
}

void CVzBarSliderButton::TrackPress(CPoint point)
{
    UINT nMax = GetMaxPos();
    const UINT nPosAtPress = GetPos();
    for (int nPart = kPartPageBack; nPart <= kPartThumb; ++nPart) {
        if (!m_arrParts[nPart].IsRectEmpty() && m_arrParts[nPart].PtInRect(point)) {
            m_nPressedPart = nPart;
            break;
        }
    }
    RedrawButton(true);
    if (m_nPressedPart < 0)
        return;
    const bool bHorz = IsSliderHorizontal();
    CRect rcPressed = m_arrParts[m_nPressedPart];
    const HWND hWndBar = m_pBar->m_hWnd;
    UINT nStep = 0;
    bool bIncrease = false;
    switch (m_nPressedPart) {
    case kPartPageBack:
    case kPartPageForward:
        nStep = std::min(m_nPageSize == 0 ? 1u : m_nPageSize, nMax);
        bIncrease = m_nPressedPart == kPartPageForward;
        break;
    case kPartArrowBack:
    case kPartArrowForward:
        nStep = std::min(1u, nMax);
        bIncrease = m_nPressedPart == kPartArrowForward;
        break;
    default:
        m_nTrackedPart = kPartThumb;
        RedrawButton(false);
        break;
    }
    ::SetCapture(hWndBar);
    const bool bTimer = nStep != 0 && ::SetTimer(hWndBar, kRepeatTimerId, kRepeatTimerMs, nullptr) != 0;
    UINT nPos = nPosAtPress;
    CWinThread* pThread = AfxGetThread();
    bool bButtonMessageWaits = false;
    for (MSG msg; ::IsWindow(hWndBar);) {
        if (!::PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE)) {
            ::WaitMessage();
            continue;
        }
        const UINT nMsg = msg.message;
        if (nMsg == WM_ACTIVATEAPP || nMsg == WM_CANCELMODE || nMsg == WM_KEYDOWN || nMsg == WM_KEYUP ||
            nMsg == WM_CAPTURECHANGED || (nMsg >= WM_LBUTTONUP && nMsg <= WM_MBUTTONDBLCLK)) {
            bButtonMessageWaits = nMsg >= WM_LBUTTONUP && nMsg <= WM_MBUTTONDBLCLK;
            break;
        }
        if (!IsPressStillHeld())
            break;
        const bool bRepeat = (nMsg == WM_TIMER && msg.wParam == kRepeatTimerId && msg.hwnd == hWndBar) ||
                             (nMsg == WM_MOUSEMOVE && m_nPressedPart != kPartThumb);
        if (nMsg == WM_MOUSEMOVE && m_nPressedPart == kPartThumb) {
            ::PeekMessage(&msg, msg.hwnd, nMsg, nMsg, PM_REMOVE);
            if (nMax == 0 || !DragStep(point, nPosAtPress, nPos, nMax, bHorz))
                break;
            continue;
        }
        if (bRepeat) {
            ::PeekMessage(&msg, msg.hwnd, nMsg, nMsg, PM_REMOVE);
            if (!rcPressed.PtInRect(CursorInBar())) {
                // Off the pressed part the repeat pauses and the part shows released.
                if (m_nTrackedPart >= 0) {
                    m_nTrackedPart = -1;
                    RedrawButton(true);
                }
                continue;
            }
            RepeatStep(nPos, nMax, nStep, bIncrease);
            rcPressed = m_arrParts[m_nPressedPart];
            m_nTrackedPart = m_nPressedPart;
            // No message is pumped here: the release often waits right behind the step, and dispatched
            // inside the press it would end the press before the bar has taken the mouse for it, which
            // then keeps the mouse after the button is up. The loop's next turn sees it instead.
            continue;
        }
        if (nMax == 0 || !pThread || !pThread->PumpMessage())
            break;
    }
    if (!::IsWindow(hWndBar))
        return;
    if (bTimer)
        ::KillTimer(hWndBar, kRepeatTimerId);
    m_nPressedPart = m_nTrackedPart = -1;
    RedrawButton(true);
    // A waiting button message (the release) goes to the bar, which holds the press until then: letting
    // go of the capture now would cancel that press and lose the release.
    if (::GetCapture() == hWndBar && !bButtonMessageWaits)
        ::ReleaseCapture();
}
