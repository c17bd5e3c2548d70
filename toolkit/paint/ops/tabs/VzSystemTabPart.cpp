// The system's visual-style tab item, which is drawn only as a top tab: items of the other strips are
// drawn into a turned copy of what lies under them.
#include "toolkit/core/images/VzBitmap.h"
#include "toolkit/paint/VzPaintManagerAutoPtr.h"
#include "toolkit/paint/ops/tabs/VzTabItemContext.h"

namespace {

constexpr int kStateNormal = 1, kStateHot = 2, kStateSelected = 3, kStateDisabled = 4, kStatePressed = 5;
// Turning each strip's item into a top tab: bottom 180, left 90, right 270 degrees.
constexpr int kTurn[4] = {0, 180, 90, 270};

} // namespace

int VzTabs::SystemTabState(bool bEnabled, bool bSelected, bool bPressed, bool bHover)
{
    return !bEnabled   ? kStateDisabled
           : bSelected ? kStateSelected
           : bPressed  ? kStatePressed
           : bHover    ? kStateHot
                       : kStateNormal;
}

bool VzTabs::PaintSystemTabPart(CDC& dc, HWND hWnd, const RECT& rcItem, int nOrientation, int nState,
                                COLORREF clrTint)
{
    CVzUxTheme& uxTheme = g_PaintManagerHolder.m_uxTheme;
    if (!hWnd)
        hWnd = ::GetDesktopWindow();
    if (nOrientation == 0 && clrTint == COLORREF(-1))
        return uxTheme.DrawClassPart(hWnd, L"TAB", dc.m_hDC, kSystemTabPart, nState, rcItem);
    const int cx = rcItem.right - rcItem.left, cy = rcItem.bottom - rcItem.top;
    CVzBitmap under, turned;
    if (cx <= 0 || cy <= 0 || !under.AssignFromDcArea(dc.m_hDC, rcItem) || !under.Make32())
        return false;
    const int angle = kTurn[nOrientation & 3];
    if (!turned.AssignRotatedFrames(under, angle, 1, cx, cy, false, false))
        return false;
    const SIZE size = turned.GetSize();
    HBITMAP hDib = turned.CreateDibSection(false);
    CDC memory;
    if (!hDib || !memory.CreateCompatibleDC(&dc)) {
        if (hDib)
            ::DeleteObject(hDib);
        return false;
    }
    HGDIOBJ hOld = ::SelectObject(memory.m_hDC, hDib);
    const bool bDrawn = uxTheme.DrawClassPart(hWnd, L"TAB", memory.m_hDC, kSystemTabPart, nState,
                                              RECT{0, 0, size.cx, size.cy});
    ::SelectObject(memory.m_hDC, hOld);
    CVzBitmap drawn, result;
    const bool bCopied = bDrawn && drawn.AssignFromHBitmap(hDib);
    ::DeleteObject(hDib);
    if (!bCopied ||
        !result.AssignRotatedFrames(drawn, (360 - angle) % 360, 1, size.cx, size.cy, false, false))
        return false;
    if (clrTint == COLORREF(-1))
        return result.DrawWhole(dc.m_hDC, rcItem) != 0;
    // Tinted, the part is blended onto the item; the copy it was drawn on is opaque, so where the part
    // left it alone what lay under the item shows as before.
    TintTabImage(result, clrTint);
    return result.AlphaBlendWhole(dc.m_hDC, rcItem) >= 0;
}

int VzTabs::SystemTabItemHeight(CDC& dc, HWND hWnd, int nDefault)
{
    CVzUxTheme& uxTheme = g_PaintManagerHolder.m_uxTheme;
    if (!uxTheme.OpenThemeForWindow(hWnd ? hWnd : ::GetDesktopWindow(), L"TAB"))
        return nDefault;
    SIZE size = {};
    const HRESULT hr =
        uxTheme.GetThemePartSize(dc.m_hDC, kSystemTabPart, kStateNormal, nullptr, TS_TRUE, &size);
    uxTheme.CloseCurrentTheme(false);
    return SUCCEEDED(hr) && hr != S_FALSE ? size.cy : nDefault;
}
