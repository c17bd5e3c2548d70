// A menu item's icon area: the icon keeps its own size (a wide small icon gets a square box but is not
// stretched into it), and a centred item may show a check-box frame as tall as the item.
#include "tests/toolkit/paint/PaintTestSurface.h"
#include "tests/toolkit/paint/ThemeTestSupport.h"
#include "toolkit/core/commands/VzCmdIcon.h"
#include "toolkit/paint/VzPaintRecords.h"
#include "toolkit/paint/themes/VzPaintManagerNativeXP.h"
#include "toolkit/paint/themes/VzPaintManagerOffice2003.h"
#include "toolkit/paint/themes/VzPaintManagerStudio2005.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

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

// The XP family fills a checked item's mark area and its tall check-box frame with the theme's check
// gradient, top to bottom from the pair's first colour to its second (normal: 3016 to 3018, selected: 3020 to
// 3019 where the theme sets them); XP has none and fills them solid.
TEST(MenuItemIconTest, CheckAreasTakeTheThemesCheckGradient)
{
    const struct
    {
        const char* name;
        std::unique_ptr<CVzPaintManagerXP> theme;
        int normal[2], selected[2]; // -1: solid 1001 / 2003
    } rows[] = {
        {"XP", theme_test::MakeInstalled<CVzPaintManagerXP>(), {-1, -1}, {-1, -1}},
        {"Office 2003", theme_test::MakeInstalled<CVzPaintManagerOffice2003>(), {3016, 3018}, {3020, 3019}},
        {"Studio 2005", theme_test::MakeInstalled<CVzPaintManagerStudio2005>(), {3016, 3018}, {3020, 3019}},
    };
    const RECT item = {0, 0, 120, 24};
    for (const auto& row : rows) {
        if (row.theme->IsHighContrast())
            GTEST_SKIP() << "high contrast draws the base items";
        for (bool bSelected : {false, true})
            for (bool bTall : {false, true}) {
                const std::string name = std::string(row.name) + (bSelected ? ", selected" : "") +
                                         (bTall ? ", tall frame" : ", mark area");
                CVzPaintManager::PAINTMENUITEMDATA data(nullptr, item, item, 40, L"Item", L"", nullptr, false,
                                                        bSelected, false, false, false, true, false, false,
                                                        false, 0, nullptr);
                data.m_bChecked = !bTall;
                data.m_bCenterIconBox = bTall;
                data.m_bTallCheckFrame = bTall;
                Surface surface(120, 24);
                row.theme->PaintMenuItemIcon(surface.Dc(), data);
                // The area is framed in 2004 (2005 when selected): its inside starts one pixel in.
                const COLORREF frame = row.theme->ColorByIndex(bSelected ? 2005 : 2004);
                CRect bounds;
                for (int y = 0; y < 24; ++y)
                    for (int x = 0; x < 120; ++x)
                        if (surface.Pixel(x, y) == frame)
                            bounds |= CRect(x, y, x + 1, y + 1);
                ASSERT_GT(bounds.Height(), 8) << name;
                const COLORREF top = surface.Pixel(bounds.left + 1, bounds.top + 1),
                               bottom = surface.Pixel(bounds.left + 1, bounds.bottom - 2);
                const int* ids = bSelected ? row.selected : row.normal;
                if (ids[0] < 0) {
                    const COLORREF solid = row.theme->ColorByIndex(bSelected ? 2003 : 1001);
                    EXPECT_EQ(top, solid) << name;
                    EXPECT_EQ(bottom, solid) << name;
                } else {
                    const COLORREF first = row.theme->ColorByIndex(ids[0]),
                                   second = row.theme->ColorByIndex(ids[1]);
                    // The test tells the gradient from the solid fill only where their colours differ.
                    const COLORREF solid = row.theme->ColorByIndex(bSelected ? 2003 : 1001);
                    ASSERT_FALSE(PaintTest::IsNear(first, solid, 12) && PaintTest::IsNear(second, solid, 12))
                        << name;
                    EXPECT_TRUE(PaintTest::IsNear(top, first, 12)) << name << std::hex << " top " << top;
                    EXPECT_TRUE(PaintTest::IsNear(bottom, second, 12))
                        << name << std::hex << " bottom " << bottom;
                }
            }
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
