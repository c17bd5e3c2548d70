/*
 * Builds a real header window with four items, drives it mostly with mouse messages and checks
 * what it did. Results are read from two sides: from the header itself (widths, display order, hit
 * tests, extended records) and from the notices its shared parent records. SetUp gives the
 * fixture's tests the same boundaries, so the x values in them can be read against 100, 180 and
 * 240. The two tests that hover with the real pointer end with WM_CANCELMODE, so that no capture
 * stays behind. The layout test at the end needs no window: it feeds widths to a static function
 * and compares rectangles.
 */
#include "tests/toolkit/controls/lists/ListsTestSupport.h"
#include "toolkit/controls/header/VzHeaderCtrl.h"
#include "toolkit/menus/site/VzPopupMenuSite.h"
#include "toolkit/menus/tips/VzPopupMenuTipWnd.h"
#include "toolkit/menus/model/VzPopupMenuWnd.h"
#include "tests/support/WindowTestHarness.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using ListsTest::PostMouse;
using ListsTest::SendMouse;

namespace {

constexpr UINT kHeaderId = 100;

// A 16 x 16 icon, enough to give an item an icon or a button.
void MakeIcon(CVzCmdIcon& icon)
{
    std::vector<DWORD> pixels(16 * 16, 0x00336699);
    // CreateBitmap copies the pixels, so the vector may go when the function ends. A failed
    // assertion here leaves only this helper; the calling test runs on.
    HBITMAP bitmap = ::CreateBitmap(16, 16, 1, 32, pixels.data());
    ASSERT_TRUE(icon.AssignFromHBitmap(bitmap));
}

// Items 0 "Alpha" 100 wide, 1 hidden (0 wide), 2 "Gamma" 80, 3 "Delta" 60: boundaries at 100, 100, 180
// and 240 in display order 0 1 2 3.
class HeaderCtrlTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_NE(parent.m_hWnd, nullptr);
        ASSERT_TRUE(header.Create(WS_CHILD | WS_VISIBLE | HDS_HORZ | HDS_BUTTONS | HDS_DRAGDROP,
                                  CRect(0, 0, 400, 24), &parent, kHeaderId));
        const struct
        {
            LPCWSTR text;
            int width;
        } items[] = {{L"Alpha", 100}, {L"Hidden", 0}, {L"Gamma", 80}, {L"Delta", 60}};
        for (const auto& item : items) {
            HDITEM data = {};
            data.mask = HDI_TEXT | HDI_WIDTH | HDI_FORMAT;
            data.pszText = const_cast<LPWSTR>(item.text);
            data.cxy = item.width;
            data.fmt = HDF_LEFT | HDF_STRING;
            // Inserting at the current count appends, so an item's index equals its display
            // position at the start, which the x values in the tests rely on.
            ASSERT_GE(header.InsertItem(header.GetItemCount(), &data), 0);
        }
        WindowTest::PumpUntilIdle();
    }

    void TearDown() override { header.DestroyWindow(); }

    std::vector<int> Order()
    {
        std::vector<int> order(header.GetItemCount());
        header.GetOrderArray(order.data(), int(order.size()));
        return order;
    }

    ListsTest::CRecordingParent& parent = ListsTest::SharedParent();
    CVzHeaderCtrl header;
};

TEST_F(HeaderCtrlTest, HitTestFindsItemsDividersAndHiddenColumnsBehindThem)
{
    const struct
    {
        int x, y;
        bool zeroWidthAware;
        int item;
        bool onDivider;
    } rows[] = {
        {1, 10, true, 0, false},    // the first item's left edge is no divider
        {50, 10, true, 0, false},   //
        {98, 10, true, 1, true},    // item 0's divider reaches the hidden item behind it
        {98, 10, false, 0, true},   // unless the test ignores hidden items
        {101, 10, true, 1, true},   // item 2's left edge: the previous (hidden) item's divider
        {140, 10, true, 2, false},  //
        {178, 10, true, 2, true},   //
        {239, 10, true, 3, true},   //
        {300, 10, true, -1, false}, // right of the last item
    };
    for (const auto& row : rows) {
        // Both outputs start with the wrong answer, so a hit test that leaves one of them
        // unwritten fails the row.
        bool onButton = true, onDivider = !row.onDivider;
        EXPECT_EQ(header.HitTestHeader(CPoint(row.x, row.y), &onButton, &onDivider, row.zeroWidthAware),
                  row.item)
            << "x " << row.x;
        EXPECT_EQ(onDivider, row.onDivider) << "x " << row.x;
        EXPECT_FALSE(onButton) << "x " << row.x;
    }

    // Item 0 hidden behind Gamma and item 1 behind Delta (display order 2 0 3 1): the walk over hidden
    // items never takes item 0, whose divider is not the one the user sees.
    HDITEM width = {};
    // With this order Gamma spans 0 to 80 and Delta 80 to 140, and the hidden items sit at 80 and
    // 140. At x 78 hidden item 0 lies behind the divider but is passed over, so Gamma answers; at
    // x 138 hidden item 1 answers.
    width.mask = HDI_WIDTH;
    width.cxy = 0;
    ASSERT_TRUE(header.SetItem(0, &width));
    int order[] = {2, 0, 3, 1};
    ASSERT_TRUE(header.SetOrderArray(4, order));
    const struct
    {
        int x;
        int item;
    } hidden[] = {{78, 2}, {138, 1}};
    for (const auto& row : hidden) {
        bool onDivider = false;
        EXPECT_EQ(header.HitTestHeader(CPoint(row.x, 10), nullptr, &onDivider, true), row.item)
            << "x " << row.x;
        EXPECT_TRUE(onDivider) << "x " << row.x;
    }
    // Order and width go back because the checks below count on the boundaries at 180 and 240
    // again.
    int restored[] = {0, 1, 2, 3};
    ASSERT_TRUE(header.SetOrderArray(4, restored));
    width.cxy = 100;
    ASSERT_TRUE(header.SetItem(0, &width));

    // Equal limits make an item fixed. The hit still names the item, but no divider is reported,
    // as there is nothing to drag.
    header.GetExtendedItemData(3).m_nExtentMin = header.GetExtendedItemData(3).m_nExtentMax = 60;
    bool onDivider = true;
    EXPECT_EQ(header.HitTestHeader(CPoint(239, 10), nullptr, &onDivider, true), 3);
    EXPECT_FALSE(onDivider) << "a fixed-width item shows no divider";
    // Delta's left edge is Gamma's divider: a fixed Gamma is the item hit there.
    header.GetExtendedItemData(2).m_nExtentMin = header.GetExtendedItemData(2).m_nExtentMax = 80;
    onDivider = true;
    EXPECT_EQ(header.HitTestHeader(CPoint(181, 10), nullptr, &onDivider, true), 2);
    EXPECT_FALSE(onDivider);

    HDHITTESTINFO info = {};
    // The message answers differently from HitTestHeader at the same point: it returns the visible
    // item 0 and tells of the hidden neighbour through HHT_ONDIVOPEN, where the zero-width-aware
    // call returns item 1.
    info.pt = CPoint(98, 10);
    EXPECT_EQ(header.SendMessage(HDM_HITTEST, 0, LPARAM(&info)), 0);
    EXPECT_EQ(info.flags, UINT(HHT_ONDIVIDER | HHT_ONDIVOPEN)) << "the neighbour on the right is hidden";
    // The header is 24 high, so y 40 is below it: no item, and only the flag tells on which side
    // the point lies.
    info.pt = CPoint(50, 40);
    EXPECT_EQ(header.SendMessage(HDM_HITTEST, 0, LPARAM(&info)), -1);
    EXPECT_EQ(info.flags, UINT(HHT_BELOW));
}

TEST_F(HeaderCtrlTest, SetItemWidthKeepsWithinTheRecordsLimits)
{
    // The upper limit wins when the two contradict each other: with 150..100 a width of 50 is
    // first below the minimum, yet the result is 100. A negative width ends at the lower limit, 0
    // in the last row.
    const struct
    {
        int min, max, width, expected;
    } rows[] = {
        {20, 100, 50, 50}, {20, 100, 5, 20}, {20, 100, 300, 100}, {150, 100, 50, 100}, {0, 32767, -5, 0},
    };
    for (const auto& row : rows) {
        CVzHeaderCtrl::EXTENDED_ITEM_DATA& data = header.GetExtendedItemData(2);
        data.m_nExtentMin = row.min;
        data.m_nExtentMax = row.max;
        header.SetItemWidth(2, row.width, false);
        EXPECT_EQ(header.GetItemWidth(2), row.expected) << row.min << ".." << row.max << " set " << row.width;
    }
}

TEST_F(HeaderCtrlTest, RecordsFollowInsertedAndDeletedItems)
{
    header.GetExtendedItemData(2).m_strTip = L"gamma tip";
    HDITEM data = {};
    data.mask = HDI_WIDTH;
    data.cxy = 30;
    // Records belong to items, not to indexes: a new item at 0 moves Gamma's record from 2 to 3,
    // and deleting that item brings it back to 2.
    ASSERT_EQ(header.InsertItem(0, &data), 0);
    EXPECT_EQ(header.GetExtendedItemData(3).m_strTip, L"gamma tip");
    ASSERT_TRUE(header.DeleteItem(0));
    EXPECT_EQ(header.GetExtendedItemData(2).m_strTip, L"gamma tip");
    // Four items leave 3 as the last valid index. MFC throws exceptions by pointer and the catcher
    // must call Delete, which EXPECT_THROW does not do; so the pointer is freed here and an int is
    // thrown in its place for the macro to see.
    EXPECT_THROW(
        {
            try {
                header.GetExtendedItemData(4);
            } catch (CException* e) {
                e->Delete();
                throw 1;
            }
        },
        int);
}

TEST_F(HeaderCtrlTest, DraggingADividerResizesWithinLimitsAndReportsTheWidthSet)
{
    header.GetExtendedItemData(2).m_nExtentMin = 20;
    header.GetExtendedItemData(2).m_nExtentMax = 100;
    // x 179 is on Gamma's divider at 180, and Gamma is 80 wide. The move to 229 asks for 80 + 50 =
    // 130 and gets 100; the move to 100 asks for 80 - 79 = 1 and gets 20.
    SendMouse(header, WM_LBUTTONDOWN, 179, 10, MK_LBUTTON);
    EXPECT_TRUE(header.IsResizing());
    EXPECT_EQ(parent.Count(HDN_BEGINTRACK), 1);

    SendMouse(header, WM_MOUSEMOVE, 229, 10, MK_LBUTTON);
    EXPECT_EQ(header.GetItemWidth(2), 100);
    ASSERT_NE(parent.Last(HDN_TRACK), nullptr);
    EXPECT_EQ(parent.Last(HDN_TRACK)->width, 100) << "the width the column got, not the one asked for";
    EXPECT_EQ(parent.Last(HDN_ITEMCHANGED)->width, 100);

    SendMouse(header, WM_MOUSEMOVE, 100, 10, MK_LBUTTON);
    EXPECT_EQ(header.GetItemWidth(2), 20);
    EXPECT_EQ(parent.Last(HDN_TRACK)->width, 20);

    // The width is counted from the press, not from the previous move: 80 + (169 - 179) = 70.
    // Adding up the moves after the limit of 20 had cut in would give 20 + 69 = 89, and the
    // divider would drift away from the pointer.
    SendMouse(header, WM_MOUSEMOVE, 169, 10, MK_LBUTTON);
    SendMouse(header, WM_LBUTTONUP, 169, 10);
    EXPECT_FALSE(header.IsResizing());
    EXPECT_EQ(header.GetItemWidth(2), 70);
    ASSERT_NE(parent.Last(HDN_ENDTRACK), nullptr);
    EXPECT_EQ(parent.Last(HDN_ENDTRACK)->item, 2);
    EXPECT_EQ(parent.Last(HDN_ITEMCHANGED)->width, 70);
    EXPECT_EQ(parent.Count(HDN_ITEMCLICK), 0) << "a resize is no click";
    // The capture has to be given back with the button, or later mouse input would still go to the
    // header.
    EXPECT_NE(::GetCapture(), header.m_hWnd);
}

// The header's own cursor pictures, not the system's that stand in when they are missing: over a
// divider, over the divider of a hidden item (a picture of its own), and for a drag with no place to
// drop.
TEST_F(HeaderCtrlTest, DividersAndDragsShowTheToolkitsOwnCursors)
{
    // Adds no data; the using declarations only make the three cursor handles readable in this
    // test.
    struct CCursors : CVzHeaderCtrl
    {
        using CVzHeaderCtrl::m_hCursorDivider;
        using CVzHeaderCtrl::m_hCursorDividerZeroWidth;
        using CVzHeaderCtrl::m_hCursorNoDrop;
    };
    const CCursors& cursors = static_cast<const CCursors&>(header);
    const struct
    {
        const char* pszName;
        HCURSOR hCursor;
        LPCTSTR lpszSystem;
    } cases[] = {
        {"divider", cursors.m_hCursorDivider, IDC_SIZEWE},
        {"divider of a hidden item", cursors.m_hCursorDividerZeroWidth, IDC_SIZEWE},
        {"no drop", cursors.m_hCursorNoDrop, IDC_NO},
    };
    for (const auto& c : cases) {
        EXPECT_NE(c.hCursor, nullptr) << c.pszName;
        // LoadCursor returns the same shared handle for a system cursor each time, so comparing
        // handles is enough to notice that a system cursor stands in.
        EXPECT_NE(c.hCursor, ::LoadCursor(nullptr, c.lpszSystem)) << c.pszName;
    }
    EXPECT_NE(cursors.m_hCursorDivider, cursors.m_hCursorDividerZeroWidth);
}

// The pointer resting on a divider has the header hold the capture; pressing there starts resizing.
TEST_F(HeaderCtrlTest, APressOnTheHoveredDividerResizes)
{
    ASSERT_TRUE(WindowTest::Activate(parent.m_hWnd))
        << "the header's parent did not become the foreground window";
    // The test moves the user's real pointer, so its place is kept and put back at the end.
    POINT ptBefore = {};
    ::GetCursorPos(&ptBefore);
    CPoint ptScreen(179, 10);
    header.ClientToScreen(&ptScreen);
    ASSERT_TRUE(::SetCursorPos(ptScreen.x, ptScreen.y));
    // The message names the same point as the real pointer, so the header finds the same place
    // whichever of the two it asks.
    SendMouse(header, WM_MOUSEMOVE, 179, 10, 0);
    ASSERT_EQ(::GetCapture(), header.m_hWnd) << "the hovered header holds the capture";
    SendMouse(header, WM_LBUTTONDOWN, 179, 10, MK_LBUTTON);
    EXPECT_TRUE(header.IsResizing());
    SendMouse(header, WM_MOUSEMOVE, 199, 10, MK_LBUTTON);
    SendMouse(header, WM_LBUTTONUP, 199, 10);
    // 80 + (199 - 179) = 100: a press that finds the capture already held resizes by the same
    // count as any other.
    EXPECT_EQ(header.GetItemWidth(2), 100);
    // Hovering may have taken the capture again after the release; this ends it before the pointer
    // goes back.
    header.SendMessage(WM_CANCELMODE);
    ::SetCursorPos(ptBefore.x, ptBefore.y);
}

TEST_F(HeaderCtrlTest, DraggingTheDividerBeforeAHiddenColumnWidensTheHiddenColumn)
{
    // x 99 is on the divider at 100, which Alpha shares with the hidden item 1 behind it. The 40
    // pixels of the drag go to the hidden item, 0 + 40, which is how a user brings a hidden column
    // back.
    SendMouse(header, WM_LBUTTONDOWN, 99, 10, MK_LBUTTON);
    SendMouse(header, WM_MOUSEMOVE, 139, 10, MK_LBUTTON);
    SendMouse(header, WM_LBUTTONUP, 139, 10);
    EXPECT_EQ(header.GetItemWidth(1), 40);
    EXPECT_EQ(header.GetItemWidth(0), 100);
}

TEST_F(HeaderCtrlTest, ColumnDragMovesTheItemToTheMarkerAndNotifies)
{
    // Alpha is dragged each time. Delta spans 180 to 240, so 200 is in its left half and Alpha
    // lands before it; 300 is past the last item and Alpha goes to the end. A drop at 95 puts the
    // marker right behind Alpha itself, which changes nothing. A key ends the drag like a release
    // does, Escape included: the item still moves.
    const struct
    {
        const char* name;
        int dropX;
        bool endByKey;
        std::vector<int> expected;
    } rows[] = {
        {"onto the left half of Delta", 200, false, {1, 2, 0, 3}},
        {"right of the last item", 300, false, {1, 2, 3, 0}},
        {"onto its own place", 10, false, {0, 1, 2, 3}},
        {"just right of itself", 95, false, {0, 1, 2, 3}},
        {"ended by a key", 200, true, {1, 2, 0, 3}},
    };
    for (const auto& row : rows) {
        int natural[] = {0, 1, 2, 3};
        header.SetOrderArray(4, natural);
        parent.notices.clear();
        SendMouse(header, WM_LBUTTONDOWN, 50, 10, MK_LBUTTON);
        // The moves and the end are posted, so all of them wait in the queue before the header
        // sees the first one, and a drag that fetches messages itself finds its next input there.
        // The first move, 10 pixels from the press, starts the drag.
        PostMouse(header, WM_MOUSEMOVE, 60, 10, MK_LBUTTON);
        PostMouse(header, WM_MOUSEMOVE, row.dropX, 10, MK_LBUTTON);
        if (row.endByKey)
            header.PostMessage(WM_KEYDOWN, VK_ESCAPE, 0);
        else
            PostMouse(header, WM_LBUTTONUP, row.dropX, 10);
        WindowTest::PumpUntilIdle();
        EXPECT_EQ(Order(), row.expected) << row.name;
        EXPECT_EQ(parent.Count(HDN_BEGINDRAG), 1) << row.name;
        // Begin and end notices come in pairs even when the drop leaves the order as it was, so a
        // parent can count on the second after the first.
        EXPECT_EQ(parent.Count(HDN_ENDDRAG), 1) << row.name;
        EXPECT_EQ(parent.Count(HDN_ITEMCLICK), 0) << row.name;
        EXPECT_EQ(header.GetPressedItem(), -1) << row.name;
    }
}

TEST_F(HeaderCtrlTest, ParentOrRecordCanRefuseADrag)
{
    // A nonzero answer to HDN_BEGINDRAG refuses the drag.
    parent.beginDragAnswer = 1;
    SendMouse(header, WM_LBUTTONDOWN, 50, 10, MK_LBUTTON);
    SendMouse(header, WM_MOUSEMOVE, 200, 10, MK_LBUTTON);
    SendMouse(header, WM_LBUTTONUP, 200, 10);
    EXPECT_EQ(Order(), (std::vector<int>{0, 1, 2, 3}));

    // The parent agrees again, so the second refusal can come only from the record. The record is
    // looked at first: with kNoDrag set the parent is not even asked, and no HDN_BEGINDRAG
    // arrives.
    parent.beginDragAnswer = 0;
    header.GetExtendedItemData(0).m_nFlags |= CVzHeaderCtrl::EXTENDED_ITEM_DATA::kNoDrag;
    parent.notices.clear();
    SendMouse(header, WM_LBUTTONDOWN, 50, 10, MK_LBUTTON);
    SendMouse(header, WM_MOUSEMOVE, 200, 10, MK_LBUTTON);
    SendMouse(header, WM_LBUTTONUP, 200, 10);
    EXPECT_EQ(Order(), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(parent.Count(HDN_BEGINDRAG), 0);
}

TEST_F(HeaderCtrlTest, ClicksNotifyTheItemAndTheButton)
{
    CVzCmdIcon icon;
    MakeIcon(icon);
    header.GetExtendedItemData(3).m_iconButton = icon;

    // Press and release are one pixel apart: both on Gamma, and no move between them that could
    // start a drag.
    SendMouse(header, WM_LBUTTONDOWN, 140, 10, MK_LBUTTON);
    SendMouse(header, WM_LBUTTONUP, 141, 10);
    ASSERT_NE(parent.Last(HDN_ITEMCLICK), nullptr);
    EXPECT_EQ(parent.Last(HDN_ITEMCLICK)->item, 2);
    EXPECT_EQ(parent.Last(HDN_ITEMCLICK)->button, 0);

    // A right click is reported on the press already, without waiting for a release.
    SendMouse(header, WM_RBUTTONDOWN, 20, 10, MK_RBUTTON);
    EXPECT_EQ(parent.Last(HDN_ITEMCLICK)->item, 0);
    EXPECT_EQ(parent.Last(HDN_ITEMCLICK)->button, 1);

    // Delta's button: its last 22 pixels (icon and two gaps of 3), less the divider.
    SendMouse(header, WM_LBUTTONDOWN, 228, 10, MK_LBUTTON);
    SendMouse(header, WM_LBUTTONUP, 228, 10);
    ASSERT_EQ(parent.buttonClicks.size(), 1u);
    EXPECT_EQ(parent.buttonClicks[0].first, WPARAM(3));
    EXPECT_EQ(parent.buttonClicks[0].second, LPARAM(&header));
    // The count stays at 2, from the left and the right click above: a click on the button goes
    // out as a button click only, carrying the item's index and the header's address.
    EXPECT_EQ(parent.Count(HDN_ITEMCLICK), 2);

    // Released over another item: no click.
    SendMouse(header, WM_LBUTTONDOWN, 140, 10, MK_LBUTTON);
    SendMouse(header, WM_LBUTTONUP, 20, 10);
    EXPECT_EQ(parent.Count(HDN_ITEMCLICK), 2);

    // x 178 counts as Gamma's divider in the hit test, and the double click names Gamma, the item
    // left of it.
    SendMouse(header, WM_LBUTTONDBLCLK, 178, 10, MK_LBUTTON);
    ASSERT_NE(parent.Last(HDN_ITEMDBLCLICK), nullptr);
    EXPECT_EQ(parent.Last(HDN_ITEMDBLCLICK)->item, 2);
}

TEST_F(HeaderCtrlTest, HoverShowsTheItemsOrItsButtonsTip)
{
    CVzCmdIcon icon;
    MakeIcon(icon);
    header.GetExtendedItemData(0).m_strTip = L"Name of the channel";
    header.GetExtendedItemData(3).m_iconButton = icon;
    header.GetExtendedItemData(3).m_strTip = L"Delta column";
    header.GetExtendedItemData(3).m_strTipButton = L"Choose what the column shows";
    ASSERT_TRUE(WindowTest::Activate(parent.m_hWnd))
        << "the header's parent did not become the foreground window";
    // The tip window belongs to the menu site and not to this header, so a tip counts as up only
    // while this header is its owner. A tip still waiting for its delay counts as well, which
    // spares the test the wait.
    CVzPopupMenuTipWnd& tip = *CVzPopupMenuWnd::GetSite().GetTipWnd();
    const auto IsUp = [&] {
        return tip.GetSafeHwnd() != nullptr && tip.GetOwnerWnd() == header.m_hWnd &&
               (tip.IsWindowVisible() || tip.GetPendingDelay() > 0);
    };
    // Spans in client coordinates: Alpha's content inside its margins, Delta's button at its right end.
    const struct
    {
        const char* name;
        int x;
        bool bTipsOn;
        LPCWSTR text;
        RECT span;
    } rows[] = {
        {"over Alpha", 40, true, L"Name of the channel", {3, 2, 97, 22}},
        {"over Gamma, which has no tip", 140, true, nullptr, {}},
        {"over Delta's text", 190, true, L"Delta column", {183, 2, 215, 22}},
        {"over Delta's button", 228, true, L"Choose what the column shows", {218, 0, 240, 24}},
        {"over Alpha with tips off", 40, false, nullptr, {}},
    };
    for (const auto& row : rows) {
        header.m_bItemTips = row.bTipsOn;
        // Hover state and tip are cleared before each row, so a tip found afterwards comes from
        // this row's move and not from the one before.
        header.SendMessage(WM_CANCELMODE);
        tip.Hide();
        CPoint ptScreen(row.x, 10);
        header.ClientToScreen(&ptScreen);
        ASSERT_TRUE(::SetCursorPos(ptScreen.x, ptScreen.y));
        SendMouse(header, WM_MOUSEMOVE, row.x, 10, 0);
        if (row.text == nullptr) {
            EXPECT_FALSE(IsUp()) << row.name;
            continue;
        }
        ASSERT_TRUE(IsUp()) << row.name;
        EXPECT_STREQ(tip.GetText(), row.text) << row.name;
        EXPECT_EQ(tip.GetShapeKind(), CVzHeaderCtrl::kDefaultTipStyle) << row.name;
        CRect span(row.span);
        header.ClientToScreen(&span);
        EXPECT_EQ(CRect(tip.GetTarget()).left, span.left) << row.name;
        EXPECT_EQ(CRect(tip.GetTarget()).right, span.right) << row.name;
    }
    header.m_bItemTips = true;
    SendMouse(header, WM_LBUTTONDOWN, 40, 10, MK_LBUTTON);
    EXPECT_FALSE(IsUp()) << "a press hides the tip";
    SendMouse(header, WM_LBUTTONUP, 40, 10);
    header.SendMessage(WM_CANCELMODE);
    // Other windows use the same tip, so it must not stay up or pending after this test.
    tip.Hide();
}

TEST(HeaderLayout, PartsFollowTheThemesMetrics)
{
    CVzPaintManager theme;
    CVzCmdIcon icon, none;
    MakeIcon(icon);
    CVzListCtrlDataSortOrder::COLUMN_INFO ascending;
    // The margin is 3 at the sides and 2 above and below. An arrow takes 15 and a gap of 3, so
    // sorted text ends at 100 - 3 - 15 - 3 = 79. A 16 pixel icon pushes the text to 3 + 16 + 3 =
    // 22, and a button takes 16 + 2 * 3 = 22 at the right over the full height. A part that is not
    // there has to come back as an all-zero rectangle.
    const struct
    {
        const char* name;
        int width;
        bool withIcon, withButton, sorted;
        RECT text, arrow, iconRect, button;
        bool arrowShown;
    } rows[] = {
        {"plain", 100, false, false, false, {3, 2, 97, 20}, {}, {}, {}, false},
        {"sorted", 100, false, false, true, {3, 2, 79, 20}, {82, 2, 97, 20}, {}, {}, true},
        {"icon", 100, true, false, false, {22, 2, 97, 20}, {}, {3, 3, 19, 19}, {}, false},
        {"button", 100, false, true, false, {3, 2, 75, 20}, {}, {}, {78, 0, 100, 22}, false},
        {"arrow just fits", 21, false, false, true, {3, 2, 0, 20}, {3, 2, 18, 20}, {}, {}, true},
        {"arrow too wide", 20, false, false, true, {3, 2, 17, 20}, {}, {}, {}, false},
    };
    for (const auto& row : rows) {
        CVzPaintManager::PAINTHEADERITEMDATA layout;
        CVzHeaderCtrl::LayoutItemParts(theme, nullptr, 0, 1, RECT{0, 0, row.width, 22},
                                       row.withIcon ? icon : none, row.withButton ? icon : none,
                                       row.sorted ? &ascending : nullptr, layout);
        EXPECT_TRUE(::EqualRect(&layout.m_rcText, &row.text)) << row.name;
        EXPECT_TRUE(::EqualRect(&layout.m_rcSortArrow, &row.arrow)) << row.name;
        EXPECT_TRUE(::EqualRect(&layout.m_rcIcon, &row.iconRect)) << row.name;
        EXPECT_TRUE(::EqualRect(&layout.m_rcButton, &row.button)) << row.name;
        // m_bSorted tells whether an arrow is drawn, not whether a sort rule was passed: at width
        // 20 a rule is there and the flag is false.
        EXPECT_EQ(layout.m_bSorted, row.arrowShown) << row.name;
    }
}

} // namespace
