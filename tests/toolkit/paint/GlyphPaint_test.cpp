/*
 * Checks how a theme paints a glyph, a small grid of cells whose values index a colour table, onto
 * a device context. One test compares the painted cells with the expected picture, one paints
 * under a clip region that excludes the glyph, and one centres a glyph in rectangles of several
 * sizes. Where nothing should appear, the painted bounds must be empty.
 */
#include "tests/toolkit/paint/PaintTestSurface.h"
#include "toolkit/paint/VzPaintManagerGlyph.h"

#include <gtest/gtest.h>

namespace {

using PaintTest::Surface;

// Entry 0 belongs to the transparent cells. It holds a real colour of its own so that a
// transparent cell painted by mistake would show as '0' in the picture.
constexpr COLORREF kNeverUsed = RGB(1, 2, 3);
constexpr COLORREF kFrame = RGB(200, 0, 0), kFill = RGB(0, 0, 200);
const COLORREF kColors[] = {kNeverUsed, kFrame, kFill};

TEST(GlyphPaintTest, SetsEachCellToItsTableEntryAndLeavesTransparentCells)
{
    Surface surface;
    CVzPaintManager theme;
    // The minus in a filled square: frame colour 1, fill 2, the sign in colour 1.
    theme.PaintGlyph(surface.Dc(), 3, 2, CVzPaintManager::stat_GetGlyph(51), kColors);
    // The picture begins at (2, 1), one pixel before the glyph's origin (3, 2), and so takes in an
    // untouched border around its 9 x 9 cells.
    const std::vector<std::string> expected = {
        "...........", ".FFFFFFFFF.", ".FBBBBBBBF.", ".FBBBBBBBF.", ".FBBBBBBBF.", ".FBFFFFFBF.",
        ".FBBBBBBBF.", ".FBBBBBBBF.", ".FBBBBBBBF.", ".FFFFFFFFF.", "...........",
    };
    EXPECT_EQ(surface.Picture(2, 1, 11, 11, {{kFrame, 'F'}, {kFill, 'B'}, {kNeverUsed, '0'}}), expected);

    // Only the set cells of a one-colour glyph are touched.
    Surface cross;
    theme.PaintGlyph(cross.Dc(), 0, 0, CVzPaintManager::stat_GetGlyph(16), kColors);
    EXPECT_EQ(cross.Picture(0, 0, 9, 3, {{kFrame, 'F'}}),
              (std::vector<std::string>{".........", ".F.....F.", "..F...F.."}));
}

TEST(GlyphPaintTest, PaintsNothingWhereTheDeviceContextCannotShowIt)
{
    Surface surface;
    CVzPaintManager theme;
    CRgn clip;
    // The glyph covers 0 to 8 in both directions, wholly outside this region.
    clip.CreateRectRgn(20, 20, 40, 30);
    surface.Dc().SelectObject(&clip);
    theme.PaintGlyph(surface.Dc(), 0, 0, CVzPaintManager::stat_GetGlyph(1), kColors);
    EXPECT_EQ(surface.PaintedBounds(), CRect(0, 0, 0, 0));
}

TEST(GlyphPaintTest, CentresTheGlyphOrPaintsNothingWhenItDoesNotFit)
{
    struct Row
    {
        const char* name;
        RECT rect;
        RECT painted; // bounds of the painted cells of the 9 x 9 frame glyph 8; empty: nothing
    };
    // The free space is halved and rounded down: in 20 x 14 the left side is (20 - 9) / 2 = 5 and
    // the top (14 - 9) / 2 = 2. If either side is under 9, nothing is painted, not even a clipped
    // glyph.
    const Row rows[] = {
        {"exact", {4, 5, 13, 14}, {4, 5, 13, 14}},
        {"larger, odd remainders round down", {0, 0, 20, 14}, {5, 2, 14, 11}},
        {"inverted rectangle is normalised", {20, 14, 0, 0}, {5, 2, 14, 11}},
        {"one pixel narrower", {0, 0, 8, 20}, {}},
        {"one pixel shorter", {0, 0, 20, 8}, {}},
        {"empty", {3, 3, 3, 3}, {}},
    };
    CVzPaintManager theme;
    for (const Row& row : rows) {
        // A new surface for each row keeps the bounds free of earlier glyphs.
        Surface surface;
        theme.PaintGlyphCentered(surface.Dc(), row.rect, CVzPaintManager::stat_GetGlyph(8), kColors);
        EXPECT_EQ(surface.PaintedBounds(), CRect(row.painted)) << row.name;
    }
}

} // namespace
