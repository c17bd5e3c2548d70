// The bars context menu where a right click meets no bar of its own (the free part of a dock bar, the
// caption of a floating frame, the caption of the auto-hide slider) and on a docked bar's caption. Each
// announces its own event type to the frame around the filling and lists the frame's bars.
#include "tests/toolkit/bars/docking/DockContainersFixture.h"

#include "toolkit/bars/commandbars/VzToolControlBar.h"
#include "toolkit/bars/docking/VzBarNcAreaButton.h"
#include "toolkit/bars/docking/VzMiniDockFrameWnd.h"
#include "toolkit/menus/model/VzPopupMenuWnd.h"

#include <algorithm>

namespace {

class BarsContextMenusTest : public DockContainersTest
{
protected:
    void TearDown() override
    {
        CVzControlBar::stat_CloseBarMenu();
        WindowTest::PumpUntilIdle();
        DockContainersTest::TearDown();
    }
    // A real right click at the screen point; the menu it opens is left open.
    void RightClick(CPoint pt)
    {
        m_pFrame->m_events.clear();
        m_pFrame->m_bEnableAllCommands = true;
        WindowTest::SendMouse(pt);
        WindowTest::QueueMouse(pt, MOUSEEVENTF_RIGHTDOWN);
        WindowTest::QueueMouse(pt, MOUSEEVENTF_RIGHTUP);
        WindowTest::PumpUntilIdle();
        WindowTest::WaitForQuietDisplay();
    }
    // The menu shown now lists the bar ids, and the frame heard the event before and after filling.
    void ExpectBarsMenu(int nEventType, std::initializer_list<UINT> listed, const std::string& picture)
    {
        CVzPopupMenuWnd* pMenu = CVzControlBar::stat_GetShownBarMenu();
        ASSERT_NE(pMenu, nullptr) << "no bars menu opened (event " << nEventType << ")";
        EXPECT_TRUE(::IsWindowVisible(pMenu->m_hWnd));
        std::vector<UINT> ids;
        for (int i = 0; i < pMenu->ItemGetCount(); ++i)
            ids.push_back(pMenu->ItemGetCmdID(i));
        for (UINT nId : listed)
            EXPECT_NE(std::find(ids.begin(), ids.end(), nId), ids.end()) << "bar " << nId << " is not listed";
        ASSERT_EQ(m_pFrame->m_events.size(), 2u);
        EXPECT_EQ(m_pFrame->m_events[0], (MenuEvent{nEventType, false, 0}));
        EXPECT_EQ(m_pFrame->m_events[1], (MenuEvent{nEventType, true, pMenu->ItemGetCount()}));
        Picture(picture, pMenu->m_hWnd);
    }
};

TEST_F(BarsContextMenusTest, ARightClickOnTheFreePartOfADockBarListsTheBars)
{
    auto* pToolBar = new CVzToolControlBar;
    pToolBar->m_bAutoDelete = TRUE;
    ASSERT_TRUE(
        pToolBar->CreateBar(_T("Tools"), m_pFrame, 0xE880, WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_GRIPPER));
    const UINT ids[] = {0xE100, 0xE101};
    ASSERT_TRUE(pToolBar->SetButtons(ids, 2));
    pToolBar->EnableDocking(CBRS_ALIGN_ANY);
    m_pFrame->DockControlBar(pToolBar, kTop);
    Settle();
    CVzDockBar* pTop = DockBar(0, kTop);
    ASSERT_EQ(pToolBar->m_pDockBar, pTop);
    CRect rcDockBar, rcToolBar;
    pTop->GetWindowRect(rcDockBar);
    pToolBar->GetWindowRect(rcToolBar);
    ASSERT_GT(rcDockBar.right - rcToolBar.right, 40)
        << "the row leaves the dock bar free beside the tool bar";

    RightClick(CPoint(rcDockBar.right - 20, rcToolBar.CenterPoint().y));
    ExpectBarsMenu(CVzControlBar::POPUP_MENU_EVENT_DATA::kDockBarMenu, {0xE880, 301},
                   "dock-bar-context-menu");
}

TEST_F(BarsContextMenusTest, ARightPressOnAFloatingCaptionListsTheBars)
{
    ASSERT_TRUE(m_pB->DockControlBarInCircle(kRight, 1, nullptr, false));
    Settle();
    CRect rcFrame;
    m_pFrame->GetWindowRect(rcFrame);
    m_pB->FloatControlBar(rcFrame.right + 20, rcFrame.top + 40, CBRS_ALIGN_TOP);
    WindowTest::WaitForQuietDisplay();
    auto* pFloating = DYNAMIC_DOWNCAST(CVzMiniDockFrameWnd, m_pB->GetParentFrame());
    ASSERT_NE(pFloating, nullptr);
    CRect rc;
    pFloating->GetWindowRect(rc);
    int bx = 0, by = 0, ch = 0;
    pFloating->GetNcMetrics(bx, by, ch);
    const CPoint ptCaption(rc.left + 3 * bx + 10, rc.top + by + ch / 2);
    ASSERT_EQ(pFloating->SendMessage(WM_NCHITTEST, 0, MAKELPARAM(ptCaption.x, ptCaption.y)), HTCAPTION);

    RightClick(ptCaption);
    ExpectBarsMenu(CVzControlBar::POPUP_MENU_EVENT_DATA::kFloatingFrameNcMenu, {301, 302},
                   "floating-caption-context-menu");
    // The floating bar keeps its place: the press opened a menu, it started no drag.
    EXPECT_TRUE(m_pB->IsFloating());
}

// A right click on a docked bar's caption lists the bars; before the menu opens the bar's content takes
// the focus and the bar shows itself active, so the command the menu sends finds the bar at work.
TEST_F(BarsContextMenusTest, ARightClickOnADockedCaptionFocusesTheContentAndListsTheBars)
{
    const CVzBarNcAreaButton* pClose = VisibleCloseButton(*m_pA);
    ASSERT_NE(pClose, nullptr);
    CRect rcBar, rcClient;
    m_pA->GetWindowRect(rcBar);
    m_pA->GetClientRect(rcClient);
    m_pA->ClientToScreen(rcClient);
    const CPoint ptCaption(rcBar.left + 16, rcBar.top + pClose->GetRect().CenterPoint().y);
    ASSERT_FALSE(rcClient.PtInRect(ptCaption)) << "the point lies in the content, not on the caption";
    m_pFrame->SetFocus();
    m_pA->m_nNcButtonStates &= ~CVzControlBar::kNcActive;
    ASSERT_NE(::GetFocus(), m_pA->m_wndContent.m_hWnd);

    RightClick(ptCaption);
    ExpectBarsMenu(CVzControlBar::POPUP_MENU_EVENT_DATA::kBarMenu, {301}, "docked-caption-context-menu");
    EXPECT_EQ(::GetFocus(), m_pA->m_wndContent.m_hWnd) << "the bar's content did not take the focus";
    EXPECT_TRUE(m_pA->IsBarActive());
}

TEST_F(BarsContextMenusTest, ARightClickOnTheSlidersCaptionListsTheBarsAndKeepsTheSliderOut)
{
    ASSERT_TRUE(m_pA->AutoHideModeSet(true, 0, true, true));
    Settle();
    WindowTest::PumpUntilIdle();
    m_pSlider->SlideWindow(m_pA, true, false);
    WindowTest::PumpUntilIdle();
    ASSERT_TRUE(m_pSlider->IsShown());
    const CVzBarNcAreaButton* pClose = VisibleCloseButton(*m_pA);
    ASSERT_NE(pClose, nullptr);
    CRect rcSlider;
    m_pSlider->GetWindowRect(rcSlider);
    const CPoint ptCaption(rcSlider.left + 16, rcSlider.top + pClose->GetRect().CenterPoint().y);
    ASSERT_EQ(m_pSlider->SendMessage(WM_NCHITTEST, 0, MAKELPARAM(ptCaption.x, ptCaption.y)), HTCAPTION);

    RightClick(ptCaption);
    ExpectBarsMenu(CVzControlBar::POPUP_MENU_EVENT_DATA::kAutoHideSliderMenu, {301}, "slider-context-menu");
    EXPECT_TRUE(m_pSlider->IsShown()) << "the open menu keeps the slider out";
}

} // namespace
