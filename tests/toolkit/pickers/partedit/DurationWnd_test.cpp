// The duration editor on the part-based editor window: how the value splits into the visible parts,
// the layout and hit testing, typed digits, steps, keys, the clipboard, the spin buttons, the change
// notifications and a picture in two themes.
#include <gtest/gtest.h>

#include "tests/toolkit/pickers/partedit/PartEditTestHost.h"
#include "toolkit/paint/VzPaintManagerAutoPtr.h"
#include "toolkit/paint/themes/office2007/VzPaintManagerOffice2007_R2.h"
#include "toolkit/paint/themes/VzPaintManagerXP.h"
#include "tests/support/WindowTestHarness.h"

#include <cmath>
#include <string>
#include <vector>

namespace {

using namespace PartEditTest;
using Kinds = std::vector<int>;

// Client coordinates of the host. The editor is 200 by 24 pixels, and the positions expected in
// the tests are relative to the editor's own corner, so its right edge is 200 there, not 210.
constexpr RECT kEditorRect = {10, 10, 210, 34};
constexpr int kDays = CVzDurationWnd::kKindDays, kHours = CVzDurationWnd::kKindHours,
              kMinutes = CVzDurationWnd::kKindMinutes, kSeconds = CVzDurationWnd::kKindSeconds;
// 90061 seconds. Each unit is 1, so a unit that is lost or carried to the wrong place shows up in
// the text.
constexpr int kOneDayOneHourOneMinuteOneSecond = 86400 + 3600 + 60 + 1;

// Gives each test a live editor in a real host window. The member order matters: the locale is
// installed before the host and the editor exist and is removed after both are gone, because
// members are destroyed in reverse order.
class DurationWnd : public ::testing::Test
{
protected:
    // A fatal failure here makes gtest skip the test body, so the tests may use the window without
    // checking it again.
    void SetUp() override
    {
        CreateEditor(m_editor, m_host, kEditorRect);
        ASSERT_TRUE(::IsWindow(m_editor.m_hWnd));
    }
    // Brings the editor to a known state. It only hides parts and never shows them again, so a
    // test that calls it repeatedly with different hidden parts must first show all four. A
    // selected kind of 0, which is the kind the labels carry, leaves the selection as it was.
    void Start(int nSeconds, const Kinds& hidden = {}, int nSelectedKind = 0)
    {
        for (int nKind : hidden)
            m_editor.ShowItem(nKind, false);
        m_editor.SetDurationSeconds(nSeconds);
        if (nSelectedKind)
            m_editor.SelectItem(m_editor.FindItem(nSelectedKind));
        // Cleared last, so the notices from setting the start value are not counted by the test.
        m_host.m_notices.clear();
    }
    // The editor keeps its value as a fraction of days. Rounding to the nearest second absorbs the
    // floating-point error, which truncation could turn into a value one second short.
    long long Total() const { return std::llround(double(m_editor.GetDuration()) * 86400.0); }
    POINT Center(const RECT& rect) const
    {
        return {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
    }
    // Sends the message straight to the editor without moving the real cursor. Negative
    // coordinates survive the packing, since each half of lParam is read back as a signed 16-bit
    // number.
    void Mouse(UINT message, POINT point) { m_editor.SendMessage(message, 0, MAKELPARAM(point.x, point.y)); }

    CScopedLocale m_locale;
    CHostWnd m_host;
    CVzDurationWnd m_editor;
};

// Tells value parts from labels by kind: a part has its own kind and no fixed text, a label has
// kind 0 and the text it shows. The order of the entries is the order on screen, and other tests
// address labels by that index.
TEST_F(DurationWnd, TheRowIsDaysHoursMinutesSecondsWithTheDaysLabelAndTimeSeparators)
{
    std::vector<std::pair<int, CString>> row;
    for (INT_PTR i = 0; i < m_editor.GetItemCount(); ++i)
        row.emplace_back(m_editor.GetItemAt(i)->m_nKind, m_editor.GetItemAt(i)->m_strText);
    const std::vector<std::pair<int, CString>> expected = {
        {kDays, _T("")},    {0, _T(" Days ")}, {kHours, _T("")},   {0, _T(":")},
        {kMinutes, _T("")}, {0, _T(":")},      {kSeconds, _T("")},
    };
    EXPECT_EQ(row, expected);
    EXPECT_FALSE(m_editor.HasDropDownButton());
    EXPECT_TRUE(m_editor.HasSpinButtons());
    EXPECT_EQ(m_editor.AddYearItem(_T("x")), nullptr);
    EXPECT_EQ(m_editor.GetItemCount(), 7) << "an add operation of a kind the editor lacks adds nothing";
}

// A hidden larger unit is added to the next smaller visible one. With days and hours hidden, 90061
// seconds show 25 * 60 + 1 = 1501 minutes and 1 second. With only the hours hidden, the day stays
// and its remaining hour becomes 60 more minutes, giving 61. Nothing is carried upwards: with days
// alone, the 7200 seconds beyond three days are simply not shown.
TEST_F(DurationWnd, HiddenLargerUnitsCarryIntoTheNextVisiblePart)
{
    struct Row
    {
        const char* name;
        int nSeconds;
        Kinds hidden;
        const TCHAR* pszShown;
    };
    const Row rows[] = {
        {"all parts", kOneDayOneHourOneMinuteOneSecond, {}, _T("1 Days 01:01:01")},
        {"no days", kOneDayOneHourOneMinuteOneSecond, {kDays}, _T("25:01:01")},
        {"minutes first", kOneDayOneHourOneMinuteOneSecond, {kDays, kHours}, _T("1501:01")},
        {"seconds only", kOneDayOneHourOneMinuteOneSecond, {kDays, kHours, kMinutes}, _T("90061")},
        {"no hours", kOneDayOneHourOneMinuteOneSecond, {kHours}, _T("1 Days 61:01")},
        {"no seconds: no dangling separator",
         kOneDayOneHourOneMinuteOneSecond,
         {kSeconds},
         _T("1 Days 01:01")},
        {"days only keep their label", 3 * 86400 + 7200, {kHours, kMinutes, kSeconds}, _T("3 Days ")},
        {"zero", 0, {}, _T("0 Days 00:00:00")},
    };
    for (const Row& row : rows) {
        // Undoes the hiding of the previous row, which would otherwise add up from row to row.
        for (int nKind : {kDays, kHours, kMinutes, kSeconds})
            m_editor.ShowItem(nKind, true);
        Start(row.nSeconds, row.hidden);
        EXPECT_EQ(VisibleText(m_editor), CString(row.pszShown)) << row.name;
    }
    // 1.5 days less a quarter of a second rounds to the nearest second.
    for (int nKind : {kDays, kHours, kMinutes, kSeconds})
        m_editor.ShowItem(nKind, true);
    // The value is 129599.75 seconds. Cutting off the fraction would show 11:59:59 instead of
    // 12:00:00.
    m_editor.SetDuration(COleDateTimeSpan(1.5 - 0.25 / 86400.0));
    EXPECT_EQ(VisibleText(m_editor), CString(_T("1 Days 12:00:00")));
}

TEST_F(DurationWnd, AlignmentPlacesTheRowAndTheSpinButtonsHugTheRightEdge)
{
    Start(kOneDayOneHourOneMinuteOneSecond);
    auto firstLeft = [this] { return int(m_editor.FindItem(kDays)->m_rcItem.left); };
    auto lastRight = [this] { return int(m_editor.FindItem(kSeconds)->m_rcItem.right); };
    m_editor.SetAlignment(CVzDurationWnd::kAlignRight);
    // Kept as the reference for the centred case below, where the free space is the distance
    // between the right-aligned and the left-aligned start.
    const int nRightAlignedLeft = firstLeft();
    EXPECT_EQ(lastRight(), m_editor.GetButtonStripRect().left - 1) << "right: against the buttons";
    m_editor.SetAlignment(CVzDurationWnd::kAlignLeft);
    EXPECT_EQ(firstLeft(), 4) << "left: 2 pixels right of the frame's inner edge";
    m_editor.SetAlignment(CVzDurationWnd::kAlignCenter);
    // MulDiv rounds to the nearest whole number, which matters when the free space is odd. With 7
    // free pixels it gives 4, so the row starts 4 pixels left of the right-aligned position and 3
    // pixels right of the left-aligned one. Plain integer division would be a pixel off.
    EXPECT_EQ(firstLeft(), nRightAlignedLeft - ::MulDiv(nRightAlignedLeft - 4, 1, 2)) << "centre: half-way";

    // Entries follow each other without gaps, in row order.
    for (INT_PTR i = 1; i < m_editor.GetItemCount(); ++i)
        EXPECT_EQ(m_editor.GetItemAt(i)->m_rcItem.left, m_editor.GetItemAt(i - 1)->m_rcItem.right) << i;

    const RECT& rcUp = m_editor.GetUpButtonRect();
    const RECT& rcDown = m_editor.GetDownButtonRect();
    EXPECT_EQ(rcUp.left, rcDown.left);
    EXPECT_EQ(rcUp.right, rcDown.right);
    EXPECT_EQ(rcUp.right - rcUp.left, m_editor.GetSpinButtonWidth());
    EXPECT_LT(rcUp.top, rcDown.top);
    EXPECT_LE(rcUp.right, 198) << "inside the 2-pixel frame";
    EXPECT_TRUE(::IsRectEmpty(&m_editor.GetDropDownButtonRect())) << "the duration editor has no drop-down";

    struct Probe
    {
        const char* name;
        POINT point;
        int nHit;
    };
    // The points are in the editor's client coordinates. Whatever lies inside the window but
    // outside the button strip counts as the parts area, even the point at x = 1, which is left of
    // the first part.
    const Probe probes[] = {
        {"up button", Center(rcUp), CVzDurationWnd::kHitUp},
        {"down button", Center(rcDown), CVzDurationWnd::kHitDown},
        {"strip beside the buttons",
         {m_editor.GetButtonStripRect().left, 12},
         CVzDurationWnd::kHitButtonStrip},
        {"a part", Center(m_editor.FindItem(kHours)->m_rcItem), CVzDurationWnd::kHitParts},
        {"left of the parts", {1, 12}, CVzDurationWnd::kHitParts},
        {"outside", {-3, 12}, CVzDurationWnd::kHitNowhere},
        {"below", {20, 40}, CVzDurationWnd::kHitNowhere},
    };
    for (const Probe& probe : probes)
        EXPECT_EQ(m_editor.HitTest(probe.point), probe.nHit) << probe.name;
    EXPECT_EQ(m_editor.ItemFromPoint(Center(m_editor.FindItem(kHours)->m_rcItem)), m_editor.FindItem(kHours));
    // The same point hits the parts area but belongs to no entry, so a hit on that area does not
    // guarantee an item.
    EXPECT_EQ(m_editor.ItemFromPoint({1, 12}), nullptr);

    const CSize ideal = m_editor.CalcIdealSize();
    EXPECT_EQ(ideal.cx, lastRight() - firstLeft() + m_editor.GetSpinButtonWidth() + 2 + 8);
    EXPECT_GE(ideal.cy, 20);
}

// Each digit is appended to the number typed so far in the selected part. If the result is too
// large for the part, the new digit starts a fresh number: 7 then 5 in the minutes would be 75, so
// the part ends at 5. The first visible part has no such bound and is held only by the limit on
// the total.
TEST_F(DurationWnd, TypedDigitsAccumulateWithinThePartsRange)
{
    struct Row
    {
        const char* name;
        int nStart;
        Kinds hidden;
        int nKind;
        std::vector<UINT> keys;
        long long nTotal;
        // Rows that name no limit get the default, so the limit of 100 in one row does not leak
        // into the next.
        int nLimit = CVzDurationWnd::kDefaultUpperLimit;
    };
    // In the row that moves away, hour 1 is typed, then minute 2, then 3 back in the hours. The
    // result is hour 3 and not 13, because leaving a part forgets the digits typed there. In the
    // row with limit 100, the third 9 would make 999, so it is dropped and 99 stays.
    const Row rows[] = {
        {"a second minute digit past 59 starts over", 0, {}, kMinutes, {'7', '5'}, 5 * 60},
        {"the first visible part has no upper bound", 0, {kDays, kHours}, kMinutes, {'7', '5'}, 75 * 60},
        {"hours up to 23", 0, {}, kHours, {'2', '3'}, 23 * 3600},
        {"hours 25 start over", 0, {}, kHours, {'2', '5'}, 5 * 3600},
        {"days accumulate", 0, {}, kDays, {'1', '2'}, 12 * 86400},
        {"numeric pad", 0, {}, kSeconds, {VK_NUMPAD4, VK_NUMPAD2}, 42},
        {"only the typed part changes",
         86400 + 2 * 3600 + 3 * 60 + 4,
         {},
         kHours,
         {'5'},
         86400 + 5 * 3600 + 184},
        {"moving away ends the typing", 0, {}, kHours, {'1', VK_RIGHT, '2', VK_LEFT, '3'}, 3 * 3600 + 120},
        {"a total above the limit is refused",
         0,
         {kDays, kHours, kMinutes},
         kSeconds,
         {'9', '9', '9'},
         99,
         100},
        // Ten digits: 4294967305 must not wrap round to 9 in 32 bits and slip under the limit.
        {"no 32-bit wrap in an unbounded part",
         0,
         {kDays, kHours, kMinutes},
         kSeconds,
         {'4', '2', '9', '4', '9', '6', '7', '3', '0', '5'},
         429496730},
    };
    for (const Row& row : rows) {
        for (int nKind : {kDays, kHours, kMinutes, kSeconds})
            m_editor.ShowItem(nKind, true);
        // Set before the start value, so that the value and the digits are both handled under this
        // row's own limit.
        m_editor.SetUpperLimit(row.nLimit);
        Start(row.nStart, row.hidden, row.nKind);
        for (UINT nKey : row.keys)
            PressKey(m_editor, nKey);
        EXPECT_EQ(Total(), row.nTotal) << row.name;
    }
}

// Without the continuous option a step changes only the selected part and wraps inside its range:
// one day with hour 0 goes down to one day and 23 hours. With it the step is applied to the whole
// duration, so the same key takes 3600 from 86400 and leaves 23 hours and no day.
TEST_F(DurationWnd, StepsWrapWithinThePartOrCarryWhenContinuous)
{
    struct Row
    {
        const char* name;
        int nStart;
        Kinds hidden;
        int nKind;
        bool bContinuous;
        UINT nKey;
        long long nTotal;
        int nLimit = CVzDurationWnd::kDefaultUpperLimit;
    };
    // The first visible part does not wrap upwards: with the days hidden, 30 hours step to 31. In
    // the last row, one more day would make 172790 + 86400 seconds, above the limit of 172800, so
    // the step is dropped as a whole and not cut down to the limit.
    const Row rows[] = {
        {"down on hour 0 wraps to 23, days kept", 86400, {}, kHours, false, VK_DOWN, 86400 + 23 * 3600},
        {"continuous down on hour 0 borrows a day", 86400, {}, kHours, true, VK_DOWN, 23 * 3600},
        {"continuous down below zero does nothing", 0, {}, kHours, true, VK_DOWN, 0},
        {"up on minute 59 wraps to 0", 59 * 60, {}, kMinutes, false, VK_UP, 0},
        {"continuous up on minute 59 carries", 59 * 60, {}, kMinutes, true, VK_UP, 3600},
        {"down on second 0 wraps to 59", 120, {}, kSeconds, false, VK_DOWN, 179},
        {"down on day 0 stays", 3600, {}, kDays, false, VK_DOWN, 3600},
        {"the first visible part counts on", 30 * 3600, {kDays}, kHours, false, VK_UP, 31 * 3600},
        {"up on the days at the limit does nothing",
         2 * 86400 - 10,
         {},
         kDays,
         false,
         VK_UP,
         2 * 86400 - 10,
         2 * 86400},
    };
    for (const Row& row : rows) {
        for (int nKind : {kDays, kHours, kMinutes, kSeconds})
            m_editor.ShowItem(nKind, true);
        m_editor.SetUpperLimit(row.nLimit);
        // This option chooses between wrapping and carrying. It is written for each row, also when
        // false, so that a continuous row does not affect the one after it.
        m_editor.SetOptionBit7(row.bContinuous);
        Start(row.nStart, row.hidden, row.nKind);
        PressKey(m_editor, row.nKey);
        EXPECT_EQ(Total(), row.nTotal) << row.name;
    }
}

// A change sends two notices with the same old and new value: one with m_bFinal 0 before the value
// is stored and one with m_bFinal 1 after it. A non-zero answer to the first stops the change, and
// then the second is not sent.
TEST_F(DurationWnd, EveryChangeIsAnnouncedAndAVetoKeepsTheValue)
{
    m_editor.SetNotificationCookie(77);
    Start(0);
    m_editor.SetDurationSeconds(65);
    // Fatal, because the references below would index past the end of a shorter list.
    ASSERT_EQ(m_host.m_notices.size(), 2u);
    const CNotice& before = m_host.m_notices[0];
    const CNotice& after = m_host.m_notices[1];
    EXPECT_EQ(before.record.m_bFinal, 0);
    EXPECT_EQ(after.record.m_bFinal, 1);
    for (const CNotice& notice : m_host.m_notices) {
        EXPECT_EQ(notice.lParam, 77);
        EXPECT_EQ(notice.record.m_lCookie, 77);
        EXPECT_EQ(notice.record.m_dblOldValue, 0.0);
        EXPECT_DOUBLE_EQ(notice.record.m_dblNewValue, 65 / 86400.0);
        EXPECT_EQ(notice.record.m_nNewStatus, COleDateTimeSpan::valid);
    }

    m_host.m_notices.clear();
    // From here on the host refuses changes. Typing 9 into the seconds would make 69 seconds, yet
    // the value and the text both stay at 65.
    m_host.m_nChangingAnswer = -1;
    m_editor.SelectItem(m_editor.FindItem(kSeconds));
    PressKey(m_editor, '9');
    EXPECT_EQ(m_host.m_notices.size(), 1u) << "only the about-to-change message";
    EXPECT_EQ(Total(), 65);
    EXPECT_EQ(VisibleText(m_editor), CString(_T("0 Days 00:01:05")));

    m_host.m_notices.clear();
    m_editor.SetDuration(COleDateTimeSpan(-1.0));
    EXPECT_TRUE(m_host.m_notices.empty()) << "a negative span is refused before anyone hears of it";
    EXPECT_EQ(Total(), 65);
}

// Right and Left go round in a circle, so Right on the seconds leads to the days and Left on the
// days leads to the seconds. The period, the comma and the divide key of the numeric pad act like
// Right. With nothing selected, the first Right picks the first part.
TEST_F(DurationWnd, KeysMoveBetweenThePartsAndWrap)
{
    Start(0);
    EXPECT_EQ(m_editor.GetSelectedItem(), nullptr);
    struct Step
    {
        UINT nKey;
        int nSelectedKind;
    };
    const Step steps[] = {
        {VK_RIGHT, kDays},        {VK_RIGHT, kHours},  {VK_END, kSeconds},      {VK_RIGHT, kDays},
        {VK_LEFT, kSeconds},      {VK_HOME, kDays},    {VK_OEM_PERIOD, kHours}, {VK_DIVIDE, kMinutes},
        {VK_OEM_COMMA, kSeconds}, {VK_LEFT, kMinutes},
    };
    // Each step starts from the selection the previous one left, so the order of the table is part
    // of the test.
    for (const Step& step : steps) {
        PressKey(m_editor, step.nKey);
        ASSERT_NE(m_editor.GetSelectedItem(), nullptr) << "key " << step.nKey;
        EXPECT_EQ(m_editor.GetSelectedItem()->m_nKind, step.nSelectedKind) << "key " << step.nKey;
    }

    // A row whose only visible part is the selected one keeps it.
    Start(0, {kDays, kHours, kSeconds}, kMinutes);
    for (UINT nKey : {VK_RIGHT, VK_LEFT, VK_HOME, VK_END})
        EXPECT_EQ(m_editor.GetSelectedItem(), m_editor.FindItem(kMinutes)) << "key " << nKey;
}

// With status 1 the entries have empty rectangles, but the duration and the selected part are
// kept. That is why the wheel and the spin buttons still have something to step: 3600 goes up to
// 7200 and back down.
TEST_F(DurationWnd, AHiddenValueIgnoresNavigationButStillSteps)
{
    Start(3600, {}, kHours);
    m_editor.SetStatus(1);
    EXPECT_TRUE(::IsRectEmpty(&m_editor.FindItem(kHours)->m_rcItem)) << "no part is laid out";
    for (UINT nKey : {VK_HOME, VK_END, VK_LEFT, VK_RIGHT, VK_UP, VK_DOWN})
        PressKey(m_editor, nKey);
    EXPECT_EQ(m_editor.GetSelectedItem(), m_editor.FindItem(kHours));
    EXPECT_EQ(Total(), 3600);
    m_editor.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA), 0);
    EXPECT_EQ(Total(), 7200) << "the wheel still steps";
    Mouse(WM_LBUTTONDOWN, Center(m_editor.GetDownButtonRect()));
    Mouse(WM_LBUTTONUP, Center(m_editor.GetDownButtonRect()));
    EXPECT_EQ(Total(), 3600) << "so does the spin button";
}

// Tries each way of changing the value in turn: digits, arrow keys, paste, wheel, spin button and
// a click on another part. Copying is the one action that still works.
TEST_F(DurationWnd, AReadOnlyEditorOnlyCopies)
{
    Start(86400 + 5 * 60, {}, kMinutes);
    m_editor.SetReadOnly(true);
    // 12 would be a valid number of minutes, so a paste that changes nothing is due to the
    // read-only state and not to the range check.
    ASSERT_TRUE(SetClipboardText(_T("12")));
    PressKeys(m_editor, {'3', VK_UP, VK_DOWN, VK_F4});
    PressKey(m_editor, 'V', true);
    m_editor.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA), 0);
    Mouse(WM_LBUTTONDOWN, Center(m_editor.GetUpButtonRect()));
    Mouse(WM_LBUTTONUP, Center(m_editor.GetUpButtonRect()));
    Mouse(WM_LBUTTONDOWN, Center(m_editor.FindItem(kHours)->m_rcItem));
    EXPECT_EQ(Total(), 86400 + 5 * 60);
    EXPECT_EQ(m_editor.GetSelectedItem(), m_editor.FindItem(kMinutes)) << "the mouse does not select";
    // The total alone could hide steps that cancel out, such as Up followed by Down. An empty list
    // shows that no change was even attempted.
    EXPECT_TRUE(m_host.m_notices.empty());
    PressKey(m_editor, 'C', true);
    EXPECT_EQ(GetClipboardText(), CString(_T("05")));
}

// Pasting is stricter than typing. 75 in the minutes is refused as a whole, whereas the typed
// digits 7 and 5 would leave 5. Leading blanks are skipped and text after the number is ignored,
// so "12abc" gives 12.
TEST_F(DurationWnd, PasteTakesTheLeadingNumberWhenThePartCanShowIt)
{
    struct Row
    {
        const char* name;
        const TCHAR* pszClipboard;
        int nKind;
        bool bShiftInsert;
        long long nTotal;
    };
    // Hours and minutes are both non-zero, so a paste that disturbs the part next to the selected
    // one changes the total.
    constexpr int kStart = 2 * 3600 + 3 * 60;
    const Row rows[] = {
        {"12abc into the hours", _T("12abc"), kHours, false, 12 * 3600 + 3 * 60},
        {"shift+insert", _T(" 7"), kMinutes, true, 2 * 3600 + 7 * 60},
        {"0 does nothing", _T("0"), kHours, false, kStart},
        {"a negative number does nothing", _T("-3"), kHours, false, kStart},
        {"beyond the part's range does nothing", _T("75"), kMinutes, false, kStart},
        {"no number does nothing", _T("abc"), kDays, false, kStart},
        {"days have no upper bound", _T("40"), kDays, false, 40 * 86400 + kStart},
    };
    for (const Row& row : rows) {
        Start(kStart, {}, row.nKind);
        ASSERT_TRUE(SetClipboardText(row.pszClipboard));
        if (row.bShiftInsert)
            PressKey(m_editor, VK_INSERT, false, true);
        else
            PressKey(m_editor, 'V', true);
        EXPECT_EQ(Total(), row.nTotal) << row.name;
    }
    Start(kStart, {}, kMinutes);
    PressKey(m_editor, VK_INSERT, true);
    EXPECT_EQ(GetClipboardText(), CString(_T("03"))) << "ctrl+insert copies the part as shown";
    // Without a selected part there is nothing to copy: what the user copied before stays.
    m_editor.SelectItem(nullptr);
    ASSERT_TRUE(SetClipboardText(_T("kept")));
    PressKey(m_editor, 'C', true);
    EXPECT_EQ(GetClipboardText(), CString(_T("kept")));
}

// The press takes the first step itself and captures the mouse. After that, the first-delay timer
// and each repeat timer message add one step in the same direction, until the release or a cancel
// ends the repetition.
TEST_F(DurationWnd, HoldingASpinButtonStepsAtOnceThenAfterTheDelayThenAtThePeriod)
{
    Start(0, {}, kSeconds);
    const POINT ptUp = Center(m_editor.GetUpButtonRect());
    Mouse(WM_LBUTTONDOWN, ptUp);
    EXPECT_EQ(Total(), 1) << "one step at once";
    EXPECT_EQ(m_editor.GetHotState(), CVzDurationWnd::kHotUpPressed);
    EXPECT_EQ(m_editor.GetAutoRepeatDirection(), 1);
    EXPECT_EQ(::GetCapture(), m_editor.m_hWnd);
    // The timers' own clock is the system's; their messages are delivered here directly.
    m_editor.SendMessage(WM_TIMER, CVzDurationWnd::kTimerFirstDelay, 0);
    EXPECT_EQ(Total(), 2);
    for (int i = 0; i < 3; ++i)
        m_editor.SendMessage(WM_TIMER, CVzDurationWnd::kTimerRepeat, 0);
    EXPECT_EQ(Total(), 5);
    Mouse(WM_LBUTTONUP, ptUp);
    EXPECT_EQ(m_editor.GetHotState(), CVzDurationWnd::kHotNone);
    EXPECT_EQ(m_editor.GetAutoRepeatDirection(), 0);
    EXPECT_NE(::GetCapture(), m_editor.m_hWnd);
    // Stopping a timer does not remove a WM_TIMER that is already in the queue, so such a message
    // can still arrive after the release and must be ignored.
    m_editor.SendMessage(WM_TIMER, CVzDurationWnd::kTimerRepeat, 0);
    EXPECT_EQ(Total(), 5) << "a late tick after the release steps nothing";

    // The down button, cancelled while held.
    Mouse(WM_LBUTTONDOWN, Center(m_editor.GetDownButtonRect()));
    EXPECT_EQ(Total(), 4);
    EXPECT_EQ(m_editor.GetHotState(), CVzDurationWnd::kHotDownPressed);
    // The system can end a press without any button-up message, for example when a dialog opens.
    // The state, the direction and the capture must be reset here too, or the editor would go on
    // stepping.
    m_editor.SendMessage(WM_CANCELMODE);
    EXPECT_EQ(m_editor.GetHotState(), CVzDurationWnd::kHotNone);
    EXPECT_EQ(m_editor.GetAutoRepeatDirection(), 0);
    EXPECT_NE(::GetCapture(), m_editor.m_hWnd);

    // A click on a part selects it, a click on a label its part.
    Mouse(WM_LBUTTONDOWN, Center(m_editor.FindItem(kDays)->m_rcItem));
    Mouse(WM_LBUTTONUP, Center(m_editor.FindItem(kDays)->m_rcItem));
    EXPECT_EQ(m_editor.GetSelectedItem(), m_editor.FindItem(kDays));
    // Entry 5 is the separator between minutes and seconds. A label belongs to the part before it,
    // so clicking it selects the minutes.
    const RECT rcMinutesLabel = m_editor.GetItemAt(5)->m_rcItem;
    ASSERT_TRUE(m_editor.GetItemAt(5)->IsLabel());
    Mouse(WM_LBUTTONDOWN, Center(rcMinutesLabel));
    EXPECT_EQ(m_editor.GetSelectedItem(), m_editor.FindItem(kMinutes));
    EXPECT_EQ(::GetFocus(), m_editor.m_hWnd) << "a tab-stop editor takes the focus";
}

TEST_F(DurationWnd, HoverFollowsTheMouseOverTheButtonsAndParts)
{
    Start(0, {}, kSeconds);
    ASSERT_TRUE(WindowTest::Activate(m_host.m_hWnd))
        << "the editor's host did not become the foreground window";
    struct Step
    {
        const char* name;
        POINT point;
        int nState;
        bool bCaptured;
    };
    // The order matters. The strip between the buttons and the parts has no state of its own, so
    // its row expects the down button only because the row before it went there. The capture is
    // held while the mouse is inside, and going outside releases it.
    const Step steps[] = {
        {"over the up button", Center(m_editor.GetUpButtonRect()), CVzDurationWnd::kHotUp, true},
        {"over the down button", Center(m_editor.GetDownButtonRect()), CVzDurationWnd::kHotDown, true},
        {"the strip keeps the state",
         {m_editor.GetButtonStripRect().left, 12},
         CVzDurationWnd::kHotDown,
         true},
        {"over the parts", Center(m_editor.FindItem(kHours)->m_rcItem), CVzDurationWnd::kHotParts, true},
        {"outside", {-5, -5}, CVzDurationWnd::kHotNone, false},
    };
    for (const Step& step : steps) {
        Mouse(WM_MOUSEMOVE, step.point);
        EXPECT_EQ(m_editor.GetHotState(), step.nState) << step.name;
        EXPECT_EQ(::GetCapture() == m_editor.m_hWnd, step.bCaptured) << step.name;
        EXPECT_EQ((m_editor.GetOptions() & CVzDurationWnd::kOptMouseInside) != 0, step.nState != 0)
            << step.name;
    }
    // A pressed button keeps its state while the mouse wanders.
    Mouse(WM_LBUTTONDOWN, Center(m_editor.GetUpButtonRect()));
    Mouse(WM_MOUSEMOVE, Center(m_editor.FindItem(kHours)->m_rcItem));
    EXPECT_EQ(m_editor.GetHotState(), CVzDurationWnd::kHotUpPressed);
    // Releasing over a part clears the state altogether; the parts state would come only with the
    // next mouse move.
    Mouse(WM_LBUTTONUP, Center(m_editor.FindItem(kHours)->m_rcItem));
    EXPECT_EQ(m_editor.GetHotState(), CVzDurationWnd::kHotNone);
}

// Enter looks for a default push button in the host and sends its id, falling back to IDOK if
// there is none. Escape sends IDCANCEL even though the host has no such button. The host records
// these as commands without a sender window.
TEST_F(DurationWnd, EnterAndEscapePressTheDialogsButtonsAndTabMovesOn)
{
    CWnd button;
    button.Create(_T("BUTTON"), _T("OK"), WS_CHILD | WS_VISIBLE | BS_DEFPUSHBUTTON, CRect(250, 10, 320, 34),
                  &m_host, 42);
    PressKey(m_editor, VK_RETURN);
    PressKey(m_editor, VK_ESCAPE);
    // The queue is emptied before the list is read, so a posted command is counted as well.
    WindowTest::PumpUntilIdle();
    EXPECT_EQ(m_host.m_commands, (std::vector<UINT>{42, IDCANCEL}));

    // A disabled default button is not pressed.
    m_host.m_commands.clear();
    button.EnableWindow(FALSE);
    PressKey(m_editor, VK_RETURN);
    WindowTest::PumpUntilIdle();
    EXPECT_TRUE(m_host.m_commands.empty());
    button.DestroyWindow();

    // A default button without an id ends the search: OK is not pressed in its stead.
    CWnd okButton, idlessDefault;
    // This button is present and enabled, so the empty list below can only come from the default
    // button that has no id.
    okButton.Create(_T("BUTTON"), _T("OK"), WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, CRect(250, 10, 320, 34),
                    &m_host, IDOK);
    idlessDefault.Create(_T("BUTTON"), _T("Go"), WS_CHILD | WS_VISIBLE | BS_DEFPUSHBUTTON,
                         CRect(250, 40, 320, 64), &m_host, 0);
    PressKey(m_editor, VK_RETURN);
    WindowTest::PumpUntilIdle();
    EXPECT_TRUE(m_host.m_commands.empty());
    idlessDefault.DestroyWindow();
    PressKey(m_editor, VK_RETURN);
    WindowTest::PumpUntilIdle();
    EXPECT_EQ(m_host.m_commands, std::vector<UINT>{IDOK}) << "without a default button OK is pressed";
    okButton.DestroyWindow();
}

TEST_F(DurationWnd, TheSpinButtonsLookDisabledWithoutASelectedPart)
{
    Start(60);
    // Reads the pixels of the up button alone. Selecting a part also changes how the parts are
    // drawn, so comparing the whole window would show a difference even if the buttons looked the
    // same.
    auto buttonPixels = [this] {
        WindowTest::CCapture capture;
        EXPECT_TRUE(WindowTest::CaptureWindow(m_editor.m_hWnd, capture, TRUE));
        std::vector<COLORREF> pixels;
        const RECT& rcUp = m_editor.GetUpButtonRect();
        for (int y = rcUp.top; y < rcUp.bottom; ++y)
            for (int x = rcUp.left; x < rcUp.right; ++x)
                pixels.push_back(capture.Pixel(x, y));
        return pixels;
    };
    const std::vector<COLORREF> unselected = buttonPixels();
    m_editor.SelectItem(m_editor.FindItem(kMinutes));
    EXPECT_NE(buttonPixels(), unselected);
    m_editor.SetReadOnly(true);
    EXPECT_EQ(buttonPixels(), unselected) << "read-only looks disabled too";
}

// Does not use the fixture, because here the window exists before the editor object is attached to
// it. The window class must be registered first, or CreateWindowEx fails. The attached editor has
// its entries and layout like a created one, but kOptCreated stays clear.
TEST(DurationWndAttach, ASubclassedControlIsInitialisedAsACreatedOne)
{
    CScopedLocale locale;
    CHostWnd host;
    ASSERT_TRUE(CVzDurationWnd::RegisterWindowClass());
    const HWND hControl =
        ::CreateWindowEx(0, CVzDurationWnd::kWindowClassName, nullptr, WS_CHILD | WS_VISIBLE, 10, 10, 200, 24,
                         host.m_hWnd, nullptr, AfxGetInstanceHandle(), nullptr);
    ASSERT_NE(hControl, nullptr);
    CVzDurationWnd editor;
    ASSERT_TRUE(editor.SubclassWindow(hControl));
    EXPECT_EQ(editor.GetItemCount(), 7);
    EXPECT_TRUE(editor.GetOptions() & CVzDurationWnd::kOptInitialized);
    EXPECT_FALSE(editor.GetOptions() & CVzDurationWnd::kOptCreated);
    EXPECT_FALSE(::IsRectEmpty(&editor.FindItem(kSeconds)->m_rcItem)) << "laid out";
    // These flags make a dialog pass arrows, characters and keys such as Enter to the editor
    // instead of handling them itself.
    EXPECT_EQ(editor.SendMessage(WM_GETDLGCODE),
              LRESULT(DLGC_WANTARROWS | DLGC_WANTALLKEYS | DLGC_WANTCHARS));
    editor.DestroyWindow();
}

TEST_F(DurationWnd, PicturesInTwoThemes)
{
    struct Theme
    {
        const char* name;
        // A plain function pointer, so each lambda must return exactly the base pointer type;
        // hence the casts in the table.
        CVzPaintManager* (*make)();
    };
    const Theme themes[] = {
        {"duration_xp", [] { return static_cast<CVzPaintManager*>(new CVzPaintManagerXP); }},
        {"duration_office2007",
         [] { return static_cast<CVzPaintManager*>(new CVzPaintManagerOffice2007_R2_LunaBlue); }},
    };
    Start(3 * 86400 + 4 * 3600 + 5 * 60 + 6);
    m_editor.SetFocus();
    m_editor.SelectItem(m_editor.FindItem(kHours));
    for (const Theme& theme : themes) {
        g_PaintManagerHolder.SetGlobalTheme(theme.make());
        // Lets the repaint caused by the theme change finish before the picture is taken.
        WindowTest::PumpUntilIdle();
        EXPECT_TRUE(WritePicture(m_editor, theme.name)) << theme.name;
        // The selected part is drawn in the highlight colour.
        WindowTest::CCapture capture;
        ASSERT_TRUE(WindowTest::CaptureWindow(m_editor.m_hWnd, capture, TRUE));
        const POINT ptHours = Center(m_editor.FindItem(kHours)->m_rcItem);
        const RECT& rcHours = m_editor.FindItem(kHours)->m_rcItem;
        // Sampled at the left edge of the part, since a pixel in the middle could belong to a
        // digit.
        EXPECT_EQ(capture.Pixel(rcHours.left, ptHours.y),
                  g_PaintManagerHolder.GetPaintManager()->ColorByIndex(COLOR_HIGHLIGHT))
            << theme.name;
    }
    // The theme is global to the process, so the tests that follow would otherwise run in the last
    // one set here.
    g_PaintManagerHolder.SetGlobalTheme(new CVzPaintManagerXP);
}

// A theme that records the windows that end a paint session with it.
class CPaintSessionTheme : public CVzPaintManagerXP
{
public:
    // Keeps a reference, not a copy, so the vector must outlive the theme.
    explicit CPaintSessionTheme(std::vector<CWnd*>& windows) : m_windows(windows) {}
    void OnPaintSessionComplete(CWnd* pWnd, LPARAM lParam) override { m_windows.push_back(pWnd); }

private:
    std::vector<CWnd*>& m_windows;
};

TEST_F(DurationWnd, EveryPaintEndsWithTheThemesSessionHook)
{
    std::vector<CWnd*> windows;
    g_PaintManagerHolder.SetGlobalTheme(new CPaintSessionTheme(windows));
    WindowTest::PumpUntilIdle();
    // Installing the theme can itself cause painting. Those entries are dropped so that the count
    // covers just the one repaint forced below.
    windows.clear();
    m_editor.Invalidate();
    m_editor.UpdateWindow();
    ASSERT_EQ(1u, windows.size());
    EXPECT_EQ(&m_editor, windows[0]);
    g_PaintManagerHolder.SetGlobalTheme(new CVzPaintManagerXP);
}

} // namespace

namespace {

// A theme that records which spin button it painted, in order.
class CSpinOrderSpy : public CVzPaintManagerXP
{
public:
    bool PaintDurationSpinButton(CDC& dc, const RECT& rect, bool bUp, bool bEnabled, bool bPressed, bool bHot,
                                 CObject* pSource, LPARAM lParam) override
    {
        // Noted before drawing, so the string lists the buttons from the bottom one to the top
        // one.
        m_order += bUp ? "up " : "down ";
        return CVzPaintManagerXP::PaintDurationSpinButton(dc, rect, bUp, bEnabled, bPressed, bHot, pSource,
                                                          lParam);
    }
    std::string m_order;
};

// What is painted later covers what was painted before. The hot button therefore comes last, and
// with none hot the order is up, then down.
TEST_F(DurationWnd, TheActiveSpinButtonIsPaintedLastWhereTheTwoOverlap)
{
    auto* pSpy = new CSpinOrderSpy;
    g_PaintManagerHolder.SetGlobalTheme(pSpy);
    struct CDefaultThemeAfter
    {
        // Runs on each way out of the test, including a failed ASSERT, so the spy does not stay
        // installed for later tests.
        ~CDefaultThemeAfter() { g_PaintManagerHolder.SetGlobalTheme(nullptr); }
    } defaultThemeAfter;
    Start(0, {}, kSeconds);
    ASSERT_TRUE(WindowTest::Activate(m_host.m_hWnd))
        << "the editor's host did not become the foreground window";
    const struct
    {
        const char* name;
        POINT point;
        const char* order;
    } rows[] = {
        {"up hot", Center(m_editor.GetUpButtonRect()), "down up "},
        {"down hot", Center(m_editor.GetDownButtonRect()), "up down "},
        {"none hot", {-5, -5}, "up down "},
    };
    for (const auto& row : rows) {
        Mouse(WM_MOUSEMOVE, row.point);
        CRect rcClient;
        m_editor.GetClientRect(&rcClient);
        CClientDC dcScreen(&m_editor);
        CDC dc;
        dc.CreateCompatibleDC(&dcScreen);
        CBitmap bitmap;
        // Made from the window's DC and not from the memory DC, which starts with a monochrome
        // bitmap and would yield another one.
        bitmap.CreateCompatibleBitmap(&dcScreen, rcClient.Width(), rcClient.Height());
        CBitmap* pOld = dc.SelectObject(&bitmap);
        // Cleared right before the direct call, so painting triggered by the mouse move is not
        // counted.
        pSpy->m_order.clear();
        m_editor.Paint(dc, rcClient);
        // The bitmap is destroyed before the DC, as it was declared later, and must not be
        // selected in it at that moment.
        dc.SelectObject(pOld);
        EXPECT_EQ(pSpy->m_order, row.order) << row.name;
    }
}

} // namespace
