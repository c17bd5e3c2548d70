// The meter-information view's property values and cells: their cells and defaults, the actions they
// send to the target window when the user applies a change, the check limits of the check lists, and
// the button cell's action surviving every copy.
#include "app/meterinfo/MeterInfoTarget.h"
#include "app/meterinfo/PropButton.h"
#include "app/meterinfo/PropCheckList.h"
#include "app/meterinfo/PropFile.h"
#include "app/meterinfo/PropSelect.h"
#include "app/meterinfo/PropValue.h"
#include "app/meterinfo/VzGridCellButtonMessageSender.h"
#include "toolkit/grid/cells/choices/VzGridCellCheckListComboBox.h"
#include "toolkit/grid/cells/choices/VzGridCellComboBox.h"
#include "toolkit/grid/cells/text/VzGridCellString.h"
#include "app/meterinfo/ZemVzGridCellFile.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// A message-only window standing in for the meter-information view: records the grid actions.
class ActionRecorder
{
public:
    // Points the global target at a new message-only window and empties the shared action list, so
    // each test that creates a recorder starts from zero whatever an earlier one recorded.
    ActionRecorder()
    {
        WNDCLASSW wc = {};
        wc.lpfnWndProc = &Proc;
        wc.hInstance = ::GetModuleHandleW(nullptr);
        // The class is never unregistered, so in a later test of the same process registering it
        // again fails, and the window is created from the class that is already there.
        wc.lpszClassName = L"Zem8TestActionRecorder";
        ::RegisterClassW(&wc);
        m_hWnd = ::CreateWindowW(wc.lpszClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, wc.hInstance,
                                 nullptr);
        s_actions.clear();
        g_hMeterInfoTarget = m_hWnd;
    }
    // The target is cleared before the window goes, so it never holds the handle of a destroyed
    // window.
    ~ActionRecorder()
    {
        g_hMeterInfoTarget = nullptr;
        ::DestroyWindow(m_hWnd);
    }
    // A copy would destroy the same window a second time and clear the target while the first
    // recorder still needs it.
    ActionRecorder(const ActionRecorder&) = delete;
    ActionRecorder& operator=(const ActionRecorder&) = delete;

    // Static because the window procedure has no recorder object to reach. Recorders therefore
    // share one list, and only one should be alive at a time.
    static std::vector<WPARAM> s_actions;

private:
    static LRESULT CALLBACK Proc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
    {
        // Only the check form of the grid action is recorded, by its wParam, the action id. Any
        // other message or lParam leaves the list as it is.
        if (message == kGridActionMessage && lParam == kGridActionCheck)
            s_actions.push_back(wParam);
        return ::DefWindowProcW(hWnd, message, wParam, lParam);
    }

    HWND m_hWnd = nullptr;
};

std::vector<WPARAM> ActionRecorder::s_actions;

std::vector<CString> Names(std::initializer_list<const wchar_t*> names)
{
    return std::vector<CString>(names.begin(), names.end());
}

// A copy of the row's value cell as the grid hands it back after an edit.
template <class Cell> std::unique_ptr<Cell> EditedCopy(CVzPropertyValue& row)
{
    // The cast is unchecked: Cell must be the class that the row really creates, as listed in the
    // table of the first test. The caller owns the clone.
    return std::unique_ptr<Cell>(static_cast<Cell*>(row.GetValueCell()->Clone(nullptr)));
}

} // namespace

TEST(MeterInfoValues, EachValueMakesItsReadOnlyCellAndStartsUnmodified)
{
    CPropValue value(L"Vendor Name", L"The meters Vendor Name.");
    CPropSelect select(L"Display mode", L"d", kActionGraphSettings, {{L"All data", 0, true}, {L"Last hour", 1, true}});
    CPropCheckList list(L"Values", L"v", kActionGraphSettings, 4);
    CPropFile file(L"Log file", L"f");
    CPropButton button(L"Start/stop", L"b", L"Start", kActionLogStartStop);
    // The rows point at the local values above, so the table must not outlive them. The text
    // column is the value before any edit: the select shows its first entry and the button its
    // caption.
    const struct
    {
        CVzPropertyValue* row;
        CRuntimeClass* cellClass;
        const wchar_t* text;
    } rows[] = {{&value, RUNTIME_CLASS(CVzGridCellString), L""},
                {&select, RUNTIME_CLASS(CVzGridCellComboBox), L"All data"},
                {&list, RUNTIME_CLASS(CVzGridCellCheckListComboBox), L""},
                {&file, RUNTIME_CLASS(CZemVzGridCellFile), L""},
                {&button, RUNTIME_CLASS(CVzGridCellButtonMessageSender), L"Start"}};
    for (const auto& row : rows) {
        const CString name = row.row->GetName();
        ASSERT_NE(row.row->GetValueCell(), nullptr) << name.GetString();
        EXPECT_EQ(row.row->GetValueCell()->GetRuntimeClass(), row.cellClass) << name.GetString();
        EXPECT_NE(row.row->GetValueCell()->GetStyle() & kVzCellStyleReadOnly, 0u) << name.GetString();
        ASSERT_NE(row.row->GetDefaultCell(), nullptr) << name.GetString();
        // The default has to be an object of its own; if both were one cell, an edit would change
        // the default along with the value.
        EXPECT_NE(row.row->GetDefaultCell(), row.row->GetValueCell()) << name.GetString();
        EXPECT_FALSE(row.row->IsModified()) << name.GetString();
        EXPECT_EQ(row.row->GetValueText(), row.text) << name.GetString();
    }
    EXPECT_EQ(list.GetLimit(), 4);
    EXPECT_EQ(list.GetAction(), DWORD(kActionGraphSettings));
    // One DWORD carries both numbers: the limit in the high word and the action in the low word,
    // so limit 4 adds 0x40000 to the action id.
    EXPECT_EQ(list.GetData(), (4u << 16) | kActionGraphSettings);

    auto* pFile = static_cast<CZemVzGridCellFile*>(file.GetValueCell());
    EXPECT_FALSE(pFile->IsOpenDialog());
    EXPECT_EQ(pFile->GetDialogFlags(), 0x80806u);
    EXPECT_STREQ(pFile->GetDefExtOrNull(), L"LOG");
    EXPECT_STREQ(pFile->GetFilterOrNull(), L"Log files (*.log)|*.log|All files (*.*)|*.*|");

    // The program's values and cells are made by their runtime class, as the toolkit makes them.
    for (CRuntimeClass* pClass : {RUNTIME_CLASS(CPropSelect), RUNTIME_CLASS(CPropCheckList), RUNTIME_CLASS(CPropFile),
                                  RUNTIME_CLASS(CPropButton), RUNTIME_CLASS(CVzGridCellButtonMessageSender),
                                  RUNTIME_CLASS(CZemVzGridCellFile)}) {
        // CreateObject returns null for a class without dynamic creation; the unique_ptr frees the
        // object that was made.
        std::unique_ptr<CObject> made(pClass->CreateObject());
        EXPECT_NE(made, nullptr) << pClass->m_lpszClassName;
    }
}

TEST(MeterInfoValues, AppliedChangesSendTheirActionAndUnchangedOnesNothing)
{
    ActionRecorder recorder;
    CPropSelect mode(L"Display mode", L"d", kActionGraphSettings,
                     {{L"All data", 0, true}, {L"Last hour", 1, true}, {L"User zoom", 3, false}});
    auto same = EditedCopy<CVzGridCellComboBox>(mode);
    mode.ApplyFromCell(same.get());
    EXPECT_TRUE(ActionRecorder::s_actions.empty()) << "the mode it already has";

    auto other = EditedCopy<CVzGridCellComboBox>(mode);
    other->SetCurSel(1, true);
    mode.ApplyFromCell(other.get());
    // No message loop runs between the apply and this check, so the action has to reach the window
    // procedure before ApplyFromCell returns. A posted message would still be waiting here.
    EXPECT_EQ(ActionRecorder::s_actions, std::vector<WPARAM>{kActionGraphSettings});
    EXPECT_EQ(mode.GetSelectedData(0), 1u);

    // The entry is looked up by its data, not its position: User zoom has data 3 but index 2.
    mode.SelectByData(3);
    EXPECT_EQ(mode.GetValueText(), L"User zoom");
    EXPECT_FALSE(mode.IsModified()) << "selected by the program: the default follows";
    mode.SelectByData(7);
    EXPECT_EQ(mode.GetSelectedData(0), 3u) << "no entry with the data: nothing changes";

    // A text row with an action sends it only for a changed text; measured values are always modified
    // but have no action.
    ActionRecorder::s_actions.clear();
    CPropValue address(L"Network Address", L"a", kActionNetworkAddress);
    auto text = EditedCopy<CVzGridCellString>(address);
    // The clone still has the row's own text, so this first apply sends nothing; the one after the
    // change to 12 does.
    address.ApplyFromCell(text.get());
    text->SetText(L"12", false);
    address.ApplyFromCell(text.get());
    CPropValue measured(L"CO2", L"Measured value", kActionNone, true);
    EXPECT_TRUE(measured.IsModified());
    measured.ApplyFromCell(text.get());
    // Three applies leave one entry: the first had no change, the second sent, and the third had
    // no action to send.
    EXPECT_EQ(ActionRecorder::s_actions, std::vector<WPARAM>{kActionNetworkAddress});

    // Without a target nothing is sent.
    g_hMeterInfoTarget = nullptr;
    // The text changes from 12 to 13, so only the missing target can keep the list at one entry.
    text->SetText(L"13", false);
    address.ApplyFromCell(text.get());
    EXPECT_EQ(ActionRecorder::s_actions.size(), 1u);
}

TEST(MeterInfoValues, CheckListsKeepTheirLimit)
{
    CPropCheckList list(L"Values", L"v", kActionGraphSettings, 4);
    const auto names = Names({L"A", L"B", L"C", L"D", L"E", L"F"});
    // Each row: limit, count, the checked list.
    const struct
    {
        // -1 means no limit: with count -1 all six names end up checked.
        int limit;
        // How many items to check from the top, cut to the limit: 9 with limit 4 checks four. -1
        // checks as many as the limit lets through.
        int count;
        std::vector<CString> checked;
    } rows[] = {{4, 2, Names({L"A", L"B"})},
                {4, -1, Names({L"A", L"B", L"C", L"D"})},
                {4, 9, Names({L"A", L"B", L"C", L"D"})},
                {-1, -1, names},
                {3, 0, {}}};
    for (const auto& row : rows) {
        list.SetItems(names, row.limit, row.count);
        std::vector<CString> checked;
        list.GetCheckedList(checked);
        EXPECT_EQ(checked, row.checked) << row.limit << " " << row.count;
        EXPECT_FALSE(list.IsModified()) << row.limit << " " << row.count;
    }
    EXPECT_EQ(list.GetLimit(), 3);

    // B and D fill the limit of 2, so F is left out. Were case ignored, "a" would match A and the
    // result would be A and B.
    list.SetItemsFromSet(names, 2, {L"B", L"D", L"F", L"a"});
    std::vector<CString> checked;
    list.GetCheckedList(checked);
    EXPECT_EQ(checked, Names({L"B", L"D"})) << "the set's names up to the limit, exact text";

    // SetCheck reports a change only when the state changes; checking beyond the limit unchecks the
    // later checks; indexes outside the list are ignored.
    EXPECT_FALSE(list.SetCheck(1, true));
    // A makes three checks with B and D against a limit of 2, so D, the last in list order, loses
    // its check.
    EXPECT_TRUE(list.SetCheck(0, true));
    list.GetCheckedList(checked);
    EXPECT_EQ(checked, Names({L"A", L"B"}));
    // Six items have the indexes 0 to 5, so 6 is the first one past the end.
    EXPECT_FALSE(list.SetCheck(6, true));
    EXPECT_FALSE(list.SetCheck(-1, false));

    list.SetItems(Names({L"LockOnZoom", L"A", L"B", L"C", L"D"}), 4, 1);
    // LockOnZoom counts toward the limit like any other item, so D, the fifth, stays unchecked.
    list.CheckAll(true);
    list.GetCheckedList(checked);
    EXPECT_EQ(checked, Names({L"LockOnZoom", L"A", L"B", L"C"}));
    list.CheckAll(false);
    EXPECT_EQ(list.GetValueText(), L"");

    // The new item goes to the end, at index 5. Nothing else is checked at this point, so the
    // limit of 4 doesn't stop its check.
    list.AddItem(L"Flag", true, false);
    EXPECT_EQ(list.GetCount(), 6);
    EXPECT_TRUE(list.IsChecked(5));
    list.RemoveAllItems();
    EXPECT_EQ(list.GetCount(), 0);
}

TEST(MeterInfoValues, AUserEditCheckingFiveGraphValuesKeepsTheFirstFourBeforeTheActionIsSent)
{
    ActionRecorder recorder;
    CPropCheckList list(L"Values", L"v", kActionGraphSettings, 4);
    list.SetItems(Names({L"A", L"B", L"C", L"D", L"E", L"F"}), 4, 0);

    // The list compares equal to its own copy: an untouched list is not modified and sends nothing.
    auto untouched = EditedCopy<CVzGridCellCheckListComboBox>(list);
    list.ApplyFromCell(untouched.get());
    EXPECT_FALSE(list.IsModified());
    EXPECT_TRUE(ActionRecorder::s_actions.empty());

    auto edited = EditedCopy<CVzGridCellCheckListComboBox>(list);
    // B is skipped so that the result tells the first four checked items (A, C, D, E) from the
    // first four of the list. The checks go straight into the cell copy, and the limit is applied
    // when the row takes the cell.
    for (int index : {0, 2, 3, 4, 5})
        edited->SetItemCheck(index, 1);
    list.ApplyFromCell(edited.get());
    EXPECT_EQ(ActionRecorder::s_actions, std::vector<WPARAM>{kActionGraphSettings});
    std::vector<CString> checked;
    list.GetCheckedList(checked);
    EXPECT_EQ(checked, Names({L"A", L"C", L"D", L"E"}));
    EXPECT_FALSE(list.IsChecked(5)) << "unchecked in the value, not only left out of the list";

    // A program change drops the pending user change first: only its own check remains.
    EXPECT_TRUE(list.SetCheck(0, true));
    // SetCheck returned true although the edit had already checked A: the edit was dropped first,
    // which put A back to unchecked, and C, D and E went with it.
    list.GetCheckedList(checked);
    EXPECT_EQ(checked, Names({L"A"}));
}

TEST(MeterInfoValues, TheButtonCellSendsItsActionFromEveryCopyUnlessReadOnly)
{
    ActionRecorder recorder;
    CPropButton button(L"Start/stop", L"b", L"Start", kActionLogStartStop);
    auto* pCell = static_cast<CVzGridCellButtonMessageSender*>(button.GetValueCell());
    GridCellPlace place;
    pCell->OnButtonPressed(place, kVzCellButtonEllipsis, CRect());
    EXPECT_TRUE(ActionRecorder::s_actions.empty()) << "read-only: the button cannot be pressed";

    // The first argument adds style bits and the second removes them, the reverse of
    // CWnd::ModifyStyle. This must come before the clone, which takes over the style.
    pCell->ModifyStyle(0, kVzCellStyleReadOnly);
    std::unique_ptr<CVzGridCell> copy(pCell->Clone(nullptr));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetUserData(), DWORD(kActionLogStartStop));
    // The copy is pressed, not the row's own cell, so the action must have travelled with the
    // clone in its user data.
    copy->OnButtonPressed(place, kVzCellButtonEllipsis, CRect());
    EXPECT_EQ(ActionRecorder::s_actions, std::vector<WPARAM>{kActionLogStartStop});
}
