// The combo's own list window under its toolkit wrapper: attaching with toolkit scroll bars, disabled
// items kept from the mouse and the keyboard, the selection moved by keys in the open list, the first
// print of a drop-down list, and a picture of an open owner-drawn list.
#include "tests/toolkit/controls/combo/ComboTestSupport.h"

#include <string>

#include "tests/support/PngWriter.h"
#include "tests/TestPaths.h"
#include "toolkit/controls/combo/VzComboBoxPopupListBox.h"
#include "toolkit/controls/ncscroll/VzNCSB.h"
#include "tests/support/WindowTestHarness.h"

using namespace ComboTest;

namespace {

// Returns the window handle of the combo's list, or null if the query fails, since the structure
// starts zeroed.
HWND ListOf(const CVzComboBox& combo)
{
    // The size has to be filled in first, or GetComboBoxInfo refuses the structure; the remaining
    // members become zero.
    COMBOBOXINFO info = {sizeof(COMBOBOXINFO)};
    ::GetComboBoxInfo(combo.m_hWnd, &info);
    return info.hwndList;
}

// Clears only the enabled bit in each item's record and leaves its other flags alone. The indices
// must name existing items, because GetItemRecord returns null past the end and the result is
// dereferenced unchecked.
void Disable(CVzComboBox& combo, std::initializer_list<int> items)
{
    for (int nItem : items)
        combo.GetItemRecord(nItem)->m_nFlags &= BYTE(~CVzComboBoxBase::LB_ITEM::kEnabled);
}

// Opens the list and then drains the message queue, so that work posted during the opening is done
// before a test looks at the list.
void Drop(CVzComboBox& combo)
{
    combo.ShowDropDown(TRUE);
    WindowTest::PumpUntilIdle();
}

// Gives the centre of an item in the list's client coordinates, packed as the lParam of a mouse
// message. An item rectangle from (0, 16) to (200, 32) gives the point (100, 24). The list should
// be open and laid out by then.
LPARAM PointOfItem(HWND hWndList, int nItem)
{
    RECT rc = {};
    ::SendMessage(hWndList, LB_GETITEMRECT, WPARAM(nItem), reinterpret_cast<LPARAM>(&rc));
    return MAKELPARAM((rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2);
}

class ComboDropDown : public ComboFixture
{
};

TEST_F(ComboDropDown, ListIsWrappedWithToolkitScrollBars)
{
    CVzComboBox& dropList = Make(CBS_DROPDOWNLIST);
    // Forty rows do not fit the default height that Make gives, so the list has to scroll and its
    // vertical bar can be checked.
    for (int i = 0; i < 40; ++i)
        dropList.AddString(_T("Port"));
    // This check has to come before Drop, because opening the list is what makes it ask for
    // colours and so become attached.
    EXPECT_EQ(dropList.GetDropDownList(), nullptr)
        << "a drop-down list is attached when it first asks for colours";
    Drop(dropList);
    const HWND hWndList = ListOf(dropList);
    auto* pList = dropList.GetDropDownList();
    ASSERT_NE(pList, nullptr);
    EXPECT_EQ(pList->m_hWnd, hWndList);
    // The permanent map holds only real wrappers, so this shows that the list window itself is
    // attached and not just given a temporary CWnd.
    EXPECT_EQ(CWnd::FromHandlePermanent(hWndList), static_cast<CWnd*>(pList));
    EXPECT_EQ(dropList.AttachDropDownList(hWndList), pList) << "attached once";
    EXPECT_EQ(dropList.AttachDropDownList(dropList.m_hWnd), nullptr) << "another window is refused";
    CVzNCSB_ScrollContainer* pBar = pList->GetNcScrollPart(CVzComboBoxBase::CDropDownList::kPartVertBar);
    ASSERT_NE(pBar, nullptr);
    EXPECT_TRUE(pBar->IsWindowVisible());
    dropList.ShowDropDown(FALSE);
    WindowTest::PumpUntilIdle();

    // A simple combo's list is attached at once and shows no border of its own.
    CVzComboBox& simple = Make(CBS_SIMPLE, {_T("One"), _T("Two")});
    // No Drop comes first here, unlike for the drop-down list above.
    ASSERT_NE(simple.GetDropDownList(), nullptr);
    EXPECT_EQ(simple.GetDropDownList()->m_hWnd, ListOf(simple));
    for (int nSize : simple.GetDropDownList()->m_nBorderSizes)
        EXPECT_EQ(nSize, 0);
}

TEST_F(ComboDropDown, MouseLeavesDisabledItemsAndTheEmptyRestAlone)
{
    CVzComboBox& combo = Make(CBS_DROPDOWNLIST, {_T("COM1"), _T("COM2"), _T("COM3")}, 200);
    Disable(combo, {1});
    combo.SetCurSel(0);
    Drop(combo);
    const HWND hWndList = ListOf(combo);
    ASSERT_NE(combo.GetDropDownList(), nullptr);
    // The points are worked out while the table is built, so the table has to come after Drop.
    const struct
    {
        const char* name;
        UINT message;
        LPARAM lParam;
    } rows[] = {
        {"move over a disabled item", WM_MOUSEMOVE, PointOfItem(hWndList, 1)},
        {"press on a disabled item", WM_LBUTTONDOWN, PointOfItem(hWndList, 1)},
        {"release on a disabled item", WM_LBUTTONUP, PointOfItem(hWndList, 1)},
    };
    // Move, press and release together make a click. After each step the selection must still be
    // item 0 and the list still open, since a release on an ordinary item would end the choice and
    // close it.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        ::SendMessage(hWndList, row.message, row.message == WM_MOUSEMOVE ? 0 : MK_LBUTTON, row.lParam);
        EXPECT_EQ(::SendMessage(hWndList, LB_GETCURSEL, 0, 0), 0);
        EXPECT_TRUE(combo.GetDroppedState());
    }
    // An enabled item is the list's as before.
    ::SendMessage(hWndList, WM_MOUSEMOVE, 0, PointOfItem(hWndList, 2));
    // Shows that only disabled items are filtered: hot tracking still moves the list's selection
    // to item 2.
    EXPECT_EQ(::SendMessage(hWndList, LB_GETCURSEL, 0, 0), 2);
    combo.ShowDropDown(FALSE);
    WindowTest::PumpUntilIdle();

    // A press below the last item of a simple combo's list would select the last item.
    CVzComboBox& simple = Make(CBS_SIMPLE, {_T("COM1"), _T("COM2")}, 150);
    simple.SetCurSel(0);
    const HWND hWndSimpleList = ListOf(simple);
    RECT rcClient = {};
    ::GetClientRect(hWndSimpleList, &rcClient);
    // Two pixels above the bottom edge of a list much taller than its two rows, so the point falls
    // in the blank rest.
    const LPARAM lBelow = MAKELPARAM(5, rcClient.bottom - 2);
    // Guards the set-up: if the rows reached down to this point, the press would hit a real item
    // and the final check would prove nothing.
    ASSERT_NE(HIWORD(::SendMessage(hWndSimpleList, LB_ITEMFROMPOINT, 0, lBelow)), 0)
        << "the point is below the items";
    ::SendMessage(hWndSimpleList, WM_LBUTTONDOWN, MK_LBUTTON, lBelow);
    ::SendMessage(hWndSimpleList, WM_LBUTTONUP, 0, lBelow);
    EXPECT_EQ(::SendMessage(hWndSimpleList, LB_GETCURSEL, 0, 0), 0);
}

// Sends each key to the list window itself, not to the combo, and then compares the list's
// selection, the combo's state and the notification. For example, Down from item 1 with item 2
// disabled must land on 3.
TEST_F(ComboDropDown, KeysInTheOpenListSkipDisabledItems)
{
    const struct
    {
        const char* name;
        DWORD dwStyle;
        // The arrays behind these lists live as long as the table, because it is brace-initialised
        // in place; a row copied out of it would not keep them alive.
        std::initializer_list<int> disabled;
        // -1 starts with nothing selected.
        int nStartSel;
        UINT nKey;
        int nExpected;
        bool bNotified;
    } rows[] = {
        {"home to the only enabled item, the last", CBS_DROPDOWNLIST, {0, 1, 2}, -1, VK_HOME, 3, true},
        {"down from nothing to the first enabled", CBS_DROPDOWNLIST, {0}, -1, VK_DOWN, 1, true},
        {"down over a disabled item", CBS_DROPDOWNLIST, {2}, 1, VK_DOWN, 3, true},
        {"up with nothing enabled before", CBS_DROPDOWNLIST, {0}, 1, VK_UP, 1, false},
        {"end in a drop-down combo", CBS_DROPDOWN, {3}, 0, VK_END, 2, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        CVzComboBox& combo = Make(row.dwStyle, {_T("COM1"), _T("COM2"), _T("COM3"), _T("COM4")}, 200);
        Disable(combo, row.disabled);
        combo.SetCurSel(row.nStartSel);
        Drop(combo);
        const HWND hWndList = ListOf(combo);
        ASSERT_NE(combo.GetDropDownList(), nullptr);
        // Cleared after Drop, because opening the list sends notifications of its own.
        Host().codes.clear();
        ::SendMessage(hWndList, WM_KEYDOWN, row.nKey, 0);
        EXPECT_EQ(::SendMessage(hWndList, LB_GETCURSEL, 0, 0), row.nExpected);
        // Looks for the one code instead of comparing the whole list, so other notifications may
        // arrive beside it.
        const bool bNotified =
            std::find(Host().codes.begin(), Host().codes.end(), UINT(CBN_SELCHANGE)) != Host().codes.end();
        EXPECT_EQ(bNotified, row.bNotified);
        if (row.dwStyle == CBS_DROPDOWNLIST) {
            EXPECT_EQ(combo.GetCurSel(), row.nExpected) << "the combo's selection follows at once";
        } else {
            // The text is fixed because the table has a single CBS_DROPDOWN row: End from item 0
            // with item 3 disabled stops at item 2, "COM3". Another such row with a different
            // target would need its own text.
            EXPECT_EQ(TextOf(combo), L"COM3");
            DWORD dwStart = 0, dwEnd = 0;
            combo.SendMessage(CB_GETEDITSEL, reinterpret_cast<WPARAM>(&dwStart),
                              reinterpret_cast<LPARAM>(&dwEnd));
            EXPECT_EQ(dwStart, 0u);
            // Four is the length of "COM3".
            EXPECT_EQ(dwEnd, 4u) << "the item's text is selected entirely";
        }
        // Closed before the next row, which makes another combo on the same host and opens that
        // one's list.
        combo.ShowDropDown(FALSE);
        WindowTest::PumpUntilIdle();
    }
}

TEST_F(ComboDropDown, PageDownSelectsTheLastItemOfTheNextPageEvenWhenDisabled)
{
    CVzComboBox& combo = Make(CBS_DROPDOWNLIST, {}, 120);
    for (int i = 0; i < 30; ++i)
        combo.AddString(_T("Rate"));
    combo.SetCurSel(0);
    Drop(combo);
    const HWND hWndList = ListOf(combo);
    // GetScrollInfo needs both the size and the mask set beforehand.
    SCROLLINFO info = {sizeof(SCROLLINFO), SIF_ALL};
    ::GetScrollInfo(hWndList, SB_VERT, &info);
    // A page of 0 would put the target below at -1.
    ASSERT_GT(int(info.nPage), 1);
    // A list box counts its scroll position and page in items. With top item 0 and a page of 7,
    // the first page is 0 to 6 and the next 7 to 13, so the target is 0 + 2 * 7 - 1 = 13.
    const int nTarget = info.nPos + 2 * int(info.nPage) - 1;
    // Can only be done now, since the page size is known once the list is open.
    Disable(combo, {nTarget});
    ::SendMessage(hWndList, WM_KEYDOWN, VK_NEXT, 0);
    EXPECT_EQ(combo.GetCurSel(), nTarget);
    combo.ShowDropDown(FALSE);
    WindowTest::PumpUntilIdle();
}

TEST_F(ComboDropDown, FirstPrintMovesTheListAwayUntilItIsPutBack)
{
    CVzComboBox& combo = Make(CBS_DROPDOWNLIST, {_T("COM1"), _T("COM2")}, 200);
    Drop(combo);
    const HWND hWndList = ListOf(combo);
    ASSERT_NE(combo.GetDropDownList(), nullptr);
    // Taken before the print, as the position the list must return to.
    CRect rcOpen;
    ::GetWindowRect(hWndList, &rcOpen);
    // The message needs a real device context; what is drawn on it is not checked.
    CClientDC dc(&Host());
    EXPECT_EQ(::SendMessage(hWndList, WM_PRINT, reinterpret_cast<WPARAM>(dc.m_hDC), PRF_CLIENT), 0);
    CRect rcAway;
    ::GetWindowRect(hWndList, &rcAway);
    // Must be read before the queue is pumped, since the pump below is what lets the list come
    // back.
    EXPECT_EQ(rcAway.left, CVzComboBoxPopupListBox::kOffScreen);
    WindowTest::PumpUntilIdle();
    CRect rcBack;
    ::GetWindowRect(hWndList, &rcBack);
    EXPECT_EQ(rcBack, rcOpen);
    // Later prints show nothing and leave the list where it is.
    EXPECT_EQ(::SendMessage(hWndList, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc.m_hDC), PRF_CLIENT), 0);
    ::GetWindowRect(hWndList, &rcBack);
    EXPECT_EQ(rcBack, rcOpen);
    combo.ShowDropDown(FALSE);
    WindowTest::PumpUntilIdle();
}

TEST_F(ComboDropDown, PictureOfAnOpenOwnerDrawnList)
{
    // CBS_HASSTRINGS makes the owner-drawn combo keep its texts, which AddString relies on here.
    CVzComboBox& combo = Make(CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS, {}, 160);
    const LPCTSTR rates[] = {_T("1200"),  _T("2400"),   _T("4800"),   _T("9600"),   _T("19200"), _T("38400"),
                             _T("57600"), _T("115200"), _T("230400"), _T("460800"), _T("921600")};
    for (LPCTSTR lpszRate : rates)
        combo.AddString(lpszRate);
    // Items 2, 3 and 4 get three different looks next to each other: disabled, selected and red
    // text.
    Disable(combo, {2});
    // A record made by AddString has one cell, so front() is valid here.
    combo.GetItemRecord(4)->m_arrCells.front()->m_clrText = RGB(200, 0, 0);
    combo.SetCurSel(3);
    Drop(combo);
    const HWND hWndList = ListOf(combo);
    ASSERT_NE(combo.GetDropDownList(), nullptr);
    ::SendMessage(hWndList, LB_SETTOPINDEX, 1, 0);
    ::RedrawWindow(hWndList, NULL, NULL, RDW_INVALIDATE | RDW_FRAME | RDW_UPDATENOW);
    // The redraw above covers the frame as well as the rows; the pump lets remaining painting
    // finish before the screen is read.
    WindowTest::PumpUntilIdle();
    // The list and its toolkit bar are pop-ups: the picture is what the screen shows of the list.
    WindowTest::CCapture capture;
    ASSERT_TRUE(WindowTest::CaptureScreen(hWndList, capture));
    const std::string path = zem8test::BinaryPath("tests/toolkit/controls/combo_dropped_list.png");
    EXPECT_TRUE(WindowTest::WritePng(capture, std::wstring(path.begin(), path.end()))) << path;
    // The selected item paints its highlight through the combo's item drawing.
    CRect rcItem;
    ::SendMessage(hWndList, LB_GETITEMRECT, 3, reinterpret_cast<LPARAM>(&rcItem));
    CRect rcList;
    ::GetWindowRect(hWndList, &rcList);
    POINT ptClient = {0, 0};
    ::ClientToScreen(hWndList, &ptClient);
    // Item rectangles are in client coordinates while the picture starts at the window's corner,
    // so the width of the frame is added. With a frame of 1 and rows of 16, item 3 below top item
    // 1 starts at 32, which gives x = 3 and y = 34.
    const int x = ptClient.x - rcList.left + rcItem.left + 2, y = ptClient.y - rcList.top + rcItem.top + 1;
    // Two rows further down is item 5, which is enabled, unselected and has no colour of its own;
    // item 4 would be the red one.
    EXPECT_NE(capture.Pixel(x, y), capture.Pixel(x, y + rcItem.Height() * 2))
        << "highlight differs from a plain row";
    combo.ShowDropDown(FALSE);
    WindowTest::PumpUntilIdle();
}

} // namespace
