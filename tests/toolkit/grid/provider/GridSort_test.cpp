// Sorting the grid's rows by header clicks and by order: arrows on the header cells, a second click
// reversing, Shift adding a key, and a sorted grid staying sorted after an edit.
#include "tests/toolkit/grid/provider/ProviderGridFixture.h"

#include "tests/support/PngWriter.h"
#include "tests/TestPaths.h"
#include "tests/support/WindowTestHarness.h"

#include <filesystem>

namespace {

class GridSort : public ProviderGridFixture
{
protected:
    // Column 0 gets descending letters, column 1 pairs of equal values.
    CTestProviderGrid& MakeSortableGrid()
    {
        CTestProviderGrid& grid = MakeGrid();
        grid.ModifyGridStyle(CVzGridWnd::kSortByTopRows | CVzGridWnd::kSortAddColumnsShift, 0, false);
        for (int r = 0; r < kRows; ++r) {
            grid.GetCell(0, r)->SetText(CString(TCHAR(_T('h') - r)), false);
            grid.GetCell(1, r)->SetText(CString(TCHAR(_T('a') + r / 2)), false);
        }
        return grid;
    }
    std::wstring Column(int nColumn)
    {
        std::wstring strAll;
        for (int r = 0; r < kRows; ++r)
            strAll += Text(nColumn, r);
        return strAll;
    }
    void ClickHeader(int nColumn, bool bShift = false)
    {
        const CPoint pt = CellCenter(nColumn, 0, 0, -1);
        BYTE state[256];
        ::GetKeyboardState(state);
        state[VK_SHIFT] = bShift ? 0x80 : 0;
        ::SetKeyboardState(state);
        const UINT nFlags = bShift ? MK_SHIFT : 0;
        Grid().PostMessage(WM_LBUTTONDOWN, MK_LBUTTON | nFlags, MAKELPARAM(pt.x, pt.y));
        Grid().PostMessage(WM_LBUTTONUP, nFlags, MAKELPARAM(pt.x, pt.y));
        WindowTest::PumpUntilIdle();
        state[VK_SHIFT] = 0;
        ::SetKeyboardState(state);
    }
    DWORD SortStyle(int nColumn)
    {
        return Grid().GetTopOuterCell(nColumn, 0)->GetStyle() &
               (kVzCellStyleSortArrow | kVzCellStyleSortDescending);
    }
};

TEST_F(GridSort, AHeaderClickSortsAndASecondOneReverses)
{
    MakeSortableGrid();
    ClickHeader(0);
    EXPECT_EQ(Column(0), L"abcdefgh");
    EXPECT_EQ(SortStyle(0), DWORD(kVzCellStyleSortArrow));
    // A pixel aside, so that the second press is no double click.
    const CPoint pt = CellCenter(0, 0, 0, -1) + CPoint(1, 0);
    Grid().PostMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
    Grid().PostMessage(WM_LBUTTONUP, 0, MAKELPARAM(pt.x, pt.y));
    WindowTest::PumpUntilIdle();
    EXPECT_EQ(Column(0), L"hgfedcba");
    EXPECT_EQ(SortStyle(0), DWORD(kVzCellStyleSortArrow | kVzCellStyleSortDescending));
    // Rows move whole: the other columns follow.
    EXPECT_EQ(Column(1), L"aabbccdd");

    CVzGridDataSortOrder order;
    ASSERT_TRUE(Grid().GetSortOrder(false, order));
    ASSERT_EQ(order.GetCount(), 1);
    EXPECT_EQ(order.GetAt(0).m_nIndex, 0);
    EXPECT_FALSE(order.GetAt(0).IsAscending());
}

TEST_F(GridSort, ShiftAddsAKeyAndTheFirstArrowMovesOffAReplacedOrder)
{
    CTestProviderGrid& grid = MakeSortableGrid();
    ClickHeader(1);
    ClickHeader(0, true);
    EXPECT_EQ(Column(1), L"aabbccdd");
    EXPECT_EQ(Column(0), L"ghefcdab") << "equal keys of column 1 are ordered by column 0";
    EXPECT_EQ(SortStyle(0), DWORD(kVzCellStyleSortArrow));
    EXPECT_EQ(SortStyle(1), DWORD(kVzCellStyleSortArrow));

    // A new single order takes the arrows off the old keys.
    CVzGridDataSortOrder order;
    order.Add(2, false);
    EXPECT_TRUE(grid.SortData(false, order, false, false, true));
    EXPECT_EQ(SortStyle(0), 0u);
    EXPECT_EQ(SortStyle(1), 0u);
    EXPECT_EQ(SortStyle(2), DWORD(kVzCellStyleSortArrow | kVzCellStyleSortDescending));
    // An order naming a line twice in the same direction is refused.
    CVzGridDataSortOrder twice;
    twice.Add(1, true);
    twice.Add(1, true);
    EXPECT_FALSE(grid.SortData(false, twice, false, false, false));
}

TEST_F(GridSort, AnEditedValueIsSortedIntoPlaceAndTheFocusFollowsIt)
{
    CTestProviderGrid& grid = MakeSortableGrid();
    ClickHeader(0);
    grid.SetFocusCell(nullptr, CPoint(0, 0), false, false, true, true);
    Script([] {
        PostChars(_T("z"));
        PostKey(VK_RETURN);
    });
    DoubleClick(CellCenter(0, 0));
    EXPECT_EQ(Column(0), L"bcdefghz");
    EXPECT_EQ(grid.GetFocusCell(), CPoint(0, kRows - 1));
}

TEST_F(GridSort, PictureOfASortedGridWithAFrozenRow)
{
    CTestProviderGrid& grid = MakeSortableGrid();
    grid.SetFixedRowCountTop(1, false);
    ClickHeader(1);
    ClickHeader(0, true);
    WritePicture("sorted_grid");
    EXPECT_EQ(Column(1), L"aabbccdd");
    // Focus and selection went with the first row ("h", now second).
    EXPECT_EQ(grid.GetFocusCell(), CPoint(0, 1));
    EXPECT_TRUE(grid.GetSelectionForCell(0, 1));
    EXPECT_FALSE(grid.GetSelectionForCell(0, 0));
}

// A selection over several rows is split into single rows that follow their data: through a sort,
// and through a row moved by the provider.
TEST_F(GridSort, SelectedCellsKeepTheirDataThroughASortAndAMove)
{
    CTestProviderGrid& grid = MakeSortableGrid();
    grid.ModifyStyle(CVzGridBaseWnd::kStyleMultiRowRange | CVzGridBaseWnd::kStyleMultiColumnRange, 0, false);
    const auto SelectedTexts = [&]() {
        std::wstring strSelected;
        for (int r = 0; r < kRows; ++r)
            if (grid.IsCellSelected(0, r))
                strSelected += Text(0, r);
        return strSelected;
    };
    // Rows 1 to 3 of columns 0 and 1 hold "g", "f" and "e" in column 0.
    ASSERT_TRUE(grid.AddToSelection(CRect(0, 1, 1, 3), true, false, true));
    ClickHeader(0);
    ASSERT_EQ(Column(0), L"abcdefgh");
    EXPECT_EQ(SelectedTexts(), L"efg");
    EXPECT_TRUE(grid.IsCellSelected(1, 4)) << "the second column's cells went with their rows";
    EXPECT_FALSE(grid.IsCellSelected(0, 1));

    // A move of row "a" behind "f", with a new range over "b" to "d".
    ASSERT_TRUE(grid.AddToSelection(CRect(0, 1, 0, 3), true, false, true));
    const ULONG nOuter = ULONG(grid.GetOuterRowCountTop());
    ASSERT_TRUE(grid.GetDataProvider()->SeriesMove(false, nOuter + 0, nOuter + 6, &grid));
    ASSERT_EQ(Column(0), L"bcdefagh");
    EXPECT_EQ(SelectedTexts(), L"bcd");

    // A selected whole column is split into its rows by the first swap of a sort, as every range is: the
    // last range, which Shift extends, is then one row.
    ASSERT_TRUE(grid.AddToSelection(CRect(1, 0, 1, kRows - 1), true, false, true));
    ClickHeader(0);
    EXPECT_EQ(grid.GetSelectionRangeCount(), kRows);
    const CRect rcLast = grid.GetSelectionRange(true, grid.GetSelectionRangeCount() - 1);
    EXPECT_EQ(rcLast.top, rcLast.bottom);
    for (int r = 0; r < kRows; ++r)
        EXPECT_TRUE(grid.IsCellSelected(1, r)) << r;
}

} // namespace

namespace {

// A press of the right button on a header is tracked until the right button is released.
TEST_F(GridSort, ARightButtonPressIsTrackedUntilItsOwnRelease)
{
    CTestProviderGrid& grid = MakeSortableGrid();
    const CPoint pt = CellCenter(0, 0, 0, -1);
    GridHitInfo hit(pt);
    grid.HitTest(hit, false, true, false);
    CVzGridDataSortOrder order;
    order.Add(0, true);
    grid.PostMessage(WM_RBUTTONUP, 0, MAKELPARAM(pt.x, pt.y));
    ASSERT_TRUE(grid.TrackHeaderCellClick(grid.GetTopOuterCell(0, 0), hit, 2, 0, order, false, false));
    EXPECT_EQ(Column(0), L"abcdefgh") << "released on the header: a click";
    MSG msg;
    EXPECT_FALSE(::PeekMessage(&msg, grid.m_hWnd, WM_RBUTTONUP, WM_RBUTTONUP, PM_NOREMOVE)) << "the release was taken";
}

TEST_F(GridSort, APressedHeaderPressesItsColumnWhileItIsHeld)
{
    CTestProviderGrid& grid = MakeSortableGrid();
    grid.ModifyGridStyle2(CVzGridWnd::kPressedInnerColumn | CVzGridWnd::kPressedOuterColumn, 0, false);
    bool bProbed = false;
    grid.m_onProbe = [&] {
        bProbed = true;
        EXPECT_EQ(grid.GetHoverHitInfo().m_nCellColumn, 2);
        WindowTest::CCapture capture;
        // Painted into a bitmap: the screen may not show the last paint before the loop goes on.
        ASSERT_TRUE(WindowTest::CaptureWindow(grid.m_hWnd, capture, TRUE));
        const std::filesystem::path path =
            zem8test::BinaryPath("tests/toolkit/grid/provider/pressed_header.png");
        std::filesystem::create_directories(path.parent_path());
        EXPECT_TRUE(WindowTest::WritePng(capture, path.wstring()));
        CRect rcPressed, rcOther;
        ASSERT_TRUE(grid.GetCellRects(2, 4, 0, 0, &rcPressed));
        ASSERT_TRUE(grid.GetCellRects(1, 4, 0, 0, &rcOther));
        EXPECT_NE(capture.Pixel(rcPressed.left + 3, rcPressed.top + 3),
                  capture.Pixel(rcOther.left + 3, rcOther.top + 3))
            << "the pressed column looks pressed";
    };
    const CPoint pt = CellCenter(2, 0, 0, -1);
    grid.PostMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
    grid.PostMessage(CTestProviderGrid::kProbeMessage);
    grid.PostMessage(WM_LBUTTONUP, 0, MAKELPARAM(pt.x, pt.y));
    WindowTest::PumpUntilIdle();
    EXPECT_TRUE(bProbed);
    EXPECT_LT(grid.GetHoverHitInfo().m_nCellColumn, 0) << "released, nothing is pressed";
}

} // namespace

namespace {

// While a header is pressed: a Shift key-down repeating from the press and the wheel leave the press
// alone; a double click of another button ends it, so the release sorts nothing.
TEST_F(GridSort, APressOutlivesRepeatedModifiersAndTheWheelButNotOtherDoubleClicks)
{
    struct Case
    {
        const char* pszName;
        UINT nMessage;
        WPARAM wParam;
        bool bSorts;
    };
    const Case cases[] = {
        {"Shift repeating", WM_KEYDOWN, VK_SHIFT, true},
        {"the wheel", WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA), true},
        {"a right double click", WM_RBUTTONDBLCLK, 0, false},
        {"a middle double click", WM_MBUTTONDBLCLK, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        CTestProviderGrid& grid = MakeSortableGrid();
        ClickHeader(1);
        const std::wstring strBefore = Column(0);
        const CPoint pt = CellCenter(0, 0, 0, -1);
        BYTE state[256];
        ::GetKeyboardState(state);
        state[VK_SHIFT] = 0x80;
        ::SetKeyboardState(state);
        grid.PostMessage(WM_LBUTTONDOWN, MK_LBUTTON | MK_SHIFT, MAKELPARAM(pt.x, pt.y));
        grid.PostMessage(c.nMessage, c.wParam, c.nMessage == WM_KEYDOWN ? 0x40000001 : MAKELPARAM(pt.x, pt.y));
        grid.PostMessage(WM_LBUTTONUP, MK_SHIFT, MAKELPARAM(pt.x, pt.y));
        WindowTest::PumpUntilIdle();
        state[VK_SHIFT] = 0;
        ::SetKeyboardState(state);
        EXPECT_EQ(Column(0), c.bSorts ? L"ghefcdab" : strBefore);
        EXPECT_EQ(CVzGridWnd::stat_GetTrackedHeaderCell(), nullptr);
        grid.DestroyWindow();
    }
}

// With the pressed look suppressed the grid still knows which header is pressed, and paints nothing
// pressed for it.
TEST_F(GridSort, ASuppressedPressedLookStillNamesThePressedHeader)
{
    CTestProviderGrid& grid = MakeSortableGrid();
    grid.ModifyGridStyle2(CVzGridWnd::kPressedInnerColumn | CVzGridWnd::kPressedOuterColumn |
                              CVzGridWnd::kNoPressedLookRows,
                          0, false);
    bool bProbed = false;
    grid.m_onProbe = [&] {
        bProbed = true;
        EXPECT_EQ(grid.GetHoverHitInfo().m_nCellColumn, 2);
        WindowTest::CCapture capture;
        ASSERT_TRUE(WindowTest::CaptureWindow(grid.m_hWnd, capture, TRUE));
        CRect rcPressed, rcOther;
        ASSERT_TRUE(grid.GetCellRects(2, 4, 0, 0, &rcPressed));
        ASSERT_TRUE(grid.GetCellRects(1, 4, 0, 0, &rcOther));
        EXPECT_EQ(capture.Pixel(rcPressed.left + 3, rcPressed.top + 3),
                  capture.Pixel(rcOther.left + 3, rcOther.top + 3))
            << "nothing looks pressed";
    };
    const CPoint pt = CellCenter(2, 0, 0, -1);
    grid.PostMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
    grid.PostMessage(CTestProviderGrid::kProbeMessage);
    grid.PostMessage(WM_LBUTTONUP, 0, MAKELPARAM(pt.x, pt.y));
    WindowTest::PumpUntilIdle();
    EXPECT_TRUE(bProbed);
    EXPECT_LT(grid.GetHoverHitInfo().m_nCellColumn, 0);
}

// A grid destroyed while one of its headers is pressed leaves no press behind to block the next one.
TEST_F(GridSort, AGridDestroyedDuringAHeaderPressLeavesNoPressBehind)
{
    CTestProviderGrid& grid = MakeSortableGrid();
    const CPoint pt = CellCenter(0, 0, 0, -1);
    grid.PostMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
    grid.PostMessage(WM_CLOSE);
    WindowTest::PumpUntilIdle();
    EXPECT_FALSE(::IsWindow(grid.m_hWnd));
    EXPECT_EQ(CVzGridWnd::stat_GetTrackedHeaderCell(), nullptr);
    MakeSortableGrid();
    ClickHeader(0);
    EXPECT_EQ(Column(0), L"abcdefgh") << "the next grid's header sorts";
}

} // namespace
