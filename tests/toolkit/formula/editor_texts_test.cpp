// What the formula editor and the spreadsheet compute without a window: the parameter tip's text and
// bold part, and the references of a formula after columns or rows were inserted or removed.
#include "tests/toolkit/formula/FormulaTestSheet.h"
#include "toolkit/formula/FormulaLineShift.h"
#include "toolkit/formula/FormulaParameterTip.h"

#include <gtest/gtest.h>

namespace {

CString BoldPart(const FormulaParameterTip& tip)
{
    return tip.strText.Mid(tip.nBoldStart, tip.nBoldEnd - tip.nBoldStart);
}

} // namespace

TEST(FormulaParameterTip, ListsTheParametersWithTheCurrentOneInBold)
{
    FormulaTestSheet sheet;
    const struct
    {
        LPCWSTR pszFunction;
        int nArgument;
        int nWritten;
        LPCWSTR pszText;
        LPCWSTR pszBold;
    } cases[] = {
        // The caret on the name makes the name bold.
        {L"MID", 0, 0, L"MID( text, start_num, num_chars )", L"MID"},
        {L"MID", 1, 1, L"MID( text, start_num, num_chars )", L"text"},
        {L"MID", 3, 3, L"MID( text, start_num, num_chars )", L"num_chars"},
        // Without a maximum the list grows with the caret and ends with "...".
        {L"SUM", 1, 1, L"SUM( number1, ... )", L"number1"},
        {L"SUM", 3, 3, L"SUM( number1, [number2], [number3], ... )", L"number3"},
        {L"CHOOSE", 1, 1, L"CHOOSE( index_num, value1, ... )", L"index_num"},
        {L"CHOOSE", 3, 3, L"CHOOSE( index_num, value1, [value2], ... )", L"value2"},
        // No parameters: nothing between the parentheses.
        {L"PI", 0, 0, L"PI()", L"PI"},
        // More arguments written than a fixed function takes: the list stops at its maximum.
        {L"MID", 3, 5, L"MID( text, start_num, num_chars )", L"num_chars"},
    };
    for (const auto& c : cases) {
        CVzFormulaFunction* pFunction = sheet.GetFunctionSet().Lookup(c.pszFunction);
        ASSERT_NE(pFunction, nullptr) << c.pszFunction;
        const FormulaParameterTip tip = BuildFormulaParameterTip(*pFunction, c.nArgument, c.nWritten);
        EXPECT_STREQ(tip.strText, c.pszText) << c.pszFunction << " argument " << c.nArgument;
        EXPECT_STREQ(BoldPart(tip), c.pszBold) << c.pszFunction << " argument " << c.nArgument;
    }
}

TEST(FormulaLineShift, ReferencesFollowInsertedAndRemovedLines)
{
    FormulaTestSheet sheet;
    const struct
    {
        LPCWSTR pszFormula;
        bool bColumns;
        int nPos;
        int nCount;
        LPCWSTR pszMoved;
    } cases[] = {
        // Insertion moves what lies at or after the position, keeping the "$" marker.
        {L"=B1+A1", true, 1, 2, L"=D1+A1"},
        {L"=$C3*2", true, 0, 1, L"=$D3*2"},
        {L"=SUM(A1:C1)", true, 1, 1, L"=SUM(A1:D1)"},
        {L"=A2+A5", false, 2, 3, L"=A2+A8"},
        // Removal: cells after the gap move back, a range loses its removed part, references to
        // removed cells become #REF!.
        {L"=D1", true, 1, -2, L"=B1"},
        {L"=B1+1", true, 1, -1, L"=#REF!+1"},
        {L"=SUM(A1:D1)", true, 1, -2, L"=SUM(A1:B1)"},
        {L"=SUM(B1:C1)", true, 1, -2, L"=SUM(#REF!)"},
        {L"=SUM(C4:A1)", true, 0, -1, L"=SUM(B4:A1)"},
        {L"=A3", false, 0, -2, L"=A1"},
        {L"=A1&A2", false, 0, -1, L"=#REF!&A1"},
        // Other axis and names are left alone.
        {L"=C5", false, 5, 1, L"=C6"},
        {L"=C5", true, 5, 1, L"=C5"},
        {L"=SUM(A:C)+PI()", true, 0, 1, L"=SUM(A:C)+PI()"},
    };
    for (const auto& c : cases) {
        CVzFormulaParser parser(c.pszFormula);
        ASSERT_TRUE(parser.Run()) << c.pszFormula;
        std::unique_ptr<CVzFormulaItem> pRoot(parser.m_pRoot);
        parser.m_pRoot = nullptr;
        const CString strMoved =
            MoveFormulaReferences(*pRoot, sheet, c.pszFormula, {c.bColumns, c.nPos, c.nCount});
        EXPECT_STREQ(strMoved, c.pszMoved) << c.pszFormula << (c.bColumns ? " columns " : " rows ") << c.nPos
                                           << " " << c.nCount;
    }
}
