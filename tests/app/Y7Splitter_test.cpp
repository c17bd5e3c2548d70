// The main frame's splitters keep both panes at their minimums while there is room, else halve it; the
// frame's outer splitter does so along its columns; and every pixel of a bar takes a real drag.
#include "tests/app/AppTestSupport.h"

#include "app/theme/Y7SplitterWnd.h"

#include <algorithm>
#include <cstdlib>

namespace apptest {
namespace {

TEST(Y7SplitterTest, KeepMinimumsSharesTheRoomOfTwoPanes)
{
    struct Row
    {
        const char* name;
        int c0, m0, c1, m1;
        bool moved;
        int expected0, expected1;
    };
    const Row rows[] = {
        {"both at their minimums", 230, 230, 600, 600, false, 230, 600},
        {"the first takes from the second", 200, 230, 700, 600, true, 230, 670},
        {"the second takes from the first", 400, 230, 500, 600, true, 300, 600},
        {"a hidden first pane also takes the bar", 0, 230, 900, 600, true, 230, 666},
        // Too little room: the first gets half of both, rounded down; the second keeps its size.
        {"too narrow for both", 230, 230, 500, 600, true, 365, 500},
        {"odd total", 230, 230, 501, 600, true, 365, 501},
    };
    for (const Row& row : rows) {
        int c0 = row.c0, c1 = row.c1;
        EXPECT_EQ(CY7SplitterWnd::KeepMinimums(CY7SplitterWnd::kBarSize, c0, row.m0, c1, row.m1), row.moved)
            << row.name;
        EXPECT_EQ(c0, row.expected0) << row.name;
        EXPECT_EQ(c1, row.expected1) << row.name;
    }
}

TEST_F(MainFrameTest, OuterSplitterKeepsTheMeterInformationWidthAndTheGraphItsMinimum)
{
    int current = 0, minimum = 0;
    m_pFrame->GetOuterSplitter().GetColumnInfo(0, current, minimum);
    EXPECT_EQ(minimum, CMainFrame::kMeterInfoWidth);
    EXPECT_GE(current, CMainFrame::kMeterInfoWidth);
    m_pFrame->GetOuterSplitter().GetColumnInfo(1, current, minimum);
    EXPECT_EQ(minimum, CFuncChildView::kWidth);
    m_pFrame->GetInnerSplitter().GetRowInfo(0, current, minimum);
    EXPECT_EQ(minimum, CMainFrame::kGraphMinSize.cy);
}

// Drags a bar with the real mouse from each of its pixels across, by a distance the panes have room for,
// and checks that the pane before it grew by that much; the tracker centres on the cursor, so where
// in the bar the drag starts moves the result by less than the bar. The panes get their sizes back.
TEST_F(MainFrameTest, EveryPixelOfASplitterBarTakesTheDrag)
{
    const int kPressSpacing =
        4 * std::max(::GetSystemMetrics(SM_CXDOUBLECLK), ::GetSystemMetrics(SM_CYDOUBLECLK));
    CRect frameBefore;
    m_pFrame->GetWindowRect(&frameBefore);
    POINT cursorBefore = {};
    ::GetCursorPos(&cursorBefore);
    // Room on both sides of each bar.
    m_pFrame->SetWindowPos(nullptr, 0, 0, 1200, 900, SWP_NOZORDER);
    ASSERT_TRUE(WindowTest::Activate(m_hFrame)) << "the main frame did not become the foreground window";
    WindowTest::PumpUntilIdle();

    CY7SplitterWnd& outer = m_pFrame->GetOuterSplitter();
    CY7SplitterWnd& inner = m_pFrame->GetInnerSplitter();
    struct Bar
    {
        const char* name;
        CY7SplitterWnd* splitter;
        bool columns;
        CWnd* paneBefore;
        int distance;
        const char* picture;
    };
    const Bar bars[] = {
        {"between the meter information and the graph", &outer, true, &m_pFrame->GetMeterInfo(), 20,
         "splitter_columns_dragged.png"},
        {"between the graph and the pages", &inner, false, &m_pFrame->GetGraph(), -20,
         "splitter_rows_dragged.png"},
    };
    for (const Bar& bar : bars) {
        const auto paneSize = [&bar](int& current, int& minimum) {
            if (bar.columns)
                bar.splitter->GetColumnInfo(0, current, minimum);
            else
                bar.splitter->GetRowInfo(0, current, minimum);
        };
        int before = 0, minimum = 0;
        paneSize(before, minimum);
        for (int offset = 0; offset < CY7SplitterWnd::kBarSize; ++offset) {
            // The bar begins where the pane before it ends. Each press is further along the bar than a
            // double click reaches, so that none of them is taken as the second click of one.
            CRect pane;
            bar.paneBefore->GetWindowRect(&pane);
            const int along = offset * kPressSpacing;
            const CPoint start = bar.columns ? CPoint(pane.right + offset, pane.CenterPoint().y + along)
                                             : CPoint(pane.CenterPoint().x + along, pane.bottom + offset);
            const CPoint end = start + (bar.columns ? CSize(bar.distance, 0) : CSize(0, bar.distance));
            WindowTest::SendMouse(start);
            WindowTest::SendMouse(start, MOUSEEVENTF_LEFTDOWN);
            WindowTest::SendMouse(end);
            WindowTest::SendMouse(end, MOUSEEVENTF_LEFTUP);
            int after = 0;
            paneSize(after, minimum);
            EXPECT_LE(std::abs(after - (before + bar.distance)), CY7SplitterWnd::kBarSize)
                << bar.name << ", dragged from pixel " << offset << " of the bar: " << before << " -> "
                << after;
            if (offset + 1 == CY7SplitterWnd::kBarSize)
                WriteScreenPng(m_hFrame, bar.picture);
            if (bar.columns)
                bar.splitter->SetColumnInfo(0, before, minimum);
            else
                bar.splitter->SetRowInfo(0, before, minimum);
            bar.splitter->RecalcLayout();
            WindowTest::PumpUntilIdle();
        }
    }
    EXPECT_EQ(::GetCapture(), nullptr);
    WindowTest::SendMouse(cursorBefore);
    m_pFrame->SetWindowPos(nullptr, frameBefore.left, frameBefore.top, frameBefore.Width(),
                           frameBefore.Height(), SWP_NOZORDER);
    WindowTest::PumpUntilIdle();
}

} // namespace
} // namespace apptest
