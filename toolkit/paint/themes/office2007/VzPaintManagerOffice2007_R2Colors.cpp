// The second-release Office 2007 variants' colour maps.
#include "toolkit/paint/themes/office2007/VzPaintManagerOffice2007_R2.h"

#include "toolkit/paint/themes/VzRgbHex.h"

// Gives three skins their colours by id. Each InitColorMap override runs the shared base version
// first, then hands a local table of id and colour pairs to InstallVariantColors. The three tables
// list the same 48 ids in the same order, so they can be compared row by row, and an id added to
// one needs a decision for the other two. Ids 16, 1017, 2004, 3002, 3021 to 3026 and 3032 have one
// colour in all three tables, so a change to such a shared colour has to be made three times.
void CVzPaintManagerOffice2007_R2_LunaBlue::InitColorMap()
{
    // The base map has to be in place before the variant's colours are installed; called
    // afterwards, the base version could put its own colours back over them.
    CVzPaintManagerOffice2007_Impl::InitColorMap();
    // Neighbouring ids often repeat a colour on purpose: 3000 and 3001 are equal here, as are 3015
    // to 3017 and 3018 to 3020. Other variants split some of these groups, so they stay separate
    // entries.
    const ColorEntry colors[] = {
        {16, RgbHex(0x8D8D8D)},   {1001, RgbHex(0xFFE7A2)},   {1017, RgbHex(0x8D8D8D)},
        {1031, RgbHex(0x15428B)}, {1032, RgbHex(0x6593CF)},   {1033, RgbHex(0x6593CF)},
        {2004, RgbHex(0xFFBD69)}, {2008, RgbHex(0x6593CF)},   {2009, RgbHex(0xC2DCFF)},
        {2010, RgbHex(0xC2DCFF)}, {3000, RgbHex(0xBFDBFF)},   {3001, RgbHex(0xBFDBFF)},
        {3002, RgbHex(0xFFFFFF)}, {3003, RgbHex(0x6F9DD9)},   {3004, RgbHex(0xD7E8FF)},
        {3005, RgbHex(0x6F9DD9)}, {3010, RgbHex(0xFFFFFF)},   {3011, RgbHex(0x9AC6FF)},
        {3015, RgbHex(0xE9EEEE)}, {3016, RgbHex(0xE9EEEE)},   {3017, RgbHex(0xE9EEEE)},
        {3018, RgbHex(0xD7E3EA)}, {3019, RgbHex(0xD7E3EA)},   {3020, RgbHex(0xD7E3EA)},
        {3021, RgbHex(0xFFF5CC)}, {3022, RgbHex(0xFFDB75)},   {3023, RgbHex(0xFFF5CC)},
        {3024, RgbHex(0xFFDB75)}, {3025, RgbHex(0xFC973D)},   {3026, RgbHex(0xFFB85E)},
        {3027, RgbHex(0x6593CF)}, {3028, RgbHex(0xE3EFFF)},   {3029, RgbHex(0xAFD2FF)},
        {3030, RgbHex(0xE2EFFF)}, {3031, RGB(214, 232, 255)}, {3032, RgbHex(0xFFFFFF)},
        {3033, RgbHex(0xE3EFFF)}, {3034, RgbHex(0xADD1FF)},   {3035, RgbHex(0xD8E9FF)},
        {3036, RgbHex(0xD8E9FF)}, {3037, RgbHex(0xE7EFFF)},   {3038, RgbHex(0x8CB6EF)},
        {3039, RgbHex(0xE3EFFF)}, {3040, RgbHex(0xE3EFFF)},   {3041, RgbHex(0xA7CDFF)},
        {3042, RgbHex(0x6F9DD9)}, {3043, RgbHex(0xE3EFFE)},   {3044, RgbHex(0x83B0EC)}};
    // The count comes from the array itself, 48 here, so rows can be added or removed without
    // touching this call. The array is local, and its address is valid only until this function
    // returns.
    InstallVariantColors(colors, std::size(colors));
}

void CVzPaintManagerOffice2007_R2_Obsidian::InitColorMap()
{
    CVzPaintManagerOffice2007_Impl::InitColorMap();
    // Ids 3018, 3019 and 3020 have three different greys here, where the blue table repeats one
    // colour.
    const ColorEntry colors[] = {
        {16, RgbHex(0x8D8D8D)},   {1001, RgbHex(0xFFE7A2)}, {1017, RgbHex(0x8D8D8D)},
        {1031, RgbHex(0x000000)}, {1032, RgbHex(0x848484)}, {1033, RgbHex(0x848484)},
        {2004, RgbHex(0xFFBD69)}, {2008, RgbHex(0x9199A4)}, {2009, RgbHex(0x73828C)},
        {2010, RgbHex(0x73828C)}, {3000, RgbHex(0x535353)}, {3001, RgbHex(0x535353)},
        {3002, RgbHex(0xFFFFFF)}, {3003, RgbHex(0x373C43)}, {3004, RgbHex(0xB2B7BF)},
        {3005, RgbHex(0x4C535C)}, {3010, RgbHex(0xDDE0E3)}, {3011, RgbHex(0x9199A4)},
        {3015, RgbHex(0xEFEFEF)}, {3016, RgbHex(0xEFEFEF)}, {3017, RgbHex(0xEFEFEF)},
        {3018, RgbHex(0xD2D5DA)}, {3019, RgbHex(0xBBC0C7)}, {3020, RgbHex(0xC5C9CF)},
        {3021, RgbHex(0xFFF5CC)}, {3022, RgbHex(0xFFDB75)}, {3023, RgbHex(0xFFF5CC)},
        {3024, RgbHex(0xFFDB75)}, {3025, RgbHex(0xFC973D)}, {3026, RgbHex(0xFFB85E)},
        {3027, RgbHex(0x4C535C)}, {3028, RgbHex(0xF0F1F2)}, {3029, RgbHex(0xBDC2C9)},
        {3030, RgbHex(0xF0F1F2)}, {3031, RgbHex(0xDDE0E3)}, {3032, RgbHex(0xFFFFFF)},
        {3033, RgbHex(0xE8EAEC)}, {3034, RgbHex(0xC7CBD1)}, {3035, RgbHex(0xDFE2E5)},
        {3036, RgbHex(0xE1E3E6)}, {3037, RgbHex(0x949AA5)}, {3038, RgbHex(0x636D7B)},
        {3039, RgbHex(0xCDD0D5)}, {3040, RgbHex(0xBBC0C6)}, {3041, RgbHex(0x8A939D)},
        {3042, RgbHex(0x4C535C)}, {3043, RgbHex(0x9199A4)}, {3044, RgbHex(0x616A76)}};
    InstallVariantColors(colors, std::size(colors));
}

void CVzPaintManagerOffice2007_R2_Silver::InitColorMap()
{
    CVzPaintManagerOffice2007_Impl::InitColorMap();
    // Ids 3000 and 3001 differ here, unlike in the other two tables, while 3035 and 3036 match the
    // Obsidian values.
    const ColorEntry colors[] = {
        {16, RgbHex(0x8D8D8D)},   {1001, RgbHex(0xFFEEC2)},   {1017, RgbHex(0x8D8D8D)},
        {1031, RgbHex(0x15428B)}, {1032, RGB(169, 177, 184)}, {1033, RGB(169, 177, 184)},
        {2004, RgbHex(0xFFBD69)}, {2008, RgbHex(0x7C7C94)},   {2009, RgbHex(0xDBDAE4)},
        {2010, RgbHex(0xDBDAE4)}, {3000, RgbHex(0xF3F3F7)},   {3001, RgbHex(0xD7D7E5)},
        {3002, RgbHex(0xFFFFFF)}, {3003, RgbHex(0x545475)},   {3004, RgbHex(0xB3B2C8)},
        {3005, RgbHex(0x767492)}, {3010, RgbHex(0xFFFFFF)},   {3011, RgbHex(0x6E6D8F)},
        {3015, RgbHex(0xEFEFEF)}, {3016, RgbHex(0xEFEFEF)},   {3017, RgbHex(0xEFEFEF)},
        {3018, RgbHex(0xD7D7E2)}, {3019, RgbHex(0xB8B9CA)},   {3020, RgbHex(0x807E9E)},
        {3021, RgbHex(0xFFF5CC)}, {3022, RgbHex(0xFFDB75)},   {3023, RgbHex(0xFFF5CC)},
        {3024, RgbHex(0xFFDB75)}, {3025, RgbHex(0xFC973D)},   {3026, RgbHex(0xFFB85E)},
        {3027, RgbHex(0x6F7074)}, {3028, RgbHex(0xF6F7F8)},   {3029, RgbHex(0xDADFE7)},
        {3030, RgbHex(0xF3F5F5)}, {3031, RgbHex(0xD5DBE7)},   {3032, RgbHex(0xFFFFFF)},
        {3033, RgbHex(0xE7EAEE)}, {3034, RgbHex(0xC5C7C7)},   {3035, RgbHex(0xDFE2E5)},
        {3036, RgbHex(0xE1E3E6)}, {3037, RgbHex(0xF9F9FF)},   {3038, RgbHex(0x9F9DB9)},
        {3039, RgbHex(0xF3F4FA)}, {3040, RgbHex(0xE1E2EC)},   {3041, RgbHex(0x8682A6)},
        {3042, RgbHex(0x7C7C94)}, {3043, RgbHex(0xE8E9F1)},   {3044, RgbHex(0xACAAC2)}};
    InstallVariantColors(colors, std::size(colors));
}
