// Navigation-pane parts: per theme, the border, caption bar, large item body in each state, section
// header with and without its expand glyph, configuration glyph, splitter lines and grip dots.
#include "tests/toolkit/paint/PaintTestSurface.h"
#include "tests/toolkit/paint/ThemeTestSupport.h"
#include "toolkit/paint/themes/office2007/VzPaintManagerOffice2007_R2.h"
#include "toolkit/paint/themes/office2010/VzPaintManagerOffice2010.h"

#include <gtest/gtest.h>

#include <functional>
#include <iterator>
#include <memory>

namespace {

using PaintTest::Surface;
using ThemeFactory = std::function<std::unique_ptr<CVzPaintManager>()>;

template <class T> ThemeFactory Factory()
{
    return [] { return std::unique_ptr<CVzPaintManager>(theme_test::MakeInstalled<T>().release()); };
}

bool SkipInHighContrast(const CVzPaintManager& theme)
{
    return theme.IsHighContrast() || CVzPaintManager::stat_GetScreenBitsPerPixel() <= 8;
}

TEST(NavigationPaneTest, BorderAndLargeIdleItemPerTheme)
{
    const struct
    {
        const char* name;
        ThemeFactory make;
        int borderTopLeft, borderBottomRight;
        // The large idle item: its left column and the colour at the top and in the middle of its body.
        int itemLeft, itemTop, itemMiddle;
        // The Office looks fall back to the classic one in high contrast and on palette screens.
        bool bNeedsColours;
    } rows[] = {
        {"base", Factory<CVzPaintManager>(), COLOR_3DSHADOW, COLOR_WINDOW, -1, COLOR_3DDKSHADOW, COLOR_3DFACE, false},
        {"xp", Factory<CVzPaintManagerXP>(), COLOR_3DSHADOW, COLOR_3DSHADOW, COLOR_3DSHADOW, 1000, 1000, false},
        {"office 2003", Factory<CVzPaintManagerOffice2003>(), 3027, 3027, 3027, 3035, -2, true},
        {"office 2007", Factory<CVzPaintManagerOffice2007_R2_LunaBlue>(), 3027, 3027, 3027, -3, -2, true},
    };
    // A row the screen cannot show is skipped on its own; the others still run.
    int nSkipped = 0;
    for (const auto& row : rows) {
        const auto theme = row.make();
        if (row.bNeedsColours && SkipInHighContrast(*theme)) {
            ++nSkipped;
            continue;
        }
        const auto color = [&](int index) { return theme->ColorByIndex(index); };
        Surface border(30, 20);
        theme->PaintNavigationPaneBorder(border.Dc(), RECT{0, 0, 30, 20});
        EXPECT_EQ(border.Pixel(0, 0), color(row.borderTopLeft)) << row.name;
        EXPECT_EQ(border.Pixel(29, 19), color(row.borderBottomRight)) << row.name;
        EXPECT_EQ(border.Pixel(1, 1), PaintTest::kBackground) << row.name;

        Surface item(60, 30);
        theme->PaintNavigationPaneItem(item.Dc(), RECT{0, 0, 60, 30}, nullptr, nullptr, true, false, false, false);
        EXPECT_EQ(item.Pixel(0, 15), row.itemLeft < 0 ? PaintTest::kBackground : color(row.itemLeft)) << row.name;
        if (row.itemTop == -3) {
            // Office 2007 without item skins: the normal pair's upper gradient.
            const auto* office = static_cast<CVzPaintManagerOffice2007_Impl*>(theme.get());
            EXPECT_TRUE(PaintTest::IsNear(item.Pixel(30, 1), office->m_arrNavPaneGradient[0])) << row.name;
            EXPECT_TRUE(PaintTest::IsNear(item.Pixel(30, 28), office->m_arrNavPaneGradient[3])) << row.name;
        } else {
            const COLORREF top = item.Pixel(30, row.itemTop == COLOR_3DDKSHADOW ? 0 : 1);
            EXPECT_TRUE(PaintTest::IsNear(top, color(row.itemTop))) << row.name;
        }
        if (row.itemMiddle >= 0) {
            EXPECT_EQ(item.Pixel(30, 15), color(row.itemMiddle)) << row.name;
        }
    }
    if (nSkipped == static_cast<int>(std::size(rows)))
        GTEST_SKIP() << "high contrast or a palette screen";
}

TEST(NavigationPaneTest, ItemStateLooks)
{
    auto base = theme_test::MakeInstalled<CVzPaintManager>();
    auto office = theme_test::MakeInstalled<CVzPaintManagerOffice2007_R2_LunaBlue>();
    if (SkipInHighContrast(*office))
        GTEST_SKIP() << "high contrast or a palette screen";
    const auto baseColor = [&](int index) { return base->ColorByIndex(index); };
    const struct
    {
        const char* name;
        bool hover, pressed, selected;
        // Base: the body's top-left and bottom-right frame colours (-1 none) and its fill.
        int topLeft, bottomRight, fill;
        // Office 2007: the gradient pair the body starts with.
        int pair;
    } rows[] = {
        {"idle", false, false, false, -1, -1, COLOR_3DFACE, 0},
        {"selected", false, false, true, COLOR_WINDOW, COLOR_3DDKSHADOW, COLOR_3DSHADOW, 2},
        {"hovered", true, false, false, COLOR_3DDKSHADOW, COLOR_WINDOW, COLOR_3DSHADOW, 1},
        {"pressed", false, true, false, COLOR_3DDKSHADOW, COLOR_WINDOW, COLOR_3DSHADOW, 1},
        {"hot selected", true, false, true, COLOR_3DDKSHADOW, COLOR_WINDOW, COLOR_3DSHADOW, 3},
        {"pressed selected", false, true, true, COLOR_3DDKSHADOW, COLOR_WINDOW, COLOR_3DSHADOW, 3},
    };
    for (const auto& row : rows) {
        Surface classic(60, 30), skinned(60, 30);
        base->PaintNavigationPaneItem(classic.Dc(), RECT{0, 0, 60, 30}, nullptr, nullptr, true, row.hover,
                                      row.pressed, row.selected);
        // The body runs from column 1 to 58 and from row 0 to 28.
        if (row.topLeft >= 0) {
            EXPECT_EQ(classic.Pixel(1, 10), baseColor(row.topLeft)) << row.name;
            EXPECT_EQ(classic.Pixel(58, 10), baseColor(row.bottomRight)) << row.name;
        } else {
            EXPECT_EQ(classic.Pixel(1, 10), baseColor(row.fill)) << row.name;
        }
        EXPECT_EQ(classic.Pixel(30, 15), baseColor(row.fill)) << row.name;
        office->PaintNavigationPaneItem(skinned.Dc(), RECT{0, 0, 60, 30}, nullptr, nullptr, true, row.hover,
                                        row.pressed, row.selected);
        EXPECT_TRUE(PaintTest::IsNear(skinned.Pixel(30, 1), office->m_arrNavPaneGradient[4 * row.pair])) << row.name;
    }
}

TEST(NavigationPaneTest, SectionHeaderGlyphOnlyWithTheExpandButton)
{
    for (const ThemeFactory& make : {Factory<CVzPaintManager>(), Factory<CVzPaintManagerOffice2003>(),
                                     Factory<CVzPaintManagerOffice2007_R2_LunaBlue>()}) {
        const auto theme = make();
        const COLORREF glyph = theme->ColorByIndex(COLOR_3DDKSHADOW);
        for (const bool button : {false, true}) {
            Surface surface(80, 20);
            theme->PaintNavigationPaneSectionHeader(surface.Dc(), RECT{0, 0, 80, 20}, nullptr, false, false, button,
                                                    true, false);
            // The double chevron: 7 x 8 cells, 24 of them set, its box ending 6 pixels from the right.
            int count = 0;
            for (int y = 0; y < 20; ++y)
                for (int x = 60; x < 74; ++x)
                    count += surface.Pixel(x, y) == glyph;
            EXPECT_EQ(count, button ? 24 : 0) << theme->GetRuntimeClass()->m_lpszClassName << button;
        }
    }
}

TEST(NavigationPaneTest, GripDotsAndSplitterLines)
{
    auto base = theme_test::MakeInstalled<CVzPaintManager>();
    auto office2007 = theme_test::MakeInstalled<CVzPaintManagerOffice2007_R2_LunaBlue>();
    auto office2010 = theme_test::MakeInstalled<CVzPaintManagerOffice2010_R2_Blue>();
    if (SkipInHighContrast(*office2007))
        GTEST_SKIP() << "high contrast or a palette screen";
    const struct
    {
        const char* name;
        CVzPaintManager* theme;
        COLORREF dot;
        int dots;
    } rows[] = {{"classic", base.get(), base->ColorByIndex(COLOR_3DDKSHADOW), 9},
                {"office 2007", office2007.get(), office2007->m_arrNavPaneColor[2], 5},
                {"office 2010", office2010.get(), office2010->m_arrNavPaneColor[2], 0}};
    for (const auto& row : rows) {
        Surface surface(60, 7);
        row.theme->PaintNavigationPaneSplitterGrip(surface.Dc(), RECT{0, 0, 60, 7}, 0);
        EXPECT_EQ(surface.Count(row.dot), 4 * row.dots) << row.name;
        if (!row.dots) {
            EXPECT_TRUE(surface.PaintedBounds().IsRectEmpty()) << row.name;
        }
    }
    // Dot i at (left + 4i, top): nine dots centred across 60 pixels start at 12; a height of 7 puts
    // them at row 3, shadows one pixel right and down.
    Surface dots(60, 7);
    base->PaintGripDots(dots.Dc(), RECT{0, 0, 60, 7}, RGB(1, 1, 1), RGB(2, 2, 2), 0, 9);
    EXPECT_EQ(dots.Pixel(12, 3), RGB(1, 1, 1));
    EXPECT_EQ(dots.Pixel(14, 5), RGB(2, 2, 2));
    EXPECT_EQ(dots.Pixel(11, 3), PaintTest::kBackground);
    Surface none(60, 7);
    base->PaintGripDots(none.Dc(), RECT{0, 0, 60, 7}, RGB(1, 1, 1), RGB(2, 2, 2), 0, 0);
    EXPECT_TRUE(none.PaintedBounds().IsRectEmpty());

    // Splitter lines: classic shadow over window colour and a window-coloured left column; Office 2007
    // a frame line on top, Office 2010 on top and bottom.
    Surface classic(60, 8), skinned(60, 8), office2010Splitter(60, 8);
    base->PaintNavigationPaneSplitter(classic.Dc(), RECT{0, 0, 60, 8}, false);
    EXPECT_EQ(classic.Pixel(5, 0), base->ColorByIndex(COLOR_3DSHADOW));
    EXPECT_EQ(classic.Pixel(5, 1), base->ColorByIndex(COLOR_WINDOW));
    EXPECT_EQ(classic.Pixel(0, 5), base->ColorByIndex(COLOR_WINDOW));
    EXPECT_EQ(classic.Pixel(5, 5), base->ColorByIndex(1000));
    office2007->PaintNavigationPaneSplitter(skinned.Dc(), RECT{0, 0, 60, 8}, false);
    EXPECT_EQ(skinned.Pixel(5, 0), office2007->ColorByIndex(3027));
    EXPECT_NE(skinned.Pixel(5, 7), office2007->ColorByIndex(3027));
    office2010->PaintNavigationPaneSplitter(office2010Splitter.Dc(), RECT{0, 0, 60, 8}, true);
    EXPECT_EQ(office2010Splitter.Pixel(5, 0), office2010->ColorByIndex(3027));
    EXPECT_EQ(office2010Splitter.Pixel(5, 7), office2010->ColorByIndex(3027));
}

TEST(NavigationPaneTest, CaptionAndConfigurationButton)
{
    auto base = theme_test::MakeInstalled<CVzPaintManager>();
    auto office = theme_test::MakeInstalled<CVzPaintManagerOffice2007_R2_LunaBlue>();
    if (SkipInHighContrast(*office))
        GTEST_SKIP() << "high contrast or a palette screen";
    Surface classic(60, 20), skinned(60, 20);
    base->PaintNavigationPaneCaption(classic.Dc(), RECT{0, 0, 60, 20}, nullptr);
    EXPECT_EQ(classic.Pixel(30, 10), base->ColorByIndex(COLOR_3DSHADOW));
    office->PaintNavigationPaneCaption(skinned.Dc(), RECT{0, 0, 60, 20}, nullptr);
    EXPECT_EQ(skinned.Pixel(0, 0), RGB(255, 255, 255));
    EXPECT_EQ(skinned.Pixel(30, 19), office->ColorByIndex(3027));
    EXPECT_TRUE(PaintTest::IsNear(skinned.Pixel(30, 1), office->ColorByIndex(3028)));
    EXPECT_TRUE(PaintTest::IsNear(skinned.Pixel(30, 18), office->ColorByIndex(3029)));

    // The classic 7 x 12 configuration glyph has 29 set cells; Office 2007 draws the 5 x 3 triangle
    // (9 cells) in its glyph colour over a window-coloured copy one pixel lower.
    Surface config(20, 20), officeConfig(20, 20);
    base->PaintNavigationPaneConfigButton(config.Dc(), RECT{0, 0, 20, 20}, false, false);
    EXPECT_EQ(config.Count(base->ColorByIndex(COLOR_BTNTEXT)), 29);
    office->PaintNavigationPaneConfigButton(officeConfig.Dc(), RECT{0, 0, 20, 20}, false, false);
    EXPECT_EQ(officeConfig.Count(office->m_arrNavPaneColor[6]), 9);
    EXPECT_EQ(officeConfig.PaintedBounds().Height(), 4);
}

} // namespace
