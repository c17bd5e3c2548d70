// The sample frame's commands and life: menu commands and accelerators reaching the frame, update
// handlers greying and checking menu items, the bar list, bar children's commands going to the
// owner, the layout guard and idle flags, ID_APP_EXIT closing the frame, and the frame deleting
// itself after its window is destroyed.
#include "tests/framework/frame/SampleFrameFixture.h"

namespace {

TEST_F(SampleFrameTest, LoadFrameTakesTitleMenuIconAndAccelerators)
{
    CString strTitle;
    m_pFrame->GetWindowText(strTitle);
    EXPECT_EQ(strTitle, _T("Sample Frame"));
    ASSERT_NE(m_pFrame->GetMenu(), nullptr);
    // UpdateHandlersGreyAndCheckMenuItems also depends on this menu order: exit in the first
    // popup, the sample commands in the second.
    EXPECT_EQ(m_pFrame->GetMenu()->GetSubMenu(0)->GetMenuItemID(0), UINT(ID_APP_EXIT));
    EXPECT_NE(m_pFrame->GetDefaultAccelerator(), nullptr);
    EXPECT_NE(::GetClassLongPtr(m_hWndFrame, GCLP_HICON), 0);
}

TEST_F(SampleFrameTest, MenuCommandsAndAcceleratorsReachTheFrame)
{
    m_pFrame->SendMessage(WM_COMMAND, MAKEWPARAM(ID_SAMPLE_CMD, 0), 0);
    EXPECT_EQ(m_pFrame->m_nSampleCommands, 1);
    // Posted, not sent: accelerators are translated in the message loop, which a sent message
    // bypasses. The last argument holds a repeat count of 1 and the key's scan code, 0x41.
    m_pFrame->PostMessage(WM_KEYDOWN, VK_F7, 0x00410001);
    WindowTest::PumpUntilIdle();
    EXPECT_EQ(m_pFrame->m_nSampleCommands, 2);
    // A command nobody handles goes nowhere.
    m_pFrame->SendMessage(WM_COMMAND, MAKEWPARAM(ID_SAMPLE_NOHANDLER, 0), 0);
    EXPECT_EQ(m_pFrame->m_nSampleCommands, 2);
}

TEST_F(SampleFrameTest, UpdateHandlersGreyAndCheckMenuItems)
{
    CMenu* pPopup = m_pFrame->GetMenu()->GetSubMenu(1);
    // Sent by hand in place of opening the menu, since this message is what runs the update
    // handlers. The low word is the popup's position, and FALSE says that it isn't the window
    // menu.
    m_pFrame->SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(pPopup->m_hMenu), MAKELPARAM(1, FALSE));
    // The expected state of one item after the update pass.
    struct ItemCase
    {
        UINT nID;
        bool bGrayed;
        bool bChecked;
    };
    // ID_SAMPLE_CMD has a handler but no update handler and stays enabled. ID_SAMPLE_DISABLED is
    // greyed by its update handler, ID_SAMPLE_NOHANDLER because nothing handles it.
    const ItemCase cases[] = {
        {ID_SAMPLE_CMD, false, false},
        {ID_SAMPLE_CHECKED, false, true},
        {ID_SAMPLE_DISABLED, true, false},
        {ID_SAMPLE_NOHANDLER, true, false},
    };
    for (const ItemCase& row : cases) {
        const UINT nState = pPopup->GetMenuState(row.nID, MF_BYCOMMAND);
        EXPECT_EQ((nState & MF_GRAYED) != 0, row.bGrayed) << row.nID;
        EXPECT_EQ((nState & MF_CHECKED) != 0, row.bChecked) << row.nID;
    }
    // The application's own command counts as handled.
    CMenu* pFile = m_pFrame->GetMenu()->GetSubMenu(0);
    // The frame's own map has no entry for ID_APP_EXIT, so the item stays enabled only if the
    // search for a handler goes on to the application.
    m_pFrame->SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(pFile->m_hMenu), MAKELPARAM(0, FALSE));
    EXPECT_EQ(pFile->GetMenuState(ID_APP_EXIT, MF_BYCOMMAND) & MF_GRAYED, 0u);
}

TEST_F(SampleFrameTest, BarsJoinAndLeaveTheFramesList)
{
    EXPECT_EQ(m_pFrame->m_listControlBars.GetCount(), 2);
    EXPECT_EQ(m_pFrame->GetControlBar(AFX_IDW_TOOLBAR), &m_pFrame->m_wndFixedBar);
    EXPECT_EQ(m_pFrame->GetControlBar(AFX_IDW_STATUS_BAR), &m_pFrame->m_wndStatusBar);
    EXPECT_EQ(m_pFrame->GetControlBar(AFX_IDW_DOCKBAR_TOP), nullptr);
    // Bars made without docking: the frame is their dock site, they have no dock bar.
    EXPECT_EQ(m_pFrame->m_wndFixedBar.m_pDockSite, m_pFrame);
    EXPECT_EQ(m_pFrame->m_wndFixedBar.m_pDockBar, nullptr);
    EXPECT_FALSE(m_pFrame->m_wndFixedBar.IsFloating());
    EXPECT_EQ(m_pFrame->m_wndFixedBar.GetDockingFrame(), m_pFrame);

    // Destroys the window only. The bar is a member of the frame, so the object remains and its
    // cleared dock site can be checked.
    m_pFrame->m_wndFixedBar.DestroyWindow();
    EXPECT_EQ(m_pFrame->m_listControlBars.GetCount(), 1);
    EXPECT_EQ(m_pFrame->GetControlBar(AFX_IDW_TOOLBAR), nullptr);
    EXPECT_EQ(m_pFrame->m_wndFixedBar.m_pDockSite, nullptr);
    // The frame lays out without it.
    m_pFrame->RecalcLayout();
    // The splitter started below the 28-pixel bar and now moves up to the frame's top edge.
    EXPECT_EQ(RectInParent(m_pFrame->m_wndSplitter.m_hWnd).top, 0);
}

// A bar that counts its objects.
class CCountedBar : public CControlBar
{
public:
    CCountedBar() { s_nLive++; }
    ~CCountedBar() override { s_nLive--; }
    // CControlBar leaves this method to its derived classes; the counting needs no idle update, so
    // the body is empty.
    void OnUpdateCmdUI(CFrameWnd*, BOOL) override {}
    static int s_nLive;
};
int CCountedBar::s_nLive = 0;

TEST_F(SampleFrameTest, AutoDeleteBarsGoWithTheirWindows)
{
    // One way for a bar's window to end, and how many bar objects should remain after it.
    struct DeleteCase
    {
        const char* pszName;
        BOOL bAutoDelete;
        BOOL bDestroyFrame; // the bar's window goes with its frame
        int nLiveAfter;
    };
    const DeleteCase cases[] = {
        {"auto-delete, window destroyed", TRUE, FALSE, 0},
        {"kept, window destroyed", FALSE, FALSE, 1},
        {"auto-delete, frame destroyed", TRUE, TRUE, 0},
    };
    // The row that destroys the frame must stay last, because m_pFrame is no longer valid after
    // it.
    for (const DeleteCase& row : cases) {
        CCountedBar* pBar = new CCountedBar;
        pBar->m_bAutoDelete = row.bAutoDelete;
        // Set directly because the Create called below is the plain window creation, which knows
        // nothing of bar styles.
        pBar->m_dwStyle = CBRS_TOP;
        ASSERT_TRUE(pBar->Create(NULL, NULL, WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), m_pFrame,
                                 AFX_IDW_CONTROLBAR_FIRST + 50))
            << row.pszName;
        EXPECT_EQ(m_pFrame->GetControlBar(AFX_IDW_CONTROLBAR_FIRST + 50), pBar) << row.pszName;
        if (row.bDestroyFrame) {
            // The frame must not be the main window when it goes, as the end of the main window
            // also ends the application, which leaves a quit message in the queue.
            AfxGetApp()->m_pMainWnd = NULL;
            m_pFrame->DestroyWindow();
        } else {
            pBar->DestroyWindow();
            EXPECT_EQ(m_pFrame->GetControlBar(AFX_IDW_CONTROLBAR_FIRST + 50), nullptr) << row.pszName;
        }
        // pBar may already point to a deleted object, so the check reads the static count and not
        // the bar.
        EXPECT_EQ(CCountedBar::s_nLive, row.nLiveAfter) << row.pszName;
        // Only the kept bar is still alive here. Deleting it brings the count back to 0 for the
        // next row.
        if (CCountedBar::s_nLive != 0)
            delete pBar;
    }
}

TEST_F(SampleFrameTest, BarChildrensCommandsGoToTheBarThenItsOwner)
{
    CButton* pButton = new CButton;
    ASSERT_TRUE(pButton->Create(_T("Go"), WS_CHILD | WS_VISIBLE, CRect(2, 2, 40, 20),
                                &m_pFrame->m_wndFixedBar, ID_BAR_FRAME_CMD));
    // The counts are running totals, not changes per row: the second command raises only the
    // bar's, the third only the frame's, from 1 to 2.
    struct CommandCase
    {
        UINT nID;
        int nBar, nFrame;
    };
    const CommandCase cases[] = {{ID_BAR_FRAME_CMD, 0, 1}, {ID_BAR_OWN_CMD, 1, 1}, {ID_BAR_FRAME_CMD, 1, 2}};
    for (const CommandCase& row : cases) {
        // Sent to the bar because a button notifies its parent. The one button stands in as the
        // sender for both ids, since the routing goes by the id in the message.
        m_pFrame->m_wndFixedBar.SendMessage(WM_COMMAND, MAKEWPARAM(row.nID, BN_CLICKED),
                                            reinterpret_cast<LPARAM>(pButton->m_hWnd));
        EXPECT_EQ(m_pFrame->m_wndFixedBar.m_nOwnCommands, row.nBar) << row.nID;
        EXPECT_EQ(m_pFrame->m_nBarCommands, row.nFrame) << row.nID;
    }
    pButton->DestroyWindow();
    // The button is not deleted with its window, so the test deletes the object itself.
    delete pButton;
}

TEST_F(SampleFrameTest, LayoutGuardAndRawIdleFlags)
{
    const CRect rectBefore = RectInParent(m_pFrame->m_wndSplitter.m_hWnd);
    // A layout asked for while one runs is dropped.
    m_pFrame->m_bInRecalcLayout = TRUE;
    // The resize would normally lay the frame out. With the guard set the splitter keeps its old
    // rectangle, although the client area has changed.
    m_pFrame->SetWindowPos(NULL, 0, 0, 500, 350, SWP_NOZORDER | SWP_NOACTIVATE);
    EXPECT_EQ(RectInParent(m_pFrame->m_wndSplitter.m_hWnd), rectBefore);
    m_pFrame->m_bInRecalcLayout = FALSE;

    // The toolkit sets the layout and notify bits directly; the next idle update lays out.
    m_pFrame->m_nIdleFlags |= CFrameWnd::idleLayout | CFrameWnd::idleNotify;
    RunIdle();
    // Both bits must be cleared once acted on; otherwise every idle pass would lay out again.
    EXPECT_EQ(m_pFrame->m_nIdleFlags & (CFrameWnd::idleLayout | CFrameWnd::idleNotify), 0);
    CRect rectClient;
    m_pFrame->GetClientRect(rectClient);
    EXPECT_EQ(RectInParent(m_pFrame->m_wndSplitter.m_hWnd).right, rectClient.right);

    // WM_RECALCPARENT is answered with a layout.
    m_pFrame->m_bInRecalcLayout = TRUE;
    // Resized under the guard once more to leave the layout out of date, so that a correct right
    // edge below can come only from the message.
    m_pFrame->SetWindowPos(NULL, 0, 0, 620, 410, SWP_NOZORDER | SWP_NOACTIVATE);
    m_pFrame->m_bInRecalcLayout = FALSE;
    EXPECT_TRUE(m_pFrame->SendMessage(WM_RECALCPARENT));
    m_pFrame->GetClientRect(rectClient);
    EXPECT_EQ(RectInParent(m_pFrame->m_wndSplitter.m_hWnd).right, rectClient.right);
    EXPECT_FALSE(m_pFrame->m_bHelpMode);
}

TEST_F(SampleFrameTest, PreviewModeHidesTheBarsAndGivesThemBack)
{
    m_pFrame->OnSetPreviewMode(TRUE, NULL);
    EXPECT_FALSE(HasVisibleStyle(m_pFrame->m_wndFixedBar));
    EXPECT_FALSE(HasVisibleStyle(m_pFrame->m_wndStatusBar));
    // The flag marks a bar hidden by preview mode, so that leaving the mode shows it again and
    // then clears the flag.
    EXPECT_TRUE(m_pFrame->m_wndFixedBar.m_nStateFlags & CControlBar::tempHide);
    m_pFrame->OnSetPreviewMode(FALSE, NULL);
    EXPECT_TRUE(HasVisibleStyle(m_pFrame->m_wndFixedBar));
    EXPECT_TRUE(HasVisibleStyle(m_pFrame->m_wndStatusBar));
    EXPECT_EQ(m_pFrame->m_wndFixedBar.m_nStateFlags & CControlBar::tempHide, 0u);
    // The splitter starts below the bar again, at 28, so leaving preview also laid out the frame.
    EXPECT_EQ(RectInParent(m_pFrame->m_wndSplitter.m_hWnd).top, CSampleBar::kHeight);
}

TEST_F(SampleFrameTest, AppExitClosesTheFrameWhichDeletesItself)
{
    ASSERT_EQ(CSampleFrame::s_nLiveFrames, 1);
    // The message is sent, so the frame is already gone when the call returns. m_pFrame is
    // dangling from here on, and the checks use the saved window handle and the static count
    // instead.
    m_pFrame->SendMessage(WM_COMMAND, MAKEWPARAM(ID_APP_EXIT, 0), 0);
    EXPECT_FALSE(::IsWindow(m_hWndFrame));
    EXPECT_EQ(CSampleFrame::s_nLiveFrames, 0);
    EXPECT_EQ(CWnd::FromHandlePermanent(m_hWndFrame), nullptr);
    EXPECT_EQ(AfxGetApp()->m_pMainWnd, nullptr);
    // The main window's end ends the application.
    MSG msg;
    // PM_REMOVE also takes the quit message out of the queue, where it would otherwise reach the
    // message pump of a later test.
    EXPECT_TRUE(::PeekMessage(&msg, NULL, WM_QUIT, WM_QUIT, PM_REMOVE));
}

} // namespace
