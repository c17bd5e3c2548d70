// Skinned pop-up menu items and frames of the Office 2007 family: a mirrored item takes each side's skin
// by its place, with the sub-menu arrow turned; the first release frames a ribbon's own pop-up menus
// with the XP border instead of its skin.
#include "tests/toolkit/paint/PaintTestSurface.h"
#include "tests/toolkit/paint/ThemeTestSupport.h"
#include "toolkit/menus/model/VzPopupMenuWnd.h"
#include "toolkit/paint/VzPaintRecords.h"
#include "toolkit/paint/themes/office2007/VzPaintManagerOffice2007_R1.h"
#include "toolkit/paint/themes/office2007/VzPaintManagerOffice2007_R2.h"
#include "toolkit/ribbon/page/VzRibbonPopupMenuWnd.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using PaintTest::Surface;

constexpr COLORREF kLeftSkin = RGB(200, 0, 0), kRightSkin = RGB(0, 0, 200), kArrow = RGB(0, 160, 0),
                   kArrowEdge = RGB(250, 250, 0);

class CMirroredMenu : public CVzPopupMenuWnd
{
public:
    bool IsRightToLeft() override { return true; }
};

TEST(MenuSkinnedItemTest, AMirroredItemTakesEachSidesSkinAndATurnedArrow)
{
    auto theme = theme_test::MakeInstalled<CVzPaintManagerOffice2007_R2_LunaBlue>();
    if (theme->IsHighContrast())
        GTEST_SKIP() << "high contrast draws the XP item";
    theme->m_bSkinAllMenuItems = true;
    ASSERT_TRUE(theme->m_bmpMenuItemLeft.CreateFilled(kLeftSkin, SIZE{30, 66}));
    ASSERT_TRUE(theme->m_bmpMenuItemRight.CreateFilled(kRightSkin, SIZE{30, 66}));
    // The arrow's first column marks its left side.
    ASSERT_TRUE(theme->m_bmpMenuSubmenuArrow.CreateFilled(kArrow, SIZE{4, 7}));
    for (int y = 0; y < 7; ++y)
        theme->m_bmpMenuSubmenuArrow.SetPixelColorAlpha(0, y, kArrowEdge, 255);
    CMirroredMenu menu;
    const RECT item = {0, 0, 120, 22};
    CVzPaintManager::PAINTMENUITEMDATA data(&menu, item, item, 24, L"", L"", nullptr, true, true, false, false,
                                            false, true, false, false, false, 0, nullptr);
    Surface surface(120, 22);
    ASSERT_TRUE(theme->PaintMenuItemSkinnedBackground(surface.Dc(), data, item));
    EXPECT_EQ(surface.Pixel(1, 1), kLeftSkin);
    EXPECT_EQ(surface.Pixel(100, 1), kRightSkin);
    // The arrow centred in the 16-pixel piece at the left: x 6 to 9, its marked column now at the right.
    EXPECT_EQ(surface.Pixel(9, 11), kArrowEdge);
    EXPECT_EQ(surface.Pixel(6, 11), kArrow);
}

// An item is skinned only while all four item skins and the arrow are there: a set missing one leaves
// normal and large items alike to the XP look.
TEST(MenuSkinnedItemTest, AnyMissingItemSkinLeavesEveryItemToTheXpLook)
{
    auto theme = theme_test::MakeInstalled<CVzPaintManagerOffice2007_R2_LunaBlue>();
    if (theme->IsHighContrast())
        GTEST_SKIP() << "high contrast draws the XP item";
    theme->m_bSkinAllMenuItems = true;
    using Skin = CVzBitmapCache CVzPaintManagerOffice2007_Impl::*;
    const struct
    {
        const char* name;
        Skin skin;
    } rows[] = {
        {"normal left", &CVzPaintManagerOffice2007_Impl::m_bmpMenuItemLeft},
        {"normal right", &CVzPaintManagerOffice2007_Impl::m_bmpMenuItemRight},
        {"large left", &CVzPaintManagerOffice2007_Impl::m_bmpMenuItemLargeLeft},
        {"large right", &CVzPaintManagerOffice2007_Impl::m_bmpMenuItemLargeRight},
        {"sub-menu arrow", &CVzPaintManagerOffice2007_Impl::m_bmpMenuSubmenuArrow},
    };
    CVzPopupMenuWnd menu;
    const RECT item = {0, 0, 120, 22};
    const auto paints = [&](bool bLarge) {
        CVzPaintManager::PAINTMENUITEMDATA data(&menu, item, item, 24, L"", L"", nullptr, true, true, false,
                                                false, false, true, false, false, false, 0, nullptr);
        data.m_bLargeItem = bLarge;
        Surface surface(120, 22);
        return theme->PaintMenuItemSkinnedBackground(surface.Dc(), data, item);
    };
    for (const auto& row : rows) {
        CVzBitmapCache& skin = (*theme).*row.skin;
        ASSERT_TRUE(skin.CreateFilled(kLeftSkin, SIZE{30, 66})) << row.name;
    }
    EXPECT_TRUE(paints(false));
    EXPECT_TRUE(paints(true));
    for (const auto& row : rows) {
        CVzBitmapCache& skin = (*theme).*row.skin;
        skin.Empty();
        EXPECT_FALSE(paints(false)) << row.name << " missing, normal item";
        EXPECT_FALSE(paints(true)) << row.name << " missing, large item";
        ASSERT_TRUE(skin.CreateFilled(kLeftSkin, SIZE{30, 66})) << row.name;
    }
}

std::vector<COLORREF> Pixels(const Surface& surface)
{
    std::vector<COLORREF> pixels;
    for (int y = 0; y < surface.Height(); ++y)
        for (int x = 0; x < surface.Width(); ++x)
            pixels.push_back(surface.Pixel(x, y));
    return pixels;
}

TEST(MenuSkinnedItemTest, FirstReleaseFramesARibbonPopupTheXpWay)
{
    auto r1 = theme_test::MakeInstalled<CVzPaintManagerOffice2007_R1>();
    if (r1->IsHighContrast())
        GTEST_SKIP() << "high contrast draws the XP frame";
    ASSERT_FALSE(r1->m_bmpMenuBorder.IsEmpty());
    CVzRibbonPopupMenuWnd ribbonMenu;
    ribbonMenu.SetTrackFlags(CVzPopupMenuWnd::TPMX_BAR_OWNED);
    ASSERT_TRUE(ribbonMenu.IsRibbonLook());
    const RECT rect = {0, 0, 40, 30};
    Surface border(40, 30), xp(40, 30);
    r1->PaintMenuBorder(border.Dc(), rect, &ribbonMenu, 0);
    r1->CVzPaintManagerXP::PaintMenuBorder(xp.Dc(), rect, &ribbonMenu, 0);
    EXPECT_EQ(Pixels(border), Pixels(xp));
    // Any other ribbon-look menu keeps the skin.
    CVzPopupMenuWnd menu;
    menu.SetTrackFlags(CVzPopupMenuWnd::TPMX_BAR_OWNED);
    Surface skinned(40, 30);
    r1->PaintMenuBorder(skinned.Dc(), rect, &menu, 0);
    EXPECT_NE(Pixels(skinned), Pixels(xp));
}

} // namespace
