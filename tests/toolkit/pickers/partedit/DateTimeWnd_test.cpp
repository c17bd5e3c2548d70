// The date-time editor: the locale's row, modes, typed digits with the two-digit year, steps, Home and
// End, the designator keys, paste, the range with its clamping, the no-value marks, the drop-down
// calendar and a picture in two themes.
#include <gtest/gtest.h>

#include "tests/toolkit/pickers/partedit/PartEditTestHost.h"
#include "toolkit/pickers/partedit/VzDateTimeWnd.h"
#include "toolkit/paint/VzPaintManagerAutoPtr.h"
#include "toolkit/paint/themes/office2007/VzPaintManagerOffice2007_R2.h"
#include "toolkit/paint/themes/VzPaintManagerXP.h"
#include "toolkit/pickers/calendar/VzPopupDatePickerMenuWnd.h"
#include "tests/support/WindowTestHarness.h"

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace PartEditTest;
using Keys = std::vector<UINT>;

constexpr RECT kEditorRect = {10, 10, 250, 34};
constexpr int kYear = CVzDateTimeWnd::kKindYear, kMonth = CVzDateTimeWnd::kKindMonth,
              kDay = CVzDateTimeWnd::kKindDay, kHour = CVzDateTimeWnd::kKindHour,
              kMinute = CVzDateTimeWnd::kKindMinute, kSecond = CVzDateTimeWnd::kKindSecond,
              kDesignator = CVzDateTimeWnd::kKindDesignator;

// Comparing whole calendar fields avoids comparing the floating-point day count inside
// COleDateTime, where a rounding difference would fail a test although the shown time is the same.
struct Stamp
{
    int y, mo, d, h, mi, s;
    bool operator==(const Stamp&) const = default;
};

// The test framework finds this operator by itself and uses it to print both values when a
// comparison fails.
std::ostream& operator<<(std::ostream& out, const Stamp& t)
{
    return out << t.y << '-' << t.mo << '-' << t.d << ' ' << t.h << ':' << t.mi << ':' << t.s;
}

Stamp StampOf(const COleDateTime& dt)
{
    return {dt.GetYear(), dt.GetMonth(), dt.GetDay(), dt.GetHour(), dt.GetMinute(), dt.GetSecond()};
}

// One editor on its own host under its own locale: the row is built from the locale at creation.
struct Editor
{
    // The format flags are set before the editor is created, because the row of parts is built at
    // that moment. The host is told beforehand to record the changing notification, so the tests
    // can read it from m_notices.
    explicit Editor(const CScopedLocale::Items& locale = {}, int nFormat = CVzDateTimeWnd::kFormat24Hour)
        : m_locale(locale)
    {
        m_host.m_recordedMessages.push_back(CVzDateTimeWnd::g_nMsgChangingNotification);
        m_editor.SetFormatFlags(nFormat);
        CreateEditor(m_editor, m_host, kEditorRect);
    }
    // Sets the value first, then selects the part, and clears the notices last, so a test sees
    // only what its own steps cause. The kind 0 means that no part is selected.
    void Start(const Stamp& t, int nSelectedKind = 0)
    {
        m_editor.SetDateTimeParts(t.y, t.mo, t.d, t.h, t.mi, t.s);
        if (nSelectedKind)
            m_editor.SelectItem(m_editor.FindItem(nSelectedKind));
        m_host.m_notices.clear();
    }
    Stamp Value() const { return StampOf(m_editor.GetDateTime()); }

    // The order of these members matters: the locale is in force before the host and the editor
    // exist, and it is restored only after both are destroyed.
    CScopedLocale m_locale;
    CHostWnd m_host;
    CVzDateTimeWnd m_editor;
};

TEST(DateTimeWnd, AFreshEditorShowsNoPartsUntilAValueIsSet)
{
    Editor e;
    EXPECT_EQ(e.m_editor.GetStatus(), COleDateTime::null);
    EXPECT_TRUE(e.m_editor.HasDropDownButton());
    // With a null value the entries still exist but have empty rectangles, so code that hit-tests
    // or paints them must cope with parts that take no room.
    for (INT_PTR i = 0; i < e.m_editor.GetItemCount(); ++i)
        EXPECT_TRUE(::IsRectEmpty(&e.m_editor.GetItemAt(i)->m_rcItem)) << "entry " << i;
    e.Start({2024, 12, 31, 13, 5, 9});
    EXPECT_EQ(e.m_editor.GetStatus(), COleDateTime::valid);
    EXPECT_FALSE(::IsRectEmpty(&e.m_editor.FindItem(kYear)->m_rcItem));
    EXPECT_FALSE(::IsRectEmpty(&e.m_editor.GetDropDownButtonRect()));
    EXPECT_LE(e.m_editor.GetUpButtonRect().right, e.m_editor.GetDropDownButtonRect().left)
        << "the spin buttons stand left of the drop-down button";
}

TEST(DateTimeWnd, TheRowFollowsTheLocalesOrderSeparatorsAndFormats)
{
    struct Row
    {
        const char* name;
        CScopedLocale::Items locale;
        int nFormat;
        Stamp t;
        const TCHAR* pszShown;
    };
    // An empty locale list gives month first, slashes, leading zeros and a four-digit year; the
    // other rows name only what differs from that. In 12-hour format hour 13 shows as 01 PM and
    // hour 0 as 12 AM, so neither 00 nor 13 may appear.
    const Row rows[] = {
        {"day first with dots",
         {{LOCALE_IDATE, _T("1")}, {LOCALE_SDATE, _T(".")}},
         CVzDateTimeWnd::kFormat24Hour,
         {2024, 12, 31, 13, 5, 9},
         _T("31.12.2024 13:05:09")},
        {"year first",
         {{LOCALE_IDATE, _T("2")}, {LOCALE_SDATE, _T("-")}},
         CVzDateTimeWnd::kFormat24Hour,
         {2024, 12, 31, 13, 5, 9},
         _T("2024-12-31 13:05:09")},
        {"month first",
         {},
         CVzDateTimeWnd::kFormat24Hour,
         {2024, 12, 31, 13, 5, 9},
         _T("12/31/2024 13:05:09")},
        {"12-hour, designator after",
         {},
         CVzDateTimeWnd::kFormat12Hour,
         {2024, 12, 31, 13, 5, 9},
         _T("12/31/2024 01:05:09 PM")},
        {"12-hour, designator before",
         {{LOCALE_ITIMEMARKPOSN, _T("1")}},
         CVzDateTimeWnd::kFormat12Hour,
         {2024, 12, 31, 0, 5, 9},
         _T("12/31/2024 AM 12:05:09")},
        {"the locale's 12-hour choice",
         {{LOCALE_ITIME, _T("0")}},
         CVzDateTimeWnd::kFormatLocale,
         {2024, 12, 31, 12, 0, 0},
         _T("12/31/2024 12:00:00 PM")},
        {"two century digits",
         {{LOCALE_ICENTURY, _T("0")}},
         CVzDateTimeWnd::kFormat24Hour,
         {2024, 12, 31, 13, 5, 9},
         _T("12/31/24 13:05:09")},
        {"no leading zeros",
         {{LOCALE_IMONLZERO, _T("0")}, {LOCALE_IDAYLZERO, _T("0")}, {LOCALE_ITLZERO, _T("0")}},
         CVzDateTimeWnd::kFormat24Hour,
         {2024, 3, 5, 7, 5, 9},
         _T("3/5/2024 7:05:09")},
    };
    for (const Row& row : rows) {
        Editor e(row.locale, row.nFormat);
        e.Start(row.t);
        EXPECT_EQ(VisibleText(e.m_editor), CString(row.pszShown)) << row.name;
    }
}

TEST(DateTimeWnd, ModesShowTheDateOrTheTimeAndNoSeparatorDangles)
{
    Editor e;
    e.Start({2024, 12, 31, 13, 5, 9});
    e.m_editor.SetMode(CVzDateTimeWnd::kModeDateOnly);
    EXPECT_EQ(VisibleText(e.m_editor), CString(_T("12/31/2024")));
    // The blank between date and time belongs to the row and stays in front of the hour. Once the
    // hour is hidden, the minute comes first and both that blank and the colon go.
    e.m_editor.SetMode(CVzDateTimeWnd::kModeTimeOnly);
    EXPECT_EQ(VisibleText(e.m_editor), CString(_T(" 13:05:09")));
    e.m_editor.ShowItem(kHour, false);
    EXPECT_EQ(VisibleText(e.m_editor), CString(_T("05:09"))) << "the new first part's leading separator goes";
    // Setting the mode brings back the hour that was hidden just above, so the full time shows
    // again. Hiding the month then takes its slash with it.
    e.m_editor.SetMode(CVzDateTimeWnd::kModeDateTime);
    e.m_editor.ShowItem(kMonth, false);
    EXPECT_EQ(VisibleText(e.m_editor), CString(_T("31/2024 13:05:09")));
}

TEST(DateTimeWnd, TypedDigitsBuildThePartAndTheYearCompletesWhenLeft)
{
    struct Row
    {
        const char* name;
        Stamp start;
        int nKind;
        // These are virtual key codes. For the digits of the main keyboard they equal the
        // characters '0' to '9', while the numeric pad has codes of its own.
        Keys keys;
        Stamp expected;
        // The default lets most rows leave the format out; only rows that need the 12-hour clock
        // name it.
        int nFormat = CVzDateTimeWnd::kFormat24Hour;
    };
    // A digit is appended to what was typed, and if the result exceeds the part's maximum, typing
    // starts over with that digit alone: 2 then 9 in February 2023 would be 29 of 28 days, so the
    // day becomes 9. The year waits while it has one or two digits, because 19 is below the lowest
    // year 100; 199 is taken at once. Leaving the part completes two digits to a full year. A
    // shorter month cuts the day, so 29 February 2024 becomes 28 February in 1995.
    const Row rows[] = {
        {"day 2 then 9 in February 2023", {2023, 2, 10, 0, 0, 0}, kDay, {'2'}, {2023, 2, 2, 0, 0, 0}},
        {"29 is beyond February 2023: 9", {2023, 2, 10, 0, 0, 0}, kDay, {'2', '9'}, {2023, 2, 9, 0, 0, 0}},
        {"95 and leaving: 1995", {2024, 6, 15, 8, 0, 0}, kYear, {'9', '5', VK_RIGHT}, {1995, 6, 15, 8, 0, 0}},
        {"25 and leaving: 2025", {2024, 6, 15, 8, 0, 0}, kYear, {'2', '5', VK_RIGHT}, {2025, 6, 15, 8, 0, 0}},
        {"two digits alone change nothing yet",
         {2024, 6, 15, 8, 0, 0},
         kYear,
         {'1', '9'},
         {2024, 6, 15, 8, 0, 0}},
        {"the third digit sets 199", {2024, 6, 15, 8, 0, 0}, kYear, {'1', '9', '9'}, {199, 6, 15, 8, 0, 0}},
        {"the fourth sets 1995", {2024, 6, 15, 8, 0, 0}, kYear, {'1', '9', '9', '5'}, {1995, 6, 15, 8, 0, 0}},
        {"a two-digit year into 29 February keeps the year",
         {2024, 2, 29, 8, 0, 0},
         kYear,
         {'9', '5', VK_RIGHT},
         {1995, 2, 28, 8, 0, 0}},
        {"month 12", {2024, 1, 31, 0, 0, 0}, kMonth, {'1', '2'}, {2024, 12, 31, 0, 0, 0}},
        {"month 13 starts over at 3, the day cut",
         {2024, 1, 31, 0, 0, 0},
         kMonth,
         {'1', '3'},
         {2024, 3, 31, 0, 0, 0}},
        {"month 2 cuts the day", {2023, 1, 31, 0, 0, 0}, kMonth, {'2'}, {2023, 2, 28, 0, 0, 0}},
        {"hour 15", {2024, 1, 1, 0, 0, 0}, kHour, {'1', '5'}, {2024, 1, 1, 15, 0, 0}},
        {"afternoon stays afternoon in 12-hour format",
         {2024, 1, 1, 14, 0, 0},
         kHour,
         {'3'},
         {2024, 1, 1, 15, 0, 0},
         CVzDateTimeWnd::kFormat12Hour},
        {"minute 75 starts over at 5", {2024, 1, 1, 0, 0, 0}, kMinute, {'7', '5'}, {2024, 1, 1, 0, 5, 0}},
        {"seconds on the numeric pad",
         {2024, 1, 1, 0, 0, 0},
         kSecond,
         {VK_NUMPAD4, VK_NUMPAD2},
         {2024, 1, 1, 0, 0, 42}},
    };
    for (const Row& row : rows) {
        // Each row gets a fresh editor, so digits typed for one row cannot run on into the next.
        Editor e({}, row.nFormat);
        e.Start(row.start, row.nKind);
        for (UINT nKey : row.keys)
            PressKey(e.m_editor, nKey);
        EXPECT_EQ(e.Value(), row.expected) << row.name;
    }

    // The year completes when the focus leaves too, and the typed part survives the focus change.
    Editor e;
    e.Start({2024, 6, 15, 8, 0, 0}, kYear);
    // The editor must hold the focus first; otherwise moving it to the host would not be a loss of
    // focus for the editor.
    e.m_editor.SetFocus();
    PressKeys(e.m_editor, {'9', '5'});
    e.m_host.SetFocus();
    // The value is read while the year is still the typing part, so the completion to 1995 comes
    // from the focus change alone and not from a move to another part.
    EXPECT_EQ(e.Value(), (Stamp{1995, 6, 15, 8, 0, 0}));
    EXPECT_EQ(e.m_editor.GetTypingItem(), e.m_editor.FindItem(kYear));
}

TEST(DateTimeWnd, StepsWrapThePartOrCarryWhenContinuous)
{
    struct Row
    {
        const char* name;
        Stamp start;
        int nKind;
        bool bContinuous;
        UINT nKey;
        Stamp expected;
        int nFormat = CVzDateTimeWnd::kFormat24Hour;
    };
    // Without carrying, a part wraps inside its own limits and leaves the larger parts alone: hour
    // 23 goes to 0 on the same day. With carrying, 23:00 on 31 December 2024 becomes midnight on 1
    // January 2025. A month step keeps the day where it can and cuts it otherwise, so 31 January
    // goes to 28 or 29 February. The year wraps from 9999 to 100, and the designator moves the
    // hour by 12, from 9 to 21.
    const Row rows[] = {
        {"month up from 31 January", {2023, 1, 31, 0, 0, 0}, kMonth, false, VK_UP, {2023, 2, 28, 0, 0, 0}},
        {"in a leap year", {2024, 1, 31, 0, 0, 0}, kMonth, false, VK_UP, {2024, 2, 29, 0, 0, 0}},
        {"month down from January", {2024, 1, 15, 0, 0, 0}, kMonth, false, VK_DOWN, {2024, 12, 15, 0, 0, 0}},
        {"continuous: the year before",
         {2024, 1, 15, 0, 0, 0},
         kMonth,
         true,
         VK_DOWN,
         {2023, 12, 15, 0, 0, 0}},
        {"day up from the 31st", {2024, 1, 31, 0, 0, 0}, kDay, false, VK_UP, {2024, 1, 1, 0, 0, 0}},
        {"continuous: 1 February", {2024, 1, 31, 0, 0, 0}, kDay, true, VK_UP, {2024, 2, 1, 0, 0, 0}},
        {"hour up from 23", {2024, 1, 31, 23, 0, 0}, kHour, false, VK_UP, {2024, 1, 31, 0, 0, 0}},
        {"continuous: the next day", {2024, 12, 31, 23, 0, 0}, kHour, true, VK_UP, {2025, 1, 1, 0, 0, 0}},
        {"continuous minute down from 0",
         {2024, 1, 1, 10, 0, 30},
         kMinute,
         true,
         VK_DOWN,
         {2024, 1, 1, 9, 59, 30}},
        {"second up from 59", {2024, 1, 1, 10, 0, 59}, kSecond, false, VK_UP, {2024, 1, 1, 10, 0, 0}},
        {"year up from 9999", {9999, 3, 1, 0, 0, 0}, kYear, false, VK_UP, {100, 3, 1, 0, 0, 0}},
        {"designator",
         {2024, 1, 1, 9, 0, 0},
         kDesignator,
         false,
         VK_UP,
         {2024, 1, 1, 21, 0, 0},
         CVzDateTimeWnd::kFormat12Hour},
    };
    for (const Row& row : rows) {
        Editor e({}, row.nFormat);
        // This bit decides between wrapping and carrying, and it is set for every row, so no row
        // depends on the editor's default.
        e.m_editor.SetOptionBit7(row.bContinuous);
        e.Start(row.start, row.nKind);
        PressKey(e.m_editor, row.nKey);
        EXPECT_EQ(e.Value(), row.expected) << row.name;
    }
}

TEST(DateTimeWnd, HomeEndAndTheDesignatorKeys)
{
    struct Row
    {
        const char* name;
        Stamp start;
        int nKind;
        UINT nKey;
        Stamp expected;
        int nFormat = CVzDateTimeWnd::kFormat24Hour;
        // Only the rows about lower-case designators need a locale of their own.
        CScopedLocale::Items locale = {};
    };
    // Home and End go to the limits that hold for the current date: End on the day gives 28 in
    // February 2023, and End on the year turns 29 February 2024 into 28 February because 9999 is
    // no leap year. The designator keys work from the hour or the minute too and shift by 12
    // hours, 15 to 3 and 9 to 21. The key code of P is the capital letter, so finding it in "pm"
    // needs a comparison that ignores case.
    const Row rows[] = {
        {"end on the year", {2024, 2, 29, 0, 0, 0}, kYear, VK_END, {9999, 2, 28, 0, 0, 0}},
        {"home on the year", {2024, 5, 5, 0, 0, 0}, kYear, VK_HOME, {100, 5, 5, 0, 0, 0}},
        {"end on the day", {2023, 2, 3, 0, 0, 0}, kDay, VK_END, {2023, 2, 28, 0, 0, 0}},
        {"end on the hour", {2023, 2, 3, 5, 0, 0}, kHour, VK_END, {2023, 2, 3, 23, 0, 0}},
        {"home on the second", {2023, 2, 3, 5, 6, 7}, kSecond, VK_HOME, {2023, 2, 3, 5, 6, 0}},
        {"AM key at 12:30 leaves it",
         {2024, 1, 1, 12, 30, 0},
         kHour,
         'A',
         {2024, 1, 1, 12, 30, 0},
         CVzDateTimeWnd::kFormat12Hour},
        {"AM key in the afternoon",
         {2024, 1, 1, 15, 0, 0},
         kHour,
         'A',
         {2024, 1, 1, 3, 0, 0},
         CVzDateTimeWnd::kFormat12Hour},
        {"PM key in the morning",
         {2024, 1, 1, 9, 0, 0},
         kMinute,
         'P',
         {2024, 1, 1, 21, 0, 0},
         CVzDateTimeWnd::kFormat12Hour},
        {"no designator keys in 24-hour format", {2024, 1, 1, 9, 0, 0}, kMinute, 'P', {2024, 1, 1, 9, 0, 0}},
        // A lower-case "am" starts with 0x61, the numeric pad's 1: that key still types a digit.
        {"numeric pad 1 with lower-case designators",
         {2024, 1, 1, 9, 0, 0},
         kMinute,
         VK_NUMPAD1,
         {2024, 1, 1, 9, 1, 0},
         CVzDateTimeWnd::kFormat12Hour,
         {{LOCALE_S1159, _T("am")}, {LOCALE_S2359, _T("pm")}}},
        {"lower-case designators answer their letter key",
         {2024, 1, 1, 9, 0, 0},
         kMinute,
         'P',
         {2024, 1, 1, 21, 0, 0},
         CVzDateTimeWnd::kFormat12Hour,
         {{LOCALE_S1159, _T("am")}, {LOCALE_S2359, _T("pm")}}},
    };
    for (const Row& row : rows) {
        Editor e(row.locale, row.nFormat);
        e.Start(row.start, row.nKind);
        PressKey(e.m_editor, row.nKey);
        EXPECT_EQ(e.Value(), row.expected) << row.name;
    }
}

TEST(DateTimeWnd, PasteClampsTheNumberIntoThePartAndCopyTrims)
{
    struct Row
    {
        const char* name;
        const TCHAR* pszText;
        int nKind;
        Stamp expected;
    };
    const Stamp start = {2023, 2, 10, 9, 30, 0};
    // Pasted numbers are clamped, unlike typed ones that start over: 12345 becomes year 9999,
    // month 0 becomes 1, and day 40 becomes 28 in February 2023. Reading stops at the first
    // character that is no digit, so "7x" gives 7. Designator text is matched without regard to
    // case, and "pm" moves 9:30 to 21:30.
    const Row rows[] = {
        {"a year beyond the range", _T("12345"), kYear, {9999, 2, 10, 9, 30, 0}},
        {"month 0", _T("0"), kMonth, {2023, 1, 10, 9, 30, 0}},
        {"day 40 in February", _T("40"), kDay, {2023, 2, 28, 9, 30, 0}},
        {"hour with trailing text", _T("7x"), kHour, {2023, 2, 10, 7, 30, 0}},
        {"PM into the designator", _T("pm"), kDesignator, {2023, 2, 10, 21, 30, 0}},
    };
    for (const Row& row : rows) {
        Editor e({}, CVzDateTimeWnd::kFormat12Hour);
        e.Start(start, row.nKind);
        // If the clipboard cannot be filled, the paste would insert some earlier text and the row
        // would fail for a misleading reason, so the test stops here.
        ASSERT_TRUE(SetClipboardText(row.pszText));
        PressKey(e.m_editor, 'V', true);
        EXPECT_EQ(e.Value(), row.expected) << row.name;
    }
    // With the designator in front of the hour, a blank separates the two; the copied text must be
    // the bare "AM".
    Editor e({{LOCALE_ITIMEMARKPOSN, _T("1")}}, CVzDateTimeWnd::kFormat12Hour);
    e.Start(start, kDesignator);
    PressKey(e.m_editor, 'C', true);
    EXPECT_EQ(GetClipboardText(), CString(_T("AM")));
    PressKey(e.m_editor, 'V');
    EXPECT_EQ(e.Value(), start) << "V alone does nothing";
}

TEST(DateTimeWnd, ValuesAreClampedIntoTheRangeAndAnnouncedUnclamped)
{
    Editor e;
    // The cookie comes back as the lParam of the notification, which lets a listener tell several
    // editors apart.
    e.m_editor.SetNotificationCookie(5);
    e.m_editor.SetRange(COleDateTime(2000, 1, 1, 0, 0, 0), COleDateTime(2030, 12, 31, 0, 0, 0));
    // The start lies inside the range and differs from its lower end, so the clamping that follows
    // is a real change and gets announced.
    e.Start({2010, 1, 1, 0, 0, 0});
    // 1990 lies below the range and ends up as 1 January 2000. The host hears of it twice: first
    // as a request that is not final and holds 1990, then with the clamped value.
    e.m_editor.SetDateTimeParts(1990, 5, 5, 0, 0, 0);
    EXPECT_EQ(e.Value(), (Stamp{2000, 1, 1, 0, 0, 0}));
    // The count is asserted because the lines below index into the list.
    ASSERT_EQ(e.m_host.m_notices.size(), 2u);
    EXPECT_EQ(e.m_host.m_notices[0].nMessage, CVzDateTimeWnd::g_nMsgChangingNotification);
    EXPECT_EQ(e.m_host.m_notices[0].record.m_bFinal, 0);
    EXPECT_EQ(e.m_host.m_notices[0].lParam, 5);
    EXPECT_EQ(StampOf(COleDateTime(e.m_host.m_notices[0].record.m_dblNewValue)), (Stamp{1990, 5, 5, 0, 0, 0}))
        << "the listener hears the requested value";
    EXPECT_EQ(StampOf(COleDateTime(e.m_host.m_notices[1].record.m_dblNewValue)),
              (Stamp{2000, 1, 1, 0, 0, 0}));

    e.m_host.m_notices.clear();
    // 1980 clamps to 1 January 2000, which is already the value, so there is no change to
    // announce.
    e.m_editor.SetDateTimeParts(1980, 1, 1, 0, 0, 0);
    EXPECT_TRUE(e.m_host.m_notices.empty()) << "clamped onto the current value: nothing happens";

    // An answer of -1 refuses the change, and the editor keeps the old value.
    e.m_host.m_nChangingAnswer = -1;
    e.m_editor.SetDateTimeParts(2020, 1, 1, 0, 0, 0);
    EXPECT_EQ(e.Value(), (Stamp{2000, 1, 1, 0, 0, 0})) << "vetoed";
    // The veto has to be lifted first; otherwise the next check would pass because of it and say
    // nothing about impossible dates.
    e.m_host.m_nChangingAnswer = 0;
    // 2023 has no 29 February. A date given whole is refused, while a month or year edited by key
    // cuts the day to fit.
    e.m_editor.SetDateTimeParts(2023, 2, 29, 0, 0, 0);
    EXPECT_EQ(e.Value(), (Stamp{2000, 1, 1, 0, 0, 0})) << "an impossible date is dropped";

    // Up on the year at the range's top wraps to its lowest year.
    e.Start({2030, 6, 1, 0, 0, 0}, kYear);
    PressKey(e.m_editor, VK_UP);
    EXPECT_EQ(e.Value(), (Stamp{2000, 6, 1, 0, 0, 0}));
}

TEST(DateTimeWnd, APartWithoutValueShowsBlanksUntilEdited)
{
    Editor e;
    e.Start({2024, 3, 15, 10, 0, 0}, kDay);
    // Each kind has one bit in the marks, at the position of its number less one. One marked part
    // is enough to make the whole date invalid.
    e.m_editor.SetNoValueMarks(1 << (kDay - 1));
    EXPECT_EQ(e.m_editor.GetDateTime().GetStatus(), COleDateTime::invalid);
    // The two blanks keep the place of the two digits, and the separators on both sides stay.
    EXPECT_EQ(VisibleText(e.m_editor), CString(_T("03/  /2024 10:00:00")));
    // Typing a digit removes the mark and sets the day, so the date is complete and valid again;
    // the other parts were kept all along.
    PressKey(e.m_editor, '7');
    EXPECT_EQ(e.m_editor.GetNoValueMarks(), 0);
    EXPECT_EQ(e.Value(), (Stamp{2024, 3, 7, 10, 0, 0}));
}

TEST(DateTimeWnd, DaysInMonth)
{
    struct Row
    {
        int nYear, nMonth, nDays;
    };
    // A century year is a leap year only if 400 divides it: 1900 and 100 have 28 days in February,
    // 2000 has 29. December 9999 is the last month COleDateTime can hold, so a count taken from
    // the first day of the following month would fail there. Months 0 and 13 give 0 days.
    const Row rows[] = {
        {2023, 2, 28}, {2024, 2, 29},  {1900, 2, 28}, {2000, 2, 29}, {2024, 12, 31}, {2024, 4, 30},
        {100, 2, 28},  {9999, 12, 31}, {9999, 2, 28}, {2024, 13, 0}, {2024, 0, 0},
    };
    for (const Row& row : rows)
        EXPECT_EQ(CVzDateTimeWnd::stat_GetDaysInMonth(row.nYear, row.nMonth), row.nDays)
            << row.nYear << '-' << row.nMonth;
}

TEST(DateTimeWnd, TheDropDownCalendarShowsTheDateAndAChoiceKeepsTheTime)
{
    Editor e;
    e.Start({2024, 5, 17, 14, 25, 36});
    // The keyboard focus set next counts only in the foreground window, so the test stops if
    // activation fails.
    ASSERT_TRUE(WindowTest::Activate(e.m_host.m_hWnd))
        << "the editor's host did not become the foreground window";
    e.m_editor.SetFocus();
    WindowTest::PumpUntilIdle();
    PressKey(e.m_editor, VK_F4);
    WindowTest::PumpUntilIdle();
    // The cast gives null both when no menu is open and when the open one is not the calendar, so
    // the check below covers both cases.
    auto* pMenu = dynamic_cast<CVzPopupDatePickerMenuWnd*>(CVzPopupMenuWnd::stat_GetTrackedMenu());
    ASSERT_NE(pMenu, nullptr) << "F4 opens the calendar";
    CVzPopupInplaceDatePicker* pPicker = pMenu->GetDatePicker();
    ASSERT_NE(pPicker, nullptr);
    COleDateTime dtBegin, dtEnd;
    pPicker->SelectionGet(dtBegin, dtEnd);
    EXPECT_EQ(StampOf(dtBegin).d, 17) << "the calendar starts at the editor's date";
    EXPECT_EQ(StampOf(dtBegin).mo, 5);

    // A final choice from the calendar takes its date and keeps the editor's time.
    CVzDatePickerWnd::SELECTION_NOTIFICATION notification(*pPicker, true, false);
    // The choice holds midnight, so the time 14:25:36 expected afterwards can only come from the
    // editor.
    notification.m_dtBegin = notification.m_dtEnd = COleDateTime(2025, 8, 9, 0, 0, 0);
    // The notification is sent straight to the editor in place of a click in the calendar.
    // SendMessage returns only after it is handled, so the value can be read at once.
    e.m_editor.SendMessage(CVzDatePickerWnd::g_nMsgSelectionNotification,
                           reinterpret_cast<WPARAM>(&notification));
    EXPECT_EQ(e.Value(), (Stamp{2025, 8, 9, 14, 25, 36}));
    // The calendar must be closed before the button is tried, or the check that pressing alone
    // opens nothing would find this menu still open.
    CVzPopupMenuWnd::stat_CloseOpenMenus();
    WindowTest::PumpUntilIdle();

    // The drop-down button opens it on release.
    const RECT& rcButton = e.m_editor.GetDropDownButtonRect();
    // Mouse messages carry client coordinates, and the middle of the rectangle is sure to hit the
    // button.
    const LPARAM lButton =
        MAKELPARAM((rcButton.left + rcButton.right) / 2, (rcButton.top + rcButton.bottom) / 2);
    e.m_editor.SendMessage(WM_LBUTTONDOWN, 0, lButton);
    // Pressing changes only the hot state; the calendar waits for the release, after which the
    // state returns to none.
    EXPECT_EQ(e.m_editor.GetHotState(), CVzDurationWnd::kHotDropDownPressed);
    EXPECT_FALSE(CVzPopupMenuWnd::stat_IsTopMenuOpen());
    e.m_editor.SendMessage(WM_LBUTTONUP, 0, lButton);
    WindowTest::PumpUntilIdle();
    EXPECT_TRUE(CVzPopupMenuWnd::stat_IsTopMenuOpen());
    EXPECT_EQ(e.m_editor.GetHotState(), CVzDurationWnd::kHotNone);
    CVzPopupMenuWnd::stat_CloseOpenMenus();
    WindowTest::PumpUntilIdle();

    // A read-only editor neither opens it nor takes choices.
    e.m_editor.SetReadOnly(true);
    PressKey(e.m_editor, VK_F4);
    EXPECT_FALSE(CVzPopupMenuWnd::stat_IsTopMenuOpen());
    // The year 2026 differs from the current value, so a choice taken in spite of read-only would
    // show up below.
    notification.m_dtBegin = COleDateTime(2026, 1, 1, 0, 0, 0);
    e.m_editor.SendMessage(CVzDatePickerWnd::g_nMsgSelectionNotification,
                           reinterpret_cast<WPARAM>(&notification));
    EXPECT_EQ(e.Value(), (Stamp{2025, 8, 9, 14, 25, 36}));
}

TEST(DateTimeWnd, PicturesInTwoThemes)
{
    struct Theme
    {
        const char* name;
        // A function rather than an object, so each theme is created only when its turn comes and
        // then handed to the global holder.
        CVzPaintManager* (*make)();
    };
    // The casts give both lambdas the return type CVzPaintManager*, without which they would not
    // convert to the function pointer in Theme.
    const Theme themes[] = {
        {"datetime_xp", [] { return static_cast<CVzPaintManager*>(new CVzPaintManagerXP); }},
        {"datetime_office2007",
         [] { return static_cast<CVzPaintManager*>(new CVzPaintManagerOffice2007_R2_LunaBlue); }},
    };
    // The 12-hour format puts the designator into the pictures, and 13:05:09 shows there as
    // 01:05:09 PM.
    Editor e({}, CVzDateTimeWnd::kFormat12Hour);
    e.Start({2024, 12, 31, 13, 5, 9});
    ASSERT_TRUE(WindowTest::Activate(e.m_host.m_hWnd))
        << "the editor's host did not become the foreground window";
    e.m_editor.SetFocus();
    // With the focus in the editor and the month selected, the pictures can also show how each
    // theme draws a selected part.
    e.m_editor.SelectItem(e.m_editor.FindItem(kMonth));
    for (const Theme& theme : themes) {
        g_PaintManagerHolder.SetGlobalTheme(theme.make());
        // The theme change has to be worked through before the picture is taken, or it could show
        // the theme before.
        WindowTest::PumpUntilIdle();
        EXPECT_TRUE(WritePicture(e.m_editor, theme.name)) << theme.name;
    }
    // The theme is global to the process, so the XP one is put back for the tests that run
    // afterwards.
    g_PaintManagerHolder.SetGlobalTheme(new CVzPaintManagerXP);
}

} // namespace
