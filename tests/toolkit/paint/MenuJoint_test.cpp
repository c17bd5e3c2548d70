// The Office look's joint between a pop-up menu and the tool-bar button that opened it.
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

// A tool bar floating in a dock bar of its own has no gradient look: its menu joins it the XP way; the
// same bar docked keeps the Office joint.
TEST(MenuJointTest, AFloatingToolBarsMenuJoinsItTheXpWay)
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
    pToolBar->m_pDockBar = &floatingDock;
    const std::vector<COLORREF> floating = paint(&menu);
    pToolBar->m_pDockBar = &edgeDock;
    const std::vector<COLORREF> docked = paint(&menu);
    pToolBar->m_pDockBar = nullptr;
    EXPECT_TRUE(floating == xpJoint);
    EXPECT_TRUE(docked != xpJoint);
    pToolBar->DestroyWindow();
}

} // namespace
