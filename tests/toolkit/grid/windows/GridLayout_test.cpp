// The grid's areas, frozen counts, cell rectangles and scrolling into view.
#include "tests/toolkit/grid/windows/GridFixture.h"

namespace {

constexpr DWORD kPixels = 0x1 | 0x4;

// Expected rectangles are worked out from BaseRect and the default cell sizes, so they do not
// depend on a fixed scroll bar width.
class GridLayoutTest : public GridFixture
{
protected:
    // The client rectangle left beside the scroll bars.
    CRect BaseRect()
    {
        CRect rc;
        // Naming the class calls its own version even where the grid overrides it, which gives the
        // rectangle before outer and frozen bands are taken off.
        Grid().CVzScrollItemWnd::CalcClientLayout(rc, false, nullptr);
        return rc;
    }
};

TEST_F(GridLayoutTest, PlainGridIsAllInnerArea)
{
    CTestGridWnd& grid = MakeGrid(kItems, 3, 3);
    CRect rcInner;
    grid.GetClientLayoutRect(rcInner);
    EXPECT_EQ(BaseRect(), rcInner);
    for (DWORD dwArea : {Grid::kAreaTop, Grid::kAreaLeft, Grid::kAreaCornerTopLeft, Grid::kAreaFrozenLeft,
                         Grid::kAreaFrozenTopLeft, Grid::kAreaTopBesideLeft, Grid::kAreaRightBesideBottom})
        EXPECT_TRUE(grid.GetAreaRect(dwArea).IsRectEmpty()) << std::hex << dwArea;
}

TEST_F(GridLayoutTest, OuterAndFrozenBandsSplitTheClientArea)
{
    CTestGridWnd& grid = MakeGrid(kItems, 30, 40);
    grid.SetOuterRowCountTop(2, false);
    grid.SetOuterRowCountBottom(1, false);
    grid.SetOuterColumnCountLeft(1, false);
    grid.SetOuterColumnCountRight(1, false);
    grid.SetOuterColumnWidth(true, 0, 40);
    grid.SetOuterColumnWidth(false, 0, 30);
    grid.SetFixedColumnCountLeft(1, false);
    grid.SetFixedColumnCountRight(1, false);
    grid.SetFixedRowCountTop(1, false);
    grid.SetFixedRowCountBottom(1, true);
    const CRect R = BaseRect();
    const int w = grid.GetDefaultColumnWidth(), h = grid.GetDefaultRowHeight();
    const CRect O(R.left + 40, R.top + 2 * h, R.right - 30, R.bottom - h);
    const CRect I(O.left + w, O.top + h, O.right - w, O.bottom - h);
    const struct
    {
        // The Beside areas are the pieces of an outer band next to a frozen one:
        // kAreaTopBesideLeft runs from O.left to I.left, above the frozen left column.
        DWORD dwArea;
        CRect rcExpected;
    } rows[] = {
        {Grid::kAreaInner, I},
        {Grid::kAreaTop, CRect(I.left, R.top, I.right, O.top)},
        {Grid::kAreaBottom, CRect(I.left, O.bottom, I.right, R.bottom)},
        {Grid::kAreaLeft, CRect(R.left, I.top, O.left, I.bottom)},
        {Grid::kAreaRight, CRect(O.right, I.top, R.right, I.bottom)},
        {Grid::kAreaCornerTopLeft, CRect(R.left, R.top, O.left, O.top)},
        {Grid::kAreaCornerBottomRight, CRect(O.right, O.bottom, R.right, R.bottom)},
        {Grid::kAreaFrozenTop, CRect(I.left, O.top, I.right, I.top)},
        {Grid::kAreaFrozenRight, CRect(I.right, I.top, O.right, I.bottom)},
        {Grid::kAreaFrozenTopLeft, CRect(O.left, O.top, I.left, I.top)},
        {Grid::kAreaFrozenBottomRight, CRect(I.right, I.bottom, O.right, O.bottom)},
        {Grid::kAreaTopBesideLeft, CRect(O.left, R.top, I.left, O.top)},
        {Grid::kAreaBottomBesideRight, CRect(I.right, O.bottom, O.right, R.bottom)},
        {Grid::kAreaLeftBesideTop, CRect(R.left, O.top, O.left, I.top)},
        {Grid::kAreaRightBesideBottom, CRect(O.right, I.bottom, R.right, O.bottom)},
    };
    for (const auto& row : rows)
        EXPECT_EQ(row.rcExpected, grid.GetAreaRect(row.dwArea)) << std::hex << row.dwArea;
}

// Without columns the two header rows take no height, but their count is kept, so adding one
// column brings both back.
TEST_F(GridLayoutTest, HeaderRowsCollapseWithoutColumns)
{
    CTestGridWnd& grid = MakeGrid(kItems, 0, 5);
    grid.SetOuterRowCountTop(2, true);
    EXPECT_TRUE(grid.GetAreaRect(Grid::kAreaTop).IsRectEmpty());
    grid.SetColumnCount(1, true);
    EXPECT_EQ(2 * grid.GetDefaultRowHeight(), grid.GetAreaRect(Grid::kAreaTop).Height());
    // Outer columns keep their width without rows: the layout does not ask with zero-when-empty.
    grid.SetRowCount(0, false);
    grid.SetOuterColumnCountLeft(1, true);
    EXPECT_EQ(grid.GetDefaultColumnWidth(), grid.GetAreaRect(Grid::kAreaLeft).Width());
}

TEST(GridFrozenCounts, ShrinkAlternatelyFromTheFarSide)
{
    const struct
    {
        // The expected values follow from taking one from the right, then one from the left, until
        // the sum fits. For 4 columns, 3 + 3 goes to 3 + 2, then 2 + 2; for 1 column it ends at 1
        // + 0.
        int nColumns, nLeft, nRight, nExpectedLeft, nExpectedRight;
    } rows[] = {{4, 3, 3, 2, 2}, {1, 3, 3, 1, 0}, {3, 2, 2, 2, 1}, {2, 2, 2, 1, 1}, {10, 1, 2, 1, 2}, {0, 2, 2, 0, 0}};
    for (const auto& row : rows) {
        CTestGridWnd grid;
        grid.ModifyStyle(kItems, 0, false);
        grid.SetColumnCount(row.nColumns, false);
        grid.SetFixedColumnCountLeft(row.nLeft, false);
        grid.SetFixedColumnCountRight(row.nRight, false);
        // The rectangle holds counts, not a position: left and right are the numbers of frozen
        // columns applied at those sides.
        const CRect rcInUse = grid.GetFrozenCountsInUse();
        EXPECT_EQ(row.nExpectedLeft, rcInUse.left) << row.nColumns << " columns";
        EXPECT_EQ(row.nExpectedRight, rcInUse.right) << row.nColumns << " columns";
    }
    // Unlimited columns freeze none.
    CTestGridWnd grid;
    grid.ModifyStyle(kItems, 0, false);
    grid.SetColumnCount(-1, false);
    grid.SetFixedColumnCountLeft(2, false);
    EXPECT_EQ(0, grid.GetFrozenCountsInUse().left);
}

TEST(GridCounts, UnlimitedCountSwitchesTheScrollMode)
{
    CTestGridWnd grid;
    grid.ModifyStyle(kItems, 0, false);
    // A count of -1 means no limit and moves the grid to the virtual mode; a finite count
    // afterwards brings item scrolling.
    grid.SetColumnCount(-1, false);
    EXPECT_EQ(CVzScrollItemWnd::kModeVirtual, grid.GetHorzScrollMode());
    grid.SetColumnCount(10, false);
    EXPECT_EQ(CVzScrollItemWnd::kModeItems, grid.GetHorzScrollMode());
    // A mode set by the caller must survive a change from one finite count to another, so a new
    // count may not simply reset it to items.
    grid.SetHorzScrollMode(CVzScrollItemWnd::kModePixels, false);
    grid.SetColumnCount(12, false);
    EXPECT_EQ(CVzScrollItemWnd::kModePixels, grid.GetHorzScrollMode());
}

TEST_F(GridLayoutTest, FrozenColumnsStayWhileTheRestScrolls)
{
    for (DWORD dwStyle : {kItems, kPixels}) {
        CTestGridWnd& grid = MakeGrid(dwStyle, 20, 10);
        grid.SetOuterRowCountTop(1, false);
        grid.SetFixedColumnCountLeft(2, true);
        CRect rcBefore, rcAfter;
        ASSERT_TRUE(grid.GetCellRects(0, 0, 0, 0, &rcBefore));
        // The same five columns in the unit of the style: a number of items under kItems, pixels
        // otherwise.
        const int nStep = dwStyle == kItems ? 5 : 5 * grid.GetDefaultColumnWidth();
        EXPECT_TRUE(grid.ScrollByDelta(nStep, 0, true));
        ASSERT_TRUE(grid.GetCellRects(0, 0, 0, 0, &rcAfter));
        EXPECT_EQ(rcBefore, rcAfter) << dwStyle;
        // The first scrolling column now shown is 2 + 5, right after the frozen band.
        CRect rcInner, rcSeventh;
        grid.GetClientLayoutRect(rcInner);
        ASSERT_TRUE(grid.GetCellRects(7, 0, 0, 0, &rcSeventh)) << dwStyle;
        EXPECT_EQ(rcInner.left, rcSeventh.left) << dwStyle;
        // Columns 2 to 6 are scrolled out, so asking for column 3 fails instead of giving a
        // rectangle.
        EXPECT_FALSE(grid.GetCellRects(3, 0, 0, 0, &rcSeventh)) << dwStyle;
        // The header above a frozen column lies in the piece beside the frozen band.
        GridHitInfo hit(CellCenter(1, 0, 0, -1));
        grid.HitTest(hit, false, true, false);
        // Only the low 16 bits are compared with the area. Row type -1 marks the outer rows at the
        // top, column type 0 the ordinary columns.
        EXPECT_EQ(Grid::kAreaTopBesideLeft, hit.m_dwWhereFlags & 0xFFFF) << dwStyle;
        EXPECT_EQ(-1, hit.GetRowType());
        EXPECT_EQ(0, hit.GetColumnType());
        EXPECT_EQ(1, hit.m_nCellColumn);
    }
}

TEST_F(GridLayoutTest, JoinedCellCoversItsRange)
{
    CTestGridWnd& grid = MakeGrid(kItems, 8, 8);
    // Columns 2 to 4 of row 3 become one cell; the arguments are first column, row, number of
    // columns and number of rows.
    grid.Join(2, 3, 3, 1);
    CRect rcFirst, rcLast, rcThroughLast;
    ASSERT_TRUE(grid.GetCellRects(2, 3, 0, 0, &rcFirst));
    ASSERT_TRUE(grid.GetCellRects(4, 3, 0, 0, &rcThroughLast));
    EXPECT_EQ(rcFirst, rcThroughLast);
    EXPECT_EQ(3 * grid.GetDefaultColumnWidth(), rcFirst.Width());
    int nColumn = 4, nRow = 3;
    // The indices are changed in place to the join's first cell, here from column 4 to 2. Column 6
    // lies outside the join, so the answer there is false.
    EXPECT_TRUE(grid.CellJoinAdjust(nColumn, nRow, 0, 0));
    EXPECT_EQ(2, nColumn);
    nColumn = 6;
    EXPECT_FALSE(grid.CellJoinAdjust(nColumn, nRow, 0, 0));

    // The inner rectangle keeps the first column's space before and the last column's space after.
    grid.m_columnSpaces[2] = CSize(3, 5);
    grid.m_columnSpaces[4] = CSize(7, 2);
    for (const int nCovered : {2, 3, 4}) {
        CRect rcOuter, rcInner;
        ASSERT_TRUE(grid.GetCellRects(nCovered, 3, 0, 0, &rcOuter, &rcInner)) << nCovered;
        EXPECT_EQ(rcOuter.left + 3, rcInner.left) << nCovered;
        EXPECT_EQ(rcOuter.right - 2, rcInner.right) << nCovered;
    }
}

TEST_F(GridLayoutTest, EnsureVisibleBringsColumnsAndRowsIntoView)
{
    for (DWORD dwStyle : {kItems, kPixels, kItems | Grid::kStyleUniformColumns | Grid::kStyleUniformRows}) {
        CTestGridWnd& grid = MakeGrid(dwStyle, 30, 60);
        grid.m_columnWidths[12] = 90;
        grid.SetFixedColumnCountLeft(1, true);
        CRect rcInner;
        grid.GetClientLayoutRect(rcInner);
        // The order moves the view both ways: right to 12 and 25, back to 3, on to the last column
        // 29, then back to 1, the first one after the frozen column.
        for (int nColumn : {12, 25, 3, 29, 1}) {
            EXPECT_TRUE(grid.EnsureColumnVisible(nColumn, false));
            CRect rc;
            ASSERT_TRUE(grid.GetCellRects(nColumn, 0, 0, 0, &rc)) << dwStyle << " column " << nColumn;
            EXPECT_GE(rc.left, rcInner.left) << dwStyle << " column " << nColumn;
            EXPECT_LE(rc.right, rcInner.right) << dwStyle << " column " << nColumn;
        }
        // A column beyond the right edge becomes the last fully visible one.
        grid.EnsureColumnVisible(1, false);
        grid.EnsureColumnVisible(20, false);
        CRect rc;
        ASSERT_TRUE(grid.GetCellRects(20, 0, 0, 0, &rc));
        // No room may be left for one more default column. With a width of 60 and an inner right
        // edge of 400, column 20 must end beyond 340.
        EXPECT_GT(rc.right + grid.GetDefaultColumnWidth(), rcInner.right) << dwStyle;
        for (int nRow : {40, 59, 0, 33}) {
            EXPECT_TRUE(grid.EnsureRowVisible(nRow, false));
            ASSERT_TRUE(grid.GetCellRects(0, nRow, 0, 0, &rc)) << dwStyle << " row " << nRow;
            EXPECT_GE(rc.top, rcInner.top);
            EXPECT_LE(rc.bottom, rcInner.bottom) << dwStyle << " row " << nRow;
        }
        EXPECT_FALSE(grid.EnsureRowVisible(60, false));
        EXPECT_FALSE(grid.EnsureRowVisible(-1, false));
    }
}

TEST_F(GridLayoutTest, FrozenAndLockedColumnsDoNotScroll)
{
    CTestGridWnd& grid = MakeGrid(kItems, 30, 10);
    grid.SetFixedColumnCountLeft(1, true);
    // Leaving the start first matters: at position 0 an unwanted scroll back to column 0 would not
    // change the position and would go unnoticed.
    grid.ScrollByDelta(4, 0, true);
    const int nPos = grid.GetScrollBarPos(SB_HORZ, false);
    EXPECT_TRUE(grid.EnsureColumnVisible(0, false));
    EXPECT_EQ(nPos, grid.GetScrollBarPos(SB_HORZ, false));
    // While locked the call still returns true but does not scroll, so its result does not prove
    // that the column can be seen.
    grid.LockEnsureColumnVisible();
    EXPECT_TRUE(grid.EnsureColumnVisible(28, false));
    EXPECT_EQ(nPos, grid.GetScrollBarPos(SB_HORZ, false));
    grid.UnlockEnsureColumnVisible();
    EXPECT_TRUE(grid.EnsureColumnVisible(28, false));
    EXPECT_NE(nPos, grid.GetScrollBarPos(SB_HORZ, false));
}

} // namespace
