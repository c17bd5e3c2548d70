// Keyboard navigation of the closed combo past disabled items, the choice of a disabled item from the
// list, and the edit part of a disabled combo.
#include "tests/toolkit/controls/combo/ComboTestSupport.h"

#include "tests/support/WindowTestHarness.h"

using namespace ComboTest;

namespace {

class ComboKeyboardTest : public ComboFixture
{
protected:
    // The item must exist, since the record pointer is used unchecked.
    static void Disable(CVzComboBoxBase& combo, int nIndex)
    {
        combo.GetItemRecord(nIndex)->m_nFlags &= BYTE(~CVzComboBoxBase::LB_ITEM::kEnabled);
    }
};

// In the closed combo Page Up goes where Home does and Page Down where End does. With nothing
// selected, Right takes the first enabled item, 1, and Left the last, 3. A key that finds no
// enabled item to move to leaves the selection alone and sends nothing.
TEST_F(ComboKeyboardTest, KeysSkipDisabledItems)
{
    // Items 0 and 2 are disabled; 1 and 3 enabled.
    const struct
    {
        UINT nKey;
        int nFrom;
        int nExpected;
        bool bNotifies;
    } rows[] = {
        {VK_HOME, 3, 1, true}, {VK_PRIOR, 3, 1, true},  {VK_END, 1, 3, true},   {VK_NEXT, -1, 3, true},
        {VK_DOWN, 1, 3, true}, {VK_RIGHT, -1, 1, true}, {VK_UP, 3, 1, true},    {VK_LEFT, -1, 3, true},
        {VK_UP, 1, 1, false},  {VK_DOWN, 3, 3, false},  {VK_HOME, 1, 1, false},
    };
    for (const auto& row : rows) {
        CVzComboBox& combo = Make(CBS_DROPDOWNLIST, {_T("a"), _T("b"), _T("c"), _T("d")});
        Disable(combo, 0);
        Disable(combo, 2);
        combo.SetCurSel(row.nFrom);
        // Drops whatever the set-up sent, so that only the key's notifications are compared.
        Host().codes.clear();
        combo.SendMessage(WM_KEYDOWN, row.nKey, 1);
        EXPECT_EQ(combo.GetCurSel(), row.nExpected) << "key " << row.nKey << " from " << row.nFrom;
        // The order matters: the choice is confirmed before the change is reported.
        const std::vector<UINT> expected =
            row.bNotifies ? std::vector<UINT>{CBN_SELENDOK, CBN_SELCHANGE} : std::vector<UINT>{};
        EXPECT_EQ(SelectionCodes(), expected) << "key " << row.nKey << " from " << row.nFrom;
    }
}

// The search for an enabled item must include the very last index: 0 and 1 are skipped and 2 is
// taken.
TEST_F(ComboKeyboardTest, HomeWithOnlyTheLastItemEnabledSelectsIt)
{
    CVzComboBox& combo = Make(CBS_DROPDOWNLIST, {_T("a"), _T("b"), _T("c")});
    Disable(combo, 0);
    Disable(combo, 1);
    combo.SendMessage(WM_KEYDOWN, VK_HOME, 1);
    EXPECT_EQ(combo.GetCurSel(), 2);
}

TEST_F(ComboKeyboardTest, NotifyingComboSendsSelectionOnce)
{
    CVzComboBox& combo = Make(CBS_DROPDOWNLIST, {_T("a"), _T("b")});
    // The key changes the selection and this option reports changes made by code, so the two
    // together could report one move twice; a single pair is expected.
    combo.m_nOptions |= CVzComboBoxBase::kOptNotifyProgrammatic;
    combo.SendMessage(WM_KEYDOWN, VK_DOWN, 1);
    EXPECT_EQ(combo.GetCurSel(), 0);
    EXPECT_EQ(SelectionCodes(), (std::vector<UINT>{CBN_SELENDOK, CBN_SELCHANGE}));
}

TEST_F(ComboKeyboardTest, ChoosingADisabledItemPutsThePreviousChoiceBack)
{
    for (const DWORD dwKind : {DWORD(CBS_DROPDOWN), DWORD(CBS_DROPDOWNLIST)}) {
        CVzComboBox& combo = Make(dwKind, {_T("Alpha"), _T("Beta"), _T("Gamma")});
        Disable(combo, 1);
        combo.SetCurSel(0);
        const WPARAM wId = WPARAM(combo.GetDlgCtrlID());
        const LPARAM lCombo = reinterpret_cast<LPARAM>(combo.m_hWnd);
        // The list opens, the user picks the disabled item and the system ends the choice.
        Host().SendMessage(WM_COMMAND, MAKEWPARAM(wId, CBN_DROPDOWN), lCombo);
        // Stands in for the user's pick. SetCurSel accepts the disabled item; it is the end of the
        // choice that undoes it.
        combo.SetCurSel(1);
        Host().codes.clear();
        Host().SendMessage(WM_COMMAND, MAKEWPARAM(wId, CBN_SELENDOK), lCombo);
        // The text and selection are checked only after the queue is drained, so the way back may
        // run through posted messages.
        WindowTest::PumpUntilIdle();
        EXPECT_EQ(TextOf(combo), L"Alpha") << dwKind;
        EXPECT_EQ(combo.GetCurSel(), 0) << dwKind;
        // The first code is the one sent by the test, which the host records before passing it on;
        // CBN_SELCHANGE then tells of the return to item 0.
        EXPECT_EQ(SelectionCodes(), (std::vector<UINT>{CBN_SELENDOK, CBN_SELCHANGE})) << dwKind;

        // An enabled choice stands and becomes the text to go back to.
        combo.SetCurSel(2);
        Host().codes.clear();
        Host().SendMessage(WM_COMMAND, MAKEWPARAM(wId, CBN_SELENDOK), lCombo);
        WindowTest::PumpUntilIdle();
        EXPECT_EQ(TextOf(combo), L"Gamma") << dwKind;
        // Only the test's own message is there, as nothing had to be put back.
        EXPECT_EQ(SelectionCodes(), (std::vector<UINT>{CBN_SELENDOK})) << dwKind;
    }
}

TEST_F(ComboKeyboardTest, DisabledComboKeepsItsEditEnabledButReadOnly)
{
    CVzComboBox& combo = Make(CBS_DROPDOWN, {_T("a")});
    // Kept to check at the end that disabling and enabling leave the same edit object in place.
    CWnd* pEdit = combo.GetEditCtrl();
    ASSERT_NE(pEdit, nullptr);
    combo.EnableWindow(FALSE);
    EXPECT_TRUE(pEdit->IsWindowEnabled());
    // Read-only takes the place of disabling for the edit, and must go away again when the combo
    // is enabled.
    EXPECT_NE(pEdit->GetStyle() & ES_READONLY, 0u);
    combo.EnableWindow(TRUE);
    EXPECT_EQ(pEdit->GetStyle() & ES_READONLY, 0u);
    EXPECT_EQ(combo.GetEditCtrl(), pEdit);
}

} // namespace
