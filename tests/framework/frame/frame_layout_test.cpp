// The sample frame's layout: the bars at the edges, the splitter taking the rest, the nested
// splitter and the dialog panes inside it, a layout query that moves nothing, delayed visibility
// applied at idle time, and the picture of the whole frame.
#include "tests/framework/frame/SampleFrameFixture.h"

#include "tests/support/PngWriter.h"
#include "tests/TestPaths.h"

namespace {

TEST_F(SampleFrameTest, BarsTakeTheEdgesAndTheSplittersShareTheRest)
{
    struct SizeCase
    {
        int cx, cy;
    };
    const SizeCase cases[] = {{640, 480}, {900, 360}, {420, 600}, {700, 520}};
    const int nGap = CSampleFrame::kSplitterGap;
    for (const SizeCase& row : cases) {
        m_pFrame->SetWindowPos(NULL, 0, 0, row.cx, row.cy, SWP_NOZORDER | SWP_NOACTIVATE);
        CRect rectClient;
        m_pFrame->GetClientRect(rectClient);
        const CRect rectStatus = RectInParent(m_pFrame->m_wndStatusBar.m_hWnd);
        const int cyStatus = rectStatus.Height();
        EXPECT_GE(cyStatus, CSampleFrame::kStatusMinHeight) << row.cx;
        EXPECT_EQ(RectInParent(m_pFrame->m_wndFixedBar.m_hWnd),
                  CRect(0, 0, rectClient.right, CSampleBar::kHeight))
            << row.cx;
        EXPECT_EQ(rectStatus, CRect(0, rectClient.bottom - cyStatus, rectClient.right, rectClient.bottom))
            << row.cx;
        const CRect rectSplitter = RectInParent(m_pFrame->m_wndSplitter.m_hWnd);
        EXPECT_EQ(rectSplitter, CRect(0, CSampleBar::kHeight, rectClient.right, rectClient.bottom - cyStatus))
            << row.cx;

        // Outer splitter: the left pane keeps its width two pixels in from the edges; the nested
        // splitter's cell starts after the gap and is placed two pixels larger all round.
        const int cxSplitter = rectSplitter.Width();
        const int cySplitter = rectSplitter.Height();
        EXPECT_EQ(RectInParent(m_pFrame->m_dlgLeft.m_hWnd),
                  CRect(2, 2, 2 + CSampleFrame::kLeftColumnWidth, cySplitter - 2))
            << row.cx;
        const int xInner = 2 + CSampleFrame::kLeftColumnWidth + nGap - 2;
        EXPECT_EQ(RectInParent(m_pFrame->m_wndInnerSplitter.m_hWnd), CRect(xInner, 0, cxSplitter, cySplitter))
            << row.cx;
        const int cxInner = cxSplitter - xInner;
        EXPECT_EQ(RectInParent(m_pFrame->m_dlgTop.m_hWnd),
                  CRect(2, 2, cxInner - 2, 2 + CSampleFrame::kTopRowHeight))
            << row.cx;
        EXPECT_EQ(RectInParent(m_pFrame->m_dlgBottom.m_hWnd),
                  CRect(2, 2 + CSampleFrame::kTopRowHeight + nGap, cxInner - 2, cySplitter - 2))
            << row.cx;
    }
}

TEST_F(SampleFrameTest, LayoutQueryReportsTheRestAndMovesNothing)
{
    const CRect rectSplitterBefore = RectInParent(m_pFrame->m_wndSplitter.m_hWnd);
    const CRect rectBarBefore = RectInParent(m_pFrame->m_wndFixedBar.m_hWnd);
    const int cyStatus = RectInParent(m_pFrame->m_wndStatusBar.m_hWnd).Height();
    CRect rectLeft;
    m_pFrame->RepositionBars(0, 0xFFFF, AFX_IDW_PANE_FIRST, CWnd::reposQuery, rectLeft,
                             CRect(0, 0, 300, 200));
    EXPECT_EQ(rectLeft, CRect(0, CSampleBar::kHeight, 300, 200 - cyStatus));
    EXPECT_EQ(RectInParent(m_pFrame->m_wndSplitter.m_hWnd), rectSplitterBefore);
    EXPECT_EQ(RectInParent(m_pFrame->m_wndFixedBar.m_hWnd), rectBarBefore);

    // Without stretching the query answers the bars' total size instead.
    m_pFrame->RepositionBars(0, 0xFFFF, AFX_IDW_PANE_FIRST, CWnd::reposQuery, rectLeft, CRect(0, 0, 300, 200),
                             FALSE);
    EXPECT_EQ(rectLeft.top, 0);
    EXPECT_EQ(rectLeft.bottom, CSampleBar::kHeight + cyStatus);

    // A pending hide stays pending through a query.
    m_pFrame->m_wndFixedBar.DelayShow(FALSE);
    m_pFrame->RepositionBars(0, 0xFFFF, AFX_IDW_PANE_FIRST, CWnd::reposQuery, rectLeft,
                             CRect(0, 0, 300, 200));
    EXPECT_EQ(rectLeft.top, 0);
    EXPECT_TRUE(m_pFrame->m_wndFixedBar.m_nStateFlags & CControlBar::delayHide);
    EXPECT_TRUE(HasVisibleStyle(m_pFrame->m_wndFixedBar));
}

TEST_F(SampleFrameTest, BorderSpaceIsKeptFreeAroundThePane)
{
    // Room a frame keeps for in-place tools: the bars stay at the edges, the pane moves in.
    m_pFrame->m_rectBorder = CRect(5, 6, 7, 8);
    m_pFrame->RecalcLayout();
    CRect rectClient;
    m_pFrame->GetClientRect(rectClient);
    const int cyStatus = RectInParent(m_pFrame->m_wndStatusBar.m_hWnd).Height();
    EXPECT_EQ(RectInParent(m_pFrame->m_wndFixedBar.m_hWnd),
              CRect(0, 0, rectClient.right, CSampleBar::kHeight));
    EXPECT_EQ(RectInParent(m_pFrame->m_wndSplitter.m_hWnd),
              CRect(5, CSampleBar::kHeight + 6, rectClient.right - 7, rectClient.bottom - cyStatus - 8));
}

TEST_F(SampleFrameTest, DelayedVisibilityIsAppliedAtIdle)
{
    CSampleBar& bar = m_pFrame->m_wndFixedBar;
    struct StepCase
    {
        const char* pszName;
        BOOL bShow;
        BOOL bThroughFrame; // ShowControlBar with delay, or the bar's own DelayShow
    };
    const StepCase cases[] = {
        {"hide through the frame", FALSE, TRUE},
        {"show through the frame", TRUE, TRUE},
        {"hide by the bar", FALSE, FALSE},
        {"show by the bar", TRUE, FALSE},
    };
    for (const StepCase& row : cases) {
        if (row.bThroughFrame)
            m_pFrame->ShowControlBar(&bar, row.bShow, TRUE);
        else
            bar.DelayShow(row.bShow);
        // Nothing moves before the idle update; the bar already answers what it will be.
        EXPECT_EQ(HasVisibleStyle(bar), !row.bShow) << row.pszName;
        EXPECT_EQ(bar.IsVisible(), row.bShow) << row.pszName;
        RunIdle();
        EXPECT_EQ(HasVisibleStyle(bar), row.bShow) << row.pszName;
        EXPECT_EQ(bar.m_nStateFlags & (CControlBar::delayShow | CControlBar::delayHide), 0u) << row.pszName;
        const int yTop = RectInParent(m_pFrame->m_wndSplitter.m_hWnd).top;
        EXPECT_EQ(yTop, row.bShow ? CSampleBar::kHeight : 0) << row.pszName;
    }
    // A visible bar takes part in the idle update of its items; a hidden one does not.
    const int nUpdates = bar.m_nIdleUpdates;
    RunIdle();
    EXPECT_EQ(bar.m_nIdleUpdates, nUpdates + 1);
    m_pFrame->ShowControlBar(&bar, FALSE, FALSE);
    EXPECT_FALSE(HasVisibleStyle(bar));
    RunIdle();
    EXPECT_EQ(bar.m_nIdleUpdates, nUpdates + 1);
}

TEST_F(SampleFrameTest, PictureOfTheSampleFrame)
{
    m_pFrame->SetWindowPos(NULL, 0, 0, 720, 480, SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    RunIdle();
    WindowTest::PumpUntilIdle();
    ::RedrawWindow(m_hWndFrame, NULL, NULL,
                   RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW | RDW_FRAME);
    WindowTest::PumpUntilIdle();
    WindowTest::CCapture capture;
    ASSERT_TRUE(WindowTest::CaptureScreen(m_hWndFrame, capture));
    const std::string path = zem8test::BinaryPath("tests/framework/frame/sample_frame.png");
    ASSERT_TRUE(WindowTest::WritePng(capture, std::wstring(path.begin(), path.end())));
    // The left pane's sunken border: shadow outside on the left, highlight outside on the right.
    CRect rectSplitter;
    m_pFrame->m_wndSplitter.GetWindowRect(rectSplitter);
    CRect rectWindow;
    m_pFrame->GetWindowRect(rectWindow);
    const int y = rectSplitter.top + rectSplitter.Height() / 2 - rectWindow.top;
    const int x = rectSplitter.left - rectWindow.left;
    EXPECT_EQ(capture.Pixel(x, y), ::GetSysColor(COLOR_BTNSHADOW));
    EXPECT_EQ(capture.Pixel(x + CSampleFrame::kLeftColumnWidth + 3, y), ::GetSysColor(COLOR_BTNHIGHLIGHT));
    // The status bar shows the idle prompt at its left.
    CRect rectStatus;
    m_pFrame->m_wndStatusBar.GetWindowRect(rectStatus);
    EXPECT_EQ(capture.Pixel(rectStatus.left - rectWindow.left + 1, rectStatus.bottom - rectWindow.top - 2),
              ::GetSysColor(COLOR_BTNFACE));
}

} // namespace
