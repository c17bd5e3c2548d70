// Keyboard focus across a pop-up dialog and a page dialog inside it: Tab and Shift+Tab walk one order
// through both, a focused edit gets its whole text selected, Enter and Esc leave the page alone, and
// the dialog gives the focus back to the control that last had it (not one it passed in a move loop).
#include <gtest/gtest.h>

#include "tests/toolkit/controls/dialogs/DialogTestSupport.h"
#include "toolkit/bars/tabs/VzTabPageContainerWnd.h"
#include "tests/support/WindowTestHarness.h"

#include <string>

using namespace dialog_test;

namespace {

// A control that takes Tab itself, as a multi-line editor that inserts tabs does.
class CTabTakingWnd : public CWnd
{
protected:
    afx_msg UINT OnGetDlgCode() { return DLGC_WANTTAB | DLGC_WANTCHARS; }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CTabTakingWnd, CWnd)
ON_WM_GETDLGCODE()
END_MESSAGE_MAP()

// A tab page container that asks for Tab, as one passing it round its pages does.
class CTabTakingContainer : public CVzTabPageContainerWnd
{
protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_GETDLGCODE)
            return DLGC_WANTTAB;
        return CVzTabPageContainerWnd::WindowProc(message, wParam, lParam);
    }
};

// The page sits between the outer dialog's two edits in z-order: first, page first, page second, last.
class TabWalkTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_pOuter = CreateShown(IDD_OUTER);
        ASSERT_TRUE(m_pOuter);
        m_pPage = CreateShown(IDD_PAGE, m_pOuter.get());
        ASSERT_TRUE(m_pPage);
        m_pPage->SetWindowPos(m_pOuter->GetDlgItem(IDC_FIRST), 10, 40, 0, 0, SWP_NOSIZE | SWP_NOACTIVATE);
        m_pPage->SetDlgItemText(IDC_PAGE_FIRST, _T("select me"));
        ASSERT_TRUE(WindowTest::Activate(m_pOuter->m_hWnd))
            << "the dialog did not become the foreground window";
    }
    void TearDown() override
    {
        SetShift(false);
        m_pPage.reset();
        m_pOuter.reset();
    }

    static void SetShift(bool bDown)
    {
        BYTE keys[256];
        ::GetKeyboardState(keys);
        keys[VK_SHIFT] = bDown ? 0x80 : 0;
        ::SetKeyboardState(keys);
    }

    // Presses Tab in the focused control through the message loop's pre-translation.
    static void PressTab()
    {
        ::PostMessage(::GetFocus(), WM_KEYDOWN, VK_TAB, 0x000F0001);
        ::PostMessage(::GetFocus(), WM_KEYUP, VK_TAB, LPARAM(0xC00F0001));
        WindowTest::PumpUntilIdle();
    }

    std::string FocusName() const
    {
        const HWND hFocus = ::GetFocus();
        const struct
        {
            HWND hWnd;
            const char* name;
        } names[] = {{::GetDlgItem(m_pOuter->m_hWnd, IDC_FIRST), "first"},
                     {::GetDlgItem(m_pPage->m_hWnd, IDC_PAGE_FIRST), "page first"},
                     {::GetDlgItem(m_pPage->m_hWnd, IDC_PAGE_SECOND), "page second"},
                     {::GetDlgItem(m_pOuter->m_hWnd, IDC_LAST), "last"}};
        for (const auto& name : names)
            if (name.hWnd == hFocus)
                return name.name;
        return "something else";
    }

    DialogPtr<> m_pOuter;
    DialogPtr<> m_pPage;
};

TEST_F(TabWalkTest, TabAndShiftTabWalkThroughThePageAndWrap)
{
    const struct
    {
        bool bShift;
        const char* expected[4];
    } rows[] = {
        {false, {"page first", "page second", "last", "first"}},
        {true, {"last", "page second", "page first", "first"}},
    };
    for (const auto& row : rows) {
        m_pOuter->GetDlgItem(IDC_FIRST)->SetFocus();
        SetShift(row.bShift);
        for (const char* expected : row.expected) {
            PressTab();
            EXPECT_EQ(FocusName(), expected) << (row.bShift ? "Shift+Tab" : "Tab");
        }
    }
}

TEST_F(TabWalkTest, TabSelectsTheWholeTextOfTheEdit)
{
    m_pOuter->GetDlgItem(IDC_FIRST)->SetFocus();
    PressTab();
    ASSERT_EQ(FocusName(), "page first");
    DWORD dwStart = 1, dwEnd = 0;
    m_pPage->SendDlgItemMessage(IDC_PAGE_FIRST, EM_GETSEL, reinterpret_cast<WPARAM>(&dwStart),
                                reinterpret_cast<LPARAM>(&dwEnd));
    EXPECT_EQ(dwStart, 0u);
    EXPECT_EQ(dwEnd, 9u);
}

TEST_F(TabWalkTest, AControlThatWantsTabKeepsIt)
{
    CTabTakingWnd taker;
    ASSERT_TRUE(taker.CreateEx(0, _T("STATIC"), _T(""), WS_CHILD | WS_VISIBLE | WS_TABSTOP,
                               CRect(0, 0, 20, 20), m_pOuter.get(), 5001));
    taker.SetFocus();
    PressTab();
    EXPECT_EQ(::GetFocus(), taker.m_hWnd);
    taker.DestroyWindow();
}

TEST_F(TabWalkTest, ATabPageContainerThatWantsTabIsWalkedPast)
{
    CTabTakingContainer container;
    ASSERT_TRUE(
        container.Create(m_pOuter.get(), CRect(0, 0, 40, 40), 5002, WS_CHILD | WS_VISIBLE | WS_TABSTOP));
    container.SetWindowPos(m_pOuter->GetDlgItem(IDC_FIRST), 0, 0, 0, 0,
                           SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    container.SetFocus();
    ASSERT_EQ(::GetFocus(), container.m_hWnd);
    PressTab();
    EXPECT_EQ(FocusName(), "page first") << "the walk goes on as for a nested dialog";
    container.DestroyWindow();
}

// A page that is itself a tab stop, not a nested container, gets the focus from the walk; with no tab
// stop inside, the Tab key leaves the focus on the page itself instead of on its first control.
TEST_F(TabWalkTest, APageWithoutTabStopsKeepsTheFocusTheWalkGaveIt)
{
    m_pPage->ModifyStyle(DS_CONTROL, WS_TABSTOP);
    m_pPage->ModifyStyleEx(WS_EX_CONTROLPARENT, 0);
    for (const UINT nId : {UINT(IDC_PAGE_FIRST), UINT(IDC_PAGE_SECOND)})
        m_pPage->GetDlgItem(nId)->ModifyStyle(WS_TABSTOP, 0);
    m_pOuter->GetDlgItem(IDC_FIRST)->SetFocus();
    PressTab();
    EXPECT_EQ(::GetFocus(), m_pPage->m_hWnd) << FocusName();
}

TEST_F(TabWalkTest, EnterAndEscapeDoNotCloseThePage)
{
    for (const UINT nCommand : {UINT(IDOK), UINT(IDCANCEL)}) {
        m_pPage->SendMessage(WM_COMMAND, MAKEWPARAM(nCommand, BN_CLICKED), 0);
        EXPECT_TRUE(::IsWindow(m_pPage->m_hWnd));
        EXPECT_TRUE(m_pPage->IsWindowVisible()) << nCommand;
    }
}

// The dialog window itself receiving the focus hands it to the control that had it last.
TEST_F(TabWalkTest, FocusComesBackToTheControlThatHadIt)
{
    m_pPage->GetDlgItem(IDC_PAGE_SECOND)->SetFocus();
    DialogPtr<> pOther = CreateShown(IDD_FIXED);
    ASSERT_TRUE(pOther);
    pOther->GetDlgItem(IDOK)->SetFocus();
    ASSERT_NE(FocusName(), "page second");
    m_pOuter->SetFocus();
    EXPECT_EQ(FocusName(), "page second");
}

// A focus move made while a window of the thread is being moved is not the user's: the dialog keeps the
// control it remembered before the move.
TEST_F(TabWalkTest, FocusMovedInAMoveLoopIsNotRemembered)
{
    m_pPage->GetDlgItem(IDC_PAGE_SECOND)->SetFocus();
    DialogPtr<> pOther = CreateShown(IDD_FIXED);
    ASSERT_TRUE(pOther);
    static HWND s_hMoved, s_hFirst, s_hOther;
    static bool s_bInLoop;
    s_hMoved = pOther->m_hWnd;
    s_hFirst = m_pPage->GetDlgItem(IDC_PAGE_FIRST)->m_hWnd;
    s_hOther = pOther->GetDlgItem(IDOK)->m_hWnd;
    s_bInLoop = false;
    // Runs once inside the move loop: the focus visits the page and leaves it, then the loop ends.
    const auto InLoop = [](HWND, UINT, UINT_PTR nId, DWORD) {
        ::KillTimer(nullptr, nId);
        GUITHREADINFO info = {sizeof(info)};
        s_bInLoop = ::GetGUIThreadInfo(::GetCurrentThreadId(), &info) && (info.flags & GUI_INMOVESIZE) != 0;
        ::SetFocus(s_hFirst);
        ::SetFocus(s_hOther);
        ::PostMessage(s_hMoved, WM_KEYDOWN, VK_ESCAPE, 0x00010001);
    };
    ::SetTimer(nullptr, 0, 10, InLoop);
    pOther->SendMessage(WM_SYSCOMMAND, SC_MOVE, 0);
    ASSERT_TRUE(s_bInLoop) << "the timer ran inside the move loop";
    ASSERT_NE(FocusName(), "page first");
    m_pOuter->SetFocus();
    EXPECT_EQ(FocusName(), "page second");
}

// Between its own WM_ENTERSIZEMOVE and WM_EXITSIZEMOVE, whoever runs the loop, the dialog remembers no
// focus move either.
TEST_F(TabWalkTest, FocusMovedBetweenTheDialogsOwnEnterAndExitSizeMoveIsNotRemembered)
{
    m_pPage->GetDlgItem(IDC_PAGE_SECOND)->SetFocus();
    DialogPtr<> pOther = CreateShown(IDD_FIXED);
    ASSERT_TRUE(pOther);
    m_pOuter->SendMessage(WM_ENTERSIZEMOVE);
    m_pPage->GetDlgItem(IDC_PAGE_FIRST)->SetFocus();
    pOther->GetDlgItem(IDOK)->SetFocus();
    m_pOuter->SendMessage(WM_EXITSIZEMOVE);
    m_pOuter->SetFocus();
    EXPECT_EQ(FocusName(), "page second");
    // After the loop, moves are remembered again.
    m_pPage->GetDlgItem(IDC_PAGE_FIRST)->SetFocus();
    pOther->GetDlgItem(IDOK)->SetFocus();
    m_pOuter->SetFocus();
    EXPECT_EQ(FocusName(), "page first");
}

// The walk itself, for a tree that has a disabled control and a hidden page.
TEST_F(TabWalkTest, FindNextTabStopSkipsDisabledAndHidden)
{
    const HWND hOuter = m_pOuter->m_hWnd;
    const HWND hFirst = ::GetDlgItem(hOuter, IDC_FIRST);
    ::EnableWindow(::GetDlgItem(m_pPage->m_hWnd, IDC_PAGE_FIRST), FALSE);
    EXPECT_EQ(CVzResizableDialog::stat_FindNextTabStop(hOuter, hOuter, hFirst, false),
              ::GetDlgItem(m_pPage->m_hWnd, IDC_PAGE_SECOND));
    m_pPage->ShowWindow(SW_HIDE);
    EXPECT_EQ(CVzResizableDialog::stat_FindNextTabStop(hOuter, hOuter, hFirst, false),
              ::GetDlgItem(hOuter, IDC_LAST));
    EXPECT_EQ(CVzResizableDialog::stat_FindNextTabStop(hOuter, hOuter, NULL, true),
              ::GetDlgItem(hOuter, IDC_LAST));
    EXPECT_EQ(CVzResizableDialog::stat_FindNextTabStop(hOuter, hOuter, ::GetDesktopWindow(), false), nullptr)
        << "a window outside the tree";
}

} // namespace
