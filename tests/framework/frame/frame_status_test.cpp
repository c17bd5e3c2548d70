// The sample frame's status bar: its pane records, the button kept inside the link pane, the frame's
// prompts in pane 0, pane updates at idle time, deferred pane texts, indicators and the size grip.
#include "tests/framework/frame/SampleFrameFixture.h"

namespace {

// The text the control itself shows in a part.
CString ControlText(CStatusBar& bar, int nIndex)
{
    // Can differ from the text in the pane record: a disabled pane shows none, and a deferred text
    // has not arrived yet. The tests therefore compare both.
    return bar.GetStatusBarCtrl().GetText(nIndex);
}

TEST_F(SampleFrameTest, StatusPanesAreTheFramesRecords)
{
    CStatusBar& bar = m_pFrame->m_wndStatusBar;
    // Stops the test on a wrong count, since the loop below indexes the raw records up to 2.
    ASSERT_EQ(bar.m_nCount, 3);
    // The toolkit reads and writes the records directly.
    const AFX_STATUSPANE* pPanes = static_cast<const AFX_STATUSPANE*>(bar.m_pData);
    struct PaneCase
    {
        UINT nID;
        UINT nStyle;
        int cxText;
        const TCHAR* pszText;
    };
    // Widths are for the text alone, without borders. The first pane's is the default of a quarter
    // of the screen width, which stretching does not change in the record.
    const PaneCase cases[] = {
        {ID_SEPARATOR, SBPS_STRETCH | SBPS_NOBORDERS, ::GetSystemMetrics(SM_CXSCREEN) / 4, _T("Ready")},
        {ID_INDICATOR_METER, SBPS_NORMAL, 240, _T("Meter: not connected")},
        {ID_INDICATOR_LINK, SBPS_NORMAL, 100, _T("Link")},
    };
    for (int i = 0; i < 3; i++) {
        const PaneCase& row = cases[i];
        EXPECT_EQ(pPanes[i].nID, row.nID) << i;
        EXPECT_EQ(pPanes[i].nStyle, row.nStyle) << i;
        EXPECT_EQ(pPanes[i].cxText, row.cxText) << i;
        EXPECT_EQ(pPanes[i].strText, row.pszText) << i;
        EXPECT_EQ(ControlText(bar, i), row.pszText) << i;
        EXPECT_EQ(bar.CommandToIndex(row.nID), i);
        UINT nID = 0, nStyle = 0;
        int cxWidth = 0;
        // The same values again through the public call, so the accessor and the raw record must
        // agree.
        bar.GetPaneInfo(i, nID, nStyle, cxWidth);
        EXPECT_EQ(nID, row.nID) << i;
        EXPECT_EQ(cxWidth, row.cxText) << i;
    }
    EXPECT_EQ(bar.CommandToIndex(12345), -1);
    // Index 3 is one past the last pane; the answer is an empty string.
    EXPECT_EQ(bar.GetPaneText(3), CString());
}

TEST_F(SampleFrameTest, MeterButtonStaysInsideItsPane)
{
    CSampleStatusBar& bar = m_pFrame->m_wndStatusBar;
    const int cxEdge = ::GetSystemMetrics(SM_CXEDGE);
    // What a pane's rectangle adds to its text width. With an edge of 2 this is 6, so the
    // 100-pixel pane measures 106.
    const int cxPaneBorder = 3 * cxEdge;
    int cxStretchLast = -1;
    int cxFrameLast = -1;
    // The prompt pane stretches over what the others leave; at 640 they do not fit and it keeps its
    // own width.
    const int widths[] = {640, 800, 1000, 860, 760};
    // Growing and shrinking widths are mixed, so the button has to follow its pane both ways.
    for (int cxFrame : widths) {
        m_pFrame->SetWindowPos(NULL, 0, 0, cxFrame, 400, SWP_NOZORDER | SWP_NOACTIVATE);
        CRect rectPane;
        bar.GetItemRect(2, rectPane);
        CRect rectExpected(rectPane);
        // The button leaves one edge free on all sides, so it does not cover the pane's border.
        rectExpected.DeflateRect(cxEdge, cxEdge);
        EXPECT_EQ(RectInParent(bar.m_wndMeterButton.m_hWnd), rectExpected) << cxFrame;
        // The fixed panes keep their widths; the prompt pane takes what the frame gains or loses.
        CRect rectMeter;
        bar.GetItemRect(1, rectMeter);
        EXPECT_EQ(rectMeter.Width(), 240 + cxPaneBorder) << cxFrame;
        EXPECT_EQ(rectPane.Width(), 100 + cxPaneBorder) << cxFrame;
        CRect rectStretch;
        bar.GetItemRect(0, rectStretch);
        // Compares only when the previous width was above 640. That skips the first pass and the
        // step from 640 to 800, where the prompt pane had not been stretching. From 800 to 1000 it
        // must gain 200, from 860 to 760 lose 100.
        if (cxFrameLast > 640) {
            EXPECT_EQ(rectStretch.Width() - cxStretchLast, cxFrame - cxFrameLast) << cxFrame;
        }
        cxStretchLast = rectStretch.Width();
        cxFrameLast = cxFrame;
    }
}

TEST_F(SampleFrameTest, PromptsGoToPaneZeroAndBackToTheIdlePrompt)
{
    CStatusBar& bar = m_pFrame->m_wndStatusBar;
    struct PromptCase
    {
        const char* pszName;
        UINT nMessage;
        WPARAM wParam;
        LPARAM lParam;
        const TCHAR* pszPane0;
    };
    const TCHAR szOwn[] = _T("Own text");
    // The order of the rows matters, as each starts from the text the last one left. Selecting a
    // menu item only remembers its prompt, so the pane stays empty from the row before; the prompt
    // appears when the menu loop idles. Flags of 0xFFFF with no menu mean the menu has closed,
    // which brings the idle prompt back.
    const PromptCase cases[] = {
        {"command prompt", WM_SETMESSAGESTRING, ID_SAMPLE_CMD, 0, _T("Runs the sample command")},
        {"idle prompt", WM_SETMESSAGESTRING, AFX_IDS_IDLEMESSAGE, 0, _T("Ready")},
        {"own text", WM_SETMESSAGESTRING, 0, reinterpret_cast<LPARAM>(szOwn), szOwn},
        {"command without a prompt", WM_SETMESSAGESTRING, ID_SAMPLE_NOHANDLER, 0, _T("")},
        {"menu item selected", WM_MENUSELECT, MAKEWPARAM(ID_SAMPLE_CMD, MF_STRING), 0, _T("")},
        {"menu loop idles", WM_ENTERIDLE, MSGF_MENU, 0, _T("Runs the sample command")},
        {"menu closed", WM_MENUSELECT, MAKEWPARAM(0, 0xFFFF), 0, _T("Ready")},
    };
    for (const PromptCase& row : cases) {
        m_pFrame->SendMessage(row.nMessage, row.wParam, row.lParam);
        EXPECT_EQ(PaneText(0), row.pszPane0) << row.pszName;
        EXPECT_EQ(ControlText(bar, 0), row.pszPane0) << row.pszName;
        CString strWindowText;
        // The bar's window text has to follow pane 0 as well.
        bar.GetWindowText(strWindowText);
        EXPECT_EQ(strWindowText, row.pszPane0) << row.pszName;
    }
}

TEST_F(SampleFrameTest, PaneUpdatesAtIdleEnableAndRetitle)
{
    CStatusBar& bar = m_pFrame->m_wndStatusBar;
    struct LinkCase
    {
        BOOL bOnline;
        const TCHAR* pszText;
        bool bDisabled;
        const TCHAR* pszShown; // a disabled pane shows no text
    };
    // Going offline and back shows that disabling only hides the text: the record holds it
    // throughout, and the control gets it again once the pane is enabled.
    const LinkCase cases[] = {
        {TRUE, _T("Online"), false, _T("Online")},
        {FALSE, _T("Offline"), true, _T("")},
        {TRUE, _T("Online"), false, _T("Online")},
    };
    for (const LinkCase& row : cases) {
        m_pFrame->m_bLinkOnline = row.bOnline;
        RunIdle();
        EXPECT_EQ(PaneText(2), row.pszText) << row.pszText;
        // The comparison turns the masked bit into a bool, to match the table.
        EXPECT_EQ((bar.GetPaneStyle(2) & SBPS_DISABLED) != 0, row.bDisabled) << row.pszText;
        EXPECT_EQ(ControlText(bar, 2), row.pszShown) << row.pszText;
        // An indicator nobody updates stays as it is, enabled.
        EXPECT_EQ(PaneText(1), _T("Meter: not connected"));
        EXPECT_EQ(bar.GetPaneStyle(1) & SBPS_DISABLED, 0u);
    }
}

TEST_F(SampleFrameTest, DeferredPaneTextReachesTheControlOnUpdate)
{
    CStatusBar& bar = m_pFrame->m_wndStatusBar;
    // FALSE defers the drawing: the record takes the text at once and is marked with SBPF_UPDATE,
    // while the control keeps the old one.
    ASSERT_TRUE(bar.SetPaneText(1, _T("Meter: 3 readings"), FALSE));
    EXPECT_EQ(PaneText(1), _T("Meter: 3 readings"));
    EXPECT_EQ(ControlText(bar, 1), _T("Meter: not connected"));
    EXPECT_TRUE(static_cast<AFX_STATUSPANE*>(bar.m_pData)[1].nFlags & SBPF_UPDATE);
    // FALSE leaves the pane widths alone and TRUE sends the marked texts, which clears the mark.
    bar.UpdateAllPanes(FALSE, TRUE);
    EXPECT_EQ(ControlText(bar, 1), _T("Meter: 3 readings"));
    EXPECT_FALSE(static_cast<AFX_STATUSPANE*>(bar.m_pData)[1].nFlags & SBPF_UPDATE);
    EXPECT_FALSE(bar.SetPaneText(7, _T("no such pane")));
}

TEST_F(SampleFrameTest, IndicatorsNeedTheirStrings)
{
    CStatusBar bar;
    // A second bar with its own id, so the frame's real status bar is left untouched.
    ASSERT_TRUE(bar.Create(m_pFrame, WS_CHILD | CBRS_BOTTOM, AFX_IDW_CONTROLBAR_FIRST + 40));
    // The last id has no string resource, and one such id makes the whole call fail. The separator
    // needs no string.
    const UINT withMissing[] = {ID_SEPARATOR, ID_INDICATOR_METER, 31999};
    EXPECT_FALSE(bar.SetIndicators(withMissing, 3));
    // Without ids the panes exist, empty, to be set by index.
    EXPECT_TRUE(bar.SetIndicators(NULL, 2));
    EXPECT_EQ(bar.m_nCount, 2);
    // Panes made without ids have id 0 until SetPaneInfo gives them one; only then can
    // CommandToIndex find them.
    EXPECT_EQ(bar.GetItemID(1), 0u);
    bar.SetPaneInfo(1, ID_INDICATOR_LINK, SBPS_POPOUT, 50);
    EXPECT_EQ(bar.CommandToIndex(ID_INDICATOR_LINK), 1);
    EXPECT_EQ(bar.GetPaneStyle(1), UINT(SBPS_POPOUT));
    bar.DestroyWindow();
    // The frame must forget the bar once its window is destroyed, because the object is a local
    // that ends with this test.
    EXPECT_EQ(m_pFrame->GetControlBar(AFX_IDW_CONTROLBAR_FIRST + 40), nullptr);
}

TEST_F(SampleFrameTest, SizeGripSizesOnlyASizableFrame)
{
    CStatusBar& bar = m_pFrame->m_wndStatusBar;
    ASSERT_TRUE(bar.GetStyle() & SBARS_SIZEGRIP);
    CRect rect;
    bar.GetClientRect(rect);
    // WM_NCHITTEST takes screen coordinates.
    bar.ClientToScreen(rect);
    // The right and bottom edges are exclusive, so two pixels inwards is inside the grip.
    const CPoint ptCorner(rect.right - 2, rect.bottom - 2);
    const CPoint ptPrompt(rect.left + 5, rect.top + 5);
    struct GripCase
    {
        const char* pszName;
        int nShow;
        CPoint pt;
        LRESULT nHit;
    };
    const GripCase cases[] = {
        {"corner", SW_SHOWNOACTIVATE, ptCorner, HTBOTTOMRIGHT},
        {"prompt pane", SW_SHOWNOACTIVATE, ptPrompt, HTCLIENT},
    };
    for (const GripCase& row : cases)
        EXPECT_EQ(bar.SendMessage(WM_NCHITTEST, 0, MAKELPARAM(row.pt.x, row.pt.y)), row.nHit) << row.pszName;
    // A maximized frame cannot be sized: the corner is plain client area then.
    m_pFrame->ShowWindow(SW_SHOWMAXIMIZED);
    // Maximizing moves and resizes the bar, so the corner has to be measured again.
    bar.GetClientRect(rect);
    bar.ClientToScreen(rect);
    EXPECT_EQ(bar.SendMessage(WM_NCHITTEST, 0, MAKELPARAM(rect.right - 2, rect.bottom - 2)),
              LRESULT(HTCLIENT));
}

} // namespace
