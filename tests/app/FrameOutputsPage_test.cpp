// The outputs page inside the frame, with the sample meter connected: its channel list shows the
// channel as soon as the page is shown and after every switch to another page and back, and its label
// is not cut.
#include "tests/app/AppTestSupport.h"
#include "tests/app/MeterInfoTestMeter.h"

#include "app/pages/res/PagesResource.h"
#include "app/res/AppResource.h"
#include "meter/MeterFunctions.h"
#include "toolkit/bars/tabs/VzTabWnd.h"

namespace apptest {
namespace {

class FrameOutputsPageTest : public MainFrameTest
{
protected:
    void TearDown() override
    {
        Post(CMainFrame::kMeterStateMessage, 2, CMainFrame::kMeterStateCheck);
        s_link.m_connectionInfo = 0;
    }

    // Pixels of the tree's client area that differ from its background: the channel's label and bar.
    // Without the redraw, what the screen shows after the last input.
    int DrawnPixels(HWND tree, bool redraw = true)
    {
        if (redraw)
            ::RedrawWindow(m_hFrame, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
        WindowTest::PumpUntilIdle();
        WindowTest::CCapture capture;
        if (!WindowTest::CaptureScreen(tree, capture))
            return -1;
        const COLORREF background = capture.Pixel(capture.nWidth / 2, capture.nHeight - 3);
        int count = 0;
        for (int y = 2; y < capture.nHeight - 2; ++y) {
            for (int x = 2; x < capture.nWidth - 2; ++x)
                count += capture.Pixel(x, y) != background;
        }
        return count;
    }

    // A real click on the tab of the page.
    void ClickTab(int nTab)
    {
        CVzTabWnd* pTabs = m_pFrame->GetFuncView().GetSafeTabWindow();
        ASSERT_NE(pTabs, nullptr);
        CPoint point = pTabs->GetItemClientRect(pTabs->GetItemAt(nTab)).CenterPoint();
        pTabs->ClientToScreen(&point);
        WindowTest::SendMouse(point);
        WindowTest::QueueMouse(point, MOUSEEVENTF_LEFTDOWN);
        WindowTest::QueueMouse(point, MOUSEEVENTF_LEFTUP);
        WindowTest::PumpUntilIdle();
    }

    // A real click in the middle of the window.
    static void ClickWindow(HWND hWnd, POINT client)
    {
        ::ClientToScreen(hWnd, &client);
        WindowTest::SendMouse(client);
        WindowTest::QueueMouse(client, MOUSEEVENTF_LEFTDOWN);
        WindowTest::QueueMouse(client, MOUSEEVENTF_LEFTUP);
        WindowTest::PumpUntilIdle();
    }
    static void ClickCentre(HWND hWnd)
    {
        RECT client = {};
        ::GetClientRect(hWnd, &client);
        ClickWindow(hWnd, {client.right / 2, client.bottom / 2});
    }

    meterinfotest::MeterInfoLink m_meterLink;
};

TEST_F(FrameOutputsPageTest, ChannelListShowsItsChannelAfterEveryPageSwitch)
{
    s_link.m_connectionInfo = 2;
    Post(CMainFrame::kMeterStateMessage, 1, CMainFrame::kMeterStateCheck);
    ASSERT_EQ(GetMeterFunctions().m_OutputCtrl.m_channels.size(), 1u);
    Post(WM_COMMAND, ID_PAGE_OUTPUTS);
    CWnd* pPage = m_pFrame->GetFuncView().GetPageWnd(CFuncChildView::kTabOutputs);
    ASSERT_NE(pPage, nullptr);
    const HWND tree = ::GetDlgItem(pPage->m_hWnd, IDC_OUT_TREE);
    // A label drawn in the tree's font takes well over this many pixels; an empty list none.
    constexpr int kLabelPixels = 60;
    const UINT away[] = {ID_PAGE_ABC, ID_PAGE_LOGGER, ID_PAGE_CO2};
    for (UINT command : away) {
        Post(WM_COMMAND, ID_PAGE_OUTPUTS);
        ASSERT_TRUE(::IsWindowVisible(tree));
        EXPECT_GE(DrawnPixels(tree), kLabelPixels) << "shown after page command " << command;
        Post(WM_COMMAND, command);
    }
    Post(WM_COMMAND, ID_PAGE_OUTPUTS);
    WriteScreenPng(m_hFrame, "outputs_page_in_frame.png");
}

// The same with the tabs clicked as a user clicks them, new values arriving between the clicks.
TEST_F(FrameOutputsPageTest, ChannelListShowsItsChannelAfterEveryTabClick)
{
    s_link.m_connectionInfo = 2;
    Post(CMainFrame::kMeterStateMessage, 1, CMainFrame::kMeterStateCheck);
    ASSERT_TRUE(WindowTest::Activate(m_hFrame)) << "the main frame did not become the foreground window";
    ClickTab(CFuncChildView::kTabOutputs);
    CWnd* pPage = m_pFrame->GetFuncView().GetPageWnd(CFuncChildView::kTabOutputs);
    ASSERT_NE(pPage, nullptr);
    const HWND tree = ::GetDlgItem(pPage->m_hWnd, IDC_OUT_TREE);
    constexpr int kLabelPixels = 60;
    for (const int away : {CFuncChildView::kTabABC, CFuncChildView::kTabLogger, CFuncChildView::kTabCO2}) {
        ClickTab(CFuncChildView::kTabOutputs);
        Post(CMainFrame::kMeterStateMessage, 3, CMainFrame::kMeterStateCheck);
        ASSERT_TRUE(::IsWindowVisible(tree));
        EXPECT_GE(DrawnPixels(tree), kLabelPixels) << "shown after a click from tab " << away;
        ClickTab(away);
        Post(CMainFrame::kMeterStateMessage, 3, CMainFrame::kMeterStateCheck);
    }
    ClickTab(CFuncChildView::kTabOutputs);
    WriteScreenPng(m_hFrame, "outputs_page_after_tab_clicks.png");
}

// The channel's row keeps its label and bar when the list gives the focus to another control, as a
// user sees it without anything else repainting the page.
TEST_F(FrameOutputsPageTest, ChannelRowStaysWhenTheListLosesTheFocus)
{
    s_link.m_connectionInfo = 2;
    Post(CMainFrame::kMeterStateMessage, 1, CMainFrame::kMeterStateCheck);
    ASSERT_TRUE(WindowTest::Activate(m_hFrame)) << "the main frame did not become the foreground window";
    ClickTab(CFuncChildView::kTabOutputs);
    CWnd* pPage = m_pFrame->GetFuncView().GetPageWnd(CFuncChildView::kTabOutputs);
    ASSERT_NE(pPage, nullptr);
    const HWND tree = ::GetDlgItem(pPage->m_hWnd, IDC_OUT_TREE);
    constexpr int kLabelPixels = 60;
    RECT row = {};
    const HTREEITEM item = TreeView_GetRoot(tree);
    ASSERT_TRUE(item != nullptr && TreeView_GetItemRect(tree, item, &row, TRUE));
    ClickWindow(tree, {(row.left + row.right) / 2, (row.top + row.bottom) / 2});
    ASSERT_EQ(::GetFocus(), tree) << "the click on the row did not focus the list";
    EXPECT_GE(DrawnPixels(tree, false), kLabelPixels) << "with the focus";
    for (const int control : {IDC_OUT_MAX, IDC_OUT_OVERRIDE_VALUE}) {
        ClickCentre(::GetDlgItem(pPage->m_hWnd, control));
        ASSERT_NE(::GetFocus(), tree) << "control " << control << " did not take the focus";
        EXPECT_GE(DrawnPixels(tree, false), kLabelPixels) << "after control " << control << " took the focus";
        ClickWindow(tree, {(row.left + row.right) / 2, (row.top + row.bottom) / 2});
    }
    ClickCentre(::GetDlgItem(pPage->m_hWnd, IDC_OUT_MAX));
    WriteScreenPng(m_hFrame, "outputs_page_list_unfocused.png");
}

} // namespace
} // namespace apptest
