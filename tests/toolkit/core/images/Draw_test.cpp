// Drawing into a memory DC and reading the pixels back: raw drawing, alpha blending through
// AlphaBlend and in software, nine-part skins in every mode, and the cache.
#include "tests/toolkit/core/images/ImageTestSupport.h"

#include "toolkit/core/images/VzBitmapCache.h"
#include "toolkit/core/images/VzSkinStretchCache.h"

using namespace image_test;

namespace {

// On white, any colour blended in lowers the channels it lacks, which makes the expected values
// easy to work out.
constexpr COLORREF kBackground = RGB(255, 255, 255);

// The largest difference in any one channel, for comparing blended pixels whose last digit depends
// on rounding.
int Near(COLORREF a, COLORREF b)
{
    return std::max({std::abs(GetRValue(a) - GetRValue(b)), std::abs(GetGValue(a) - GetGValue(b)),
                     std::abs(GetBValue(a) - GetBValue(b))});
}

TEST(Draw, DrawAtAndDrawRectsPlaceImageLinesTopDown)
{
    CVzBitmap image;
    image.CreateFilled(RGB(0, 0, 0), SIZE{3, 2});
    // The marks sit at opposite corners, first line and last line, so an image drawn upside down
    // or mirrored fails.
    image.SetPixelColorAlpha(0, 0, RGB(255, 0, 0), -1);
    image.SetPixelColorAlpha(2, 1, RGB(0, 0, 255), -1);
    MemoryCanvas canvas(8, 8, kBackground);
    // Drawn at (1, 1), image pixel (2, 1) lands on (3, 2), and (4, 1) is the first column beyond
    // the image.
    EXPECT_GT(image.DrawAt(canvas.Dc(), 1, 1, 3, 2), 0);
    EXPECT_EQ(ColorText(canvas.Pixel(1, 1)), ColorText(RGB(255, 0, 0)));
    EXPECT_EQ(ColorText(canvas.Pixel(3, 2)), ColorText(RGB(0, 0, 255)));
    EXPECT_EQ(ColorText(canvas.Pixel(4, 1)), ColorText(kBackground));
    // The source rectangle counts from the top: (2, 1) alone, stretched to 2 x 2.
    EXPECT_GT(image.DrawRects(canvas.Dc(), RECT{5, 5, 7, 7}, RECT{2, 1, 3, 2}), 0);
    for (int y = 5; y < 7; ++y)
        for (int x = 5; x < 7; ++x)
            EXPECT_EQ(ColorText(canvas.Pixel(x, y)), ColorText(RGB(0, 0, 255))) << x << "," << y;
    // An empty image and a null DC both give -1, while the successful calls above give a positive
    // number.
    EXPECT_EQ(CVzBitmap().DrawAt(canvas.Dc(), 0, 0, 1, 1), -1);
    EXPECT_EQ(image.DrawAt(nullptr, 0, 0, 1, 1), -1);
}

TEST(Draw, AlphaBlendToBlendsAndLeavesTheImagePremultiplied)
{
    CVzBitmap image;
    image.CreateFilled(RGB(255, 0, 0), SIZE{2, 2}, 128);
    MemoryCanvas canvas(4, 4, kBackground);
    // A blend returns 0 on success. Half-transparent red over white keeps 255 * 127 / 255 = 127 in
    // green and blue.
    EXPECT_EQ(image.AlphaBlendAt(canvas.Dc(), 1, 1, 2, 2), 0);
    EXPECT_LE(Near(canvas.Pixel(1, 1), RGB(255, 127, 127)), 1) << ColorText(canvas.Pixel(1, 1));
    EXPECT_EQ(ColorText(canvas.Pixel(0, 0)), ColorText(kBackground));
    // Drawing changes the stored pixels to premultiplied ones, yet GetPixelColor still reports the
    // full red of 255.
    EXPECT_TRUE(image.IsPreMultiplied());
    EXPECT_EQ(image.GetPixelColor(0, 0), RGB(255, 0, 0));
    // Half the constant alpha: a quarter of the red.
    MemoryCanvas faint(2, 2, kBackground);
    // The image is already premultiplied by the first call, so it must not be multiplied again.
    // Both alphas together are 128 / 255 squared, about 0.25, which leaves 255 * 0.75 = 191 of the
    // white's green and blue.
    image.AlphaBlendAt(faint.Dc(), 0, 0, 2, 2, 128);
    EXPECT_LE(Near(faint.Pixel(0, 0), RGB(255, 191, 191)), 2) << ColorText(faint.Pixel(0, 0));
}

TEST(Draw, ImagesWithoutAlphaAreDrawnOpaque)
{
    CVzBitmap image;
    image.CreateFilled(RGB(0, 128, 0), SIZE{2, 2}, 0);
    BITMAPINFOHEADER* block = ConvertImageTo32(image.GetImageBlock()); // 32-bit source gives null
    EXPECT_EQ(block, nullptr);
    CVzBitmap opaque;
    HBITMAP bitmap = CreateBitmap(2, 2, 1, 24, nullptr);
    ASSERT_TRUE(opaque.AssignFromHBitmap(bitmap));
    DeleteObject(bitmap);
    ASSERT_EQ(opaque.GetBitsPerPixel(), 24);
    // The bitmap was created without contents, so the one pixel that is checked gets its colour
    // first.
    opaque.SetPixelColorAlpha(0, 0, RGB(0, 128, 0), -1);
    MemoryCanvas canvas(2, 2, kBackground);
    // With 24 bits there is no alpha to blend by: the image is drawn plainly, the constant alpha
    // of 10 has no effect, and the result is positive as in DrawAt.
    EXPECT_GT(opaque.AlphaBlendAt(canvas.Dc(), 0, 0, 2, 2, 10), 0);
    EXPECT_EQ(ColorText(canvas.Pixel(0, 0)), ColorText(RGB(0, 128, 0)));
}

TEST(Draw, MirroredDcsBlendInSoftwareOrThroughAlphaBlendWithFlagBit1)
{
    // The flag selects the way of drawing and must not change the picture, so both passes expect
    // the same pixels.
    for (DWORD flags : {DWORD(0), kImageFlagAlphaBlendInRtl}) {
        CVzBitmap image;
        image.CreateFilled(RGB(0, 0, 255), SIZE{1, 1}, 128);
        image.SetImageFlags(flags);
        MemoryCanvas canvas(4, 1, kBackground);
        // The layout is set after the canvas has been filled, and it is the blend alone that has
        // to cope with mirrored coordinates.
        SetLayout(canvas.Dc(), LAYOUT_RTL);
        EXPECT_EQ(image.AlphaBlendAt(canvas.Dc(), 0, 0, 1, 1, 255), 0) << flags;
        // Logical x 0 of a mirrored 4-pixel DC is the rightmost pixel.
        EXPECT_LE(Near(canvas.Pixel(3, 0), RGB(127, 127, 255)), 1)
            << flags << " " << ColorText(canvas.Pixel(3, 0));
        EXPECT_EQ(ColorText(canvas.Pixel(0, 0)), ColorText(kBackground)) << flags;
    }
}

// A 6 x 6 skin with 2-pixel borders; each of the nine parts has its own colour.
CVzBitmap NinePartSkin()
{
    CVzBitmap skin;
    skin.CreateFilled(RGB(0, 0, 0), SIZE{6, 6});
    // Red tells the column and green the row, as 10, 50 or 90. Part (1, 0) covers x 2 to 3 and y 0
    // to 1 in RGB(50, 10, 200).
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column)
            skin.FillRectColorAlpha(RGB(10 + 40 * column, 10 + 40 * row, 200),
                                    RECT{2 * column, 2 * row, 2 * column + 2, 2 * row + 2}, 255);
    return skin;
}

COLORREF PartColor(int column, int row)
{
    // Must stay the same formula as in NinePartSkin, as the probes compare against it.
    return RGB(10 + 40 * column, 10 + 40 * row, 200);
}

// Run with and without the middle part; the eight parts around it must look the same in both.
TEST(NineParts, StretchModeDrawsCornersUnscaledAndStretchesTheRest)
{
    CVzBitmap skin = NinePartSkin();
    const RECT padding{2, 2, 2, 2};
    for (bool drawMiddle : {true, false}) {
        MemoryCanvas canvas(12, 10, kBackground);
        // The destination is 10 x 8, starting at (1, 1). Corners keep 2 pixels, so the columns
        // split into 1-2, 3-8 and 9-10 and the rows into 1-2, 3-6 and 7-8.
        ASSERT_TRUE(skin.DrawNinePartsWhole(canvas.Dc(), RECT{1, 1, 11, 9}, padding,
                                            CVzBitmap::NinePartsStretch, drawMiddle, false));
        struct Probe
        {
            int x, y;
            COLORREF expected;
        };
        // Most probes sit right beside a boundary between parts, where an error of one pixel would
        // show the neighbour's colour.
        const Probe probes[] = {
            {1, 1, PartColor(0, 0)},
            {2, 2, PartColor(0, 0)},
            {3, 1, PartColor(1, 0)},
            {8, 2, PartColor(1, 0)},
            {9, 1, PartColor(2, 0)},
            {10, 2, PartColor(2, 0)},
            {1, 3, PartColor(0, 1)},
            {10, 6, PartColor(2, 1)},
            {1, 8, PartColor(0, 2)},
            {5, 7, PartColor(1, 2)},
            {10, 8, PartColor(2, 2)},
            {0, 0, kBackground},
            {5, 4, drawMiddle ? PartColor(1, 1) : kBackground},
        };
        for (const Probe& p : probes)
            EXPECT_EQ(ColorText(canvas.Pixel(p.x, p.y)), ColorText(p.expected))
                << p.x << "," << p.y << " middle " << drawMiddle;
    }
}

TEST(NineParts, TilingCutsTheLastTileWithItsSource)
{
    // A top edge of 10 columns, each its own colour; drawn over 25 pixels: tiles of 10, 10 and 5.
    CVzBitmap skin;
    skin.CreateFilled(RGB(0, 0, 0), SIZE{12, 3});
    for (int x = 0; x < 10; ++x)
        skin.FillRectColorAlpha(RGB(20 * x, 0, 0), RECT{1 + x, 0, 2 + x, 1}, 255);
    MemoryCanvas canvas(27, 3, kBackground);
    ASSERT_TRUE(skin.DrawNinePartsWhole(canvas.Dc(), RECT{0, 0, 27, 3}, RECT{1, 1, 1, 1},
                                        CVzBitmap::NinePartsTileHorizontal, false, false));
    // At x = 24 the third tile is in its fifth column, so the red is 20 * 4 = 80. A tile squeezed
    // into the last 5 pixels would skip columns instead.
    for (int x = 0; x < 25; ++x)
        EXPECT_EQ(ColorText(canvas.Pixel(1 + x, 0)), ColorText(RGB(20 * (x % 10), 0, 0))) << x;
}

TEST(NineParts, TileBothAndVerticalModesTileTheMiddle)
{
    CVzBitmap skin;
    skin.CreateFilled(RGB(0, 0, 0), SIZE{4, 4});
    skin.SetPixelColorAlpha(1, 1, RGB(255, 0, 0), -1); // middle 2 x 2: red, green / green, blue
    skin.SetPixelColorAlpha(2, 1, RGB(0, 255, 0), -1);
    skin.SetPixelColorAlpha(1, 2, RGB(0, 255, 0), -1);
    skin.SetPixelColorAlpha(2, 2, RGB(0, 0, 255), -1);
    // Borders of 1 leave a middle of 5 x 5, so the 2-pixel tiles start at 1, 3 and 5 and the last
    // one is cut to a single pixel each way.
    MemoryCanvas canvas(7, 7, kBackground);
    ASSERT_TRUE(skin.DrawNinePartsWhole(canvas.Dc(), RECT{0, 0, 7, 7}, RECT{1, 1, 1, 1},
                                        CVzBitmap::NinePartsTileBoth, true, false));
    EXPECT_EQ(ColorText(canvas.Pixel(1, 1)), ColorText(RGB(255, 0, 0)));
    EXPECT_EQ(ColorText(canvas.Pixel(3, 3)), ColorText(RGB(255, 0, 0)));
    EXPECT_EQ(ColorText(canvas.Pixel(4, 3)), ColorText(RGB(0, 255, 0)));
    EXPECT_EQ(ColorText(canvas.Pixel(5, 5)), ColorText(RGB(255, 0, 0))); // the cut last tile
    EXPECT_EQ(ColorText(canvas.Pixel(6, 6)), ColorText(RGB(0, 0, 0)));   // bottom-right corner
}

TEST(NineParts, CentreModeAndEmptyPadding)
{
    CVzBitmap skin = NinePartSkin();
    MemoryCanvas canvas(10, 10, kBackground);
    // The 6 x 6 image is placed at (10 - 6) / 2 = 2 without scaling. It is drawn although
    // drawMiddle is false.
    ASSERT_TRUE(skin.DrawNinePartsWhole(canvas.Dc(), RECT{0, 0, 10, 10}, RECT{}, CVzBitmap::NinePartsCentre,
                                        false, false));
    EXPECT_EQ(ColorText(canvas.Pixel(2, 2)), ColorText(PartColor(0, 0)));
    EXPECT_EQ(ColorText(canvas.Pixel(1, 1)), ColorText(kBackground));
    // Smaller than the source: centred and cut.
    MemoryCanvas small(4, 4, kBackground);
    // (6 - 4) / 2 = 1 pixel is lost on each side, so (0, 0) shows source pixel (1, 1) and (2, 2)
    // shows (3, 3), which lies in the middle part.
    ASSERT_TRUE(skin.DrawNinePartsWhole(small.Dc(), RECT{0, 0, 4, 4}, RECT{}, CVzBitmap::NinePartsCentre,
                                        false, false));
    EXPECT_EQ(ColorText(small.Pixel(0, 0)), ColorText(PartColor(0, 0)));
    EXPECT_EQ(ColorText(small.Pixel(2, 2)), ColorText(PartColor(1, 1)));
    // Padding 0: only the middle, which is then the whole source stretched.
    MemoryCanvas none(12, 12, kBackground), whole(12, 12, kBackground);
    // Without borders all parts but the middle are empty, so leaving the middle out draws nothing
    // and still succeeds.
    ASSERT_TRUE(skin.DrawNinePartsWhole(none.Dc(), RECT{0, 0, 12, 12}, RECT{}, CVzBitmap::NinePartsStretch,
                                        false, false));
    EXPECT_EQ(ColorText(none.Pixel(6, 6)), ColorText(kBackground));
    ASSERT_TRUE(skin.DrawNinePartsWhole(whole.Dc(), RECT{0, 0, 12, 12}, RECT{}, CVzBitmap::NinePartsStretch,
                                        true, false));
    EXPECT_EQ(ColorText(whole.Pixel(0, 0)), ColorText(PartColor(0, 0)));
    EXPECT_EQ(ColorText(whole.Pixel(11, 11)), ColorText(PartColor(2, 2)));
    // An empty image is accepted in the mode that draws nothing and refused in one that needs
    // pixels.
    EXPECT_TRUE(CVzBitmap().DrawNinePartsWhole(none.Dc(), RECT{0, 0, 1, 1}, RECT{}, CVzBitmap::NinePartsNone,
                                               false, false));
    EXPECT_FALSE(CVzBitmap().DrawNinePartsWhole(none.Dc(), RECT{0, 0, 1, 1}, RECT{},
                                                CVzBitmap::NinePartsStretch, false, false));
}

TEST(NineParts, AlphaBlendedSkinThroughTheCacheMatchesTheBase)
{
    CVzBitmap skin = NinePartSkin();
    // The transparent corner shows whether alpha is respected on both paths; the background must
    // come through there.
    skin.FillRectColorAlpha(RGB(0, 0, 0), RECT{0, 0, 2, 2}, 0); // a transparent top-left corner
    CVzBitmapCache cached(skin);
    MemoryCanvas plain(10, 10, kBackground), viaCache(10, 10, kBackground);
    ASSERT_TRUE(
        skin.AlphaBlendNinePartsWhole(plain.Dc(), RECT{0, 0, 10, 10}, RECT{2, 2, 2, 2}, 2, true, false));
    // The same pixels would be found in the stretch cache; emptied, the parts go through the bitmap's own.
    CVzSkinStretchCache::Process().Clear();
    ASSERT_TRUE(
        cached.AlphaBlendNinePartsWhole(viaCache.Dc(), RECT{0, 0, 10, 10}, RECT{2, 2, 2, 2}, 2, true, false));
    // Shows that the cached path really ran, without which the comparison below would prove
    // little.
    EXPECT_NE(cached.GetCachedBitmap(), nullptr);
    // The two pictures must be equal in every pixel, with no allowance for rounding.
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x)
            ASSERT_EQ(ColorText(viaCache.Pixel(x, y)), ColorText(plain.Pixel(x, y))) << x << "," << y;
    EXPECT_EQ(ColorText(plain.Pixel(0, 0)), ColorText(kBackground));
    EXPECT_EQ(ColorText(plain.Pixel(9, 9)), ColorText(PartColor(2, 2)));
}

TEST(NineParts, ExtendedTopBand)
{
    // Source 6 x 8: top band 2 + extra 2 rows; the destination's extra height is 4.
    CVzBitmap skin;
    skin.CreateFilled(RGB(0, 0, 0), SIZE{6, 8});
    skin.FillRectColorAlpha(RGB(200, 0, 0), RECT{2, 0, 4, 4}, 255); // top band's middle incl. extra
    skin.FillRectColorAlpha(RGB(0, 200, 0), RECT{0, 2, 2, 4}, 255); // the piece under the corner
    MemoryCanvas canvas(10, 12, kBackground);
    // The top band grows from 2 + 2 = 4 source rows to 2 + 4 = 6 on the canvas, rows 0 to 5.
    ASSERT_TRUE(skin.DrawNinePartsExtendedWhole(canvas.Dc(), RECT{0, 0, 10, 12}, RECT{2, 2, 2, 2}, 4, 2, true,
                                                false));
    // Row 5 is the last of the band: red in its middle, and green at the left, where the piece
    // under the corner is stretched over rows 2 to 5. Row 7 already belongs to the black middle
    // part.
    EXPECT_EQ(ColorText(canvas.Pixel(5, 5)), ColorText(RGB(200, 0, 0)));
    EXPECT_EQ(ColorText(canvas.Pixel(1, 5)), ColorText(RGB(0, 200, 0)));
    EXPECT_EQ(ColorText(canvas.Pixel(5, 7)), ColorText(RGB(0, 0, 0)));
}

} // namespace
