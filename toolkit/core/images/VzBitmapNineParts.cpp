// Nine-part (skin) drawing: corners unscaled, edges and middle stretched or tiled; and the
// extended form with a taller top band.
#include "toolkit/core/images/VzBitmap.h"
#include "toolkit/core/images/VzGdiSupport.h"
#include "toolkit/paint/VzPaintManagerAutoPtr.h"

#include <algorithm>

namespace {

bool IsEmptyRect(const RECT& rect)
{
    return rect.left >= rect.right || rect.top >= rect.bottom;
}
LONG Width(const RECT& rect)
{
    return rect.right - rect.left;
}
LONG Height(const RECT& rect)
{
    return rect.bottom - rect.top;
}

// Sets the stretch mode for the drawing's duration and restores it afterwards.
class StretchModeScope
{
public:
    StretchModeScope(HDC dc, bool smooth)
        : m_dc(dc),
          m_oldMode(SetStretchBltMode(dc, smooth && (g_PaintManagerHolder.m_nOsFlagsA & CVzPaintManager::CVzPaintManagerAutoPtr::kOsNt) ? HALFTONE : COLORONCOLOR))
    {
    }
    ~StretchModeScope()
    {
        if (m_oldMode)
            SetStretchBltMode(m_dc, m_oldMode);
    }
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
    if (IsEmptyRect(destination))
        return;
    if (!tileX && !tileY) {
        if (RectVisible(dc, &destination))
            draw(destination, source);
        return;
    }
    const LONG tileWidth = Width(source), tileHeight = Height(source);
    if (tileWidth <= 0 || tileHeight <= 0)
        return;
    const LONG stepX = tileX ? tileWidth : Width(destination),
               stepY = tileY ? tileHeight : Height(destination);
    for (LONG top = destination.top; top < destination.bottom; top += stepY) {
        const LONG height = std::min(stepY, destination.bottom - top);
        for (LONG left = destination.left; left < destination.right; left += stepX) {
            const LONG width = std::min(stepX, destination.right - left);
            RECT tile{left, top, left + width, top + height};
            RECT from{source.left, source.top, tileX ? source.left + width : source.right,
                      tileY ? source.top + height : source.bottom};
            if (RectVisible(dc, &tile))
                draw(tile, from);
        }
    }
}

} // namespace

template <class DrawPartFunction>
bool CVzBitmap::DrawNinePartsWith(HDC dc, const RECT& d, const RECT& s, const RECT& p, int mode,
                                  bool drawMiddle, bool smooth, DrawPartFunction draw) const
{
    if (mode == NinePartsNone)
        return true;
    if (IsEmpty() || !dc)
        return false;
    if (mode == NinePartsCentre) {
        const LONG left = d.left + (Width(d) - Width(s)) / 2, top = d.top + (Height(d) - Height(s)) / 2;
        RECT centred{left, top, left + Width(s), top + Height(s)};
        if (RectVisible(dc, &centred))
            draw(centred, s);
        return true;
    }
    StretchModeScope stretchMode(dc, smooth);
    const bool tileEdgesX = mode == NinePartsTileHorizontal || mode == NinePartsTileBoth;
    const bool tileEdgesY = mode == NinePartsTileVertical || mode == NinePartsTileBoth;
    // Destination and source columns and rows: outer edge, inner edge after the border, ...
    const LONG dx[4] = {d.left, d.left + p.left, d.right - p.right, d.right};
    const LONG dy[4] = {d.top, d.top + p.top, d.bottom - p.bottom, d.bottom};
    const LONG sx[4] = {s.left, s.left + p.left, s.right - p.right, s.right};
    const LONG sy[4] = {s.top, s.top + p.top, s.bottom - p.bottom, s.bottom};
    auto part = [&](int column, int row, bool tileX, bool tileY) {
        RECT destination{dx[column], dy[row], dx[column + 1], dy[row + 1]};
        RECT source{sx[column], sy[row], sx[column + 1], sy[row + 1]};
        DrawOnePart(dc, destination, source, tileX, tileY, draw);
    };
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
    if (drawMiddle)
        part(1, 1, tileEdgesX, tileEdgesY);
    return true;
}

bool CVzBitmap::DrawNineParts(HDC dc, const RECT& destination, const RECT& source, const RECT& padding,
                              int mode, bool drawMiddle, bool smooth, DWORD rasterOperation) const
{
    return DrawNinePartsWith(
        dc, destination, source, padding, mode, drawMiddle, smooth,
        [&](const RECT& to, const RECT& from) { DrawRects(dc, to, from, rasterOperation); });
}

bool CVzBitmap::AlphaBlendNineParts(HDC dc, const RECT& destination, const RECT& source, const RECT& padding,
                                    int mode, bool drawMiddle, bool smooth, BYTE constantAlpha)
{
    return DrawNinePartsWith(
        dc, destination, source, padding, mode, drawMiddle, smooth,
        [&](const RECT& to, const RECT& from) { AlphaBlendRects(dc, to, from, constantAlpha); });
}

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
    if (IsEmpty() || !dc)
        return false;
    StretchModeScope stretchMode(dc, smooth);
    const LONG h = extraDestinationHeight, hs = extraSourceHeight;
    auto draw = [&](RECT to, RECT from) {
        if (!IsEmptyRect(to) && !IsEmptyRect(from))
            DrawRects(dc, to, from, rasterOperation);
    };
    if (p.top > 0 || h > 0) {
        draw({d.left + p.left, d.top, d.right - p.right, d.top + p.top + h},
             {s.left + p.left, s.top, s.right - p.right, s.top + p.top + hs});
        if (p.left > 0) {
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
    if (drawMiddle)
        draw({d.left + p.left, d.top + p.top + h, d.right - p.right, d.bottom - p.bottom},
             {s.left + p.left, s.top + p.top + hs, s.right - p.right, s.bottom - p.bottom});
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
