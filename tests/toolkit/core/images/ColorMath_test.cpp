// Colour maths against Python's colorsys, and the blending and image-wide colour operations.
#include "tests/toolkit/core/images/ImageTestSupport.h"

#include "toolkit/core/images/VzColorMath.h"

#include <cmath>
#include <fstream>

using namespace image_test;

namespace {

// Each row of the table holds r g b and then h l s, while RgbToHls returns saturation before
// lightness; the two orders must not be mixed up when the values are compared.
TEST(ColorMath, RgbToHlsMatchesColorsys)
{
    std::ifstream table(ReferencePath("rgb_to_hls.txt"));
    ASSERT_TRUE(table.good());
    int rows = 0, r, g, b;
    double h, l, s;
    while (table >> r >> g >> b >> h >> l >> s) {
        double hue, saturation, lightness;
        RgbToHls(RGB(r, g, b), &hue, &saturation, &lightness);
        ASSERT_NEAR(hue, h, 1e-12) << r << " " << g << " " << b;
        ASSERT_NEAR(lightness, l, 1e-12) << r << " " << g << " " << b;
        ASSERT_NEAR(saturation, s, 1e-12) << r << " " << g << " " << b;
        ++rows;
    }
    // Reading stops at the first value that does not parse, so a cut or empty table would pass
    // without this count.
    EXPECT_GT(rows, 500);
}

// The reverse table: h l s come first, in the order HlsToRgb takes them, and the expected channels
// follow.
TEST(ColorMath, HlsToRgbMatchesColorsys)
{
    std::ifstream table(ReferencePath("hls_to_rgb.txt"));
    ASSERT_TRUE(table.good());
    int rows = 0, r, g, b;
    double h, l, s;
    while (table >> h >> l >> s >> r >> g >> b) {
        COLORREF colour = HlsToRgb(h, l, s);
        // Both truncate products of 255; the hue's float comparisons may differ in the last bit.
        ASSERT_NEAR(GetRValue(colour), r, 1) << h << " " << l << " " << s;
        ASSERT_NEAR(GetGValue(colour), g, 1) << h << " " << l << " " << s;
        ASSERT_NEAR(GetBValue(colour), b, 1) << h << " " << l << " " << s;
        ++rows;
    }
    EXPECT_GT(rows, 400);
}

TEST(ColorMath, DegreesVariantAgreesWithTheFractionalOne)
{
    // Steps of 15 degrees cover the multiples of 60, where the formula changes from one pair of
    // channels to the next. A hue of 90 degrees is 0.25 in the fractional form.
    for (int hue = 0; hue < 360; hue += 15) {
        COLORREF fractional = HlsToRgb(hue / 360.0, 0.4, 0.8);
        COLORREF degrees = HslToRgbDegrees(float(hue), 0.4f, 0.8f);
        EXPECT_NEAR(GetRValue(degrees), GetRValue(fractional), 1) << hue;
        EXPECT_NEAR(GetGValue(degrees), GetGValue(fractional), 1) << hue;
        EXPECT_NEAR(GetBValue(degrees), GetBValue(fractional), 1) << hue;
    }
}

// With equal channels there is no spread to divide by, so hue and saturation must come out as
// exactly 0.
TEST(ColorMath, GreyHasNoHueOrSaturation)
{
    double h, s, l;
    RgbToHls(RGB(128, 128, 128), &h, &s, &l);
    EXPECT_EQ(h, 0);
    EXPECT_EQ(s, 0);
    EXPECT_DOUBLE_EQ(l, 128 / 255.0);
    // With saturation 0 the hue of 0.3 must have no effect, and 128 / 255 scaled back by 255 must
    // not be cut to 127.
    EXPECT_EQ(HlsToRgb(0.3, l, 0), RGB(128, 128, 128));
}

TEST(ColorMath, Blending)
{
    struct Case
    {
        const char* what;
        COLORREF actual, expected;
    };
    // The calls run while the table is built. For alpha 128 over 255 the red is 255 * 127 / 255 =
    // 127 and the green 255 * 128 / 255 = 128. BlendRgbByPercent gives the same midpoint for 50
    // and for 500, so it takes both scales.
    const Case cases[] = {
        {"alpha 255 is A", BlendRgbByAlpha(RGB(10, 20, 30), RGB(200, 200, 200), 255), RGB(10, 20, 30)},
        {"alpha 0 is B", BlendRgbByAlpha(RGB(10, 20, 30), RGB(200, 200, 200), 0), RGB(200, 200, 200)},
        {"alpha 128", BlendRgbByAlpha(RGB(0, 255, 100), RGB(255, 0, 100), 128), RGB(127, 128, 100)},
        {"50 per cent", BlendRgbByPercent(RGB(0, 100, 200), RGB(100, 200, 0), 50), RGB(50, 150, 100)},
        {"500 per mille", BlendRgbByPercent(RGB(0, 100, 200), RGB(100, 200, 0), 500), RGB(50, 150, 100)},
        {"invert", InvertRgb(RGB(0, 100, 255)), RGB(255, 155, 0)},
        {"lighten fully", AdjustRgbByHls(RGB(40, 80, 120), 0, 1, 0), RGB(255, 255, 255)},
        {"darken fully", AdjustRgbByHls(RGB(40, 80, 120), 0, -1, 0), RGB(0, 0, 0)},
        {"no change but the round trip's truncation", AdjustRgbByHls(RGB(40, 80, 120), 0, 0, 0),
         RGB(40, 79, 120)},
    };
    // Comparing as text makes a failure show the channels instead of one packed number.
    for (const Case& c : cases)
        EXPECT_EQ(ColorText(c.actual), ColorText(c.expected)) << c.what;
}

TEST(ImageColor, GrayscaleColorizeAndHlsKeepAlphaAndKeys)
{
    CVzBitmap image;
    image.CreateFilled(RGB(200, 100, 50), SIZE{3, 1}, 99);
    // The last pixel carries the key colour and an alpha of its own; the steps below check that
    // the key survives.
    image.SetPixelColorAlpha(2, 0, RGB(255, 0, 255), 10);
    CVzBitmap grey(image);
    RECT first{0, 0, 1, 1};
    // The rectangle covers the first pixel alone, so its neighbour shows whether the limits are
    // kept.
    grey.MakeGrayscale(kNoColor, &first);
    BYTE alpha;
    // 5.5 + 59 + 60 = 124.5, which the cast cuts to 124.
    const BYTE level = BYTE(0.11 * 50 + 0.59 * 100 + 0.30 * 200);
    EXPECT_EQ(grey.GetPixelColor(0, 0, &alpha), RGB(level, level, level));
    EXPECT_EQ(alpha, 99);
    EXPECT_EQ(grey.GetPixelColor(1, 0), RGB(200, 100, 50)); // outside the rectangle

    CVzBitmap adjusted(image);
    // The key comes with a tolerance of zero in each channel, so an exact match is what protects a
    // pixel.
    ASSERT_TRUE(adjusted.AdjustHls(RGB(255, 0, 255), RGB(0, 0, 0), 0, 0.5, 0));
    EXPECT_EQ(adjusted.GetPixelColor(2, 0), RGB(255, 0, 255)); // the key is protected
    EXPECT_EQ(adjusted.GetPixelColor(0, 0), AdjustRgbByHls(RGB(200, 100, 50), 0, 0.5, 0));

    CVzBitmap tinted(image);
    ASSERT_TRUE(tinted.ColorizeKeepLightness(RGB(255, 0, 255), RGB(0, 0, 255), nullptr));
    double h, s, l, hTint, sTint, lTint;
    RgbToHls(tinted.GetPixelColor(0, 0), &h, &s, &l);
    RgbToHls(RGB(0, 0, 255), &hTint, &sTint, &lTint);
    // Hue is compared with some slack, because the tinted colour was rounded to whole bytes before
    // its hue was worked out again.
    EXPECT_NEAR(h, hTint, 0.01);
    EXPECT_EQ(tinted.GetPixelColor(2, 0), RGB(255, 0, 255));
    // An empty image is refused with false.
    EXPECT_FALSE(CVzBitmap().AdjustHls(kNoColor, 0, 0.1, 0, 0));
}

TEST(ImageColor, CollectColorsFindsEachColourOnce)
{
    CVzBitmap image;
    image.CreateFilled(RGB(1, 2, 3), SIZE{4, 4});
    image.SetPixelColorAlpha(1, 1, RGB(9, 9, 9), -1);
    CArray<COLORREF, COLORREF> colours;
    // The return value is not the number of colours: it is 32 here, while the array receives two
    // entries for the sixteen pixels.
    EXPECT_EQ(image.CollectColors(colours), 32);
    EXPECT_EQ(colours.GetSize(), 2);
}

} // namespace
