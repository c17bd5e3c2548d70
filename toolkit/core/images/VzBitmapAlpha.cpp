// Editing the alpha channel of a CVzBitmap; every operation works on straight colours.
#include "toolkit/core/images/VzBitmap.h"
#include "toolkit/core/images/VzColorMath.h"

#include <algorithm>

// Rewrites the alpha of chosen pixels: by colour range, by rectangle, by frame, or by a fraction
// of the present value. An operation clips its area to the image, makes the alpha straight before
// it compares or writes pixels, and calls OnContentChanged after the loop so that a derived class
// can drop what it built from the old pixels. The frame operation does this through four rectangle
// calls. A false result means an unsuitable depth or an area that ClipToImage turned down.
bool CVzBitmap::SetAlphaInColorRange(COLORREF lowest, COLORREF tolerance, BYTE alpha, const RECT* rect)
{
    RECT area;
    if (GetBitsPerPixel() != 32 || !ClipToImage(rect, area))
        return false;
    MakeStraightAlpha();
    for (LONG y = area.top; y < area.bottom; ++y) {
        BYTE* p = ImageRowPointer(m_pImage, y) + 4 * area.left;
        for (LONG x = area.left; x < area.right; ++x, p += 4)
            if (IsRgbInRange(RGB(p[2], p[1], p[0]), lowest, tolerance))
                p[3] = alpha;
    }
    OnContentChanged();
    return true;
}

bool CVzBitmap::SetAlphaInRect(const RECT& rect, BYTE alpha, COLORREF transparentColor, COLORREF opaqueColor)
{
    RECT area;
    if (GetBitsPerPixel() != 32 || !ClipToImage(&rect, area))
        return false;
    MakeStraightAlpha();
    const bool byColor = transparentColor != kNoColor || opaqueColor != kNoColor;
    for (LONG y = area.top; y < area.bottom; ++y) {
        BYTE* p = ImageRowPointer(m_pImage, y) + 4 * area.left;
        for (LONG x = area.left; x < area.right; ++x, p += 4) {
            BYTE value = alpha;
            if (byColor) {
                COLORREF color = RGB(p[2], p[1], p[0]);
                // The transparent colour is tested first, so it wins when both colours are equal;
                // a pixel matching neither gets the plain alpha.
                value = color == transparentColor ? 0 : color == opaqueColor ? 255 : alpha;
            }
            p[3] = value;
        }
    }
    OnContentChanged();
    return true;
}

bool CVzBitmap::SetAlphaInFrame(const RECT& outer, const RECT& frameWidths, BYTE alpha,
                                COLORREF transparentColor, COLORREF opaqueColor)
{
    if (GetBitsPerPixel() != 32)
        return false;
    const LONG innerTop = outer.top + frameWidths.top, innerBottom = outer.bottom - frameWidths.bottom;
    // The side strips cover just the rows between top and bottom strip. With outer 0,0,100,50 and
    // widths of 4 they span rows 4 to 45, and the corners are written once.
    const RECT strips[] = {
        {outer.left, outer.top, outer.right, innerTop},
        {outer.left, innerBottom, outer.right, outer.bottom},
        {outer.left, innerTop, outer.left + frameWidths.left, innerBottom},
        {outer.right - frameWidths.right, innerTop, outer.right, innerBottom},
    };
    bool any = false;
    // The call stands before "|| any", so an earlier success does not short-circuit the remaining
    // strips.
    for (const RECT& strip : strips)
        any = SetAlphaInRect(strip, alpha, transparentColor, opaqueColor) || any;
    return any;
}

bool CVzBitmap::AdjustAlpha(double fraction, const RECT* rect)
{
    RECT area;
    if (GetBitsPerPixel() < 15 || !ClipToImage(rect, area))
        return false;
    if (fraction == 0)
        return true;
    MakeStraightAlpha();
    RGBQUAD pixel;
    for (LONG y = area.top; y < area.bottom; ++y)
        for (LONG x = area.left; x < area.right; ++x) {
            // Fully clear pixels are passed over, so a positive fraction does not make them
            // visible.
            if (!GetPixel(x, y, pixel) || pixel.rgbReserved == 0)
                continue;
            double a = pixel.rgbReserved / 255.0;
            // A positive fraction closes that share of the gap to opaque, a negative one scales
            // alpha down. Alpha 128 with 0.5 becomes 0.751 and is stored as 191, since the cast
            // drops the decimals.
            a = fraction > 0 ? a + (1 - a) * fraction : a * (1 + fraction);
            BYTE value = BYTE(std::clamp(a, 0.0, 1.0) * 255);
            if (value != pixel.rgbReserved) {
                pixel.rgbReserved = value;
                StorePixel(x, y, pixel, false, false, false, true);
            }
        }
    OnContentChanged();
    return true;
}
