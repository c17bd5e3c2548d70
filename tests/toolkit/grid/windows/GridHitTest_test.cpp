// Hit tests of the area walker: areas, cells, edges, the previous-cell preference, zero-width
// columns and the far half of outer cells.
#include "tests/toolkit/grid/windows/GridFixture.h"

namespace {

class GridHitTestTest : public GridFixture
{
protected:
    // A 6 x 4 grid with a header row and a left outer column: the empty inner part lies below row 3.
    CTestGridWnd& MakeSmallGrid()
    {
        CTestGridWnd& grid = MakeGrid(kItems, 6, 4);
        grid.SetOuterRowCountTop(1, false);
        grid.SetOuterColumnCountLeft(1, false);
        grid.SetOuterColumnWidth(true, 0, 30);
        grid.m_columnWidths[0] = 50;
        grid.UpdateScrollBars();
        return grid;
    }
    GridHitInfo Hit(CPoint pt, bool bPreferPrevious = false, bool bClearAtIndex0 = false, bool bHalf = false)
    {
        GridHitInfo hit(pt);
        Grid().HitTest(hit, bPreferPrevious, bClearAtIndex0, bHalf);
        return hit;
    }
};

TEST_F(GridHitTestTest, PointsFindTheirAreaAndCell)
{
    CTestGridWnd& grid = MakeSmallGrid();
    const int h = grid.GetDefaultRowHeight();
    // Left outer 0..30, column 0 30..80, column 1 80..144; header 0..h, row r from h + r * h.
    const struct
    {
        CPoint pt;
        DWORD dwArea;
        int nColumn, nRow;
        DWORD dwEdges;
    } rows[] = {
        {{10, 5}, Grid::kAreaCornerTopLeft, 0, 0, 0},
        {{55, 5}, Grid::kAreaTop, 0, 0, 0},
        {{15, h + h + 10}, Grid::kAreaLeft, 0, 1, 0},
        {{100, h + 2 * h + 10}, Grid::kAreaInner, 1, 2, 0},
        {{100, h + 6 * h}, Grid::kAreaInner, -1, -1, 0},
        {{81, h + 10}, Grid::kAreaInner, 1, 0, GridHitInfo::kEdgeLeft},
        {{142, h + h - 1}, Grid::kAreaInner, 1, 0, GridHitInfo::kEdgeRight | GridHitInfo::kEdgeBottom},
    };
    for (const auto& row : rows) {
        const GridHitInfo hit = Hit(row.pt);
        EXPECT_EQ(row.dwArea, hit.m_dwWhereFlags & 0x3F0F) << row.pt.x << "," << row.pt.y;
        EXPECT_EQ(row.nColumn, hit.m_nCellColumn) << row.pt.x << "," << row.pt.y;
        EXPECT_EQ(row.nRow, hit.m_nCellRow) << row.pt.x << "," << row.pt.y;
        EXPECT_EQ(row.dwEdges, hit.m_dwWhereFlags & 0xF0) << row.pt.x << "," << row.pt.y;
    }
    // Outside the client area nothing is hit.
    EXPECT_EQ(0u, Hit(CPoint(-5, 5)).m_dwWhereFlags);
}

TEST_F(GridHitTestTest, LeftEdgeBelongsToThePreviousColumn)
{
    CTestGridWnd& grid = MakeSmallGrid();
    const int y = grid.GetDefaultRowHeight() + 10;
    GridHitInfo hit = Hit(CPoint(81, y), true, true);
    EXPECT_EQ(0, hit.m_nCellColumn);
    EXPECT_EQ(GridHitInfo::kEdgeRight, hit.m_dwWhereFlags & 0xF0);
    EXPECT_EQ(30, hit.m_rcCellOuter.left);
    // At column 0 the left edge is simply dropped.
    hit = Hit(CPoint(31, y), true, true);
    EXPECT_EQ(0, hit.m_nCellColumn);
    EXPECT_EQ(0u, hit.m_dwWhereFlags & 0xF0);
    // The top edge of a row belongs to the row above.
    hit = Hit(CPoint(100, grid.GetDefaultRowHeight() * 3 + 1), true, true);
    EXPECT_EQ(1, hit.m_nCellRow);
    EXPECT_EQ(GridHitInfo::kEdgeBottom, hit.m_dwWhereFlags & 0xF0);
}

TEST_F(GridHitTestTest, PointInACellsExtraSpaceLiesOnNoEdge)
{
    CTestGridWnd& grid = MakeSmallGrid();
    // Column 1 (80..144) keeps 6 pixels before and 8 after its content.
    grid.m_columnSpaces[1] = CSize(6, 8);
    const int y = grid.GetDefaultRowHeight() + 10;
    for (const int x : {81, 142}) {
        const GridHitInfo hit = Hit(CPoint(x, y));
        EXPECT_EQ(1, hit.m_nCellColumn) << x;
        EXPECT_EQ(0u, hit.m_dwWhereFlags & 0xF0) << x;
    }
}

TEST_F(GridHitTestTest, ZeroWidthColumnCanBeGrabbedAtItsDivider)
{
    CTestGridWnd& grid = MakeSmallGrid();
    grid.m_columnWidths[1] = 0;
    grid.UpdateScrollBars();
    // Column 1 collapsed at x 80: the walker widens it by the right margin for hit tests.
    const GridHitInfo hit = Hit(CPoint(81, grid.GetDefaultRowHeight() + 10));
    EXPECT_EQ(1, hit.m_nCellColumn);
    EXPECT_TRUE(hit.m_dwWhereFlags & GridHitInfo::kEdgeRight);
    EXPECT_TRUE(hit.m_dwWhereFlags & GridHitInfo::kWalkerWidenedColumn);
}

TEST_F(GridHitTestTest, FarHalfOfOuterCells)
{
    CTestGridWnd& grid = MakeSmallGrid();
    const int h = grid.GetDefaultRowHeight();
    EXPECT_TRUE(Hit(CPoint(75, 5), false, false, true).m_dwWhereFlags & GridHitInfo::kSecondHalf);
    EXPECT_FALSE(Hit(CPoint(35, 5), false, false, true).m_dwWhereFlags & GridHitInfo::kSecondHalf);
    EXPECT_TRUE(Hit(CPoint(10, h + h - 3), false, false, true).m_dwWhereFlags & GridHitInfo::kSecondHalf);
    EXPECT_FALSE(Hit(CPoint(100, h + h - 3), false, false, true).m_dwWhereFlags & GridHitInfo::kSecondHalf);
}

TEST_F(GridHitTestTest, PaintAndHitTestAgreeOnEveryCell)
{
    CTestGridWnd& grid = MakeGrid(kItems, 12, 30);
    grid.SetOuterRowCountTop(1, false);
    grid.SetOuterColumnCountRight(1, false);
    grid.SetFixedColumnCountLeft(1, false);
    grid.SetFixedRowCountBottom(1, true);
    grid.ScrollByDelta(2, 3, true);
    for (int nColumn = 0; nColumn < 12; ++nColumn) {
        for (int nRow = 0; nRow < 30; ++nRow) {
            CRect rc;
            if (!grid.GetCellRects(nColumn, nRow, 0, 0, &rc))
                continue;
            // A partly shown last line may lie mostly under the frozen or outer band after it.
            const CRect rcColumns = grid.GetAreaRect(nColumn == 0 ? Grid::kAreaFrozenLeft : Grid::kAreaInner);
            const CRect rcRows = grid.GetAreaRect(nRow == 29 ? Grid::kAreaFrozenBottom : Grid::kAreaInner);
            const CRect rcShown(rcColumns.left, rcRows.top, rcColumns.right, rcRows.bottom);
            if (!rcShown.PtInRect(rc.CenterPoint()))
                continue;
            const GridHitInfo hit = Hit(rc.CenterPoint());
            EXPECT_EQ(nColumn, hit.m_nCellColumn) << nColumn << "," << nRow;
            EXPECT_EQ(nRow, hit.m_nCellRow) << nColumn << "," << nRow;
            EXPECT_EQ(rc, hit.m_rcCellOuter) << nColumn << "," << nRow;
        }
    }
}

} // namespace
