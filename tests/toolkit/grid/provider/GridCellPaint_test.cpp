// Cells painting and measuring themselves in the grid: line extents held by header cells, fitting to
// the client, the part layout, state colours, check marks, and pictures of a populated grid.
#include "tests/toolkit/grid/provider/ProviderGridFixture.h"

#include "toolkit/grid/cells/text/VzGridCellHeader.h"
#include "tests/support/WindowTestHarness.h"
#include "tests/toolkit/paint/PaintTestSurface.h"
#include "toolkit/grid/data/GridHitInfo.h"

#include <cstring>

namespace {

// Puts header and inner cells of a populated grid through measuring, layout, colour choice and
// painting, and checks the numbers or pixels that come out. Each test builds its own grid with
// MakeGrid and changes its cells through extents, style bits or colours. It then asks the grid for
// the outcome: Width for a column, CalcCellPartRects for the part rectangles, MakeCellPlace for
// the place a cell needs to measure or colour itself. The trailing pair 0, 0 addresses inner cells
// and 0, -1 the header row above them. Tests with posted input pump the queue until idle before
// they read any state.
class GridCellPaint : public ProviderGridFixture
{
protected:
    // The fitting weight is a double kept as its bit pattern in the cell's 64-bit data. It has to
    // be copied with memcpy, because a cast would convert the value instead: 3.0 must arrive as
    // 0x4008000000000000, not as the integer 3.
    static void SetWeight(CVzGridCell* pCell, double dWeight)
    {
        ULONGLONG nBits = 0;
        std::memcpy(&nBits, &dWeight, sizeof(nBits));
        pCell->SetData64(nBits);
    }
    int Width(int nColumn)
    {
        // The two out parameters receive the extra space before and after the column. They are
        // dropped here, but the returned width already includes them.
        int nBefore, nAfter;
        return Grid().GetColumnExtent(nColumn, nBefore, nAfter);
    }
};

TEST_F(GridCellPaint, HeaderCellsHoldTheColumnWidthsAndRowHeights)
{
    CVzGridWnd& grid = MakeGrid();
    EXPECT_EQ(Width(1), 90);
    int nBefore, nAfter;
    EXPECT_EQ(grid.GetRowExtent(3, nBefore, nAfter), 22);
    // A header that keeps no extent leaves the column to the default width, and resizing it does nothing.
    CVzGridCell plain;
    // The pair 0, -1 puts the plain cell in the header row, so it takes the place of column 2's
    // header and the column has no stored width to read.
    grid.RangeAssignCells(2, 0, &plain, 1, 1, 0, -1, false);
    EXPECT_EQ(Width(2), grid.GetDefaultColumnWidth());
    grid.OnBaseGridSetExtent(true, 2, 150);
    EXPECT_EQ(Width(2), grid.GetDefaultColumnWidth());
    // A user resize is clamped into the header's range.
    grid.GetTopOuterCell(1, 0)->SetExtent(40, 1);
    grid.OnBaseGridSetExtent(true, 1, 70);
    EXPECT_EQ(Width(1), 40);
    // The flag chooses the side: false adds the space before the column, true after it. The full
    // extent is then 90 + 3 + 4 = 97.
    grid.GetTopOuterCell(0, 0)->SetExtraSpace(3, false);
    grid.GetTopOuterCell(0, 0)->SetExtraSpace(4, true);
    EXPECT_EQ(grid.GetColumnExtent(0, nBefore, nAfter), 97);
    EXPECT_EQ(nBefore, 3);
    EXPECT_EQ(nAfter, 4);
}

// The header cells are both input and output of a fit: it reads the width, limit and weight from
// them and writes the new width back.
TEST_F(GridCellPaint, FittingSpreadsTheClientOverTheColumnsByWeight)
{
    CVzGridWnd& grid = MakeGrid();
    struct Case
    {
        const char* pszName;
        int nAvailable;
        // Index of the last column that must not change; -1 leaves all columns free to change.
        int nKept;
        double weights[kColumns];
        int maxima[kColumns];
        int expected[kColumns];
    };
    // The columns start at 4 x 90 = 360. At 440 the spare 80 is split 1:3 into 20 and 60, giving
    // 110 and 150, and the columns of weight 0 stay. Without any weight, the 4 spare pixels of 364
    // go out one to a column. With the first column held at 90, the spare 40 is split over three
    // as 13 each, and the odd pixel goes to the first of them: 104, 103, 103. At 320 the missing
    // 40 takes 10 from each column.
    const Case cases[] = {
        {"equal weights grow alike", 400, -1, {1, 1, 1, 1}, {999, 999, 999, 999}, {100, 100, 100, 100}},
        {"weights share the rest", 440, -1, {1, 3, 0, 0}, {999, 999, 999, 999}, {110, 150, 90, 90}},
        {"no weight: single pixels", 364, -1, {0, 0, 0, 0}, {999, 999, 999, 999}, {91, 91, 91, 91}},
        {"a column at its maximum keeps it", 400, -1, {1, 1, 1, 1}, {90, 999, 999, 999}, {90, 104, 103, 103}},
        {"all at their maximum: unchanged", 500, -1, {1, 1, 1, 1}, {90, 90, 90, 90}, {90, 90, 90, 90}},
        {"kept column and those before stay", 380, 1, {1, 1, 1, 1}, {999, 999, 999, 999}, {90, 90, 100, 100}},
        {"shrinking", 320, -1, {1, 1, 1, 1}, {999, 999, 999, 999}, {80, 80, 80, 80}},
    };
    for (const Case& c : cases) {
        for (int i = 0; i < kColumns; ++i) {
            CVzGridCell* pHeader = grid.GetTopOuterCell(i, 0);
            // Every case has to start from 90 again, since the previous fit left its result in
            // these same cells.
            pHeader->SetExtent(90, 0);
            pHeader->SetExtent(c.maxima[i], 1);
            SetWeight(pHeader, c.weights[i]);
        }
        grid.FitExtentsToClient(c.nAvailable, true, c.nKept);
        for (int i = 0; i < kColumns; ++i)
            EXPECT_EQ(Width(i), c.expected[i]) << c.pszName << ", column " << i;
    }
}

TEST_F(GridCellPaint, ButtonsAreLaidOutFromTheRightEdge)
{
    CVzGridWnd& grid = MakeGrid();
    CVzGridCell* pCell = grid.GetCell(1, 1);
    // The three styles together show the order from the right edge inwards: ellipsis, drop-down,
    // then up and down stacked in one column, and the text in what remains.
    pCell->ModifyStyle(kVzCellStyleEllipsis | kVzCellStyleDropDown | kVzCellStyleUpDown, 0);
    CRect rcCell;
    GridCellLayout layout;
    ASSERT_TRUE(grid.CalcCellPartRects(1, 1, 0, 0, &rcCell, nullptr, &layout));
    // Buttons are as wide as the system's vertical scroll bar, so the expected width is read from
    // the system and follows its settings.
    const int nButton = ::GetSystemMetrics(SM_CXVSCROLL);
    // Grid lines take the last pixel column.
    EXPECT_EQ(layout.rcEllipsis.right, rcCell.right - 1);
    EXPECT_EQ(layout.rcEllipsis.Width(), nButton);
    EXPECT_EQ(layout.rcDropDown.right, layout.rcEllipsis.left);
    EXPECT_EQ(layout.rcUp.right, layout.rcDropDown.left);
    EXPECT_EQ(layout.rcUp.left, layout.rcDown.left);
    EXPECT_EQ(layout.rcUp.bottom, layout.rcDown.top);
    // The text must end before the leftmost button, or it would be drawn under it. With 17-pixel
    // buttons a 90-pixel column keeps 90 - 1 - 51 = 38 pixels for the text and its margins.
    EXPECT_LE(layout.rcText.right, layout.rcUp.left);
    EXPECT_FALSE(layout.rcText.IsRectEmpty());

    // Buttons only on the focused cell: the other cells lose theirs.
    grid.ModifyGridStyle(CVzGridWnd::kButtonsFocusedCell, CVzGridWnd::kButtonsAlways, false);
    grid.GetCell(0, 0)->ModifyStyle(kVzCellStyleDropDown, 0);
    ASSERT_TRUE(grid.CalcCellPartRects(1, 1, 0, 0, &rcCell, nullptr, &layout));
    // The cell still has its style bits; only the layout leaves the button out. The same layout
    // object held a drop-down rectangle before, so this also shows that a new calculation empties
    // the parts it does not place.
    EXPECT_TRUE(layout.rcDropDown.IsRectEmpty());
    ASSERT_TRUE(grid.CalcCellPartRects(0, 0, 0, 0, &rcCell, nullptr, &layout));
    EXPECT_FALSE(layout.rcDropDown.IsRectEmpty());

    // Buttons in the focused column: the header above it shows its own too, the one beside it not.
    ASSERT_EQ(CPoint(0, 0), grid.GetFocusCell());
    grid.ModifyGridStyle(CVzGridWnd::kButtonsFocusedColumn, CVzGridWnd::kButtonsFocusedCell, false);
    // Both headers get the same style, so the focused column alone decides which of them shows its
    // button.
    for (int nColumn : {0, 1}) {
        grid.GetTopOuterCell(nColumn, 0)->ModifyStyle(kVzCellStyleDropDown, 0);
        ASSERT_TRUE(grid.CalcCellPartRects(nColumn, 0, 0, -1, &rcCell, nullptr, &layout));
        EXPECT_EQ(nColumn == 0, !layout.rcDropDown.IsRectEmpty()) << "header of column " << nColumn;
    }
}

TEST_F(GridCellPaint, HeaderSortArrowsAndCheckMarksTakeTheirRoom)
{
    CVzGridWnd& grid = MakeGrid();
    CClientDC dc(&grid);
    GridCellPlace place;
    ASSERT_TRUE(grid.MakeCellPlace(1, 0, 0, -1, place));
    CVzGridCell* pHeader = grid.GetTopOuterCell(1, 0);
    // Measured before the arrow is switched on, so that the difference below is the arrow's room
    // alone, whatever the font.
    const int nPlain = pHeader->MeasureCellDim(dc, place, true);
    pHeader->ModifyStyle(kVzCellStyleSortArrow, 0);
    EXPECT_EQ(pHeader->MeasureCellDim(dc, place, true), nPlain + 14);
    GridCellLayout layout;
    // The cell rectangle may be passed as null when only the parts are wanted.
    ASSERT_TRUE(grid.CalcCellPartRects(1, 0, 0, -1, nullptr, nullptr, &layout));
    EXPECT_EQ(layout.rcSortArrow.Width(), 14);

    // A check mark centred with no text, at the left with one.
    CVzGridCell* pCell = grid.GetCell(2, 2);
    pCell->ModifyStyle(kVzCellStyleCheckBox | kVzCellStyleIconCenter, 0);
    CRect rcCell;
    ASSERT_TRUE(grid.CalcCellPartRects(2, 2, 0, 0, &rcCell, nullptr, &layout));
    // The centring style is already set here, but the cell's text keeps the mark at the left. The
    // bounds 5 and 20 are loose on purpose: they tell left from centre without fixing the size of
    // the mark.
    EXPECT_LT(layout.rcCheck.left, rcCell.left + 5);
    pCell->SetText(_T(""), false);
    ASSERT_TRUE(grid.CalcCellPartRects(2, 2, 0, 0, &rcCell, nullptr, &layout));
    EXPECT_GT(layout.rcCheck.left, rcCell.left + 20);
}

TEST_F(GridCellPaint, BackgroundColoursFollowTheState)
{
    CVzGridWnd& grid = MakeGrid();
    CVzGridCell* pCell = grid.GetCell(3, 5);
    GridCellPlace place;
    ASSERT_TRUE(grid.MakeCellPlace(3, 5, 0, 0, place));
    // COLORREF(-1) means that the cell names no colour of its own and the grid chooses.
    EXPECT_EQ(pCell->GetBkColorForState(place), COLORREF(-1));
    pCell->ModifyStyle(kVzCellStyleReadOnly, 0);
    EXPECT_EQ(pCell->GetBkColorForState(place), grid.GetItemColor(COLOR_WINDOW));
    // Entry 0 answers every ordinary state, but a print pass asks entry 9 first.
    pCell->SetBkColor(0, RGB(1, 2, 3));
    // The paint flags are set by hand on the place, so each state can be asked for without
    // painting the grid.
    place.dwPaintFlags |= CVzGridBaseWnd::kPaintFocusRow;
    EXPECT_EQ(pCell->GetBkColorForState(place), RGB(1, 2, 3));
    pCell->SetBkColor(9, RGB(9, 9, 9));
    // The flags add up: the focus row bit is still set and entry 0 still holds its colour, yet
    // entry 9 wins.
    place.dwPaintFlags |= 0x400;
    EXPECT_EQ(pCell->GetBkColorForState(place), RGB(9, 9, 9));
    // A disabled cell leaves the colour to the grid.
    pCell->ModifyStyleEx(kVzCellStyleExDisabled, 0);
    // Entries 0 and 9 are both still set, so this shows that the disabled state is looked at
    // before either of them.
    EXPECT_EQ(pCell->GetBkColorForState(place), COLORREF(-1));
}

TEST_F(GridCellPaint, AnExpandedCellTakesNotTheFocusedGridsHighlight)
{
    CVzGridWnd& grid = MakeGrid();
    // The highlight asserted below needs a grid that paints as focused, so its parent window is
    // activated before the grid takes the keyboard focus.
    ASSERT_TRUE(WindowTest::Activate(m_hParent));
    grid.SetFocus();
    grid.SetFocusCell(nullptr, CPoint(3, 5), false, false, true, true);
    WindowTest::PumpUntilIdle();
    GridCellPlace walk;
    ASSERT_TRUE(grid.MakeCellPlace(3, 5, 0, 0, walk));
    ASSERT_TRUE(walk.dwPaintFlags & CVzGridBaseWnd::kPaintFocused) << "the grid paints as focused";
    ASSERT_TRUE(grid.IsCellSelected(3, 5));
    CVzGridCell* pCell = grid.GetCell(3, 5);
    // This is the baseline: with the focused grid's flags the cell does answer the highlight
    // colour, so a different colour in the expanded picture must come from the expanded painting.
    ASSERT_EQ(grid.GetItemColor(COLOR_HIGHLIGHT), pCell->GetBkColorForState(walk)) << "in the grid";

    GridHitInfo hit(CellCenter(3, 5));
    grid.HitTest(hit, false, false, false);
    // The expanded painting takes its cell from the hit, so the hit must have found column 3
    // before the picture means anything.
    ASSERT_EQ(3, hit.m_nCellColumn);
    // The surface is exactly as large as the rectangle painted. With a shadow of 3, the frame's
    // last column is 120 - 3 - 1 = 116, and the shadow starts at column 117 and row 27.
    PaintTest::Surface surface(120, 30);
    ASSERT_TRUE(pCell->PaintExpandContent(surface.Dc(), grid, hit, CRect(0, 0, 120, 30),
                                          grid.GetExpandShadowSize()));
    EXPECT_EQ(grid.GetItemColor(COLOR_INFOBK), surface.Pixel(110, 15)) << "expanded, the tip colour";
    // The grid's drop shadow of 3 pixels darkens what lies right of and below the expanded cell.
    ASSERT_EQ(grid.GetExpandShadowSize(), 3);
    EXPECT_EQ(grid.GetItemColor(COLOR_3DDKSHADOW), surface.Pixel(116, 15)) << "the frame ends 3 pixels in";
    for (const CPoint pt : {CPoint(117, 15), CPoint(60, 27)}) {
        const COLORREF clr = surface.Pixel(pt.x, pt.y);
        // Only darker than the background is required. Comparing the sums of the three channels
        // leaves the exact shade of the shadow open.
        EXPECT_LT(GetRValue(clr) + GetGValue(clr) + GetBValue(clr),
                  GetRValue(PaintTest::kBackground) + GetGValue(PaintTest::kBackground) +
                      GetBValue(PaintTest::kBackground))
            << "shadow at " << pt.x << "," << pt.y;
    }
}

TEST_F(GridCellPaint, ChecksToggleByClickAndSpaceUnlessReadOnly)
{
    CVzGridWnd& grid = MakeGrid();
    // Each row has its own part: row 1 is clicked, row 2 is made read-only and clicked, row 0 is
    // toggled from the keyboard.
    for (int r = 0; r < 3; ++r)
        grid.GetCell(1, r)->ModifyStyle(kVzCellStyleCheckBox, 0);
    grid.GetCell(1, 2)->ModifyStyle(kVzCellStyleReadOnly, 0);
    GridCellLayout layout;
    ASSERT_TRUE(grid.CalcCellPartRects(1, 1, 0, 0, nullptr, nullptr, &layout));
    const CPoint ptCheck = layout.rcCheck.CenterPoint();
    // Press and release are both queued before the pump runs, so a press that waits for its
    // release in a loop of its own finds it there.
    grid.PostMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(ptCheck.x, ptCheck.y));
    grid.PostMessage(WM_LBUTTONUP, 0, MAKELPARAM(ptCheck.x, ptCheck.y));
    WindowTest::PumpUntilIdle();
    EXPECT_TRUE(grid.GetCell(1, 1)->GetStyle() & kVzCellStyleChecked);
    EXPECT_EQ(grid.GetFocusCell(), CPoint(1, 1));

    ASSERT_TRUE(grid.CalcCellPartRects(1, 2, 0, 0, nullptr, nullptr, &layout));
    const CPoint ptReadOnly = layout.rcCheck.CenterPoint();
    grid.PostMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(ptReadOnly.x, ptReadOnly.y));
    grid.PostMessage(WM_LBUTTONUP, 0, MAKELPARAM(ptReadOnly.x, ptReadOnly.y));
    WindowTest::PumpUntilIdle();
    EXPECT_FALSE(grid.GetCell(1, 2)->GetStyle() & kVzCellStyleChecked);

    // The space goes to the focused cell, and the clicks above may have moved the focus, so it is
    // placed again first.
    grid.SetFocusCell(nullptr, CPoint(1, 0), false, false, true, true);
    grid.SetFocus();
    PostChars(_T(" "));
    WindowTest::PumpUntilIdle();
    EXPECT_TRUE(grid.GetCell(1, 0)->GetStyle() & kVzCellStyleChecked);
    PostChars(_T(" "));
    WindowTest::PumpUntilIdle();
    EXPECT_FALSE(grid.GetCell(1, 0)->GetStyle() & kVzCellStyleChecked);

    // Space toggles the focused check box where it is: a selection of several cells stays.
    const CRect rcBlock(0, 0, 2, 3);
    grid.AddToSelection(rcBlock, true, false, true);
    ASSERT_EQ(grid.GetSelectionRange(), rcBlock);
    PostChars(_T(" "));
    WindowTest::PumpUntilIdle();
    EXPECT_TRUE(grid.GetCell(1, 0)->GetStyle() & kVzCellStyleChecked);
    EXPECT_EQ(grid.GetSelectionRangeCount(), 1);
    EXPECT_EQ(grid.GetSelectionRange(), rcBlock);
    EXPECT_EQ(grid.GetFocusCell(), CPoint(1, 0));
}

TEST_F(GridCellPaint, PictureOfAPopulatedGrid)
{
    CVzGridWnd& grid = MakeGrid();
    grid.SetFixedRowCountTop(1, false);
    grid.GetTopOuterCell(0, 0)->ModifyStyle(kVzCellStyleSortArrow, 0);
    grid.GetTopOuterCell(1, 0)->ModifyStyle(kVzCellStyleSortArrow | kVzCellStyleSortDescending, 0);
    grid.GetCell(1, 1)->ModifyStyle(kVzCellStyleCheckBox | kVzCellStyleChecked, 0);
    grid.GetCell(1, 2)->ModifyStyle(kVzCellStyleCheckBox, 0);
    grid.GetCell(2, 1)->ModifyStyle(kVzCellStyleDropDown, 0);
    grid.GetCell(2, 2)->ModifyStyle(kVzCellStyleEllipsis, 0);
    grid.GetCell(3, 3)->ModifyStyle(kVzCellStyleAlignRight | kVzCellStyleReadOnly, 0);
    grid.GetCell(0, 4)->SetTextColor(0, RGB(200, 0, 0));
    grid.GetCell(0, 5)->SetBkColor(0, RGB(255, 240, 200));
    // The focus is kept away from cell 0, 5, so that no focus or selection colour covers the
    // background compared at the end.
    grid.SetFocusCell(nullptr, CPoint(2, 3), false, false, true, true);
    WritePicture("populated_grid");
    // A cell's own background colour is what the screen shows of it.
    ::RedrawWindow(grid.m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    // RDW_UPDATENOW paints before the call above returns, so the capture shows the cells as they
    // are now.
    WindowTest::CCapture capture;
    ASSERT_TRUE(WindowTest::CaptureScreen(grid.m_hWnd, capture));
    CRect rcColoured;
    ASSERT_TRUE(grid.GetCellRects(0, 5, 0, 0, &rcColoured));
    EXPECT_EQ(capture.Pixel(rcColoured.left + 3, rcColoured.top + 3), RGB(255, 240, 200));
}

} // namespace

namespace {

TEST_F(GridCellPaint, ADividerDoubleClickFitsTheColumnToItsWidestCell)
{
    CVzGridWnd& grid = MakeGrid();
    grid.ModifyStyle(CVzGridBaseWnd::kStyleResizeAny, 0, false);
    // The long text is in an inner cell, not in the header, so the column can only reach its width
    // if the inner cells are measured.
    grid.GetCell(1, 3)->SetText(_T("a much longer text than the others"), false);
    CRect rcHeader;
    ASSERT_TRUE(grid.GetCellRects(1, 0, 0, -1, &rcHeader));
    CRect rcInner;
    ASSERT_TRUE(grid.GetCellRects(1, 2, 0, 0, &rcInner));
    CPoint ptDivider(rcHeader.right - 1, rcHeader.CenterPoint().y);
    // The double click is posted as two plain press and release pairs, without WM_LBUTTONDBLCLK.
    // The point is captured by reference, so a later call clicks wherever ptDivider has been moved
    // to.
    const auto DoubleClickDivider = [&] {
        for (int i = 0; i < 2; ++i) {
            grid.PostMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(ptDivider.x, ptDivider.y));
            grid.PostMessage(WM_LBUTTONUP, 0, MAKELPARAM(ptDivider.x, ptDivider.y));
        }
        WindowTest::PumpUntilIdle();
    };
    // Without the style bits the gesture does nothing.
    DoubleClickDivider();
    EXPECT_EQ(Width(1), 90);
    // Between inner cells there is no divider of two headers: the grid fits nothing there.
    grid.ModifyGridStyle2(CVzGridWnd::kFitColumnFromInner | CVzGridWnd::kFitColumnMeasuresInner, 0, false);
    ptDivider = CPoint(rcInner.right - 1, rcInner.CenterPoint().y);
    DoubleClickDivider();
    EXPECT_EQ(Width(1), 90);
    // The inner bits are cleared again before the outer ones are set, so the last step depends
    // only on the bits it names.
    grid.ModifyGridStyle2(0, CVzGridWnd::kFitColumnFromInner | CVzGridWnd::kFitColumnMeasuresInner, false);
    ptDivider = CPoint(rcHeader.right - 1, rcHeader.CenterPoint().y);
    grid.ModifyGridStyle2(CVzGridWnd::kFitColumnFromOuter | CVzGridWnd::kFitColumnMeasuresOuter |
                              CVzGridWnd::kFitColumnMeasuresInner,
                          0, false);
    DoubleClickDivider();
    CClientDC dc(&grid);
    GridCellPlace place;
    grid.MakeCellPlace(1, 3, 0, 0, place);
    // The expected width comes from the cell's own measure, which keeps the check independent of
    // the font. The bound below shows that the column really grew from 90.
    EXPECT_EQ(Width(1), grid.GetCell(1, 3)->MeasureCellDim(dc, place, true));
    EXPECT_GT(Width(1), 150);
}

} // namespace
