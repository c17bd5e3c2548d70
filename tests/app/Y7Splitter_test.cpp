// The main frame's splitters keep both panes at their minimums while there is room, else halve it; and
// the frame's outer splitter does so along its columns.
#include "tests/app/AppTestSupport.h"

#include "app/theme/Y7SplitterWnd.h"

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
        // Too little room: both halves together keep the whole width (the first alone used to get half).
        {"too narrow for both", 230, 230, 500, 600, true, 365, 365},
        {"odd total", 230, 230, 501, 600, true, 365, 366},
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

} // namespace
} // namespace apptest
