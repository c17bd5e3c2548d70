// What the formula editor and the spreadsheet compute without a window: the parameter tip's text and
// bold part, and the references of a formula after columns or rows were inserted or removed.
#include "tests/toolkit/formula/FormulaTestSheet.h"
#include "toolkit/formula/FormulaLineShift.h"
#include "toolkit/formula/FormulaParameterTip.h"
#include "toolkit/formula/VzFormulaEditorSink.h"
#include "toolkit/formula/data/VzFDP.h"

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
        // Without a maximum the list shows one parameter past the caret's and ends with "...".
        {L"SUM", 1, 1, L"SUM( number1, [number2], ... )", L"number1"},
        {L"SUM", 3, 3, L"SUM( number1, [number2], [number3], [number4], ... )", L"number3"},
        {L"CHOOSE", 1, 1, L"CHOOSE( index_num, value1, ... )", L"index_num"},
        {L"CHOOSE", 3, 3, L"CHOOSE( index_num, value1, [value2], [value3], ... )", L"value2"},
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
        {L"=C5", false, 4, 1, L"=C6"},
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

namespace {

// An editor that records what the tree asks of it.
class RecordingEditor : public CVzFormulaEditorSink
{
public:
    CVzFormulaDataManager& GetDataManager() override { return provider; }
    bool QueryReferenceHook(CVzFormulaItem&) override { return false; }
    void FormatTextRange(int nStart, int nEnd, bool, bool, COLORREF clr) override
    {
        for (int i = nStart; i < nEnd && i < int(colors.size()); ++i)
            colors[size_t(i)] = clr;
    }
    void ReplaceTextRange(int nStart, int nEnd, LPCTSTR pszText) override
    {
        strText = strText.Left(nStart) + pszText + strText.Mid(nEnd);
    }

    CVzFDP provider;
    CString strText;
    std::vector<COLORREF> colors;
};

} // namespace

TEST(FormulaHighlight, ReferencesTakeThePaletteInTurnAndFunctionNamesTheirSpelling)
{
    RecordingEditor editor;
    editor.provider.InsertColumns(0, 4);
    editor.provider.InsertRows(0, 4);
    GridRangeSet named(CRect(0, 0, 1, 1));
    editor.provider.SetRangeName(L"Block", &named, true);
    editor.provider.m_clrNumberText = RGB(1, 2, 3);
    editor.provider.m_clrFunctionText = RGB(4, 5, 6);
    editor.strText = L"=sum(A1:B2,c3,Block,7,XYZ)";
    editor.colors.assign(size_t(editor.strText.GetLength()), COLORREF(-1));
    CVzFormulaParser parser(editor.strText);
    ASSERT_TRUE(parser.Run());
    std::unique_ptr<CVzFormulaItem> pRoot(parser.m_pRoot);
    parser.m_pRoot = nullptr;
    pRoot->HighlightInEditor(editor);

    const std::vector<COLORREF>& palette = editor.provider.m_palette;
    EXPECT_EQ(editor.strText, L"=SUM(A1:B2,c3,Block,7,XYZ)") << "the known upper-case spelling replaces it";
    EXPECT_EQ(editor.colors[1], RGB(4, 5, 6)) << "function name";
    EXPECT_EQ(editor.colors[5], palette[0]) << "A1 of the range";
    EXPECT_EQ(editor.colors[8], palette[0]) << "B2 of the range";
    EXPECT_EQ(editor.colors[11], palette[1]) << "c3";
    EXPECT_EQ(editor.colors[14], palette[2]) << "the named range";
    EXPECT_EQ(editor.colors[20], RGB(1, 2, 3)) << "number";
    EXPECT_EQ(editor.colors[22], COLORREF(-1)) << "an unknown name stays uncoloured";
    EXPECT_EQ(editor.provider.m_nColorCounter, 3);
    EXPECT_EQ(editor.provider.m_highlightItems.GetCount(), 3);
    EXPECT_EQ(editor.provider.m_functionItems.GetCount(), 1);
    editor.provider.ResetHighlightState();

    // Whole columns and whole rows take one palette colour each, on both corners.
    editor.provider.m_nColorCounter = 0;
    editor.strText = L"=SUM(A:C,1:3)";
    editor.colors.assign(size_t(editor.strText.GetLength()), COLORREF(-1));
    CVzFormulaParser lines(editor.strText);
    ASSERT_TRUE(lines.Run());
    std::unique_ptr<CVzFormulaItem> pLines(lines.m_pRoot);
    lines.m_pRoot = nullptr;
    pLines->HighlightInEditor(editor);
    EXPECT_EQ(editor.colors[5], palette[0]) << "A";
    EXPECT_EQ(editor.colors[7], palette[0]) << "C";
    EXPECT_EQ(editor.colors[9], palette[1]) << "1";
    EXPECT_EQ(editor.colors[11], palette[1]) << "3";
    EXPECT_EQ(editor.provider.m_highlightItems.GetCount(), 2);
    editor.provider.ResetHighlightState();
}
