// Menu separators: the line of a gallery's drop-down spans the item area instead of starting after the
// icon column.
#include "tests/toolkit/paint/PaintTestSurface.h"
#include "tests/toolkit/paint/ThemeTestSupport.h"
#include "toolkit/paint/themes/VzPaintManagerXP.h"
#include "toolkit/ribbon/gallery/VzRibbonGalleryPopupMenuWnd.h"

#include <gtest/gtest.h>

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

} // namespace
