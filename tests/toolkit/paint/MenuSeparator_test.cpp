// Menu separators: the line of a gallery's drop-down spans the item area instead of starting after the
// icon column; the icon column's gradient asks the depth of the device it is painted on.
#include "tests/toolkit/paint/PaintTestSurface.h"
#include "tests/toolkit/paint/ThemeTestSupport.h"
#include "toolkit/paint/themes/VzPaintManagerOffice2003.h"
#include "toolkit/paint/themes/VzPaintManagerXP.h"
#include "toolkit/ribbon/gallery/VzRibbonGalleryPopupMenuWnd.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using PaintTest::Surface;

TEST(MenuSeparatorTest, XpLineSpansAGalleryMenusItemArea)
{
    auto theme = theme_test::MakeInstalled<CVzPaintManagerXP>();
    CVzPopupMenuWnd plain;
    CVzRibbonGalleryPopupMenuWnd gallery, emptyGallery;
    ASSERT_TRUE(gallery.ItemInsertSpecial(100, -1, L"More"));
    constexpr int kWidth = 100, kHeight = 20, kIconArea = 24;
    const struct
    {
        const char* name;
        CObject* pMenu;
        int first, last;
    } cases[] = {{"plain menu", &plain, kIconArea + 3, kWidth - 1},
                 {"gallery without items", &emptyGallery, kIconArea + 3, kWidth - 1},
                 {"gallery with items", &gallery, 4, kWidth - 5}};
    for (const auto& row : cases) {
        Surface surface(kWidth, kHeight);
        theme->PaintMenuSeparator(surface.Dc(), RECT{0, 0, kWidth, kHeight}, kIconArea, false, false, row.pMenu,
                                  0);
        const COLORREF line = theme->ColorByIndex(2002, row.pMenu, 0);
        const int y = kHeight / 2 - 1;
        EXPECT_EQ(surface.ColumnsWhere(y, [&](int x) { return surface.Pixel(x, y) == line; }),
                  std::make_pair(row.first, row.last))
            << row.name;
    }
}

// The icon column's gradient asks the device it is painted on, not the screen: a screen-compatible bitmap
// gets the gradient even while the screen is said to show 256 colours.
TEST(MenuSeparatorTest, IconColumnGradientAsksTheDeviceNotTheScreen)
{
    theme_test::SchemeTheme<CVzPaintManagerOffice2003> theme(1, true, RGB(0, 84, 227), RGB(255, 200, 91));
    {
        const theme_test::ScreenDepthOverride deep(32);
        theme_test::Install(theme);
    }
    if (theme.IsHighContrast())
        GTEST_SKIP() << "high contrast has no gradients";
    constexpr int kIconArea = 24;
    const theme_test::ScreenDepthOverride palette(8);
    Surface surface(100, 20);
    ASSERT_GT(surface.Dc().GetDeviceCaps(BITSPIXEL), CVzPaintManager::kPaletteScreenMaxBits);
    theme.PaintMenuSeparator(surface.Dc(), RECT{0, 0, 100, 20}, kIconArea, false, false, nullptr, 0);
    EXPECT_NE(surface.Pixel(1, 4), surface.Pixel(kIconArea - 4, 4));
}

} // namespace
