// The skinned themes' bitmaps compiled into the program: exactly the present set, each at its size, and
// none of the ids the themes expect to find missing (those themes must run with those skins empty).
#include "tests/TestPaths.h"
#include "toolkit/core/images/VzBitmap.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>

namespace {

struct SkinSize
{
    int width, height;
};

// The bitmaps the skinned themes find in the program's resources, by id.
const std::map<int, SkinSize> kPresentSkins = {
    {29006, {17, 80}},  {29009, {17, 80}},  {29012, {17, 80}},  {29015, {17, 80}},  {29018, {17, 16}},
    {29021, {17, 16}},  {29045, {16, 32}},  {29046, {16, 32}},  {29047, {20, 40}},  {29048, {20, 40}},
    {29053, {15, 95}},  {29055, {21, 45}},  {29056, {15, 63}},  {29059, {8, 24}},   {29060, {8, 24}},
    {29061, {7, 4}},    {29062, {7, 4}},    {29063, {7, 4}},    {29064, {7, 4}},    {29065, {18, 32}},
    {29067, {18, 32}},  {29068, {18, 32}},  {29069, {18, 32}},  {29074, {8, 7}},    {29075, {7, 8}},
    {29076, {17, 68}},  {29077, {17, 68}},  {29078, {7, 4}},    {29079, {7, 4}},    {29080, {7, 4}},
    {29081, {7, 4}},    {29082, {16, 32}},  {29083, {16, 32}},  {29084, {16, 32}},  {29085, {16, 32}},
    {29086, {13, 104}}, {29087, {13, 104}}, {29097, {23, 132}}, {29098, {10, 132}}, {29099, {62, 420}},
    {29145, {67, 4}},   {29148, {4, 67}},   {29160, {22, 110}}, {29161, {22, 110}}, {29162, {22, 110}},
    {29163, {22, 110}}, {29164, {22, 110}}, {29165, {22, 110}}, {29166, {22, 110}}, {29167, {22, 110}},
    {29172, {23, 110}}, {29173, {11, 88}},  {29174, {23, 132}}, {29175, {11, 110}}, {29176, {50, 264}},
    {29177, {50, 273}}, {29178, {50, 162}}, {29179, {72, 224}}, {29180, {43, 234}}, {29181, {43, 135}},
    {29183, {42, 2}},   {29184, {42, 2}},   {29185, {42, 2}},   {29186, {42, 2}},   {29187, {2, 22}},
    {29188, {2, 22}},   {29189, {2, 22}},   {29190, {2, 22}},   {29192, {5, 4}},    {29200, {12, 12}},
    {29201, {12, 12}},  {29202, {38, 38}},  {29220, {21, 26}},  {29227, {13, 88}},  {29230, {15, 56}},
    {29237, {20, 85}},  {29238, {10, 10}},  {29248, {11, 11}},  {29250, {11, 51}},  {29251, {11, 51}},
    {29253, {15, 45}},  {29254, {15, 45}},  {29256, {15, 45}},  {29257, {15, 45}},  {29260, {13, 156}},
    {29262, {8, 11}},   {29263, {8, 7}},    {29264, {9, 8}},    {29265, {18, 3}},   {29271, {15, 95}},
    {29274, {15, 100}}, {29277, {15, 105}}, {29280, {8, 23}},   {29290, {46, 135}}, {29292, {46, 135}},
    {29295, {35, 44}},  {29296, {13, 26}},  {29321, {701, 31}}, {29329, {20, 85}},  {29331, {135, 50}},
    {29335, {135, 50}}, {29351, {20, 85}},  {29355, {20, 85}},  {29363, {20, 85}},  {29367, {20, 85}},
    {29371, {80, 92}},  {29400, {47, 26}},  {29401, {47, 26}},  {29402, {47, 26}},  {29403, {47, 26}},
    {29412, {67, 28}},  {29413, {43, 28}},  {29414, {67, 28}},  {29415, {43, 28}},  {29426, {19, 22}},
    {29431, {56, 390}}, {29434, {56, 390}}, {29451, {27, 22}},  {29455, {27, 22}},  {29459, {3, 22}},
    {29501, {57, 120}}, {29504, {57, 120}}, {29507, {78, 89}},  {29511, {1, 24}},   {29515, {182, 8}},
    {29516, {90, 12}},  {29534, {15, 100}}, {29550, {92, 176}}, {29551, {14, 176}}, {29552, {41, 88}},
    {29553, {14, 88}},  {29554, {90, 176}}, {29555, {24, 176}}, {29556, {90, 88}},  {29557, {24, 88}},
    {29558, {4, 7}},    {29570, {67, 28}},  {29571, {43, 28}},  {29580, {17, 80}},  {30616, {7, 22}},
};

// Ids the themes load but that must stay absent: R1's frames, caption buttons, glyph strips and gallery
// buttons, the Office 2007 black and silver sets (their R3 replacements and ribbon skins too), the
// Office 2010 sets, and Studio 2008's missing images.
const int kAbsentSkins[] = {29330, 29334, 29020, 29023, 29008, 29011, 29582, 29259, 29276, 29270, 29273,
                            29332, 29336, 29007, 29322, 29502, 29261, 29102, 29372, 29427, 29572, 29293,
                            29333, 29337, 29323, 29054, 29057, 29252, 29266, 29373, 29408, 29221, 29294,
                            29900, 29917, 29930, 29935, 29936, 29991, 29992, 29993, 28013, 28016, 28185,
                            28181, 28142, 28104, 28207, 28043, 28216, 29960, 29975, 29985, 29986, 29974,
                            30617, 30618, 30619, 30620, 30621};

// The skins, and the Studio 2008 images among the other bitmaps of the 30000s.
constexpr int kSkinIdFirst = 28000, kSkinIdLast = 29999, kStudio2008First = 30616, kStudio2008Last = 30621;
// The world map's pictures and the ribbon options pages' banner share the skins' range but are no skins.
constexpr int kWorldMapFirst = 29720, kWorldMapLast = 29723, kRibbonOptionsBanner = 29514;

BOOL CALLBACK CollectBitmapId(HMODULE, LPCWSTR, LPWSTR name, LONG_PTR param)
{
    if (IS_INTRESOURCE(name)) {
        const int id = int(reinterpret_cast<ULONG_PTR>(name));
        if ((id >= kWorldMapFirst && id <= kWorldMapLast) || id == kRibbonOptionsBanner)
            return TRUE;
        if ((id >= kSkinIdFirst && id <= kSkinIdLast) || (id >= kStudio2008First && id <= kStudio2008Last))
            reinterpret_cast<std::set<int>*>(param)->insert(id);
    }
    return TRUE;
}

std::set<int> CompiledSkinIds()
{
    std::set<int> ids;
    EXPECT_TRUE(EnumResourceNamesW(GetModuleHandleW(nullptr), RT_BITMAP, CollectBitmapId,
                                   reinterpret_cast<LONG_PTR>(&ids)));
    return ids;
}

} // namespace

// The blue set, R1's images with a size, the shared images and the two Office 2010 menu and overlay
// pairs are the table above; the generator draws nothing else in the skins' range.
TEST(SkinResources, CompiledSetIsExactlyThePresentSet)
{
    const std::set<int> compiled = CompiledSkinIds();
    std::set<int> drawn;
    std::ifstream script(zem8test::BinaryPath("toolkit/paint/skins/skins.rc"));
    ASSERT_TRUE(script.is_open());
    for (std::string line; std::getline(script, line);) {
        std::istringstream fields(line);
        int id = 0;
        std::string kind;
        if (fields >> id >> kind && kind == "BITMAP")
            drawn.insert(id);
    }
    for (const auto& [id, size] : kPresentSkins)
        EXPECT_TRUE(compiled.count(id)) << "missing " << id;
    for (int id : drawn) {
        const bool bSkinId =
            (id >= kSkinIdFirst && id <= kSkinIdLast) || (id >= kStudio2008First && id <= kStudio2008Last);
        EXPECT_TRUE(!bSkinId || compiled.count(id)) << "drawn but missing " << id;
    }
    for (int id : compiled)
        EXPECT_TRUE(kPresentSkins.count(id)) << "unexpected " << id;
    for (int id : kAbsentSkins)
        EXPECT_FALSE(compiled.count(id)) << "must stay absent: " << id;
}

TEST(SkinResources, EachLoadsAtItsSize)
{
    for (const auto& [id, size] : kPresentSkins) {
        CVzBitmap bitmap;
        ASSERT_TRUE(bitmap.LoadBmpResource(MAKEINTRESOURCEW(id))) << id;
        EXPECT_EQ(size.width, bitmap.GetSize().cx) << id;
        EXPECT_EQ(size.height, bitmap.GetSize().cy) << id;
    }
}

TEST(SkinResources, KeyedSkinsCarryTheirKeyColour)
{
    // The active frame is keyed with 0x010101, the other keyed skins with magenta: a corner of each.
    const struct
    {
        int id;
        COLORREF key;
    } cases[] = {{29331, RGB(1, 1, 1)},
                 {29335, RGB(255, 0, 255)},
                 {29201, RGB(255, 0, 255)},
                 {29238, RGB(255, 0, 255)},
                 {29006, RGB(255, 0, 255)}};
    for (const auto& row : cases) {
        CVzBitmap bitmap;
        ASSERT_TRUE(bitmap.LoadBmpResource(MAKEINTRESOURCEW(row.id))) << row.id;
        EXPECT_EQ(row.key, bitmap.GetPixelColor(0, 0)) << row.id;
    }
}
