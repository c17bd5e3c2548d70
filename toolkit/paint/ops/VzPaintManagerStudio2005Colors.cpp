// The Studio 2005 theme's colours: its accent colours, the colour map over the Office 2003 one and the
// plain tab-window item colours.
#include "toolkit/paint/themes/VzPaintManagerStudio2005.h"

#include "toolkit/core/images/VzColorMath.h"
#include "toolkit/paint/themes/VzRgbHex.h"

namespace {

// Written as 0xRRGGBB; RgbHex turns them into COLORREF, which keeps red in its low byte.
constexpr COLORREF kStudioAccent = RgbHex(0xE1E1D2);
constexpr COLORREF kStudioSecondOlive = RgbHex(0x93A070);
constexpr COLORREF kStudioSecond = RgbHex(0x316AC5);

// The arguments run hue, lightness, saturation. The calls in this file leave hue at 0, and a
// negative lightness darkens.
COLORREF Hls(COLORREF color, double hue, double lightness, double saturation)
{
    return AdjustRgbByHls(color, hue, lightness, saturation);
}

bool IsAeroLevel(int nLevel)
{
    return nLevel == 5 || nLevel == 6;
}

} // namespace

// The qualified call goes straight to the root manager, bypassing whatever an intermediate theme
// does with these colours.
void CVzPaintManagerStudio2005::GetOneNoteTabItemColors(bool bSelected, bool bHover, bool bEnabled,
                                                        COLORREF& clrBackground, COLORREF& clrBorder,
                                                        COLORREF& clrGradientStart, COLORREF& clrGradientEnd,
                                                        COLORREF& clrText)
{
    // The Studio look keeps the classic item colours in every contrast.
    CVzPaintManager::GetOneNoteTabItemColors(bSelected, bHover, bEnabled, clrBackground, clrBorder,
                                             clrGradientStart, clrGradientEnd, clrText);
}

bool CVzPaintManagerStudio2005::GetThemeAccentColors(COLORREF* pFirst, COLORREF* pSecond) const
{
    const int level = QueryVisualStyleLevel();
    // Level 3 and levels outside 1 to 6 have no Studio accents and take the Office 2003 answer,
    // whose result InitColorMap tests. In the part below either out pointer may be null.
    if (!IsThemedColorScheme() || level < 1 || level > 6 || level == 3)
        return CVzPaintManagerOffice2003::GetThemeAccentColors(pFirst, pSecond);
    if (pFirst)
        *pFirst = kStudioAccent;
    if (pSecond)
        *pSecond = level == 2 ? kStudioSecondOlive : kStudioSecond;
    return true;
}

void CVzPaintManagerStudio2005::InitColorMap()
{
    // The inherited map is filled first so that the calls below can overwrite single ids; where an
    // id is written twice, the last write counts.
    CVzPaintManagerOffice2003::InitColorMap();
    // Screens of low colour depth keep the inherited map as it is, task pane ids included.
    if (stat_GetScreenBitsPerPixel() <= kPaletteScreenMaxBits)
        return;
    const int level = QueryVisualStyleLevel();
    COLORREF accent = 0, second = 0;
    // The accents are fetched only for a themed scheme. Level 3 gets them from Office 2003 and
    // skips MapThemedColors, but still passes through MapStudioColors, which has fixed colours for
    // it.
    const bool themed = IsThemedColorScheme() && GetThemeAccentColors(&accent, &second);
    if (themed && level != 3)
        MapThemedColors(accent, second, level);
    if (themed) {
        MapStudioColors(accent, level);
    } else {
        colorIdMap.SetAt(4000, COLOR_INACTIVECAPTION);
        colorIdMap.SetAt(4001, COLOR_ACTIVECAPTION);
        colorIdMap.SetAt(4002, COLOR_ACTIVECAPTION);
    }
    // Comes last because it reads the face and shadow entries that MapThemedColors may have
    // replaced.
    MapTaskPaneColors();
}

void CVzPaintManagerStudio2005::MapThemedColors(COLORREF A, COLORREF B, int nLevel)
{
    // MapColor gives an id a colour value, while colorIdMap.SetAt points it at an existing table
    // index, so that several ids can share an entry or follow a system colour.
    const COLORREF r = LightenedAccent(A), c3 = DarkenedAccent(A), c6 = MutedAccent(A), p = Hls(B, 0, .7, 0),
                   q = Hls(B, 0, .5, 0);
    MapColor(1000, A);
    MapColor(1001, p);
    colorIdMap.SetAt(1002, COLOR_3DFACE);
    // The shadow edges 1009 to 1011 keep the Office 2003 map's colour.
    const int edge = InstallColor(r);
    for (int id = 1003; id <= 1014; ++id)
        if (id < 1009 || id > 1011)
            colorIdMap.SetAt(id, edge);
    colorIdMap.SetAt(1015, COLOR_WINDOWTEXT);
    colorIdMap.SetAt(1016, COLOR_WINDOWTEXT);
    colorIdMap.SetAt(1017, COLOR_GRAYTEXT);
    colorIdMap.SetAt(2011, COLOR_3DFACE);
    MapColor(2012, c3);
    colorIdMap.SetAt(2007, COLOR_BTNTEXT);
    MapColor(2000, A);
    MapColor(2001, r);
    MapColor(2002, c3);
    MapColor(2003, q);
    MapColor(2004, B);
    MapColor(2005, B);
    MapColor(2006, c6);
    MapColor(2010, A);

    const struct
    {
        int id;
        COLORREF color;
    } accents[] = {
        {3000, Hls(A, 0, .8, 0)},
        {3001, Hls(A, 0, .15, 0)},
        {3010, Hls(A, 0, .98, 0)},
        {3011, Hls(A, 0, -.4, 0)},
        {3003, Hls(A, 0, -.2, 0)},
        {3002, Hls(A, 0, .95, 0)},
        {3004, Hls(A, 0, .6, 0)},
        {3005, Hls(A, 0, -.4, -.4)},
        {3006, p},
        {3007, p},
        {3008, q},
        {3009, q},
        {3012, Hls(A, 0, .97, 0)},
        {3013, Hls(A, 0, -.97, 0)},
    };
    for (const auto& entry : accents)
        MapColor(entry.id, entry.color);
    colorIdMap.SetAt(3014, COLOR_3DSHADOW);

    const bool aero = IsAeroLevel(nLevel);
    const bool fixed = nLevel == 1 || nLevel == 2 || nLevel == 4;
    // Must follow the loop above, because it overwrites four ids that the accent table has just
    // set.
    if (aero) {
        MapColor(3004, RgbHex(0xECECEC));
        MapColor(3005, RgbHex(0xA0A0A0));
        MapColor(3000, RgbHex(0xFBFBFB));
        MapColor(3001, RgbHex(0xF0F0F0));
    }
    // Reads back id 2000, which was mapped to A earlier in this method, so that mapping has to
    // stay above this line.
    const COLORREF bar = ColorByIndex(2000);
    const struct
    {
        int id;
        DWORD fixedColor;
        DWORD aeroColor;
        COLORREF derived;
    } schemes[] = {
        {3039, 0xFAF9F5, 0xFBFBFB, Hls(A, 0, .75, .15)},   {3040, 0xEBE7E0, 0xF4F4F4, Hls(A, 0, .65, .15)},
        {3041, 0xB4B699, 0xF2F2F2, Hls(A, 0, -.22, -.25)}, {3042, 0xA3A37C, 0xF2F2F2, Hls(A, 0, -.6, 0)},
        {3015, 0xFCFCF9, 0xFCFCFC, Hls(A, 0, .98, 0)},
    };
    // At level 2 id 3041 becomes 0xB4B699, at level 5 0xF2F2F2, and at a level in neither group
    // the accent with lightness lowered by .22 and saturation by .25.
    for (const auto& entry : schemes)
        MapColor(entry.id, fixed ? RgbHex(entry.fixedColor) : aero ? RgbHex(entry.aeroColor) : entry.derived);
    // The derived column takes 3016 and 3019 from the colours it gives 3017 and 3020.
    const COLORREF x = Hls(bar, 0, -.2, -.1), y = Hls(bar, 0, -.4, -.1);
    MapColor(3016, fixed ? RgbHex(0xF6F4EC) : aero ? RgbHex(0xF8F8F8) : Hls(x, 0, .55, 0));
    MapColor(3017, fixed ? RgbHex(0xBABAA0) : aero ? RgbHex(0xF1F1F1) : x);
    MapColor(3018, fixed ? RgbHex(0xF5F5F1) : aero ? Hls(RgbHex(0xFCFCFC), 0, -.1, 0) : Hls(A, 0, .98, 0));
    MapColor(3019, fixed ? RgbHex(0xDEDED1) : aero ? Hls(RgbHex(0xF8F8F8), 0, -.1, 0) : Hls(y, 0, .55, 0));
    MapColor(3020, fixed ? RgbHex(0xA5A57F) : aero ? Hls(RgbHex(0xF1F1F1), 0, -.1, 0) : y);
    // This id and the next two have no Aero value of their own: levels 5 and 6 take the derived
    // colour.
    MapColor(2008, fixed ? RgbHex(0x8A867A) : Hls(A, 0, -.5, 0));
    MapColor(3043, fixed ? RgbHex(0xFBFBF9) : Hls(A, 0, .98, 0));
    MapColor(3044, fixed ? RgbHex(0xF7F5EF) : Hls(bar, 0, -.2, -.1));

    MapColor(3021, p);
    MapColor(3022, p);
    for (int id = 3023; id <= 3026; ++id)
        MapColor(id, q);
    MapPanelColors(A);
    SetPushButtonGradientIds(3021);
    m_nIdAccentDark = 3005;

    // The second argument makes InstallColor replace the entry at that index. Ids pointed at
    // COLOR_3DFACE above, such as 1002 and 2011, therefore show A, and so do later reads of that
    // index.
    InstallColor(A, COLOR_3DFACE);
    InstallColor(Hls(A, 0, .1, 0), COLOR_3DLIGHT);
    InstallColor(Hls(A, 0, .95, 0), COLOR_3DHIGHLIGHT);
    InstallColor(Hls(A, 0, -.3, -.5), COLOR_3DSHADOW);
    InstallColor(Hls(A, 0, -.7, -.5), COLOR_3DDKSHADOW);
}

void CVzPaintManagerStudio2005::MapStudioColors(COLORREF A, int nLevel)
{
    struct
    {
        DWORD light, active, activeDark;
    } constexpr kLuna = {0xCCC7BA, 0x3B80ED, 0x316AC5}, kOlive = {0xCCC7BA, 0xB6C392, 0x91A075},
                kSilver = {0xF0F0F5, 0xD3D4DD, 0xA6A5BF};
    // Levels 1 to 4 ignore the accent: 2 takes kOlive, 3 takes kSilver, 1 and 4 share kLuna. Other
    // levels get tints of the accent.
    if (nLevel == 1 || nLevel == 4 || nLevel == 2 || nLevel == 3) {
        const auto& colors = nLevel == 2 ? kOlive : nLevel == 3 ? kSilver : kLuna;
        MapColor(4000, RgbHex(colors.light));
        MapColor(4001, RgbHex(colors.active));
        MapColor(4002, RgbHex(colors.activeDark));
        return;
    }
    MapColor(4000, Hls(A, 0, .8, 0));
    MapColor(4001, Hls(A, 0, .4, 0));
    MapColor(4002, Hls(A, 0, -.15, 0));
}

void CVzPaintManagerStudio2005::MapTaskPaneColors()
{
    // Read through the table, so a face or shadow installed by the theme is blended instead of the
    // system's own.
    const COLORREF face = ColorByIndex(COLOR_3DFACE), window = ColorByIndex(COLOR_WINDOW),
                   shadow = ColorByIndex(COLOR_3DSHADOW);
    MapColor(1021, BlendRgbByPercent(face, window, 50));
    MapColor(1022, BlendRgbByPercent(shadow, window, 60));
    MapColor(1023, ColorByIndex(COLOR_WINDOWTEXT));
    MapColor(1024, ColorByIndex(COLOR_WINDOWTEXT));
    // MappedIndex reads a mapping that must already be there, so 1023 and 1024 are mapped before
    // 1025 and 1026, and 1029 before 1028.
    colorIdMap.SetAt(1025, MappedIndex(1023));
    colorIdMap.SetAt(1026, MappedIndex(1024));
    MapColor(1027, BlendRgbByPercent(face, window, 39));
    MapColor(1029, BlendRgbByPercent(shadow, window, 60));
    colorIdMap.SetAt(1028, MappedIndex(1029));
    colorIdMap.SetAt(1030, MappedIndex(1027));
}
