// The bars context menu where a right click meets no bar of its own (the free part of a dock bar, the
// caption of a floating frame, the caption of the auto-hide slider) and on a docked bar's caption. Each
// announces its own event type to the frame around the filling and lists the frame's bars, in the order
// they were made and in groups by kind; a dock bar opens it only while it holds a bar outside help mode.
#include "tests/toolkit/bars/docking/DockContainersFixture.h"
#include "tests/toolkit/bars/docking/PostedNoter.h"

#include "toolkit/bars/commandbars/VzToolControlBar.h"
#include "toolkit/bars/docking/VzBarNcAreaButton.h"
#include "toolkit/bars/docking/VzMiniDockFrameWnd.h"
#include "toolkit/menus/model/VzPopupMenuWnd.h"

#include <algorithm>
#include <memory>
#include <string>

namespace {

// The menu's commands in order, separators as "|".
std::string MenuIds(const CVzPopupMenuWnd& menu)
{
    std::string text;
    for (int i = 0; i < menu.ItemGetCount(); ++i) {
        if (!text.empty())
            text += ' ';
        text += menu.ItemGetInfo(i).IsSeparator() ? std::string("|") : std::to_string(menu.ItemGetCmdID(i));
    }
    return text;
}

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
    // A two-button tool bar docked at the top; the object may be made before its window.
    CVzToolControlBar* DockToolBarAtTop(std::unique_ptr<CVzToolControlBar> pBar, LPCTSTR lpszText, UINT nID)
    {
        if (!pBar->CreateBar(lpszText, m_pFrame, nID, WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_GRIPPER))
            return nullptr;
        pBar->m_bAutoDelete = TRUE;
        CVzToolControlBar* pToolBar = pBar.release();
        const UINT ids[] = {0xE100, 0xE101};
        EXPECT_TRUE(pToolBar->SetButtons(ids, 2));
        pToolBar->EnableDocking(CBRS_ALIGN_ANY);
        m_pFrame->DockControlBar(pToolBar, kTop);
        return pToolBar;
    }
    // A panel that stays out of sight (its window hidden), listed in the bars menu or not.
    void AddHiddenPanel(LPCTSTR lpszText, UINT nID, bool bInBarsMenu)
    {
        CContentPanel* pBar = AddPanel(lpszText, nID);
        pBar->ShowWindow(SW_HIDE);
        if (!bInBarsMenu)
            pBar->m_nBarOptions &= BYTE(~CVzControlBar::kOptInBarsMenu);
    }
    // The free part of the top dock bar, right of its bars.
    CPoint FreePartOfTheTopDockBar()
    {
        CRect rcDockBar;
        DockBar(0, kTop)->GetWindowRect(rcDockBar);
        return CPoint(rcDockBar.right - 20, rcDockBar.CenterPoint().y);
    }
};

// The bars come in the order their objects were made, not the order their windows were: fixed-size and
// resizable bars in groups apart, no container, no bar without a text, no separator twice or at the end.
TEST_F(BarsContextMenusTest, TheDockBarsMenuListsTheFramesBarsInTheOrderTheyWereMadeGroupedByKind)
{
    // Made now, its window created last.
    auto pFormat = std::make_unique<CVzToolControlBar>();
    // Resizable bars between the groups that leave only a separator behind them, and one without a text.
    AddHiddenPanel(_T("Quiet"), 306, false);
    AddHiddenPanel(_T(""), 305, true);
    CContentPanel *pC = nullptr, *pD = nullptr;
    ASSERT_TRUE(DockNestedAndTabbed(pC, pD));
    ASSERT_NE(DockToolBarAtTop(std::make_unique<CVzToolControlBar>(), _T("Tools"), 0xE880), nullptr);
    AddHiddenPanel(_T("Silent"), 307, false);
    ASSERT_NE(DockToolBarAtTop(std::move(pFormat), _T("Format"), 0xE881), nullptr);
    Settle();
    ASSERT_NE(pD->GetParentTabbedBar(), nullptr) << "no tab group formed";

    RightClick(FreePartOfTheTopDockBar());
    CVzPopupMenuWnd* pMenu = CVzControlBar::stat_GetShownBarMenu();
    ASSERT_NE(pMenu, nullptr) << "no bars menu opened";
    EXPECT_EQ(MenuIds(*pMenu), "301 302 | " + std::to_string(0xE881) + " | 303 304 | " + std::to_string(0xE880));
    // The bars' commands update through the frame, which enables them all here.
    for (int i = 0; i < pMenu->ItemGetCount(); ++i)
        EXPECT_TRUE(pMenu->ItemGetInfo(i).IsSeparator() || pMenu->ItemGetInfo(i).IsEnabled()) << "item " << i;
    Picture("bars-menu-in-making-order", pMenu->m_hWnd);
}

// A right click on a dock bar opens the bars menu only when the dock bar holds a bar and the frame is not
// in context help mode; otherwise nothing is filled or announced.
TEST_F(BarsContextMenusTest, ADockBarOpensItsMenuOnlyWhileItHoldsABarOutsideHelpMode)
{
    struct Case
    {
        const char* pszName;
        bool bToolBarDocked;
        bool bFloated;
        bool bHelpMode;
        bool bShown;
    };
    const Case cases[] = {
        {"empty", false, false, false, false},
        {"holding a bar", true, false, false, true},
        {"in help mode", true, false, true, false},
        {"holding only a floated bar's place", true, true, false, false},
    };
    CVzToolControlBar* pToolBar = nullptr;
    for (const Case& c : cases) {
        if (c.bToolBarDocked && !pToolBar) {
            pToolBar = DockToolBarAtTop(std::make_unique<CVzToolControlBar>(), _T("Tools"), 0xE880);
            ASSERT_NE(pToolBar, nullptr);
        }
        if (c.bFloated) {
            CRect rcFrame;
            m_pFrame->GetWindowRect(rcFrame);
            pToolBar->FloatControlBar(rcFrame.right + 20, rcFrame.top + 40, CBRS_ALIGN_TOP);
            ASSERT_EQ(DumpTree(DockBar(0, kTop)), "| #" + std::to_string(0xE880) + " |") << c.pszName;
        }
        m_pFrame->m_bHelpMode = c.bHelpMode;
        Settle();
        m_pFrame->m_events.clear();
        const CPoint pt = FreePartOfTheTopDockBar();
        DockBar(0, kTop)->SendMessage(WM_CONTEXTMENU, WPARAM(DockBar(0, kTop)->m_hWnd), MAKELPARAM(pt.x, pt.y));
        WindowTest::PumpUntilIdle();
        m_pFrame->m_bHelpMode = FALSE;
        EXPECT_EQ(CVzControlBar::stat_GetShownBarMenu() != nullptr, c.bShown) << c.pszName;
        EXPECT_EQ(m_pFrame->m_events.size(), c.bShown ? 2u : 0u) << c.pszName;
        CVzControlBar::stat_CloseBarMenu();
        WindowTest::PumpUntilIdle();
    }
}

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

// Once the content has the focus, the messages already queued run before the bars menu shows.
TEST_F(BarsContextMenusTest, ARightButtonUpOnADockedCaptionLetsQueuedMessagesRunBeforeTheMenuShows)
{
    const CVzBarNcAreaButton* pClose = VisibleCloseButton(*m_pA);
    ASSERT_NE(pClose, nullptr);
    CRect rcBar;
    m_pA->GetWindowRect(rcBar);
    WindowTest::SendMouse(CPoint(rcBar.left + 16, rcBar.top + pClose->GetRect().CenterPoint().y));
    m_pFrame->SetFocus();
    CPostedNoter noter;
    ASSERT_TRUE(noter.Create());
    noter.PostMessage(CPostedNoter::kMsgNoted);
    m_pA->SendMessage(WM_RBUTTONUP);
    EXPECT_EQ(noter.m_nNoted, 1) << "the queued message waited for the menu";
    EXPECT_NE(CVzControlBar::stat_GetShownBarMenu(), nullptr);
    EXPECT_EQ(::GetFocus(), m_pA->m_wndContent.m_hWnd);
    CVzControlBar::stat_CloseBarMenu();
    noter.DestroyWindow();
    WindowTest::PumpUntilIdle();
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
    // The caption is client area to the system: only the band along the inner side is not.
    ASSERT_EQ(m_pSlider->SendMessage(WM_NCHITTEST, 0, MAKELPARAM(ptCaption.x, ptCaption.y)), HTCLIENT);

    RightClick(ptCaption);
    ExpectBarsMenu(CVzControlBar::POPUP_MENU_EVENT_DATA::kAutoHideSliderMenu, {301}, "slider-context-menu");
    EXPECT_TRUE(m_pSlider->IsShown()) << "the open menu keeps the slider out";
}

} // namespace
