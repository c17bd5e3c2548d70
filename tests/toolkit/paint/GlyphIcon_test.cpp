/*
 * Checks the icon images a theme makes itself: the disabled version of a command icon and the plus
 * and minus of a tree's expand button. Each test hands an icon to the theme, which stores its
 * result in that same icon, and then reads single pixels back with colour and opacity. The tests
 * also cover what happens to images the icon already holds: a supplied disabled image survives the
 * making of a disabled one, but not the loading of a new tree image.
 */
#include "toolkit/core/commands/VzCmdIcon.h"
#include "toolkit/paint/VzPaintManager.h"

#include <gtest/gtest.h>

namespace {

// Colour and opacity are read together because the disabled image changes both.
struct Pixel
{
    COLORREF color;
    BYTE alpha;
};

Pixel At(const CVzBitmap& image, int x, int y)
{
    Pixel pixel;
    pixel.color = image.GetPixelColor(x, y, &pixel.alpha);
    return pixel;
}

bool IsGrey(COLORREF color)
{
    // Exact equality, without tolerance: a grey made from one brightness value has three identical
    // channels.
    return GetRValue(color) == GetGValue(color) && GetGValue(color) == GetBValue(color);
}

// The three pixels stand for full, half and no opacity. A quarter of 255 is 63.75, of which 63
// remains; 128 gives 32 and 0 stays 0, so the outline of the picture is kept.
TEST(GlyphIconTest, BaseDisabledImageIsAGreyCopyAtAQuarterOfItsOpacity)
{
    CVzPaintManager theme;
    CVzCmdIcon icon;
    CVzBitmap& normal = icon.GetNormalImage();
    ASSERT_TRUE(normal.CreateFilled(RGB(200, 40, 40), SIZE{3, 1}));
    normal.SetPixelColorAlpha(1, 0, RGB(0, 0, 255), 128);
    normal.SetPixelColorAlpha(2, 0, kNoColor, 0);

    ASSERT_TRUE(theme.CreateDisabledIconImage(&icon));
    const CVzBitmap& disabled = icon.StateImage(CVzCmdIcon::stateDisabled);
    ASSERT_EQ(disabled.GetSize().cx, 3);
    // The copy needs 32 bits per pixel, or it would have no place for the opacity.
    EXPECT_EQ(disabled.GetBitsPerPixel(), 32);
    const struct
    {
        int x;
        BYTE alpha;
    } rows[] = {{0, 63}, {1, 32}, {2, 0}};
    for (const auto& row : rows) {
        const Pixel pixel = At(disabled, row.x, 0);
        EXPECT_EQ(pixel.alpha, row.alpha) << "pixel " << row.x;
        // The colour of a fully clear pixel cannot be seen, so it is not checked.
        if (row.alpha) {
            EXPECT_TRUE(IsGrey(pixel.color)) << "pixel " << row.x;
        }
    }
    // The normal image itself is untouched.
    EXPECT_EQ(At(normal, 0, 0).color, RGB(200, 40, 40));
    EXPECT_EQ(At(normal, 0, 0).alpha, 255);
}

// In both cases the theme reports false, which here means that it made no image. The green pixel
// at the end shows that the supplied one was not overwritten.
TEST(GlyphIconTest, NoIconOrASuppliedDisabledImageIsLeftAlone)
{
    CVzPaintManager theme;
    EXPECT_FALSE(theme.CreateDisabledIconImage(nullptr));

    CVzCmdIcon icon;
    ASSERT_TRUE(icon.GetNormalImage().CreateFilled(RGB(200, 40, 40), SIZE{2, 2}));
    CVzBitmap supplied;
    ASSERT_TRUE(supplied.CreateFilled(RGB(0, 128, 0), SIZE{2, 2}));
    ASSERT_TRUE(icon.SetExplicitStateImage(CVzCmdIcon::stateDisabled, supplied));
    EXPECT_FALSE(theme.CreateDisabledIconImage(&icon));
    EXPECT_EQ(At(icon.StateImage(CVzCmdIcon::stateDisabled), 1, 1).color, RGB(0, 128, 0));
}

// The small images have fully clear corners and a black sign; the large ones have faintly visible
// corners and a sign in the frame's colour.
TEST(GlyphIconTest, TreeExpandImagesHaveTheirSizeSignAndCorners)
{
    struct Row
    {
        const char* name;
        bool expanded, large;
        int size;
        BYTE cornerAlpha;
        COLORREF frame, sign;
    };
    const Row rows[] = {
        {"small plus", false, false, 9, 0, RGB(0x78, 0x98, 0xB5), RGB(0, 0, 0)},
        {"small minus", true, false, 9, 0, RGB(0x78, 0x98, 0xB5), RGB(0, 0, 0)},
        {"large plus", false, true, 11, 32, RGB(0x30, 0x48, 0x60), RGB(0x30, 0x48, 0x60)},
        {"large minus", true, true, 11, 32, RGB(0x30, 0x48, 0x60), RGB(0x30, 0x48, 0x60)},
    };
    CVzPaintManager theme;
    for (const Row& row : rows) {
        CVzCmdIcon icon;
        ASSERT_TRUE(theme.LoadTreeExpandButtonIcon(&icon, row.expanded, row.large)) << row.name;
        const CVzBitmap& image = icon.GetNormalImage();
        ASSERT_EQ(CSize(image.GetSize()), CSize(row.size, row.size)) << row.name;
        // Both sizes are odd, so there is a true centre: 4 of 0 to 8 for the small image, 5 of 0
        // to 10 for the large one.
        const int last = row.size - 1, middle = row.size / 2;
        for (const POINT corner : {POINT{0, 0}, POINT{last, 0}, POINT{0, last}, POINT{last, last}})
            EXPECT_EQ(At(image, corner.x, corner.y).alpha, row.cornerAlpha) << row.name;
        EXPECT_EQ(At(image, middle, 0).alpha, 255) << row.name;
        EXPECT_EQ(At(image, middle, 0).color, row.frame) << row.name;
        // One pixel left of the centre lies on the horizontal stroke, which plus and minus share.
        // One pixel above the centre, checked last, lies on the vertical stroke.
        EXPECT_EQ(At(image, middle - 1, middle).color, row.sign) << row.name;
        // Only the plus has the vertical stroke.
        EXPECT_EQ(At(image, middle, middle - 1).color == row.sign, !row.expanded) << row.name;
    }
}

// The icon starts with a 16 x 16 picture and a disabled image to match. After loading, the size is
// 9 and the disabled image no longer counts as supplied, so the old picture's disabled look cannot
// stay with the new sign.
TEST(GlyphIconTest, LoadingATreeExpandImageReplacesWhatTheIconHeld)
{
    CVzPaintManager theme;
    EXPECT_FALSE(theme.LoadTreeExpandButtonIcon(nullptr, false, false));
    CVzCmdIcon icon;
    ASSERT_TRUE(icon.GetNormalImage().CreateFilled(RGB(1, 2, 3), SIZE{16, 16}));
    CVzBitmap supplied;
    ASSERT_TRUE(supplied.CreateFilled(RGB(0, 128, 0), SIZE{16, 16}));
    ASSERT_TRUE(icon.SetExplicitStateImage(CVzCmdIcon::stateDisabled, supplied));
    ASSERT_TRUE(theme.LoadTreeExpandButtonIcon(&icon, true, false));
    EXPECT_EQ(icon.GetNormalImage().GetSize().cx, 9);
    EXPECT_FALSE(icon.IsStateImageExplicit(CVzCmdIcon::stateDisabled));
}

} // namespace
