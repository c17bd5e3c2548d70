// The tool bar: buttons loaded from a tool-bar resource, the button array rules, command update
// styles, one-row layout hiding what does not fit behind the content-expand button, wrapping, clicks
// that deliver commands and toggle check buttons, hover and its watch, menus starting and ending, key
// tips, and the bar's picture in each classic theme.
#include "tests/toolkit/bars/bars/BarsTestResources.h"
#include "tests/toolkit/bars/bars/BarsTestSupport.h"

#include <algorithm>
#include <filesystem>
#include <vector>

#include "tests/TestPaths.h"
#include "tests/support/PngWriter.h"
#include "tests/support/ScopedValue.h"
#include "toolkit/bars/commandbars/VzBarButton.h"
#include "toolkit/bars/commandbars/VzBarContentExpandButton.h"
#include "toolkit/bars/commandbars/VzCustomizeCmdTreeNode.h"
#include "toolkit/bars/customize/VzCustomizeSite.h"
#include "toolkit/core/commands/VzCmdItem.h"
#include "toolkit/core/commands/VzCmdManagerAutoPtr.h"
#include "toolkit/paint/VzPaintManagerAutoPtr.h"
#include "toolkit/paint/themes/VzPaintManagerNativeXP.h"
#include "toolkit/paint/themes/VzPaintManagerOffice2003.h"
#include "toolkit/paint/themes/VzPaintManagerStudio2005.h"
#include "toolkit/paint/themes/VzPaintManagerStudio2008.h"
#include "toolkit/paint/themes/VzPaintManagerStudio2010.h"
#include "toolkit/paint/themes/VzPaintManagerXP.h"
#include "toolkit/menus/site/VzPopupMenuSite.h"
#include "toolkit/menus/tips/VzPopupMenuTipWnd.h"
#include "toolkit/menus/model/VzPopupMenuWnd.h"
#include "toolkit/menus/notify/VzPopupMenuNotifications.h"
#include "toolkit/bars/commandbars/VzToolControlBar.h"

namespace {

const UINT kResourceIds[] = {ID_BARS_NEW,        ID_BARS_OPEN, ID_BARS_SAVE,  0, ID_BARS_CONNECT,
                             ID_BARS_DISCONNECT, ID_BARS_READ, ID_BARS_WRITE, 0, ID_BARS_LOG,
                             ID_BARS_HELP,       ID_BARS_ABOUT};

CPoint CenterOf(const CRect& rc)
{
    return rc.CenterPoint();
}

// Button 0 drops down a menu of two items, Log and Help.
void GiveTheFirstButtonADropDown(CVzToolControlBar* pBar)
{
    HMENU hMenu = ::CreatePopupMenu();
    ASSERT_NE(hMenu, nullptr);
    ASSERT_TRUE(::AppendMenu(hMenu, MF_STRING, ID_BARS_LOG, _T("Log")));
    ASSERT_TRUE(::AppendMenu(hMenu, MF_STRING, ID_BARS_HELP, _T("Help")));
    ASSERT_TRUE(pBar->SetButtonMenu(0, hMenu, false, true, true));
}

class ToolBarFrameTest : public BarsFrameTest
{
protected:
    void SetUp() override
    {
        BarsFrameTest::SetUp();
        // Commands without handlers stay enabled, so clicks reach the frame.
        m_pFrame->m_bAutoMenuEnable = FALSE;
        m_pBar = new CVzToolControlBar;
        ASSERT_TRUE(m_pBar->CreateBar(nullptr, m_pFrame, IDR_BARS_TEST_TOOLBAR, kAppToolBarStyle));
        ASSERT_TRUE(m_pBar->LoadToolBar(IDR_BARS_TEST_TOOLBAR, kTransparent));
        m_pFrame->RecalcLayout();
    }

    // Shows the frame at a fixed place: the bar's capture and hit tests need it on the screen.
    void ShowFrame()
    {
        // The pointer starts off the frame, wherever an earlier test left it: no button is hot before a
        // test makes it so.
        ::SetCursorPos(0, 0);
        m_pFrame->SetWindowPos(&CWnd::wndTopMost, 20, 20, 400, 200, SWP_SHOWWINDOW);
        // In front, as the window the user works in: bars of other windows ignore the mouse, and while
        // no window of the program is in front a tip shown over the bar takes the activation.
        ASSERT_TRUE(WindowTest::Activate(m_hWndFrame)) << "the frame did not become the foreground window";
    }

    void Click(int nIndex)
    {
        const CPoint pt = CenterOf(m_pBar->GetButtonRect(nIndex));
        m_pBar->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
        m_pBar->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(pt.x, pt.y));
    }

    CVzToolControlBar* m_pBar = nullptr;
};

TEST_F(ToolBarFrameTest, LoadsButtonsFromTheResource)
{
    ASSERT_EQ(m_pBar->GetButtonCount(), 13);
    for (int i = 0; i < 12; ++i) {
        const CVzBarButton* pButton = m_pBar->GetButton(i);
        EXPECT_EQ(pButton->GetCmdID(), kResourceIds[i]) << i;
        EXPECT_EQ(pButton->IsSeparator(), kResourceIds[i] == 0) << i;
        if (kResourceIds[i] != 0) {
            EXPECT_NE(pButton->GetIcon(), nullptr) << i;
        }
    }
    EXPECT_TRUE(m_pBar->IsContentExpandButtonAt(12));
    EXPECT_EQ(m_pBar->GetButton(12)->GetCmdID(), CVzToolControlBar::kContentExpandCmdId);
    EXPECT_EQ(m_pBar->CommandToIndex(ID_BARS_WRITE), 7);
    EXPECT_EQ(m_pBar->CommandToIndex(1), -1);
    EXPECT_FALSE(m_pBar->LoadToolBar(IDR_BARS_TEST_EMPTY, kTransparent));
    EXPECT_EQ(m_pBar->GetButtonCount(), 13);
}

TEST_F(ToolBarFrameTest, ButtonArrayKeepsTheContentExpandButtonLast)
{
    ASSERT_TRUE(m_pBar->InsertButton(-1, ID_BARS_LOG, false));
    ASSERT_TRUE(m_pBar->InsertButton(m_pBar->GetButtonCount(), ID_BARS_HELP, false));
    EXPECT_EQ(m_pBar->GetButton(12)->GetCmdID(), UINT(ID_BARS_LOG));
    EXPECT_EQ(m_pBar->GetButton(13)->GetCmdID(), UINT(ID_BARS_HELP));
    EXPECT_TRUE(m_pBar->IsContentExpandButtonAt(14));
    EXPECT_FALSE(m_pBar->InsertButton(16, ID_BARS_HELP, false));
    EXPECT_FALSE(m_pBar->RemoveButton(14, false));
    EXPECT_TRUE(m_pBar->RemoveButton(13, false));
    EXPECT_FALSE(m_pBar->InsertButtonObject(0, m_pBar->GetButton(0), false));
    EXPECT_EQ(m_pBar->GetButton(99), nullptr);
    EXPECT_EQ(m_pBar->GetButtonStyle(99), 0u);
    EXPECT_TRUE(m_pBar->GetButtonRect(-1).IsRectEmpty());

    // No ids: an empty bar, without a content-expand button.
    ASSERT_TRUE(m_pBar->SetButtons(nullptr, 0));
    EXPECT_EQ(m_pBar->GetButtonCount(), 0);
    EXPECT_EQ(m_pBar->GetContentExpandButton(), nullptr);
}

// Buttons that count the live ones, on a bar whose button array can be kept from growing.
int g_nLiveButtons = 0;

class CCountedButton : public CVzBarButton
{
public:
    CCountedButton(CVzToolControlBar* pBar, UINT nCmdId) : CVzBarButton(pBar, nCmdId) { ++g_nLiveButtons; }
    ~CCountedButton() override { --g_nLiveButtons; }
};

class CCountingBar : public CVzToolControlBar
{
public:
    CVzBarButton* OnCreateBarButton(UINT nCmdId) override { return new CCountedButton(this, nCmdId); }
    // The array's next growth by this step: one larger than memory can hold fails with the framework's
    // memory exception, as when memory is exhausted.
    void SetArrayGrowth(INT_PTR nGrowBy)
    {
        m_arrButtons.SetSize(m_arrButtons.GetSize(), nGrowBy);
        m_arrButtons.FreeExtra();
    }
};

TEST(ToolBarButtons, AnInsertWhoseArrayCannotGrowAnswersFalseAndLeavesNoButton)
{
    CCountingBar bar;
    const UINT ids[] = {ID_BARS_NEW, ID_BARS_OPEN};
    ASSERT_TRUE(bar.SetButtons(ids, int(std::size(ids))));
    const int nButtons = bar.GetButtonCount();
    const int nLive = g_nLiveButtons;
    ASSERT_EQ(nLive, 2);
    bar.SetArrayGrowth(INTPTR_MAX / 2);
    bool bInserted = true;
    try {
        bInserted = bar.InsertButton(-1, ID_BARS_SAVE, false);
    } catch (CException* pException) {
        pException->Delete();
        ADD_FAILURE() << "the memory exception escaped";
    }
    EXPECT_FALSE(bInserted);
    EXPECT_EQ(g_nLiveButtons, nLive) << "the new button is still alive, owned by nothing";
    EXPECT_EQ(bar.GetButtonCount(), nButtons);
    // Once the array can grow again the bar takes buttons as before.
    bar.SetArrayGrowth(0);
    ASSERT_TRUE(bar.InsertButton(-1, ID_BARS_SAVE, false));
    EXPECT_EQ(bar.GetButton(2)->GetCmdID(), UINT(ID_BARS_SAVE));
    EXPECT_TRUE(bar.IsContentExpandButtonAt(3));
}

// A site whose buttons are counted like the bar's own.
class CCountingSite : public CVzCustomizeSite
{
public:
    CVzBarButton* CreateBarButton(CVzToolControlBar* pBar, CVzCustomizeCmdTreeNode*,
                                  CVzCustomizeCmdTreeNode* pNode) override
    {
        return new CCountedButton(pBar, pNode->GetCmdID(false));
    }
};

TEST(ToolBarButtons, FillingABarWhoseArrayCannotGrowAnswersFalseAndLeavesNoButtonOwnedByNobody)
{
    CCountingSite site;
    CVzCustomizeCmdTreeNode root;
    for (UINT nCmdId : {ID_BARS_NEW, ID_BARS_OPEN, ID_BARS_SAVE})
        root.AppendNode(new CVzCustomizeCmdTreeNode(nCmdId, nCmdId));
    const UINT ids[] = {ID_BARS_NEW, ID_BARS_OPEN, ID_BARS_SAVE};
    struct Case
    {
        const char* pszName;
        bool (*pfnFill)(CCountingBar& bar, CVzCustomizeCmdTreeNode& root, const UINT* pIds);
    };
    const Case cases[] = {
        {"from command ids", [](CCountingBar& bar, CVzCustomizeCmdTreeNode&, const UINT* pIds) {
             return bar.SetButtons(pIds, 3);
         }},
        {"from a command tree node", [](CCountingBar& bar, CVzCustomizeCmdTreeNode& root, const UINT*) {
             return bar.SetButtonsFromNode(&root);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        CCountingBar bar;
        bar.SetBarCustomizeSite(&site);
        ASSERT_TRUE(c.pfnFill(bar, root, ids));
        ASSERT_EQ(g_nLiveButtons, 3);
        bar.SetArrayGrowth(INTPTR_MAX / 2);
        bool bFilled = true;
        try {
            bFilled = c.pfnFill(bar, root, ids);
        } catch (CException* pException) {
            pException->Delete();
            ADD_FAILURE() << "the memory exception escaped";
        }
        EXPECT_FALSE(bFilled);
        EXPECT_EQ(g_nLiveButtons, bar.GetButtonCount()) << "a created button is alive, owned by nothing";
        // Once the array can grow again the bar fills as before.
        bar.SetArrayGrowth(0);
        ASSERT_TRUE(c.pfnFill(bar, root, ids));
        EXPECT_EQ(g_nLiveButtons, 3);
        EXPECT_EQ(bar.GetButton(2)->GetCmdID(), UINT(ID_BARS_SAVE));
        EXPECT_TRUE(bar.IsContentExpandButtonAt(3));
    }
    EXPECT_EQ(g_nLiveButtons, 0);
}

TEST_F(ToolBarFrameTest, CommandUpdateSetsButtonStyles)
{
    struct Case
    {
        const char* pszName;
        DWORD dwStart;
        int nCheck;
        DWORD dwExpected;
    };
    const Case cases[] = {
        {"check", 0, 1, CVzBarButton::kStyleCheckBox | CVzBarButton::kStyleChecked},
        {"indeterminate", CVzBarButton::kStyleChecked, 2,
         CVzBarButton::kStyleCheckBox | CVzBarButton::kStyleIndeterminate},
        {"uncheck", CVzBarButton::kStyleIndeterminate, 0, CVzBarButton::kStyleCheckBox},
    };
    for (const Case& c : cases) {
        m_pBar->SetButtonStyle(0, c.dwStart);
        CVzToolControlBar::CVzToolControlBarCmdUI cmdUI;
        cmdUI.m_pOther = m_pBar;
        cmdUI.m_nIndex = 0;
        cmdUI.SetCheck(c.nCheck);
        EXPECT_EQ(m_pBar->GetButtonStyle(0), c.dwExpected) << c.pszName;
    }
    CVzToolControlBar::CVzToolControlBarCmdUI cmdUI;
    cmdUI.m_pOther = m_pBar;
    cmdUI.m_nIndex = 1;
    cmdUI.Enable(FALSE);
    EXPECT_TRUE(m_pBar->GetButton(1)->IsDisabled());
    cmdUI.Enable(TRUE);
    EXPECT_FALSE(m_pBar->GetButton(1)->IsDisabled());
    // The content-expand button is left alone.
    cmdUI.m_nIndex = 12;
    cmdUI.Enable(FALSE);
    cmdUI.SetCheck(1);
    EXPECT_EQ(m_pBar->GetButtonStyle(12) & (CVzBarButton::kStyleDisabled | CVzBarButton::kStyleChecked), 0u);

    // Without handlers the frame's idle update disables every command.
    m_pFrame->m_bAutoMenuEnable = TRUE;
    m_pBar->SendMessage(WM_IDLEUPDATECMDUI, TRUE);
    EXPECT_TRUE(m_pBar->GetButton(0)->IsDisabled());
    EXPECT_FALSE(m_pBar->GetButton(3)->IsDisabled());
}

TEST_F(ToolBarFrameTest, FrameLaysTheBarOutAcrossItsTop)
{
    m_pFrame->SetWindowPos(nullptr, 0, 0, 500, 240, SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOMOVE);
    CRect rcClient;
    m_pFrame->GetClientRect(rcClient);
    const CRect rcBar = RectInParent(m_pBar->m_hWnd);
    EXPECT_EQ(rcBar.left, 0);
    EXPECT_EQ(rcBar.top, 0);
    EXPECT_EQ(rcBar.right, rcClient.right);
    EXPECT_GE(rcBar.Height(), 22);
    // Buttons side by side from the left, separators between the groups.
    CRect rcPrevious(0, 0, 0, 0);
    for (int i = 0; i < 12; ++i) {
        const CRect rc = m_pBar->GetButtonRect(i);
        ASSERT_FALSE(rc.IsRectEmpty()) << i;
        EXPECT_EQ(rc.Width(), kResourceIds[i] == 0 ? CVzBarButton::kSeparatorExtent : 23) << i;
        if (i > 0) {
            EXPECT_EQ(rc.left, rcPrevious.right) << i;
        }
        rcPrevious = rc;
    }

    // The application's tool bar starts hidden: then it takes no room.
    m_pBar->ShowWindow(SW_HIDE);
    m_pFrame->RecalcLayout();
    CVzControlBar* pBelow = new CVzControlBar;
    ASSERT_TRUE(pBelow->CreateBar(_T("Below"), m_pFrame, 0xE820, WS_CHILD | WS_VISIBLE | CBRS_TOP));
    pBelow->m_sizeFloated = CSize(CVzControlBar::kWholeRowLength, 20);
    m_pFrame->RecalcLayout();
    EXPECT_EQ(RectInParent(pBelow->m_hWnd).top, 0);
}

TEST_F(ToolBarFrameTest, ClickDeliversTheCommandToTheFrame)
{
    ShowFrame();
    Click(4);
    EXPECT_EQ(m_pFrame->m_commands, (std::vector<UINT>{UINT(ID_BARS_CONNECT)}));
    EXPECT_EQ(m_pBar->GetButtonStyle(4) & CVzBarButton::kStylePressed, 0u);
    EXPECT_EQ(m_pBar->GetHeldButton(), -1);
    // A separator and a disabled button deliver nothing.
    Click(3);
    m_pBar->SetButtonStyle(5, CVzBarButton::kStyleDisabled);
    Click(5);
    EXPECT_EQ(m_pFrame->m_commands.size(), 1u);
}

TEST_F(ToolBarFrameTest, CheckButtonTogglesOnlyWhenReleasedOverIt)
{
    ShowFrame();
    m_pBar->SetButtonStyle(6, CVzBarButton::kStyleCheckBox);
    Click(6);
    EXPECT_EQ(m_pBar->GetButtonStyle(6), CVzBarButton::kStyleCheckBox | CVzBarButton::kStyleChecked);

    // Pressed here, released over another button: no command, no toggle, and the check box stays a
    // checked check box.
    const CPoint ptDown = CenterOf(m_pBar->GetButtonRect(6));
    const CPoint ptUp = CenterOf(m_pBar->GetButtonRect(0));
    m_pFrame->m_commands.clear();
    m_pBar->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(ptDown.x, ptDown.y));
    EXPECT_NE(m_pBar->GetButtonStyle(6) & CVzBarButton::kStylePressed, 0u);
    m_pBar->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(ptUp.x, ptUp.y));
    EXPECT_EQ(m_pBar->GetButtonStyle(6), CVzBarButton::kStyleCheckBox | CVzBarButton::kStyleChecked);
    EXPECT_TRUE(m_pFrame->m_commands.empty());
}

TEST_F(ToolBarFrameTest, RightClickBesideTheButtonsShowsTheBarsMenu)
{
    ShowFrame();
    m_pBar->SetWindowText(_T("Standard"));
    CRect rcClient;
    m_pBar->GetClientRect(rcClient);
    CPoint ptEmpty(rcClient.right - 20, rcClient.CenterPoint().y);
    m_pBar->ClientToScreen(&ptEmpty);
    ::SetCursorPos(ptEmpty.x, ptEmpty.y);
    m_pBar->ScreenToClient(&ptEmpty);
    m_pBar->SendMessage(WM_RBUTTONUP, 0, MAKELPARAM(ptEmpty.x, ptEmpty.y));
    const std::vector<MenuEvent> expected = {{CVzControlBar::POPUP_MENU_EVENT_DATA::kBarMenu, false, 0},
                                             {CVzControlBar::POPUP_MENU_EVENT_DATA::kBarMenu, true, 1}};
    EXPECT_EQ(m_pFrame->m_events, expected);
    CVzPopupMenuWnd* pMenu = CVzControlBar::stat_GetShownBarMenu();
    ASSERT_NE(pMenu, nullptr);
    EXPECT_EQ(pMenu->ItemGetCmdID(0), UINT(IDR_BARS_TEST_TOOLBAR));
    EXPECT_EQ(pMenu->ItemGetText(0), CString(_T("Standard")));
}

using WindowTest::SendMouse;

void ClickAt(CPoint ptScreen, DWORD dwDown, DWORD dwUp)
{
    SendMouse(ptScreen);
    SendMouse(ptScreen, dwDown);
    SendMouse(ptScreen, dwUp);
}

CPoint ItemCentre(CVzPopupMenuWnd* pMenu, int nIndex)
{
    RECT rc = {};
    EXPECT_TRUE(pMenu->GetItemRect(nIndex, rc, true));
    pMenu->ClientToScreen(&rc);
    return CRect(rc).CenterPoint();
}

// How a test picks an item of an open menu: by keys through the menu site, or by a click on it.
struct ChooseCase
{
    const char* pszName;
    bool bByKeys;
};
const ChooseCase kChooseCases[] = {{"keys", true}, {"mouse", false}};

DWORD g_dwKeyClock = 0;
DWORD WINAPI SteppingClock()
{
    // Every key the menu site reads comes a full throttle period after the one before.
    return g_dwKeyClock += 1000;
}

class ToolBarMenuTrackingTest : public ToolBarFrameTest
{
protected:
    void SetUp() override
    {
        ToolBarFrameTest::SetUp();
        m_pfnOldClock = CVzPopupMenuSite::g_pfnClock;
        CVzPopupMenuSite::g_pfnClock = SteppingClock;
        m_pFrame->m_bEnableAllCommands = true;
        ShowFrame();
        ASSERT_TRUE(WindowTest::Activate(m_pFrame->m_hWnd))
            << "the frame did not become the foreground window";
    }

    void TearDown() override
    {
        ToolBarFrameTest::TearDown();
        CVzPopupMenuSite::g_pfnClock = m_pfnOldClock;
    }

    // Picks item nIndex (counted from the top) of the open bar menu.
    void Choose(const ChooseCase& c, int nIndex)
    {
        CVzPopupMenuWnd* pMenu = CVzControlBar::stat_GetShownBarMenu();
        ASSERT_NE(pMenu, nullptr) << c.pszName;
        if (c.bByKeys) {
            std::vector<std::pair<WORD, bool>> keys;
            for (int i = 0; i <= nIndex; ++i)
                keys.insert(keys.end(), {{VK_DOWN, true}, {VK_DOWN, false}});
            keys.insert(keys.end(), {{VK_RETURN, true}, {VK_RETURN, false}});
            WindowTest::SendKeys(keys);
        } else {
            ClickAt(ItemCentre(pMenu, nIndex), MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP);
        }
        WindowTest::PumpUntilIdle();
    }

    CVzPopupMenuSite::ClockProc m_pfnOldClock = nullptr;

    void ExpectDeliveredOnce(UINT nCmd, const char* pszName)
    {
        EXPECT_EQ(m_pFrame->m_commands, std::vector<UINT>{nCmd}) << pszName;
        EXPECT_EQ(m_pFrame->m_menuOpenAtCommand, std::vector<bool>{false})
            << pszName << ": the command arrives after the menu is gone";
        EXPECT_EQ(CVzControlBar::stat_GetShownBarMenu(), nullptr) << pszName;
        EXPECT_FALSE(CVzPopupMenuWnd::stat_IsTopMenuOpen()) << pszName;
        m_pFrame->m_commands.clear();
        m_pFrame->m_menuOpenAtCommand.clear();
    }
};

TEST_F(ToolBarMenuTrackingTest, RightClickOpensTheBarsMenuAndTheChosenItemReachesTheFrame)
{
    m_pBar->SetWindowText(_T("Standard"));
    CRect rcClient;
    m_pBar->GetClientRect(rcClient);
    CPoint ptEmpty(rcClient.right - 20, rcClient.CenterPoint().y);
    m_pBar->ClientToScreen(&ptEmpty);
    for (const ChooseCase& c : kChooseCases) {
        ClickAt(ptEmpty, MOUSEEVENTF_RIGHTDOWN, MOUSEEVENTF_RIGHTUP);
        CVzPopupMenuWnd* pMenu = CVzControlBar::stat_GetShownBarMenu();
        ASSERT_NE(pMenu, nullptr) << c.pszName;
        EXPECT_EQ(CVzPopupMenuWnd::GetSite().GetTopMenu(), pMenu) << c.pszName << ": the menu site tracks it";
        ASSERT_EQ(pMenu->ItemGetCmdID(0), UINT(IDR_BARS_TEST_TOOLBAR)) << c.pszName;
        EXPECT_TRUE(m_pFrame->m_commands.empty()) << c.pszName;
        Choose(c, 0);
        ExpectDeliveredOnce(IDR_BARS_TEST_TOOLBAR, c.pszName);
        // The command hides the bar; it comes back for the next round.
        m_pFrame->ShowControlBar(m_pBar, TRUE, FALSE);
        WindowTest::PumpUntilIdle();
    }
}

TEST_F(ToolBarMenuTrackingTest, DropDownMenuDeliversItsCommandAndThePressedLookEnds)
{
    ASSERT_NO_FATAL_FAILURE(GiveTheFirstButtonADropDown(m_pBar));
    m_pFrame->RecalcLayout();
    WindowTest::PumpUntilIdle();
    for (const ChooseCase& c : kChooseCases) {
        CPoint pt = CenterOf(m_pBar->GetButtonRect(0));
        m_pBar->ClientToScreen(&pt);
        ClickAt(pt, MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP);
        ASSERT_NE(CVzControlBar::stat_GetShownBarMenu(), nullptr) << c.pszName;
        EXPECT_TRUE(CVzToolControlBar::g_bMenuTracking) << c.pszName;
        EXPECT_EQ(m_pBar->GetPressedButton(), 0) << c.pszName;
        EXPECT_NE(m_pBar->GetButtonStyle(0) & CVzBarButton::kStylePressed, 0u) << c.pszName;
        if (c.bByKeys) {
            // The open menu as the screen shows it, joined to its pressed button.
            WindowTest::CCapture capture;
            ASSERT_TRUE(WindowTest::CaptureScreen(CVzControlBar::stat_GetShownBarMenu()->m_hWnd, capture));
            const std::string path = zem8test::BinaryPath("tests/toolkit/bars/tool_bar_drop_down_menu.png");
            EXPECT_TRUE(WindowTest::WritePng(capture, std::wstring(path.begin(), path.end()))) << path;
        }
        Choose(c, 1);
        ExpectDeliveredOnce(ID_BARS_HELP, c.pszName);
        EXPECT_FALSE(CVzToolControlBar::g_bMenuTracking) << c.pszName;
        EXPECT_EQ(m_pBar->GetPressedButton(), -1) << c.pszName;
        EXPECT_EQ(m_pBar->GetButtonStyle(0) & CVzBarButton::kStylePressed, 0u) << c.pszName;
    }
}

// Chooses the second item of the menu that opens next, from inside the loop that tracks it; a menu
// that never opens is given up after a few seconds of ticks.
void CALLBACK ChooseSecondItemOfTheOpenMenu(HWND, UINT, UINT_PTR nTimer, DWORD)
{
    static int s_nTicks = 0;
    CVzPopupMenuWnd* pMenu = CVzPopupMenuWnd::GetSite().GetTopMenu();
    if (pMenu && ::IsWindowVisible(pMenu->m_hWnd)) {
        ::KillTimer(nullptr, nTimer);
        s_nTicks = 0;
        const CPoint pt = ItemCentre(pMenu, 1);
        WindowTest::QueueMouse(pt);
        WindowTest::QueueMouse(pt, MOUSEEVENTF_LEFTDOWN);
        WindowTest::QueueMouse(pt, MOUSEEVENTF_LEFTUP);
    } else if (++s_nTicks > 200) {
        ::KillTimer(nullptr, nTimer);
        s_nTicks = 0;
        CVzPopupMenuWnd::stat_CloseOpenMenus();
    }
}

// No drop-down opens while the frame the commands go to takes no input (a modal dialog runs).
TEST_F(ToolBarMenuTrackingTest, NoDropDownOpensWhileTheFrameTakesNoInput)
{
    ASSERT_NO_FATAL_FAILURE(GiveTheFirstButtonADropDown(m_pBar));
    m_pFrame->RecalcLayout();
    m_pFrame->EnableWindow(FALSE);
    m_pBar->SendMessage(CVzToolControlBar::g_nMsgTrackButtonMenu, 0, 0);
    const bool bOpened = CVzPopupMenuWnd::stat_IsTopMenuOpen();
    m_pFrame->EnableWindow(TRUE);
    EXPECT_FALSE(bOpened);
    m_pBar->SendMessage(CVzToolControlBar::g_nMsgTrackButtonMenu, 0, 0);
    EXPECT_TRUE(CVzPopupMenuWnd::stat_IsTopMenuOpen()) << "with the frame enabled";
    CVzPopupMenuWnd::stat_CloseOpenMenus();
    WindowTest::PumpUntilIdle();
}

TEST_F(ToolBarMenuTrackingTest, AnAutoChangeButtonTakesTheChosenCommandAndDeliversIt)
{
    ASSERT_NO_FATAL_FAILURE(GiveTheFirstButtonADropDown(m_pBar));
    CVzBarButton* pButton = m_pBar->GetButton(0);
    pButton->SetAutoChangeID(true);
    const UINT nBasic = pButton->GetCmdID(false);
    m_pFrame->RecalcLayout();
    WindowTest::PumpUntilIdle();
    CPoint pt = CenterOf(m_pBar->GetButtonRect(0));
    m_pBar->ClientToScreen(&pt);
    ASSERT_NE(::SetTimer(nullptr, 0, 20, ChooseSecondItemOfTheOpenMenu), 0u);
    ClickAt(pt, MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP);
    WindowTest::PumpUntilIdle();
    EXPECT_EQ(m_pFrame->m_commands, std::vector<UINT>{ID_BARS_HELP});
    EXPECT_EQ(pButton->GetCmdID(), UINT(ID_BARS_HELP)) << "the button shows the chosen command";
    EXPECT_EQ(pButton->GetCmdID(false), nBasic) << "its own command stays";
    EXPECT_FALSE(CVzPopupMenuWnd::stat_IsTopMenuOpen());
    EXPECT_FALSE(CVzToolControlBar::g_bMenuTracking);
    EXPECT_EQ(m_pBar->GetPressedButton(), -1);
}

TEST_F(ToolBarMenuTrackingTest, ContextHelpOnADropDownOpensItAndNamesTheCommandChosenThere)
{
    ASSERT_NO_FATAL_FAILURE(GiveTheFirstButtonADropDown(m_pBar));
    m_pFrame->RecalcLayout();
    WindowTest::PumpUntilIdle();
    const CPoint pt = CenterOf(m_pBar->GetButtonRect(0));
    // Outside help mode a drop-down names no help.
    EXPECT_EQ(m_pBar->SendMessage(WM_HELPHITTEST, 0, MAKELPARAM(pt.x, pt.y)), 0);
    EXPECT_FALSE(CVzPopupMenuWnd::stat_IsTopMenuOpen());

    WindowTest::CScopedValue<BOOL> helpMode(m_pFrame->m_bHelpMode, TRUE);
    ASSERT_NE(::SetTimer(nullptr, 0, 20, ChooseSecondItemOfTheOpenMenu), 0u);
    // Should no command come, help mode ends after a while and with it the loop.
    static CFrameWnd* s_pHelpFrame;
    s_pHelpFrame = m_pFrame;
    const UINT_PTR nGiveUp = ::SetTimer(nullptr, 0, 8000, [](HWND, UINT, UINT_PTR nTimer, DWORD) {
        ::KillTimer(nullptr, nTimer);
        s_pHelpFrame->m_bHelpMode = FALSE;
        ::PostMessage(s_pHelpFrame->m_hWnd, WM_NULL, 0, 0);
    });
    const LRESULT nContext = m_pBar->SendMessage(WM_HELPHITTEST, 0, MAKELPARAM(pt.x, pt.y));
    ::KillTimer(nullptr, nGiveUp);
    EXPECT_EQ(nContext, LRESULT(0x10000 + ID_BARS_HELP)) << "the help of the command chosen in the menu";
    WindowTest::PumpUntilIdle();
    EXPECT_TRUE(m_pFrame->m_commands.empty()) << "a command chosen for its help is not carried out";
    EXPECT_FALSE(CVzPopupMenuWnd::stat_IsTopMenuOpen());
}

TEST_F(ToolBarMenuTrackingTest, ASecondClickOnTheOpeningButtonClosesItsMenuForGood)
{
    HMENU hMenu = ::CreatePopupMenu();
    ASSERT_NE(hMenu, nullptr);
    ASSERT_TRUE(::AppendMenu(hMenu, MF_STRING, ID_BARS_LOG, _T("Log")));
    ASSERT_TRUE(m_pBar->SetButtonMenu(0, hMenu, false, true, true));
    m_pFrame->RecalcLayout();
    WindowTest::PumpUntilIdle();
    CPoint pt = CenterOf(m_pBar->GetButtonRect(0));
    m_pBar->ClientToScreen(&pt);
    ClickAt(pt, MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP);
    ASSERT_NE(CVzControlBar::stat_GetShownBarMenu(), nullptr);
    // The press closes the menu; it must not reach the bar and open the menu again.
    ClickAt(pt, MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP);
    EXPECT_EQ(CVzControlBar::stat_GetShownBarMenu(), nullptr);
    EXPECT_FALSE(CVzPopupMenuWnd::stat_IsTopMenuOpen());
    EXPECT_FALSE(CVzToolControlBar::g_bMenuTracking);
    EXPECT_EQ(m_pBar->GetPressedButton(), -1);
    EXPECT_TRUE(m_pFrame->m_commands.empty());
    // With the menu closed, the next click reaches the button again.
    ClickAt(pt, MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP);
    EXPECT_NE(CVzControlBar::stat_GetShownBarMenu(), nullptr);
}

// A button that may refuse to take over an open menu, and counts what the bar tells it.
class CHookedButton : public CVzBarButton
{
public:
    using CVzBarButton::CVzBarButton;
    bool CanHotTrackMenu() const override { return m_bTakesOverMenus; }
    void OnStateChanged() override { ++m_nStateChanges; }
    void OnHovering(CPoint point, bool* pbRedraw) override
    {
        m_hovering.push_back(point);
        *pbRedraw = true;
    }
    bool IsRedrawSuppressed() const override { return m_bSuppressRedraw; }

    bool m_bTakesOverMenus = true, m_bSuppressRedraw = false;
    int m_nStateChanges = 0;
    std::vector<CPoint> m_hovering;
};

TEST_F(ToolBarMenuTrackingTest, MovingOntoADropDownTakesTheMenuOverOnlyWhenTheButtonLetsIt)
{
    for (const bool bTakesOver : {true, false}) {
        SCOPED_TRACE(bTakesOver ? "takes over" : "refuses");
        auto* pHooked = new CHookedButton(m_pBar, ID_BARS_ABOUT);
        pHooked->m_bTakesOverMenus = bTakesOver;
        ASSERT_TRUE(m_pBar->InsertButtonObject(1, pHooked, false));
        for (int nIndex : {0, 1}) {
            HMENU hMenu = ::CreatePopupMenu();
            ASSERT_TRUE(::AppendMenu(hMenu, MF_STRING, ID_BARS_LOG, _T("Log")));
            ASSERT_TRUE(m_pBar->SetButtonMenu(nIndex, hMenu, false, true, true));
        }
        m_pFrame->RecalcLayout();
        WindowTest::PumpUntilIdle();
        CPoint ptFirst = CenterOf(m_pBar->GetButtonRect(0)), ptHooked = CenterOf(m_pBar->GetButtonRect(1));
        m_pBar->ClientToScreen(&ptFirst);
        m_pBar->ClientToScreen(&ptHooked);
        ClickAt(ptFirst, MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP);
        ASSERT_EQ(m_pBar->GetPressedButton(), 0);
        SendMouse(ptHooked);
        EXPECT_EQ(m_pBar->GetPressedButton(), bTakesOver ? 1 : 0);
        EXPECT_NE(CVzControlBar::stat_GetShownBarMenu(), nullptr);
        CVzToolControlBar::stat_ReleasePressedButtons();
        WindowTest::PumpUntilIdle();
        ASSERT_TRUE(m_pBar->RemoveButton(1, false));
    }
}

TEST_F(ToolBarFrameTest, TheBarTellsTheHotButtonOfMovesAndStateChangesAndSkipsItsSuppressedRedraws)
{
    ShowFrame();
    ASSERT_TRUE(WindowTest::Activate(m_pFrame->m_hWnd)) << "the frame did not become the foreground window";
    auto* pHooked = new CHookedButton(m_pBar, ID_BARS_ABOUT);
    ASSERT_TRUE(m_pBar->InsertButtonObject(0, pHooked, true));
    m_pFrame->RecalcLayout();
    WindowTest::PumpUntilIdle();
    CRect rc = m_pBar->GetButtonRect(0);
    m_pBar->ClientToScreen(&rc);
    const int nBefore = pHooked->m_nStateChanges;
    SendMouse(rc.CenterPoint());
    SendMouse(rc.CenterPoint() + CPoint(1, 1));
    ASSERT_TRUE(pHooked->IsHover());
    EXPECT_GT(pHooked->m_nStateChanges, nBefore) << "the hover change";
    ASSERT_GE(pHooked->m_hovering.size(), 2u);
    CPoint ptLast = rc.CenterPoint() + CPoint(1, 1);
    m_pBar->ScreenToClient(&ptLast);
    EXPECT_EQ(pHooked->m_hovering.back(), ptLast) << "in the bar's client coordinates";
    const int nHoverChanges = pHooked->m_nStateChanges;
    pHooked->ModifyStyle(CVzBarButton::kStyleChecked);
    EXPECT_EQ(pHooked->m_nStateChanges, nHoverChanges + 1);

    // A suppressed button leaves the bar's window valid; the others are still repainted.
    for (const bool bSuppress : {true, false}) {
        pHooked->m_bSuppressRedraw = bSuppress;
        m_pBar->ValidateRect(nullptr);
        m_pBar->RedrawButton(0);
        CRect rcUpdate;
        EXPECT_EQ(m_pBar->GetUpdateRect(rcUpdate) != FALSE, !bSuppress) << bSuppress;
    }
    SendMouse(CPoint(rc.left - 100, rc.bottom + 100));
}

TEST_F(ToolBarFrameTest, ContextHelpComesFromTheButtonUnderThePoint)
{
    ASSERT_TRUE(m_pBar->InsertButtonObject(0, new CVzBarButton(m_pBar, 4321), false));
    HMENU hMenu = ::CreatePopupMenu();
    ASSERT_TRUE(::AppendMenu(hMenu, MF_STRING, ID_BARS_LOG, _T("Log")));
    ASSERT_TRUE(m_pBar->SetButtonMenu(2, hMenu, false, true, true));
    m_pFrame->RecalcLayout();
    // The bar's answers: a command's id, -2 (no help) for an unknown command, -3 (nothing) for a
    // drop-down, -1 (the frame's default) on a separator, which hit tests pass over, and beside the
    // buttons.
    const struct
    {
        const char* pszName;
        int nIndex;
        int nContext;
    } cases[] = {{"unknown command", 0, -2},
                 {"command", 1, int(ID_BARS_NEW)},
                 {"drop-down", 2, -3},
                 {"separator", 4, -1},
                 {"beside the buttons", -1, -1}};
    for (const auto& c : cases) {
        const CPoint pt = c.nIndex >= 0 ? CenterOf(m_pBar->GetButtonRect(c.nIndex)) : CPoint(-5, -5);
        EXPECT_EQ(m_pBar->GetHelpContextId(pt.x, pt.y), c.nContext) << c.pszName;
    }
}

TEST_F(ToolBarFrameTest, StatusPromptGoesToThePaneWithIdZero)
{
    CStatusBar* pStatus = new CStatusBar;
    ASSERT_TRUE(pStatus->Create(m_pFrame, WS_CHILD | WS_VISIBLE | CBRS_BOTTOM, CVzControlBar::kStatusBarId));
    const UINT withPrompt[] = {0, ID_BARS_LOG};
    ASSERT_TRUE(pStatus->SetIndicators(withPrompt, 2));
    EXPECT_EQ(CVzControlBar::stat_SetMessageText(m_pBar, ID_BARS_CONNECT), 0);
    EXPECT_EQ(pStatus->GetPaneText(0), CString(_T("Connects to the meter")));
    // No pane for prompts: known commands answer -1 and nothing is written.
    const UINT withoutPrompt[] = {ID_BARS_LOG, ID_BARS_HELP};
    ASSERT_TRUE(pStatus->SetIndicators(withoutPrompt, 2));
    const CString strBefore = pStatus->GetPaneText(0);
    EXPECT_EQ(CVzControlBar::stat_SetMessageText(m_pBar, ID_BARS_READ), -1);
    EXPECT_EQ(pStatus->GetPaneText(0), strBefore);
    EXPECT_EQ(CVzControlBar::stat_SetMessageText(nullptr, ID_BARS_READ), 0);
    {
        // Without the prompt switch the frame shows the prompt its own way.
        WindowTest::CScopedValue<bool> prompts(CVzControlBar::g_bCommandPrompts, false);
        EXPECT_NE(CVzControlBar::stat_SetMessageText(m_pBar, ID_BARS_READ), -1);
    }
    pStatus->DestroyWindow();
    delete pStatus;
}

// The current item of a menu prompts with its command's status tip, as a button does, and the prompt
// goes back to idle when no item is current.
TEST_F(ToolBarFrameTest, AMenuItemPromptsWithItsCommandsStatusTip)
{
    ShowFrame();
    auto* pStatus = new CStatusBar;
    ASSERT_TRUE(pStatus->Create(m_pFrame, WS_CHILD | WS_VISIBLE | CBRS_BOTTOM, CVzControlBar::kStatusBarId));
    const UINT indicators[] = {0, ID_BARS_LOG};
    ASSERT_TRUE(pStatus->SetIndicators(indicators, 2));
    CVzCmdItem* pCmdItem = g_CmdManager->CmdGetPtr(CVzCmdManager::kDefaultProfileName, ID_BARS_CONNECT);
    ASSERT_NE(pCmdItem, nullptr);
    // Not the string resource of the command: the prompt is the command item's own.
    const WindowTest::CScopedValue<CString> tip(pCmdItem->m_sTipStatus, _T("Opens the line to the meter"));
    auto* pMenu = new CVzPopupMenuWnd;
    ASSERT_TRUE(pMenu->CreateRootMenu(m_hWndFrame));
    ASSERT_TRUE(pMenu->ItemInsert(ID_BARS_CONNECT, -1, _T("Connect")));
    ASSERT_TRUE(pMenu->TrackPopupMenuEx(0, 100, 100));
    // The frame has no handler for the command.
    pMenu->ItemEnable(0, true);
    pMenu->TrackItem(0, false, true, false, false);
    EXPECT_EQ(pStatus->GetPaneText(0), CString(_T("Opens the line to the meter")));
    pMenu->ReleaseTrackedItem(true, true, false);
    EXPECT_NE(pStatus->GetPaneText(0), CString(_T("Opens the line to the meter")));
    CVzPopupMenuWnd::stat_CloseOpenMenus();
    WindowTest::PumpUntilIdle();
    pStatus->DestroyWindow();
    delete pStatus;
}

TEST_F(ToolBarFrameTest, KeyboardFindsNavigableAndMnemonicButtons)
{
    struct Case
    {
        int nIndex;
        bool bForward;
        int nExpected;
    };
    m_pBar->SetButtonStyle(5, CVzBarButton::kStyleDisabled);
    // Separators are skipped, the walk wraps round; the disabled button only when asked.
    const Case cases[] = {{2, true, 4}, {4, true, 5}, {9, false, 7}, {0, false, 11}};
    for (const Case& c : cases)
        EXPECT_EQ(m_pBar->GetNextNavigableButton(c.nIndex, c.bForward, false), c.nExpected) << c.nIndex;
    EXPECT_EQ(m_pBar->GetNextNavigableButton(4, true, true), 6);

    CVzCmdItem* pItem = g_CmdManager->CmdGetPtr(CVzCmdManager::kDefaultProfileName, ID_BARS_WRITE);
    ASSERT_NE(pItem, nullptr);
    pItem->m_sToolbarText = _T("&Write");
    EXPECT_EQ(m_pBar->FindMnemonicButton(_T('W')), 7);
    EXPECT_EQ(m_pBar->FindMnemonicButton(_T('Q')), -1);
    pItem->m_sToolbarText.Empty();
}

TEST(ControlBarTest, WindowPlacementStatics)
{
    WINDOWPLACEMENT placement = {};
    EXPECT_FALSE(CVzControlBar::stat_GetWindowPlacement(nullptr, placement));
    CWnd wnd;
    ASSERT_TRUE(
        wnd.CreateEx(0, AfxRegisterWndClass(0), _T("Placed"), WS_POPUP, CRect(10, 20, 110, 70), nullptr, 0));
    ASSERT_TRUE(CVzControlBar::stat_GetWindowPlacement(&wnd, placement));
    EXPECT_EQ(placement.length, sizeof(WINDOWPLACEMENT));
    EXPECT_EQ(CRect(placement.rcNormalPosition), CRect(10, 20, 110, 70));
    // A missing profile entry leaves the window as it is.
    EXPECT_FALSE(CVzControlBar::stat_LoadWindowPlacement(&wnd, _T("Bars tests"), _T("No such entry"), false));
    CRect rc;
    wnd.GetWindowRect(rc);
    EXPECT_EQ(rc, CRect(10, 20, 110, 70));
    wnd.DestroyWindow();
}

TEST_F(ToolBarFrameTest, TipsComeFromTheCommandsToolTipText)
{
    CVzCmdItem* pItem = g_CmdManager->CmdGetPtr(CVzCmdManager::kDefaultProfileName, ID_BARS_CONNECT);
    ASSERT_NE(pItem, nullptr);
    pItem->m_sAccelText = _T("Ctrl+K");
    const CPoint pt = CenterOf(m_pBar->GetButtonRect(4));
    struct Case
    {
        const char* pszName;
        bool bBarTips;
        bool bScreenTips;
        bool bShortcuts;
        INT_PTR nId;
        LPCTSTR lpszText;
    };
    const Case cases[] = {
        // With the toolkit's tip window the framework's tips stay quiet.
        {"toolkit tips", true, true, false, -1, nullptr},
        {"plain tip", false, true, false, ID_BARS_CONNECT, _T("Connect")},
        {"with shortcut", false, true, true, ID_BARS_CONNECT, _T("Connect (Ctrl+K)")},
        {"tips off", false, false, false, -1, nullptr},
    };
    for (const Case& c : cases) {
        CVzControlBar::g_bBarTips = c.bBarTips;
        CVzToolControlBar::g_bScreenTips = c.bScreenTips;
        CVzToolControlBar::g_bShortcutKeysInTips = c.bShortcuts;
        TOOLINFO ti = {};
        ti.cbSize = sizeof(ti);
        EXPECT_EQ(m_pBar->OnToolHitTest(pt, &ti), c.nId) << c.pszName;
        if (c.lpszText) {
            ASSERT_NE(ti.lpszText, nullptr) << c.pszName;
            EXPECT_STREQ(ti.lpszText, c.lpszText) << c.pszName;
            EXPECT_EQ(CRect(ti.rect), m_pBar->GetButtonRect(4)) << c.pszName;
            free(ti.lpszText);
        }
    }
    CVzControlBar::g_bBarTips = true;
    CVzToolControlBar::g_bScreenTips = true;
    CVzToolControlBar::g_bShortcutKeysInTips = false;
    pItem->m_sAccelText.Empty();
}

// The mouse over a button shows the button's tip in the toolkit's tip window below it; the tip goes
// when the bar is hidden.
TEST_F(ToolBarFrameTest, HoveredButtonShowsItsTipInTheToolkitTipWindow)
{
    ShowFrame();
    CVzPopupMenuTipWnd& tip = *CVzPopupMenuWnd::GetSite().GetTipWnd();
    CRect rcButton = m_pBar->GetButtonRect(4);
    const CPoint pt = CenterOf(rcButton);
    m_pBar->ClientToScreen(&rcButton);
    CPoint ptScreen = pt;
    m_pBar->ClientToScreen(&ptScreen);
    ASSERT_TRUE(::SetCursorPos(ptScreen.x, ptScreen.y));
    m_pBar->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(pt.x, pt.y));
    EXPECT_EQ(tip.GetOwnerWnd(), m_pBar->m_hWnd);
    EXPECT_EQ(tip.GetText(), CString(_T("Connect")));
    EXPECT_EQ(tip.GetShapeKind(), CVzPopupMenuTipWnd::kShapeBelowNoIcon);
    EXPECT_EQ(CRect(tip.GetTarget()), rcButton);
    // Shown at once, without its fade, for the picture.
    const int nAnimation = tip.GetAnimationKind();
    tip.SetAnimationKind(CVzPopupBaseWnd::kAnimationNone);
    tip.SendMessage(WM_TIMER, CVzPopupMenuTipWnd::kTimerShow);
    tip.SetAnimationKind(nAnimation);
    ASSERT_TRUE(tip.IsWindowVisible());
    CRect rcTip;
    tip.GetWindowRect(rcTip);
    EXPECT_GE(rcTip.top, rcButton.bottom) << "below the button";

    // The bar with its tip over it, each painted into its picture.
    const std::filesystem::path path = zem8test::BinaryPath("tests/toolkit/bars/tool_bar_tip.png");
    std::filesystem::create_directories(path.parent_path());
    EXPECT_TRUE(WritePictureWithPopups(m_pBar->m_hWnd, {tip.m_hWnd}, path));

    m_pBar->ShowWindow(SW_HIDE);
    EXPECT_FALSE(tip.IsWindowVisible());
    EXPECT_EQ(tip.GetOwnerWnd(), nullptr);
}

TEST_F(ToolBarFrameTest, TheFrameHearsOfAHoveredButtonAndMayKeepItsTipAway)
{
    ShowFrame();
    CVzPopupMenuTipWnd& tip = *CVzPopupMenuWnd::GetSite().GetTipWnd();
    using Covering = CVzPopupMenuWnd::ItemCoveringNotificationData;
    // A point of the frame below the bar.
    CRect rcBar;
    m_pBar->GetClientRect(rcBar);
    const CPoint ptOff(rcBar.left + 5, rcBar.bottom + 40);
    CPoint ptOffScreen = ptOff;
    m_pBar->ClientToScreen(&ptOffScreen);
    for (const bool bSuppress : {false, true}) {
        ASSERT_TRUE(::SetCursorPos(ptOffScreen.x, ptOffScreen.y));
        m_pBar->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(ptOff.x, ptOff.y));
        tip.Hide();
        m_pFrame->m_bSuppressButtonTips = bSuppress;
        m_pFrame->m_buttonCoveringEvents.clear();
        for (const int nButton : {4, 5}) {
            const CPoint pt = CenterOf(m_pBar->GetButtonRect(nButton));
            CPoint ptScreen = pt;
            m_pBar->ClientToScreen(&ptScreen);
            ASSERT_TRUE(::SetCursorPos(ptScreen.x, ptScreen.y));
            m_pBar->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(pt.x, pt.y));
        }
        // Onto the first button, off it and onto the second.
        EXPECT_EQ(m_pFrame->m_buttonCoveringEvents,
                  (std::vector<int>{Covering::kEventCurrent, Covering::kEventLeft, Covering::kEventCurrent}))
            << "suppress " << bSuppress;
        EXPECT_EQ(tip.GetOwnerWnd() == m_pBar->m_hWnd, !bSuppress) << "suppress " << bSuppress;
    }
    ASSERT_TRUE(::SetCursorPos(ptOffScreen.x, ptOffScreen.y));
    m_pBar->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(ptOff.x, ptOff.y));
    tip.Hide();
}

TEST_F(ToolBarFrameTest, AHotButtonsBarHoldsTheMouseUntilItIsLeft)
{
    ShowFrame();
    CRect rcBar;
    m_pBar->GetClientRect(rcBar);
    const auto moveTo = [&](CPoint pt) {
        CPoint ptScreen = pt;
        m_pBar->ClientToScreen(&ptScreen);
        ASSERT_TRUE(::SetCursorPos(ptScreen.x, ptScreen.y));
        m_pBar->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(pt.x, pt.y));
    };
    moveTo(CPoint(rcBar.left + 5, rcBar.bottom + 40));
    EXPECT_EQ(::GetCapture(), nullptr);
    for (const int nButton : {4, 5}) {
        moveTo(CenterOf(m_pBar->GetButtonRect(nButton)));
        EXPECT_EQ(::GetCapture(), m_pBar->m_hWnd) << "button " << nButton;
    }
    // Off the bar the button is left and the mouse let go.
    moveTo(CPoint(rcBar.left + 5, rcBar.bottom + 40));
    EXPECT_EQ(::GetCapture(), nullptr);
    EXPECT_EQ(m_pBar->GetHotButton(), -1);
}

// A bar that counts the notices of top-level menus starting and going.
class CMenuNoticeBar : public CVzToolControlBar
{
public:
    void OnMenuTrackingChanged() override { ++m_nNotices; }
    int m_nNotices = 0;
};

// Every live tool bar hears when a top-level pop-up menu starts and when it is destroyed, a menu that
// no bar button opened too.
TEST_F(ToolBarFrameTest, EveryToolBarHearsOfATopLevelMenuStartingAndGoing)
{
    auto* pBar = new CMenuNoticeBar;
    ASSERT_TRUE(pBar->CreateBar(nullptr, m_pFrame, IDR_BARS_TEST_TOOLBAR + 11, kAppToolBarStyle));
    ShowFrame();
    auto* pMenu = new CVzPopupMenuWnd;
    ASSERT_TRUE(pMenu->CreateRootMenu(m_hWndFrame));
    ASSERT_TRUE(pMenu->ItemInsert(ID_BARS_LOG, -1, _T("Log")));
    ASSERT_TRUE(pMenu->TrackPopupMenuEx(0, 100, 100));
    EXPECT_EQ(pBar->m_nNotices, 1) << "the menu started";
    CVzPopupMenuWnd::stat_CloseOpenMenus();
    EXPECT_TRUE(PumpWhileWaitingFor([pBar] { return pBar->m_nNotices >= 2; }))
        << "the menu was not destroyed";
    EXPECT_EQ(pBar->m_nNotices, 2);
}

// A double click on the button whose menu is open ends the menu; the bar takes the rest as clicks.
TEST_F(ToolBarFrameTest, ADoubleClickOnTheButtonWhoseMenuIsOpenEndsTheMenu)
{
    ShowFrame();
    CVzBarButton* pButton = m_pBar->GetButton(0);
    auto* pMenu = new CVzPopupMenuWnd;
    ASSERT_TRUE(pMenu->CreateRootMenu(m_hWndFrame));
    ASSERT_TRUE(pMenu->ItemInsert(ID_BARS_LOG, -1, _T("Log")));
    ASSERT_TRUE(pMenu->TrackPopupMenuEx(0, 100, 100));
    const WindowTest::CScopedValue<CVzBarButton*> tracked(CVzToolControlBar::g_pTrackingMenuButton, pButton);
    EXPECT_FALSE(pButton->OnDblClick(pButton->GetRect().CenterPoint()));
    EXPECT_EQ(CVzToolControlBar::g_pTrackingMenuButton, nullptr);
    EXPECT_FALSE(CVzPopupMenuWnd::stat_IsTopMenuOpen());
    WindowTest::PumpUntilIdle();
}

// A button inside another lights the button holding it too while the mouse is over both; the hover
// watch leaves that look to end with the inner button's.
TEST_F(ToolBarFrameTest, AButtonHoldingTheHotOneKeepsItsHoverLook)
{
    ShowFrame();
    CVzBarButton* pOuter = m_pBar->GetButton(4);
    auto* pInner = new CVzBarButton(m_pBar, ID_BARS_ABOUT);
    ASSERT_TRUE(m_pBar->InsertButtonObject(5, pInner, false));
    ASSERT_TRUE(pOuter->InsertChildLast(pInner));
    CRect rcInner = pOuter->GetRect();
    rcInner.DeflateRect(2, 2);
    pInner->SetRect(rcInner);
    pInner->SetVisible(true);
    CPoint ptScreen = rcInner.CenterPoint();
    m_pBar->ClientToScreen(&ptScreen);
    ASSERT_TRUE(::SetCursorPos(ptScreen.x, ptScreen.y));
    m_pBar->TrackHover(rcInner.CenterPoint());
    EXPECT_EQ(m_pBar->GetHotButton(), 5);
    EXPECT_TRUE(pInner->IsHover());
    EXPECT_TRUE(pOuter->IsHover()) << "the button holding it";
    m_pBar->SendMessage(WM_TIMER, CVzToolControlBar::kHoverTimerId);
    EXPECT_TRUE(pOuter->IsHover()) << "after the hover watch";
    m_pBar->TrackHover(CPoint(CVzToolControlBar::kNoLimit, CVzToolControlBar::kNoLimit));
    EXPECT_FALSE(pOuter->IsHover());
    EXPECT_FALSE(pInner->IsHover());
    pOuter->ChildButtonRemove(0, 1, false);
    EXPECT_TRUE(m_pBar->RemoveButton(5, false));
}

// The hover watch ends the hot button once the user works in another window, the mouse still over it.
TEST_F(ToolBarFrameTest, TheHotButtonEndsWhenAnotherWindowBecomesActive)
{
    ShowFrame();
    const CPoint pt = CenterOf(m_pBar->GetButtonRect(4));
    CPoint ptScreen = pt;
    m_pBar->ClientToScreen(&ptScreen);
    ASSERT_TRUE(::SetCursorPos(ptScreen.x, ptScreen.y));
    m_pBar->TrackHover(pt);
    ASSERT_EQ(m_pBar->GetHotButton(), 4);
    CWnd other;
    ASSERT_TRUE(other.CreateEx(0, AfxRegisterWndClass(0), _T("Other"), WS_POPUP | WS_VISIBLE,
                               CRect(600, 400, 700, 450), nullptr, 0));
    ASSERT_TRUE(WindowTest::Activate(other.m_hWnd));
    m_pBar->SendMessage(WM_TIMER, CVzToolControlBar::kHoverTimerId);
    EXPECT_EQ(m_pBar->GetHotButton(), -1);
    other.DestroyWindow();
    if (::GetCapture() == m_pBar->m_hWnd)
        ::ReleaseCapture();
}

// A bar that records how it takes the mouse and then takes it as every bar does.
class CCaptureRecordingBar : public CVzToolControlBar
{
public:
    HWND SetMouseCapture(HWND hWnd) override
    {
        m_captured.push_back(hWnd);
        return CVzToolControlBar::SetMouseCapture(hWnd);
    }
    std::vector<HWND> m_captured;
};

// A hot button and a held one make the bar take the mouse through its own capture sink, which a bar
// class can change.
TEST_F(ToolBarFrameTest, TheBarTakesTheMouseThroughItsOwnCaptureSink)
{
    m_pBar->ShowWindow(SW_HIDE);
    auto* pBar = new CCaptureRecordingBar;
    ASSERT_TRUE(pBar->CreateBar(nullptr, m_pFrame, IDR_BARS_TEST_TOOLBAR + 10, kAppToolBarStyle));
    ASSERT_TRUE(pBar->LoadToolBar(IDR_BARS_TEST_TOOLBAR, kTransparent));
    m_pFrame->RecalcLayout();
    ShowFrame();
    const CPoint pt = CenterOf(pBar->GetButtonRect(4));
    CPoint ptScreen = pt;
    pBar->ClientToScreen(&ptScreen);
    ASSERT_TRUE(::SetCursorPos(ptScreen.x, ptScreen.y));
    pBar->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(pt.x, pt.y));
    ASSERT_EQ(pBar->GetHotButton(), 4);
    EXPECT_EQ(pBar->m_captured, std::vector<HWND>{pBar->m_hWnd}) << "hot";
    EXPECT_EQ(::GetCapture(), pBar->m_hWnd);
    ::ReleaseCapture();
    pBar->m_captured.clear();
    pBar->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
    EXPECT_EQ(pBar->m_captured, std::vector<HWND>{pBar->m_hWnd}) << "held";
    pBar->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(pt.x, pt.y));
}

// A bar that may say it stands in its frame's caption.
class CCaptionBar : public CVzToolControlBar
{
public:
    bool IsInCaption() const override { return m_bInCaption; }
    bool m_bInCaption = false;
};

// While a bar holds the mouse, a point over its frame's caption is over the bar only for a bar that
// stands in the caption: there its buttons are hit and the hover keeps the mouse.
TEST_F(ToolBarFrameTest, OnlyABarInTheCaptionTakesTheFramesCaptionForItself)
{
    m_pBar->ShowWindow(SW_HIDE);
    for (const bool bInCaption : {false, true}) {
        SCOPED_TRACE(bInCaption ? "in the caption" : "plain");
        auto* pBar = new CCaptionBar;
        pBar->m_bInCaption = bInCaption;
        ASSERT_TRUE(pBar->CreateBar(nullptr, m_pFrame, IDR_BARS_TEST_TOOLBAR + 10, kAppToolBarStyle));
        ASSERT_TRUE(pBar->LoadToolBar(IDR_BARS_TEST_TOOLBAR, kTransparent));
        m_pFrame->RecalcLayout();
        ShowFrame();
        // Button 0 is moved up into the frame's caption, as a caption bar's buttons lie.
        CRect rcFrame;
        m_pFrame->GetWindowRect(rcFrame);
        CPoint ptScreen(rcFrame.left + rcFrame.Width() / 2, rcFrame.top + ::GetSystemMetrics(SM_CYCAPTION) / 2 + 2);
        ASSERT_EQ(::WindowFromPoint(ptScreen), m_pFrame->m_hWnd);
        CPoint pt = ptScreen;
        pBar->ScreenToClient(&pt);
        pBar->GetButton(0)->SetRect(CRect(pt.x - 4, pt.y - 4, pt.x + 4, pt.y + 4));
        ASSERT_TRUE(::SetCursorPos(ptScreen.x, ptScreen.y));

        pBar->SetCapture();
        EXPECT_EQ(pBar->HitTestButton(pt), bInCaption ? 0 : -1);
        pBar->TrackHover(pt, false);
        EXPECT_EQ(::GetCapture(), bInCaption ? pBar->m_hWnd : nullptr);
        ::ReleaseCapture();
        pBar->TrackHover(CPoint(CVzToolControlBar::kNoLimit, CVzToolControlBar::kNoLimit), false);
        pBar->DestroyWindow();
        m_pFrame->RecalcLayout();
    }
}

TEST_F(ToolBarFrameTest, ContentExpandMenuOffersThePanelsSubMenu)
{
    ShowFrame();
    m_pBar->SetWindowText(_T("Standard"));
    // Nothing is hidden, yet the bar keeps its content-expand button available for the panels list.
    ASSERT_TRUE(m_pBar->TrackButtonMenu(12));
    using Event = CVzControlBar::POPUP_MENU_EVENT_DATA;
    const std::vector<MenuEvent> expected = {
        {Event::kContentExpandMenu, false, 0},     {Event::kContentExpandSubMenu, false, 0},
        {Event::kContentExpandBarsMenu, false, 0}, {Event::kContentExpandBarsMenu, true, 1},
        {Event::kContentExpandSubMenu, true, 1},   {Event::kContentExpandMenu, true, 1}};
    EXPECT_EQ(m_pFrame->m_events, expected);
    CVzPopupMenuWnd* pMenu = CVzControlBar::stat_GetShownBarMenu();
    ASSERT_NE(pMenu, nullptr);
    ASSERT_EQ(pMenu->ItemGetCount(), 1);
    EXPECT_EQ(pMenu->ItemGetText(0), CString(_T("&Show/hide panels")));
    CVzPopupMenuWnd* pSubMenu = pMenu->ItemGetSubMenu(0);
    ASSERT_NE(pSubMenu, nullptr);
    ASSERT_EQ(pSubMenu->ItemGetCount(), 1);
    EXPECT_EQ(pSubMenu->ItemGetCmdID(0), UINT(IDR_BARS_TEST_TOOLBAR));
    CVzToolControlBar::stat_ReleasePressedButtons();
}

TEST_F(ToolBarFrameTest, KeyTipsStayOffOnAPlainToolBar)
{
    m_pBar->SetKeyTipMode(true);
    EXPECT_FALSE(m_pBar->IsKeyTipMode());
    bool bExecuted = true;
    EXPECT_EQ(m_pBar->KeyTipTranslateChar(_T('A'), m_pBar->GetKeyTip(), true, bExecuted), -1);
    EXPECT_FALSE(bExecuted);
    m_pBar->m_nBarFlags |= CVzToolControlBar::kBarKeyTipsAllowed;
    m_pBar->SetKeyTipMode(true);
    EXPECT_TRUE(m_pBar->IsKeyTipMode());
    m_pBar->SetKeyTipMode(false);
    EXPECT_FALSE(m_pBar->IsKeyTipMode());
}

TEST_F(ToolBarFrameTest, FloatingBarWrapsIntoRowsAtItsWidth)
{
    struct Case
    {
        int nWidth;
        int nRows;
        std::vector<int> wrapsAfter;
    };
    // Buttons are 23 wide, separators 6; a separator never starts a row.
    const Case cases[] = {
        {400, 1, {}},
        {100, 3, {4, 9}},
        {50, 6, {1, 3, 5, 8, 10}},
    };
    const int nKind = m_pBar->GetWrapKind();
    ASSERT_EQ(nKind, 2);
    for (const Case& c : cases) {
        EXPECT_EQ(m_pBar->WrapToWidth(c.nWidth, CVzToolControlBar::kNoLimit), c.nRows) << c.nWidth;
        std::vector<int> wraps;
        for (int i = 0; i < 12; ++i)
            if (m_pBar->GetButton(i)->IsWrap(nKind))
                wraps.push_back(i);
        EXPECT_EQ(wraps, c.wrapsAfter) << c.nWidth;
    }
    // Asked for a length, the bar finds the narrowest width with as many rows and lays them out.
    const CSize size = m_pBar->CalcDynamicLayout(100, LM_HORZ | LM_COMMIT);
    EXPECT_LE(size.cx, 110);
    EXPECT_LT(m_pBar->m_nMRUWidth, UINT(size.cx));
    EXPECT_GT(m_pBar->GetButtonRect(5).top, m_pBar->GetButtonRect(0).top);
}

// A tool bar in a plain window: docked, with its content-expand button, in one row.
class ToolBarInWindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_host.CreateEx(0, AfxRegisterWndClass(0), _T("Host"), WS_POPUP, CRect(0, 0, 400, 60),
                                    nullptr, 0));
        ASSERT_TRUE(g_CmdManager->ProfileWndAdd(CVzCmdManager::kDefaultProfileName, m_host.m_hWnd));
        m_pBar = new CVzToolControlBar;
        ASSERT_TRUE(
            m_pBar->CreateBar(nullptr, &m_host, IDR_BARS_TEST_TOOLBAR, WS_CHILD | WS_VISIBLE | CBRS_TOP));
        ASSERT_TRUE(m_pBar->LoadToolBar(IDR_BARS_TEST_TOOLBAR, kTransparent));
    }
    void TearDown() override
    {
        CVzControlBar::stat_CloseBarMenu();
        g_CmdManager->ProfileWndRemove(m_host.m_hWnd);
        m_host.DestroyWindow();
    }

    std::vector<UINT> HiddenIds() const
    {
        std::vector<UINT> ids;
        const CVzBarContentExpandButton* pChevron = m_pBar->GetContentExpandButton();
        for (INT_PTR i = 0; i < pChevron->m_arrHidden.GetSize(); ++i)
            ids.push_back(pChevron->m_arrHidden[i]->GetCmdID());
        return ids;
    }

    CWnd m_host;
    CVzToolControlBar* m_pBar = nullptr;
};

TEST_F(ToolBarInWindowTest, ButtonsThatDoNotFitGoBehindTheContentExpandButton)
{
    struct Case
    {
        int nWidth;
        std::vector<UINT> hidden;
        int nLastVisible;
    };
    // A button running over the end makes room by hiding the earlier button that covers the overflow
    // most closely, the first of equals: the buttons at the front go first.
    const Case cases[] = {
        {300, {}, 11},
        {200, {ID_BARS_NEW, ID_BARS_OPEN, ID_BARS_SAVE}, 11},
        {120,
         {ID_BARS_NEW, ID_BARS_OPEN, ID_BARS_SAVE, 0, ID_BARS_CONNECT, ID_BARS_DISCONNECT, ID_BARS_READ},
         11},
    };
    ASSERT_FALSE(m_pBar->IsFloating());
    // Created in a plain window the bar is in fixed mode and keeps the alignment it was given.
    EXPECT_TRUE(m_pBar->IsInFixedMode());
    EXPECT_TRUE(m_pBar->m_dwStyle & CBRS_ALIGN_TOP);
    POINT ptOffset = {};
    g_PaintManagerHolder.GetPaintManager()->GetToolBarButtonOffset(ptOffset, true);
    for (const Case& c : cases) {
        m_pBar->MoveWindow(0, 0, c.nWidth, 26);
        EXPECT_EQ(HiddenIds(), c.hidden) << c.nWidth;
        int nLastVisible = -1;
        for (int i = 0; i < 12; ++i)
            if (m_pBar->GetButton(i)->IsVisible())
                nLastVisible = i;
        EXPECT_EQ(nLastVisible, c.nLastVisible) << c.nWidth;
        // The base theme insets the fixed-size bar's client area by 2 at either end and 1 above and below.
        const CRect rcChevron = m_pBar->GetButtonRect(12);
        EXPECT_EQ(rcChevron.right, c.nWidth - 2 * 2) << c.nWidth;
        EXPECT_LE(m_pBar->GetButtonRect(nLastVisible).right, rcChevron.left) << c.nWidth;
        // One row: every button in the middle of the bar's height.
        EXPECT_EQ(m_pBar->GetButtonRect(nLastVisible).top, (26 - 2 * 1 - 22) / 2 + ptOffset.y) << c.nWidth;
    }
}

TEST_F(ToolBarInWindowTest, ContentExpandMenuListsTheHiddenButtons)
{
    m_host.ShowWindow(SW_SHOWNOACTIVATE);
    m_pBar->MoveWindow(0, 0, 120, 26);
    const CPoint pt = CenterOf(m_pBar->GetButtonRect(12));
    m_pBar->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
    CVzPopupMenuWnd* pMenu = CVzControlBar::stat_GetShownBarMenu();
    ASSERT_NE(pMenu, nullptr);
    // A grid of buttons: the groups' separators are gone.
    EXPECT_TRUE(pMenu->IsButtonLayout());
    const std::vector<UINT> expected = {ID_BARS_NEW,     ID_BARS_OPEN,       ID_BARS_SAVE,
                                        ID_BARS_CONNECT, ID_BARS_DISCONNECT, ID_BARS_READ};
    std::vector<UINT> items;
    for (int i = 0; i < pMenu->ItemGetCount(); ++i)
        items.push_back(pMenu->ItemGetCmdID(i));
    EXPECT_EQ(items, expected);
    EXPECT_EQ(m_pBar->GetPressedButton(), 12);
    // A second press closes it (the menu goes when its posted cancel arrives).
    m_pBar->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
    WindowTest::PumpUntilIdle();
    EXPECT_EQ(CVzControlBar::stat_GetShownBarMenu(), nullptr);
    EXPECT_EQ(m_pBar->GetPressedButton(), -1);
}

TEST_F(ToolBarInWindowTest, ContentExpandMenuLaysManyHiddenButtonsOutInRows)
{
    m_host.ShowWindow(SW_SHOWNOACTIVATE);
    // Nothing but the chevron fits: every button is hidden.
    m_pBar->MoveWindow(0, 0, 20, 26);
    const CPoint pt = CenterOf(m_pBar->GetButtonRect(12));
    m_pBar->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
    CVzPopupMenuWnd* pMenu = CVzControlBar::stat_GetShownBarMenu();
    ASSERT_NE(pMenu, nullptr);
    ASSERT_TRUE(pMenu->IsButtonLayout());
    const int nCount = pMenu->ItemGetCount();
    ASSERT_GE(nCount, 8);
    // Rows break where the wrapping put them: an item after a row end starts a lower row at the left.
    std::vector<int> rowEnds;
    for (int i = 0; i < nCount; ++i) {
        EXPECT_FALSE(pMenu->ItemGetInfo(i).IsSeparator()) << "item " << i;
        if (i + 1 < nCount && pMenu->IsRowEnd(i))
            rowEnds.push_back(i);
    }
    ASSERT_FALSE(rowEnds.empty());
    for (int nEnd : rowEnds) {
        RECT rcEnd, rcNext, rcFirst;
        ASSERT_TRUE(pMenu->GetItemRect(nEnd, rcEnd));
        ASSERT_TRUE(pMenu->GetItemRect(nEnd + 1, rcNext));
        ASSERT_TRUE(pMenu->GetItemRect(0, rcFirst));
        EXPECT_GE(rcNext.top, rcEnd.bottom) << "after item " << nEnd;
        EXPECT_EQ(rcNext.left, rcFirst.left) << "after item " << nEnd;
    }
    const std::filesystem::path path = zem8test::BinaryPath("tests/toolkit/bars/tool_bar_chevron_grid.png");
    std::filesystem::create_directories(path.parent_path());
    EXPECT_TRUE(WritePictureWithPopups(m_pBar->m_hWnd, {pMenu->m_hWnd}, path));
    CVzControlBar::stat_CloseBarMenu();
    WindowTest::PumpUntilIdle();
}

TEST_F(ToolBarInWindowTest, HiddenDropDownButtonIsASubMenuOfTheContentExpandMenu)
{
    m_host.ShowWindow(SW_SHOWNOACTIVATE);
    HMENU hMenu = ::CreatePopupMenu();
    ASSERT_NE(hMenu, nullptr);
    ASSERT_TRUE(::AppendMenu(hMenu, MF_STRING, ID_BARS_NEW, _T("New")));
    ASSERT_TRUE(::AppendMenu(hMenu, MF_STRING, ID_BARS_OPEN, _T("Open")));
    ASSERT_TRUE(m_pBar->SetButtonMenu(10, hMenu, false, true, true));
    // Narrow enough to hide the wider drop-down button too.
    m_pBar->MoveWindow(0, 0, 40, 26);
    const std::vector<UINT> hidden = HiddenIds();
    ASSERT_NE(std::find(hidden.begin(), hidden.end(), UINT(ID_BARS_HELP)), hidden.end());
    const CPoint pt = CenterOf(m_pBar->GetButtonRect(12));
    m_pBar->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
    CVzPopupMenuWnd* pMenu = CVzControlBar::stat_GetShownBarMenu();
    ASSERT_NE(pMenu, nullptr);
    int nHelp = -1;
    for (int i = 0; i < pMenu->ItemGetCount(); ++i)
        if (pMenu->ItemGetInfo(i).IsSubMenu())
            nHelp = i;
    ASSERT_GT(nHelp, 0);
    EXPECT_EQ(pMenu->ItemGetCmdID(nHelp - 1), UINT(ID_BARS_LOG));
    const CVzCmdItem* pHelp = g_CmdManager->CmdGetPtr(CVzCmdManager::kDefaultProfileName, ID_BARS_HELP);
    ASSERT_NE(pHelp, nullptr);
    EXPECT_EQ(pMenu->ItemGetText(nHelp),
              pHelp->m_sToolbarText.IsEmpty() ? pHelp->m_sMenuText : pHelp->m_sToolbarText);
    const CVzPopupMenuWnd* pSubMenu = pMenu->ItemGetSubMenu(nHelp);
    ASSERT_NE(pSubMenu, nullptr);
    ASSERT_EQ(pSubMenu->ItemGetCount(), 2);
    EXPECT_EQ(pSubMenu->ItemGetCmdID(0), UINT(ID_BARS_NEW));
    EXPECT_EQ(pSubMenu->ItemGetCmdID(1), UINT(ID_BARS_OPEN));
    EXPECT_EQ(pMenu->ItemGetCmdID(nHelp + 1), UINT(ID_BARS_ABOUT));
    CVzControlBar::stat_CloseBarMenu();
    WindowTest::PumpUntilIdle();
}

// Each kind of button as an item of a menu: a plain command, a drop-down (also one whose command the
// profile does not hold), a check button in a menu laid out as buttons, and a separator there.
TEST_F(ToolBarInWindowTest, ButtonsPutThemselvesIntoAMenu)
{
    constexpr UINT kUnknownCmd = 39999;
    ASSERT_EQ(g_CmdManager->CmdGetPtr(CVzCmdManager::kDefaultProfileName, kUnknownCmd), nullptr);
    HMENU hMenu = ::CreatePopupMenu();
    ASSERT_NE(hMenu, nullptr);
    ASSERT_TRUE(::AppendMenu(hMenu, MF_STRING, ID_BARS_NEW, _T("New")));
    CVzBarButton* pUnknown = new CVzBarButton(m_pBar, kUnknownCmd);
    ASSERT_TRUE(m_pBar->InsertButtonObject(0, pUnknown, false));
    pUnknown->SetMenu(hMenu, false, true);
    m_pBar->SetButtonStyle(2, CVzBarButton::kStyleCheckBox | CVzBarButton::kStyleChecked);
    m_pBar->SetButtonStyle(3, CVzBarButton::kStyleDisabled);
    struct Case
    {
        const char* pszName;
        int nButton;
        DWORD dwTrackFlags;
        UINT nCmdId;
        bool bSubMenu;
        bool bChecked;
        bool bEnabled;
    };
    const Case cases[] = {
        {"plain command", 1, 0, ID_BARS_NEW, false, false, true},
        {"drop-down without a command item", 0, 0, 0, true, false, true},
        {"checked, as a button", 2, CVzPopupMenuWnd::TPMX_BUTTON_LAYOUT, ID_BARS_OPEN, false, true, true},
        {"disabled, as a button", 3, CVzPopupMenuWnd::TPMX_BUTTON_LAYOUT, ID_BARS_SAVE, false, false, false},
        {"separator", 4, 0, 0, false, false, true},
    };
    for (const Case& c : cases) {
        auto* pPopup = new CVzPopupMenuWnd;
        ASSERT_TRUE(pPopup->CreateRootMenu(m_host.m_hWnd)) << c.pszName;
        pPopup->SetTrackFlags(c.dwTrackFlags);
        EXPECT_TRUE(m_pBar->GetButton(c.nButton)->PutToPopupMenu(pPopup)) << c.pszName;
        ASSERT_EQ(pPopup->ItemGetCount(), 1) << c.pszName;
        const CVzPopupMenuWnd::MENUITEMDATA& item = pPopup->ItemGetInfo(0);
        EXPECT_EQ(pPopup->ItemGetCmdID(0), c.nCmdId) << c.pszName;
        EXPECT_EQ(item.IsSubMenu(), c.bSubMenu) << c.pszName;
        if (c.bSubMenu) {
            EXPECT_TRUE(pPopup->ItemGetText(0).IsEmpty()) << c.pszName;
            ASSERT_NE(pPopup->ItemGetSubMenu(0), nullptr) << c.pszName;
            EXPECT_EQ(pPopup->ItemGetSubMenu(0)->ItemGetCmdID(0), UINT(ID_BARS_NEW)) << c.pszName;
        }
        if (c.dwTrackFlags) {
            EXPECT_EQ((item.m_nFlagsB & CVzPopupMenuWnd::MENUITEMDATA::kB_Checked) != 0, c.bChecked)
                << c.pszName;
            EXPECT_EQ(item.IsEnabled(), c.bEnabled) << c.pszName;
            EXPECT_TRUE(item.IsUnbound()) << c.pszName;
        }
        delete pPopup;
    }
}

// A hosted control that answers the bar's put-to-menu message puts itself into the menu.
// A label the layout hid and the chevron itself add nothing to the chevron's menu: the label answers
// that it is done, the chevron that it is not listed. The chevron never takes part in customization.
TEST_F(ToolBarInWindowTest, ALabelAndTheChevronPutNothingIntoAMenu)
{
    auto* pLabel = new CVzBarLabelButton(m_pBar, ID_BARS_LOG);
    ASSERT_TRUE(m_pBar->InsertButtonObject(0, pLabel, false));
    CVzBarContentExpandButton* pChevron = m_pBar->GetContentExpandButton();
    ASSERT_NE(pChevron, nullptr);
    auto* pPopup = new CVzPopupMenuWnd;
    ASSERT_TRUE(pPopup->CreateRootMenu(m_host.m_hWnd));
    EXPECT_TRUE(pLabel->PutToPopupMenu(pPopup));
    EXPECT_FALSE(pChevron->PutToPopupMenu(pPopup));
    EXPECT_EQ(pPopup->ItemGetCount(), 0);
    delete pPopup;

    CVzCustomizeCmdTreeNode node;
    pChevron->SetInitialCmdNode(&node);
    pChevron->SetCmdNode(&node);
    EXPECT_EQ(pChevron->GetCmdNode(true), nullptr);
    EXPECT_EQ(pChevron->GetCmdNode(false), nullptr);
    EXPECT_FALSE(pChevron->CanStartCommandDrag());
    EXPECT_EQ(pChevron->CreateInitialCmdNode(nullptr, &node), nullptr);
    EXPECT_EQ(node.GetNodeCount(), 0);
}

TEST_F(ToolBarInWindowTest, HostedControlPutsItselfIntoAMenu)
{
    class CSelfListingCtrl : public CWnd
    {
    protected:
        LRESULT WindowProc(UINT nMsg, WPARAM wParam, LPARAM lParam) override
        {
            if (nMsg != CVzControlBar::g_nMsgPutToPopupMenu)
                return CWnd::WindowProc(nMsg, wParam, lParam);
            auto* pPopup = reinterpret_cast<CVzPopupMenuWnd*>(wParam);
            return pPopup->ItemInsert(ID_BARS_LOG, -1) ? 1 : 0;
        }
    };
    CSelfListingCtrl ctrl;
    ASSERT_TRUE(ctrl.Create(AfxRegisterWndClass(0), _T(""), WS_CHILD, CRect(0, 0, 40, 16), m_pBar, 1002));
    CVzBarButton* pButton = m_pBar->GetButton(0);
    pButton->CtrlSet(&ctrl, true);
    auto* pPopup = new CVzPopupMenuWnd;
    ASSERT_TRUE(pPopup->CreateRootMenu(m_host.m_hWnd));
    EXPECT_TRUE(pButton->PutToPopupMenu(pPopup));
    ASSERT_EQ(pPopup->ItemGetCount(), 1);
    EXPECT_EQ(pPopup->ItemGetCmdID(0), UINT(ID_BARS_LOG));
    delete pPopup;
    pButton->CtrlDetach();
}

TEST_F(ToolBarInWindowTest, DropDownButtonOpensItsMenuAndASecondPressClosesIt)
{
    m_host.ShowWindow(SW_SHOWNOACTIVATE);
    m_pBar->MoveWindow(0, 0, 300, 26);
    const int nPlainWidth = m_pBar->GetButtonRect(0).Width();
    ASSERT_NO_FATAL_FAILURE(GiveTheFirstButtonADropDown(m_pBar));
    EXPECT_EQ(m_pBar->GetButtonRect(0).Width(), nPlainWidth + CVzBarButton::kDropDownArrowExtent);

    const CPoint pt = CenterOf(m_pBar->GetButtonRect(0));
    m_pBar->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
    CVzPopupMenuWnd* pMenu = CVzControlBar::stat_GetShownBarMenu();
    ASSERT_NE(pMenu, nullptr);
    ASSERT_EQ(pMenu->ItemGetCount(), 2);
    EXPECT_EQ(pMenu->ItemGetCmdID(0), UINT(ID_BARS_LOG));
    EXPECT_EQ(pMenu->ItemGetCmdID(1), UINT(ID_BARS_HELP));
    EXPECT_TRUE(CVzToolControlBar::g_bMenuTracking);
    EXPECT_EQ(m_pBar->GetPressedButton(), 0);
    EXPECT_NE(m_pBar->GetButtonStyle(0) & CVzBarButton::kStylePressed, 0u);

    m_pBar->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
    WindowTest::PumpUntilIdle();
    EXPECT_EQ(CVzControlBar::stat_GetShownBarMenu(), nullptr);
    EXPECT_FALSE(CVzToolControlBar::g_bMenuTracking);
    EXPECT_EQ(m_pBar->GetButtonStyle(0) & CVzBarButton::kStylePressed, 0u);
    // A disabled or hidden button does not open its menu.
    m_pBar->SetButtonStyle(0, CVzBarButton::kStyleHidden);
    EXPECT_FALSE(m_pBar->TrackButtonMenu(0));
}

TEST_F(ToolBarInWindowTest, APlainButtonsPressEndsTheDropDownOpenOnAnotherBar)
{
    m_host.ShowWindow(SW_SHOWNOACTIVATE);
    m_pBar->MoveWindow(0, 0, 300, 26);
    auto* pOther = new CVzToolControlBar;
    ASSERT_TRUE(pOther->CreateBar(nullptr, &m_host, IDR_BARS_TEST_TOOLBAR + 1, WS_CHILD | WS_VISIBLE | CBRS_TOP));
    ASSERT_TRUE(pOther->LoadToolBar(IDR_BARS_TEST_TOOLBAR, kTransparent));
    pOther->MoveWindow(0, 30, 300, 26);
    ASSERT_NO_FATAL_FAILURE(GiveTheFirstButtonADropDown(pOther));
    const CPoint ptDrop = CenterOf(pOther->GetButtonRect(0));
    pOther->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(ptDrop.x, ptDrop.y));
    ASSERT_NE(CVzControlBar::stat_GetShownBarMenu(), nullptr);
    ASSERT_EQ(pOther->GetPressedButton(), 0);

    const CPoint pt = CenterOf(m_pBar->GetButtonRect(1));
    m_pBar->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
    EXPECT_TRUE(PumpWhileWaitingFor([] { return !CVzPopupMenuWnd::stat_IsTopMenuOpen(); }))
        << "the other bar's menu stayed open";
    EXPECT_FALSE(CVzToolControlBar::g_bMenuTracking);
    EXPECT_EQ(pOther->GetPressedButton(), -1);
    EXPECT_EQ(pOther->GetButtonStyle(0) & CVzBarButton::kStylePressed, 0u);
    m_pBar->SendMessage(WM_CANCELMODE);
}

// A disabled drop-down drops its menu down only from its own arrow part, which a split button has.
TEST_F(ToolBarInWindowTest, ADisabledDropDownOpensOnlyFromTheArrowOfASplitButton)
{
    struct Case
    {
        const char* pszName;
        bool bSplit, bOnArrow, bOpens;
    };
    const Case cases[] = {
        {"whole drop-down", false, false, false},
        {"split, command part", true, false, false},
        {"split, arrow part", true, true, true},
    };
    m_host.ShowWindow(SW_SHOWNOACTIVATE);
    m_pBar->MoveWindow(0, 0, 300, 26);
    ASSERT_NO_FATAL_FAILURE(GiveTheFirstButtonADropDown(m_pBar));
    CVzBarButton* pButton = m_pBar->GetButton(0);
    for (const Case& c : cases) {
        pButton->SetSeparatedDropDown(c.bSplit);
        m_pBar->RecalcButtonLayout();
        pButton->ModifyStyle(CVzBarButton::kStyleDisabled);
        ASSERT_TRUE(pButton->IsDisabled()) << c.pszName;
        ASSERT_TRUE(pButton->CanDropDownWhenDisabled()) << c.pszName;
        const CRect rc = pButton->GetRect();
        const CPoint pt = c.bOnArrow ? CenterOf(pButton->GetDropDownRect()) : CPoint(rc.left + 4, rc.CenterPoint().y);
        pButton->OnClick(pt, true);
        EXPECT_EQ(CVzControlBar::stat_GetShownBarMenu() != nullptr, c.bOpens) << c.pszName;
        CVzControlBar::stat_CloseBarMenu();
        CVzToolControlBar::stat_ReleasePressedButtons();
        WindowTest::PumpUntilIdle();
    }
}

// Once an open menu was expanded to all its items, the next drop-downs show all theirs, until a press
// opens one anew.
TEST_F(ToolBarInWindowTest, DropDownsShowAllItemsAfterAnExpandedMenuUntilAPress)
{
    m_host.ShowWindow(SW_SHOWNOACTIVATE);
    m_pBar->MoveWindow(0, 0, 300, 26);
    ASSERT_NO_FATAL_FAILURE(GiveTheFirstButtonADropDown(m_pBar));
    const WindowTest::CScopedValue<bool> expanded(CVzToolControlBar::g_bMenuExpanded, true);
    ASSERT_TRUE(m_pBar->TrackButtonMenu(0, false, false, false));
    CVzPopupMenuWnd* pMenu = CVzControlBar::stat_GetShownBarMenu();
    ASSERT_NE(pMenu, nullptr);
    EXPECT_NE(pMenu->GetTrackFlags() & CVzPopupMenuWnd::TPMX_SHOW_ALL, 0u);
    CVzControlBar::stat_CloseBarMenu();
    CVzToolControlBar::stat_ReleasePressedButtons();
    WindowTest::PumpUntilIdle();

    const CPoint pt = CenterOf(m_pBar->GetButtonRect(0));
    m_pBar->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
    EXPECT_FALSE(CVzToolControlBar::g_bMenuExpanded);
    pMenu = CVzControlBar::stat_GetShownBarMenu();
    ASSERT_NE(pMenu, nullptr);
    EXPECT_EQ(pMenu->GetTrackFlags() & CVzPopupMenuWnd::TPMX_SHOW_ALL, 0u);
}

// A button whose menu closed while it was tracked (a modal menu, closed from a message its loop ran) is
// not pressed again, and no menu tracking is left behind.
TEST_F(ToolBarInWindowTest, AButtonWhoseMenuClosedWhileTrackedIsNotPressedAgain)
{
    class CModalDropDown : public CVzBarButton
    {
    public:
        using CVzBarButton::CVzBarButton;
        DWORD GetTrackPopupFlags() const override
        {
            return CVzBarButton::GetTrackPopupFlags() | CVzPopupMenuWnd::TPMX_MODAL;
        }
    };
    class CMenuCloser : public CWnd
    {
    protected:
        LRESULT WindowProc(UINT nMsg, WPARAM wParam, LPARAM lParam) override
        {
            if (nMsg == WM_APP)
                CVzPopupMenuWnd::stat_CloseOpenMenus();
            return CWnd::WindowProc(nMsg, wParam, lParam);
        }
    } closer;
    ASSERT_TRUE(closer.CreateEx(0, AfxRegisterWndClass(0), _T(""), WS_POPUP, CRect(0, 0, 1, 1), nullptr, 0));
    m_host.ShowWindow(SW_SHOWNOACTIVATE);
    m_pBar->MoveWindow(0, 0, 300, 26);
    ASSERT_TRUE(m_pBar->InsertButtonObject(0, new CModalDropDown(m_pBar, ID_BARS_LOG)));
    ASSERT_NO_FATAL_FAILURE(GiveTheFirstButtonADropDown(m_pBar));
    CVzBarButton* pButton = m_pBar->GetButton(0);
    ASSERT_TRUE(closer.PostMessage(WM_APP));
    pButton->OnTrackPopup(pButton->GetRect().CenterPoint(), false, false);
    EXPECT_FALSE(CVzPopupMenuWnd::stat_IsTopMenuOpen());
    EXPECT_EQ(m_pBar->GetPressedButton(), -1);
    EXPECT_FALSE(CVzToolControlBar::g_bMenuTracking);
    EXPECT_FALSE(pButton->GetStyle() & CVzBarButton::kStylePressed) << "the pressed look";
    WindowTest::PumpUntilIdle();
    EXPECT_EQ(m_pBar->GetPressedButton(), -1) << "after the menu's messages";
    EXPECT_FALSE(CVzToolControlBar::g_bMenuTracking) << "after the menu's messages";
}

// A fixed bar along the bottom of its window has its tips above the buttons.
TEST_F(ToolBarInWindowTest, TipShapeFollowsTheSideOfTheBar)
{
    struct Case
    {
        const char* pszName;
        DWORD dwAlign;
        int nShape;
    };
    const Case cases[] = {
        {"top", CBRS_ALIGN_TOP, CVzPopupMenuTipWnd::kShapeBelowNoIcon},
        {"bottom", CBRS_ALIGN_BOTTOM, CVzPopupMenuTipWnd::kShapeAboveNoIcon},
    };
    CVzPopupMenuTipWnd& tip = *CVzPopupMenuWnd::GetSite().GetTipWnd();
    for (const Case& c : cases) {
        m_pBar->m_dwStyle = (m_pBar->m_dwStyle & ~CBRS_ALIGN_ANY) | c.dwAlign;
        m_pBar->ShowTipAtRect(&tip, CRect(10, 10, 30, 30), _T("Open"));
        EXPECT_EQ(tip.GetShapeKind(), c.nShape) << c.pszName;
        EXPECT_EQ(tip.GetOwnerWnd(), m_pBar->m_hWnd) << c.pszName;
        tip.Hide();
    }
}

// A control hosted by a button stands in its place: the button takes the control's size, and the
// control follows the button's place, visibility, enabled state and check.
TEST_F(ToolBarInWindowTest, HostedControlFollowsItsButton)
{
    m_host.ShowWindow(SW_SHOWNOACTIVATE);
    CButton check;
    ASSERT_TRUE(check.Create(_T("Log"), WS_CHILD | BS_AUTO3STATE, CRect(0, 0, 60, 16), m_pBar, 1001));
    CVzBarButton* pButton = m_pBar->GetButton(4);
    pButton->CtrlSet(&check, true);
    m_pBar->MoveWindow(0, 0, 320, 26);
    m_pBar->RecalcButtonLayout();
    const CRect rcButton = m_pBar->GetButtonRect(4);
    EXPECT_EQ(rcButton.Width(), 60);
    EXPECT_EQ(RectInParent(check.m_hWnd),
              CRect(rcButton.left, rcButton.top + (rcButton.Height() - 16) / 2, rcButton.left + 60,
                    rcButton.top + (rcButton.Height() - 16) / 2 + 16));
    EXPECT_TRUE(check.IsWindowVisible());

    struct Case
    {
        const char* pszName;
        DWORD dwStyle;
        bool bEnabled;
        int nCheck;
    };
    const Case cases[] = {
        {"plain", 0, true, BST_UNCHECKED},
        {"checked", CVzBarButton::kStyleChecked, true, BST_CHECKED},
        {"indeterminate", CVzBarButton::kStyleIndeterminate, true, BST_INDETERMINATE},
        {"disabled", CVzBarButton::kStyleDisabled, false, BST_UNCHECKED},
    };
    for (const Case& c : cases) {
        m_pBar->SetButtonStyle(4, c.dwStyle);
        EXPECT_EQ(check.IsWindowEnabled() != FALSE, c.bEnabled) << c.pszName;
        EXPECT_EQ(check.GetCheck(), c.nCheck) << c.pszName;
    }
    m_pBar->SetButtonStyle(4, 0);

    // Behind the content-expand button the control is hidden; hidden buttons hide theirs.
    m_pBar->MoveWindow(0, 0, 100, 26);
    EXPECT_FALSE(pButton->IsVisible());
    EXPECT_FALSE(check.IsWindowVisible());
    m_pBar->MoveWindow(0, 0, 320, 26);
    EXPECT_TRUE(check.IsWindowVisible());
    m_pBar->SetButtonStyle(4, CVzBarButton::kStyleHidden);
    EXPECT_FALSE(check.IsWindowVisible());

    // The bar's buttons go with the bar; a control the button does not own keeps its object.
    m_pBar->DestroyWindow();
    EXPECT_EQ(check.m_hWnd, nullptr);
}

struct ThemeCase
{
    const char* pszName;
    CVzPaintManager* (*pfnCreate)();
};

class ToolBarPictureTest : public ToolBarInWindowTest, public ::testing::WithParamInterface<ThemeCase>
{
};

TEST_P(ToolBarPictureTest, PaintsTheBarInTheTheme)
{
    ASSERT_TRUE(g_PaintManagerHolder.SetGlobalTheme(GetParam().pfnCreate()));
    m_pBar->MoveWindow(0, 0, 300, 26);
    m_pBar->SetButtonStyle(1, CVzBarButton::kStyleCheckBox | CVzBarButton::kStyleChecked);
    m_pBar->SetButtonStyle(2, CVzBarButton::kStyleDisabled);
    m_pBar->GetButton(4)->SetHover(true);
    WindowTest::CCapture capture;
    ASSERT_TRUE(WindowTest::CaptureWindow(m_pBar->m_hWnd, capture, TRUE));
    const std::filesystem::path path =
        zem8test::BinaryPath(std::string("tests/toolkit/bars/toolbar-") + GetParam().pszName + ".png");
    std::filesystem::create_directories(path.parent_path());
    EXPECT_TRUE(WindowTest::WritePng(capture, path.wstring()));
    // The icons are painted: the first button's page is white inside.
    const CRect rcNew = m_pBar->GetButtonRect(0);
    int nWhite = 0;
    for (int y = rcNew.top; y < rcNew.bottom; ++y)
        for (int x = rcNew.left; x < rcNew.right; ++x)
            nWhite += capture.Pixel(x, y) == RGB(255, 255, 255) ? 1 : 0;
    EXPECT_GT(nWhite, 20);
    ASSERT_TRUE(g_PaintManagerHolder.SetGlobalTheme(nullptr));
}

INSTANTIATE_TEST_SUITE_P(
    ClassicThemes, ToolBarPictureTest,
    ::testing::Values(
        ThemeCase{"base", [] { return new CVzPaintManager; }},
        ThemeCase{"xp", []() -> CVzPaintManager* { return new CVzPaintManagerXP; }},
        ThemeCase{"nativexp", []() -> CVzPaintManager* { return new CVzPaintManagerNativeXP; }},
        ThemeCase{"office2003", []() -> CVzPaintManager* { return new CVzPaintManagerOffice2003; }},
        ThemeCase{"studio2005", []() -> CVzPaintManager* { return new CVzPaintManagerStudio2005; }},
        ThemeCase{"studio2008", []() -> CVzPaintManager* { return new CVzPaintManagerStudio2008; }},
        ThemeCase{"studio2010", []() -> CVzPaintManager* { return new CVzPaintManagerStudio2010; }}),
    [](const ::testing::TestParamInfo<ThemeCase>& info) { return std::string(info.param.pszName); });

} // namespace
