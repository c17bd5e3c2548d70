// The classic colours of tab-window items and the tab window's background.
#include "toolkit/paint/VzPaintManager.h"

namespace {

// These fixed colours serve only the tab that is both selected and hovered; they bypass
// ColorByIndex and so do not follow the system colours.
constexpr COLORREF kHotSelectedOneNote = RGB(0x00, 0x00, 0x80);
constexpr COLORREF kHotSelectedGradientStart = RGB(0xE9, 0xE9, 0xF4);
constexpr COLORREF kHotSelectedGradientEnd = RGB(0xB3, 0xB3, 0xD9);

} // namespace

void CVzPaintManager::PaintTabWindowBackground(CDC& dc, const RECT& rect, CObject* pTabWnd, LPARAM lParam)
{
    dc.FillSolidRect(&rect, ColorByIndex(COLOR_3DFACE, pTabWnd, lParam));
}

// The hovered and selected case is decided first and returns, so bEnabled has no effect there.
// Hover alone changes nothing: such a tab gets the same colours as one at rest.
void CVzPaintManager::GetOneNoteTabItemColors(bool bSelected, bool bHover, bool bEnabled,
                                              COLORREF& clrBackground, COLORREF& clrBorder,
                                              COLORREF& clrGradientStart, COLORREF& clrGradientEnd,
                                              COLORREF& clrText)
{
    if (bHover && bSelected) {
        clrBackground = clrBorder = clrText = kHotSelectedOneNote;
        clrGradientStart = kHotSelectedGradientStart;
        clrGradientEnd = kHotSelectedGradientEnd;
        return;
    }
    clrText = ColorByIndex(bEnabled ? COLOR_BTNTEXT : 1017);
    clrBackground = ColorByIndex(bSelected ? COLOR_WINDOW : COLOR_3DFACE);
    clrBorder = ColorByIndex(COLOR_3DSHADOW);
    // Equal gradient ends make a flat fill, so only the hot selected tab shows a real gradient.
    clrGradientStart = clrGradientEnd = ColorByIndex(COLOR_3DFACE);
}

void CVzPaintManager::GetTabItemColors(bool bSelected, bool bIgnored, bool bEnabled, COLORREF& clrBorder,
                                       COLORREF& clrLightEdge, COLORREF& clrBackground, COLORREF& clrText)
{
    // Disabled is tested before selected, so a selected but disabled tab still gets the disabled
    // text colour.
    clrText = ColorByIndex(!bEnabled ? 1017 : (bSelected ? COLOR_WINDOWTEXT : COLOR_BTNTEXT));
    clrBorder = ColorByIndex(COLOR_3DSHADOW);
    // The light edge takes the fill colour and so does not stand out from it.
    clrBackground = clrLightEdge = ColorByIndex(bSelected ? COLOR_WINDOW : COLOR_3DLIGHT);
}
