// Command items: defaults, the exclusive check and field kinds, always-basic ids, tips from strings,
// usage counting with overflow halving, delivery through WM_COMMAND / WM_SYSCOMMAND and the
// command-update handlers writing through CVzCmdItemUI.
#include "framework/include/afxwin.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/toolkit/core/resources/CmdTestResources.h"
#include "toolkit/core/commands/VzCmdItem.h"
#include "toolkit/core/commands/VzCmdItemUI.h"
#include "toolkit/core/commands/VzCmdProfile.h"

namespace {

// Pins the starting values other code relies on, such as an icon index of -1 for no icon and a
// clear state word for an enabled item.
TEST(CmdItem, AFreshItemHasTheDocumentedDefaults)
{
    CVzCmdProfile profile;
    CVzCmdItem* pItem = profile.CmdAllocPtr(5);
    ASSERT_NE(pItem, nullptr);
    EXPECT_EQ(pItem->m_nIconIndex, -1);
    EXPECT_EQ(pItem->m_dwStateFlags, 0u);
    EXPECT_EQ(pItem->m_dwExtraFlags, 0u);
    for (const CString* pText : {&pItem->m_sMenuText, &pItem->m_sToolbarText, &pItem->m_sTipTool,
                                 &pItem->m_sTipStatus, &pItem->m_sAccelText})
        EXPECT_TRUE(pText->IsEmpty());
    EXPECT_EQ(pItem->m_nValue1, 0);
    EXPECT_EQ(pItem->m_nTextFieldWidth, 100);
    EXPECT_EQ(pItem->m_nDropDownWidth, -2);
    EXPECT_EQ(pItem->m_nDropDownHeight, 250);
    EXPECT_EQ(pItem->GetUsage(), 0u);
    // The profile's total is still zero here, so the percentage has to be answered without
    // dividing by it.
    EXPECT_EQ(pItem->GetUsagePercent(), 0u);
    // The back pointer is how an item reaches the total and the threshold that it shares with the
    // other items of its profile.
    EXPECT_EQ(pItem->m_pProfile, &profile);
    EXPECT_TRUE(pItem->IsEnabled());
}

// Each row sets a raw state word, calls one setter and compares the whole word. Setting one kind
// clears its rivals and leaves other bits alone: kChecked | 0x100 with SetRadio(true) becomes
// kRadio | 0x100.
TEST(CmdItem, CheckKindsAndFieldKindsExcludeEachOther)
{
    using Setter = void (CVzCmdItem::*)(bool);
    const struct
    {
        const char* name;
        // Written directly into the item, past the setters, so a row can start from combinations
        // such as the full kCheckMask.
        DWORD before;
        Setter set;
        bool on;
        DWORD after;
    } rows[] = {
        {"checked on a radio item", CVzCmdItem::kRadio, &CVzCmdItem::SetChecked, true, CVzCmdItem::kChecked},
        {"indeterminate off", CVzCmdItem::kCheckMask, &CVzCmdItem::SetIndeterminate, false, 0},
        {"radio on a checked item", CVzCmdItem::kChecked | 0x100, &CVzCmdItem::SetRadio, true,
         CVzCmdItem::kRadio | 0x100},
        {"text field off clears a date field", CVzCmdItem::kDateField, &CVzCmdItem::SetTextField, false, 0},
        {"list field over a date field", CVzCmdItem::kDateField, &CVzCmdItem::SetTextFieldWithList, true,
         CVzCmdItem::kTextFieldWithList},
        {"list field off", CVzCmdItem::kTextFieldWithList | 0x800, &CVzCmdItem::SetTextFieldWithList, false,
         0x800},
        {"disabled", 0, &CVzCmdItem::SetEnabled, false, CVzCmdItem::kDisabled},
        {"bit 17", 0, &CVzCmdItem::SetSubMenuCommand, true, 0x20000},
        {"bit 31", 0x80000000, &CVzCmdItem::SetStateBit31, false, 0},
    };
    for (const auto& row : rows) {
        CVzCmdItem item(7);
        item.m_dwStateFlags = row.before;
        (item.*row.set)(row.on);
        // Compares all 32 bits and not just the one that was set, so a setter that disturbs an
        // unrelated bit such as 0x800 fails here.
        EXPECT_EQ(item.m_dwStateFlags, row.after) << row.name;
    }
    CVzCmdItem item(7);
    item.SetDateField(true);
    // A date field counts as a text field too, which fits the table row where switching the text
    // field off clears the date field.
    EXPECT_TRUE(item.IsTextField());
    EXPECT_TRUE(item.IsDateField());
    EXPECT_FALSE(item.IsTextFieldWithList());
    item.SetTearOff(true);
    // Tear-off lives in bit 0 of the second flag word, so it cannot collide with the state flags.
    EXPECT_EQ(item.m_dwExtraFlags, 1u);
    EXPECT_TRUE(item.IsTearOff());
}

// The ids sit on both sides of the range borders: 0xF1EF is basic and 0xF1F0 is not, 0xFF09 is and
// 0xFF0A is not, 0xE11F is and 0xE120 is not.
TEST(CmdItem, SystemListAndRecentFileIdsAreAlwaysBasicAndNeverExcluded)
{
    const struct
    {
        UINT id;
        bool basic;
    } rows[] = {{0xF060, true}, {0xF000, true},  {0xF1EF, true},  {0xF1F0, false}, {0xFF00, true},
                {0xFF09, true}, {0xFF0A, false}, {0xE110, true},  {0xE11F, true},  {0xE120, false},
                {0xE210, true}, {0xE21F, true},  {0xE10F, false}, {1001, false}};
    for (const auto& row : rows) {
        CVzCmdItem item(row.id);
        // Tried on each id. Where the id itself makes the command basic the request has no effect,
        // so the two answers below are exact opposites.
        item.SetExcludedFromUsage(true);
        EXPECT_EQ(item.IsBasic(), row.basic) << std::hex << row.id;
        EXPECT_EQ(item.IsExcludedFromUsage(), !row.basic) << std::hex << row.id;
    }
}

// The text after the last line feed is the tip, the text before it the status. Both are trimmed
// and tabs become spaces, so "  Saves \r\n  Save  " gives "Saves" and "Save". The result is true
// when either part is left with text.
TEST(CmdItem, TipStringsSplitAtTheLastLineFeed)
{
    const struct
    {
        const wchar_t* text;
        bool found;
        const wchar_t* status;
        const wchar_t* tip;
    } rows[] = {
        {L"Opens a file\nOpen", true, L"Opens a file", L"Open"},
        {L"First line\nsecond line\nTip", true, L"First line\nsecond line", L"Tip"},
        {L"Status\twith tab", true, L"Status with tab", L""},
        {L"  Saves \r\n  Save  ", true, L"Saves", L"Save"},
        {L"Status only\n", true, L"Status only", L""},
        {L" \r\n\t ", false, L"", L""},
        {L"", false, L"", L""},
    };
    for (const auto& row : rows) {
        CVzCmdItem item(1);
        // An old tip shows that the call overwrites both texts, even in rows that bring no tip or
        // fail altogether.
        item.m_sTipTool = L"old";
        EXPECT_EQ(item.SetTipTextsFromString(row.text), row.found) << row.text;
        EXPECT_STREQ(item.m_sTipStatus, row.status) << row.text;
        EXPECT_STREQ(item.m_sTipTool, row.tip) << row.text;
    }
}

// Runs the same splitting on text loaded from the string table under the command's own id.
TEST(CmdItem, TipsComeFromTheStringResourceOfTheCommand)
{
    const struct
    {
        // The last row's id needs more than 16 bits, which no string resource id can have, so it
        // must be reported as not found.
        UINT id;
        bool found;
        const wchar_t* status;
        const wchar_t* tip;
    } rows[] = {
        {ID_CMD_TEST_OPEN, true, L"Opens an existing document", L"Open"},
        {ID_CMD_TEST_TWO_LINES, true, L"First line\nsecond line", L"Tip"},
        {ID_CMD_TEST_TABBED, true, L"Status with tab", L""},
        {ID_CMD_TEST_NO_STRING, false, L"", L""},
        {0x80000001, false, L"", L""},
    };
    for (const auto& row : rows) {
        CVzCmdItem item(row.id);
        // Has to be gone even in the rows where no string is found; a failed load clears the
        // texts.
        item.m_sTipStatus = L"stale";
        EXPECT_EQ(item.LoadTipTextsFromResource(), row.found) << row.id;
        EXPECT_STREQ(item.m_sTipStatus, row.status) << row.id;
        EXPECT_STREQ(item.m_sTipTool, row.tip) << row.id;
    }
}

// Drives one profile through counting, percentages, the rare-use threshold, halving and reset. The
// steps build on each other, so their order matters.
TEST(CmdItem, UsageCountsOnlyOrdinaryCommandsAndHalvesOnOverflow)
{
    CVzCmdProfile profile;
    CVzCmdItem* pOrdinary = profile.CmdAllocPtr(10);
    CVzCmdItem* pOther = profile.CmdAllocPtr(11);
    CVzCmdItem* pBasic = profile.CmdAllocPtr(12);
    CVzCmdItem* pExcluded = profile.CmdAllocPtr(13);
    CVzCmdItem* pSystem = profile.CmdAllocPtr(0xF060);
    pBasic->SetBasic(true);
    pExcluded->SetExcludedFromUsage(true);
    // Seven calls, of which four count: three for pOrdinary and one for pOther. The basic,
    // excluded and system commands ignore the call.
    for (CVzCmdItem* pItem : {pOrdinary, pOrdinary, pOrdinary, pOther, pBasic, pExcluded, pSystem})
        pItem->IncrementUsage();
    EXPECT_EQ(pOrdinary->GetUsage(), 3u);
    EXPECT_EQ(pBasic->GetUsage() + pExcluded->GetUsage() + pSystem->GetUsage(), 0u);
    EXPECT_EQ(profile.m_nTotalUsage, 4u);
    // 3 of 4 uses are 75 percent, and the single use of pOther is 25 percent.
    EXPECT_EQ(pOrdinary->GetUsagePercent(), 75u);
    EXPECT_EQ(pOther->GetUsagePercent(), 25u);

    // Set through an item but kept in the profile, and limited to 100 because it is a percentage.
    pOther->SetProfileUsageThreshold(250);
    EXPECT_EQ(profile.m_nUsageThreshold, 100u);
    pOther->SetProfileUsageThreshold(30);
    // 25 percent lies below the threshold of 30 and 75 percent above it. The basic command has no
    // uses at all and is still not called rare.
    EXPECT_TRUE(pOther->IsRarelyUsed());
    EXPECT_FALSE(pOrdinary->IsRarelyUsed());
    EXPECT_FALSE(pBasic->IsRarelyUsed());

    // 50000000 * 100 is 5000000000, more than 32 bits can hold, so a plain 32-bit product would
    // wrap and give a wrong percentage.
    profile.m_nTotalUsage = 100000000;
    pOrdinary->m_nUsageCount = 50000000;
    EXPECT_EQ(pOrdinary->GetUsagePercent(), 50u) << "no 32-bit wrap of the product";

    // Puts the total next to the 32-bit limit, so a single further use triggers the halving.
    profile.m_nTotalUsage = 0xFFFFFFFD;
    pOrdinary->m_nUsageCount = 1001;
    pOther->m_nUsageCount = 7;
    pOrdinary->IncrementUsage();
    // 0xFFFFFFFD plus the new use is 0xFFFFFFFE, and half of that is 0x7FFFFFFF. In the same way
    // 1001 + 1 = 1002 becomes 501.
    EXPECT_EQ(profile.m_nTotalUsage, 0x7FFFFFFFu);
    EXPECT_EQ(pOrdinary->GetUsage(), 501u);
    // The halving reaches items that were not used just now, which keeps the proportions roughly
    // as they were. 7 / 2 rounds down to 3.
    EXPECT_EQ(pOther->GetUsage(), 3u);

    // Written directly, because IncrementUsage ignores an excluded item and could not bring it to
    // 9.
    pExcluded->m_nUsageCount = 9;
    profile.ResetUsageStatistics();
    EXPECT_EQ(profile.m_nTotalUsage, 0u);
    EXPECT_EQ(pOrdinary->GetUsage(), 0u);
    EXPECT_EQ(pExcluded->GetUsage(), 9u) << "an excluded count is not the profile's to reset";
}

// Each row breaks one condition at a time: the count must not be zero, none of the three excluding
// flags may be set and the id must not be basic by itself. Unrelated flags do not matter.
TEST(CmdItem, OnlyOrdinaryUsedCommandsAreCountedInTheStatistics)
{
    const struct
    {
        const char* name;
        UINT id;
        DWORD flags;
        UINT usage;
        bool counted;
    } rows[] = {{"used", 10, 0, 1, true},
                {"unused", 10, 0, 0, false},
                {"basic", 10, CVzCmdItem::kBasic, 1, false},
                {"excluded", 10, CVzCmdItem::kExcludedFromUsage, 1, false},
                {"bit 6", 10, CVzCmdItem::kNotInUsageStatistics, 1, false},
                {"system command", 0xF120, 0, 1, false},
                {"other flags", 10, 0x00200100, 1, true}};
    for (const auto& row : rows) {
        CVzCmdItem item(row.id);
        // Set raw, so the item holds just the flags of its row whatever the setters would allow.
        item.m_dwStateFlags = row.flags;
        item.m_nUsageCount = row.usage;
        EXPECT_EQ(item.HasCountedUsage(), row.counted) << row.name;
    }
}

// A window that records the messages sent to it.
struct Recorded
{
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};
// Global because a window procedure is a plain function with no access to the fixture; SetUp
// clears it for each test.
std::vector<Recorded> g_recorded;
// What the window answers to a recorded message. Deliver turns a zero answer to a sent message
// into false.
LRESULT g_sendResult = 1;

// Sees sent messages only. Posted ones stay in the queue until TakePosted removes them, and they
// are not dispatched, so they do not appear in g_recorded.
LRESULT CALLBACK RecordingWndProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_COMMAND || message == WM_SYSCOMMAND) {
        g_recorded.push_back({message, wParam, lParam});
        return g_sendResult;
    }
    // Creation messages must take this path: answering WM_NCCREATE with zero would make
    // CreateWindow fail.
    return DefWindowProc(hWnd, message, wParam, lParam);
}

class DeliveryTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        WNDCLASS wc = {};
        wc.lpfnWndProc = RecordingWndProc;
        wc.hInstance = GetModuleHandle(nullptr);
        wc.lpszClassName = L"CmdItemDeliveryTarget";
        // In later tests of the same process the class already exists and this call fails, which
        // is harmless because the first registration still serves CreateWindow.
        RegisterClass(&wc);
        m_hWnd = CreateWindow(L"CmdItemDeliveryTarget", L"", WS_OVERLAPPED, 0, 0, 10, 10, nullptr, nullptr,
                              GetModuleHandle(nullptr), nullptr);
        ASSERT_NE(m_hWnd, nullptr);
        // A child of the recording window, so a message delivered to the child's parent is
        // recorded.
        m_hChild = CreateWindow(L"STATIC", L"", WS_CHILD, 0, 0, 5, 5, m_hWnd, nullptr,
                                GetModuleHandle(nullptr), nullptr);
        ASSERT_NE(m_hChild, nullptr);
        g_recorded.clear();
        g_sendResult = 1;
    }
    // Destroying the parent destroys m_hChild with it.
    void TearDown() override { DestroyWindow(m_hWnd); }

    // The posted messages waiting for the window, taken off the queue.
    std::vector<Recorded> TakePosted()
    {
        std::vector<Recorded> posted;
        MSG msg;
        // PeekMessage returns at once when the queue is empty, so a test that expects a message
        // but gets none fails and does not hang.
        while (PeekMessage(&msg, m_hWnd, 0, 0, PM_REMOVE))
            if (msg.message == WM_COMMAND || msg.message == WM_SYSCOMMAND)
                posted.push_back({msg.message, msg.wParam, msg.lParam});
        return posted;
    }

    CVzCmdProfile m_profile;
    HWND m_hWnd = nullptr;
    HWND m_hChild = nullptr;
};

// The second argument of Deliver chooses between posting (false) and sending (true). Both count as
// a use, whereas a null window does not.
TEST_F(DeliveryTest, ACommandIsPostedOrSentAsWmCommandAndCounted)
{
    CVzCmdItem* pItem = m_profile.CmdAllocPtr(1001);
    ASSERT_TRUE(pItem->Deliver(m_hWnd, false));
    std::vector<Recorded> posted = TakePosted();
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0].message, UINT(WM_COMMAND));
    EXPECT_EQ(posted[0].wParam, WPARAM(1001));
    // A zero lParam marks a WM_COMMAND that does not come from a control.
    EXPECT_EQ(posted[0].lParam, 0);
    EXPECT_EQ(pItem->GetUsage(), 1u);

    EXPECT_TRUE(pItem->Deliver(m_hWnd, true));
    g_sendResult = 0;
    EXPECT_FALSE(pItem->Deliver(m_hWnd, true)) << "a zero result of the sent message";
    // Only the two sent messages; the posted one was taken off the queue and never reached the
    // window procedure.
    EXPECT_EQ(g_recorded.size(), 2u);
    // One posted and two sent. The delivery that returned false is counted as well, because the
    // message did reach the window.
    EXPECT_EQ(pItem->GetUsage(), 3u);

    EXPECT_FALSE(pItem->Deliver(nullptr, false));
    EXPECT_FALSE(pItem->DeliverToWnd(nullptr, false));
    EXPECT_EQ(pItem->GetUsage(), 3u) << "nothing delivered, nothing counted";
}

TEST_F(DeliveryTest, ASystemCommandGoesAsWmSysCommandWithTheCursorPosition)
{
    ASSERT_TRUE(SetCursorPos(12, 34));
    // The position is read back and not assumed to be (12, 34), since the system may keep the
    // cursor inside the desktop area.
    POINT cursor = {};
    ASSERT_TRUE(GetCursorPos(&cursor));
    CVzCmdItem* pItem = m_profile.CmdAllocPtr(SC_CLOSE);
    ASSERT_TRUE(pItem->Deliver(m_hWnd, true));
    ASSERT_EQ(g_recorded.size(), 1u);
    EXPECT_EQ(g_recorded[0].message, UINT(WM_SYSCOMMAND));
    EXPECT_EQ(g_recorded[0].wParam, WPARAM(SC_CLOSE));
    // The cursor position in screen coordinates, x in the low word and y in the high word, as
    // WM_SYSCOMMAND expects.
    EXPECT_EQ(g_recorded[0].lParam, MAKELPARAM(cursor.x, cursor.y));
    EXPECT_EQ(pItem->GetUsage(), 0u) << "system commands are basic";
}

TEST_F(DeliveryTest, AControlDeliversToItsParent)
{
    CVzCmdItem* pItem = m_profile.CmdAllocPtr(1002);
    CWnd control;
    control.Attach(m_hChild);
    EXPECT_TRUE(pItem->DeliverToOwner(&control, true));
    // Has to happen before control is destroyed, because the destructor of a CWnd destroys a
    // window that is still attached.
    control.Detach();
    ASSERT_EQ(g_recorded.size(), 1u);
    // The record exists although the delivery was given the STATIC child, so the message went to
    // its parent.
    EXPECT_EQ(g_recorded[0].wParam, WPARAM(1002));
    // A CWnd without a window handle has no parent to deliver to and fails just like a null
    // pointer.
    CWnd noWindow;
    EXPECT_FALSE(pItem->DeliverToOwner(&noWindow, true));
    EXPECT_FALSE(pItem->DeliverToOwner(nullptr, true));
}

// A command target with update handlers for some commands and a command handler for one.
class CUpdateTarget : public CCmdTarget
{
public:
    // Empty on purpose: its presence in the message map is what counts, because the framework
    // disables a command that has neither a command handler nor a say from its update handler.
    afx_msg void OnCommandWithHandler() {}
    // Leaves Enable alone, so the framework decides about the enabled state. The check value 2
    // means indeterminate.
    afx_msg void OnUpdateIndeterminate(CCmdUI* pCmdUI)
    {
        pCmdUI->SetCheck(2);
        pCmdUI->SetText(L"Renamed");
    }
    // Disables and marks as radio in one go, which shows that the two writes do not cancel each
    // other.
    afx_msg void OnUpdateDisabled(CCmdUI* pCmdUI)
    {
        pCmdUI->Enable(FALSE);
        pCmdUI->SetRadio(TRUE);
    }
    afx_msg void OnUpdateChecked(CCmdUI* pCmdUI)
    {
        // Keeps the index that the caller of UpdateFromCmdUI passed in, so the test can see it
        // arrive.
        m_nLastIndex = pCmdUI->m_nIndex;
        pCmdUI->SetCheck(1);
    }
    UINT m_nLastIndex = 0;
    // Keep this last: the macro ends in a protected section, so members added after it would no
    // longer be public.
    DECLARE_MESSAGE_MAP()
};

// The ids form the cases of the test below: 1101 and 1102 have an update handler only, 1103 has
// both kinds, 1104 a command handler only and 1105 neither.
BEGIN_MESSAGE_MAP(CUpdateTarget, CCmdTarget)
ON_COMMAND(1103, OnCommandWithHandler)
ON_COMMAND(1104, OnCommandWithHandler)
ON_UPDATE_COMMAND_UI(1101, OnUpdateIndeterminate)
ON_UPDATE_COMMAND_UI(1102, OnUpdateDisabled)
ON_UPDATE_COMMAND_UI(1103, OnUpdateChecked)
END_MESSAGE_MAP()

TEST(CmdItem, UpdateHandlersWriteIntoTheItem)
{
    CUpdateTarget target;
    const struct
    {
        UINT id;
        bool handled;
        DWORD flags;
        const wchar_t* menuText;
    } rows[] = {
        // An update handler that leaves the enabled state alone: without a command handler, disabled.
        {1101, true, CVzCmdItem::kIndeterminate | CVzCmdItem::kDisabled, L"Renamed"},
        {1102, true, CVzCmdItem::kDisabled | CVzCmdItem::kRadio, L"menu"},
        {1103, true, CVzCmdItem::kChecked, L"menu"},   // has a command handler
        {1104, false, 0, L"menu"},                     // a command handler keeps it enabled
        {1105, false, CVzCmdItem::kDisabled, L"menu"}, // nobody handles it
        {0xF020, true, 0, L"menu"},                    // system commands are only enabled
        {0xFF03, true, 0, L"menu"},                    // so is the MDI window list
    };
    for (const auto& row : rows) {
        CVzCmdItem item(row.id);
        item.m_sMenuText = L"menu";
        // Ordinary ids start enabled, so a disabling shows. Ids from 0xF000 up start disabled, so
        // their row shows that the update enables them.
        item.SetEnabled(row.id < 0xF000);
        // True when an update handler ran or the id is of the kind that is simply enabled. For
        // 1105 it is false, yet the item is still changed to disabled.
        EXPECT_EQ(item.UpdateFromCmdUI(&target, 4), row.handled) << row.id;
        EXPECT_EQ(item.m_dwStateFlags, row.flags) << row.id;
        EXPECT_STREQ(item.m_sMenuText, row.menuText) << row.id;
    }
    CVzCmdItem item(1103);
    item.UpdateFromCmdUI(&target, 6);
    EXPECT_EQ(target.m_nLastIndex, 6u);
}

// Filling takes a value only where the target has none, while merging lets the other item win
// wherever it has one. Neither lets an empty value erase a text or an icon.
TEST(CmdItem, MergeAndFillTakeOnlyWhatTheyShould)
{
    CVzCmdItem first(7), second(7);
    first.m_sMenuText = L"First";
    first.m_sToolbarText = L"";
    first.m_nIconIndex = -1;
    second.m_sMenuText = L"Second";
    second.m_sToolbarText = L"Tool";
    second.m_sAccelText = L"Ctrl+S";
    second.m_nIconIndex = 3;
    // A distinctive count, so it would be noticed if filling carried usage over along with the
    // texts.
    second.m_nUsageCount = 44;

    CVzCmdItem filled(first);
    filled.FillEmptyFromOther(second);
    EXPECT_STREQ(filled.m_sMenuText, L"First");
    EXPECT_STREQ(filled.m_sToolbarText, L"") << "never filled";
    EXPECT_STREQ(filled.m_sAccelText, L"Ctrl+S");
    // An index of -1 counts as empty and is filled, just like an empty text.
    EXPECT_EQ(filled.m_nIconIndex, 3);
    EXPECT_EQ(filled.GetUsage(), 0u);

    CVzCmdItem merged(first);
    merged.MergeFromOther(second);
    EXPECT_STREQ(merged.m_sMenuText, L"Second");
    EXPECT_STREQ(merged.m_sToolbarText, L"Tool");
    EXPECT_EQ(merged.m_nIconIndex, 3);
    // Blanks the source and merges again: the index of 3 and the text "Second" must stay.
    second.m_nIconIndex = -1;
    second.m_sMenuText.Empty();
    merged.MergeFromOther(second);
    EXPECT_EQ(merged.m_nIconIndex, 3);
    EXPECT_STREQ(merged.m_sMenuText, L"Second");

    CString strText;
    merged.GetPreferredText(strText);
    EXPECT_STREQ(strText, L"Second");
    CVzCmdItem toolOnly(8);
    // With neither a menu text nor a tip, the toolbar text is what is left to display. Once a tip
    // is set, it takes precedence.
    toolOnly.m_sToolbarText = L"Tool";
    toolOnly.GetDisplayText(strText);
    EXPECT_STREQ(strText, L"Tool");
    toolOnly.m_sTipTool = L"Tip";
    toolOnly.GetDisplayText(strText);
    EXPECT_STREQ(strText, L"Tip");
}

} // namespace
