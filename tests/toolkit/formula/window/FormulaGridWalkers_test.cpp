// The formula grid's range walkers: which stored cells each visits, what it does there, and what the
// grid's recalculation and erasing operations built on them answer.
#include "tests/toolkit/formula/window/FormulaGridFixture.h"

#include "toolkit/formula/data/VzFormulaDataManager.h"
#include "toolkit/formula/window/VzFormulaGridWndWalkers.h"

namespace {

// Runs the grid's range walkers, some directly and some through the recalculation calls, and
// checks which cells they visit, count and change. A walker is built from a grid and a set of
// ranges, started with Run and asked for its count afterwards. To tell a recalculation by the walk
// from one made earlier, the tests leave formulas out of date on purpose: StoreNumber writes a
// value past the grid, or SetFormula stores a formula without computing it.
class FormulaGridWalkers : public FormulaGridFixture
{
protected:
    // A value changed behind the grid's back: its dependents are not recomputed.
    void StoreNumber(int nColumn, int nRow, double dValue)
    {
        CVzFormulaGridCell* pCell = Grid().GetDataManager()->GetFormulaCell(nColumn, nRow);
        // A failure here leaves only this helper, not the test that called it.
        ASSERT_NE(pCell, nullptr);
        VARIANT value;
        VariantInit(&value);
        // A VT_R8 holds its double in place, so the variant owns nothing that needs clearing.
        value.vt = VT_R8;
        value.dblVal = dValue;
        pCell->AssignVariant(value);
    }
};

// Counts the cells the base hands to its formula operation.
class CFormulaCollector : public CVzFormulaGridWnd::for_each_base_t
{
public:
    CFormulaCollector(CVzFormulaGridWnd& grid, const GridRangeSet& ranges, bool bFormulasOnly, int nStopAfter)
        : for_each_base_t(grid, ranges, bFormulasOnly), m_nStopAfter(nStopAfter)
    {
    }
    std::vector<CPoint> m_formulas;

protected:
    // Returning false ends the walk. The cell is noted first, so with a limit of 2 the second call
    // stores its cell, finds 2 < 2 false and stops with two cells listed.
    bool OnFormula(CVzFormulaGridCell&, int nColumn, int nRow, const GridRangeSet&) override
    {
        m_formulas.emplace_back(nColumn, nRow);
        return int(m_formulas.size()) < m_nStopAfter;
    }
    int m_nStopAfter;
};

} // namespace

TEST_F(FormulaGridWalkers, TheBaseHandsOnlyFormulaCellsOnAndAFailureStopsTheWalk)
{
    SetNumber(0, 0, 1);
    ASSERT_TRUE(Grid().SetFormula(1, 0, L"=A1+1", true, true, false));
    ASSERT_TRUE(Grid().SetFormula(1, 1, L"=A1+2", true, true, false));
    ASSERT_TRUE(Grid().SetFormula(1, 2, L"=A1+3", true, true, false));
    ASSERT_TRUE(Grid().SetFormula(2, 0, L"=A1+4", true, true, false)) << "outside the walked range";
    const GridRangeSet block(CRect(0, 0, 1, 2));

    // The limit of 100 is far above the three formulas in A1:B3, so nothing stops this walk early.
    CFormulaCollector all(Grid(), block, true, 100);
    EXPECT_TRUE(all.Run());
    EXPECT_EQ(all.GetCount(), 3) << "the value cell A1 and the formula in C1 are not handed on";
    EXPECT_EQ(all.m_formulas.size(), 3u);

    CFormulaCollector stopping(Grid(), block, true, 2);
    EXPECT_FALSE(stopping.Run()) << "the second formula's failure ends the walk";
    EXPECT_EQ(stopping.m_formulas.size(), 2u);
    // The list holds two cells but the count is 1, because a formula is counted only after its
    // operation succeeds.
    EXPECT_EQ(stopping.GetCount(), 1) << "a failed formula is not counted";

    CFormulaCollector everything(Grid(), block, false, 100);
    EXPECT_TRUE(everything.Run());
    EXPECT_TRUE(everything.m_formulas.empty()) << "without the formulas-only flag nothing is handed on";
}

TEST_F(FormulaGridWalkers, RecalcRangeComputesEveryFormulaOfTheRangePastAFailingOne)
{
    StoreNumber(0, 0, 3);
    // With the second flag false the formulas are stored but not computed, so the values checked
    // below come from RecalcRange.
    ASSERT_TRUE(Grid().SetFormula(1, 0, L"=1/0", true, false, false));
    ASSERT_TRUE(Grid().SetFormula(1, 1, L"=A1*2", true, false, false));
    ASSERT_TRUE(Grid().SetFormula(2, 0, L"=A1*3", true, false, false));
    const GridRangeSet column(CRect(1, 0, 1, kRows - 1));
    // The count includes the failing =1/0: both formulas of column B were visited.
    EXPECT_EQ(Grid().RecalcRange(&column, false), 2);
    EXPECT_EQ(Number(1, 1), 6.0) << "the division by zero before it does not end the walk";
    EXPECT_NE(Number(2, 0), 9.0) << "C1 lies outside the range";
    EXPECT_EQ(Grid().RecalcRange(nullptr, false), 3) << "a null set walks the whole grid";
    EXPECT_EQ(Number(2, 0), 9.0);
}

TEST_F(FormulaGridWalkers, RangeDependentsAreRecomputedForTheValuesOfTheRangeOnly)
{
    SetNumber(0, 0, 1);
    SetNumber(0, 1, 1);
    ASSERT_TRUE(Grid().SetFormula(1, 0, L"=A1*2", true, true, false));
    ASSERT_TRUE(Grid().SetFormula(1, 1, L"=A2*2", true, true, false));
    // A1 and A2 change while B1 and B2 keep their old result, 2.
    StoreNumber(0, 0, 5);
    StoreNumber(0, 1, 7);
    // Only A1 is walked, so B1 becomes 5 * 2 = 10 and B2 stays at 2 instead of 14.
    Grid().RecalcRangeDependents(GridRangeSet(CRect(0, 0, 0, 0)), false);
    EXPECT_EQ(Number(1, 0), 10.0);
    EXPECT_EQ(Number(1, 1), 2.0) << "A2 lies outside the walked range";
}

TEST_F(FormulaGridWalkers, RangeDependentsOfAnEmptiedPositionAreRecomputedToo)
{
    SetNumber(0, 0, 5);
    ASSERT_TRUE(Grid().SetFormula(1, 0, L"=A1*2", true, true, false));
    ASSERT_TRUE(Grid().SetFormula(2, 0, L"=B1+1", true, true, false));
    ASSERT_EQ(Number(2, 0), 11.0);
    // The cell goes behind the grid's back: the position holds nothing the walk could visit.
    ASSERT_TRUE(Grid().RangeAssignCells(0, 0, nullptr, 1, 1, 0, 0, true));
    Grid().RecalcRangeDependents(GridRangeSet(CRect(0, 0, 0, 0)), false);
    // The emptied A1 counts as 0, so B1 gives 0 and C1, which reads B1, gives 1.
    EXPECT_EQ(Number(1, 0), 0.0);
    EXPECT_EQ(Number(2, 0), 1.0) << "the dependents of the reader follow";
}

TEST_F(FormulaGridWalkers, TheEraseWalkerRecomputesEachRemovedFormulasDependentsOnlyWhenAsked)
{
    using Erase = CVzFormulaGridWnd::for_each_erase_t;
    // Before the walk B1 is 10 and C1 is 11. Without kRecalcEachCell C1 keeps its old 11; with it,
    // C1 reads the cleared B1 as 0 and becomes 1.
    const struct
    {
        BYTE nFlags;
        double dDependent;
    } cases[] = {
        {Erase::kRemoveFormulas, 11.0},
        {BYTE(Erase::kRemoveFormulas | Erase::kRecalcEachCell), 1.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.nFlags));
        SetNumber(0, 0, 5);
        ASSERT_TRUE(Grid().SetFormula(1, 0, L"=A1*2", true, true, false));
        ASSERT_TRUE(Grid().SetFormula(2, 0, L"=B1+1", true, true, false));
        // The range is B1 alone, so the formula in C1 survives and the count is 1.
        Erase walker(Grid(), GridRangeSet(CRect(1, 0, 1, 0)), c.nFlags);
        EXPECT_TRUE(walker.Run());
        EXPECT_EQ(walker.GetCount(), 1);
        EXPECT_EQ(FormulaText(1, 0), L"");
        EXPECT_EQ(Number(2, 0), c.dDependent);
    }
}

TEST_F(FormulaGridWalkers, TheShiftWalkerMovesTheReferencesOfTheWalkedFormulasWithTheLines)
{
    ASSERT_TRUE(Grid().SetFormula(1, 0, L"=A1+C1", true, false, false));
    ASSERT_TRUE(Grid().SetFormula(1, 1, L"=C2:D2", true, false, false));
    ASSERT_TRUE(Grid().SetFormula(4, 0, L"=C1", true, false, false)) << "outside the walked column";
    const GridRangeSet column(CRect(1, 0, 1, kRows - 1));
    // Each change is a column or row flag, the first line, and the number of lines, negative for
    // removal. The rows build on each other: two columns inserted at index 2 turn C1 into E1,
    // removing column D brings it back to D1, and removing D and E leaves #REF!. A1 lies before
    // every column change and stays.
    const struct
    {
        FormulaLineChange change;
        CSize delta;
        const wchar_t *b1, *b2;
    } rows[] = {
        {{true, 2, 2}, CSize(2, 0), L"=A1+E1", L"=E2:F2"},
        {{true, 3, -1}, CSize(-1, 0), L"=A1+D1", L"=D2:E2"},
        {{true, 3, -2}, CSize(-2, 0), L"=A1+#REF!", L"=#REF!"},
        // No longer parsable, they keep their text.
        {{false, 0, 1}, CSize(0, 1), L"=A1+#REF!", L"=#REF!"},
    };
    for (const auto& row : rows) {
        // The walker rewrites references only and moves no cells, so both formulas are read at the
        // same place after every change.
        CVzFormulaGridWnd::for_each_shift_range_formulas_t walker(Grid(), column, row.change);
        EXPECT_EQ(walker.GetDelta(), row.delta) << row.b1;
        EXPECT_TRUE(walker.Run()) << "a formula that no longer parses does not stop the walk: " << row.b1;
        EXPECT_EQ(FormulaText(1, 0), row.b1);
        EXPECT_EQ(FormulaText(1, 1), row.b2);
        // E1 also reads C1, so a walk that went beyond column B would have changed it in the first
        // round.
        EXPECT_EQ(FormulaText(4, 0), L"=C1") << "only the walked formulas move";
    }
}
