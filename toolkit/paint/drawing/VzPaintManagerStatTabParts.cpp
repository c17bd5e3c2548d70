// Static tab-strip and header parts: the glyph and frame of a tab-strip button, and the visual-style
// header item the NativeXP header operations draw.
#include "toolkit/paint/VzPaintManagerAutoPtr.h"
#include "toolkit/paint/VzPaintManagerGlyph.h"

namespace {

// Glyph table entries of the tab-strip buttons; 17 to 20 are the outlined (disabled) forms of 2 to 5.
constexpr int kGlyphCross = 1, kGlyphUp = 2, kGlyphDown = 3, kGlyphLeft = 4, kGlyphRight = 5;
constexpr int kGlyphQuestion = 9, kGlyphOutlineOffset = 15, kGlyphItemList = 45;
constexpr int kGlyphBarOverUp = 52, kGlyphBarLeft = 53, kGlyphDownOverBar = 54, kGlyphRightBar = 55;

// The glyph code of a tab-strip button, -1 for a code without one.
int TabButtonGlyphCode(int nButtonCode, bool bHorz, bool bEnabled)
{
    // Only the two scroll buttons change glyph when disabled: a disabled horizontal scroll start
    // gives 4 + 15 = 19. The other codes return the same glyph whatever bEnabled says.
    auto scroll = [&](int horizontal, int vertical) {
        const int code = bHorz ? horizontal : vertical;
        return bEnabled ? code : code + kGlyphOutlineOffset;
    };
    switch (nButtonCode) {
    case CVzPaintManager::kTabButtonScrollStart: return scroll(kGlyphLeft, kGlyphUp);
    case CVzPaintManager::kTabButtonScrollEnd: return scroll(kGlyphRight, kGlyphDown);
    case CVzPaintManager::kTabButtonHelp: return kGlyphQuestion;
    case CVzPaintManager::kTabButtonClose: return kGlyphCross;
    case CVzPaintManager::kTabButtonList: return kGlyphItemList;
    case CVzPaintManager::kTabButtonHome: return bHorz ? kGlyphBarLeft : kGlyphBarOverUp;
    case CVzPaintManager::kTabButtonEnd: return bHorz ? kGlyphRightBar : kGlyphDownOverBar;
    default: return -1;
    }
}

// Visual-style header parts and states.
constexpr int kHeaderPartItem = 1, kHeaderPartBackground = 3;
constexpr int kHeaderStateNormal = 1, kHeaderStateHot = 2, kHeaderStatePressed = 3;

} // namespace

void CVzPaintManager::stat_PaintTabButtonGlyph(CDC& dc, const RECT& rect, int nButtonCode, bool bHorz,
                                               bool bEnabled, bool bHover, bool bPushed, COLORREF clrGlyph,
                                               COLORREF clrTopLeft, COLORREF clrBottomRight, bool bFlat)
{
    const int code = TabButtonGlyphCode(nButtonCode, bHorz, bEnabled);
    CVzPaintManager* pTheme = GetPaintManager();
    // The code is tested first because -1 must not reach stat_GetGlyph. A button without a glyph,
    // or a call with no paint manager, still gets its frame below.
    if (code >= 0 && pTheme) {
        const COLORREF colors[2] = {0, clrGlyph};
        pTheme->PaintGlyphCentered(dc, rect, stat_GetGlyph(code), colors);
    }
    // Hover and push draw the same frame; the order of the caller's two colours decides whether it
    // looks raised or sunken.
    if (!bFlat && (bHover || bPushed))
        dc.Draw3dRect(&rect, clrTopLeft, clrBottomRight);
}

// Draws the header background first and the item over it. False means that the caller has to draw
// the header itself; it can also come after the background was drawn, when only the item part
// failed.
bool CVzPaintManager::stat_PaintHeaderItemThemed(CDC& dc, const RECT& rect, CWnd* pWnd, bool bItem, bool bHover,
                                                 bool bPressed)
{
    CVzUxTheme& uxTheme = g_PaintManagerHolder.m_uxTheme;
    if (!uxTheme.IsControlsThemed(false))
        return false;
    // The theme is opened for a window, so the desktop window stands in when pWnd is null or has
    // no handle yet.
    HWND hWnd = pWnd && pWnd->GetSafeHwnd() ? pWnd->GetSafeHwnd() : ::GetDesktopWindow();
    auto draw = [&](int nPart, int nState) {
        return uxTheme.DrawClassPart(hWnd, L"HEADER", dc.m_hDC, nPart, nState, rect);
    };
    if (!draw(kHeaderPartBackground, kHeaderStateNormal))
        return false;
    // Without an item, such as for the space past the last column, the background alone is a
    // complete result.
    if (!bItem)
        return true;
    // Pressed wins over hover, since a pressed item usually lies under the mouse as well.
    return draw(kHeaderPartItem, bPressed ? kHeaderStatePressed : bHover ? kHeaderStateHot : kHeaderStateNormal);
}
