/*
 * Paints bar grips and captions with the classic and the XP manager and checks the resulting
 * pixels. A test makes a Surface as large as the bar, describes the bar in a Caption record,
 * passes both to PaintBarGripper and reads the surface back. The record's flags decide the
 * outcome: with active, floating and resizable false a grip is expected, otherwise a filled
 * caption. PaintedBounds has exclusive right and bottom edges, so the expected rectangles end one
 * past the last painted pixel.
 */
#include "tests/toolkit/paint/PaintTestSurface.h"
#include "tests/toolkit/paint/ThemeTestSupport.h"
#include "toolkit/paint/themes/VzPaintManagerXP.h"
#include "toolkit/paint/VzPaintRecords.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using Caption = CVzPaintManager::PAINTBARCAPTIONDATA;
using PaintTest::Surface;

TEST(BarGripperTest, ClassicGripIsTwoRaisedBars)
{
    auto base = theme_test::MakeInstalled<CVzPaintManager>();
    const std::map<COLORREF, char> legend = {{base->ColorByIndex(1006), '#'}, {base->ColorByIndex(1009), '%'}};
    Surface vertical(20, 40);
    Caption upright(nullptr, RECT{0, 0, 20, 40}, RECT{}, false, false, true, false, L"", false);
    base->PaintBarGripper(vertical.Dc(), upright);
    // Two bars of three pixels each, in columns 4 to 6 and 7 to 9, with colour 1006 on the left
    // and 1009 on the right.
    EXPECT_EQ(vertical.Picture(0, 20, 12, 1, legend)[0], "....#.%#.%..");
    EXPECT_EQ(vertical.PaintedBounds(), CRect(4, 1, 10, 40));

    Surface horizontal(40, 20);
    Caption flat(nullptr, RECT{0, 0, 40, 20}, RECT{}, false, false, false, false, L"", false);
    base->PaintBarGripper(horizontal.Dc(), flat);
    // Lying flat, the bars take rows 4 to 9 but start 2 pixels in, where the upright grip starts 1
    // pixel in.
    EXPECT_EQ(horizontal.PaintedBounds(), CRect(2, 4, 40, 10));
}

TEST(BarGripperTest, XpGripLinesEveryTwoPixelsEndingAtTheFarEdge)
{
    auto xp = theme_test::MakeInstalled<CVzPaintManagerXP>();
    const COLORREF line = xp->ColorByIndex(2013);
    Surface horizontal(40, 20);
    Caption flat(nullptr, RECT{0, 0, 40, 20}, RECT{}, false, false, false, false, L"", false);
    xp->PaintBarGripper(horizontal.Dc(), flat);
    EXPECT_EQ(horizontal.PaintedBounds(), CRect(1, 1, 39, 19));
    EXPECT_EQ(horizontal.ColumnsWhere(6, [&](int x) { return horizontal.Pixel(x, 6) == line; }),
              std::make_pair(4, 38));
    int lines = 0;
    for (int x = 0; x < 40; ++x)
        lines += horizontal.Pixel(x, 6) == line;
    // Columns 4, 6 and so on to 38 make (38 - 4) / 2 + 1 = 18 lines; a solid fill would pass the
    // first-and-last check above but count 35.
    EXPECT_EQ(lines, 18);
    EXPECT_NE(horizontal.Pixel(6, 4), line);
    EXPECT_NE(horizontal.Pixel(6, 8), line);

    Surface vertical(20, 40);
    Caption upright(nullptr, RECT{0, 0, 20, 40}, RECT{}, false, false, true, false, L"", false);
    xp->PaintBarGripper(vertical.Dc(), upright);
    // The upright grip's last line is at row 37, one pixel sooner than column 38 of the flat one.
    EXPECT_EQ(vertical.Pixel(5, 37), line);
    EXPECT_EQ(vertical.Pixel(7, 37), line);
    EXPECT_NE(vertical.Pixel(8, 37), line);
    EXPECT_NE(vertical.Pixel(5, 38), line);
}

TEST(BarGripperTest, CaptionFillsByStateAndKeepsTheCallersBackgroundWhenAsked)
{
    auto xp = theme_test::MakeInstalled<CVzPaintManagerXP>();
    const struct
    {
        const char* name;
        bool active, floating, resizable, noBackground;
        COLORREF inside; // kBackground: left alone
        COLORREF edge;
    } rows[] = {
        {"active bar", true, false, true, false, xp->ColorByIndex(COLOR_HIGHLIGHT), xp->ColorByIndex(COLOR_HIGHLIGHT)},
        {"inactive bar", false, false, true, false, xp->ColorByIndex(2000), xp->ColorByIndex(COLOR_3DSHADOW)},
        {"floating caption", false, true, false, false, xp->ColorByIndex(COLOR_3DSHADOW),
         xp->ColorByIndex(COLOR_3DSHADOW)},
        {"no background", true, false, true, true, PaintTest::kBackground, PaintTest::kBackground},
    };
    for (const auto& row : rows) {
        Surface surface(60, 20);
        Caption data(nullptr, RECT{0, 0, 60, 20}, RECT{2, 2, 58, 18}, row.active, row.floating, false, row.resizable,
                     L"", false);
        data.m_bNoBackground = row.noBackground;
        xp->PaintBarGripper(surface.Dc(), data);
        EXPECT_EQ(surface.Pixel(30, 10), row.inside) << row.name;
        // Column 0 tells a frame from a fill: the inactive bar has its own edge colour there,
        // while the other rows match the centre.
        EXPECT_EQ(surface.Pixel(0, 10), row.edge) << row.name;
    }
    // The classic caption of an active bar runs from the active-caption colour on the left.
    auto base = theme_test::MakeInstalled<CVzPaintManager>();
    Surface classic(60, 20);
    Caption active(nullptr, RECT{0, 0, 60, 20}, RECT{}, true, false, false, true, L"", false);
    base->PaintBarGripper(classic.Dc(), active);
    EXPECT_EQ(classic.PaintedBounds(), CRect(1, 1, 59, 19));
    if (CVzPaintManager::stat_GetScreenBitsPerPixel() > CVzPaintManager::kPaletteScreenMaxBits) {
        // Column 1 is the first painted one, so it holds the starting colour.
        EXPECT_EQ(classic.Pixel(1, 10), base->ColorByIndex(COLOR_ACTIVECAPTION));
    }
}

} // namespace
