// The Office 2010 variants' colour maps: the shared skinned map, the colours all four install, then
// each variant's own (the accent, frame and gradient colours that differ).
#include "toolkit/paint/themes/office2010/VzPaintManagerOffice2010.h"

#include "toolkit/paint/themes/VzRgbHex.h"

#include <vector>

// Builds the colour map of each variant in layers, so that a variant lists just the entries in
// which it differs. A variant's InitColorMap passes its own short table to
// InstallOffice2010Colors, which first runs the Office 2007 initialisation, then joins the shared
// table and the variant's table and installs both in one call. The four variant tables hold the
// same eleven ids, none of which is in the shared table, so a new id belongs either in the shared
// table or in all four of the others.
void CVzPaintManagerOffice2010_Impl::InstallOffice2010Colors(const ColorEntry* own, size_t count)
{
    // The qualified name bypasses virtual dispatch. A plain InitColorMap() would land in the
    // variant's override, which calls this method again, and the recursion would not end.
    CVzPaintManagerOffice2007_Impl::InitColorMap();
    const ColorEntry shared[] = {
        {7, RgbHex(0x393C3F)},      {16, RgbHex(0x8D8D8D)},     {1001, RgbHex(0xDCE2E8)},
        {1015, RgbHex(0x393C3F)},   {1016, RgbHex(0x393C3F)},   {1017, RgbHex(0x8D8D8D)},
        {1018, RgbHex(0x393C3F)},   {1019, RgbHex(0x393C3F)},   {1031, RgbHex(0x656D75)},
        {1032, RGB(169, 177, 184)}, {1033, RGB(169, 169, 169)}, {2004, RgbHex(0xFFBD69)},
        {2008, RgbHex(0xA7ABB0)},   {2009, RgbHex(0xDBDAE4)},   {2010, RgbHex(0xDBDAE4)},
        {3002, RgbHex(0xFFFFFF)},   {3015, RgbHex(0xFFFFFF)},   {3016, RgbHex(0xFFFFFF)},
        {3017, RgbHex(0xFFFFFF)},   {3018, RgbHex(0xE6E6E6)},   {3019, RgbHex(0xE6E6E6)},
        {3020, RgbHex(0xE6E6E6)},   {3021, RgbHex(0xFFF5CC)},   {3022, RgbHex(0xFFDB75)},
        {3023, RgbHex(0xFFF5CC)},   {3024, RgbHex(0xFFDB75)},   {3025, RgbHex(0xFC973D)},
        {3026, RgbHex(0xFFB85E)},   {3027, RgbHex(0xA2A6AB)},   {3028, RgbHex(0xF6F7F8)},
        {3029, RgbHex(0xDADFE7)},   {3030, RGB(169, 193, 222)}, {3031, RGB(169, 193, 222)},
        {3032, RGB(169, 193, 222)}, {3033, RGB(169, 193, 222)}, {3034, RGB(169, 193, 222)},
        {3035, RgbHex(0xDFE2E5)},   {3036, RgbHex(0xE1E3E6)},   {3037, RgbHex(0xF9F9FF)},
        {3038, RgbHex(0x9F9DB9)},   {3043, RgbHex(0xE8E9F1)},   {3044, RgbHex(0xACAAC2)}};
    // The tables are joined because the install call takes one contiguous array: 42 shared entries
    // followed by a variant's 11 make 53. The variant's entries are copied here, so its local
    // array only has to live until this method returns.
    std::vector<ColorEntry> all(std::begin(shared), std::end(shared));
    all.insert(all.end(), own, own + count);
    InstallVariantColors(all.data(), all.size());
}

void CVzPaintManagerOffice2010_R1::InitColorMap()
{
    // Here 3003, 3005 and 3011 are three different greys, while in the other variants they are one
    // colour. Only 3005 and 3042 share a value.
    const ColorEntry own[] = {{3000, RgbHex(0xF3F3F7)}, {3001, RgbHex(0xD7D7E5)}, {3003, RgbHex(0x909090)},
                              {3004, RgbHex(0xD1D5DB)}, {3005, RgbHex(0xB5B8BF)}, {3010, RgbHex(0xFFFFFF)},
                              {3011, RgbHex(0xAAAAAA)}, {3039, RgbHex(0xEBEDF0)}, {3040, RgbHex(0xE8EAEC)},
                              {3041, RgbHex(0xDEE0E2)}, {3042, RgbHex(0xB5B8BF)}};
    InstallOffice2010Colors(own, std::size(own));
}

void CVzPaintManagerOffice2010_R2_Blue::InitColorMap()
{
    // One tone serves 3003, 3005, 3011 and 3042, and another serves 3001, 3004 and 3041, so a
    // change to either has to be made at each of these ids.
    const ColorEntry own[] = {{3000, RgbHex(0xEDF5FD)}, {3001, RgbHex(0xD8E4F2)}, {3003, RgbHex(0x8BA0BC)},
                              {3004, RgbHex(0xD8E4F2)}, {3005, RgbHex(0x8BA0BC)}, {3010, RgbHex(0xFFFFFF)},
                              {3011, RgbHex(0x8BA0BC)}, {3039, RgbHex(0xEDF5FD)}, {3040, RgbHex(0xD8E5F4)},
                              {3041, RgbHex(0xD8E4F2)}, {3042, RgbHex(0x8BA0BC)}};
    InstallOffice2010Colors(own, std::size(own));
}

void CVzPaintManagerOffice2010_R2_Silver::InitColorMap()
{
    const ColorEntry own[] = {{3000, RgbHex(0xFFFFFF)}, {3001, RgbHex(0xEAEDF1)}, {3003, RgbHex(0x8B9097)},
                              {3004, RgbHex(0xEEF0F3)}, {3005, RgbHex(0x8B9097)}, {3010, RgbHex(0xFFFFFF)},
                              {3011, RgbHex(0x8B9097)}, {3039, RgbHex(0xFFFFFF)}, {3040, RgbHex(0xFBFAFA)},
                              {3041, RgbHex(0xEEF0F3)}, {3042, RgbHex(0x8B9097)}};
    InstallOffice2010Colors(own, std::size(own));
}

void CVzPaintManagerOffice2010_R2_Black::InitColorMap()
{
    // Unlike in the other three variants, 3010 is not white here: it has the same grey as 3039 and
    // 3040.
    const ColorEntry own[] = {{3000, RgbHex(0xBDBDBD)}, {3001, RgbHex(0x919191)}, {3003, RgbHex(0x4E4E4E)},
                              {3004, RgbHex(0x919191)}, {3005, RgbHex(0x4E4E4E)}, {3010, RgbHex(0xBCBCBC)},
                              {3011, RgbHex(0x4E4E4E)}, {3039, RgbHex(0xBCBCBC)}, {3040, RgbHex(0xBCBCBC)},
                              {3041, RgbHex(0x919191)}, {3042, RgbHex(0x4E4E4E)}};
    InstallOffice2010Colors(own, std::size(own));
}
