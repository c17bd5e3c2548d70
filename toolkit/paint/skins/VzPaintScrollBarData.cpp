// Scroll-bar layout and skinned painting: sections are layout, hit testing and skinned painting.
#include "toolkit/paint/skins/VzPaintScrollBarData.h"

#include "toolkit/paint/VzPaintManagerAutoPtr.h"
#include "toolkit/paint/VzPmBridge.h"

#include <algorithm>

namespace {

using Bar = CVzPaintManager::PAINTSCROLLBARDATA;
using Skin = CVzPaintManager::SCROLLBARSKINDATA;

// A thumb without a length of its own (page 0) is as long as a button, at least this long.
constexpr int kDefaultThumbLength = 6;
// The work area between the buttons must be longer than this to hold a thumb.
constexpr int kMinWorkLength = 5;
// Ranges this large are never widened by the whole-page adjustment.
constexpr int kLargestAdjustedMaximum = 0x7FFFFFFE;
// A gripper is drawn only on a thumb this much longer than itself.
constexpr int kGripperMargin = 4;

// A rectangle between two points along the bar, across its whole width.
RECT Along(const RECT& bar, bool horizontal, int from, int to)
{
    // With from at or past to the result counts as empty, which hit testing and painting skip.
    return horizontal ? RECT{from, bar.top, to, bar.bottom} : RECT{bar.left, from, bar.right, to};
}

// Where a skin part's rectangle and state come from: its part code (0 for the track).
int PartCodeOfSkinPart(int skinPart)
{
    // Glyphs share the code of their button and the gripper that of the thumb, so they light up
    // and move together with the part they sit on.
    switch (skinPart) {
    case Skin::PartFirstButton:
    case Skin::PartFirstGlyph:
        return Bar::PartFirstButton;
    case Skin::PartSecondButton:
    case Skin::PartSecondGlyph:
        return Bar::PartSecondButton;
    case Skin::PartThumb:
    case Skin::PartGripper:
        return Bar::PartThumb;
    case Skin::PartPageBefore:
        return Bar::PartPageBefore;
    case Skin::PartPageAfter:
        return Bar::PartPageAfter;
    default:
        return Bar::PartNone;
    }
}

// On a screen above 96 DPI a zoom slider's images grow with it, by 7/8 of the scale, about the
// middle of where they would stand; false when they keep their size.
bool ZoomImageScaled(const CVzPaintManager& theme, SIZE size, RECT& rect)
{
    // Both directions must be scaled and above the default; one alone leaves the image at its own
    // size.
    if (!theme.IsDpiScalingEnabled(0) || !theme.IsDpiScalingEnabled(1) ||
        g_PaintManagerHolder.m_nDpiX <= CVzPaintManager::CVzPaintManagerAutoPtr::kDefaultDpi ||
        g_PaintManagerHolder.m_nDpiY <= CVzPaintManager::CVzPaintManagerAutoPtr::kDefaultDpi)
        return false;
    const int cx = MulDiv(theme.ScaleForDpi(size.cx, 0), 7, 8);
    const int cy = MulDiv(theme.ScaleForDpi(size.cy, 1), 7, 8);
    // Small scales can round back to the original: a side of 16 scaled to 18 gives 16 again. If
    // both sides do so, rect is left untouched and the caller draws the normal way.
    if (cx == size.cx && cy == size.cy)
        return false;
    // Half the growth goes to each side: an image growing from 16 to 28 starts 6 pixels earlier.
    const int left = rect.left - (cx - size.cx) / 2, top = rect.top - (cy - size.cy) / 2;
    rect = {left, top, left + cx, top + cy};
    return true;
}

} // namespace

// The direction and enabled bits are not set here; they come from Layout, which must run before
// painting or hit testing.
CVzPaintManager::PAINTSCROLLBARDATA::PAINTSCROLLBARDATA(bool bPressed, int nHotPart, LPARAM lParam)
    : m_nFlags(BYTE(kSkinVariant | (bPressed ? kPressed : 0))), m_nHotPart(nHotPart), m_lParam(lParam)
{
}

// ---- Layout ----

void CVzPaintManager::PAINTSCROLLBARDATA::Layout(const BarMetrics& metrics)
{
    // Cleared before the side is checked, so an invalid side leaves an empty bar that HitTest
    // answers with PartNone and PaintSkinned skips.
    m_rcBar = m_rcPageBefore = m_rcPageAfter = m_rcFirstButton = m_rcSecondButton = m_rcThumb =
        m_rcTrack = {};
    if (metrics.nSide < kSideTop || metrics.nSide > kSideRight)
        return;
    const bool horizontal = metrics.nSide <= kSideBottom;
    // Only the direction and enabled bits are replaced; the pressed and variant bits from the
    // constructor survive a new layout.
    m_nFlags = BYTE((m_nFlags & ~(kHorizontal | kEnabled)) | (horizontal ? kHorizontal : 0) |
                    (metrics.bEnabled ? kEnabled : 0));
    m_bZoomSlider = metrics.bZoomSlider;
    m_rcBar = metrics.rcBar;
    m_info = metrics.bEnabled ? metrics.info : SCROLLINFO{sizeof(SCROLLINFO)};

    // Positions relative to the minimum; a page covering the whole range widens it by one so the
    // thumb leaves a step to move.
    long long maximum = 0, position = 0, track = 0;
    const long long page = m_info.nPage;
    if (metrics.bEnabled) {
        // Widened before subtracting, since a range from a large negative minimum to a large
        // maximum does not fit in an int.
        maximum = (long long)m_info.nMax - m_info.nMin;
        position = (long long)m_info.nPos - m_info.nMin;
        track = (long long)m_info.nTrackPos - m_info.nMin;
        // A range of 0 to 10 with page 10 becomes 11 against 10, so the thumb is proportional, at
        // 10/11 of the work area. Positions above 0 move up by one with it, so the last position,
        // 1, becomes 2 and still equals the span; 0 stays at the start.
        if (m_info.nMin < m_info.nMax && m_info.nMax < kLargestAdjustedMaximum && page != 0 &&
            page == maximum) {
            ++maximum;
            position += position > 0;
            track += track > 0;
        }
    }
    // The last position the thumb can reach, as the maximum is inclusive: 0 to 99 with page 10
    // gives 90. A page larger than the range makes it zero or negative, and the thumb then stays
    // at the start.
    const long long span = maximum - page + 1;

    int buttonExtent = metrics.nButtonExtent, minThumb = metrics.nMinThumbLength, thumbLength = 0;
    bool proportional = false;
    if (metrics.bZoomSlider) {
        thumbLength = metrics.nZoomThumbLength;
    } else if (span >= 1) {
        if (page == 0)
            thumbLength = buttonExtent ? buttonExtent : kDefaultThumbLength;
        else
            proportional = maximum > page;
    }
    // A zero length means no thumb and no page areas below, so a disabled bar keeps just its
    // buttons and track.
    if (!metrics.bEnabled)
        thumbLength = minThumb = 0, proportional = false;

    const int start = horizontal ? m_rcBar.left : m_rcBar.top,
              end = horizontal ? m_rcBar.right : m_rcBar.bottom;
    const int workStart = start + buttonExtent, workEnd = end - buttonExtent,
              workLength = workEnd - workStart;
    m_rcFirstButton = Along(m_rcBar, horizontal, start, start + buttonExtent);
    m_rcSecondButton = Along(m_rcBar, horizontal, end - buttonExtent, end);
    // In a shorter work area the thumb and both page areas stay empty.
    if (workLength > kMinWorkLength) {
        // For 0 to 99 with page 10, a work length of 198 gives a thumb of 20. At track position 45
        // of 90 it starts 89 pixels in, half of the 178 left free.
        if (proportional)
            thumbLength = MulDiv(workLength, int(page), int(maximum));
        // The minimum is applied after the proportion and before the free length is taken, so a
        // lengthened thumb still ends at the work area's end. It also gives a thumb to a bar whose
        // page exceeds its range.
        if (metrics.bEnabled)
            thumbLength = std::max(thumbLength, minThumb);
        if (thumbLength != 0) {
            int thumbStart = workStart;
            if (span > 0)
                thumbStart += MulDiv(std::max(0, workLength - thumbLength), int(track), int(span));
            const int thumbEnd = thumbStart + thumbLength;
            m_rcThumb = Along(m_rcBar, horizontal, thumbStart, thumbEnd);
            // At either end of the range the page area on that side stays empty and cannot be hit.
            if (track > 0)
                m_rcPageBefore = Along(m_rcBar, horizontal, workStart, thumbStart);
            if (track < span)
                m_rcPageAfter = Along(m_rcBar, horizontal, thumbEnd, workEnd);
        }
    }
    // A bar shorter than its two buttons: two half buttons and nothing between them.
    const int firstEnd = horizontal ? m_rcFirstButton.right : m_rcFirstButton.bottom;
    const int secondStart = horizontal ? m_rcSecondButton.left : m_rcSecondButton.top;
    // With buttons of 16 on a bar of 20, the first ends at 16 and the second starts at 4; they
    // become 0 to 10 and 10 to 20. Bars without buttons have empty rectangles here and are left
    // alone.
    if (!IsRectEmpty(&m_rcFirstButton) && !IsRectEmpty(&m_rcSecondButton) && firstEnd > secondStart) {
        const int middle = start + (end - start) / 2;
        m_rcFirstButton = Along(m_rcBar, horizontal, start, middle);
        m_rcSecondButton = Along(m_rcBar, horizontal, middle, end);
        m_rcThumb = m_rcPageBefore = m_rcPageAfter = {};
    }
    // Taken last, from the final button edges: it is empty between two half buttons and the whole
    // bar when there are no buttons.
    m_rcTrack = Along(m_rcBar, horizontal, horizontal ? m_rcFirstButton.right : m_rcFirstButton.bottom,
                      horizontal ? m_rcSecondButton.left : m_rcSecondButton.top);
}

// ---- Hit testing ----

int CVzPaintManager::PAINTSCROLLBARDATA::HitTest(POINT point) const
{
    if (IsRectEmpty(&m_rcBar))
        return PartNone;
    // The loop relies on the part codes being consecutive from the first button to the page after.
    // Neighbouring parts share an edge, and PtInRect leaves out the right and bottom edges, so a
    // point on it belongs to the later part alone.
    for (int part = PartFirstButton; part <= PartPageAfter; ++part) {
        const RECT rect = GetPartRect(part);
        if (!IsRectEmpty(&rect) && PtInRect(&rect, point))
            return part;
    }
    return PartNone;
}

int CVzPaintManager::PAINTSCROLLBARDATA::HitTestAndTrack(POINT point)
{
    // A miss stores PartNone, which clears the hot part that SkinState and GetTrackedPartRect
    // read.
    m_nHotPart = HitTest(point);
    return m_nHotPart;
}

RECT CVzPaintManager::PAINTSCROLLBARDATA::GetPartRect(int nPart) const
{
    switch (nPart) {
    case PartFirstButton:
        return m_rcFirstButton;
    case PartSecondButton:
        return m_rcSecondButton;
    case PartThumb:
        return m_rcThumb;
    case PartPageBefore:
        return m_rcPageBefore;
    case PartPageAfter:
        return m_rcPageAfter;
    default:
        return {};
    }
}

RECT CVzPaintManager::PAINTSCROLLBARDATA::GetTrackedPartRect() const
{
    return GetPartRect(m_nHotPart);
}

// ---- Skinned painting ----

int CVzPaintManager::PAINTSCROLLBARDATA::SkinState(int nSkinPart) const
{
    // Disabled outranks hot and pressed. With the thumb hot and pressed, thumb and gripper are
    // pressed while every other part, the track included, gets the other-hot state.
    if (!IsEnabled())
        return Skin::StateDisabled;
    const int code = PartCodeOfSkinPart(nSkinPart);
    // The track's code is PartNone too; without the first test it would look hot whenever nothing
    // is.
    if (code != PartNone && code == m_nHotPart)
        return (m_nFlags & kPressed) ? Skin::StatePressed : Skin::StateHot;
    return m_nHotPart == PartNone ? Skin::StateNormal : Skin::StateOtherHot;
}

RECT CVzPaintManager::PAINTSCROLLBARDATA::SkinPartRect(int nSkinPart, const RECT& inset) const
{
    const bool horizontal = IsHorizontal();
    RECT rect = {};
    switch (PartCodeOfSkinPart(nSkinPart)) {
    case PartFirstButton:
        rect = m_rcFirstButton;
        // The first button is inset on three sides; the one facing the thumb stays flush with the
        // work area. The second button mirrors this.
        rect.left += inset.left;
        rect.top += inset.top;
        (horizontal ? rect.bottom : rect.right) -= horizontal ? inset.bottom : inset.right;
        return rect;
    case PartSecondButton:
        rect = m_rcSecondButton;
        rect.right -= inset.right;
        rect.bottom -= inset.bottom;
        (horizontal ? rect.top : rect.left) += horizontal ? inset.top : inset.left;
        return rect;
    case PartThumb:
        rect = m_rcThumb;
        // Inset across the bar only, so the thumb keeps the length and position Layout gave it.
        if (horizontal)
            rect.top += inset.top, rect.bottom -= inset.bottom;
        else
            rect.left += inset.left, rect.right -= inset.right;
        return rect;
    case PartPageBefore:
        return m_rcPageBefore;
    case PartPageAfter:
        return m_rcPageAfter;
    default:
        return m_rcTrack;
    }
}

void CVzPaintManager::PAINTSCROLLBARDATA::PaintSkinned(HDC dc, const SCROLLBARSKINDATA& skin,
                                                       BYTE constantAlpha, CVzPaintManager* pTheme)
{
    if (IsRectEmpty(&m_rcBar) || !RectVisible(dc, &m_rcBar))
        return;
    if (m_bZoomSlider && !pTheme) {
        // Without a theme given the slider's own theme paints its background and scales its parts.
        CVzPmBridge* pBridge = dynamic_cast<CVzPmBridge*>(m_pSource);
        // If the source is no bridge the theme stays null: the background and the scaling are left
        // out, but the groove is still painted.
        pTheme = pBridge ? pBridge->GetBridgePaintManager() : nullptr;
    }
    if (m_bZoomSlider) {
        if (pTheme)
            PaintZoomBackground(dc, *pTheme);
        // The notch marks 100 per cent, where the middle of the thumb stands.
        const SIZE thumb = skin.GetPart(Skin::StateOtherHot, Skin::PartThumb).GetSize();
        const int offset = IsHorizontal() ? int(thumb.cx) / 2 - 4 : int(thumb.cy) / 2 - 3;
        // The colours come in pairs, the first for an enabled slider and the second for a disabled
        // one.
        const COLORREF* colors = skin.m_arrZoomTrackColors + (IsEnabled() ? 0 : 2);
        PaintZoomGroove(dc, offset, colors[1], colors[0]);
    }
    if (!skin.m_bmpTrack.IsEmpty())
        skin.m_bmpTrack.DrawNinePartsWhole(dc, m_rcBar, skin.m_rcTrackPadding, CVzBitmap::NinePartsStretch,
                                           true, true, SRCCOPY);
    // Back to front: glyphs must follow their buttons and the gripper its thumb. The tests below
    // also compare part codes by range, so the numeric order of the codes matters too.
    const int order[] = {Skin::PartTrack,       Skin::PartPageBefore,   Skin::PartPageAfter,
                         Skin::PartFirstButton, Skin::PartSecondButton, Skin::PartThumb,
                         Skin::PartFirstGlyph,  Skin::PartSecondGlyph,  Skin::PartGripper};
    const bool horizontal = IsHorizontal();
    for (int part : order) {
        RECT rect = SkinPartRect(part, skin.m_rcButtonInset);
        if (IsRectEmpty(&rect))
            continue;
        RECT padding = {};
        COLORREF color = kNoColor;
        // The skin's images are only read; drawing refreshes their cached bitmaps.
        CVzBitmapCache& image =
            const_cast<CVzBitmapCache&>(skin.GetPart(SkinState(part), part, &padding, &color));
        // Filled before the image test, so a track or page part with a colour and no image still
        // shows.
        if (part <= Skin::PartPageAfter && color != kNoColor) {
            HBRUSH brush = CreateSolidBrush(color);
            if (brush) {
                FillRect(dc, &rect, brush);
                DeleteObject(brush);
            }
        }
        if (image.IsEmpty())
            continue;
        const bool glyph = part >= Skin::PartFirstGlyph;
        const bool centred =
            glyph || (m_bZoomSlider && part >= Skin::PartFirstButton && part <= Skin::PartThumb);
        const SIZE size = image.GetSize();
        // The rectangle now has the image's new size, so stretching fills it exactly; the fit
        // tests below are for images kept at their own size.
        if (m_bZoomSlider && pTheme && ZoomImageScaled(*pTheme, size, rect)) {
            image.AlphaBlendNinePartsWhole(dc, rect, padding, CVzBitmap::NinePartsStretch, true, true,
                                           constantAlpha);
            continue;
        }
        // Centred images that do not fit inside the padding are dropped, not squeezed: in a part
        // 17 wide with padding of 4 on each side, 9 remain, and a glyph must be at most 8 wide.
        if (centred && !m_bZoomSlider &&
            (size.cx >= rect.right - rect.left - padding.left - padding.right ||
             size.cy >= rect.bottom - rect.top - padding.top - padding.bottom))
            continue;
        if (part == Skin::PartGripper && !IsRectEmpty(&m_rcThumb)) {
            const int gripperLength = horizontal ? size.cx : size.cy;
            const int thumbLength =
                horizontal ? m_rcThumb.right - m_rcThumb.left : m_rcThumb.bottom - m_rcThumb.top;
            // A gripper 8 long needs a thumb of at least 13; at 12 it is left out.
            if (gripperLength >= thumbLength - kGripperMargin)
                continue;
        }
        image.AlphaBlendNinePartsWhole(dc, rect, padding,
                                       centred ? CVzBitmap::NinePartsCentre : CVzBitmap::NinePartsStretch,
                                       true, true, constantAlpha);
    }
}
