// CTime/CTimeSpan and COleDateTime/COleDateTimeSpan: field round trips, arithmetic across the
// discontinuous negative DATEs, and formatting and parsing through the C runtime and oleaut32.
#include "framework/include/afx.h"
#include "framework/include/AfxOleDateTime.h"
#include "framework/include/AfxTime.h"

#include <gtest/gtest.h>

namespace {
// Texts of oleaut32 depend on the locale: the tables use English (United States) explicitly.
const LCID kEnglishUS = MAKELCID(MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US), SORT_DEFAULT);

// The fields are stored unchecked, so the same helper also builds impossible dates such as month
// 13 for the rejection tests. Zero initialisation leaves the day of the week and the milliseconds
// at 0.
SYSTEMTIME MakeSystemTime(int year, int month, int day, int hour, int minute, int second)
{
    SYSTEMTIME systemTime = {};
    systemTime.wYear = WORD(year);
    systemTime.wMonth = WORD(month);
    systemTime.wDay = WORD(day);
    systemTime.wHour = WORD(hour);
    systemTime.wMinute = WORD(minute);
    systemTime.wSecond = WORD(second);
    return systemTime;
}

// Runs the callable and reports whether it threw CInvalidArgException. The exception is caught by
// pointer and must be released through its own Delete method, not with the delete operator. An
// exception of another type is not caught here and fails the calling test.
template <typename Function>
bool ThrowsInvalidArgument(Function function)
{
    try {
        function();
    } catch (CInvalidArgException* e) {
        e->Delete();
        return true;
    }
    return false;
}
} // namespace

TEST(TimeSpan, FieldsAndFormat)
{
    // 3 days, 1 hour, 5 minutes and 12 seconds are 259200 + 3600 + 300 + 12 = 263112 seconds. The
    // totals drop the remainder: 263112 / 60 gives 4385 and 263112 / 3600 gives 73, while the
    // plain getters return what is left after the larger units.
    const CTimeSpan span(3, 1, 5, 12);
    EXPECT_EQ(span.GetTotalSeconds(), 263112);
    EXPECT_EQ(span.GetTotalMinutes(), 4385);
    EXPECT_EQ(span.GetTotalHours(), 73);
    EXPECT_EQ(span.GetDays(), 3);
    EXPECT_EQ(span.GetHours(), 1);
    EXPECT_EQ(span.GetMinutes(), 5);
    EXPECT_EQ(span.GetSeconds(), 12);

    struct Row
    {
        CTimeSpan span;
        const wchar_t* format;
        const wchar_t* expected;
    };
    // Days do not wrap at a year, so 400 stays 400. A doubled percent sign becomes one, and an
    // unknown specifier such as %X is copied through. A negative span carries its sign into the
    // fields: -90 seconds are -1 minute and -30 seconds.
    const Row rows[] = {
        {span, L"%D days %H:%M:%S", L"3 days 01:05:12"},
        {CTimeSpan(400, 23, 59, 59), L"%D/%H/%M/%S", L"400/23/59/59"},
        {span, L"100%% %X%", L"100% %X%"},
        {CTimeSpan(0, 0, 0, -90), L"%D %M %S", L"0 -1 -30"},
    };
    for (const Row& row : rows)
        EXPECT_STREQ(row.span.Format(row.format), row.expected) << "format " << CStringA(row.format).GetString();
}

TEST(Time, FieldsArithmeticAndFormat)
{
    const CTime leapDay(2024, 2, 29, 13, 5, 9);
    EXPECT_EQ(leapDay.GetYear(), 2024);
    EXPECT_EQ(leapDay.GetMonth(), 2);
    EXPECT_EQ(leapDay.GetDay(), 29);
    EXPECT_EQ(leapDay.GetHour(), 13);
    EXPECT_EQ(leapDay.GetMinute(), 5);
    EXPECT_EQ(leapDay.GetSecond(), 9);
    // The days of the week are numbered from 1 for Sunday.
    EXPECT_EQ(leapDay.GetDayOfWeek(), 5); // Thursday
    EXPECT_STREQ(leapDay.Format(L"%Y-%m-%d %H:%M:%S %A"), L"2024-02-29 13:05:09 Thursday");

    // The difference between 28 February and 1 March is two days because the leap day lies between
    // them.
    EXPECT_EQ(CTime(2024, 3, 1, 13, 5, 9) - CTime(2024, 2, 28, 13, 5, 9), CTimeSpan(2, 0, 0, 0));
    // 13:05:09 plus 10:54:51 is exactly 24:00:00, so the sum rolls over to midnight of 1 March.
    // Taking one second away must then cross the month boundary back to 29 February, still later
    // than leapDay.
    CTime moved = leapDay + CTimeSpan(0, 10, 54, 51);
    EXPECT_STREQ(moved.Format(L"%d %H:%M:%S"), L"01 00:00:00");
    moved -= CTimeSpan(0, 0, 0, 1);
    EXPECT_STREQ(moved.Format(L"%d %H:%M:%S"), L"29 23:59:59");
    EXPECT_LT(leapDay, moved);

    // Time 0 is the epoch in UTC. FormatGmt keeps the expected text independent of the machine's
    // time zone, which Format would apply.
    EXPECT_STREQ(CTime(0).FormatGmt(L"%Y-%m-%d %H:%M:%S"), L"1970-01-01 00:00:00");
    // A result longer than the formatting buffer gives an empty text rather than a cut one.
    EXPECT_STREQ(leapDay.Format(CString('x', 200)), L"");

    // Converting to SYSTEMTIME and back must give the same second.
    SYSTEMTIME systemTime;
    ASSERT_TRUE(leapDay.GetAsSystemTime(systemTime));
    EXPECT_EQ(CTime(systemTime), leapDay);
    // A SYSTEMTIME with a year before 1900 gives time 0 without an exception, unlike the
    // constructor that takes separate fields, which throws for 1899.
    EXPECT_EQ(CTime(MakeSystemTime(1899, 12, 31, 0, 0, 0)).GetTime(), 0);
    // DOS time: 2024-02-29 13:05:08 (two-second resolution).
    EXPECT_EQ(CTime(WORD((44 << 9) | (2 << 5) | 29), WORD((13 << 11) | (5 << 5) | 4)), leapDay - CTimeSpan(1));
}

// The lambdas construct a temporary CTime and discard it, since the constructor itself does the
// checking. The rows go one step past a limit: the year before 1900, month 13 and hour 24.
TEST(Time, RejectsFieldsOutOfRange)
{
    EXPECT_TRUE(ThrowsInvalidArgument([] { CTime(1899, 1, 1, 0, 0, 0); }));
    EXPECT_TRUE(ThrowsInvalidArgument([] { CTime(2024, 13, 1, 0, 0, 0); }));
    EXPECT_TRUE(ThrowsInvalidArgument([] { CTime(2024, 1, 1, 24, 0, 0); }));
}

TEST(OleDateTime, SystemTimeRoundTrips)
{
    struct Row
    {
        SYSTEMTIME systemTime;
        DATE expected;
    };
    // A DATE counts days from 30 December 1899. In a negative value the whole part selects the day
    // and the size of the fraction gives the time, counted forwards: -1.25 is 29 December at 06:00
    // and -1.75 is the same day at 18:00. The last two rows are the ends of the supported range.
    const Row rows[] = {
        {MakeSystemTime(1899, 12, 30, 0, 0, 0), 0.0},
        {MakeSystemTime(1900, 1, 1, 0, 0, 0), 2.0},
        {MakeSystemTime(2000, 1, 1, 12, 0, 0), 36526.5},
        {MakeSystemTime(1899, 12, 29, 6, 0, 0), -1.25},
        {MakeSystemTime(1899, 12, 29, 18, 0, 0), -1.75},
        {MakeSystemTime(100, 1, 1, 0, 0, 0), -657434.0},
        {MakeSystemTime(9999, 12, 31, 0, 0, 0), 2958465.0},
    };
    for (const Row& row : rows) {
        const COleDateTime value(row.systemTime);
        const SYSTEMTIME& st = row.systemTime;
        // The trace names the row in each failure message below, because the assertions themselves
        // show just the differing numbers.
        SCOPED_TRACE(testing::Message() << st.wYear << "-" << st.wMonth << "-" << st.wDay << " " << st.wHour);
        ASSERT_EQ(value.GetStatus(), COleDateTime::valid);
        EXPECT_DOUBLE_EQ(value.m_dt, row.expected);
        // The way back is checked through GetAsSystemTime and through the field getters, as both
        // have to split negative values correctly.
        SYSTEMTIME back;
        ASSERT_TRUE(value.GetAsSystemTime(back));
        EXPECT_EQ(back.wYear, st.wYear);
        EXPECT_EQ(back.wMonth, st.wMonth);
        EXPECT_EQ(back.wDay, st.wDay);
        EXPECT_EQ(back.wHour, st.wHour);
        EXPECT_EQ(value.GetYear(), st.wYear);
        EXPECT_EQ(value.GetHour(), st.wHour);
    }

    // Years below 100 would otherwise be read as two-digit years.
    const SYSTEMTIME invalidRows[] = {
        MakeSystemTime(99, 1, 1, 0, 0, 0),   MakeSystemTime(10000, 1, 1, 0, 0, 0), MakeSystemTime(2023, 2, 29, 0, 0, 0),
        MakeSystemTime(2024, 13, 1, 0, 0, 0), MakeSystemTime(2024, 1, 1, 24, 0, 0), MakeSystemTime(2024, 1, 1, 0, 60, 0),
    };
    // A bad date does not throw here. The constructor sets the status to invalid, and the field
    // getters then answer -1. 29 February 2023 is among the rows because 2023 is not a leap year.
    for (const SYSTEMTIME& st : invalidRows) {
        const COleDateTime value(st);
        EXPECT_EQ(value.GetStatus(), COleDateTime::invalid) << st.wYear << "-" << st.wMonth << "-" << st.wDay;
        EXPECT_EQ(value.GetYear(), -1);
    }
    // SetDateTime returns the resulting status, so it can be tested on a temporary.
    EXPECT_EQ(COleDateTime().SetDateTime(2024, 2, 30, 0, 0, 0), COleDateTime::invalid);
    // The day of the year counts from 1: 31 days of January plus 29 of February make 60.
    EXPECT_EQ(COleDateTime(2024, 2, 29, 23, 59, 59).GetDayOfYear(), 60);
}

TEST(OleDateTime, ArithmeticAcrossNegativeDates)
{
    // 29 December 1899 06:00 plus a day is 30 December 06:00; as raw doubles it would be -0.25.
    const COleDateTime early(-1.25);
    // The sum is formed on a continuous scale. DATE -1.25 means day -1 plus 0.25, which is -0.75
    // there; adding 1 gives 0.25, which is the same number as a DATE because it is not negative.
    const COleDateTime later = early + COleDateTimeSpan(1, 0, 0, 0);
    EXPECT_DOUBLE_EQ(later.m_dt, 0.25);
    // The difference also uses the continuous scale: 0.25 - (-0.75) is 1.0, where subtracting the
    // raw values would give 1.5.
    EXPECT_DOUBLE_EQ((later - early).m_span, 1.0);
    // 0.25 less 18 hours, or 0.75, is -0.5 on the continuous scale. That is day -1 at noon, stored
    // as -1.5.
    EXPECT_DOUBLE_EQ((later - COleDateTimeSpan(0, 18, 0, 0)).m_dt, -1.5);
    // 18:00 is after 06:00 on the same negative day, although -1.75 < -1.25 as numbers.
    EXPECT_LT(early, COleDateTime(-1.75));
    // The same pair the other way round, so that both comparison operators are held to the time
    // order.
    EXPECT_GT(COleDateTime(-1.75), early);

    // A result outside the years 100 to 9999 becomes invalid and does not wrap or stop at the
    // limit. The last of these three cases lands exactly on 1 January 100 at midnight, which still
    // belongs to the range.
    EXPECT_EQ((COleDateTime(9999, 12, 31, 0, 0, 0) + COleDateTimeSpan(1.0)).GetStatus(), COleDateTime::invalid);
    EXPECT_EQ((COleDateTime(100, 1, 1, 0, 0, 0) - COleDateTimeSpan(0, 0, 0, 1)).GetStatus(), COleDateTime::invalid);
    EXPECT_EQ((COleDateTime(100, 1, 1, 12, 0, 0) - COleDateTimeSpan(0.5)).GetStatus(), COleDateTime::valid);

    COleDateTime none;
    none.SetStatus(COleDateTime::null);
    COleDateTime bad;
    bad.SetStatus(COleDateTime::invalid);
    // A null or invalid operand passes its status on to the result. When a null and an invalid
    // value meet, as in none - bad, null wins.
    EXPECT_EQ((none + COleDateTimeSpan(1.0)).GetStatus(), COleDateTime::null);
    EXPECT_EQ((bad + COleDateTimeSpan(1.0)).GetStatus(), COleDateTime::invalid);
    EXPECT_EQ((none - bad).GetStatus(), COleDateTimeSpan::null);
    // Equality takes the status into account: two null values are equal, and a null value differs
    // from a valid one. Ordering an invalid value against a valid one answers false.
    EXPECT_EQ(none, none);
    EXPECT_NE(none, COleDateTime(0.0));
    EXPECT_FALSE(bad < COleDateTime(0.0));
}

TEST(OleDateTimeSpan, WholeUnitsRangeAndFormat)
{
    // The span is held as a fraction of days, here about 3.0453, so whole units such as the 12
    // seconds must come back without losing one to floating-point error.
    const COleDateTimeSpan span(3, 1, 5, 12);
    EXPECT_EQ(span.GetTotalDays(), 3);
    EXPECT_EQ(span.GetTotalHours(), 73);
    EXPECT_EQ(span.GetTotalMinutes(), 4385);
    EXPECT_EQ(span.GetTotalSeconds(), 263112);
    EXPECT_EQ(span.GetSeconds(), 12);
    EXPECT_STREQ(span.Format(L"%D %H:%M:%S"), L"3 01:05:12");
    // 0.4 seconds short of a minute counts as a whole minute.
    EXPECT_EQ(COleDateTimeSpan(59.6 / 86400).GetMinutes(), 1);
    // Each field carries the sign of the span: -1.5 days are -1 day and -12 hours, not -2 days and
    // +12 hours.
    EXPECT_EQ(COleDateTimeSpan(-1.5).GetDays(), -1);
    EXPECT_EQ(COleDateTimeSpan(-1.5).GetHours(), -12);

    // The limit of 3615897 days is itself valid. Going past it makes the span invalid, whether by
    // half a day, in the negative direction or as the result of an addition.
    EXPECT_EQ(COleDateTimeSpan(3615897.0).GetStatus(), COleDateTimeSpan::valid);
    EXPECT_EQ(COleDateTimeSpan(3615897.5).GetStatus(), COleDateTimeSpan::invalid);
    EXPECT_EQ(COleDateTimeSpan(-3615898.0).GetStatus(), COleDateTimeSpan::invalid);
    EXPECT_EQ((COleDateTimeSpan(3615897.0) + COleDateTimeSpan(1.0)).GetStatus(), COleDateTimeSpan::invalid);
    COleDateTimeSpan none;
    // A null span has no fields to print, so its text is empty whatever the format asks for.
    none.SetStatus(COleDateTimeSpan::null);
    EXPECT_STREQ(none.Format(L"%D"), L"");
}

TEST(OleDateTime, FormatTable)
{
    COleDateTime none;
    none.SetStatus(COleDateTime::null);
    COleDateTime bad;
    bad.SetStatus(COleDateTime::invalid);
    const COleDateTime afternoon(2024, 2, 29, 13, 5, 9);
    const COleDateTime midnight(2024, 2, 29, 0, 0, 0);
    struct Row
    {
        const char* name;
        COleDateTime value;
        DWORD flags;
        const wchar_t* expected;
    };
    // With flags of 0 the text leaves out a part that carries no information: a time of midnight,
    // or the date when the value falls on day zero, as 0.75 does. The VAR_ flags pick one part
    // explicitly. The status is looked at before any of this.
    const Row rows[] = {
        {"date and time", afternoon, 0, L"2/29/2024 1:05:09 PM"},
        {"date only", afternoon, VAR_DATEVALUEONLY, L"2/29/2024"},
        {"time only", afternoon, VAR_TIMEVALUEONLY, L"1:05:09 PM"},
        {"midnight drops the time", midnight, 0, L"2/29/2024"},
        {"day zero drops the date", COleDateTime(0.75), 0, L"6:00:00 PM"},
        {"null", none, 0, L""},
        {"invalid", bad, 0, L"Invalid DateTime"},
    };
    for (const Row& row : rows)
        EXPECT_STREQ(row.value.Format(row.flags, kEnglishUS), row.expected) << row.name;

    EXPECT_STREQ(afternoon.Format(L"%Y-%m-%d %H:%M:%S %A %j"), L"2024-02-29 13:05:09 Thursday 060");
    // A date before 1900 has a negative DATE, so the time must be taken from the size of the
    // fraction to give 08:30 here.
    EXPECT_STREQ(COleDateTime(1850, 6, 15, 8, 30, 0).Format(L"%d.%m. %H:%M"), L"15.06. 08:30");
    // The overload with a format string treats the status like the one with flags: a fixed text
    // for invalid and an empty one for null.
    EXPECT_STREQ(bad.Format(L"%Y"), L"Invalid DateTime");
    EXPECT_STREQ(none.Format(L"%Y"), L"");
}

TEST(OleDateTime, ParseTable)
{
    struct Row
    {
        const wchar_t* text;
        DWORD flags;
        bool parses;
        DATE expected;
    };
    // COleDateTime converts to DATE, which lets the table state its expectations as fields. A text
    // with a time alone, or one parsed with VAR_TIMEVALUEONLY, falls on day zero, 30 December
    // 1899, so 13:05 gives about 0.545.
    const Row rows[] = {
        {L"2/29/2024 1:05:09 PM", 0, true, COleDateTime(2024, 2, 29, 13, 5, 9)},
        {L"2/29/2024", 0, true, COleDateTime(2024, 2, 29, 0, 0, 0)},
        {L"13:05", 0, true, COleDateTime(1899, 12, 30, 13, 5, 0)},
        {L"2/29/2024 1:05:09 PM", VAR_DATEVALUEONLY, true, COleDateTime(2024, 2, 29, 0, 0, 0)},
        {L"2/29/2024 1:05:09 PM", VAR_TIMEVALUEONLY, true, COleDateTime(1899, 12, 30, 13, 5, 9)},
        {L"no date at all", 0, false, 0},
        {L"", 0, false, 0},
    };
    for (const Row& row : rows) {
        // The value starts out valid, so a failed parse has to change the status itself for the
        // check below to hold.
        COleDateTime value(1.0);
        const bool parsed = value.ParseDateTime(row.text, row.flags, kEnglishUS);
        SCOPED_TRACE(CStringA(row.text).GetString());
        EXPECT_EQ(parsed, row.parses);
        EXPECT_EQ(value.GetStatus(), row.parses ? COleDateTime::valid : COleDateTime::invalid);
        // After a failed parse the status alone is defined for the test; the number is not
        // compared.
        if (row.parses) {
            EXPECT_DOUBLE_EQ(value.m_dt, row.expected);
        }
    }
    // What Format writes, ParseDateTime reads back.
    const COleDateTime original(1999, 12, 31, 23, 59, 58);
    COleDateTime parsed;
    ASSERT_TRUE(parsed.ParseDateTime(original.Format(0, kEnglishUS), 0, kEnglishUS));
    EXPECT_EQ(parsed, original);
}
