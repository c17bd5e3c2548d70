// Typing, deleting, pasting and leaving the number and currency edits, in the English (United States)
// locale, driven by the messages a keyboard produces.
#include "tests/toolkit/controls/edits/EditTestSupport.h"
#include "toolkit/controls/edits/VzEditSystemCurrency.h"
#include "toolkit/controls/edits/VzEditSystemNumber.h"
#include "tests/support/WindowTestHarness.h"

#include <gtest/gtest.h>

namespace {

using EditTest::PressKey;
using EditTest::SelectionOf;
using EditTest::TextOf;
using EditTest::TypeChars;

// Members are destroyed in reverse order of declaration, so the edits in m_numbers go before the
// host window they were added to, and the locale object goes last. Keep that order when adding
// members.
class NumberInputTest : public ::testing::Test
{
protected:
    // 0x0409 is the English (United States) locale identifier, which makes the comma the group
    // separator and the point the decimal separator in the expected texts.
    NumberInputTest() : m_locale(0x0409) {}

    // The edits are held by pointer, so a reference handed out earlier stays valid when a later
    // call makes the vector grow. The index passed to the host runs from 0; tests that add edits
    // of their own pass 5 or 6.
    CVzEditSystemNumber& AddNumber(int nWhole = 9, int nFraction = 2)
    {
        m_numbers.push_back(std::make_unique<CVzEditSystemNumber>(nWhole, nFraction));
        // EXPECT and not ASSERT, because the fatal form returns without a value and so needs a
        // void function.
        EXPECT_TRUE(m_host.Add(*m_numbers.back(), int(m_numbers.size()) - 1));
        return *m_numbers.back();
    }
    // Equal start and end give an empty selection, which is the caret.
    static void Caret(CWnd& edit, int nPosition) { edit.SendMessage(EM_SETSEL, nPosition, nPosition); }

    EditTest::CScopedLocale m_locale;
    EditTest::CHost m_host;
    std::vector<std::unique_ptr<CVzEditSystemNumber>> m_numbers;
};

TEST_F(NumberInputTest, TypingGroupsTheDigitsAndStopsAtTheFractionLimit)
{
    CVzEditSystemNumber& edit = AddNumber();
    TypeChars(edit, _T("1234"));
    EXPECT_EQ(TextOf(edit), CString(_T("1,234")));
    // Four keys leave the caret at 5, because the inserted comma counts as a position too.
    EXPECT_EQ(SelectionOf(edit), std::make_pair(5, 5));
    // The point, 5 and 6 are taken; 7 would be a third fraction digit and is dropped.
    TypeChars(edit, _T(".567"));
    EXPECT_EQ(TextOf(edit), CString(_T("1,234.56")));
    TypeChars(edit, _T("x"));
    EXPECT_EQ(TextOf(edit), CString(_T("1,234.56"))) << "letters are dropped";
}

TEST_F(NumberInputTest, FullWholePartOverwritesOrContinuesInTheFraction)
{
    CVzEditSystemNumber& edit = AddNumber();
    TypeChars(edit, _T("123456789"));
    EXPECT_EQ(TextOf(edit), CString(_T("123,456,789")));
    // The whole part holds its nine digits and no digit follows the caret, so there is nothing to
    // overwrite.
    TypeChars(edit, _T("5"));
    EXPECT_EQ(TextOf(edit), CString(_T("123,456,789"))) << "dropped at the end of a full whole part";
    // Position 1 stands in front of the 2, so the 0 takes its place and 123,456,789 becomes
    // 103,456,789.
    Caret(edit, 1);
    TypeChars(edit, _T("0"));
    EXPECT_EQ(TextOf(edit), CString(_T("103,456,789"))) << "replaces the digit at the caret";

    // With this flag a digit typed behind a full whole part is no longer dropped but opens the
    // fraction. Position 11 is the end of the text: nine digits and two commas. The 5 therefore
    // brings its own decimal point with it.
    edit.ModifyFlags(CVzEditSystemNumberCurrencyBase::kContinueInFraction, 0);
    Caret(edit, 11);
    TypeChars(edit, _T("5"));
    EXPECT_EQ(TextOf(edit), CString(_T("103,456,789.5")));
}

TEST_F(NumberInputTest, BackspaceStepsOverAGroupSeparatorFirst)
{
    CVzEditSystemNumber& edit = AddNumber();
    TypeChars(edit, _T("1234"));
    // Position 2 is just behind the comma of 1,234.
    Caret(edit, 2);
    // A real Backspace produces a key message and then a '\b' character, so both are sent for each
    // stroke. Together they may count as one deletion only. The first stroke moves the caret from
    // 2 to 1 and deletes nothing; the second removes the 1 in front of it, and the remaining 234
    // needs no comma.
    PressKey(edit, VK_BACK);
    TypeChars(edit, _T("\b"));
    EXPECT_EQ(TextOf(edit), CString(_T("1,234")));
    EXPECT_EQ(SelectionOf(edit), std::make_pair(1, 1));
    PressKey(edit, VK_BACK);
    TypeChars(edit, _T("\b"));
    EXPECT_EQ(TextOf(edit), CString(_T("234")));
    EXPECT_EQ(SelectionOf(edit), std::make_pair(0, 0));
}

TEST_F(NumberInputTest, SignKeyTogglesWhereNegativesAreAllowed)
{
    CVzEditSystemNumber& edit = AddNumber();
    TypeChars(edit, _T("-"));
    EXPECT_EQ(TextOf(edit), CString()) << "an empty field stays empty";
    // The sign key works from behind the digits: 25 becomes -25, and the next minus below turns it
    // back to 25.
    TypeChars(edit, _T("25-"));
    const CString strNegative = TextOf(edit);
    EXPECT_TRUE(edit.IsNegativeText(strNegative)) << CStringA(strNegative).GetString();
    EXPECT_DOUBLE_EQ(edit.GetValue(), -25);
    TypeChars(edit, _T("-"));
    EXPECT_EQ(TextOf(edit), CString(_T("25")));

    // A whole-part argument of -9 still takes digits but makes the sign key do nothing, so 7 stays
    // as it is.
    CVzEditSystemNumber& positive = AddNumber(-9, 2);
    TypeChars(positive, _T("7-"));
    EXPECT_EQ(TextOf(positive), CString(_T("7")));
}

TEST_F(NumberInputTest, DeleteOnTheSignMakesTheValuePositive)
{
    CVzEditSystemNumber& edit = AddNumber();
    edit.SetValue(-42, true);
    // The caret position 0 used below means "before the sign" only if the sign is a prefix, so
    // that is checked first and the test ends if it is not.
    CString strPrefix, strSuffix;
    edit.GetAffixes(true, strPrefix, strSuffix);
    ASSERT_FALSE(strPrefix.IsEmpty()) << "en-US writes the sign in front";
    // Delete at 0 meets the sign of -42 and removes just that, leaving both digits.
    Caret(edit, 0);
    PressKey(edit, VK_DELETE);
    EXPECT_EQ(TextOf(edit), CString(_T("42")));
}

// A selection that reaches into the sign deletes its digits as well as the sign.
TEST_F(NumberInputTest, DeletingASelectionWithTheSignTakesItsDigitsToo)
{
    CVzEditSystemNumber& edit = AddNumber();
    edit.SetValue(-1234, true);
    ASSERT_EQ(TextOf(edit), CString(_T("-1,234")));
    for (const UINT nKey : {UINT(VK_DELETE), UINT(VK_BACK)}) {
        // The round before left 34 in the field, so each key starts again from -1,234.
        edit.SetValue(-1234, true);
        // The range 0 to 4 covers the minus, the 1, the comma and the 2, so 34 must remain
        // whichever key is used.
        edit.SendMessage(EM_SETSEL, 0, 4);
        PressKey(edit, nKey);
        EXPECT_EQ(TextOf(edit), CString(_T("34"))) << (nKey == VK_DELETE ? "Delete" : "Backspace");
    }
}

TEST_F(NumberInputTest, PasteTakesDigitsAndOneSeparator)
{
    struct PasteRow
    {
        LPCTSTR lpszText;
        int nCaret;
        LPCTSTR lpszClipboard;
        LPCTSTR lpszExpected;
    };
    // In the first row the text already has a point, so the pasted one is dropped and 1, 2 and 5
    // go in behind the 3: 3125.7, grouped as 3,125.7. In the last row the letters, the blank and
    // the comma are dropped, and 34 joins 12 to give 1,234.
    const PasteRow rows[] = {
        {_T("3.7"), 1, _T("12.5"), _T("3,125.7")},
        // An empty field keeps the pasted separator.
        {_T(""), 0, _T("1.5"), _T("1.5")},
        {_T("12"), 2, _T("abc 3,4"), _T("1,234")},
    };
    CVzEditSystemNumber& edit = AddNumber();
    for (const PasteRow& row : rows) {
        edit.SetWindowText(row.lpszText);
        Caret(edit, row.nCaret);
        // A failed clipboard write would leave the text of the previous row to be pasted, so the
        // test stops here instead.
        ASSERT_TRUE(EditTest::SetClipboardText(row.lpszClipboard));
        edit.SendMessage(WM_PASTE);
        EXPECT_EQ(TextOf(edit), CString(row.lpszExpected)) << CStringA(row.lpszClipboard).GetString();
    }
}

TEST_F(NumberInputTest, LeavingTheFieldAppliesThePaddingOptions)
{
    struct LeaveRow
    {
        DWORD dwFlags;
        LPCTSTR lpszText;
        LPCTSTR lpszExpected;
    };
    using Base = CVzEditSystemNumberCurrencyBase;
    // Fraction padding fills up to the two digits of the edit, and whole padding up to nine with
    // their separators. Trimming keeps one zero in front of the point, so .5 gains one while 007.5
    // loses two. An empty field is padded to 0.00 unless kKeepEmptyOnLeave is set as well.
    const LeaveRow rows[] = {
        {Base::kPadFractionOnLeave, _T("5"), _T("5.00")},
        {Base::kTrimLeadingZerosOnLeave, _T("007.5"), _T("7.5")},
        {Base::kTrimLeadingZerosOnLeave, _T(".5"), _T("0.5")},
        {Base::kKeepEmptyOnLeave | Base::kPadFractionOnLeave, _T(""), _T("")},
        {Base::kPadFractionOnLeave, _T(""), _T("0.00")},
        {Base::kPadWholeOnLeave, _T("12"), _T("000,000,012")},
    };
    for (const LeaveRow& row : rows) {
        // Each row takes a new edit, because ModifyFlags adds to the flags already set and those
        // of earlier rows would still act.
        CVzEditSystemNumber& edit = AddNumber();
        edit.ModifyFlags(row.dwFlags, 0);
        edit.SetWindowText(row.lpszText);
        // The edit must hold the focus before the host takes it; otherwise there is no loss of
        // focus to start the padding.
        edit.SetFocus();
        m_host.Window().SetFocus();
        EXPECT_EQ(TextOf(edit), CString(row.lpszExpected))
            << "flags " << row.dwFlags << " on " << CStringA(row.lpszText).GetString();
    }
}

TEST_F(NumberInputTest, RangeCorrectsEachChangeButLeavesAnEmptyFieldEmpty)
{
    CVzEditSystemNumber& edit = AddNumber();
    edit.SetRange(0, 100);
    // 2 and 25 lie within 0 to 100 and stay; the third key makes 250, which is cut to the upper
    // limit.
    TypeChars(edit, _T("250"));
    EXPECT_EQ(TextOf(edit), CString(_T("100")));
    edit.SetWindowText(_T(""));
    EXPECT_EQ(TextOf(edit), CString());

    // 0 lies outside this range: the empty field must neither loop nor be filled.
    CVzEditSystemNumber& outside = AddNumber();
    outside.SetRange(5, 10);
    outside.SetWindowText(_T(""));
    EXPECT_EQ(TextOf(outside), CString());
    // The range still acts after the empty text: 12 is above 10 and is corrected to it.
    outside.SetWindowText(_T("12"));
    EXPECT_EQ(TextOf(outside), CString(_T("10")));
}

TEST_F(NumberInputTest, CurrencyKeepsItsSymbolOnDelete)
{
    CVzEditSystemCurrency currency(9, 2);
    ASSERT_TRUE(m_host.Add(currency, 5));
    currency.SetValue(12.5, true);
    ASSERT_EQ(TextOf(currency), CString(_T("$12.5")));
    // Position 1 lies between the dollar sign and the first digit, so Backspace has only the
    // symbol to its left. Text and caret must both stay put.
    Caret(currency, 1);
    PressKey(currency, VK_BACK);
    EXPECT_EQ(TextOf(currency), CString(_T("$12.5")));
    EXPECT_EQ(SelectionOf(currency), std::make_pair(1, 1));
    // The '\b' is the character half of the stroke above and must also spare the symbol. The 9
    // then goes in behind it, and 12.5 becomes 912.5, whose integer value drops the fraction.
    TypeChars(currency, _T("\b9"));
    EXPECT_EQ(TextOf(currency), CString(_T("$912.5")));
    EXPECT_EQ(currency.GetIntValue(), 912);
}

TEST_F(NumberInputTest, RealKeysTypeIntoTheFocusedEdit)
{
    CVzEditSystemNumber& edit = AddNumber();
    EditTest::FocusForInput(edit);
    // Injected keys go to whichever window has the focus, so without it they would be typed
    // elsewhere.
    ASSERT_EQ(::GetFocus(), edit.m_hWnd);
    for (WORD nKey : {WORD('1'), WORD('2'), WORD('3'), WORD('4'), WORD(VK_OEM_PERIOD), WORD('5')})
        WindowTest::SendChord({nKey});
    EXPECT_EQ(TextOf(edit), CString(_T("1,234.5")));
    // The first stroke removes the 5 and the second the decimal point. Unlike a group separator,
    // the point is deleted and not stepped over.
    WindowTest::SendChord({VK_BACK});
    WindowTest::SendChord({VK_BACK});
    EXPECT_EQ(TextOf(edit), CString(_T("1,234")));
}

TEST_F(NumberInputTest, DeleteOnASelectedGroupSeparatorOnlyStepsOverIt)
{
    CVzEditSystemNumber& edit = AddNumber();
    edit.SetWindowText(_T("1,234"));
    EditTest::FocusForInput(edit);
    ASSERT_EQ(::GetFocus(), edit.m_hWnd);
    // The range 1 to 2 selects just the comma of 1,234. Delete moves the caret behind it, to 2,
    // and the second Delete removes the digit there, the 2, which leaves 134.
    edit.SendMessage(EM_SETSEL, 1, 2);
    WindowTest::SendChord({VK_DELETE});
    EXPECT_EQ(TextOf(edit), CString(_T("1,234"))) << "no digit may go with a selected separator";
    EXPECT_EQ(SelectionOf(edit), std::make_pair(2, 2));
    WindowTest::SendChord({VK_DELETE});
    EXPECT_EQ(TextOf(edit), CString(_T("134")));
}

TEST_F(NumberInputTest, DigitAtAFullWholePartOfASuffixedCurrencyStartsTheFractionAfresh)
{
    // 0x0407 is German (Germany), with the point for groups and the comma for decimals. It is set
    // before the currency edit is constructed.
    EditTest::CScopedLocale german(0x0407);
    CVzEditSystemCurrency currency(9, 2);
    ASSERT_TRUE(m_host.Add(currency, 5));
    currency.ModifyFlags(CVzEditSystemNumberCurrencyBase::kContinueInFraction, 0);
    currency.SetValue(123456789.5, true);
    const CString strText = TextOf(currency);
    CString strPrefix, strSuffix;
    currency.GetAffixes(false, strPrefix, strSuffix);
    ASSERT_TRUE(strPrefix.IsEmpty() && !strSuffix.IsEmpty()) << "de-DE writes the symbol behind";
    // The suffix is taken from the edit itself, so the expected text does not depend on how the
    // symbol and its spacing are written.
    ASSERT_EQ(strText, CString(_T("123.456.789,5")) + strSuffix);

    EditTest::FocusForInput(currency);
    // Position 11 is between the last whole digit and the comma. The typed 7 takes the place of
    // the 5, giving ,7 and not ,75.
    currency.SendMessage(EM_SETSEL, 11, 11);
    WindowTest::SendChord({'7'});
    EXPECT_EQ(TextOf(currency), CString(_T("123.456.789,7")) + strSuffix)
        << "the typed digit replaces the old fraction, it is not put in front of it";
}

// A locale whose decimal separator is two characters long.
class CTwoCharacterSeparatorNumber : public CVzEditSystemNumber
{
public:
    // The separator is replaced directly in the member, as no locale setting is needed for this
    // case.
    CTwoCharacterSeparatorNumber() : CVzEditSystemNumber(9, 2) { m_strDecimal = _T("::"); }
};

TEST_F(NumberInputTest, DeletingInsideAMultiCharacterSeparatorLeavesNoPartOfIt)
{
    struct DeleteRow
    {
        int nCaret;
        bool bBackspace;
        LPCTSTR lpszExpected;
        int nCaretAfter;
    };
    // In 1::5 the colons stand at positions 1 and 2, so caret 2 is between them. Both keys must
    // remove the pair and put the caret at 1; taking one colon would leave a stray one that is no
    // separator.
    const DeleteRow rows[] = {
        {2, false, _T("15"), 1},
        {2, true, _T("15"), 1},
    };
    // The edit gets no window: DeleteText works on the string and positions passed to it.
    CTwoCharacterSeparatorNumber edit;
    for (const DeleteRow& row : rows) {
        // DeleteText changes the string and the positions in place, so they are set up again for
        // each row.
        CString strText = _T("1::5");
        int nStart = row.nCaret, nEnd = row.nCaret;
        EXPECT_TRUE(edit.DeleteText(strText, nStart, nEnd, row.bBackspace));
        EXPECT_EQ(strText, CString(row.lpszExpected)) << (row.bBackspace ? "Backspace" : "Delete");
        EXPECT_EQ(nStart, row.nCaretAfter) << (row.bBackspace ? "Backspace" : "Delete");
    }
}

// An edit whose colouring bit a test can hold, as the rich set-up and the colouring do.
template <class TEdit> class CColorizingEdit : public TEdit
{
public:
    CColorizingEdit() : TEdit(9, 2) {}
    // Sets or clears this one bit and leaves the other state bits alone. The this-> is required,
    // since the base class depends on the template parameter and its members are not found by
    // plain name.
    void HoldColorizing(bool bHold)
    {
        if (bHold)
            this->m_nBehaviorState |= CVzEditWithBehavior::kStateColorizing;
        else
            this->m_nBehaviorState &= ~CVzEditWithBehavior::kStateColorizing;
    }
};

// Counts the colourings; a plain edit is coloured by nothing else while its range is set.
template <class TEdit> class CColoringCounter : public TEdit
{
public:
    CColoringCounter() : TEdit(9, 2) {}
    // Counts first and then runs the real colouring, so the edit behaves as it would without the
    // counter.
    void TextColorize() override
    {
        ++m_nColorings;
        TEdit::TextColorize();
    }
    int m_nColorings = 0;
};

TEST_F(NumberInputTest, AfterARangeCorrectionOnlyTheNumberEditColoursItsTextAgain)
{
    CColoringCounter<CVzEditSystemNumber> number;
    CColoringCounter<CVzEditSystemCurrency> currency;
    ASSERT_TRUE(m_host.Add(number, 5));
    ASSERT_TRUE(m_host.Add(currency, 6));
    number.SetWindowText(_T("250"));
    currency.SetWindowText(_T("$250"));
    // Setting the texts may have coloured them already; the counts start from zero so that they
    // cover SetRange alone.
    number.m_nColorings = currency.m_nColorings = 0;
    // SetRange corrects the present text at once, from 250 to 100, without waiting for a key.
    number.SetRange(0, 100);
    currency.SetRange(0, 100);
    ASSERT_EQ(TextOf(number), CString(_T("100")));
    ASSERT_EQ(TextOf(currency), CString(_T("$100")));
    EXPECT_EQ(number.m_nColorings, 1);
    EXPECT_EQ(currency.m_nColorings, 0);
}

TEST_F(NumberInputTest, RangeCorrectionWhileColouringIsSkippedByTheNumberEditOnly)
{
    CColorizingEdit<CVzEditSystemNumber> number;
    CColorizingEdit<CVzEditSystemCurrency> currency;
    ASSERT_TRUE(m_host.Add(number, 5));
    ASSERT_TRUE(m_host.Add(currency, 6));
    number.SetWindowText(_T("250"));
    currency.SetWindowText(_T("$250"));

    // The bit is set before the range, so the correction meets an edit that seems to be in the
    // middle of colouring.
    number.HoldColorizing(true);
    currency.HoldColorizing(true);
    number.SetRange(0, 100);
    currency.SetRange(0, 100);
    EXPECT_EQ(TextOf(number), CString(_T("250"))) << "the number edit waits for the colouring to end";
    EXPECT_EQ(TextOf(currency), CString(_T("$100")));

    // Clearing the bit here runs no code of the edit, so the range is set once more to bring on
    // the correction.
    number.HoldColorizing(false);
    number.SetRange(0, 100);
    EXPECT_EQ(TextOf(number), CString(_T("100")));
}

} // namespace
