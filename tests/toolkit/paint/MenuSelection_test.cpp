// Menu selections: the Studio 2008 selection image of the system's look, a selection hook under a split
// item's hot arrow part, and the visual-style theme's fallback highlight.
#include "tests/toolkit/paint/PaintTestSurface.h"
#include "tests/toolkit/paint/ThemeTestSupport.h"
#include "toolkit/paint/themes/VzPaintManagerNativeXP.h"
#include "toolkit/paint/themes/VzPaintManagerStudio2008.h"
#include "toolkit/paint/VzPaintRecords.h"

#include <gtest/gtest.h>

namespace {

using PaintTest::kBackground;
using PaintTest::Surface;

TEST(MenuSelectionTest, Studio2008ImageByTheSystemsLook)
{
    const struct
    {
        bool vista;
        int level, image;
    } cases[] = {{true, 1, 0},  {true, 0, 0},  {false, 1, 1}, {false, 2, 2}, {false, 4, 3},
                 {false, 3, 4}, {false, 5, 4}, {false, 6, 4}, {false, 0, 5}};
    for (const auto& row : cases)
        EXPECT_EQ(CVzPaintManagerStudio2008::SelectionImageIndex(row.vista, row.level), row.image)
            << row.vista << " " << row.level;
}

TEST(MenuSelectionTest, Studio2008SelectionStretchesItsImageOverTheItem)
{
    auto theme = theme_test::MakeInstalled<CVzPaintManagerStudio2008>();
    if (theme->IsHighContrast())
        GTEST_SKIP() << "high contrast keeps the XP selection";
    const bool vista =
        (g_PaintManagerHolder.m_nOsFlagsB & CVzPaintManager::CVzPaintManagerAutoPtr::kOsVistaOrLater) != 0;
    CVzBitmapCache& image = theme->m_arrImageCache[CVzPaintManagerStudio2008::SelectionImageIndex(
        vista, theme->QueryVisualStyleLevel())];
    const RECT item = {0, 0, 80, 22};
    CVzPaintManager::PAINTMENUITEMDATA data(nullptr, item, item, 0, L"", L"", nullptr, false, true, false,
                                            false, false, true, false, false, false, 0, nullptr);
    Surface surface(80, 22);
    const bool painted = theme->PaintMenuItemSelection(surface.Dc(), data, item);
    // Only the image of the first look is among the program's resources.
    ASSERT_EQ(painted, !image.IsEmpty());
    if (!painted)
        GTEST_SKIP() << "this system's look has no selection image";
    // Stretched: the image's middle column fills the item's middle, its keyed corners stay clear.
    EXPECT_EQ(surface.Pixel(40, 11), image.GetPixelColor(3, 11));
    EXPECT_EQ(surface.Pixel(0, 0), kBackground);
    EXPECT_EQ(surface.Pixel(79, 21), kBackground);
    // Not selected: nothing.
    data.m_bSelected = false;
    Surface unselected(80, 22);
    EXPECT_FALSE(theme->PaintMenuItemSelection(unselected.Dc(), data, item));
    EXPECT_TRUE(unselected.PaintedBounds().IsRectEmpty());
}

// A selection hook's highlight stays under the hot arrow part of a selected split item: the part is not
// filled over it.
TEST(MenuSelectionTest, HookedSelectionCoversTheHotArrowPart)
{
    constexpr COLORREF kHook = RGB(12, 34, 56);
    class CHookTheme : public CVzPaintManagerXP
    {
    public:
        bool PaintMenuItemSelection(CDC& dc, const PAINTMENUITEMDATA&, const RECT& rcItem) override
        {
            dc.FillSolidRect(&rcItem, kHook);
            return true;
        }
    };
    CHookTheme theme;
    theme_test::Install(theme);
    const RECT item = {0, 0, 120, 22};
    CVzPaintManager::PAINTMENUITEMDATA data(nullptr, item, item, 24, L"", L"", nullptr, true, true, false,
                                            false, false, true, false, false, false, 0, nullptr);
    data.m_bSplitArrow = true;
    data.m_bHotDropDownPart = true;
    Surface surface(120, 22);
    theme.PaintMenuItem(surface.Dc(), data);
    EXPECT_EQ(surface.Pixel(110, 2), kHook);
    EXPECT_EQ(surface.Pixel(60, 2), kHook);
}

// Where the visual style cannot draw an item (here its source has no window), the visual-style theme
// draws the classic steps in the system's menu colours: no background of its own, the highlight inside
// the item's outer pixels, and a split item's arrow part left out while its body is the hot part.
TEST(MenuSelectionTest, VisualStyleFallbackHighlightsInTheSystemColours)
{
    auto native = theme_test::MakeInstalled<CVzPaintManagerNativeXP>();
    if (!CVzPaintManager::AreControlsStyled())
        GTEST_SKIP() << "visual styles are off: the classic item";
    const COLORREF highlight = ::GetSysColor(COLOR_HIGHLIGHT);
    const RECT item = {0, 0, 120, 22};
    const struct
    {
        bool selected, split, hotArrow, arrowPartHighlighted;
        int arrowColor;
    } rows[] = {{true, false, false, true, COLOR_HIGHLIGHTTEXT},
                {true, true, false, false, COLOR_BTNTEXT},
                {true, true, true, true, COLOR_HIGHLIGHTTEXT},
                {false, false, false, false, COLOR_MENUTEXT}};
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::Message() << row.selected << row.split << row.hotArrow);
        CVzPaintManager::PAINTMENUITEMDATA data(nullptr, item, item, 0, L"", L"", nullptr, true, row.selected,
                                                false, false, false, true, false, false, false, 0, nullptr);
        data.m_bSplitArrow = row.split;
        data.m_bHotDropDownPart = row.hotArrow;
        Surface surface(120, 22);
        native->PaintMenuItem(surface.Dc(), data);
        EXPECT_EQ(surface.Pixel(0, 11), kBackground);
        EXPECT_EQ(surface.Pixel(119, 11), kBackground);
        EXPECT_EQ(surface.Pixel(60, 0), kBackground);
        EXPECT_EQ(surface.Pixel(60, 11) == highlight, row.selected);
        EXPECT_EQ(surface.Pixel(110, 2) == highlight, row.arrowPartHighlighted);
        // The sub-menu arrow in its box at the item's end.
        int arrowPixels = 0;
        for (int y = 3; y < 19; ++y)
            for (int x = 99; x < 117; ++x)
                arrowPixels += surface.Pixel(x, y) == ::GetSysColor(row.arrowColor);
        EXPECT_GT(arrowPixels, 0);
    }
}

} // namespace
