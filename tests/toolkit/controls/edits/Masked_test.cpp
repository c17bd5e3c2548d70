// The masked edit: the mask language (rules, literals, prompts), typing, Backspace and Delete over
// literals, group selection, paste, and the archive of its rules.
#include "tests/toolkit/controls/edits/EditTestSupport.h"
#include "toolkit/controls/edits/VzEditMasked.h"

#include <gtest/gtest.h>

namespace {

using EditTest::PressKey;
using EditTest::SelectionOf;
using EditTest::TextOf;
using EditTest::TypeChars;

// Positions used throughout the tests: the digits are at 1 to 3, 6 to 8 and 10 to 13, and the
// literals at 0, 4, 5 and 9.
const LPCTSTR kPhoneMask = _T("(###) ###-####");

// The edit starts with an empty mask and each test sets its own. Input is sent as messages, so
// these tests do not need the focus.
class MaskedEditTest : public ::testing::Test
{
protected:
    MaskedEditTest() : m_edit(_T("")) { EXPECT_TRUE(m_host.Add(m_edit, 0)); }
    void Caret(int nPosition) { m_edit.SendMessage(EM_SETSEL, nPosition, nPosition); }

    EditTest::CHost m_host;
    CVzEditMasked m_edit;
};

TEST_F(MaskedEditTest, SettingTheMaskShowsPromptsAndTypingFillsEditablePositions)
{
    m_edit.SetMask(kPhoneMask);
    EXPECT_EQ(TextOf(m_edit), CString(_T("(___) ___-____")));
    // Position 0 holds the bracket, so the 5 is written at position 1 and the caret ends at 2.
    Caret(0);
    TypeChars(m_edit, _T("5"));
    EXPECT_EQ(TextOf(m_edit), CString(_T("(5__) ___-____")));
    EXPECT_EQ(SelectionOf(m_edit), std::make_pair(2, 2));
    TypeChars(m_edit, _T("a"));
    EXPECT_EQ(TextOf(m_edit), CString(_T("(5__) ___-____"))) << "a letter does not fit '#'";
}

TEST_F(MaskedEditTest, AFilledGroupSelectsTheNextOne)
{
    m_edit.SetMask(kPhoneMask);
    Caret(1);
    TypeChars(m_edit, _T("555"));
    EXPECT_EQ(TextOf(m_edit), CString(_T("(555) ___-____")));
    // The third digit fills positions 1 to 3; the selection then jumps over the literals at 4 and
    // 5 and covers 6 to 9. The next digit therefore replaces the whole group, and prompts fill
    // what is left of it.
    EXPECT_EQ(SelectionOf(m_edit), std::make_pair(6, 9));
    TypeChars(m_edit, _T("12"));
    EXPECT_EQ(TextOf(m_edit), CString(_T("(555) 12_-____")));
}

TEST_F(MaskedEditTest, TypingBeforeALiteralWritesTheLiteralsAgain)
{
    m_edit.SetMask(kPhoneMask);
    // The caret is in front of the closing bracket. The 7 skips the literals at 4 and 5, lands at
    // 6 and leaves the caret at 7.
    Caret(4);
    TypeChars(m_edit, _T("7"));
    EXPECT_EQ(TextOf(m_edit), CString(_T("(___) 7__-____")));
    EXPECT_EQ(SelectionOf(m_edit), std::make_pair(7, 7));
}

TEST_F(MaskedEditTest, BackspaceAndDeleteStepOverLiterals)
{
    m_edit.SetMask(kPhoneMask);
    Caret(1);
    TypeChars(m_edit, _T("555"));
    // The caret stands between the bracket and the space. The first Backspace moves from 5 to 4
    // and deletes nothing; the second turns the digit at 3 into a prompt.
    Caret(5);
    PressKey(m_edit, VK_BACK);
    EXPECT_EQ(TextOf(m_edit), CString(_T("(555) ___-____")));
    EXPECT_EQ(SelectionOf(m_edit), std::make_pair(4, 4)) << "only over the literal";
    PressKey(m_edit, VK_BACK);
    EXPECT_EQ(TextOf(m_edit), CString(_T("(55_) ___-____")));
    EXPECT_EQ(SelectionOf(m_edit), std::make_pair(3, 3));

    // Positions 4 and 5 are both literals, so Delete moves on to 6, the next place that takes a
    // digit.
    Caret(4);
    PressKey(m_edit, VK_DELETE);
    EXPECT_EQ(TextOf(m_edit), CString(_T("(55_) ___-____"))) << "Delete on a literal only moves";
    EXPECT_EQ(SelectionOf(m_edit).first, 6);
}

TEST_F(MaskedEditTest, WithoutPromptsDeletingReSpacesAndTheMaskLengthIsTheLimit)
{
    m_edit.SetFlag1(false);
    m_edit.SetMask(_T("##-##"));
    m_edit.SetWindowText(_T("12-34"));
    // The selection covers "2-3". With no prompts to fill the gap, the 4 moves up to position 1,
    // and the text is too short to reach the hyphen at 2.
    m_edit.SetSel(1, 4);
    PressKey(m_edit, VK_DELETE);
    EXPECT_EQ(TextOf(m_edit), CString(_T("14")));
    m_edit.SetWindowText(_T("12-34"));
    // The text already has the five characters of the mask, so another digit is refused although
    // it is a valid one.
    Caret(5);
    TypeChars(m_edit, _T("5"));
    EXPECT_EQ(TextOf(m_edit), CString(_T("12-34")));
}

TEST_F(MaskedEditTest, PasteKeepsTheLongestValidPrefixAndTheSelection)
{
    m_edit.SetFlag1(false);
    m_edit.SetMask(_T("@@-##"));
    m_edit.SetWindowText(_T(""));
    // A, B, the hyphen and 1 fit the mask. The x does not fit '#', and the paste ends there: the 9
    // behind it is dropped too, although it would fit.
    ASSERT_TRUE(EditTest::SetClipboardText(_T("AB-1x9")));
    m_edit.SendMessage(WM_PASTE);
    EXPECT_EQ(TextOf(m_edit), CString(_T("AB-1")));
    EXPECT_EQ(SelectionOf(m_edit), std::make_pair(0, 0));
}

TEST_F(MaskedEditTest, CutIsCopyThenTheBehavioursDelete)
{
    m_edit.SetMask(kPhoneMask);
    Caret(1);
    TypeChars(m_edit, _T("555"));
    // Covers the first two digits. The third one keeps its position after the cut instead of
    // moving to the left.
    m_edit.SetSel(1, 3);
    m_edit.SendMessage(WM_CUT);
    EXPECT_EQ(EditTest::GetClipboardText(), CString(_T("55")));
    EXPECT_EQ(TextOf(m_edit), CString(_T("(__5) ___-____"))) << "prompts take the place of the cut data";
}

TEST(MaskRulesTest, ArchiveHoldsCharactersAndColoursButNotTheTests)
{
    CVzEditMasked edit(_T("#"));
    CVzEditWithBehavior::CBehaviorMasked::CharRuleArray& rules = edit.RulesRef();
    rules[1].m_clrColor = RGB(1, 2, 3);
    CMemFile file;
    {
        // The archive writes its buffer to the file when it is destroyed, so this scope has to end
        // before the length and the bytes are checked.
        CArchive store(&file, CArchive::store);
        rules.Serialize(store);
    }
    // Four bytes hold the count and eight each rule, the character in the first four and the
    // colour in the last four: 4 + 3 * 8 = 28 bytes. RGB(1, 2, 3) is stored as 1, 2, 3, 0.
    const BYTE expected[] = {3, 0, 0, 0, '#', 0, 0,   0, 0xFF, 0xFF, 0xFF, 0xFF, '@',  0,
                             0, 0, 1, 2, 3,   0, '$', 0, 0,    0,    0xFF, 0xFF, 0xFF, 0xFF};
    ASSERT_EQ(file.GetLength(), sizeof(expected));
    // Detach hands the buffer over to the test, and a CMemFile built on a given buffer does not
    // free it. So it is freed below, once the loading archive is closed.
    BYTE* pBytes = file.Detach();
    EXPECT_EQ(memcmp(pBytes, expected, sizeof(expected)), 0);

    CMemFile loadFile(pBytes, UINT(sizeof(expected)));
    CVzEditWithBehavior::CBehaviorMasked::CharRuleArray loaded;
    // An entry that is there beforehand shows that loading replaces the content: appending would
    // give four rules and not three.
    loaded.Add(CVzEditWithBehavior::CBehaviorMasked::CharRule(L'x', nullptr));
    {
        CArchive load(&loadFile, CArchive::load);
        loaded.Serialize(load);
    }
    free(pBytes);
    ASSERT_EQ(loaded.GetSize(), 3);
    EXPECT_EQ(loaded[0].m_chMask, L'#');
    EXPECT_EQ(loaded[1].m_clrColor, RGB(1, 2, 3));
    EXPECT_EQ(loaded.FindRule(L'$'), 2);
    EXPECT_TRUE(loaded[0].Check(L'q')) << "loaded rules accept every character";
    EXPECT_EQ(loaded[0].Convert(L'q'), L'q');
    // The tests are functions and not part of the archive: the original rule still refuses a
    // letter that its loaded copy accepts.
    EXPECT_FALSE(rules[0].Check(L'q'));
}

// The refusal has to come before anything is changed, so the old mask is still there after the
// exception.
TEST(MaskRulesTest, ANullMaskIsRefused)
{
    CVzEditMasked edit(_T("#"));
    bool bThrown = false;
    try {
        edit.SetMask(NULL);
    } catch (CException* pException) {
        bThrown = true;
        // Framework exceptions caught by pointer are released with Delete, not with the delete
        // operator.
        pException->Delete();
    }
    EXPECT_TRUE(bThrown);
    EXPECT_EQ(edit.GetMask(), CString(_T("#")));
}

} // namespace
