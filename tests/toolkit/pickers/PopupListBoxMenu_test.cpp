// The list-box menu's list with the toolkit's themed scroll bars: the bar stands over the list's own,
// follows the list's scrolling, scrolls it when clicked without closing the menu, and a picture.
#include <gtest/gtest.h>

#include "tests/toolkit/pickers/PickerTestOwner.h"
#include "toolkit/controls/ncscroll/VzNCSB.h"
#include "toolkit/pickers/VzPopupListBoxMenuWnd.h"
#include "toolkit/menus/model/VzPopupMenuItemData.h"
#include "toolkit/paint/VzPaintManagerAutoPtr.h"
#include "tests/support/WindowTestHarness.h"

#include <vector>

namespace {

using namespace PickerTest;
using CThemedList = CVzNCSB<CVzPopupInplaceListBox>;

// Forty entries in eight visible rows make the list scroll; its last top index is 40 - 8 = 32.
constexpr int kEntryCount = 40, kItemHeight = 18, kVisibleItems = 8;
// Well clear of the owner, which ends at 420, 420, and of the menus opened at 60, 60, so the
// resting pointer chooses no item.
constexpr POINT kAway = {700, 560};
constexpr UINT kParityCommand = 100;

// Entry texts follow from the index: 0 is "1200 baud", 1 is "2400 baud" and 39 is "48000 baud".
// Selecting entry 0 gives the tests a known start.
bool FillEntries(CVzPopupInplaceListBox& list, LPVOID)
{
    for (int i = 1; i <= kEntryCount; ++i) {
        CString strText;
        strText.Format(_T("%d baud"), 1200 * i);
        list.AddString(strText);
    }
    list.SetCurSel(0);
    return true;
}

bool MeasureEntry(CVzPopupInplaceListBox&, LPVOID, LPMEASUREITEMSTRUCT pMeasure)
{
    pMeasure->itemHeight = kItemHeight;
    return true;
}

// Each test gets a fresh fixture and so its own session, whose destructor closes menus that a
// failed assertion left open.
class PopupListBoxMenu : public ::testing::Test
{
protected:
    // Opens a top-level list menu with the pointer parked away from it. The hooks and the size are
    // set before tracking starts, because the list is filled and measured as it opens. Failures
    // are reported with EXPECT, since the ASSERT macros cannot be used in a function that returns
    // a value.
    CVzPopupListBoxMenuWnd* Open()
    {
        MoveTo(kAway);
        auto* pMenu = new CVzPopupListBoxMenuWnd;
        EXPECT_TRUE(pMenu->CreateRootMenu(m_session.Owner().m_hWnd));
        pMenu->m_pInitContentHook = FillEntries;
        pMenu->m_pMeasureItemHook = MeasureEntry;
        pMenu->m_pDrawItemHook = DrawPlainEntry;
        pMenu->m_sizeControl = {180, kItemHeight * kVisibleItems};
        EXPECT_TRUE(pMenu->TrackPopupMenuEx(0, 60, 60));
        WindowTest::PumpUntilIdle();
        return pMenu;
    }
    static int BarPos(CVzScrollBar* pBar)
    {
        SCROLLINFO info = {sizeof(info), SIF_ALL};
        pBar->GetScrollInfo(&info, SIF_ALL);
        return info.nPos;
    }

    CSession m_session;
};

TEST_F(PopupListBoxMenu, TheThemedBarStandsOverTheListsOwnAndScrollsIt)
{
    CVzPopupListBoxMenuWnd* pMenu = Open();
    // GetListBox returns the plain list type, so the cast succeeds only when the list was created
    // with the themed scroll bar wrapper.
    auto* pList = dynamic_cast<CThemedList*>(pMenu->GetListBox());
    ASSERT_NE(pList, nullptr) << "the list is wrapped for themed scroll bars";
    CVzScrollBar* pBar = pList->GetToolkitScrollBar(false);
    ASSERT_NE(pBar, nullptr);
    CVzNCSB_ScrollContainer* pPart = pList->GetNcScrollPart(CThemedList::kPartVertBar);
    ASSERT_NE(pPart, nullptr);
    EXPECT_TRUE(pPart->IsWindowVisible());
    CRect rcClient, rcPart;
    pList->GetClientRect(rcClient);
    pList->ClientToScreen(rcClient);
    pPart->GetWindowRect(rcPart);
    // A list's own vertical bar lies just outside its client area, so the themed part must start
    // at the client's right edge, have the system's bar width and share the client's top and
    // bottom.
    EXPECT_EQ(rcPart, CRect(rcClient.right, rcClient.top, rcClient.right + ::GetSystemMetrics(SM_CXVSCROLL),
                            rcClient.bottom));

    // The list scrolls by keys: the bar follows.
    Keys({VK_END});
    // End selects entry 39 and scrolls until it is the last of the eight visible rows, which makes
    // 32 the top index.
    EXPECT_EQ(pList->GetCurSel(), kEntryCount - 1);
    EXPECT_EQ(pList->GetTopIndex(), kEntryCount - kVisibleItems);
    // The themed bar's position is compared with the one the list keeps for its own bar, so the
    // two cannot drift apart unnoticed.
    EXPECT_EQ(BarPos(pBar), pList->GetScrollPos(SB_VERT));
    Keys({VK_HOME});
    EXPECT_EQ(pList->GetTopIndex(), 0);

    // A click on the bar's lower arrow scrolls the list one line and leaves the menu open.
    CRect rcBar;
    pBar->GetWindowRect(rcBar);
    // The bar tracks the press in its own loop, so a plain Click would not get to send its
    // release. Four pixels above the bottom edge is on the lower arrow, and from top index 0 one
    // line gives 1.
    ClickTracked({rcBar.CenterPoint().x, rcBar.bottom - 4});
    EXPECT_TRUE(CVzPopupMenuWnd::stat_IsTopMenuOpen()) << "a click on the bar does not close the menu";
    EXPECT_EQ(pList->GetTopIndex(), 1);
    EXPECT_EQ(BarPos(pBar), 1);
    EXPECT_EQ(pList->GetCurSel(), 0) << "scrolling chooses nothing";

    CRect rcMenu;
    pMenu->GetWindowRect(rcMenu);
    EXPECT_TRUE(WritePicture(rcMenu, "list_box_menu_themed_bar"));
    Keys({VK_ESCAPE});
    EXPECT_FALSE(CVzPopupMenuWnd::stat_IsTopMenuOpen());
}

// Moves and wheel turns the menu catches reach the list through the hand-over message.
TEST_F(PopupListBoxMenu, HandedOverMovesTakeTheItemUnderThePointerAndTheWheelScrollsByTheHoldersLines)
{
    CVzPopupListBoxMenuWnd* pMenu = Open();
    CVzPopupInplaceListBox* pList = pMenu->GetListBox();
    ASSERT_NE(pList, nullptr);
    using Data = CVzPopupControlMenuWnd::ControlInputRetranslateData;
    // SendMessage returns only after the list has handled the message, so the data can live on the
    // stack and the pass-on flag can be read straight afterwards.
    const auto handOver = [&](Data& data) {
        return pList->SendMessage(CVzPopupControlMenuWnd::g_nMsgControlInputRetranslate,
                                  reinterpret_cast<WPARAM>(&data), 0);
    };
    CRect rcItem;
    ASSERT_NE(pList->GetItemRect(3, rcItem), LB_ERR);
    // The flag starts as true, so a false afterwards must have been written by the list.
    bool bPassOn = true;
    Data move;
    move.nKind = Data::kMouseMove;
    move.nMessageOrFlags = WM_MOUSEMOVE;
    // The point is in the list's client coordinates, as GetItemRect returns them, and is not
    // converted to the screen.
    move.x = rcItem.CenterPoint().x;
    move.y = rcItem.CenterPoint().y;
    move.pbPassOn = &bPassOn;
    EXPECT_EQ(handOver(move), 1);
    EXPECT_FALSE(bPassOn) << "a move over the list is the list's";
    EXPECT_EQ(pList->GetCurSel(), 3);
    // Away from the list the move is not the list's.
    CRect rcClient;
    pList->GetClientRect(rcClient);
    // Only y changes, to 200 pixels below the client area; the selection staying at 3 shows that
    // the move was not applied to a nearby entry.
    move.y = rcClient.bottom + 200;
    bPassOn = false;
    EXPECT_EQ(handOver(move), 0);
    EXPECT_EQ(pList->GetCurSel(), 3);

    // One notch down scrolls by the holder's wheel lines, less one above two.
    const int nLines = g_PaintManagerHolder.GetWheelScrollLines();
    MOUSEHOOKSTRUCTEX hook = {};
    // The high word of mouseData holds the signed wheel delta. One notch towards the user is -120,
    // so the word is 0xFF88 and the whole value 0xFF880000.
    hook.mouseData = DWORD(WORD(-WHEEL_DELTA)) << 16;
    Data wheel;
    wheel.nKind = Data::kMouseWheel;
    wheel.nWheelValue = WM_MOUSEWHEEL;
    wheel.pWheelData = &hook;
    wheel.pbPassOn = &bPassOn;
    EXPECT_EQ(handOver(wheel), 1);
    // With 3 wheel lines the top index becomes 2; with 2 it is 2, and with 1 it is 1. The count
    // starts from 0, as selecting the visible entry 3 did not scroll the list.
    EXPECT_EQ(pList->GetTopIndex(), nLines > 2 ? nLines - 1 : nLines);
    Keys({VK_ESCAPE});
}

} // namespace

namespace {

// Follows the keyboard through two levels: Right opens the list, Down changes its entry, Left
// closes the list alone and Escape closes the menu that is left.
TEST_F(PopupListBoxMenu, AListInASubMenuShowsItsEntryInTheItemAndLeftGoesBack)
{
    MoveTo(kAway);
    auto* pRoot = new CVzPopupMenuWnd;
    ASSERT_TRUE(pRoot->CreateRootMenu(m_session.Owner().m_hWnd));
    auto* pListMenu = new CVzPopupListBoxMenuWnd;
    pListMenu->m_pInitContentHook = FillEntries;
    pListMenu->m_pMeasureItemHook = MeasureEntry;
    pListMenu->m_pDrawItemHook = DrawPlainEntry;
    pListMenu->m_sizeControl = {180, kItemHeight * kVisibleItems};
    ASSERT_TRUE(pRoot->ItemInsertSubMenu(pListMenu, -1, _T("Baud rate")));
    // Selecting the first item on opening makes the list's item the tracked one, so that Right
    // acts on it.
    ASSERT_TRUE(pRoot->TrackPopupMenuEx(CVzPopupMenuWnd::TPMX_SELECT_FIRST, 60, 60));
    WindowTest::PumpUntilIdle();

    Keys({VK_RIGHT});
    CVzPopupInplaceListBox* pList = pListMenu->GetListBox();
    ASSERT_NE(pList, nullptr) << "Right opened the list";
    // Down moves from entry 0 to entry 1, whose text is 1200 * 2 = "2400 baud". The item above
    // shows it while the list is still open, without an Enter to confirm it.
    Keys({VK_DOWN});
    EXPECT_EQ(pList->GetCurSel(), 1);
    EXPECT_EQ(pRoot->GetTrackedItem(), 0);
    EXPECT_EQ(pRoot->ItemGetInfo(0).GetInplaceEditText(), CString(_T("2400 baud")));

    Keys({VK_LEFT});
    EXPECT_FALSE(::IsWindow(pListMenu->GetSafeHwnd())) << "Left closed the list's level";
    EXPECT_TRUE(CVzPopupMenuWnd::stat_IsTopMenuOpen()) << "and kept the menu above";
    EXPECT_EQ(pRoot->GetTrackedItem(), 0);
    // One Escape is enough here, because Left has already closed the list's level.
    Keys({VK_ESCAPE});
    EXPECT_FALSE(CVzPopupMenuWnd::stat_IsTopMenuOpen());
}

TEST_F(PopupListBoxMenu, APointerOnAnotherItemAboveClosesTheListsLevel)
{
    MoveTo(kAway);
    auto* pRoot = new CVzPopupMenuWnd;
    ASSERT_TRUE(pRoot->CreateRootMenu(m_session.Owner().m_hWnd));
    auto* pListMenu = new CVzPopupListBoxMenuWnd;
    pListMenu->m_pInitContentHook = FillEntries;
    pListMenu->m_pMeasureItemHook = MeasureEntry;
    pListMenu->m_sizeControl = {180, kItemHeight * kVisibleItems};
    ASSERT_TRUE(pRoot->ItemInsertSubMenu(pListMenu, -1, _T("Baud rate")));
    ASSERT_TRUE(pRoot->ItemInsertSpecial(int(kParityCommand), -1, _T("Parity")));
    ASSERT_TRUE(pRoot->TrackPopupMenuEx(CVzPopupMenuWnd::TPMX_SELECT_FIRST, 60, 60));
    WindowTest::PumpUntilIdle();
    Keys({VK_RIGHT});
    ASSERT_NE(pListMenu->GetListBox(), nullptr);

    // Item rectangles come in the menu's client coordinates, while MoveTo takes a screen point.
    const auto itemCenter = [pRoot](int nIndex) {
        CRect rc;
        pRoot->GetItemRect(nIndex, rc);
        pRoot->ClientToScreen(rc);
        return rc.CenterPoint();
    };
    // The pointer first rests on the opening item, which shows that entering the menu above does
    // not by itself close the list; only the change to item 1 does.
    MoveTo(itemCenter(0));
    EXPECT_TRUE(::IsWindow(pListMenu->GetSafeHwnd())) << "the item that opened the list keeps it";
    MoveTo(itemCenter(1));
    EXPECT_FALSE(::IsWindow(pListMenu->GetSafeHwnd())) << "another item closes the list at once";
    EXPECT_EQ(pRoot->GetTrackedItem(), 1);
    EXPECT_TRUE(CVzPopupMenuWnd::stat_IsTopMenuOpen());
    Keys({VK_ESCAPE});
    EXPECT_FALSE(CVzPopupMenuWnd::stat_IsTopMenuOpen());
}

} // namespace

namespace {

// The hook is a plain function without captures, so it records into a global, which has to be
// cleared before each case.
std::vector<int> g_selectionEvents;

bool RecordSelection(CVzPopupInplaceListBox&, LPVOID, int nEvent)
{
    g_selectionEvents.push_back(nEvent);
    return false;
}

// A list that goes without having ended: the top menu's list tells its hook (code 3); a sub-menu's
// list leaves it to its menu, which drops the hooks only when its owner asked for that.
TEST_F(PopupListBoxMenu, AListGoneWithoutAnEndReportsOnlyFromTheTopMenu)
{
    struct Case
    {
        const char* pszWhat;
        bool bSubMenu;
        BYTE nListOptions;
        std::vector<int> events;
        // Compared only in the sub-menu cases, where the list's level can close while the menu
        // above stays open.
        bool bHooksKept;
    };
    const Case cases[] = {
        {"top menu", false, 0, {CVzPopupInplaceListBox::kDestroyedWhileTracked}, true},
        {"sub-menu", true, 0, {}, true},
        {"sub-menu that resets its hooks", true, CVzPopupListBoxMenuWnd::kResetHooksWhenAsked, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszWhat);
        MoveTo(kAway);
        g_selectionEvents.clear();
        auto* pListMenu = new CVzPopupListBoxMenuWnd;
        pListMenu->m_pInitContentHook = FillEntries;
        pListMenu->m_pMeasureItemHook = MeasureEntry;
        pListMenu->m_pSelectionHook = RecordSelection;
        pListMenu->m_nListOptions = c.nListOptions;
        pListMenu->m_sizeControl = {180, kItemHeight * kVisibleItems};
        // In the top menu case both pointers name the same object, so the list menu itself becomes
        // the root and is tracked.
        CVzPopupMenuWnd* pRoot = c.bSubMenu ? new CVzPopupMenuWnd : pListMenu;
        // A root menu starts empty: its items come after.
        ASSERT_TRUE(pRoot->CreateRootMenu(m_session.Owner().m_hWnd));
        if (c.bSubMenu) {
            ASSERT_TRUE(pRoot->ItemInsertSubMenu(pListMenu, -1, _T("Baud rate")));
        }
        ASSERT_TRUE(pRoot->TrackPopupMenuEx(CVzPopupMenuWnd::TPMX_SELECT_FIRST, 60, 60));
        WindowTest::PumpUntilIdle();
        // A top-level list is open as soon as tracking starts; one in a sub-menu needs Right to
        // open it first.
        if (c.bSubMenu)
            Keys({VK_RIGHT});
        ASSERT_NE(pListMenu->GetListBox(), nullptr);
        if (c.bSubMenu) {
            // The menu above closes the list's level under it, as when another item takes the pointer.
            pRoot->ReleaseTrackedItem(true, true, false);
            WindowTest::PumpUntilIdle();
            ASSERT_FALSE(::IsWindow(pListMenu->GetSafeHwnd()));
            // The hooks are looked at while the menu above is still open, so the result comes from
            // closing this one level and not from closing the whole menu.
            EXPECT_EQ(pListMenu->m_pSelectionHook != nullptr, c.bHooksKept);
            EXPECT_EQ(pListMenu->m_pInitContentHook != nullptr, c.bHooksKept);
        }
        // In the top menu case this is what destroys the list while it is still tracked, and so
        // produces the one expected event. In the sub-menu cases the list is already gone, and
        // closing the rest must add none.
        CVzPopupMenuWnd::stat_CloseOpenMenus();
        WindowTest::PumpUntilIdle();
        EXPECT_EQ(g_selectionEvents, c.events);
    }
}

} // namespace

namespace {

// Help on a command has nothing to say about a list: its level stays shut in help mode.
TEST_F(PopupListBoxMenu, AListSubMenuStaysShutInHelpMode)
{
    // The normal round comes first and shows that Right does open this list, so a list that stays
    // shut in the second round is due to the help mode flag, the only difference between them.
    for (const bool bHelpMode : {false, true}) {
        SCOPED_TRACE(bHelpMode ? "help mode" : "normal");
        MoveTo(kAway);
        auto* pRoot = new CVzPopupMenuWnd;
        ASSERT_TRUE(pRoot->CreateRootMenu(m_session.Owner().m_hWnd));
        auto* pListMenu = new CVzPopupListBoxMenuWnd;
        pListMenu->m_pInitContentHook = FillEntries;
        pListMenu->m_pMeasureItemHook = MeasureEntry;
        ASSERT_TRUE(pRoot->ItemInsertSubMenu(pListMenu, -1, _T("Baud rate")));
        const DWORD dwFlags =
            CVzPopupMenuWnd::TPMX_SELECT_FIRST | (bHelpMode ? CVzPopupMenuWnd::TPMX_HELP_MODE : 0);
        ASSERT_TRUE(pRoot->TrackPopupMenuEx(dwFlags, 60, 60));
        WindowTest::PumpUntilIdle();
        Keys({VK_RIGHT});
        // The list box exists only once its level has opened, so a null pointer stands for a level
        // that stayed shut.
        EXPECT_EQ(pListMenu->GetListBox() != nullptr, !bHelpMode);
        // The menu above must stay open in both rounds: in help mode Right is ignored for the
        // list, and does not end the menu.
        EXPECT_TRUE(CVzPopupMenuWnd::stat_IsTopMenuOpen());
        CVzPopupMenuWnd::stat_CloseOpenMenus();
        WindowTest::PumpUntilIdle();
    }
}

} // namespace
