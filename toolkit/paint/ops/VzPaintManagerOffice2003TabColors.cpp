// The Office 2003 theme's tab-window item colours, tinted by the system colour scheme, and the tab
// window's gradient background.
#include "toolkit/paint/themes/VzPaintManagerOffice2003.h"

#include "toolkit/bars/tabs/VzTabWnd.h"
#include "toolkit/paint/themes/VzRgbHex.h"

namespace {

// Also the default: a hot selected tab takes it at every level but 2 and 3, and it is that tab's
// text colour outside levels 1 to 6.
constexpr COLORREF kHotSelectedBlue = RgbHex(0x000080);
constexpr COLORREF kHotSelectedOlive = RgbHex(0x3F5D38);
constexpr COLORREF kHotSelectedSilver = RgbHex(0x4B4B6F);
constexpr COLORREF kSchemeGradientStart = RgbHex(0xFFF9ED), kSchemeGradientEnd = RgbHex(0xFFEEC2);
constexpr COLORREF kPlainGradientStart = RgbHex(0xE9E9F4), kPlainGradientEnd = RgbHex(0xB3B3D9);
// Blue serves level 1 and levels 4 to 6 alike; outside 1 to 6 the border is the system shadow
// colour instead.
constexpr COLORREF kBorderOlive = RgbHex(0x60776B), kBorderSilver = RgbHex(0x767492),
                   kBorderBlue = RgbHex(0x00359A);

// The tab window's gradient runs between these colour indexes.
constexpr int kIdTabBackgroundFirst = 20, kIdTabBackgroundSecond = 22;
constexpr int kTabBackgroundSteps = 256;

} // namespace

// The gradient runs along the strip, from the tabs' side of the window: a strip at the bottom or right
// turns it round.
void CVzPaintManagerOffice2003::PaintTabWindowBackground(CDC& dc, const RECT& rect, CObject* pTabWnd,
                                                         LPARAM lParam)
{
    // The depth tested is that of the target dc, not of the screen as in InitColorMap, so a memory
    // bitmap is judged by its own format.
    if (IsHighContrast() || dc.GetDeviceCaps(BITSPIXEL) <= kPaletteScreenMaxBits) {
        CVzPaintManager::PaintTabWindowBackground(dc, rect, pTabWnd, lParam);
        return;
    }
    // A null window, or one of another class, counts as a horizontal strip with the gradient in
    // its normal direction.
    auto* pTabs = pTabWnd ? DYNAMIC_DOWNCAST(CVzTabWnd, pTabWnd) : nullptr;
    const bool bHorizontal = !pTabs || pTabs->IsHorizontal();
    const bool bTopLeft = !pTabs || pTabs->IsOrientation0Or2();
    const COLORREF first = ColorByIndex(kIdTabBackgroundFirst, pTabWnd, lParam);
    const COLORREF second = ColorByIndex(kIdTabBackgroundSecond, pTabWnd, lParam);
    stat_PaintGradientRect(dc, rect, bTopLeft ? first : second, bTopLeft ? second : first, !bHorizontal,
                           kTabBackgroundSteps);
}

// Outside high contrast, hover matters only together with selection: a hovered but unselected tab
// gets the same colours as one at rest.
void CVzPaintManagerOffice2003::GetOneNoteTabItemColors(bool bSelected, bool bHover, bool bEnabled,
                                                        COLORREF& clrBackground, COLORREF& clrBorder,
                                                        COLORREF& clrGradientStart, COLORREF& clrGradientEnd,
                                                        COLORREF& clrText)
{
    if (IsHighContrast()) {
        CVzPaintManagerXP::GetOneNoteTabItemColors(bSelected, bHover, bEnabled, clrBackground, clrBorder,
                                                   clrGradientStart, clrGradientEnd, clrText);
        return;
    }
    const int level = QueryVisualStyleLevel();
    // This test and the level != 0 tests below part ways above 6. At level 7 a hot selected tab
    // gets the scheme gradient, since the level is not 0, but blue text, since scheme is false.
    const bool scheme = level >= 1 && level <= 6;
    // This state returns early, so bEnabled plays no part in it.
    if (bHover && bSelected) {
        const COLORREF dark = level == 2   ? kHotSelectedOlive
                              : level == 3 ? kHotSelectedSilver
                                           : kHotSelectedBlue;
        clrBackground = clrBorder = dark;
        clrText = scheme ? RGB(0, 0, 0) : kHotSelectedBlue;
        clrGradientStart = level != 0 ? kSchemeGradientStart : kPlainGradientStart;
        clrGradientEnd = level != 0 ? kSchemeGradientEnd : kPlainGradientEnd;
        return;
    }
    // 1017 is an id of the colour map, which MapThemedColors points at COLOR_GRAYTEXT.
    clrText = ColorByIndex(bEnabled ? COLOR_BTNTEXT : 1017);
    // Only an unselected tab at level 0 takes the face colour.
    clrBackground = ColorByIndex(bSelected || level != 0 ? COLOR_WINDOW : COLOR_3DFACE);
    // Equal ends turn the gradient into a flat fill.
    clrGradientStart = clrGradientEnd = ColorByIndex(COLOR_3DFACE);
    clrBorder = !scheme      ? ColorByIndex(COLOR_3DSHADOW)
                : level == 2 ? kBorderOlive
                : level == 3 ? kBorderSilver
                             : kBorderBlue;
}

void CVzPaintManagerOffice2003::GetTabItemColors(bool bSelected, bool bIgnored, bool bEnabled,
                                                 COLORREF& clrBorder, COLORREF& clrLightEdge,
                                                 COLORREF& clrBackground, COLORREF& clrText)
{
    // The base call must come first because it sets all four colours. Its border, background and
    // text stand; only the light edge is replaced, and not at level 0 or in high contrast.
    CVzPaintManagerXP::GetTabItemColors(bSelected, bIgnored, bEnabled, clrBorder, clrLightEdge, clrBackground,
                                        clrText);
    if (IsHighContrast() || QueryVisualStyleLevel() == 0)
        return;
    clrLightEdge = ColorByIndex(bSelected ? COLOR_WINDOW : COLOR_3DHIGHLIGHT);
}
