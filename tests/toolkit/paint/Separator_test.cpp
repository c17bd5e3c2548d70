/*
 * Paints separators and bar borders into small surfaces and compares their painted bounds and
 * pixels with fixed geometry, then asks the themes which docking styles they use. The expected
 * colours are read from the theme under test through ColorByIndex, so the checks do not depend on
 * one desktop colour scheme. Geometry and docking styles are written out as literals, and a change
 * to a theme's look has to be matched here. Checks that need the Office or Studio looks skip
 * themselves when the desktop cannot show them.
 */
#include "tests/toolkit/paint/PaintTestSurface.h"
#include "tests/toolkit/paint/ThemeTestSupport.h"
#include "toolkit/paint/themes/VzPaintManagerNativeXP.h"
#include "toolkit/paint/themes/VzPaintManagerStudio2008.h"
#include "toolkit/paint/themes/office2007/VzPaintManagerOffice2007_R2.h"
#include "toolkit/paint/VzPaintRecords.h"
#include "toolkit/bars/commandbars/VzStatusControlBar.h"
#include "toolkit/bars/commandbars/VzToolControlBar.h"

#include <gtest/gtest.h>

namespace {

using PaintTest::kBackground;
using PaintTest::Surface;
using Borders = CVzPaintManager::PAINTCONTROLBARBORDERSDATA;

TEST(SeparatorTest, BaseEtchedLineSitsAtTheMiddle)
{
    auto base = theme_test::MakeInstalled<CVzPaintManager>();
    Surface surface(20, 20);
    base->PaintSeparator(surface.Dc(), RECT{4, 0, 10, 20}, true, true, nullptr);
    // 6 pixels wide from 4: the line at 6 and 7, without the bottom pixel.
    EXPECT_EQ(surface.PaintedBounds(), CRect(6, 0, 8, 19));
    // The left column and the right one take different colours, which makes the line look etched.
    EXPECT_EQ(surface.Pixel(6, 5), base->ColorByIndex(1009));
    EXPECT_EQ(surface.Pixel(7, 5), base->ColorByIndex(1006));
    Surface horizontal(20, 20);
    base->PaintSeparator(horizontal.Dc(), RECT{0, 4, 20, 10}, false, true, nullptr);
    // The same rectangle turned on its side: rows 6 and 7, this time without the rightmost pixel.
    EXPECT_EQ(horizontal.PaintedBounds(), CRect(0, 6, 19, 8));
}

TEST(SeparatorTest, XpOnePixelLineAndOfficeInsetsExceptOnStatusBars)
{
    auto xp = theme_test::MakeInstalled<CVzPaintManagerXP>();
    Surface surface(20, 20);
    xp->PaintSeparator(surface.Dc(), RECT{4, 0, 10, 20}, true, true, nullptr);
    // One column instead of two, and one pixel short of both ends: 1 to 19 of 20.
    EXPECT_EQ(surface.PaintedBounds(), CRect(6, 1, 7, 19));
    EXPECT_EQ(surface.Pixel(6, 5), xp->ColorByIndex(2002));

    auto office = theme_test::MakeInstalled<CVzPaintManagerOffice2003>();
    // The skip ends the test here, after the XP checks above have already run.
    if (office->IsHighContrast() ||
        CVzPaintManager::stat_GetScreenBitsPerPixel() <= CVzPaintManager::kPaletteScreenMaxBits)
        GTEST_SKIP() << "the Office look needs colours";
    auto skinned = theme_test::MakeInstalled<CVzPaintManagerOffice2007_R2_LunaBlue>();
    CVzToolControlBar toolBar;
    CVzStatusControlBar statusBar;
    // The Office 2003 line stops 2 (vertical) or 3 (horizontal) pixels short of its ends, the skinned
    // looks' 1 or 2; a status bar's runs the whole length.
    const struct
    {
        const char* name;
        CVzPaintManager* theme;
        // The source's type matters: the same theme insets the line on a tool bar but not on a
        // status bar.
        CObject* source;
        bool vertical;
        // The full line covers 0 to 19, and the inset is taken from both ends: 2 gives 2 to 17, 3
        // gives 3 to 16.
        CRect painted;
    } rows[] = {
        {"Office 2003, tool bar", office.get(), &toolBar, true, CRect(6, 2, 8, 17)},
        {"Office 2003, horizontal", office.get(), &toolBar, false, CRect(3, 6, 16, 8)},
        {"Office 2003, status bar", office.get(), &statusBar, true, CRect(6, 0, 8, 19)},
        {"skinned, tool bar", skinned.get(), &toolBar, true, CRect(6, 1, 8, 18)},
        {"skinned, horizontal", skinned.get(), &toolBar, false, CRect(2, 6, 17, 8)},
        {"skinned, status bar", skinned.get(), &statusBar, true, CRect(6, 0, 8, 19)},
    };
    for (const auto& row : rows) {
        Surface surface(20, 20);
        row.theme->PaintSeparator(surface.Dc(), row.vertical ? RECT{4, 0, 10, 20} : RECT{0, 4, 20, 10}, row.vertical,
                                  true, row.source);
        EXPECT_EQ(surface.PaintedBounds(), row.painted) << row.name;
        EXPECT_EQ(surface.Pixel(row.painted.left, row.painted.top), row.theme->ColorByIndex(3011)) << row.name;
    }
}

// The base look is checked through one row and one column of the bar, so the four edges can be
// told apart.
TEST(SeparatorTest, BarBordersWithAndWithoutThe3dBit)
{
    auto base = theme_test::MakeInstalled<CVzPaintManager>();
    const COLORREF face = base->ColorByIndex(1000);
    const struct
    {
        // The first two styles differ in bit 0x80 alone, which widens the edges from one pixel to
        // two. 0x100 by itself paints the left edge, so the row shows it and the column stays
        // empty.
        DWORD style;
        std::string row; // the middle row's painted columns of a 10-pixel-wide bar
        std::string column;
    } rows[] = {
        {0xF80, "##......##", "##......##"},
        {0xF00, "#........#", "#........#"},
        {0x100, "#.........", ".........."},
        {0x000, "..........", ".........."},
    };
    for (const auto& row : rows) {
        Surface surface(10, 10);
        Borders data(nullptr, 0, row.style, RECT{0, 0, 10, 10});
        base->PaintControlBarBorders(surface.Dc(), data);
        // Pixels of the face colour become '#', so the expected pictures can be read as text.
        const auto picture = surface.Picture(0, 0, 10, 10, {{face, '#'}});
        // Row 5 is well away from the top and bottom edges, so it shows the left and right ones
        // alone.
        EXPECT_EQ(picture[5], row.row) << row.style;
        std::string column;
        for (const std::string& line : picture)
            column += line[5];
        EXPECT_EQ(column, row.column) << row.style;
    }
    // A pane frame: etched in the base look, plain shadow in XP.
    auto xp = theme_test::MakeInstalled<CVzPaintManagerXP>();
    Surface pane(10, 10);
    Borders frame(nullptr, 2, 0, RECT{0, 0, 10, 10});
    xp->PaintControlBarBorders(pane.Dc(), frame);
    // Both sides have the same colour, unlike an etched frame.
    EXPECT_EQ(pane.Pixel(0, 5), xp->ColorByIndex(COLOR_BTNSHADOW));
    EXPECT_EQ(pane.Pixel(9, 5), xp->ColorByIndex(COLOR_BTNSHADOW));
}

TEST(SeparatorTest, DockingStylesPerTheme)
{
    auto base = theme_test::MakeInstalled<CVzPaintManager>();
    auto office = theme_test::MakeInstalled<CVzPaintManagerOffice2003>();
    auto studio2005 = theme_test::MakeInstalled<CVzPaintManagerStudio2005>();
    auto studio2008 = theme_test::MakeInstalled<CVzPaintManagerStudio2008>();
    if (base->IsHighContrast())
        GTEST_SKIP() << "the desktop is in high contrast";
    EXPECT_EQ(base->QueryDockMarkerType(), 0);
    EXPECT_EQ(office->QueryDockMarkerType(), 0);
    EXPECT_EQ(studio2005->QueryDockMarkerType(), 1);
    EXPECT_EQ(office->QueryAutoHideAreaTabStyle(), 0);
    EXPECT_EQ(studio2008->QueryAutoHideAreaTabStyle(), 1);
    // The temporary theme lives until the end of this statement, long enough for the call.
    EXPECT_EQ(theme_test::MakeInstalled<CVzPaintManagerOffice2007_R2_LunaBlue>()->QueryAutoHideAreaTabStyle(), 1);
    // The Studio 2008 answer hangs on two conditions: 24 bits or more and the newer system flag
    // give 4, and without either it is 1.
    const bool deep = CVzPaintManager::stat_GetScreenBitsPerPixel() >= 24;
    // Named, so that it lasts until the end of the test and covers the check after it.
    const theme_test::OsFlagsOverride win2000(CVzPaintManager::CVzPaintManagerAutoPtr::kOsWin2000OrLater);
    EXPECT_EQ(studio2008->QueryDockMarkerType(), deep ? 4 : 1);
    // Set while the first override is still alive; with the flags cleared, the colour depth no
    // longer matters.
    const theme_test::OsFlagsOverride older(0);
    EXPECT_EQ(studio2008->QueryDockMarkerType(), 1);
}

} // namespace
