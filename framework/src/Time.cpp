// CTime: construction from calendar fields, SYSTEMTIME, FILETIME and DOS times through the C
// runtime's local time, and strftime formatting.
#include "framework/include/afx.h"
#include "framework/include/AfxTime.h"

#include <wchar.h>

// Keeps a moment as a 64-bit count of seconds in m_time and converts it to and from calendar
// fields with the C runtime. The DOS and SYSTEMTIME constructors end in the calendar-field one,
// which checks ranges and calls _mktime64; a FILETIME is first turned into a local SYSTEMTIME.
// Reading goes the other way: GetLocalTm and GetGmtTm recompute the fields from m_time on each
// call, and the getters and Format build on them.
CTime WINAPI CTime::GetCurrentTime() noexcept
{
    return CTime(_time64(nullptr));
}

// Runs the same two conversions as the FILETIME constructor, so FALSE marks the values for which
// that constructor throws before it looks at any calendar field.
BOOL WINAPI CTime::IsValidFILETIME(const FILETIME& fileTime) noexcept
{
    FILETIME localTime;
    SYSTEMTIME systemTime;
    return FileTimeToLocalFileTime(&fileTime, &localTime) && FileTimeToSystemTime(&localTime, &systemTime);
}

CTime::CTime(int nYear, int nMonth, int nDay, int nHour, int nMin, int nSec, int nDST)
{
    // The day is only checked against 31: like the C runtime, 31 February means 3 March.
    if (nYear < 1900 || nMonth < 1 || nMonth > 12 || nDay < 1 || nDay > 31 || nHour < 0 || nHour > 23 ||
        nMin < 0 || nMin > 59 || nSec < 0 || nSec > 59)
        AfxThrowInvalidArgException();
    struct tm fields = {};
    fields.tm_sec = nSec;
    fields.tm_min = nMin;
    fields.tm_hour = nHour;
    fields.tm_mday = nDay;
    // The C runtime counts months from 0 and years from 1900: March 2024 is stored as tm_mon 2 and
    // tm_year 124.
    fields.tm_mon = nMonth - 1;
    fields.tm_year = nYear - 1900;
    fields.tm_isdst = nDST;
    m_time = _mktime64(&fields);
    // -1 is the runtime's failure answer. Dates from 1900 to 1969 pass the range check above but
    // are refused here.
    if (m_time == -1)
        AfxThrowInvalidArgException();
}

// Unpacks the DOS bit fields: date 0x5862 gives 44 + 1980 = 2024, month 3, day 2, and time 0x6C2F
// gives 13:33 and 15 * 2 = 30 seconds. Seconds are stored in steps of two, so a field of 30 or 31
// becomes 60 or 62 and throws, as does a month or day of 0.
CTime::CTime(WORD wDosDate, WORD wDosTime, int nDST)
    : CTime((wDosDate >> 9) + 1980, (wDosDate >> 5) & 0x0F, wDosDate & 0x1F, wDosTime >> 11,
            (wDosTime >> 5) & 0x3F, (wDosTime & 0x1F) * 2, nDST)
{
}

CTime::CTime(const SYSTEMTIME& systemTime, int nDST) : m_time(0)
{
    // A year below 1900 leaves the time at 0 instead of throwing, so an all-zero SYSTEMTIME is
    // accepted. Other fields out of range still throw.
    if (systemTime.wYear >= 1900)
        *this = CTime(systemTime.wYear, systemTime.wMonth, systemTime.wDay, systemTime.wHour,
                      systemTime.wMinute, systemTime.wSecond, nDST);
}

CTime::CTime(const FILETIME& fileTime, int nDST) : m_time(0)
{
    FILETIME localTime;
    SYSTEMTIME systemTime;
    // A FILETIME is in UTC, while the calendar-field constructor expects local time, so the shift
    // to local time has to come first.
    if (!FileTimeToLocalFileTime(&fileTime, &localTime) || !FileTimeToSystemTime(&localTime, &systemTime))
        AfxThrowInvalidArgException();
    *this = CTime(systemTime, nDST);
}

CTime& CTime::operator=(__time64_t time) noexcept
{
    m_time = time;
    return *this;
}

CTime& CTime::operator+=(CTimeSpan span) noexcept
{
    m_time += span.GetTimeSpan();
    return *this;
}

CTime& CTime::operator-=(CTimeSpan span) noexcept
{
    m_time -= span.GetTimeSpan();
    return *this;
}

// Fills the caller's structure and returns that same pointer, or null when the runtime cannot
// convert m_time. A null argument throws instead.
struct tm* CTime::GetGmtTm(struct tm* ptm) const
{
    if (ptm == nullptr)
        AfxThrowInvalidArgException();
    return _gmtime64_s(ptm, &m_time) == 0 ? ptm : nullptr;
}

struct tm* CTime::GetLocalTm(struct tm* ptm) const
{
    if (ptm == nullptr)
        AfxThrowInvalidArgException();
    return _localtime64_s(ptm, &m_time) == 0 ? ptm : nullptr;
}

bool CTime::GetAsSystemTime(SYSTEMTIME& systemTime) const
{
    struct tm fields;
    // Nothing is written before the conversion succeeds, so on false the caller's structure is
    // unchanged.
    if (GetLocalTm(&fields) == nullptr)
        return false;
    systemTime.wYear = WORD(1900 + fields.tm_year);
    systemTime.wMonth = WORD(1 + fields.tm_mon);
    systemTime.wDayOfWeek = WORD(fields.tm_wday);
    systemTime.wDay = WORD(fields.tm_mday);
    systemTime.wHour = WORD(fields.tm_hour);
    systemTime.wMinute = WORD(fields.tm_min);
    systemTime.wSecond = WORD(fields.tm_sec);
    systemTime.wMilliseconds = 0;
    return true;
}

int CTime::GetYear() const
{
    struct tm fields;
    return GetLocalTm(&fields) ? fields.tm_year + 1900 : -1;
}

int CTime::GetMonth() const
{
    struct tm fields;
    return GetLocalTm(&fields) ? fields.tm_mon + 1 : -1;
}

int CTime::GetDay() const
{
    struct tm fields;
    return GetLocalTm(&fields) ? fields.tm_mday : -1;
}

int CTime::GetHour() const
{
    struct tm fields;
    return GetLocalTm(&fields) ? fields.tm_hour : -1;
}

int CTime::GetMinute() const
{
    struct tm fields;
    return GetLocalTm(&fields) ? fields.tm_min : -1;
}

int CTime::GetSecond() const
{
    struct tm fields;
    return GetLocalTm(&fields) ? fields.tm_sec : -1;
}

int CTime::GetDayOfWeek() const
{
    struct tm fields;
    // Days count from 1 for Sunday to 7 for Saturday here, while GetAsSystemTime keeps the
    // runtime's 0 to 6.
    return GetLocalTm(&fields) ? fields.tm_wday + 1 : -1;
}

CString CTime::FormatTm(LPCTSTR pszFormat, const struct tm* ptm) const
{
    if (pszFormat == nullptr)
        return CString();
    // Format and FormatGmt pass on the null of a failed conversion, so they throw for a time on
    // which the getters would answer -1.
    if (ptm == nullptr)
        AfxThrowInvalidArgException();
    wchar_t buffer[kMaxFormattedLength];
    // An overflow answers 0, or under Wine the buffer size with no terminator written.
    const size_t length = wcsftime(buffer, kMaxFormattedLength, pszFormat, ptm);
    if (length == 0 || length >= kMaxFormattedLength)
        buffer[0] = 0;
    return CString(buffer);
}

CString CTime::Format(LPCTSTR pszFormat) const
{
    struct tm fields;
    return FormatTm(pszFormat, GetLocalTm(&fields));
}

CString CTime::FormatGmt(LPCTSTR pszFormat) const
{
    struct tm fields;
    return FormatTm(pszFormat, GetGmtTm(&fields));
}

CString CTime::Format(UINT nFormatID) const
{
    CString format;
    // An ID with no string gives an empty result, not an exception.
    if (!format.LoadString(nFormatID))
        return CString();
    return Format(format);
}

CString CTime::FormatGmt(UINT nFormatID) const
{
    CString format;
    if (!format.LoadString(nFormatID))
        return CString();
    return FormatGmt(format);
}
