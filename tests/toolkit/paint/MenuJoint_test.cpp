// The Office look's joint between a pop-up menu and the tool-bar button that opened it.
#include "tests/toolkit/paint/PaintTestSurface.h"
#include "tests/toolkit/paint/ThemeTestSupport.h"
#include "toolkit/bars/commandbars/VzBarButton.h"
#include "toolkit/bars/commandbars/VzMenuControlBar.h"
#include "toolkit/paint/themes/VzPaintManagerOffice2003.h"
#include "toolkit/menus/model/VzPopupMenuWnd.h"
#include "toolkit/bars/commandbars/VzToolControlBar.h"

#include <gtest/gtest.h>

namespace {

using PaintTest::kBackground;
using PaintTest::Surface;

// Sets the button whose menu is open for one scope.
class TrackingButton
{
public:
    explicit TrackingButton(CVzBarButton* pButton) { CVzToolControlBar::g_pTrackingMenuButton = pButton; }
    ~TrackingButton() { CVzToolControlBar::g_pTrackingMenuButton = nullptr; }
};

TEST(MenuJointTest, OfficeJointFillsPlainButtonsAndFramesMenuBarButtons)
{
    auto theme = theme_test::MakeInstalled<CVzPaintManagerOffice2003>();
    if (theme->IsHighContrast())
        GTEST_SKIP() << "high contrast takes the XP joint";
    CVzPopupMenuWnd menu;
    CVzToolControlBar toolBar;
    CVzMenuControlBar menuBar;
    CVzBarButton onToolBar(&toolBar), onMenuBar(&menuBar);
    const struct
    {
        const char* name;
        CVzBarButton* button;
        int fill;
    } rows[] = {
        {"tool-bar button", &onToolBar, 2000},
        {"menu-bar button", &onMenuBar, 2001},
        {"unknown button", nullptr, 2001},
    };
    for (const auto& row : rows) {
        TrackingButton tracking(row.button);
        Surface surface(100, 100);
        theme->PaintMenuCombinedArea(surface.Dc(), RECT{10, 0, 50, 20}, RECT{0, 20, 100, 100},
                                     CVzPopupBaseWnd::kCombineBelow, &menu);
        EXPECT_EQ(surface.Pixel(30, 10), theme->ColorByIndex(row.fill)) << row.name;
        EXPECT_EQ(surface.Pixel(10, 10), theme->ColorByIndex(2008)) << row.name << ": frame";
        EXPECT_EQ(surface.Pixel(30, 50), kBackground) << row.name << ": the menu's inside";
    }
    // Not a menu: the XP joint, filled in 2000 whatever the button.
    TrackingButton tracking(&onMenuBar);
    Surface surface(100, 100);
    theme->PaintMenuCombinedArea(surface.Dc(), RECT{10, 0, 50, 20}, RECT{0, 20, 100, 100},
                                 CVzPopupBaseWnd::kCombineBelow, nullptr);
    EXPECT_EQ(surface.Pixel(30, 10), theme->ColorByIndex(2000));
}

} // namespace
