// The value graph in the main frame: the upper-right pane, the meter-state codes reaching it after the
// meter-information view, and the graph commands Ctrl+1 to Ctrl+3, which wait for the first values of a
// connection.
#include "tests/app/AppTestSupport.h"

#include "app/res/AppResource.h"
#include "tests/app/GraphTestHistory.h"
#include "meter/MeterFunctions.h"

namespace apptest {
namespace {

constexpr uint32_t kFirstTime = 20000;

class FrameGraphTest : public MainFrameTest
{
protected:
    void SetUp() override
    {
        MainFrameTest::SetUp();
        m_pPreviousLink = SetMeterLink(&m_meterLink);
    }
    void TearDown() override
    {
        Post(CMainFrame::kMeterStateMessage, 2, CMainFrame::kMeterStateCheck);
        GetMeterFunctions().m_MeasHistory.Reset();
        SetMeterLink(m_pPreviousLink);
    }

    GraphSettings Settings()
    {
        GraphSettings settings;
        m_pFrame->GetMeterInfo().GetGraphSettings(settings);
        return settings;
    }
    void Key(WPARAM key)
    {
        ASSERT_TRUE(TranslateKey(m_pFrame, WM_KEYDOWN, key, true, false));
        WindowTest::PumpUntilIdle();
    }

    graphtest::CGraphMeterLink m_meterLink;
    CMeterLink* m_pPreviousLink = nullptr;
};

TEST_F(FrameGraphTest, GraphCommandsWaitForTheFirstValuesThenChooseTheDisplayMode)
{
    CDlg_Graph& graph = m_pFrame->GetGraph();
    ASSERT_TRUE(::IsWindow(graph.GetSafeHwnd()));
    EXPECT_EQ(m_pFrame->GetInnerSplitter().GetPane(0, 0), &graph);

    // Connected: the rows are filled from the meter's values, the graph waits for synchronised values.
    Post(CMainFrame::kMeterStateMessage, 1, CMainFrame::kMeterStateCheck);
    EXPECT_EQ(Settings().m_graphed, (std::vector<CString>{L"CO2", L"Temp"}));
    EXPECT_FALSE(graph.m_bHasData);
    Key('2');
    EXPECT_EQ(Settings().m_nDisplayMode, 0) << "no values yet: the command does nothing";

    graphtest::FillTwoHours(GetMeterFunctions().m_MeasHistory, kFirstTime);
    Post(CMainFrame::kMeterStateMessage, 3, CMainFrame::kMeterStateCheck);
    ASSERT_TRUE(graph.m_bHasData);
    EXPECT_EQ(graph.m_graph.GetGraphedValues().size(), 2u);

    const struct
    {
        WPARAM key;
        int mode;
        int64_t longestSpan;
    } rows[] = {{'2', CButtonGraph::kModeLastHour, CButtonGraph::kLastHourMs},
                {'3', CButtonGraph::kModeLastMinute, CButtonGraph::kLastMinuteMs},
                {'1', CButtonGraph::kModeAllData, int64_t(graphtest::kSamples) * graphtest::kStepMs}};
    for (const auto& row : rows) {
        Key(row.key);
        EXPECT_EQ(Settings().m_nDisplayMode, row.mode) << char(row.key);
        EXPECT_EQ(graph.m_graph.GetMode(), row.mode) << char(row.key);
        EXPECT_LE(graph.m_graph.GetWindowLast() - graph.m_graph.GetWindowStart(), row.longestSpan)
            << char(row.key);
        EXPECT_EQ(graph.m_graph.GetWindowLast(),
                  kFirstTime + int64_t(graphtest::kSamples - 1) * graphtest::kStepMs)
            << char(row.key);
    }
    Key('2');
    WriteScreenPng(m_hFrame, "main_frame_graph.png");
}

// Maximized by a double click on the caption, as a user does: what the screen shows of the graph's
// header band is what a full repaint draws, across the new width.
TEST_F(FrameGraphTest, MaximizedByTheCaptionTheGraphBandFollowsTheWidth)
{
    CDlg_Graph& graph = m_pFrame->GetGraph();
    WriteScreenPng(m_hFrame, "frame_graph_before_maximize.png");
    ASSERT_TRUE(WindowTest::Activate(m_hFrame)) << "the main frame did not become the foreground window";
    CRect rcFrame;
    m_pFrame->GetWindowRect(&rcFrame);
    const CPoint caption(rcFrame.CenterPoint().x, rcFrame.top + ::GetSystemMetrics(SM_CYCAPTION) / 2 + 2);
    for (int click = 0; click < 2; ++click) {
        WindowTest::QueueMouse(caption, MOUSEEVENTF_LEFTDOWN);
        WindowTest::QueueMouse(caption, MOUSEEVENTF_LEFTUP);
    }
    WindowTest::PumpUntilIdle();
    WindowTest::WaitForQuietDisplay();
    ASSERT_TRUE(m_pFrame->IsZoomed());
    CRect rcGraph;
    graph.GetWindowRect(&rcGraph);
    // The band runs along the top of the graph pane.
    const CRect rcBand(rcGraph.left, rcGraph.top, rcGraph.right, rcGraph.top + 24);
    WindowTest::CCapture shown;
    ASSERT_TRUE(WindowTest::CaptureScreenRect(rcBand, shown));
    graph.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    WindowTest::PumpUntilIdle();
    WindowTest::CCapture repainted;
    ASSERT_TRUE(WindowTest::CaptureScreenRect(rcBand, repainted));
    int differing = 0;
    for (size_t i = 0; i < shown.pixels.size() && i < repainted.pixels.size(); ++i)
        differing += shown.pixels[i] != repainted.pixels[i];
    EXPECT_EQ(differing, 0) << "the band as shown after maximizing differs from its repaint";
    WriteScreenPng(m_hFrame, "frame_graph_maximized.png");
    m_pFrame->ShowWindow(SW_RESTORE);
    WindowTest::PumpUntilIdle();
}

} // namespace
} // namespace apptest
