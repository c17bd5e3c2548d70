// The formula data provider with formula cells: registration, recalculation of dependents in order,
// circular references, named ranges and the formula cell's archive and conversions.
#include "toolkit/formula/FormulaErrors.h"
#include "toolkit/core/images/VzBitmapCache.h"
#include "toolkit/formula/data/VzFDP.h"
#include "toolkit/formula/data/VzFormulaGridCell.h"
#include "toolkit/formula/VzFormulaFunctionForEach.h"
#include "toolkit/formula/VzFormulaItem.h"
#include "toolkit/formula/VzFormulaParser.h"
#include "toolkit/formula/VzFormulaValue.h"
#include "toolkit/grid/windows/VzGridWnd.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace
{
// Runs formula cells inside their data provider and checks results, error texts, registration,
// joins and archives. FormulaSheet plays the part of the grid window: its setters change the cell
// and its registration, store the value and have the provider recompute the cells that read it.
// Text and Number then look at what the cells hold, so a test sees the stored outcome of
// recalculation and not a fresh evaluation. The provider finds dependents among registered cells,
// so a formula is registered before its dependents are recomputed. Some tests use the provider or
// a single cell directly, where no typing is involved.
constexpr int kColumns = 8;
constexpr int kRows = 20;

// A provider with the edits a grid window would make: typing a formula registers, computes and
// recomputes the dependents; typing a number stores it and recomputes the dependents.
class FormulaSheet
{
public:
    FormulaSheet()
    {
        provider.InsertColumns(0, kColumns);
        provider.InsertRows(0, kRows);
    }

    void SetFormula(int nColumn, int nRow, LPCTSTR pszFormula)
    {
        CVzFormulaGridCell* pCell = provider.GetFormulaCell(nColumn, nRow);
        ASSERT_NE(pCell, nullptr);
        // The order is register, set the text, compute, then recompute the dependents. The
        // dependents read this cell's stored value, so it has to be assigned before they run.
        provider.RegisterCell(nColumn, nRow, pCell);
        pCell->SetFormulaText(pszFormula);
        CVzFormulaCellMap visited;
        CVzFormulaValue value;
        // When computing fails, no value is assigned here; the tests then read the error code and
        // text from the cell itself.
        if (pCell->ComputeEx(visited, nColumn, nRow, value, &provider, 0))
            pCell->AssignVariant(value.GetVariant());
        // A map of its own keeps the cells met while recomputing dependents apart from those met
        // while computing this cell.
        CVzFormulaCellMap recalc;
        provider.RecalcDependents(recalc, nColumn, nRow, false);
    }
    void SetNumber(int nColumn, int nRow, double dValue)
    {
        CVzFormulaGridCell* pCell = provider.GetFormulaCell(nColumn, nRow);
        ASSERT_NE(pCell, nullptr);
        // The formula and the registration go before the number is stored, so that the cell counts
        // as a plain value when its dependents are recomputed.
        pCell->SetFormulaText(nullptr);
        provider.UnregisterCell(nColumn, nRow);
        VARIANT value;
        VariantInit(&value);
        value.vt = VT_R8;
        value.dblVal = dValue;
        pCell->AssignVariant(value);
        CVzFormulaCellMap visited;
        provider.RecalcDependents(visited, nColumn, nRow, false);
    }
    CString Text(int nColumn, int nRow)
    {
        CString strText;
        provider.GetFormulaCell(nColumn, nRow)->GetText(strText);
        return strText;
    }
    double Number(int nColumn, int nRow)
    {
        const VARIANT& value = provider.GetFormulaCell(nColumn, nRow)->GetValue();
        // A value of another type fails the test and reports the cell's text, which for a formula
        // in error is the message. The check does not stop the test, so -1.0 is returned for the
        // caller's comparison.
        EXPECT_EQ(value.vt, VT_R8) << (LPCTSTR)Text(nColumn, nRow);
        return value.vt == VT_R8 ? value.dblVal : -1.0;
    }

    CVzFDP provider;
};
} // namespace

TEST(FormulaDataManager, ChangedCellRecomputesDependentsInOrder)
{
    FormulaSheet sheet;
    // C1 is typed before B1, which it reads: the order must follow the references, not the typing.
    sheet.SetNumber(0, 0, 2);
    // B1 is still empty here, so C1 starts as 0 + 1 = 1; typing B1 below has to bring it to 4 + 1
    // = 5.
    sheet.SetFormula(2, 0, L"=B1+1");
    sheet.SetFormula(1, 0, L"=A1*2");
    sheet.SetFormula(3, 0, L"=SUM(A1:C1)");
    EXPECT_EQ(sheet.Number(1, 0), 4);
    EXPECT_EQ(sheet.Number(2, 0), 5);

    // Expected are B1 = 10, C1 = 11 and D1 = 5 + 10 + 11 = 26. If D1 were summed before C1 was
    // renewed, it would show 5 + 10 + 5 = 20.
    sheet.SetNumber(0, 0, 5);
    EXPECT_EQ(sheet.Number(1, 0), 10);
    EXPECT_EQ(sheet.Number(2, 0), 11);
    EXPECT_EQ(sheet.Number(3, 0), 26);

    CVzFormulaCellMap dependents;
    sheet.provider.CollectDependents(0, 0, false, dependents, false, false);
    EXPECT_EQ(dependents.GetCount(), 2); // B1 and D1 read A1 directly
    // With the fifth argument true the search goes on through the cells it finds: C1 reads A1 by
    // way of B1 and joins the two already in the map.
    sheet.provider.CollectDependents(0, 0, false, dependents, true, false);
    EXPECT_EQ(dependents.GetCount(), 3);

    // An unregistered formula is neither found nor recomputed.
    sheet.provider.UnregisterCell(2, 0);
    sheet.SetNumber(0, 0, 1);
    EXPECT_EQ(sheet.Number(1, 0), 2);
    // Still 10 + 1 from the round before, although B1 has fallen to 2.
    EXPECT_EQ(sheet.Number(2, 0), 11);
}

TEST(FormulaDataManager, EmptyCellsReadAsZeroAndLonelyCellsRecalcNothing)
{
    FormulaSheet sheet;
    // E9 was never given a value, so the result is 0 + 1.
    sheet.SetFormula(0, 0, L"=E9+1");
    EXPECT_EQ(sheet.Number(0, 0), 1);
    CVzFormulaCellMap visited;
    // No formula reads G7, and having nothing to recompute counts as success.
    EXPECT_TRUE(sheet.provider.RecalcDependents(visited, 6, 6, false));
    CVzGridCell* pCell = nullptr;
    // Valid columns run from 0 to 7; the first position past either end is refused.
    EXPECT_FALSE(sheet.provider.GetCell(kColumns, 0, pCell, nullptr, true, true));
    EXPECT_FALSE(sheet.provider.GetCell(-1, 0, pCell, nullptr, true, true));
}

TEST(FormulaDataManager, CircularReferencesAreMarkedOnBothEnds)
{
    FormulaSheet sheet;
    sheet.SetFormula(0, 0, L"=A1+1");
    CVzFormulaCellMap visited;
    // Unlike the call in SetFormula, this one passes true as its last argument. The cell reads
    // itself, so the message names A1 at both ends.
    sheet.provider.RecalcDependents(visited, 0, 0, true);
    EXPECT_STREQ(sheet.Text(0, 0), L"Error: cross reference between A1 and A1");
    EXPECT_EQ(sheet.provider.GetFormulaCell(0, 0)->GetErrorCode(), kFormulaDependency);

    sheet.SetFormula(1, 1, L"=C2*2");
    // Typing C2 closes the ring. B2 was computed while C2 was still empty and has to be marked now
    // as well. In each message the cell that shows it comes first.
    sheet.SetFormula(2, 1, L"=B2+1");
    EXPECT_STREQ(sheet.Text(1, 1), L"Error: cross reference between B2 and C2");
    EXPECT_STREQ(sheet.Text(2, 1), L"Error: cross reference between C2 and B2");
    EXPECT_EQ(sheet.provider.GetFormulaCell(2, 1)->GetErrorCode(), kFormulaDependency);
}

// A fuzzed formula intersecting two calls, one summing its own row and a cell reading it: typing it
// ran for minutes, each computed cell collecting dependencies by computing cells again. It ends as the
// cross reference it is.
TEST(FormulaDataManager, AnIntersectionOfCallsOverItsOwnRowEndsInACrossReference)
{
    FormulaSheet sheet;
    sheet.SetNumber(0, 0, 12);
    sheet.SetFormula(1, 1, L"=C3+1");
    CVzFormulaGridCell* pCell = sheet.provider.GetFormulaCell(2, 2);
    // The tab intersects the two calls. SUM(3:2) covers rows 2 and 3 whatever the order of its
    // corners, so it takes in C3 itself and also B2, which reads C3. The message has to name B2
    // and not C3 twice.
    ASSERT_TRUE(pCell->ApplyEditedText(sheet.provider, 2, 2, L"=SUM(A:A)\tSUM(3:2)"));
    EXPECT_STREQ(sheet.Text(2, 2), L"Error: cross reference between C3 and B2");
    EXPECT_STREQ(sheet.Text(1, 1), L"Error: cross reference between B2 and C3");
    CVzFormulaCellMap dependents;
    sheet.provider.CollectDependents(0, 0, true, dependents, true, false);
    EXPECT_EQ(dependents.GetCount(), 2); // C3 reads column A, and B2 reads C3
}

TEST(FormulaDataManager, ACellInACycleWithItselfAndAnotherNamesTheOther)
{
    // Placed over the sheet so that the cycles are met in different orders.
    const struct
    {
        int nColumn, nRow, nOtherColumn, nOtherRow;
        LPCTSTR pszSelf, pszOther;
    } cases[] = {
        {2, 2, 1, 1, L"C3", L"B2"}, {1, 1, 2, 2, L"B2", L"C3"}, {0, 0, 7, 19, L"A1", L"H20"},
        {7, 19, 0, 0, L"H20", L"A1"}, {3, 5, 3, 6, L"D6", L"D7"}, {4, 9, 5, 9, L"E10", L"F10"},
        {6, 3, 2, 12, L"G4", L"C13"}, {5, 14, 4, 8, L"F15", L"E9"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszSelf);
        FormulaSheet sheet;
        // The other cell is typed first and reads a cell that is still empty, so the cycles arise
        // when the second formula is typed.
        sheet.SetFormula(c.nOtherColumn, c.nOtherRow, CString(L"=") + c.pszSelf);
        // For the first case this is =C3+B2. The reference to itself stands first, yet the message
        // has to name B2: a cycle with another cell goes before the one with itself.
        sheet.SetFormula(c.nColumn, c.nRow, CString(L"=") + c.pszSelf + L"+" + c.pszOther);
        EXPECT_STREQ(sheet.Text(c.nColumn, c.nRow),
                     CString(L"Error: cross reference between ") + c.pszSelf + L" and " + c.pszOther);
        EXPECT_STREQ(sheet.Text(c.nOtherColumn, c.nOtherRow),
                     CString(L"Error: cross reference between ") + c.pszOther + L" and " + c.pszSelf);
    }
}

TEST(FormulaDataManager, FormulaResults)
{
    FormulaSheet sheet;
    sheet.SetNumber(1, 4, 7);
    sheet.SetFormula(0, 0, L"=B5");
    EXPECT_EQ(sheet.Number(0, 0), 7);
    // A block of four cells is not a single value, so the cell ends in an error. Its text carries
    // the code, 12, before the message.
    sheet.SetFormula(3, 9, L"=A1:B2");
    EXPECT_EQ(sheet.provider.GetFormulaCell(3, 9)->GetErrorCode(), kFormulaRangeResult);
    EXPECT_EQ(sheet.Text(3, 9), L"Error: 12 - " + GetFormulaErrorText(kFormulaRangeResult));
    // Text that does not parse stays visible as typed while the cell's code says syntax error. B3
    // reads that cell and has to fail too, instead of joining the shown text with x.
    sheet.SetFormula(0, 2, L"=1+*");
    sheet.SetFormula(1, 2, L"=A3&\"x\"");
    EXPECT_STREQ(sheet.Text(0, 2), L"=1+*");
    EXPECT_EQ(sheet.provider.GetFormulaCell(0, 2)->GetErrorCode(), kFormulaSyntax);
    EXPECT_NE(sheet.provider.GetFormulaCell(1, 2)->GetErrorCode(), kFormulaOk);
    sheet.SetFormula(0, 3, L"=1/0");
    EXPECT_EQ(sheet.Text(0, 3), L"Error: 3 - " + GetFormulaErrorText(kFormulaDivisionByZero));

    // A named range reaches the formulas, and its dependents follow a change inside it.
    GridRangeSet prices(CRect(1, 4, 1, 5));
    ASSERT_TRUE(sheet.provider.SetRangeName(L"Prices", &prices, true));
    sheet.SetFormula(3, 0, L"=SUM(Prices)");
    EXPECT_EQ(sheet.Number(3, 0), 7);
    // The name covers B5:B6. B6 was empty when the sum gave 7; filling it has to reach D1 through
    // the name: 7 + 3 = 10.
    sheet.SetNumber(1, 5, 3);
    EXPECT_EQ(sheet.Number(3, 0), 10);
}

TEST(FormulaDataManager, RangeNames)
{
    CVzFDP provider;
    EXPECT_EQ(provider.RemoveAllRangeNames(), 0);
    EXPECT_EQ(provider.GetFirstRangeNamePosition(), nullptr) << "no names: 0";
    GridRangeSet block(CRect(0, 0, 1, 1));
    // An empty and a null name are both refused, and the count below shows that no entry was made
    // for them.
    EXPECT_FALSE(provider.SetRangeName(L"", &block, true));
    EXPECT_FALSE(provider.SetRangeName(nullptr, &block, true));
    EXPECT_EQ(provider.GetRangeNameCount(), 0);

    ASSERT_TRUE(provider.SetRangeName(L"Block", &block, true));
    // With false as the last argument the provider takes over the new set, so the test must not
    // delete it. With true it works on a copy, and a local set such as block can be passed.
    ASSERT_TRUE(provider.SetRangeName(L"Owned", new GridRangeSet(CRect(2, 2, 2, 2)), false));
    // A null set for a known name empties its ranges but keeps the entry, which is why both names
    // are still listed below.
    ASSERT_TRUE(provider.SetRangeName(L"Block", nullptr, true));
    ASSERT_NE(provider.FindRangeName(L"Block"), nullptr);
    EXPECT_EQ(provider.FindRangeName(L"Block")->GetRangeCount(), 0);

    CString strName;
    POSITION pos = provider.GetFirstRangeNamePosition();
    EXPECT_EQ(pos, BEFORE_START_POSITION) << "names exist: -1";
    std::vector<CString> names;
    // The start position is a marker in front of the first entry, so the first call already yields
    // a name. The loop ends on a null position or a null answer.
    while (pos && provider.GetNextRangeName(pos, strName))
        names.push_back(strName);
    ASSERT_EQ(names.size(), 2u);
    EXPECT_EQ(names[0], L"Block") << "sorted by name";
    EXPECT_EQ(names[1], L"Owned");
    // Asking again past the end gives null and clears the string passed in, so that the last name
    // does not linger there.
    EXPECT_EQ(provider.GetNextRangeName(pos, strName), nullptr);
    EXPECT_TRUE(strName.IsEmpty());

    EXPECT_FALSE(provider.RemoveRangeName(L"Missing"));
    EXPECT_TRUE(provider.RemoveRangeName(L"Owned"));
    // The result is the number of names removed; Owned went just before, so Block is the one left.
    EXPECT_EQ(provider.RemoveAllRangeNames(), 1);
}

TEST(FormulaGridCell, ArchiveKeepsTheFormulaTextOnly)
{
    FormulaSheet sheet;
    sheet.SetNumber(0, 0, 3);
    sheet.SetFormula(1, 0, L"=A1*2");

    for (const bool bFormula : {false, true}) {
        CVzFormulaGridCell* pSource = sheet.provider.GetFormulaCell(bFormula ? 1 : 0, 0);
        CMemFile file;
        {
            // The archive buffers its output and writes it when it is destroyed, so it has to
            // leave this scope before the file is measured.
            CArchive store(&file, CArchive::store);
            pSource->SerializeFormula(store);
        }
        // Without a formula a lone DWORD flag of 0 is written, which makes 4 bytes. With one the
        // flag is 1 and the text follows.
        if (!bFormula)
            EXPECT_EQ(file.GetLength(), 4u);
        else
            EXPECT_GT(file.GetLength(), 4u);

        file.SeekToBegin();
        DWORD dwFlag = 99;
        file.Read(&dwFlag, sizeof(dwFlag));
        EXPECT_EQ(dwFlag, bFormula ? 1u : 0u);

        // The whole cell round-trips; the loaded formula waits for the grid to compute it.
        CMemFile whole;
        {
            CArchive store(&whole, CArchive::store);
            pSource->Serialize(store);
        }
        whole.SeekToBegin();
        CVzFormulaGridCell loaded;
        {
            CArchive load(&whole, CArchive::load);
            loaded.Serialize(load);
        }
        EXPECT_STREQ(loaded.GetFormulaText(), bFormula ? L"=A1*2" : L"");
        EXPECT_EQ(loaded.GetFormulaItem(), nullptr);
    }
}

TEST(FormulaGridCell, PlainValuesEndTheFormula)
{
    FormulaSheet sheet;
    sheet.SetFormula(0, 0, L"=1+1");
    CVzFormulaGridCell* pCell = sheet.provider.GetFormulaCell(0, 0);
    EXPECT_EQ(pCell->ParseText(L"  =A1"), S_OK);

    CVzGridCellVariant plain;
    plain.AssignString(L"x");
    // A plain cell brings no formula along, so the target has to drop its own. Assigning from a
    // formula cell, as below, takes over that cell's text.
    pCell->Assign(plain);
    EXPECT_TRUE(pCell->GetFormulaText().IsEmpty());

    CVzFormulaGridCell other;
    other.SetFormulaText(L"=B1");
    pCell->Assign(other);
    EXPECT_STREQ(pCell->GetFormulaText(), L"=B1");
    pCell->SetTextForward(L"12", false);
    EXPECT_TRUE(pCell->GetFormulaText().IsEmpty());

    // References move with a pasted formula.
    pCell->SetFormulaText(L"=A1+SUM(B2:C3)");
    // The shift is no columns and one row down. It moves the single reference and both corners of
    // the range, and the rest of the text stays as it was.
    ASSERT_TRUE(pCell->ShiftReferences(&sheet.provider, 0, 1, nullptr));
    EXPECT_STREQ(pCell->GetFormulaText(), L"=A2+SUM(B3:C4)");
}

namespace
{
// Keeps its formula elsewhere: every read and write of the text goes through the access operation, and
// the cell's own text stays empty.
class CForwardingFormulaCell : public CVzFormulaGridCell
{
public:
    // A read answers false when nothing is kept. A write calls ResetFormula before it replaces the
    // text, so that the cell does not go on with what it held for the former one.
    bool AccessFormulaText(CString& strText, bool bGet) override
    {
        if (bGet) {
            strText = m_strKept;
            return !m_strKept.IsEmpty();
        }
        ResetFormula();
        m_strKept = strText;
        return true;
    }
    CString m_strKept;
};
} // namespace

TEST(FormulaGridCell, TheFormulaTextIsReadAndWrittenThroughItsAccessOperation)
{
    CForwardingFormulaCell cell;
    cell.SetFormulaText(L"=A1");
    EXPECT_STREQ(cell.m_strKept, L"=A1");
    // The text is changed without telling the cell; a copy kept inside the cell would still answer
    // =A1.
    cell.m_strKept = L"=B2";
    EXPECT_STREQ(cell.GetFormulaText(), L"=B2");
}

// The cell's operations see the text its access operation answers: parsing, computing, shifting,
// showing, archiving, emptiness and assignment, and plain text ends it there.
TEST(FormulaGridCell, ItsOperationsReadTheTextTheAccessOperationAnswers)
{
    FormulaSheet sheet;
    sheet.SetNumber(0, 1, 4);
    CForwardingFormulaCell cell;
    // Even with the empty style set, the cell must not count as empty below, because a formula is
    // kept for it.
    cell.ModifyStyleEx(0, kVzCellStyleExEmpty);
    cell.m_strKept = L"=A1+1";

    CString strShown;
    cell.GetShownText(strShown);
    EXPECT_STREQ(strShown, L"=A1+1");
    EXPECT_FALSE(cell.IsEmptyFormulaCell());

    // The shifted text is written back through the access operation, and the steps below build on
    // it: A2 holds 4, so =A2+1 gives 5, and A2 is the one range referred to.
    ASSERT_TRUE(cell.ShiftReferences(&sheet.provider, 0, 1, nullptr));
    EXPECT_STREQ(cell.m_strKept, L"=A2+1");
    CVzFormulaValue value;
    ASSERT_TRUE(cell.Compute(3, 3, value, &sheet.provider, 0));
    EXPECT_EQ(value.GetVariant().vt, VT_R8);
    EXPECT_EQ(value.GetVariant().dblVal, 5.0);
    GridRangeSet ranges;
    cell.GetReferencedRanges(&sheet.provider, ranges);
    EXPECT_EQ(ranges.GetBoundingRect(), CRect(0, 1, 0, 1));

    CMemFile file;
    {
        CArchive store(&file, CArchive::store);
        cell.SerializeFormula(store);
    }
    file.SeekToBegin();
    CVzFormulaGridCell loaded;
    {
        CArchive load(&file, CArchive::load);
        loaded.SerializeFormula(load);
    }
    EXPECT_STREQ(loaded.GetFormulaText(), L"=A2+1");

    CForwardingFormulaCell assigned;
    // The source is read through its access operation and the target written through its own, so
    // the text ends up in the target's m_strKept.
    assigned.Assign(cell);
    EXPECT_STREQ(assigned.m_strKept, L"=A2+1");

    // A formula the parser refuses shows its own text.
    cell.m_strKept = L"=1+";
    // The text was replaced directly, so the cell has to be told to drop what it had parsed from
    // the former one; otherwise the compute could still use =A2+1.
    cell.ResetFormula();
    EXPECT_FALSE(cell.Compute(3, 3, value, &sheet.provider, 0));
    CString strText;
    cell.GetText(strText);
    EXPECT_STREQ(strText, L"=1+");

    cell.SetTextForward(L"12", false);
    EXPECT_TRUE(cell.m_strKept.IsEmpty());
}

namespace
{
// Collects what the callback is given. The walk is cut off when the log reaches nStopAt cells; a
// size is never -1, so the default lets it run to the end.
struct RangeCellLog
{
    std::vector<std::pair<CPoint, double>> cells;
    int nStopAt = -1;
};

// The log arrives through the walker's untyped accumulator pointer, so the caller must pass a
// RangeCellLog there. Returning kFormulaOk asks for the next cell; the error code returned at
// nStopAt ends the walk.
int LogRangeCell(CVzFormulaFunction::for_each_FF_t& walker, CVzFormulaValue& value)
{
    auto& log = *static_cast<RangeCellLog*>(walker.GetAccumulator());
    VARIANT number;
    VariantInit(&number);
    // Converting into a separate VARIANT leaves the walker's own value unchanged and lets the log
    // hold doubles whatever the type of the cell.
    VariantChangeType(&number, const_cast<VARIANT*>(&value.GetVariant()), 0, VT_R8);
    log.cells.emplace_back(CPoint(walker.GetColumn(), walker.GetRow()), number.dblVal);
    return int(log.cells.size()) == log.nStopAt ? kFormulaRealConversion : kFormulaOk;
}
} // namespace

TEST(FormulaDataManager, TheRangeWalkerHandsTheStoredCellsOfItsArgumentToTheCallback)
{
    FormulaSheet sheet;
    // A header column and row before the inner cells, as in a spreadsheet window.
    sheet.provider.SetOuterCellReserve(1, 1);
    sheet.SetNumber(0, 0, 2);
    sheet.SetFormula(0, 1, L"=A1*3");
    sheet.SetNumber(1, 1, 7);
    sheet.SetNumber(3, 3, 9) /* outside */;
    CVzFormulaParser parser(L"=SUM(A1:B3, 1)");
    ASSERT_TRUE(parser.Run());
    std::unique_ptr<CVzFormulaItem> pCall(parser.m_pRoot);
    parser.m_pRoot = nullptr;

    // The cells to walk come from this set. The call and the argument index 0 are passed beside it
    // so that a failure can be put down to A1:B3 in the tree.
    const GridRangeSet range(CRect(0, 0, 1, 2));
    RangeCellLog log;
    CVzFormulaCellMap visited;
    CVzFormulaFunction::for_each_FF_t walker(&visited, &sheet.provider, pCall.get(), 0, range, &LogRangeCell, &log);
    EXPECT_EQ(walker.Run(), kFormulaOk);
    // The walk's order is not tested, so the log is sorted by row and then by column before it is
    // compared.
    std::sort(log.cells.begin(), log.cells.end(),
              [](const auto& a, const auto& b) { return std::make_pair(a.first.y, a.first.x) < std::make_pair(b.first.y, b.first.x); });
    // Three of the six cells in A1:B3 are stored. A2 arrives computed, 2 * 3 = 6, and D4 lies
    // outside the range.
    const std::vector<std::pair<CPoint, double>> expected = {
        {CPoint(0, 0), 2.0}, {CPoint(0, 1), 6.0}, {CPoint(1, 1), 7.0}};
    EXPECT_EQ(log.cells, expected) << "stored cells only, in inner coordinates, formulas computed";
    EXPECT_EQ(walker.GetFailingItem(), nullptr);

    RangeCellLog stopping;
    stopping.nStopAt = 2;
    CVzFormulaFunction::for_each_FF_t stopped(&visited, &sheet.provider, pCall.get(), 0, range, &LogRangeCell,
                                              &stopping);
    EXPECT_EQ(stopped.Run(), kFormulaRealConversion);
    EXPECT_EQ(stopping.cells.size(), 2u) << "the callback's code ends the walk";
    EXPECT_EQ(stopped.GetFailingItem(), pCall->GetChild(0)) << "the range argument is blamed";
}

TEST(FormulaDataManager, HeadersAreMadeOnDemand)
{
    CVzFDP provider;
    provider.InsertColumns(0, 4);
    provider.InsertRows(0, 4);
    // The reserved header column and row come out of the 4 by 4 inserted above, which leaves 3 by
    // 3 inner cells.
    provider.SetOuterCellReserve(1, 1);
    // These positions count the headers, so a column or row of 0 means a header cell. The letter
    // follows the inner column: position 2 is inner column 1, hence B. The corner and the row
    // header stay without text.
    struct
    {
        ULONG nColumn, nRow;
        LPCWSTR pszKind; // "header" or "data"
        LPCWSTR pszText;
    } const cases[] = {
        {2, 0, L"header", L"B"}, {1, 0, L"header", L"A"}, {0, 0, L"header", L""},
        {0, 2, L"header", L""},  {2, 2, L"data", L""},
    };
    for (const auto& c : cases) {
        CVzGridCell* pCell = provider.CellGet(c.nColumn, c.nRow, nullptr, true, true);
        ASSERT_NE(pCell, nullptr) << c.nColumn << "," << c.nRow;
        const bool bHeader = pCell->IsKindOf(RUNTIME_CLASS(CVzGridCellHeader));
        EXPECT_EQ(bHeader, CString(c.pszKind) == L"header") << c.nColumn << "," << c.nRow;
        CString strText;
        pCell->GetText(strText);
        EXPECT_STREQ(strText, c.pszText) << c.nColumn << "," << c.nRow;
    }
    // Inner indexes skip the headers.
    CVzGridCell* pInner = nullptr;
    // Inner (1, 1) is (2, 2) with the headers counted, and both ways must reach the same cell
    // object. Inner column 3 would be position 4, one past the end.
    ASSERT_TRUE(provider.GetCell(1, 1, pInner, nullptr, true, true));
    EXPECT_EQ(pInner, provider.CellGet(2, 2, nullptr, false, false));
    EXPECT_FALSE(provider.GetCell(3, 0, pInner, nullptr, true, true));
}

TEST(FormulaDataManager, JoinedCellsReadAsZero)
{
    FormulaSheet sheet;
    sheet.SetNumber(1, 1, 4);
    sheet.SetNumber(2, 1, 6);
    sheet.SetFormula(0, 0, L"=B2+C2");
    ASSERT_TRUE(sheet.provider.JoinCells(CRect(1, 1, 2, 2)));
    int nColumns = 0, nRows = 0;
    sheet.provider.GetFormulaCell(2, 1)->GetJoin(nColumns, nRows);
    // A covered cell keeps the way back to the first cell of its block as zero or negative steps:
    // from C2 to B2 it is one column left and no row.
    EXPECT_EQ(nColumns, -1);
    EXPECT_EQ(nRows, 0);
    EXPECT_EQ(sheet.provider.GetJoinManager()->GetJoinCount(), 1);
    CVzFormulaValue value;
    // Compute evaluates again instead of reading the stored sum, so it sees the join: 4 from B2
    // and 0 in place of the 6 typed into C2.
    ASSERT_TRUE(sheet.provider.GetFormulaCell(0, 0)->Compute(0, 0, value, &sheet.provider, 0));
    EXPECT_EQ(value.GetDouble(), 4); // C2 is covered by B2's block

    // Shrinking the block frees the cells it no longer covers.
    ASSERT_TRUE(sheet.provider.RejoinCells(CRect(1, 1, 2, 2), CRect(1, 1, 1, 2)));
    // The block goes from B2:C3 to B2:B3. C2 is outside it now and is back to the size of a single
    // cell, 1 by 1.
    sheet.provider.GetFormulaCell(2, 1)->GetJoin(nColumns, nRows);
    EXPECT_EQ(nColumns, 1);
    EXPECT_EQ(nRows, 1);
    // The block would reach column 8, one past the last, so the join is refused.
    EXPECT_FALSE(sheet.provider.JoinCells(CRect(kColumns - 1, 0, kColumns, 0)));
}

TEST(FormulaGridCell, TypedTexts)
{
    FormulaSheet sheet;
    sheet.SetNumber(0, 0, 1);
    sheet.SetNumber(0, 1, 2);
    CVzFormulaGridCell* pCell = sheet.provider.GetFormulaCell(1, 0);
    // A missing closing bracket is added to the stored text, while leading blanks are kept and do
    // not stop it from being a formula. With A1 = 1 and A2 = 2 the results are 3 and 2 * 2 = 4.
    // Empty text ends the formula and takes the cell out of the registration.
    struct
    {
        LPCWSTR pszTyped;
        bool bFormula;
        LPCWSTR pszStored;
        LPCWSTR pszShown;
    } const cases[] = {
        {L"=SUM(A1:A3", true, L"=SUM(A1:A3)", L"3"},
        {L"  =A2*2", true, L"  =A2*2", L"4"},
        {L"", false, L"", L""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(pCell->ApplyEditedText(sheet.provider, 1, 0, c.pszTyped), c.bFormula) << c.pszTyped;
        EXPECT_STREQ(pCell->GetFormulaText(), c.pszStored) << c.pszTyped;
        EXPECT_EQ(sheet.provider.IsRegistered(1, 0), c.bFormula) << c.pszTyped;
        EXPECT_STREQ(sheet.Text(1, 0), c.pszShown) << c.pszTyped;
        CString strShown;
        // GetText gives the result and GetShownText the formula behind it: 3 against =SUM(A1:A3)
        // in the first case.
        pCell->GetShownText(strShown);
        EXPECT_STREQ(strShown, c.bFormula ? c.pszStored : L"") << c.pszTyped;
    }

    // A typed formula recomputes the cells that read it.
    sheet.SetFormula(2, 0, L"=B1+10");
    // ApplyEditedText does the whole round without the sheet's setters: it registers and computes
    // B1 and recomputes C1 to 5 + 10 = 15.
    pCell->ApplyEditedText(sheet.provider, 1, 0, L"=5");
    EXPECT_EQ(sheet.Number(2, 0), 15);

    CVzGridWnd grid;
    // The command takes away the formula and the registration together; a cell left registered
    // without a formula would break the pairing that the archive loading checks.
    EXPECT_TRUE(pCell->OnClipboardCommand(kVzClipboardClear, grid, 1, 0));
    EXPECT_TRUE(pCell->GetFormulaText().IsEmpty());
    EXPECT_FALSE(sheet.provider.IsRegistered(1, 0));
}

TEST(FormulaDataManager, HighlightStateForTheEditor)
{
    CVzFDP provider;
    EXPECT_EQ(provider.GetHighlightColor(0), RGB(0, 0, 255));
    EXPECT_EQ(provider.GetHighlightColor(7), RGB(0, 0, 255)); // the palette starts over
    // Index 6 is the last of seven colours, so index 7 comes back to the first.
    EXPECT_EQ(provider.GetHighlightColor(6), RGB(204, 0, 153));

    CVzFormulaParser parser(L"=A1");
    ASSERT_TRUE(parser.Run());
    // The parser keeps its root; the provider's lists and hot item are given the same pointer, and
    // the reset has to let go of all of them.
    CVzFormulaItem* pItem = parser.m_pRoot;
    provider.m_highlightItems.AddTail(pItem);
    provider.m_functionItems.AddTail(pItem);
    provider.m_pHotItem = pItem;
    provider.m_nHotHandle = 3;
    provider.m_rcHotHandle.SetRect(1, 2, 3, 4);
    provider.ResetHighlightState();
    EXPECT_TRUE(provider.m_highlightItems.IsEmpty());
    EXPECT_TRUE(provider.m_functionItems.IsEmpty());
    EXPECT_EQ(provider.m_pHotItem, nullptr);
    EXPECT_EQ(provider.m_nHotHandle, 0);
    // All four sides are equal, so the rectangle is empty and contains no point: no mouse position
    // can hit a handle after the reset.
    EXPECT_EQ(provider.m_rcHotHandle, CRect(-32767, -32767, -32767, -32767));
}

TEST(FormulaGridCell, PastedFormulasMoveOnlyInAFormulaGrid)
{
    FormulaSheet sheet;
    sheet.SetFormula(1, 0, L"=A1*2");
    CVzFormulaGridCell* pTarget = sheet.provider.GetFormulaCell(1, 1);
    CVzGridWnd grid;
    EXPECT_TRUE(pTarget->OnClipboardCommand(kVzClipboardPaste, grid, 1, 1));
    // Assign brings the text over unshifted, so any change of the references would have to come
    // from the hook below.
    pTarget->Assign(*sheet.provider.GetFormulaCell(1, 0));

    // The formula grid registers and shifts a pasted formula (its window tests); a plain grid does not.
    GridClipboardHookInfo info;
    info.dwOperation = kVzClipboardPaste;
    info.nColumn = 1;
    info.nRow = 1;
    // The paste is described as one row below its source; applying that offset would turn =A1*2
    // into =A2*2.
    info.offset = CSize(0, 1);
    pTarget->QueryClipboardHook(grid, info);
    EXPECT_STREQ(pTarget->GetFormulaText(), L"=A1*2");
    EXPECT_FALSE(sheet.provider.IsRegistered(1, 1));
    // The hook has left the cell unregistered, so it is registered here to give the clear command
    // something to undo.
    sheet.provider.RegisterCell(1, 1, pTarget);

    // Clearing the cell gives up its place with the data manager at once.
    pTarget->OnClipboardCommand(kVzClipboardClear, grid, 1, 1);
    EXPECT_FALSE(sheet.provider.IsRegistered(1, 1));
}

TEST(FormulaDataManager, TintBitmapsAreCachedPerColour)
{
    CVzFDP provider;
    CVzBitmapCache* pBlue = provider.GetTintBitmap(RGB(0, 0, 255));
    ASSERT_NE(pBlue, nullptr);
    // The same colour gives the same object again, so the pointer is shared between callers and
    // must not be deleted by them.
    EXPECT_EQ(provider.GetTintBitmap(RGB(0, 0, 255)), pBlue);
    EXPECT_NE(provider.GetTintBitmap(RGB(0, 128, 0)), pBlue);
    BYTE nAlpha = 0;
    EXPECT_EQ(pBlue->GetPixelColor(0, 0, &nAlpha), RGB(0, 0, 255));
    EXPECT_EQ(nAlpha, 255);
}

namespace
{
std::vector<BYTE> Bytes(CMemFile& file)
{
    std::vector<BYTE> bytes(size_t(file.GetLength()));
    // Writing leaves the position at the end of the file, so it has to go back before the bytes
    // are read.
    file.SeekToBegin();
    file.Read(bytes.data(), UINT(bytes.size()));
    return bytes;
}

// Loads the bytes as a registration archive; false when the load was refused.
bool LoadRegistration(CVzFDP& provider, const std::vector<BYTE>& bytes)
{
    CMemFile file;
    file.Write(bytes.data(), UINT(bytes.size()));
    file.SeekToBegin();
    try {
        CArchive load(&file, CArchive::load);
        provider.SerializeRegistration(load);
        // Closing inside the try block lets an exception raised by the close count as a refusal
        // too.
        load.Close();
    } catch (CArchiveException* e) {
        // MFC throws this exception as a pointer, and the catcher releases it with Delete.
        e->Delete();
        return false;
    }
    return true;
}
} // namespace

TEST(FormulaDataManager, RegistrationArchiveGoldenBytesRoundTripAndRefusals)
{
    FormulaSheet sheet;
    sheet.SetNumber(0, 0, 3);
    sheet.SetFormula(2, 1, L"=A1*2");
    CMemFile file;
    {
        CArchive store(&file, CArchive::store);
        sheet.provider.SerializeRegistration(store);
    }
    // Count 1, position C2 (column low, row high), and no address.
    const std::vector<BYTE> golden = {0x01, 0x00, 0x02, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00,
                                      0x00, 0x00, 0x00, 0x00, 0x00};
    const std::vector<BYTE> bytes = Bytes(file);
    // The 14 bytes are two for the count, four each for column 2 and row 1, and four zero bytes
    // for the absent address.
    EXPECT_EQ(bytes, golden);

    // A second grid with the same cells, as loaded cells stand before registration, takes it.
    FormulaSheet loaded;
    loaded.SetNumber(0, 0, 3);
    loaded.provider.GetFormulaCell(2, 1)->SetFormulaText(L"=A1*2");
    ASSERT_EQ(loaded.provider.GetRegisteredCount(), 0);
    ASSERT_TRUE(LoadRegistration(loaded.provider, bytes));
    // The formula text was set without registering the cell, so this one entry can come from the
    // archive alone.
    EXPECT_EQ(loaded.provider.GetRegisteredCount(), 1);
    EXPECT_TRUE(loaded.provider.IsRegistered(2, 1));
    // Computed once, as the grid does after loading, it is recomputed when its precedent changes.
    CVzFormulaCellMap visited;
    CVzFormulaValue value;
    ASSERT_TRUE(loaded.provider.GetFormulaCell(2, 1)->ComputeEx(visited, 2, 1, value, &loaded.provider, 0));
    loaded.SetNumber(0, 0, 5);
    // The archive held no value or formula; the result follows from the new A1, 5 * 2 = 10, and
    // shows that the loaded registration takes part in recalculation.
    EXPECT_EQ(loaded.Number(2, 1), 10.0);

    // Refused without a change: an archive cut short, one naming a cell without a formula, one
    // naming a place outside the grid, and a huge count with nothing behind it.
    FormulaSheet other;
    other.SetFormula(3, 3, L"=1");
    // One byte less cuts into the last field, so even an entry whose position is complete must be
    // refused.
    std::vector<BYTE> truncated(bytes.begin(), bytes.end() - 1);
    std::vector<BYTE> foreign = bytes;
    foreign[2] = 0x00; // A2: a cell without a formula
    std::vector<BYTE> outside = bytes;
    // Byte 5 is the high byte of the column, which becomes 0x7F000002.
    outside[5] = 0x7F;
    // FF FF announces that a four-byte count follows, here 0x7FFFFFFF. The load has to fail on the
    // missing data.
    std::vector<BYTE> huge = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F};
    // D4 is registered beforehand and must be the sole entry after each attempt: a refused archive
    // neither adds its own cells nor drops the ones already there.
    for (const std::vector<BYTE>* pBytes : {&truncated, &foreign, &outside, &huge}) {
        EXPECT_FALSE(LoadRegistration(other.provider, *pBytes));
        EXPECT_EQ(other.provider.GetRegisteredCount(), 1);
        EXPECT_TRUE(other.provider.IsRegistered(3, 3));
    }
}
