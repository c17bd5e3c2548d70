// The grid driven by posted keys and mouse presses: click selection with modifiers, header clicks,
// drag selection, keyboard moves and extension, resizing by the column divider; and the picture of a
// populated grid with headers, frozen bands and a selection.
#include "tests/toolkit/grid/windows/GridFixture.h"

#include <memory>
#include <utility>
#include <vector>

#include "framework/include/AfxThreadState.h"
#include "tests/support/HeldTimers.h"
#include "tests/support/WindowTestHarness.h"
#include "tests/toolkit/grid/support/MenuBesideWindow.h"
#include "toolkit/menus/model/VzPopupMenuWnd.h"

namespace {

class GridInputTest : public GridFixture
{
protected:
    void TearDown() override
    {
        CVzPopupMenuWnd::stat_CloseOpenMenus();
        GridFixture::TearDown();
    }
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

// With a selection that may be dragged, only a plain press leaves the row to the release: Ctrl+Shift selects
// it at once.
TEST_F(GridInputTest, CtrlShiftPressOnARowSelectsItWhereThePlainPressWaits)
{
    CTestGridWnd& grid = MakeGrid(kItems | Grid::kSelectRows | Grid::kStyleMultiRowRange, 6, 20);
    grid.m_bDragEnabled = true;
    ASSERT_TRUE(grid.AddToSelection(CRect(0, 1, 5, 1), true, false, true));
    const CPoint pt = CellCenter(2, 4);
    BYTE state[256];
    ::GetKeyboardState(state);
    state[VK_SHIFT] = state[VK_CONTROL] = 0x80;
    ::SetKeyboardState(state);
    grid.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON | MK_CONTROL | MK_SHIFT, MAKELPARAM(pt.x, pt.y));
    state[VK_SHIFT] = state[VK_CONTROL] = 0;
    ::SetKeyboardState(state);
    grid.SendMessage(WM_CANCELMODE);
    ASSERT_EQ(1, grid.GetSelectionRangeCount());
    EXPECT_EQ(CRect(0, 4, 5, 4), grid.GetSelectionRange(true, 0));
    EXPECT_EQ(4, grid.GetFocusCell().y);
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

// Ctrl+Shift without the span bit replaces the selection for the page keys alone; with the arrows, Home and
// End it changes neither focus nor selection.
TEST_F(GridInputTest, CtrlShiftMovesOnlyByPage)
{
    CTestGridWnd& grid = MakeCellsGrid();
    const struct
    {
        UINT nKey;
        CPoint ptExpected;
    } cases[] = {{VK_DOWN, CPoint(2, 2)}, {VK_RIGHT, CPoint(2, 2)}, {VK_END, CPoint(2, 2)},
                 {VK_HOME, CPoint(2, 2)}, {VK_NEXT, CPoint(2, 39)}, {VK_PRIOR, CPoint(2, 0)}};
    for (const auto& c : cases) {
        grid.SetFocusCell(nullptr, CPoint(2, 2), true, true, true, true);
        PressKey(c.nKey, true, true);
        EXPECT_EQ(c.ptExpected, grid.GetFocusCell()) << c.nKey;
        ASSERT_EQ(1, grid.GetSelectionRangeCount()) << c.nKey;
        EXPECT_EQ(CRect(c.ptExpected, c.ptExpected), grid.GetSelectionRange(true, 0)) << c.nKey;
    }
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

// Rows of an unlimited axis are numbered within the view: the arrows scroll at its ends, and the
// focus never leaves the lines that hold data.
TEST_F(GridInputTest, ArrowsOnAnUnlimitedAxisScrollAtTheViewsEnds)
{
    CTestGridWnd& grid = MakeGrid(kItems | Grid::kSelectCells, 4, -1);
    ASSERT_TRUE(WindowTest::Activate(m_hParent)) << "the grid's window did not come to the foreground";
    grid.SetFocus();
    const auto Key = [](WORD nKey) { WindowTest::SendKeys({{nKey, true}, {nKey, false}}); };
    const auto VertPos = [&grid]() { return grid.GetScrollBarPos(SB_VERT, false); };
    Click(CellCenter(1, 2));
    Key(VK_DOWN);
    EXPECT_EQ(CPoint(1, 3), grid.GetFocusCell());
    Key(VK_UP);
    Key(VK_UP);
    Key(VK_UP);
    EXPECT_EQ(CPoint(1, 0), grid.GetFocusCell());
    const int nTop = VertPos();
    Key(VK_UP);
    EXPECT_EQ(CPoint(1, 0), grid.GetFocusCell());
    EXPECT_EQ(nTop - 1, VertPos()) << "Up on the first row scrolls a line";
    // Down on the last fully shown row scrolls the next line in under the focus.
    int nFirst, nLast;
    ASSERT_TRUE(grid.FullyVisibleRows(nFirst, nLast));
    WindowTest::SendKeys({{VK_CONTROL, true}, {VK_NEXT, true}, {VK_NEXT, false}, {VK_CONTROL, false}});
    EXPECT_EQ(CPoint(1, nLast), grid.GetFocusCell());
    const int nBefore = VertPos();
    Key(VK_DOWN);
    EXPECT_EQ(CPoint(1, nLast), grid.GetFocusCell());
    EXPECT_EQ(nBefore + 1, VertPos());

    // Where the data ends, the focus stops on its last line, for arrows and pages alike.
    grid.m_nRowsWithData = 6;
    Click(CellCenter(1, 4));
    Key(VK_DOWN);
    Key(VK_DOWN);
    EXPECT_EQ(CPoint(1, 5), grid.GetFocusCell());
    Key(VK_NEXT);
    EXPECT_EQ(CPoint(1, 5), grid.GetFocusCell());
    // Where no line holds data any more, Shift+PageDown too leaves no focus, as PageDown does.
    grid.ModifyStyle(Grid::kStyleMultiRowRange, 0, false);
    grid.SetFocusCell(nullptr, CPoint(1, 3), true, true, true, true);
    grid.m_nRowsWithData = 0;
    WindowTest::SendKeys({{VK_SHIFT, true}, {VK_NEXT, true}, {VK_NEXT, false}, {VK_SHIFT, false}});
    EXPECT_EQ(CPoint(-1, -1), grid.GetFocusCell());
    grid.m_nRowsWithData = 6;
    grid.SetFocusCell(nullptr, CPoint(1, 5), true, true, true, true);
    grid.ModifyStyle(0, Grid::kStyleMultiRowRange, false);
    Key(VK_HOME);
    EXPECT_EQ(CPoint(0, 5), grid.GetFocusCell());
    Key(VK_END);
    EXPECT_EQ(CPoint(3, 5), grid.GetFocusCell()) << "the limited axis keeps its end";
    grid.m_nRowsWithData = -1;
}

TEST_F(GridInputTest, AScrollOfAnUnlimitedAxisLaysTheViewOutOnceMoreMarkedWithIt)
{
    const struct
    {
        const char* name;
        int nRows;
        std::vector<BYTE> marks;
    } rows[] = {
        {"limited rows", 40, {0}},
        {"unlimited rows", -1, {0, CTestGridWnd::kStateLayoutUnlimitedRows}},
    };
    for (const auto& row : rows) {
        CTestGridWnd& grid = MakeGrid(kItems | Grid::kSelectCells, 4, row.nRows);
        grid.m_layoutMarks.clear();
        ASSERT_TRUE(grid.ScrollByDelta(0, 2, true)) << row.name;
        EXPECT_EQ(grid.m_layoutMarks, row.marks) << row.name;
        grid.m_layoutMarks.clear();
        grid.ScrollByDelta(0, 0, true);
        EXPECT_TRUE(grid.m_layoutMarks.empty()) << row.name << ": no move, no layout";
    }
}

TEST_F(GridInputTest, AFocusPastTheDataOfAnUnlimitedAxisStepsBackWhenTheGridIsSized)
{
    CTestGridWnd& grid = MakeGrid(kItems | Grid::kSelectCells, 4, -1);
    CRect rcGrid;
    grid.GetWindowRect(rcGrid);
    const auto Resize = [&](int nHeight) {
        grid.SetWindowPos(nullptr, 0, 0, rcGrid.Width(), nHeight, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        WindowTest::PumpUntilIdle();
    };
    Click(CellCenter(2, 10));
    // A row cut by the bottom edge gives way to the one above it.
    const int nRowHeight = grid.GetDefaultRowHeight();
    CRect rcRow;
    ASSERT_TRUE(grid.GetCellRects(2, 10, 0, 0, &rcRow));
    Resize(rcRow.bottom - nRowHeight / 2);
    EXPECT_EQ(CPoint(2, 9), grid.GetFocusCell());
    EXPECT_TRUE(grid.IsCellSelected(2, 9));
    // A focus beyond the row at the edge is kept.
    Resize(rcGrid.Height());
    grid.SetFocusCell(nullptr, CPoint(2, 12), false, false, true, true);
    Resize(rcRow.bottom - nRowHeight / 2);
    EXPECT_EQ(CPoint(2, 12), grid.GetFocusCell());
    grid.m_nRowsWithData = 4;
    Resize(rcGrid.Height());
    EXPECT_EQ(CPoint(2, 3), grid.GetFocusCell());
    grid.m_nRowsWithData = 0;
    Resize(rcGrid.Height() - 1);
    EXPECT_EQ(CPoint(-1, -1), grid.GetFocusCell()) << "no line with data is left for the focus";
    grid.m_nRowsWithData = -1;
}

// The site of an open menu takes the wheel for the menu; a wheel forwarded to the grid all the same
// leaves it where it is until the menu has closed.
TEST_F(GridInputTest, AGridUnderAnOpenMenuDoesNotScrollByTheWheel)
{
    CTestGridWnd& grid = MakeCellsGrid();
    CPoint ptScreen = CellCenter(2, 3);
    grid.ClientToScreen(&ptScreen);
    const auto Wheel = [&]() {
        grid.PostMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, WORD(-WHEEL_DELTA)), MAKELPARAM(ptScreen.x, ptScreen.y));
        WindowTest::PumpUntilIdle();
    };
    const int nTop = grid.GetScrollBarPos(SB_VERT, false);
    ASSERT_NO_FATAL_FAILURE(OpenMenuBesideWindow(m_hParent));
    Wheel();
    EXPECT_EQ(nTop, grid.GetScrollBarPos(SB_VERT, false));
    CVzPopupMenuWnd::stat_CloseOpenMenus();
    WindowTest::PumpUntilIdle();
    ASSERT_FALSE(CVzPopupMenuWnd::stat_IsTopMenuOpen());
    Wheel();
    EXPECT_GT(grid.GetScrollBarPos(SB_VERT, false), nTop) << "the wheel scrolls once the menu is gone";
}

// Hovering waits while a menu is open and looks again on its timer once the menu has closed.
TEST_F(GridInputTest, HoverWaitsForAnOpenMenuToClose)
{
    CTestGridWnd& grid = MakeCellsGrid();
    grid.ModifyExStyle(Grid::kExHoverInner, 0, false);
    WindowTest::CHeldTimers held(grid.m_hWnd);
    ASSERT_TRUE(held.IsHeld());
    POINT ptSaved;
    ::GetCursorPos(&ptSaved);
    const CPoint pt = CellCenter(2, 3);
    CPoint ptScreen = pt;
    grid.ClientToScreen(&ptScreen);
    WindowTest::SendMouse(ptScreen);
    ASSERT_NO_FATAL_FAILURE(OpenMenuBesideWindow(m_hParent));
    grid.PostMessage(WM_MOUSEMOVE, 0, MAKELPARAM(pt.x, pt.y));
    WindowTest::PumpUntilIdle();
    EXPECT_EQ(-1, grid.GetHoverHit().m_nCellColumn) << "no hover under an open menu";
    CVzPopupMenuWnd::stat_CloseOpenMenus();
    WindowTest::PumpUntilIdle();
    grid.SendMessage(WM_TIMER, Grid::kTimerHover);
    EXPECT_EQ(2, grid.GetHoverHit().m_nCellColumn);
    EXPECT_EQ(3, grid.GetHoverHit().m_nCellRow);
    grid.SendMessage(WM_CANCELMODE);
    WindowTest::SendMouse(ptSaved);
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

// Hidden by a position change (which sends no WM_SHOWWINDOW), the grid ends a running resize as it
// does when shown hidden, applying the width.
TEST_F(GridInputTest, HidingTheGridByItsPositionEndsAResize)
{
    CTestGridWnd& grid = MakeCellsGrid(Grid::kStyleResizeInnerColumns);
    CRect rcCell;
    ASSERT_TRUE(grid.GetCellRects(1, 2, 0, 0, &rcCell));
    m_pGrid->PostMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(rcCell.right - 1, rcCell.top + 5));
    m_pGrid->PostMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(rcCell.right - 21, rcCell.top + 5));
    WindowTest::PumpUntilIdle();
    ASSERT_EQ(Grid::kTrackResizeColumn, grid.GetTrackingMode());
    grid.SetWindowPos(nullptr, 0, 0, 0, 0,
                      SWP_HIDEWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    EXPECT_EQ(Grid::kTrackNone, grid.GetTrackingMode());
    EXPECT_NE(grid.m_hWnd, ::GetCapture());
    EXPECT_EQ(grid.GetDefaultColumnWidth() - 20, grid.m_columnWidths[1]);
}

// While a column is resized without the live style, the tracker is a one-pixel line over the inner
// area at the new edge; inverting it twice restores the screen.
TEST_F(GridInputTest, TheResizeTrackerIsALineOverTheInnerArea)
{
    CTestGridWnd& grid = MakeCellsGrid(Grid::kStyleResizeInnerColumns);
    CRect rcCell;
    ASSERT_TRUE(grid.GetCellRects(1, 2, 0, 0, &rcCell));
    const CRect rcInner = grid.GetAreaRect(Grid::kAreaInner);
    const int nLineAt = rcCell.right - 20;
    m_pGrid->PostMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(rcCell.right - 1, rcCell.top + 5));
    m_pGrid->PostMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(rcCell.right - 21, rcCell.top + 5));
    WindowTest::PumpUntilIdle();
    ASSERT_EQ(Grid::kTrackResizeColumn, grid.GetTrackingMode());
    CRect rc;
    EXPECT_EQ(CRect(nLineAt, rcInner.top, nLineAt + 1, rcInner.bottom), grid.GetTrackingClipRect(rc, 0));
    EXPECT_EQ(CRect(nLineAt + 1, rcInner.top, nLineAt + 2, rcInner.bottom), grid.GetTrackingClipRect(rc, 2))
        << "an offset line starts one pixel before the tracker";
    // The halftone brush inverts every other pixel of the line.
    const auto Probes = [&] {
        CClientDC dc(&grid);
        return std::make_pair(dc.GetPixel(nLineAt, rcInner.bottom - 3), dc.GetPixel(nLineAt, rcInner.bottom - 2));
    };
    const auto shown = Probes();
    grid.InvertTrackerRect(grid.GetTrackingClipRect(rc, 0));
    EXPECT_NE(shown, Probes()) << "the line is inverted";
    grid.InvertTrackerRect(grid.GetTrackingClipRect(rc, 0));
    EXPECT_EQ(shown, Probes()) << "inverting again restores it";
    PressKey(VK_ESCAPE);
    EXPECT_EQ(Grid::kTrackNone, grid.GetTrackingMode());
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

// Records what an edit operation asks of its command.
class CRecordingCmdUI : public CCmdUI
{
public:
    void Enable(BOOL bOn) override { m_nEnabled = bOn ? 1 : 0; }
    int m_nEnabled = -1;
};

// With a command-update object each operation only says whether it would act: the base knows select
// all, refresh and the focus moves; the clipboard codes are the data grid's, the rest no one's.
TEST_F(GridInputTest, EditCommandsAreEnabledExactlyWhereTheyWouldAct)
{
    CTestGridWnd& grid = MakeCellsGrid();
    const auto Enabled = [&grid](DWORD dwCode, bool* pAnswer = nullptr) {
        CRecordingCmdUI cmdUI;
        const bool bAnswer = grid.DoEditOperation(dwCode, &cmdUI, true);
        if (pAnswer)
            *pAnswer = bAnswer;
        return cmdUI.m_nEnabled;
    };
    struct Row
    {
        DWORD dwCode;
        int nWithFocus, nWithoutFocus;
    };
    const Row rows[] = {
        {Grid::kEditSelectAll, 1, 1}, {Grid::kEditRefresh, 1, 1},   {Grid::kEditNextColumn, 1, 0},
        {Grid::kEditPrevRow, 1, 0},   {Grid::kEditCopy, 0, 0},      {Grid::kEditUndo, 0, 0},
        {Grid::kEditFind, 0, 0},      {Grid::kEditDerived, 0, 0},   {Grid::kEditDragCopy, 0, 0},
        {Grid::kEditDragPaste, 0, 0}, {0x20000, 0, 0},
    };
    for (const Row& row : rows) {
        bool bAnswer = false;
        EXPECT_EQ(row.nWithoutFocus, Enabled(row.dwCode, &bAnswer)) << std::hex << row.dwCode;
        EXPECT_TRUE(bAnswer) << std::hex << row.dwCode;
    }
    Click(CellCenter(1, 1));
    for (const Row& row : rows)
        EXPECT_EQ(row.nWithFocus, Enabled(row.dwCode)) << std::hex << row.dwCode;
    EXPECT_TRUE(grid.DoEditOperation(0x20000, nullptr, true)) << "an unknown code is answered";
    EXPECT_FALSE(grid.DoEditOperation(Grid::kEditUndo, nullptr, true));

    // Select all needs rows; a single column has no column to move to.
    grid.SetRowCount(0, false);
    EXPECT_EQ(0, Enabled(Grid::kEditSelectAll));
    EXPECT_FALSE(grid.DoEditOperation(Grid::kEditSelectAll, nullptr, true));
    grid.SetRowCount(40, false);
    grid.SetColumnCount(1, false);
    EXPECT_EQ(0, Enabled(Grid::kEditNextColumn));
    EXPECT_EQ(1, Enabled(Grid::kEditNextRow));
}

// Tab at the last column keeps the keyboard focus in the grid; a move with no focus cell puts none.
TEST_F(GridInputTest, FocusMovesStayInTheGridAtItsEdge)
{
    CTestGridWnd& grid = MakeCellsGrid();
    grid.SetEditOperationsMask(Grid::kEditNextColumn | Grid::kEditPrevColumn);
    EXPECT_TRUE(grid.DoEditOperation(Grid::kEditNextColumn, nullptr, true));
    EXPECT_EQ(CPoint(-1, -1), grid.GetFocusCell()) << "no focus cell to move from";
    grid.SetFocusCell(nullptr, CPoint(10, 2), true, true, true, true);
    grid.SetFocus();
    PressKey(VK_TAB);
    EXPECT_EQ(CPoint(11, 2), grid.GetFocusCell());
    EXPECT_TRUE(grid.DoEditOperation(Grid::kEditNextColumn, nullptr, true)) << "answered at the edge too";
    PressKey(VK_TAB);
    EXPECT_EQ(CPoint(11, 2), grid.GetFocusCell());
    EXPECT_EQ(grid.GetSafeHwnd(), ::GetFocus()) << "Tab at the last column stays in the grid";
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

// A hover change repaints what the highlight covers: the column or row band, or the cell alone when
// only cells of the hit's kind highlight; an outer cell's band, since its far twin highlights too.
TEST_F(GridInputTest, AHoverChangeRepaintsWhatItsHighlightCovers)
{
    CTestGridWnd& grid = MakeCellsGrid();
    grid.SetOuterRowCountBottom(1, false);
    grid.UpdateScrollBars();
    CRect rcClient, rcInner, rcHeader;
    grid.GetClientRect(rcClient);
    ASSERT_TRUE(grid.GetCellRects(2, 3, 0, 0, &rcInner));
    ASSERT_TRUE(grid.GetCellRects(2, 0, 0, -1, &rcHeader));
    GridHitInfo hitInner(CellCenter(2, 3)), hitHeader(CellCenter(2, 0, 0, -1));
    grid.HitTest(hitInner, true, true, false);
    grid.HitTest(hitHeader, true, true, false);
    const auto Cell = [](CRect rc) { return CRect(rc.left - 1, rc.top - 1, rc.right, rc.bottom); };
    const auto Column = [&](CRect rc) { return CRect(rc.left - 1, rcClient.top, rc.right, rcClient.bottom); };
    const auto Row = [&](CRect rc) { return CRect(rcClient.left, rc.top - 1, rcClient.right, rc.bottom); };
    const CRect rcNone(0, 0, 0, 0);
    struct Case
    {
        const char* name;
        DWORD dwEx;
        const GridHitInfo& hit;
        CRect rcExpected;
    } cases[] = {
        {"no hover bit", 0x40, hitInner, rcNone},
        {"hover without a highlight", 0x1, hitInner, rcNone},
        {"inner cells", 0x1 | 0x40, hitInner, Cell(rcInner)},
        {"outer cells only", 0x1 | 0x80, hitInner, rcNone},
        {"inner column", 0x1 | 0x10 | 0x40, hitInner, Column(rcInner)},
        {"outer row", 0x1 | 0x8, hitInner, Row(rcInner)},
        {"header cell", 0x2 | 0x80, hitHeader, Column(rcHeader)},
    };
    for (const Case& c : cases) {
        grid.ModifyExStyle(c.dwEx, 0xFF & ~c.dwEx, false);
        grid.ValidateRect(nullptr);
        grid.InvalidateHoverHighlight(c.hit);
        CRect rcUpdate;
        grid.GetUpdateRect(rcUpdate, FALSE);
        EXPECT_EQ(c.rcExpected, rcUpdate) << c.name;
    }
}

TEST_F(GridInputTest, PictureOfAHoverMovedAcrossRows)
{
    CTestGridWnd& grid = MakeCellsGrid();
    grid.ModifyExStyle(Grid::kExHoverInner | 0x4 | 0x8 | 0x40, 0, false);
    for (const CPoint& pt : {CellCenter(2, 3), CellCenter(4, 5)}) {
        grid.PostMessage(WM_MOUSEMOVE, 0, MAKELPARAM(pt.x, pt.y));
        WindowTest::PumpUntilIdle();
        grid.UpdateWindow();
        WritePicture(pt == CellCenter(2, 3) ? "hover_first" : "hover_moved");
    }
    EXPECT_EQ(5, grid.GetHoverHit().m_nCellRow);
    grid.SendMessage(WM_CANCELMODE);
}

// The hover keeps whatever it hits and sets the cursor for it, also when asked without a mouse move (after a
// scroll, say); its end leaves the arrow and tells the hovered cell, hiding the tips.
TEST_F(GridInputTest, HoverSetsTheCursorAndItsEndLeavesTheArrow)
{
    CTestGridWnd& grid = MakeCellsGrid(Grid::kStyleResizeInnerColumns);
    grid.ModifyExStyle(Grid::kExHoverInner, 0, false);
    ASSERT_TRUE(WindowTest::Activate(m_hParent));
    const HCURSOR hArrow = ::LoadCursor(nullptr, IDC_ARROW);
    CRect rcCell;
    ASSERT_TRUE(grid.GetCellRects(2, 3, 0, 0, &rcCell));
    const CPoint ptEdge(rcCell.right - 1, rcCell.CenterPoint().y);
    ::SetCursor(hArrow);
    ASSERT_TRUE(grid.UpdateHover(&ptEdge));
    EXPECT_NE(hArrow, ::GetCursor()) << "the column resize cursor";
    EXPECT_EQ(CPoint(2, 3), CPoint(grid.GetHoverHit().m_nCellColumn, grid.GetHoverHit().m_nCellRow));

    // A header cell is the hover hit too, though only inner cells highlight.
    const CPoint ptHeader = CellCenter(2, 0, 0, -1);
    ASSERT_TRUE(grid.UpdateHover(&ptHeader));
    EXPECT_EQ(2, grid.GetHoverHit().m_nCellColumn);
    EXPECT_EQ(-1, grid.GetHoverHit().GetRowType());
    EXPECT_EQ(::GetCursor(), hArrow);

    ASSERT_TRUE(grid.UpdateHover(&ptEdge));
    grid.m_hidingHoverChanges.clear();
    grid.CancelHover(true);
    EXPECT_EQ(::GetCursor(), hArrow);
    EXPECT_EQ(-1, grid.GetHoverHit().m_nCellColumn);
    const std::vector<std::pair<CPoint, CPoint>> expected = {{CPoint(2, 3), CPoint(2, 3)}};
    EXPECT_EQ(expected, grid.m_hidingHoverChanges);
}

// A hover cancel takes the framework's tip of the thread away, also with the shared tip window.
TEST_F(GridInputTest, CancellingTheHoverCancelsTheFrameworksTips)
{
    struct CNotingTip : CToolTipCtrl
    {
        int m_nDeactivations = 0;
        LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
        {
            if (message == TTM_ACTIVATE && !wParam)
                ++m_nDeactivations;
            return CToolTipCtrl::WindowProc(message, wParam, lParam);
        }
    } tip;
    CTestGridWnd& grid = MakeCellsGrid();
    ASSERT_NE(grid.GetTipWindow(), nullptr) << "the default tip shape uses the shared tip window";
    ASSERT_TRUE(tip.Create(nullptr, TTS_ALWAYSTIP));
    _AFX_THREAD_STATE* pState = AfxGetThreadState();
    CToolTipCtrl* pThreadTip = std::exchange(pState->m_pToolTip, &tip);
    grid.CancelHover(true);
    pState->m_pToolTip = pThreadTip;
    EXPECT_EQ(1, tip.m_nDeactivations);
    tip.DestroyWindow();
}

// With a tool tip control of its own (tip shape 0), the pointer over that control keeps the hover.
TEST_F(GridInputTest, TheGridsOwnToolTipKeepsTheHover)
{
    m_pGrid = std::make_unique<CTestGridWnd>();
    m_pGrid->SetTipShape(0);
    ASSERT_TRUE(m_pGrid->Create(CWnd::FromHandle(m_hParent), CRect(0, 0, kClientWidth, kClientHeight), kGridId,
                                kItems, WS_CHILD | WS_VISIBLE));
    const HWND hTip = m_pGrid->ToolTipControl();
    ASSERT_NE(hTip, nullptr);
    EXPECT_TRUE(m_pGrid->IsGridOrItsPopup(hTip));
    EXPECT_FALSE(m_pGrid->IsGridOrItsPopup(m_hParent));
}

// While another window is the active one the grid shows no hover: a move over it ends the hover.
TEST_F(GridInputTest, HoverEndsWhileTheGridsWindowIsNotActive)
{
    CTestGridWnd& grid = MakeCellsGrid();
    grid.ModifyExStyle(Grid::kExHoverInner, 0, false);
    const CPoint pt = CellCenter(2, 3);
    grid.PostMessage(WM_MOUSEMOVE, 0, MAKELPARAM(pt.x, pt.y));
    WindowTest::PumpUntilIdle();
    ASSERT_EQ(2, grid.GetHoverHit().m_nCellColumn);
    // Beside the grid's window, so that the grid stays the window under the point.
    CRect rcParent;
    ::GetWindowRect(m_hParent, rcParent);
    HWND hOther = ::CreateWindowExW(0, L"STATIC", L"", WS_POPUP | WS_VISIBLE, rcParent.right + 10,
                                    rcParent.top, 40, 40, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(hOther, nullptr);
    ASSERT_TRUE(WindowTest::Activate(hOther));
    grid.PostMessage(WM_MOUSEMOVE, 0, MAKELPARAM(pt.x, pt.y));
    WindowTest::PumpUntilIdle();
    EXPECT_EQ(-1, grid.GetHoverHit().m_nCellColumn);
    ::DestroyWindow(hOther);
    EXPECT_TRUE(WindowTest::Activate(m_hParent));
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

namespace {

// The mouse over a line's edge shows the grid's own resize cursors, over an outer cell that selects a
// whole line the arrow of that selection, and over an inner cell the arrow. Each is told by its hot
// spot: the resize cursors' middle, the selection arrows' tips.
TEST_F(GridInputTest, TheGridsOwnCursorsShowOverEdgesAndOuterCells)
{
    CTestGridWnd& grid = MakeCellsGrid(Grid::kStyleResizeInnerColumns | Grid::kStyleResizeInnerRows |
                                       Grid::kStyleOuterSelectsRows | Grid::kStyleOuterSelectsColumns);
    ASSERT_TRUE(WindowTest::Activate(m_hParent)) << "the grid's window did not come to the foreground";
    POINT ptSaved;
    ::GetCursorPos(&ptSaved);
    CRect rcCell;
    ASSERT_TRUE(grid.GetCellRects(2, 3, 0, 0, &rcCell));
    const HCURSOR hArrow = ::LoadCursor(nullptr, IDC_ARROW);
    const struct
    {
        const char* name;
        CPoint pt;
        POINT hotSpot;
    } rows[] = {
        {"a column's right edge", CPoint(rcCell.right - 1, rcCell.CenterPoint().y), {15, 15}},
        {"a row's bottom edge", CPoint(rcCell.CenterPoint().x, rcCell.bottom - 1), {15, 16}},
        {"a column header", CellCenter(2, 0, 0, -1), {15, 24}},
        {"a row's left outer cell", CellCenter(0, 3, -1, 0), {24, 16}},
    };
    for (const auto& row : rows) {
        CPoint ptScreen = row.pt;
        grid.ClientToScreen(&ptScreen);
        WindowTest::SendMouse(ptScreen);
        WindowTest::PumpUntilIdle();
        const HCURSOR hCursor = ::GetCursor();
        EXPECT_NE(hCursor, hArrow) << row.name;
        ICONINFO info = {};
        ASSERT_TRUE(hCursor && ::GetIconInfo(hCursor, &info)) << row.name;
        ::DeleteObject(info.hbmMask);
        if (info.hbmColor)
            ::DeleteObject(info.hbmColor);
        EXPECT_EQ(CPoint(info.xHotspot, info.yHotspot), CPoint(row.hotSpot)) << row.name;
    }
    CPoint ptInner = rcCell.CenterPoint();
    grid.ClientToScreen(&ptInner);
    WindowTest::SendMouse(ptInner);
    WindowTest::PumpUntilIdle();
    EXPECT_EQ(::GetCursor(), hArrow) << "an inner cell shows the arrow";
    // A derived window's inner-cell cursor shows over inner cells, not over the outer ones.
    const HCURSOR hInner = HCURSOR(::CopyIcon(HICON(::LoadCursor(nullptr, IDC_HAND))));
    ASSERT_NE(hInner, nullptr);
    grid.SetInnerCellCursor(hInner);
    WindowTest::SendMouse(ptInner + CPoint(1, 0));
    WindowTest::PumpUntilIdle();
    EXPECT_EQ(::GetCursor(), hInner) << "the inner-cell cursor";
    WindowTest::SendMouse(ptSaved);
}

} // namespace
