// Spin buttons in the classic look: a raised or sunken face with a Marlett triangle. The duration field
// draws its buttons through it.
#include "VzPaintManager.h"
#include "VzPaintManagerGlyph.h"

#include <algorithm>

namespace {

constexpr int kIdEdgeLight = 1006, kIdEdgeHighlight = 1007, kIdEdgeShadow = 1009, kIdEdgeDark = 1010,
              kIdEdgeDarkest = 1012, kIdTextDisabled = 1017;
// The arrow is two thirds of the button's smaller side, at least this many points.
constexpr int kMinArrowPoints = 6, kArrowPointsThreshold = 5;
constexpr COLORREF kHotTrackedArrow = RGB(0, 0, 128);
// Marlett triangles: left, right, up, down.
constexpr WCHAR kArrowLeft[] = L"3", kArrowRight[] = L"4", kArrowUp[] = L"5", kArrowDown[] = L"6";
// The built-in 5 x 3 triangles standing in for them: up, down, left, right.
constexpr int kGlyphUp = 36, kGlyphDown = 37, kGlyphLeft = 38, kGlyphRight = 39;

} // namespace

bool CVzPaintManager::PaintSpinButton(CDC& dc, const RECT& rect, bool bUpOrLeft, bool bHorz, bool bEnabled,
                                      bool bFlat, bool bDrawBorder, bool bPushed, bool bHover, bool bHotTrack,
                                      CObject* pSource, LPARAM lParam)
{
    if (!bEnabled)
        bPushed = bHover = false;
    dc.FillSolidRect(&rect, ColorByIndex(COLOR_3DFACE, pSource, lParam));
    if (bPushed) {
        if (!bFlat || bDrawBorder)
            dc.Draw3dRect(&rect, ColorByIndex(kIdEdgeDark, pSource, lParam),
                          ColorByIndex(kIdEdgeHighlight, pSource, lParam));
    } else {
        const COLORREF light = ColorByIndex(kIdEdgeLight, pSource, lParam),
                       shadow = ColorByIndex(kIdEdgeShadow, pSource, lParam);
        if (!bFlat || (bDrawBorder && bHover))
            dc.Draw3dRect(&rect, light, shadow);
        if (!bFlat && bHover) {
            dc.Draw3dRect(&rect, shadow, ColorByIndex(kIdEdgeDarkest, pSource, lParam));
            RECT inner = rect;
            ::InflateRect(&inner, -1, -1);
            dc.Draw3dRect(&inner, light, shadow);
        }
    }
    PaintSpinButtonArrow(dc, rect, bUpOrLeft, bHorz, bEnabled, bPushed, bHover, bHotTrack, pSource, lParam);
    return true;
}

int CVzPaintManager::SpinArrowPointSize(const RECT& rect)
{
    const int points = ::MulDiv(std::min(rect.right - rect.left, rect.bottom - rect.top), 2, 3);
    return points > kArrowPointsThreshold ? points : kMinArrowPoints;
}

void CVzPaintManager::PaintSpinButtonArrow(CDC& dc, const RECT& rect, bool bUpOrLeft, bool bHorz, bool bEnabled,
                                           bool bPushed, bool bHover, bool bHotTrack, CObject* pSource,
                                           LPARAM lParam)
{
    if (!stat_FontFamilyExists(L"Marlett")) {
        PaintSpinButtonGlyphArrow(dc, rect, bUpOrLeft, bHorz, bEnabled, bPushed, bHover, bHotTrack, pSource, lParam);
        return;
    }
    const int points = SpinArrowPointSize(rect);
    // The point size is scaled back by the screen's DPI so that the triangle keeps its pixel size.
    const HDC hScreenDC = ::GetDC(nullptr);
    const int dpiX = hScreenDC ? ::GetDeviceCaps(hScreenDC, LOGPIXELSX) : 96;
    const int dpiY = hScreenDC ? ::GetDeviceCaps(hScreenDC, LOGPIXELSY) : 96;
    if (hScreenDC)
        ::ReleaseDC(nullptr, hScreenDC);
    const int tenths = ::MulDiv(points * 10, 96, dpiX);
    HFONT hFont = ::CreateFontW(-::MulDiv(tenths, dpiY, 720), 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE,
                               SYMBOL_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                               DEFAULT_PITCH, L"Marlett");
    if (!hFont)
        return;
    LPCWSTR glyph = bHorz ? (bUpOrLeft ? kArrowLeft : kArrowRight) : (bUpOrLeft ? kArrowUp : kArrowDown);
    HGDIOBJ oldFont = ::SelectObject(dc.m_hDC, hFont);
    const COLORREF oldColor = dc.GetTextColor();
    const int oldMode = dc.SetBkMode(TRANSPARENT);
    RECT measured = {};
    dc.DrawText(glyph, 1, &measured, DT_CALCRECT | DT_SINGLELINE);
    const int cx = measured.right - measured.left, cy = measured.bottom - measured.top;
    RECT place = {rect.left + (rect.right - rect.left - cx) / 2, rect.top + (rect.bottom - rect.top - cy) / 2, 0, 0};
    if (cx % 2 == 0)
        ++place.left;
    place.right = place.left + cx;
    place.bottom = place.top + cy;
    if (bPushed) {
        const CSize offset = GetPushedContentOffset();
        ::OffsetRect(&place, offset.cx, offset.cy);
    }
    if (!bEnabled) {
        RECT shadow = place;
        ::OffsetRect(&shadow, 1, 1);
        dc.SetTextColor(ColorByIndex(COLOR_WINDOW, pSource, lParam));
        dc.DrawText(glyph, 1, &shadow, DT_SINGLELINE);
        dc.SetTextColor(ColorByIndex(kIdTextDisabled, pSource, lParam));
    } else
        dc.SetTextColor(bHover && bHotTrack ? kHotTrackedArrow : ColorByIndex(COLOR_BTNTEXT, pSource, lParam));
    dc.DrawText(glyph, 1, &place, DT_SINGLELINE);
    dc.SetBkMode(oldMode);
    dc.SetTextColor(oldColor);
    ::SelectObject(dc.m_hDC, oldFont);
    ::DeleteObject(hFont);
}

void CVzPaintManager::PaintSpinButtonGlyphArrow(CDC& dc, const RECT& rect, bool bUpOrLeft, bool bHorz, bool bEnabled,
                                                bool bPushed, bool bHover, bool bHotTrack, CObject* pSource,
                                                LPARAM lParam)
{
    const GLYPHDATA& glyph =
        stat_GetGlyph(bHorz ? (bUpOrLeft ? kGlyphLeft : kGlyphRight) : (bUpOrLeft ? kGlyphUp : kGlyphDown));
    RECT place = rect;
    if (bPushed) {
        const CSize offset = GetPushedContentOffset();
        ::OffsetRect(&place, offset.cx, offset.cy);
    }
    if (!bEnabled) {
        RECT shadow = place;
        ::OffsetRect(&shadow, 1, 1);
        const COLORREF shadowColors[2] = {0, ColorByIndex(COLOR_WINDOW, pSource, lParam)};
        PaintGlyphCentered(dc, shadow, glyph, shadowColors);
    }
    const COLORREF color = !bEnabled              ? ColorByIndex(kIdTextDisabled, pSource, lParam)
                           : bHover && bHotTrack ? kHotTrackedArrow
                                                 : ColorByIndex(COLOR_BTNTEXT, pSource, lParam);
    const COLORREF colors[2] = {0, color};
    PaintGlyphCentered(dc, place, glyph, colors);
}
