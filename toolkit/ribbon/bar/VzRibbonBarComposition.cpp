// CVzRibbonBar sections: the caption on the glass of desktop composition. The system draws the caption
// and its buttons; the bar leaves the glass rows transparent, hands the system its caption buttons and
// sizing edges, and keeps its caption text clear of the system's buttons.
#include "toolkit/ribbon/bar/VzRibbonBar.h"

#include "toolkit/paint/VzPaintManager.h"
#include "toolkit/paint/VzPaintManagerAutoPtr.h"

#include <algorithm>

IVzRibbonComposition& CVzRibbonBar::GetComposition() const
{
    return m_pComposition ? *m_pComposition : IVzRibbonComposition::stat_System();
}

void CVzRibbonBar::QueryDwmMargins(MARGINS& margins)
{
    if (CVzPaintManager* pPM = g_PaintManagerHolder.GetPaintManager())
        pPM->AdjustRibbonGlassMargins(this, margins);
}

// ---- Hit test ----

bool CVzRibbonBar::HitTestComposited(CPoint ptScreen, LRESULT& lResult)
{
    const HWND hWndFrame = m_pNcFrame->GetFrameHwnd();
    LRESULT nSystem = HTNOWHERE;
    if (GetComposition().DefWindowProc(hWndFrame, WM_NCHITTEST, 0, MAKELPARAM(ptScreen.x, ptScreen.y), nSystem)) {
        m_nLastHitTest = nSystem;
        // The system's caption buttons and sizing edges: the frame takes them.
        if ((nSystem >= HTMINBUTTON && nSystem <= HTBOTTOMRIGHT) || nSystem == HTCLOSE || nSystem == HTHELP) {
            lResult = HTTRANSPARENT;
            return true;
        }
    }
    RECT rcFrame = {};
    if (!::GetWindowRect(hWndFrame, &rcFrame) || ptScreen.x < rcFrame.left || ptScreen.x >= rcFrame.right)
        return false;
    const int nFrame = ::GetSystemMetrics(SM_CYFRAME);
    const int nCaption = ::GetSystemMetrics(SM_CYCAPTION) + nFrame + (::IsZoomed(hWndFrame) ? nFrame : 0);
    if (ptScreen.y >= rcFrame.top && ptScreen.y < rcFrame.top + nFrame) {
        lResult = HTTOP;
        return true;
    }
    if (ptScreen.y >= rcFrame.top && ptScreen.y < rcFrame.top + nCaption) {
        lResult = HTCAPTION;
        return true;
    }
    return false;
}

// ---- Painting ----

CRect CVzRibbonBar::CalcCompositedCaptionTextRect() const
{
    CWnd* pTop = m_hWnd ? GetTopLevelParent() : nullptr;
    CString strText;
    if (pTop)
        pTop->GetWindowText(strText);
    if (!pTop || strText.IsEmpty() || GetCaptionHeight(nullptr) <= 0)
        return CRect(0, 0, 0, 0);
    const int nFrame = ::GetSystemMetrics(SM_CYFRAME);
    CRect rcTopClient;
    pTop->GetClientRect(&rcTopClient);
    CRect rcText(0, 0, rcTopClient.Width(), ::GetSystemMetrics(SM_CYCAPTION) + nFrame);
    if (pTop->IsZoomed())
        rcText.OffsetRect(0, nFrame);
    if (IsQuickAccessToolbarAbove() && !m_rcCaptionQuickAccess.IsRectEmpty())
        rcText.left = std::max(rcText.left, m_rcCaptionQuickAccess.right);
    // The system's buttons, in the top-level window's coordinates, end the text.
    RECT rcButtons = {};
    if (GetComposition().GetCaptionButtonBounds(pTop->m_hWnd, rcButtons) && rcButtons.right > rcButtons.left) {
        CRect rcWindow;
        pTop->GetWindowRect(&rcWindow);
        CPoint ptButtons(rcWindow.left + rcButtons.left, rcWindow.top);
        ScreenToClient(&ptButtons);
        rcText.right = std::min(rcText.right, LONG(ptButtons.x));
    }
    return rcText;
}

void CVzRibbonBar::PaintOnGlass()
{
    CPaintDC paint(this);
    CRect rcClient;
    GetClientRect(&rcClient);
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = std::max(1, rcClient.Width());
    info.bmiHeader.biHeight = -std::max(1, rcClient.Height());
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* pBits = nullptr;
    // A new DIB section is all zero bits: transparent where the page leaves it alone.
    const HBITMAP hBuffer = ::CreateDIBSection(paint.m_hDC, &info, DIB_RGB_COLORS, &pBits, nullptr, 0);
    CDC buffer;
    if (!hBuffer || !buffer.CreateCompatibleDC(&paint)) {
        if (hBuffer)
            ::DeleteObject(hBuffer);
        DoPaint(&paint);
        return;
    }
    const HGDIOBJ hOld = ::SelectObject(buffer.m_hDC, hBuffer);
    SetGlassPainting(true);
    DoPaint(&buffer);
    SetGlassPainting(false);
    paint.BitBlt(0, 0, rcClient.Width(), rcClient.Height(), &buffer, 0, 0, SRCCOPY);
    ::SelectObject(buffer.m_hDC, hOld);
    ::DeleteObject(hBuffer);
}
