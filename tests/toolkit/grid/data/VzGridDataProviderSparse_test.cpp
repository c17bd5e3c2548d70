// Sparse provider: keyed storage of cells and defaults, re-keying on structural changes, block fills
// that touch only existing cells, and the walk over existing cells.
#include <gtest/gtest.h>

#include "tests/toolkit/grid/cells/TestValueCell.h"
#include "toolkit/grid/data/VzGridDataProviderSparse.h"

#include <set>
#include <string>

namespace {

// The tests add cells through this helper: passing a runtime class makes LookupCell create the
// cell when the position is empty. The unchecked downcast holds because the tests put only
// CTestValueCell objects into a provider. A null result is handed back without setting a value.
CTestValueCell* Make(CVzGridDataProvider& provider, ULONG nColumn, ULONG nRow, int nValue)
{
    auto* pCell = static_cast<CTestValueCell*>(
        provider.LookupCell(nColumn, nRow, RUNTIME_CLASS(CTestValueCell), false, false));
    if (pCell)
        pCell->m_nValue = nValue;
    return pCell;
}

// With neither a class nor a request for defaults, the lookup creates nothing, so this can be used
// between counts of stored cells. An empty position reads as -1, which is why no test stores that
// value.
int At(CVzGridDataProvider& provider, ULONG nColumn, ULONG nRow)
{
    return ValueOf(provider.LookupCell(nColumn, nRow, nullptr, false, false));
}

TEST(VzGridDataProviderSparse, CellsAndDefaultsFollowInsertedAndRemovedColumns)
{
    CVzGridDataProviderSparse provider;
    EXPECT_EQ(0u, provider.GetColumnTotal());
    EXPECT_EQ(0u, provider.GetRowTotal());
    EXPECT_TRUE(provider.InsertColumns(0, 5));
    EXPECT_EQ(5u, provider.GetColumnTotal());
    // Inserting columns only changes the totals; storage grows when a cell or a default is set.
    EXPECT_EQ(0, provider.GetStoredCellCount());
    EXPECT_TRUE(provider.InsertRows(0, 3));

    Make(provider, 3, 0, 30);
    Make(provider, 1, 0, 10);
    CTestValueCell columnDefault(77), rowDefault(88);
    provider.SetColumnDefaultCell(3, &columnDefault);
    provider.SetRowDefaultCell(0, &rowDefault);
    EXPECT_EQ(30, At(provider, 3, 0)) << "the default of column 3 and the cell (3, 0) do not collide";
    // Defaults share the store with cells and are counted with them: two cells plus two defaults.
    EXPECT_EQ(4, provider.GetStoredCellCount());

    // Everything keyed at column 2 or beyond moves up by one, so column 3 becomes 4 for both its
    // cell and its default, while column 1 stays.
    ASSERT_TRUE(provider.InsertColumns(2, 1));
    EXPECT_EQ(30, At(provider, 4, 0));
    EXPECT_EQ(-1, At(provider, 3, 0));
    EXPECT_EQ(77, ValueOf(provider.GetColumnDefaultCell(4)));
    EXPECT_EQ(nullptr, provider.GetColumnDefaultCell(3));
    EXPECT_EQ(10, At(provider, 1, 0));
    EXPECT_EQ(88, ValueOf(provider.GetRowDefaultCell(0))) << "row defaults stay with their row";

    // Columns 3 and 4 go, taking the cell (4, 0) and its column default with them. The count falls
    // from 4 to 2: the cell (1, 0) and the default of row 0.
    ASSERT_TRUE(provider.RemoveColumns(3, 2));
    EXPECT_EQ(nullptr, provider.GetColumnDefaultCell(4));
    EXPECT_EQ(2, provider.GetStoredCellCount());
    // Four columns are left, so a range of 4 starting at 1 would end at 5, and the call is
    // refused.
    EXPECT_FALSE(provider.RemoveColumns(1, 4));

    ASSERT_TRUE(provider.InsertRows(0, 2));
    EXPECT_EQ(10, At(provider, 1, 2));
    EXPECT_EQ(88, ValueOf(provider.GetRowDefaultCell(2)));
    EXPECT_EQ(88, ValueOf(provider.LookupCell(0, 2, nullptr, true, false))) << "cloned from the row default";
    provider.ClearRowDefaultCells();
    EXPECT_EQ(nullptr, provider.GetRowDefaultCell(2));
    // The lookup above stored its clone at (0, 2), giving three entries; clearing the row default
    // leaves that clone and the cell (1, 2).
    EXPECT_EQ(2, provider.GetStoredCellCount());
}

TEST(VzGridDataProviderSparse, BlockFillTouchesOnlyExistingCells)
{
    CVzGridDataProviderSparse provider;
    provider.InsertColumns(0, 1000000);
    provider.InsertRows(0, 1000000);
    Make(provider, 10, 10, 1);
    Make(provider, 999999, 999999, 2);
    Make(provider, 11, 500, 3);
    CTestValueCell value(5);
    ULONG nChanged = 0;
    ASSERT_TRUE(provider.FillCellBlock(0, 0, 1000000, 1000, &value, false, nullptr, true, true, &nChanged));
    // The block covers rows 0 to 999, so (10, 10) and (11, 500) change and (999999, 999999) does
    // not.
    EXPECT_EQ(2u, nChanged);
    EXPECT_EQ(5, At(provider, 11, 500));
    EXPECT_EQ(-1, At(provider, 0, 0));
    EXPECT_EQ(3, provider.GetStoredCellCount());

    CTestValueCell failing(CTestValueCell::kThrowOnAssign);
    // The exception thrown by the assignment comes out as a false result. Only (10, 10) lies in
    // this block, and it keeps the 5 from the first fill.
    EXPECT_FALSE(provider.FillCellBlock(0, 0, 20, 20, &failing, true, nullptr, false, false, &nChanged));
    EXPECT_EQ(5, At(provider, 10, 10)) << "a failed replacement keeps the cell";
    // Column 999999 is the last one, so a width of 2 runs past the edge.
    EXPECT_FALSE(provider.FillCellBlock(999999, 0, 2, 1, &value, true, nullptr, false, false));

    // A null value removes the cells in the block, and each removal counts as a change.
    ASSERT_TRUE(
        provider.FillCellBlock(0, 0, 1000000, 1000000, nullptr, false, nullptr, false, false, &nChanged));
    EXPECT_EQ(3u, nChanged);
    EXPECT_EQ(0, provider.GetStoredCellCount());
}

class CCollectingCallBack : public CVzGridDataProvider::IDataProviderForEachCallBack
{
public:
    bool OnCell(LPARAM, CVzGridCell* pCell, ULONG nVisit, ULONG nColumn, ULONG nRow,
                const GridRangeSet&) override
    {
        // Visit numbers must run from 0 without gaps. The counter is never reset, so each walk
        // needs its own callback object.
        EXPECT_EQ(m_nVisits++, nVisit);
        m_cells.insert(std::to_string(nColumn) + "," + std::to_string(nRow) + "=" +
                       std::to_string(ValueOf(pCell)));
        return true;
    }
    // A set makes the comparison independent of the order in which cells are visited.
    std::set<std::string> m_cells;
    ULONG m_nVisits = 0;
};

TEST(VzGridDataProviderSparse, WalkGivesExistingCellsOnly)
{
    CVzGridDataProviderSparse provider;
    provider.InsertColumns(0, 100);
    provider.InsertRows(0, 100);
    Make(provider, 5, 5, 1);
    Make(provider, 50, 7, 2);
    Make(provider, 99, 99, 3);
    CTestValueCell columnDefault(9);
    provider.SetColumnDefaultCell(5, &columnDefault);
    GridRangeSet ranges(CRect(0, 0, 60, 10));
    CCollectingCallBack walk;
    EXPECT_TRUE(provider.WalkCells(ranges, &walk, 0, nullptr, nullptr, nullptr, nullptr, false, false));
    EXPECT_EQ((std::set<std::string>{"5,5=1", "50,7=2"}), walk.m_cells) << "defaults are no cells";

    // With defaults requested, the walk goes position by position and makes cells from defaults.
    CCollectingCallBack filling;
    // The rectangle's right and bottom edges belong to the range: 5,0 to 5,2 is one column and
    // three rows. All three positions are empty, so each takes the 9 of the column default.
    EXPECT_TRUE(provider.WalkCells(GridRangeSet(CRect(5, 0, 5, 2)), &filling, 0, nullptr, nullptr, nullptr,
                                   nullptr, true, true));
    EXPECT_EQ((std::set<std::string>{"5,0=9", "5,1=9", "5,2=9"}), filling.m_cells);
}

} // namespace
