// The month calendar's model: the day grid of each month (first weekday, edges of the year range,
// inner outside days), the grid bounds and the layout, the hit codes, the selection rules and their
// notifications, and a calendar attached by subclassing.
#include <gtest/gtest.h>

#include "tests/toolkit/pickers/calendar/CalendarTestSupport.h"
#include "tests/toolkit/pickers/PickerTestOwner.h"
#include "tests/support/WindowTestHarness.h"

namespace {

using namespace CalendarTest;
using namespace PickerTest;
using MONTH_INFO = CVzDatePickerWnd::MONTH_INFO;

// Creates real calendar windows inside an owner window and reads back the state they compute,
// without mouse or keyboard input. Make gives the fixture's picker its first weekday and style,
// measures the grid, creates the window and then sets the date; the tests change style, size or
// selection and read cells, rectangles and counts again. Where a case needs other start
// conditions, a test creates or subclasses a picker of its own. Dates are mostly compared as text,
// in which a null date reads "null".
constexpr DWORD kPlainStyle = DPS_BORDER | DPS_SHOW_OUTSIDE_DAYS;
// Weekdays are numbered from Monday here, unlike COleDateTime::GetDayOfWeek, which returns 1 for
// Sunday.
constexpr int kMonday = 0, kSunday = 6;

class DatePickerModel : public ::testing::Test
{
protected:
    // The style is set before measuring because CalcSizeForDimension counts the border and the
    // buttons it asks for. The grid size is passed twice to Create, so a test that wants the grid
    // to vary must widen the bounds afterwards with DimensionSet.
    CTestPicker& Make(int nColumns, int nRows, DWORD dwStyle, int nFirstDay, const COleDateTime& current)
    {
        m_picker.m_nFirstDayOfWeek = nFirstDay;
        m_picker.ModifyPickerStyle(~DWORD(0), dwStyle, false);
        const SIZE size = m_picker.CalcSizeForDimension(nColumns, nRows);
        EXPECT_TRUE(m_picker.Create(&m_session.Owner(), CRect(CPoint(4, 4), size), 1, nColumns, nRows, nColumns,
                                    nRows, WS_CHILD | WS_VISIBLE, dwStyle));
        m_picker.CurrentDateSet(current);
        return m_picker;
    }

    // Members are destroyed in reverse order, so the picker goes first, while its owner window and
    // the clock still exist. Keep m_picker last.
    CSession m_session;
    CFixedClock m_clock;
    CTestPicker m_picker;
};

// A month that starts on the first weekday still gets a full week of the previous month above it.
// September 2025 with Monday first would put the 1st in cell 0, so the grid moves back seven days
// to 25 August; with Sunday first the 1st sits in cell 1 and 31 August is enough.
TEST_F(DatePickerModel, TheGridStartsOnTheFirstWeekdayAndAWholeWeekEarlierWhenTheMonthDoes)
{
    const struct
    {
        int nYear, nMonth, nFirstDay;
        COleDateTime first;
    } rows[] = {
        {2025, 9, kMonday, Day(2025, 8, 25)}, // 1 September 2025 is a Monday
        {2025, 9, kSunday, Day(2025, 8, 31)},
        {2025, 6, kSunday, Day(2025, 5, 25)}, // 1 June 2025 is a Sunday
        {2025, 6, kMonday, Day(2025, 5, 26)},
        {2025, 6, 9, Day(2025, 5, 26)},       // an unknown first day counts as Monday
        {100, 3, kSunday, Day(100, 2, 28)},   // 28 February 100 shows, though the year 100 has no 29th
        {100, 3, kMonday, Day(100, 2, 22)},
    };
    for (const auto& row : rows) {
        CTestPicker picker;
        picker.m_nFirstDayOfWeek = row.nFirstDay;
        ASSERT_TRUE(picker.Create(&m_session.Owner(), CRect(0, 0, 200, 200), 2, 1, 1, 1, 1, WS_CHILD, kPlainStyle));
        picker.CurrentDateSetYmd(row.nYear, row.nMonth, 1);
        ASSERT_EQ(picker.GetMonthCount(), 1);
        const MONTH_INFO& month = *picker.GetMonth(0);
        EXPECT_EQ(Text(month.m_cells[0].m_date), Text(row.first)) << row.nYear << "-" << row.nMonth;
        // Consecutive days, the first one of the first week in the first column.
        for (int i = 1; i < MONTH_INFO::kCellCount; ++i)
            EXPECT_DOUBLE_EQ(month.m_cells[i].m_date.m_dt - month.m_cells[i - 1].m_date.m_dt, 1.0) << i;
        picker.DestroyWindow();
    }
}

TEST_F(DatePickerModel, DaysBeforeTheYear100AndAfterTheYear9999StayEmpty)
{
    // With Sunday first, a Friday falls in column 5, so 1 January must be in cell 5: empty cells
    // keep their places instead of moving the month forward.
    Make(1, 1, kPlainStyle, kSunday, Day(100, 1, 20));
    const MONTH_INFO& first = *m_picker.GetMonth(0);
    // 1 January 100 is a Friday: five empty cells before it.
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(first.m_cells[i].m_date.GetStatus(), COleDateTime::null) << i;
    EXPECT_EQ(Text(first.m_cells[5].m_date), "0100-01-01");

    m_picker.CurrentDateSetYmd(9999, 12, 1);
    const MONTH_INFO& last = *m_picker.GetMonth(0);
    const auto* pCell = FindCell(last, Day(9999, 12, 31));
    ASSERT_NE(pCell, nullptr);
    // 1 December 9999 is a Wednesday, so with Sunday first it takes cell 3 and the 31st takes cell
    // 33; from cell 34 on the dates would be in the year 10000, which COleDateTime cannot hold.
    for (auto* p = pCell + 1; p != last.m_cells + MONTH_INFO::kCellCount; ++p)
        EXPECT_EQ(p->m_date.GetStatus(), COleDateTime::null);
}

TEST_F(DatePickerModel, AGridThatWouldPassTheYear9999IsPulledBack)
{
    // Four blocks from November 9999 would run to February 10000. The last block may be December
    // at most, so the first one moves back to September.
    Make(2, 2, kPlainStyle, kMonday, Day(9999, 11, 5));
    EXPECT_EQ(Text(m_picker.CurrentDateGet()), "9999-09-01");
    COleDateTime first, last;
    m_picker.GetDisplayedRange(first, last);
    EXPECT_EQ(Text(first), "9999-09-01");
    EXPECT_EQ(Text(last), "9999-12-31");
    ASSERT_EQ(m_picker.GetMonthCount(), 4);
    EXPECT_EQ(m_picker.GetMonth(3)->m_nMonth, 12);
    EXPECT_EQ(m_picker.GetMonth(3)->m_nYear, 9999);
}

TEST_F(DatePickerModel, InnerOutsideDaysAreEmptyOnlyBetweenShownMonths)
{
    // With the inner days shown, April would end in cell 41 with 11 May, and May would begin with
    // 28 April: days that the neighbouring block already shows. The style empties these on both
    // sides of an inner boundary and leaves the outer edges of the row.
    Make(3, 1, kPlainStyle | DPS_HIDE_INNER_OUTSIDE_DAYS, kMonday, Day(2025, 4, 1));
    ASSERT_EQ(m_picker.GetMonthCount(), 3);
    const MONTH_INFO& april = *m_picker.GetMonth(0);
    const MONTH_INFO& may = *m_picker.GetMonth(1);
    const MONTH_INFO& june = *m_picker.GetMonth(2);
    EXPECT_EQ(Text(april.m_cells[0].m_date), "2025-03-31") << "the leading days of the first block show";
    EXPECT_EQ(april.m_cells[41].m_date.GetStatus(), COleDateTime::null) << "the trailing days of the first block";
    EXPECT_EQ(may.m_cells[0].m_date.GetStatus(), COleDateTime::null) << "the leading days of an inner block";
    EXPECT_EQ(may.m_cells[41].m_date.GetStatus(), COleDateTime::null) << "the trailing days of an inner block";
    EXPECT_EQ(june.m_cells[0].m_date.GetStatus(), COleDateTime::null) << "the leading days of the last block";
    EXPECT_EQ(Text(june.m_cells[41].m_date), "2025-07-06") << "the trailing days of the last block show";

    m_picker.ModifyPickerStyle(DPS_HIDE_INNER_OUTSIDE_DAYS, 0);
    EXPECT_EQ(Text(m_picker.GetMonth(1)->m_cells[0].m_date), "2025-04-28");
}

TEST_F(DatePickerModel, GridBoundsKeepAtLeastOneAndMaximaAtLeastTheMinimaGivenWithThem)
{
    // The steps run on one picker and build on each other, so their order matters. A pair of zeros
    // leaves that bound as it is; if one member is set, the whole pair is replaced and its zero
    // becomes 1. That is why {5, 0} turns the maximum {3, 2} into {5, 1}.
    const struct
    {
        int nMinColumns, nMinRows, nMaxColumns, nMaxRows;
        SIZE min, max;
    } steps[] = {
        {2, 3, 0, 0, {2, 3}, {1, 1}},   // zeros leave the maximum alone
        {-4, 0, 0, 0, {1, 1}, {1, 1}},  // a minimum below 1 becomes 1
        {3, 2, 1, 1, {3, 2}, {3, 2}},   // a maximum is raised to the minimum of the same call
        {0, 0, 5, 0, {3, 2}, {5, 1}},   // without a minimum nothing raises it
        {0, 0, 0, 0, {3, 2}, {5, 1}},
    };
    for (const auto& step : steps) {
        m_picker.DimensionSet(step.nMinColumns, step.nMinRows, step.nMaxColumns, step.nMaxRows, false);
        SIZE min = {}, max = {};
        m_picker.DimensionGet(&min, &max, nullptr);
        EXPECT_EQ(min.cx, step.min.cx) << step.nMinColumns;
        EXPECT_EQ(min.cy, step.min.cy) << step.nMinRows;
        EXPECT_EQ(max.cx, step.max.cx) << step.nMaxColumns;
        EXPECT_EQ(max.cy, step.max.cy) << step.nMaxRows;
    }
}

TEST_F(DatePickerModel, AutoDimensionFollowsTheClientWithinTheBounds)
{
    Make(1, 1, kPlainStyle | DPS_AUTO_DIMENSION, kMonday, Day(2025, 3, 1));
    // Make fixed the bounds at 1 by 1; without a larger maximum the grid could not grow.
    m_picker.DimensionSet(1, 1, 3, 2);
    // The month size is read from the picker instead of being written as a number. The 8 pixels
    // below are the border on both sides together, which makes 2 * month.cx + 8 the smallest width
    // for two columns.
    const SIZE month = m_picker.GetMonthSize();
    const struct
    {
        int cx, cy;
        SIZE grid;
    } rows[] = {
        {month.cx / 2, month.cy / 2, {1, 1}},               // smaller than one month: the minimum
        {2 * month.cx + 8, month.cy + 8, {2, 1}},            // two months side by side with the border
        {2 * month.cx + 7, month.cy + 8, {1, 1}},            // a pixel short of the second
        {10 * month.cx, 10 * month.cy, {3, 2}},              // the maximum
    };
    for (const auto& row : rows) {
        // MoveWindow sends WM_SIZE before it returns, so the new grid can be read without pumping
        // messages. The third row also shrinks the grid again after the second.
        m_picker.MoveWindow(0, 0, row.cx, row.cy);
        SIZE current = {};
        m_picker.DimensionGet(nullptr, nullptr, &current);
        EXPECT_EQ(current.cx, row.grid.cx) << row.cx << "x" << row.cy;
        EXPECT_EQ(current.cy, row.grid.cy) << row.cx << "x" << row.cy;
        EXPECT_EQ(m_picker.GetMonthCount(), row.grid.cx * row.grid.cy);
    }
}

TEST_F(DatePickerModel, TheSizeForADimensionHoldsTheMonthsTheBorderAndTheButtons)
{
    const DWORD dwStyle = kPlainStyle | DPS_TODAY_BUTTON | DPS_NONE_BUTTON;
    Make(2, 1, dwStyle, kMonday, Day(2025, 3, 1));
    const SIZE month = m_picker.GetMonthSize();
    const SIZE size = m_picker.CalcSizeForDimension(2, 1);
    EXPECT_EQ(size.cx, 2 * month.cx + 2 * CVzDatePickerWnd::kBorderMargin);
    EXPECT_EQ(size.cy, month.cy + 2 * CVzDatePickerWnd::kBorderMargin + m_picker.GetButtonAreaHeight());
    EXPECT_EQ(CRect(m_picker.GetWholeRect()), CRect(0, 0, size.cx, size.cy));

    // Both buttons: Today left, None right, ten pixels apart, the pair centred under the months.
    const RECT& today = m_picker.GetTodayButtonRect();
    const RECT& none = m_picker.GetNoneButtonRect();
    EXPECT_EQ(none.left - today.right, CVzDatePickerWnd::kButtonGap);
    EXPECT_EQ(today.top, none.top);
    // For a centred pair the left and right margins are equal, so today.left + none.right equals
    // the width; an odd remainder may cost one pixel. A width of 301 and a pair 120 wide give 90 +
    // 210 = 300.
    EXPECT_LE(std::abs((today.left + none.right) - size.cx), 1);
    EXPECT_GE(today.top, m_picker.GetMonthsRect().bottom);

    m_picker.ModifyPickerStyle(DPS_NONE_BUTTON, 0);
    EXPECT_TRUE(::IsRectEmpty(&m_picker.GetNoneButtonRect()));
    EXPECT_LE(std::abs(RectCenter(m_picker.GetTodayButtonRect()).x - size.cx / 2), 1);
}

TEST_F(DatePickerModel, HitCodesNameTheButtonsTheHeadersAndTheDays)
{
    Make(2, 1, kPlainStyle | DPS_TODAY_BUTTON | DPS_NONE_BUTTON, kMonday, Day(2025, 3, 1));
    const MONTH_INFO& march = *m_picker.GetMonth(0);
    const MONTH_INFO& april = *m_picker.GetMonth(1);
    // The blocks share one pair of arrows: previous belongs to the first block, next to the last
    // column. The place where March would have its next arrow therefore answers as plain month
    // area. Caption and weekday row give the first day of their block's month.
    const struct
    {
        const char* pszWhere;
        POINT pt;
        int nCode;
        std::string date;
    } rows[] = {
        {"None button", RectCenter(m_picker.GetNoneButtonRect()), CVzDatePickerWnd::kHitNoneButton, "null"},
        {"Today button", RectCenter(m_picker.GetTodayButtonRect()), CVzDatePickerWnd::kHitTodayButton, "null"},
        {"previous of the first block", RectCenter(march.m_rcScrollPrevious), CVzDatePickerWnd::kHitPrevious,
         "null"},
        {"next of the last column", RectCenter(april.m_rcScrollNext), CVzDatePickerWnd::kHitNext, "null"},
        {"next place of the first block", RectCenter(march.m_rcScrollNext), CVzDatePickerWnd::kHitMonths, "null"},
        {"caption", RectCenter(april.m_rcCaption), CVzDatePickerWnd::kHitCaption, "2025-04-01"},
        {"weekday row", RectCenter(march.m_rcDaysOfWeek), CVzDatePickerWnd::kHitDaysOfWeek, "2025-03-01"},
        {"a day", CellCenter(m_picker, Day(2025, 3, 19)), CVzDatePickerWnd::kHitDays, "2025-03-19"},
        {"outside the client area", {-3, 5}, CVzDatePickerWnd::kHitNothing, "null"},
    };
    for (const auto& row : rows) {
        // A default COleDateTime is a valid date, 30 December 1899, so "null" in a row shows that
        // HitTest wrote the null itself.
        COleDateTime date;
        EXPECT_EQ(m_picker.HitTest(row.pt, &date), row.nCode) << row.pszWhere;
        EXPECT_EQ(Text(date), row.date) << row.pszWhere;
    }
}

TEST_F(DatePickerModel, SelectionRulesAndTheirNotifications)
{
    Make(1, 1, kPlainStyle | DPS_RANGE_SELECTION, kMonday, Day(2025, 3, 1));
    CRecorderWnd recorder;
    ASSERT_TRUE(recorder.CreateRecorder());
    m_picker.m_hWndNotificationTarget = recorder.m_hWnd;
    m_picker.m_nNotificationCookie = 77;

    // The same days twice: one notification, not final, allowed to close; the time is dropped.
    m_picker.SelectionSet(COleDateTime(2025, 3, 10, 18, 5, 0), Day(2025, 3, 3));
    m_picker.SelectionSet(Day(2025, 3, 10), Day(2025, 3, 3));
    ASSERT_EQ(recorder.m_notifications.size(), 1u);
    EXPECT_FALSE(recorder.m_notifications[0].bFinal);
    EXPECT_TRUE(recorder.m_notifications[0].bAllowClose);
    EXPECT_EQ(recorder.m_notifications[0].nCookie, 77u);
    COleDateTime begin, end;
    m_picker.SelectionGet(begin, end);
    EXPECT_EQ(Text(begin), "2025-03-10") << "kept as given, begin after end";
    EXPECT_DOUBLE_EQ(begin.m_dt, Day(2025, 3, 10).m_dt);
    const struct
    {
        // IsDateSelected copes with reversed ends and includes both: the range kept as 10 to 3
        // March covers 3 to 10, and 23:00 on the 7th still counts as that day.
        COleDateTime date;
        bool bSelected;
    } days[] = {{Day(2025, 3, 2), false}, {Day(2025, 3, 3), true}, {COleDateTime(2025, 3, 7, 23, 0, 0), true},
                {Day(2025, 3, 10), true}, {Day(2025, 3, 11), false}};
    for (const auto& day : days)
        EXPECT_EQ(m_picker.IsDateSelected(day.date), day.bSelected) << Text(day.date);

    m_picker.SelectionSet(Day(2025, 3, 12), Day(2025, 3, 4), true);
    m_picker.SelectionGet(begin, end);
    EXPECT_EQ(Text(begin) + " " + Text(end), "2025-03-04 2025-03-12") << "normalised";

    // Without the range style the selection collapses to its begin.
    m_picker.ModifyPickerStyle(DPS_RANGE_SELECTION, 0);
    m_picker.SelectionGet(begin, end);
    EXPECT_EQ(Text(begin) + " " + Text(end), "2025-03-04 2025-03-04");

    // A null end clears both.
    m_picker.SelectionSet(Day(2025, 3, 4), NullDay());
    m_picker.SelectionGet(begin, end);
    EXPECT_EQ(Text(begin) + " " + Text(end), "null null");
    EXPECT_FALSE(m_picker.IsDateSelected(Day(2025, 3, 4)));
    EXPECT_EQ(recorder.CountFinal(), 0);
    recorder.DestroyWindow();
}

TEST_F(DatePickerModel, ASubclassedWindowStartsFromTheExternalSelection)
{
    const HWND hWndHost = ::CreateWindowEx(0, _T("STATIC"), _T(""), WS_CHILD | WS_VISIBLE, 0, 0, 200, 200,
                                           m_session.Owner().m_hWnd, nullptr, AfxGetInstanceHandle(), nullptr);
    ASSERT_NE(hWndHost, nullptr);
    // Begin and end, in this order. The picker gets a plain pointer to the array, which is
    // declared first so that it outlives the picker.
    COleDateTime storage[2] = {Day(2031, 7, 4), Day(2031, 7, 9)};
    CTestPicker picker;
    // Set before attaching, because SubclassWindow is where the picker takes over the stored days
    // and the month to show.
    picker.m_pExternalSelection = storage;
    ASSERT_TRUE(picker.SubclassWindow(hWndHost));
    EXPECT_TRUE(picker.GetStyle() & WS_CLIPCHILDREN);
    COleDateTime begin, end;
    picker.SelectionGet(begin, end);
    EXPECT_EQ(Text(begin) + " " + Text(end), "2031-07-04 2031-07-09");
    EXPECT_EQ(Text(picker.CurrentDateGet()), "2031-07-04");
    EXPECT_EQ(picker.GetMonthCount(), 1);
    picker.DestroyWindow();
}

} // namespace
