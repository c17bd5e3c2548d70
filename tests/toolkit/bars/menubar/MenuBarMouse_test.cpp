// The menu bar with the mouse: a click opens a button's menu, moving across the bar while it is open
// opens the next one, a press dragged over another button and released on an item runs the item, a
// second click closes, and a click ends keyboard mode.
#include "tests/toolkit/bars/menubar/MenuBarTestSupport.h"

#include "toolkit/menus/model/VzPopupMenuWnd.h"

namespace menubartest {
namespace {

CPoint ItemCentre(CVzPopupMenuWnd* pMenu, int nIndex)
{
    RECT rc = {};
    EXPECT_TRUE(pMenu->GetItemRect(nIndex, rc, true));
    pMenu->ClientToScreen(&rc);
    return CRect(rc).CenterPoint();
}

TEST_F(MenuBarTest, ClickOpensAMenuAndMovingAcrossTheBarOpensTheNext)
{
    const CPoint ptFile = ButtonCentre(*m_pBar, 0);
    SendMouse(ptFile);
    SendMouse(ptFile, MOUSEEVENTF_LEFTDOWN);
    SendMouse(ptFile, MOUSEEVENTF_LEFTUP);
    Settle();
    ASSERT_TRUE(CVzPopupMenuWnd::stat_IsTopMenuOpen());
    EXPECT_EQ(m_pBar->GetPressedButton(), 0);
    const int order[] = {1, 2, 3, 1};
    for (int nButton : order) {
        SendMouse(ButtonCentre(*m_pBar, nButton));
        Settle();
        EXPECT_TRUE(CVzPopupMenuWnd::stat_IsTopMenuOpen()) << nButton;
        EXPECT_EQ(m_pBar->GetPressedButton(), nButton);
    }
    CVzPopupMenuWnd* pMenu = CVzPopupMenuWnd::stat_GetTrackedMenu();
    ASSERT_NE(pMenu, nullptr);
    const CPoint ptCopy = ItemCentre(pMenu, 0);
    SendMouse(ptCopy);
    SendMouse(ptCopy, MOUSEEVENTF_LEFTDOWN);
    SendMouse(ptCopy, MOUSEEVENTF_LEFTUP);
    Settle();
    EXPECT_EQ(m_pFrame->m_commands, std::vector<UINT>{kCmdCopy});
    EXPECT_FALSE(CVzPopupMenuWnd::stat_IsTopMenuOpen());
    EXPECT_EQ(m_pBar->GetPressedButton(), -1);
}

TEST_F(MenuBarTest, PressDraggedToAnotherButtonAndReleasedOnAnItemRunsIt)
{
    const CPoint ptFile = ButtonCentre(*m_pBar, 0);
    SendMouse(ptFile);
    SendMouse(ptFile, MOUSEEVENTF_LEFTDOWN);
    Settle();
    ASSERT_EQ(m_pBar->GetPressedButton(), 0);
    SendMouse(ButtonCentre(*m_pBar, 2));
    Settle();
    ASSERT_EQ(m_pBar->GetPressedButton(), 2);
    CVzPopupMenuWnd* pMenu = CVzPopupMenuWnd::stat_GetTrackedMenu();
    ASSERT_NE(pMenu, nullptr);
    const CPoint ptStatus = ItemCentre(pMenu, 0);
    SendMouse(ptStatus);
    SendMouse(ptStatus, MOUSEEVENTF_LEFTUP);
    Settle();
    EXPECT_EQ(m_pFrame->m_commands, std::vector<UINT>{kCmdStatus});
    EXPECT_FALSE(CVzPopupMenuWnd::stat_IsTopMenuOpen());
}

TEST_F(MenuBarTest, SecondClickOnTheOpenButtonClosesItsMenu)
{
    const CPoint ptEdit = ButtonCentre(*m_pBar, 1);
    for (int nRound = 0; nRound < 2; ++nRound) {
        SendMouse(ptEdit);
        SendMouse(ptEdit, MOUSEEVENTF_LEFTDOWN);
        SendMouse(ptEdit, MOUSEEVENTF_LEFTUP);
        Settle();
        EXPECT_TRUE(CVzPopupMenuWnd::stat_IsTopMenuOpen()) << nRound;
        SendMouse(ptEdit, MOUSEEVENTF_LEFTDOWN);
        SendMouse(ptEdit, MOUSEEVENTF_LEFTUP);
        Settle();
        EXPECT_FALSE(CVzPopupMenuWnd::stat_IsTopMenuOpen()) << nRound;
        EXPECT_EQ(m_pBar->GetPressedButton(), -1) << nRound;
    }
    EXPECT_TRUE(m_pFrame->m_commands.empty());
}

TEST_F(MenuBarTest, MouseInKeyboardModeMovesTheSelectionAndAClickEndsIt)
{
    TapAlt();
    Settle();
    ASSERT_TRUE(m_pBar->IsKeyboardMode());
    SendMouse(ButtonCentre(*m_pBar, 2));
    Settle();
    EXPECT_TRUE(m_pBar->IsKeyboardMode());
    EXPECT_EQ(m_pBar->GetKeyboardSelection(), 2);
    CRect rcClient;
    m_pFrame->GetClientRect(rcClient);
    CPoint ptClient = rcClient.CenterPoint();
    m_pFrame->ClientToScreen(&ptClient);
    SendMouse(ptClient);
    SendMouse(ptClient, MOUSEEVENTF_LEFTDOWN);
    SendMouse(ptClient, MOUSEEVENTF_LEFTUP);
    Settle();
    EXPECT_FALSE(m_pBar->IsKeyboardMode());
    EXPECT_EQ(m_pBar->GetKeyboardSelection(), -1);
    EXPECT_FALSE(CVzPopupMenuWnd::stat_IsTopMenuOpen());
}

} // namespace
} // namespace menubartest
