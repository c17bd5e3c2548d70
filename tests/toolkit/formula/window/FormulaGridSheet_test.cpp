// The spreadsheet's operations: set-up, formulas set and removed, erasing, filling by the fill handle
// in its three modes, columns and rows inserted and removed with references following, cycles, and
// bad formulas shown as errors.
#include "tests/toolkit/formula/window/FormulaGridFixture.h"

#include "tests/support/WindowTestHarness.h"
#include "toolkit/formula/data/VzFormulaDataManager.h"
#include "toolkit/grid/cells/text/VzGridCellHeader.h"

namespace {

// Drives the formula grid as a program or a user would and compares formula texts, values,
// selection and focus with worked results. Tests that need a selection call Select first.
// DragFillHandle then takes the same range, because it finds the handle at that range's last cell,
// queues the mouse messages and steps, and plays them out with Run. A CRect here holds cell
// indices with both ends included, so CRect(1, 0, 1, 2) is B1:B3. Indices count from 0 while
// formula texts count rows from 1, so SetNumber(0, 0, ...) fills the cell that a formula calls A1.
class FormulaGridSheet : public FormulaGridFixture
{
protected:
    void Select(const CRect& rcRange)
    {
        Grid().SetFocus();
        Grid().ClearSelection(false, false);
        Grid().AddToSelection(rcRange, true, false, false);
        // The focus goes to the last cell of the range, the one whose corner DragFillHandle
        // presses.
        Grid().SetFocusCell(nullptr, CPoint(rcRange.right, rcRange.bottom), false, false, false, true);
        WindowTest::PumpUntilIdle();
    }
    // Posts a fill-handle drag of the selection's corner to the cell, Ctrl or Shift held as asked.
    void DragFillHandle(const CRect& rcSelection, int nColumn, int nRow, bool bCtrl = false, bool bShift = false)
    {
        // Posted mouse messages do not change the thread's key state, so the modifiers are written
        // into it directly. Both keys are set on every call, which keeps a Ctrl held in one case
        // from reaching the next.
        BYTE state[256];
        ::GetKeyboardState(state);
        // The high bit, 0x80, marks a key as down.
        state[VK_CONTROL] = bCtrl ? 0x80 : 0;
        state[VK_SHIFT] = bShift ? 0x80 : 0;
        ::SetKeyboardState(state);
        CRect rcCorner;
        Grid().GetCellRects(rcSelection.right, rcSelection.bottom, 0, 0, &rcCorner);
        // Four pixels inside the right and bottom edges of the corner cell, the spot where the
        // press must land to start a fill instead of a new selection.
        const CPoint handle(rcCorner.right - 4, rcCorner.bottom - 4);
        PostMouse(WM_LBUTTONDOWN, handle, MK_LBUTTON);
        PostMouse(WM_MOUSEMOVE, CellCenter(nColumn, nRow), MK_LBUTTON);
        // The feedback exists only while the button is down, so it is checked in a step between
        // the move and the release. A rectangle of four -1 means no feedback.
        Step([&] {
            EXPECT_NE(Grid().GetFillDestinationFeedback(), CRect(-1, -1, -1, -1)) << "the drag shows its feedback";
        });
        Step([&] { PostMouse(WM_LBUTTONUP, CellCenter(nColumn, nRow)); });
        // The steps hold this call's parameters by reference, so they have to be played before the
        // function returns.
        Run();
    }
};

} // namespace

TEST_F(FormulaGridSheet, InitializeSpreadsheetChecksItsCounts)
{
    // At least one column is required, while zero rows is a valid sheet; only a negative row count
    // is refused.
    EXPECT_FALSE(Grid().InitializeSpreadsheet(0, 10));
    EXPECT_FALSE(Grid().InitializeSpreadsheet(3, -1));
    ASSERT_TRUE(Grid().InitializeSpreadsheet(3, 0));
    EXPECT_EQ(Grid().GetColumnCount(), 3);
    EXPECT_EQ(Grid().GetRowCount(), 0);
    // The last two arguments choose the header area with -1 and the data area with 0, so two -1
    // address the corner, and 0 with -1 a column's header.
    EXPECT_NE(dynamic_cast<CVzGridCellHeader*>(Grid().GetCell(0, 0, -1, -1)), nullptr) << "the corner header";
    ASSERT_TRUE(Grid().InitializeSpreadsheet(kColumns, kRows));
    CString strLabel;
    // Column index 2 is the third column, hence the label C.
    Grid().GetCell(2, 0, 0, -1)->GetText(strLabel);
    EXPECT_EQ(strLabel, L"C");
}

TEST_F(FormulaGridSheet, ANewWindowStartsWithoutFillFeedback)
{
    CVzFormulaGridWnd grid;
    // The feedback is set before the window exists, so that Create has something to clear; without
    // this the checks below would also pass on a grid that resets nothing.
    grid.SetDragFeedback(CRect(0, 0, 0, 0), CRect(0, 0, 0, 2), true);
    ASSERT_EQ(grid.GetFillDestinationFeedback(), CRect(0, 0, 0, 2));
    ASSERT_TRUE(grid.Create(&Grid(), CRect(0, 0, 100, 100), 101, 0, WS_CHILD));
    EXPECT_EQ(grid.GetFillSourceFeedback(), CRect(-1, -1, -1, -1));
    EXPECT_EQ(grid.GetFillDestinationFeedback(), CRect(-1, -1, -1, -1));
    grid.DestroyWindow();
}

TEST_F(FormulaGridSheet, SetFormulaComputesStoresAndRemoves)
{
    SetNumber(0, 0, 4);
    ASSERT_TRUE(Grid().SetFormula(1, 0, L"=A1*2", true, true, true));
    ASSERT_TRUE(Grid().SetFormula(2, 0, L"=B1+1", true, true, true));
    // A1 is 4, so B1 is 8 and C1 is 9.
    EXPECT_EQ(Number(2, 0), 9.0);
    // The same text again is not stored anew but still recomputed with its dependents.
    SetNumber(0, 0, 5);
    ASSERT_TRUE(Grid().SetFormula(1, 0, L"=A1*2", true, true, true));
    EXPECT_EQ(Number(2, 0), 11.0);
    // Removal with recalculation leaves an empty text and recomputes the dependents.
    ASSERT_TRUE(Grid().RemoveFormula(1, 0, true, true));
    EXPECT_EQ(CellText(1, 0), L"");
    // The emptied B1 counts as 0 in C1's formula, which gives 0 + 1.
    EXPECT_EQ(Number(2, 0), 1.0);
    WritePicture("sheet_values");
}

TEST_F(FormulaGridSheet, EraseRangeCountsTheFormulasAndResetsValuesWhenAsked)
{
    for (int nRow = 0; nRow < 3; ++nRow)
        SetNumber(0, nRow, nRow + 1);
    ASSERT_TRUE(Grid().SetFormula(1, 0, L"=A1+A2", true, true, false));
    ASSERT_TRUE(Grid().SetFormula(1, 1, L"=A3*2", true, true, false));
    const GridRangeSet block(CRect(0, 0, 1, 2));
    // The result counts the formulas removed, here B1 and B2; the three plain values in column A
    // are not part of it.
    EXPECT_EQ(Grid().EraseRange(&block, false, false, false), 2);
    EXPECT_EQ(FormulaText(1, 0), L"");
    EXPECT_EQ(Number(1, 0), 3.0) << "a former formula keeps its last value";
    EXPECT_EQ(Number(0, 2), 3.0);
    // Only B2 gets a formula again, so the second erase must answer 1 even though it also resets
    // the numbers.
    ASSERT_TRUE(Grid().SetFormula(1, 1, L"=A3*2", true, true, false));
    EXPECT_EQ(Grid().EraseRange(&block, true, false, false), 1);
    EXPECT_EQ(Number(0, 2), 0.0) << "values reset, their type kept";
}

TEST_F(FormulaGridSheet, FillHandleCopiesWithShiftedReferencesPlainCopiesOrOnlySelects)
{
    // B1 holds =A1 and is dragged down two rows. A plain drag shifts the row with each step, to
    // =A2 and =A3; Ctrl repeats =A1 unchanged; Shift writes nothing and leaves both cells empty.
    const struct
    {
        bool bCtrl, bShift;
        LPCWSTR pszB2, pszB3;
    } cases[] = {
        {false, false, L"=A2", L"=A3"},
        {true, false, L"=A1", L"=A1"},
        {false, true, L"", L""},
    };
    for (const auto& c : cases) {
        // A fresh sheet for each case, or formulas filled by the case before would still stand in
        // B2 and B3 and spoil the Shift case.
        ASSERT_TRUE(Grid().InitializeSpreadsheet(kColumns, kRows));
        for (int nRow = 0; nRow < 3; ++nRow)
            SetNumber(0, nRow, 10 * (nRow + 1));
        ASSERT_TRUE(Grid().SetFormula(1, 0, L"=A1", true, true, true));
        Select(CRect(1, 0, 1, 0));
        DragFillHandle(CRect(1, 0, 1, 0), 1, 2, c.bCtrl, c.bShift);
        EXPECT_EQ(FormulaText(1, 1), c.pszB2) << "ctrl " << c.bCtrl << " shift " << c.bShift;
        EXPECT_EQ(FormulaText(1, 2), c.pszB3) << "ctrl " << c.bCtrl << " shift " << c.bShift;
        // This holds in all three modes, the Shift drag included, and the focus ends on the cell
        // where the button was released.
        EXPECT_EQ(Grid().GetSelectionRange(true, 0), CRect(1, 0, 1, 2)) << "the destination becomes the selection";
        EXPECT_EQ(Grid().GetFocusCell(), CPoint(1, 2));
    }
    EXPECT_EQ(Number(1, 0), 10.0);
    WritePicture("after_fill");
}

TEST_F(FormulaGridSheet, FillDragBackOntoTheSourceAppliesNothingAndShrinkingResetsValues)
{
    for (int nRow = 0; nRow < 5; ++nRow)
        SetNumber(0, nRow, nRow + 1);
    Select(CRect(0, 0, 0, 4));
    // The release is on the selection's own last cell, so source and destination are the same and
    // A5 keeps its 5.
    DragFillHandle(CRect(0, 0, 0, 4), 0, 4);
    EXPECT_EQ(Number(0, 4), 5.0);
    Select(CRect(0, 0, 0, 4));
    // Dragging from A5 back to A3 shrinks the range: A1:A3 stay, and the cells given up, A4 and
    // A5, are reset to 0.
    DragFillHandle(CRect(0, 0, 0, 4), 0, 2);
    EXPECT_EQ(Number(0, 2), 3.0);
    EXPECT_EQ(Number(0, 3), 0.0);
    EXPECT_EQ(Number(0, 4), 0.0);
    EXPECT_EQ(Grid().GetSelectionRange(true, 0), CRect(0, 0, 0, 2));
}

TEST_F(FormulaGridSheet, AFillOverlappingItsSourceIsRefusedAndChangesNothing)
{
    using Grid_t = CVzFormulaGridWnd;
    // The source is A2:A3 in each case, and each destination shares at least one cell with it: A3
    // for the fill down, A2 for the fill up, both for the fill right.
    const struct
    {
        const char* name;
        CRect rcDestination;
        UINT nCommand;
    } cases[] = {
        {"down over the source's last row", CRect(0, 2, 0, 5), Grid_t::kFillDown},
        {"up over the source's first row", CRect(0, 0, 0, 1), Grid_t::kFillUp},
        {"right over the source itself", CRect(0, 1, 2, 2), Grid_t::kFillRight},
    };
    for (const auto& c : cases) {
        for (int nRow = 0; nRow < 6; ++nRow)
            SetNumber(0, nRow, nRow + 1);
        EXPECT_FALSE(Grid().FillRange(CRect(0, 1, 0, 2), c.rcDestination, c.nCommand, false, true, false)) << c.name;
        // All six rows are compared, so a fill that wrote some cells before refusing would be
        // noticed.
        for (int nRow = 0; nRow < 6; ++nRow)
            EXPECT_EQ(Number(0, nRow), nRow + 1.0) << c.name << ", row " << nRow;
    }
    // Beside the source the fill goes on as before.
    EXPECT_TRUE(Grid().FillRange(CRect(0, 1, 0, 2), CRect(0, 3, 0, 5), Grid_t::kFillDown, false, true, false));
    // The source pair 2, 3 repeats from its top: A4 takes 2, and A6, two rows further, takes 2
    // again.
    EXPECT_EQ(Number(0, 3), 2.0);
    EXPECT_EQ(Number(0, 5), 2.0);
}

TEST_F(FormulaGridSheet, DiagonalFillDragFollowsOneAxis)
{
    SetNumber(1, 1, 7);
    Select(CRect(1, 1, 1, 1));
    // The pointer goes from B2 to D5, two columns and three rows away. The test accepts either
    // axis, B2:D2 or B2:B5, but not the block B2:D5.
    DragFillHandle(CRect(1, 1, 1, 1), 3, 4);
    const CRect rcDestination = Grid().GetSelectionRange(true, 0);
    EXPECT_TRUE(rcDestination == CRect(1, 1, 3, 1) || rcDestination == CRect(1, 1, 1, 4))
        << rcDestination.left << "," << rcDestination.top << "," << rcDestination.right << ","
        << rcDestination.bottom;
}

TEST_F(FormulaGridSheet, InsertedAndRemovedLinesMoveEveryReference)
{
    SetNumber(0, 0, 1);
    SetNumber(1, 0, 2);
    // The starting values are C1 = 1 + 2 = 3, D1 = 1 + 2 + 3 = 6 and A3 = 6 * 2 = 12.
    ASSERT_TRUE(Grid().SetFormula(2, 0, L"=A1+B1", true, true, false));
    ASSERT_TRUE(Grid().SetFormula(3, 0, L"=SUM(A1:C1)", true, true, false));
    // A formula left of the insertion that reads cells right of it.
    ASSERT_TRUE(Grid().SetFormula(0, 2, L"=D1*2", true, true, false));
    // The new column at index 1 pushes B, C and D one place right. References to them follow, the
    // range A1:C1 grows to A1:D1 around the empty column, and the values stay 6 and 12.
    ASSERT_TRUE(Grid().InsertColumns(1, 1, true));
    EXPECT_EQ(FormulaText(3, 0), L"=A1+C1");
    EXPECT_EQ(FormulaText(4, 0), L"=SUM(A1:D1)");
    EXPECT_EQ(FormulaText(0, 2), L"=E1*2");
    EXPECT_EQ(Number(4, 0), 6.0);
    EXPECT_EQ(Number(0, 2), 12.0);

    // Two rows above everything move the cells as well as their references, so the formula of A3
    // is now looked up at row index 4.
    ASSERT_TRUE(Grid().InsertRows(0, 2, true));
    EXPECT_EQ(FormulaText(3, 2), L"=A3+C3");
    EXPECT_EQ(FormulaText(0, 4), L"=E3*2");

    // Removing the column of B1's value: the sum shrinks, the direct reference becomes #REF!.
    EXPECT_EQ(Grid().RemoveColumns(1, 3, true), 3);
    // Columns B to D are gone and the sum has moved from E to B. Of its range only A3 is left, so
    // it gives 1, and the formula that doubles it gives 2.
    EXPECT_EQ(FormulaText(1, 2), L"=SUM(A3:A3)");
    EXPECT_EQ(Number(1, 2), 1.0);
    EXPECT_EQ(FormulaText(0, 4), L"=B3*2");
    EXPECT_EQ(Number(0, 4), 2.0);
    WritePicture("after_line_changes");
}

TEST_F(FormulaGridSheet, ReferencesToRemovedCellsFailInsteadOfReadingNeighbours)
{
    SetNumber(1, 0, 5);
    SetNumber(2, 0, 7);
    ASSERT_TRUE(Grid().SetFormula(0, 1, L"=B1+1", true, true, false));
    EXPECT_EQ(Number(0, 1), 6.0);
    EXPECT_EQ(Grid().RemoveColumns(1, 1, true), 1);
    EXPECT_EQ(FormulaText(0, 1), L"=#REF!+1");
    // The 7 of C1 now stands in B1, so a reference left as B1 would compute 7 + 1 = 8.
    EXPECT_NE(Number(0, 1), 8.0) << "must not read the neighbour that moved into B1";
    // A formula containing #REF! does not compute, so the cell shows the formula's own text.
    EXPECT_EQ(CellText(0, 1), L"=#REF!+1");
}

TEST_F(FormulaGridSheet, CyclesShowTheCrossReferenceError)
{
    ASSERT_TRUE(Grid().SetFormula(0, 0, L"=B1+1", true, true, false));
    // This call closes the cycle, and its answer is not tested; what counts is the message in both
    // cells, each naming its own cell first.
    Grid().SetFormula(1, 0, L"=A1+1", true, true, false);
    EXPECT_EQ(CellText(0, 0), L"Error: cross reference between A1 and B1");
    EXPECT_EQ(CellText(1, 0), L"Error: cross reference between B1 and A1");
    Grid().SetFormula(2, 2, L"=C3", true, true, false);
    EXPECT_EQ(CellText(2, 2), L"Error: cross reference between C3 and C3");
}

TEST_F(FormulaGridSheet, AChainOfDeepFormulasComputesWithinTheStack)
{
    // Each cell reads the one below at the bottom of a 400-level formula: computing the top cell anew
    // nests every cell's evaluation, more than the thread's stack holds.
    const int nChain = 11, nTerms = 400;
    SetNumber(0, nChain, 0);
    // Built from the bottom up, so each formula reads a cell that already has its value. The text
    // counts rows from 1, so row index 0 reads A2, the cell just below it.
    for (int nRow = nChain - 1; nRow >= 0; --nRow) {
        CString strFormula;
        strFormula.Format(L"=A%d", nRow + 2);
        // One reference and 399 ones make 400 terms, below the 500 that
        // BadFormulasShowAnErrorInTheCell finds still accepted.
        for (int i = 1; i < nTerms; ++i)
            strFormula += L"+1";
        ASSERT_TRUE(Grid().SetFormula(0, nRow, strFormula, true, true, false)) << nRow;
    }
    // Eleven cells add 399 each to the 0 at the bottom, 4389 in all; with 5 at the bottom it
    // becomes 4394.
    EXPECT_EQ(Number(0, 0), double(nChain * (nTerms - 1)));
    // A change at the far end reaches the top.
    SetNumber(0, nChain, 5);
    EXPECT_EQ(Number(0, 0), double(nChain * (nTerms - 1) + 5));
    ASSERT_TRUE(Grid().ComputeCell(0, 0, false));
    EXPECT_EQ(Number(0, 0), double(nChain * (nTerms - 1) + 5));
}

TEST_F(FormulaGridSheet, BadFormulasShowAnErrorInTheCell)
{
    // Nesting and length the parser refuses give an error, never a crash; the deepest it takes computes.
    const CString strDeep = CString(L'(', 3000);
    // A sum of nTerms ones, so its value equals its length: 500 terms show 500, and 501 are
    // refused.
    const auto Chain = [](int nTerms) {
        CString strFormula = L"=1";
        for (int i = 1; i < nTerms; ++i)
            strFormula += L"+1";
        return strFormula;
    };
    const struct
    {
        // Several formulas are joined at run time, so the table has to own their text; the
        // expected texts are literals and a pointer is enough.
        CString strFormula;
        LPCWSTR pszShown;
    } cases[] = {
        {L"=1/0", L"Error: 3 - Division by zero."},
        {L"=NOPE(1)", L"Error: 100 - Unknown function."},
        {L"=AAAAA1+1", L"Error: 11 - Unknown identifier or variable name."},
        {L"=1+)", L"=1+)"},
        {L"=SUM(1,2", L"=SUM(1,2"},
        {L"=" + strDeep + L"1", L"Error: formula nested too deeply"},
        {L"=" + strDeep + L"1" + CString(L')', 3000), L"Error: formula nested too deeply"},
        {Chain(501), L"Error: formula nested too deeply"},
        {L"=" + CString(L'-', 3000) + L"1", L"Error: formula nested too deeply"},
        {L"=1" + CString(L' ', 9000), L"Error: formula too long"},
        {Chain(500), L"500"},
        {L"=" + CString(L'(', 490) + L"7" + CString(L')', 490), L"7"},
        {L"=" + CString(L'-', 490) + L"7", L"7"},
    };
    for (const auto& c : cases) {
        // The answer is not tested, because the table mixes accepted and refused formulas; the
        // shown text decides. Each formula replaces the one before it in A1.
        Grid().SetFormula(0, 0, c.strFormula, true, true, false);
        EXPECT_EQ(CellText(0, 0), c.pszShown) << c.strFormula.Left(40).GetString();
    }
    // Typing one missing parenthesis is completed for the user.
    DoubleClick(1, 1);
    // Typed into the cell's editor, the same text that SetFormula left as it was in the table
    // above gets its closing parenthesis.
    Step([] { PostChars(L"=SUM(1,2"); });
    Step([] { PostKey(VK_RETURN); });
    Run();
    EXPECT_EQ(FormulaText(1, 1), L"=SUM(1,2)");
    EXPECT_EQ(Number(1, 1), 3.0);
}

TEST_F(FormulaGridSheet, APastedFormulaIsShiftedByTheGridToItsNewPlace)
{
    SetNumber(0, 0, 3);
    SetNumber(0, 1, 5);
    ASSERT_TRUE(Grid().SetFormula(1, 0, L"=A1*2", true, true, false));
    std::vector<std::pair<CPoint, CPoint>> shifted;
    // Records each shift, to show that the paste goes through the grid's own shifting and does so
    // once.
    Grid().m_onShiftFormula = [&](int nColumn, int nRow, CPoint delta) {
        shifted.emplace_back(CPoint(nColumn, nRow), delta);
    };
    Select(CRect(1, 0, 1, 0));
    ASSERT_TRUE(Grid().DoEditOperation(CVzGridBaseWnd::kEditCopy, nullptr, true));
    Select(CRect(1, 1, 1, 1));
    ASSERT_TRUE(Grid().DoEditOperation(CVzGridBaseWnd::kEditPaste, nullptr, true));
    // The hook refers to the local list, so it is taken off as soon as the paste is done.
    Grid().m_onShiftFormula = nullptr;
    EXPECT_EQ(FormulaText(1, 1), L"=A2*2");
    EXPECT_EQ(Number(1, 1), 10.0);
    ASSERT_EQ(shifted.size(), 1u) << "the grid's own shift moves the pasted formula";
    EXPECT_EQ(shifted[0].first, CPoint(1, 1));
    // From B1 to B2 is no column and one row, which turns A1 into A2, and 5 * 2 gives 10.
    EXPECT_EQ(shifted[0].second, CPoint(0, 1));
}

TEST_F(FormulaGridSheet, APrivatePasteRecomputesTheFormulasOfTheGrid)
{
    SetNumber(0, 0, 3);
    SetNumber(0, 1, 5);
    ASSERT_TRUE(Grid().SetFormula(1, 0, L"=A1*2", true, true, false));
    ASSERT_TRUE(Grid().SetFormula(2, 1, L"=B2+1", true, true, false));
    // B2 is still empty and counts as 0, so C2 starts at 1; the 11 below can only come from a
    // recalculation after the paste.
    ASSERT_EQ(Number(2, 1), 1.0);
    Select(CRect(1, 0, 1, 0));
    ASSERT_TRUE(Grid().DoEditOperation(CVzGridBaseWnd::kEditDragCopy, nullptr, true));
    Select(CRect(1, 1, 1, 1));
    ASSERT_TRUE(Grid().DoEditOperation(CVzGridBaseWnd::kEditDragPaste, nullptr, true));
    EXPECT_EQ(FormulaText(1, 1), L"=A2*2");
    EXPECT_EQ(Number(1, 1), 10.0) << "the pasted formula";
    EXPECT_EQ(Number(2, 1), 11.0) << "a formula reading the pasted cell";
}

TEST_F(FormulaGridSheet, TheSelectionFramesRightAndBottomStripsStandInByTheHandleOffset)
{
    Select(CRect(1, 1, 2, 2));
    // The pixels are read from the screen, so the frame must be painted at once and not at some
    // later paint message.
    Grid().RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    const CVzFormulaGridWnd::SelectionFrameMetrics metrics = Grid().GetSelectionFrameMetrics();
    const COLORREF clrFrame = Grid().GetItemColor(COLOR_WINDOWTEXT);
    // The right edge at a cell above the corner, the bottom edge at a cell left of it (away from the handle).
    CRect rcRight, rcBottom;
    ASSERT_TRUE(Grid().GetCellRects(2, 1, 0, 0, &rcRight));
    ASSERT_TRUE(Grid().GetCellRects(1, 2, 0, 0, &rcBottom));
    Grid().ClientToScreen(&rcRight);
    Grid().ClientToScreen(&rcBottom);
    WindowTest::CCapture right, bottom;
    ASSERT_TRUE(WindowTest::CaptureScreenRect(rcRight, right));
    ASSERT_TRUE(WindowTest::CaptureScreenRect(rcBottom, bottom));
    // The offset lies between the strip and the cell's edge, so x is the first column past the
    // strip. With a width of 80, an offset of 2 and a thickness of 2, x is 78 and the strip covers
    // columns 76 and 77.
    const int x = rcRight.Width() - metrics.handleOffset.cx, y = rcBottom.Height() - metrics.handleOffset.cy;
    // Sampling halfway along each edge keeps clear of the corners, where strips meet.
    const int yMiddle = rcRight.Height() / 2, xMiddle = rcBottom.Width() / 2;
    EXPECT_EQ(right.Pixel(x - 1, yMiddle), clrFrame) << "the right strip's outer column";
    EXPECT_EQ(right.Pixel(x - metrics.frameThickness.cx, yMiddle), clrFrame) << "the right strip's inner column";
    EXPECT_NE(right.Pixel(x, yMiddle), clrFrame) << "the handle offset right of the strip";
    EXPECT_EQ(bottom.Pixel(xMiddle, y - 1), clrFrame) << "the bottom strip's outer row";
    EXPECT_EQ(bottom.Pixel(xMiddle, y - metrics.frameThickness.cy), clrFrame) << "the bottom strip's inner row";
    EXPECT_NE(bottom.Pixel(xMiddle, y), clrFrame) << "the handle offset below the strip";
    WritePicture("selection_frame");
}
