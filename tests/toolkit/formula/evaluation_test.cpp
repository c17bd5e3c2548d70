// Evaluating formula trees: operators, names, ranges and intersections, and the services on trees.
#include "tests/toolkit/formula/FormulaExpect.h"

// Compares the code, value type and value that formula texts give on a FormulaTestSheet, then
// exercises the parsed tree directly: naming the failed node, collecting dependencies, finding a
// reference by text position and shifting references. The tests on trees keep one order: parse,
// move m_pRoot into a unique_ptr, clear the parser's pointer, then call the root. Each test builds
// its own sheet, so no cell contents carry over.
TEST(FormulaEvaluation, OperatorsAndLiterals)
{
    FormulaTestSheet sheet;
    // Cells are addressed by zero-based column, then row: (0, 9) is A10 and (1, 9) is B10.
    sheet.SetText(0, 9, L"abc");
    sheet.SetDate(1, 9, 45000.0);
    // The left operand decides whether a sum stays a date: B10+1 is a VT_DATE, 1+B10 a VT_R8.
    // TIME(6,0,0) is stored as 2.25, yet doubling it gives 0.5 and not 4.5, because only the time
    // of day is multiplied. A leading zero does not mean octal, so 019 is 19.
    const FormulaCase cases[] = {
        {L"=1+2*3", 0, VT_R8, 7},
        {L"=1/0", kFormulaDivisionByZero},
        {L"=0/1", 0, VT_R8, 0},
        {L"=2^10", 0, VT_R8, 1024},
        {L"=7-2-1", 0, VT_R8, 4},
        {L"=\"x\"&1", 0, VT_BSTR, 0, L"x1"},
        {L"=1+\"x\"", kFormulaRealConversionRight},
        {L"=\"x\"+1", kFormulaRealConversionLeft},
        {L"=\" \"+1", 0, VT_R8, 1},
        {L"=A10+1", kFormulaRealConversionLeft},
        {L"=B10+1", 0, VT_DATE, 45001},
        {L"=1+B10", 0, VT_R8, 45001},
        {L"=TIME(6,0,0)*2", 0, VT_DATE, 0.5},
        {L"=-\"a\"", kFormulaInvalidType},
        {L"=50%", 0, VT_R8, 0.5},
        {L"=%50", 0, VT_R8, 0.5},
        {L"=1<2", 0, VT_BOOL, 1},
        {L"=2<=2", 0, VT_BOOL, 1},
        {L"=1<>1", 0, VT_BOOL, 0},
        {L"=3>=4", 0, VT_BOOL, 0},
        {L"=0x1F", 0, VT_I4, 31},
        {L"=019", 0, VT_I4, 19},
        {L"=\"a\\\"b\"", 0, VT_BSTR, 0, L"a\"b"},
        {L"=Z99", 0, VT_R8, 0},
        {L"=PI", kFormulaUnknownName},
        {L"=PI()", 0, VT_R8, 3.141592653589793},
        {L"=TRUE", 0, VT_BOOL, 1},
        {L"=NOW", kFormulaUnknownName},
        {L"=sum(1)", kFormulaUnknownFunction},
        {L"=NOSUCH(1)", kFormulaUnknownFunction},
        {L"=A1:B2+1", kFormulaUnknownName},
    };
    for (const FormulaCase& c : cases)
        ExpectFormula(sheet, c);
}

TEST(FormulaEvaluation, NegationKeepsTheTypeAndTheSignOfZero)
{
    FormulaTestSheet sheet;
    CVzFormulaValue value;
    ASSERT_EQ(sheet.Evaluate(L"=-0.0", value), kFormulaOk);
    // The sign bit is tested because -0.0 == 0.0 holds; negating by subtraction from zero would
    // give +0.0 and fail here.
    EXPECT_TRUE(std::signbit(value.GetDouble()));
    ASSERT_EQ(sheet.Evaluate(L"=-5", value), kFormulaOk);
    EXPECT_EQ(value.GetType(), VT_I4);
    EXPECT_EQ(value.GetLong(), -5);
}

TEST(FormulaEvaluation, TheFailingNodeIsTheOneThatFailed)
{
    FormulaTestSheet sheet;
    CVzFormulaParser parser(L"=1+(2/0)");
    ASSERT_TRUE(parser.Run());
    // The tree changes owner here, and the parser's pointer is cleared so that two owners never
    // hold it.
    std::unique_ptr<CVzFormulaItem> pRoot(parser.m_pRoot);
    parser.m_pRoot = nullptr;
    CVzFormulaValue value;
    CVzFormulaItem* pFailing = nullptr;
    EXPECT_EQ(pRoot->Evaluate(nullptr, value, &sheet, &pFailing), kFormulaDivisionByZero);
    // The root returns its child's code, but the node reported is the division, its right operand,
    // not the addition.
    EXPECT_EQ(pFailing, pRoot->GetChild(1));
    // A slot still holding an earlier failure is cleared: the new one is named, and a success leaves none.
    CVzFormulaParser other(L"=2/0");
    ASSERT_TRUE(other.Run());
    std::unique_ptr<CVzFormulaItem> pOther(other.m_pRoot);
    other.m_pRoot = nullptr;
    EXPECT_EQ(pOther->Evaluate(nullptr, value, &sheet, &pFailing), kFormulaDivisionByZero);
    EXPECT_EQ(pFailing, pOther.get());
    // Child 0 is the literal 1, which succeeds although the formula around it fails.
    EXPECT_EQ(pRoot->GetChild(0)->Evaluate(nullptr, value, &sheet, &pFailing), kFormulaOk);
    EXPECT_EQ(pFailing, nullptr);
}

TEST(FormulaEvaluation, RangesNamesAndIntersections)
{
    FormulaTestSheet sheet;
    // The right and bottom of these rectangles are the last column and row, not one past them: (0,
    // 0, 1, 1) is A1:B2.
    sheet.SetName(L"Block", CRect(0, 0, 1, 1));
    sheet.SetName(L"One", CRect(2, 2, 2, 2));
    sheet.SetNumber(2, 2, 42);
    sheet.SetFormula(3, 3, L"=C3*2");
    // Corners written backwards are normalised, and whole columns run to row index 99, the sheet's
    // last. Blanks intersect: A1:C3 with B2:D4 leaves B2:C3, and C1:C9 then narrows that to C2:C3,
    // which is (2, 1, 2, 2).
    const struct
    {
        LPCWSTR pszFormula;
        int nCode;
        CRect expected;
    } ranges[] = {
        {L"=A1:B2", 0, CRect(0, 0, 1, 1)},
        {L"=B2:A1", 0, CRect(0, 0, 1, 1)},
        {L"=B:C", 0, CRect(1, 0, 2, 99)},
        {L"=Block", 0, CRect(0, 0, 1, 1)},
        {L"=(A1:C3 B2:D4)", 0, CRect(1, 1, 2, 2)},
        {L"=(A1:C3 B2:D4 C1:C9)", 0, CRect(2, 1, 2, 2)},
        {L"=(Block B2)", 0, CRect(1, 1, 1, 1)},
        {L"=(A1:C3 1)", kFormulaInvalidType, CRect()},
        {L"=(A1:C3 ZZZZZ1)", kFormulaUnknownName, CRect()},
    };
    for (const auto& c : ranges) {
        CVzFormulaValue value;
        ASSERT_EQ(sheet.Evaluate(c.pszFormula, value), c.nCode) << c.pszFormula;
        if (c.nCode != kFormulaOk)
            continue;
        ASSERT_EQ(value.m_nKind, CVzFormulaValue::kRange) << c.pszFormula;
        ASSERT_EQ(value.m_ranges.GetRangeCount(), 1) << c.pszFormula;
        EXPECT_EQ(value.m_ranges.GetRangeAt(0), c.expected) << c.pszFormula;
    }
    ExpectFormula(sheet, {L"=One+1", 0, VT_R8, 43});
    ExpectFormula(sheet, {L"=D4", 0, VT_R8, 84});
    // (4, 4) is E5 itself, so reading the cell must end in an error code instead of endless
    // recursion.
    sheet.SetFormula(4, 4, L"=E5");
    ExpectFormula(sheet, {L"=E5", kFormulaDependency});
}

TEST(FormulaTree, DependenciesAndReferenceOutlines)
{
    FormulaTestSheet sheet;
    sheet.SetName(L"Block", CRect(5, 5, 6, 6));
    CVzFormulaParser parser(L"=SUM(A1, B2:C3, Block)+RAND+x");
    ASSERT_TRUE(parser.Run());
    std::unique_ptr<CVzFormulaItem> pRoot(parser.m_pRoot);
    parser.m_pRoot = nullptr;
    GridRangeSet dependencies;
    pRoot->CollectDependencies(nullptr, &sheet, dependencies);
    for (const CPoint cell : {CPoint(0, 0), CPoint(1, 1), CPoint(2, 2), CPoint(5, 6)})
        EXPECT_TRUE(dependencies.ContainsPoint(cell.x, cell.y)) << cell.x << "," << cell.y;
    // A2 lies inside the box around A1 and B2:C3, so a set that merged references into one
    // bounding rectangle would fail.
    EXPECT_FALSE(dependencies.ContainsPoint(0, 1));

    GridRangeSet outlines;
    pRoot->CollectReferenceRects(&sheet, outlines);
    // "=SUM(A1, B2:C3": the range node spans its two corners.
    CVzFormulaItem* pRange = pRoot->FindReferenceAt(9, 14);
    // The offsets count from the "=" at 0 and the end is exclusive: B stands at 9 and the final 3
    // at 13.
    ASSERT_NE(pRange, nullptr);
    EXPECT_EQ(pRange->m_nKind, CVzFormulaItem::kRange);
    EXPECT_EQ(pRange->m_cellRect, CRect(1, 1, 2, 2));
}

// Collecting dependencies computes no cell: an intersection of references is intersected, one with a
// computed operand stands for all its operands read. (A fuzzed "=SUM(A:A)<tab>SUM(3:2)" in a sheet
// computed its own row while collecting, and each computed cell collected again, without end.)
TEST(FormulaTree, DependenciesOfIntersectionsComputeNoCell)
{
    const struct
    {
        LPCWSTR pszFormula;
        std::vector<CPoint> inside;
        std::vector<CPoint> outside;
    } cases[] = {
        {L"=SUM(A1:C3 B2:D4)", {{1, 1}, {2, 2}}, {{0, 0}, {3, 3}}},
        {L"=(Block B2)", {{1, 1}}, {{0, 0}}},
        {L"=(SUM(A1:A3) SUM(B1:B2))", {{0, 0}, {0, 2}, {1, 0}, {1, 1}}, {{1, 2}, {2, 0}}},
        {L"=(A1:C3 CHOOSE(D1,B2:D4))", {{1, 1}, {3, 0}}, {{4, 0}}},
    };
    for (const auto& c : cases) {
        // A new sheet for each case starts the count of cell reads afresh.
        FormulaTestSheet sheet;
        sheet.SetName(L"Block", CRect(0, 0, 1, 1));
        sheet.SetNumber(0, 0, 1);
        // D1 holds 1, so CHOOSE would pick B2:D4 if it were computed; the set must contain D1
        // without reading it.
        sheet.SetNumber(3, 0, 1);
        sheet.SetFormula(1, 0, L"=A1+1");
        CVzFormulaParser parser(c.pszFormula);
        ASSERT_TRUE(parser.Run()) << c.pszFormula;
        std::unique_ptr<CVzFormulaItem> pRoot(parser.m_pRoot);
        parser.m_pRoot = nullptr;
        GridRangeSet dependencies;
        pRoot->CollectDependencies(nullptr, &sheet, dependencies);
        EXPECT_EQ(sheet.m_nCellReads, 0) << c.pszFormula;
        for (const CPoint cell : c.inside)
            EXPECT_TRUE(dependencies.ContainsPoint(cell.x, cell.y))
                << c.pszFormula << " " << cell.x << "," << cell.y;
        for (const CPoint cell : c.outside)
            EXPECT_FALSE(dependencies.ContainsPoint(cell.x, cell.y))
                << c.pszFormula << " " << cell.x << "," << cell.y;
    }
}

TEST(FormulaTree, ShiftingReferencesRewritesTheText)
{
    FormulaTestSheet sheet;
    // The column shift comes before the row shift: A1 by 1 and 2 becomes B3. A move that would
    // leave the sheet, such as A1 by -1 column, keeps the reference as written.
    const struct
    {
        LPCWSTR pszFormula;
        int nColumns, nRows;
        LPCWSTR pszShifted;
    } cases[] = {
        {L"=A1+B2*2", 1, 2, L"=B3+C4*2"},
        {L"=SUM(A1:B2)", 0, 1, L"=SUM(A2:B3)"},
        // A "$" before the column does not hold it: the cell moves and is written without the marker.
        {L"=$A1+A1", 2, 1, L"=C2+C2"},
        {L"=x+A1", 1, 0, L"=x+B1"},
        {L"=A1", -1, 0, L"=A1"},
    };
    for (const auto& c : cases) {
        CVzFormulaParser parser(c.pszFormula);
        ASSERT_TRUE(parser.Run()) << c.pszFormula;
        std::unique_ptr<CVzFormulaItem> pRoot(parser.m_pRoot);
        parser.m_pRoot = nullptr;
        // The copy is rewritten in place while the tree keeps positions from parsing, so a
        // reference that changes length, as $A1 to C2 does, must not misplace the next one.
        CString strText(c.pszFormula);
        pRoot->ShiftReferences(&sheet, strText, c.nColumns, c.nRows, nullptr);
        EXPECT_EQ(strText, CString(c.pszShifted)) << c.pszFormula;
    }
}
