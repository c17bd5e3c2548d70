/*
 * Converts Gregorian dates to day counts, with 1 January 1970 as day 0, and back, so that moving
 * by days is integer arithmetic. The integer conversions check no range. MakeDate turns a year
 * outside kFirstYear to kLastYear into an invalid date, and the FromDayNumber that returns a date
 * goes through it.
 */
#include "toolkit/pickers/calendar/VzCalendarDays.h"

namespace VzCalendarDays {

long long DayNumber(int nYear, int nMonth, int nDay)
{
    // Years counted from March, so that the leap day ends the year.
    const long long y = nYear - (nMonth <= 2 ? 1 : 0);
    // Division truncates towards zero, so negative years are shifted first: -1 gives era -1 and
    // year 399 of it.
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const long long yoe = y - era * 400;
    // March counts as month 0; April gives 155 / 5 = 31 days before it.
    const long long doy = (153 * (nMonth + (nMonth > 2 ? -3 : 9)) + 2) / 5 + nDay - 1;
    const long long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

void FromDayNumber(long long nDays, int& nYear, int& nMonth, int& nDay)
{
    const long long z = nDays + 719468;
    const long long era = (z >= 0 ? z : z - 146096) / 146097;
    const long long doe = z - era * 146097;
    const long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const long long mp = (5 * doy + 2) / 153;
    nDay = int(doy - (153 * mp + 2) / 5 + 1);
    nMonth = int(mp < 10 ? mp + 3 : mp - 9);
    nYear = int(yoe + era * 400 + (nMonth <= 2 ? 1 : 0));
}

int DayOfWeek(long long nDays)
{
    // 1 January 1970 was a Thursday (5).
    const long long r = (nDays + 4) % 7;
    // Day -5 leaves -1, which becomes 6 and then 7, a Saturday.
    return int(r < 0 ? r + 7 : r) + 1;
}

COleDateTime MakeDate(int nYear, int nMonth, int nDay)
{
    COleDateTime date;
    if (nYear < kFirstYear || nYear > kLastYear)
        date.SetStatus(COleDateTime::invalid);
    else
        date.SetDate(nYear, nMonth, nDay);
    return date;
}

COleDateTime FromDayNumber(long long nDays)
{
    int nYear = 0, nMonth = 0, nDay = 0;
    FromDayNumber(nDays, nYear, nMonth, nDay);
    return MakeDate(nYear, nMonth, nDay);
}

long long DayNumberOf(const COleDateTime& date)
{
    return DayNumber(date.GetYear(), date.GetMonth(), date.GetDay());
}

bool SameDay(const COleDateTime& a, const COleDateTime& b)
{
    if (a.GetStatus() != b.GetStatus())
        return false;
    // Two dates with the same status other than valid count as equal.
    if (a.GetStatus() != COleDateTime::valid)
        return true;
    return a.GetYear() == b.GetYear() && a.GetMonth() == b.GetMonth() && a.GetDay() == b.GetDay();
}

} // namespace VzCalendarDays
