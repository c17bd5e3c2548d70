// The buttons a pop-up menu adds around its items: the Office show-all-items picture, the tear-off
// handles and the scroll buttons over a selection hook.
#include "tests/toolkit/paint/PaintTestSurface.h"
#include "tests/toolkit/paint/ThemeTestSupport.h"
#include "toolkit/paint/themes/VzPaintManagerNativeXP.h"
#include "toolkit/paint/themes/VzPaintManagerOffice2003.h"
#include "toolkit/paint/themes/VzPaintManagerStudio2010.h"
#include "toolkit/menus/model/VzPopupMenuWnd.h"

#include <gtest/gtest.h>

namespace {

using PaintTest::kBackground;
using PaintTest::Surface;

// The first pixel in which two surfaces of one size differ; (-1, -1) when none does.
POINT FirstDifference(const Surface& a, const Surface& b)
{
    for (int y = 0; y < a.Height(); ++y)
        for (int x = 0; x < a.Width(); ++x)
            if (a.Pixel(x, y) != b.Pixel(x, y))
                return {x, y};
    return {-1, -1};
}

bool ColourfulScreen(const CVzPaintManager& theme)
{
    return !theme.IsHighContrast() &&
           CVzPaintManager::stat_GetScreenBitsPerPixel() > CVzPaintManager::kPaletteScreenMaxBits;
}

TEST(MenuButtonsTest, OfficeShowAllPictureBlendsItsLevelsAndKeepsItsCornersClear)
{
    auto theme = theme_test::MakeInstalled<CVzPaintManagerOffice2003>();
    if (!ColourfulScreen(*theme))
        GTEST_SKIP() << "the picture needs colours";
    CVzPopupMenuWnd menu;
    Surface surface(40, 20);
    // 41 wide: the right edge moves in to 40, the 16-pixel picture starts at (40 - 16) / 2 = 12.
    theme->PaintMenuExpandButton(surface.Dc(), RECT{0, 0, 41, 20}, false, false, &menu);
    // Level 0 is colour 3038, level 255 colour 3037, each channel on the straight line between them.
    const COLORREF first = theme->ColorByIndex(3038), last = theme->ColorByIndex(3037);
    const COLORREF itemBackground = surface.Pixel(1, 1);
    const int x0 = 12, y0 = 2;
    EXPECT_EQ(surface.Pixel(x0 + 13, y0 + 12), first);
    const auto channel = [](int from, int to, int level) { return from - (from - to) * level / 255; };
    EXPECT_EQ(surface.Pixel(x0 + 4, y0 + 1), RGB(channel(GetRValue(first), GetRValue(last), 0xFC),
                                                 channel(GetGValue(first), GetGValue(last), 0xFC),
                                                 channel(GetBValue(first), GetBValue(last), 0xFC)));
    // The transparent corners show what the item painted under the picture.
    for (const POINT corner : {POINT{0, 0}, POINT{15, 0}, POINT{0, 15}, POINT{15, 15}})
        EXPECT_EQ(surface.Pixel(x0 + corner.x, y0 + corner.y), itemBackground) << corner.x << "," << corner.y;
}

TEST(MenuButtonsTest, ShowAllButtonIsAtLeast18PixelsHighInTheOfficeLooks)
{
    auto base = theme_test::MakeInstalled<CVzPaintManager>();
    auto xp = theme_test::MakeInstalled<CVzPaintManagerXP>();
    auto office = theme_test::MakeInstalled<CVzPaintManagerOffice2003>();
    auto studio = theme_test::MakeInstalled<CVzPaintManagerStudio2010>();
    auto contrast = theme_test::MakeInstalled<theme_test::HighContrastTheme<CVzPaintManagerOffice2003>>();
    const int metric = ::GetSystemMetrics(SM_CYMENUCHECK);
    const int officeHeight = metric >= 19 ? metric : 18;
    EXPECT_EQ(base->GetMenuExpandButtonHeight(), metric);
    EXPECT_EQ(xp->GetMenuExpandButtonHeight(), metric);
    EXPECT_EQ(office->GetMenuExpandButtonHeight(), officeHeight);
    EXPECT_EQ(studio->GetMenuExpandButtonHeight(), officeHeight);
    EXPECT_EQ(contrast->GetMenuExpandButtonHeight(), metric);
}

TEST(MenuButtonsTest, TearOffHandles)
{
    auto base = theme_test::MakeInstalled<CVzPaintManager>();
    auto xp = theme_test::MakeInstalled<CVzPaintManagerXP>();
    const RECT bar = {0, 0, 100, 9};
    {
        // Base: the leftmost column and the bottom row stay as they were.
        Surface surface(100, 9);
        base->PaintMenuTearOffBar(surface.Dc(), bar, false, false, nullptr);
        EXPECT_EQ(surface.PaintedBounds(), CRect(1, 0, 100, 8));
        EXPECT_EQ(surface.Pixel(50, 4), base->ColorByIndex(COLOR_HIGHLIGHT));
    }
    const struct
    {
        bool hot;
        int fill, handle, inset;
    } cases[] = {{false, 2000, COLOR_3DSHADOW, 1}, {true, 1001, COLOR_BTNTEXT, 2}};
    for (const auto& row : cases) {
        // XP: a 33-pixel handle centred in the area above the bottom row, framed when hot.
        Surface surface(100, 9);
        xp->PaintMenuTearOffBar(surface.Dc(), bar, row.hot, false, nullptr);
        EXPECT_EQ(surface.PaintedBounds(), CRect(0, 0, 100, 8)) << row.hot;
        EXPECT_EQ(surface.Pixel(33, row.inset), xp->ColorByIndex(row.handle)) << row.hot;
        EXPECT_EQ(surface.Pixel(65, 7 - row.inset), xp->ColorByIndex(row.handle)) << row.hot;
        EXPECT_EQ(surface.Pixel(32, 4), xp->ColorByIndex(row.fill)) << row.hot;
        EXPECT_EQ(surface.Pixel(66, 4), xp->ColorByIndex(row.fill)) << row.hot;
        EXPECT_EQ(surface.Pixel(0, 4), xp->ColorByIndex(row.hot ? 2004 : row.fill)) << row.hot;
    }
}

TEST(MenuButtonsTest, OfficeTearOffDotsStayInsideTheirRow)
{
    auto theme = theme_test::MakeInstalled<CVzPaintManagerOffice2003>();
    if (!ColourfulScreen(*theme))
        GTEST_SKIP() << "high contrast draws the XP handle";
    const COLORREF dot = theme->ColorByIndex(3003), shade = theme->ColorByIndex(3002),
                   fill = theme->ColorByIndex(2000);
    const struct
    {
        int width;
        int firstDot, lastDot;
    } cases[] = {
        {100, 36, 60}, // 36 in from both ends: dots from 36 while the shade ends inside 64
        {80, 10, 66},  // 36 would leave 8 pixels: 10 in from both ends instead
    };
    for (const auto& row : cases) {
        Surface surface(row.width, 8);
        theme->PaintMenuTearOffBar(surface.Dc(), RECT{0, 0, row.width, 8}, false, false, nullptr);
        // Dots 2 x 2 on rows 3 and 4, their shade one pixel down and right.
        EXPECT_EQ(surface.Pixel(row.firstDot, 3), dot) << row.width;
        EXPECT_EQ(surface.Pixel(row.firstDot + 2, 5), shade) << row.width;
        EXPECT_EQ(surface.Pixel(row.lastDot, 3), dot) << row.width;
        EXPECT_EQ(surface.Pixel(row.firstDot - 1, 3), fill) << row.width;
        EXPECT_EQ(surface.Pixel(row.lastDot + 4, 3), fill) << row.width << ": no dot past the row";
    }
}

TEST(MenuButtonsTest, ScrollButtonOverASelectionHookShowsTheSelection)
{
    auto studio = theme_test::MakeInstalled<CVzPaintManagerStudio2010>();
    if (!ColourfulScreen(*studio))
        GTEST_SKIP() << "the selection image needs colours";
    CVzPopupMenuWnd menu;
    Surface hot(60, 16), idle(60, 16);
    studio->PaintMenuScrollButton(hot.Dc(), true, false, true, RECT{0, 0, 60, 16}, &menu);
    studio->PaintMenuScrollButton(idle.Dc(), false, false, true, RECT{0, 0, 60, 16}, &menu);
    // The hook's frame colour on the hot button's edge; the idle one is a plain button.
    EXPECT_EQ(hot.Pixel(30, 0), studio->m_clrMenuSelection[4]);
    EXPECT_NE(idle.Pixel(30, 0), studio->m_clrMenuSelection[4]);
}

TEST(MenuButtonsTest, VisualStyleButtonsFallBackToTheBaseOnes)
{
    auto base = theme_test::MakeInstalled<CVzPaintManager>();
    auto native = theme_test::MakeInstalled<CVzPaintManagerNativeXP>();
    CVzPopupMenuWnd menu;
    // A menu without a window gives the rebar class nothing to open for: the base handle.
    Surface baseBar(60, 9), nativeBar(60, 9);
    base->PaintMenuTearOffBar(baseBar.Dc(), RECT{0, 0, 60, 9}, true, false, &menu);
    native->PaintMenuTearOffBar(nativeBar.Dc(), RECT{0, 0, 60, 9}, true, false, &menu);
    EXPECT_EQ(FirstDifference(baseBar, nativeBar).x, -1);
    if (CVzPaintManager::AreControlsStyled())
        GTEST_SKIP() << "visual styles are in force: the show-all-items button is the tool-bar button part";
    for (bool pushed : {false, true}) {
        Surface fromBase(60, 20), fromNative(60, 20);
        base->PaintMenuExpandButton(fromBase.Dc(), RECT{0, 0, 60, 20}, pushed, pushed, &menu);
        native->PaintMenuExpandButton(fromNative.Dc(), RECT{0, 0, 60, 20}, pushed, pushed, &menu);
        EXPECT_EQ(FirstDifference(fromBase, fromNative).x, -1) << pushed;
    }
}

} // namespace
