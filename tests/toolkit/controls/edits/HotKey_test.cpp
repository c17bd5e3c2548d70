// The hot-key edit: shortcuts captured from real key presses, the keys that clear, need a modifier or
// are ignored, Tab, and the text that nothing but a capture changes.
#include "tests/toolkit/controls/edits/EditTestSupport.h"
#include "toolkit/controls/edits/VzEditHotKeyBase.h"
#include "tests/support/WindowTestHarness.h"

#include <gtest/gtest.h>

namespace {

using EditTest::TextOf;

// SendChord produces real input, which goes to the focused window, so every test starts with the
// edit focused. The constructor uses EXPECT because the ASSERT macros return from their function,
// which a constructor does not allow.
class HotKeyEditTest : public ::testing::Test
{
protected:
    HotKeyEditTest()
    {
        EXPECT_TRUE(m_host.Add(m_edit, 0));
        EditTest::FocusForInput(m_edit);
    }
    // Key names depend on the system and the keyboard layout, so the expected texts are built from
    // the control's own names. KeyNamesReadAsWords checks those names separately.
    static CString Name(WORD nKey)
    {
        return CVzEditHotKeyBase::stat_GetKeyName(::GetKeyboardLayout(0), nKey, NULL, true);
    }

    // The host must stay in front of the edit: members are destroyed in reverse order, and the
    // edit has to go before its parent.
    EditTest::CHost m_host;
    CVzEditHotKeyBase m_edit;
};

TEST_F(HotKeyEditTest, KeyNamesReadAsWords)
{
    // Systems name the key "Ctrl" or "Control"; either way as a word with a capital initial.
    const CString strControl = Name(VK_CONTROL);
    EXPECT_TRUE(strControl == _T("Ctrl") || strControl == _T("Control")) << CStringA(strControl).GetString();
    EXPECT_EQ(Name(VK_F5), CString(_T("F5")));
    // The third argument is appended to the name, here as the plus sign between the parts of a
    // shortcut.
    EXPECT_EQ(CVzEditHotKeyBase::stat_GetKeyName(::GetKeyboardLayout(0), 'A', _T("+"), true),
              CString(_T("A+")));
}

TEST_F(HotKeyEditTest, CapturesWhatIsPressed)
{
    // One chord with the modifier mask set before it, and the flags, key code and text that the
    // edit must have afterwards.
    struct CaptureRow
    {
        const char* pszName;
        std::vector<WORD> keys;
        BYTE nModifierMask;
        BYTE fVirtExpected;
        WORD nKeyExpected;
        CString strTextExpected;
    };
    const CString strCtrl = Name(VK_CONTROL), strShift = Name(VK_SHIFT);
    // A modifier alone gives flags without FVIRTKEY, key code 0 and a text that ends in a plus
    // sign. The mask supplies a modifier only to keys that need one: with FCONTROL, a bare A
    // becomes Ctrl+A while F2 stays F2.
    const std::vector<CaptureRow> rows = {
        {"Ctrl alone", {VK_CONTROL}, 0, FCONTROL, 0, strCtrl + _T("+")},
        {"Ctrl+Shift+F5",
         {VK_CONTROL, VK_SHIFT, VK_F5},
         0,
         FVIRTKEY | FCONTROL | FSHIFT,
         VK_F5,
         strCtrl + _T("+") + strShift + _T("+") + Name(VK_F5)},
        {"Backspace clears", {VK_BACK}, 0, 0, 0, CString()},
        {"Escape clears", {VK_ESCAPE}, 0, 0, 0, CString()},
        {"Ctrl+Delete is a shortcut",
         {VK_CONTROL, VK_DELETE},
         0,
         FVIRTKEY | FCONTROL,
         VK_DELETE,
         strCtrl + _T("+") + Name(VK_DELETE)},
        {"A gets the mask", {'A'}, FCONTROL, FVIRTKEY | FCONTROL, 'A', strCtrl + _T("+A")},
        {"F2 needs no modifier", {VK_F2}, FCONTROL, FVIRTKEY, VK_F2, Name(VK_F2)},
    };
    for (const CaptureRow& row : rows) {
        // Each row starts from the shortcut Q. Without it, the rows that clear would also pass if
        // the edit ignored the key.
        const ACCEL previous = {FVIRTKEY, 'Q', 0};
        m_edit.SetAccel(previous);
        m_edit.SetModifierMask(row.nModifierMask);
        WindowTest::SendChord(row.keys);
        EXPECT_EQ(m_edit.GetModifierFlags(), row.fVirtExpected) << row.pszName;
        EXPECT_EQ(m_edit.GetKeyCode(), row.nKeyExpected) << row.pszName;
        EXPECT_EQ(TextOf(m_edit), row.strTextExpected) << row.pszName;
    }
}

TEST_F(HotKeyEditTest, IgnoredKeysAndTabLeaveTheShortcut)
{
    const ACCEL shortcut = {FVIRTKEY | FALT, 'K', 0};
    m_edit.SetAccel(shortcut);
    const CString strText = TextOf(m_edit);
    for (WORD nKey : {WORD(VK_PAUSE), WORD(VK_NUMLOCK), WORD(VK_TAB)}) {
        WindowTest::SendChord({nKey});
        // A real press toggles Num Lock for the whole desktop, so a second one puts it back.
        if (nKey == VK_NUMLOCK)
            WindowTest::SendChord({nKey});
        EXPECT_EQ(m_edit.GetKeyCode(), 'K') << "key " << nKey;
        EXPECT_EQ(TextOf(m_edit), strText) << "key " << nKey;
    }
    // The next chord must reach this edit wherever the plain Tab has left the focus.
    EditTest::FocusForInput(m_edit);
    WindowTest::SendChord({VK_CONTROL, VK_TAB});
    // Pressing Ctrl starts a new capture, which replaces Alt+K: the flags become FCONTROL alone
    // and the key code drops to 0.
    EXPECT_EQ(m_edit.GetModifierFlags(), FCONTROL) << "Ctrl is captured, its Tab swallowed";
    EXPECT_EQ(m_edit.GetKeyCode(), 0);
    EXPECT_EQ(::GetFocus(), m_edit.m_hWnd);

    // With this switch on, Tab is captured like another key and no longer left to move the focus.
    m_edit.SetTabCaptured(true);
    WindowTest::SendChord({VK_TAB});
    EXPECT_EQ(m_edit.GetKeyCode(), VK_TAB);
}

TEST_F(HotKeyEditTest, TypingPastingAndUndoNeverChangeTheText)
{
    const ACCEL shortcut = {FVIRTKEY | FCONTROL, 'S', 0};
    m_edit.SetAccel(shortcut);
    const CString strText = TextOf(m_edit);
    // The clipboard needs a text, otherwise WM_PASTE would have nothing to insert and the
    // unchanged edit would prove nothing.
    ASSERT_TRUE(EditTest::SetClipboardText(_T("pasted")));
    m_edit.SendMessage(WM_CHAR, 'x', 1);
    m_edit.SendMessage(WM_PASTE);
    m_edit.SendMessage(EM_UNDO);
    m_edit.SendMessage(WM_CLEAR);
    EXPECT_EQ(TextOf(m_edit), strText);

    // The focus is moved away first, so that finding it on the edit afterwards can only be the
    // work of the click.
    m_host.Window().SetFocus();
    m_edit.SendMessage(WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(5, 5));
    m_edit.SendMessage(WM_RBUTTONUP, 0, MAKELPARAM(5, 5));
    WindowTest::PumpUntilIdle();
    EXPECT_EQ(::GetFocus(), m_edit.m_hWnd) << "a right click only focuses";
}

} // namespace
