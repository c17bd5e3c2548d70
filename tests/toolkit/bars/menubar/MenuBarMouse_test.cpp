// The menu bar with the mouse: a click opens a button's menu, moving across the bar while it is open
// opens the next one, a press dragged over another button and released on an item runs the item, a
// second click closes, a click ends keyboard mode, and a title whose menu closed shows neither pressed
// nor hot.
#include "tests/toolkit/bars/menubar/MenuBarTestSupport.h"

#include "tests/support/PngWriter.h"
#include "tests/TestPaths.h"
#include "toolkit/bars/commandbars/VzBarButton.h"
#include "toolkit/menus/model/VzPopupMenuWnd.h"

#include <string>

namespace menubartest {
namespace {

// GetItemRect's answer is mapped from the menu window to the screen, because SendMouse works in
// screen coordinates. The check is an EXPECT, since a function that returns a value cannot use
// ASSERT: a bad index is reported and the caller carries on.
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
    // The pointer is put on the title by a plain move first, so the press and the release both
    // happen at a place the bar has already seen it reach.
    SendMouse(ptFile, MOUSEEVENTF_LEFTDOWN);
    SendMouse(ptFile, MOUSEEVENTF_LEFTUP);
    Settle();
    ASSERT_TRUE(CVzPopupMenuWnd::stat_IsTopMenuOpen());
    EXPECT_EQ(m_pBar->GetPressedButton(), 0);
    // File (0) is open at the start. The walk goes right to the last title and then jumps from 3
    // back to 1, so it covers a move to the left that skips a title, and it ends on Edit.
    const int order[] = {1, 2, 3, 1};
    for (int nButton : order) {
        SendMouse(ButtonCentre(*m_pBar, nButton));
        Settle();
        EXPECT_TRUE(CVzPopupMenuWnd::stat_IsTopMenuOpen()) << nButton;
        EXPECT_EQ(m_pBar->GetPressedButton(), nButton);
    }
    // Fetched only after the last move: the tracked menu must be the one of the title reached
    // last, here Edit, whose item 0 is Copy.
    CVzPopupMenuWnd* pMenu = CVzPopupMenuWnd::stat_GetTrackedMenu();
    ASSERT_NE(pMenu, nullptr);
    const CPoint ptCopy = ItemCentre(pMenu, 0);
    SendMouse(ptCopy);
    SendMouse(ptCopy, MOUSEEVENTF_LEFTDOWN);
    SendMouse(ptCopy, MOUSEEVENTF_LEFTUP);
    Settle();
    // Comparing the whole list proves that Copy arrived exactly once and that passing over the
    // other titles ran nothing.
    EXPECT_EQ(m_pFrame->m_commands, std::vector<UINT>{kCmdCopy});
    EXPECT_FALSE(CVzPopupMenuWnd::stat_IsTopMenuOpen());
    EXPECT_EQ(m_pBar->GetPressedButton(), -1);
}

TEST_F(MenuBarTest, PressDraggedToAnotherButtonAndReleasedOnAnItemRunsIt)
{
    const CPoint ptFile = ButtonCentre(*m_pBar, 0);
    SendMouse(ptFile);
    SendMouse(ptFile, MOUSEEVENTF_LEFTDOWN);
    // No release follows, so the left button stays down through the moves below until the item is
    // reached.
    Settle();
    ASSERT_EQ(m_pBar->GetPressedButton(), 0);
    SendMouse(ButtonCentre(*m_pBar, 2));
    Settle();
    // Must hold before the menu is fetched. If File were still open, item 0 would be New and the
    // test would go on to run the wrong command.
    ASSERT_EQ(m_pBar->GetPressedButton(), 2);
    CVzPopupMenuWnd* pMenu = CVzPopupMenuWnd::stat_GetTrackedMenu();
    ASSERT_NE(pMenu, nullptr);
    const CPoint ptStatus = ItemCentre(pMenu, 0);
    SendMouse(ptStatus);
    // The one release of this test. It ends the drag and also picks the item, with no press on the
    // menu itself.
    SendMouse(ptStatus, MOUSEEVENTF_LEFTUP);
    Settle();
    EXPECT_EQ(m_pFrame->m_commands, std::vector<UINT>{kCmdStatus});
    EXPECT_FALSE(CVzPopupMenuWnd::stat_IsTopMenuOpen());
}

TEST_F(MenuBarTest, SecondClickOnTheOpenButtonClosesItsMenu)
{
    const CPoint ptEdit = ButtonCentre(*m_pBar, 1);
    // The second round shows that a closing click leaves the bar ready: the next click on the same
    // title has to open the menu again.
    for (int nRound = 0; nRound < 2; ++nRound) {
        SendMouse(ptEdit);
        SendMouse(ptEdit, MOUSEEVENTF_LEFTDOWN);
        SendMouse(ptEdit, MOUSEEVENTF_LEFTUP);
        Settle();
        EXPECT_TRUE(CVzPopupMenuWnd::stat_IsTopMenuOpen()) << nRound;
        // Sent without a move, as the pointer still rests on the title from the opening click.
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
    // A move alone, with no press, has to take the selection to View (2) and leave keyboard mode
    // on.
    SendMouse(ButtonCentre(*m_pBar, 2));
    Settle();
    EXPECT_TRUE(m_pBar->IsKeyboardMode());
    EXPECT_EQ(m_pBar->GetKeyboardSelection(), 2);
    CRect rcClient;
    m_pFrame->GetClientRect(rcClient);
    // The middle of the frame's client area serves as a spot away from the titles, so the click
    // there ends the mode without opening a menu.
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

// Buttons of the bar drawn hot, by index.
std::vector<int> HotButtons(CVzToolControlBar& bar)
{
    // Asks each button for its own state instead of using the bar's GetHotButton, so a button left
    // lit is found even when the bar reports none. Indexes come out in ascending order, and the
    // list is empty when nothing is lit.
    std::vector<int> hot;
    for (int i = 0; i < bar.GetButtonCount(); ++i)
        if (bar.GetButton(i)->IsHover())
            hot.push_back(i);
    return hot;
}

TEST_F(MenuBarTest, AClosedMenusTitleShowsNeitherPressedNorHot)
{
    const CPoint ptView = ButtonCentre(*m_pBar, 2);
    CRect rcClient;
    m_pFrame->GetClientRect(rcClient);
    CPoint ptAway = rcClient.CenterPoint();
    m_pFrame->ClientToScreen(&ptAway);
    struct Row
    {
        const char* name;
        // A plain function pointer: the lambdas below capture nothing, so both points are handed
        // in and each row uses only the one it needs.
        void (*close)(CPoint ptTitle, CPoint ptAway);
    };
    const Row rows[] = {
        {"Escape", [](CPoint, CPoint) { Tap(VK_ESCAPE); }},
        {"click elsewhere",
         [](CPoint, CPoint ptAway) {
             SendMouse(ptAway);
             SendMouse(ptAway, MOUSEEVENTF_LEFTDOWN);
             SendMouse(ptAway, MOUSEEVENTF_LEFTUP);
         }},
        {"second click on the title",
         [](CPoint ptTitle, CPoint) {
             SendMouse(ptTitle, MOUSEEVENTF_LEFTDOWN);
             SendMouse(ptTitle, MOUSEEVENTF_LEFTUP);
         }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        SendMouse(ptView);
        SendMouse(ptView, MOUSEEVENTF_LEFTDOWN);
        SendMouse(ptView, MOUSEEVENTF_LEFTUP);
        Settle();
        // Has to stop the test on failure: with no menu open, the third row's click would open one
        // instead of closing it.
        ASSERT_TRUE(CVzPopupMenuWnd::stat_IsTopMenuOpen());
        row.close(ptView, ptAway);
        Settle();
        ASSERT_FALSE(CVzPopupMenuWnd::stat_IsTopMenuOpen());
        EXPECT_EQ(m_pBar->GetPressedButton(), -1);
        // After Escape and after the second click the pointer still lies on the title, yet it must
        // not be lit. Only the row that clicks elsewhere has moved away by now.
        EXPECT_EQ(HotButtons(*m_pBar), std::vector<int>{}) << "the title lit where the menu closed";
        // Checks for a highlight that appears late, once the pointer leaves, and lets the next row
        // begin with the pointer off the title.
        SendMouse(ptAway);
        Settle();
        EXPECT_EQ(HotButtons(*m_pBar), std::vector<int>{}) << "the title lit with the pointer away";
        EXPECT_EQ(m_pBar->GetHotButton(), -1);
    }
    const std::string path = zem8test::BinaryPath("tests/toolkit/bars/menubar_menu_closed.png");
    WindowTest::CCapture capture;
    // The picture is not compared with anything; the test only needs the capture and the writing
    // to succeed.
    ASSERT_TRUE(WindowTest::CaptureScreen(m_pBar->m_hWnd, capture));
    EXPECT_TRUE(WindowTest::WritePng(capture, std::wstring(path.begin(), path.end()))) << path;

    // The hover itself still follows the pointer onto a title.
    SendMouse(ptView + CPoint(2, 1));
    Settle();
    EXPECT_EQ(HotButtons(*m_pBar), std::vector<int>{2});
    SendMouse(ptAway);
    Settle();
}

} // namespace
} // namespace menubartest
