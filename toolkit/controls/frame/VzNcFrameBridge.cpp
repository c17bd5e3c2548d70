// The themed frame's side of a bar that takes part in the caption: the bar's window, the DWM caption it
// may draw into (rendering policy, frame extension, hit strips, its content over the caption).
#include "toolkit/controls/frame/VzNcFrameImpl.h"

#include "framework/include/AfxWindowsX.h"

#include "toolkit/paint/VzMemoryDC.h"
#include "toolkit/paint/VzPaintManagerAutoPtr.h"

namespace {

// DwmSetWindowAttribute values: the system renders the non-client area, and lets the window paint in it.
constexpr DWORD kDwmNcRenderingPolicy = 2, kDwmNcRenderingEnabled = 2, kDwmAllowNcPaint = 4;

} // namespace

// One null answer covers no bar, a bar without a window and a window already destroyed, so callers
// need to test only the result.
HWND CVzNcFrameImpl::GetBridgeHwnd() const
{
    const HWND hWndBridge = m_pBridge != nullptr ? m_pBridge->GetBridgeWindow() : nullptr;
    return hWndBridge != nullptr && ::IsWindow(hWndBridge) ? hWndBridge : nullptr;
}

// Without a rectangle the whole bar is invalidated. With bUpdate the bar repaints before the call
// returns.
void CVzNcFrameImpl::InvalidateBridge(const RECT* pRectWindow, bool bUpdate)
{
    const HWND hWndBridge = GetBridgeHwnd();
    if (hWndBridge == nullptr)
        return;
    if (pRectWindow == nullptr) {
        ::InvalidateRect(hWndBridge, nullptr, TRUE);
    } else {
        // Window coordinates of the frame to client coordinates of the bar.
        RECT rcFrame = {}, rc = *pRectWindow;
        ::GetWindowRect(GetFrameHwnd(), &rcFrame);
        ::OffsetRect(&rc, rcFrame.left, rcFrame.top);
        ::MapWindowPoints(nullptr, hWndBridge, reinterpret_cast<POINT*>(&rc), 2);
        ::InvalidateRect(hWndBridge, &rc, TRUE);
    }
    if (bUpdate)
        ::UpdateWindow(hWndBridge);
}

int CVzNcFrameImpl::GetThemeCaptionHeight() const
{
    CVzPaintManager* pTheme = GetPaintManager();
    if (pTheme == nullptr)
        return 0;
    RECT rcBorders = {}, rcWithCaption = {};
    pTheme->GetNcFrameBorders(rcBorders, rcWithCaption, GetFrameWnd());
    // The difference of the two top borders is the caption alone: 8 without and 31 with it gives
    // 23.
    return rcWithCaption.top - rcBorders.top;
}

bool CVzNcFrameImpl::IsBridgeInDwmCaption() const
{
    if (!IsDwmCaptionMode())
        return false;
    const HWND hWndBridge = GetBridgeHwnd();
    // A non-null window proves that m_pBridge is set, so the last test may use it; the order of
    // the tests matters.
    return hWndBridge != nullptr && ::IsWindowVisible(hWndBridge) && m_pBridge->IsDrawingInDwmCaption();
}

void CVzNcFrameImpl::ApplyDwmRenderingPolicy()
{
    const HWND hWnd = GetFrameHwnd();
    CVzDWM& dwm = g_PaintManagerHolder.m_dwm;
    // The function pointer is tested because the attribute calls below depend on it, and a frame
    // whose bar does not draw in the caption keeps its present policy.
    if (dwm.m_pfnDwmSetWindowAttribute == nullptr || hWnd == nullptr || !::IsWindow(hWnd) ||
        !IsBridgeInDwmCaption())
        return;
    const DWORD dwPolicy = kDwmNcRenderingEnabled;
    const BOOL bAllowNcPaint = TRUE;
    dwm.DwmSetWindowAttribute(hWnd, kDwmNcRenderingPolicy, &dwPolicy, sizeof(dwPolicy));
    dwm.DwmSetWindowAttribute(hWnd, kDwmAllowNcPaint, &bAllowNcPaint, sizeof(bAllowNcPaint));
}

// Uses m_pBridge unchecked, so the caller must make sure there is a bar.
void CVzNcFrameImpl::ExtendDwmFrameForBridge()
{
    const HWND hWnd = GetFrameHwnd();
    // MARGINS runs left, right, top, bottom, so only the top is extended, by frame and caption: 4
    // and 23 give 27.
    MARGINS margins = {0, 0, ::GetSystemMetrics(SM_CYFRAME) + ::GetSystemMetrics(SM_CYCAPTION), 0};
    m_pBridge->QueryDwmMargins(margins);
    // GetWindowPlacement requires the length field to be set beforehand.
    WINDOWPLACEMENT placement = {sizeof(placement)};
    ::GetWindowPlacement(hWnd, &placement);
    // The bar gets the same placement before and after the extension, taken before either call.
    m_pBridge->OnBeforeDwmExtend(placement);
    // Should the system refuse, the caption simply stays the system's alone.
    g_PaintManagerHolder.m_dwm.DwmExtendFrameIntoClientArea(hWnd, &margins);
    m_pBridge->OnAfterDwmExtend(placement);
}

// The system is asked first because it knows its caption buttons; the strips after it would
// otherwise claim their area. False leaves the point to the caller.
bool CVzNcFrameImpl::HitTestDwmCaption(LRESULT& lResult, LPARAM lParam)
{
    const HWND hWnd = GetFrameHwnd();
    if (g_PaintManagerHolder.m_dwm.DwmDefWindowProc(hWnd, WM_NCHITTEST, 0, lParam, &lResult))
        return true;
    RECT rcWindow = {};
    ::GetWindowRect(hWnd, &rcWindow);
    // The signed macros matter on monitors left of or above the primary one, where coordinates are
    // negative.
    const POINT pt = {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    const int cyFrame = ::GetSystemMetrics(SM_CYFRAME), cxFrame = ::GetSystemMetrics(SM_CXFRAME);
    // Tested before the caption, which also starts at the window's top, or resizing from the top
    // edge would be lost.
    const RECT rcTop = {rcWindow.left, rcWindow.top, rcWindow.right, rcWindow.top + cyFrame};
    if (::PtInRect(&rcTop, pt)) {
        lResult = HTTOP;
        return true;
    }
    // A maximized window extends past the screen edge by its frame, so the strip grows by one more
    // frame height: 27 becomes 31.
    const int cyCaption = cyFrame + ::GetSystemMetrics(SM_CYCAPTION) + (::IsZoomed(hWnd) ? cyFrame : 0);
    // The side frames are left out, so points on them are not reported as caption.
    const RECT rcCaption = {rcWindow.left + cxFrame, rcWindow.top, rcWindow.right - cxFrame,
                            rcWindow.top + cyCaption};
    if (::PtInRect(&rcCaption, pt)) {
        lResult = HTCAPTION;
        return true;
    }
    return false;
}

void CVzNcFrameImpl::PrintBridgeIntoDwmCaption()
{
    const HWND hWnd = GetFrameHwnd();
    const HWND hWndBridge = GetBridgeHwnd();
    if (hWndBridge == nullptr)
        return;
    RECT rcWindow = {}, rcBridge = {};
    ::GetWindowRect(hWnd, &rcWindow);
    ::GetWindowRect(hWndBridge, &rcBridge);
    ::OffsetRect(&rcBridge, -rcWindow.left, -rcWindow.top);
    const int cyCaption = ::GetSystemMetrics(SM_CYFRAME) + ::GetSystemMetrics(SM_CYCAPTION);
    // Limits the drawing to where caption and bar overlap, in the frame's window coordinates; a
    // bar wholly below the caption draws nothing.
    RECT rcCaption = {0, 0, rcWindow.right - rcWindow.left, cyCaption};
    if (!::IntersectRect(&rcCaption, &rcCaption, &rcBridge))
        return;
    // A window DC is needed because its origin is the window's corner and it reaches the caption,
    // which a client DC may not.
    HDC hDC = ::GetWindowDC(hWnd);
    if (hDC == nullptr)
        return;
    {
        CDC dc;
        dc.Attach(hDC);
        CVzMemoryDC memoryDC(&dc, &rcCaption);
        // The bar's client origin lands on its place in the frame.
        POINT ptOld = {};
        ::SetViewportOrgEx(memoryDC.GetSafeHdc(), rcBridge.left, rcBridge.top, &ptOld);
        ::SendMessageW(hWndBridge, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(memoryDC.GetSafeHdc()),
                       PRF_CLIENT);
        ::SetViewportOrgEx(memoryDC.GetSafeHdc(), ptOld.x, ptOld.y, nullptr);
        dc.Detach();
    }
    ::ReleaseDC(hWnd, hDC);
}

void CVzNcFrameImpl::RemoveCaptionBits()
{
    const HWND hWnd = GetFrameHwnd();
    const LONG style = ::GetWindowLongW(hWnd, GWL_STYLE);
    // WS_CAPTION is two bits, WS_BORDER and WS_DLGFRAME; either one is enough to enter, and both
    // are cleared: 0x14CF0000 becomes 0x140F0000. A style without them is not written again, which
    // spares the style-change messages.
    if ((style & WS_CAPTION) != 0)
        ::SetWindowLongW(hWnd, GWL_STYLE, style & ~WS_CAPTION);
}
