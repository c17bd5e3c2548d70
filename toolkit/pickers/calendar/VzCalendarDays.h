// Whole days on a day line of their own, for the month calendar's grid: the grid reaches before
// 1 January 100 and after 31 December 9999, where the framework's date type has no value, so the
// grid steps and takes weekdays here and only dates within the years 100 to 9999 become dates.
#pragma once

#include "framework/include/afxwin.h"

namespace VzCalendarDays {

constexpr int kFirstYear = 100, kLastYear = 9999;

// Days since 1 January 1970 of the proleptic Gregorian calendar, for any year.
long long DayNumber(int nYear, int nMonth, int nDay);
void FromDayNumber(long long nDays, int& nYear, int& nMonth, int& nDay);
// 1 Sunday to 7 Saturday, the date type's numbering.
int DayOfWeek(long long nDays);

// The date of that day at 00:00, or a date of status invalid outside the years 100 to 9999.
COleDateTime MakeDate(int nYear, int nMonth, int nDay);
COleDateTime FromDayNumber(long long nDays);
// The day of a valid date.
long long DayNumberOf(const COleDateTime& date);

// Months as one count (year × 12 + month − 1), for stepping months across years.
inline int MonthIndex(int nYear, int nMonth)
{
    return nYear * 12 + nMonth - 1;
}
inline void FromMonthIndex(int nIndex, int& nYear, int& nMonth)
{
    nYear = nIndex / 12;
    nMonth = nIndex % 12 + 1;
}

// Same status and, when valid, the same year, month and day.
bool SameDay(const COleDateTime& a, const COleDateTime& b);

} // namespace VzCalendarDays
