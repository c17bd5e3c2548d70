/*
 * Checks the gradient painter by reading pixels back from small test surfaces and comparing them
 * with a blend of two fixed colours worked out here. One test goes through the image library's
 * GradientFill and allows a small tolerance. The others null the global function pointer with a
 * scoped guard, so that bands are drawn and exact colours can be expected. The pointer lives in
 * the global paint manager holder, so it has to be back in place before another test starts.
 */
#include "tests/toolkit/paint/PaintTestSurface.h"
#include "toolkit/paint/VzPaintManagerAutoPtr.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

using PaintTest::Surface;

// Red rises from 0 to 200 while green and blue fall, so swapped ends or mixed-up channels give a
// visibly different colour.
constexpr COLORREF kColor1 = RGB(0, 100, 200), kColor2 = RGB(200, 0, 100);

// Band i of n: each channel (i x colour 2 + (n - i) x colour 1) / n.
COLORREF Band(int i, int n)
{
    // Band(1, 4) gives red 200 / 4 = 50, green 300 / 4 = 75 and blue (100 + 600) / 4 = 175. The
    // values of n used here, 2, 4 and 10, divide without a remainder, so truncation plays no part
    // in the exact comparisons.
    auto channel = [&](int c1, int c2) { return (i * c2 + (n - i) * c1) / n; };
    return RGB(channel(GetRValue(kColor1), GetRValue(kColor2)),
               channel(GetGValue(kColor1), GetGValue(kColor2)),
               channel(GetBValue(kColor1), GetBValue(kColor2)));
}

bool Near(COLORREF actual, COLORREF expected, int tolerance)
{
    // The byte channels are promoted to int, so a difference can go negative before std::abs. The
    // tolerance is inclusive and applies to each channel on its own.
    return std::abs(GetRValue(actual) - GetRValue(expected)) <= tolerance &&
           std::abs(GetGValue(actual) - GetGValue(expected)) <= tolerance &&
           std::abs(GetBValue(actual) - GetBValue(expected)) <= tolerance;
}

// Takes the image library's GradientFill away for the test's lifetime, so the bands are drawn.
class WithoutGradientFill
{
public:
    // The initialiser has to copy the pointer before the body clears it, or the destructor would
    // restore null.
    WithoutGradientFill() : m_saved(g_PaintManagerHolder.m_pfnGradientFill)
    {
        g_PaintManagerHolder.m_pfnGradientFill = nullptr;
    }
    ~WithoutGradientFill() { g_PaintManagerHolder.m_pfnGradientFill = m_saved; }

private:
    CVzPaintManager::CVzPaintManagerAutoPtr::GradientFillProc m_saved;
};

TEST(StatGradientTest, GradientFillPutsColourOneLeftOrBottomAndColourTwoRightOrTop)
{
    ASSERT_NE(g_PaintManagerHolder.m_pfnGradientFill, nullptr) << "the image library is part of the platform";
    Surface horizontal(64, 8);
    CVzPaintManager::stat_PaintGradientRect(horizontal.Dc(), CRect(0, 0, 64, 8), kColor1, kColor2, false,
                                            256);
    // One pixel of 64 moves red by about 200 / 64 = 3, so an end pixel may miss the pure colour by
    // that much.
    EXPECT_TRUE(Near(horizontal.Pixel(0, 4), kColor1, 4));
    EXPECT_TRUE(Near(horizontal.Pixel(63, 4), kColor2, 4));
    EXPECT_TRUE(Near(horizontal.Pixel(32, 4), Band(1, 2), 6));

    Surface vertical(8, 64);
    CVzPaintManager::stat_PaintGradientRect(vertical.Dc(), CRect(0, 0, 8, 64), kColor1, kColor2, true, 256);
    EXPECT_TRUE(Near(vertical.Pixel(4, 63), kColor1, 4));
    EXPECT_TRUE(Near(vertical.Pixel(4, 0), kColor2, 4));
    EXPECT_TRUE(Near(vertical.Pixel(4, 32), Band(1, 2), 6));
}

TEST(StatGradientTest, MoreStepsThanPixelsGiveOneBandPerPixel)
{
    WithoutGradientFill bands;
    Surface horizontal(16, 4);
    CVzPaintManager::stat_PaintGradientRect(horizontal.Dc(), CRect(3, 1, 13, 3), kColor1, kColor2, false,
                                            256);
    // Band 0 is pure colour one, but band 9 is still a tenth short of colour two: RGB(180, 10,
    // 110).
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(horizontal.Pixel(3 + i, 2), Band(i, 10)) << "column " << i;
    EXPECT_EQ(horizontal.Pixel(2, 2), PaintTest::kBackground);
    EXPECT_EQ(horizontal.Pixel(13, 2), PaintTest::kBackground);

    // Vertical bands are laid from the bottom up.
    Surface vertical(4, 16);
    CVzPaintManager::stat_PaintGradientRect(vertical.Dc(), CRect(1, 2, 3, 12), kColor1, kColor2, true, 256);
    // The bottom of 12 is exclusive, so band 0 is the row y = 11 and band 9 the row y = 2.
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(vertical.Pixel(1, 11 - i), Band(i, 10)) << "band " << i;
    EXPECT_EQ(vertical.Pixel(1, 1), PaintTest::kBackground);
    EXPECT_EQ(vertical.Pixel(1, 12), PaintTest::kBackground);
}

TEST(StatGradientTest, FewerStepsLayBandsFromTheFirstPixelToTheFarEdge)
{
    WithoutGradientFill bands;
    Surface surface(24, 4);
    // Four bands over 20 pixels end at 0 + MulDiv(i, 20, 4) + 1: 1, 6, 11, and the last at the edge.
    CVzPaintManager::stat_PaintGradientRect(surface.Dc(), CRect(0, 0, 20, 4), kColor1, kColor2, false, 4);
    const struct
    {
        // The columns lie on both sides of each change: band 0 is column 0 alone, band 1 covers 1
        // to 5, band 2 covers 6 to 10, and band 3 takes the remaining nine, 11 to 19.
        int column, band;
    } rows[] = {{0, 0}, {1, 1}, {5, 1}, {6, 2}, {10, 2}, {11, 3}, {19, 3}};
    for (const auto& row : rows)
        EXPECT_EQ(surface.Pixel(row.column, 1), Band(row.band, 4)) << "column " << row.column;
    EXPECT_EQ(surface.Pixel(20, 1), PaintTest::kBackground);
}

TEST(StatGradientTest, NothingForAnEmptyRectangleOrNoSteps)
{
    WithoutGradientFill bands;
    const struct
    {
        const char* name;
        RECT rect;
        int steps;
    } rows[] = {{"empty", {5, 5, 5, 9}, 16}, {"inverted", {9, 9, 5, 5}, 16}, {"no steps", {0, 0, 10, 10}, 0}};
    for (const auto& row : rows)
        for (bool vertical : {false, true}) {
            // A fresh surface for each combination keeps one row's paint out of the next row's
            // result.
            Surface surface(16, 16);
            CVzPaintManager::stat_PaintGradientRect(surface.Dc(), row.rect, kColor1, kColor2, vertical,
                                                    row.steps);
            EXPECT_EQ(surface.PaintedBounds(), CRect(0, 0, 0, 0))
                << row.name << (vertical ? " vertical" : "");
        }
}

} // namespace
