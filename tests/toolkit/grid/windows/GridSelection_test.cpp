// Focus and selection semantics of the grid base window, without a window: ranges with their anchor,
// replacing, extending and toggling, whole rows and columns, compacting, and how inserting and
// removing lines moves the focus and the ranges.
#include <gtest/gtest.h>

#include "tests/toolkit/grid/windows/TestGridWnd.h"

namespace {

// The grid is a plain member and no window is created; each test starts with a fresh 10 by 10 grid
// that allows several ranges. Ranges are rectangles of cell indices with both ends included: right
// and bottom are the last column and row, not one past them.
class GridSelectionTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_grid.ModifyStyle(kItems | Grid::kSelectCells | Grid::kStyleMultipleRanges, 0, false);
        m_grid.SetColumnCount(10, false);
        m_grid.SetRowCount(10, false);
    }
    // Bits to add come first here, the reverse of CWnd::ModifyStyle.
    void Style(DWORD dwAdd, DWORD dwRemove = 0) { m_grid.ModifyStyle(dwAdd, dwRemove, false); }

    CTestGridWnd m_grid;
};

TEST_F(GridSelectionTest, SameRangeTwiceKeepsOneCopyUnlessToggling)
{
    m_grid.AddToSelection(CRect(1, 1, 2, 2), false, false, false);
    m_grid.AddToSelection(CRect(1, 1, 2, 2), false, false, false);
    EXPECT_EQ(1, m_grid.GetSelectionRangeCount());
    EXPECT_TRUE(m_grid.IsCellSelected(2, 2));

    Style(Grid::kStyleToggleSelection);
    m_grid.AddToSelection(CRect(1, 1, 2, 2), false, false, false);
    EXPECT_EQ(2, m_grid.GetSelectionRangeCount());
    EXPECT_FALSE(m_grid.IsCellSelected(2, 2));
    // When toggling, a cell is selected if an odd number of ranges cover it. With this third range
    // (1, 1) lies in two and is off, (3, 3) in one and is on, (2, 2) in three and is on.
    m_grid.AddToSelection(CRect(2, 2, 3, 3), false, false, false);
    EXPECT_FALSE(m_grid.IsCellSelected(1, 1));
    EXPECT_TRUE(m_grid.IsCellSelected(3, 3));
    EXPECT_TRUE(m_grid.IsCellSelected(2, 2));
    GridRangeSet set;
    m_grid.GetSelectionRangeSet(set);
    EXPECT_TRUE(set.ContainsPoint(3, 2));
    EXPECT_FALSE(set.ContainsPoint(1, 2));
}

TEST_F(GridSelectionTest, ReplaceExtendAndSingleRangeMode)
{
    // The second argument replaces the whole selection, the third extends the latest range; with
    // both false a range is added.
    m_grid.AddToSelection(CRect(0, 0, 0, 0), false, false, false);
    m_grid.AddToSelection(CRect(5, 5, 5, 5), false, false, false);
    m_grid.AddToSelection(CRect(5, 5, 7, 8), false, true, false);
    ASSERT_EQ(2, m_grid.GetSelectionRangeCount());
    EXPECT_EQ(CRect(0, 0, 0, 0), m_grid.GetSelectionRange(true, 0));
    EXPECT_EQ(CRect(5, 5, 7, 8), m_grid.GetSelectionRange(true, 1));
    // Index -1 gives the rectangle around all ranges; an index past the end gives -1 in all four
    // values.
    EXPECT_EQ(CRect(0, 0, 7, 8), m_grid.GetSelectionRange(true, -1));
    EXPECT_EQ(CRect(-1, -1, -1, -1), m_grid.GetSelectionRange(true, 5));

    m_grid.AddToSelection(CRect(3, 3, 3, 3), true, false, false);
    EXPECT_EQ(1, m_grid.GetSelectionRangeCount());
    // Without this style a new range takes the place of the old one even though the replace flag
    // is false.
    Style(0, Grid::kStyleMultipleRanges);
    m_grid.AddToSelection(CRect(4, 4, 4, 4), false, false, false);
    EXPECT_EQ(CRect(4, 4, 4, 4), m_grid.GetSelectionRange(true, 0));
    EXPECT_EQ(1, m_grid.GetSelectionRangeCount());
}

TEST_F(GridSelectionTest, RangeKeepsItsAnchorAndReadsNormalised)
{
    // The range runs from column 5, row 4 back to column 2, row 1. The stored form keeps that
    // start as its anchor; passing true to GetSelectionRange puts the edges in order.
    m_grid.AddToSelection(CRect(5, 4, 2, 1), false, false, false);
    EXPECT_EQ(CRect(5, 4, 2, 1), m_grid.StoredRange(0));
    EXPECT_EQ(CRect(2, 1, 5, 4), m_grid.GetSelectionRange(true, 0));
    EXPECT_EQ(CRect(5, 4, 2, 1), m_grid.GetSelectionRange(false, 0));
    EXPECT_TRUE(m_grid.IsCellSelected(3, 2));
}

TEST_F(GridSelectionTest, WholeLineKindsAndLineQueries)
{
    // The former selection kind is cleared through the mask as the new one is set. SelectCell then
    // widens (3, 5) to row 5 over columns 0 to 9, and below to column 3 over rows 0 to 9.
    Style(Grid::kSelectRows, Grid::kStyleSelectionMask);
    m_grid.SelectCell(CPoint(3, 5), true, false, false);
    EXPECT_EQ(CRect(0, 5, 9, 5), m_grid.GetSelectionRange(true, 0));
    Style(Grid::kSelectColumns, Grid::kStyleSelectionMask);
    m_grid.SelectCell(CPoint(3, 5), true, false, false);
    EXPECT_EQ(CRect(3, 0, 3, 9), m_grid.GetSelectionRange(true, 0));

    Style(Grid::kSelectCells, Grid::kStyleSelectionMask);
    m_grid.AddToSelection(CRect(2, 5, 2, 5), true, false, false);
    const struct
    {
        // An index of -1 stands for the whole line: (-1, 5) asks whether row 5 has a selected
        // cell, and (2, 5) is enough. With -1 for both the answer is false.
        int nColumn, nRow;
        bool bSelected;
        int nRanges;
    } rows[] = {{-1, 5, true, 1}, {2, -1, true, 1}, {-1, 4, false, 0}, {3, -1, false, 0}, {-1, -1, false, 0}};
    for (const auto& row : rows) {
        EXPECT_EQ(row.bSelected, m_grid.IsCellSelected(row.nColumn, row.nRow)) << row.nColumn << "," << row.nRow;
        EXPECT_EQ(row.nRanges, m_grid.GetSelectionRangeCountFor(row.nColumn, row.nRow))
            << row.nColumn << "," << row.nRow;
    }
    m_grid.AddToSelection(CRect(2, 8, 2, 8), false, false, false);
    EXPECT_EQ(5, m_grid.GetFirstSelectedRow(2));
    EXPECT_EQ(8, m_grid.GetNextSelectedRow(2, 5));
    EXPECT_EQ(-1, m_grid.GetNextSelectedRow(2, 8));
    EXPECT_EQ(5, m_grid.FindNextSelected(false, false, 2, 8));
}

TEST_F(GridSelectionTest, CompactMergesTouchingRangesAndDropsInnerOnes)
{
    const struct
    {
        // Ranges merge only if the cells selected stay the same: equal columns with rows 0 to 3
        // and 4 to 6 give rows 0 to 6, while differing columns make no rectangle. When toggling,
        // the overlapping rows 2 and 3 are covered twice and so off; a merge would select them.
        const char* name;
        bool bToggle;
        CRect first, second;
        int nExpectedCount;
        CRect rcExpectedFirst;
    } rows[] = {
        {"touching rows", false, {0, 0, 2, 3}, {0, 4, 2, 6}, 1, {0, 0, 2, 6}},
        {"other columns", false, {0, 0, 2, 3}, {1, 4, 2, 6}, 2, {0, 0, 2, 3}},
        {"inside", false, {0, 0, 2, 3}, {1, 1, 1, 1}, 1, {0, 0, 2, 3}},
        {"overlapping rows", false, {0, 0, 2, 3}, {0, 2, 2, 5}, 1, {0, 0, 2, 5}},
        {"toggling overlap stays", true, {0, 0, 2, 3}, {0, 2, 2, 5}, 2, {0, 0, 2, 3}},
        {"toggling touch merges", true, {0, 0, 2, 3}, {0, 4, 2, 5}, 1, {0, 0, 2, 5}},
        {"toggling equal cancel", true, {1, 1, 2, 2}, {1, 1, 2, 2}, 0, {-1, -1, -1, -1}},
    };
    for (const auto& row : rows) {
        Style(row.bToggle ? Grid::kStyleToggleSelection : 0, row.bToggle ? 0 : Grid::kStyleToggleSelection);
        m_grid.ClearSelection(false, false);
        m_grid.AddToSelection(row.first, false, false, false);
        m_grid.InsertSelectionRange(-1, row.second, false);
        m_grid.CompactSelection();
        EXPECT_EQ(row.nExpectedCount, m_grid.GetSelectionRangeCount()) << row.name;
        EXPECT_EQ(row.rcExpectedFirst, m_grid.GetSelectionRange(true, 0)) << row.name;
    }
}

TEST_F(GridSelectionTest, SplitMakesOneRangePerLine)
{
    m_grid.AddToSelection(CRect(1, 1, 3, 2), false, false, false);
    // Three columns by two rows give six single cells, ordered down one column before the next:
    // (1, 1), (1, 2) and so on to (3, 2).
    m_grid.SplitSelection(true, true);
    ASSERT_EQ(6, m_grid.GetSelectionRangeCount());
    EXPECT_EQ(CRect(1, 1, 1, 1), m_grid.GetSelectionRange(true, 0));
    EXPECT_EQ(CRect(1, 2, 1, 2), m_grid.GetSelectionRange(true, 1));
    EXPECT_EQ(CRect(3, 2, 3, 2), m_grid.GetSelectionRange(true, 5));
}

TEST_F(GridSelectionTest, FocusHookMayRefuse)
{
    // The fifth argument selects the cell along with the focus; the tests that insert and remove
    // columns pass false and add their range separately.
    m_grid.SetFocusCell(nullptr, CPoint(1, 1), false, false, true, false);
    EXPECT_EQ(CPoint(1, 1), m_grid.GetFocusCell());
    EXPECT_EQ(CRect(1, 1, 1, 1), m_grid.GetSelectionRange(true, 0));
    m_grid.m_bRefuseFocus = true;
    bool bRefused = false;
    // A refusal must leave both focus and selection at (1, 1); the last argument reports it.
    m_grid.SetFocusCell(nullptr, CPoint(4, 4), false, false, true, false, &bRefused);
    EXPECT_TRUE(bRefused);
    EXPECT_EQ(CPoint(1, 1), m_grid.GetFocusCell());
    EXPECT_EQ(CRect(1, 1, 1, 1), m_grid.GetSelectionRange(true, 0));
    // With the focus-to-end style an added range moves the focus to its end.
    m_grid.m_bRefuseFocus = false;
    Style(Grid::kStyleFocusToRangeEnd);
    m_grid.AddToSelection(CRect(2, 3, 6, 7), true, false, false);
    EXPECT_EQ(CPoint(6, 7), m_grid.GetFocusCell());
}

TEST_F(GridSelectionTest, JoinedCellsWidenRanges)
{
    // The joins at the range's first and end corners widen it; one at another corner does not.
    m_grid.Join(4, 2, 3, 1);
    // The join covers columns 4 to 6 of row 2. The end corner (4, 2) lies in it, so the right edge
    // moves from 4 to 6.
    m_grid.AddToSelection(CRect(2, 1, 4, 2), false, false, false);
    EXPECT_EQ(CRect(2, 1, 6, 2), m_grid.GetSelectionRange(true, 0));
    m_grid.AddToSelection(CRect(2, 2, 4, 3), true, false, false);
    EXPECT_EQ(CRect(2, 2, 4, 3), m_grid.GetSelectionRange(true, 0));
    // The first corner (6, 2) lies inside the join, which moves the left edge back to 4.
    m_grid.AddToSelection(CRect(6, 2, 7, 2), true, false, false);
    EXPECT_EQ(CRect(4, 2, 7, 2), m_grid.GetSelectionRange(true, 0));
}

TEST_F(GridSelectionTest, InsertingColumnsMovesFocusAndRanges)
{
    m_grid.SetFocusCell(nullptr, CPoint(3, 0), false, false, false, false);
    m_grid.AddToSelection(CRect(0, 0, 3, 0), false, false, false);
    // Two columns put in at 1 push the focus from 3 to 5. The range starts before that place and
    // ends after it, so it keeps column 0 and grows to column 5.
    EXPECT_TRUE(m_grid.InsertColumns(1, 2, false));
    EXPECT_EQ(12, m_grid.GetColumnCount());
    EXPECT_EQ(5, m_grid.GetFocusCell().x);
    EXPECT_EQ(CRect(0, 0, 5, 0), m_grid.GetSelectionRange(true, 0));
    EXPECT_TRUE(m_grid.InsertColumns(-1, 1, false));
    EXPECT_EQ(13, m_grid.GetColumnCount());
    EXPECT_FALSE(m_grid.InsertColumns(0, -1, false));
}

TEST_F(GridSelectionTest, RemovingColumnsMovesFocusAndRanges)
{
    const struct
    {
        const char* name;
        // Removing columns 2 to 4 moves what follows back by 3: focus 8 becomes 5, and the range 1
        // to 8 becomes 1 to 5. A focus or range wholly inside is lost. A count of -1 runs to the
        // last column, so from 8 it removes 8 and 9.
        int nPos, nCount, nFocus, nExpectedFocus;
        CRect range;
        int nExpectedRanges;
        CRect rcExpected;
    } rows[] = {
        {"focus inside, range inside", 2, 3, 3, -1, {3, 0, 4, 0}, 0, {-1, -1, -1, -1}},
        {"range across", 2, 3, 8, 5, {1, 0, 8, 0}, 1, {1, 0, 5, 0}},
        {"at the end", 7, 3, 6, 6, {5, 0, 9, 0}, 1, {5, 0, 6, 0}},
        {"count past the end", 8, -1, 1, 1, {0, 0, 9, 0}, 1, {0, 0, 7, 0}},
    };
    for (const auto& row : rows) {
        CTestGridWnd grid;
        grid.ModifyStyle(kItems | Grid::kSelectCells | Grid::kStyleMultipleRanges, 0, false);
        grid.SetColumnCount(10, false);
        grid.SetRowCount(10, false);
        grid.SetFocusCell(nullptr, CPoint(row.nFocus, 0), false, false, false, false);
        grid.AddToSelection(row.range, false, false, false);
        grid.RemoveColumns(row.nPos, row.nCount, false);
        EXPECT_EQ(row.nExpectedFocus, grid.GetFocusCell().x) << row.name;
        EXPECT_EQ(row.nExpectedRanges, grid.GetSelectionRangeCount()) << row.name;
        EXPECT_EQ(row.rcExpected, grid.GetSelectionRange(true, 0)) << row.name;
    }
    // The result is the number of columns removed: none from 10, which is one past the last, and
    // ten from 0 with a count of -1.
    EXPECT_EQ(0, m_grid.RemoveColumns(10, 1, false));
    EXPECT_EQ(10, m_grid.RemoveColumns(0, -1, false));
    EXPECT_EQ(CPoint(-1, -1), m_grid.GetFocusCell());
}

TEST_F(GridSelectionTest, SelectionChangesAreReported)
{
    const int nBefore = m_grid.m_nSelectionChanges;
    m_grid.AddToSelection(CRect(1, 1, 1, 1), false, false, false);
    m_grid.SetSelectionRange(0, CRect(1, 1, 2, 2), false);
    EXPECT_FALSE(m_grid.SetSelectionRange(3, CRect(1, 1, 2, 2), false));
    m_grid.RemoveSelectionRange(0, false);
    // Adding, changing and removing a range count once each; the call with index 3 finds no range
    // and must report nothing.
    EXPECT_EQ(nBefore + 3, m_grid.m_nSelectionChanges);
}

} // namespace
