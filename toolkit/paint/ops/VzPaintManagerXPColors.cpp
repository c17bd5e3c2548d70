// The XP theme's colours: the menu background and the colour map of blended system colours.
#include "toolkit/paint/themes/VzPaintManagerXP.h"

#include "toolkit/core/images/VzColorMath.h"

namespace {

constexpr int kXpColorMapLevel = 128;

} // namespace

// Entry 2001 depends on the branch InitColorMap took: the 3D face in high contrast, otherwise the
// window colour on palette screens and a blend of face and window above that.
COLORREF CVzPaintManagerXP::GetMenuBackgroundColor(CObject* pSource, LPARAM lParam) const
{
    return ColorByIndex(2001, pSource, lParam);
}

// The base class fills the map first, so entries set here replace its values for the same ids.
// Exactly one of the two sets is then applied.
void CVzPaintManagerXP::InitColorMap()
{
    m_nColorMapLevel = kXpColorMapLevel;
    CVzPaintManager::InitColorMap();
    if (IsHighContrast())
        MapHighContrastColors();
    else
        MapBlendedColors();
}

void CVzPaintManagerXP::MapHighContrastColors()
{
    const struct
    {
        int id;
        int index;
    } map[] = {{1001, COLOR_HIGHLIGHT},     {2011, COLOR_3DFACE}, {2012, COLOR_3DSHADOW},
               {2007, COLOR_HIGHLIGHTTEXT}, {2000, COLOR_3DFACE}, {2001, COLOR_3DFACE},
               {2002, COLOR_3DSHADOW},      {2006, COLOR_3DFACE}, {2003, COLOR_HIGHLIGHT}};
    for (const auto& entry : map)
        colorIdMap.SetAt(entry.id, entry.index);
    // The map holds colour indices, not colours: a fixed RGB value has to go through InstallColor,
    // while a COLOR_ constant is stored as it is.
    colorIdMap.SetAt(2004, InstallColor(RGB(255, 255, 255)));
    colorIdMap.SetAt(2005, InstallColor(RGB(0, 0, 0)));
    colorIdMap.SetAt(2008, InstallColor(RGB(255, 255, 255)));
    colorIdMap.SetAt(2009, COLOR_3DFACE);
    colorIdMap.SetAt(2010, COLOR_3DFACE);
    colorIdMap.SetAt(2013, COLOR_3DSHADOW);
}

void CVzPaintManagerXP::MapBlendedColors()
{
    // The blends are computed from the system colours of this moment, so they stay as they are
    // until InitColorMap runs again.
    const COLORREF W = ::GetSysColor(COLOR_WINDOW), F = ::GetSysColor(COLOR_BTNFACE),
                   H = ::GetSysColor(COLOR_BTNHIGHLIGHT), S = ::GetSysColor(COLOR_BTNSHADOW),
                   D = ::GetSysColor(COLOR_3DDKSHADOW), T = ::GetSysColor(COLOR_BTNTEXT),
                   HL = ::GetSysColor(COLOR_HIGHLIGHT);
    COLORREF c, o, l, d, t, h, m, f, u, secondText;
    // At palette depth each value is a plain system colour, since a blend may have no exact match
    // among the few colours available.
    if (stat_GetScreenBitsPerPixel() <= kPaletteScreenMaxBits) {
        c = W;
        d = F;
        l = F;
        m = o = t = u = f = S;
        h = T;
        secondText = H;
    } else {
        c = BlendRgbByPercent(F, W, 143);
        o = BlendRgbByPercent(F, S, 90);
        l = BlendRgbByPercent(W, F, 165);
        d = BlendRgbByPercent(HL, W, 30);
        t = BlendRgbByPercent(HL, W, 50);
        h = HL;
        m = BlendRgbByPercent(S, W, 70);
        f = BlendRgbByPercent(S, W, 50);
        // One part dark shadow to three parts shadow, per channel: 64 and 160 give (64 + 480) / 4
        // = 136. The sums are made in int, so they cannot overflow a byte.
        u = RGB((GetRValue(D) + 3 * GetRValue(S)) / 4, (GetGValue(D) + 3 * GetGValue(S)) / 4,
                (GetBValue(D) + 3 * GetBValue(S)) / 4);
        secondText = RGB(0, 0, 0);
    }
    colorIdMap.SetAt(1000, InstallColor(l));
    colorIdMap.SetAt(1001, InstallColor(d));
    colorIdMap.SetAt(1002, COLOR_3DFACE);
    // Installed once and shared by the twelve ids from 1003 to 1014.
    const int edge = InstallColor(u);
    for (int id = 1003; id <= 1014; ++id)
        colorIdMap.SetAt(id, edge);
    colorIdMap.SetAt(1015, COLOR_WINDOWTEXT);
    // Entries 1016 and 1019 share this index; the menu code takes 1019 as the text colour of a
    // selected item.
    const int secondTextIndex = InstallColor(secondText);
    colorIdMap.SetAt(1016, secondTextIndex);
    colorIdMap.SetAt(2011, COLOR_3DFACE);
    colorIdMap.SetAt(2012, InstallColor(m));
    colorIdMap.SetAt(2007, COLOR_HIGHLIGHTTEXT);
    colorIdMap.SetAt(2000, InstallColor(l));
    colorIdMap.SetAt(2001, InstallColor(c));
    colorIdMap.SetAt(2002, InstallColor(m));
    colorIdMap.SetAt(2006, InstallColor(o));
    colorIdMap.SetAt(1017, COLOR_GRAYTEXT);
    colorIdMap.SetAt(1018, COLOR_WINDOWTEXT);
    colorIdMap.SetAt(1019, secondTextIndex);
    colorIdMap.SetAt(1020, COLOR_GRAYTEXT);
    colorIdMap.SetAt(2003, InstallColor(t));
    colorIdMap.SetAt(2004, InstallColor(h));
    colorIdMap.SetAt(2005, InstallColor(h));
    colorIdMap.SetAt(2008, InstallColor(BlendRgbByPercent(T, S, 20)));
    colorIdMap.SetAt(2009, InstallColor(c));
    // Reads back entry 1000, so this must come after that entry has been set; the result is the
    // colour in l.
    colorIdMap.SetAt(2010, InstallColor(ColorByIndex(1000)));
    colorIdMap.SetAt(2013, InstallColor(f));
    colorIdMap.SetAt(1021, InstallColor(c));
    colorIdMap.SetAt(1022, InstallColor(c));
    for (int id = 1023; id <= 1026; ++id)
        colorIdMap.SetAt(id, COLOR_WINDOWTEXT);
}
