// Shift+Delete and Shift+Backspace typed on the keyboard into the behaviour edits, plain and rich: the
// cut copies the selection and then deletes it by the behaviour's own Delete rules, and the masked
// Backspace deletes without touching the clipboard, although Shift is still down for the Delete keys
// the edits send themselves.
#include "tests/toolkit/controls/edits/EditTestSupport.h"
#include "toolkit/controls/edits/VzEditMasked.h"
#include "toolkit/controls/edits/VzEditSystemCurrency.h"
#include "toolkit/controls/edits/VzEditSystemNumber.h"
#include "tests/support/WindowTestHarness.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

using EditTest::SelectionOf;
using EditTest::TextOf;

// Places in the filled mask "(555) 123-4567" count from 0: the area digits stand at 1 to 3, the
// next three at 6 to 8. Selections and carets in the tests below rest on these places.
const LPCTSTR kPhoneMask = _T("(###) ###-####");
// Put on the clipboard before each chord, so that a cut that copied nothing, or a Backspace that
// copied something, shows.
const LPCTSTR kUntouched = _T("untouched");

// The rich-edit window class; its library stays loaded for the whole program.
LPCTSTR RichEditClass()
{
    static const HMODULE hLibrary = ::LoadLibrary(_T("riched20.dll"));
    // A failed load gives null, which an EditKind would read as a plain edit. Both tests therefore
    // assert a class name first, or the rich rows would pass without a rich edit.
    return hLibrary != NULL ? RICHEDIT_CLASS : NULL;
}

struct EditKind
{
    const char* name;
    // Each call makes a new edit that the caller must own; Open and the twin put it in a
    // unique_ptr at once.
    std::function<CVzEditWithBehavior*()> make;
    LPCTSTR lpszClass; // null: a plain edit
    // Runs once the window exists, since it sets the window's text.
    std::function<void(CVzEditWithBehavior&)> prepare;
    bool bMasked;
};

void PhoneNumber(CVzEditWithBehavior& edit)
{
    // The cast is unchecked, so this may prepare only kinds whose make builds a CVzEditMasked.
    auto& masked = static_cast<CVzEditMasked&>(edit);
    // The mask goes in first, so that the number is set on an edit that already has it.
    masked.SetMask(kPhoneMask);
    masked.SetWindowText(_T("(555) 123-4567"));
}

std::vector<EditKind> Kinds()
{
    const auto masked = [] { return new CVzEditMasked(_T("")); };
    const auto number = [] { return new CVzEditSystemNumber(9, 2); };
    const auto currency = [] { return new CVzEditSystemCurrency(9, 2); };
    const auto thousands = [](CVzEditWithBehavior& edit) { edit.SetWindowText(_T("1234")); };
    return {
        {"masked", masked, nullptr, PhoneNumber, true},
        {"masked, rich", masked, RichEditClass(), PhoneNumber, true},
        {"number", number, nullptr, thousands, false},
        {"number, rich", number, RichEditClass(), thousands, false},
        {"currency", currency, nullptr, thousands, false},
    };
}

class BehaviourCutKeysTest : public ::testing::Test
{
protected:
    BehaviourCutKeysTest() : m_locale(0x0409) {}

    // The edit of the kind, created in the host, prepared and focused for real keys.
    CVzEditWithBehavior* Open(const EditKind& kind)
    {
        // The former edit object is deleted here; the tests destroy its window before they open
        // the next.
        m_edit.reset(kind.make());
        const BOOL bCreated = kind.lpszClass != nullptr
                                  ? m_edit->CreateEx(WS_EX_CLIENTEDGE, kind.lpszClass, _T(""),
                                                     WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL,
                                                     CRect(10, 10, 230, 34), &m_host.Window(), 100)
                                  : BOOL(m_host.Add(*m_edit, 0));
        if (!bCreated)
            return nullptr;
        // Catches a kind that ran with the wrong window class, which would test the same edit
        // twice.
        EXPECT_EQ(m_edit->IsRichEdit(), kind.lpszClass != nullptr) << kind.name;
        kind.prepare(*m_edit);
        EditTest::FocusForInput(*m_edit);
        EXPECT_EQ(::GetFocus(), m_edit->m_hWnd) << kind.name;
        return m_edit.get();
    }
    // What the behaviour's own Delete key makes of the selection, in a twin of the edit.
    CString DeletedByTheBehaviour(const EditKind& kind, int nStart, int nEnd)
    {
        std::unique_ptr<CVzEditWithBehavior> twin(kind.make());
        const BOOL bCreated = kind.lpszClass != nullptr
                                  ? twin->CreateEx(WS_EX_CLIENTEDGE, kind.lpszClass, _T(""),
                                                   WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL,
                                                   CRect(10, 40, 230, 64), &m_host.Window(), 101)
                                  : BOOL(m_host.Add(*twin, 1));
        // No edit's text equals this, so a twin that failed shows up as a mismatch in the caller's
        // last comparison.
        if (!bCreated)
            return _T("<no twin>");
        kind.prepare(*twin);
        twin->SetSel(nStart, nEnd);
        // Delete without Shift, on the same text and selection, gives the result the cut must
        // match.
        EditTest::PressKey(*twin, VK_DELETE);
        const CString strText = TextOf(*twin);
        // Frees the twin's place in the host for the next kind, and must follow the reading of its
        // text.
        twin->DestroyWindow();
        return strText;
    }

    // Members are destroyed in reverse order: the edit before its host, the locale last.
    EditTest::CScopedLocale m_locale;
    EditTest::CHost m_host;
    std::unique_ptr<CVzEditWithBehavior> m_edit;
};

TEST_F(BehaviourCutKeysTest, ShiftDeleteCutsTheSelectionThroughTheBehavioursDelete)
{
    ASSERT_NE(RichEditClass(), nullptr);
    for (const EditKind& kind : Kinds()) {
        CVzEditWithBehavior* pEdit = Open(kind);
        ASSERT_NE(pEdit, nullptr) << kind.name;
        const CString strBefore = TextOf(*pEdit);
        // In the phone number this selects "555". The other kinds are cut at the same places in
        // whatever text they show for 1234, so the expected text is computed and not written out.
        const int nStart = 1, nEnd = 4;
        const CString strExpected = DeletedByTheBehaviour(kind, nStart, nEnd);
        // Without this, a cut that removed nothing would match a twin that removed nothing.
        ASSERT_NE(strExpected, strBefore) << kind.name << ": the Delete key removes something";
        ASSERT_TRUE(EditTest::SetClipboardText(kUntouched));
        // The chord goes to the window with the focus, and a twin was made and typed into since
        // Open.
        pEdit->SetFocus();
        pEdit->SetSel(nStart, nEnd);
        WindowTest::SendChord({VK_SHIFT, VK_DELETE});
        EXPECT_EQ(EditTest::GetClipboardText(), strBefore.Mid(nStart, nEnd - nStart)) << kind.name;
        EXPECT_EQ(TextOf(*pEdit), strExpected) << kind.name << ": the cut selection is gone";
        pEdit->DestroyWindow();
    }
}

TEST_F(BehaviourCutKeysTest, ShiftBackspaceInTheMaskedEditDeletesAndLeavesTheClipboard)
{
    ASSERT_NE(RichEditClass(), nullptr);
    // Selecting 6 to 9 covers "123": blanks replace it and the caret goes to 6. With the caret at
    // 4, behind the third digit, that digit at place 3 is blanked and the caret steps back to 3.
    const struct
    {
        const char* name;
        int nStart, nEnd;
        LPCTSTR lpszExpected;
        int nCaret;
    } rows[] = {
        {"a selection", 6, 9, _T("(555) ___-4567"), 6},
        {"the digit before the caret", 4, 4, _T("(55_) 123-4567"), 3},
    };
    for (const EditKind& kind : Kinds()) {
        // The expected texts hold the mask's blanks, so they fit the masked kinds alone.
        if (!kind.bMasked)
            continue;
        for (const auto& row : rows) {
            // A new edit for each row, so the second row starts from the full number again.
            CVzEditWithBehavior* pEdit = Open(kind);
            ASSERT_NE(pEdit, nullptr) << kind.name;
            ASSERT_TRUE(EditTest::SetClipboardText(kUntouched));
            pEdit->SetFocus();
            pEdit->SetSel(row.nStart, row.nEnd);
            WindowTest::SendChord({VK_SHIFT, VK_BACK});
            EXPECT_EQ(TextOf(*pEdit), CString(row.lpszExpected)) << kind.name << ", " << row.name;
            EXPECT_EQ(SelectionOf(*pEdit).first, row.nCaret) << kind.name << ", " << row.name;
            // Backspace handled as a cut would have left the selected "123" here.
            EXPECT_EQ(EditTest::GetClipboardText(), CString(kUntouched)) << kind.name << ", " << row.name;
            pEdit->DestroyWindow();
        }
    }
}

} // namespace
