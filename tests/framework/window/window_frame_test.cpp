// Frames: loading from one resource id, routing view -> frame -> application, menu command updates,
// accelerators, status prompts, idle updates and the bar layout of RecalcLayout.
#include "framework/include/afxwin.h"
#include "framework/include/afxpriv.h"

#include <gtest/gtest.h>

#include "tests/framework/window/WindowTestApp.h"
#include "tests/support/WindowTestHarness.h"
#include "tests/framework/window/WindowTestResources.h"

namespace {

// Loads a real frame with a view, sends it messages and checks who handled them and where the
// child windows ended up. The view, the frame and the application count their handler calls, so a
// test sends one command and reads the counters to see its route. CStripBar takes part in layout
// by answering WM_SIZEPARENT and counts the idle updates that reach it. FrameTest builds a new
// frame for each test and destroys it through its handle, since frame and view delete themselves
// with their windows. Only the idle test makes the frame the application's main window.
class CTestView : public CView
{
    DECLARE_DYNCREATE(CTestView)
public:
    int m_nViewCommands = 0;
    int m_nSharedCommands = 0;
    int m_nPassCommands = 0;

    void OnDraw(CDC* pDC) override
    {
        CRect rect;
        GetClientRect(rect);
        pDC->FillSolidRect(rect, RGB(0, 0, 255));
    }

protected:
    afx_msg void OnViewCommand() { m_nViewCommands++; }
    afx_msg void OnSharedCommand() { m_nSharedCommands++; }
    afx_msg BOOL OnPassCommand(UINT)
    {
        m_nPassCommands++;
        return FALSE; // let the frame have it too
    }
    DECLARE_MESSAGE_MAP()
};

IMPLEMENT_DYNCREATE(CTestView, CView)

BEGIN_MESSAGE_MAP(CTestView, CView)
ON_COMMAND(ID_VIEW_CMD, OnViewCommand)
ON_COMMAND(ID_SHARED_CMD, OnSharedCommand)
ON_COMMAND_EX(ID_PASS_CMD, OnPassCommand)
END_MESSAGE_MAP()

// A bar that takes a fixed strip of the frame's client area from the top or the bottom.
class CStripBar : public CWnd
{
public:
    CStripBar(int nHeight, bool bTop) : m_nHeight(nHeight), m_bTop(bTop) {}

protected:
    // The parent passes one layout record from bar to bar. Each bar cuts its strip from the
    // rectangle and leaves the remainder for the next: a height of 100 becomes 20 to 100 after a
    // top bar of 20, then 20 to 70 after a bottom bar of 30.
    afx_msg LRESULT OnSizeParent(WPARAM, LPARAM lParam)
    {
        AFX_SIZEPARENTPARAMS* pLayout = reinterpret_cast<AFX_SIZEPARENTPARAMS*>(lParam);
        // Copied before the shared rectangle shrinks, so the strip keeps the full width and starts
        // at the edge that was still free.
        CRect rect(pLayout->rect);
        if (m_bTop) {
            rect.bottom = rect.top + m_nHeight;
            pLayout->rect.top += m_nHeight;
        } else {
            rect.top = rect.bottom - m_nHeight;
            pLayout->rect.bottom -= m_nHeight;
        }
        pLayout->sizeTotal.cy += m_nHeight;
        // Goes through the layout record instead of moving the window directly, so that a query,
        // which carries no deferred move, leaves the bar where it is.
        AfxRepositionWindow(pLayout, m_hWnd, rect);
        return 0;
    }
    afx_msg LRESULT OnIdleUpdate(WPARAM, LPARAM)
    {
        m_nIdleUpdates++;
        return 0;
    }
    DECLARE_MESSAGE_MAP()

public:
    int m_nIdleUpdates = 0;

private:
    int m_nHeight;
    bool m_bTop;
};

BEGIN_MESSAGE_MAP(CStripBar, CWnd)
ON_MESSAGE(WM_SIZEPARENT, OnSizeParent)
ON_MESSAGE(WM_IDLEUPDATECMDUI, OnIdleUpdate)
END_MESSAGE_MAP()

class CTestFrame : public CFrameWnd
{
public:
    int m_nFrameCommands = 0;
    int m_nSharedCommands = 0;
    int m_nPassCommands = 0;
    // Stays at zero although a handler is mapped, because OnUpdateDisabled has the command dropped
    // before it gets that far.
    int m_nDisabledCommands = 0;
    int m_nCheckedCommands = 0;

protected:
    afx_msg void OnFrameCommand() { m_nFrameCommands++; }
    afx_msg void OnSharedCommand() { m_nSharedCommands++; }
    afx_msg void OnPassCommand() { m_nPassCommands++; }
    afx_msg void OnDisabledCommand() { m_nDisabledCommands++; }
    afx_msg void OnCheckedCommand() { m_nCheckedCommands++; }
    // Sets only the check mark. The item still ends up enabled, because the framework finds a
    // command handler for the id when the update handler leaves the enabled state alone.
    afx_msg void OnUpdateChecked(CCmdUI* pCmdUI) { pCmdUI->SetCheck(1); }
    afx_msg void OnUpdateDisabled(CCmdUI* pCmdUI) { pCmdUI->Enable(FALSE); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CTestFrame, CFrameWnd)
ON_COMMAND(ID_FRAME_CMD, OnFrameCommand)
ON_COMMAND(ID_SHARED_CMD, OnSharedCommand)
ON_COMMAND(ID_PASS_CMD, OnPassCommand)
ON_COMMAND(ID_DISABLED_CMD, OnDisabledCommand)
ON_COMMAND(ID_CHECKED_CMD, OnCheckedCommand)
ON_UPDATE_COMMAND_UI(ID_CHECKED_CMD, OnUpdateChecked)
ON_UPDATE_COMMAND_UI(ID_DISABLED_CMD, OnUpdateDisabled)
END_MESSAGE_MAP()

class FrameTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The application object outlives the single test, so its counter has to be reset here;
        // the frame and the view start with fresh ones.
        TheTestApp().m_nAppCommands = 0;
        // On the heap because the frame deletes itself when its window is destroyed; the fixture
        // must not delete it.
        m_pFrame = new CTestFrame;
        CCreateContext context;
        // Names the class from which frame creation makes the view. The context is needed only
        // during LoadFrame, so a local is enough.
        context.m_pNewViewClass = RUNTIME_CLASS(CTestView);
        ASSERT_TRUE(m_pFrame->LoadFrame(IDR_TESTFRAME, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE, NULL, &context));
        // Kept apart from m_pFrame because TearDown still needs the handle after the frame object
        // has deleted itself.
        m_hWndFrame = m_pFrame->m_hWnd;
        m_pView = static_cast<CTestView*>(m_pFrame->GetDescendantWindow(AFX_IDW_PANE_FIRST, TRUE));
        ASSERT_NE(m_pView, nullptr);
        ASSERT_TRUE(m_pView->IsKindOf(RUNTIME_CLASS(CTestView)));
        // Command routing asks the active view first. Without this call the view's counters would
        // stay at zero and the frame would take the shared command.
        m_pFrame->SetActiveView(m_pView, FALSE);
        m_pFrame->SetWindowPos(NULL, 0, 0, 400, 300, SWP_NOZORDER | SWP_NOACTIVATE);
    }
    void TearDown() override
    {
        // Cleared before the window goes, since MFC posts a quit message when a thread's main
        // window is destroyed, and that would disturb the pumping of later tests.
        TheTestApp().m_pMainWnd = NULL;
        if (::IsWindow(m_hWndFrame))
            ::DestroyWindow(m_hWndFrame); // the frame and its view delete themselves
        EXPECT_EQ(CWnd::FromHandlePermanent(m_hWndFrame), nullptr);
        // Drains what the destroyed windows left in the queue, so the next test starts with none
        // of it.
        WindowTest::PumpUntilIdle();
    }

    CTestFrame* m_pFrame = nullptr;
    CTestView* m_pView = nullptr;
    HWND m_hWndFrame = NULL;
};

TEST_F(FrameTest, LoadFrameTakesTitleMenuAndAcceleratorsFromOneId)
{
    CString strTitle;
    m_pFrame->GetWindowText(strTitle);
    EXPECT_EQ(strTitle, _T("Test Frame"));
    CMenu* pMenu = m_pFrame->GetMenu();
    ASSERT_NE(pMenu, nullptr);
    ASSERT_NE(pMenu->GetSubMenu(0), nullptr);
    EXPECT_EQ(pMenu->GetSubMenu(0)->GetMenuItemID(0), UINT(ID_VIEW_CMD));
    EXPECT_NE(m_pFrame->GetDefaultAccelerator(), nullptr);
}

TEST_F(FrameTest, CommandsRouteViewThenFrameThenApplication)
{
    struct RouteCase
    {
        const char* pszName;
        UINT nID;
        int nView, nViewShared, nViewPass, nFrame, nFrameShared, nFramePass, nApp;
    };
    // The numbers follow the order of the members above. The shared command counts 1 in the view
    // and 0 in the frame, because a plain handler ends the route; the pass command counts 1 in
    // both, because the view's handler returns FALSE.
    const RouteCase cases[] = {
        {"view only", ID_VIEW_CMD, 1, 0, 0, 0, 0, 0, 0},
        {"frame only", ID_FRAME_CMD, 0, 0, 0, 1, 0, 0, 0},
        {"application only", ID_APP_CMD, 0, 0, 0, 0, 0, 0, 1},
        {"view before frame", ID_SHARED_CMD, 0, 1, 0, 0, 0, 0, 0},
        {"view passes on", ID_PASS_CMD, 0, 0, 1, 0, 0, 1, 0},
        {"nobody", ID_NOHANDLER_CMD, 0, 0, 0, 0, 0, 0, 0},
    };
    for (const RouteCase& row : cases) {
        // Reset for each row, so the expected numbers are those of one command and not a running
        // total.
        m_pView->m_nViewCommands = m_pView->m_nSharedCommands = m_pView->m_nPassCommands = 0;
        m_pFrame->m_nFrameCommands = m_pFrame->m_nSharedCommands = m_pFrame->m_nPassCommands = 0;
        TheTestApp().m_nAppCommands = 0;
        // Sent to the frame, not the view: the frame has to offer the command to its active view
        // by itself. A zero lParam means that no control sent it.
        m_pFrame->SendMessage(WM_COMMAND, MAKEWPARAM(row.nID, 0), 0);
        EXPECT_EQ(m_pView->m_nViewCommands, row.nView) << row.pszName;
        EXPECT_EQ(m_pView->m_nSharedCommands, row.nViewShared) << row.pszName;
        EXPECT_EQ(m_pView->m_nPassCommands, row.nViewPass) << row.pszName;
        EXPECT_EQ(m_pFrame->m_nFrameCommands, row.nFrame) << row.pszName;
        EXPECT_EQ(m_pFrame->m_nSharedCommands, row.nFrameShared) << row.pszName;
        EXPECT_EQ(m_pFrame->m_nPassCommands, row.nFramePass) << row.pszName;
        EXPECT_EQ(TheTestApp().m_nAppCommands, row.nApp) << row.pszName;
    }
}

TEST_F(FrameTest, MenuUpdateEnablesHandledChecksAndDisables)
{
    CMenu* pPopup = m_pFrame->GetMenu()->GetSubMenu(0);
    // The FALSE in the high word says that this is not the system menu, whose items the frame
    // would leave alone.
    m_pFrame->SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(pPopup->m_hMenu), MAKELPARAM(0, FALSE));
    struct StateCase
    {
        UINT nID;
        bool bGrayed;
        bool bChecked;
    };
    // The checked command has a handler and stays enabled. The last id has neither a command
    // handler nor an update handler, so it is grayed automatically.
    const StateCase cases[] = {
        {ID_VIEW_CMD, false, false},   {ID_FRAME_CMD, false, false},   {ID_APP_CMD, false, false},
        {ID_CHECKED_CMD, false, true}, {ID_DISABLED_CMD, true, false}, {ID_NOHANDLER_CMD, true, false},
    };
    for (const StateCase& row : cases) {
        const UINT nState = pPopup->GetMenuState(row.nID, MF_BYCOMMAND);
        EXPECT_EQ((nState & MF_GRAYED) != 0, row.bGrayed) << row.nID;
        EXPECT_EQ((nState & MF_CHECKED) != 0, row.bChecked) << row.nID;
    }
    // A menu command disabled by its update handler is not run even when it arrives.
    m_pFrame->SendMessage(WM_COMMAND, MAKEWPARAM(ID_DISABLED_CMD, 0), 0);
    EXPECT_EQ(m_pFrame->m_nDisabledCommands, 0);
}

TEST_F(FrameTest, AcceleratorIsTranslatedBeforeDispatch)
{
    // Posted to the view although the table belongs to the frame, so translation has to climb from
    // the view to its parent. It must go through the queue, as a sent message skips translation.
    // In 0x00400001 the low word is a repeat count of 1 and bits 16 to 23 hold the scan code 0x40.
    m_pView->PostMessage(WM_KEYDOWN, VK_F6, 0x00400001);
    WindowTest::PumpUntilIdle();
    EXPECT_EQ(m_pFrame->m_nFrameCommands, 1);
}

TEST_F(FrameTest, StatusPromptsGoToTheMessageBar)
{
    // Any child window with the status bar's id serves as the message bar here, since the prompt
    // arrives as window text.
    CStatic* pStatus = new CStatic;
    ASSERT_TRUE(pStatus->Create(_T(""), WS_CHILD, CRect(0, 0, 10, 10), m_pFrame, AFX_IDW_STATUS_BAR));
    CString strText;

    m_pFrame->SetMessageText(ID_FRAME_CMD);
    pStatus->GetWindowText(strText);
    EXPECT_EQ(strText, _T("Runs the frame command"));

    // Menu tracking sets the prompt when the menu loop idles.
    m_pFrame->SetMessageText(_T("other"));
    // The text reads "other" at this point, so finding the command's prompt afterwards shows that
    // these two messages put it there. The first only notes the selected id, the second displays
    // its prompt.
    m_pFrame->SendMessage(WM_MENUSELECT, MAKEWPARAM(ID_FRAME_CMD, MF_STRING), 0);
    m_pFrame->SendMessage(WM_ENTERIDLE, MSGF_MENU, 0);
    pStatus->GetWindowText(strText);
    EXPECT_EQ(strText, _T("Runs the frame command"));

    // An application without an idle prompt of its own gets the framework's.
    m_pFrame->SetMessageText(AFX_IDS_IDLEMESSAGE);
    pStatus->GetWindowText(strText);
    EXPECT_EQ(strText, _T("Ready"));
    pStatus->DestroyWindow();
    // A CStatic does not delete itself with its window, unlike the frame and the view, so the test
    // frees it.
    delete pStatus;
}

TEST_F(FrameTest, RecalcLayoutStacksTwoBarsAroundTheView)
{
    // Different heights, so that a mix-up of top and bottom would show in the rectangles.
    CStripBar topBar(20, true), bottomBar(30, false);
    ASSERT_TRUE(
        topBar.Create(NULL, NULL, WS_VISIBLE, CRect(0, 0, 1, 1), m_pFrame, AFX_IDW_CONTROLBAR_FIRST + 10));
    ASSERT_TRUE(
        bottomBar.Create(NULL, NULL, WS_VISIBLE, CRect(0, 0, 1, 1), m_pFrame, AFX_IDW_CONTROLBAR_FIRST + 11));
    m_pFrame->RecalcLayout();

    CRect rectClient, rectTop, rectBottom, rectView;
    m_pFrame->GetClientRect(rectClient);
    topBar.GetWindowRect(rectTop);
    bottomBar.GetWindowRect(rectBottom);
    m_pView->GetWindowRect(rectView);
    // GetWindowRect answers in screen coordinates; the expected values are relative to the frame's
    // client area.
    m_pFrame->ScreenToClient(rectTop);
    m_pFrame->ScreenToClient(rectBottom);
    m_pFrame->ScreenToClient(rectView);
    EXPECT_EQ(rectTop, CRect(0, 0, rectClient.right, 20));
    EXPECT_EQ(rectBottom, CRect(0, rectClient.bottom - 30, rectClient.right, rectClient.bottom));
    EXPECT_EQ(rectView, CRect(0, 20, rectClient.right, rectClient.bottom - 30));

    // A query moves nothing and reports what is left.
    CRect rectLeft;
    // The rectangle passed in takes the place of the client area: of the height 100 the top bar
    // claims 20 and the bottom bar 30, which leaves 20 to 70.
    m_pFrame->RepositionBars(0, 0xFFFF, AFX_IDW_PANE_FIRST, CWnd::reposQuery, rectLeft,
                             CRect(0, 0, 200, 100));
    EXPECT_EQ(rectLeft, CRect(0, 20, 200, 70));
    topBar.GetWindowRect(rectTop);
    m_pFrame->ScreenToClient(rectTop);
    // Still the client width and not the 200 of the query, so the bar was not moved.
    EXPECT_EQ(rectTop.Width(), rectClient.right);
    topBar.DestroyWindow();
    bottomBar.DestroyWindow();
}

TEST_F(FrameTest, OneBarAndALeftOverChildThatIsNoWindowObject)
{
    // A parent of its own: a plain child window as the left-over, with no bar and then with one.
    CWnd parent;
    ASSERT_TRUE(parent.Create(NULL, NULL, WS_CHILD | WS_VISIBLE, CRect(0, 0, 200, 100), m_pFrame, 1));
    // Made by plain Win32, so no permanent window object belongs to it. For a child window the
    // menu argument carries the id, and this id marks it as the left-over that gets the remaining
    // space.
    const HWND hWndPlain = ::CreateWindowW(L"STATIC", L"", WS_CHILD | WS_VISIBLE, 0, 0, 1, 1, parent.m_hWnd,
                                           reinterpret_cast<HMENU>(UINT_PTR(AFX_IDW_PANE_FIRST)), NULL, NULL);
    ASSERT_NE(hWndPlain, nullptr);
    auto rectOf = [&](HWND hWnd) {
        CRect rect;
        ::GetWindowRect(hWnd, rect);
        parent.ScreenToClient(rect);
        return rect;
    };
    parent.RepositionBars(0, 0xFFFF, AFX_IDW_PANE_FIRST);
    EXPECT_EQ(rectOf(hWndPlain), CRect(0, 0, 200, 100));

    CStripBar bar(25, false);
    ASSERT_TRUE(
        bar.Create(NULL, NULL, WS_VISIBLE, CRect(0, 0, 1, 1), &parent, AFX_IDW_CONTROLBAR_FIRST + 13));
    // The bottom bar takes 75 to 100 and the plain child shrinks from 100 to 75 in height.
    parent.RepositionBars(0, 0xFFFF, AFX_IDW_PANE_FIRST);
    EXPECT_EQ(rectOf(bar.m_hWnd), CRect(0, 75, 200, 100));
    EXPECT_EQ(rectOf(hWndPlain), CRect(0, 0, 200, 75));
    bar.DestroyWindow();
    parent.DestroyWindow();
}

TEST_F(FrameTest, IdleUpdateReachesTheMainWindowsDescendants)
{
    CStripBar bar(10, true);
    ASSERT_TRUE(
        bar.Create(NULL, NULL, WS_VISIBLE, CRect(0, 0, 1, 1), m_pFrame, AFX_IDW_CONTROLBAR_FIRST + 12));
    // Idle updates are sent only while the main window is visible; on a hidden frame the bar's
    // count would stay at zero.
    m_pFrame->ShowWindow(SW_SHOWNOACTIVATE);
    TheTestApp().m_pMainWnd = m_pFrame;
    // A true answer asks for another idle call, which is the one made below with count 1.
    EXPECT_TRUE(TheTestApp().OnIdle(0));
    EXPECT_EQ(bar.m_nIdleUpdates, 1);
    // The second idle call sweeps the temporary objects and ends the idle work.
    EXPECT_FALSE(TheTestApp().OnIdle(1));
    TheTestApp().m_pMainWnd = NULL;
    bar.DestroyWindow();
}

TEST_F(FrameTest, ViewPaintsThroughOnDraw)
{
    m_pFrame->RecalcLayout();
    WindowTest::CCapture capture;
    ASSERT_TRUE(WindowTest::CaptureWindow(m_pView->m_hWnd, capture, TRUE));
    // The centre pixel keeps clear of any border the view may have.
    EXPECT_EQ(capture.Pixel(capture.nWidth / 2, capture.nHeight / 2), RGB(0, 0, 255));
}

} // namespace
