// Static colour arithmetic: blending, HLS adjustment of one colour, and the two pixel walks that
// tint or adjust a whole bitmap into a new 32-bit copy.
#include "toolkit/paint/VzPaintManager.h"

#include "toolkit/core/images/VzColorMath.h"
#include "toolkit/core/images/VzGdiSupport.h"

#include <algorithm>

namespace {

// A 32-bit bottom-up copy of the bitmap with every pixel passed through the function; null on failure.
template <class PixelFunction> HBITMAP TransformBitmapAsDib32(HBITMAP hBitmap, PixelFunction transform)
{
    BITMAP info = {};
    if (!hBitmap || !::GetObject(hBitmap, sizeof(info), &info) || info.bmWidth <= 0 || info.bmHeight <= 0)
        return nullptr;
    // Declared before the DCs so that the copy is deselected before a failure deletes it.
    CVzGdiObject<HBITMAP> copy;
    CVzScopedMemoryDc source(nullptr), target(nullptr);
    if (!source.SelectBorrowedBitmap(hBitmap))
        return nullptr;
    void* bits = nullptr;
    copy.Reset(CreateDibSection32(target.GetDc(), info.bmWidth, info.bmHeight, &bits, false));
    if (!copy.Get() || !bits || !target.SelectBorrowedBitmap(copy.Get()) ||
        !::BitBlt(target.GetDc(), 0, 0, info.bmWidth, info.bmHeight, source.GetDc(), 0, 0, SRCCOPY))
        return nullptr;
    ::GdiFlush();
    // 32-bit rows need no padding: each is width x 4 bytes.
    DWORD* pixel = static_cast<DWORD*>(bits);
    for (LONG i = 0, count = LONG(info.bmWidth) * info.bmHeight; i < count; ++i, ++pixel) {
        const COLORREF color = RGB((*pixel >> 16) & 0xFF, (*pixel >> 8) & 0xFF, *pixel & 0xFF);
        const COLORREF result = transform(color);
        *pixel = (*pixel & 0xFF000000) | DWORD(GetRValue(result)) << 16 | DWORD(GetGValue(result)) << 8 |
                 GetBValue(result);
    }
    return copy.Detach();
}

} // namespace

COLORREF CVzPaintManager::stat_BlendColors(COLORREF colorA, COLORREF colorB, int nWeightOfA)
{
    return BlendRgbByAlpha(colorA, colorB, std::clamp(nWeightOfA, 0, 255));
}

COLORREF CVzPaintManager::stat_AdjustColorHLS(COLORREF color, double hueChange, double lightnessChange,
                                              double saturationChange)
{
    return AdjustRgbByHls(color, hueChange, lightnessChange, saturationChange);
}

HBITMAP CVzPaintManager::stat_CloneBitmapAsDib32(HBITMAP hBitmap, COLORREF clrKey, COLORREF clrTint)
{
    double tintHue, tintSaturation, tintLightness;
    RgbToHls(clrTint, &tintHue, &tintSaturation, &tintLightness);
    return TransformBitmapAsDib32(hBitmap, [&](COLORREF color) {
        if (color == clrKey)
            return color;
        double hue, saturation, lightness;
        RgbToHls(color, &hue, &saturation, &lightness);
        return HlsToRgb(tintHue, lightness, tintSaturation);
    });
}

bool CVzPaintManager::stat_AdjustBitmapHLS(CBitmap* pBitmap, COLORREF clrKey, COLORREF clrTolerance,
                                           double hueChange, double lightnessChange, double saturationChange)
{
    if (!pBitmap || !pBitmap->GetSafeHandle())
        return false;
    if (hueChange == 0 && lightnessChange == 0 && saturationChange == 0)
        return true;
    HBITMAP copy = TransformBitmapAsDib32(HBITMAP(pBitmap->GetSafeHandle()), [&](COLORREF color) {
        return IsRgbInRange(color, clrKey, clrTolerance)
                   ? color
                   : AdjustRgbByHls(color, hueChange, lightnessChange, saturationChange);
    });
    if (!copy)
        return false;
    pBitmap->DeleteObject();
    pBitmap->Attach(copy);
    return true;
}
