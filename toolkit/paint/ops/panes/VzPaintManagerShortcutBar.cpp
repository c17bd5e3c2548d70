// Shortcut bars: the bar's background, its two scroll buttons and one item (icon with its highlight,
// caption horizontal or turned, or the edit field behind a caption being renamed). The base look draws
// 3D frames, the XP look flat colours; the option bits switch to push-button scroll buttons and items.
#include "toolkit/core/commands/VzCmdIcon.h"
#include "toolkit/paint/VzMemoryDC.h"
#include "toolkit/paint/VzPaintManagerGlyph.h"
#include "toolkit/paint/VzPaintRecords.h"
#include "toolkit/paint/VzPaintShortcutBarItemData.h"
#include "toolkit/paint/themes/VzPaintManagerXP.h"

#include <algorithm>

namespace {

// Indexes for ColorByIndex used by the XP look: the first fills the bar, the others serve a
// hovered or pressed icon.
constexpr int kIdFace = 1000, kIdFaceHot = 1001, kIdPressedHot = 2003, kIdFrameHot = 2004;
// The built-in filled triangles: up, down, left, right.
constexpr int kGlyphUp = 2, kGlyphDown = 3, kGlyphLeft = 4, kGlyphRight = 5;
// Push-button alignment: centred horizontally.
constexpr int kCentredAlignment = 1;
// The icon's highlight and the caption's edit field reach this far beyond their rectangles.
constexpr int kHighlightOutset = 2;
// A turned caption: its rectangle grows this much sideways; the text starts this far from its end.
constexpr int kVerticalCaptionWiden = 3, kVerticalCaptionStart = 4, kTopDownShift = 2;

using ItemData = CVzPaintManager::PAINTSHORTCUTBARITEMDATA;

// What the base and XP looks of an item differ in.
struct ItemLook
{
    // These are indexes, not colours: they are resolved while painting, with the item's source and
    // lParam, so the tables below can be constant.
    int hoverFill, pressedFill;
    // Frames of a hovered or pressed highlight when items are not push buttons.
    int pressedTopLeft, pressedBottomRight, hoverTopLeft, hoverBottomRight;
    // Used when the bar has no text colour of its own and the caption isn't the selected one.
    int captionText;
};
// The values follow the field order. A pressed frame is dark at the top left and looks sunken; a
// hovered one swaps the two and looks raised.
constexpr ItemLook kBaseLook = {COLOR_3DSHADOW,  COLOR_3DSHADOW,  COLOR_3DDKSHADOW, COLOR_3DFACE,
                                COLOR_3DFACE,    COLOR_3DDKSHADOW, COLOR_3DHIGHLIGHT};
// One index for the four frame fields gives a flat frame with no light or dark side.
constexpr ItemLook kXpLook = {kIdFaceHot, kIdPressedHot, kIdFrameHot, kIdFrameHot, kIdFrameHot, kIdFrameHot,
                              COLOR_BTNTEXT};

// An empty or inverted rectangle counts as not paintable, so callers can go on without checking
// sizes.
bool IsPaintable(CDC& dc, const RECT& rect)
{
    return !::IsRectEmpty(&rect) && dc.RectVisible(&rect);
}

// A push button without text or icon over the area, drawn off-screen over what lies beneath.
void PaintPushFace(CVzPaintManager& pm, CDC& dc, const RECT& rect, bool bHover, bool bPressed, CObject* pSource,
                   LPARAM lParam)
{
    CVzMemoryDC buffer(&dc, &rect, CVzMemoryDC::MDCOPT_TO_MEMORY | CVzMemoryDC::MDCOPT_FILL_BITS);
    CVzPaintManager::PAINTPUSHBUTTONDATA data(pSource, true, rect, L"", nullptr, false, bHover, bPressed, false,
                                              true, true, false, false, kCentredAlignment, nullptr, false, 0,
                                              false);
    // The constructor call takes no lParam, so it has to be set before the button is painted.
    data.m_lParam = lParam;
    pm.PaintPushButton(buffer, data);
}

// Returns false when there was nothing to paint, and true once the background is painted by either
// way.
bool PaintBarBackground(CVzPaintManager& pm, CDC& dc, const RECT& rect, CObject* pSource, LPARAM lParam,
                        int nFill)
{
    if (!IsPaintable(dc, rect))
        return false;
    // The flag asks for the window's background. The null test must precede IsKindOf, and IsKindOf
    // makes the cast valid. If PaintWindowBackground returns false, the solid fill below takes
    // over.
    if ((pm.m_nShortcutBarFlags & CVzPaintManager::kShortcutBarParentBackground) && pSource &&
        pSource->IsKindOf(RUNTIME_CLASS(CWnd)) &&
        pm.PaintWindowBackground(true, dc, static_cast<CWnd*>(pSource), lParam))
        return true;
    dc.FillSolidRect(&rect, pm.ColorByIndex(nFill, pSource, lParam));
    return true;
}

void PaintItemIcon(CVzPaintManager& pm, CDC& dc, const ItemData& data, const ItemLook& look)
{
    if (!IsPaintable(dc, data.m_rcIcon))
        return;
    const bool bHover = data.HasState(ItemData::kStateHover), bPressed = data.HasState(ItemData::kStatePressed);
    const bool bPushItems = (pm.m_nShortcutBarFlags & CVzPaintManager::kShortcutBarPushItems) != 0;
    // An icon of 32 by 32 gets a highlight of 36 by 36. The visibility test above looks at the
    // icon's own rectangle.
    RECT highlight = data.m_rcIcon;
    ::InflateRect(&highlight, kHighlightOutset, kHighlightOutset);
    // Press wins over hover in the flat fill, while a push button gets both states. An idle item
    // gets no highlight, so the bar's background shows behind its icon.
    if (bHover || bPressed) {
        if (bPushItems)
            PaintPushFace(pm, dc, highlight, bHover, bPressed, data.m_pSource, data.m_lParam);
        else
            dc.FillSolidRect(&highlight, pm.ColorByIndex(bPressed ? look.pressedFill : look.hoverFill,
                                                         data.m_pSource, data.m_lParam));
    }
    // With no usable icon the highlight is still drawn. The icon itself is painted in its normal
    // state; hover and press show around it.
    if (CVzCmdIcon* pIcon = data.PickIcon())
        pIcon->PaintRect(&pm, dc.m_hDC, data.m_rcIcon, CVzCmdIcon::stateNormal, 255);
    // A push button was already painted with its face, and an idle item has no frame.
    if (bPushItems || !(bHover || bPressed))
        return;
    const int topLeft = bPressed ? look.pressedTopLeft : look.hoverTopLeft;
    const int bottomRight = bPressed ? look.pressedBottomRight : look.hoverBottomRight;
    // Drawn after the fill, which would cover it. The frame lies on the highlight's outermost
    // pixels, clear of the icon two pixels further in.
    dc.Draw3dRect(&highlight, pm.ColorByIndex(topLeft, data.m_pSource, data.m_lParam),
                  pm.ColorByIndex(bottomRight, data.m_pSource, data.m_lParam));
}

void DrawVerticalCaption(CDC& dc, const ItemData& data)
{
    const RECT& caption = data.m_rcCaption;
    const int width = caption.right - caption.left;
    const bool bTopDown = (data.m_nDirectionFlags & ItemData::kDirectionTopDown) != 0;
    // Widens the clip on both sides: a caption from 10 to 30 is clipped to 7 to 33.
    RECT clip = caption;
    ::InflateRect(&clip, kVerticalCaptionWiden, 0);
    // The baseline runs along the moved rectangle's centre; the glyphs stand beside it, inside the
    // widened caption, which is what the text is clipped to so that no glyph loses half its body.
    RECT moved = clip;
    ::OffsetRect(&moved, bTopDown ? kTopDownShift - width / 2 : width / 2, 0);
    // For a caption from 10 to 30 the top-down shift is 2 - 10 = -8, which puts the baseline at
    // 12. The other direction shifts by 10 and puts it at 30, the caption's right edge.
    const int x = (moved.left + moved.right) / 2;
    // Top-down text starts near the top, the other near the bottom. The turning itself has to come
    // from the font in the DC, since ExtTextOutW follows the font's own direction.
    const int y = bTopDown ? caption.top + kVerticalCaptionStart : caption.bottom - kVerticalCaptionStart;
    // Makes x and y the start of the baseline. The old alignment must come back, as DrawTextW
    // expects text aligned to the top left.
    const UINT oldAlign = dc.SetTextAlign(TA_BASELINE);
    ::ExtTextOutW(dc.m_hDC, x, y, ETO_CLIPPED, &clip, data.m_strCaption, data.m_strCaption.GetLength(), nullptr);
    dc.SetTextAlign(oldAlign);
}

void PaintItemCaption(CVzPaintManager& pm, CDC& dc, const ItemData& data, const ItemLook& look)
{
    if (data.m_strCaption.IsEmpty() || !IsPaintable(dc, data.m_rcCaption))
        return;
    // A text colour set for the whole bar wins even over the selected caption's; COLORREF(-1)
    // means none is set.
    COLORREF color = pm.m_clrShortcutBarText;
    if (color == COLORREF(-1))
        color = pm.ColorByIndex(data.HasState(ItemData::kStateSelectedCaption) ? COLOR_INFOTEXT : look.captionText,
                                data.m_pSource, data.m_lParam);
    // Without a font of its own the item keeps the one in the DC. oldFont then stays null, and
    // nothing is selected back at the end.
    const HGDIOBJ oldFont = data.m_hFont ? ::SelectObject(dc.m_hDC, data.m_hFont) : nullptr;
    const COLORREF oldColor = dc.SetTextColor(color);
    const int oldMode = dc.SetBkMode(TRANSPARENT);
    if (data.HasState(ItemData::kStateVerticalCaption)) {
        DrawVerticalCaption(dc, data);
    } else {
        RECT box = data.m_rcCaption;
        // The caption stays at least a pixel inside the clip rectangle's sides: a caption from 5
        // to 100 in a clip from 10 to 80 is drawn from 11 to 79. The box itself is narrowed, so
        // the ellipsis falls at the visible end.
        box.left = std::max(data.m_rcCaptionClip.left + 1, data.m_rcCaption.left);
        box.right = std::min(data.m_rcCaption.right, data.m_rcCaptionClip.right - 1);
        // The narrowed box is empty when the caption lies wholly beside the clip rectangle.
        if (!::IsRectEmpty(&box))
            ::DrawTextW(dc.m_hDC, data.m_strCaption, -1, &box, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS);
    }
    dc.SetBkMode(oldMode);
    dc.SetTextColor(oldColor);
    if (oldFont)
        ::SelectObject(dc.m_hDC, oldFont);
}

void PaintItem(CVzPaintManager& pm, CDC& dc, ItemData& data, const ItemLook& look)
{
    // This branch returns on each of its paths, so neither the icon nor the caption text is
    // painted in such a call.
    if (data.HasState(ItemData::kStateEditingCaption)) {
        // Renaming: only the field behind the editor, and only for the selected caption.
        if (!data.HasState(ItemData::kStateSelectedCaption) || !IsPaintable(dc, data.m_rcCaption))
            return;
        RECT field = data.m_rcCaption;
        ::InflateRect(&field, kHighlightOutset, kHighlightOutset);
        dc.FillSolidRect(&field, pm.ColorByIndex(COLOR_INFOBK, data.m_pSource, data.m_lParam));
        const COLORREF frame = pm.ColorByIndex(COLOR_3DDKSHADOW, data.m_pSource, data.m_lParam);
        // The same colour on both sides gives a flat border, on the outermost pixels of the
        // widened field.
        dc.Draw3dRect(&field, frame, frame);
        return;
    }
    if (!IsPaintable(dc, data.m_rcItem))
        return;
    // The icon goes first, so its highlight, which reaches beyond the icon, can't cover the
    // caption's text.
    PaintItemIcon(pm, dc, data, look);
    PaintItemCaption(pm, dc, data, look);
}

} // namespace

CVzCmdIcon* CVzPaintManager::PAINTSHORTCUTBARITEMDATA::PickIcon() const
{
    CVzCmdIcon* pPreferred = HasState(kStatePreferFirstIcon) ? m_pIcon1 : m_pIcon2;
    // Tries the preferred icon, then both in order, and skips null and empty ones. Listing the
    // preferred one twice does no harm: without the flag, an empty m_pIcon2 leads to m_pIcon1.
    for (CVzCmdIcon* pIcon : {pPreferred, m_pIcon1, m_pIcon2})
        if (pIcon && !pIcon->IsEmpty())
            return pIcon;
    return nullptr;
}

// ---- Background ----

bool CVzPaintManager::PaintShortcutBarBackground(CDC& dc, const RECT& rect, CObject* pSource, LPARAM lParam)
{
    // The looks share one routine and differ in the fill, which shows unless the window's
    // background is asked for and painted.
    return PaintBarBackground(*this, dc, rect, pSource, lParam, COLOR_3DSHADOW);
}

bool CVzPaintManagerXP::PaintShortcutBarBackground(CDC& dc, const RECT& rect, CObject* pSource, LPARAM lParam)
{
    return PaintBarBackground(*this, dc, rect, pSource, lParam, kIdFace);
}

// ---- Scroll buttons ----

void CVzPaintManager::PaintShortcutBarScrollButton(CDC& dc, bool bHorzBar, const RECT& rect, bool bUpOrLeft,
                                                   bool bHover, bool bPressed, CObject* pSource, LPARAM lParam)
{
    if (!IsPaintable(dc, rect))
        return;
    const bool bPushButton = (m_nShortcutBarFlags & kShortcutBarPushScrollButtons) != 0;
    // The edges start in the colour of the fill, so a frame that isn't changed below can't be
    // seen.
    int outerTopLeft = COLOR_3DFACE, outerBottomRight = COLOR_3DFACE;
    int innerTopLeft = COLOR_3DFACE, innerBottomRight = COLOR_3DFACE;
    RECT glyphArea = rect;
    if (bPushButton) {
        PaintPushFace(*this, dc, rect, bHover, bPressed, pSource, lParam);
    } else {
        dc.FillSolidRect(&rect, ColorByIndex(COLOR_3DFACE, pSource, lParam));
        // Press is tested before hover. The glyph moves a pixel right and down with the sunken
        // frame, while the frame itself stays in place.
        if (bPressed) {
            ::OffsetRect(&glyphArea, 1, 1);
            outerTopLeft = COLOR_3DDKSHADOW, outerBottomRight = COLOR_3DHIGHLIGHT;
            innerTopLeft = COLOR_3DSHADOW, innerBottomRight = COLOR_3DFACE;
        } else if (bHover) {
            outerTopLeft = COLOR_3DFACE, outerBottomRight = COLOR_3DDKSHADOW;
            innerTopLeft = COLOR_3DHIGHLIGHT, innerBottomRight = COLOR_3DSHADOW;
        } else {
            // An idle button raises just its outer frame; the inner one keeps the face colour and
            // disappears in the fill.
            outerTopLeft = COLOR_3DHIGHLIGHT, outerBottomRight = COLOR_3DSHADOW;
        }
    }
    const int glyph = bHorzBar ? (bUpOrLeft ? kGlyphLeft : kGlyphRight) : (bUpOrLeft ? kGlyphUp : kGlyphDown);
    const COLORREF colors[2] = {0, ColorByIndex(COLOR_BTNTEXT, pSource, lParam)};
    // Drawn after the face or the fill, either of which would cover it.
    PaintGlyphCentered(dc, glyphArea, stat_GetGlyph(glyph), colors);
    // The push button came with its own edges, so the frames below are left out.
    if (bPushButton)
        return;
    dc.Draw3dRect(&rect, ColorByIndex(outerTopLeft, pSource, lParam), ColorByIndex(outerBottomRight, pSource, lParam));
    RECT inner = rect;
    ::InflateRect(&inner, -1, -1);
    // The second frame lies one pixel inside the first, giving the hovered or pressed button an
    // edge two pixels deep.
    dc.Draw3dRect(&inner, ColorByIndex(innerTopLeft, pSource, lParam), ColorByIndex(innerBottomRight, pSource, lParam));
}

// ---- Items ----

void CVzPaintManager::PaintShortcutBarItem(CDC& dc, PAINTSHORTCUTBARITEMDATA& data)
{
    PaintItem(*this, dc, data, kBaseLook);
}

void CVzPaintManagerXP::PaintShortcutBarItem(CDC& dc, PAINTSHORTCUTBARITEMDATA& data)
{
    // Takes the same path as the base look; the table changes the colour indexes and nothing else.
    PaintItem(*this, dc, data, kXpLook);
}
