// COleDateTime and COleDateTimeSpan: the OLE automation date (days since 30 December 1899 as a
// double, the time of day as its fraction) with a status, over oleaut32's conversions. The date
// and duration editors, the grid's date cells and the shell list's date columns hold them.
#pragma once

#include "framework/include/AfxString.h"
#include "framework/include/AfxTime.h"

#include <oleauto.h>

class COleDateTime;

class COleDateTimeSpan
{
public:
    enum DateTimeSpanStatus { valid = 0, invalid = 1, null = 2 };

    COleDateTimeSpan() noexcept : m_span(0), m_status(valid) {}
    COleDateTimeSpan(double dblSpanSrc) noexcept;
    COleDateTimeSpan(LONG lDays, int nHours, int nMins, int nSecs) noexcept;

    void SetStatus(DateTimeSpanStatus status) noexcept { m_status = status; }
    DateTimeSpanStatus GetStatus() const noexcept { return m_status; }
    // Sets the span; outside +-3615897 days it becomes invalid.
    void SetDateTimeSpan(LONG lDays, int nHours, int nMins, int nSecs) noexcept;

    // Whole units, rounded to the nearest second first; the parts are the remainders.
    double GetTotalDays() const noexcept;
    double GetTotalHours() const noexcept;
    double GetTotalMinutes() const noexcept;
    double GetTotalSeconds() const noexcept;
    LONG GetDays() const noexcept { return LONG(GetTotalDays()); }
    LONG GetHours() const noexcept { return LONG(GetTotalHours()) % 24; }
    LONG GetMinutes() const noexcept { return LONG(GetTotalMinutes()) % 60; }
    LONG GetSeconds() const noexcept { return LONG(GetTotalSeconds()) % 60; }

    operator double() const noexcept { return m_span; }
    COleDateTimeSpan& operator=(double dblSpanSrc) noexcept;

    // Null wins over invalid; a result outside the span range is invalid.
    COleDateTimeSpan operator+(const COleDateTimeSpan& dateSpan) const noexcept;
    COleDateTimeSpan operator-(const COleDateTimeSpan& dateSpan) const noexcept;
    COleDateTimeSpan& operator+=(const COleDateTimeSpan& dateSpan) noexcept;
    COleDateTimeSpan& operator-=(const COleDateTimeSpan& dateSpan) noexcept;
    COleDateTimeSpan operator-() const noexcept;

    // Equal: same status and, when valid, the same span. Orders hold only between valid spans.
    bool operator==(const COleDateTimeSpan& dateSpan) const noexcept;
    bool operator!=(const COleDateTimeSpan& dateSpan) const noexcept { return !(*this == dateSpan); }
    bool operator<(const COleDateTimeSpan& dateSpan) const noexcept;
    bool operator>(const COleDateTimeSpan& dateSpan) const noexcept { return dateSpan < *this; }
    bool operator<=(const COleDateTimeSpan& dateSpan) const noexcept;
    bool operator>=(const COleDateTimeSpan& dateSpan) const noexcept { return dateSpan <= *this; }

    // CTimeSpan's codes (%D total days, %H %M %S, %%) over the span rounded to the second.
    // A null span formats as an empty text, an invalid one as "Invalid DateTimeSpan".
    CString Format(LPCTSTR pFormat) const;
    CString Format(UINT nID) const;

    double m_span;
    DateTimeSpanStatus m_status;

private:
    static constexpr double kMaxDaysInSpan = 3615897.0;

    void CheckRange() noexcept;
};

class COleDateTime
{
public:
    enum DateTimeStatus { error = -1, valid = 0, invalid = 1, null = 2 };

    static COleDateTime WINAPI GetCurrentTime() noexcept;

    COleDateTime() noexcept : m_dt(0), m_status(valid) {}
    COleDateTime(DATE dtSrc) noexcept;
    COleDateTime(__time64_t timeSrc) noexcept;
    COleDateTime(const SYSTEMTIME& systimeSrc) noexcept;
    COleDateTime(const FILETIME& filetimeSrc) noexcept;
    COleDateTime(int nYear, int nMonth, int nDay, int nHour, int nMin, int nSec) noexcept;

    DateTimeStatus GetStatus() const noexcept { return m_status; }
    void SetStatus(DateTimeStatus status) noexcept { m_status = status; }

    // Both fail (false) for a value whose status is not valid.
    bool GetAsSystemTime(SYSTEMTIME& sysTime) const noexcept;
    bool GetAsUDATE(UDATE& udate) const noexcept;

    // Calendar fields of a valid value, rounded to the nearest second; -1 otherwise.
    // Day of week: 1 Sunday to 7 Saturday; day of year: 1 to 366.
    int GetYear() const noexcept;
    int GetMonth() const noexcept;
    int GetDay() const noexcept;
    int GetHour() const noexcept;
    int GetMinute() const noexcept;
    int GetSecond() const noexcept;
    int GetDayOfWeek() const noexcept;
    int GetDayOfYear() const noexcept;

    COleDateTime& operator=(DATE dtSrc) noexcept;
    COleDateTime& operator=(const __time64_t& timeSrc) noexcept;
    COleDateTime& operator=(const SYSTEMTIME& systimeSrc) noexcept;
    COleDateTime& operator=(const FILETIME& filetimeSrc) noexcept;

    // Equal: same status and, when valid, the same moment. Orders hold only between valid values.
    bool operator==(const COleDateTime& date) const noexcept;
    bool operator!=(const COleDateTime& date) const noexcept { return !(*this == date); }
    bool operator<(const COleDateTime& date) const noexcept;
    bool operator>(const COleDateTime& date) const noexcept { return date < *this; }
    bool operator<=(const COleDateTime& date) const noexcept;
    bool operator>=(const COleDateTime& date) const noexcept { return date <= *this; }

    // Arithmetic runs on a continuous day line: negative DATEs carry a positive time fraction.
    COleDateTime operator+(COleDateTimeSpan dateSpan) const noexcept;
    COleDateTime operator-(COleDateTimeSpan dateSpan) const noexcept;
    COleDateTime& operator+=(COleDateTimeSpan dateSpan) noexcept;
    COleDateTime& operator-=(COleDateTimeSpan dateSpan) noexcept;
    COleDateTimeSpan operator-(const COleDateTime& date) const noexcept;

    operator DATE() const noexcept { return m_dt; }

    // Each returns 0 when the value was set (status valid), else 1 with status invalid.
    // Years run from 100 to 9999.
    int SetDateTime(int nYear, int nMonth, int nDay, int nHour, int nMin, int nSec) noexcept;
    int SetDate(int nYear, int nMonth, int nDay) noexcept;
    int SetTime(int nHour, int nMin, int nSec) noexcept;

    // VarDateFromStr with the flags (VAR_DATEVALUEONLY, VAR_TIMEVALUEONLY, LOCALE_NOUSEROVERRIDE)
    // and locale. Text that is no date gives false with status invalid; out of memory throws.
    bool ParseDateTime(LPCTSTR lpszDate, DWORD dwFlags = 0, LCID lcid = LANG_USER_DEFAULT);

    // VarBstrFromDate with the flags and locale, or strftime codes over the value's fields.
    // A null value formats as an empty text, an invalid one as "Invalid DateTime".
    CString Format(DWORD dwFlags = 0, LCID lcid = LANG_USER_DEFAULT) const;
    CString Format(LPCTSTR lpszFormat) const;
    CString Format(UINT nFormatID) const;

    DATE m_dt;
    DateTimeStatus m_status;

private:
    // Negative DATEs count whole days backwards but the time forwards (-1.25 is 29 December 1899,
    // 06:00); these map them to and from a continuous line for arithmetic and comparison.
    static double DoubleFromDate(DATE date) noexcept;
    static DATE DateFromDouble(double value) noexcept;
    void CheckRange() noexcept;
    // Ignores milliseconds, as SystemTimeToVariantTime does.
    bool ConvertSystemTimeToVariantTime(const SYSTEMTIME& systemTime) noexcept;
};
