// The Office 2003 theme's tab-window item colours, tinted by the system colour scheme.
#include "toolkit/paint/themes/VzPaintManagerOffice2003.h"

#include "toolkit/paint/themes/VzRgbHex.h"

namespace {

constexpr COLORREF kHotSelectedBlue = RgbHex(0x000080);
constexpr COLORREF kHotSelectedOlive = RgbHex(0x3F5D38);
constexpr COLORREF kHotSelectedSilver = RgbHex(0x4B4B6F);
constexpr COLORREF kSchemeGradientStart = RgbHex(0xFFF9ED), kSchemeGradientEnd = RgbHex(0xFFEEC2);
constexpr COLORREF kPlainGradientStart = RgbHex(0xE9E9F4), kPlainGradientEnd = RgbHex(0xB3B3D9);
constexpr COLORREF kBorderOlive = RgbHex(0x60776B), kBorderSilver = RgbHex(0x767492),
                   kBorderBlue = RgbHex(0x00359A);

} // namespace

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
    const bool scheme = level >= 1 && level <= 6;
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
    clrText = ColorByIndex(bEnabled ? COLOR_BTNTEXT : 1017);
    clrBackground = ColorByIndex(bSelected || level != 0 ? COLOR_WINDOW : COLOR_3DFACE);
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
    CVzPaintManagerXP::GetTabItemColors(bSelected, bIgnored, bEnabled, clrBorder, clrLightEdge, clrBackground,
                                        clrText);
    if (IsHighContrast() || QueryVisualStyleLevel() == 0)
        return;
    clrLightEdge = ColorByIndex(bSelected ? COLOR_WINDOW : COLOR_3DHIGHLIGHT);
}
