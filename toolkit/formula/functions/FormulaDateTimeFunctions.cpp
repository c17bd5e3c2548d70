// The date and time built-ins. Dates are OLE automation dates; a date on 1 January 1900 stands for a
// pure time of day, which TIME builds.
#include "toolkit/formula/functions/FormulaFunctionTexts.h"

#include "toolkit/formula/FormulaErrors.h"
#include "toolkit/formula/VzFormulaItem.h"
#include "toolkit/formula/VzFormulaValue.h"

#include <cmath>

namespace {

// Years from 0 to 1899 given to DATE are offsets from this year: 24 becomes 1924, while 1900 and
// later stand as they are.
constexpr int kFirstYear = 1900;
// OLE automation day 0 is 30 December 1899, so 1 January 1900 is day 2. TIME adds this base and
// TIMEVALUE takes it off again, so the two must keep using the same constant.
constexpr double kFirstJanuary1900 = 2.0;
constexpr double kSecondsPerDay = 86400.0;
constexpr int kDaysPerWeek = 7;

// The calendar fields of a date; false when the system rejects the value.
bool DateFields(double dDate, SYSTEMTIME& fields)
{
    return VariantTimeToSystemTime(dDate, &fields) != FALSE;
}

// The whole day of a date, rounded to the nearest second first.
double WholeDay(double dDate)
{
    // Rounding to whole seconds comes before the floor because a date that should be an exact day
    // can be stored a hair below it. 45000.9999999 is within a hundredth of a second of day 45001
    // and gives 45001, where a bare floor would give 45000.
    return std::floor(std::round(dDate * kSecondsPerDay) / kSecondsPerDay);
}

// Sunday 1 to Saturday 7, or -1.
int WeekdayOf(double dDate)
{
    SYSTEMTIME fields = {};
    // The system counts wDayOfWeek from 0 for Sunday, hence the added 1.
    return DateFields(dDate, fields) ? fields.wDayOfWeek + 1 : -1;
}

// Midnight at the start of a month. The caller has to bring the month into 1 to 12 first, as DATE
// does; a false result means that dDate can't be used.
bool MakeDate(int nYear, int nMonth, double& dDate)
{
    SYSTEMTIME fields = {};
    fields.wYear = (WORD)nYear;
    fields.wMonth = (WORD)nMonth;
    fields.wDay = 1;
    // The year is tested before the system call, so a value that the WORD cast above has wrapped
    // never gets converted.
    return nYear > 0 && nYear <= 9999 && SystemTimeToVariantTime(&fields, &dDate) != FALSE;
}

} // namespace

// The texts travel as variadic arguments because braces don't keep their commas together for the
// preprocessor. The macro declares OnEvaluate without a body, so each use needs a matching
// FORMULA_ON_EVALUATE.
#define DATE_FUNCTION(NAME, nMin, nMax, ...)                                                                 \
    FORMULA_BUILTIN(DateTime, NAME, CVzFormulaFunction, nMin, nMax, kCategoryDateTime,                       \
                    FORMULA_EVALUATE_MEMBER, __VA_ARGS__)
// The order of the two member macros matters: FORMULA_NO_NAME_FORM opens a public section, so
// OnEvaluate must come before it to stay protected.
#define DATE_FUNCTION_NO_NAME(NAME, ...)                                                                     \
    FORMULA_BUILTIN(DateTime, NAME, CVzFormulaFunction, 0, 0, kCategoryDateTime,                             \
                    FORMULA_EVALUATE_MEMBER FORMULA_NO_NAME_FORM, __VA_ARGS__)

// An argument evaluated and converted to vt.
#define CONVERTED_ARG(nIndex, argument, vt, nError)                                                          \
    CVzFormulaValue argument;                                                                                \
    if (const int nCode =                                                                                    \
            EvaluateArg(pContext, pData, pCall->GetChild(nIndex), ppFailing, argument, vt, nError);          \
        nCode != kFormulaOk)                                                                                 \
        return nCode;

DATE_FUNCTION(DATE, 3, 3,
              {L"Returns the number that represents the date.",
               {L"year", L"month", L"day"},
               {L"Number parameter.", L"Number parameter.", L"Number parameter."}});
// Normalises year and month first, takes the serial number of the first of that month and then
// adds the days, so a day outside the month needs no handling of its own.
FORMULA_ON_EVALUATE(DateTime, DATE)
{
    // Each CONVERTED_ARG declares its variable here and returns from OnEvaluate on failure, so the
    // arguments are evaluated left to right and the first failure ends the call.
    CONVERTED_ARG(0, year, VT_I4, kFormulaIntConversion)
    CONVERTED_ARG(1, month, VT_I4, kFormulaIntConversion)
    CONVERTED_ARG(2, day, VT_I4, kFormulaIntConversion)
    long nYear = year.GetLong();
    long nMonth = month.GetLong();
    if (nYear < 0) {
        BlameFormulaItem(ppFailing, pCall->GetChild(0));
        return kFormulaOutOfRange;
    }
    // This step precedes the month carry, so the carry works on the full year: year 0 with month 0
    // becomes 1900 and then December 1899.
    if (nYear < kFirstYear)
        nYear += kFirstYear;
    // Months outside 1 to 12 move into the years before or after; the division truncates.
    if (nMonth >= 13) {
        // Month 14 of 2024 adds 13 / 12 = 1 to the year and leaves 13 % 12 + 1 = 2, February 2025.
        // The year has to be changed first, since the next line overwrites nMonth.
        nYear += (nMonth - 1) / 12;
        nMonth = (nMonth - 1) % 12 + 1;
    } else if (nMonth <= 0) {
        // Month 0 gives -12 / 12 = -1 and then month 12, December of the year before; month -12
        // gives -24 / 12 = -2 and also month 12.
        nYear += (nMonth - 12) / 12;
        // Brought into 1 to 12 for every month: -11 is January of the year before, not a 13th month.
        nMonth = ((nMonth - 1) % 12 + 12) % 12 + 1;
    }
    double dDate = 0.0;
    // The carry can push the year out of range even when the arguments looked fine, as with year
    // 9999 and month 13. No single argument is at fault then, so the whole call is blamed.
    if (!MakeDate((int)nYear, (int)nMonth, dDate)) {
        BlameFormulaItem(ppFailing, pCall);
        return kFormulaOutOfRange;
    }
    // Day 1 adds nothing, day 0 gives the last day of the month before, and day 32 of January
    // gives 1 February.
    value.SetDouble(dDate + (day.GetLong() - 1), VT_DATE);
    return kFormulaOk;
}

DATE_FUNCTION(DATEVALUE, 1, 1,
              {L"Converts a date in the form of text to a number that represents the date.",
               {L"date_text"},
               {L"Text parameter."}});
// The conversion to VT_DATE does the parsing; a time of day in the text is dropped by WholeDay
// before the result becomes an integer.
FORMULA_ON_EVALUATE(DateTime, DATEVALUE)
{
    CONVERTED_ARG(0, date, VT_DATE, kFormulaDateConversion)
    value.SetLong((long)WholeDay(date.GetDouble()));
    return kFormulaOk;
}

// A calendar field of a date argument, -1 when the system rejects the date.
#define DATE_PART(NAME, description, field)                                                                  \
    DATE_FUNCTION(NAME, 1, 1, {description, {L"serial_number"}, {L"Number parameter."}});                    \
    FORMULA_ON_EVALUATE(DateTime, NAME)                                                                      \
    {                                                                                                        \
        CONVERTED_ARG(0, date, VT_DATE, kFormulaDateConversion)                                              \
        SYSTEMTIME fields = {};                                                                              \
        value.SetLong(DateFields(date.GetDouble(), fields) ? (long)fields.field : -1);                       \
        return kFormulaOk;                                                                                   \
    }

// A date the system rejects still returns kFormulaOk, so the formula goes on with -1 as an
// ordinary number.
DATE_PART(DAY, L"Returns the day of the month, a number from 1 to 31.", wDay)
DATE_PART(MONTH, L"Returns the month, a number from 1 (January) to 12 (December).", wMonth)
DATE_PART(YEAR, L"Returns the year of a date, an integer in the range 1900 - 9999.", wYear)

DATE_FUNCTION(TIME, 3, 3,
              {L"Converts hours, minutes and seconds given as numbers to a time.",
               {L"hour", L"minute", L"second"},
               {L"Number parameter.", L"Number parameter.", L"Number parameter."}});
// Seconds carry into minutes and minutes into hours before the sum is turned into a fraction of a
// day. TIME(1, 90, 75) gives 91 minutes and 15 seconds, then 2 hours and 31 minutes: 2:31:15.
FORMULA_ON_EVALUATE(DateTime, TIME)
{
    CONVERTED_ARG(0, hour, VT_I4, kFormulaIntConversion)
    CONVERTED_ARG(1, minute, VT_I4, kFormulaIntConversion)
    CONVERTED_ARG(2, second, VT_I4, kFormulaIntConversion)
    if (hour.GetLong() % 24 < 0) {
        // A remainder in C++ takes the sign of the dividend, so hour -1 stays -1 and is refused
        // here, while hour 25 has become 1.
        BlameFormulaItem(ppFailing, pCall->GetChild(0));
        return kFormulaOutOfRange;
    }
    const long nMinutes = minute.GetLong() + second.GetLong() / 60;
    const long nSeconds = second.GetLong() % 60;
    const long nHours = hour.GetLong() % 24 + nMinutes / 60;
    // The factor 60.0 makes the arithmetic floating point; 18:00:00 is 64800 seconds, or 0.75 of a
    // day, and the function returns 2.75.
    const double dTime = ((nHours * 60.0 + nMinutes % 60) * 60.0 + nSeconds) / kSecondsPerDay;
    value.SetDouble(kFirstJanuary1900 + dTime, VT_DATE);
    return kFormulaOk;
}

DATE_FUNCTION(TIMEVALUE, 1, 1,
              {L"Converts a text time to a number for a time.", {L"time_text"}, {L"Text parameter."}});
// The argument's own type picks the path, so it is looked at before any conversion to VT_DATE;
// afterwards a date and a text could no longer be told apart.
FORMULA_ON_EVALUATE(DateTime, TIMEVALUE)
{
    CVzFormulaValue time;
    if (const int nCode = EvaluateArg(pContext, pData, pCall->GetChild(0), ppFailing, time, VT_EMPTY, 0);
        nCode != kFormulaOk)
        return nCode;
    // A date loses the two days between the date line's start and the first day of 1900.
    if (time.GetType() == VT_DATE) {
        // The 2.75 that TIME(18, 0, 0) returns becomes 0.75 here.
        value.SetDouble(time.GetVariant().date - kFirstJanuary1900);
        return kFormulaOk;
    }
    if (!time.ChangeType(VT_DATE)) {
        BlameFormulaItem(ppFailing, pCall->GetChild(0));
        return kFormulaDateConversion;
    }
    // No base is taken off on this path: OLE puts a text holding just a time on day 0, so "06:00"
    // is already 0.25.
    value.SetDouble(time.GetDouble());
    return kFormulaOk;
}

// The time of day is the fraction of the date, so these three accept a full date as well as a
// result of TIME: HOUR of 2.75 is 18.
DATE_PART(HOUR, L"Returns the hour as a number from 0 (12:00 A.M.) to 23 (11:00 P.M.).", wHour)
DATE_PART(MINUTE, L"Returns the minute, a number from 0 to 59.", wMinute)
DATE_PART(SECOND, L"Returns the second, a number from 0 to 59.", wSecond)

namespace {

// Reads the local clock, not UTC, so NOW and TODAY follow the time zone of the machine.
double CurrentDate()
{
    SYSTEMTIME now = {};
    GetLocalTime(&now);
    double dDate = 0.0;
    SystemTimeToVariantTime(&now, &dDate);
    return dDate;
}

} // namespace

DATE_FUNCTION_NO_NAME(NOW, {L"Returns the current date and time formatted as a date and time.", {}, {}});
FORMULA_ON_EVALUATE(DateTime, NOW)
{
    value.SetDouble(CurrentDate(), VT_DATE);
    return kFormulaOk;
}

DATE_FUNCTION_NO_NAME(TODAY, {L"Returns the current date formatted as a date.", {}, {}});
FORMULA_ON_EVALUATE(DateTime, TODAY)
{
    value.SetDouble(WholeDay(CurrentDate()), VT_DATE);
    return kFormulaOk;
}

DATE_FUNCTION(WEEKDAY, 1, 2,
              {L"Returns a number from 1 to 7 indentifying the day of the week of a date.",
               {L"serial_number", L"return_type"},
               {L"Number parameter.", L"Number parameter."}});
// WeekdayOf supplies Sunday 1 to Saturday 7, which is type 1 as it stands; the other types are
// shifted from it.
FORMULA_ON_EVALUATE(DateTime, WEEKDAY)
{
    CONVERTED_ARG(0, date, VT_DATE, kFormulaDateConversion)
    long nType = 1;
    if (pCall->GetChildCount() > 1) {
        CONVERTED_ARG(1, type, VT_I4, kFormulaIntConversion)
        nType = type.GetLong();
    }
    // Without a second argument nType is 1, so this branch is reached just when child 1 exists to
    // be blamed.
    if (nType < 1 || nType > 3) {
        BlameFormulaItem(ppFailing, pCall->GetChild(1));
        return kFormulaOutOfRange;
    }
    // Adding 5 modulo 7 moves Monday to the front: Monday 2 gives 0 and Sunday 1 gives 6, and type
    // 2 adds 1. The -1 of a rejected date bypasses the shift, which would turn it into a valid
    // weekday.
    const int d = WeekdayOf(date.GetDouble());
    // Type 2 counts Monday 1 to Sunday 7, type 3 Monday 0 to Sunday 6.
    const int nResult = d < 0 || nType == 1 ? d
                        : nType == 2        ? (d + 5) % kDaysPerWeek + 1
                                            : (d + 5) % kDaysPerWeek;
    value.SetLong(nResult);
    return kFormulaOk;
}

DATE_FUNCTION(WEEKNUM, 1, 2,
              {L"Returns the week number in the year.",
               {L"serial_number", L"return_type"},
               {L"Number parameter.", L"Number parameter."}});
// Week 1 is the one holding 1 January, however short, and a new week starts on Sunday for type 1
// and on Monday for type 2.
FORMULA_ON_EVALUATE(DateTime, WEEKNUM)
{
    CONVERTED_ARG(0, date, VT_DATE, kFormulaDateConversion)
    long nType = 1;
    if (pCall->GetChildCount() > 1) {
        CONVERTED_ARG(1, type, VT_I4, kFormulaIntConversion)
        nType = type.GetLong();
    }
    if (nType < 1 || nType > 2) {
        BlameFormulaItem(ppFailing, pCall->GetChild(1));
        return kFormulaOutOfRange;
    }
    SYSTEMTIME fields = {};
    double dNewYear = 0.0;
    // The order of the two tests matters, as wYear is filled in by DateFields.
    if (!DateFields(date.GetDouble(), fields) || !MakeDate(fields.wYear, 1, dNewYear)) {
        value.SetLong(-1);
        return kFormulaOk;
    }
    const int e = WeekdayOf(dNewYear);
    // Whole days since 1 January, so 0 for New Year's Day itself.
    const long g = (long)(WholeDay(date.GetDouble()) - dNewYear);
    // The weekday of 1 January counted from the first day of the week: 0 to 6.
    const int nOffset = nType == 1 ? e - 1 : (e + 5) % kDaysPerWeek;
    // 1 January 2024 is a Monday, so e is 2. For Sunday 7 January g is 6: type 1 has offset 1 and
    // gives 7 / 7 + 1 = 2, type 2 has offset 0 and gives 6 / 7 + 1 = 1.
    value.SetLong((g + nOffset) / kDaysPerWeek + 1);
    return kFormulaOk;
}

// The caller owns the objects. A new built-in needs its line here and, being a nested class, a
// declaration inside CVzFormulaFunctionSet.
std::vector<std::unique_ptr<CVzFormulaFunction>> CreateDateTimeFunctions()
{
    using Set = CVzFormulaFunctionSet;
    std::vector<std::unique_ptr<CVzFormulaFunction>> functions;
    functions.emplace_back(new Set::FF_DateTime_DATE);
    functions.emplace_back(new Set::FF_DateTime_DATEVALUE);
    functions.emplace_back(new Set::FF_DateTime_DAY);
    functions.emplace_back(new Set::FF_DateTime_MONTH);
    functions.emplace_back(new Set::FF_DateTime_YEAR);
    functions.emplace_back(new Set::FF_DateTime_TIME);
    functions.emplace_back(new Set::FF_DateTime_TIMEVALUE);
    functions.emplace_back(new Set::FF_DateTime_HOUR);
    functions.emplace_back(new Set::FF_DateTime_MINUTE);
    functions.emplace_back(new Set::FF_DateTime_SECOND);
    functions.emplace_back(new Set::FF_DateTime_NOW);
    functions.emplace_back(new Set::FF_DateTime_TODAY);
    functions.emplace_back(new Set::FF_DateTime_WEEKDAY);
    functions.emplace_back(new Set::FF_DateTime_WEEKNUM);
    return functions;
}
