// The colour table, the extended colour ids and the twelve derived brushes of the base theme.
#include "toolkit/paint/VzPaintManager.h"

#include "toolkit/core/images/VzColorMath.h"

namespace {

struct ColorIdRange
{
    int firstId;
    int lastId;
    int tableIndex;
};

constexpr ColorIdRange kBaseColorMap[] = {
    {1000, 1002, COLOR_3DFACE},        {1003, 1005, COLOR_3DLIGHT},    {1006, 1008, COLOR_3DHIGHLIGHT},
    {1009, 1011, COLOR_3DSHADOW},      {1012, 1014, COLOR_3DDKSHADOW}, {1015, 1016, COLOR_WINDOWTEXT},
    {1017, 1017, COLOR_GRAYTEXT},      {1018, 1018, COLOR_WINDOWTEXT}, {1019, 1019, COLOR_HIGHLIGHTTEXT},
    {1020, 1020, COLOR_GRAYTEXT},      {1021, 1022, COLOR_WINDOW},     {1023, 1024, COLOR_WINDOWTEXT},
    {1025, 1026, COLOR_HIGHLIGHTTEXT}, {1027, 1027, COLOR_3DFACE},     {1028, 1028, COLOR_HIGHLIGHT},
    {1029, 1029, COLOR_3DFACE},        {1030, 1030, COLOR_HIGHLIGHT},  {1031, 1031, COLOR_WINDOW},
    {1032, 1033, COLOR_3DSHADOW},
};

// Per channel a + (b - a) * k / n; halves truncate, the other fractions round as MulDiv does.
COLORREF MoveToward(COLORREF from, COLORREF to, int k, int n)
{
    auto channel = [k, n](int a, int b) { return n == 2 ? a + (b - a) / 2 : a + ::MulDiv(b - a, k, n); };
    return RGB(channel(GetRValue(from), GetRValue(to)), channel(GetGValue(from), GetGValue(to)),
               channel(GetBValue(from), GetBValue(to)));
}

} // namespace

COLORREF CVzPaintManager::ColorByIndex(int nIndex, CObject* pSource, LPARAM lParam) const
{
    if (nIndex >= kFirstExtendedColorId) {
        int mapped = kFallbackColorIndex;
        nIndex = colorIdMap.Lookup(nIndex, mapped) ? mapped : kFallbackColorIndex;
    }
    if (nIndex < 0 || nIndex >= colorTable.GetSize())
        nIndex = kFallbackColorIndex;
    // Before the first install the table is empty: answer the system colour itself.
    if (nIndex >= colorTable.GetSize())
        return ::GetSysColor(nIndex);
    return colorTable[nIndex];
}

HBRUSH CVzPaintManager::BrushByIndex(int nIndex) const
{
    if (nIndex < 0 || nIndex >= brushTable.GetSize())
        nIndex = kFallbackColorIndex;
    if (nIndex >= brushTable.GetSize())
        return ::GetSysColorBrush(nIndex);
    return brushTable[nIndex];
}

int CVzPaintManager::InstallColor(COLORREF color, int nIndex)
{
    if (nIndex >= 0 && nIndex < colorTable.GetSize()) {
        colorTable[nIndex] = color;
        return nIndex;
    }
    return int(colorTable.Add(color));
}

COLORREF CVzPaintManager::GetMenuBackgroundColor(CObject* pSource, LPARAM lParam) const
{
    return ColorByIndex(1000, pSource, lParam);
}

COLORREF CVzPaintManager::GetAccentShadowColor() const
{
    return COLORREF(-1);
}

void CVzPaintManager::InitColorMap()
{
    colorIdMap.RemoveAll();
    // Derived colours are appended by every map run; dropping the previous run's copies keeps the table
    // from growing on each system change (only the map's latest entries are ever asked for).
    if (colorTable.GetSize() > kSystemColorCount)
        colorTable.SetSize(kSystemColorCount);
    for (const ColorIdRange& range : kBaseColorMap)
        for (int id = range.firstId; id <= range.lastId; ++id)
            colorIdMap.SetAt(id, range.tableIndex);
}

void CVzPaintManager::RebuildBrush(CBrush& brush, COLORREF solid, HBITMAP pattern, bool bPatterned)
{
    brush.DeleteObject();
    if (!bPatterned) {
        brush.CreateSolidBrush(solid);
        return;
    }
    // A checker that could not be made, or a failed brush, leaves the brush empty: it paints nothing.
    if (!pattern)
        return;
    HBRUSH hBrush = ::CreatePatternBrush(pattern);
    ::DeleteObject(pattern);
    if (hBrush)
        brush.Attach(hBrush);
}

void CVzPaintManager::InitDerivedColorsAndBrushes()
{
    const COLORREF F = ColorByIndex(COLOR_3DFACE), H = ColorByIndex(COLOR_3DHIGHLIGHT),
                   S = ColorByIndex(COLOR_3DSHADOW), D = ColorByIndex(COLOR_3DDKSHADOW);
    const COLORREF f = ::GetSysColor(COLOR_3DFACE), h = ::GetSysColor(COLOR_3DHIGHLIGHT),
                   s = ::GetSysColor(COLOR_3DSHADOW), d = ::GetSysColor(COLOR_3DDKSHADOW);
    const bool deep = stat_GetScreenBitsPerPixel() > kPaletteScreenMaxBits;
    struct Recipe
    {
        CBrush& brush;
        COLORREF from, to;
        int k, n;
        COLORREF pattern1, pattern2, pattern3;
        // Rows and columns with this bit set take pattern colour 3 (0: a plain checkerboard).
        int holeMask;
    };
    const Recipe recipes[] = {
        {brushLightFace, F, H, 1, 2, F, H, 0, 0},     {brushLightFaceSys, f, h, 1, 2, f, h, 0, 0},
        {brushLightShadow, S, F, 1, 2, S, F, 0, 0},   {brushLightShadowSys, s, f, 1, 2, s, f, 0, 0},
        {brushLighterFace, F, H, 3, 5, F, H, H, 1},   {brushLighterFaceSys, f, h, 3, 5, f, h, h, 1},
        {brushLighterShadow, S, F, 2, 5, F, S, S, 1}, {brushLighterShadowSys, s, f, 2, 5, f, s, s, 1},
        {brushLightestFace, F, H, 4, 5, F, H, H, 2},  {brushLightestFaceSys, f, h, 4, 5, f, h, h, 2},
        {brushDarkShadow, S, F, 1, 5, D, S, 0, 0},    {brushDarkShadowSys, s, f, 1, 5, d, s, 0, 0},
    };
    for (const Recipe& recipe : recipes) {
        if (deep)
            RebuildBrush(recipe.brush, MoveToward(recipe.from, recipe.to, recipe.k, recipe.n), nullptr,
                         false);
        else
            RebuildBrush(recipe.brush, 0,
                         stat_CreateCheckerBitmap(recipe.pattern1, recipe.pattern2, 1, 1, recipe.holeMask,
                                                  recipe.holeMask, recipe.pattern3),
                         true);
    }
}
