#include "tests/toolkit/paint/PaintTestSurface.h"
#include "tests/toolkit/paint/ThemeTestSupport.h"
#include "toolkit/paint/themes/VzPaintManagerNativeXP.h"
#include "toolkit/paint/themes/VzPaintManagerStudio2008.h"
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
    EXPECT_EQ(surface.Pixel(6, 5), base->ColorByIndex(1009));
    EXPECT_EQ(surface.Pixel(7, 5), base->ColorByIndex(1006));
    Surface horizontal(20, 20);
    base->PaintSeparator(horizontal.Dc(), RECT{0, 4, 20, 10}, false, true, nullptr);
    EXPECT_EQ(horizontal.PaintedBounds(), CRect(0, 6, 19, 8));
}

TEST(SeparatorTest, XpOnePixelLineAndOfficeInsetsExceptOnStatusBars)
{
    auto xp = theme_test::MakeInstalled<CVzPaintManagerXP>();
    Surface surface(20, 20);
    xp->PaintSeparator(surface.Dc(), RECT{4, 0, 10, 20}, true, true, nullptr);
    EXPECT_EQ(surface.PaintedBounds(), CRect(6, 1, 7, 19));
    EXPECT_EQ(surface.Pixel(6, 5), xp->ColorByIndex(2002));

    auto office = theme_test::MakeInstalled<CVzPaintManagerOffice2003>();
    if (office->IsHighContrast() ||
        CVzPaintManager::stat_GetScreenBitsPerPixel() <= CVzPaintManager::kPaletteScreenMaxBits)
        GTEST_SKIP() << "the Office look needs colours";
    CVzToolControlBar toolBar;
    CVzStatusControlBar statusBar;
    Surface onToolBar(20, 20), onStatusBar(20, 20);
    office->PaintSeparator(onToolBar.Dc(), RECT{4, 0, 10, 20}, true, true, &toolBar);
    office->PaintSeparator(onStatusBar.Dc(), RECT{4, 0, 10, 20}, true, true, &statusBar);
    EXPECT_EQ(onToolBar.PaintedBounds(), CRect(6, 2, 8, 17));
    EXPECT_EQ(onStatusBar.PaintedBounds(), CRect(6, 0, 8, 19));
    EXPECT_EQ(onToolBar.Pixel(6, 5), office->ColorByIndex(3011));
}

TEST(SeparatorTest, BarBordersWithAndWithoutThe3dBit)
{
    auto base = theme_test::MakeInstalled<CVzPaintManager>();
    const COLORREF face = base->ColorByIndex(1000);
    const struct
    {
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
        const auto picture = surface.Picture(0, 0, 10, 10, {{face, '#'}});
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
    const bool deep = CVzPaintManager::stat_GetScreenBitsPerPixel() >= 24;
    const theme_test::OsFlagsOverride win2000(CVzPaintManager::CVzPaintManagerAutoPtr::kOsWin2000OrLater);
    EXPECT_EQ(studio2008->QueryDockMarkerType(), deep ? 4 : 1);
    const theme_test::OsFlagsOverride older(0);
    EXPECT_EQ(studio2008->QueryDockMarkerType(), 1);
}

} // namespace
