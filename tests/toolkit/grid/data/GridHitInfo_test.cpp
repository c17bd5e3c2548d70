// Hit records: reset state, type/flag conversions, and the cell identity rules per area.
#include <gtest/gtest.h>

#include "toolkit/grid/data/GridHitInfo.h"

namespace {

// The point is the same for each record, so results differ only through flags, column and row.
GridHitInfo Hit(DWORD dwFlags, int nColumn, int nRow)
{
    GridHitInfo hit(CPoint(5, 6));
    hit.m_dwWhereFlags = dwFlags;
    hit.m_nCellColumn = nColumn;
    hit.m_nCellRow = nRow;
    return hit;
}

TEST(GridHitInfo, ConstructionResetsAndKeepsThePoint)
{
    GridHitInfo hit(CPoint(5, 6));
    EXPECT_EQ(CPoint(5, 6), hit.m_ptWhere);
    EXPECT_EQ(-1, hit.m_nCellRow);
    EXPECT_EQ(-1, hit.m_nCellPartCode);
    EXPECT_EQ(0u, hit.m_dwWhereFlags);
    hit.m_rcCellOuter = CRect(1, 2, 3, 4);
    // Reset puts the point back to (-1, -1) but leaves the cell rectangles as they were, so a
    // caller must not take an old rectangle for a new hit.
    hit.Reset();
    EXPECT_EQ(CPoint(-1, -1), hit.m_ptWhere);
    EXPECT_EQ(CRect(1, 2, 3, 4), hit.m_rcCellOuter);
}

TEST(GridHitInfo, TypesAndAreaFlagsConvertBothWays)
{
    // A type is -1, 0 or 1 for before, inside or after the inner area. Both 0 gives 0x200;
    // otherwise 0x100 is combined with 0x4 or 0x8 for the column and 0x1 or 0x2 for the row.
    // Column 1 with row -1 gives 0x100 + 0x8 + 0x1 = 0x109.
    struct Row
    {
        int nColumnType, nRowType;
        DWORD dwFlags;
    } rows[] = {
        {0, 0, 0x200}, {-1, 0, 0x104}, {1, 0, 0x108},  {0, -1, 0x101},
        {0, 1, 0x102}, {-1, 1, 0x106}, {1, -1, 0x109},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(row.dwFlags, GridHitInfo::stat_AreaFlagsFromTypes(row.nColumnType, row.nRowType));
        EXPECT_EQ(row.nColumnType, GridHitInfo::stat_ColumnTypeFromFlags(row.dwFlags));
        EXPECT_EQ(row.nRowType, GridHitInfo::stat_RowTypeFromFlags(row.dwFlags));
    }
    // A column type below -1 gives the same flags as -1, so this direction cannot be reversed to
    // the original -7.
    EXPECT_EQ(0x104u, GridHitInfo::stat_AreaFlagsFromTypes(-7, 0));
}

TEST(GridHitInfo, NowhereInnerAndOuterCells)
{
    // Each area needs its own index: an inner cell needs column and row, a top header only the
    // column, a left header only the row. A corner such as 0x105 is somewhere, yet neither an
    // inner nor an outer cell. 0x100 without a direction bit counts as nowhere, even with valid
    // indexes.
    struct Row
    {
        const char* name;
        DWORD dwFlags;
        int nColumn, nRow;
        bool bNowhere, bInner, bOuter, bInOuterColumns;
    } rows[] = {
        {"inner", 0x200, 2, 3, false, true, false, false},
        {"inner without row", 0x200, 2, -1, true, false, false, false},
        {"no area", 0x0, 2, 3, true, false, false, false},
        {"top header", 0x101, 4, -1, false, false, true, false},
        {"top header without column", 0x101, -1, 0, true, false, false, false},
        {"left header", 0x104, -1, 7, false, false, true, true},
        {"left header without row", 0x104, 3, -1, true, false, false, false},
        {"corner", 0x105, 0, 0, false, false, false, false},
        {"corner without column", 0x105, -1, 0, true, false, false, false},
        {"outer without pair", 0x100, 1, 1, true, false, false, false},
    };
    for (const Row& row : rows) {
        const GridHitInfo hit = Hit(row.dwFlags, row.nColumn, row.nRow);
        // Starting from the opposite of the expected value makes the check fail if IsOuterCell
        // leaves the output unwritten.
        bool bInOuterColumns = !row.bInOuterColumns;
        EXPECT_EQ(row.bNowhere, hit.IsHitNowhere()) << row.name;
        EXPECT_EQ(row.bInner, hit.IsInnerCell()) << row.name;
        EXPECT_EQ(row.bOuter, hit.IsOuterCell(&bInOuterColumns)) << row.name;
        if (row.bOuter) {
            EXPECT_EQ(row.bInOuterColumns, bInOuterColumns) << row.name;
        }
    }
}

TEST(GridHitInfo, SameCellRules)
{
    // Headers compare only the index that identifies them: two left header hits in row 5 match
    // although their columns are 0 and 9. A corner does not match even an equal record, nor does a
    // record with both 0x100 and 0x200. The bit 0x200000 counts only when bHalves is set.
    struct Row
    {
        const char* name;
        GridHitInfo a, b;
        bool bHalves, bSame;
    } rows[] = {
        {"same inner", Hit(0x200, 1, 2), Hit(0x200, 1, 2), false, true},
        {"other inner column", Hit(0x200, 1, 2), Hit(0x200, 3, 2), false, false},
        {"inner and outer bits", Hit(0x300, 1, 2), Hit(0x300, 1, 2), false, false},
        {"left header same row", Hit(0x104, 0, 5), Hit(0x104, 9, 5), false, true},
        {"left and right header", Hit(0x104, 0, 5), Hit(0x108, 0, 5), false, false},
        {"top header same column", Hit(0x101, 4, 0), Hit(0x101, 4, 1), false, true},
        {"corner", Hit(0x105, 0, 0), Hit(0x105, 0, 0), false, false},
        {"other half ignored", Hit(0x200, 1, 2), Hit(0x200200, 1, 2), false, true},
        {"other half compared", Hit(0x200, 1, 2), Hit(0x200200, 1, 2), true, false},
    };
    for (const Row& row : rows)
        EXPECT_EQ(row.bSame, row.a.IsSameCell(row.b, false, false, row.bHalves)) << row.name;

    GridHitInfo a = Hit(0x200, 1, 2), b = Hit(0x200, 1, 2);
    // With the second argument set, equal indexes are not enough: the inner rectangles must be
    // equal too.
    a.m_rcCellInner = CRect(0, 0, 10, 10);
    EXPECT_FALSE(a.IsSameCell(b, true, false, false));
    b.m_rcCellInner = a.m_rcCellInner;
    EXPECT_TRUE(a.IsSameCell(b, true, true, false));
    // Equal rectangles of zero width, from 3 to 3, still match when only equality is asked for,
    // but fail once the third argument is set as well.
    a.m_rcCellInner = b.m_rcCellInner = CRect(3, 3, 3, 8);
    EXPECT_TRUE(a.IsSameCell(b, true, false, false));
    EXPECT_FALSE(a.IsSameCell(b, true, true, false));
    EXPECT_TRUE(a.IsItemRectValid(false));
}

} // namespace
