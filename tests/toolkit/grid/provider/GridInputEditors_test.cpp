// The input-checking editors: the system number and currency cells edit in the locale number edits
// (the editor starts from the cell's value in the edit's own format, refuses what is no number, and
// Enter stores the typed value; Escape leaves it as it was); a masked cell edits through its mask; a password cell in a password edit (pictured as password_cell.png); a number right-aligned, and an empty value in none; a
// hot-key cell captures the key pressed in its editor; an IP-address cell edits in the address control;
// a slider cell in a trackbar.
#include "tests/toolkit/grid/provider/ProviderGridFixture.h"

#include "tests/toolkit/grid/cells/VariantValues.h"

#include "toolkit/grid/cells/text/VzGridCellHotKey.h"
#include "toolkit/grid/cells/text/VzGridCellIPAddress.h"
#include "toolkit/grid/cells/text/VzGridCellPassword.h"
#include "toolkit/grid/cells/numbers/VzGridCellSlider.h"
#include "toolkit/grid/cells/numbers/VzGridCellVariant.h"
#include "toolkit/grid/cells/text/VzGridCellStringMasked.h"
#include "toolkit/grid/cells/numbers/VzGridCellSystemNumber.h"
#include "toolkit/grid/editors/VzGridInplaceEditIPAddress.h"
#include "toolkit/grid/editors/VzGridInplaceEditMasked.h"
#include "toolkit/grid/editors/VzGridInplaceHotKey.h"
#include "toolkit/grid/editors/VzGridInplaceSlider.h"
#include "toolkit/grid/editors/VzGridInplaceEditSystemCurrency.h"
#include "toolkit/grid/editors/VzGridInplaceEditSystemNumber.h"
#include "tests/support/WindowTestHarness.h"

#include <commctrl.h>

namespace {

// A test here queues steps with Script and then starts editing. The steps run one after another
// inside the grid's editing loop, which DoubleClick does not leave until the edit has ended. So
// the steps write what they see into locals captured by reference, and the expectations read those
// afterwards.
class GridInputEditors : public ProviderGridFixture
{
protected:
    // A script has to end the edit it drives, by Enter, Escape or moving the focus. The count is
    // checked before the base class takes the fixture down.
    void TearDown() override
    {
        EXPECT_EQ(CScriptedCell::g_nCancels, 0) << "an editing loop outlived its script";
        ProviderGridFixture::TearDown();
    }
    // Puts a scripted cell with the range 0 to 1000 into the grid and returns the grid's own cell,
    // since the local one is gone on return. The check is an EXPECT because a function that
    // returns a value cannot hold a fatal assertion.
    template <class TCell> TCell& Place(int nColumn, int nRow, double dValue)
    {
        CScripted<TCell> cell;
        cell.SetRange(0.0, 1000.0);
        cell.SetValue(dValue);
        EXPECT_TRUE(Grid().RangeAssignCells(nColumn, nRow, &cell, 1, 1, 0, 0, false));
        return *dynamic_cast<TCell*>(Grid().GetCell(nColumn, nRow));
    }
    // The handle is asked for afresh at each use, because an editor window lives no longer than
    // its edit.
    HWND Editor() { return Grid().GetActiveEditorWindow(); }
};

// Two steps are needed: the characters posted by the first are handled by the edit only after that
// step returns, so the second can read their effect. The start text is replaced by the typing, not
// added to: 12.5 becomes 42.
TEST_F(GridInputEditors, TheNumberEditStartsFromTheValueAndEnterStoresTheTypedNumber)
{
    MakeGrid();
    auto& cell = Place<CVzGridCellSystemNumber>(1, 1, 12.5);
    bool bNumberEdit = false;
    std::wstring strStart, strAfterLetters;
    Script([&] {
        // FromHandlePermanent finds just the object already attached to the window, so the cast
        // tests the class the cell really created. FromHandle could make a temporary CWnd, and the
        // cast would then fail for a right editor too.
        bNumberEdit =
            dynamic_cast<CVzGridInplaceEditSystemNumber*>(CWnd::FromHandlePermanent(Editor())) != nullptr;
        strStart = WindowText(Editor());
        PostChars(_T("4x2"));
    });
    Script([&] {
        strAfterLetters = WindowText(Editor());
        PostKey(VK_RETURN);
    });
    DoubleClick(CellCenter(1, 1));
    EXPECT_TRUE(bNumberEdit);
    EXPECT_EQ(strStart, L"12.5");
    EXPECT_EQ(strAfterLetters, L"42") << "the letter is refused";
    EXPECT_DOUBLE_EQ(cell.GetValue(), 42.0);
}

// A number editor opened and left without typing, by Enter or by the focus going elsewhere, stores
// nothing and reports no change: the cell keeps even a value its digit counts cannot show (1e10 in
// nine whole digits, 2.999 in two fraction digits).
TEST_F(GridInputEditors, ANumberEditorLeftUnchangedKeepsTheExactValue)
{
    MakeGrid();
    struct Row
    {
        const char* name;
        bool bCurrency;
        double dValue;
        bool bByEnter;
    };
    const Row rows[] = {
        {"ten digits, Enter", false, 1e10, true},
        {"ten digits, focus elsewhere", false, 1e10, false},
        {"three fraction digits, Enter", false, 2.999, true},
        {"three fraction digits, focus elsewhere", false, 2.999, false},
        {"currency, ten digits", true, 1e10, true},
        {"currency, three fraction digits", true, 2.999, false},
    };
    for (const Row& row : rows) {
        // Both cells are made anew for every row, so nothing is carried over from the row before,
        // and the row picks one of them.
        CScripted<CVzGridCellSystemNumber> number;
        CScripted<CVzGridCellSystemCurrency> currency;
        // The cast gives both branches the base class as their type, so the reference binds to the
        // chosen cell itself and not to a copy.
        CVzGridCellSystemNumberCurrencyBase& source =
            row.bCurrency ? static_cast<CVzGridCellSystemNumberCurrencyBase&>(currency) : number;
        source.SetValue(row.dValue);
        ASSERT_TRUE(Grid().RangeAssignCells(1, 1, &source, 1, 1, 0, 0, false));
        auto& cell = *dynamic_cast<CVzGridCellSystemNumberCurrencyBase*>(Grid().GetCell(1, 1));
        // Taken after the cell is assigned, so that the assignment cannot be counted as a change
        // made by the editor.
        const int nChangesBefore = Grid().m_nValueChanges;
        // The two ways out differ: Enter is posted and handled after the step, while SetFocus
        // takes the focus from the editor at once, within the step.
        Script([&] {
            if (row.bByEnter)
                PostKey(VK_RETURN);
            else
                Grid().SetFocus();
        });
        DoubleClick(CellCenter(1, 1));
        EXPECT_FALSE(::IsWindow(Editor())) << row.name;
        // Compared with EXPECT_EQ, not EXPECT_DOUBLE_EQ: the latter allows a few units in the last
        // place, but an untouched value has to be exactly the same.
        EXPECT_EQ(cell.GetValue(), row.dValue) << row.name;
        EXPECT_EQ(Grid().m_nValueChanges, nChangesBefore) << row.name << ": nothing changed";
    }
}

// The editor shows the cell's value whole, so an edit of one digit keeps the others: a cell value the
// cell's digit counts cannot show is not cut to them behind the user's back.
TEST_F(GridInputEditors, ANumberEditorShowsAndKeepsTheDigitsTheCellsCountsCannotShow)
{
    MakeGrid();
    struct Row
    {
        const char* name;
        double dValue;
        UINT nKey;
        LPCTSTR pszTyped;
        const wchar_t* pszShown;
        double dStored;
    };
    // Home and then "1" turns 2.999 into 12.999. End and then Backspace takes the last zero of
    // 10,000,000,000 and leaves 1,000,000,000, which is 1e9. A null pszTyped stands for the
    // Backspace.
    const Row rows[] = {
        {"a whole digit typed before 2.999", 2.999, VK_HOME, _T("1"), L"2.999", 12.999},
        {"the last digit of 1e10 taken", 1e10, VK_END, nullptr, L"10,000,000,000", 1e9},
    };
    for (const Row& row : rows) {
        CScripted<CVzGridCellSystemNumber> source;
        source.SetValue(row.dValue);
        ASSERT_TRUE(Grid().RangeAssignCells(1, 1, &source, 1, 1, 0, 0, false));
        auto& cell = *dynamic_cast<CVzGridCellSystemNumber*>(Grid().GetCell(1, 1));
        std::wstring strShown;
        Script([&] {
            strShown = WindowText(Editor());
            // True for the 1e10 row alone, so one picture is written and the other row does not
            // overwrite it.
            if (row.dValue > 1e9)
                WritePicture("number_editor_whole_value");
            // Home or End also drops the selection the edit starts with. Without it the next key
            // would replace the whole text instead of changing one digit.
            PostKey(row.nKey);
            if (row.pszTyped)
                PostChars(row.pszTyped);
            else
                PostKey(VK_BACK);
            PostKey(VK_RETURN);
        });
        DoubleClick(CellCenter(1, 1));
        EXPECT_EQ(strShown, row.pszShown) << row.name;
        EXPECT_DOUBLE_EQ(cell.GetValue(), row.dStored) << row.name;
    }
}

// The typed 99 and the Escape can be posted from one step, as posted messages are handled in
// order. The 7 that is left shows that the typed text was dropped and not stored on the way out.
TEST_F(GridInputEditors, EscapeKeepsTheValueAndCurrencyCellsGetTheCurrencyEdit)
{
    MakeGrid();
    auto& cell = Place<CVzGridCellSystemCurrency>(2, 2, 7.0);
    bool bCurrencyEdit = false;
    Script([&] {
        bCurrencyEdit =
            dynamic_cast<CVzGridInplaceEditSystemCurrency*>(CWnd::FromHandlePermanent(Editor())) != nullptr;
        PostChars(_T("99"));
        PostKey(VK_ESCAPE);
    });
    DoubleClick(CellCenter(2, 2));
    EXPECT_TRUE(bCurrencyEdit);
    EXPECT_DOUBLE_EQ(cell.GetValue(), 7.0);
}

// The base class is placed directly, without the number or the currency class over it. Its kind is
// 0, and that has to lead to the number edit.
TEST_F(GridInputEditors, TheBareSystemNumberCellEditsInTheEditOfItsKind)
{
    MakeGrid();
    auto& cell = Place<CVzGridCellSystemNumberCurrencyBase>(2, 3, 7.0);
    ASSERT_EQ(cell.GetKind(), 0);
    // bCurrencyEdit starts as true, so the expectation that it is false also fails when the step
    // never ran.
    bool bNumberEdit = false, bCurrencyEdit = true;
    Script([&] {
        CWnd* pEditor = CWnd::FromHandlePermanent(Editor());
        bNumberEdit = dynamic_cast<CVzGridInplaceEditSystemNumber*>(pEditor) != nullptr;
        bCurrencyEdit = dynamic_cast<CVzGridInplaceEditSystemCurrency*>(pEditor) != nullptr;
        PostChars(_T("8"));
        PostKey(VK_RETURN);
    });
    DoubleClick(CellCenter(2, 3));
    EXPECT_TRUE(bNumberEdit);
    EXPECT_FALSE(bCurrencyEdit);
}

} // namespace

namespace {

TEST_F(GridInputEditors, AMaskedCellEditsThroughItsMask)
{
    MakeGrid();
    CScripted<CVzGridCellStringMasked> masked;
    masked.SetMask(_T("##-##"));
    // The x does not fit the mask's digit place. The cell is given the text all the same, and the
    // test shows below that the editor starts with 12-3.
    masked.SetText(_T("12-3x"), false);
    ASSERT_TRUE(Grid().RangeAssignCells(1, 2, &masked, 1, 1, 0, 0, false));
    bool bMaskedEdit = false;
    std::wstring strStart, strTyped;
    Script([&] {
        bMaskedEdit = dynamic_cast<CVzGridInplaceEditMasked*>(CWnd::FromHandlePermanent(Editor())) != nullptr;
        strStart = WindowText(Editor());
        ::SendMessage(Editor(), EM_SETSEL, 0, -1);
        // The whole text has just been selected, so the typing starts at the first place: 9 is
        // taken, a is refused, 8 fills the second place, and 7 lands behind the literal, giving
        // 98-7.
        PostChars(_T("9a87"));
    });
    Script([&] {
        strTyped = WindowText(Editor());
        PostKey(VK_RETURN);
    });
    DoubleClick(CellCenter(1, 2));
    EXPECT_TRUE(bMaskedEdit);
    EXPECT_EQ(strStart, L"12-3") << "the editor starts from the part of the text the mask accepts";
    // Four characters are compared because the fifth place was not typed; what the editor shows
    // there is not part of this test.
    EXPECT_EQ(strTyped.substr(0, 4), L"98-7") << "the letter is refused and the literal kept";
    EXPECT_EQ(Text(1, 2).substr(0, 4), L"98-7");
}

TEST_F(GridInputEditors, ANumberEditsRightAlignedAndAnEmptyValueOpensNoEditor)
{
    MakeGrid();
    CScripted<CVzGridCellVariant> number;
    number.AssignVariant(DoubleVariant(12.5));
    ASSERT_TRUE(Grid().RangeAssignCells(1, 3, &number, 1, 1, 0, 0, false));
    // No variant is assigned, so this cell has no value to edit.
    CScripted<CVzGridCellVariant> empty;
    ASSERT_TRUE(Grid().RangeAssignCells(2, 3, &empty, 1, 1, 0, 0, false));
    DWORD dwStyle = 0;
    Script([&] {
        // The style has to be read inside the step, while the editor window still exists.
        dwStyle = DWORD(::GetWindowLong(Editor(), GWL_STYLE));
        PostKey(VK_ESCAPE);
    });
    DoubleClick(CellCenter(1, 3));
    EXPECT_TRUE(dwStyle & ES_RIGHT) << "the editor follows the number's alignment";

    // This step is meant not to run. If an editor did open, its loop would run the step and record
    // the failure.
    Script([] { ADD_FAILURE() << "an editor opened for a cell without a value"; });
    DoubleClick(CellCenter(2, 3));
    EXPECT_EQ(Editor(), nullptr);
    // The step above is still queued when no editor opened. The queue is static and outlives this
    // test, so the step would otherwise run in the next edit.
    CScriptedCell::g_script.clear();
}

TEST_F(GridInputEditors, APasswordCellEditsInAPasswordEdit)
{
    MakeGrid();
    CScripted<CVzGridCellPassword> password;
    password.SetText(_T("hidden"), false);
    ASSERT_TRUE(Grid().RangeAssignCells(2, 3, &password, 1, 1, 0, 0, false));
    // Written before the editing starts, so the picture shows how the cell paints its text, not
    // the password edit.
    WritePicture("password_cell");
    DWORD dwStyle = 0;
    TCHAR chMask = 0;
    Script([&] {
        dwStyle = DWORD(::GetWindowLong(Editor(), GWL_STYLE));
        // The style bit and the mask character are read separately, as an edit with ES_PASSWORD
        // can be given another character than the asterisk.
        chMask = TCHAR(::SendMessage(Editor(), EM_GETPASSWORDCHAR, 0, 0));
        ::SendMessage(Editor(), EM_SETSEL, 0, -1);
        PostChars(_T("typed"));
        PostKey(VK_RETURN);
    });
    DoubleClick(CellCenter(2, 3));
    EXPECT_TRUE(dwStyle & ES_PASSWORD);
    EXPECT_EQ(chMask, _T('*'));
    // Text gives the cell's real text, so the masking concerns the display and not what is stored.
    EXPECT_EQ(Text(2, 3), L"typed");
}

} // namespace

namespace {

TEST_F(GridInputEditors, AHotKeyCellCapturesTheKeyPressedInItsEditor)
{
    MakeGrid();
    CScripted<CVzGridCellHotKey> hotKey;
    // Starts as Ctrl+A, so that the F5 expected later differs in both the key and the modifier:
    // the old FCONTROL must not survive.
    hotKey.SetValue(CVzGridCellHotKey::stat_MakeValue('A', FVIRTKEY | FCONTROL));
    ASSERT_TRUE(Grid().RangeAssignCells(3, 3, &hotKey, 1, 1, 0, 0, false));
    bool bHotKeyEdit = false;
    // The key is posted as a press and a release. The release carries the two top bits that
    // Windows sets in a WM_KEYUP, for a key that was down and is now let go.
    Script([&] {
        bHotKeyEdit = dynamic_cast<CVzGridInplaceHotKey*>(CWnd::FromHandlePermanent(Editor())) != nullptr;
        ::PostMessage(Editor(), WM_KEYDOWN, VK_F5, 1);
        ::PostMessage(Editor(), WM_KEYUP, VK_F5, 0xC0000001);
    });
    // Enter waits for a second step, so the F5 is captured before the edit ends.
    Script([&] { PostKey(VK_RETURN); });
    DoubleClick(CellCenter(3, 3));
    EXPECT_TRUE(bHotKeyEdit);
    auto* pCell = dynamic_cast<CVzGridCellHotKey*>(Grid().GetCell(3, 3));
    ASSERT_NE(pCell, nullptr);
    EXPECT_EQ(CVzGridCellHotKey::stat_MakeValue(VK_F5, FVIRTKEY), pCell->GetValue());

    // Escape keeps the key; a read-only cell opens no editor.
    Script([&] {
        ::PostMessage(Editor(), WM_KEYDOWN, VK_F6, 1);
        PostKey(VK_ESCAPE);
    });
    DoubleClick(CellCenter(3, 3));
    EXPECT_EQ(CVzGridCellHotKey::stat_MakeValue(VK_F5, FVIRTKEY), pCell->GetValue());
    pCell->ModifyStyle(kVzCellStyleReadOnly, 0);
    GridCellPlace place;
    ASSERT_TRUE(Grid().MakeCellPlace(3, 3, 0, 0, place));
    // The editor is asked for directly, without a double click, so a null handle can be checked
    // and no editing loop or script is involved.
    EXPECT_EQ(nullptr, pCell->CreateInplaceEditor(place, Grid().GetSafeHwnd(), place.rcCell, -1, -1));
}

} // namespace

namespace {

TEST_F(GridInputEditors, AnIPAddressCellEditsInTheAddressControl)
{
    MakeGrid();
    CScripted<CVzGridCellIPAddress> address;
    // The top byte is the first field, so this holds 10 in the first field, 1 in the last and
    // zeros between.
    address.SetValue(0x0A000001);
    ASSERT_TRUE(Grid().RangeAssignCells(2, 4, &address, 1, 1, 0, 0, false));
    bool bAddressEdit = false, bStillEditing = false;
    DWORD dwShown = 0;
    Script([&] {
        auto* pEditor = dynamic_cast<CVzGridInplaceEditIPAddress*>(CWnd::FromHandlePermanent(Editor()));
        bAddressEdit = pEditor != nullptr;
        // Returning early leaves no edit hanging, as the next step posts Enter whatever the editor
        // is.
        if (!pEditor)
            return;
        pEditor->GetAddress(dwShown);
        // Moving between the fields keeps the editor.
        pEditor->SetFieldFocus(2);
    });
    Script([&] {
        auto* pEditor = dynamic_cast<CVzGridInplaceEditIPAddress*>(CWnd::FromHandlePermanent(Editor()));
        // The fields are child windows of the control, so the focus is on a child and not on the
        // control itself. An editor that ended whenever its own window lost the focus would be
        // gone by now.
        bStillEditing = pEditor != nullptr && ::IsChild(pEditor->m_hWnd, ::GetFocus());
        if (pEditor)
            pEditor->SetAddress(192, 168, 1, 20);
        PostKey(VK_RETURN);
    });
    DoubleClick(CellCenter(2, 4));
    EXPECT_TRUE(bAddressEdit);
    EXPECT_EQ(0x0A000001u, dwShown) << "the control starts from the cell's address";
    EXPECT_TRUE(bStillEditing);
    EXPECT_EQ(Text(2, 4), L"192.168.1.20");
    EXPECT_EQ(Grid().GetActiveEditorWindow(), nullptr);
    EXPECT_EQ(::GetFocus(), Grid().m_hWnd) << "the grid takes the focus back from the field";

    // The second edit changes the address through the control and then leaves by Escape, so there
    // is a real change to be dropped.
    Script([&] {
        if (auto* pEditor = dynamic_cast<CVzGridInplaceEditIPAddress*>(CWnd::FromHandlePermanent(Editor())))
            pEditor->SetAddress(1, 2, 3, 4);
        PostKey(VK_ESCAPE);
    });
    DoubleClick(CellCenter(2, 4));
    EXPECT_EQ(Text(2, 4), L"192.168.1.20") << "Escape stores nothing";
    EXPECT_EQ(CVzGridInplaceEditIPAddress::stat_GetCurrent(), nullptr);
}

// An address or slider editor the grid asks to be read-only is made disabled and stays: disabling it
// while it is made must not end it.
TEST_F(GridInputEditors, AValueEditorTheGridAsksToBeReadOnlyIsMadeDisabled)
{
    MakeGrid();
    CScripted<CVzGridCellIPAddress> address;
    address.SetValue(0x0A000001);
    ASSERT_TRUE(Grid().RangeAssignCells(2, 4, &address, 1, 1, 0, 0, false));
    CScripted<CVzGridCellSlider> slider;
    slider.SetPosition(3);
    ASSERT_TRUE(Grid().RangeAssignCells(2, 5, &slider, 1, 1, 0, 0, false));
    for (const int nRow : {4, 5}) {
        CVzGridCell* pCell = Grid().GetCell(2, nRow);
        GridCellPlace place;
        ASSERT_TRUE(pCell && Grid().MakeCellPlace(2, nRow, 0, 0, place));
        // The editable case comes first as the comparison: the same cell and place give an enabled
        // window, then a disabled one.
        for (const bool bReadOnly : {false, true}) {
            Grid().m_bEditorsReadOnly = bReadOnly;
            // Called directly, so no editing loop runs and the test itself has to destroy the
            // window it gets.
            const HWND hWndEditor = pCell->CreateInplaceEditor(place, nullptr, place.rcCell, -1, -1);
            ASSERT_NE(hWndEditor, nullptr) << nRow << (bReadOnly ? " read-only" : "");
            EXPECT_EQ(!bReadOnly, ::IsWindowEnabled(hWndEditor) != FALSE) << nRow;
            ::DestroyWindow(hWndEditor);
        }
    }
    // Two editors were made and destroyed on the address cell without its value changing.
    EXPECT_EQ(Text(2, 4), L"10.0.0.1");
}

// A digit typed on an address cell starts editing with that digit as the first field and the rest
// of the cell's address, the caret after the digit.
TEST_F(GridInputEditors, ATypedDigitBecomesTheFirstFieldOfTheAddress)
{
    MakeGrid();
    CScripted<CVzGridCellIPAddress> address;
    address.SetValue(0x0A000001);
    ASSERT_TRUE(Grid().RangeAssignCells(2, 4, &address, 1, 1, 0, 0, false));
    DWORD dwShown = 0;
    // 99 is no position a caret can have in a field of at most three digits, so a failed query
    // cannot pass for the expected 1.
    DWORD dwCaretStart = 99, dwCaretEnd = 99;
    bool bRan = false;
    Script([&] {
        bRan = true;
        auto* pEditor = dynamic_cast<CVzGridInplaceEditIPAddress*>(CWnd::FromHandlePermanent(Editor()));
        if (pEditor)
            pEditor->GetAddress(dwShown);
        // The caret belongs to the field that has the focus, so the selection is asked of that
        // child window and not of the address control.
        const HWND hField = ::GetFocus();
        if (pEditor && ::IsChild(pEditor->m_hWnd, hField))
            ::SendMessage(hField, EM_GETSEL, WPARAM(&dwCaretStart), LPARAM(&dwCaretEnd));
        PostKey(VK_ESCAPE);
    });
    EXPECT_TRUE(Grid().EditCellAt(2, 4, 0, 0, _T("2")));
    // Checked first, because without an editor the values below would be mere start values.
    ASSERT_TRUE(bRan);
    // The typed 2 replaces the top byte 0x0A, and the three lower bytes stay as the cell had them.
    EXPECT_EQ(0x02000001u, dwShown);
    EXPECT_EQ(1u, dwCaretStart);
    // Start and end are equal, so nothing is selected and the next digit typed is added after the
    // 2.
    EXPECT_EQ(1u, dwCaretEnd);
}

} // namespace

namespace {

TEST_F(GridInputEditors, ASliderCellMovesInItsTrackbar)
{
    MakeGrid();
    CScripted<CVzGridCellSlider> slider;
    slider.SetPosition(30);
    ASSERT_TRUE(Grid().RangeAssignCells(1, 3, &slider, 1, 1, 0, 0, false));
    bool bSliderEdit = false;
    Script([&] {
        bSliderEdit = dynamic_cast<CVzGridInplaceSlider*>(CWnd::FromHandlePermanent(Editor())) != nullptr;
        ::PostMessage(Editor(), WM_KEYDOWN, VK_RIGHT, 1);
        ::PostMessage(Editor(), WM_KEYDOWN, VK_NEXT, 1);
    });
    Script([&] { ::PostMessage(Editor(), WM_KEYDOWN, VK_RETURN, 1); });
    DoubleClick(CellCenter(1, 3));
    EXPECT_TRUE(bSliderEdit);
    auto* pCell = dynamic_cast<CVzGridCellSlider*>(Grid().GetCell(1, 3));
    ASSERT_NE(pCell, nullptr);
    // From 30 the right arrow adds 1 and Page Down adds 20, which makes 51.
    EXPECT_EQ(51, pCell->GetPosition()) << "one line step and one page step";

    // Home moves the trackbar to its minimum, far from 51, before Escape drops the move.
    Script([&] {
        ::PostMessage(Editor(), WM_KEYDOWN, VK_HOME, 1);
        ::PostMessage(Editor(), WM_KEYDOWN, VK_ESCAPE, 1);
    });
    DoubleClick(CellCenter(1, 3));
    EXPECT_EQ(51, pCell->GetPosition()) << "Escape keeps the position";
}

} // namespace

namespace {

// Reads the colour of one character by selecting it and asking for the format of the selection.
// The selection stays on that character, so a caller that wants a picture has to clear it.
COLORREF CharColorAt(HWND hWndRich, int nAt)
{
    CHARRANGE range = {nAt, nAt + 1};
    ::SendMessage(hWndRich, EM_EXSETSEL, 0, LPARAM(&range));
    CHARFORMATW format = {};
    // The control tells the version of the structure by its size, so this has to be set before the
    // message is sent.
    format.cbSize = sizeof(format);
    ::SendMessage(hWndRich, EM_GETCHARFORMAT, SCF_SELECTION, LPARAM(&format));
    return format.crTextColor;
}

TEST_F(GridInputEditors, ARichNumberEditorShowsThePartsInTheCellsColours)
{
    // Three different colours, so that two parts swapped with each other would be noticed.
    constexpr COLORREF kWhole = RGB(200, 0, 0), kFraction = RGB(0, 0, 200), kDecimal = RGB(0, 150, 0);
    MakeGrid();
    CScripted<CVzGridCellSystemNumber> number;
    // The range has to reach beyond 1234.5; the 1000 that Place sets would not.
    number.SetRange(0.0, 10000.0);
    number.SetValue(1234.5);
    number.ModifyStyleEx(kVzCellStyleExRichNumberEditor, 0);
    number.SetWholePartColor(kWhole);
    number.SetFractionPartColor(kFraction);
    number.SetDecimalSeparatorColor(kDecimal);
    ASSERT_TRUE(Grid().RangeAssignCells(2, 2, &number, 1, 1, 0, 0, false));
    // A plain number cell keeps the plain edit.
    Place<CVzGridCellSystemNumber>(1, 2, 7.0);

    std::wstring strClass, strText;
    COLORREF colours[3] = {};
    Script([&] {
        wchar_t szClass[64] = {};
        ::GetClassNameW(Editor(), szClass, 64);
        strClass = szClass;
        strText = WindowText(Editor());
        // In "1,234.50" the point is at index 5, so the colours are read at 0 for the whole part,
        // 5 for the point and 6 for the first fraction digit.
        const int nPoint = int(strText.find(L'.'));
        colours[0] = CharColorAt(Editor(), 0);
        colours[1] = CharColorAt(Editor(), nPoint);
        colours[2] = CharColorAt(Editor(), nPoint + 1);
        ::SendMessage(Editor(), EM_SETSEL, WPARAM(-1), -1);
        // The selection left by CharColorAt has just been removed, so its highlight does not cover
        // the colours in the picture.
        WritePicture("number_editor_part_colours");
        PostKey(VK_ESCAPE);
    });
    DoubleClick(CellCenter(2, 2));
    EXPECT_EQ(strClass, RICHEDIT_CLASSW);
    // Fatal, because without a point the positions the colours were read at mean nothing.
    ASSERT_NE(strText.find(L'.'), std::wstring::npos) << "1,234.50 in en-US";
    EXPECT_EQ(colours[0], kWhole);
    EXPECT_EQ(colours[1], kDecimal);
    EXPECT_EQ(colours[2], kFraction);

    Script([&] {
        wchar_t szClass[64] = {};
        ::GetClassNameW(Editor(), szClass, 64);
        strClass = szClass;
        PostKey(VK_ESCAPE);
    });
    DoubleClick(CellCenter(1, 2));
    EXPECT_EQ(strClass, L"Edit");
}

} // namespace

namespace {

TEST_F(GridInputEditors, TheSliderEditorTakesTheCellsBackgroundAndRange)
{
    MakeGrid();
    CScripted<CVzGridCellSlider> slider;
    // A range below and above zero with a negative position shows that the signs survive on the
    // way to the trackbar and back through SendMessage.
    slider.SetRange(-20, 20);
    slider.SetPosition(-5);
    slider.SetBkColor(0, RGB(255, 240, 200));
    ASSERT_TRUE(Grid().RangeAssignCells(2, 5, &slider, 1, 1, 0, 0, false));
    // CLR_INVALID is no real colour, so the check on the background fails if the step found no
    // slider editor.
    COLORREF clrBack = CLR_INVALID;
    int nMinimum = 0, nMaximum = 0, nPosition = 0;
    DWORD dwStyle = 0;
    Script([&] {
        auto* pEditor = dynamic_cast<CVzGridInplaceSlider*>(CWnd::FromHandlePermanent(Editor()));
        if (!pEditor)
            return;
        clrBack = pEditor->GetBackgroundColor();
        nMinimum = int(pEditor->SendMessage(TBM_GETRANGEMIN));
        nMaximum = int(pEditor->SendMessage(TBM_GETRANGEMAX));
        nPosition = int(pEditor->SendMessage(TBM_GETPOS));
        dwStyle = pEditor->GetStyle();
        WritePicture("slider_editor");
        PostKey(VK_ESCAPE);
    });
    DoubleClick(CellCenter(2, 5));
    EXPECT_EQ(RGB(255, 240, 200), clrBack);
    EXPECT_EQ(-20, nMinimum);
    EXPECT_EQ(20, nMaximum);
    EXPECT_EQ(-5, nPosition);
    // Masking with three styles and expecting one checks two things at once: tooltips are on, and
    // the styles for no ticks and for vertical are both off.
    EXPECT_EQ(DWORD(TBS_TOOLTIPS), dwStyle & (TBS_TOOLTIPS | TBS_NOTICKS | TBS_VERT)) << "a horizontal slider with ticks";
}

} // namespace
