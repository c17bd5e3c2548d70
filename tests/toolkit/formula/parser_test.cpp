// The scanner and parser: what parses, into which tree (read back as canonical text), and what fails.
#include "tests/toolkit/formula/FormulaTestSheet.h"

#include <gtest/gtest.h>

namespace {

// The canonical text of the parsed formula, or "<fails>".
CString ParsedText(LPCTSTR pszFormula)
{
    // The parser only reads the text here; Run does the scanning and builds the tree, leaving its
    // root in m_pRoot.
    CVzFormulaParser parser(pszFormula);
    if (!parser.Run())
        return L"<fails>";
    // The tree changes owner in two steps: the smart pointer takes it, then the parser's member is
    // cleared. With the member left set, one tree would have two owners.
    std::unique_ptr<CVzFormulaItem> pRoot(parser.m_pRoot);
    parser.m_pRoot = nullptr;
    return pRoot->GetText();
}

} // namespace

TEST(FormulaParser, TreesReadBackAsCanonicalText)
{
    // The parentheses in the expected text show the grouping. The unary minus binds tighter than
    // the power, so -2^2 is (-2)^2, while the percent sign takes the whole of 2^3 but only the 3
    // of 2*3. Subtraction groups from the left and the equals sign from the right. A fraction or
    // an exponent turns a number into the mantissa and exponent form, so .5 becomes 0.5e0, whereas
    // 09 stays as typed.
    const struct
    {
        LPCWSTR pszFormula;
        LPCWSTR pszText;
    } cases[] = {
        {L"=1+2*3", L"=(1+(2*3))"},
        {L"=-A1%", L"=(((-(A1)))%)"},
        {L"=SUM(A1, 2)", L"=SUM(A1,2)"},
        {L"=SUM( A1 , B2 )", L"=SUM(A1,B2)"},
        {L"=PI()", L"=PI()"},
        {L"=1.5", L"=1.5e0"},
        {L"=.5", L"=0.5e0"},
        {L"=12e3", L"=12.0e3"},
        {L"=1e05", L"=1.0e5"},
        {L"=1e0", L"=1.0e0"},
        {L"=1.25E-02", L"=1.25e-02"},
        {L"=a1", L"=a1"},
        {L"=$A1", L"=$A1"},
        {L"=A1 : B2", L"=A1:B2"},
        {L"=A1:B2+1", L"=A1:(B2+1)"},
        {L"=-2^2", L"=((-(2))^2)"},
        {L"=2^3%", L"=(((2^3))%)"},
        {L"=2*3%", L"=(2*((3)%))"},
        {L"=%50", L"=((50)%)"},
        {L"=a=b=c", L"=(a=(b=c))"},
        {L"=1-2-3", L"=((1-2)-3)"},
        {L"=1&2<>3", L"=((1&2)<>3)"},
        {L"=1 * 2", L"=(1*2)"},
        {L"=1 +2", L"=1 2"},
        {L"=(A1:C3 B2:D4)", L"=A1:C3 B2:D4"},
        {L"=A1 B1 C1", L"=A1 B1 C1"},
        {L"=09", L"=09"},
        {L"=019", L"=019"},
        {L"=0x1F", L"=0x1F"},
        {L"=1 // note", L"=1"},
        {L"/* lead */ =1 /* tail */", L"=1"},
        {L"  =2  ", L"=2"},
        // String literals are written back between quotes as their content, without escapes.
        {L"=\"a\\\"b\"", L"=\"a\"b\""},
        {L"=\"a\\\\b\"", L"=\"a\\b\""},
        {L"=\"\"", L"=\"\""},
        {L"=+1", L"=1"},
        {L"=--1", L"=(-((-(1))))"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ParsedText(c.pszFormula), CString(c.pszText)) << c.pszFormula;
}

TEST(FormulaParser, RejectsWhatDoesNotParse)
{
    // Several of these differ by little from texts that parse: $A1 is taken but A$1 is not, 1 * 2
    // is taken but 1 + 2 is not, and an escaped quote is taken but a doubled one is not.
    for (LPCWSTR pszFormula :
         {L"", L"1+2", L"=", L"=1 + 2", L"=A$1", L"=\"abc", L"=\"a\"\"b\"", L"=\"\\x41\"", L"=\"\\1\"",
          L"=1 /* open", L"=(1", L"=1)", L"=SUM(1,)", L"=#", L"=1e", L"=="}) {
        EXPECT_EQ(ParsedText(pszFormula), CString(L"<fails>")) << pszFormula;
    }
}

TEST(FormulaParser, NestingBeyondTheStackFailsAndTheParserIsReusable)
{
    // Redundant parentheses leave no node behind, as the canonical text =1 shows, but each open
    // one still takes room on the parser's stack.
    CString strDeep = L"=" + CString(L'(', 600) + L"1" + CString(L')', 600);
    CString strShallow = L"=" + CString(L'(', 100) + L"1" + CString(L')', 100);
    CVzFormulaParser parser;
    parser.SetSource(strDeep, 0);
    EXPECT_FALSE(parser.Run());
    // A failed run leaves no partial tree for the caller to free.
    EXPECT_EQ(parser.m_pRoot, nullptr);
    parser.SetSource(strShallow, 0);
    ASSERT_TRUE(parser.Run());
    EXPECT_EQ(parser.m_pRoot->GetText(), CString(L"=1"));
    // SetSource drops the tree nobody took.
    parser.SetSource(L"=2", 0);
    EXPECT_EQ(parser.m_pRoot, nullptr);
}

TEST(FormulaParser, NodesKeepTheirPositions)
{
    CVzFormulaParser parser(L"=SUM(A1,\n B22)");
    ASSERT_TRUE(parser.Run());
    std::unique_ptr<CVzFormulaItem> pRoot(parser.m_pRoot);
    parser.m_pRoot = nullptr;
    ASSERT_EQ(pRoot->m_nKind, CVzFormulaItem::kFunctionCall);
    // Positions count characters from 0 with the equals sign included, and the end is exclusive.
    // The call's own range covers just its name, SUM at 1 to 4, not the arguments.
    EXPECT_EQ(pRoot->m_nStart, 1);
    EXPECT_EQ(pRoot->m_nEnd, 4);
    CVzFormulaItem* pSecond = pRoot->GetChild(1);
    ASSERT_NE(pSecond, nullptr);
    EXPECT_EQ(pSecond->m_nStart, 10);
    EXPECT_EQ(pSecond->m_nEnd, 13);
    EXPECT_EQ(pSecond->m_nStartLine, 1);
    EXPECT_EQ(pSecond->m_nStartColumn, 1);
    EXPECT_EQ(pRoot->FindByPosition(10, 13), pSecond);

    int nArgument = -1;
    // Position 11 lies inside B22. That is child 1 of the call but argument 2, because children
    // count from 0 and arguments from 1.
    EXPECT_EQ(pRoot->FindFunctionAt(11, nArgument), pRoot.get());
    EXPECT_EQ(nArgument, 2);
}

TEST(FormulaParser, TreesTooDeepForTheirWalksAreRefused)
{
    // Three terms give =1+1+1, so a chain of n terms holds n-1 operators.
    const auto Chain = [](int nTerms) {
        CString strFormula = L"=1";
        for (int i = 1; i < nTerms; ++i)
            strFormula += L"+1";
        return strFormula;
    };
    // A long chain parses with a short stack but makes one level per operator.
    EXPECT_EQ(ParsedText(Chain(400)).Left(4), L"=(((");
    EXPECT_EQ(ParsedText(Chain(20000)), L"<fails>");
    EXPECT_EQ(ParsedText(L"=" + CString(L'-', 20000) + L"1"), L"<fails>");
    EXPECT_EQ(ParsedText(L"=" + CString(L'(', 20000) + L"1" + CString(L')', 20000)), L"<fails>");
    // Texts longer than the limit are refused before any node is made.
    EXPECT_EQ(ParsedText(L"=1" + CString(L' ', 8191)), L"<fails>");
    // With the two characters before them, 8190 blanks make 8192, the longest text taken.
    EXPECT_EQ(ParsedText(L"=1" + CString(L' ', 8190)), L"=1");
}

TEST(FormulaParser, ARefusalSaysWhetherTheTextIsWrongOrBeyondWhatTheParserTakes)
{
    // 600 terms make only 1200 characters, so depth and not length is what refuses this chain.
    CString strChain = L"=1";
    for (int i = 1; i < 600; ++i)
        strChain += L"+1";
    const struct
    {
        // The row owns its text, because most rows are built from temporary strings that are gone
        // after the initialisation.
        CString strFormula;
        CVzFormulaParser::Refusal refusal;
    } cases[] = {
        {L"=1+2", CVzFormulaParser::kRefusedNothing},
        {L"=1+)", CVzFormulaParser::kRefusedSyntax},
        {L"=(1", CVzFormulaParser::kRefusedSyntax},
        {L"=" + CString(L'(', 3000) + L"1", CVzFormulaParser::kRefusedTooDeep},
        {L"=" + CString(L'(', 600) + L"1" + CString(L')', 600), CVzFormulaParser::kRefusedTooDeep},
        {strChain, CVzFormulaParser::kRefusedTooDeep},
        {L"=1" + CString(L' ', 8191), CVzFormulaParser::kRefusedTooLong},
    };
    CVzFormulaParser parser;
    for (const auto& c : cases) {
        // One parser serves all rows, so each run must replace the refusal left by the row before.
        parser.SetSource(c.strFormula, 0);
        EXPECT_EQ(parser.Run(), c.refusal == CVzFormulaParser::kRefusedNothing)
            << c.strFormula.Left(20).GetString();
        EXPECT_EQ(parser.GetRefusal(), c.refusal) << c.strFormula.Left(20).GetString();
    }
}
