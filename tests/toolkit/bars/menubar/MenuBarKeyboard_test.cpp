// The menu bar from the keyboard: the frame's menu taken over, a lone Alt selecting the bar, arrows,
// Escape, mnemonics with Alt and in keyboard mode, Alt+keypad codes, moving between open menus and on
// to the frame's system menu, Alt+Space; a check box button under the keyboard selection looks hot; the
// frame's timers of the bar's animations; the context-help key over a tool bar; key tips go with
// keyboard mode; print preview keeps the keys from the bar.
#include "tests/toolkit/bars/menubar/MenuBarTestSupport.h"

#include "framework/include/frame/AfxPrintPreview.h"

#include "toolkit/bars/commandbars/VzBarButton.h"
#include "toolkit/bars/commandbars/VzBarCheckBoxButton.h"
#include "toolkit/menus/model/VzPopupMenuWnd.h"
#include "tests/support/ScopedValue.h"
#include "toolkit/paint/VzPaintManagerAutoPtr.h"

namespace menubartest {
namespace {

// The pressed style on the button itself is read, not the bar's selection index, so a test can
// compare what a button shows with what the bar reports.
bool IsShownPressed(CVzToolControlBar& bar, int nIndex)
{
    return (bar.GetButtonStyle(nIndex) & CVzBarButton::kStylePressed) != 0;
}

TEST_F(MenuBarTest, TakesTheFramesMenuAndShowsItsItemsAsButtons)
{
    // No menu is left on the window, so Windows draws no menu bar of its own beside the buttons.
    EXPECT_EQ(::GetMenu(m_hWndFrame), nullptr);
    const CString texts[] = {_T("&File"), _T("&Edit"), _T("&View"), _T("&Help")};
    ASSERT_EQ(m_pBar->GetButtonCount(), 4) << "no content-expand button on a menu bar";
    CRect rcPrevious(0, 0, 0, 0);
    for (int i = 0; i < 4; ++i) {
        CVzBarButton* pButton = m_pBar->GetButton(i);
        EXPECT_EQ(pButton->GetText(), texts[i]) << i;
        EXPECT_TRUE(pButton->IsAbleToTrackMenu()) << i;
        EXPECT_FALSE(pButton->IsDropDownArrowShown()) << i;
        const CRect rc = m_pBar->GetButtonRect(i);
        EXPECT_GE(rc.Height(), CVzMenuControlBar::kMenuButtonHeight) << i;
        // The previous rectangle starts at zero, so the first button has only to begin at or right
        // of 0; each later one must begin at or past the right edge of the one before, which rules
        // out overlaps.
        EXPECT_GE(rc.left, rcPrevious.right) << i;
        rcPrevious = rc;
    }
    // Each rebuild frees the commands the previous one allocated for the pop-up items.
    const UINT nFileCmd = m_pBar->GetButton(0)->GetCmdID();
    EXPECT_EQ(m_pBar->RebuildMenuBar(false), 1);
    // The same id coming back is the evidence for the freeing: the rebuild could use File's
    // earlier id again instead of taking another one beside it.
    EXPECT_EQ(m_pBar->GetButton(0)->GetCmdID(), nFileCmd);
    EXPECT_EQ(m_pBar->GetButtonCount(), 4);
}

TEST_F(MenuBarTest, ACommandItemTheProfileDoesNotKnowKeepsItsButtonAndItsCommand)
{
    // The item goes into the bar's own menu, as the frame window has none by now. It is a plain
    // command without a pop-up, which is what sets it apart from the four titles.
    ASSERT_TRUE(::AppendMenu(m_pBar->GetCurrentMenu(), MF_STRING, kCmdRun, _T("&Run")));
    ASSERT_EQ(m_pBar->RebuildMenuBar(true), 1);
    Settle();
    ASSERT_EQ(m_pBar->GetButtonCount(), 5);
    CVzBarButton* pRun = m_pBar->GetButton(4);
    EXPECT_EQ(pRun->GetText(), CString(_T("&Run")));
    // The button carries the menu item's own id, so pressing it can send that command as it
    // stands.
    EXPECT_EQ(pRun->GetCmdID(), UINT(kCmdRun));
    EXPECT_FALSE(pRun->IsAbleToTrackMenu());
    // Its mnemonic runs the command instead of opening a menu.
    Tap('R', true);
    Settle();
    // Comparing the whole list also shows that the mnemonic ran the command once and sent no
    // other.
    EXPECT_EQ(m_pFrame->m_commands, std::vector<UINT>{kCmdRun});
    EXPECT_FALSE(CVzPopupMenuWnd::stat_IsTopMenuOpen());
}

TEST_F(MenuBarTest, LoneAltSelectsTheBarArrowsMoveAndEscapeOrAltLeave)
{
    // The rows build on one another: each starts from the selection the row before left. With four
    // buttons the selection goes 0, 1, 2, 1, then by two Lefts over 0 to 3, and by Right back to
    // 0. A selection of -1 means none.
    struct Step
    {
        const char* pszName;
        std::vector<std::pair<WORD, bool>> keys;
        bool bKeyboardMode;
        int nSelection;
    };
    const Step steps[] = {
        {"Alt", {{VK_MENU, true}, {VK_MENU, false}}, true, 0},
        {"Right", {{VK_RIGHT, true}, {VK_RIGHT, false}}, true, 1},
        {"Tab", {{VK_TAB, true}, {VK_TAB, false}}, true, 2},
        {"Left", {{VK_LEFT, true}, {VK_LEFT, false}}, true, 1},
        {"Left wraps", {{VK_LEFT, true}, {VK_LEFT, false}, {VK_LEFT, true}, {VK_LEFT, false}}, true, 3},
        {"Right wraps", {{VK_RIGHT, true}, {VK_RIGHT, false}}, true, 0},
        {"Escape", {{VK_ESCAPE, true}, {VK_ESCAPE, false}}, false, -1},
        {"Alt again", {{VK_MENU, true}, {VK_MENU, false}}, true, 0},
        {"second Alt", {{VK_MENU, true}, {VK_MENU, false}}, false, -1},
    };
    for (const Step& step : steps) {
        Keys(step.keys);
        Settle();
        EXPECT_EQ(m_pBar->IsKeyboardMode(), step.bKeyboardMode) << step.pszName;
        EXPECT_EQ(m_pBar->GetKeyboardSelection(), step.nSelection) << step.pszName;
        // Going through all the buttons catches one left pressed after the selection moved on;
        // with a selection of -1 no index matches, so none may look pressed.
        for (int i = 0; i < m_pBar->GetButtonCount(); ++i)
            EXPECT_EQ(IsShownPressed(*m_pBar, i), i == step.nSelection) << step.pszName << " button " << i;
        EXPECT_FALSE(CVzPopupMenuWnd::stat_IsTopMenuOpen()) << step.pszName;
    }
}

TEST_F(MenuBarTest, ACheckBoxButtonLooksHotWhileTheKeyboardSelectionStandsOnIt)
{
    // The box borrows File's command id and goes in behind the last button, so the indexes of the
    // four titles do not move.
    auto* pBox = new CVzBarCheckBoxButton(m_pBar, m_pBar->GetButton(0)->GetCmdID(false));
    const int nBox = m_pBar->GetButtonCount();
    ASSERT_TRUE(m_pBar->InsertButtonObject(nBox, pBox, true));
    // Dividing by 3 drops the remainder: states 0 to 2 count as normal and 6 to 8 as hot, so the
    // comparison holds whatever the place within a group of three.
    constexpr int kLookNormal = 0, kLookHot = 2;
    EXPECT_EQ(pBox->GetBoxState() / 3, kLookNormal);
    m_pBar->SetKeyboardSelection(nBox);
    EXPECT_EQ(pBox->GetBoxState() / 3, kLookHot);
    // Moving the selection to another button, with the bar still in use, shows that the hot look
    // follows the selection and does not stick to the box.
    m_pBar->SetKeyboardSelection(0);
    EXPECT_EQ(pBox->GetBoxState() / 3, kLookNormal);
}

// A menu bar whose animation site takes the timer 77 only.
class CTimerMenuBar : public CVzMenuControlBar
{
public:
    // The id is noted before the answer is given, so the test can tell a timer that was offered
    // and refused from one the bar did not offer at all.
    bool OnAnimationTimer(UINT nTimerId) override
    {
        m_asked.push_back(nTimerId);
        return nTimerId == kAnimationTimer;
    }
    static constexpr UINT kAnimationTimer = 77;
    std::vector<UINT> m_asked;
};

TEST(MenuBarTimers, TheFramesTimersOfTheBarsAnimationsAreTakenByTheBar)
{
    // The frame deletes itself once its window is destroyed, so it is made with new, is not
    // deleted here, and must not be touched after DestroyWindow.
    auto* pFrame = new CFrameWnd;
    ASSERT_TRUE(pFrame->Create(nullptr, _T("Timers"), WS_OVERLAPPEDWINDOW, CRect(20, 20, 300, 200)));
    auto* pBar = new CTimerMenuBar;
    ASSERT_TRUE(pBar->CreateBar(nullptr, pFrame, kMenuBarId, kAppBarStyle));
    const struct
    {
        const char* name;
        HWND hWnd;
        UINT nTimer;
        bool bTaken;
    } rows[] = {
        {"the animation's timer on the frame", pFrame->m_hWnd, CTimerMenuBar::kAnimationTimer, true},
        {"another timer on the frame", pFrame->m_hWnd, 78, false},
        {"the animation's timer on another window", pBar->m_hWnd, CTimerMenuBar::kAnimationTimer, false},
    };
    for (const auto& row : rows) {
        pBar->m_asked.clear();
        MSG msg = {row.hWnd, WM_TIMER, row.nTimer, 0, 0, {}};
        EXPECT_EQ(pBar->TranslateMenuMessage(&msg), row.bTaken) << row.name;
        // Which window the message names decides whether the site is asked: timer 78 on the frame
        // is offered and refused, while timer 77 on the bar's own window is turned down without
        // asking.
        EXPECT_EQ(pBar->m_asked, row.hWnd == pFrame->m_hWnd ? std::vector<UINT>{row.nTimer} : std::vector<UINT>{})
            << row.name;
    }
    pFrame->DestroyWindow();
}

TEST_F(MenuBarTest, AltWithAnotherKeyOrAKeypadCodeSelectsNothing)
{
    // In each row another key goes down and up while Alt is held, so the release of Alt at the end
    // no longer counts as a lone Alt. Q is the mnemonic of none of the four titles.
    struct Case
    {
        const char* pszName;
        std::vector<std::pair<WORD, bool>> keys;
    };
    const Case cases[] = {
        {"Alt+Q, no mnemonic", {{VK_MENU, true}, {'Q', true}, {'Q', false}, {VK_MENU, false}}},
        {"Alt+keypad 1", {{VK_MENU, true}, {VK_NUMPAD1, true}, {VK_NUMPAD1, false}, {VK_MENU, false}}},
        {"Alt+Shift", {{VK_MENU, true}, {VK_SHIFT, true}, {VK_SHIFT, false}, {VK_MENU, false}}},
    };
    for (const Case& c : cases) {
        Keys(c.keys);
        Settle();
        EXPECT_FALSE(m_pBar->IsKeyboardMode()) << c.pszName;
        EXPECT_FALSE(CVzPopupMenuWnd::stat_IsTopMenuOpen()) << c.pszName;
        EXPECT_EQ(m_pBar->GetPressedButton(), -1) << c.pszName;
    }
    // A lone Alt afterwards still works.
    TapAlt();
    Settle();
    // This would fail if one of the rows had left the bar believing that Alt is still held or
    // already used.
    EXPECT_TRUE(m_pBar->IsKeyboardMode());
}

TEST_F(MenuBarTest, MnemonicsOpenTheirMenusWithAltAndInKeyboardMode)
{
    struct Case
    {
        WORD nKey;
        int nButton;
        bool bInKeyboardMode;
    };
    const Case cases[] = {{'F', 0, false}, {'E', 1, false}, {'H', 3, false}, {'V', 2, true}, {'E', 1, true}};
    for (const Case& c : cases) {
        const char* pszWay = c.bInKeyboardMode ? "keyboard mode" : "Alt";
        // In keyboard mode the letter is tapped without Alt. The lone Alt before it toggles the
        // mode, so the assertion also depends on the previous row's Escape having left the mode
        // off: with it still on, this Alt would end it.
        if (c.bInKeyboardMode) {
            TapAlt();
            Settle();
            ASSERT_TRUE(m_pBar->IsKeyboardMode());
            Tap(c.nKey);
        } else {
            Tap(c.nKey, true);
        }
        Settle();
        EXPECT_TRUE(CVzPopupMenuWnd::stat_IsTopMenuOpen()) << char(c.nKey) << " " << pszWay;
        EXPECT_EQ(m_pBar->GetPressedButton(), c.nButton) << char(c.nKey) << " " << pszWay;
        // Opening the menu ends keyboard mode; from here the pressed button, not the keyboard
        // selection, tells which title is active.
        EXPECT_FALSE(m_pBar->IsKeyboardMode()) << char(c.nKey) << " " << pszWay;
        // The menu opens with its first item selected.
        CVzPopupMenuWnd* pMenu = CVzPopupMenuWnd::stat_GetTrackedMenu();
        ASSERT_NE(pMenu, nullptr);
        EXPECT_EQ(pMenu->GetCurrentIndex(), 0) << char(c.nKey) << " " << pszWay;
        Tap(VK_ESCAPE);
        Settle();
        EXPECT_FALSE(CVzPopupMenuWnd::stat_IsTopMenuOpen()) << char(c.nKey) << " " << pszWay;
        EXPECT_EQ(m_pBar->GetPressedButton(), -1) << char(c.nKey) << " " << pszWay;
    }
}

// The frame hears that an open menu was expanded; a mnemonic opens its menu anew, collapsed.
TEST_F(MenuBarTest, AnExpandedMenuIsRememberedUntilAMnemonicOpensAMenuAnew)
{
    // The flag is shared by all tool bars, so it is cleared first: the check below then passes
    // only if the frame's message set it.
    CVzToolControlBar::g_bMenuExpanded = false;
    ::SendMessage(m_hWndFrame, CVzPopupMenuWnd::g_nMsgNotifyMenuExpanded, 0, 0);
    EXPECT_TRUE(CVzToolControlBar::g_bMenuExpanded);
    Tap('E', true);
    Settle();
    EXPECT_FALSE(CVzToolControlBar::g_bMenuExpanded);
    CVzPopupMenuWnd* pMenu = CVzPopupMenuWnd::stat_GetTrackedMenu();
    ASSERT_NE(pMenu, nullptr);
    EXPECT_EQ(m_pBar->GetPressedButton(), 1);
    // The absence of the show-all flag on the tracked menu shows that the cleared state reached
    // the menu itself, not just the shared flag.
    EXPECT_EQ(pMenu->GetTrackFlags() & CVzPopupMenuWnd::TPMX_SHOW_ALL, 0u);
    Tap(VK_ESCAPE);
    Settle();
    EXPECT_FALSE(CVzPopupMenuWnd::stat_IsTopMenuOpen());
}

TEST_F(MenuBarTest, KeyboardModeDownOpensTheSelectedMenuAndEnterRunsItsItem)
{
    // Alt selects button 0, Right moves to 1 and Down opens its menu. The three taps are sent
    // without settling in between, so the bar has to keep up with keys typed in a row.
    TapAlt();
    Tap(VK_RIGHT);
    Tap(VK_DOWN);
    Settle();
    ASSERT_TRUE(CVzPopupMenuWnd::stat_IsTopMenuOpen());
    EXPECT_EQ(m_pBar->GetPressedButton(), 1);
    Tap(VK_DOWN);
    Tap(VK_RETURN);
    Settle();
    // A single command in the list shows that Enter ran the item once and that the keys used to
    // get there ran nothing.
    EXPECT_EQ(m_pFrame->m_commands, std::vector<UINT>{kCmdPaste});
    EXPECT_FALSE(CVzPopupMenuWnd::stat_IsTopMenuOpen());
    EXPECT_EQ(m_pBar->GetPressedButton(), -1);
    EXPECT_FALSE(m_pBar->IsKeyboardMode());
}

TEST_F(MenuBarTest, ArrowsInAnOpenMenuMoveAlongTheBarAndOnToTheSystemMenu)
{
    Tap('F', true);
    Settle();
    ASSERT_EQ(m_pBar->GetPressedButton(), 0);
    // The steps are cumulative and treat the system menu as a fifth stop between Help and File:
    // Left from button 0 reaches it, Left again gives button 3, and Right from button 3 returns to
    // it. While it is open no button is pressed, hence the -1.
    struct Step
    {
        const char* pszName;
        WORD nKey;
        int nPressed;
        bool bSystemMenu;
    };
    const Step steps[] = {
        {"Right from File", VK_RIGHT, 1, false}, {"Right from Edit", VK_RIGHT, 2, false},
        {"Left from View", VK_LEFT, 1, false},   {"Left from Edit", VK_LEFT, 0, false},
        {"Left from File", VK_LEFT, -1, true},   {"Right from the system menu", VK_RIGHT, 0, false},
        {"Left again", VK_LEFT, -1, true},       {"Left from the system menu", VK_LEFT, 3, false},
        {"Right from Help", VK_RIGHT, -1, true},
    };
    for (const Step& step : steps) {
        Tap(step.nKey);
        Settle();
        // A menu has to be open after every step: moving along replaces the open menu and does not
        // drop back to a closed bar.
        EXPECT_TRUE(CVzPopupMenuWnd::stat_IsTopMenuOpen()) << step.pszName;
        EXPECT_EQ(m_pBar->GetPressedButton(), step.nPressed) << step.pszName;
        EXPECT_EQ(m_pBar->IsSystemMenuTracked(), step.bSystemMenu) << step.pszName;
    }
    // The system menu holds the frame's own commands.
    CVzPopupMenuWnd* pMenu = CVzPopupMenuWnd::stat_GetTrackedMenu();
    ASSERT_NE(pMenu, nullptr);
    // The lookup gives the item's index, so 0 or more means that the command was found.
    EXPECT_GE(pMenu->ItemFindByCmdID(SC_CLOSE), 0);
    Tap(VK_ESCAPE);
    Settle();
    EXPECT_FALSE(CVzPopupMenuWnd::stat_IsTopMenuOpen());
    EXPECT_FALSE(m_pBar->IsSystemMenuTracked());
}

// A menu bar that counts the times its key tips are taken off.
class CKeyTipCountingBar : public CVzMenuControlBar
{
public:
    int m_nHidden = 0;
    // The call is counted and then passed on, so the bar behaves as it would without the counter.
    void HideKeyTips() override
    {
        ++m_nHidden;
        CVzMenuControlBar::HideKeyTips();
    }
};

TEST_F(MenuBarTest, EveryWayOutOfKeyboardModeTakesTheKeyTipsOff)
{
    // This second bar gets an id of its own beside the fixture's bar on the same frame. The
    // messages are handed to it directly, so the fixture's bar does not take them first.
    auto* pBar = new CKeyTipCountingBar;
    ASSERT_TRUE(pBar->CreateBar(nullptr, m_pFrame, kMenuBarId + 1, kAppBarStyle));
    // The Alt flag belongs to the high word of a key message's lParam, so it is shifted by 16:
    // 0x2000 becomes 0x20000000.
    const LPARAM lAltDown = LPARAM(KF_ALTDOWN) << 16;
    const struct
    {
        const char* pszName;
        std::vector<MSG> messages;
    } cases[] = {
        {"Escape", {{m_hWndFrame, WM_KEYDOWN, VK_ESCAPE, 0, 0, {0, 0}}}},
        {"a lone Alt", {{m_hWndFrame, WM_SYSKEYDOWN, VK_MENU, lAltDown, 0, {0, 0}},
                        {m_hWndFrame, WM_SYSKEYUP, VK_MENU, lAltDown, 0, {0, 0}}}},
        {"a click", {{m_hWndFrame, WM_LBUTTONDOWN, 0, 0, 0, {0, 0}}}},
    };
    for (const auto& c : cases) {
        pBar->SetKeyboardModeFlag(true);
        // The counter is cleared after the mode is set, so that only what the messages cause is
        // counted.
        pBar->m_nHidden = 0;
        // Each message is copied because the table is constant and the translation takes a pointer
        // it may write through.
        for (MSG msg : c.messages)
            pBar->TranslateMenuMessage(&msg);
        EXPECT_FALSE(pBar->IsKeyboardMode()) << c.pszName;
        // Exactly one call is expected even for the lone Alt, whose two messages must not take the
        // tips off twice.
        EXPECT_EQ(pBar->m_nHidden, 1) << c.pszName;
    }
    pBar->SetKeyboardModeFlag(true);
    pBar->m_nHidden = 0;
    // The release goes to the bar's window as a message, not through the translation the rows
    // above use, so it covers the bar's own mouse handler.
    pBar->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(1, 1));
    EXPECT_FALSE(pBar->IsKeyboardMode()) << "the bar's button released";
    EXPECT_EQ(pBar->m_nHidden, 1) << "the bar's button released";
    pBar->DestroyWindow();
}

// A menu bar that counts the times it shows its key tips, with a button that counts the times it is
// told to take its key tip off.
class CKeyTipShowingBar : public CVzMenuControlBar
{
public:
    int m_nShown = 0;
    void ShowKeyTips(HDWP* phDwp = nullptr) override
    {
        ++m_nShown;
        CVzMenuControlBar::ShowKeyTips(phDwp);
    }
};
class CKeyTipButton : public CVzBarButton
{
public:
    using CVzBarButton::CVzBarButton;
    int m_nHidden = 0;
    // Only calls that hide are counted; a call that shows the tip passes through without changing
    // the number.
    void ShowKeyTip(bool bShow, const CVzCustomizeCmdKeyTip* pTyped, bool bDelayShow,
                    HDWP* phDwp = nullptr) override
    {
        m_nHidden += bShow ? 0 : 1;
        CVzBarButton::ShowKeyTip(bShow, pTyped, bDelayShow, phDwp);
    }
};

// A button selected from the keyboard shows the bar's key tips; in keyboard mode the navigation keys
// take them off the buttons.
TEST_F(MenuBarTest, KeyboardModeShowsTheKeyTipsAndNavigationKeysTakeThemOff)
{
    auto* pBar = new CKeyTipShowingBar;
    ASSERT_TRUE(pBar->CreateBar(nullptr, m_pFrame, kMenuBarId + 1, kAppBarStyle));
    auto* pButton = new CKeyTipButton(pBar, kCmdNew);
    ASSERT_TRUE(pBar->InsertButtonObject(-1, pButton, false));
    // SendMessage returns once the bar has handled the request, so the mode and the counter can be
    // read at once without settling.
    pBar->SendMessage(CVzToolControlBar::g_nMsgTrackButtonMenu, 0, 1);
    EXPECT_TRUE(pBar->IsKeyboardMode());
    EXPECT_EQ(pBar->m_nShown, 1);
    for (const UINT nKey : {UINT(VK_RIGHT), UINT(VK_LEFT), UINT(VK_TAB), UINT(VK_DOWN)}) {
        // The mode is set again for each key because the key before may have ended it, and the
        // count is cleared afterwards to leave out earlier calls.
        pBar->SetKeyboardModeFlag(true);
        pButton->m_nHidden = 0;
        MSG msg = {m_hWndFrame, WM_KEYDOWN, nKey, 0, 0, {0, 0}};
        pBar->TranslateMenuMessage(&msg);
        EXPECT_GT(pButton->m_nHidden, 0) << "key " << nKey;
    }
    pBar->DestroyWindow();
}

// A print preview shown in the frame.
class CTestPreviewView : public CPreviewView
{
public:
    CTestPreviewView() = default;
};

TEST_F(MenuBarTest, PrintPreviewKeepsAltAndMnemonicsAndAMenusArrowsFromTheBar)
{
    auto* pPreview = new CTestPreviewView; // deletes itself with its window
    ASSERT_TRUE(pPreview->Create(nullptr, L"", WS_CHILD | WS_VISIBLE, CRect(0, 0, 120, 80), m_pFrame,
                                 AFX_IDW_PANE_FIRST));
    // Making the preview the frame's active view is what puts the bar into its preview state, as
    // the assertion after it confirms.
    m_pFrame->SetActiveView(pPreview, FALSE);
    ASSERT_TRUE(m_pBar->IsInPrintPreview());
    // The keys are handed to the bar's translation directly: passed on for real, a lone Alt would run
    // the window's own menu loop.
    const LPARAM lAltDown = LPARAM(KF_ALTDOWN) << 16;
    const struct
    {
        const char* pszName;
        UINT nMessage;
        WPARAM nKey;
    } keys[] = {{"Alt down", WM_SYSKEYDOWN, VK_MENU},
                {"Alt up", WM_SYSKEYUP, VK_MENU},
                {"Alt+E", WM_SYSKEYDOWN, 'E'}};
    for (const auto& key : keys) {
        MSG msg = {m_hWndFrame, key.nMessage, key.nKey, lAltDown, 0, {0, 0}};
        // False means that the bar did not consume the key, so the message loop would go on with
        // it.
        EXPECT_FALSE(m_pBar->TranslateMenuMessage(&msg)) << key.pszName << " is passed on";
        Settle();
        EXPECT_FALSE(m_pBar->IsKeyboardMode()) << key.pszName;
        EXPECT_FALSE(CVzPopupMenuWnd::stat_IsTopMenuOpen()) << key.pszName;
    }
    // A menu opened by a click stays on its button when Left or Right reaches its edge.
    const CPoint ptEdit = ButtonCentre(*m_pBar, 1);
    SendMouse(ptEdit);
    SendMouse(ptEdit, MOUSEEVENTF_LEFTDOWN);
    SendMouse(ptEdit, MOUSEEVENTF_LEFTUP);
    Settle();
    ASSERT_EQ(m_pBar->GetPressedButton(), 1);
    // Both keys go to the same open menu, one after the other: Right must not move on to button 2,
    // nor Left to button 0.
    for (WORD nKey : {VK_RIGHT, VK_LEFT}) {
        Tap(nKey);
        Settle();
        EXPECT_TRUE(CVzPopupMenuWnd::stat_IsTopMenuOpen()) << nKey;
        EXPECT_EQ(m_pBar->GetPressedButton(), 1) << nKey;
    }
    Tap(VK_ESCAPE);
    Settle();
    // The view stops being the active one before its window goes. The object goes with the window,
    // so the pointer must not be used after the next line.
    m_pFrame->SetActiveView(nullptr, FALSE);
    pPreview->DestroyWindow();
    ASSERT_FALSE(m_pBar->IsInPrintPreview());
    TapAlt();
    Settle();
    EXPECT_TRUE(m_pBar->IsKeyboardMode()) << "a lone Alt after the preview";
}

TEST_F(MenuBarTest, AltSpaceOpensTheFramesSystemMenuBelowTheCaption)
{
    // A maximized frame's sizing border lies off the screen: its menu starts at the screen's edge.
    for (const bool bMaximized : {false, true}) {
        if (bMaximized) {
            m_pFrame->ShowWindow(SW_MAXIMIZE);
            Settle();
            // The frame stays maximized for the rest of the second pass; without this check the
            // expected left edge of 0 would be meaningless.
            ASSERT_TRUE(m_pFrame->IsZoomed());
        }
        Tap(VK_SPACE, true);
        Settle();
        ASSERT_TRUE(CVzPopupMenuWnd::stat_IsTopMenuOpen()) << bMaximized;
        EXPECT_TRUE(m_pBar->IsSystemMenuTracked()) << bMaximized;
        CVzPopupMenuWnd* pMenu = CVzPopupMenuWnd::stat_GetTrackedMenu();
        ASSERT_NE(pMenu, nullptr);
        EXPECT_GE(pMenu->ItemFindByCmdID(SC_CLOSE), 0) << bMaximized;
        CRect rcMenu, rcFrame;
        pMenu->GetWindowRect(rcMenu);
        m_pFrame->GetWindowRect(rcFrame);
        // The frame has no window menu, so its client area begins right under the caption; the
        // client origin in screen coordinates gives the lowest line the caption can reach.
        CPoint ptClient(0, 0);
        m_pFrame->ClientToScreen(&ptClient);
        // For a restored frame whose left edge is at 100 with a sizing border of 4, the menu is
        // expected at 104; maximized, it is expected at 0.
        EXPECT_EQ(rcMenu.left, bMaximized ? 0 : rcFrame.left + ::GetSystemMetrics(SM_CXFRAME)) << bMaximized;
        EXPECT_GE(rcMenu.top, ptClient.y) << bMaximized;
        Tap(VK_ESCAPE);
        Settle();
        EXPECT_FALSE(CVzPopupMenuWnd::stat_IsTopMenuOpen()) << bMaximized;
    }
}

// A right-to-left window's system menu keeps clear of the point by its painted shadow's width (a
// system without layered windows); without a shadow it starts at the point.
TEST_F(MenuBarTest, RightToLeftSystemMenuMovesAsideByItsShadow)
{
    using UpdateProc = decltype(g_PaintManagerHolder.m_pfnUpdateLayeredWindow);
    const WindowTest::CScopedValue<UpdateProc> noLayered(g_PaintManagerHolder.m_pfnUpdateLayeredWindow, nullptr);
    m_pFrame->ModifyStyleEx(0, WS_EX_LAYOUTRTL);
    // The shadow option is shared by all pop-up menus, so its value is kept here and put back
    // after the loop.
    const bool bOldShadows = CVzPopupMenuWnd::g_OptShadows;
    CRect rcFrame;
    m_pFrame->GetWindowRect(rcFrame);
    const CPoint pt(rcFrame.right - 20, rcFrame.top + 60);
    for (const bool bShadows : {false, true}) {
        CVzPopupMenuWnd::g_OptShadows = bShadows;
        ASSERT_TRUE(m_pBar->TrackSystemMenu(m_pFrame, &pt, false, nullptr, -1, false)) << bShadows;
        Settle();
        CVzPopupMenuWnd* pMenu = CVzPopupMenuWnd::stat_GetTrackedMenu();
        ASSERT_NE(pMenu, nullptr) << bShadows;
        const int nShadow = pMenu->GetShadowSize();
        // This makes sure the two passes really differ, or the position check below could pass
        // with a shadow of 0 both times.
        EXPECT_EQ(nShadow > 0, bShadows);
        CRect rcMenu;
        pMenu->GetWindowRect(rcMenu);
        // With the point at 500 and a shadow of 5 the menu starts at 505; with shadows off it
        // starts at 500.
        EXPECT_EQ(rcMenu.left, pt.x + nShadow) << bShadows;
        CVzPopupMenuWnd::stat_CloseOpenMenus();
        Settle();
    }
    CVzPopupMenuWnd::g_OptShadows = bOldShadows;
}

TEST_F(MenuBarTest, TheSystemMenusCommandsReachTheFrame)
{
    Tap(VK_SPACE, true);
    Settle();
    CVzPopupMenuWnd* pMenu = CVzPopupMenuWnd::stat_GetTrackedMenu();
    ASSERT_NE(pMenu, nullptr);
    const int nMaximize = pMenu->ItemFindByCmdID(SC_MAXIMIZE);
    ASSERT_GE(nMaximize, 0);
    EXPECT_TRUE(pMenu->ItemIsEnabled(nMaximize));
    RECT rcItem = {};
    // The rectangle comes in the menu's client coordinates and is turned into screen coordinates
    // next, since the mouse input is sent to a point on the screen.
    ASSERT_TRUE(pMenu->GetItemRect(nMaximize, rcItem, true));
    pMenu->ClientToScreen(&rcItem);
    const CPoint ptItem = CRect(rcItem).CenterPoint();
    SendMouse(ptItem);
    SendMouse(ptItem, MOUSEEVENTF_LEFTDOWN);
    SendMouse(ptItem, MOUSEEVENTF_LEFTUP);
    Settle();
    EXPECT_FALSE(CVzPopupMenuWnd::stat_IsTopMenuOpen());
    // The frame's zoomed state is the proof that the command arrived, as the menu closing alone
    // would not show it.
    EXPECT_TRUE(m_pFrame->IsZoomed());
    EXPECT_FALSE(m_pBar->IsSystemMenuTracked());
}

TEST_F(MenuBarTest, AnEmptyMenuGivesABarWithoutButtonsThatSwallowsTheLoneAlt)
{
    HMENU hEmpty = ::CreateMenu();
    ASSERT_NE(hEmpty, nullptr);
    ASSERT_TRUE(::SetMenu(m_hWndFrame, hEmpty));
    // The bar drops the window menu again and rebuilds from its own menu, which is unchanged.
    m_pBar->DropFrameWindowMenu();
    Settle();
    // The menu is off the window by now, so the window will not destroy it and the test has to do
    // so itself.
    EXPECT_EQ(::GetMenu(m_hWndFrame), nullptr);
    ::DestroyMenu(hEmpty);
    EXPECT_EQ(m_pBar->GetButtonCount(), 4);
    // The four buttons are still those of the bar's own menu, so the bar without buttons is made
    // here by setting an empty list.
    ASSERT_TRUE(m_pBar->SetButtons(nullptr, 0));
    // This is the lParam of a key release: 0xC0000001 holds the release bit, the was-down bit and
    // a repeat count of 1, and the Alt flag adds 0x20000000, giving 0xE0000001.
    MSG msg = {m_hWndFrame, WM_SYSKEYUP, VK_MENU, LPARAM(0xC0000001) | (KF_ALTDOWN << 16), 0, {0, 0}};
    // The bar consumes the key although it has no button to select, which keeps Alt from going on
    // to the window's own menu handling.
    EXPECT_TRUE(m_pBar->TranslateMenuMessage(&msg));
    Settle();
    EXPECT_FALSE(m_pBar->IsKeyboardMode());
}

TEST_F(MenuBarTest, TheContextHelpKeyAsksHelpForTheToolBarCommandUnderTheCursor)
{
    // The frame's tool bar: destroyed (and deleted) with the frame.
    CVzToolControlBar& toolBar = *new CVzToolControlBar;
    ASSERT_TRUE(toolBar.CreateBar(nullptr, m_pFrame, AFX_IDW_TOOLBAR, kAppBarStyle));
    const UINT buttons[] = {kCmdNew, kCmdCopy};
    ASSERT_TRUE(toolBar.SetButtons(buttons, 2));
    // The layout has to run before the cursor is placed, because the button centres are taken from
    // where the tool bar ends up.
    m_pFrame->RecalcLayout();
    Settle();
    WindowTest::CScopedValue<bool> helpOn(CVzMenuControlBar::g_bContextHelpAccel, true);
    HelpRequests().clear();
    struct Case
    {
        const char* pszName;
        CVzToolControlBar* pBar;
        int nButton;
        std::vector<std::pair<DWORD_PTR, UINT>> expected;
    };
    const Case cases[] = {
        {"a tool-bar command", &toolBar, 1, {{kCmdCopy, HELP_CONTEXT}}},
        // The menu bar's buttons carry commands made for their pop-up menus.
        {"a menu title", m_pBar, 0, {}},
    };
    for (const Case& c : cases) {
        HelpRequests().clear();
        // The cursor is only moved over the button, without a click, so the help key has to find
        // the command from the cursor's position.
        SendMouse(ButtonCentre(*c.pBar, c.nButton));
        Tap(VK_F1);
        Settle();
        // For the tool bar, button 1 is the second id in the list, so a single request for the
        // copy command is expected; over the menu title the list has to stay empty.
        EXPECT_EQ(HelpRequests(), c.expected) << c.pszName;
        EXPECT_FALSE(CVzPopupMenuWnd::stat_IsTopMenuOpen()) << c.pszName;
    }
    // Off, or with a modifier, the key is not the context-help key.
    HelpRequests().clear();
    SendMouse(ButtonCentre(toolBar, 0));
    // The key is still switched on here, so Shift alone has to keep it from asking; the plain F1
    // further down has the switch off instead. One check at the end covers both, as either would
    // have added a request for the button under the cursor.
    Keys({{VK_SHIFT, true}, {VK_F1, true}, {VK_F1, false}, {VK_SHIFT, false}});
    CVzMenuControlBar::g_bContextHelpAccel = false;
    Tap(VK_F1);
    Settle();
    EXPECT_TRUE(HelpRequests().empty());
}

} // namespace
} // namespace menubartest
