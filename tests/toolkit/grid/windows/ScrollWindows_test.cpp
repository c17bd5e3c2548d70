// The scroll windows under a grid: bars shown only when needed, scroll codes, the wheel, the
// open-ended virtual axis and the record of the scroll situation.
#include "tests/toolkit/grid/windows/GridFixture.h"

#include <climits>

namespace {

class ScrollWindowsTest : public GridFixture
{
protected:
    int VertPos() { return Grid().GetScrollBarPos(SB_VERT, false); }
};

TEST_F(ScrollWindowsTest, BarsOnlyWhenTheContentDoesNotFit)
{
    CTestGridWnd& grid = MakeGrid(kItems, 2, 3);
    EXPECT_FALSE(grid.IsScrollBarVisible(true));
    EXPECT_FALSE(grid.IsScrollBarVisible(false));
    grid.SetRowCount(100, true);
    EXPECT_FALSE(grid.IsScrollBarVisible(true));
    EXPECT_TRUE(grid.IsScrollBarVisible(false));
    grid.ScrollByDelta(0, 50, true);
    EXPECT_EQ(50, VertPos());
    // Shrinking the content hides the bar and returns to the start.
    grid.SetRowCount(3, true);
    EXPECT_FALSE(grid.IsScrollBarVisible(false));
    EXPECT_EQ(0, VertPos());
    // A pixel axis keeps the bar disabled instead of hidden with the keep-bar style.
    CTestGridWnd& kept = MakeGrid(kItems | CVzScrollItemWnd::kStyleKeepVertBar, 2, 3);
    EXPECT_FALSE(kept.CanHideScrollBar(false));
    EXPECT_TRUE(kept.CanHideScrollBar(true));
}

TEST_F(ScrollWindowsTest, ScrollCodesMoveWithinTheLimit)
{
    CTestGridWnd& grid = MakeGrid(kItems, 2, 100);
    const int nLimit = grid.GetScrollBarLimit(SB_VERT);
    ASSERT_GT(nLimit, 0);
    CSize sizePage;
    grid.GetScrollPageSize(sizePage, 1);
    const struct
    {
        UINT nCode;
        int nExpected;
    } rows[] = {{SB_LINEDOWN, 1}, {SB_PAGEDOWN, 1 + sizePage.cy}, {SB_LINEUP, sizePage.cy},
                {SB_BOTTOM, nLimit},  {SB_LINEDOWN, nLimit},          {SB_TOP, 0}};
    for (const auto& row : rows) {
        grid.DoScroll((row.nCode << 8) | 0xFF, 0, true);
        EXPECT_EQ(row.nExpected, VertPos()) << row.nCode;
    }
    // Without 32-bit scroll information the limit is the framework's: the range's end less a page.
    grid.m_dwRedrawFlags &= ~CVzScrollWnd::kRedrawScrollInfo32;
    EXPECT_EQ(nLimit, grid.GetScrollBarLimit(SB_VERT));
    grid.m_dwRedrawFlags |= CVzScrollWnd::kRedrawScrollInfo32;
    // Thumb tracking can be switched off per axis.
    grid.ModifyStyle(CVzScrollItemWnd::kStyleNoVertThumbTrack, 0, false);
    EXPECT_FALSE(grid.DoScroll((SB_THUMBTRACK << 8) | 0xFF, 10, true));
    EXPECT_EQ(0, VertPos());
    // Bar messages arrive through WM_VSCROLL.
    grid.SendMessage(WM_VSCROLL, SB_PAGEDOWN, 0);
    EXPECT_EQ(sizePage.cy, VertPos());
}

TEST_F(ScrollWindowsTest, WheelScrollsLinesCappedAtAPage)
{
    CTestGridWnd& grid = MakeGrid(kItems, 30, 100);
    EXPECT_FALSE(grid.DoMouseWheel(MK_CONTROL, -WHEEL_DELTA, 0, 0));
    EXPECT_EQ(0, VertPos());
    const int nLines = grid.GetMouseWheelScrollLines(0, -WHEEL_DELTA, CPoint());
    ASSERT_GT(nLines, 0);
    EXPECT_TRUE(grid.DoMouseWheel(0, -WHEEL_DELTA, 0, 0));
    EXPECT_EQ(nLines, VertPos());
    CSize sizePage;
    grid.GetScrollPageSize(sizePage, 1);
    EXPECT_TRUE(grid.DoMouseWheel(0, short(-WHEEL_DELTA * 20), 0, 0));
    EXPECT_EQ(nLines + sizePage.cy, VertPos());
    // Shift turns the wheel horizontal.
    EXPECT_TRUE(grid.DoMouseWheel(MK_SHIFT, -WHEEL_DELTA, 0, 0));
    EXPECT_EQ(nLines, grid.GetScrollBarPos(SB_HORZ, false));
}

TEST_F(ScrollWindowsTest, VirtualAxisShowsItsThumbInTheMiddle)
{
    CTestGridWnd& grid = MakeGrid(kItems, 3, -1);
    EXPECT_EQ(CVzScrollItemWnd::kModeVirtual, grid.GetVertScrollMode());
    EXPECT_TRUE(grid.IsScrollBarVisible(false));
    SCROLLINFO info = {sizeof(SCROLLINFO), SIF_ALL};
    ASSERT_TRUE(::GetScrollInfo(grid.m_hWnd, SB_VERT, &info));
    EXPECT_GE(info.nMax, INT_MAX - 1);
    EXPECT_EQ(0x3FFFFFFF, info.nPos);
    // Paging at the end of the range saturates instead of overflowing.
    grid.DoScroll((SB_BOTTOM << 8) | 0xFF, 0, true);
    const int nEnd = VertPos();
    EXPECT_EQ(grid.GetScrollBarLimit(SB_VERT), nEnd);
    EXPECT_GT(nEnd, 0x3FFFFFFF);
    grid.DoScroll((SB_PAGEDOWN << 8) | 0xFF, 0, true);
    EXPECT_EQ(nEnd, VertPos());
}

TEST_F(ScrollWindowsTest, ScrollSituationIsRecordedOnChange)
{
    CTestGridWnd& grid = MakeGrid(kItems, 2, 100);
    grid.ScrollByDelta(0, 5, true);
    EXPECT_EQ(5, grid.m_cacheInfo.m_nPosV);
    EXPECT_FALSE(grid.m_cacheInfo.m_bFirstV);
    grid.DoScroll((SB_BOTTOM << 8) | 0xFF, 0, true);
    EXPECT_TRUE(grid.m_cacheInfo.m_bLastV);
    EXPECT_TRUE(grid.SetScrollPositions(-1, 0, true));
    EXPECT_EQ(0, VertPos());
    EXPECT_TRUE(grid.m_cacheInfo.m_bFirstV);
    // A refused situation leaves the position and the record where they were.
    grid.m_bRefuseViewChange = true;
    EXPECT_FALSE(grid.ScrollByDelta(0, 5, true));
    EXPECT_EQ(0, VertPos());
    EXPECT_EQ(0, grid.m_cacheInfo.m_nPosV);
    // Nothing to change is no refusal.
    EXPECT_TRUE(grid.ScrollByDelta(0, 0, true));

    CVzScrollItemViewState first(1, 2, 3, 4, 5, 6, true, false, true, false);
    CVzScrollItemViewState second = first;
    second.m_bLastH = true;
    EXPECT_TRUE(first == second);
    EXPECT_FALSE(first.Compare(second, CVzScrollItemViewState::kAll));
    second.m_nPageV = 7;
    EXPECT_TRUE(first.Compare(second, CVzScrollItemViewState::kNumbers & ~CVzScrollItemViewState::kPageV));
    second.ClearVert();
    EXPECT_EQ(0, second.m_nPosV);
    EXPECT_EQ(1, second.m_nPosH);
}

} // namespace
