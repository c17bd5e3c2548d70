// Check box, radio button and Boolean cells: states in the style word, texts typed and shown,
// order, values, assigning and archive bytes.
#include <gtest/gtest.h>

#include "tests/toolkit/grid/cells/CellBytes.h"
#include "toolkit/grid/cells/text/VzGridCellBool.h"
#include "toolkit/grid/cells/text/VzGridCellCheckBox.h"
#include "toolkit/grid/cells/text/VzGridCellRadioButton.h"
#include "tests/toolkit/grid/data/ArchiveBytes.h"
#include "toolkit/paint/VzPaintManager.h"
#include "toolkit/paint/VzPaintManagerAutoPtr.h"
#include "toolkit/paint/VzPaintRecords.h"

namespace {

CString TextOf(const CVzGridCell& cell)
{
    CString strText;
    cell.GetText(strText);
    return strText;
}

// A theme whose checked box is wider but lower than its clear box.
class CUnevenBoxTheme : public CVzPaintManager
{
public:
    SIZE GetCheckButtonBoxSize(SIZE& size, CDC&, const PAINTCHECKRADIOBUTTONDATA& data) override
    {
        // Neither box is largest in both directions, so the room for both is 19 x 16: the width of
        // the checked box and the height of the clear one. Any other state answers 30 x 30, which
        // would show in the result if the measuring asked for it.
        size = data.m_nBoxState == 1 ? SIZE{19, 12} : data.m_nBoxState == 0 ? SIZE{11, 16} : SIZE{30, 30};
        return size;
    }
};

TEST(VzGridCellChecks, ListsOfChecksTakeRoomForTheClearAndTheCheckedBox)
{
    ASSERT_TRUE(g_PaintManagerHolder.SetGlobalTheme(new CUnevenBoxTheme));
    // The theme is global to the program, so the destructor puts the default back however the test
    // ends. As the first local object it is destroyed last, after the cell and the device context.
    struct CDefaultThemeAfter
    {
        ~CDefaultThemeAfter() { g_PaintManagerHolder.SetGlobalTheme(nullptr); }
    } defaultThemeAfter;
    CVzGridCellCheckBox cell;
    CWindowDC dc(nullptr);
    EXPECT_EQ(CSize(19, 16), cell.MeasureCheckInDC(nullptr, &dc));
    // Without a device context the cell must reach the same size.
    EXPECT_EQ(CSize(19, 16), cell.MeasureCheckInDC(nullptr, nullptr));
}

TEST(VzGridCellChecks, CheckStatesLiveInTheStyleWord)
{
    CVzGridCellCheckBox box;
    // The two bits under 0x30000 tell the kinds apart: 0x10000 for a new check box, 0x20000 for a
    // new radio button.
    EXPECT_EQ(0x10000u, box.GetStyle() & 0x30000);
    EXPECT_TRUE(box.GetStyle() & 0x80000000);
    struct Row
    {
        bool bThreeState;
        int nSet;
        int nState;
        DWORD dwCheckBits;
    };
    // Bit 0x80000 is the check and 0x20000 is added for the third state, on top of the box's own
    // 0x10000: state 1 gives 0x90000 and state 2 gives 0xB0000. A value that the mode does not
    // know, such as 2 with two states or 7 with three, clears the box.
    const Row rows[] = {
        {false, 1, 1, 0x90000}, {false, 2, 0, 0x10000}, {true, 2, 2, 0xB0000},
        {true, 0, 0, 0x10000},  {true, 7, 0, 0x10000},
    };
    for (const Row& row : rows) {
        CVzGridCellCheckBox cell;
        // Comes before SetCheck, which judges the value by the current mode: a 2 set on a
        // two-state box ends as 0.
        cell.SetThreeState(row.bThreeState);
        EXPECT_EQ(0, cell.SetCheck(row.nSet));
        EXPECT_EQ(row.nState, cell.GetCheck()) << row.nSet;
        EXPECT_EQ(row.dwCheckBits, cell.GetStyle() & 0xB0000) << row.nSet;
        // Setting a state, even the clear one, removes the empty mark; only Empty, further down,
        // brings it back along with state 0.
        EXPECT_FALSE(cell.IsEmpty());
        VARIANT value;
        VariantInit(&value);
        cell.GetVariant(value);
        EXPECT_EQ(VT_UI4, value.vt);
        EXPECT_EQ((ULONG)row.nState, value.ulVal);
    }
    box.SetCheck(1);
    box.Empty();
    EXPECT_EQ(0, box.GetCheck());
    EXPECT_TRUE(box.IsEmpty());

    CVzGridCellRadioButton radio;
    EXPECT_EQ(0x20000u, radio.GetStyle() & 0x30000);
    // Setting the style bit directly is enough to check the button, so the style word is where
    // GetCheck finds the state.
    radio.ModifyStyle(0x80000, 0);
    EXPECT_EQ(1, radio.GetCheck());
}

TEST(VzGridCellChecks, StateTextMode)
{
    struct Row
    {
        bool bThreeState;
        const wchar_t* pszText;
        int nStart;
        int nState;
    };
    // Where a text names another state, the start differs from the result, so an ignored text is
    // noticed. Case does not matter. An empty text means the third state in a three-state box and
    // clears a two-state one, which does not accept "Indeterminate" at all.
    const Row rows[] = {
        {true, L"", 1, 2},
        {true, L"indeterminate", 0, 2},
        {true, L"FALSE", 1, 0},
        {true, L"true", 0, 1},
        {true, L"maybe", 0, 0}, // names no state: unchanged
        {false, L"", 1, 0},
        {false, L"Indeterminate", 0, 0},
    };
    for (const Row& row : rows) {
        CVzGridCellCheckBox cell;
        cell.SetStateTextMode(true);
        // Both modes are set before the check and the text, since the same text gives different
        // states under them.
        cell.SetThreeState(row.bThreeState);
        cell.SetCheck(row.nStart);
        cell.SetText(row.pszText, false);
        EXPECT_EQ(row.nState, cell.GetCheck()) << row.pszText << " " << row.bThreeState;
    }
    CVzGridCellCheckBox cell;
    cell.SetStateTextMode(true);
    cell.SetThreeState(true);
    EXPECT_EQ(S_OK, cell.ParseText(_T("true")));
    EXPECT_EQ(S_OK, cell.ParseText(_T("FALSE")));
    EXPECT_EQ(S_OK, cell.ParseText(_T("indeterminate")));
    EXPECT_EQ(E_FAIL, cell.ParseText(_T("yes")));
    cell.SetCheck(2);
    EXPECT_EQ(_T("Indeterminate"), TextOf(cell));
    // A replaced state text is shown in place of the default at once.
    cell.SetStateText(1, _T("On"));
    cell.SetCheck(1);
    EXPECT_EQ(_T("On"), TextOf(cell));
    // An index outside the states gives an empty text with three states, but the text of state 1
    // with two.
    EXPECT_EQ(_T(""), cell.GetStateText(5));
    cell.SetThreeState(false);
    EXPECT_EQ(_T("On"), cell.GetStateText(5));

    // Outside the mode the cell's own text is shown and any text is taken.
    CVzGridCellCheckBox plain;
    plain.SetText(_T("label"), false);
    EXPECT_EQ(_T("label"), TextOf(plain));
    EXPECT_EQ(S_OK, plain.ParseText(_T("anything")));
}

TEST(VzGridCellChecks, CheckBoxAssign)
{
    CVzGridCellCheckBox source;
    source.SetThreeState(true);
    source.SetStateText(0, _T("Off"));
    source.SetText(_T("own"), false);
    // Needs the three-state mode set above; without it the check would end as 0.
    source.SetCheck(2);
    CVzGridCellCheckBox copy;
    copy.Assign(source);
    EXPECT_TRUE(copy.IsThreeState());
    EXPECT_EQ(2, copy.GetCheck());
    EXPECT_EQ(_T("Off"), copy.GetStateText(0));
    // State text mode is off, so the cell shows its own text and not the one for its state.
    EXPECT_EQ(_T("own"), TextOf(copy));

    // From another kind the texts become empty, not the defaults.
    CVzGridCellString text;
    text.SetText(_T("t"), false);
    // The string cell has no check settings to give, so the three-state mode goes off too, while
    // the plain text is still copied.
    copy.Assign(text);
    EXPECT_FALSE(copy.IsThreeState());
    EXPECT_EQ(_T(""), copy.GetStateText(1));
    EXPECT_EQ(_T("t"), TextOf(copy));
}

TEST(VzGridCellChecks, BooleanTexts)
{
    struct Row
    {
        const wchar_t* pszTrue;
        const wchar_t* pszFalse;
        const wchar_t* pszTyped;
        int nValue; // -1: refused and unchanged
    };
    // With True and False, the first letters and the digits 1 and 0 are accepted in place of the
    // whole word. "Ye" is refused because it is neither Yes nor Yeah, and "o" does not stand for
    // On when the false text is empty.
    const Row rows[] = {
        {L"True", L"False", L"true", 1},  {L"True", L"False", L"T", 1},  {L"True", L"False", L"t", 1},
        {L"True", L"False", L"1", 1},     {L"True", L"False", L"F", 0},  {L"True", L"False", L"0", 0},
        {L"True", L"False", L"no", -1},   {L"True", L"False", L"2", -1}, {L"True", L"False", L"", -1},
        {L"True", L"False", L"x", -1},    {L"Yes", L"Yeah", L"yeah", 0}, {L"Yes", L"Yeah", L"Ye", -1},
        {L"1", L"0", L"2", -1},           {L"1", L"0", L"0", 0},         {L"On", L"", L"o", -1},
    };
    for (const Row& row : rows) {
        CVzGridCellBool cell;
        cell.SetValueText(true, row.pszTrue);
        cell.SetValueText(false, row.pszFalse);
        // Starts from the opposite of an expected value: a row expecting 0 starts true and one
        // expecting 1 starts false, so an accepted text has to change the cell. Refused rows start
        // false.
        cell.SetValue(row.nValue == 0);
        const bool bBefore = cell.GetValue();
        EXPECT_EQ(row.nValue < 0 ? E_FAIL : S_OK, cell.ParseText(row.pszTyped)) << row.pszTrue << " " << row.pszTyped;
        cell.SetText(row.pszTyped, false);
        EXPECT_EQ(row.nValue < 0 ? bBefore : row.nValue == 1, cell.GetValue()) << row.pszTrue << " " << row.pszTyped;
    }
    CVzGridCellBool cell;
    // A null text is a bad argument, with an error code other than the E_FAIL of a text that names
    // no value.
    EXPECT_EQ(E_INVALIDARG, cell.ParseText(nullptr));
    // A new cell shows no text, not its false text, until a value is set.
    EXPECT_EQ(_T(""), TextOf(cell));
    EXPECT_FALSE(cell.SetValue(true));
    EXPECT_EQ(_T("True"), TextOf(cell));
    EXPECT_FALSE(cell.IsCellObject());
    EXPECT_TRUE(cell.GetStyle() & 0x2000000);
    VARIANT value;
    VariantInit(&value);
    cell.GetVariant(value);
    EXPECT_EQ(VT_BOOL, value.vt);
    // VARIANT_TRUE is -1, so a plain 1 in boolVal would fail here.
    EXPECT_EQ(VARIANT_TRUE, value.boolVal);
}

TEST(VzGridCellChecks, BooleanOrderAndAssign)
{
    CVzGridCellBool yes;
    yes.SetValue(true);
    yes.SetValueText(true, _T("Ja"));
    CVzGridCellBool no;
    no.SetValue(false);
    EXPECT_EQ(1, yes.Compare(no, 0xFFFFFFFF, 0));
    EXPECT_EQ(-1, no.Compare(yes, 0xFFFFFFFF, 0));
    CVzGridCellBool otherYes;
    otherYes.SetValue(true);
    // The two cells have different true texts, "Ja" and the default, and are still equal: the
    // order goes by the value.
    EXPECT_EQ(0, yes.Compare(otherYes, 0x80000, 0));

    CVzGridCellBool copy;
    copy.Assign(yes);
    EXPECT_TRUE(copy.GetValue());
    EXPECT_EQ(_T("Ja"), TextOf(copy));
    copy.Assign(CVzGridCellString());
    // Unlike the check box, whose state texts become empty, this cell returns to its default texts
    // when the source is of another kind.
    EXPECT_EQ(_T("True"), copy.GetValueText(true));
}

TEST(VzGridCellChecks, ArchiveBytes)
{
    CVzGridCellBool flag;
    flag.SetValue(true);
    flag.SetValueText(false, _T("No"));
    // Serialize is called directly, so no class record precedes the members.
    const std::vector<BYTE> bytes = StoredBytes([&](CArchive& ar) { flag.Serialize(ar); });
    // The style word is 0x40000000 of a new cell, the 0x2000000 bit tested above and 0x80000 for
    // true. The second dword is 0 instead of the 0x80 in NewBase because a value has been set.
    const CellBytes expected = CellBytes()
                                   .Dwords({0x42080000, 0, 0xFFFFFFFF, 0xFFFFFFFF, 0})
                                   .NewLayers()
                                   .Dword(0xFFFFFFFF)
                                   .Byte(0)
                                   .Text(L"True")
                                   .Text(L"No");
    EXPECT_EQ(expected.Get(), bytes);

    CVzGridCellCheckBox box;
    box.SetThreeState(true);
    box.SetStateTextMode(true);
    box.SetCheck(2);
    const std::vector<BYTE> boxBytes = StoredBytes([&](CArchive& ar) { box.Serialize(ar); });
    // The style word adds 0x80000000 and the state 2 bits 0xB0000 to the 0x40000000 of a new cell.
    // The empty text is the cell's own. The byte 3 comes with both modes switched on, and the
    // state texts follow in the order 1, 0, 2.
    const CellBytes boxExpected = CellBytes()
                                      .Dwords({0xC00B0000, 0, 0xFFFFFFFF, 0xFFFFFFFF, 0})
                                      .NewLayers()
                                      .Dword(0xFFFFFFFF)
                                      .Byte(0)
                                      .Text(L"")
                                      .Byte(3)
                                      .Text(L"True")
                                      .Text(L"False")
                                      .Text(L"Indeterminate");
    EXPECT_EQ(boxExpected.Get(), boxBytes);
    CVzGridCellCheckBox loaded;
    LoadFromBytes(boxBytes, [&](CArchive& ar) { loaded.Serialize(ar); });
    EXPECT_EQ(2, loaded.GetCheck());
    // Shows the state text only if the mode, the state and the texts were all loaded.
    EXPECT_EQ(_T("Indeterminate"), TextOf(loaded));
}

} // namespace

// An editor of a check box's state text shows it read-only; the plain text stays editable.
TEST(VzGridCellChecks, StateTextEditorsAreReadOnly)
{
    CVzGridCellCheckBox cell;
    // The same cell is switched from plain to state text, so the answer has to follow the current
    // mode.
    for (bool bStateText : {false, true}) {
        cell.SetStateTextMode(bStateText);
        // Reset in each round, so a result from the round before cannot pass for a new answer.
        bool bReadOnly = false, bPassword = false;
        COLORREF clrBack = COLORREF(-1), clrText = COLORREF(-1);
        cell.QueryEditorOptions(GridCellPlace(), nullptr, bReadOnly, bPassword, clrBack, clrText);
        EXPECT_EQ(bStateText, bReadOnly) << bStateText;
    }
}
