// Hiding inner columns through the provider's mapping: the data stays, focus and selection stay on
// their lines, and showing all brings every column back.
#include "tests/toolkit/grid/provider/ProviderGridFixture.h"

namespace {

class GridHide : public ProviderGridFixture
{
};

TEST_F(GridHide, HiddenColumnsKeepTheirDataAndTheFocusGoesToTheBlocksStart)
{
    CTestProviderGrid& grid = MakeGrid();
    ASSERT_TRUE(grid.InsertColumns(-1, 10 - kColumns, false));
    struct Case
    {
        int nFocus;
        int nExpected;
    };
    // Hiding columns 2 and 3 of 10: a focus after the block's start goes to it, one past the new end
    // steps back one line, and one still past the end keeps only its row.
    const Case cases[] = {{1, 1}, {2, 2}, {3, 2}, {7, 2}, {8, 7}, {9, -1}};
    for (const Case& c : cases) {
        ASSERT_TRUE(grid.ShowAllColumns(false));
        grid.SetFocusCell(nullptr, CPoint(c.nFocus, 4), false, false, true, false);
        ASSERT_TRUE(grid.HideColumns(2, 2, false));
        EXPECT_EQ(grid.GetColumnCount(), 8);
        EXPECT_EQ(grid.GetFocusCell(), CPoint(c.nExpected, 4)) << "focus on column " << c.nFocus;
    }
    EXPECT_EQ(Text(2, 0), L"") << "the new column 2 is the old column 4";
    EXPECT_EQ(Text(1, 0), L"r0c1");
    EXPECT_EQ(Text(2, 0, 0, -1), L"") << "its header moved with it";

    // A focus on a hidden last column has no line left; without a row it goes altogether.
    ASSERT_TRUE(grid.ShowAllColumns(false));
    grid.SetFocusCell(nullptr, CPoint(9, 1), false, false, true, false);
    ASSERT_TRUE(grid.HideColumns(8, 2, false));
    EXPECT_EQ(grid.GetFocusCell(), CPoint(-1, 1));
    ASSERT_TRUE(grid.ShowAllColumns(false));
    grid.SetFocusCell(nullptr, CPoint(9, -1), false, false, false, false);
    ASSERT_EQ(grid.GetFocusCell(), CPoint(9, -1));
    ASSERT_TRUE(grid.HideColumns(8, 2, false));
    EXPECT_EQ(grid.GetFocusCell(), CPoint(-1, -1));

    ASSERT_TRUE(grid.ShowAllColumns(false));
    EXPECT_EQ(grid.GetColumnCount(), 10);
    EXPECT_EQ(Text(3, 0), L"r0c3");
    EXPECT_EQ(grid.GetFocusCell(), CPoint(-1, -1)) << "showing all resets the focus";
    EXPECT_FALSE(grid.HideColumns(9, 2, false)) << "a block past the last column";
}

TEST_F(GridHide, SelectionRangesFollowOrGoWithTheHiddenBlock)
{
    CTestProviderGrid& grid = MakeGrid();
    grid.ModifyStyle(CVzGridBaseWnd::kStyleMultipleRanges, 0, false);
    grid.AddToSelection(CRect(1, 0, 1, 0), true, false, false);
    grid.AddToSelection(CRect(0, 2, 3, 2), false, false, false);
    grid.AddToSelection(CRect(3, 4, 3, 5), false, false, false);
    ASSERT_TRUE(grid.HideColumns(1, 1, false));
    ASSERT_EQ(grid.GetSelectionRangeCount(), 2) << "the range inside the block went";
    EXPECT_EQ(grid.GetSelectionRange(true, 0), CRect(0, 2, 2, 2));
    EXPECT_EQ(grid.GetSelectionRange(true, 1), CRect(2, 4, 2, 5));
}

TEST_F(GridHide, AProviderFixedGridHidesNothingAndShowingWithoutMappingChangesNothing)
{
    CTestProviderGrid& grid = MakeGrid();
    grid.SetFocusCell(nullptr, CPoint(1, 1), false, false, true, false);
    EXPECT_TRUE(grid.ShowAllRows(false));
    EXPECT_EQ(grid.GetFocusCell(), CPoint(1, 1));
    grid.ModifyExStyle(CVzGridWnd::kExProviderFixed, 0, false);
    EXPECT_FALSE(grid.HideRows(0, 1, false));
    EXPECT_FALSE(grid.ShowAllRows(false));
}

} // namespace
