/*
 * Drives a check list box with mouse, key and list box messages and checks the resulting check
 * marks, selection, caller data and notifications. Most tests build the list with CreateList,
 * which must come before the click and key helpers because these need a window with items. The
 * helpers send their messages straight to the list, and its notifications arrive at a shared
 * parent that records them for CheckChanges to count. The first test instead attaches the list
 * object to an existing window, to cover items that were added before it took over.
 */
#include "tests/toolkit/controls/lists/ListsTestSupport.h"
#include "toolkit/controls/list/VzCheckListWnd.h"
#include "tests/support/WindowTestHarness.h"

#include <gtest/gtest.h>

#include <vector>

using ListsTest::SendMouse;

namespace {

constexpr UINT kListId = 300;
constexpr WORD kCheckChange = CVzCheckListWnd::kNotifyCheckChange;
// Inside the box of an item (1 pixel margin, 13 wide), and on its text.
constexpr int kBoxX = 6, kTextX = 80;

// Records the caller data its deletion notices carry.
class RecordingCheckList : public CVzCheckListWnd
{
public:
    // Entries are kept in the order of the notices, so a test can check the sequence of deletions
    // as well as the data.
    void DeleteItem(LPDELETEITEMSTRUCT lpDeleteItemStruct) override
    {
        deleted.push_back(lpDeleteItemStruct->itemData);
    }

    std::vector<ULONG_PTR> deleted;
};

class CheckListTest : public testing::Test
{
protected:
    void SetUp() override { ASSERT_NE(parent.m_hWnd, nullptr); }

    void TearDown() override
    {
        // A test may already have destroyed the window itself, which leaves the handle null.
        if (list.m_hWnd)
            list.DestroyWindow();
    }

    void CreateList(DWORD dwStyle, DWORD dwCheckStyle, std::initializer_list<LPCWSTR> items)
    {
        // Set before Create, so the style is known from the window's first message on.
        list.m_dwCheckStyle = dwCheckStyle;
        ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL | LBS_NOTIFY | dwStyle,
                                CRect(10, 10, 230, 200), &parent, kListId));
        for (LPCWSTR item : items)
            list.AddString(item);
        WindowTest::PumpUntilIdle();
    }

    CPoint ItemPoint(int nItem, int x)
    {
        RECT rect = {};
        list.GetItemRect(nItem, &rect);
        return CPoint(x, (rect.top + rect.bottom) / 2);
    }

    // The release follows whichever press was sent. A double click is sent without a first single
    // press, so any toggle it causes is its own.
    void Click(int nItem, int x, UINT message = WM_LBUTTONDOWN)
    {
        const CPoint pt = ItemPoint(nItem, x);
        SendMouse(list, message, pt.x, pt.y, MK_LBUTTON);
        SendMouse(list, WM_LBUTTONUP, pt.x, pt.y);
    }

    // Both the selection and the caret are moved, so the key meets the wanted item whichever of
    // the two the list goes by.
    void PressSpaceOn(int nItem)
    {
        list.SetCurSel(nItem);
        list.SetCaretIndex(nItem);
        list.SendMessage(WM_KEYDOWN, VK_SPACE, 0);
    }

    // Each match adds one. The whole record is counted, so results within a test are running
    // totals.
    int CheckChanges() const
    {
        int count = 0;
        for (const auto& command : parent.commands)
            count += command.first == kListId && command.second == kCheckChange;
        return count;
    }

    ListsTest::CRecordingParent& parent = ListsTest::SharedParent();
    RecordingCheckList list;
};

TEST_F(CheckListTest, ListWithoutStringsKeepsTheCallersItemData)
{
    // A plain owner-drawn list that already holds caller data when the check list takes it over.
    HWND hWnd =
        ::CreateWindowExW(0, L"LISTBOX", L"", WS_CHILD | WS_VISIBLE | LBS_OWNERDRAWFIXED | LBS_NOTIFY, 10, 10,
                          200, 150, parent.m_hWnd, HMENU(UINT_PTR(kListId)), nullptr, nullptr);
    ASSERT_NE(hWnd, nullptr);
    ::SendMessageW(hWnd, LB_ADDSTRING, 0, 0x1234);
    // An owner-drawn list without LBS_HASSTRINGS stores the value passed to LB_ADDSTRING as the
    // item's data. The item holding 0x1234 is therefore in place before the check list sees its
    // first message.
    ASSERT_TRUE(list.SubclassWindow(hWnd));

    EXPECT_EQ(list.SendMessage(LB_ADDSTRING, 0, 77), 1);
    EXPECT_EQ(list.SendMessage(LB_ADDSTRING, 0, 88), 2);
    EXPECT_EQ(list.GetItemData(1), DWORD_PTR(77));
    EXPECT_EQ(list.GetItemData(0), DWORD_PTR(0x1234)) << "data from before is the caller's, not a record";
    EXPECT_EQ(list.GetCheck(0), 0);
    EXPECT_TRUE(list.IsItemEnabled(0));
    // In such a list a search compares data values. It starts after the given index, so -1 begins
    // at the top, and starting from 0 below finds 77 at index 1.
    EXPECT_EQ(list.SendMessage(LB_FINDSTRING, WPARAM(-1), 88), 2);
    EXPECT_EQ(list.SendMessage(LB_FINDSTRINGEXACT, 0, 77), 1);
    EXPECT_EQ(list.SendMessage(LB_FINDSTRING, 0, 99), LB_ERR);
    EXPECT_EQ(list.SendMessage(LB_SELECTSTRING, 0, 77), 1);
    EXPECT_EQ(list.GetCurSel(), 1);

    // Gives an item from before the takeover a check state, which must not disturb the data its
    // owner stored.
    list.SetCheck(0, 1);
    EXPECT_EQ(list.GetCheck(0), 1);
    EXPECT_EQ(list.GetItemData(0), DWORD_PTR(0x1234));
    EXPECT_EQ(list.SetItemData(2, 99), 0);
    EXPECT_EQ(list.GetItemData(2), DWORD_PTR(99));

    // The higher index goes first, so item 0 does not shift. The notices then carry 99, the
    // replaced value rather than 88, followed by 0x1234.
    list.DeleteString(2);
    list.DeleteString(0);
    EXPECT_EQ(list.deleted, (std::vector<ULONG_PTR>{99, 0x1234}))
        << "deletion notices carry the caller's data";
}

TEST_F(CheckListTest, SetCheckTakesIndeterminateOnlyInThreeStateLists)
{
    // A two-state list must leave the item at 0 when given 2, not round it down to checked.
    const struct
    {
        DWORD style;
        int expected;
    } rows[] = {{BS_AUTOCHECKBOX, 0}, {BS_3STATE, 2}, {BS_AUTO3STATE, 2}};
    for (const auto& row : rows) {
        CreateList(0, row.style, {L"one"});
        list.SetCheck(0, 2);
        EXPECT_EQ(list.GetCheck(0), row.expected) << "style " << row.style;
        // The same list object is created again for the next row, so its window has to go first.
        list.DestroyWindow();
    }
}

TEST_F(CheckListTest, ClicksOnTheBoxToggleAndNotifyClicksOnTheTextSelect)
{
    CreateList(0, BS_AUTOCHECKBOX, {L"Temperature", L"Humidity", L"CO2"});
    Click(1, kTextX);
    EXPECT_EQ(list.GetCurSel(), 1);
    EXPECT_EQ(list.GetCheck(1), 0);
    EXPECT_EQ(CheckChanges(), 0);

    Click(2, kBoxX);
    EXPECT_EQ(list.GetCheck(2), 1);
    EXPECT_EQ(list.GetCurSel(), 2) << "the press goes on to select the item";
    EXPECT_EQ(CheckChanges(), 1);
    Click(2, kBoxX);
    EXPECT_EQ(list.GetCheck(2), 0);

    Click(0, kTextX, WM_LBUTTONDBLCLK);
    EXPECT_EQ(list.GetCheck(0), 1) << "a double click on the text toggles too";
    // Three so far: checking by the box, unchecking by the box and the double click. The button
    // releases add none.
    EXPECT_EQ(CheckChanges(), 3);

    PressSpaceOn(1);
    EXPECT_EQ(list.GetCheck(1), 1);
    EXPECT_EQ(CheckChanges(), 4);
}

TEST_F(CheckListTest, DisabledItemsIgnoreMouseAndSpace)
{
    CreateList(0, BS_AUTOCHECKBOX, {L"Temperature", L"Humidity"});
    list.Enable(1, false);
    Click(1, kBoxX);
    Click(1, kTextX, WM_LBUTTONDBLCLK);
    // The helper still selects the item, so the key does reach a disabled item and must be ignored
    // there.
    PressSpaceOn(1);
    EXPECT_EQ(list.GetCheck(1), 0);
    EXPECT_EQ(CheckChanges(), 0);
}

TEST_F(CheckListTest, ThreeStateSpaceCyclesThroughIndeterminate)
{
    CreateList(0, BS_AUTO3STATE, {L"Temperature"});
    std::vector<int> states;
    for (int i = 0; i < 3; ++i) {
        PressSpaceOn(0);
        states.push_back(list.GetCheck(0));
    }
    EXPECT_EQ(states, (std::vector<int>{1, 2, 0}));
}

TEST_F(CheckListTest, ToggleOnASelectedItemAppliesToTheWholeSelection)
{
    CreateList(LBS_EXTENDEDSEL, BS_AUTOCHECKBOX, {L"a", L"b", L"c", L"d"});
    list.SetSel(0, TRUE);
    list.SetSel(2, TRUE);
    list.SetSel(3, TRUE);
    list.Enable(3, false);
    // The selection is 0, 2 and 3 when item 2's box is pressed. Items 0 and 2 become checked, 1 is
    // outside the selection and 3 is disabled. A plain press in an extended selection list would
    // normally reduce the selection to one item, and the parent hears of the whole change just
    // once.
    Click(2, kBoxX);
    EXPECT_EQ(list.GetCheck(0), 1);
    EXPECT_EQ(list.GetCheck(1), 0);
    EXPECT_EQ(list.GetCheck(2), 1);
    EXPECT_EQ(list.GetCheck(3), 0) << "a disabled item keeps its check";
    EXPECT_EQ(list.GetSelCount(), 3) << "the click does not change the selection";
    EXPECT_EQ(CheckChanges(), 1);
}

TEST_F(CheckListTest, PictureOfACheckList)
{
    CreateList(
        0, BS_AUTO3STATE,
        {L"Temperature", L"Relative humidity", L"CO2 concentration", L"Pressure (locked)", L"Dew point"});
    // Gives the rows different looks: checked, selected, indeterminate, checked but disabled, and
    // a last one left plain.
    list.SetCheck(0, 1);
    list.SetCheck(2, 2);
    list.SetCheck(3, 1);
    list.Enable(3, false);
    list.SetCurSel(1);
    ::RedrawWindow(list.m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    WindowTest::PumpUntilIdle();
    EXPECT_FALSE(ListsTest::WritePicture(list.m_hWnd, L"check_list").empty());
}

} // namespace
