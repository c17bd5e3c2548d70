// Dense provider: rollback when the table allocator fails, and the contract's rules for defaults,
// fills, walks, moves, sorting, lists and texts.
#include <gtest/gtest.h>

#include "tests/toolkit/grid/data/ProviderModel.h"
#include "tests/toolkit/grid/cells/TestValueCell.h"
#include "toolkit/grid/data/VzAlloc.h"
#include "toolkit/grid/data/VzGridDataProviderMemory.h"
#include "toolkit/grid/data/VzGridJoinManager.h"

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace {

// Hands out blocks until a number of calls is used up, then refuses.
class CFailingAllocator : public CVzAlloc
{
public:
    CFailingAllocator() : CVzAlloc(1, false, nullptr, true, 1) {}
    // Alloc and Realloc draw on the same count, so a row's number covers both new and growing
    // arrays.
    STDMETHODIMP_(void*) Alloc(SIZE_T nBytes) override
    {
        return Refuse() ? nullptr : CVzAlloc::Alloc(nBytes);
    }
    STDMETHODIMP_(void*) Realloc(void* p, SIZE_T nBytes) override
    {
        return Refuse() ? nullptr : CVzAlloc::Realloc(p, nBytes);
    }
    // A count of 2 lets two calls through and refuses the third. That refusal takes the count to
    // -1, and at a negative value nothing is refused, so a test sets the count anew for each
    // failure it wants.
    bool Refuse() { return m_nCallsLeft >= 0 && m_nCallsLeft-- == 0; }
    int m_nCallsLeft = -1;
};

TEST(VzGridDataProviderMemory, FailedInsertsLeaveTheTableAsItWas)
{
    // Only the table allocator is replaced. Cells and texts use the provider's defaults, so the
    // refusals strike the column table and the row arrays alone.
    CFailingAllocator* pTables = new CFailingAllocator;
    CVzGridDataProviderMemory provider(nullptr, nullptr, pTables);
    ASSERT_TRUE(provider.InsertColumns(0, 4));
    ASSERT_TRUE(provider.InsertRows(0, 5));
    CTestValueCell value(7);
    ASSERT_TRUE(provider.FillCellBlock(0, 0, 4, 5, &value, true, nullptr, false, false));
    // A null cell clears, which leaves one gap among the sevens. A rollback that shifts rows or
    // columns would move the gap and show up in the comparison.
    ASSERT_TRUE(provider.FillCellBlock(1, 2, 1, 1, nullptr, false, nullptr, false, false));
    const Table before = Snapshot(provider);

    // The number is how many table allocations succeed before one is refused. With 2, two columns
    // have already grown for the new rows when the third fails, and both must come back to their
    // old state.
    struct Row
    {
        const char* name;
        int nCallsLeft;
        bool (*operation)(CVzGridDataProvider&);
    } rows[] = {
        {"table does not grow", 0, [](CVzGridDataProvider& p) { return p.InsertColumns(2, 3); }},
        // Row arrays have room for a few more rows; these need them to grow.
        {"third column array to grow", 2, [](CVzGridDataProvider& p) { return p.InsertRows(1, 40); }},
        {"first column array to grow", 0, [](CVzGridDataProvider& p) { return p.InsertRows(5, 20); }},
    };
    for (const Row& row : rows) {
        pTables->m_nCallsLeft = row.nCallsLeft;
        EXPECT_FALSE(row.operation(provider)) << row.name;
        // Ends the failure before the next row. Each row starts from the same table, because the
        // one before it must have changed nothing.
        pTables->m_nCallsLeft = -1;
        EXPECT_EQ(before, Snapshot(provider)) << row.name;
    }

    // A new column takes no row array until its first cell: it goes in while the table allocator
    // refuses everything after the column table, and its first cell is then refused without a trace.
    pTables->m_nCallsLeft = 1;
    ASSERT_TRUE(provider.InsertColumns(4, 1));
    const Table withEmptyColumn = Snapshot(provider);
    // The insert used the one permitted call, so this fill meets the refusal when the column needs
    // its row array.
    EXPECT_FALSE(provider.FillCellBlock(4, 1, 1, 2, &value, true, nullptr, false, false));
    // The refused fill took the count to -1. It is set again to try the second way of making a
    // first cell, a lookup with a class.
    pTables->m_nCallsLeft = 0;
    EXPECT_EQ(nullptr, provider.LookupCell(4, 0, RUNTIME_CLASS(CTestValueCell), false, false));
    pTables->m_nCallsLeft = -1;
    EXPECT_EQ(withEmptyColumn, Snapshot(provider));
    // The same fill now succeeds, so the refusals have left the empty column usable.
    ASSERT_TRUE(provider.FillCellBlock(4, 1, 1, 2, &value, true, nullptr, false, false));
    EXPECT_EQ(7, ValueOf(provider.LookupCell(4, 2, nullptr, false, false)));
    ASSERT_TRUE(provider.RemoveColumns(4, 1));

    // After all the failures both kinds of insert still work. They add behind row 4 and column 3,
    // so the cell checked below keeps its place.
    EXPECT_TRUE(provider.InsertRows(5, 1));
    EXPECT_TRUE(provider.InsertColumns(4, 1));
    EXPECT_EQ(7, ValueOf(provider.LookupCell(3, 4, nullptr, false, false)));
    // Gives back the test's own reference while the provider is still alive, so the provider must
    // hold one itself until it is destroyed.
    pTables->Release();
}

// A table of 2 columns by 8 rows whose cells hold column * 100 + row.
void FillNumbered(CVzGridDataProviderMemory& provider)
{
    provider.InsertColumns(0, 2);
    provider.InsertRows(0, 8);
    for (ULONG c = 0; c < 2; ++c) {
        for (ULONG r = 0; r < 8; ++r) {
            // The value names the cell's first place, 103 standing for column 1 and row 3. After a
            // move a snapshot shows where each row came from and whether both columns moved alike.
            CTestValueCell value(int(c * 100 + r));
            provider.FillCellBlock(c, r, 1, 1, &value, true, nullptr, false, false);
        }
    }
}

TEST(VzGridDataProviderMemory, RowBlocksMoveAsRowsMovedOneByOne)
{
    // The target is the row before which the block lands, counted before the move, so 8 means the
    // end. The rows cover moves up and down, a target inside the block (3, 2, 4) and the whole
    // table, where nothing changes.
    struct Row
    {
        ULONG nFirst, nCount, nTarget;
    } rows[] = {{5, 3, 1}, {0, 2, 8}, {2, 3, 6}, {3, 2, 4}, {0, 8, 0}, {6, 2, 0}};
    for (const Row& row : rows) {
        CVzGridDataProviderMemory block, single;
        FillNumbered(block);
        FillNumbered(single);
        EXPECT_TRUE(block.MoveRowBlock(row.nFirst, row.nCount, row.nTarget));
        for (ULONG k = 0; k < row.nCount; ++k) {
            // Moving up, a row taken from above shifts only the rows between, so the next one of
            // the block is still at its old index: 5 goes to 1, 6 to 2, 7 to 3. Moving down, each
            // removal closes the gap, so the next row is again at nFirst and lands behind the one
            // before it.
            if (row.nTarget < row.nFirst)
                single.SeriesMove(false, row.nFirst + k, row.nTarget + k, nullptr);
            else
                single.SeriesMove(false, row.nFirst, row.nTarget, nullptr);
        }
        EXPECT_EQ(Snapshot(single), Snapshot(block)) << row.nFirst << " " << row.nCount << " " << row.nTarget;
    }
    CVzGridDataProviderMemory provider;
    FillNumbered(provider);
    const Table before = Snapshot(provider);
    // The range is checked before any row moves: 6 + 3 is past 8 rows, and 8 is the last valid
    // target. The snapshot confirms that a refused call changes nothing.
    EXPECT_FALSE(provider.MoveRowBlock(6, 3, 0)) << "block past the end";
    EXPECT_FALSE(provider.MoveRowBlock(0, 2, 9)) << "target past the end";
    EXPECT_EQ(before, Snapshot(provider));
}

TEST(VzGridDataProviderMemory, RowsReorderOnlyByAWholePermutation)
{
    CVzGridDataProviderMemory provider;
    FillNumbered(provider);
    // Each entry is relative to the first row and names the old row that comes to that place. With
    // 2 as the start, 3 brings old row 5 to row 2, 0 brings row 2 to row 3, 2 keeps row 4, and 1
    // brings row 3 to row 5.
    ASSERT_TRUE(provider.ReorderRows(2, {3, 0, 2, 1}));
    EXPECT_EQ((std::vector<int>{0, 1, 5, 2, 4, 3, 6, 7}), Snapshot(provider)[0]);
    EXPECT_EQ((std::vector<int>{100, 101, 105, 102, 104, 103, 106, 107}), Snapshot(provider)[1]);
    const Table before = Snapshot(provider);
    // A list that repeats or lacks a row would lose cells, so it is refused as a whole before
    // anything is moved.
    EXPECT_FALSE(provider.ReorderRows(2, {0, 0, 1})) << "a row twice";
    EXPECT_FALSE(provider.ReorderRows(2, {0, 3})) << "a row outside the range";
    EXPECT_FALSE(provider.ReorderRows(6, {0, 1, 2})) << "range past the end";
    EXPECT_EQ(before, Snapshot(provider));
}

TEST(VzGridDataProviderMemory, FillStopsAtAFailingCellAndKeepsWhatWasDone)
{
    CVzGridDataProviderMemory provider;
    provider.InsertColumns(0, 2);
    provider.InsertRows(0, 3);
    CTestValueCell value(1);
    ASSERT_TRUE(provider.FillCellBlock(0, 0, 2, 3, &value, true, nullptr, false, false));
    CTestValueCell failing(CTestValueCell::kThrowOnAssign);
    // 99 is a mark: the count must be written even when the fill fails. Here it becomes 0, because
    // the first cell already fails.
    ULONG nChanged = 99;
    EXPECT_FALSE(provider.FillCellBlock(0, 0, 2, 3, &failing, true, nullptr, false, false, &nChanged));
    EXPECT_EQ(0u, nChanged);
    // Without replacement the content is assigned to the existing cell, which takes another path
    // than putting a new cell in its place. Both must stop in the same way.
    EXPECT_FALSE(provider.FillCellBlock(0, 0, 2, 3, &failing, false, nullptr, false, false, &nChanged));
    EXPECT_EQ(0u, nChanged);
    // The old cell is still there with its value, so it was not given up before the new one was
    // ready.
    EXPECT_EQ(1, ValueOf(provider.LookupCell(0, 0, nullptr, false, false)));
    // A block without width is refused, and so is one that leaves the table: column 1 and a width
    // of 2 need three columns.
    EXPECT_FALSE(provider.FillCellBlock(0, 0, 0, 3, &value, true, nullptr, false, false));
    EXPECT_FALSE(provider.FillCellBlock(1, 0, 2, 1, &value, true, nullptr, false, false));
}

TEST(VzGridDataProviderMemory, ShapeRules)
{
    CVzGridDataProviderMemory provider;
    // The row count is kept apart from the columns, so rows can be added before there is any
    // column to hold them.
    EXPECT_TRUE(provider.InsertRows(0, 6));
    EXPECT_EQ(0u, provider.GetColumnTotal());
    EXPECT_EQ(6u, provider.GetRowTotal());
    EXPECT_TRUE(provider.InsertRows(7, 1)) << "without columns only the count grows";
    EXPECT_EQ(7u, provider.GetRowTotal());
    EXPECT_TRUE(provider.RemoveRows(6, 1));
    EXPECT_TRUE(provider.InsertColumns(0, 2));
    // A lookup with a class makes the missing cell. Row 5 existed before the columns did, so new
    // columns must take on the current row count.
    EXPECT_NE(nullptr, provider.LookupCell(1, 5, RUNTIME_CLASS(CTestValueCell), false, false));
    EXPECT_EQ(nullptr, provider.LookupCell(2, 0, RUNTIME_CLASS(CTestValueCell), false, false));
    EXPECT_EQ(nullptr, provider.LookupCell(0, 0, RUNTIME_CLASS(CObject), false, false)) << "not a cell class";

    EXPECT_TRUE(provider.RemoveColumns(0, 2));
    // Removing the last column does not reset the row count. The six rows count again for columns
    // added later.
    EXPECT_EQ(6u, provider.GetRowTotal());
    EXPECT_FALSE(provider.RemoveColumns(0, 0)) << "no column 0 to start at";
    EXPECT_TRUE(provider.InsertColumns(0, 3));
    // The other way round: all rows go and the three columns stay, ready for the new rows below.
    EXPECT_TRUE(provider.RemoveRows(0, 6));
    EXPECT_EQ(3u, provider.GetColumnTotal());
    EXPECT_TRUE(provider.InsertRows(0, 2));
    EXPECT_NE(nullptr, provider.LookupCell(2, 1, RUNTIME_CLASS(CTestValueCell), false, false));
}

TEST(VzGridDataProviderMemory, MovesLandBeforeTheTarget)
{
    // The target is counted before the row is taken out. From 2 to 5 the gap closes first, so the
    // row lands at 4, while from 5 to 2 it lands at 2. Moves to its own place or the one behind
    // it, 3 to 3 or 3 to 4, leave it where it is.
    struct Row
    {
        ULONG nFrom, nTo, nLandsAt;
    } rows[] = {{2, 5, 4}, {5, 2, 2}, {0, 7, 6}, {3, 3, 3}, {3, 4, 3}};
    for (const Row& row : rows) {
        CVzGridDataProviderMemory provider;
        provider.InsertColumns(0, 1);
        provider.InsertRows(0, 7);
        for (ULONG r = 0; r < 7; r++)
            static_cast<CTestValueCell*>(
                provider.LookupCell(0, r, RUNTIME_CLASS(CTestValueCell), false, false))
                ->m_nValue = (int)r;
        CVzGridDataSortOrder order;
        // An order for sorting columns names rows as its keys. With a single column there is
        // nothing to rearrange, so the order serves only to have an index that must follow the
        // moved row.
        order.Add((int)row.nFrom, true);
        provider.ApplySortOrder(order, true, nullptr);
        ASSERT_TRUE(provider.SeriesMove(false, row.nFrom, row.nTo, nullptr));
        EXPECT_EQ((int)row.nFrom, ValueOf(provider.LookupCell(0, row.nLandsAt, nullptr, false, false)))
            << row.nFrom << ">" << row.nTo;
        CVzGridDataSortOrder followed;
        provider.CopySortOrder(followed, true);
        EXPECT_EQ((int)row.nLandsAt, followed.GetAt(0).m_nIndex) << "the order follows the moved row";
    }
    CVzGridDataProviderMemory provider;
    provider.InsertRows(0, 3);
    // Row 3 does not exist in a table of three rows. As a target 3 would be valid and mean the
    // end, so the next line needs 4 to be refused.
    EXPECT_FALSE(provider.SeriesMove(false, 3, 0, nullptr));
    EXPECT_FALSE(provider.SeriesMove(false, 0, 4, nullptr));

    // Without a table a move changes nothing, not even the order naming rows.
    CVzGridDataSortOrder order;
    order.Add(0, true);
    ASSERT_TRUE(provider.ApplySortOrder(order, true, nullptr));
    Model model;
    CFollowingEvents events(model);
    // A valid move without columns answers true, although it has nothing to do. The empty log
    // below proves that no event was sent either.
    EXPECT_TRUE(provider.SeriesMove(false, 0, 3, &events));
    CVzGridDataSortOrder kept;
    provider.CopySortOrder(kept, true);
    EXPECT_EQ(0, kept.GetAt(0).m_nIndex);
    EXPECT_EQ("", events.m_log);
}

TEST(VzGridDataProviderMemory, SortPlacesMissingKeysFirstAndKeepsOuterRows)
{
    CVzGridDataProviderMemory provider;
    provider.InsertColumns(0, 2);
    provider.InsertRows(0, 6);
    // -1 marks a row that gets no cell in column 0 and so has no key.
    const int keys[] = {100, 5, -1, 3, 9, -1};
    for (ULONG r = 0; r < 6; r++) {
        if (keys[r] >= 0)
            static_cast<CTestValueCell*>(
                provider.LookupCell(0, r, RUNTIME_CLASS(CTestValueCell), false, false))
                ->m_nValue = keys[r];
        static_cast<CTestValueCell*>(provider.LookupCell(1, r, RUNTIME_CLASS(CTestValueCell), false, false))
            ->m_nValue = (int)r;
    }
    // Sets aside no column and one row. Row 0 holds the largest key, so it would end up last if
    // the sort did not leave it out.
    provider.SetOuterCellReserve(0, 1);
    CVzGridDataSortOrder order;
    order.Add(0, true);
    Model model;
    // The model takes the table as it is before the sort and then sees only the swap events. If
    // one were missing or wrong, it would no longer match the provider.
    model.columns = Snapshot(provider);
    CFollowingEvents events(model);
    ASSERT_TRUE(provider.ApplySortOrder(order, false, &events));
    EXPECT_EQ(model.columns, Snapshot(provider));
    std::vector<int> sortedKeys;
    for (ULONG r = 0; r < 6; r++)
        sortedKeys.push_back(ValueOf(provider.LookupCell(0, r, nullptr, false, false)));
    EXPECT_EQ((std::vector<int>{100, -1, -1, 3, 5, 9}), sortedKeys) << "row 0 is an outer row";
    // One sort reports exactly one start and one end, and it uses swaps, not moves.
    EXPECT_EQ("enter leave ", events.m_log);

    // A missing key is filled in with a clone of the column's default.
    CTestValueCell fallback(4);
    // The two rows without a key get cells holding 4, so in descending order they stand between 5
    // and 3. The plain lookups below find them, so they are real cells in the table and not just a
    // default shown in their place.
    provider.SetColumnDefaultCell(0, &fallback);
    order.RemoveAll();
    order.Add(0, false);
    ASSERT_TRUE(provider.ApplySortOrder(order, false, nullptr));
    sortedKeys.clear();
    for (ULONG r = 0; r < 6; r++)
        sortedKeys.push_back(ValueOf(provider.LookupCell(0, r, nullptr, false, false)));
    EXPECT_EQ((std::vector<int>{100, 9, 5, 4, 4, 3}), sortedKeys);

    CVzGridDataSortOrder invalid;
    // An order is refused if it names a column that is not there, 5 of 2, or the same column
    // twice.
    invalid.Add(5, true);
    EXPECT_FALSE(provider.ApplySortOrder(invalid, false, nullptr));
    invalid.RemoveAll();
    invalid.Add(1, true);
    invalid.Add(1, true);
    EXPECT_FALSE(provider.ApplySortOrder(invalid, false, nullptr));
    provider.SetSortPermissions(CVzGridDataProviderSortable::kSortColumns);
    EXPECT_TRUE(provider.ResortBySortOrder(false, nullptr)) << "not permitted: nothing to do";
}

// Rows equal on every key end ordered by where their first key cells lie in memory.
TEST(VzGridDataProviderMemory, EqualKeysAreOrderedByTheirFirstKeyCells)
{
    CVzGridDataProviderMemory provider;
    provider.InsertColumns(0, 2);
    provider.InsertRows(0, 6);
    // Made last row first, so that the cells' places in memory run against the rows.
    for (ULONG r = 6; r-- > 0;) {
        // The cells of column 0 keep the value they are made with, so the first key ties for all
        // rows. In column 1 only row 2 differs, with a 1.
        provider.LookupCell(0, r, RUNTIME_CLASS(CTestValueCell), false, false);
        static_cast<CTestValueCell*>(provider.LookupCell(1, r, RUNTIME_CLASS(CTestValueCell), false, false))
            ->m_nValue = r == 2 ? 1 : 0;
    }
    CVzGridDataSortOrder order;
    order.Add(0, true);
    order.Add(1, false);
    // The second key is descending, so the row holding 1 comes first. The other five are equal on
    // both keys.
    ASSERT_TRUE(provider.ApplySortOrder(order, false, nullptr));
    EXPECT_EQ(1, ValueOf(provider.LookupCell(1, 0, nullptr, false, false))) << "a later key still decides";
    // Starts at 2 because row 0 stands where its second key put it. Only rows 1 to 5 are full
    // ties, and among them the addresses, compared as signed numbers, must rise.
    for (ULONG r = 2; r < 6; r++)
        EXPECT_LT(reinterpret_cast<INT_PTR>(provider.LookupCell(0, r - 1, nullptr, false, false)),
                  reinterpret_cast<INT_PTR>(provider.LookupCell(0, r, nullptr, false, false)))
            << "row " << r;
}

TEST(VzGridDataProviderMemory, DefaultCells)
{
    CVzGridDataProviderMemory provider;
    provider.InsertColumns(0, 3);
    provider.InsertRows(0, 3);
    CTestValueCell columnDefault(11), rowDefault(22);
    // Clearing a default that was never set answers false. Further down the same call answers
    // true, because there is a cell to drop.
    EXPECT_FALSE(provider.SetColumnDefaultCell(1, nullptr));
    EXPECT_TRUE(provider.SetColumnDefaultCell(1, &columnDefault));
    EXPECT_TRUE(provider.SetRowDefaultCell(2, &rowDefault));
    CVzGridCell* pStored = provider.GetColumnDefaultCell(1);
    ASSERT_NE(nullptr, pStored);
    EXPECT_NE(&columnDefault, pStored) << "the provider keeps a copy";
    // The copy is tied to this provider, unlike the cell that was passed in.
    EXPECT_EQ(&provider, pStored->GetDataProvider());
    // Handing the stored cell back must keep it. Deleting the old default before taking the new
    // one would destroy the very cell being set.
    EXPECT_TRUE(provider.SetColumnDefaultCell(1, pStored));
    EXPECT_EQ(pStored, provider.GetColumnDefaultCell(1));

    // The fourth argument lets a default stand in for a missing cell. The last is true where the
    // column's default is expected and false where the row's is. Without leave to use defaults, or
    // where neither exists, the answer is null.
    EXPECT_EQ(nullptr, provider.LookupCell(1, 0, nullptr, false, true));
    EXPECT_EQ(11, ValueOf(provider.LookupCell(1, 0, nullptr, true, true)));
    EXPECT_EQ(22, ValueOf(provider.LookupCell(0, 2, nullptr, true, false)));
    EXPECT_EQ(nullptr, provider.LookupCell(0, 0, nullptr, true, true));
    EXPECT_EQ(11, ValueOf(provider.LookupCellWithDefaults(1, 1, true)));

    // Filling through a default: the default's clone takes the given content.
    CTestValueCell content(5);
    // Cell (1, 2) is missing and both its column and its row have a default. The fill leaves a
    // real cell behind, which the lookup without defaults finds with the content's 5 rather than
    // 11 or 22.
    ASSERT_TRUE(provider.FillCellBlock(1, 2, 1, 1, &content, false, nullptr, true, true));
    EXPECT_EQ(5, ValueOf(provider.LookupCell(1, 2, nullptr, false, false)));

    CTestValueCell failing(CTestValueCell::kThrowOnAssign);
    // The copy throws, so it must be complete before the old default is replaced.
    EXPECT_FALSE(provider.SetColumnDefaultCell(1, &failing));
    EXPECT_EQ(11, ValueOf(provider.GetColumnDefaultCell(1))) << "a failed copy keeps the old default";
    EXPECT_TRUE(provider.SetColumnDefaultCell(1, nullptr));
    EXPECT_EQ(nullptr, provider.GetColumnDefaultCell(1));
    provider.ClearRowDefaultCells();
    EXPECT_EQ(nullptr, provider.GetRowDefaultCell(2));

    ULONG nColumns = 9, nRows = 9;
    // The answer is false, yet both numbers are stored, as the values read back below show. A
    // caller must not take it for a refusal.
    EXPECT_FALSE(provider.SetOuterCellReserve(1, 2));
    provider.GetOuterCellReserve(&nColumns, &nRows);
    EXPECT_EQ(1u, nColumns);
    EXPECT_EQ(2u, nRows);
}

class CCollectingCallBack : public CVzGridDataProvider::IDataProviderForEachCallBack
{
public:
    bool OnCell(LPARAM lParam, CVzGridCell* pCell, ULONG nVisit, ULONG nColumn, ULONG nRow,
                const GridRangeSet&) override
    {
        // Each visit is logged as number:column,row=value, which lets one string check order,
        // position and content together.
        m_log += std::to_string(nVisit) + ":" + std::to_string(nColumn) + "," + std::to_string(nRow) + "=" +
                 std::to_string(ValueOf(pCell)) + " ";
        // Stops the walk once m_nLeft visits are used up, and at once if the caller's parameter
        // does not arrive unchanged.
        return --m_nLeft != 0 && lParam == 77;
    }
    std::string m_log;
    int m_nLeft = 100;
};

TEST(VzGridDataProviderMemory, WalkCells)
{
    CVzGridDataProviderMemory provider;
    provider.InsertColumns(0, 4);
    provider.InsertRows(0, 4);
    // Both corners of a range belong to it, so the first covers the four cells of columns 1 to 2
    // and rows 1 to 2, and the second the single cell (3, 0).
    GridRangeSet ranges(CRect(1, 1, 2, 2));
    ranges.Add(CRect(3, 0, 3, 0));
    CCollectingCallBack empty;
    // Without a class missing cells are passed over. An empty table is therefore walked to its end
    // without one call, which still counts as success.
    EXPECT_TRUE(provider.WalkCells(ranges, &empty, 77, nullptr, nullptr, nullptr, nullptr, false, false));
    EXPECT_EQ("", empty.m_log);
    EXPECT_FALSE(provider.WalkCells(ranges, nullptr, 77, nullptr, nullptr, nullptr, nullptr, false, false));

    CTestValueCell value(3);
    provider.FillCellBlock(2, 0, 2, 2, &value, true, nullptr, false, false);
    CCollectingCallBack filled;
    ULONG nVisit = 0, nColumn = 0, nRow = 0;
    EXPECT_TRUE(provider.WalkCells(ranges, &filled, 77, &nVisit, &nColumn, &nRow, nullptr, false, false));
    // The number counts every position in the ranges, not only the cells found. Rows are walked
    // one after another: (1, 1) is 0, (2, 1) is 1, the two cells of row 2 are 2 and 3, and (3, 0)
    // is 4.
    EXPECT_EQ("1:2,1=3 4:3,0=3 ", filled.m_log);
    EXPECT_EQ(4u, nVisit);
    EXPECT_EQ(3u, nColumn);

    CCollectingCallBack made;
    // The second visit returns false, so the walk ends there and answers false itself.
    made.m_nLeft = 2;
    EXPECT_FALSE(provider.WalkCells(ranges, &made, 77, nullptr, nullptr, nullptr,
                                    RUNTIME_CLASS(CTestValueCell), false, false));
    EXPECT_EQ("0:1,1=0 1:2,1=3 ", made.m_log) << "a class makes the missing cells; false stops";
}

TEST(VzGridDataProviderMemory, IconAndFontLists)
{
    CVzGridDataProviderMemory provider;
    CVzCmdIcon icon;
    for (int i = 0; i < 3; i++)
        EXPECT_EQ(i, provider.AddIcon(&icon, -1, true));
    // 99 is past the end, so the icon is appended at 3, just as with -1 above.
    EXPECT_EQ(3, provider.AddIcon(new CVzCmdIcon, 99, false));
    EXPECT_EQ(-1, provider.AddIcon(nullptr, 0, true));
    EXPECT_EQ(nullptr, provider.GetIcon(4));
    // A count of -1 means all from the first index on: of four icons the three from index 1 go.
    // After that nothing is left at 1, so the next call deletes none.
    EXPECT_EQ(3, provider.DeleteIcons(1, -1));
    EXPECT_EQ(0, provider.DeleteIcons(1, 1));
    EXPECT_EQ(1, provider.GetIconCount());

    HFONT hFont = CreateFontW(12, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, L"Tahoma");
    ASSERT_NE(nullptr, hFont);
    EXPECT_EQ(0, provider.AddFont(hFont, 0, false));
    // With true the provider stores a copy of the font, with false the handle itself. Index 5 is
    // past the end, so the copy goes to 1.
    EXPECT_EQ(1, provider.AddFont(hFont, 5, true));
    HFONT hCopy = provider.GetFont(1);
    EXPECT_NE(hFont, hCopy);
    EXPECT_EQ(nullptr, provider.GetFont(2));
    // Five are asked for and two exist, so the count is cut to what is there.
    EXPECT_EQ(2, provider.DeleteFonts(0, 5));
    LOGFONTW logFont;
    // GetObjectW returns the number of bytes it filled in for a live handle and 0 for a deleted
    // one, which tells what the provider deleted.
    EXPECT_EQ((int)sizeof(logFont), GetObjectW(hFont, sizeof(logFont), &logFont)) << "not owned: not deleted";
    EXPECT_EQ(0, GetObjectW(hCopy, sizeof(logFont), &logFont)) << "the copy was owned and deleted";
    EXPECT_TRUE(DeleteObject(hFont));
}

TEST(VzGridDataProviderMemory, TextBuffersComeInBlocks)
{
    CVzAlloc* pTexts = new CVzAlloc(1, false, nullptr, false, 1);
    CVzGridDataProviderMemory provider(pTexts, nullptr, nullptr, 32);
    EXPECT_EQ(nullptr, provider.TextBufferAlloc(0));
    LPWSTR psz = provider.TextBufferAlloc(5);
    // The block size is 32 characters, so a request for 5 is rounded up to 32, which take 64 bytes
    // at two bytes each.
    EXPECT_EQ(64u, pTexts->GetSize(psz));
    provider.TextBufferFree(psz);
    // The allocator passed in no longer knows the block, so freeing a text goes back to the
    // allocator it came from.
    EXPECT_EQ(0, pTexts->DidAlloc(psz));
    pTexts->Release();
}

// A provider that owns a join manager has it follow its structural changes.
class CJoiningProvider : public CVzGridDataProviderMemory
{
public:
    // The method is const but hands out a manager that may be changed, hence the cast on the
    // member.
    CVzGridJoinManager* GetJoinManager() const override { return const_cast<CVzGridJoinManager*>(&m_joins); }
    void OnJoinMoved(ULONG, ULONG, ULONG, ULONG, ULONG, ULONG) override { m_nMoves++; }
    CVzGridJoinManager m_joins;
    int m_nMoves = 0;
};

TEST(VzGridDataProviderMemory, JoinManagerFollowsInsertsAndRemovals)
{
    CJoiningProvider provider;
    provider.InsertColumns(0, 5);
    provider.InsertRows(0, 5);
    // Set only after the table has been built, so the first two inserts are not counted as moves.
    // The join covers two columns and two rows from column 2, row 2.
    provider.m_joins.SetJoin(2, 2, 2, 2, &provider);
    // A column in front takes the join from column 2 to 3, and two rows at 1 take it from row 2 to
    // 4. Removing the column brings it back to column 2. Each of the three changes is reported
    // once.
    provider.InsertColumns(0, 1);
    provider.InsertRows(1, 2);
    EXPECT_EQ(CSize(2, 2), provider.m_joins.GetJoin(3, 4));
    provider.RemoveColumns(0, 1);
    EXPECT_EQ(CSize(2, 2), provider.m_joins.GetJoin(2, 4));
    EXPECT_EQ(3, provider.m_nMoves);
}

} // namespace
