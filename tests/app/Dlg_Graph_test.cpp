// The value graph pane driven by posted clicks over a two-hour history: zooming in around the clicked
// time, zooming out and leaving the zoom, the scale locks of "LockOnZoom", zooms near the start and
// across the wrap of the link clock, resizing, and the 1800 ms redraw throttle of new values.
#include "app/graph/Dlg_Graph.h"

#include "app/res/AppResource.h"
#include "tests/app/AppTestSupport.h"
#include "app/meterinfo/MeterStore.h"
#include "app/meterinfo/PropCheckList.h"
#include "tests/app/GraphTestHistory.h"
#include "meter/MeterFunctions.h"
#include "app/shell/ProgramFolder.h"
#include "toolkit/paint/VzPaintManagerAutoPtr.h"
#include "app/theme/VzPaintManagerQj.h"

namespace {

using graphtest::kSamples;
using graphtest::kStepMs;

constexpr uint32_t kFirstTime = 10000;
constexpr int kWidth = 640;
constexpr int kHeight = 360;
constexpr LPARAM kCheck = 0x3217;
constexpr int64_t kHistoryMs = int64_t(kSamples - 1) * kStepMs;

DWORD g_now = 0;

DWORD WINAPI FakeNow()
{
    return g_now;
}

using WindowTest::SendMouse;

class DlgGraphTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { g_PaintManagerHolder.SetGlobalTheme(new CVzPaintManagerQj); }

    void SetUp() override
    {
        m_pPreviousLink = SetMeterLink(&m_link);
        graphtest::FillTwoHours(History(), kFirstTime);
        m_store.SetValueNames({L"CO2", L"Temp", L"Status"}, {L"CO2", L"Temp"}, true);
        ASSERT_TRUE(m_host.CreateEx(0, AfxRegisterWndClass(0, ::LoadCursor(nullptr, IDC_ARROW)), L"Graph",
                                    WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, CRect(0, 0, kWidth, kHeight),
                                    nullptr, 0));
        g_now = 100000;
        m_dialog.SetClock(&FakeNow);
        m_dialog.m_pMeterInfo = &m_store;
        ASSERT_TRUE(m_dialog.Create(IDD_GRAPH, &m_host));
        Resize(kWidth, kHeight);
    }
    void TearDown() override
    {
        m_dialog.DestroyWindow();
        m_host.DestroyWindow();
        History().Reset();
        History().m_connected = History().m_filled = 0;
        SetMeterLink(m_pPreviousLink);
    }

    static CMeasHistory& History() { return GetMeterFunctions().m_MeasHistory; }
    CButtonGraph& Graph() { return m_dialog.m_graph; }
    int64_t Span() { return Graph().GetWindowEnd() - Graph().GetWindowStart(); }

    // The pane at the size; the graph lays itself out at its next paint.
    void Resize(int width, int height)
    {
        m_host.SetWindowPos(nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        m_dialog.MoveWindow(0, 0, width, height);
        m_dialog.ShowWindow(SW_SHOW);
        Graph().RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        WindowTest::PumpUntilIdle();
    }
    // The point of the plot at the fraction of its width, half way up.
    CPoint PlotPoint(double fraction)
    {
        const CRect& plot = Graph().GetPlotRect();
        return {plot.left + static_cast<int>(fraction * plot.Width()), plot.CenterPoint().y};
    }
    // The sample time under the point, as the zoom computes it.
    int64_t TimeAt(CPoint point)
    {
        return Graph().GetWindowStart() +
               static_cast<int64_t>((point.x - Graph().GetPlotRect().left - 0.5) / Graph().GetScale());
    }
    void Click(UINT message, CPoint point)
    {
        m_dialog.PostMessage(message, message == WM_LBUTTONDOWN ? MK_LBUTTON : MK_RBUTTON,
                             MAKELPARAM(point.x, point.y));
        WindowTest::PumpUntilIdle();
    }

    graphtest::CGraphMeterLink m_link;
    CMeterLink* m_pPreviousLink = nullptr;
    // The display mode and the checked "Lock scale" entries in list order, as the store's rows hold them.
    int DisplayMode() const
    {
        GraphSettings settings;
        m_store.GetGraphSettings(settings);
        return settings.m_nDisplayMode;
    }
    std::vector<CString> Locked()
    {
        std::vector<CString> locked;
        static_cast<CPropCheckList*>(m_store.GetRow(CMeterStore::kLockScale))->GetCheckedList(locked);
        return locked;
    }

    CMeterStore m_store;
    CWnd m_host;
    CDlg_Graph m_dialog;
};

TEST_F(DlgGraphTest, TakesItsSettingsFromTheGraphRows)
{
    ASSERT_EQ(Graph().GetGraphedValues().size(), 2u) << "the two graphable values";
    EXPECT_EQ(Graph().GetGraphedValues()[0].m_label, L"CO2 [ppm]");
    EXPECT_EQ(Graph().GetSlots(), (std::vector<int>{0, 2})) << "blue and red from the database colours";
    EXPECT_EQ(Graph().GetMode(), CButtonGraph::kModeAllData);
    EXPECT_EQ(Graph().GetWindowStart(), kFirstTime);
    EXPECT_EQ(Graph().GetWindowLast(), kFirstTime + kHistoryMs);
    EXPECT_EQ(Graph().GetLockSet(), std::set<CString>{kLockOnZoom});
    int width = 0, height = 0;
    CDlg_Graph::GetMinSize(width, height);
    EXPECT_EQ(CSize(width, height), CSize(400, 200));
}

TEST_F(DlgGraphTest, LeftClicksZoomInAroundTheTimeAndRightClicksZoomOutToAllData)
{
    // Each row: the click, the mode after it, and the span it asks for (0: all data).
    struct Row
    {
        UINT message;
        double fraction;
        int mode;
    };
    const Row rows[] = {{WM_LBUTTONDOWN, 0.5, 3},
                        {WM_LBUTTONDOWN, 0.3, 3},
                        {WM_LBUTTONDOWN, 0.7, 3},
                        {WM_RBUTTONDOWN, 0.5, 3},
                        {WM_RBUTTONDOWN, 0.5, 0}};
    int index = 0;
    for (const Row& row : rows) {
        const CPoint point = PlotPoint(row.fraction);
        const int64_t time = TimeAt(point);
        const int64_t span = Span();
        Click(row.message, point);
        ++index;
        EXPECT_EQ(Graph().GetMode(), row.mode) << "click " << index;
        EXPECT_EQ(DisplayMode(), row.mode) << "the row follows, click " << index;
        if (row.mode == 0) {
            EXPECT_EQ(Graph().GetWindowStart(), kFirstTime) << "all data again";
            EXPECT_EQ(Graph().GetWindowLast(), kFirstTime + kHistoryMs);
            continue;
        }
        const int64_t expected = row.message == WM_LBUTTONDOWN
                                     ? int64_t(span / CButtonGraph::kZoomFactor)
                                     : 2 * int64_t(span * CButtonGraph::kZoomFactor);
        // Both ends snap forward to samples; a span reaching past the history is cut at its ends.
        const int64_t first = std::max<int64_t>(kFirstTime, time - expected / 2);
        const int64_t last = std::min<int64_t>(kFirstTime + kHistoryMs, time + expected / 2);
        EXPECT_NEAR(double(Graph().GetWindowStart()), double(first), kStepMs) << "click " << index;
        EXPECT_NEAR(double(Graph().GetWindowEnd()), double(last), kStepMs) << "click " << index;
        EXPECT_EQ(Graph().GetWindowLast(), Graph().GetWindowEnd()) << "click " << index;
    }
}

TEST_F(DlgGraphTest, ARealClickPassesTheDisabledGraphAndZoomsUnderTheZoomCursor)
{
    m_host.SetWindowPos(&CWnd::wndTopMost, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    ASSERT_TRUE(WindowTest::Activate(m_host.m_hWnd))
        << "the graph's host did not become the foreground window";
    POINT screen = PlotPoint(0.5);
    m_dialog.ClientToScreen(&screen);
    SendMouse(screen);
    EXPECT_EQ(::GetCursor(), m_dialog.m_hZoomCursor) << "the zoom cursor over the plot";
    ASSERT_NE(m_dialog.m_hZoomCursor, nullptr);
    SendMouse(screen, MOUSEEVENTF_LEFTDOWN);
    SendMouse(screen, MOUSEEVENTF_LEFTUP);
    EXPECT_EQ(Graph().GetMode(), CButtonGraph::kModeUserZoom) << "the click reached the pane";
    SendMouse(CPoint(2, 2));
    EXPECT_NE(::GetCursor(), m_dialog.m_hZoomCursor) << "beside the plot the arrow again";
    m_host.SetWindowPos(&CWnd::wndNoTopMost, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
}

TEST_F(DlgGraphTest, ClicksOutsideTheZoomOrThePlotOrOnASmallGraphDoNothing)
{
    const int64_t start = Graph().GetWindowStart();
    Click(WM_RBUTTONDOWN, PlotPoint(0.5));
    EXPECT_EQ(Graph().GetMode(), 0) << "a right click outside user zoom";
    Click(WM_LBUTTONDOWN, CPoint(2, 2));
    EXPECT_EQ(Graph().GetMode(), 0) << "a click beside the plot";
    EXPECT_EQ(Graph().GetWindowStart(), start);

    const CPoint inside = PlotPoint(0.5);
    Resize(399, 300);
    POINT screen = inside;
    m_dialog.ClientToScreen(&screen);
    EXPECT_FALSE(Graph().IsOverPlot(screen)) << "below 400 x 200 the graph has no plot";
    Click(WM_LBUTTONDOWN, inside);
    EXPECT_EQ(Graph().GetMode(), 0);

    // Grown again, the plot follows the pane.
    Resize(800, 420);
    EXPECT_GT(Graph().GetPlotRect().right, 700);
    EXPECT_GT(Graph().GetPlotRect().bottom, 250);
    screen = PlotPoint(0.5);
    m_dialog.ClientToScreen(&screen);
    EXPECT_TRUE(Graph().IsOverPlot(screen));
    Click(WM_LBUTTONDOWN, PlotPoint(0.5));
    EXPECT_EQ(Graph().GetMode(), 3);
    apptest::WriteScreenPng(m_host.m_hWnd, "graph_window_zoom.png");
}

TEST_F(DlgGraphTest, ZoomsNearTheClockStartAndAcrossItsWrapStayOnTheSamples)
{
    // The link clock counts 32-bit milliseconds: a history can start just after 0 or run across the
    // wrap. A zoom window reaching before the first sample must neither wrap nor leave the samples.
    const uint32_t starts[] = {500, 0xFFFFFFFFu - 3600u * 1000u};
    for (uint32_t first : starts) {
        graphtest::FillTwoHours(History(), first);
        m_store.SetGraphDisplayMode(0);
        m_dialog.ApplySettings(true, true);
        const int64_t firstTime = History().GraphTime(first);
        ASSERT_EQ(Graph().GetWindowStart(), firstTime) << first;
        ASSERT_EQ(Graph().GetWindowLast() - firstTime, kHistoryMs) << "the history ascends across the wrap";

        Click(WM_LBUTTONDOWN, PlotPoint(0.01));
        EXPECT_EQ(Graph().GetMode(), 3) << first;
        EXPECT_EQ(Graph().GetWindowStart(), firstTime) << first;
        EXPECT_GE(Span(), CButtonGraph::kShortestSnappedSpanMs) << first;
        EXPECT_LT(Span(), kHistoryMs) << first;

        Click(WM_LBUTTONDOWN, PlotPoint(0.99));
        EXPECT_LE(Graph().GetWindowEnd(), firstTime + kHistoryMs) << first;
        EXPECT_GT(Graph().GetWindowEnd(), Graph().GetWindowStart()) << first;
    }
}

TEST_F(DlgGraphTest, LockOnZoomLocksTheScalesWhileZoomedAndReleasesThemOnLeaving)
{
    ASSERT_NE(Graph().FindAxis(L"CO2"), nullptr);
    const GraphAxis before = *Graph().FindAxis(L"CO2");
    Click(WM_LBUTTONDOWN, PlotPoint(0.5));
    EXPECT_EQ(Locked(),
              (std::vector<CString>{kLockOnZoom, L"CO2", L"Temp", L"Status"}))
        << "every entry up to the limit";
    EXPECT_EQ(Graph().GetLockSet().count(L"CO2"), 1u);
    const GraphAxis* zoomed = Graph().FindAxis(L"CO2");
    ASSERT_NE(zoomed, nullptr);
    EXPECT_EQ(zoomed->m_minimum, before.m_minimum) << "a locked scale keeps its range";
    EXPECT_EQ(zoomed->m_maximum, before.m_maximum);

    // Leaving the zoom through the settings (a graph command) releases the locks as well.
    m_store.SetGraphDisplayMode(CButtonGraph::kModeLastHour);
    m_dialog.OnGraphSettingsChanged(2);
    EXPECT_EQ(Graph().GetMode(), CButtonGraph::kModeLastHour);
    EXPECT_EQ(Locked(), std::vector<CString>{kLockOnZoom});
    EXPECT_EQ(Graph().GetLockSet(), std::set<CString>{kLockOnZoom});
    EXPECT_LE(Graph().GetWindowLast() - Graph().GetWindowStart(), CButtonGraph::kLastHourMs);

    // Zoomed again and out by the mouse to all data: unlocked once more.
    Click(WM_LBUTTONDOWN, PlotPoint(0.5));
    EXPECT_EQ(Locked().size(), 4u);
    for (int i = 0; i < 4 && Graph().GetMode() == 3; ++i)
        Click(WM_RBUTTONDOWN, PlotPoint(0.5));
    EXPECT_EQ(Graph().GetMode(), 0);
    EXPECT_EQ(Locked(), std::vector<CString>{kLockOnZoom});
}

TEST_F(DlgGraphTest, NewValuesRedrawAtMostEvery1800MsOtherCodesAtOnce)
{
    // Each row: the clock, the samples arriving before the code, the code, whether the window moves.
    struct Row
    {
        DWORD now;
        size_t newSamples;
        int code;
        LPARAM check;
        bool moves;
    };
    const Row rows[] = {
        {100000, 0, 3, kCheck, false}, // the first synchronised values apply the settings
        {101000, 5, 3, kCheck, false}, // 1000 ms later
        {101900, 0, 3, kCheck, true},  // 1900 ms after the last redraw
        {102900, 5, 3, kCheck, false}, // 1000 ms later again
        {102900, 0, 3, 0x3218, false}, // a wrong check value
        {102950, 0, 2, kCheck, true},  // the connection lost: at once
    };
    EXPECT_FALSE(m_dialog.m_bHasData);
    int index = 0;
    for (const Row& row : rows) {
        ++index;
        g_now = row.now;
        graphtest::AppendSeconds(History(), row.newSamples);
        const int64_t shownLast = Graph().GetWindowLast();
        m_dialog.OnMeterState(WPARAM(row.code), row.check);
        const bool moved = Graph().GetWindowLast() != shownLast;
        EXPECT_EQ(moved, row.moves) << "row " << index;
        if (row.moves) {
            EXPECT_EQ(Graph().GetWindowLast(), History().GraphTime(History().m_sampleTimes.back())) << index;
        }
        EXPECT_TRUE(m_dialog.m_bHasData) << "row " << index;
    }
    m_dialog.OnMeterState(1, kCheck);
    EXPECT_FALSE(m_dialog.m_bHasData) << "a connect waits for new values again";
}

TEST_F(DlgGraphTest, WithoutTheSettingsRowsNothingHappens)
{
    m_dialog.m_pMeterInfo = nullptr;
    Click(WM_LBUTTONDOWN, PlotPoint(0.5));
    EXPECT_EQ(Graph().GetMode(), 0);
    m_dialog.OnMeterState(3, kCheck);
    EXPECT_FALSE(m_dialog.m_bHasData);
    apptest::WriteScreenPng(m_host.m_hWnd, "graph_window.png");
}

} // namespace
