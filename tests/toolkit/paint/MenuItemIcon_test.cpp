// A menu item's icon area: the icon keeps its own size (a wide small icon gets a square box but is not
// stretched into it), and a centred item may show a check-box frame as tall as the item.
#include "tests/toolkit/paint/PaintTestSurface.h"
#include "tests/toolkit/paint/ThemeTestSupport.h"
#include "toolkit/core/commands/VzCmdIcon.h"
#include "toolkit/paint/VzPaintRecords.h"
#include "toolkit/paint/themes/VzPaintManagerNativeXP.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using PaintTest::Surface;

constexpr COLORREF kIconColour = RGB(220, 0, 0);

TEST(MenuItemIconTest, AWideSmallIconIsPaintedAtItsOwnSize)
{
    CVzCmdIcon icon;
    ASSERT_TRUE(icon.GetNormalImage().CreateFilled(kIconColour, SIZE{16, 8}));
    auto base = theme_test::MakeInstalled<CVzPaintManager>();
    auto native = theme_test::MakeInstalled<CVzPaintManagerNativeXP>();
    for (CVzPaintManager* theme : {base.get(), static_cast<CVzPaintManager*>(native.get())}) {
        SCOPED_TRACE(theme->GetRuntimeClass()->m_lpszClassName);
        const RECT item = {0, 0, 120, 24};
        CVzPaintManager::PAINTMENUITEMDATA data(nullptr, item, item, 24, L"Item", L"", &icon, false, false,
                                                false, false, false, true, false, false, false, 0, nullptr);
        Surface surface(120, 24);
        theme->PaintMenuItemIcon(surface.Dc(), data);
        CRect painted;
        for (int y = 0; y < 24; ++y)
            for (int x = 0; x < 120; ++x)
                if (surface.Pixel(x, y) == kIconColour)
                    painted |= CRect(x, y, x + 1, y + 1);
        EXPECT_EQ(painted.Width(), 16);
        EXPECT_EQ(painted.Height(), 8);
    }
}

TEST(MenuItemIconTest, VisualStylesDrawTheTallCheckBoxFrameWithItsMark)
{
    auto native = theme_test::MakeInstalled<CVzPaintManagerNativeXP>();
    if (!CVzPaintManager::AreControlsStyled())
        GTEST_SKIP() << "visual styles are off: the classic frame";
    const RECT item = {0, 0, 120, 24};
    const auto paint = [&](bool bTall, bool bSelected) {
        CVzPaintManager::PAINTMENUITEMDATA data(nullptr, item, item, 40, L"Item", L"", nullptr, false, bSelected,
                                                false, false, false, true, false, false, false, 0, nullptr);
        data.m_bCenterIconBox = 1;
        data.m_bTallCheckFrame = bTall;
        auto surface = std::make_unique<Surface>(120, 24);
        native->PaintMenuItemIcon(surface->Dc(), data);
        return surface;
    };
    for (bool bSelected : {false, true}) {
        const auto with = paint(true, bSelected), without = paint(false, bSelected);
        // The frame stands at the item's near edge, one pixel in: (1, 1) to (23, 23).
        int changed = 0, mark = 0;
        for (int y = 1; y < 23; ++y)
            for (int x = 1; x < 23; ++x) {
                changed += with->Pixel(x, y) != without->Pixel(x, y);
                mark += with->Pixel(x, y) == ::GetSysColor(COLOR_BTNTEXT);
            }
        EXPECT_GT(changed, 22 * 22 / 2) << "selected " << bSelected;
        EXPECT_GT(mark, 0) << "selected " << bSelected;
        EXPECT_EQ(with->Pixel(30, 12), without->Pixel(30, 12)) << "nothing beyond the frame";
    }
}

} // namespace
