// The drop-down calendar opened for real over its owner: it is exactly the calendar's size, its
// content is prepared by hook or message, a chosen day comes back final and closes it, the selection
// hook decides whether the owner hears of a change too, the wheel changes nothing, Return hands the
// day over, the month list works inside it; and a picture of the open pop-up.
#include <gtest/gtest.h>

#include "tests/toolkit/pickers/calendar/CalendarTestSupport.h"
#include "tests/toolkit/pickers/PickerTestOwner.h"
#include "tests/toolkit/grid/provider/PopupSteps.h"
#include "toolkit/pickers/calendar/VzDatePickerHeaderPopupWnd.h"
#include "toolkit/pickers/calendar/VzPopupDatePickerMenuWnd.h"
#include "tests/support/WindowTestHarness.h"

#include <algorithm>

namespace {

using namespace CalendarTest;
using namespace PickerTest;

// Opens the pop-up calendar over an owner window, feeds it mouse, wheel and key input and checks
// what comes out. Results arrive by three routes: the selection hook fills m_record, the chosen
// days land in m_storage, and messages to the owner are logged in its m_messages. Open connects
// the first two, and by default the hook that prepares the content, before it shows the menu,
// since they are needed from that moment on. After the menu has closed, the tests look at these
// records, never at the menu pointer.
constexpr POINT kAway = {700, 560};
constexpr LPARAM kNotifyParam = 0x5A;

// One record serves both hooks through their cookie pointers; bAnswer is what the selection hook
// returns.
struct HookRecord
{
    std::vector<Notification> notifications;
    bool bAnswer = false;
    int nInitCalls = 0;
};

// Copies the fields, so the record does not depend on pData after the call. Returning true keeps
// the change from the owner, false lets the owner's message go out as well.
bool RecordSelection(const CVzDatePickerWnd::SELECTION_NOTIFICATION* pData, LPVOID pCookie)
{
    auto& record = *static_cast<HookRecord*>(pCookie);
    record.notifications.push_back({pData->m_dtBegin, pData->m_dtEnd, pData->m_bFinal, pData->m_bAllowClose,
                                    pData->m_nCookie});
    return record.bAnswer;
}

bool ShowAugust(CVzPopupInplaceDatePicker& picker, LPVOID pCookie)
{
    ++static_cast<HookRecord*>(pCookie)->nInitCalls;
    // Moves the shown month and leaves the selection alone: key presses in the tests below still
    // start from 14 March 2025, not from August.
    picker.CurrentDateSetYmd(2025, 8, 1, false);
    return true;
}

class PopupDatePickerMenu : public ::testing::Test
{
protected:
    CVzPopupDatePickerMenuWnd* Open(bool bInitHook = true)
    {
        // The pop-up opens at 60, 60; the pointer is parked first so that it does not hover over a
        // day.
        MoveTo(kAway);
        auto* pMenu = new CVzPopupDatePickerMenuWnd(kNotifyParam, 1, 1,
                                                    CVzPopupDatePickerMenuWnd::kDefaultWindowStyle,
                                                    CVzDatePickerWnd::kDefaultPickerStyle | DPS_NONE_BUTTON);
        EXPECT_TRUE(pMenu->CreateRootMenu(m_session.Owner().m_hWnd));
        pMenu->m_pSelectionHook = RecordSelection;
        pMenu->m_pSelectionCookie = &m_record;
        if (bInitHook) {
            pMenu->m_pInitContentHook = ShowAugust;
            pMenu->m_pInitContentCookie = &m_record;
        }
        pMenu->m_pSelectionStorage = m_storage;
        EXPECT_TRUE(pMenu->TrackPopupMenuEx(0, 60, 60));
        WindowTest::PumpUntilIdle();
        return pMenu;
    }
    static bool IsOpen() { return CVzPopupMenuWnd::stat_IsTopMenuOpen(); }
    // Takes client coordinates; a rectangle of zero size gives back its own point, which is how a
    // cell centre is converted.
    POINT ScreenCenter(const CWnd& wnd, const RECT& rcClient)
    {
        POINT pt = RectCenter(rcClient);
        wnd.ClientToScreen(&pt);
        return pt;
    }
    int OwnerSelectionMessages()
    {
        const auto& messages = m_session.Owner().m_messages;
        return int(std::count(messages.begin(), messages.end(), CVzDatePickerWnd::g_nMsgSelectionNotification));
    }

    CSession m_session;
    CFixedClock m_clock;
    HookRecord m_record;
    COleDateTime m_storage[2] = {NullDay(), NullDay()};
};

TEST_F(PopupDatePickerMenu, TheCalendarFillsTheMenuAndIsPreparedByTheHookOrTheMessage)
{
    CVzPopupDatePickerMenuWnd* pMenu = Open();
    CVzPopupInplaceDatePicker* pPicker = pMenu->GetDatePicker();
    ASSERT_NE(pPicker, nullptr);
    EXPECT_EQ(m_record.nInitCalls, 1);
    EXPECT_EQ(Text(pPicker->CurrentDateGet()), "2025-08-01");
    EXPECT_EQ(pPicker->GetDlgCtrlID(), int(CVzPopupInplaceDatePicker::kControlId));

    CRect rcPicker, rcMenuClient;
    pPicker->GetWindowRect(rcPicker);
    const SIZE size = pPicker->CalcSizeForDimension(1, 1);
    EXPECT_EQ(rcPicker.Width(), size.cx);
    EXPECT_EQ(rcPicker.Height(), size.cy);
    // No menu border: the calendar starts at the menu's client origin.
    pMenu->GetClientRect(rcMenuClient);
    pMenu->ClientToScreen(rcMenuClient);
    EXPECT_EQ(rcPicker.TopLeft(), rcMenuClient.TopLeft());
    CVzPopupMenuWnd::stat_CloseOpenMenus();
    WindowTest::PumpUntilIdle();

    // Without the hook the command target is asked.
    m_session.Owner().m_messages.clear();
    Open(false);
    const auto& messages = m_session.Owner().m_messages;
    EXPECT_EQ(std::count(messages.begin(), messages.end(), CVzPopupInplaceDatePicker::g_nMsgPopupDatePickerInitContent),
              1);
}

TEST_F(PopupDatePickerMenu, AClickedDayComesBackFinalAndClosesTheMenu)
{
    CVzPopupDatePickerMenuWnd* pMenu = Open();
    CVzPopupInplaceDatePicker* pPicker = pMenu->GetDatePicker();
    ASSERT_NE(pPicker, nullptr);
    const POINT pt = CellCenter(*pPicker, Day(2025, 8, 21));
    Click(ScreenCenter(*pPicker, {pt.x, pt.y, pt.x, pt.y}));
    EXPECT_FALSE(IsOpen());
    ASSERT_FALSE(m_record.notifications.empty());
    const Notification& last = m_record.notifications.back();
    EXPECT_TRUE(last.bFinal && last.bAllowClose);
    EXPECT_EQ(Text(last.dtBegin) + " " + Text(last.dtEnd), "2025-08-21 2025-08-21");
    EXPECT_EQ(Text(m_storage[0]) + " " + Text(m_storage[1]), "2025-08-21 2025-08-21");
}

TEST_F(PopupDatePickerMenu, TheHookDecidesWhetherTheOwnerHearsOfAChange)
{
    for (bool bAnswer : {false, true}) {
        m_record = HookRecord{};
        m_record.bAnswer = bAnswer;
        m_session.Owner().m_messages.clear();
        Open();
        Keys({VK_RIGHT});
        EXPECT_TRUE(IsOpen()) << "a key in the pop-up is no final choice";
        ASSERT_FALSE(m_record.notifications.empty());
        EXPECT_FALSE(m_record.notifications.back().bFinal);
        // 14 March plus one day. The second round expects the same date, so a choice left
        // unfinished by closing the first menu must not carry over.
        EXPECT_EQ(Text(m_record.notifications.back().dtEnd), "2025-03-15");
        // With the answer false the owner gets one message per recorded notification, with true it
        // gets none.
        EXPECT_EQ(OwnerSelectionMessages(), bAnswer ? 0 : int(m_record.notifications.size())) << bAnswer;
        CVzPopupMenuWnd::stat_CloseOpenMenus();
        WindowTest::PumpUntilIdle();
    }
}

TEST_F(PopupDatePickerMenu, ReturnHandsTheDayOverAndTheWheelChangesNothing)
{
    CVzPopupDatePickerMenuWnd* pMenu = Open();
    CVzPopupInplaceDatePicker* pPicker = pMenu->GetDatePicker();
    ASSERT_NE(pPicker, nullptr);
    CRect rcPicker;
    pPicker->GetWindowRect(rcPicker);
    // The wheel is turned over the calendar itself, so an unchanged month means it was ignored,
    // not missed.
    MoveTo(rcPicker.CenterPoint());
    WindowTest::QueueWheel(-WHEEL_DELTA);
    WindowTest::PumpUntilIdle();
    EXPECT_TRUE(IsOpen());
    EXPECT_EQ(Text(pPicker->CurrentDateGet()), "2025-08-01");
    MoveTo(kAway);

    // Left goes from 14 to 13 March, and Return makes that day final, which closes the menu and
    // fills the storage.
    Keys({VK_LEFT, VK_RETURN});
    EXPECT_FALSE(IsOpen());
    EXPECT_EQ(Text(m_storage[0]) + " " + Text(m_storage[1]), "2025-03-13 2025-03-13");
}

TEST_F(PopupDatePickerMenu, TheMonthListChoosesAMonthWithoutClosingTheMenu)
{
    CVzPopupDatePickerMenuWnd* pMenu = Open();
    CVzPopupInplaceDatePicker* pPicker = pMenu->GetDatePicker();
    ASSERT_NE(pPicker, nullptr);
    const POINT ptCaption = ScreenCenter(*pPicker, pPicker->GetMonth(0)->m_rcCaption);
    bool bListSeen = false;
    // Inside the list's loop: down to its top row (three months back), a picture, then the release.
    PopupSteps::g_steps.assign({
        [&] {
            const HWND hWndList = CVzDatePickerWnd::g_hWndHeaderPopup;
            bListSeen = hWndList != nullptr;
            // FromHandlePermanent gives null for an unknown or null handle, so a list that failed
            // to open ends this step quietly and bListSeen reports it below.
            auto* pList = dynamic_cast<CVzDatePickerHeaderPopupWnd*>(CWnd::FromHandlePermanent(hWndList));
            if (!pList)
                return;
            // Half an item in from the list's corner is the middle of the top row. The list is
            // centred on the caption's month, so from August this row is May, which the calendar
            // shows after the release.
            POINT pt = {pList->GetItemSize().cx / 2, pList->GetItemSize().cy / 2};
            pList->ClientToScreen(&pt);
            PopupSteps::SendMouse(pt, 0);
        },
        [&] {
            CRect rcList, rcPicker;
            ::GetWindowRect(CVzDatePickerWnd::g_hWndHeaderPopup, rcList);
            pPicker->GetWindowRect(rcPicker);
            rcPicker.UnionRect(rcPicker, rcList);
            EXPECT_TRUE(WritePicture(rcPicker, "datepicker_menu_month_list"));
        },
        PopupSteps::StopAndReleaseAtCursor,
    });
    MoveTo(ptCaption);
    // The steps must be started before the press: the calendar then stays in its own loop until
    // the last step releases the button, and steps started later could not run in time.
    PopupSteps::StartSteps();
    Press(ptCaption);
    WindowTest::PumpUntilIdle();
    EXPECT_TRUE(bListSeen);
    EXPECT_EQ(CVzDatePickerWnd::g_hWndHeaderPopup, nullptr);
    EXPECT_TRUE(IsOpen()) << "the list's clicks belong to the calendar";
    EXPECT_EQ(Text(pPicker->CurrentDateGet()), "2025-05-01");
    MoveTo(kAway);
    CRect rcMenu;
    pMenu->GetWindowRect(rcMenu);
    EXPECT_TRUE(WritePicture(rcMenu, "datepicker_menu"));
}

} // namespace
