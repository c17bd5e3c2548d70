// Scripted in-place edit sessions: how editing starts (double click, press on the focused cell,
// typing, Enter), how it ends (Enter, Escape), refused keystrokes, read-only cells, leaving by arrow,
// the editing loop's own shortcuts, the editor's geometry and a picture of an open editor.
#include "tests/toolkit/grid/provider/ProviderGridFixture.h"

#include "tests/support/WindowTestHarness.h"
#include "tests/toolkit/grid/support/MenuBesideWindow.h"
#include "toolkit/grid/cells/model/VzGridCellEx.h"
#include "toolkit/menus/model/VzPopupMenuWnd.h"

namespace {

// DoubleClick and EditCellAt come back once the edit is over, so whatever has to be seen or typed
// while an editor is open must be queued with Script before the call that starts it. What the edit
// left behind is checked after that call. Steps run in the order they were queued, and one queue
// can span several editors when the edit moves from cell to cell.
class GridInplaceEdit : public ProviderGridFixture
{
protected:
    // The running editor: the focused window while the grid edits.
    HWND Editor() { return Grid().GetActiveEditorWindow(); }
    // Asks for the active editor on each call, so a step that runs after the edit has moved on
    // reads the new cell's editor.
    std::wstring EditorText() { return WindowText(Editor()); }
    // Packs the selection into a point: x is its start and y its end, so (0, 4) is all of "r2c1"
    // selected and equal values mean a bare caret.
    CPoint EditorSelection()
    {
        // EM_GETSEL writes through DWORD pointers; both values stay 0 if there is no editor to
        // answer.
        DWORD dwStart = 0, dwEnd = 0;
        ::SendMessage(Editor(), EM_GETSEL, WPARAM(&dwStart), LPARAM(&dwEnd));
        return CPoint(int(dwStart), int(dwEnd));
    }
    void TearDown() override
    {
        // Fails a test whose own checks all passed but whose editing had to be cancelled.
        EXPECT_EQ(CScriptedCell::g_nCancels, 0) << "an editing loop outlived its script";
        ProviderGridFixture::TearDown();
    }
};

TEST_F(GridInplaceEdit, DoubleClickEditsTheCellAndEnterApplies)
{
    CTestProviderGrid& grid = MakeGrid();
    bool bStepRan = false;
    // Points name the column first and the row second, while the cell texts name the row first:
    // CPoint(1, 2) is the cell that reads "r2c1".
    Script([&] {
        // The checks in a step count for nothing if the step is not run, so the flag is tested
        // after the double click.
        bStepRan = true;
        EXPECT_EQ(grid.GetEditedCellPosition(), CPoint(1, 2));
        EXPECT_EQ(FocusWindow(), Editor());
        EXPECT_EQ(EditorText(), _T("r2c1"));
        EXPECT_EQ(EditorSelection(), CPoint(0, 4)) << "the whole text starts selected";
        // Typing replaces the selected text, which is why the cell ends as "new" and not as
        // "r2c1new".
        PostChars(_T("new"));
        PostKey(VK_RETURN);
    });
    DoubleClick(CellCenter(1, 2));
    EXPECT_TRUE(bStepRan);
    EXPECT_EQ(Text(1, 2), _T("new"));
    // The exit key can still be read after the editor is gone, whereas the edited position falls
    // back to (-1, -1).
    EXPECT_EQ(grid.GetEditorExitKey(), UINT(VK_RETURN));
    EXPECT_EQ(grid.GetActiveEditorWindow(), nullptr);
    EXPECT_EQ(grid.GetEditedCellPosition(), CPoint(-1, -1));
    EXPECT_EQ(FocusWindow(), grid.m_hWnd);
    EXPECT_EQ(CVzGridWnd::stat_GetEditedCell(), nullptr);
}

// An open toolkit menu would take the editor's keys: it closes before the editor opens.
TEST_F(GridInplaceEdit, AnOpenMenuClosesBeforeTheEditorOpens)
{
    CTestProviderGrid& grid = MakeGrid();
    // A fatal failure inside the helper would return from the helper alone; this macro stops the
    // test as well.
    ASSERT_NO_FATAL_FAILURE(OpenMenuBesideWindow(m_hParent));
    bool bStepRan = false;
    Script([&] {
        bStepRan = true;
        EXPECT_FALSE(CVzPopupMenuWnd::stat_IsTopMenuOpen());
        EXPECT_EQ(FocusWindow(), Editor());
        // If the check above failed and a menu is still open, it would swallow the Escape and
        // leave the editing loop running.
        CVzPopupMenuWnd::stat_CloseOpenMenus();
        PostKey(VK_ESCAPE);
    });
    // The result is true even though Escape ends this edit, so it does not tell whether a text was
    // applied.
    EXPECT_TRUE(grid.EditCellAt(1, 2, 0, 0, nullptr));
    EXPECT_TRUE(bStepRan);
    EXPECT_EQ(grid.GetActiveEditorWindow(), nullptr);
}

TEST_F(GridInplaceEdit, EscapeEndsWithoutApplying)
{
    MakeGrid();
    Script([&] {
        // The editor holds "zzz" when Escape arrives, so the unchanged "r1c2" shows that the text
        // was dropped and not that nothing was typed.
        PostChars(_T("zzz"));
        PostKey(VK_ESCAPE);
    });
    DoubleClick(CellCenter(2, 1));
    EXPECT_EQ(Text(2, 1), _T("r1c2"));
    EXPECT_EQ(Grid().GetEditorExitKey(), UINT(VK_ESCAPE));
}

TEST_F(GridInplaceEdit, ADoubleClickWithControlStartsNoEditing)
{
    MakeGrid();
    // This step runs only if an editor opens, and then it fails the test.
    Script([] { ADD_FAILURE() << "editing started"; });
    DoubleClick(CellCenter(2, 1), MK_CONTROL);
    EXPECT_EQ(Grid().GetActiveEditorWindow(), nullptr);
    // The step was not used up, and the queue is static, so it has to be emptied by hand.
    CScriptedCell::g_script.clear();
}

TEST_F(GridInplaceEdit, APlainPressEditsOnlyTheFocusedCell)
{
    CTestProviderGrid& grid = MakeGrid();
    // The focus starts on another cell, which makes the first press on (2, 4) one on an unfocused
    // cell.
    grid.SetFocusCell(nullptr, CPoint(3, 3), false, false, true, true);
    WindowTest::PumpUntilIdle();
    Script([] { ADD_FAILURE() << "a press on an unfocused cell edited it"; });
    const CPoint ptOther = CellCenter(2, 4);
    grid.PostMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(ptOther.x, ptOther.y));
    grid.PostMessage(WM_LBUTTONUP, 0, MAKELPARAM(ptOther.x, ptOther.y));
    WindowTest::PumpUntilIdle();
    EXPECT_EQ(grid.GetFocusCell(), CPoint(2, 4));
    // The failing step must go before the second press, which is expected to open an editor and
    // would run it.
    CScriptedCell::g_script.clear();

    // Pressed again a pixel aside (no double click), the now focused cell is edited.
    bool bEdited = false;
    Script([&] {
        // Stays false both when no editor opens and when the wrong cell is edited.
        bEdited = grid.GetEditedCellPosition() == CPoint(2, 4);
        PostKey(VK_ESCAPE);
    });
    grid.PostMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(ptOther.x + 1, ptOther.y));
    grid.PostMessage(WM_LBUTTONUP, 0, MAKELPARAM(ptOther.x + 1, ptOther.y));
    WindowTest::PumpUntilIdle();
    EXPECT_TRUE(bEdited);
}

TEST_F(GridInplaceEdit, TypedCharactersStartEditingAndBecomeItsText)
{
    CTestProviderGrid& grid = MakeGrid();
    grid.SetFocusCell(nullptr, CPoint(2, 3), false, false, true, true);
    Script([&] {
        EXPECT_EQ(EditorText(), L"x");
        // The caret stands behind the "x" that started the edit. Were that "x" selected, as a
        // cell's text is after a double click, the result would be "yz".
        PostChars(_T("yz"));
        PostKey(VK_RETURN);
    });
    // The pump translates the key into its character, which the cell collects as the editor's text.
    grid.PostMessage(WM_KEYDOWN, 'X', 1);
    WindowTest::PumpUntilIdle();
    EXPECT_EQ(Text(2, 3), L"xyz");

    // Without typing-starts-editing the key is the grid's.
    grid.ModifyGridStyle(0, CVzGridWnd::kEditOnTyping, false);
    Script([] { ADD_FAILURE() << "typing started editing"; });
    grid.PostMessage(WM_KEYDOWN, 'Q', 1);
    grid.PostMessage(WM_CHAR, 'q', 1);
    WindowTest::PumpUntilIdle();
    EXPECT_EQ(Text(2, 3), L"xyz");
    CScriptedCell::g_script.clear();
}

TEST_F(GridInplaceEdit, ARefusedKeystrokeIsUndone)
{
    CTestProviderGrid& grid = MakeGrid();
    // FindOneOf gives -1 when no digit is found, so "a" passes, while "a1" gives 1 and is refused.
    // The editor goes back to "a", and the "b" that follows makes "ab".
    grid.m_acceptText = [](const CString& strText) { return strText.FindOneOf(_T("0123456789")) < 0; };
    Script([&] { PostChars(_T("a1b")); });
    // The check needs a step of its own: it runs after the keys posted by the step before have
    // been handled.
    Script([&] {
        EXPECT_EQ(EditorText(), _T("ab"));
        EXPECT_EQ(EditorSelection(), CPoint(2, 2)) << "the caret stays where the refused key left it";
        PostKey(VK_RETURN);
    });
    DoubleClick(CellCenter(0, 4));
    EXPECT_EQ(Text(0, 4), _T("ab"));
}

// The grid checks every key the editor takes, also one that leaves the text as it was.
TEST_F(GridInplaceEdit, EveryKeyIsCheckedWithTheGrid)
{
    CTestProviderGrid& grid = MakeGrid();
    int nChecks = 0, nBefore = -1;
    // Accepts every text and just counts the calls, so the count is not disturbed by undone keys.
    grid.m_acceptText = [&](const CString&) {
        ++nChecks;
        return true;
    };
    Script([&] { PostChars(_T("ab")); });
    Script([&] {
        // Taken after "ab" has been handled, so the difference seen in the next step belongs to
        // Home alone.
        nBefore = nChecks;
        PostKey(VK_HOME);
    });
    Script([&] {
        EXPECT_EQ(nChecks, nBefore + 1) << "Home moves the caret only";
        EXPECT_EQ(EditorSelection(), CPoint(0, 0));
        PostKey(VK_RETURN);
    });
    DoubleClick(CellCenter(0, 4));
    EXPECT_EQ(Text(0, 4), _T("ab"));
}

TEST_F(GridInplaceEdit, EnterAfterAnEditMovesTheFocusDownWhenAsked)
{
    CTestProviderGrid& grid = MakeGrid();
    grid.ModifyGridStyle(CVzGridWnd::kEnterMovesDown, 0, false);
    Script([] {
        PostChars(_T("1"));
        PostKey(VK_RETURN);
    });
    DoubleClick(CellCenter(1, 2));
    WindowTest::PumpUntilIdle();
    EXPECT_EQ(Text(1, 2), _T("1"));
    EXPECT_TRUE(grid.m_bLastChangeAfterEdit) << "the grid hears the change came from an edit";
    EXPECT_EQ(grid.GetFocusCell(), CPoint(1, 3));
}

// The exit key outlives its edit: only a change the grid hears of as an edit's end may move the focus.
TEST_F(GridInplaceEdit, OnlyAChangeFromAnEditMovesTheFocusDown)
{
    // Both cases have the same focus and the same exit key and differ only in the flag, so the
    // flag alone decides between staying on row 2 and moving to row 3.
    const struct {
        bool bAfterEdit;
        CPoint ptFocus;
    } cases[] = {{false, CPoint(1, 2)}, {true, CPoint(1, 3)}};
    CTestProviderGrid& grid = MakeGrid();
    grid.ModifyGridStyle(CVzGridWnd::kEnterMovesDown, 0, false);
    for (const auto& c : cases) {
        // Puts the focus back for each case, so that no case depends on where the one before left
        // it.
        grid.SetFocusCell(nullptr, CPoint(1, 2), true, true, false, false);
        // Sets by hand what an edit ended with Enter would leave behind; no editor is opened in
        // this test.
        grid.SetEditorExitKey(VK_RETURN);
        grid.OnCellValueChanged(grid.GetCell(1, 2), 1, 2, 0, 0, c.bAfterEdit);
        EXPECT_EQ(grid.GetFocusCell(), c.ptFocus) << "after edit " << c.bAfterEdit;
    }
}

TEST_F(GridInplaceEdit, ASpaceOnACheckCellTellsAChangeOutsideAnEdit)
{
    CTestProviderGrid& grid = MakeGrid();
    grid.ModifyGridStyle(CVzGridWnd::kEnterMovesDown, 0, false);
    grid.GetCell(1, 2)->ModifyStyle(kVzCellStyleCheckBox, 0);
    grid.SetFocusCell(nullptr, CPoint(1, 2), true, true, false, false);
    // With this key left over and Enter set to move down, a change reported as an edit's end would
    // take the focus to (1, 3).
    grid.SetEditorExitKey(VK_RETURN);
    ::SetFocus(grid.m_hWnd);
    ::SendMessage(grid.m_hWnd, WM_CHAR, VK_SPACE, 0);
    EXPECT_EQ(grid.m_nValueChanges, 1);
    EXPECT_FALSE(grid.m_bLastChangeAfterEdit);
    EXPECT_EQ(grid.GetFocusCell(), CPoint(1, 2));
}

TEST_F(GridInplaceEdit, AReadOnlyCellGetsAReadOnlyEditorThatNeverApplies)
{
    CTestProviderGrid& grid = MakeGrid();
    grid.GetCell(1, 1)->ModifyStyle(kVzCellStyleReadOnly, 0);
    Script([&] {
        EXPECT_TRUE(::GetWindowLong(Editor(), GWL_STYLE) & ES_READONLY);
        ::SendMessage(Editor(), WM_SETTEXT, 0, LPARAM(_T("changed")));
        // ES_READONLY stops typing but not WM_SETTEXT, so the editor does hold "changed" when
        // Enter arrives, and it is the cell that keeps its old text.
        PostKey(VK_RETURN);
    });
    DoubleClick(CellCenter(1, 1));
    EXPECT_EQ(Text(1, 1), _T("r1c1"));
}

TEST_F(GridInplaceEdit, TheEditorTakesTheCellsTextLimit)
{
    CTestProviderGrid& grid = MakeGrid();
    auto* pCell = dynamic_cast<CVzGridCellEx*>(grid.GetCell(1, 1));
    // Stops before the pointer is used if the grid holds another kind of cell here.
    ASSERT_NE(pCell, nullptr);
    pCell->SetTextLimit(3);
    LRESULT nLimit = 0;
    Script([&] {
        // Must be read while the editor is open, as its window is gone after the double click
        // returns. The starting 0 fails the later check if this step is not run.
        nLimit = ::SendMessage(Editor(), EM_GETLIMITTEXT, 0, 0);
        PostKey(VK_ESCAPE);
    });
    DoubleClick(CellCenter(1, 1));
    EXPECT_EQ(nLimit, 3);
}

TEST_F(GridInplaceEdit, RightAtTheEndOfTheTextMovesTheEditorToTheNextCell)
{
    CTestProviderGrid& grid = MakeGrid();
    grid.ModifyGridStyle(CVzGridWnd::kEditorLeavesLeftRight, 0, false);
    // "abc" replaces the selected text and leaves the caret behind it, so Right has nowhere to go
    // inside the editor and leaves the cell.
    Script([] {
        PostChars(_T("abc"));
        PostKey(VK_RIGHT);
    });
    // Runs in the second editor, inside the same DoubleClick call.
    Script([&] {
        EXPECT_EQ(grid.GetEditedCellPosition(), CPoint(2, 2));
        EXPECT_EQ(grid.GetFocusCell(), CPoint(2, 2));
        EXPECT_EQ(EditorText(), _T("r2c2"));
        EXPECT_EQ(EditorSelection(), CPoint(0, 0)) << "entered from the left: caret at the start";
        PostKey(VK_ESCAPE);
    });
    DoubleClick(CellCenter(1, 2));
    // Leaving by arrow applied the first cell's text; the Escape that came later ended the second
    // edit alone.
    EXPECT_EQ(Text(1, 2), _T("abc"));
    EXPECT_EQ(Text(2, 2), _T("r2c2"));
}

// With the Tab moves enabled, Tab in the editor applies its text and edits the next column's cell.
TEST_F(GridInplaceEdit, TabInTheEditorEditsTheNextColumn)
{
    CTestProviderGrid& grid = MakeGrid();
    // Both directions are needed: the first Tab goes to column 2, and Tab with Shift comes back to
    // column 1.
    grid.SetEditOperationsMask(CVzGridBaseWnd::kEditNextColumn | CVzGridBaseWnd::kEditPrevColumn);
    Script([&] {
        PostChars(_T("abc"));
        PostKey(VK_TAB);
    });
    Script([&] {
        EXPECT_EQ(grid.GetEditedCellPosition(), CPoint(2, 2));
        EXPECT_EQ(grid.GetFocusCell(), CPoint(2, 2));
        EXPECT_EQ(EditorText(), _T("r2c2"));
        // The second argument of PostKey is Control and the third is Shift.
        PostKey(VK_TAB, false, true);
    });
    Script([&] {
        EXPECT_EQ(grid.GetEditedCellPosition(), CPoint(1, 2));
        PostKey(VK_ESCAPE);
    });
    DoubleClick(CellCenter(1, 2));
    EXPECT_EQ(grid.GetActiveEditorWindow(), nullptr);
    EXPECT_EQ(grid.GetFocusCell(), CPoint(1, 2));
    EXPECT_EQ(Text(1, 2), _T("abc"));
    EXPECT_EQ(Text(2, 2), _T("r2c2"));
}

TEST_F(GridInplaceEdit, TheLoopDeletesALineBreakWholeAndCutsNothingReadOnly)
{
    CTestProviderGrid& grid = MakeGrid();
    CVzGridCell* pCell = grid.GetCell(3, 1);
    pCell->ModifyStyleEx(kVzCellStyleExWordBreak, 0);
    // The break takes two positions: a is 0, b is 1, the break is 2 and 3, c is 4 and d is 5.
    // Delete with the caret at 2 must remove both characters, which leaves the four of "abcd".
    pCell->SetText(_T("ab\r\ncd"), false);
    Script([&] {
        EXPECT_TRUE(::GetWindowLong(Editor(), GWL_STYLE) & ES_MULTILINE);
        ::SendMessage(Editor(), EM_SETSEL, 2, 2);
        PostKey(VK_DELETE);
    });
    Script([&] {
        EXPECT_EQ(EditorText(), _T("abcd"));
        ::SendMessage(Editor(), EM_SETSEL, 4, 4);
        PostKey(VK_DELETE);
    });
    Script([&] {
        EXPECT_EQ(EditorText(), _T("abcd")) << "Delete at the end deletes nothing";
        PostKey(VK_RETURN);
    });
    DoubleClick(CellCenter(3, 1));
    EXPECT_EQ(Text(3, 1), _T("abcd"));

    // A second cell serves for the read-only half, where Control+X has to leave the text in place
    // and still fill the clipboard.
    grid.GetCell(0, 6)->ModifyStyle(kVzCellStyleReadOnly, 0);
    Script([&] {
        ::SendMessage(Editor(), EM_SETSEL, 0, -1);
        PostKey('X', true);
    });
    Script([&] {
        EXPECT_EQ(EditorText(), _T("r6c0"));
        PostKey(VK_ESCAPE);
    });
    DoubleClick(CellCenter(0, 6));
    ASSERT_TRUE(::OpenClipboard(grid.m_hWnd));
    const HANDLE hData = ::GetClipboardData(CF_UNICODETEXT);
    // The text is copied before the handle is unlocked, and the handle is not freed because it
    // belongs to the clipboard. Without data the string is empty and the comparison below fails.
    const CString strClipboard = hData ? CString(static_cast<LPCWSTR>(::GlobalLock(hData))) : CString();
    if (hData)
        ::GlobalUnlock(hData);
    ::CloseClipboard();
    EXPECT_EQ(strClipboard, _T("r6c0")) << "Control+X on a read-only cell copies";
}

// Control+X goes to the editor as a key before the editor cuts; Control+C is only offered to the cell.
TEST_F(GridInplaceEdit, ControlXReachesTheEditorAsAKeyBeforeItCuts)
{
    CTestProviderGrid& grid = MakeGrid();
    Script([&] {
        ::SendMessage(Editor(), EM_SETSEL, 0, 2);
        // Forgets the keys seen so far, so the list compared below begins with Control+C.
        grid.m_editorKeyDowns.clear();
        PostKey('C', true);
        PostKey('X', true);
    });
    Script([&] {
        // C is seen once, when it is offered to the cell; X is seen twice, since it also reaches
        // the editor as a key.
        const std::vector<UINT> expected = {'C', 'X', 'X'};
        EXPECT_EQ(grid.m_editorKeyDowns, expected);
        // The first two characters of "r2c1" were selected, so the cut leaves "c1".
        EXPECT_EQ(EditorText(), _T("c1"));
        PostKey(VK_ESCAPE);
    });
    DoubleClick(CellCenter(1, 2));
}

// With editing on a press of the focused line only, the press must hit an inner cell of that row or column:
// an outer cell whose index matches the focused line edits nothing.
TEST_F(GridInplaceEdit, APressOnTheFocusedLineEditsOnlyItsInnerCells)
{
    const struct
    {
        DWORD dwKind;
        // The focus is chosen so that index 0 matches the focused line: row 0 when rows are
        // selected, column 0 when columns are. The press at (0, 0) is therefore on the focused
        // line without being on the focus cell, and the outer cells tried below share that index.
        CPoint ptFocus;
    } kinds[] = {{CVzGridBaseWnd::kSelectRows, CPoint(2, 0)}, {CVzGridBaseWnd::kSelectColumns, CPoint(0, 2)}};
    for (const auto& kind : kinds) {
        CTestProviderGrid& grid = MakeGrid(kind.dwKind);
        grid.ModifyGridStyle(CVzGridWnd::kEditOnPressFocusedOnly, 0, false);
        grid.SetFocusCell(nullptr, kind.ptFocus, false, false, true, true);
        // HitTest fills the record in place, and the lambda hands back a copy for PressMayEdit.
        const auto Hit = [&](CPoint pt) {
            GridHitInfo hit(pt);
            grid.HitTest(hit, false, true, false);
            return hit;
        };
        EXPECT_TRUE(grid.PressMayEdit(Hit(CellCenter(0, 0)), 3, 0)) << kind.dwKind;
        EXPECT_FALSE(grid.PressMayEdit(Hit(CellCenter(0, 0, 0, -1)), 3, 0)) << kind.dwKind << " header";
        EXPECT_FALSE(grid.PressMayEdit(Hit(CellCenter(0, 0, -1, 0)), 3, 0)) << kind.dwKind << " left outer";
    }
}

TEST_F(GridInplaceEdit, ACellWithoutEditorOpensItsDropDownInstead)
{
    CTestProviderGrid& grid = MakeGrid();
    grid.GetCell(2, 5)->ModifyStyle(kVzCellStyleNoEditor | kVzCellStyleDropDown, 0);
    Script([] { ADD_FAILURE() << "an editor was made"; });
    grid.SetFocusCell(nullptr, CPoint(2, 5), false, false, true, true);
    // With -1, -1 the focused cell is meant, here (2, 5). The result is true although no editor
    // was made, because the drop-down opened.
    EXPECT_TRUE(grid.EditCellAt(-1, -1, 0, 0, nullptr));
    EXPECT_EQ(CScriptedCell::g_nDropDowns, 1);
    CScriptedCell::g_script.clear();
}

TEST_F(GridInplaceEdit, TheEditorLiesOverTheTextWithAMarginAndIsPictured)
{
    CTestProviderGrid& grid = MakeGrid();
    GridCellLayout layout;
    // Taken before the edit starts, in the grid's client coordinates.
    ASSERT_TRUE(grid.CalcCellPartRects(2, 3, 0, 0, nullptr, nullptr, &layout));
    Script([&] {
        CRect rcWindow, rcClient;
        ::GetWindowRect(Editor(), rcWindow);
        // GetWindowRect answers in screen coordinates, which cannot be compared with the layout
        // until they are converted.
        grid.ScreenToClient(rcWindow);
        CRect rcExpected = layout.rcText;
        // One pixel on each side: a text area of 60 by 17 gives a window of 62 by 19 and, with the
        // differences checked below, a client area of 57 by 15.
        rcExpected.InflateRect(1, 1);
        EXPECT_EQ(rcWindow, rcExpected);
        ::GetClientRect(Editor(), rcClient);
        EXPECT_EQ(rcClient.Width(), rcWindow.Width() - 5);
        EXPECT_EQ(rcClient.Height(), rcWindow.Height() - 4);
        PostChars(_T("typed"));
    });
    // The picture waits for a second step, by which time the typed characters have reached the
    // editor.
    Script([&] {
        WritePicture("open_editor");
        PostKey(VK_ESCAPE);
    });
    DoubleClick(CellCenter(2, 3));
}

} // namespace
