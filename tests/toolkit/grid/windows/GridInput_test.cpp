// The grid driven by posted keys and mouse presses: click selection with modifiers, header clicks,
// drag selection, keyboard moves and extension, resizing by the column divider; and the picture of a
// populated grid with headers, frozen bands and a selection.
#include "tests/toolkit/grid/windows/GridFixture.h"

#include "tests/support/WindowTestHarness.h"

namespace {

class GridInputTest : public GridFixture
{
protected:
    CTestGridWnd& MakeCellsGrid(DWORD dwExtra = 0)
    {
        CTestGridWnd& grid = MakeGrid(kItems | Grid::kSelectCells | Grid::kStyleHorzLines | Grid::kStyleVertLines |
                                          dwExtra,
                                      12, 40);
        grid.SetOuterRowCountTop(1, false);
        grid.SetOuterColumnCountLeft(1, false);
        grid.SetOuterColumnWidth(true, 0, 36);
        grid.UpdateScrollBars();
        return grid;
    }
};

TEST_F(GridInputTest, ClicksSelectByModifier)
{
    CTestGridWnd& grid = MakeCellsGrid(Grid::kStyleMultipleRanges | Grid::kStyleMultiRowRange |
                                       Grid::kStyleMultiColumnRange);
    Click(CellCenter(1, 1));
    EXPECT_EQ(CPoint(1, 1), grid.GetFocusCell());
    ASSERT_EQ(1, grid.GetSelectionRangeCount());
    // Ctrl adds a single cell as a new range; Shift moves the end of the last range.
    Click(CellCenter(3, 4), MK_CONTROL);
    ASSERT_EQ(2, grid.GetSelectionRangeCount());
    EXPECT_EQ(CRect(3, 4, 3, 4), grid.GetSelectionRange(true, 1));
    Click(CellCenter(4, 6), MK_SHIFT);
    ASSERT_EQ(2, grid.GetSelectionRangeCount());
    EXPECT_EQ(CRect(3, 4, 4, 6), grid.GetSelectionRange(false, 1));
    EXPECT_EQ(CPoint(4, 6), grid.GetFocusCell());
    // A plain click replaces everything.
    Click(CellCenter(2, 2));
    EXPECT_EQ(1, grid.GetSelectionRangeCount());
    EXPECT_EQ(CRect(2, 2, 2, 2), grid.GetSelectionRange(true, 0));
}

TEST_F(GridInputTest, OuterClicksSelectWholeLinesAnchoredAtTheirSide)
{
    CTestGridWnd& grid = MakeCellsGrid(Grid::kStyleOuterSelectsRows | Grid::kStyleOuterSelectsColumns |
                                       Grid::kStyleMultiRowRange | Grid::kStyleMultiColumnRange);
    Click(CellCenter(0, 3, -1, 0));
    ASSERT_EQ(1, grid.GetSelectionRangeCount());
    EXPECT_EQ(CRect(11, 3, 0, 3), grid.GetSelectionRange(false, 0));
    EXPECT_EQ(3, grid.GetFocusCell().y);
    Click(CellCenter(4, 0, 0, -1));
    EXPECT_EQ(CRect(4, 39, 4, 0), grid.GetSelectionRange(false, 0));
    EXPECT_TRUE(grid.IsCellSelected(4, 20));
    EXPECT_FALSE(grid.IsCellSelected(5, 20));
}

TEST_F(GridInputTest, DragExtendsTheRange)
{
    CTestGridWnd& grid = MakeCellsGrid(Grid::kStyleDragSelection | Grid::kStyleMultiRowRange |
                                       Grid::kStyleMultiColumnRange);
    Drag(CellCenter(1, 1), CellCenter(3, 4));
    ASSERT_EQ(1, grid.GetSelectionRangeCount());
    EXPECT_EQ(CRect(1, 1, 3, 4), grid.GetSelectionRange(false, 0));
    EXPECT_EQ(Grid::kTrackNone, grid.GetTrackingMode());
}

TEST_F(GridInputTest, KeysMoveAndExtend)
{
    CTestGridWnd& grid = MakeCellsGrid(Grid::kStyleMultiRowRange);
    Click(CellCenter(1, 1));
    PressKey(VK_DOWN, true);
    EXPECT_EQ(CRect(1, 1, 1, 2), grid.GetSelectionRange(false, 0));
    EXPECT_EQ(CPoint(1, 2), grid.GetFocusCell());
    // Without the multi-column bit Shift+Right changes nothing.
    PressKey(VK_RIGHT, true);
    EXPECT_EQ(CPoint(1, 2), grid.GetFocusCell());
    PressKey(VK_RIGHT);
    EXPECT_EQ(CPoint(2, 2), grid.GetFocusCell());
    EXPECT_EQ(CRect(2, 2, 2, 2), grid.GetSelectionRange(true, 0));
    PressKey(VK_END);
    EXPECT_EQ(CPoint(11, 2), grid.GetFocusCell());
    PressKey(VK_RIGHT);
    EXPECT_EQ(CPoint(11, 2), grid.GetFocusCell());
    PressKey(VK_HOME);
    EXPECT_EQ(CPoint(0, 2), grid.GetFocusCell());
    PressKey(VK_NEXT, false, true);
    EXPECT_EQ(CPoint(0, 39), grid.GetFocusCell());
    CRect rc, rcInner;
    ASSERT_TRUE(grid.GetCellRects(0, 39, 0, 0, &rc));
    grid.GetClientLayoutRect(rcInner);
    EXPECT_LE(rc.bottom, rcInner.bottom);
}

TEST_F(GridInputTest, PageDownWalksFullyVisibleRows)
{
    CTestGridWnd& grid = MakeCellsGrid();
    Click(CellCenter(0, 0));
    PressKey(VK_NEXT);
    const int nLastVisible = grid.GetFocusCell().y;
    CRect rc, rcInner;
    grid.GetClientLayoutRect(rcInner);
    ASSERT_TRUE(grid.GetCellRects(0, nLastVisible, 0, 0, &rc));
    EXPECT_LE(rc.bottom, rcInner.bottom);
    EXPECT_GT(rc.bottom + grid.GetDefaultRowHeight(), rcInner.bottom);
    // On the last fully visible row PageDown scrolls a page and lands on the new last one.
    PressKey(VK_NEXT);
    const int nNext = grid.GetFocusCell().y;
    EXPECT_GT(nNext, nLastVisible);
    ASSERT_TRUE(grid.GetCellRects(0, nNext, 0, 0, &rc));
    EXPECT_LE(rc.bottom, rcInner.bottom);
    EXPECT_GT(rc.bottom + grid.GetDefaultRowHeight(), rcInner.bottom);
    PressKey(VK_PRIOR);
    ASSERT_TRUE(grid.GetCellRects(0, grid.GetFocusCell().y, 0, 0, &rc));
    EXPECT_EQ(rcInner.top, rc.top);
}

TEST_F(GridInputTest, DividerDragResizesTheColumnBefore)
{
    for (DWORD dwLive : {DWORD(0), Grid::kStyleLiveColumnResize}) {
        CTestGridWnd& grid = MakeCellsGrid(Grid::kStyleResizeOuterColumns | Grid::kStyleResizeInnerColumns | dwLive);
        CRect rcThird;
        ASSERT_TRUE(grid.GetCellRects(3, 0, 0, -1, &rcThird));
        // The left edge of header cell 3 grabs column 2.
        const CPoint ptEdge(rcThird.left + 1, rcThird.CenterPoint().y);
        Drag(ptEdge, CPoint(ptEdge.x + 30, ptEdge.y));
        EXPECT_EQ(grid.GetDefaultColumnWidth() + 30, grid.m_columnWidths[2]) << dwLive;
        EXPECT_EQ(0u, grid.m_columnWidths.count(3)) << dwLive;
        EXPECT_EQ(Grid::kTrackNone, grid.GetTrackingMode());
    }
    // A key press ends a running resize and applies the width.
    CTestGridWnd& grid = MakeCellsGrid(Grid::kStyleResizeInnerColumns);
    CRect rcCell;
    ASSERT_TRUE(grid.GetCellRects(1, 2, 0, 0, &rcCell));
    m_pGrid->PostMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(rcCell.right - 1, rcCell.top + 5));
    m_pGrid->PostMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(rcCell.right - 21, rcCell.top + 5));
    PressKey(VK_ESCAPE);
    EXPECT_EQ(Grid::kTrackNone, grid.GetTrackingMode());
    EXPECT_EQ(grid.GetDefaultColumnWidth() - 20, grid.m_columnWidths[1]);
}

TEST_F(GridInputTest, EditKeysRunOnlyEnabledOperations)
{
    CTestGridWnd& grid = MakeCellsGrid(Grid::kStyleMultipleRanges);
    Click(CellCenter(1, 1));
    PressKey('A', false, true);
    EXPECT_EQ(CRect(1, 1, 1, 1), grid.GetSelectionRange(true, -1));
    grid.SetEditOperationsMask(Grid::kEditSelectAll | Grid::kEditNextColumn | Grid::kEditPrevColumn);
    PressKey('A', true, true);
    EXPECT_EQ(CRect(1, 1, 1, 1), grid.GetSelectionRange(true, -1));
    PressKey('A', false, true);
    EXPECT_EQ(CRect(0, 0, 11, 39), grid.GetSelectionRange(true, -1));
    // Tab moves between columns once both Tab codes are enabled.
    PressKey(VK_TAB);
    EXPECT_EQ(CPoint(2, 1), grid.GetFocusCell());
    PressKey(VK_TAB, true);
    EXPECT_EQ(CPoint(1, 1), grid.GetFocusCell());
}

TEST_F(GridInputTest, HoverFollowsTheMouseOverInnerCells)
{
    CTestGridWnd& grid = MakeCellsGrid();
    grid.ModifyExStyle(Grid::kExHoverInner, 0, false);
    const CPoint pt = CellCenter(2, 3);
    grid.PostMessage(WM_MOUSEMOVE, 0, MAKELPARAM(pt.x, pt.y));
    WindowTest::PumpUntilIdle();
    EXPECT_EQ(2, grid.GetHoverHit().m_nCellColumn);
    EXPECT_EQ(3, grid.GetHoverHit().m_nCellRow);
    grid.SendMessage(WM_CANCELMODE);
    EXPECT_EQ(-1, grid.GetHoverHit().m_nCellColumn);
}

TEST_F(GridInputTest, PictureOfAPopulatedGrid)
{
    CTestGridWnd& grid = MakeCellsGrid(Grid::kStyleMultipleRanges | Grid::kStyleMultiRowRange |
                                       Grid::kStyleMultiColumnRange | Grid::kStyleOuterSelectsRows);
    grid.SetOuterRowCountBottom(1, false);
    grid.SetFixedColumnCountLeft(1, false);
    grid.SetFixedRowCountTop(1, false);
    grid.m_columnWidths[2] = 90;
    grid.UpdateScrollBars();
    PressKey(VK_DOWN);
    Click(CellCenter(2, 2));
    Click(CellCenter(4, 5), MK_SHIFT);
    Click(CellCenter(0, 8, -1, 0), MK_CONTROL);
    Click(CellCenter(3, 7), MK_CONTROL);
    EXPECT_EQ(3, grid.GetSelectionRangeCount());
    EXPECT_EQ(CPoint(3, 7), grid.GetFocusCell());
    grid.Invalidate();
    WritePicture("populated_grid");
}

} // namespace
