/*
 * Checks how each theme turns a command icon into its disabled image. The icon tests build a
 * three-pixel icon, let a theme derive the disabled state from the normal image, and read the
 * colour and alpha of single pixels. A separate table test compares the tint colour and alpha
 * factor that the themes report, without making an image. An icon that already has an explicit
 * disabled image must keep it.
 */
#include "tests/toolkit/paint/ThemeTestSupport.h"
#include "toolkit/core/commands/VzCmdIcon.h"
#include "toolkit/paint/themes/VzPaintManagerNativeXP.h"
#include "toolkit/paint/themes/VzPaintManagerOffice2003NoThemes.h"
#include "toolkit/paint/themes/VzPaintManagerStudio2010.h"

#include <gtest/gtest.h>

namespace {

// A 3 x 1 icon: pure white, near white and red, all opaque.
void MakeIcon(CVzCmdIcon& icon)
{
    // Fatal assertions compile only in functions returning void, so the icon is filled through a
    // reference instead of being returned.
    CVzBitmap& normal = icon.GetNormalImage();
    // The fill makes all three pixels red; the next two lines replace the first two, and pixel 2
    // stays as filled.
    ASSERT_TRUE(normal.CreateFilled(RGB(200, 0, 0), SIZE{3, 1}));
    normal.SetPixelColorAlpha(0, 0, RGB(255, 255, 255), 255);
    normal.SetPixelColorAlpha(1, 0, RGB(220, 220, 220), 255);
}

BYTE AlphaAt(const CVzBitmap& image, int x)
{
    // The alpha comes back through the pointer argument, while the colour that the call returns is
    // not needed here.
    BYTE alpha = 0;
    image.GetPixelColor(x, 0, &alpha);
    return alpha;
}

// The theme's disabled image of the three-pixel icon.
CVzBitmap DisabledImageBy(CVzPaintManager& theme)
{
    CVzCmdIcon icon;
    MakeIcon(icon);
    // This function returns a value, so a fatal assertion is not possible here. After a failure
    // the caller still gets whatever image the icon holds.
    EXPECT_TRUE(theme.CreateDisabledIconImage(&icon));
    CVzBitmap disabled;
    // The icon is local and ends with this function, so its disabled image is put into a bitmap
    // that can be returned.
    disabled.AssignFromOther(icon.StateImage(CVzCmdIcon::stateDisabled));
    return disabled;
}

TEST(DisabledIconTest, ExplicitDisabledImageIsKeptInEveryTheme)
{
    std::vector<std::unique_ptr<CVzPaintManager>> themes;
    themes.push_back(theme_test::MakeInstalled<CVzPaintManager>());
    themes.push_back(theme_test::MakeInstalled<CVzPaintManagerXP>());
    themes.push_back(theme_test::MakeInstalled<CVzPaintManagerOffice2003>());
    for (auto& theme : themes) {
        CVzCmdIcon icon;
        MakeIcon(icon);
        CVzBitmap own;
        ASSERT_TRUE(own.CreateFilled(RGB(1, 2, 3), SIZE{3, 1}));
        // The explicit image has to be in place before the theme is asked, since refusing to
        // replace it is what the test checks.
        ASSERT_TRUE(icon.SetExplicitStateImage(CVzCmdIcon::stateDisabled, own));
        // False means that no image was made. The colour check that follows confirms the explicit
        // one was not altered, and a null icon gets the same answer.
        EXPECT_FALSE(theme->CreateDisabledIconImage(&icon));
        EXPECT_EQ(icon.StateImage(CVzCmdIcon::stateDisabled).GetPixelColor(0, 0), RGB(1, 2, 3));
        EXPECT_FALSE(theme->CreateDisabledIconImage(nullptr));
    }
}

TEST(DisabledIconTest, XpSilhouetteClearsOnlyPureWhiteAndHalvesTheOpacity)
{
    auto xp = theme_test::MakeInstalled<CVzPaintManagerXP>();
    const CVzBitmap disabled = DisabledImageBy(*xp);
    // Pixel 0 is pure white and becomes fully transparent. The near white (220, 220, 220) stays,
    // at half of 255, or 127.5; the tolerance of 2 allows for rounding either way.
    EXPECT_EQ(AlphaAt(disabled, 0), 0);
    EXPECT_NEAR(AlphaAt(disabled, 1), 128, 2);
    EXPECT_NEAR(AlphaAt(disabled, 2), 128, 2);
    // A flat silhouette: both opaque pixels end in the same colour whatever they were.
    EXPECT_EQ(disabled.GetPixelColor(1, 0), disabled.GetPixelColor(2, 0));
}

TEST(DisabledIconTest, TintAndAlphaFactorPerTheme)
{
    using theme_test::LevelTheme;
    auto base = theme_test::MakeInstalled<CVzPaintManager>();
    auto native = theme_test::MakeInstalled<CVzPaintManagerNativeXP>();
    auto office = theme_test::MakeInstalled<CVzPaintManagerOffice2003>();
    auto noThemes = theme_test::MakeInstalled<CVzPaintManagerOffice2003NoThemes>();
    // These three take constructor arguments that set their level and scheme, so they are made by
    // hand and installed in the loop below.
    auto studioPlain = std::make_unique<LevelTheme<CVzPaintManagerStudio2010>>(0, false);
    auto studioOlive = std::make_unique<LevelTheme<CVzPaintManagerStudio2010>>(2, true);
    auto studioBlue = std::make_unique<LevelTheme<CVzPaintManagerStudio2010>>(1, true);
    for (CVzPaintManager* theme : {static_cast<CVzPaintManager*>(studioPlain.get()),
                                   static_cast<CVzPaintManager*>(studioOlive.get()),
                                   static_cast<CVzPaintManager*>(studioBlue.get())})
        theme_test::Install(*theme);
    if (office->IsHighContrast())
        GTEST_SKIP() << "the desktop is in high contrast";
    const struct
    {
        const char* name;
        CVzPaintManager* theme;
        COLORREF tint;
        double factor;
    } rows[] = {
        {"base", base.get(), COLORREF(-1), 0},
        {"native", native.get(), COLORREF(-1), 0},
        {"office 2003", office.get(), office->ColorByIndex(COLOR_3DFACE), -0.5},
        {"without themes", noThemes.get(), noThemes->ColorByIndex(COLOR_3DFACE), -0.7},
        {"studio, no scheme", studioPlain.get(), studioPlain->ColorByIndex(COLOR_3DFACE), -0.5},
        {"studio, olive", studioOlive.get(), RGB(164, 164, 144), -0.7},
        {"studio, blue", studioBlue.get(), RGB(0, 0, 128), -0.7},
    };
    // The two values are read directly from the theme, so no icon is needed and a failure names
    // the row it belongs to.
    for (const auto& row : rows) {
        EXPECT_EQ(row.theme->GetDisabledIconTintColor(), row.tint) << row.name;
        EXPECT_DOUBLE_EQ(row.theme->GetDisabledIconAlphaFactor(), row.factor) << row.name;
    }
}

TEST(DisabledIconTest, OfficeIconIsAFaintTintedGrey)
{
    auto office = theme_test::MakeInstalled<CVzPaintManagerOffice2003>();
    const CVzBitmap disabled = DisabledImageBy(*office);
    // Half the opacity goes (factor -0.5); the red pixel loses most of its saturation.
    EXPECT_NEAR(AlphaAt(disabled, 2), 128, 2);
    double hue, saturation, lightness;
    // The source pixel (200, 0, 0) is fully saturated, at 1.0, so a result of at most 0.35 means
    // that about two thirds of the saturation or more is gone.
    RgbToHls(disabled.GetPixelColor(2, 0), &hue, &saturation, &lightness);
    EXPECT_LE(saturation, 0.35);
}

} // namespace
