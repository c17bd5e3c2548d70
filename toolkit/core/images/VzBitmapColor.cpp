// Image-wide colour operations of CVzBitmap: grey scale, tinting that keeps lightness, HLS shifts,
// and the colour census.
#include "toolkit/core/images/VzBitmap.h"
#include "toolkit/core/images/VzColorMath.h"

#include <algorithm>

namespace {

// Walks the pixels of a clipped area, computes a new colour for each and stores it with the old
// alpha, or counts the colours of the whole image. The recolouring methods need at least 15 bits
// per pixel, since they write colours that a palette might not hold, and they finish with
// OnContentChanged. The census methods leave the image unchanged: BuildColorMap counts, and
// CollectColors turns the keys of that map into a list.
constexpr int kLowestAdjustableDepth = 15;
constexpr UINT kColorMapBlockSize = 10;

// RGBQUAD lists its channels as blue, green, red, the reverse of the RGB macro: RGB(10, 20, 30)
// becomes {30, 20, 10, alpha}.
RGBQUAD ToQuad(COLORREF color, BYTE alpha)
{
    return {GetBValue(color), GetGValue(color), GetRValue(color), alpha};
}

} // namespace

void CVzBitmap::MakeGrayscale(COLORREF tint, const RECT* rect)
{
    RECT area;
    if (GetBitsPerPixel() < kLowestAdjustableDepth || !ClipToImage(rect, area))
        return;
    double tintHue = 0, tintSaturation = 0, unusedLightness;
    if (tint != kNoColor)
        RgbToHls(tint, &tintHue, &tintSaturation, &unusedLightness);
    RGBQUAD pixel;
    for (LONG y = area.top; y < area.bottom; ++y)
        for (LONG x = area.left; x < area.right; ++x) {
            if (!GetPixel(x, y, pixel))
                continue;
            // The weights add up to 1, and the minimum guards against rounding above 255. Pure red
            // gives 0.30 * 255 = 76.5, cut to 76.
            BYTE grey =
                BYTE(std::min(255.0, 0.11 * pixel.rgbBlue + 0.59 * pixel.rgbGreen + 0.30 * pixel.rgbRed));
            // The tint lends hue and saturation while the grey value serves as lightness, so light
            // and dark areas stay apart. HlsToRgb takes lightness second, whereas RgbToHls returns
            // it last.
            COLORREF color =
                tint == kNoColor ? RGB(grey, grey, grey) : HlsToRgb(tintHue, grey / 255.0, tintSaturation);
            StorePixel(x, y, ToQuad(color, pixel.rgbReserved), true, true, true, true);
        }
    OnContentChanged();
}

bool CVzBitmap::ColorizeKeepLightness(COLORREF skipColor, COLORREF tint, const RECT* rect)
{
    RECT area;
    if (GetBitsPerPixel() < kLowestAdjustableDepth || !ClipToImage(rect, area))
        return false;
    MakeStraightAlpha();
    double tintHue, tintSaturation, unusedLightness;
    RgbToHls(tint, &tintHue, &tintSaturation, &unusedLightness);
    RGBQUAD pixel;
    for (LONG y = area.top; y < area.bottom; ++y)
        for (LONG x = area.left; x < area.right; ++x) {
            if (!GetPixel(x, y, pixel))
                continue;
            COLORREF color = RGB(pixel.rgbRed, pixel.rgbGreen, pixel.rgbBlue);
            // The comparison is exact; a colour one step away from skipColor is tinted.
            if (color == skipColor)
                continue;
            double hue, saturation, lightness;
            RgbToHls(color, &hue, &saturation, &lightness);
            // Each pixel keeps its own lightness; hue and saturation come from the tint.
            StorePixel(x, y, ToQuad(HlsToRgb(tintHue, lightness, tintSaturation), pixel.rgbReserved), true,
                       true, true, true);
        }
    OnContentChanged();
    return true;
}

bool CVzBitmap::AdjustHls(COLORREF keyColor, COLORREF keyTolerance, double hueChange, double lightnessChange,
                          double saturationChange, const RECT* rect)
{
    RECT area;
    if (GetBitsPerPixel() < kLowestAdjustableDepth || !ClipToImage(rect, area))
        return false;
    // With nothing to change, the call succeeds before the alpha is converted or the content is
    // reported as changed.
    if (hueChange == 0 && lightnessChange == 0 && saturationChange == 0)
        return true;
    MakeStraightAlpha();
    RGBQUAD pixel;
    for (LONG y = area.top; y < area.bottom; ++y)
        for (LONG x = area.left; x < area.right; ++x) {
            if (!GetPixel(x, y, pixel))
                continue;
            COLORREF color = RGB(pixel.rgbRed, pixel.rgbGreen, pixel.rgbBlue);
            // The key colour marks pixels to leave alone, such as a transparent background; with
            // kNoColor the whole area is adjusted.
            if (keyColor != kNoColor && IsRgbInRange(color, keyColor, keyTolerance))
                continue;
            COLORREF adjusted = AdjustRgbByHls(color, hueChange, lightnessChange, saturationChange);
            StorePixel(x, y, ToQuad(adjusted, pixel.rgbReserved), true, true, true, true);
        }
    OnContentChanged();
    return true;
}

int CVzBitmap::BuildColorMap(CMap<COLORREF, COLORREF, int, int>& counts) const
{
    counts.RemoveAll();
    const SIZE size = GetSize();
    for (LONG y = 0; y < size.cy; ++y)
        for (LONG x = 0; x < size.cx; ++x) {
            COLORREF color = GetPixelColor(x, y);
            int count = 0;
            // Lookup leaves count at 0 for a colour not met before, so its first entry becomes 1.
            counts.Lookup(color, count);
            counts[color] = count + 1;
        }
    return GetBitsPerPixel();
}

int CVzBitmap::CollectColors(CArray<COLORREF, COLORREF>& colors) const
{
    colors.RemoveAll();
    CMap<COLORREF, COLORREF, int, int> counts(kColorMapBlockSize);
    const int depth = BuildColorMap(counts);
    // The map holds a colour once however often it occurs. The list follows hash order, so callers
    // cannot rely on its sequence.
    for (POSITION position = counts.GetStartPosition(); position;) {
        COLORREF color;
        int count;
        counts.GetNextAssoc(position, color, count);
        colors.Add(color);
    }
    return depth;
}
