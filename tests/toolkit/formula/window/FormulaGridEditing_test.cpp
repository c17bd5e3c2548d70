// Typing into the spreadsheet: Enter, Escape and Tab, the references of the formula being typed in the
// palette colours, the name list filtering as the user types, the parameter tip following the caret's
// argument, and pointing at cells with the mouse and the arrow keys.
#include "tests/toolkit/formula/window/FormulaGridFixture.h"

#include "tests/support/WindowTestHarness.h"
#include "toolkit/formula/VzFormulaFunction.h"
#include "toolkit/formula/VzFormulaFunctionSet.h"
#include "toolkit/formula/VzFormulaItem.h"
#include "toolkit/formula/data/VzFormulaDataManager.h"
#include "toolkit/formula/data/VzFormulaGridCell.h"
#include "toolkit/formula/window/VzFormulaInplaceEdit.h"
#include "toolkit/formula/window/VzFormulaInplaceListBox.h"
#include "toolkit/formula/window/VzFormulaInplaceTipWnd.h"
#include "toolkit/grid/cells/text/VzGridCellHeaderFilter.h"
#include "toolkit/grid/cells/text/VzGridCellString.h"
#include "toolkit/paint/VzPaintManager.h"

#include <cstring>
#include <richedit.h>

namespace {

// Gives the tests the editor and the data manager of the fixture's grid. The editor exists only
// while a cell is being edited, so it is fetched anew on each call, and steps should not carry its
// pointer over to the next edit.
class FormulaGridEditing : public FormulaGridFixture
{
protected:
    CVzFormulaInplaceEdit* FormulaEditor() { return Grid().GetFormulaEditor(); }
    CVzFormulaDataManager& Manager() { return *Grid().GetDataManager(); }

    // The colour the editor gives the character at the position.
    COLORREF CharColor(int nPosition)
    {
        CVzFormulaInplaceEdit* pEditor = FormulaEditor();
        // The selection is saved and put back, because reading a colour must not move the caret
        // that the steps, the name list and the parameter tip depend on.
        DWORD dwStart = 0, dwEnd = 0;
        pEditor->SendMessage(EM_GETSEL, WPARAM(&dwStart), LPARAM(&dwEnd));
        // Exactly one character is selected, so the format read back is that character's and not a
        // mixture.
        pEditor->SendMessage(EM_SETSEL, nPosition, nPosition + 1);
        CHARFORMATW format{};
        format.cbSize = sizeof(format);
        pEditor->SendMessage(EM_GETCHARFORMAT, SCF_SELECTION, LPARAM(&format));
        pEditor->SendMessage(EM_SETSEL, dwStart, dwEnd);
        return format.crTextColor;
    }
};

} // namespace

TEST_F(FormulaGridEditing, EnterAppliesEscapeDropsTabAppliesAndMovesRight)
{
    // Cells are given as column, then row, both from 0: these two are A1 and A2, and the formula
    // goes into C1.
    SetNumber(0, 0, 2);
    SetNumber(0, 1, 3);
    DoubleClick(2, 0);
    Step([] { PostChars(L"=A1+A2"); });
    Step([] { PostKey(VK_RETURN); });
    Run();
    EXPECT_EQ(FormulaText(2, 0), L"=A1+A2");
    EXPECT_EQ(Number(2, 0), 5.0);
    // Enter has closed the editor as well as stored the formula.
    EXPECT_EQ(Editor(), nullptr);

    DoubleClick(2, 1);
    Step([] { PostChars(L"=9"); });
    Step([] { PostKey(VK_ESCAPE); });
    Run();
    EXPECT_EQ(FormulaText(2, 1), L"") << "Escape stores nothing";

    DoubleClick(2, 2);
    Step([] { PostChars(L"=A1*10"); });
    Step([] { PostKey(VK_TAB); });
    Run();
    EXPECT_EQ(Number(2, 2), 20.0);
    EXPECT_EQ(Grid().GetFocusCell(), CPoint(3, 2)) << "Tab moves to the next column";

    // A changed precedent recomputes the formula typed before.
    SetNumber(0, 1, 10);
    // No edit happens here; setting A2 to 10 alone brings C1 to 2 + 10.
    EXPECT_EQ(Number(2, 0), 12.0);
}

TEST_F(FormulaGridEditing, TypedValuesAreRecomputedIntoTheFormulasReadingThemAsTheirNumbers)
{
    // A plain cell among the formula cells, as a paste from a plain grid leaves one.
    const CVzGridCellString plain;
    ASSERT_TRUE(Grid().RangeAssignCells(2, 0, &plain, 1, 1, 0, 0, false));
    // Makes sure of the starting point: if the cell were still a formula cell, the typing below
    // would not test the plain kind.
    ASSERT_EQ(dynamic_cast<CVzFormulaGridCell*>(Grid().GetCell(2, 0)), nullptr);
    ASSERT_TRUE(Grid().SetFormula(1, 0, L"=C1*2", true, true, false));
    DoubleClick(2, 0);
    Step([] { PostChars(L"4"); });
    Step([] { PostKey(VK_RETURN); });
    Run();
    EXPECT_EQ(CellText(2, 0), L"4");
    // B1 holds =C1*2, so the typed 4 must have reached it as a number.
    EXPECT_EQ(Number(1, 0), 8.0) << "the formula reading the plain cell";

    // A typed number is a number before the formulas reading it are recomputed: MAX skips texts.
    SetNumber(0, 1, 1);
    SetNumber(0, 2, 2);
    // A2 and A3 hold 1 and 2 and A4 is still empty, so the maximum is 2. Typing 9 into A4 gives 9
    // only if the cell holds a number when MAX is recomputed; as a text it would be skipped and
    // the result would stay 2.
    ASSERT_TRUE(Grid().SetFormula(1, 1, L"=MAX(A2:A4)", true, true, false));
    ASSERT_EQ(Number(1, 1), 2.0);
    DoubleClick(0, 3);
    Step([] { PostChars(L"9"); });
    Step([] { PostKey(VK_RETURN); });
    Run();
    EXPECT_EQ(Number(1, 1), 9.0);

    // A formula's result keeps the type the formula gave it: a text of digits stays the text.
    DoubleClick(3, 0);
    Step([] { PostChars(L"=CONCATENATE(\"00\", \"12\")"); });
    Step([] { PostKey(VK_RETURN); });
    Run();
    auto* pCell = dynamic_cast<CVzFormulaGridCell*>(Grid().GetCell(3, 0));
    ASSERT_NE(pCell, nullptr);
    // Both the type and the shown text are checked: turned into a number, 0012 would lose its
    // leading zeros.
    EXPECT_EQ(pCell->GetValue().vt, VT_BSTR);
    EXPECT_EQ(CellText(3, 0), L"0012");
}

TEST_F(FormulaGridEditing, ReferencesTakeThePaletteColoursWhileTyping)
{
    SetNumber(0, 0, 1);
    DoubleClick(3, 3);
    Step([] { PostChars(L"=SUM(A1:B3)+C5*2"); });
    Step([&] {
        CVzFormulaDataManager& manager = Manager();
        // The assertions stop only the step they stand in, so the steps queued after it still run
        // and Escape still closes the editor.
        ASSERT_EQ(manager.m_highlightItems.GetCount(), 2);
        const CVzFormulaItem* pRange = manager.m_highlightItems.GetHead();
        const CVzFormulaItem* pCell = manager.m_highlightItems.GetTail();
        // The rectangle holds column and row indices with the right and bottom ones included:
        // A1:B3 is 0, 0, 1, 2, and the single cell C5 has equal edges. Width and Height are
        // therefore one less than the number of columns and rows.
        EXPECT_EQ(pRange->m_cellRect, CRect(0, 0, 1, 2));
        EXPECT_EQ(pCell->m_cellRect, CRect(2, 4, 2, 4));
        // Colours are handed out in the order the references stand in the text, one for each
        // reference, so the range as a whole takes a single colour.
        EXPECT_EQ(COLORREF(pRange->m_nColor), manager.m_palette[0]);
        EXPECT_EQ(COLORREF(pCell->m_nColor), manager.m_palette[1]);
        // In the typed text the equals sign is character 0, the function name starts at 1, A1 at 5
        // and C5 at 12.
        EXPECT_EQ(CharColor(5), manager.m_palette[0]) << "A1 of the range";
        EXPECT_EQ(CharColor(12), manager.m_palette[1]) << "C5";
        EXPECT_EQ(CharColor(1), ::GetSysColor(COLOR_WINDOWTEXT)) << "the function name keeps the text colour";
        WritePicture("editing_highlighted_references");
        // The outline is painted over the referenced cells: the top edge of B1 in the first colour.
        WindowTest::CCapture capture;
        ASSERT_TRUE(WindowTest::CaptureWindow(Grid().m_hWnd, capture, TRUE));
        CRect rcB1;
        Grid().GetCellRects(1, 0, 0, 0, &rcB1);
        // One pixel below the cell's top edge, halfway across, lies on the outline. B1 is inside
        // the range but is not its first cell, so this also shows that the outline runs round the
        // whole range.
        EXPECT_EQ(capture.Pixel(rcB1.CenterPoint().x, rcB1.top + 1), manager.m_palette[0]);
    });
    Step([] { PostKey(VK_ESCAPE); });
    Run();
    EXPECT_EQ(Manager().m_highlightItems.GetCount(), 0) << "closing the editor drops the highlights";
}

TEST_F(FormulaGridEditing, TheNameListFiltersAsTheUserTypesAndTabTakesTheName)
{
    DoubleClick(1, 1);
    // The names are matched without regard to case: the small letters su find the two names in
    // capitals.
    Step([] { PostChars(L"=su"); });
    Step([&] {
        ASSERT_TRUE(FormulaEditor()->IsFunctionListVisible());
        CVzFormulaInplaceListBox* pList = FormulaEditor()->GetFunctionList(false);
        ASSERT_NE(pList, nullptr);
        EXPECT_EQ(pList->GetShownName(0), L"SUBSTITUTE");
        EXPECT_EQ(pList->GetShownName(1), L"SUM");
        EXPECT_EQ(pList->GetShownCount(), 2);
        WritePicture("function_list", true);
    });
    Step([] { PostKey(VK_TAB); });
    Step([&] {
        // Tab takes the focused row, here the first one, replaces the typed letters by the full
        // name and opens the parenthesis for the arguments.
        EXPECT_EQ(EditorText(), L"=SUBSTITUTE(");
        EXPECT_FALSE(FormulaEditor()->IsFunctionListVisible());
        PostKey(VK_ESCAPE);
    });
    Run();

    // A name typed in full needs no list.
    DoubleClick(1, 3);
    // SUM is the only function beginning with these letters, so there is nothing left to choose.
    Step([] { PostChars(L"=sum"); });
    Step([&] {
        EXPECT_FALSE(FormulaEditor()->IsFunctionListVisible());
        PostKey(VK_ESCAPE);
    });
    Run();

    // Before an opening parenthesis Tab adds none.
    DoubleClick(1, 2);
    Step([] { PostChars(L"=(A1)"); });
    // The caret goes between the equals sign and the parenthesis, so typing SUB makes =SUB(A1).
    // The parenthesis already there serves the inserted name.
    Step([&] { FormulaEditor()->SendMessage(EM_SETSEL, 1, 1); });
    Step([] { PostChars(L"SUB"); });
    Step([] { PostKey(VK_TAB); });
    Step([&] {
        EXPECT_EQ(EditorText(), L"=SUBSTITUTE(A1)");
        PostKey(VK_ESCAPE);
    });
    Run();
}

TEST_F(FormulaGridEditing, TheNameListIsAOneColumnGridFilteredByItsHiddenHeadersFilterCell)
{
    // The rectangle includes its last row, so the name stands for A5 to A7. It adds a third entry
    // beginning with SU to the two functions.
    GridRangeSet supply(CRect(0, 4, 0, 6));
    ASSERT_TRUE(Manager().SetRangeName(L"SUPPLY", &supply, true));
    DoubleClick(1, 1);
    Step([] { PostChars(L"=su"); });
    Step([&] {
        CVzFormulaInplaceListBox* pList = FormulaEditor()->GetFunctionList(false);
        ASSERT_NE(pList, nullptr);
        // The mask takes in WS_BORDER but the expected value leaves it out, so the comparison
        // fails if the window has a system border.
        EXPECT_EQ(pList->GetStyle() & (WS_POPUP | WS_BORDER | WS_CLIPSIBLINGS | WS_CLIPCHILDREN),
                  DWORD(WS_POPUP | WS_CLIPSIBLINGS | WS_CLIPCHILDREN))
            << "the list frames itself";
        EXPECT_TRUE(pList->GetExStyle() & WS_EX_TOPMOST);
        EXPECT_EQ(pList->GetColumnCount(), 1);
        EXPECT_EQ(pList->GetOuterRowCountTop(), 1);
        EXPECT_EQ(pList->GetOuterRowHeight(true, 0, false), 0) << "the header row is hidden";
        auto* pFilter = dynamic_cast<CVzGridCellHeaderFilter*>(pList->GetCell(0, 0, 0, -1));
        ASSERT_NE(pFilter, nullptr);
        // The condition holds the typed letters in capitals.
        EXPECT_EQ(pFilter->GetCondition(CVzGridCellHeaderFilter::kBeginsWith), L"SU");
        ULONGLONG nWeight = 0;
        ASSERT_TRUE(pFilter->GetData64(nWeight));
        double dWeight = 0;
        // The cell's 64 bits are the bit pattern of a double, so they are copied. A cast would
        // convert the integer's value and give a huge number instead of 1.0.
        std::memcpy(&dWeight, &nWeight, sizeof(dWeight));
        EXPECT_EQ(dWeight, 1.0) << "the one column takes the whole width";
        // Every name stays in the list; the filter only hides the rows.
        const int nFunctions = Manager().GetFunctionSet().GetCount(-1);
        // The row count leaves out hidden rows: it is 3 under the filter and rises to all
        // functions plus the one range name once every row is shown.
        EXPECT_EQ(pList->GetRowCount(), 3);
        pList->ShowAllRows(false);
        EXPECT_EQ(pList->GetRowCount(), nFunctions + 1);
        EXPECT_EQ(pList->GetShownName(0), L"ABS") << "sorted by name";
        // Applying the column's filter again hides the same rows as before, so the condition
        // survived showing them all.
        pList->ApplyRowFilters(0, true, false);
        EXPECT_EQ(pList->GetShownCount(), 3);
        // A black border of one pixel round the rows.
        WindowTest::CCapture capture;
        ASSERT_TRUE(WindowTest::CaptureScreen(pList->m_hWnd, capture));
        CRect rcWindow;
        pList->GetWindowRect(rcWindow);
        // One point in the middle of the top edge and one in the middle of the right edge stand
        // for the whole frame.
        EXPECT_EQ(capture.Pixel(rcWindow.Width() / 2, 0), RGB(0, 0, 0));
        EXPECT_EQ(capture.Pixel(rcWindow.Width() - 1, rcWindow.Height() / 2), RGB(0, 0, 0));
        CRect rcClient;
        pList->GetClientRect(rcClient);
        // One pixel of frame on each side makes the client area two pixels smaller in both
        // directions.
        EXPECT_EQ(rcClient.Size(), rcWindow.Size() - CSize(2, 2));
        PostKey(VK_ESCAPE);
    });
    Run();
}

// Two long range names that differ only at their ends would read the same in a clipped list, and Tab
// would insert one of them unseen: the list is as wide as its longest name needs.
TEST_F(FormulaGridEditing, TheNameListWidensSoThatALongNameIsReadWhole)
{
    const wchar_t* const kLongName = L"SUPPLY_COSTS_OF_THE_NORTHERN_REGION";
    GridRangeSet supply(CRect(0, 4, 0, 6));
    ASSERT_TRUE(Manager().SetRangeName(kLongName, &supply, true));
    DoubleClick(1, 1);
    // The underscore rules out every function name, so the long range name is the first row.
    Step([] { PostChars(L"=supply_"); });
    Step([&] {
        CVzFormulaInplaceListBox* pList = FormulaEditor()->GetFunctionList(false);
        ASSERT_TRUE(pList && pList->IsWindowVisible());
        ASSERT_EQ(pList->GetShownName(0), kLongName);
        CClientDC dc(pList);
        // The text is measured in the font the list draws its items with, since the device context
        // starts with another one. The old font is selected back before the context is released.
        CFont* pOld = dc.SelectObject(CFont::FromHandle(pList->GetItemFont()));
        const int nTextWidth = dc.GetTextExtent(kLongName).cx;
        dc.SelectObject(pOld);
        CRect rcClient;
        pList->GetClientRect(rcClient);
        EXPECT_GT(rcClient.Width(), nTextWidth + 16) << "room for the name beside its icon";
        PostKey(VK_ESCAPE);
    });
    Run();
}

TEST_F(FormulaGridEditing, NameListRowsShowTheirIconsAndTheFocusedFunctionItsDescription)
{
    GridRangeSet supply(CRect(0, 4, 0, 6));
    ASSERT_TRUE(Manager().SetRangeName(L"SUPPLY", &supply, true));
    CString strDescription;
    // The expected text is read from the function itself, so the test does not depend on its
    // wording. It must not be empty, or the tip could match without showing anything.
    Manager().GetFunctionSet().Lookup(_T("SUBSTITUTE"))->GetDescription(0, strDescription);
    strDescription.Trim();
    ASSERT_FALSE(strDescription.IsEmpty());
    // Declared outside the steps because several of them share it; the first step that finds the
    // list fills it in, and the later ones use it while the same editor is open.
    CVzFormulaInplaceListBox* pList = nullptr;
    DoubleClick(1, 1);
    Step([] { PostChars(L"=su"); });
    // The list posts itself its tip's update when it shows.
    Step([] {});
    Step([&] {
        pList = FormulaEditor()->GetFunctionList(false);
        ASSERT_NE(pList, nullptr);
        ASSERT_EQ(pList->GetShownCount(), 3);
        EXPECT_EQ(pList->GetShownName(2), L"SUPPLY");
        // Rows 0 and 1 are the functions SUBSTITUTE and SUM with icon 0; row 2 is the named range
        // with icon 1.
        for (const auto& [nRow, nIcon] : {std::pair{0, 0}, std::pair{1, 0}, std::pair{2, 1}}) {
            CVzGridCell* pCell = pList->GetCell(0, nRow);
            ASSERT_NE(pCell, nullptr);
            EXPECT_EQ(pCell->GetIconIndex(), nIcon) << nRow;
            EXPECT_NE(pCell->GetIcon(), nullptr) << "the icon is drawn into the program, row " << nRow;
        }
        const CVzPopupMenuTipWnd& tip = pList->GetDescriptionTip();
        ASSERT_TRUE(tip.GetSafeHwnd() && tip.IsWindowVisible()) << "SUBSTITUTE is focused";
        EXPECT_EQ(tip.GetText(), strDescription);
        CRect rcList, rcTip;
        pList->GetWindowRect(rcList);
        tip.GetWindowRect(rcTip);
        // The tip may overlap the list's right edge by one pixel but no more.
        EXPECT_GT(rcTip.left, rcList.right - 2) << "the tip lies beside the list";
        WritePicture("function_list_description", true);
    });
    // Two steps down lead from SUBSTITUTE over SUM to SUPPLY. The empty step after them gives the
    // tip's posted update a turn before the next check.
    Step([] { PostKey(VK_DOWN); });
    Step([] { PostKey(VK_DOWN); });
    Step([] {});
    Step([&] {
        EXPECT_EQ(pList->GetFocusedName(), L"SUPPLY");
        EXPECT_FALSE(pList->GetDescriptionTip().IsWindowVisible()) << "a named range has no description";
    });
    // Back on SUM the tip has to appear again with a new text, which shows that it is refreshed
    // and not merely shown once more.
    Step([] { PostKey(VK_UP); });
    Step([] {});
    Step([&] {
        EXPECT_TRUE(pList->GetDescriptionTip().IsWindowVisible());
        EXPECT_NE(pList->GetDescriptionTip().GetText(), strDescription) << "SUM's own description";
    });
    // The arrow keys moved the focus in the list, so Tab takes SUM and no longer the first row.
    Step([] { PostKey(VK_TAB); });
    Step([&] {
        EXPECT_EQ(EditorText(), L"=SUM(");
        EXPECT_FALSE(pList->GetDescriptionTip().IsWindowVisible()) << "hidden with the list";
        PostKey(VK_ESCAPE);
    });
    Run();
}

TEST_F(FormulaGridEditing, TheWholeTextIsProtectedSoEveryChangeIsReportedAllowedAndRecorded)
{
    DoubleClick(1, 1);
    Step([] { PostChars(L"=A1+B2"); });
    Step([&] {
        CVzFormulaInplaceEdit* pEditor = FormulaEditor();
        CHARFORMATW format{};
        format.cbSize = sizeof(format);
        pEditor->SendMessage(EM_SETSEL, 0, -1);
        pEditor->SendMessage(EM_GETCHARFORMAT, SCF_SELECTION, LPARAM(&format));
        // The mask bit is needed besides the effect: it tells that the attribute is the same over
        // the whole selection. The effect alone could come from a part of the text.
        EXPECT_TRUE((format.dwMask & CFM_PROTECTED) && (format.dwEffects & CFE_PROTECTED)) << "typed text too";
        PARAFORMAT tabs{};
        tabs.cbSize = sizeof(tabs);
        pEditor->SendMessage(EM_GETPARAFORMAT, 0, LPARAM(&tabs));
        ASSERT_TRUE(tabs.dwMask & PFM_TABSTOPS);
        EXPECT_EQ(tabs.cTabCount, 32) << "a tab stop every fifth of an inch";
        // Paragraph measures are in twips, 1440 to the inch. A fifth of an inch is 288, and the
        // 32nd stop is at 32 * 288 = 9216.
        EXPECT_EQ(tabs.rgxTabs[0], 288);
        EXPECT_EQ(tabs.rgxTabs[31], 9216);
        EXPECT_EQ(Manager().m_highlightItems.GetCount(), 2) << "each change rebuilt the highlighting";
        // The report a rich edit sends its parent before it changes protected text: the editor allows
        // the change and records its range, except for a change of the character format.
        ENPROTECTED report{};
        // The notification is built by hand and sent to the grid, which is the editor's parent, so
        // the way from the parent back to the editor is tested too. A result of 0 permits the
        // change.
        report.nmhdr.hwndFrom = Editor();
        report.nmhdr.idFrom = UINT_PTR(pEditor->GetDlgCtrlID());
        report.nmhdr.code = EN_PROTECTED;
        report.msg = WM_KEYDOWN;
        report.chrg = {1, 3};
        EXPECT_EQ(Grid().SendMessage(WM_NOTIFY, report.nmhdr.idFrom, LPARAM(&report)), 0) << "allowed";
        EXPECT_EQ(pEditor->GetProtectedChange(), CPoint(1, 3));
        // Colouring the references is a format change on the same protected text. If it were
        // recorded, its range would replace that of the last real edit.
        report.msg = EM_SETCHARFORMAT;
        report.chrg = {0, 6};
        EXPECT_EQ(Grid().SendMessage(WM_NOTIFY, report.nmhdr.idFrom, LPARAM(&report)), 0);
        EXPECT_EQ(pEditor->GetProtectedChange(), CPoint(1, 3)) << "a format change is not recorded";
        // Selects A1, the characters 1 and 2, for the Delete key in the next step.
        pEditor->SendMessage(EM_SETSEL, 1, 3);
    });
    Step([] { PostKey(VK_DELETE); });
    Step([&] {
        // With A1 gone, only B2 is left to highlight.
        EXPECT_EQ(EditorText(), L"=+B2");
        EXPECT_EQ(Manager().m_highlightItems.GetCount(), 1);
        PostKey(VK_ESCAPE);
    });
    Run();
}

TEST_F(FormulaGridEditing, TheParameterTipFollowsTheArgumentOfTheCaret)
{
    DoubleClick(1, 1);
    // The call is still open and the caret stands behind A1, in its first argument.
    Step([] { PostChars(L"=MID(A1"); });
    Step([&] {
        CVzFormulaInplaceTipWnd* pTip = FormulaEditor()->GetParameterTip();
        ASSERT_NE(pTip, nullptr);
        EXPECT_TRUE(pTip->IsWindowVisible());
        EXPECT_EQ(pTip->GetTipText(), L"MID( text, start_num, num_chars )");
        // The point serves as a pair: x is the first bold character and y the one after the last.
        // For the first parameter this is 5 to 9, so the length is y - x.
        const CPoint bold = pTip->GetBoldRange();
        EXPECT_EQ(pTip->GetTipText().Mid(bold.x, bold.y - bold.x), L"text");
        // The text window stands a pixel inside the tip's frame.
        CRect rcTip, rcText;
        pTip->GetWindowRect(rcTip);
        ASSERT_TRUE(::GetWindowRect(pTip->GetTextWindow(), rcText));
        EXPECT_EQ(rcText.TopLeft(), rcTip.TopLeft() + CPoint(1, 1));
        WritePicture("parameter_tip", true);
    });
    // The comma carries the caret into the second argument, and the bold range moves along while
    // the tip stays the same.
    Step([] { PostChars(L",2"); });
    Step([&] {
        CVzFormulaInplaceTipWnd* pTip = FormulaEditor()->GetParameterTip();
        const CPoint bold = pTip->GetBoldRange();
        EXPECT_EQ(pTip->GetTipText().Mid(bold.x, bold.y - bold.x), L"start_num");
    });
    // The closing parenthesis ends the call. The tip's window still exists afterwards and is only
    // hidden, which is why its pointer can be used in the next check.
    Step([] { PostChars(L",3)+1"); });
    Step([&] { EXPECT_FALSE(FormulaEditor()->GetParameterTip()->IsWindowVisible()) << "outside the call"; });
    Step([] { PostKey(VK_ESCAPE); });
    Run();
}

TEST_F(FormulaGridEditing, ARichEditThatCannotBeMadeLeavesThePlainEditor)
{
    // Every rich edit window of this thread is refused at creation.
    static HHOOK s_hHook = nullptr;
    // The hook handle is static because a hook procedure must be a lambda without captures, and
    // such a lambda can still reach a static variable. The hook covers this thread alone.
    s_hHook = ::SetWindowsHookExW(
        WH_CBT,
        [](int nCode, WPARAM wParam, LPARAM lParam) -> LRESULT {
            // At this code wParam is the window being created, and a result other than 0 makes its
            // creation fail. Windows of other classes go on to the next hook.
            if (nCode == HCBT_CREATEWND) {
                wchar_t szClass[32] = {};
                ::GetClassNameW(reinterpret_cast<HWND>(wParam), szClass, 32);
                if (::lstrcmpiW(szClass, L"RICHEDIT") == 0)
                    return 1;
            }
            return ::CallNextHookEx(s_hHook, nCode, wParam, lParam);
        },
        nullptr, ::GetCurrentThreadId());
    ASSERT_NE(s_hHook, nullptr);
    bool bPlain = false;
    DoubleClick(2, 0);
    Step([&] {
        CVzFormulaInplaceEdit* pEditor = FormulaEditor();
        // A failure here leaves only this step, so Run still returns and the hook is still removed
        // after it.
        ASSERT_NE(pEditor, nullptr) << "no editor opened";
        // The answer is kept in a variable because the editor is gone by the time Run returns.
        bPlain = !pEditor->IsRichEdit();
        PostChars(L"=1+2");
    });
    Step([] { PostKey(VK_RETURN); });
    Run();
    ::UnhookWindowsHookEx(s_hHook);
    EXPECT_TRUE(bPlain) << "the editor is the plain edit";
    // The plain editor must store and compute a typed formula just as the rich one does.
    EXPECT_EQ(FormulaText(2, 0), L"=1+2");
    EXPECT_EQ(Number(2, 0), 3.0);
}

TEST_F(FormulaGridEditing, ClickingACellInsertsItsReference)
{
    DoubleClick(3, 0);
    Step([] { PostChars(L"=A1"); });
    Step([&] {
        // The press and the release are posted together and handled before the next step looks at
        // the text.
        PostMouse(WM_LBUTTONDOWN, CellCenter(1, 1), MK_LBUTTON);
        PostMouse(WM_LBUTTONUP, CellCenter(1, 1));
    });
    Step([&] {
        EXPECT_EQ(EditorText(), L"=A1 B2") << "a space separates the two references";
        EXPECT_TRUE(FormulaEditor()->IsPointMode());
        // A click in point mode changes the reference just pointed at.
        PostMouse(WM_LBUTTONDOWN, CellCenter(2, 2), MK_LBUTTON);
        PostMouse(WM_LBUTTONUP, CellCenter(2, 2));
    });
    Step([&] {
        // Only the pointed reference B2 gives way to C3; the typed A1 stays.
        EXPECT_EQ(EditorText(), L"=A1 C3");
        PostKey(VK_ESCAPE);
    });
    Run();

    // A text that is no formula takes no reference: the click ends the edit.
    DoubleClick(3, 1);
    // Without a leading equals sign the editor takes no references, so the click works as on any
    // other cell.
    Step([] { PostChars(L"abc"); });
    Step([&] {
        PostMouse(WM_LBUTTONDOWN, CellCenter(1, 1), MK_LBUTTON);
        PostMouse(WM_LBUTTONUP, CellCenter(1, 1));
    });
    Run();
    EXPECT_EQ(Editor(), nullptr);
    // The click stored the text, unlike Escape, which would have dropped it.
    EXPECT_EQ(CellText(3, 1), L"abc");
}

TEST_F(FormulaGridEditing, ArrowKeysMoveAndResizeThePointedReference)
{
    DoubleClick(4, 4);
    Step([] { PostChars(L"="); });
    Step([&] {
        // Right after the equals sign a click inserts the reference with no space before it.
        PostMouse(WM_LBUTTONDOWN, CellCenter(0, 0), MK_LBUTTON);
        PostMouse(WM_LBUTTONUP, CellCenter(0, 0));
    });
    Step([&] {
        EXPECT_EQ(EditorText(), L"=A1");
        // The second argument of PostKey stands for Shift and the third for Ctrl.
        PostKey(VK_RIGHT, false, true);
    });
    Step([&] {
        EXPECT_EQ(EditorText(), L"=B1") << "Ctrl moves the reference";
        PostKey(VK_RIGHT, true, false);
    });
    Step([&] {
        // The top-left corner stays at B1 while the other moves to C1, so the single cell becomes
        // a range.
        EXPECT_EQ(EditorText(), L"=B1:C1") << "Shift moves the bottom-right corner";
        WritePicture("point_mode");
        PostKey(VK_RIGHT);
    });
    Step([&] {
        // The next cell is counted from the moved corner: one to the right of C1 is D1, not C1
        // itself.
        EXPECT_EQ(EditorText(), L"=D1") << "an arrow alone collapses to the next cell";
        PostKey(VK_RETURN);
    });
    Run();
    EXPECT_EQ(FormulaText(4, 4), L"=D1");
}

TEST_F(FormulaGridEditing, DraggingACornerHandleResizesTheReference)
{
    DoubleClick(4, 6);
    Step([] { PostChars(L"=SUM(A1:B2)"); });
    Step([&] {
        CRect rcB2;
        Grid().GetCellRects(1, 1, 0, 0, &rcB2);
        // Two pixels inside the lower right corner of B2, the last cell of the range, is where the
        // handle is gripped.
        const CPoint corner(rcB2.right - 2, rcB2.bottom - 2);
        // The pointer first arrives without a button, as a real mouse would, then presses, moves
        // with the button held and lets go.
        PostMouse(WM_MOUSEMOVE, corner);
        PostMouse(WM_LBUTTONDOWN, corner, MK_LBUTTON);
        PostMouse(WM_MOUSEMOVE, CellCenter(3, 3), MK_LBUTTON);
        PostMouse(WM_LBUTTONUP, CellCenter(3, 3));
    });
    Step([&] {
        // The corner opposite the handle stays at A1, and the dragged one ends in D4, the cell
        // under the pointer.
        EXPECT_EQ(EditorText(), L"=SUM(A1:D4)");
        PostKey(VK_ESCAPE);
    });
    Run();
}

TEST_F(FormulaGridEditing, RealKeysAndClicksTypeAndPointLikeAUser)
{
    SetNumber(0, 0, 3);
    SetNumber(1, 0, 4);
    Grid().SetFocusCell(nullptr, CPoint(2, 0), false, false, true, true);
    // Real input goes to the foreground window, so without this the keys would reach some other
    // program.
    ASSERT_TRUE(WindowTest::Activate(m_hParent)) << "the sheet's parent did not become the foreground window";
    Grid().SetFocus();
    // The point is taken by value, so converting it to screen coordinates leaves the caller's
    // point alone.
    const auto Screen = [&](CPoint pt) {
        Grid().ClientToScreen(&pt);
        return pt;
    };
    // The first key starts editing on the focused cell; the steps after it run inside the editing loop.
    // That step does not return while editing runs: it arms the next one itself.
    Step([&] {
        // The timer must be set before the keys are sent, because the key that opens the editor
        // keeps this step from returning.
        Grid().SetTimer(CTestFormulaGrid::kStepTimer, 200, nullptr);
        WindowTest::SendKeys({{VK_OEM_PLUS, true}, {VK_OEM_PLUS, false}});
    });
    Step([] {
        // The letter is sent without Shift and stays small. The test needs a keyboard layout where
        // the plus key gives an equals sign alone and a plus sign with Shift.
        WindowTest::SendKeys({{'A', true}, {'A', false}, {'1', true}, {'1', false}, {VK_SHIFT, true},
                              {VK_OEM_PLUS, true}, {VK_OEM_PLUS, false}, {VK_SHIFT, false}});
    });
    Step([&] {
        EXPECT_EQ(EditorText(), L"=a1+");
        WindowTest::QueueMouse(Screen(CellCenter(1, 0)), MOUSEEVENTF_LEFTDOWN);
        WindowTest::QueueMouse(Screen(CellCenter(1, 0)), MOUSEEVENTF_LEFTUP);
    });
    Step([&] {
        // The pointed reference is written in capitals, while the typed one keeps its small
        // letter.
        EXPECT_EQ(EditorText(), L"=a1+B1");
        WritePicture("real_input_pointing");
        WindowTest::SendKeys({{VK_RETURN, true}, {VK_RETURN, false}});
    });
    Step([] {});
    RunWithRealInput();
    EXPECT_EQ(FormulaText(2, 0), L"=a1+B1");
    // A1 is 3 and B1 is 4, so the small a1 was read as the same cell.
    EXPECT_EQ(Number(2, 0), 7.0);
}

TEST_F(FormulaGridEditing, RealTypingShowsTheParameterTipInTheThemesTipFont)
{
    Grid().SetFocusCell(nullptr, CPoint(1, 1), false, false, true, true);
    ASSERT_TRUE(WindowTest::Activate(m_hParent)) << "the sheet's parent did not become the foreground window";
    Grid().SetFocus();
    const auto Tip = [&]() -> CVzFormulaInplaceTipWnd* {
        // The waiting conditions call this before the editor or the tip exists, so both may be
        // null here.
        CVzFormulaInplaceEdit* pEditor = FormulaEditor();
        return pEditor ? pEditor->GetParameterTip() : nullptr;
    };
    const auto BoldText = [&]() {
        CVzFormulaInplaceTipWnd* pTip = Tip();
        const CPoint bold = pTip ? pTip->GetBoldRange() : CPoint(0, 0);
        // A tip that is absent or hidden gives an empty text, which equals no parameter name, so
        // the waiting goes on.
        return pTip && pTip->IsWindowVisible() ? pTip->GetTipText().Mid(bold.x, bold.y - bold.x) : CString();
    };
    // The character format the tip's rich edit shows for the range.
    const auto ShownFormat = [](HWND hWndText, int nStart, int nEnd) {
        // Only a selection can be asked for its format, so the range is selected for the question
        // and the selection is then taken back to the start, which keeps the picture and the pixel
        // checks free of it.
        CHARFORMATW format{};
        format.cbSize = sizeof(format);
        ::SendMessage(hWndText, EM_SETSEL, nStart, nEnd);
        ::SendMessage(hWndText, EM_GETCHARFORMAT, SCF_SELECTION, LPARAM(&format));
        ::SendMessage(hWndText, EM_SETSEL, 0, 0);
        return format;
    };
    // The typed "=" starts editing; the steps after it run inside the editing loop.
    Step([&] {
        Grid().SetTimer(CTestFormulaGrid::kStepTimer, 200, nullptr);
        WindowTest::SendKeys({{VK_OEM_PLUS, true}, {VK_OEM_PLUS, false}});
    });
    Step([] {
        // The 9 key with Shift types the opening parenthesis on the layout this test needs.
        WindowTest::SendKeys({{'M', true}, {'M', false}, {'I', true}, {'I', false}, {'D', true}, {'D', false},
                              {VK_SHIFT, true}, {'9', true}, {'9', false}, {VK_SHIFT, false}, {'A', true},
                              {'A', false}, {'1', true}, {'1', false}});
    });
    // Real keys arrive in their own time, so this step waits for the state it needs instead of
    // relying on a fixed delay.
    StepWhen([&] { return BoldText() == L"text"; }, "the tip of MID with its first parameter in bold", [&] {
        CVzFormulaInplaceTipWnd* pTip = Tip();
        ASSERT_NE(pTip, nullptr);
        EXPECT_EQ(pTip->GetTipText(), L"MID( text, start_num, num_chars )");
        const HWND hWndText = pTip->GetTextWindow();
        ASSERT_NE(hWndText, nullptr);
        CString strShown;
        // Compares what the text window really shows with the text the tip keeps.
        CWnd::FromHandle(hWndText)->GetWindowText(strShown);
        EXPECT_EQ(strShown, pTip->GetTipText());
        CVzPaintManager* pPM = ::GetPaintManager();
        ASSERT_NE(pPM, nullptr);
        // A theme may have no tip font of its own; the normal font is then the one to expect.
        CFont* pThemeFont = pPM->GetTipWindowFont(pTip);
        LOGFONT lf{};
        (pThemeFont ? pThemeFont : &pPM->fontNormal)->GetLogFont(&lf);
        // The characters 0 to 2 are the function name MID, which must be plain while a parameter
        // is bold.
        const CHARFORMATW plain = ShownFormat(hWndText, 0, 3);
        EXPECT_STREQ(plain.szFaceName, lf.lfFaceName) << "the theme's tip face";
        EXPECT_EQ(plain.yHeight, CVzFormulaInplaceTipWnd::kTextTwips);
        EXPECT_FALSE(plain.dwEffects & CFE_BOLD) << "the name while the caret is in the first argument";
        EXPECT_EQ(plain.crTextColor, ::GetSysColor(COLOR_WINDOWTEXT)) << "readable, not the grey of disabled text";
        const CPoint bold = pTip->GetBoldRange();
        EXPECT_TRUE(ShownFormat(hWndText, bold.x, bold.y).dwEffects & CFE_BOLD);
        // Below the editor, on the window colour.
        CRect rcEditor, rcTip, rcText;
        ::GetWindowRect(Editor(), rcEditor);
        pTip->GetWindowRect(rcTip);
        ::GetWindowRect(hWndText, rcText);
        // The tip is aligned with the editor's left edge and starts at its bottom edge or lower,
        // so it does not cover the typed text.
        EXPECT_EQ(rcTip.left, rcEditor.left);
        EXPECT_GE(rcTip.top, rcEditor.bottom);
        WritePicture("parameter_tip_typed", true);
        WindowTest::CCapture capture;
        ASSERT_TRUE(WindowTest::CaptureScreenRect(rcText, capture));
        // This point close to the upper right corner lies beside the text, so it shows the
        // background colour.
        EXPECT_EQ(capture.Pixel(rcText.Width() - 2, 1), ::GetSysColor(COLOR_WINDOW));
        // The comma and the 2 bring the caret into the second argument, which the next step waits
        // for.
        WindowTest::SendKeys({{VK_OEM_COMMA, true}, {VK_OEM_COMMA, false}, {'2', true}, {'2', false}});
    });
    StepWhen([&] { return BoldText() == L"start_num"; }, "the second parameter in bold in the second argument",
             [] { WindowTest::SendKeys({{VK_ESCAPE, true}, {VK_ESCAPE, false}}); });
    Step([] {});
    RunWithRealInput();
    EXPECT_EQ(Editor(), nullptr) << "Escape ended the edit";
}

TEST_F(FormulaGridEditing, CutAndDeletedCellsAndTheFormulasReadingThemStayEditable)
{
    const struct
    {
        DWORD dwOperation;
        const char* pszName;
    } operations[] = {{CVzGridBaseWnd::kEditCut, "cut"}, {CVzGridBaseWnd::kEditClear, "delete"}};
    // The two operations are added to those the grid already permits, so the calls below are not
    // turned away.
    Grid().SetEditOperationsMask(Grid().GetEditOperationsMask() | CVzGridBaseWnd::kEditCut |
                                 CVzGridBaseWnd::kEditClear);
    for (const auto& operation : operations) {
        SCOPED_TRACE(operation.pszName);
        // The value and the formula are set anew in each round, because the round before emptied
        // A1.
        SetNumber(0, 0, 7);
        ASSERT_TRUE(Grid().SetFormula(1, 0, L"=A1", true, true, false));
        ASSERT_EQ(Number(1, 0), 7.0);
        // The selection is reduced to A1 alone, so the operation cannot touch the formula in B1.
        Grid().ClearSelection(false, false);
        Grid().AddToSelection(CRect(0, 0, 0, 0), true, false, false);
        Grid().SetFocusCell(nullptr, CPoint(0, 0), false, false, false, true);
        ASSERT_TRUE(Grid().DoEditOperation(operation.dwOperation, nullptr, true));
        // B1 showed 7 before, so the 0 proves that it was recomputed when A1 was emptied.
        EXPECT_EQ(Number(1, 0), 0.0) << "the formula reads the emptied cell";

        // Column 0 is the emptied cell and column 1 the formula reading it.
        for (const int nColumn : {0, 1}) {
            DoubleClick(nColumn, 0);
            Step([&, nColumn] {
                EXPECT_NE(Editor(), nullptr) << "no editor on column " << nColumn;
                // The emptied cell opens with 0, and the formula cell opens with its formula, not
                // with its value.
                EXPECT_EQ(EditorText(), nColumn == 0 ? L"0" : L"=A1");
                PostKey(VK_ESCAPE);
            });
            Run();
        }
        EXPECT_EQ(Editor(), nullptr);
    }
}
