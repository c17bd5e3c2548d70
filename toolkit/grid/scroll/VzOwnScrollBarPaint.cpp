// Sections: the bar's state, drawing, the theme data.
#include "toolkit/grid/scroll/VzOwnScrollBarPaint.h"

#include "toolkit/paint/VzBackBuffer.h"
#include "toolkit/paint/VzPaintManagerAutoPtr.h"

#include <vsstyle.h>
#include <vssym32.h>

namespace {

// SCROLLBARINFO::rgstate's entries.
constexpr int kWholeBar = 0;
constexpr int kFirstArrow = 1;
constexpr int kThumb = 3;
constexpr int kSecondArrow = 5;

struct InteriorParts
{
    int nBefore;
    int nThumb;
    int nGripper;
    int nAfter;
};
constexpr InteriorParts kVertParts = {SBP_UPPERTRACKVERT, SBP_THUMBBTNVERT, SBP_GRIPPERVERT,
                                      SBP_LOWERTRACKVERT};
constexpr InteriorParts kHorzParts = {SBP_UPPERTRACKHORZ, SBP_THUMBBTNHORZ, SBP_GRIPPERHORZ,
                                      SBP_LOWERTRACKHORZ};

// ---- The bar's state ----

// Shown and enabled, with a thumb, no part pressed or disabled, not tracked and not under the pointer:
// the only state in which the system draws every part of the interior in its normal look.
bool IsPlain(HWND hWnd, const SCROLLBARINFO& info)
{
    if (info.rgstate[kWholeBar] &
        (STATE_SYSTEM_UNAVAILABLE | STATE_SYSTEM_INVISIBLE | STATE_SYSTEM_OFFSCREEN))
        return false;
    for (int nPart = kFirstArrow; nPart <= kSecondArrow; ++nPart) {
        if (info.rgstate[nPart] & (STATE_SYSTEM_PRESSED | STATE_SYSTEM_UNAVAILABLE))
            return false;
    }
    if ((info.rgstate[kThumb] & STATE_SYSTEM_INVISIBLE) || info.xyThumbBottom <= info.xyThumbTop)
        return false;
    // The system tracks a bar with the window's capture. A mirrored window's frame is drawn mirrored,
    // which the parts' places here do not follow.
    if (::GetCapture() == hWnd || !::IsWindowEnabled(hWnd) || !::IsWindowVisible(hWnd) ||
        (::GetWindowLongW(hWnd, GWL_EXSTYLE) & WS_EX_LAYOUTRTL))
        return false;
    // A part under the pointer is drawn hot once the system has handled the pointer's message there:
    // the pointer is taken where the last message found it (asking where it is now costs four round
    // trips to the window system).
    const DWORD dwMessagePos = ::GetMessagePos();
    const POINT ptPointer = {short(LOWORD(dwMessagePos)), short(HIWORD(dwMessagePos))};
    return !::PtInRect(&info.rcScrollBar, ptPointer);
}

// ---- Drawing ----

// The places of the bar's interior (between its arrows) and thumb in window coordinates; false when
// the thumb does not lie between arrows of the system's size.
bool InteriorPlaces(HWND hWnd, bool bVert, const SCROLLBARINFO& info, CRect& rcInterior, CRect& rcThumb)
{
    CRect rcWindow;
    ::GetWindowRect(hWnd, rcWindow);
    CRect rcBar(info.rcScrollBar);
    rcBar.OffsetRect(-rcWindow.TopLeft());
    // A bar with a thumb has arrows of the system's size (SCROLLBARINFO::dxyLineButton is not their
    // length everywhere: Wine reports the thumb's there).
    const int nArrow = ::GetSystemMetrics(bVert ? SM_CYVSCROLL : SM_CXHSCROLL);
    const int nLength = bVert ? rcBar.Height() : rcBar.Width();
    if (info.xyThumbTop < nArrow || info.xyThumbBottom > nLength - nArrow)
        return false;
    rcInterior = rcThumb = rcBar;
    if (bVert) {
        rcInterior.DeflateRect(0, nArrow);
        rcThumb.top = rcBar.top + info.xyThumbTop;
        rcThumb.bottom = rcBar.top + info.xyThumbBottom;
    } else {
        rcInterior.DeflateRect(nArrow, 0);
        rcThumb.left = rcBar.left + info.xyThumbTop;
        rcThumb.right = rcBar.left + info.xyThumbBottom;
    }
    return true;
}

// Draws the tracks before and after the thumb, the thumb and its gripper in their normal look (the
// thumb's place is a copy: the margins' query takes it writable).
void DrawParts(HTHEME hTheme, HDC hDC, bool bVert, const CRect& rcInterior, CRect rcThumb)
{
    const CVzUxTheme& uxTheme = g_PaintManagerHolder.m_uxTheme;
    const InteriorParts& parts = bVert ? kVertParts : kHorzParts;
    CRect rcBefore = rcInterior, rcAfter = rcInterior;
    if (bVert) {
        rcBefore.bottom = rcThumb.top;
        rcAfter.top = rcThumb.bottom;
    } else {
        rcBefore.right = rcThumb.left;
        rcAfter.left = rcThumb.right;
    }
    if (!rcBefore.IsRectEmpty())
        uxTheme.m_pfnDrawThemeBackground(hTheme, hDC, parts.nBefore, SCRBS_NORMAL, &rcBefore, nullptr);
    uxTheme.m_pfnDrawThemeBackground(hTheme, hDC, parts.nThumb, SCRBS_NORMAL, &rcThumb, nullptr);
    // The gripper shows only where it fits between the thumb's content margins.
    SIZE sizeGripper;
    MARGINS margins;
    if (SUCCEEDED(uxTheme.m_pfnGetThemePartSize(hTheme, hDC, parts.nGripper, SCRBS_NORMAL, nullptr, TS_DRAW,
                                                &sizeGripper)) &&
        SUCCEEDED(uxTheme.m_pfnGetThemeMargins(hTheme, hDC, parts.nThumb, SCRBS_NORMAL, TMT_CONTENTMARGINS,
                                               &rcThumb, &margins))) {
        const bool bFits =
            bVert ? sizeGripper.cy <= rcThumb.Height() - margins.cyTopHeight - margins.cyBottomHeight
                  : sizeGripper.cx <= rcThumb.Width() - margins.cxLeftWidth - margins.cxRightWidth;
        if (bFits)
            uxTheme.m_pfnDrawThemeBackground(hTheme, hDC, parts.nGripper, SCRBS_NORMAL, &rcThumb, nullptr);
    }
    if (!rcAfter.IsRectEmpty())
        uxTheme.m_pfnDrawThemeBackground(hTheme, hDC, parts.nAfter, SCRBS_NORMAL, &rcAfter, nullptr);
}

} // namespace

bool CVzOwnScrollBarPaint::DrawInterior(HWND hWnd, int nBar, const SCROLLBARINFO& info, CVzBackBuffer& buffer)
{
    if (!IsPlain(hWnd, info))
        return false;
    const CVzUxTheme& uxTheme = g_PaintManagerHolder.m_uxTheme;
    const HTHEME hTheme = Theme();
    if (!hTheme || !uxTheme.m_pfnDrawThemeBackground || !uxTheme.m_pfnGetThemePartSize ||
        !uxTheme.m_pfnGetThemeMargins)
        return false;
    const bool bVert = nBar == SB_VERT;
    CRect rcInterior, rcThumb;
    if (!InteriorPlaces(hWnd, bVert, info, rcInterior, rcThumb))
        return false;
    const HDC hWindowDC = ::GetDCEx(hWnd, nullptr, DCX_CACHE | DCX_WINDOW);
    if (!hWindowDC)
        return false;
    const int cx = rcInterior.Width(), cy = rcInterior.Height();
    bool bDrawn = false;
    // The parts are drawn over what the bar shows, as the system draws them over the window.
    if (const HDC hBuffer = buffer.Acquire(CDC::FromHandle(hWindowDC), cx, cy)) {
        if (::BitBlt(hBuffer, 0, 0, cx, cy, hWindowDC, rcInterior.left, rcInterior.top, SRCCOPY)) {
            ::SetViewportOrgEx(hBuffer, -rcInterior.left, -rcInterior.top, nullptr);
            DrawParts(hTheme, hBuffer, bVert, rcInterior, rcThumb);
            ::SetViewportOrgEx(hBuffer, 0, 0, nullptr);
            bDrawn =
                ::BitBlt(hWindowDC, rcInterior.left, rcInterior.top, cx, cy, hBuffer, 0, 0, SRCCOPY) != FALSE;
        }
        buffer.Release();
    }
    ::ReleaseDC(hWnd, hWindowDC);
    return bDrawn;
}

// ---- The theme data ----

HTHEME CVzOwnScrollBarPaint::Theme()
{
    CVzUxTheme& uxTheme = g_PaintManagerHolder.m_uxTheme;
    // The frame's bars follow the visual styles only where the program lets them reach the frame.
    if (!uxTheme.IsAppThemed() || !(uxTheme.GetThemeAppProperties() & STAP_ALLOW_NONCLIENT)) {
        CloseTheme();
        return nullptr;
    }
    // Opened for no window, as the system opens it for a window's own bars.
    if (!m_hTheme && uxTheme.m_pfnOpenThemeData)
        m_hTheme = uxTheme.m_pfnOpenThemeData(nullptr, L"Scrollbar");
    return m_hTheme;
}

void CVzOwnScrollBarPaint::CloseTheme()
{
    if (m_hTheme && g_PaintManagerHolder.m_uxTheme.m_pfnCloseThemeData)
        g_PaintManagerHolder.m_uxTheme.m_pfnCloseThemeData(m_hTheme);
    m_hTheme = nullptr;
}
