// The month list of the calendar's header: the seven months it shows, rows outside the year range,
// the scroll timers by the pointer's distance and their steps, and, through the calendar's own loop
// with real input, the chosen month landing in the clicked block or nothing chosen outside the list;
// pictures of the list and of the open drop-down calendar in the classic theme.
#include <gtest/gtest.h>

#include "tests/toolkit/pickers/calendar/CalendarTestSupport.h"
#include "tests/toolkit/pickers/PickerTestOwner.h"
#include "tests/toolkit/grid/provider/PopupSteps.h"
#include "toolkit/pickers/calendar/VzDatePickerHeaderPopupWnd.h"
#include "toolkit/paint/VzPaintManagerAutoPtr.h"
#include "toolkit/paint/themes/VzPaintManagerXP.h"
#include "toolkit/pickers/calendar/VzPopupDatePickerMenuWnd.h"
#include "tests/support/HeldTimers.h"
#include "tests/support/WindowTestHarness.h"

#include <functional>
#include <memory>

namespace {

using namespace CalendarTest;
using namespace PickerTest;
using CList = CVzDatePickerHeaderPopupWnd;

constexpr POINT kAway = {900, 700};

class DatePickerMonthList : public ::testing::Test
{
protected:
    void SetUp() override { MoveTo(kAway); }
    CTestPicker& MakePicker(int nColumns, int nRows, const COleDateTime& current)
    {
        const SIZE size = m_picker.CalcSizeForDimension(nColumns, nRows);
        m_session.Owner().MoveWindow(20, 20, size.cx + 20, size.cy + 20);
        EXPECT_TRUE(m_picker.Create(&m_session.Owner(), CRect(CPoint(4, 4), size), 1, nColumns, nRows, nColumns,
                                    nRows, WS_CHILD | WS_VISIBLE, CVzDatePickerWnd::kDefaultPickerStyle));
        m_picker.CurrentDateSet(current);
        WindowTest::PumpUntilIdle();
        return m_picker;
    }
    // A list opened by the test itself over the calendar, without the calendar's loop.
    std::unique_ptr<CList> OpenList(int nMonth, int nYear)
    {
        auto pList = std::make_unique<CList>(&m_picker, false);
        const SIZE size = pList->GetWindowSize(false);
        EXPECT_TRUE(pList->CreateEx(WS_EX_TOPMOST | WS_EX_WINDOWEDGE, CList::GetPopupClassName(), _T(""), WS_POPUP,
                                    300, 300, size.cx, size.cy, m_picker.m_hWnd, nullptr));
        pList->SetCurrentMonth(nMonth, nYear);
        pList->SetWindowPos(nullptr, 0, 0, 0, 0,
                            SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
        WindowTest::PumpUntilIdle();
        return pList;
    }
    static POINT RowCenter(const CList& list, int nRow)
    {
        const SIZE item = list.GetItemSize();
        POINT pt = {item.cx / 2, nRow * item.cy + item.cy / 2};
        list.ClientToScreen(&pt);
        return pt;
    }
    static std::string Hovered(CList& list)
    {
        int nMonth = 0, nYear = 0;
        if (!list.GetSelectedMonth(nMonth, nYear))
            return "none";
        return std::to_string(nYear) + "-" + std::to_string(nMonth);
    }
    // Presses the caption of a block and, inside the calendar's loop, moves to where the function
    // says and releases there.
    void ChooseInLoop(POINT ptCaption, std::function<POINT(CList&)> where)
    {
        PopupSteps::g_steps.assign({
            [where] {
                if (auto* pList = dynamic_cast<CList*>(CWnd::FromHandlePermanent(CVzDatePickerWnd::g_hWndHeaderPopup)))
                    PopupSteps::SendMouse(where(*pList), 0);
            },
            PopupSteps::StopAndReleaseAtCursor,
        });
        MoveTo(ptCaption);
        PopupSteps::StartSteps();
        Press(ptCaption);
        WindowTest::PumpUntilIdle();
        EXPECT_EQ(CVzDatePickerWnd::g_hWndHeaderPopup, nullptr);
    }
    POINT CaptionOf(int nBlock)
    {
        POINT pt = RectCenter(m_picker.GetMonth(nBlock)->m_rcCaption);
        m_picker.ClientToScreen(&pt);
        return pt;
    }

    CSession m_session;
    CFixedClock m_clock;
    CTestPicker m_picker;
};

// A theme that counts the paint sessions the watched window ends.
class CListPaintSessionSpy : public CVzPaintManagerXP
{
public:
    void OnPaintSessionComplete(CWnd* pWnd, LPARAM) override
    {
        if (pWnd && pWnd->m_hWnd == m_hWatched)
            ++m_nSessions;
    }
    HWND m_hWatched = nullptr;
    int m_nSessions = 0;
};

TEST_F(DatePickerMonthList, EveryPaintOfTheListEndsWithTheThemesPaintSessionHook)
{
    auto* pSpy = new CListPaintSessionSpy;
    g_PaintManagerHolder.SetGlobalTheme(pSpy);
    struct CDefaultThemeAfter
    {
        ~CDefaultThemeAfter() { g_PaintManagerHolder.SetGlobalTheme(nullptr); }
    } defaultThemeAfter;
    MakePicker(1, 1, Day(2025, 7, 1));
    std::unique_ptr<CList> pList = OpenList(7, 2025);
    pSpy->m_hWatched = pList->m_hWnd;
    pList->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    EXPECT_GE(pSpy->m_nSessions, 1);
}

TEST_F(DatePickerMonthList, SevenMonthsAroundTheBlocksMonthAndNoneOutsideTheYears)
{
    MakePicker(1, 1, Day(2025, 7, 1));
    const struct
    {
        int nMonth, nYear, nRow;
        const char* pszHovered;
    } rows[] = {
        {7, 2025, 0, "2025-4"}, {7, 2025, 3, "2025-7"}, {7, 2025, 6, "2025-10"},
        {2, 100, 0, "none"},    {2, 100, 1, "none"},    {2, 100, 2, "100-1"},
        {11, 9999, 5, "none"},  {11, 9999, 4, "9999-12"},
    };
    for (const auto& row : rows) {
        auto pList = OpenList(row.nMonth, row.nYear);
        MoveTo(RowCenter(*pList, row.nRow));
        pList->TrackMouse();
        EXPECT_EQ(Hovered(*pList), row.pszHovered) << row.nYear << "-" << row.nMonth << " row " << row.nRow;
        if (row.nYear == 2025 && row.nRow == 3) {
            EXPECT_TRUE(WritePicture(CRect(300, 300, 300 + pList->GetWindowSize(false).cx,
                                           300 + pList->GetWindowSize(false).cy),
                                     "calendar_month_list_office2007"));
        }
        pList->DestroyWindow();
    }
    // Sizes: seven rows and the one-pixel frame; an own shadow adds three pixels both ways.
    CList plain(&m_picker, false);
    EXPECT_EQ(plain.GetWindowSize(false).cy, CList::kItemCount * plain.GetItemSize().cy + 2);
    CList shadowed(&m_picker, true);
    const int s = shadowed.HasOwnShadow() ? CList::kShadowSize : 0;
    EXPECT_EQ(shadowed.GetWindowSize(false).cx, plain.GetWindowSize(false).cx + s);
    EXPECT_EQ(shadowed.GetWindowSize(true).cy, plain.GetWindowSize(true).cy);
}

TEST_F(DatePickerMonthList, APointerHeldAboveOrBelowScrollsByTimerAtItsDistance)
{
    const struct
    {
        int nDistance;
        UINT nPeriod;
    } periods[] = {{0, 500}, {5, 500}, {10, 300}, {25, 200}, {39, 100}, {45, 50}, {400, 50}};
    for (const auto& row : periods)
        EXPECT_EQ(CList::stat_GetScrollPeriod(row.nDistance), row.nPeriod) << row.nDistance;

    MakePicker(1, 1, Day(2025, 7, 1));
    auto pList = OpenList(7, 2025);
    CRect rcClient;
    pList->GetClientRect(rcClient);
    pList->ClientToScreen(rcClient);
    const int x = rcClient.CenterPoint().x, nListBottom = rcClient.top - 1 + pList->GetWindowSize(true).cy;
    // The scroll timers a held pointer starts would move the months before the test looks.
    const WindowTest::CHeldTimers held(pList->GetSafeHwnd());
    const struct
    {
        int y;
        UINT nUp, nDown;
    } places[] = {{rcClient.top - 5, 500, 0},      {rcClient.top - 45, 50, 0}, {nListBottom + 25, 0, 200},
                  {rcClient.CenterPoint().y, 0, 0}, {rcClient.top - 15, 300, 0}};
    for (const auto& place : places) {
        MoveTo({x, place.y});
        pList->TrackMouse();
        EXPECT_EQ(pList->GetScrollPeriod(true), place.nUp) << place.y;
        EXPECT_EQ(pList->GetScrollPeriod(false), place.nDown) << place.y;
        EXPECT_EQ(Hovered(*pList), place.nUp || place.nDown ? "none" : "2025-7") << place.y;
    }
    // Each tick moves the middle month by one and stops at the ends of the years.
    const struct
    {
        int nMonth, nYear;
        UINT nTimer;
        int nExpectedMonth, nExpectedYear;
    } ticks[] = {{1, 2025, CList::kTimerScrollUp, 12, 2024},
                 {12, 2024, CList::kTimerScrollDown, 1, 2025},
                 {1, 100, CList::kTimerScrollUp, 1, 100},
                 {12, 9999, CList::kTimerScrollDown, 12, 9999}};
    for (const auto& tick : ticks) {
        pList->SetCurrentMonth(tick.nMonth, tick.nYear);
        pList->SendMessage(WM_TIMER, tick.nTimer);
        int nMonth = 0, nYear = 0;
        pList->GetCurrentMonth(nMonth, nYear);
        EXPECT_EQ(nYear * 100 + nMonth, tick.nExpectedYear * 100 + tick.nExpectedMonth) << tick.nYear << "-" << tick.nMonth;
    }
    pList->DestroyWindow();
}

TEST_F(DatePickerMonthList, TheChosenMonthLandsInTheClickedBlockAndAReleaseOutsideChoosesNothing)
{
    MakePicker(3, 2, Day(2025, 1, 1));
    // Block (1, 2) shows June 2025; its list's top row is March 2025, which the first block then
    // precedes by five months.
    ChooseInLoop(CaptionOf(5), [](CList& list) { return RowCenter(list, 0); });
    EXPECT_EQ(Text(m_picker.CurrentDateGet()), "2024-10-01");
    EXPECT_EQ(m_picker.GetMonth(5)->m_nMonth, 3);

    ChooseInLoop(CaptionOf(0), [](CList& list) {
        POINT pt = RowCenter(list, 3);
        CRect rc;
        list.GetWindowRect(rc);
        pt.x = rc.right + 40;
        return pt;
    });
    EXPECT_EQ(Text(m_picker.CurrentDateGet()), "2024-10-01");
    EXPECT_EQ(m_picker.GetTrackingState(), CVzDatePickerWnd::kTrackNone);

    // March 100 chosen in block (1, 2) would need a first block before the year 100: the grid starts
    // at January 100 and the chosen month shows as near to the clicked block as it can.
    m_picker.CurrentDateSetYmd(100, 1, 1);
    ChooseInLoop(CaptionOf(5), [](CList& list) { return RowCenter(list, 0); });
    EXPECT_EQ(Text(m_picker.CurrentDateGet()), "0100-01-01");
    EXPECT_EQ(m_picker.GetMonth(2)->m_nMonth, 3);
}

TEST_F(DatePickerMonthList, PicturesOfTheDropDownCalendarAndItsListInTheClassicTheme)
{
    g_PaintManagerHolder.SetGlobalTheme(new CVzPaintManagerXP);
    MakePicker(1, 1, Day(2025, 7, 1));
    auto pList = OpenList(7, 2025);
    MoveTo(RowCenter(*pList, 2));
    pList->TrackMouse();
    CRect rcList;
    pList->GetWindowRect(rcList);
    EXPECT_TRUE(WritePicture(rcList, "calendar_month_list_xp"));
    pList->DestroyWindow();

    MoveTo(kAway);
    auto* pMenu = new CVzPopupDatePickerMenuWnd(0, 2, 1, CVzPopupDatePickerMenuWnd::kDefaultWindowStyle,
                                                CVzDatePickerWnd::kDefaultPickerStyle | DPS_NONE_BUTTON);
    ASSERT_TRUE(pMenu->CreateRootMenu(m_session.Owner().m_hWnd));
    ASSERT_TRUE(pMenu->TrackPopupMenuEx(0, 60, 60));
    WindowTest::PumpUntilIdle();
    CVzPopupInplaceDatePicker* pPicker = pMenu->GetDatePicker();
    ASSERT_NE(pPicker, nullptr);
    pPicker->SelectionSet(Day(2025, 3, 14), Day(2025, 3, 14));
    CRect rcMenu;
    pMenu->GetWindowRect(rcMenu);
    EXPECT_TRUE(WritePicture(rcMenu, "datepicker_menu_xp"));
    CVzPopupMenuWnd::stat_CloseOpenMenus();
    WindowTest::PumpUntilIdle();
}

} // namespace
