// Control-bar caption and grip strips of the classic and XP looks: the caption fill and its title (a
// floating frame's cut to what fits when its bar asks), or the raised bars (classic) and short lines (XP)
// of a tool bar's grip.
#include "toolkit/bars/controlbar/VzControlBar.h"
#include "toolkit/bars/docking/VzMiniDockFrameWnd.h"
#include "toolkit/paint/themes/VzPaintManagerXP.h"
#include "toolkit/paint/ops/bars/VzPaintBarDocking.h"
#include "toolkit/paint/VzPaintRecords.h"

#include <cstdlib>

namespace {

// These are indexes to look up through ColorByIndex, not colour values; the COLOR_ system
// constants used below go through the same lookup.
constexpr int kIdGripLight = 1006, kIdGripDark = 1009, kIdFace = 1000;
constexpr int kIdXpInactiveCaption = 2000, kIdXpGripLine = 2013;
// The themes whose silver scheme draws caption titles in the window colour.
constexpr UINT kIdsOffice2003Name = 29752, kIdsStudio2005Name = 29754;
constexpr int kSilverSchemeLevel = 3;
constexpr int kCaptionGradientSteps = 256;
// Classic grip: two 3-pixel raised bars side by side, 4 pixels in from the strip's edge.
constexpr int kGripInset = 4, kGripBarWidth = 3;
// XP grip: 3-pixel lines every 2 pixels, 5 pixels in from the strip's edge.
constexpr int kXpGripInset = 5, kXpGripLineLength = 3;

// A floating frame whose bar asks for it shows as much of the title as fits, cut without an ellipsis.
bool WantsClippedTitle(CObject* pSource)
{
    // The downcast gives null for a null source or one of another class, so everything but a mini
    // dock frame holding a bar answers false and gets the ellipsis form.
    auto* pFrame = DYNAMIC_DOWNCAST(CVzMiniDockFrameWnd, pSource);
    const CVzControlBar* pBar = pFrame ? pFrame->GetFloatingVzBar() : nullptr;
    return pBar && pBar->QueryClippedTitle();
}

// Picks the upward font for a vertical strip.
CFont& StripFont(CFont& horizontal, CFont& upward, bool bVertical)
{
    return bVertical ? upward : horizontal;
}

} // namespace

// Draws the title over a strip the caller has already filled, hence the transparent background
// mode. It takes one of three routes: upward text for a vertical strip, a title cut by characters,
// or a single line with an ellipsis. Text colour, background mode and font are put back at the
// end.
void CVzPaintManager::PaintBarCaptionTitle(CDC& dc, const PAINTBARCAPTIONDATA& data, CFont& font, COLORREF color)
{
    const RECT& caption = data.m_rcCaption;
    // Returning here, before the DC is touched, means there is nothing to restore.
    if (!data.m_sCaption || !*data.m_sCaption || caption.right <= caption.left || caption.bottom <= caption.top)
        return;
    const COLORREF oldColor = dc.SetTextColor(color);
    const int oldMode = dc.SetBkMode(TRANSPARENT);
    // The font must be selected before the code below measures text or reads the font's height. A
    // font without a handle is replaced by the stock GUI font.
    HGDIOBJ oldFont = ::SelectObject(dc.m_hDC, font.GetSafeHandle() ? font.GetSafeHandle()
                                                                    : ::GetStockObject(DEFAULT_GUI_FONT));
    if (data.m_bVertical) {
        // The height comes from the font really selected, so it is also right for the stock
        // fallback.
        LOGFONTW logFont = {};
        ::GetObjectW(::GetCurrentObject(dc.m_hDC, OBJ_FONT), sizeof(logFont), &logFont);
        const int cx = caption.right - caption.left, cy = caption.bottom - caption.top;
        // Centres the line across the strip. lfHeight is negative when it gives a character
        // height, hence the abs: with cx 20 and lfHeight -11, x is left + 9 / 2 + 1 = left + 5.
        const int x = caption.left + (cx - std::abs(logFont.lfHeight)) / 2 + 1;
        // Upward text starts at the caption's bottom and climbs, so the rectangle lies below the
        // caption and DT_NOCLIP is needed. The inflate and offset together put its corner at x,
        // caption.bottom - 1.
        RECT text = {x, caption.bottom, x + cx, caption.bottom + cy};
        ::InflateRect(&text, -2, -2);
        ::OffsetRect(&text, -2, -3);
        const int nSaved = dc.SaveDC();
        // Nothing limits the length of upward text, so a long title would run on into the part of
        // the bar above the caption without this exclusion.
        dc.ExcludeClipRect(data.m_rcBar.left, data.m_rcBar.top, data.m_rcBar.right, caption.top);
        ::DrawTextW(dc.m_hDC, data.m_sCaption, -1, &text, DT_SINGLELINE | DT_NOCLIP | DT_NOPREFIX);
        // Lifts the exclusion only: the font, colour and mode were set before SaveDC and survive
        // until the end.
        dc.RestoreDC(nSaved);
    } else if (WantsClippedTitle(data.m_pSource)) {
        CString strTitle(data.m_sCaption);
        // Drops one character at a time from the end. At 6 pixels a character, a 10-character
        // title in a 50-pixel caption ends up with 8 characters, 48 pixels wide.
        while (!strTitle.IsEmpty() && dc.GetTextExtent(strTitle).cx > caption.right - caption.left)
            strTitle.Delete(strTitle.GetLength() - 1);
        RECT text = caption;
        if (!strTitle.IsEmpty())
            ::DrawTextW(dc.m_hDC, strTitle, -1, &text,
                        DT_SINGLELINE | DT_VCENTER | DT_NOCLIP | (data.m_bRightToLeft ? DT_RIGHT : 0));
    } else {
        RECT text = caption;
        ::DrawTextW(dc.m_hDC, data.m_sCaption, -1, &text,
                    DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | (data.m_bRightToLeft ? DT_RIGHT : 0));
    }
    ::SelectObject(dc.m_hDC, oldFont);
    dc.SetBkMode(oldMode);
    dc.SetTextColor(oldColor);
}

// A floating or resizable bar gets a filled caption with its title and returns early; only a
// docked bar of fixed size reaches the grip bars at the end, which are drawn without filling the
// strip.
void CVzPaintManager::PaintBarGripper(CDC& dc, PAINTBARCAPTIONDATA& data)
{
    RECT bar = data.m_rcBar;
    if (data.m_bFloating || data.m_bResizableBar) {
        if (!data.m_bFloating)
            ::InflateRect(&bar, -1, -1);
        // COLORREF(-1) means no colour was given. The custom background also needs its flag, while
        // the custom text colour below is used without it.
        const bool custom = data.m_bCustomColors && data.m_clrCustomBackground != COLORREF(-1);
        COLORREF text = ColorByIndex(COLOR_HIGHLIGHTTEXT);
        if (custom) {
            dc.FillSolidRect(&bar, data.m_clrCustomBackground);
        } else if (!data.m_bResizableBar) {
            dc.FillSolidRect(&bar, ColorByIndex(COLOR_HIGHLIGHT));
        }
        if (data.m_bResizableBar) {
            const COLORREF first = ColorByIndex(data.m_bActive ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION);
            const COLORREF second =
                ColorByIndex(data.m_bActive ? COLOR_GRADIENTACTIVECAPTION : COLOR_GRADIENTINACTIVECAPTION);
            text = ColorByIndex(data.m_bActive ? COLOR_CAPTIONTEXT : COLOR_INACTIVECAPTIONTEXT);
            if (custom || data.m_bNoBackground) {
                // Painted already, or the caller keeps its background.
            } else if (stat_GetScreenBitsPerPixel() > kPaletteScreenMaxBits) {
                // A horizontal right-to-left caption swaps the two colours to mirror the gradient;
                // a vertical one keeps its direction.
                const bool swap = !data.m_bVertical && data.m_bRightToLeft;
                stat_PaintGradientRect(dc, bar, swap ? second : first, swap ? first : second, data.m_bVertical,
                                       kCaptionGradientSteps);
            } else {
                dc.FillSolidRect(&bar, first);
            }
        }
        // Only a docked resizable bar uses the regular caption font here; floating bars use the
        // bold one.
        const bool docked = data.m_bResizableBar && !data.m_bFloating;
        CFont& font = docked ? StripFont(fontCaption, fontCaptionVertLeft, data.m_bVertical)
                             : StripFont(fontCaptionBold, fontCaptionBoldVertLeft, data.m_bVertical);
        PaintBarCaptionTitle(dc, data, font,
                             data.m_clrCustomText != COLORREF(-1) ? data.m_clrCustomText : text);
        return;
    }
    const COLORREF light = ColorByIndex(kIdGripLight), dark = ColorByIndex(kIdGripDark);
    for (int n = 0; n < 2; ++n) {
        // The offsets are 4 and 7, so the bars cover pixels 4 to 6 and 7 to 9 and touch without
        // overlapping.
        const int offset = kGripInset + n * kGripBarWidth;
        if (data.m_bVertical)
            dc.Draw3dRect(bar.left + offset, bar.top + 1, kGripBarWidth, bar.bottom - bar.top - 1, light, dark);
        else
            dc.Draw3dRect(bar.left + 2, bar.top + offset, bar.right - bar.left - 2, kGripBarWidth, light, dark);
    }
}

// Follows the same split as the classic version, but with flat fills, and it fills the face behind
// the grip lines unless the tool bar shows its own gradient.
void CVzPaintManagerXP::PaintBarGripper(CDC& dc, PAINTBARCAPTIONDATA& data)
{
    RECT bar = data.m_rcBar;
    if (data.m_bFloating || data.m_bResizableBar) {
        if (data.m_bCustomColors && data.m_clrCustomBackground != COLORREF(-1)) {
            dc.FillSolidRect(&bar, data.m_clrCustomBackground);
        } else if (!data.m_bNoBackground) {
            const int id = !data.m_bResizableBar ? COLOR_3DSHADOW
                           : data.m_bActive      ? COLOR_HIGHLIGHT
                                                 : kIdXpInactiveCaption;
            dc.FillSolidRect(&bar, ColorByIndex(id));
            // Only an inactive docked caption gets this outline, and a custom background goes
            // without it.
            if (data.m_bResizableBar && !data.m_bActive && !data.m_bFloating)
                dc.Draw3dRect(&bar, ColorByIndex(COLOR_3DSHADOW), ColorByIndex(COLOR_3DSHADOW));
        }
        COLORREF text = data.m_clrCustomText;
        if (text == COLORREF(-1)) {
            const UINT name = GetThemeNameStringId();
            if (data.m_bResizableBar && !data.m_bActive)
                text = ColorByIndex(COLOR_BTNTEXT);
            else if ((name == kIdsOffice2003Name || name == kIdsStudio2005Name) &&
                     QueryVisualStyleLevel() == kSilverSchemeLevel)
                text = ColorByIndex(COLOR_WINDOW);
            else
                text = ColorByIndex(COLOR_HIGHLIGHTTEXT);
        }
        // Unlike the classic look, a resizable bar keeps the regular font while floating.
        CFont& font = data.m_bResizableBar ? StripFont(fontCaption, fontCaptionVertLeft, data.m_bVertical)
                                           : StripFont(fontCaptionBold, fontCaptionBoldVertLeft, data.m_bVertical);
        PaintBarCaptionTitle(dc, data, font, text);
        return;
    }
    ::InflateRect(&bar, -1, -1);
    // A docked tool bar with its gradient option shows its own gradient behind the lines.
    if (!VzPaintBars::IsDockedToolBarWithGradient(data.m_pSource))
        dc.FillSolidRect(&bar, ColorByIndex(kIdFace));
    // Lines are placed from the full strip, not from the rectangle shrunk for the fill.
    const RECT& strip = data.m_rcBar;
    const COLORREF line = ColorByIndex(kIdXpGripLine);
    if (data.m_bVertical) {
        // Lines are counted back from the far end, so a spare pixel falls at the top. For top 0
        // and bottom 24, last is 22 and count 10, giving lines at y 3, 5, up to 21. A strip too
        // short gives a count of zero or less and draws nothing.
        const int last = strip.bottom - 2, count = (last - (strip.top + 1)) / 2;
        for (int n = 0, y = last - 2 * count + 1; n < count; ++n, y += 2)
            dc.FillSolidRect(strip.left + kXpGripInset, y, kXpGripLineLength, 1, line);
    } else {
        // The same layout along x, with other margins: for left 0 and right 24, last is 23 and
        // count 10, giving lines at x 4 to 22.
        const int last = strip.right - 1, count = (last - (strip.left + 2)) / 2;
        for (int n = 0, x = last - 2 * count + 1; n < count; ++n, x += 2)
            dc.FillSolidRect(x, strip.top + kXpGripInset, 1, kXpGripLineLength, line);
    }
}
