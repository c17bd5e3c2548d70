// The Office 2003 theme's colours: accent colours of the system scheme, the colour map with and
// without themed colours, the accent shadow and the tab-window item colours.
#include "toolkit/paint/themes/VzPaintManagerOffice2003.h"

#include "toolkit/core/images/VzColorMath.h"
#include "toolkit/paint/themes/VzRgbHex.h"
#include "toolkit/paint/VzPaintManagerAutoPtr.h"

namespace {

// Accent colours of the Royale scheme and of Vista and later, where the task band has none.
constexpr COLORREF kRoyaleAccent = RgbHex(0x83AFEB);
// GetThemeAccentColors hands out this pair for levels 4 to 6 without reading a task-band colour.
constexpr COLORREF kRoyaleSecond = RgbHex(0xFFC85B);
// Positions in the holder's task-band colours.
constexpr int kTaskBandEdgeLight = 0, kTaskBandEdgeShadow = 2, kTaskBandFillHint = 5, kTaskBandAccentHint = 6;

// The first three values double as row numbers of kTaskPaneColors, so their order must match its
// rows. kSchemeOther has no row and must be ruled out before indexing.
enum Scheme
{
    kSchemeBlue,
    kSchemeOlive,
    kSchemeSilver,
    kSchemeOther
};

// Levels 4 to 6 share the blue scheme's fixed colours, although GetThemeAccentColors gives them
// accents of their own. Level 0 and anything above 6 fall to kSchemeOther.
Scheme SchemeOf(int nLevel)
{
    switch (nLevel) {
    case 1:
    case 4:
    case 5:
    case 6:
        return kSchemeBlue;
    case 2:
        return kSchemeOlive;
    case 3:
        return kSchemeSilver;
    default:
        return kSchemeOther;
    }
}

// The shifts go in the order hue, lightness, saturation. The RgbToHls calls below hand out
// saturation before lightness, so the two orders must not be mixed up.
COLORREF Hls(COLORREF color, double hue, double lightness, double saturation)
{
    return AdjustRgbByHls(color, hue, lightness, saturation);
}

// Ids whose colours the blue, olive and silver schemes fix; the other schemes derive them.
struct SchemeColors
{
    int id;
    // Held in the form RgbHex takes, not as COLORREF; MapThemedSchemeColors converts the chosen
    // one before installing it.
    DWORD blue, olive, silver;
};

// The derived branch of MapThemedSchemeColors computes the same thirteen ids. An id added to one
// side only would keep an earlier mapping whenever the other side runs.
constexpr SchemeColors kSchemeColors[] = {
    {3039, 0xDDECFE, 0xF4F7DE, 0xF3F4FA}, {3040, 0xCAE1FC, 0xCEDCA7, 0xE1E2EC},
    {3041, 0x6E9BD8, 0xB1C08B, 0x8682A6}, {3042, 0x3B619C, 0x608058, 0x7C7C94},
    {3015, 0xE3EFFF, 0xFFFFED, 0xF9F9FF}, {3016, 0xCAE1FC, 0xCEDBA7, 0xE1E2EC},
    {3017, 0x87ADE4, 0xB8C792, 0x9F9DB9}, {3018, 0xCBDDF6, 0xE6E6D1, 0xD7D7E2},
    {3019, 0xA1C4F8, 0xBAC88F, 0xB8B9CA}, {3020, 0x79A1DC, 0xA4B478, 0x807E9E},
    {2008, 0x002D96, 0x758D5E, 0x7C7C94}, {3043, 0xE3EFFF, 0xEDEFD6, 0xE7E9F1},
    {3044, 0x7BA4E0, 0xB5C48F, 0xACAAC2},
};

// Task-pane colours by scheme: background top and bottom, caption text, normal caption, special caption.
struct TaskPaneColors
{
    DWORD top, bottom, text, normalCaption, specialCaption;
};

// Rows follow Scheme: kSchemeOlive is 1 and so picks the second row, with text 0x5A6B46.
constexpr TaskPaneColors kTaskPaneColors[] = {
    {0xDDECFE, 0x4A7AC9, 0x002D86, 0xC4DBF9, 0x658FE0},
    {0xF3F2E7, 0xBEC698, 0x5A6B46, 0xD2DFAE, 0xA1B080},
    {0xEEEEF4, 0xB1B0C3, 0x5C5B79, 0xCFCFDE, 0xA9A8BF},
};

} // namespace

// ---- Accent colours and small queries ----

bool CVzPaintManagerOffice2003::IsThemedColorScheme() const
{
    if (IsHighContrast())
        return CVzPaintManagerXP::IsThemedColorScheme();
    // The task-band colours must be valid because GetThemeAccentColors reads them for levels 1 to
    // 3 and relies on this test.
    const int level = QueryVisualStyleLevel();
    return g_PaintManagerHolder.m_uxTheme.IsAppThemed() && g_PaintManagerHolder.m_bTaskBandColorsValid &&
           level >= 1 && level <= 6;
}

// Returns false and leaves both outputs untouched where the scheme is not themed. Either pointer
// may be null when the caller wants just one colour.
bool CVzPaintManagerOffice2003::GetThemeAccentColors(COLORREF* pFirst, COLORREF* pSecond) const
{
    if (!IsThemedColorScheme())
        return false;
    // With both pointers null the call only asks whether accents exist.
    if (!pFirst && !pSecond)
        return true;
    COLORREF first, second;
    const int level = QueryVisualStyleLevel();
    if (level >= 4 && level <= 6) {
        first = kRoyaleAccent;
        second = kRoyaleSecond;
    } else {
        const COLORREF* band = g_PaintManagerHolder.m_clrTaskBand;
        double fillHue, fillSaturation, fillLightness, hue, saturation, lightLightness, shadowLightness;
        RgbToHls(band[kTaskBandFillHint], &fillHue, &fillSaturation, &fillLightness);
        RgbToHls(band[kTaskBandEdgeLight], &hue, &saturation, &lightLightness);
        RgbToHls(band[kTaskBandEdgeShadow], &hue, &saturation, &shadowLightness);
        // The fill hint gives hue and saturation, while the lightness is the midpoint of the two
        // edges: .8 and .4 give .6. The edges' own hue and saturation are dropped.
        first = HlsToRgb(fillHue, (lightLightness + shadowLightness) / 2, fillSaturation);
        second = Hls(band[kTaskBandAccentHint], .01, 0, 0);
    }
    if (pFirst)
        *pFirst = first;
    if (pSecond)
        *pSecond = second;
    return true;
}

// COLORREF(-1) means there is no shadow colour, so callers must test for it. High contrast has its
// own test because the base class decides there whether the scheme counts as themed.
COLORREF CVzPaintManagerOffice2003::GetAccentShadowColor() const
{
    COLORREF accent;
    if (IsHighContrast() || !IsThemedColorScheme() || !GetThemeAccentColors(&accent, nullptr))
        return COLORREF(-1);
    return Hls(accent, 0, -.6, .5);
}

// Scales each channel to 85.7 %, rounding down: 255 becomes 218. The multiplication must come
// first, since 857 / 1000 alone is 0 in integers.
COLORREF CVzPaintManagerOffice2003::DarkenedAccent(COLORREF accent)
{
    return RGB(GetRValue(accent) * 857 / 1000, GetGValue(accent) * 857 / 1000,
               GetBValue(accent) * 857 / 1000);
}

// Rounding down makes even these tiny factors count. A nonzero red loses 1; green and blue lose 1
// up to 200 and 2 above it, so 255 becomes 253.
COLORREF CVzPaintManagerOffice2003::MutedAccent(COLORREF accent)
{
    return RGB(GetRValue(accent) * 999 / 1000, GetGValue(accent) * 995 / 1000,
               GetBValue(accent) * 995 / 1000);
}

COLORREF CVzPaintManagerOffice2003::LightenedAccent(COLORREF accent)
{
    // Red gains 40 % and green 20 % of what they lack, which warms the pale accent.
    const COLORREF b = Hls(accent, 0, .95, -.05);
    // A red of 205 lacks 50 and gains 20, giving 225; a green of 205 gains 10, giving 215. The
    // gain is a share of what is missing, so no channel can pass 255.
    return RGB(GetRValue(b) + ::MulDiv(255 - GetRValue(b), 40, 100),
               GetGValue(b) + ::MulDiv(255 - GetGValue(b), 20, 100), GetBValue(b));
}

// ---- Colour map ----

void CVzPaintManagerOffice2003::MapColor(int nId, COLORREF color)
{
    // The map holds colour indexes, not colours: InstallColor returns the index stored for nId.
    // Direct SetAt calls elsewhere point an id at a system colour or at an index already
    // installed.
    colorIdMap.SetAt(nId, InstallColor(color));
}

int CVzPaintManagerOffice2003::MappedIndex(int nId) const
{
    // Lookup leaves index unchanged when the id is missing, so the fallback stands for unmapped
    // ids.
    int index = kFallbackColorIndex;
    colorIdMap.Lookup(nId, index);
    return index;
}

void CVzPaintManagerOffice2003::InitColorMap()
{
    // Only the themed path sets these two again. Without the reset, a switch to plain colours
    // would keep 3042 as the dark accent, an id MapPlainColors does not map.
    ResetPushButtonGradientIds();
    m_nIdAccentDark = kNoColorId;
    // The scheme may have changed since the holder last looked.
    g_PaintManagerHolder.DetectXpVisualStyle();
    // The base mapping must come first: the ids set below override it, and MapPlainColors reads
    // 1001, 2000, 2001 and 2003 without mapping them itself.
    CVzPaintManagerXP::InitColorMap();
    if (stat_GetScreenBitsPerPixel() <= kPaletteScreenMaxBits) {
        MapColor(3014, ColorByIndex(COLOR_3DSHADOW));
        return;
    }
    COLORREF accent, second;
    if (IsThemedColorScheme() && GetThemeAccentColors(&accent, &second))
        MapThemedColors(accent, second);
    else
        MapPlainColors();
}

// A is the first accent and B the second. The order of steps matters because later ones read
// colours back through ColorByIndex: 2000 must be mapped before MapThemedSchemeColors, that call
// must precede MapPanelColors, and the face colour must be installed before
// MapThemedTaskPaneColors.
void CVzPaintManagerOffice2003::MapThemedColors(COLORREF A, COLORREF B)
{
    const COLORREF r = Hls(LightenedAccent(A), 0, .06, .05);
    // c5 chains three shifts, innermost first, each working on the result of the one before.
    const COLORREF c1 = Hls(A, 0, .2, 0), c2 = Hls(B, .02, .6, .45), c3 = DarkenedAccent(A),
                   c4 = Hls(B, 0, -.3, .45), c5 = Hls(Hls(Hls(A, 0, .2, 0), 0, -.25, .1), 0, -.5, 0),
                   c6 = MutedAccent(A), c7 = Hls(A, 0, .5, 0), l = Hls(A, 0, -.25, 0);
    MapColor(1000, c1);
    MapColor(1001, c2);
    colorIdMap.SetAt(1002, COLOR_3DFACE);
    // One installed colour serves the twelve ids 1003 to 1014, where MapColor in the loop would
    // call InstallColor twelve times.
    const int edge = InstallColor(l);
    for (int id = 1003; id <= 1014; ++id)
        colorIdMap.SetAt(id, edge);
    colorIdMap.SetAt(1015, COLOR_WINDOWTEXT);
    colorIdMap.SetAt(1016, COLOR_WINDOWTEXT);
    colorIdMap.SetAt(1017, COLOR_GRAYTEXT);
    colorIdMap.SetAt(2007, COLOR_BTNTEXT);
    MapColor(1018, RGB(0, 0, 0));
    MapColor(1019, RGB(0, 0, 0));
    colorIdMap.SetAt(1020, COLOR_GRAYTEXT);
    colorIdMap.SetAt(2011, COLOR_3DFACE);
    MapColor(2012, c3);
    MapColor(2000, c1);
    MapColor(2001, r);
    MapColor(2002, c3);
    MapColor(2003, c4);
    MapColor(2004, c5);
    MapColor(2005, c5);
    MapColor(2006, c6);
    MapColor(2010, c7);

    // Silver lifts the lightness further, by .845 against .43 for 3000 and .45 against .07 for
    // 3001, and shifts the saturation as well.
    const bool silver = QueryVisualStyleLevel() == 3;
    MapColor(3000, silver ? Hls(A, 0, .845, .1) : Hls(A, 0, .43, 0));
    MapColor(3001, silver ? Hls(A, 0, .45, .1) : Hls(A, .02, .07, 0));
    const struct
    {
        int id;
        COLORREF color;
    } accents[] = {
        {3010, Hls(A, 0, .98, 0)}, {3011, Hls(A, 0, -.45, 0)}, {3003, Hls(A, 0, -.6, 0)},
        {3002, Hls(A, 0, .95, 0)}, {3004, Hls(A, 0, -.1, 0)},  {3005, Hls(A, 0, -.6, 0)},
        {3006, Hls(B, 0, .85, 0)}, {3007, Hls(B, 0, -.05, 0)}, {3008, Hls(B, 0, .3, 0)},
        {3009, Hls(B, 0, -.3, 0)}, {3012, Hls(A, 0, .97, 0)},  {3013, Hls(A, 0, -.97, 0)},
    };
    for (const auto& entry : accents)
        MapColor(entry.id, entry.color);
    colorIdMap.SetAt(3014, COLOR_3DSHADOW);
    MapThemedSchemeColors(A);

    // 3023 equals 3026 and 3024 equals 3025, so the second pair runs the opposite way to the
    // first.
    const struct
    {
        int id;
        COLORREF color;
    } buttons[] = {
        {3021, Hls(B, .05, .75, 0)},   {3022, Hls(B, -.05, -.02, 0)}, {3023, Hls(B, .02, .4, 0)},
        {3024, Hls(B, -.07, -.31, 0)}, {3025, Hls(B, -.07, -.31, 0)}, {3026, Hls(B, .02, .4, 0)},
    };
    for (const auto& entry : buttons)
        MapColor(entry.id, entry.color);
    MapPanelColors(A);
    // InitColorMap cleared both settings at its start; they are set again once 3021 and 3042 have
    // colours.
    SetPushButtonGradientIds(3021);
    m_nIdAccentDark = 3042;

    // These go in under system indexes, so that ids mapped straight to COLOR_3DFACE or
    // COLOR_3DSHADOW, such as 1002 and 3014, follow the accent too.
    InstallColor(A, COLOR_3DFACE);
    InstallColor(Hls(A, 0, .45, .1), COLOR_3DLIGHT);
    InstallColor(Hls(A, 0, .75, 0), COLOR_3DHIGHLIGHT);
    InstallColor(Hls(A, 0, -.45, .1), COLOR_3DSHADOW);
    InstallColor(Hls(A, 0, -.75, 0), COLOR_3DDKSHADOW);
    MapThemedTaskPaneColors();
}

// The fixed schemes ignore A and take their colours from kSchemeColors; only kSchemeOther derives
// them.
void CVzPaintManagerOffice2003::MapThemedSchemeColors(COLORREF A)
{
    const Scheme scheme = SchemeOf(QueryVisualStyleLevel());
    if (scheme != kSchemeOther) {
        for (const SchemeColors& entry : kSchemeColors)
            MapColor(entry.id, RgbHex(scheme == kSchemeBlue    ? entry.blue
                                      : scheme == kSchemeOlive ? entry.olive
                                                               : entry.silver));
        return;
    }
    MapColor(3039, Hls(A, 0, .75, .15));
    MapColor(3040, Hls(A, 0, .65, .15));
    MapColor(3041, Hls(A, 0, -.22, -.25));
    MapColor(3042, Hls(A, 0, -.6, 0));
    MapColor(3015, Hls(A, 0, .75, 0));
    // 3017 goes before 3016, and 3020 before 3019, because the second of each is a lighter shade
    // of the first.
    MapColor(3017, Hls(ColorByIndex(2000), 0, -.1, 0));
    MapColor(3016, Hls(ColorByIndex(3017), 0, .55, 0));
    MapColor(3018, Hls(A, 0, .3, 0));
    MapColor(3020, Hls(A, 0, -.25, 0));
    MapColor(3019, Hls(ColorByIndex(3020), 0, .55, 0));
    MapColor(2008, Hls(A, 0, -.68, 0));
    MapColor(3043, Hls(A, 0, .75, 0));
    MapColor(3044, Hls(ColorByIndex(2000), 0, -.1, 0));
}

void CVzPaintManagerOffice2003::MapPanelColors(COLORREF A)
{
    MapColor(3027, Hls(A, .1, -.55, 0));
    MapColor(3028, Hls(A, .02, -.23, -.25));
    MapColor(3029, Hls(A, .05, -.6, 0));
    MapColor(3030, Hls(A, 0, .45, 0));
    MapColor(3031, Hls(A, 0, 0, 0));
    // These three share the index of an id mapped just above. Placed earlier, MappedIndex would
    // return an older index or the fallback.
    colorIdMap.SetAt(3032, MappedIndex(3030));
    colorIdMap.SetAt(3033, MappedIndex(3031));
    colorIdMap.SetAt(3034, MappedIndex(3027));
    MapColor(3035, Hls(A, 0, .55, .2));
    MapColor(3036, Hls(A, 0, -.13, -.15));
    // 3037 and 3038 copy the colours 3015 and 3017 have at this moment, so the scheme colours must
    // already be mapped.
    MapColor(3037, ColorByIndex(3015));
    MapColor(3038, ColorByIndex(3017));
}

void CVzPaintManagerOffice2003::MapThemedTaskPaneColors()
{
    const Scheme scheme = SchemeOf(QueryVisualStyleLevel());
    if (scheme == kSchemeOther) {
        // MapThemedColors has just installed the accent as the face colour, so these blends carry
        // its tint.
        const COLORREF face = ColorByIndex(COLOR_3DFACE), window = ColorByIndex(COLOR_WINDOW);
        MapColor(1021, BlendRgbByPercent(face, window, 50));
        colorIdMap.SetAt(1022, COLOR_3DFACE);
        colorIdMap.SetAt(1023, COLOR_WINDOWTEXT);
        colorIdMap.SetAt(1024, COLOR_WINDOWTEXT);
        const int normal = InstallColor(BlendRgbByPercent(face, window, 39));
        const int special = InstallColor(BlendRgbByPercent(face, window, 70));
        colorIdMap.SetAt(1027, normal);
        colorIdMap.SetAt(1030, normal);
        colorIdMap.SetAt(1028, special);
        colorIdMap.SetAt(1029, special);
    } else {
        // kSchemeOther was handled above, so scheme is 0 to 2 here and stays within the table.
        const TaskPaneColors& colors = kTaskPaneColors[scheme];
        MapColor(1021, RgbHex(colors.top));
        MapColor(1022, RgbHex(colors.bottom));
        const int text = InstallColor(RgbHex(colors.text));
        colorIdMap.SetAt(1023, text);
        colorIdMap.SetAt(1024, text);
        const int normal = InstallColor(RgbHex(colors.normalCaption));
        const int special = InstallColor(RgbHex(colors.specialCaption));
        colorIdMap.SetAt(1027, normal);
        colorIdMap.SetAt(1030, normal);
        colorIdMap.SetAt(1028, special);
        colorIdMap.SetAt(1029, special);
    }
    // Both branches have set 1023 and 1024 by now, so the copies follow whichever ran.
    colorIdMap.SetAt(1025, MappedIndex(1023));
    colorIdMap.SetAt(1026, MappedIndex(1024));
}

// Serves schemes without accents, from system colours and the base mapping. It leaves 2008 and
// 3039 to 3042 alone, which the themed path does map.
void CVzPaintManagerOffice2003::MapPlainColors()
{
    const COLORREF face = ColorByIndex(COLOR_3DFACE), window = ColorByIndex(COLOR_WINDOW),
                   shadow = ColorByIndex(COLOR_3DSHADOW);
    MapColor(3000, BlendRgbByPercent(face, window, 222));
    colorIdMap.SetAt(3001, COLOR_3DFACE);
    MapColor(3010, RGB(255, 255, 255));
    MapColor(3011, Hls(window, 0, -.36, -.8));
    MapColor(3003, Hls(shadow, 0, .2, 0));
    colorIdMap.SetAt(3002, COLOR_WINDOW);
    MapColor(3004, Hls(shadow, 0, .7, .1));
    MapColor(3005, Hls(shadow, 0, -.05, 0));
    const COLORREF hot = ColorByIndex(2003), bar = ColorByIndex(2000);
    // 3006 and 3007 share one tone, and so do 3008 and 3009, where the themed mapping gives four
    // different shades.
    const int light = InstallColor(Hls(hot, 0, .3, 0));
    colorIdMap.SetAt(3006, light);
    colorIdMap.SetAt(3007, light);
    const int lighter = InstallColor(Hls(hot, 0, .6, 0));
    colorIdMap.SetAt(3008, lighter);
    colorIdMap.SetAt(3009, lighter);
    colorIdMap.SetAt(3012, COLOR_WINDOW);
    colorIdMap.SetAt(3013, COLOR_BTNTEXT);
    colorIdMap.SetAt(3014, COLOR_3DSHADOW);
    MapColor(3015, ColorByIndex(2001));
    MapColor(3016, Hls(bar, 0, .4, 0));
    MapColor(3017, Hls(bar, 0, -.04, 0));
    MapColor(3018, BlendRgbByPercent(window, bar, 500));
    // 3019 and 3020 are shades of 3017, and 3044 shares its index, so 3017 has to be mapped before
    // them.
    MapColor(3019, Hls(ColorByIndex(3017), 0, .3, 0));
    MapColor(3020, Hls(ColorByIndex(3017), 0, -.04, 0));
    colorIdMap.SetAt(3043, MappedIndex(3015));
    colorIdMap.SetAt(3044, MappedIndex(3017));
    // All four ids get the colour of 1001, and 3025 and 3026 both get hot, so a gradient within
    // either group shows a single colour.
    for (int id = 3021; id <= 3024; ++id)
        MapColor(id, ColorByIndex(1001));
    MapColor(3025, hot);
    MapColor(3026, hot);
    MapColor(3027, shadow);
    MapColor(3028, ColorByIndex(COLOR_3DLIGHT));
    MapColor(3029, shadow);
    MapColor(3030, ColorByIndex(COLOR_3DHIGHLIGHT));
    MapColor(3031, ColorByIndex(COLOR_3DLIGHT));
    colorIdMap.SetAt(3032, MappedIndex(3030));
    colorIdMap.SetAt(3033, MappedIndex(3031));
    colorIdMap.SetAt(3034, MappedIndex(3027));
    MapColor(3035, ColorByIndex(COLOR_3DHIGHLIGHT));
    MapColor(3036, ColorByIndex(COLOR_3DLIGHT));
    MapColor(3037, ColorByIndex(2001));
    MapColor(3038, BlendRgbByPercent(window, face, 550));
    MapColor(1021, BlendRgbByPercent(face, window, 50));
    MapColor(1022, face);
    colorIdMap.SetAt(1023, COLOR_WINDOWTEXT);
    colorIdMap.SetAt(1024, COLOR_WINDOWTEXT);
    colorIdMap.SetAt(1025, MappedIndex(1023));
    colorIdMap.SetAt(1026, MappedIndex(1024));
    MapColor(1027, BlendRgbByPercent(face, window, 39));
    MapColor(1029, BlendRgbByPercent(face, window, 70));
    // The pairs match those of MapThemedTaskPaneColors: 1028 goes with 1029 and 1030 with 1027.
    // The borrowed ids must be mapped first.
    colorIdMap.SetAt(1028, MappedIndex(1029));
    colorIdMap.SetAt(1030, MappedIndex(1027));
}
