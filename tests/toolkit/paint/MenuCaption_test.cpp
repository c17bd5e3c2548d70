// A pop-up menu's caption row in the skinned looks: the caption skin under the title, and the title
// alone in its own colour when a release has no caption skin.
#include "tests/toolkit/paint/PaintTestSurface.h"
#include "tests/toolkit/paint/ThemeTestSupport.h"
#include "toolkit/menus/model/VzPopupMenuWnd.h"
#include "toolkit/paint/themes/office2007/VzPaintManagerOffice2007_R2.h"

#include <gtest/gtest.h>

namespace {

using PaintTest::kBackground;
using PaintTest::Surface;

TEST(MenuCaptionTest, SkinnedCaptionWithoutItsSkinShowsTheTitleAlone)
{
    auto theme = theme_test::MakeInstalled<CVzPaintManagerOffice2007_R2_LunaBlue>();
    if (theme->IsHighContrast())
        GTEST_SKIP() << "high contrast paints the classic caption";
    CVzPopupMenuWnd menu;
    const RECT rect = {0, 0, 120, 24};
    for (bool bSkin : {true, false}) {
        SCOPED_TRACE(bSkin ? "with its skin" : "without its skin");
        if (!bSkin)
            theme->m_bmpMenuCaption.Empty();
        Surface surface(120, 24);
        theme->PaintMenuCaption(surface.Dc(), rect, L"Caption", &menu, 0);
        // The corner beside the title shows the skin, or nothing at all.
        EXPECT_EQ(surface.Pixel(4, 4) == kBackground, !bSkin);
        EXPECT_GT(surface.Count(theme->m_clrMenuCaptionText), 0);
    }
}

} // namespace
