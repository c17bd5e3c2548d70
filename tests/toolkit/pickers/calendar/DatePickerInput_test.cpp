// The month calendar's mouse and keys, driven by window messages: choosing a day or dragging a run,
// outside days, the None and Today buttons, the held scroll buttons with their repeat timer, the
// arrow keys and Escape, Shift with and without the range style; and pictures in two themes.
#include <gtest/gtest.h>

#include "tests/toolkit/pickers/calendar/CalendarTestSupport.h"
#include "tests/toolkit/pickers/PickerTestOwner.h"
#include "tests/support/PngWriter.h"
#include "tests/TestPaths.h"
#include "toolkit/paint/VzPaintManagerAutoPtr.h"
#include "toolkit/paint/themes/VzPaintManagerXP.h"
#include "tests/support/WindowTestHarness.h"

namespace {

using namespace CalendarTest;
using namespace PickerTest;

// The real pointer stays off the calendar: a hover would start animated transitions.
constexpr POINT kAway = {700, 560};
constexpr DWORD kButtonsStyle = CVzDatePickerWnd::kDefaultPickerStyle | DPS_NONE_BUTTON;

// Each test builds one calendar through Make, sends it mouse and key messages, then reads the
// selection, the view date and the recorded notifications. The clock and pause hooks are replaced
// for the whole test, so today is 14 March 2025 and a held scroll button does not really sleep.
class DatePickerInput : public ::testing::Test
{
protected:
    CTestPicker& Make(int nColumns, int nRows, DWORD dwStyle, const COleDateTime& current)
    {
        MoveTo(kAway);
        m_picker.m_nFirstDayOfWeek = 0;
        // Clearing every bit first leaves exactly dwStyle set. This comes before the size
        // calculation, so that the size is worked out for the same style the window is then
        // created with.
        m_picker.ModifyPickerStyle(~DWORD(0), dwStyle, false);
        const SIZE size = m_picker.CalcSizeForDimension(nColumns, nRows);
        EXPECT_TRUE(m_picker.Create(&m_session.Owner(), CRect(CPoint(4, 4), size), 1, nColumns, nRows, nColumns,
                                    nRows, WS_CHILD | WS_VISIBLE, dwStyle));
        m_picker.CurrentDateSet(current);
        EXPECT_TRUE(m_recorder.CreateRecorder());
        // The recorder becomes the target only after the starting date is set. Make attaches
        // windows to both members, so it is called once per test.
        m_picker.m_hWndNotificationTarget = m_recorder.m_hWnd;
        WindowTest::PumpUntilIdle();
        return m_picker;
    }
    // The message goes straight to the calendar in client coordinates and is handled before the
    // call returns. wParam is 0, so no button or modifier flags are reported.
    void Mouse(UINT message, POINT pt) { m_picker.SendMessage(message, 0, MAKELPARAM(pt.x, pt.y)); }
    void ClickAt(POINT pt)
    {
        Mouse(WM_MOUSEMOVE, pt);
        Mouse(WM_LBUTTONDOWN, pt);
        Mouse(WM_LBUTTONUP, pt);
    }
    // Joins both ends of the selection into one string, such as "2025-03-03 2025-03-10" for a run
    // or "null null" when nothing is chosen.
    std::string Selection() const
    {
        COleDateTime begin, end;
        m_picker.SelectionGet(begin, end);
        return Text(begin) + " " + Text(end);
    }
    void TearDown() override
    {
        // The handle is checked because it stays null in a test that never reached CreateRecorder.
        if (m_recorder.m_hWnd)
            m_recorder.DestroyWindow();
    }

    // Members are destroyed in reverse order, so the calendar goes while both hooks are still
    // installed, and the session with its owner window goes last.
    CSession m_session;
    CFixedClock m_clock;
    CRecordedPauses m_pauses;
    CTestPicker m_picker;
    CRecorderWnd m_recorder;
};

TEST_F(DatePickerInput, DraggingOverDaysSelectsARunOnlyWithTheRangeStyle)
{
    const struct
    {
        DWORD dwStyle;
        bool bMoveBetween;
        const char* pszSelection;
    } rows[] = {
        {DPS_RANGE_SELECTION, true, "2025-03-03 2025-03-10"},
        {DPS_RANGE_SELECTION, false, "2025-03-03 2025-03-10"},
        {0, true, "2025-03-10 2025-03-10"},
        // Released on another day without a move between: still one day.
        {0, false, "2025-03-10 2025-03-10"},
    };
    Make(1, 1, CVzDatePickerWnd::kDefaultPickerStyle, Day(2025, 3, 1));
    for (const auto& row : rows) {
        // The range bit is removed and then the row's style added, so a row with 0 turns off what
        // an earlier row turned on.
        m_picker.ModifyPickerStyle(DPS_RANGE_SELECTION, row.dwStyle);
        m_picker.ClearSelection();
        m_recorder.m_notifications.clear();
        const POINT ptFrom = CellCenter(m_picker, Day(2025, 3, 3)), ptTo = CellCenter(m_picker, Day(2025, 3, 10));
        Mouse(WM_LBUTTONDOWN, ptFrom);
        EXPECT_EQ(m_picker.GetTrackingState(), CVzDatePickerWnd::kTrackSelecting);
        EXPECT_EQ(::GetCapture(), m_picker.m_hWnd);
        if (row.bMoveBetween)
            Mouse(WM_MOUSEMOVE, CellCenter(m_picker, Day(2025, 3, 6)));
        Mouse(WM_MOUSEMOVE, ptTo);
        Mouse(WM_LBUTTONUP, ptTo);
        EXPECT_EQ(Selection(), row.pszSelection) << row.dwStyle << " " << row.bMoveBetween;
        // Moves during the drag may send notifications that are not final, so only final ones are
        // counted. The release must give exactly one, and it must be the last.
        ASSERT_EQ(m_recorder.CountFinal(), 1);
        EXPECT_TRUE(m_recorder.m_notifications.back().bFinal);
        EXPECT_EQ(Text(m_recorder.m_notifications.back().dtEnd), "2025-03-10");
        EXPECT_EQ(m_picker.GetTrackingState(), CVzDatePickerWnd::kTrackNone);
        EXPECT_NE(::GetCapture(), m_picker.m_hWnd);
    }
}

TEST_F(DatePickerInput, OutsideDaysAreChosenOnlyWhenShown)
{
    Make(1, 1, CVzDatePickerWnd::kDefaultPickerStyle & ~DPS_SHOW_OUTSIDE_DAYS, Day(2025, 3, 1));
    // March 2025 starts on a Saturday: the grid opens with 24 February.
    const POINT ptOutside = RectCenter(m_picker.GetMonth(0)->m_cells[0].m_rcCell);
    // The same point serves both clicks, so this refused click must also leave March in view. With
    // Monday first, 1 March is in the sixth column and five February days, 24 to 28, come before
    // it.
    ClickAt(ptOutside);
    EXPECT_EQ(Selection(), "null null");
    EXPECT_TRUE(m_recorder.m_notifications.empty());

    m_picker.ModifyPickerStyle(0, DPS_SHOW_OUTSIDE_DAYS);
    ClickAt(ptOutside);
    EXPECT_EQ(Selection(), "2025-02-24 2025-02-24");
    EXPECT_EQ(m_recorder.CountFinal(), 1);
    EXPECT_EQ(Text(m_picker.CurrentDateGet()), "2025-02-24") << "the chosen day is brought into view";
}

TEST_F(DatePickerInput, NoneClearsTodayChoosesTodayEachWithAFinalNotification)
{
    // The view starts in November 2024, away from today's month, so the later check of the view
    // date shows that Today moved it.
    Make(1, 1, kButtonsStyle, Day(2024, 11, 1));
    m_picker.SelectionSet(Day(2024, 11, 5), Day(2024, 11, 5));
    const POINT ptNone = RectCenter(m_picker.GetNoneButtonRect());
    Mouse(WM_MOUSEMOVE, ptNone);
    EXPECT_EQ(m_picker.GetTrackingState(), CVzDatePickerWnd::kTrackNoneHovered);
    Mouse(WM_LBUTTONDOWN, ptNone);
    EXPECT_EQ(m_picker.GetTrackingState(), CVzDatePickerWnd::kTrackNonePressed);
    // Emptied between press and release, so whatever is recorded next was sent by the release.
    m_recorder.m_notifications.clear();
    Mouse(WM_LBUTTONUP, ptNone);
    EXPECT_EQ(Selection(), "null null");
    ASSERT_FALSE(m_recorder.m_notifications.empty());
    const Notification& none = m_recorder.m_notifications.back();
    EXPECT_TRUE(none.bFinal && none.bAllowClose);
    EXPECT_EQ(Text(none.dtBegin) + " " + Text(none.dtEnd), "null null");

    const POINT ptToday = RectCenter(m_picker.GetTodayButtonRect());
    m_recorder.m_notifications.clear();
    ClickAt(ptToday);
    EXPECT_EQ(Selection(), "2025-03-14 2025-03-14");
    EXPECT_EQ(Text(m_picker.CurrentDateGet()), "2025-03-14");
    EXPECT_EQ(m_recorder.CountFinal(), 1);

    // A release away from the button it was pressed on chooses nothing.
    m_picker.ClearSelection();
    Mouse(WM_LBUTTONDOWN, ptToday);
    Mouse(WM_LBUTTONUP, RectCenter(m_picker.GetMonth(0)->m_rcCaption));
    EXPECT_EQ(Selection(), "null null");
    EXPECT_EQ(m_picker.GetTrackingState(), CVzDatePickerWnd::kTrackNone);
}

TEST_F(DatePickerInput, AHeldScrollButtonStepsPausesThenRepeatsByTimerAndStopsAtTheEndsOfTheRange)
{
    // Starting at September 9999 leaves three months to go: the press takes October, two ticks
    // take November and December, and the third tick is refused. The timer keeps running after
    // that refusal, until the button is released.
    Make(1, 1, CVzDatePickerWnd::kDefaultPickerStyle, Day(9999, 9, 1));
    const POINT ptNext = RectCenter(m_picker.GetMonth(0)->m_rcScrollNext);
    Mouse(WM_LBUTTONDOWN, ptNext);
    EXPECT_EQ(Text(m_picker.CurrentDateGet()), "9999-10-01") << "one step at once";
    EXPECT_EQ(m_pauses.m_pauses, std::vector<DWORD>{300}) << "then the pause";
    EXPECT_EQ(m_picker.GetScrollTimerPeriod(), 150u) << "then the repeat";
    const char* pszAfterTick[] = {"9999-11-01", "9999-12-01", "9999-12-01"};
    for (const char* pszExpected : pszAfterTick) {
        // The tick is sent by hand, so the test does not wait for the real period to pass.
        m_picker.SendMessage(WM_TIMER, CVzDatePickerWnd::kTimerScroll);
        EXPECT_EQ(Text(m_picker.CurrentDateGet()), pszExpected);
        EXPECT_EQ(m_picker.GetScrollTimerPeriod(), 150u);
    }
    EXPECT_EQ(m_pauses.m_pauses.size(), 1u) << "only the first step pauses";
    Mouse(WM_LBUTTONUP, ptNext);
    EXPECT_EQ(m_picker.GetTrackingState(), CVzDatePickerWnd::kTrackNone);
    EXPECT_EQ(m_picker.GetScrollTimerPeriod(), 0u);

    // From February of year 100 the first press steps to January and pauses, the second is
    // refused. That is why the pause count rises from one to two and not to three.
    m_picker.CurrentDateSetYmd(100, 2, 1);
    const POINT ptPrevious = RectCenter(m_picker.GetMonth(0)->m_rcScrollPrevious);
    const char* pszAfterPress[] = {"0100-01-01", "0100-01-01"};
    for (const char* pszExpected : pszAfterPress) {
        Mouse(WM_LBUTTONDOWN, ptPrevious);
        Mouse(WM_LBUTTONUP, ptPrevious);
        EXPECT_EQ(Text(m_picker.CurrentDateGet()), pszExpected);
    }
    EXPECT_EQ(m_pauses.m_pauses.size(), 2u) << "a refused step does not pause";
    // A cancelled hold stops the repeat too.
    Mouse(WM_LBUTTONDOWN, ptNext);
    // WM_CANCELMODE ends the hold without a button release, so the tracking state and the timer
    // have to be reset on this path as well.
    m_picker.SendMessage(WM_CANCELMODE);
    EXPECT_EQ(m_picker.GetTrackingState(), CVzDatePickerWnd::kTrackNone);
    EXPECT_EQ(m_picker.GetScrollTimerPeriod(), 0u);
}

TEST_F(DatePickerInput, ArrowKeysMoveTheSelectionWithinTheYearsAndEscapeChangesNothing)
{
    // The view starts in January with nothing selected. The keys then go 14 + 1 = 15, 15 + 7 = 22,
    // 22 - 1 = 21 and 21 - 7 = 14 March.
    Make(1, 1, CVzDatePickerWnd::kDefaultPickerStyle, Day(2025, 1, 1));
    const struct
    {
        UINT nKey;
        const char* pszSelection;
    } steps[] = {
        {VK_RIGHT, "2025-03-15 2025-03-15"}, // from nothing: today, then one day on
        {VK_DOWN, "2025-03-22 2025-03-22"},
        {VK_LEFT, "2025-03-21 2025-03-21"},
        {VK_UP, "2025-03-14 2025-03-14"},
        {VK_ESCAPE, "2025-03-14 2025-03-14"},
        {'A', "2025-03-14 2025-03-14"},
    };
    for (const auto& step : steps) {
        const size_t nBefore = m_recorder.m_notifications.size();
        m_picker.SendMessage(WM_KEYDOWN, step.nKey, 1);
        EXPECT_EQ(Selection(), step.pszSelection) << step.nKey;
        // The virtual key codes for left, up, right and down are consecutive, so a range check
        // covers the four arrows.
        const bool bArrow = step.nKey >= VK_LEFT && step.nKey <= VK_DOWN;
        EXPECT_EQ(m_recorder.m_notifications.size() > nBefore, bArrow) << step.nKey;
        if (bArrow) {
            EXPECT_TRUE(m_recorder.m_notifications.back().bFinal) << "outside a pop-up every move is final";
        }
    }
    // The selection has ended on the 14th, yet the view date is still the 15th: the first key
    // brought March into view, and the later days were already showing.
    EXPECT_EQ(Text(m_picker.CurrentDateGet()), "2025-03-15") << "the moved day is brought into view";

    // A key that would leave the years 100 to 9999 is ignored.
    m_picker.SelectionSet(Day(9999, 12, 31), Day(9999, 12, 31));
    m_picker.SendMessage(WM_KEYDOWN, VK_RIGHT, 1);
    EXPECT_EQ(Selection(), "9999-12-31 9999-12-31");
    // One week before 3 January 100 is 27 December 99, below the first allowed year, so the whole
    // move is dropped and not cut short at 1 January.
    m_picker.SelectionSet(Day(100, 1, 3), Day(100, 1, 3));
    m_picker.SendMessage(WM_KEYDOWN, VK_UP, 1);
    EXPECT_EQ(Selection(), "0100-01-03 0100-01-03");
}

TEST_F(DatePickerInput, ShiftArrowExtendsOnlyWithTheRangeStyle)
{
    Make(1, 1, CVzDatePickerWnd::kDefaultPickerStyle, Day(2025, 3, 1));
    // The keys below are injected as keyboard input, which goes to the focused window. A sent
    // WM_KEYDOWN would not put Shift into the key state.
    m_picker.SetFocus();
    const struct
    {
        DWORD dwStyle;
        const char* pszSelection;
    } rows[] = {{0, "2025-03-12 2025-03-12"}, {DPS_RANGE_SELECTION, "2025-03-10 2025-03-12"}};
    for (const auto& row : rows) {
        m_picker.ModifyPickerStyle(DPS_RANGE_SELECTION, row.dwStyle);
        // Each row starts again from the 10th. Two steps right reach the 12th: without the range
        // style both ends move there, with it the beginning stays on the 10th.
        m_picker.SelectionSet(Day(2025, 3, 10), Day(2025, 3, 10));
        WindowTest::SendKeys({{VK_SHIFT, true}, {VK_RIGHT, true}, {VK_RIGHT, false}, {VK_RIGHT, true},
                              {VK_RIGHT, false}, {VK_SHIFT, false}});
        WindowTest::PumpUntilIdle();
        EXPECT_EQ(Selection(), row.pszSelection) << row.dwStyle;
    }
}

TEST_F(DatePickerInput, PicturesOfTheCalendarInTwoThemes)
{
    const DWORD dwStyle = kButtonsStyle | DPS_RANGE_SELECTION;
    Make(2, 1, dwStyle, Day(2025, 3, 1));
    m_picker.SelectionSet(Day(2025, 3, 18), Day(2025, 3, 26));
    const struct
    {
        CVzPaintManager* pTheme;
        const char* pszName;
    } themes[] = {{nullptr, "calendar_office2007"}, {new CVzPaintManagerXP, "calendar_xp"}};
    // The null entry leaves the current theme in place, so it has to come before the entry that
    // installs another one.
    for (const auto& theme : themes) {
        if (theme.pTheme)
            g_PaintManagerHolder.SetGlobalTheme(theme.pTheme);
        // Replacing the paint manager is not a system theme change, so Windows sends no such
        // message and the test does it. Pumping afterwards lets the repaint finish before the
        // capture.
        m_picker.SendMessage(WM_THEMECHANGED);
        m_picker.Invalidate();
        WindowTest::PumpUntilIdle();
        WindowTest::CCapture capture;
        ASSERT_TRUE(WindowTest::CaptureWindow(m_picker.m_hWnd, capture));
        // The selected run is filled, the rest of the days lie on the window colour.
        const POINT ptSelected = CellCenter(m_picker, Day(2025, 3, 20));
        // Cell positions are looked up again for each theme, after the change, so they match the
        // layout that was captured.
        const POINT ptPlain = CellCenter(m_picker, Day(2025, 3, 5));
        // Both pixels are taken at the same offset from their cell's centre, 6 left and 5 up, so
        // like is compared with like.
        EXPECT_NE(capture.Pixel(ptSelected.x - 6, ptSelected.y - 5), capture.Pixel(ptPlain.x - 6, ptPlain.y - 5))
            << theme.pszName;
        const std::string path =
            zem8test::BinaryPath(std::string("tests/toolkit/pickers/pictures/") + theme.pszName + ".png");
        // The picture is written for viewing and not compared with a stored one; the pixel check
        // above is what tests the look.
        EXPECT_TRUE(WindowTest::WritePng(capture, std::wstring(path.begin(), path.end())));
    }
}

} // namespace

namespace {

// A theme that counts the paint sessions each window ends.
class CPaintSessionSpy : public CVzPaintManagerXP
{
public:
    void OnPaintSessionComplete(CWnd* pWnd, LPARAM) override
    {
        // The theme is global and can be used by other windows too, so sessions are counted for
        // the watched window alone.
        if (pWnd == m_pWatched)
            ++m_nSessions;
    }
    CWnd* m_pWatched = nullptr;
    int m_nSessions = 0;
};

TEST_F(DatePickerInput, EveryPaintEndsWithTheThemesPaintSessionHook)
{
    auto* pSpy = new CPaintSessionSpy;
    g_PaintManagerHolder.SetGlobalTheme(pSpy);
    // A local object restores the default theme however the test body ends. It is destroyed before
    // the fixture's members, so the calendar outlives the spy's time as the global theme.
    struct CDefaultThemeAfter
    {
        ~CDefaultThemeAfter() { g_PaintManagerHolder.SetGlobalTheme(nullptr); }
    } defaultThemeAfter;
    Make(1, 1, kButtonsStyle, Day(2025, 3, 1));
    // Watching starts after Make has pumped its messages, so paints made while the calendar was
    // being created are not counted.
    pSpy->m_pWatched = &m_picker;
    // RDW_UPDATENOW makes the window paint before the call returns, so the count can be read at
    // once without pumping messages.
    m_picker.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    EXPECT_GE(pSpy->m_nSessions, 1);
}

} // namespace
