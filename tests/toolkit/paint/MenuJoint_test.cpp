// The Office look's joint between a pop-up menu and the tool-bar button that opened it: taken while the bar
// has its gradient look, filled for a plain button when the menu asks for it.
#include "tests/toolkit/paint/PaintTestSurface.h"
#include "tests/toolkit/paint/ThemeTestSupport.h"
#include "toolkit/bars/commandbars/VzBarButton.h"
#include "toolkit/bars/commandbars/VzBarContentExpandButton.h"
#include "toolkit/bars/commandbars/VzMenuControlBar.h"
#include "toolkit/paint/themes/VzPaintManagerOffice2003.h"
#include "toolkit/menus/model/VzPopupMenuWnd.h"
#include "toolkit/bars/commandbars/VzToolControlBar.h"

#include <gtest/gtest.h>

#include <vector>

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

// A menu that does not ask for its joint to be filled.
class CUnfilledJointMenu : public CVzPopupMenuWnd
{
public:
    bool IsCombinedAreaFilled() const override { return false; }
};

TEST(MenuJointTest, OfficeJointFillsPlainButtonsAndFramesMenuBarButtons)
{
    auto theme = theme_test::MakeInstalled<CVzPaintManagerOffice2003>();
    if (theme->IsHighContrast())
        GTEST_SKIP() << "high contrast takes the XP joint";
    CVzPopupMenuWnd menu;
    CUnfilledJointMenu unfilledMenu;
    // Bars outside any dock bar: their floating-gradient option gives them the gradient look.
    CVzToolControlBar toolBar;
    CVzMenuControlBar menuBar;
    toolBar.m_nGradientOptions = menuBar.m_nGradientOptions = CVzControlBar::kGradientFloating;
    CVzBarButton onToolBar(&toolBar), onMenuBar(&menuBar);
    const struct
    {
        const char* name;
        CVzBarButton* button;
        CVzPopupMenuWnd* menu;
        int fill;
    } rows[] = {
        {"tool-bar button", &onToolBar, &menu, 2000},
        {"tool-bar button, menu not asking for the fill", &onToolBar, &unfilledMenu, 2001},
        {"menu-bar button", &onMenuBar, &menu, 2001},
        {"unknown button", nullptr, &menu, 2001},
    };
    for (const auto& row : rows) {
        TrackingButton tracking(row.button);
        Surface surface(100, 100);
        theme->PaintMenuCombinedArea(surface.Dc(), RECT{10, 0, 50, 20}, RECT{0, 20, 100, 100},
                                     CVzPopupBaseWnd::kCombineBelow, row.menu);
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

// A tool bar's menu takes the Office joint only while the bar has its gradient look: the floating-gradient
// option where it floats (in a dock bar of its own, or in none), the docked-gradient option where it is
// docked; otherwise the XP joint.
TEST(MenuJointTest, OnlyAToolBarWithItsGradientLookTakesTheOfficeJoint)
{
    auto office = theme_test::MakeInstalled<CVzPaintManagerOffice2003>();
    if (office->IsHighContrast())
        GTEST_SKIP() << "high contrast takes the XP joint";
    // The frame goes last: the dock bars and the tool bar (which deletes itself) leave it first.
    struct Frame
    {
        CFrameWnd* pWnd = new CFrameWnd;
        ~Frame() { pWnd->m_hWnd ? void(pWnd->DestroyWindow()) : delete pWnd; }
    } frame;
    ASSERT_TRUE(frame.pWnd->Create(nullptr, _T("Frame"), WS_OVERLAPPEDWINDOW, CRect(0, 0, 300, 200)));
    CDockBar floatingDock(TRUE), edgeDock;
    ASSERT_TRUE(floatingDock.Create(frame.pWnd, WS_CHILD | CBRS_TOP, AFX_IDW_DOCKBAR_FLOAT));
    ASSERT_TRUE(edgeDock.Create(frame.pWnd, WS_CHILD | CBRS_TOP, AFX_IDW_DOCKBAR_TOP));
    auto* pToolBar = new CVzToolControlBar;
    ASSERT_TRUE(pToolBar->CreateBar(nullptr, frame.pWnd, 0xE830, WS_CHILD | CBRS_TOP));
    // The content-expand button's Office joint is a strip at most; the XP joint frames it whole.
    CVzBarContentExpandButton button(pToolBar);
    TrackingButton tracking(&button);
    CVzPopupMenuWnd menu;
    const auto paint = [&](CObject* pSource) {
        Surface surface(100, 100);
        office->PaintMenuCombinedArea(surface.Dc(), RECT{10, 0, 50, 20}, RECT{0, 20, 100, 100},
                                      CVzPopupBaseWnd::kCombineBelow, pSource);
        std::vector<COLORREF> pixels;
        for (int y = 0; y < 100; ++y)
            for (int x = 0; x < 100; ++x)
                pixels.push_back(surface.Pixel(x, y));
        return pixels;
    };
    // A source that is no menu always takes the XP joint.
    const std::vector<COLORREF> xpJoint = paint(nullptr);
    constexpr BYTE kFloating = CVzControlBar::kGradientFloating, kDocked = CVzControlBar::kGradientDocked;
    const struct
    {
        const char* name;
        CDockBar* dockBar;
        BYTE options;
        bool office;
    } rows[] = {
        {"floating, no option", &floatingDock, 0, false},
        {"floating, docked option only", &floatingDock, kDocked, false},
        {"floating, floating option", &floatingDock, kFloating, true},
        {"docked, no option", &edgeDock, 0, false},
        {"docked, floating option only", &edgeDock, kFloating, false},
        {"docked, docked option", &edgeDock, kDocked, true},
        {"in no dock bar, floating option", nullptr, kFloating, true},
    };
    for (const auto& row : rows) {
        pToolBar->m_pDockBar = row.dockBar;
        pToolBar->m_nGradientOptions = row.options;
        EXPECT_EQ(paint(&menu) != xpJoint, row.office) << row.name;
    }
    pToolBar->m_pDockBar = nullptr;
    pToolBar->DestroyWindow();
}

} // namespace
