// Column letters, cell references and ranges, and the error texts.
#include "tests/toolkit/formula/FormulaTestSheet.h"

#include <gtest/gtest.h>

// Checks the conversions between text and grid positions in both directions, and the wording of
// error codes. Column letters act as digits in base 26 with A as zero, while rows count from 1 in
// text and from 0 in numbers. A reference or range that does not parse is expected to give -1 in
// its outputs, and for ranges a flag tells which of the two texts was at fault.
TEST(FormulaErrors, TextsOfKnownAndUnknownCodes)
{
    EXPECT_EQ(GetFormulaErrorText(0), CString(L"No error."));
    EXPECT_EQ(GetFormulaErrorText(3), CString(L"Division by zero."));
    EXPECT_EQ(GetFormulaErrorText(104), CString(L"Function cannot accept cell ranges in parameters."));
    // Codes without a text of their own, negative ones included, fall back to a message that
    // carries the number.
    for (int nCode : {13, 19, 28, 33, 99, 105, -1}) {
        CString strExpected;
        strExpected.Format(L"Unknown error (%d).", nCode);
        EXPECT_EQ(GetFormulaErrorText(nCode), strExpected) << nCode;
    }
}

TEST(FormulaAlphabet, ColumnTextRoundTrips)
{
    CVzFormulaAlphabet alphabet;
    // With A as the digit 0, Z is followed by BA and not AA: 26 = 1 * 26 + 0, and 676 = 1 * 26 *
    // 26 gives BAA. ZZZZ is 26^4 - 1 = 456975.
    const struct
    {
        int nColumn;
        LPCWSTR pszText;
    } cases[] = {{0, L"A"}, {25, L"Z"}, {26, L"BA"}, {675, L"ZZ"}, {676, L"BAA"}, {456975, L"ZZZZ"}};
    for (const auto& c : cases) {
        EXPECT_EQ(alphabet.ColumnToText(c.nColumn), CString(c.pszText)) << c.nColumn;
        LPCTSTR pszCursor = c.pszText;
        EXPECT_EQ(alphabet.ParseColumn(pszCursor), c.nColumn) << c.pszText;
    }
    // Every column the alphabet writes reads back: nothing beyond four letters is written.
    EXPECT_EQ(alphabet.ColumnToText(alphabet.GetMaxColumn() + 1), CString());
    EXPECT_EQ(alphabet.ColumnToText(-1), CString());
    // A leading A adds nothing, like a leading zero, so AA and A read as the same column.
    LPCTSTR pszLeadingZero = L"AA";
    EXPECT_EQ(alphabet.ParseColumn(pszLeadingZero), 0);
}

TEST(FormulaAlphabet, CellReferences)
{
    CVzFormulaAlphabet alphabet;
    // A lower-case letter, a leading space, a $ before the column and zeros before the row number
    // are accepted. A $ before the row, a fifth letter, row 0 and trailing text are refused. The
    // largest row accepted is 1073741822 in text, which is 1073741821 as an index.
    const struct
    {
        LPCWSTR pszText;
        int nColumn, nRow;
    } cases[] = {
        {L"A1", 0, 0},
        {L"$A1", 0, 0},
        {L"a1", 0, 0},
        {L"A01", 0, 0},
        {L"b12", 1, 11},
        {L"ZZZZ1", 456975, 0},
        {L" C3", 2, 2},
        {L"AAAAA1", -1, -1},
        {L"A0", -1, -1},
        {L"A$1", -1, -1},
        {L"1A", -1, -1},
        {L"A1x", -1, -1},
        {L"", -1, -1},
        {L"A", -1, -1},
        {L"A1073741822", 0, 1073741821},
        {L"A1073741823", -1, -1},
    };
    for (const auto& c : cases) {
        // No case expects 7, so a refused reference that leaves its outputs untouched is noticed.
        int nColumn = 7, nRow = 7;
        EXPECT_EQ(alphabet.ParseCellRef(c.pszText, nColumn, nRow), c.nColumn >= 0) << c.pszText;
        EXPECT_EQ(nColumn, c.nColumn) << c.pszText;
        EXPECT_EQ(nRow, c.nRow) << c.pszText;
    }
    EXPECT_EQ(alphabet.CellRefToText(1, 11), CString(L"B12"));
}

TEST(FormulaAlphabet, RangesParseAndWrite)
{
    CVzFormulaAlphabet alphabet;
    FormulaTestSheet sheet; // last cell J100
    // Corners stay in the order written: B3:A1 gives left 1, top 2, right 0, bottom 0. Whole
    // columns and rows take their far end from the grid, so A:C ends at row 99 and 1:3 at column
    // 9; without a grid A:C is refused. Where the two forms differ, as in A:3, the second text is
    // blamed.
    const struct
    {
        LPCWSTR pszFirst, pszSecond;
        bool bWithGrid;
        CRect expected;
        bool bBad1, bBad2;
    } cases[] = {
        {L"B3", L"A1", false, CRect(1, 2, 0, 0), false, false},
        {L"A", L"C", true, CRect(0, 0, 2, 99), false, false},
        {L"1", L"3", true, CRect(0, 0, 9, 2), false, false},
        {L"A", L"3", true, CRect(-1, -1, -1, -1), false, true},
        {L"A", L"C", false, CRect(-1, -1, -1, -1), true, false},
        {L"A1", L"", false, CRect(-1, -1, -1, -1), false, true},
        {L"A1", L"C", true, CRect(-1, -1, -1, -1), false, true},
        {L"?", L"C", true, CRect(-1, -1, -1, -1), true, false},
    };
    for (const auto& c : cases) {
        CRect rect;
        bool bBad1 = false, bBad2 = false;
        alphabet.ParseRange(rect, c.pszFirst, c.pszSecond, bBad1, bBad2, c.bWithGrid ? &sheet : nullptr);
        EXPECT_EQ(rect, c.expected) << c.pszFirst << ":" << c.pszSecond;
        EXPECT_EQ(bBad1, c.bBad1) << c.pszFirst << ":" << c.pszSecond;
        EXPECT_EQ(bBad2, c.bBad2) << c.pszFirst << ":" << c.pszSecond;
    }
    // Full width is written as rows, full height as columns. Without a grid the extent is unknown
    // and both corners are spelled out.
    EXPECT_EQ(alphabet.RangeToText(CRect(0, 0, 9, 2), &sheet), CString(L"1:3"));
    EXPECT_EQ(alphabet.RangeToText(CRect(1, 0, 2, 99), &sheet), CString(L"B:C"));
    EXPECT_EQ(alphabet.RangeToText(CRect(1, 0, 2, 99), nullptr), CString(L"B1:C100"));
}
