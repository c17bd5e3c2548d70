/*
 * Runs a report list inside a shared parent window and checks sorting by header clicks, storing
 * and loading of the column state, keys, notices and hook registration. Clicks go to the list's
 * header as mouse messages; the header keeps the sort order and the list moves its rows to match,
 * so tests read both through SortOrder and Column. A column state travels through the registry by
 * SaveColumnState and LoadColumnState, or through a memory archive that LoadRaises fills with
 * chosen damage. TearDown deletes the registry tree, so no stored state reaches the next test.
 */
#include "tests/toolkit/controls/lists/ListsTestSupport.h"
#include "toolkit/controls/list/VzListCtrl.h"
#include "toolkit/core/registry/VzRegistryArchive.h"
#include "tests/support/WindowTestHarness.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

using ListsTest::SendMouse;

namespace {

constexpr UINT kListId = 200;
constexpr LPCTSTR kCompany = _T("Zem8Tests"), kProduct = _T("Lists"), kProfile = _T("profile");
// The items of a stored column state.
constexpr DWORD kStateWidths = 1, kStateOrder = 2, kStateSortOrder = 4, kStateViewMode = 8;

class ListCtrlTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_NE(parent.m_hWnd, nullptr);
        ASSERT_TRUE(CreateList(list, 3));
    }

    // The registry tree is deleted whether or not the test stored anything; when it is not there
    // the call just fails and the result is ignored.
    void TearDown() override
    {
        list.DestroyWindow();
        ::RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\Zem8Tests");
    }

    // nColumns may be at most 4, the number of titles. nTop also goes into the control id, so a
    // second list at 160 gets id 360 and stays distinct from the fixture's list with id 200.
    bool CreateList(CVzListCtrl& target, int nColumns, int nTop = 0)
    {
        if (!target.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP | LVS_REPORT | LVS_SHOWSELALWAYS,
                           CRect(0, nTop, 360, nTop + 150), &parent, kListId + nTop))
            return false;
        const LPCWSTR titles[] = {L"Name", L"Kind", L"Size", L"Date"};
        for (int i = 0; i < nColumns; ++i)
            target.InsertColumn(i, titles[i], LVCFMT_LEFT, 100);
        WindowTest::PumpUntilIdle();
        return target.GetHeaderCtrl()->m_hWnd != nullptr;
    }

    // Rows of "name|kind|size"; each row's parameter is its first index.
    void Fill(const std::vector<std::vector<LPCWSTR>>& rows)
    {
        list.DeleteAllItems();
        for (int i = 0; i < int(rows.size()); ++i) {
            list.InsertItem(i, rows[i][0]);
            list.SetItemData(i, DWORD_PTR(i));
            for (int c = 1; c < int(rows[i].size()); ++c)
                list.SetItemText(i, c, rows[i][c]);
        }
    }

    std::string Column(int nColumn)
    {
        std::string text;
        for (int i = 0; i < list.GetItemCount(); ++i) {
            const CString cell = list.GetItemText(i, nColumn);
            // The test texts are ASCII.
            text += i ? " " : "";
            for (int c = 0; c < cell.GetLength(); ++c)
                text += char(cell[c]);
        }
        return text;
    }

    // Writes the rules with the primary key first, as column number and direction: "0+ 1-" is
    // column 0 ascending, then column 1 descending.
    std::string SortOrder()
    {
        CVzListCtrlDataSortOrder order;
        list.GetHeaderCtrl()->GetSortOrder(order);
        std::string text;
        for (int i = 0; i < order.GetCount(); ++i)
            text += (i ? " " : "") + std::to_string(order.GetAt(i).m_nColNo) +
                    (order.GetAt(i).IsAscending() ? "+" : "-");
        return text;
    }

    // A left click on the column's header item, as the user makes it.
    void ClickColumn(int nColumn)
    {
        CVzHeaderCtrl* header = list.GetHeaderCtrl();
        RECT rect = {};
        header->GetItemRect(nColumn, &rect);
        // The middle of the item keeps the click off the dividers at its ends, where a press would
        // start a resize instead of a sort.
        const int x = (rect.left + rect.right) / 2, y = (rect.top + rect.bottom) / 2;
        SendMouse(*header, WM_LBUTTONDOWN, x, y, MK_LBUTTON);
        SendMouse(*header, WM_LBUTTONUP, x, y);
    }

    std::vector<int> OrderArray()
    {
        std::vector<int> order(list.GetHeaderCtrl()->GetItemCount());
        list.GetHeaderCtrl()->GetOrderArray(order.data(), int(order.size()));
        return order;
    }

    static CVzListCtrlDataSortOrder OrderOf(int nColumn, bool bAscending)
    {
        CVzListCtrlDataSortOrder order;
        CVzListCtrlDataSortOrder::COLUMN_INFO rule;
        rule.m_nColNo = nColumn;
        rule.SetAscending(bAscending);
        order.Add(rule);
        return order;
    }

    // Loads a stored column state of the list's three columns, whose items after the count the writer
    // stores; answers whether the load raised.
    bool LoadRaises(DWORD dwMask, const std::function<void(CArchive&)>& writeItems)
    {
        // The count of 3 is fixed and matches the fixture's list, so a load is not refused for its
        // column count before it reaches the damaged item.
        CMemFile file;
        {
            // The inner block closes the storing archive, which flushes its buffer into the file;
            // without that the load could find the data cut short for the wrong reason.
            CArchive ar(&file, CArchive::store);
            ar << DWORD(0) << dwMask << DWORD(3);
            writeItems(ar);
        }
        file.SeekToBegin();
        try {
            CArchive ar(&file, CArchive::load);
            // The switches come from the stored mask itself. If they differed from it, the load
            // would be refused for that and the damage would go untested.
            list.SerializeColumnState(ar, (dwMask & kStateWidths) != 0, (dwMask & kStateOrder) != 0,
                                      (dwMask & kStateSortOrder) != 0, (dwMask & kStateViewMode) != 0);
        } catch (CException* e) {
            e->Delete();
            return true;
        }
        return false;
    }

    ListsTest::CRecordingParent& parent = ListsTest::SharedParent();
    CVzListCtrl list;
};

TEST_F(ListCtrlTest, HeaderClicksSortAscendingDescendingAndAddSecondaryKeys)
{
    // By character code B and C come before a and b. After the first click row 0 is "B", which was
    // inserted at index 1 and still carries that parameter. Further clicks on the same column only
    // switch between the two directions; there is no unsorted step.
    Fill({{L"b", L"2"}, {L"B", L"1"}, {L"a", L"3"}, {L"C", L"0"}});
    ClickColumn(0);
    EXPECT_EQ(Column(0), "B C a b") << "ordinal: capitals first";
    EXPECT_EQ(SortOrder(), "0+");
    EXPECT_EQ(list.GetItemData(0), DWORD_PTR(1)) << "parameters move with their rows";
    ClickColumn(0);
    EXPECT_EQ(Column(0), "b a C B");
    EXPECT_EQ(SortOrder(), "0-");
    ClickColumn(0);
    EXPECT_EQ(Column(0), "B C a b");

    Fill({{L"x", L"2"}, {L"y", L"0"}, {L"x", L"1"}, {L"x", L"3"}});
    // Column 0 is still sorted ascending from the clicks above, so without an empty order the next
    // click would turn it to descending.
    list.GetHeaderCtrl()->SetSortOrder(CVzListCtrlDataSortOrder());
    ClickColumn(0);
    {
        // The mouse message carries only MK_LBUTTON, so Shift has to be held as a key for the
        // length of this block. Column 1 then orders rows within equal names: the three x rows
        // give 1 2 3 and the y row stays last with 0. The second click turns only this key round.
        ListsTest::CHeldKey shift(VK_SHIFT);
        ClickColumn(1);
        EXPECT_EQ(SortOrder(), "0+ 1+");
        EXPECT_EQ(Column(1), "1 2 3 0");
        ClickColumn(1);
        EXPECT_EQ(SortOrder(), "0+ 1-");
        EXPECT_EQ(Column(1), "3 2 1 0");
    }
    ClickColumn(1);
    // Column 1 was descending as a secondary key, yet it starts ascending as the only one.
    EXPECT_EQ(SortOrder(), "1+") << "a plain click starts a new order";
    EXPECT_EQ(Column(1), "0 1 2 3");
}

TEST_F(ListCtrlTest, SortRefusesOrdersNamingMissingColumns)
{
    Fill({{L"b"}, {L"a"}});
    CVzListCtrlDataSortOrder order;
    CVzListCtrlDataSortOrder::COLUMN_INFO rule;
    // Three columns have the numbers 0 to 2, so 3 is the first one missing. The order is refused
    // as a whole and the rows stay as they were.
    rule.m_nColNo = 3;
    order.Add(rule);
    EXPECT_FALSE(list.QuickSortItems(order, 0, -1));
    EXPECT_EQ(Column(0), "b a");
    EXPECT_TRUE(list.QuickSortItems(CVzListCtrlDataSortOrder(), 0, -1)) << "an empty order needs nothing";
}

TEST_F(ListCtrlTest, DividerDoubleClickFitsTheColumnToItsHeaderItem)
{
    CVzHeaderCtrl* header = list.GetHeaderCtrl();
    // The best size is taken before the double click, while the column still has its width of 100.
    // The list has no rows here, so the header item alone decides the width.
    SIZE best = {};
    header->CalcItemBestSize(best, 0);
    ASSERT_GT(best.cx, 0);
    RECT rect = {};
    header->GetItemRect(0, &rect);
    SendMouse(*header, WM_LBUTTONDBLCLK, rect.right - 1, 5, MK_LBUTTON);
    EXPECT_EQ(list.GetColumnWidth(0), best.cx);
    EXPECT_EQ(header->GetItemWidth(0), best.cx);
    // Asking for a column that does not exist gives the default width, not an error.
    EXPECT_EQ(list.GetColumnWidth(7), CVzListCtrl::kDefaultColumnWidth);
}

TEST_F(ListCtrlTest, ColumnsDragOnlyWithTheListsHeaderDragStyle)
{
    CVzHeaderCtrl* header = list.GetHeaderCtrl();
    header->ModifyStyle(0, HDS_DRAGDROP);
    EXPECT_FALSE(header->IsItemDraggable(0)) << "the header's own style does not count inside a list";
    // Two conditions must hold for a drag: the list's extended style and a record without kNoDrag.
    // The steps below switch on the first and then break the second.
    list.ModifyExtendedStyle(0, LVS_EX_HEADERDRAGDROP);
    EXPECT_TRUE(header->IsItemDraggable(0));
    header->GetExtendedItemData(0).m_nFlags |= CVzHeaderCtrl::EXTENDED_ITEM_DATA::kNoDrag;
    EXPECT_FALSE(header->IsItemDraggable(0));
}

TEST_F(ListCtrlTest, ColumnStateRoundTripsThroughTheRegistry)
{
    Fill({{L"b", L"2"}, {L"a", L"1"}, {L"c", L"0"}});
    // Each value is set away from what CreateList gave it, so a load that only restored defaults
    // would be noticed.
    list.SetColumnWidth(0, 70);
    list.SetColumnWidth(2, 40);
    list.GetHeaderCtrl()->GetExtendedItemData(1).m_nExtentMin = 12;
    int order[] = {2, 0, 1};
    list.GetHeaderCtrl()->SetOrderArray(3, order);
    ClickColumn(1);
    ClickColumn(1);
    ASSERT_EQ(SortOrder(), "1-");
    ASSERT_TRUE(
        list.SaveColumnState(kCompany, kProduct, kProfile, HKEY_CURRENT_USER, true, true, true, true));

    // Everything stored is now changed again, the view and the order of the rows included;
    // otherwise values left over from before the save would pass for loaded ones.
    list.SetColumnWidth(0, 100);
    list.SetColumnWidth(2, 100);
    list.GetHeaderCtrl()->GetExtendedItemData(1).m_nExtentMin = 0;
    int natural[] = {0, 1, 2};
    list.GetHeaderCtrl()->SetOrderArray(3, natural);
    list.GetHeaderCtrl()->SetSortOrder(CVzListCtrlDataSortOrder());
    list.ModifyStyle(LVS_TYPEMASK, LVS_LIST);
    Fill({{L"a", L"1"}, {L"c", L"0"}, {L"b", L"2"}});

    ASSERT_TRUE(
        list.LoadColumnState(kCompany, kProduct, kProfile, HKEY_CURRENT_USER, true, true, true, true));
    // The rows were refilled in the order 1 0 2 of column 1, so the 2 1 0 checked below can come
    // only from sorting during the load.
    EXPECT_EQ(list.GetColumnWidth(0), 70);
    EXPECT_EQ(list.GetColumnWidth(2), 40);
    EXPECT_EQ(list.GetHeaderCtrl()->GetExtendedItemData(1).m_nExtentMin, 12);
    int loaded[3] = {};
    list.GetHeaderCtrl()->GetOrderArray(loaded, 3);
    EXPECT_EQ(std::vector<int>(loaded, loaded + 3), (std::vector<int>{2, 0, 1}));
    EXPECT_EQ(list.GetStyle() & LVS_TYPEMASK, DWORD(LVS_REPORT));
    EXPECT_EQ(SortOrder(), "1-");
    EXPECT_EQ(Column(1), "2 1 0") << "a loaded order sorts the rows";

    EXPECT_FALSE(
        list.LoadColumnState(kCompany, kProduct, kProfile, HKEY_CURRENT_USER, true, false, false, false))
        << "a state stored with another mask is refused";
    // A profile that was never stored gives false too, as the mask mismatch above does.
    EXPECT_FALSE(
        list.LoadColumnState(kCompany, kProduct, _T("none"), HKEY_CURRENT_USER, true, true, true, true));
}

TEST_F(ListCtrlTest, AStateOfOtherColumnsChangesNothing)
{
    CVzListCtrl wider;
    // Placed below the fixture's list, at 160 where that one ends at 150. It stores widths under
    // the same profile name, so the load finds a state and has to refuse it for its column count.
    ASSERT_TRUE(CreateList(wider, 4, 160));
    wider.SetColumnWidth(0, 33);
    ASSERT_TRUE(
        wider.SaveColumnState(kCompany, kProduct, kProfile, HKEY_CURRENT_USER, true, false, false, false));
    wider.DestroyWindow();
    list.SetColumnWidth(0, 90);
    EXPECT_FALSE(
        list.LoadColumnState(kCompany, kProduct, kProfile, HKEY_CURRENT_USER, true, false, false, false))
        << "four columns do not fit three";
    EXPECT_EQ(list.GetColumnWidth(0), 90);
}

// Widths of 55, then an item that fails: the widths stay applied, the failing item and everything after
// it change nothing.
TEST_F(ListCtrlTest, AFailedLoadKeepsWhatCameBeforeTheFailure)
{
    // The views are the style values 0 to 3, so 7 is none of them. The second row writes one of
    // three order entries, and the archive runs out at the next read. The third stores one rule,
    // for column 9.
    const struct
    {
        const char* name;
        DWORD dwItem;
        void (*writeDamage)(CArchive& ar);
    } rows[] = {
        {"view mode outside the four", kStateViewMode, [](CArchive& ar) { ar << DWORD(7); }},
        {"archive ending inside the order", kStateOrder, [](CArchive& ar) { ar << LONG(2); }},
        {"sort order naming a missing column", kStateSortOrder,
         [](CArchive& ar) { ar << DWORD(1) << LONG(9) << BYTE(1); }},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        for (int c = 0; c < 3; ++c)
            list.SetColumnWidth(c, 90);
        // Order and sort are set to something other than the natural state, so a failed load that
        // resets them is caught just like one that applies the damage.
        int before[] = {1, 2, 0};
        list.GetHeaderCtrl()->SetOrderArray(3, before);
        list.GetHeaderCtrl()->SetSortOrder(OrderOf(1, false));

        EXPECT_TRUE(LoadRaises(kStateWidths | row.dwItem, [&](CArchive& ar) {
            for (int c = 0; c < 3; ++c)
                ar << LONG(55) << LONG(0) << LONG(32767);
            row.writeDamage(ar);
        }));
        for (int c = 0; c < 3; ++c)
            EXPECT_EQ(list.GetColumnWidth(c), 55) << "column " << c << ": read before the failure";
        EXPECT_EQ(OrderArray(), (std::vector<int>{1, 2, 0}));
        EXPECT_EQ(SortOrder(), "1-");
        EXPECT_EQ(list.GetStyle() & LVS_TYPEMASK, DWORD(LVS_REPORT));
    }
}

// An order repeating one column and lacking another is damage. Handed to the header it would be refused
// there, and with that failure swallowed the load would report a state as loaded that it never applied.
TEST_F(ListCtrlTest, AnOrderThatIsNoPermutationFailsTheLoadInsteadOfPassingAsLoaded)
{
    int before[] = {2, 0, 1};
    list.GetHeaderCtrl()->SetOrderArray(3, before);
    // All three entries are there, so the archive does not end early and the failure comes from
    // the values: 0 twice and 2 missing.
    EXPECT_TRUE(LoadRaises(kStateOrder, [](CArchive& ar) { ar << LONG(0) << LONG(0) << LONG(1); }));
    EXPECT_EQ(OrderArray(), (std::vector<int>{2, 0, 1}));
}

// A stored sort order naming a column the list lacks, or with more rules than columns, is damage: kept
// in the header, it would be merged with the next Shift+click, and the list would stop sorting by the
// columns the user picks.
TEST_F(ListCtrlTest, ADamagedSortOrderIsRefusedSoClicksStillSortByTheColumnPicked)
{
    const struct
    {
        const char* name;
        std::vector<std::pair<LONG, BYTE>> rules;
    } rows[] = {
        {"rule for a missing column", {{9, 1}}},
        {"more rules than columns", {{0, 1}, {1, 1}, {2, 1}, {0, 0}}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        Fill({{L"a", L"2"}, {L"b", L"0"}, {L"c", L"1"}});
        list.GetHeaderCtrl()->SetSortOrder(CVzListCtrlDataSortOrder());
        EXPECT_TRUE(LoadRaises(kStateSortOrder, [&](CArchive& ar) {
            ar << DWORD(row.rules.size());
            for (const auto& rule : row.rules)
                ar << rule.first << rule.second;
        }));
        EXPECT_EQ(SortOrder(), "");
        // Shift makes the click add to the order already there, so any rule kept from the refused
        // state would show up next to 1+.
        ListsTest::CHeldKey shift(VK_SHIFT);
        ClickColumn(1);
        EXPECT_EQ(SortOrder(), "1+");
        EXPECT_EQ(Column(1), "0 1 2") << "the rows follow the column picked";
    }
}

// The view mode is stored after the widths but set before them: a list still in another view would
// take no widths (icons) or turn them into its own item width (list), and the stored ones were lost.
TEST_F(ListCtrlTest, WidthsLoadIntoTheViewTheStateSets)
{
    for (int c = 0; c < 3; ++c)
        list.SetColumnWidth(c, 60 + 10 * c);
    ASSERT_TRUE(
        list.SaveColumnState(kCompany, kProduct, kProfile, HKEY_CURRENT_USER, true, false, false, true));
    for (const DWORD dwView : {DWORD(LVS_ICON), DWORD(LVS_SMALLICON), DWORD(LVS_LIST)}) {
        SCOPED_TRACE(dwView);
        // The list goes back to report view before the widths are reset to 100, as it takes column
        // widths only there; the view under test is set last.
        list.ModifyStyle(LVS_TYPEMASK, LVS_REPORT);
        for (int c = 0; c < 3; ++c)
            list.SetColumnWidth(c, 100);
        list.ModifyStyle(LVS_TYPEMASK, dwView);
        ASSERT_TRUE(
            list.LoadColumnState(kCompany, kProduct, kProfile, HKEY_CURRENT_USER, true, false, false, true));
        EXPECT_EQ(list.GetStyle() & LVS_TYPEMASK, DWORD(LVS_REPORT));
        for (int c = 0; c < 3; ++c)
            EXPECT_EQ(list.GetColumnWidth(c), 60 + 10 * c) << "column " << c;
    }
}

TEST_F(ListCtrlTest, DialogKeysReachTheDialogButtons)
{
    CButton ok, cancel;
    ASSERT_TRUE(
        ok.Create(_T("OK"), WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, CRect(380, 10, 460, 34), &parent, IDOK));
    ASSERT_TRUE(
        cancel.Create(_T("Cancel"), WS_CHILD | WS_VISIBLE, CRect(380, 40, 460, 64), &parent, IDCANCEL));
    // Returns the id of the OK or Cancel command that the key produced, or 0 when there was none.
    // Other commands the parent may have recorded are passed over.
    auto pressed = [&](UINT key) {
        parent.commands.clear();
        list.SendMessage(WM_KEYDOWN, key, 0);
        for (const auto& command : parent.commands)
            if (command.first == IDOK || command.first == IDCANCEL)
                return int(command.first);
        return 0;
    };
    EXPECT_EQ(pressed(VK_RETURN), IDOK);
    EXPECT_EQ(pressed(VK_ESCAPE), IDCANCEL);
    {
        // Return with Ctrl held is left alone and must not close a dialog through its OK button.
        ListsTest::CHeldKey control(VK_CONTROL);
        EXPECT_EQ(pressed(VK_RETURN), 0);
    }
    ok.EnableWindow(FALSE);
    EXPECT_EQ(pressed(VK_RETURN), 0) << "a disabled OK button is not pressed";

    list.SendMessage(WM_KEYDOWN, VK_TAB, 0);
    {
        ListsTest::CHeldKey shift(VK_SHIFT);
        list.SendMessage(WM_KEYDOWN, VK_TAB, 0);
    }
    // The values are the WPARAM of the dialog's request for the next control: 0 moves forward for
    // Tab, 1 moves back for Shift+Tab.
    EXPECT_EQ(parent.nextControls, (std::vector<WPARAM>{0, 1}));
    // With this answer dialog keys reach the list instead of being handled by the dialog, so the
    // list itself has to pass on Return, Escape and Tab.
    EXPECT_TRUE(list.SendMessage(WM_GETDLGCODE) & DLGC_WANTALLKEYS);
    ok.DestroyWindow();
    cancel.DestroyWindow();
}

TEST_F(ListCtrlTest, PictureOfASortedList)
{
    Fill({{L"Sensor", L"CO2", L"12"},
          {L"Analog out", L"Output", L"4"},
          {L"Relay", L"Output", L"1"},
          {L"Pressure", L"Input", L"2"},
          {L"Alarm", L"Input", L"7"}});
    list.ModifyExtendedStyle(0, LVS_EX_FULLROWSELECT);
    ClickColumn(1);
    {
        // The first click adds the name as second key ascending, the second turns it to
        // descending. Within Input, Pressure then comes before Alarm, and within Output, Relay
        // before Analog out.
        ListsTest::CHeldKey shift(VK_SHIFT);
        ClickColumn(0);
        ClickColumn(0);
    }
    ASSERT_EQ(SortOrder(), "1+ 0-");
    EXPECT_EQ(Column(0), "Sensor Pressure Alarm Relay Analog out");
    ::RedrawWindow(list.m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    WindowTest::PumpUntilIdle();
    EXPECT_FALSE(ListsTest::WritePicture(list.m_hWnd, L"sorted_list").empty());
}

} // namespace

namespace {

// Hands a notice to the list as its parent reflects it.
class CReflectingList : public CVzListCtrl
{
public:
    // The return value tells whether the list dealt with the notice itself; false would let it go
    // on to the parent. lResult starts at -1, so an answer of 0 must have been written by the
    // list.
    bool Reflect(UINT nCode, LRESULT& lResult)
    {
        NMLISTVIEW notice = {};
        notice.hdr.hwndFrom = m_hWnd;
        notice.hdr.idFrom = UINT_PTR(GetDlgCtrlID());
        notice.hdr.code = nCode;
        notice.iItem = 0;
        lResult = -1;
        return OnChildNotify(WM_NOTIFY, notice.hdr.idFrom, LPARAM(&notice), &lResult) != FALSE;
    }
};

} // namespace

TEST_F(ListCtrlTest, RowDeletionNoticesAreAnsweredByTheList)
{
    CReflectingList reflecting;
    ASSERT_TRUE(CreateList(reflecting, 1, 160));
    // Zero matters for LVN_DELETEALLITEMS: a nonzero answer would keep the control from sending
    // LVN_DELETEITEM for the single rows.
    for (const UINT nCode : {UINT(LVN_DELETEITEM), UINT(LVN_DELETEALLITEMS)}) {
        LRESULT lResult = 0;
        EXPECT_TRUE(reflecting.Reflect(nCode, lResult)) << nCode << ": it does not go on to the parent";
        EXPECT_EQ(lResult, 0) << nCode;
    }
    reflecting.DestroyWindow();
}

TEST_F(ListCtrlTest, TheListIsAHookSpyListeningToNoKindsUntilADerivedListAsks)
{
    // The list derives from CVzHookSpy, so the same object is both the window and the listener.
    // Construction registers nothing.
    CVzHookSpy& spy = list;
    EXPECT_EQ(spy.GetHookSpyMask(), 0u);
    EXPECT_FALSE(CVzHookSpy::stat_IsRegistered(&spy, CVzHookSpy::kAllBits));
    EXPECT_EQ(spy.RegisterSpy(CVzHookSpy::kKeyboard), CVzHookSpy::kKeyboard);
    // One registered kind is enough for a yes: the query asks for all bits and only the keyboard
    // is registered.
    EXPECT_TRUE(CVzHookSpy::stat_IsRegistered(&spy, CVzHookSpy::kAllBits));
    // Taken out again before the fixture destroys the list; the return value is the mask left, 0
    // for none.
    EXPECT_EQ(spy.UnregisterSpy(), 0u);
}
