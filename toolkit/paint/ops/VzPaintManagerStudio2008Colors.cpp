// The Studio 2008 theme's colour map: Studio 2005's with its caption, menu and tab colours by scheme.
#include "toolkit/paint/themes/VzPaintManagerStudio2008.h"

#include "toolkit/core/images/VzColorMath.h"
#include "toolkit/paint/VzPaintManagerAutoPtr.h"
#include "toolkit/paint/themes/VzRgbHex.h"

namespace {

constexpr UINT kTintedImageResource = 30621;

// Caption colours C1 to C3 and tab colours T1, T2 of one scheme.
struct SchemeColors
{
    DWORD caption1, caption2, caption3, tab1, tab2;
};

constexpr SchemeColors kSchemeColors[] = {
    {0xF1F1F1, 0xF1F1F1, 0xF1F1F1, 0xC5C2B8, 0xFFFFFF}, // 1 Luna blue
    {0xF7F6EF, 0xF2F0E5, 0xE9E6D6, 0xC5C2B8, 0xFFFFFF}, // 2 olive
    {0xE8E9F2, 0xD8D8E3, 0xC1C1D3, 0x6E6D8F, 0xFFFFFF}, // 3 silver
    {0xF7F6F8, 0xF1F0F2, 0xF1F0F2, 0xC1C1C4, 0xFFFFFF}, // 4 Royale
    {0xF3F5F8, 0xE9ECFA, 0xD5D9E7, 0xAAABBE, 0xFCFCFC}, // 5 and 6 Vista and later
};

COLORREF Darker(DWORD rrggbb)
{
    return AdjustRgbByHls(RgbHex(rrggbb), 0, -.1, 0);
}

} // namespace

void CVzPaintManagerStudio2008::InitColorMap()
{
    CVzPaintManagerStudio2005::InitColorMap();
    CVzBitmapCache& tinted = m_arrImageCache[kImageCacheCount - 1];
    LoadKeyedImage(tinted, kTintedImageResource);
    if (stat_GetScreenBitsPerPixel() <= kPaletteScreenMaxBits) {
        colorIdMap.SetAt(5000, COLOR_3DSHADOW);
        colorIdMap.SetAt(5001, COLOR_WINDOW);
        return;
    }
    const int level = QueryVisualStyleLevel();
    if (level == 5 || level == 6) {
        const struct
        {
            int id;
            DWORD color;
        } aero[] = {{3004, 0xC3CADA}, {3005, 0xE9ECFA}, {3000, 0xF4F7FC}, {3001, 0xE9ECFA},
                    {3039, 0xFAFAFD}, {3040, 0xDFE3F1}, {3041, 0xC4CBDB}, {3042, 0xB5BECE}};
        for (const auto& entry : aero)
            MapColor(entry.id, RgbHex(entry.color));
    }
    if (level >= 1 && level <= 6) {
        const SchemeColors& colors = kSchemeColors[level == 6 ? 4 : level - 1];
        MapColor(3015, RgbHex(colors.caption1));
        MapColor(3018, Darker(colors.caption1));
        MapColor(3016, RgbHex(colors.caption2));
        MapColor(3019, Darker(colors.caption2));
        MapColor(3017, RgbHex(colors.caption3));
        MapColor(3020, Darker(colors.caption3));
        MapColor(5000, RgbHex(colors.tab1));
        MapColor(5001, RgbHex(colors.tab2));
    } else {
        MapColor(5000, ColorByIndex(COLOR_3DSHADOW));
        MapColor(5001, ColorByIndex(COLOR_WINDOW));
    }
    const bool vistaOrLater =
        (g_PaintManagerHolder.m_nOsFlagsB & CVzPaintManager::CVzPaintManagerAutoPtr::kOsVistaOrLater) != 0;
    if (level == 0 && !vistaOrLater) {
        // The classic look of older systems draws selected menu text and the tinted image in the
        // system highlight colours.
        colorIdMap.SetAt(1019, COLOR_HIGHLIGHTTEXT);
        const COLORREF highlight = ColorByIndex(COLOR_HIGHLIGHT);
        const SIZE size = tinted.GetSize();
        for (int y = 0; y < size.cy; ++y)
            for (int x = 0; x < size.cx; ++x) {
                BYTE alpha = 0;
                tinted.GetPixelColor(x, y, &alpha);
                tinted.SetPixelColorAlpha(x, y, highlight, alpha);
            }
    } else {
        colorIdMap.SetAt(1019, COLOR_WINDOWTEXT);
    }
}
