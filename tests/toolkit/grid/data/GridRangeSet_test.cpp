// Range algebra: the documented piece orders, then every set operation against a brute-force model
// (a grid of booleans) over random sets, checking the covered cells and that the ranges stay disjoint.
#include <gtest/gtest.h>

#include "toolkit/grid/data/GridRangeSet.h"

#include <climits>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

// Index order is kept, because several tests compare the order of the pieces and not just the area
// they cover.
std::vector<CRect> Ranges(const GridRangeSet& set)
{
    std::vector<CRect> ranges;
    for (int i = 0; i < set.GetRangeCount(); i++)
        ranges.push_back(set.GetRangeAt(i));
    return ranges;
}

// Each range is written as left, top, right, bottom, which means first column, first row, last
// column, last row.
std::string Text(const std::vector<CRect>& ranges)
{
    std::string text;
    for (const CRect& r : ranges)
        text += "(" + std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) +
                "," + std::to_string(r.bottom) + ")";
    return text;
}

using Cells = std::set<std::pair<int, int>>;

// Right and bottom belong to the range, unlike the usual reading of a CRect: (0,0,2,2) gives 9
// cells. A rectangle with swapped edges gives none, so it has to be normalised first. Each cell is
// stored on its own, so this suits small rectangles only.
Cells CellsOf(const CRect& r)
{
    Cells cells;
    for (int column = r.left; column <= r.right; column++)
        for (int row = r.top; row <= r.bottom; row++)
            cells.insert({column, row});
    return cells;
}

// Cells covered by the set; fails the test when two ranges share a cell.
Cells CellsOf(const GridRangeSet& set, bool bMustBeDisjoint)
{
    Cells cells;
    for (const CRect& r : Ranges(set)) {
        for (const auto& cell : CellsOf(r)) {
            // insert reports false when the cell is already there, which means that an earlier
            // range covers it too.
            const bool bNew = cells.insert(cell).second;
            if (bMustBeDisjoint) {
                EXPECT_TRUE(bNew) << "ranges overlap at " << cell.first << "," << cell.second << " in "
                                  << Text(Ranges(set));
            }
        }
    }
    return cells;
}

CRect RandomRect(std::mt19937& random)
{
    std::uniform_int_distribution<int> coordinate(0, 9);
    // Unnormalised on purpose: the Normalized forms and the set operations on sets must cope.
    return CRect(coordinate(random), coordinate(random), coordinate(random), coordinate(random));
}

// Works on a copy, so the caller can still hand the raw rectangle to the operations that normalise
// it themselves.
CRect Normal(CRect r)
{
    NormalizeRangeRect(r);
    return r;
}

// A disjoint random set built by union.
GridRangeSet RandomSet(std::mt19937& random)
{
    GridRangeSet set;
    // Zero is a possible count, so empty sets take part in the random cases as well.
    const int nRanges = std::uniform_int_distribution<int>(0, 4)(random);
    for (int i = 0; i < nRanges; i++)
        set.AddRangeUnion(Normal(RandomRect(random)));
    return set;
}

Cells Union(Cells a, const Cells& b)
{
    a.insert(b.begin(), b.end());
    return a;
}

Cells Minus(const Cells& a, const Cells& b)
{
    Cells result;
    for (const auto& cell : a)
        if (!b.count(cell))
            result.insert(cell);
    return result;
}

// Taking from a whatever is not in b leaves the cells in both: {1,2} and {2,3} give {1,2} minus
// {1}, which is {2}.
Cells Common(const Cells& a, const Cells& b)
{
    return Minus(a, Minus(a, b));
}

TEST(GridRangeSet, UnionAddsPiecesInCornerThenBandOrder)
{
    GridRangeSet set(CRect(0, 0, 3, 3));
    // Only what sticks out of the first range is added: the corner cell (4,4), then columns 2 to 3
    // of row 4, then rows 2 to 3 of column 4. That makes 5 new cells, since 4 of the 9 were
    // covered.
    set.AddRangeUnion(CRect(2, 2, 4, 4));
    EXPECT_EQ("(0,0,3,3)(4,4,4,4)(2,4,3,4)(4,2,4,3)", Text(Ranges(set)));
    // This block lies wholly inside the first range, so no range is added.
    set.AddRangeUnion(CRect(1, 1, 2, 2));
    EXPECT_EQ(4, set.GetRangeCount());

    // Whole columns from a pasted block: the range beside them is added once.
    GridRangeSet columns(CRect(0, 0, 1, INT_MAX));
    // Columns 0 and 1 are covered down to INT_MAX, so only the part from column 2 on is new. No
    // row lies below INT_MAX, so there must be no piece beneath the old range.
    columns.AddRangeUnion(CRect(0, 1698915433, 1917286913, 1951624300));
    EXPECT_EQ("(0,0,1,2147483647)(2,1698915433,1917286913,1951624300)", Text(Ranges(columns)));
}

TEST(GridRangeSet, DifferenceOfRectsAnswers)
{
    // The pieces are the part of the second rectangle outside the first. The result is 0 when they
    // do not meet, -1 when the second lies inside the first, and 1 when pieces were added. In
    // "around" the 3 by 3 block loses its middle cell, leaving four corners and then four sides, 8
    // cells in all.
    struct Row
    {
        const char* name;
        CRect first, second;
        int nResult;
        const char* pieces;
    } rows[] = {
        {"disjoint", CRect(0, 0, 1, 1), CRect(3, 3, 4, 4), 0, ""},
        {"inside", CRect(0, 0, 5, 5), CRect(1, 1, 2, 2), -1, ""},
        {"around", CRect(2, 2, 2, 2), CRect(1, 1, 3, 3), 1,
         "(1,1,1,1)(3,1,3,1)(1,3,1,3)(3,3,3,3)(2,1,2,1)(1,2,1,2)(2,3,2,3)(3,2,3,2)"},
        {"sticks out right", CRect(0, 0, 2, 2), CRect(1, 1, 4, 1), 1, "(3,1,4,1)"},
        {"unnormalised second", CRect(0, 0, 2, 2), CRect(4, 1, 1, 1), 1, "(3,1,4,1)"},
        // Nothing lies beyond a first range that reaches an end of the int range.
        {"first to the last row", CRect(0, 0, 1, INT_MAX), CRect(0, 5, 3, 9), 1, "(2,5,3,9)"},
        {"first from the first row", CRect(0, INT_MIN, 1, 5), CRect(0, 3, 3, 9), 1,
         "(2,6,3,9)(0,6,1,9)(2,3,3,5)"},
        {"first to the last column", CRect(0, 0, INT_MAX, 1), CRect(5, 0, 9, 3), 1, "(5,2,9,3)"},
        {"first from the first column", CRect(INT_MIN, 0, 5, 1), CRect(3, 0, 9, 3), 1,
         "(6,2,9,3)(3,2,5,3)(6,0,9,1)"},
    };
    for (const Row& row : rows) {
        GridRangeSet pieces;
        // Both 0 and -1 leave the set empty, so a caller needs the result to tell "all of the
        // second is new" from "nothing is new".
        EXPECT_EQ(row.nResult, pieces.DifferenceOfRects(row.first, row.second)) << row.name;
        EXPECT_EQ(row.pieces, Text(Ranges(pieces))) << row.name;
    }
}

TEST(GridRangeSet, SmallCases)
{
    GridRangeSet set(CRect(0, 0, 2, 2));
    // The cell is covered, so the first xor cuts it out and leaves 9 - 1 = 8 cells; the same call
    // again puts it back.
    set.XorRect(CRect(1, 1, 1, 1));
    EXPECT_EQ(8u, CellsOf(set, true).size());
    EXPECT_FALSE(set.ContainsPoint(1, 1));
    set.XorRect(CRect(1, 1, 1, 1));
    EXPECT_EQ(CellsOf(CRect(0, 0, 2, 2)), CellsOf(set, true));
    // The area is whole again but stays split into several ranges, so equal coverage does not mean
    // equal range lists.
    EXPECT_GT(set.GetRangeCount(), 1);

    set.ClipToRect(CRect(5, 5, 6, 6));
    EXPECT_TRUE(set.IsEmpty());
    // Read as a range, (0,0,0,0) would be the single cell at column 0, row 0. Ask IsEmpty before
    // trusting the bounds.
    EXPECT_EQ(CRect(0, 0, 0, 0), set.GetBoundingRect());

    // The constructor sorts the edges, so (3,4,1,2) is stored as (1,2,3,4).
    GridRangeSet two(CRect(3, 4, 1, 2));
    EXPECT_EQ(CRect(1, 2, 3, 4), two.GetRangeAt(0));
    two.Add(CRect(7, 0, 8, 1));
    // The bounds take the smallest left and top, 1 and 0, and the largest right and bottom, 8 and
    // 4.
    EXPECT_EQ(CRect(1, 0, 8, 4), two.GetBoundingRect());
    // The first argument moves columns and the second moves rows; rows may become negative, as top
    // 0 turns into -1 here.
    two.Offset(1, -1);
    EXPECT_EQ(CRect(2, -1, 9, 3), two.GetBoundingRect());
    // Two ranges give the valid indexes 0 and 1, so index 2 throws instead of answering an empty
    // rectangle.
    EXPECT_THROW(two.GetRangeAt(2), CInvalidArgException*);

    GridRangeSet one;
    one.AssignPoint(4, 5);
    EXPECT_TRUE(one.IsSingleCell());
    // Assigning replaces the earlier content. Rows 5 to 6 make two cells, yet still one range.
    one.AssignRect(CRect(4, 5, 4, 6));
    EXPECT_FALSE(one.IsSingleCell());
    EXPECT_TRUE(one.HasOneRange());

    // Single cells and rectangles in any corner order join as unions.
    GridRangeSet added;
    added.AddRect(CRect(3, 4, 1, 2));
    added.AddCell(2, 3);
    EXPECT_EQ(1, added.GetRangeCount()) << "a cell inside adds nothing";
    added.AddCell(5, 5);
    EXPECT_EQ(2, added.GetRangeCount());
    EXPECT_EQ(CellsOf(CRect(1, 2, 3, 4)).size() + 1, CellsOf(added, true).size());
    EXPECT_TRUE(added.ContainsPoint(5, 5));
}

TEST(GridRangeSet, CellWalkerVisitsRowByRowThenRangeByRange)
{
    GridRangeSet empty;
    // A walker over an empty set has no cell to stand on, so its position means nothing and Next
    // fails at once.
    GridRangeSet::CellWalker none(empty);
    EXPECT_FALSE(none.Next());

    GridRangeSet set(CRect(1, 1, 2, 2));
    set.Add(CRect(7, 9, 7, 9));
    GridRangeSet::CellWalker walker(set);
    // A new walker already stands on the first cell. It must be read before the first Next, or
    // that cell is lost.
    std::vector<std::pair<int, int>> visited{{walker.m_nColumn, walker.m_nRow}};
    while (walker.Next())
        visited.push_back({walker.m_nColumn, walker.m_nRow});
    const std::vector<std::pair<int, int>> expected{{1, 1}, {2, 1}, {1, 2}, {2, 2}, {7, 9}};
    EXPECT_EQ(expected, visited);
    // Once the walk has ended, further calls keep answering false and do not start over.
    EXPECT_FALSE(walker.Next());
}

TEST(GridRangeSet, OperationsMatchCellModelOnRandomSets)
{
    // The fixed seed repeats the same sequence on each run, so the case number in a failure trace
    // is enough to find it again.
    std::mt19937 random(20261212);
    for (int nCase = 0; nCase < 3000; nCase++) {
        SCOPED_TRACE("case " + std::to_string(nCase));
        const GridRangeSet a = RandomSet(random), b = RandomSet(random);
        // The edges may be swapped here. The Normalized forms get this raw rectangle, while
        // AddRangeUnion and the cell model get the sorted copy.
        const CRect rect = RandomRect(random);
        const Cells cellsA = CellsOf(a, true), cellsB = CellsOf(b, true), cellsRect = CellsOf(Normal(rect));

        GridRangeSet set(a);
        set.AddRangeUnion(Normal(rect));
        EXPECT_EQ(Union(cellsA, cellsRect), CellsOf(set, true)) << "union rect";
        // Existing ranges are never split: the old ranges lead the new set unchanged.
        for (int i = 0; i < a.GetRangeCount(); i++)
            EXPECT_EQ(a.GetRangeAt(i), set.GetRangeAt(i));

        // Each operation changes the set in place, so it starts again from a, which stays const
        // along with its cells.
        set = a;
        set.AddNormalizedRects(b);
        EXPECT_EQ(Union(cellsA, cellsB), CellsOf(set, true)) << "union set";

        set = a;
        set.XorRectNormalized(rect);
        // Xor keeps what exactly one side covers: a without the rectangle, joined with the
        // rectangle without a.
        EXPECT_EQ(Union(Minus(cellsA, cellsRect), Minus(cellsRect, cellsA)), CellsOf(set, true))
            << "xor rect";

        set = a;
        set.XorSet(b);
        EXPECT_EQ(Union(Minus(cellsA, cellsB), Minus(cellsB, cellsA)), CellsOf(set, true)) << "xor set";

        set = a;
        // Called with 0, XorSetFrom must cover the same cells as XorSet.
        set.XorSetFrom(b, 0);
        EXPECT_EQ(Union(Minus(cellsA, cellsB), Minus(cellsB, cellsA)), CellsOf(set, true)) << "xor from";

        set = a;
        set.ClipToRectNormalized(rect);
        EXPECT_EQ(Common(cellsA, cellsRect), CellsOf(set, true)) << "clip";

        set = a;
        set.IntersectWithSet(b);
        EXPECT_EQ(Common(cellsA, cellsB), CellsOf(set, true)) << "intersect";

        set = a;
        set.SubtractRectNormalized(rect);
        EXPECT_EQ(Minus(cellsA, cellsRect), CellsOf(set, true)) << "subtract rect";

        set = a;
        set.SubtractSet(b);
        EXPECT_EQ(Minus(cellsA, cellsB), CellsOf(set, true)) << "subtract set";

        GridRangeSet pieces;
        const CRect other = Normal(RandomRect(random));
        // The return value tells whether the two rectangles share a cell. The pieces are compared
        // only in that case; for separate rectangles just the false answer is checked.
        const bool bOverlap = pieces.AddRectMinusRect(Normal(rect), other);
        EXPECT_EQ(!Common(cellsRect, CellsOf(other)).empty(), bOverlap);
        if (bOverlap) {
            EXPECT_EQ(Minus(cellsRect, CellsOf(other)), CellsOf(pieces, true)) << "rect minus rect";
        }

        // The random coordinates run from 0 to 9, so going from -1 to 10 also tests a border of
        // points that no range can contain.
        for (int column = -1; column <= 10; column++)
            for (int row = -1; row <= 10; row++)
                ASSERT_EQ(cellsA.count({column, row}) != 0, a.ContainsPoint(column, row));

        Cells walked;
        // The loop reads the position before it calls Next, which is only valid when there is a
        // first cell, so empty sets are kept out.
        if (!a.IsEmpty()) {
            GridRangeSet::CellWalker walker(a);
            do {
                // The ranges are disjoint, so a failed insert means the walker came to the same
                // cell twice.
                EXPECT_TRUE(walked.insert({walker.m_nColumn, walker.m_nRow}).second);
            } while (walker.Next());
        }
        EXPECT_EQ(cellsA, walked) << "walker";
    }
}

} // namespace
