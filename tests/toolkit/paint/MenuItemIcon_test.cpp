// A menu item's icon keeps its own size: a wide small icon gets a square box but is not stretched into it.
#include "tests/toolkit/paint/PaintTestSurface.h"
#include "tests/toolkit/paint/ThemeTestSupport.h"
#include "toolkit/core/commands/VzCmdIcon.h"
#include "toolkit/paint/VzPaintRecords.h"
#include "toolkit/paint/themes/VzPaintManagerNativeXP.h"

#include <gtest/gtest.h>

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

} // namespace
