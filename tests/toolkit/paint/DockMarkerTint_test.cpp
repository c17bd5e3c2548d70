// The themes' side of the classic dock markers: how each family tints a marker's pictures by visual-style
// level, screen depth and system; the drop-place highlight's colour in the Office 2003 family; a docking
// style without markers.
#include "tests/toolkit/paint/ThemeTestSupport.h"
#include "toolkit/paint/ops/docking/VzDockMarker.h"
#include "toolkit/paint/themes/VzPaintManagerStudio2008.h"
#include "toolkit/paint/themes/office2010/VzPaintManagerOffice2010.h"

#include "framework/include/AfxException.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using namespace theme_test;
using Marker = CVzPaintManager::DockMarkerBase;

constexpr int kDockingStyleClassic = 1;
constexpr COLORREF kKey = RGB(255, 0, 255), kPicture = RGB(60, 90, 200);
constexpr BYTE kWin2000 = CVzPaintManager::CVzPaintManagerAutoPtr::kOsWin2000OrLater;

struct HlsStep
{
    double hue, lightness, saturation;
};
using Steps = std::vector<HlsStep>;

COLORREF Apply(COLORREF color, const Steps& steps)
{
    for (const HlsStep& step : steps)
        color = Hls(color, step.hue, step.lightness, step.saturation);
    return color;
}

// A picture of the marker's colour with one key-coloured pixel, which no tint may change.
void MakePicture(CVzBitmap& picture)
{
    ASSERT_TRUE(picture.CreateFilled(kPicture, SIZE{2, 1}));
    ASSERT_TRUE(picture.SetPixelColorAlpha(1, 0, kKey, 255));
}

template <class Base> std::unique_ptr<CVzPaintManager> MakeTheme(int nLevel)
{
    auto theme = std::make_unique<LevelTheme<Base>>(nLevel, nLevel != 0);
    theme->m_nDockingStyle = kDockingStyleClassic;
    return theme;
}

TEST(DockMarkerTintTest, EachFamilyTintsByLevelDepthAndSystem)
{
    ASSERT_FALSE(CVzPaintManagerXP().IsHighContrast()) << "the test desktop uses the standard colours";
    const Steps lighter = {{0, 0.35, 0}}, olive = {{0.6, 0, -0.45}}, silver = {{0, 0, -0.85}};
    const Steps greyNormal = {{0, 0.3, -1}}, greyHover = {{0, -0.15, -1}};
    const Steps lighterOlive = {{0, 0.35, 0}, {0.6, 0, -0.45}}, lighterSilver = {{0, 0.35, 0}, {0, 0, -0.85}};
    const struct
    {
        const char* name;
        std::unique_ptr<CVzPaintManager> theme;
        int bits;
        BYTE osFlags;
        int type;
        Steps normal, hover;
    } rows[] = {
        {"XP deep", MakeTheme<CVzPaintManagerXP>(2), 32, kWin2000, Marker::kTop, lighter, {}},
        {"XP palette", MakeTheme<CVzPaintManagerXP>(2), 8, kWin2000, Marker::kTop, greyNormal, greyHover},
        {"XP plate", MakeTheme<CVzPaintManagerXP>(2), 32, kWin2000, Marker::kCompassPlate, {}, {}},
        {"2003 blue", MakeTheme<CVzPaintManagerOffice2003>(1), 32, kWin2000, Marker::kTop, lighter, {}},
        {"2003 olive", MakeTheme<CVzPaintManagerOffice2003>(2), 32, kWin2000, Marker::kLeft, lighterOlive,
         olive},
        {"2003 silver", MakeTheme<CVzPaintManagerOffice2003>(3), 24, kWin2000, Marker::kTop, lighterSilver,
         silver},
        {"2003 Vista", MakeTheme<CVzPaintManagerOffice2003>(5), 32, kWin2000, Marker::kTop, lighter, {}},
        {"2003 plate", MakeTheme<CVzPaintManagerOffice2003>(2), 32, kWin2000, Marker::kCompassPlate, {}, {}},
        {"2003 unthemed", MakeTheme<CVzPaintManagerOffice2003>(0), 32, kWin2000, Marker::kTop, lighter, {}},
        {"2003 palette", MakeTheme<CVzPaintManagerOffice2003>(2), 8, kWin2000, Marker::kTop, greyNormal,
         greyHover},
        {"2010 olive", MakeTheme<CVzPaintManagerOffice2010_R2_Blue>(2), 32, kWin2000, Marker::kTop,
         lighterOlive, olive},
        {"Studio 2005 silver", MakeTheme<CVzPaintManagerStudio2005>(3), 32, kWin2000, Marker::kTop,
         lighterSilver, silver},
        {"Studio 2008 deep", MakeTheme<CVzPaintManagerStudio2008>(2), 24, kWin2000, Marker::kTop, {}, {}},
        {"Studio 2008 high colour", MakeTheme<CVzPaintManagerStudio2008>(2), 16, kWin2000, Marker::kTop,
         lighterOlive, olive},
        {"Studio 2008 old system", MakeTheme<CVzPaintManagerStudio2008>(3), 32, 0, Marker::kTop,
         lighterSilver, silver},
        {"Studio 2008 palette", MakeTheme<CVzPaintManagerStudio2008>(3), 8, kWin2000, Marker::kTop,
         greyNormal, greyHover},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const ScreenDepthOverride depth(row.bits);
        const OsFlagsOverride os(row.osFlags);
        CVzBitmap hover, normal;
        MakePicture(hover);
        MakePicture(normal);
        row.theme->TintDockMarkerBitmaps(row.type, hover, kKey, normal, kKey);
        EXPECT_EQ(normal.GetPixelColor(0, 0), Apply(kPicture, row.normal));
        EXPECT_EQ(hover.GetPixelColor(0, 0), Apply(kPicture, row.hover));
        EXPECT_EQ(normal.GetPixelColor(1, 0), kKey);
        EXPECT_EQ(hover.GetPixelColor(1, 0), kKey);
    }
    // Markers of the default docking style are never tinted.
    const ScreenDepthOverride depth(32);
    CVzPaintManagerOffice2003 office;
    CVzBitmap hover, normal;
    MakePicture(hover);
    MakePicture(normal);
    office.TintDockMarkerBitmaps(Marker::kTop, hover, kKey, normal, kKey);
    EXPECT_EQ(normal.GetPixelColor(0, 0), kPicture);
}

// The highlight a fill of -1 gets: the visual style's colour in the Office 2003 family on a deep screen,
// else the system highlight colour; the picture is the one the base draws with that colour.
TEST(DockMarkerTintTest, Office2003HighlightTakesTheSchemeColour)
{
    const struct
    {
        int level;
        int bits;
        COLORREF fill;
    } rows[] = {
        {1, 32, RGB(0, 0, 128)}, {2, 32, RGB(170, 187, 131)}, {3, 24, RGB(96, 96, 144)},
        {4, 32, RGB(0, 0, 128)}, {5, 32, RGB(0, 0, 128)},     {6, 32, RGB(0, 0, 128)},
        {0, 32, COLORREF(-1)},   {2, 8, COLORREF(-1)},
    };
    constexpr int cx = 3, cy = 2;
    const RECT none = {};
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::Message() << "level " << row.level << ", " << row.bits << " bits");
        const ScreenDepthOverride depth(row.bits);
        auto office = MakeTheme<CVzPaintManagerOffice2003>(row.level);
        CVzPaintManager base;
        base.m_nDockingStyle = kDockingStyleClassic;
        std::vector<COLORREF> themed(cx * cy, RGB(20, 40, 60)), expected = themed;
        office->PaintDockHighlightPixels(themed.data(), cx, cy, false, false, none, none, COLORREF(-1),
                                         COLORREF(-1), 0);
        base.PaintDockHighlightPixels(expected.data(), cx, cy, false, false, none, none, row.fill,
                                      COLORREF(-1), 0);
        EXPECT_EQ(themed, expected);
    }
}

// A docking style with no marker set: the theme refuses to make a marker, and a group built through it
// fails whole, keeping none of the markers it had made.
TEST(DockMarkerTintTest, DockingStyleWithoutMarkersIsRefused)
{
    CVzPaintManagerXP theme;
    theme.m_nDockingStyle = 4;
    bool thrown = false;
    try {
        delete theme.CreateDockMarker(1);
    } catch (CNotSupportedException* pException) {
        pException->Delete();
        thrown = true;
    }
    EXPECT_TRUE(thrown);
    Marker group(&theme, 1, Marker::kNone, CRect());
    EXPECT_FALSE(group.Create(false, Marker::kOuterGroup, CRect(0, 0, 400, 300)));
    EXPECT_EQ(group.m_arrChildren.GetSize(), 0);
    // The marker styles with sets of their own do not depend on the docking style.
    std::unique_ptr<Marker> paired(theme.CreateDockMarker(5));
    EXPECT_NE(paired, nullptr);
}

} // namespace
