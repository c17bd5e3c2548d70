// Page containers: the background, the scroll indicator's track and thumb, the frame round an expanded
// page and each page caption's background and content. Every theme uses these bodies; the theme's style
// flags choose push-button captions, group-box frames and flat disabled text.
#include "toolkit/paint/VzMemoryDC.h"
#include "toolkit/paint/VzPaintManagerGlyph.h"
#include "toolkit/paint/VzPaintRecords.h"

#include <algorithm>

namespace {

// These go to ColorByIndex alongside the Windows COLOR_ indices. They lie far above those, so one
// parameter can carry both kinds without a clash.
constexpr int kIdFace = 1000, kIdTextDisabled = 1017;
// The thumb never gets shorter than this when it fits.
constexpr int kMinThumbLength = 10;
// Captions smaller than these are left alone: the content, the background.
constexpr int kMinCaptionExtent = 5, kMinCaptionBackgroundExtent = 5;
// The caption's content stands this far in, and this much more at both ends along the caption.
constexpr int kCaptionInset = 2, kCaptionEndInset = 2;
// The gap after the expand glyph and after the icon.
constexpr int kCaptionGap = 2;
// Vertical text: the area is widened this much on each side and moved this much left, and its start is
// this far from the end it begins at.
constexpr int kVerticalTextWiden = 3, kVerticalTextShiftLeft = 2, kVerticalTextStart = 4;
// DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS.
constexpr UINT kHorizontalCaptionFormat = 0x8024;

using Page = CVzPaintManager::PAGE_ITEM_INFO;

// Null or a source of another class gives 0, so each style test below then fails: captions are
// horizontal and not flat, there is no expand glyph and no page frame is drawn.
DWORD ContainerStyle(const CObject* pSource)
{
    return pSource && pSource->IsKindOf(RUNTIME_CLASS(CVzPageContainerWnd))
               ? static_cast<const CVzPageContainerWnd*>(pSource)->GetPageContainerStyle()
               : 0;
}

int Width(const RECT& r)
{
    return r.right - r.left;
}

int Height(const RECT& r)
{
    return r.bottom - r.top;
}

// A rectangle of the size centred across the content, at its start (horizontal captions: the left) or
// its end (vertical captions: the bottom).
RECT PlaceAtCaptionEnd(const RECT& content, SIZE size, bool bVertical)
{
    // The size is not limited to the content. With content from 2 to 22 and a part 16 high, a
    // horizontal caption puts it at 2 + (20 - 16) / 2 = 4; a part taller than the content sticks
    // out on both sides.
    if (bVertical) {
        const int x = content.left + (Width(content) - size.cx) / 2;
        return {x, content.bottom - size.cy, x + size.cx, content.bottom};
    }
    const int y = content.top + (Height(content) - size.cy) / 2;
    return {content.left, y, content.left + size.cx, y + size.cy};
}

// What is left of the content after a placed part and the gap behind it.
void TakeFromContent(RECT& content, const RECT& part, bool bVertical)
{
    // A part larger than the content leaves an empty or inverted rectangle, which the caption code
    // checks for before it draws the text.
    if (bVertical)
        content.bottom = part.top - kCaptionGap;
    else
        content.left = part.right + kCaptionGap;
}

} // namespace

void CVzPaintManager::PaintPageContainerBackground(CDC& dc, const RECT& rect, CObject* pSource, LPARAM lParam)
{
    if (!dc.RectVisible(&rect))
        return;
    // The solid fill below is the fallback: it runs when the source is not to be transparent, is
    // not a window, or when PaintWindowBackground reports failure.
    if (QueryBackgroundTransparency(pSource, lParam) && pSource && pSource->IsKindOf(RUNTIME_CLASS(CWnd)) &&
        PaintWindowBackground(true, dc, static_cast<CWnd*>(pSource), lParam))
        return;
    dc.FillSolidRect(&rect, ColorByIndex(kIdFace, pSource, lParam));
}

void CVzPaintManager::PaintPageContainerScrollTrack(CDC& dc, const RECT& rect, int nPos, int nRange,
                                                    CObject* pSource, LPARAM lParam)
{
    if (Width(rect) < 2 || Height(rect) < 2 || !dc.RectVisible(&rect))
        return;
    dc.FillSolidRect(&rect, ColorByIndex(COLOR_3DSHADOW, pSource, lParam));
    dc.Draw3dRect(&rect, ColorByIndex(COLOR_3DDKSHADOW, pSource, lParam),
                  ColorByIndex(COLOR_3DHIGHLIGHT, pSource, lParam));
}

// The thumb lies one pixel inside the track, so the track's border stays visible, and nothing is
// drawn when less than 2 pixels remain either way. A range of zero or less means there is nothing
// to scroll, and the thumb then fills the whole inside.
void CVzPaintManager::PaintPageContainerScrollThumb(CDC& dc, const RECT& rect, int nPos, int nRange,
                                                    CObject* pSource, LPARAM lParam)
{
    if (Width(rect) <= 1 || Height(rect) <= 1 || !dc.RectVisible(&rect))
        return;
    RECT thumb = rect;
    ::InflateRect(&thumb, -1, -1);
    if (Width(thumb) < 2 || Height(thumb) < 2)
        return;
    if (nRange > 0) {
        const bool horz = (ContainerStyle(pSource) & CVzPageContainerWnd::kStyleSideBySide) != 0;
        const int length = horz ? Width(rect) : Height(rect);
        const int area = horz ? Width(thumb) : Height(thumb);
        const LONG areaStart = horz ? thumb.left : thumb.top;
        const LONG rectEnd = horz ? rect.right : rect.bottom;
        const int percent = ::MulDiv(nPos, 100, nRange);
        // The thumb's share of the track is length / (nRange + length), in whole percent. For a
        // length of 200 and a range of 300 that is 40 percent, so extent is 80; at position 150,
        // percent is 50 and the start moves by half of 200 - 80, which is 60. With a range of
        // 10000 the share gives 4, and the minimum of 10 applies.
        const int extent = std::max(kMinThumbLength, ::MulDiv(::MulDiv(length, 100, nRange + length), length, 100));
        LONG start = areaStart, end = areaStart + std::min(area, length - 2);
        // The thumb slides only if it is shorter than the inside. A track 11 long has 9 inside,
        // less than the minimum of 10, so the thumb covers all of it at any position.
        if (extent < area && extent < length - 2) {
            start = areaStart + ::MulDiv(length - extent, percent, 100);
            end = start + extent;
        }
        // Travel is measured on the full length but starts one pixel in, so at the last position
        // the end would overrun the track. In the example above it would be 1 + 120 + 80 = 201,
        // and is cut to 199.
        end = std::min<LONG>(end, rectEnd - 1);
        (horz ? thumb.left : thumb.top) = start;
        (horz ? thumb.right : thumb.bottom) = end;
    }
    dc.FillSolidRect(&thumb, ColorByIndex(COLOR_3DFACE, pSource, lParam));
    dc.Draw3dRect(&thumb, ColorByIndex(COLOR_3DHIGHLIGHT, pSource, lParam),
                  ColorByIndex(COLOR_3DDKSHADOW, pSource, lParam));
}

void CVzPaintManager::PaintPageFrame(CDC& dc, PAGE_ITEM_INFO& page, const RECT& rcOuter, const RECT& rcMiddle,
                                     const RECT& rcInner, CObject* pSource, LPARAM lParam)
{
    const DWORD style = ContainerStyle(pSource);
    if (::IsRectEmpty(&rcOuter) || !dc.RectVisible(&rcOuter) ||
        !(style & CVzPageContainerWnd::kStylePageFrames) || !page.IsExpanded())
        return;
    // The frame runs midway between the outer and inner rectangles: left edges of 0 and 4 put it
    // at 2. The middle rectangle plays no part.
    RECT frame = {(rcOuter.left + rcInner.left) / 2, (rcOuter.top + rcInner.top) / 2,
                  (rcOuter.right + rcInner.right) / 2, (rcOuter.bottom + rcInner.bottom) / 2};
    if (m_nStyleFlags & kStyleGroupBoxFrames) {
        PaintGroupBoxFrame(dc, frame, COLORREF(-1), pSource, lParam);
        return;
    }
    if (::IsRectEmpty(&frame))
        return;
    const COLORREF shadow = ColorByIndex(COLOR_3DSHADOW, pSource, lParam),
                   light = ColorByIndex(COLOR_3DHIGHLIGHT, pSource, lParam);
    // A flat page at rest gets a single line. In other cases two rings with swapped colours are
    // drawn, one inside the other, which looks like an etched groove.
    const bool flatIdle = (style & CVzPageContainerWnd::kStyleFlatCaptions) && !page.IsHot() && !page.IsPressed();
    if (!flatIdle) {
        dc.Draw3dRect(&frame, shadow, light);
        ::InflateRect(&frame, -1, -1);
        dc.Draw3dRect(&frame, light, shadow);
    } else {
        const COLORREF edge = page.IsEnabled() ? ColorByIndex(COLOR_3DDKSHADOW, pSource, lParam) : shadow;
        dc.Draw3dRect(&frame, edge, edge);
    }
}

void CVzPaintManager::PaintPageOverlay(CDC& dc, PAGE_ITEM_INFO& page, const RECT& rcOuter, const RECT& rcMiddle,
                                       const RECT& rcInner, CObject* pSource, LPARAM lParam)
{
}

void CVzPaintManager::PaintPageCaptionBackground(CDC& dc, PAGE_ITEM_INFO& page, const RECT& rcCaption,
                                                 CObject* pSource, LPARAM lParam)
{
    if (Width(rcCaption) < kMinCaptionBackgroundExtent || Height(rcCaption) < kMinCaptionBackgroundExtent ||
        !dc.RectVisible(&rcCaption))
        return;
    // Without push-button captions this lays down just the face colour; PaintPageCaption adds the
    // edges after the content. This method has to run first, as its fill would wipe out a caption
    // already drawn.
    if (!(m_nStyleFlags & kStyleButtonCaptions)) {
        dc.FillSolidRect(&rcCaption, ColorByIndex(kIdFace, pSource, lParam));
        return;
    }
    const bool flat = (ContainerStyle(pSource) & CVzPageContainerWnd::kStyleFlatCaptions) != 0;
    PAINTPUSHBUTTONDATA data(pSource, true, rcCaption, L"", nullptr, flat, page.IsHot(), page.IsPressed(), false,
                             page.IsEnabled(), true, false, false, kAlignCenter | kAlignMiddle, nullptr, false, 0,
                             false);
    data.m_lParam = lParam;
    CVzMemoryDC buffer(&dc, &rcCaption);
    PaintPushButton(buffer, data);
}

// Shares out the caption from its starting end: expand glyph, then icon, then text in whatever is
// left. The steps must keep this order, since each one shrinks the content rectangle for the next.
void CVzPaintManager::PaintPageCaption(CDC& dc, PAGE_ITEM_INFO& page, const RECT& rcCaption, CObject* pSource,
                                       LPARAM lParam)
{
    if (Width(rcCaption) < kMinCaptionExtent || Height(rcCaption) < kMinCaptionExtent || !dc.RectVisible(&rcCaption))
        return;
    const DWORD style = ContainerStyle(pSource);
    const bool vertical = (style & CVzPageContainerWnd::kStyleSideBySide) != 0;
    const bool enabled = page.IsEnabled();
    // Paired with RestoreDC at the end, which undoes the clip region, text colours, background
    // mode and alignment. A return added in between would leave them set for the caller.
    const int savedDC = dc.SaveDC();
    dc.IntersectClipRect(&rcCaption);

    RECT content = rcCaption;
    ::InflateRect(&content, -kCaptionInset, -kCaptionInset);
    // The extra inset follows the caption's long axis. A horizontal caption of 0, 0, 100, 20 ends
    // with content of 4, 2, 96, 18.
    if (vertical)
        ::InflateRect(&content, 0, -kCaptionEndInset);
    else
        ::InflateRect(&content, -kCaptionEndInset, 0);

    const COLORREF glyphColor = ColorByIndex(enabled ? COLOR_BTNTEXT : kIdTextDisabled, pSource, lParam);
    if (style & CVzPageContainerWnd::kStyleExpandGlyph) {
        const GLYPHDATA& glyph = stat_GetGlyph(page.GetExpandGlyphCode());
        if (glyph.m_nWidth > 0 && glyph.m_nHeight > 0) {
            const RECT place = PlaceAtCaptionEnd(content, glyph.GetSize(), vertical);
            const COLORREF colors[2] = {0, glyphColor};
            PaintGlyphCentered(dc, place, glyph, colors);
            TakeFromContent(content, place, vertical);
        }
    }
    CVzCmdIcon* pIcon = page.GetIcon();
    const SIZE iconSize = pIcon ? pIcon->GetSize() : SIZE{};
    if (iconSize.cx > 0 && iconSize.cy > 0) {
        const RECT place = PlaceAtCaptionEnd(content, iconSize, vertical);
        RECT visible = {};
        // The icon gets its full place even when it overlaps the content only partly, and the clip
        // region trims it at the caption's edge. Its room is taken away even if it was not
        // painted.
        if (::IntersectRect(&visible, &place, &content))
            pIcon->PaintRect(this, dc.m_hDC, place, enabled ? CVzCmdIcon::stateNormal : CVzCmdIcon::stateDisabled);
        TakeFromContent(content, place, vertical);
    }

    const CString text = page.GetCaptionText();
    if (!text.IsEmpty() && !::IsRectEmpty(&content)) {
        const bool flatDisabled = (m_nStyleFlags & kStyleFlatDisabledText) != 0;
        // Embossed text is drawn twice: first in the highlight colour, then in the disabled colour
        // one pixel up and to the left, so the highlight shows as a lower right edge. Reversing
        // the two passes would bury the disabled colour.
        const bool emboss = !enabled && !flatDisabled;
        const COLORREF color = ColorByIndex(enabled ? COLOR_BTNTEXT : flatDisabled ? kIdTextDisabled : COLOR_3DHIGHLIGHT,
                                            pSource, lParam);
        const COLORREF embossColor = ColorByIndex(kIdTextDisabled, pSource, lParam);
        HGDIOBJ oldFont = ::SelectObject(dc.m_hDC, page.GetCaptionFont(vertical));
        dc.SetBkMode(TRANSPARENT);
        const bool centred = (style & CVzPageContainerWnd::kStyleCenteredCaptionText) != 0;
        if (!vertical) {
            const UINT format = kHorizontalCaptionFormat | (centred ? DT_CENTER : 0);
            dc.SetTextColor(color);
            dc.DrawText(text, &content, format);
            if (emboss) {
                RECT shifted = content;
                ::OffsetRect(&shifted, -1, -1);
                dc.SetTextColor(embossColor);
                dc.DrawText(text, &shifted, format);
            }
        } else {
            const bool reversed = (style & CVzPageContainerWnd::kStyleReversedVerticalText) != 0;
            RECT area = content;
            ::InflateRect(&area, kVerticalTextWiden, 0);
            // The origin is a baseline point, so the area is shifted sideways by half of
            // m_nCaptionExtent2, less the fixed 2. With content from 2 to 18 and an extent of 12,
            // the widened area is -1 to 21; it moves by 4 to a centre of 14, or, reversed, by -8
            // to a centre of 2.
            const int across = page.m_nCaptionExtent2 / 2;
            ::OffsetRect(&area, -kVerticalTextShiftLeft + (reversed ? -across : across), 0);
            POINT origin = {(area.left + area.right) / 2, (area.top + area.bottom) / 2};
            if (centred)
                dc.SetTextAlign(TA_CENTER | TA_BASELINE);
            else {
                dc.SetTextAlign(TA_LEFT | TA_BASELINE);
                // Reversed text starts near the top, other text near the lower end of its own
                // extent. With area.top at 4 and m_nCaptionExtent1 at 60, the origin is 8 when
                // reversed and 60 otherwise.
                origin.y = reversed ? area.top + kVerticalTextStart
                                    : area.top + page.m_nCaptionExtent1 - kVerticalTextStart;
            }
            dc.SetTextColor(color);
            // DrawText does not support rotated fonts, hence ExtTextOut with an explicit origin
            // here.
            dc.ExtTextOut(origin.x, origin.y, ETO_CLIPPED, &area, text, nullptr);
            if (emboss) {
                dc.SetTextColor(embossColor);
                dc.ExtTextOut(origin.x - 1, origin.y - 1, ETO_CLIPPED, &area, text, nullptr);
            }
        }
        ::SelectObject(dc.m_hDC, oldFont);
    }

    // Edges go on last so that the content cannot cover them. Push-button captions skip this, as
    // PaintPushButton has already drawn their background.
    if (!(m_nStyleFlags & kStyleButtonCaptions)) {
        const COLORREF light = ColorByIndex(COLOR_3DHIGHLIGHT, pSource, lParam),
                       face = ColorByIndex(kIdFace, pSource, lParam),
                       shadow = ColorByIndex(COLOR_3DSHADOW, pSource, lParam),
                       dark = ColorByIndex(COLOR_3DDKSHADOW, pSource, lParam);
        RECT inner = rcCaption;
        ::InflateRect(&inner, -1, -1);
        if (style & CVzPageContainerWnd::kStyleFlatCaptions) {
            if (page.IsPressed())
                dc.Draw3dRect(&rcCaption, shadow, light);
            else if (page.IsHot())
                dc.Draw3dRect(&rcCaption, light, shadow);
            else
                dc.Draw3dRect(&rcCaption, enabled ? dark : shadow, enabled ? dark : shadow);
        } else if (page.IsPressed()) {
            // Dark colours at the top left make the caption look sunken; the hot case swaps each
            // pair and looks raised. Pressed is tested first, so it wins when both are set.
            dc.Draw3dRect(&rcCaption, dark, light);
            dc.Draw3dRect(&inner, shadow, face);
        } else if (page.IsHot()) {
            dc.Draw3dRect(&rcCaption, light, dark);
            dc.Draw3dRect(&inner, face, shadow);
        } else
            dc.Draw3dRect(&rcCaption, light, shadow);
    }
    dc.RestoreDC(savedDC);
}
