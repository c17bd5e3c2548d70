// Nine-part (skin) drawing: corners unscaled, edges and middle stretched or tiled; and the
// extended form with a taller top band. A skin drawn again at a size it was drawn at before comes from
// the stretch cache (VzSkinStretchCache.h) when the cache can stand in for drawing directly.
#include "toolkit/core/images/VzBitmap.h"
#include "toolkit/core/images/VzGdiSupport.h"
#include "toolkit/core/images/VzSkinStretchCache.h"
#include "toolkit/paint/VzPaintManagerAutoPtr.h"

#include <algorithm>

namespace {

// Counts an inverted rectangle as empty too. Parts become inverted when the borders exceed the
// size: a destination 20 wide with borders of 12 and 12 gives a middle running from 12 to 8, which
// must not be drawn.
bool IsEmptyRect(const RECT& rect)
{
    return rect.left >= rect.right || rect.top >= rect.bottom;
}
// Right and bottom are exclusive, so the difference is the pixel count. It goes negative for an
// inverted rectangle, which then fails the border tests of the two cacheability checks.
LONG Width(const RECT& rect)
{
    return rect.right - rect.left;
}
LONG Height(const RECT& rect)
{
    return rect.bottom - rect.top;
}

// The smooth argument is only a request: without the kOsNt flag the answer is COLORONCOLOR either
// way. DescribeSkin asks here as well, so the cache is told the mode that drawing really uses.
int StretchMode(bool smooth)
{
    return smooth && (g_PaintManagerHolder.m_nOsFlagsA & CVzPaintManager::CVzPaintManagerAutoPtr::kOsNt)
               ? HALFTONE
               : COLORONCOLOR;
}

// Sets the stretch mode for the drawing's duration and restores it afterwards.
class StretchModeScope
{
public:
    // SetStretchBltMode returns the previous mode, or zero on failure, which is why the destructor
    // tests m_oldMode before restoring. The DC must outlive this object.
    StretchModeScope(HDC dc, bool smooth) : m_dc(dc), m_oldMode(SetStretchBltMode(dc, StretchMode(smooth))) {}
    ~StretchModeScope()
    {
        if (m_oldMode)
            SetStretchBltMode(m_dc, m_oldMode);
    }
    // A copy would restore the old mode a second time, when its own lifetime ended, so copying is
    // ruled out.
    StretchModeScope(const StretchModeScope&) = delete;
    StretchModeScope& operator=(const StretchModeScope&) = delete;

private:
    HDC m_dc;
    int m_oldMode;
};

// Draws one part when its destination is visible; tiles along x and/or y at the source part's own
// size, the last tile cut at the destination's edge together with its source (never squeezed).
template <class Draw>
void DrawOnePart(HDC dc, const RECT& destination, const RECT& source, bool tileX, bool tileY, Draw& draw)
{
    // Reached for edges and middles that the borders left no room for.
    if (IsEmptyRect(destination))
        return;
    if (!tileX && !tileY) {
        // RectVisible tests against the DC's clipping region, so a part that is wholly clipped
        // away costs no blit.
        if (RectVisible(dc, &destination))
            draw(destination, source);
        return;
    }
    const LONG tileWidth = Width(source), tileHeight = Height(source);
    // A zero step would keep the loops below from ever advancing, so a source part without area
    // draws nothing when tiling.
    if (tileWidth <= 0 || tileHeight <= 0)
        return;
    // An axis that is not tiled steps by the whole destination, so its loop runs once and the
    // source keeps its full extent along it.
    const LONG stepX = tileX ? tileWidth : Width(destination),
               stepY = tileY ? tileHeight : Height(destination);
    for (LONG top = destination.top; top < destination.bottom; top += stepY) {
        const LONG height = std::min(stepY, destination.bottom - top);
        for (LONG left = destination.left; left < destination.right; left += stepX) {
            // A destination 50 wide with a tile 20 wide gets widths of 20, 20 and 10, and the last
            // tile reads only the first 10 source columns, so the scale stays 1:1 along x.
            const LONG width = std::min(stepX, destination.right - left);
            RECT tile{left, top, left + width, top + height};
            RECT from{source.left, source.top, tileX ? source.left + width : source.right,
                      tileY ? source.top + height : source.bottom};
            if (RectVisible(dc, &tile))
                draw(tile, from);
        }
    }
}

// The stretch cache's description of a nine-part drawing; which form, and its parameters.
enum class SkinForm
{
    // The value becomes the first cache parameter, which keeps the descriptions of the two forms
    // different even where everything else matches.
    NineParts = 1,
    Extended = 2
};

// Gathers what decides the look of the painted skin. The raster operation and constant alpha are
// left out because the callers paint the scratch image with SRCCOPY or full alpha and pass those
// values to the cache separately, as they do the destination.
VzSkinStretch DescribeSkin(const BITMAPINFOHEADER* image, const RECT& source, SkinForm form, int mode,
                           const RECT& padding, bool drawMiddle, bool smooth, int extraDestinationHeight = 0,
                           int extraSourceHeight = 0)
{
    VzSkinStretch skin;
    skin.image = image;
    skin.source = source;
    // The resulting GDI mode is stored in place of the smooth flag, so two requests that end in
    // the same mode get the same description.
    skin.parameters = {int(form),         mode,          int(padding.left),      int(padding.top),
                       int(padding.right), int(padding.bottom), int(drawMiddle), StretchMode(smooth),
                       extraDestinationHeight, extraSourceHeight};
    skin.smooth = StretchMode(smooth) == HALFTONE;
    return skin;
}

// Stretched or tiled parts that never cover a destination pixel twice; the centre mode draws unstretched
// and needs no cache.
bool IsCacheableNineParts(const RECT& d, const RECT& p, int mode)
{
    // The mode test relies on the stretch and tile enumerators lying together between these two.
    // Borders larger than the destination make opposite corners overlap: 12 and 12 in 20 pixels
    // share 4 columns, where a blend or a raster operation that reads the destination would act
    // twice.
    return mode >= CVzBitmap::NinePartsStretch && mode <= CVzBitmap::NinePartsTileBoth && p.left >= 0 &&
           p.top >= 0 && p.right >= 0 && p.bottom >= 0 && p.left + p.right <= Width(d) &&
           p.top + p.bottom <= Height(d);
}

// The extended form's parts: the top band (with the extra height) across the middle, corners and
// sides and the middle if asked, each drawn through drawPart(to, from) when neither rectangle is empty.
template <class Draw>
void DrawExtendedParts(const RECT& d, const RECT& s, const RECT& p, LONG h, LONG hs, bool drawMiddle,
                       Draw drawPart)
{
    // Takes its rectangles by value so that the calls below can pass braced lists. Dropping empty
    // ones here lets those calls skip most size checks, such as a band whose source extra height
    // is zero.
    auto draw = [&](RECT to, RECT from) {
        if (!IsEmptyRect(to) && !IsEmptyRect(from))
            drawPart(to, from);
    };
    // An extra height alone is enough to need a top band, even when the top border is zero; the
    // corner pieces are then empty and drop out in draw.
    if (p.top > 0 || h > 0) {
        // With a top border of 10, h of 5 and hs of 3, the band fills rows 0 to 15 from source
        // rows 0 to 13 in one stretch.
        draw({d.left + p.left, d.top, d.right - p.right, d.top + p.top + h},
             {s.left + p.left, s.top, s.right - p.right, s.top + p.top + hs});
        if (p.left > 0) {
            // The corner proper keeps its size, rows 0 to 10 in that example. The strip below it,
            // rows 10 to 15, is stretched separately from source rows 10 to 13, so the extra
            // height never distorts the corner.
            draw({d.left, d.top, d.left + p.left, d.top + p.top},
                 {s.left, s.top, s.left + p.left, s.top + p.top});
            if (h > 0)
                draw({d.left, d.top + p.top, d.left + p.left, d.top + p.top + h},
                     {s.left, s.top + p.top, s.left + p.left, s.top + p.top + hs});
        }
        if (p.right > 0) {
            draw({d.right - p.right, d.top, d.right, d.top + p.top},
                 {s.right - p.right, s.top, s.right, s.top + p.top});
            if (h > 0)
                draw({d.right - p.right, d.top + p.top, d.right, d.top + p.top + h},
                     {s.right - p.right, s.top + p.top, s.right, s.top + p.top + hs});
        }
    }
    if (p.bottom > 0)
        draw({d.left + p.left, d.bottom - p.bottom, d.right - p.right, d.bottom},
             {s.left + p.left, s.bottom - p.bottom, s.right - p.right, s.bottom});
    if (p.left > 0) {
        // The side begins below the extra height, at p.top + h in the destination but p.top + hs
        // in the source, so it meets the strip above without a gap or an overlap.
        draw({d.left, d.top + p.top + h, d.left + p.left, d.bottom - p.bottom},
             {s.left, s.top + p.top + hs, s.left + p.left, s.bottom - p.bottom});
        if (p.bottom > 0)
            draw({d.left, d.bottom - p.bottom, d.left + p.left, d.bottom},
                 {s.left, s.bottom - p.bottom, s.left + p.left, s.bottom});
    }
    if (p.right > 0) {
        draw({d.right - p.right, d.top + p.top + h, d.right, d.bottom - p.bottom},
             {s.right - p.right, s.top + p.top + hs, s.right, s.bottom - p.bottom});
        if (p.bottom > 0)
            draw({d.right - p.right, d.bottom - p.bottom, d.right, d.bottom},
                 {s.right - p.right, s.bottom - p.bottom, s.right, s.bottom});
    }
    // The middle takes the same offsets as the sides, so its top row lines up with theirs.
    if (drawMiddle)
        draw({d.left + p.left, d.top + p.top + h, d.right - p.right, d.bottom - p.bottom},
             {s.left + p.left, s.top + p.top + hs, s.right - p.right, s.bottom - p.bottom});
}

// The extended form's parts never overlap when the borders and the extra height fit the destination.
bool IsCacheableExtended(const RECT& d, const RECT& p, int extraDestinationHeight, int extraSourceHeight)
{
    // The extra destination height counts against the vertical room together with both borders.
    // With borders of 10 and 10 and an extra height of 5, the destination must be at least 25
    // high.
    return extraDestinationHeight >= 0 && extraSourceHeight >= 0 && p.left >= 0 && p.top >= 0 &&
           p.right >= 0 && p.bottom >= 0 && p.left + p.right <= Width(d) &&
           p.top + extraDestinationHeight + p.bottom <= Height(d);
}

} // namespace

template <class DrawPartFunction>
bool CVzBitmap::DrawNinePartsWith(HDC dc, const RECT& d, const RECT& s, const RECT& p, int mode,
                                  bool drawMiddle, bool smooth, DrawPartFunction draw) const
{
    // Asking for no drawing counts as success, even for an empty bitmap or a null DC, so this test
    // comes before the next one.
    if (mode == NinePartsNone)
        return true;
    if (IsEmpty() || !dc)
        return false;
    if (mode == NinePartsCentre) {
        // A source 40 wide in a destination 100 wide starts 30 pixels in. A larger source gives a
        // negative offset and hangs over on both sides; nothing here cuts it to the destination.
        const LONG left = d.left + (Width(d) - Width(s)) / 2, top = d.top + (Height(d) - Height(s)) / 2;
        RECT centred{left, top, left + Width(s), top + Height(s)};
        if (RectVisible(dc, &centred))
            draw(centred, s);
        return true;
    }
    // Placed after the centre mode, whose source and destination have equal sizes and need no
    // stretch mode.
    StretchModeScope stretchMode(dc, smooth);
    // Tiling applies to edges and the middle along the matching axis; an axis whose flag is false
    // is stretched.
    const bool tileEdgesX = mode == NinePartsTileHorizontal || mode == NinePartsTileBoth;
    const bool tileEdgesY = mode == NinePartsTileVertical || mode == NinePartsTileBoth;
    // Destination and source columns and rows: outer edge, inner edge after the border, ...
    const LONG dx[4] = {d.left, d.left + p.left, d.right - p.right, d.right};
    // Part n of an axis runs from entry n to entry n + 1. A height of 100 with borders of 10 and
    // 20 gives 0, 10, 80, 100.
    const LONG dy[4] = {d.top, d.top + p.top, d.bottom - p.bottom, d.bottom};
    const LONG sx[4] = {s.left, s.left + p.left, s.right - p.right, s.right};
    const LONG sy[4] = {s.top, s.top + p.top, s.bottom - p.bottom, s.bottom};
    // Columns and rows count from 0 to 2, so index + 1 stays inside the four-entry arrays.
    auto part = [&](int column, int row, bool tileX, bool tileY) {
        RECT destination{dx[column], dy[row], dx[column + 1], dy[row + 1]};
        RECT source{sx[column], sy[row], sx[column + 1], sy[row + 1]};
        DrawOnePart(dc, destination, source, tileX, tileY, draw);
    };
    // A corner has the border's size in both source and destination, so it is copied unscaled and
    // never tiled.
    if (p.left > 0 && p.top > 0)
        part(0, 0, false, false);
    if (p.top > 0)
        part(1, 0, tileEdgesX, false);
    if (p.right > 0 && p.top > 0)
        part(2, 0, false, false);
    if (p.left > 0)
        part(0, 1, false, tileEdgesY);
    if (p.right > 0)
        part(2, 1, false, tileEdgesY);
    if (p.left > 0 && p.bottom > 0)
        part(0, 2, false, false);
    if (p.bottom > 0)
        part(1, 2, tileEdgesX, false);
    if (p.right > 0 && p.bottom > 0)
        part(2, 2, false, false);
    // The middle comes last, and it is optional so that a caller can draw just the frame.
    if (drawMiddle)
        part(1, 1, tileEdgesX, tileEdgesY);
    // The result tells that the parts were gone through; what the single draw calls returned is
    // not collected.
    return true;
}

// Tries the stretch cache first and draws directly when the drawing does not qualify or the cache
// declines. Both routes run DrawNinePartsWith, so they share one layout.
bool CVzBitmap::DrawNineParts(HDC dc, const RECT& destination, const RECT& source, const RECT& padding,
                              int mode, bool drawMiddle, bool smooth, DWORD rasterOperation) const
{
    if (!IsEmpty() && IsCacheableNineParts(destination, padding, mode)) {
        // Paints the skin into a scratch DC at the position the cache chooses, not at the caller's
        // destination.
        auto paint = [&](HDC scratch, const RECT& at, std::vector<RECT>& drawn) {
            DrawNinePartsWith(scratch, at, source, padding, mode, drawMiddle, smooth,
                              [&](const RECT& to, const RECT& from) {
                                  // Records each rectangle painted, which tells the cache which
                                  // pixels of the scratch image hold skin; without drawMiddle, for
                                  // example, the centre is not among them.
                                  drawn.push_back(to);
                                  // The scratch image is a plain copy; the caller's raster
                                  // operation goes to DrawCopy instead, so that it meets the real
                                  // destination.
                                  DrawRects(scratch, to, from, SRCCOPY);
                              });
        };
        if (CVzSkinStretchCache::Process().DrawCopy(
                dc, destination,
                DescribeSkin(GetImageBlock(), source, SkinForm::NineParts, mode, padding, drawMiddle, smooth),
                rasterOperation, paint))
            return true;
    }
    // Also the route for the centre mode and for borders that do not fit.
    return DrawNinePartsWith(
        dc, destination, source, padding, mode, drawMiddle, smooth,
        [&](const RECT& to, const RECT& from) { DrawRects(dc, to, from, rasterOperation); });
}

// Not const, because blending may premultiply the bitmap's own pixels.
bool CVzBitmap::AlphaBlendNineParts(HDC dc, const RECT& destination, const RECT& source, const RECT& padding,
                                    int mode, bool drawMiddle, bool smooth, BYTE constantAlpha)
{
    // An image without alpha is drawn opaque, each part copied.
    if (GetBitsPerPixel() != 32 || GetAlphaMask() == 0)
        return DrawNineParts(dc, destination, source, padding, mode, drawMiddle, smooth, SRCCOPY);
    if (IsCacheableNineParts(destination, padding, mode)) {
        auto paint = [&](HDC scratch, const RECT& at, std::vector<RECT>& drawn) {
            DrawNinePartsWith(scratch, at, source, padding, mode, drawMiddle, smooth,
                              [&](const RECT& to, const RECT& from) {
                                  drawn.push_back(to);
                                  // Full constant alpha keeps the scratch image independent of the
                                  // caller's fade value, which DrawBlend receives as its own
                                  // argument.
                                  AlphaBlendRects(scratch, to, from, 255);
                              });
        };
        // Keyed before the first blend premultiplies the image in place.
        if (CVzSkinStretchCache::Process().DrawBlend(
                dc, destination,
                DescribeSkin(GetImageBlock(), source, SkinForm::NineParts, mode, padding, drawMiddle, smooth),
                constantAlpha, paint))
            return true;
    }
    return DrawNinePartsWith(
        dc, destination, source, padding, mode, drawMiddle, smooth,
        [&](const RECT& to, const RECT& from) { AlphaBlendRects(dc, to, from, constantAlpha); });
}

// Uses the entire bitmap as the source rectangle.
bool CVzBitmap::DrawNinePartsWhole(HDC dc, const RECT& destination, const RECT& padding, int mode,
                                   bool drawMiddle, bool smooth, DWORD rasterOperation) const
{
    SIZE size = GetSize();
    return DrawNineParts(dc, destination, RECT{0, 0, size.cx, size.cy}, padding, mode, drawMiddle, smooth,
                         rasterOperation);
}

bool CVzBitmap::AlphaBlendNinePartsWhole(HDC dc, const RECT& destination, const RECT& padding, int mode,
                                         bool drawMiddle, bool smooth, BYTE constantAlpha)
{
    SIZE size = GetSize();
    return AlphaBlendNineParts(dc, destination, RECT{0, 0, size.cx, size.cy}, padding, mode, drawMiddle,
                               smooth, constantAlpha);
}

bool CVzBitmap::DrawNinePartsExtended(HDC dc, const RECT& d, const RECT& s, const RECT& p,
                                      int extraDestinationHeight, int extraSourceHeight, bool drawMiddle,
                                      bool smooth, DWORD rasterOperation) const
{
    // Checked ahead of the cache, since both routes below need an image and a DC.
    if (IsEmpty() || !dc)
        return false;
    const LONG h = extraDestinationHeight, hs = extraSourceHeight;
    if (IsCacheableExtended(d, p, h, hs)) {
        // Unlike DrawNinePartsWith, DrawExtendedParts sets no stretch mode, so this function must
        // set it on whichever DC is drawn to: the scratch DC here and the caller's DC further
        // down.
        auto paint = [&](HDC scratch, const RECT& at, std::vector<RECT>& drawn) {
            StretchModeScope stretchMode(scratch, smooth);
            DrawExtendedParts(at, s, p, h, hs, drawMiddle, [&](const RECT& to, const RECT& from) {
                drawn.push_back(to);
                DrawRects(scratch, to, from, SRCCOPY);
            });
        };
        // The extended form has no tiling modes, so a constant 0 fills the mode's place, while h
        // and hs join the description because they move the inner edges.
        if (CVzSkinStretchCache::Process().DrawCopy(dc, d,
                                                    DescribeSkin(GetImageBlock(), s, SkinForm::Extended, 0, p,
                                                                 drawMiddle, smooth, h, hs),
                                                    rasterOperation, paint))
            return true;
    }
    StretchModeScope stretchMode(dc, smooth);
    DrawExtendedParts(d, s, p, h, hs, drawMiddle,
                      [&](const RECT& to, const RECT& from) { DrawRects(dc, to, from, rasterOperation); });
    return true;
}

bool CVzBitmap::DrawNinePartsExtendedWhole(HDC dc, const RECT& destination, const RECT& padding,
                                           int extraDestinationHeight, int extraSourceHeight, bool drawMiddle,
                                           bool smooth, DWORD rasterOperation) const
{
    SIZE size = GetSize();
    return DrawNinePartsExtended(dc, destination, RECT{0, 0, size.cx, size.cy}, padding,
                                 extraDestinationHeight, extraSourceHeight, drawMiddle, smooth,
                                 rasterOperation);
}
