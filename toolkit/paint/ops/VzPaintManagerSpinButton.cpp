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
    const COLORREF color = !bEnabled              ? ColorByIndex(kIdTextDisabled, pSource, lParam)
                           : bHover && bHotTrack ? kHotTrackedArrow
                                                 : ColorByIndex(COLOR_BTNTEXT, pSource, lParam);
    const COLORREF engraving = ColorByIndex(COLOR_WINDOW, pSource, lParam);
    const CSize pushed = bPushed ? GetPushedContentOffset() : CSize(0, 0);
    // Disabled arrows are engraved: first one pixel down and right in the window colour.
    auto paint = [&](RECT place, auto draw) {
        ::OffsetRect(&place, pushed.cx, pushed.cy);
        if (!bEnabled) {
            RECT shadow = place;
            ::OffsetRect(&shadow, 1, 1);
            draw(shadow, engraving);
        }
        draw(place, color);
    };

    if (!stat_FontFamilyExists(L"Marlett")) {
        const GLYPHDATA& glyph =
            stat_GetGlyph(bHorz ? (bUpOrLeft ? kGlyphLeft : kGlyphRight) : (bUpOrLeft ? kGlyphUp : kGlyphDown));
        paint(rect, [&](const RECT& place, COLORREF clr) {
            const COLORREF colors[2] = {0, clr};
            PaintGlyphCentered(dc, place, glyph, colors);
        });
        return;
    }
    // The point size is scaled back by the screen's DPI so that the triangle keeps its pixel size.
    const HDC hScreenDC = ::GetDC(nullptr);
    const int dpiX = hScreenDC ? ::GetDeviceCaps(hScreenDC, LOGPIXELSX) : 96;
    const int dpiY = hScreenDC ? ::GetDeviceCaps(hScreenDC, LOGPIXELSY) : 96;
    if (hScreenDC)
        ::ReleaseDC(nullptr, hScreenDC);
    const int tenths = ::MulDiv(SpinArrowPointSize(rect) * 10, 96, dpiX);
    HFONT hFont = ::CreateFontW(-::MulDiv(tenths, dpiY, 720), 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE,
                               SYMBOL_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                               DEFAULT_PITCH, L"Marlett");
    if (!hFont)
        return;
    LPCWSTR arrow = bHorz ? (bUpOrLeft ? kArrowLeft : kArrowRight) : (bUpOrLeft ? kArrowUp : kArrowDown);
    HGDIOBJ oldFont = ::SelectObject(dc.m_hDC, hFont);
    const COLORREF oldColor = dc.GetTextColor();
    const int oldMode = dc.SetBkMode(TRANSPARENT);
    RECT measured = {};
    dc.DrawText(arrow, 1, &measured, DT_CALCRECT | DT_SINGLELINE);
    const int cx = measured.right - measured.left, cy = measured.bottom - measured.top;
    RECT place = {rect.left + (rect.right - rect.left - cx) / 2, rect.top + (rect.bottom - rect.top - cy) / 2, 0, 0};
    if (cx % 2 == 0)
        ++place.left;
    place.right = place.left + cx;
    place.bottom = place.top + cy;
    paint(place, [&](RECT where, COLORREF clr) {
        dc.SetTextColor(clr);
        dc.DrawText(arrow, 1, &where, DT_SINGLELINE);
    });
    dc.SetBkMode(oldMode);
    dc.SetTextColor(oldColor);
    ::SelectObject(dc.m_hDC, oldFont);
    ::DeleteObject(hFont);
}
