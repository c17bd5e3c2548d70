#include "tests/toolkit/paint/PaintTestSurface.h"
#include "toolkit/paint/VzPaintManager.h"

#include <gtest/gtest.h>

namespace {

using PaintTest::Surface;

// On a 32-bit surface the nearest inverse is the exact inverse.
constexpr COLORREF kInk = RGB(0, 40, 255), kShade = RGB(255, 215, 0);
const std::map<COLORREF, char> kLegend = {{kInk, '#'}, {kShade, 's'}};

TEST(StatPixelGlyphsTest, CheckMarkStrokesOverTheirShade)
{
    Surface surface;
    CVzPaintManager::stat_PaintCheckMark(surface.Dc(), 5, 4, kInk);
    const std::vector<std::string> expected = {
        ".........", ".......#.", "......##.", ".#...##s.", ".##.##s..",
        ".s###s...", "..s#s....", "...s.....", ".........",
    };
    EXPECT_EQ(surface.Picture(4, 3, 9, 9, kLegend), expected);
}

TEST(StatPixelGlyphsTest, DotSquareSitsOnItsShadeMovedDownRight)
{
    Surface surface;
    CVzPaintManager::stat_PaintDotSquare(surface.Dc(), 2, 3, kInk);
    const std::vector<std::string> expected = {
        ".........", ".######..", ".######s.", ".######s.", ".######s.",
        ".######s.", ".######s.", "..ssssss.", ".........",
    };
    EXPECT_EQ(surface.Picture(1, 2, 9, 9, kLegend), expected);
}

TEST(StatPixelGlyphsTest, DotRoundIsARoundDotOnItsShade)
{
    Surface surface;
    CVzPaintManager::stat_PaintDotRound(surface.Dc(), 2, 3, kInk);
    struct Row
    {
        int x, y;
        COLORREF color;
    };
    const Row rows[] = {
        {4, 5, kInk},                   // centre
        {2, 3, PaintTest::kBackground}, // the corners of its square stay clear
        {7, 3, PaintTest::kBackground},
        {2, 8, PaintTest::kBackground},
        {8, 9, PaintTest::kBackground}, // nor does the shade reach its square's corner
        {8, 6, kShade},                 // the shade shows at the right and bottom
        {5, 9, kShade},
    };
    for (const Row& row : rows)
        EXPECT_EQ(surface.Pixel(row.x, row.y), row.color) << row.x << "," << row.y;
    EXPECT_EQ(surface.PaintedBounds(), CRect(2, 3, 9, 10));
}

} // namespace
