// A pop-up menu's resizing bar: one that resizes the height only has no gripper and is painted as a
// tear-off bar; one that resizes both ways has its gripper at the right.
#include "tests/toolkit/paint/PaintTestSurface.h"
#include "tests/toolkit/paint/ThemeTestSupport.h"
#include "toolkit/menus/model/VzPopupMenuWnd.h"
#include "toolkit/paint/themes/office2010/VzPaintManagerOffice2010.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using PaintTest::kBackground;
using PaintTest::Surface;

constexpr int kWidth = 80, kHeight = 10;

bool SamePixels(const Surface& a, const Surface& b)
{
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            if (a.Pixel(x, y) != b.Pixel(x, y))
                return false;
    return true;
}

bool Untouched(const Surface& surface)
{
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            if (surface.Pixel(x, y) != kBackground)
                return false;
    return true;
}

TEST(MenuResizeBarTest, AHeightOnlyBarIsATearOffBar)
{
    auto base = theme_test::MakeInstalled<CVzPaintManager>();
    // A skinned theme without its vertical bar skin falls back to the base.
    auto office = theme_test::MakeInstalled<CVzPaintManagerOffice2010_R1>();
    office->m_bmpMenuResizeBarVertical.Empty();
    const RECT rect = {0, 0, kWidth, kHeight};
    for (CVzPaintManager* theme : {base.get(), static_cast<CVzPaintManager*>(office.get())}) {
        SCOPED_TRACE(theme->GetRuntimeClass()->m_lpszClassName);
        CVzPopupMenuWnd menu;
        menu.SetTrackFlags(CVzPopupMenuWnd::TPMX_RESIZABLE | CVzPopupMenuWnd::TPMX_RESIZABLE_VERTICAL);
        Surface bar(kWidth, kHeight), tearOff(kWidth, kHeight);
        theme->PaintMenuResizeBar(bar.Dc(), rect, &menu, 0);
        theme->PaintMenuTearOffBar(tearOff.Dc(), rect, false, false, &menu, 0);
        EXPECT_FALSE(Untouched(bar));
        EXPECT_TRUE(SamePixels(bar, tearOff));

        // Resizing both ways: only the gripper at the right is painted.
        menu.SetTrackFlags(CVzPopupMenuWnd::TPMX_RESIZABLE);
        Surface both(kWidth, kHeight);
        base->PaintMenuResizeBar(both.Dc(), rect, &menu, 0);
        EXPECT_EQ(both.Pixel(0, kHeight / 2), kBackground);
    }
}

} // namespace
