// The first-release Office 2007 variant's colour map.
#include "toolkit/paint/themes/office2007/VzPaintManagerOffice2007_R1.h"

#include "toolkit/paint/themes/VzRgbHex.h"

// Builds the variant's colour map by letting the base class set up its own map and then installing
// a table of id and colour pairs. Two of the pairs read m_clrThemeAccentFirst, which the
// constructor sets in LoadFrameAndCaption, so this method must run after that.
void CVzPaintManagerOffice2007_R1::InitColorMap()
{
    CVzPaintManagerOffice2007_Impl::InitColorMap();
    // Entries 3000 and 3001 follow the accent member, which the constructor sets to 0xCDCDCD; the
    // others are fixed. A changed accent reaches the map only when this method runs again.
    const ColorEntry colors[] = {
        {16, RgbHex(0x8D8D8D)},   {1017, RgbHex(0x8D8D8D)},      {1031, RgbHex(0x333333)},
        {1032, RgbHex(0x8C8C8C)}, {1033, RgbHex(0x8C8C8C)},      {2004, RgbHex(0x53607D)},
        {2008, RgbHex(0x53607D)}, {3000, m_clrThemeAccentFirst}, {3001, m_clrThemeAccentFirst},
        {3002, RgbHex(0xFFFFFF)}, {3003, RgbHex(0x828792)},      {3004, RgbHex(0xB2B7BF)},
        {3005, RgbHex(0x4C535C)}, {3010, RgbHex(0xFFFFFF)},      {3011, RgbHex(0x828792)},
        {3015, RgbHex(0xEFEFEF)}, {3016, RgbHex(0xEFEFEF)},      {3017, RgbHex(0xEFEFEF)},
        {3018, RgbHex(0xF2F2F2)}, {3019, RgbHex(0xE0E0E0)},      {3020, RgbHex(0xBABABA)},
        {3021, RgbHex(0xFFF7CE)}, {3022, RgbHex(0xFFDB73)},      {3023, RgbHex(0xFF9639)},
        {3024, RgbHex(0xFFBA5A)}, {3025, RgbHex(0xFF9639)},      {3026, RgbHex(0xFFBA5A)},
        {3027, RgbHex(0x778299)}, {3028, RgbHex(0xF0F1F2)},      {3029, RgbHex(0xBDC2C9)},
        {3030, RgbHex(0xF0F1F2)}, {3031, RgbHex(0xDDE0E3)},      {3032, RgbHex(0xFFFFFF)},
        {3033, RgbHex(0xE8EAEC)}, {3034, RgbHex(0xC7CBD1)},      {3035, RgbHex(0xDFE2E5)},
        {3036, RgbHex(0xE1E3E6)}, {3037, RgbHex(0xF2F2F2)},      {3038, RgbHex(0xBABABA)},
        {3039, RgbHex(0xF2F2F2)}, {3040, RgbHex(0xE0E0E0)},      {3041, RgbHex(0xBABABA)},
        {3042, RgbHex(0x53607D)}, {3043, RgbHex(0xEFEFEF)},      {3044, RgbHex(0xEFEFEF)}};
    // The count comes from the array itself, so a row can be added without changing a number.
    InstallVariantColors(colors, std::size(colors));
}
