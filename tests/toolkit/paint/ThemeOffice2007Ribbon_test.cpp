// The Office 2007 releases' ribbon members: the skins each set finds (the black and silver sets' own are
// absent), the mirrored medium skin, the caption areas fitted to the caption band, and the values each
// release sets.
#include "tests/toolkit/paint/ThemeTestSupport.h"
#include "toolkit/paint/themes/office2007/VzPaintManagerOffice2007_R1.h"
#include "toolkit/paint/themes/office2007/VzPaintManagerOffice2007_R3.h"
#include "toolkit/paint/themes/VzRgbHex.h"

#include <gtest/gtest.h>

namespace {

// Reduces an image to one value that a table row can hold. The absent rows count on an empty image
// reporting 0 x 0.
SIZE SizeOf(const CVzBitmap& image)
{
    return image.GetSize();
}

// SIZE is a plain Win32 struct without a comparison. The tests write EXPECT_TRUE(a == b) because
// EXPECT_EQ would look the operator up from inside gtest, where one declared in this unnamed
// namespace is not found for a global type.
bool operator==(SIZE a, SIZE b)
{
    return a.cx == b.cx && a.cy == b.cy;
}

// The black and silver sets load the blue set's ids where their tables name them, and find their own
// ribbon skins absent: those stay empty.
TEST(ThemeOffice2007Ribbon, ObsidianAndSilverTakeTheSharedRibbonSkinsAndRunWithoutTheirOwn)
{
    CVzPaintManagerOffice2007_R2_LunaBlue blue;
    CVzPaintManagerOffice2007_R2_Obsidian obsidian;
    CVzPaintManagerOffice2007_R2_Silver silver;
    constexpr SIZE kAbsent = {0, 0};
    // The rows hold references to the themes' own images, so the three themes must be declared
    // before the table and outlive it.
    const struct
    {
        const char* name;
        const CVzBitmap& blueImage;
        const CVzBitmap& obsidianImage;
        const CVzBitmap& silverImage;
        // One expected size serves the blue set and one serves both variants, which either find
        // nothing or the very image size blue has. The caption area row takes its height from the
        // blue image itself, so for blue it proves only the width of 47; the height is checked in
        // CaptionAreasFitTheCaptionBand.
        SIZE size, variantSize;
    } rows[] = {
        {"page body", blue.m_bmpRibbonPageBody, obsidian.m_bmpRibbonPageBody, silver.m_bmpRibbonPageBody,
         {80, 92}, kAbsent},
        {"group", blue.m_arrBmpRibbonGroup[0], obsidian.m_arrBmpRibbonGroup[0], silver.m_arrBmpRibbonGroup[0],
         {20, 85}, kAbsent},
        {"shared collapsed group", blue.m_arrBmpRibbonCollapsedGroup[3], obsidian.m_arrBmpRibbonCollapsedGroup[3],
         silver.m_arrBmpRibbonCollapsedGroup[3], {20, 85}, {20, 85}},
        {"collapsed icon frame", blue.m_bmpRibbonCollapsedIconFrame, obsidian.m_bmpRibbonCollapsedIconFrame,
         silver.m_bmpRibbonCollapsedIconFrame, {38, 38}, kAbsent},
        {"separator", blue.m_bmpRibbonSeparatorH, obsidian.m_bmpRibbonSeparatorH, silver.m_bmpRibbonSeparatorH,
         {67, 4}, kAbsent},
        {"small skin", blue.m_bmpRibbonSmallSkin, obsidian.m_bmpRibbonSmallSkin, silver.m_bmpRibbonSmallSkin,
         {19, 22}, kAbsent},
        {"caption area", blue.m_arrBmpRibbonCaptionArea[0], obsidian.m_arrBmpRibbonCaptionArea[0],
         silver.m_arrBmpRibbonCaptionArea[0], {47, blue.m_arrBmpRibbonCaptionArea[0].GetSize().cy}, kAbsent},
        {"file button", blue.m_bmpRibbonFrame, obsidian.m_bmpRibbonFrame, silver.m_bmpRibbonFrame, {46, 135},
         kAbsent},
        {"small button", blue.m_arrBmpRibbonSmallButton[2], obsidian.m_arrBmpRibbonSmallButton[2],
         silver.m_arrBmpRibbonSmallButton[2], {22, 110}, kAbsent},
        {"medium split", blue.m_arrBmpRibbonMediumSplit[0], obsidian.m_arrBmpRibbonMediumSplit[0],
         silver.m_arrBmpRibbonMediumSplit[0], {23, 132}, {23, 132}},
        {"large upper", blue.m_bmpRibbonLargeUpper, obsidian.m_bmpRibbonLargeUpper, silver.m_bmpRibbonLargeUpper,
         {43, 234}, {43, 234}},
        {"split overlay", blue.m_arrBmpRibbonSplitOverlayV[1], obsidian.m_arrBmpRibbonSplitOverlayV[1],
         silver.m_arrBmpRibbonSplitOverlayV[1], {42, 2}, {42, 2}},
        {"gallery skin", blue.m_bmpRibbonSkinC2, obsidian.m_bmpRibbonSkinC2, silver.m_bmpRibbonSkinC2, {15, 95},
         kAbsent},
    };
    for (const auto& row : rows) {
        EXPECT_TRUE(SizeOf(row.blueImage) == row.size) << row.name;
        EXPECT_TRUE(SizeOf(row.obsidianImage) == row.variantSize) << row.name;
        EXPECT_TRUE(SizeOf(row.silverImage) == row.variantSize) << row.name;
    }
    // DT_VCENTER takes effect only together with DT_SINGLELINE, so the two belong together. The
    // flags combine to an int, and the cast keeps the comparison unsigned.
    EXPECT_EQ(blue.m_arrRibbonCaptionFormat[0], UINT(DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS | DT_CENTER));
    // A variant's values do not depend on its skins: this colour is set although most of the
    // images above are empty.
    EXPECT_EQ(obsidian.m_clrRibbonCaptionText, RgbHex(0xFAFAFA));
    EXPECT_EQ(blue.m_arrRibbonStateTables[10], 5);
    EXPECT_EQ(blue.m_arrRibbonStateTables[23], -1) << "a kept base entry";
    EXPECT_EQ(blue.m_nRibbonFlags, 0x02);
}

// Walks outward from the middle column on four sample rows and compares each pixel with its mirror
// image.
TEST(ThemeOffice2007Ribbon, MediumMirroredSkinRepeatsItsLeftHalf)
{
    CVzPaintManagerOffice2007_R2_LunaBlue blue;
    const CVzBitmap& mirrored = blue.m_bmpRibbonMediumMirrored;
    ASSERT_FALSE(mirrored.IsEmpty());
    const SIZE size = mirrored.GetSize();
    ASSERT_EQ(size.cx, 23);
    // 23 / 2 gives 11, which leaves column 11 as the unpaired middle. At k = 0 columns 10 and 12
    // are compared, at k = 10 columns 0 and 22.
    const int half = size.cx / 2;
    for (int y : {0, 5, 30, int(size.cy) - 1})
        for (int k = 0; k < half; ++k) {
            RGBQUAD left = {}, right = {};
            // Both quads start at zero, so two failed reads would compare as equal. Asserting each
            // read keeps that from passing as a mirrored pixel.
            ASSERT_TRUE(mirrored.GetPixel(half - 1 - k, y, left));
            ASSERT_TRUE(mirrored.GetPixel(size.cx - half + k, y, right));
            // Reading the quad as one DWORD compares the fourth byte along with blue, green and
            // red.
            EXPECT_EQ(*reinterpret_cast<DWORD*>(&left), *reinterpret_cast<DWORD*>(&right)) << y << "," << k;
        }
}

TEST(ThemeOffice2007Ribbon, CaptionAreasFitTheCaptionBand)
{
    CVzPaintManagerOffice2007_R2_LunaBlue blue;
    // The expected height is worked out from the theme at run time, as the frame metric plus the
    // active top padding, because the images are fitted to this sum and not to a fixed number.
    const int height = blue.GetFrameVerticalMetric(true, nullptr) + blue.m_rcNcFramePaddingActive.top;
    // The skip returns from the test, so the third release's checks further down do not run in
    // that case either.
    if (height <= 0)
        GTEST_SKIP() << "no caption band in high contrast";
    for (const CVzBitmap& image : blue.m_arrBmpRibbonCaptionArea)
        EXPECT_TRUE(SizeOf(image) == SIZE({47, height}));
    // The third release reloads them unresampled and drops the inactive one.
    CVzPaintManagerOffice2007_R3_LunaBlue third;
    // Here the widths differ by element, 67 for the first and 43 for the third, and the height is
    // a fixed 28 that does not follow the band.
    EXPECT_TRUE(SizeOf(third.m_arrBmpRibbonCaptionArea[0]) == SIZE({67, 28}));
    EXPECT_TRUE(SizeOf(third.m_arrBmpRibbonCaptionArea[2]) == SIZE({43, 28}));
    EXPECT_TRUE(third.m_bmpRibbonCaptionAreaInactive.IsEmpty());
    EXPECT_FALSE(third.m_bmpRibbonCaptionR3a.IsEmpty());
    EXPECT_EQ(third.m_arrRibbonValues[1], 0);
    EXPECT_EQ(third.m_nRibbonFrameValue3, 20);
    EXPECT_EQ(third.m_rcRibbonCaptionPadding1.left, 53);
}

TEST(ThemeOffice2007Ribbon, FirstReleaseValues)
{
    CVzPaintManagerOffice2007_R1 first;
    EXPECT_TRUE(SizeOf(first.m_bmpRibbonLargeWhole) == SIZE({50, 264}));
    EXPECT_TRUE(SizeOf(first.m_arrBmpRibbonMediumSplit[1]) == SIZE({11, 88}));
    EXPECT_TRUE(first.m_bmpRibbonPageBody.IsEmpty());
    EXPECT_EQ(first.m_arrRibbonMetrics[2], 66);
    EXPECT_EQ(first.m_arrRibbonMetrics[0], 22);
    // Bit 0 is set here in addition to bit 1; the blue set of the second release has 0x02 alone.
    EXPECT_EQ(first.m_nRibbonFlags, 0x03);
    EXPECT_EQ(first.m_arrRibbonStateTables[26], 6);
    EXPECT_EQ(first.m_clrRibbonCaptionShadow, RgbHex(0x000000));
    EXPECT_EQ(first.m_sizeRibbonCaptionShadowOffset.cx, 1);
    EXPECT_FALSE(first.m_bRibbonFrameOption);
    EXPECT_EQ(first.m_rcRibbonPageMargins.left, 0);
}

} // namespace
