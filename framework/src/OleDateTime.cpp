// COleDateTime: construction and conversion through oleaut32 (SystemTimeToVariantTime,
// VariantTimeToSystemTime, VarUdateFromDate), arithmetic on the continuous day line, parsing
// with VarDateFromStr and formatting with VarBstrFromDate or strftime.
#include "framework/include/afx.h"
#include "framework/include/AfxOleDateTime.h"

#include <math.h>
#include <wchar.h>

namespace {
// Half a second as a fraction of a day, 1/172800. Values this little below zero are rounding noise
// and count as day zero.
constexpr double kHalfSecond = 1.0 / (2.0 * 60.0 * 60.0 * 24.0);
// Continuous day numbers of 1 January 100 and of 1 January 10000, the first day beyond the range.
constexpr double kFirstDay = -657434.0;
// An exclusive bound: 31 December 9999 is day 2958465, so 18:00 on that day is 2958465.75 and
// still in range.
constexpr double kEndDay = 2958466.0;
constexpr int kFormatBufferLength = 256;
constexpr LPCTSTR kInvalidDateTimeText = L"Invalid DateTime";

// 1900 is divisible by 100 but not by 400 and has no leap day; 2000 has one.
bool IsLeapYear(int year)
{
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// The month indexes the table, so callers must have checked that it lies in 1 to 12.
int DaysInMonth(int year, int month)
{
    static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

// Frees the BSTR oleaut32 hands back.
class CBstrOwner
{
public:
    CBstrOwner() = default;
    // A copy would free the same string twice.
    CBstrOwner(const CBstrOwner&) = delete;
    CBstrOwner& operator=(const CBstrOwner&) = delete;
    ~CBstrOwner() { SysFreeString(m_bstr); }
    // Gives oleaut32 the place to store its string. Use it for one call per owner, since a second
    // string would overwrite the first without freeing it.
    BSTR* operator&() { return &m_bstr; }
    BSTR Get() const { return m_bstr; }

private:
    BSTR m_bstr = nullptr;
};
} // namespace

COleDateTime WINAPI COleDateTime::GetCurrentTime() noexcept
{
    return COleDateTime(_time64(nullptr));
}

// The number is taken as it is and marked valid, with no range check.
COleDateTime::COleDateTime(DATE dtSrc) noexcept : m_dt(dtSrc), m_status(valid)
{
}

COleDateTime::COleDateTime(__time64_t timeSrc) noexcept
{
    *this = timeSrc;
}

COleDateTime::COleDateTime(const SYSTEMTIME& systimeSrc) noexcept
{
    *this = systimeSrc;
}

COleDateTime::COleDateTime(const FILETIME& filetimeSrc) noexcept
{
    *this = filetimeSrc;
}

COleDateTime::COleDateTime(int nYear, int nMonth, int nDay, int nHour, int nMin, int nSec) noexcept
{
    SetDateTime(nYear, nMonth, nDay, nHour, nMin, nSec);
}

// --- Conversion ---

bool COleDateTime::ConvertSystemTimeToVariantTime(const SYSTEMTIME& systemTime) noexcept
{
    // Checked here because SystemTimeToVariantTime reads years below 100 as two-digit years.
    const int year = systemTime.wYear;
    const int month = systemTime.wMonth;
    // The order matters: the month is tested before DaysInMonth uses it as an index. 29 February
    // 1900 is refused here, as that month has 28 days. On failure m_dt is not set, and the callers
    // zero it.
    if (year < 100 || year > 9999 || month < 1 || month > 12 || systemTime.wDay < 1 ||
        systemTime.wDay > DaysInMonth(year, month) || systemTime.wHour > 23 || systemTime.wMinute > 59 ||
        systemTime.wSecond > 59)
        return false;
    SYSTEMTIME copy = systemTime;
    // Values hold whole seconds, so the milliseconds are dropped before the conversion.
    copy.wMilliseconds = 0;
    return SystemTimeToVariantTime(&copy, &m_dt) != FALSE;
}

COleDateTime& COleDateTime::operator=(DATE dtSrc) noexcept
{
    m_dt = dtSrc;
    m_status = valid;
    return *this;
}

COleDateTime& COleDateTime::operator=(const __time64_t& timeSrc) noexcept
{
    // A time the runtime cannot express in local time converts to an invalid value.
    struct tm fields;
    SYSTEMTIME systemTime = {};
    bool converted = _localtime64_s(&fields, &timeSrc) == 0;
    if (converted) {
        // struct tm counts years from 1900 and months from 0, while SYSTEMTIME uses the calendar
        // numbers: tm_year 124 and tm_mon 2 become March 2024.
        systemTime.wYear = WORD(fields.tm_year + 1900);
        systemTime.wMonth = WORD(fields.tm_mon + 1);
        systemTime.wDay = WORD(fields.tm_mday);
        systemTime.wHour = WORD(fields.tm_hour);
        systemTime.wMinute = WORD(fields.tm_min);
        systemTime.wSecond = WORD(fields.tm_sec);
        converted = ConvertSystemTimeToVariantTime(systemTime);
    }
    m_status = converted ? valid : invalid;
    if (!converted)
        m_dt = 0;
    return *this;
}

COleDateTime& COleDateTime::operator=(const SYSTEMTIME& systimeSrc) noexcept
{
    m_status = ConvertSystemTimeToVariantTime(systimeSrc) ? valid : invalid;
    if (m_status == invalid)
        m_dt = 0;
    return *this;
}

COleDateTime& COleDateTime::operator=(const FILETIME& filetimeSrc) noexcept
{
    // A FILETIME is UTC; the value holds local time.
    FILETIME localTime;
    SYSTEMTIME systemTime;
    // Each step needs the output of the one before, and the chain stops at the first failure, so
    // no unset structure is read.
    const bool converted = FileTimeToLocalFileTime(&filetimeSrc, &localTime) &&
                           FileTimeToSystemTime(&localTime, &systemTime) &&
                           ConvertSystemTimeToVariantTime(systemTime);
    m_status = converted ? valid : invalid;
    if (!converted)
        m_dt = 0;
    return *this;
}

// A null or invalid value fails here, which is how the field getters come to return error for
// both. sysTime is meaningful only after true.
bool COleDateTime::GetAsSystemTime(SYSTEMTIME& sysTime) const noexcept
{
    return m_status == valid && VariantTimeToSystemTime(m_dt, &sysTime);
}

bool COleDateTime::GetAsUDATE(UDATE& udate) const noexcept
{
    return m_status == valid && SUCCEEDED(VarUdateFromDate(m_dt, 0, &udate));
}

// --- Fields ---

int COleDateTime::GetYear() const noexcept
{
    SYSTEMTIME systemTime;
    return GetAsSystemTime(systemTime) ? systemTime.wYear : int(error);
}

int COleDateTime::GetMonth() const noexcept
{
    SYSTEMTIME systemTime;
    return GetAsSystemTime(systemTime) ? systemTime.wMonth : int(error);
}

int COleDateTime::GetDay() const noexcept
{
    SYSTEMTIME systemTime;
    return GetAsSystemTime(systemTime) ? systemTime.wDay : int(error);
}

int COleDateTime::GetHour() const noexcept
{
    SYSTEMTIME systemTime;
    return GetAsSystemTime(systemTime) ? systemTime.wHour : int(error);
}

int COleDateTime::GetMinute() const noexcept
{
    SYSTEMTIME systemTime;
    return GetAsSystemTime(systemTime) ? systemTime.wMinute : int(error);
}

int COleDateTime::GetSecond() const noexcept
{
    SYSTEMTIME systemTime;
    return GetAsSystemTime(systemTime) ? systemTime.wSecond : int(error);
}

int COleDateTime::GetDayOfWeek() const noexcept
{
    SYSTEMTIME systemTime;
    // Windows counts from Sunday as 0; the result runs from 1 for Sunday to 7 for Saturday.
    return GetAsSystemTime(systemTime) ? systemTime.wDayOfWeek + 1 : int(error);
}

int COleDateTime::GetDayOfYear() const noexcept
{
    UDATE udate;
    // SYSTEMTIME has no day of the year, so this getter goes through UDATE.
    return GetAsUDATE(udate) ? udate.wDayOfYear : int(error);
}

int COleDateTime::SetDateTime(int nYear, int nMonth, int nDay, int nHour, int nMin, int nSec) noexcept
{
    SYSTEMTIME systemTime = {};
    // The test must precede the casts to WORD, which keep only the low 16 bits: month 65537 would
    // turn into 1 and pass as January.
    const bool inWordRange = nYear >= 0 && nMonth >= 0 && nDay >= 0 && nHour >= 0 && nMin >= 0 && nSec >= 0 &&
                             nYear <= 0xFFFF && nMonth <= 0xFFFF && nDay <= 0xFFFF && nHour <= 0xFFFF &&
                             nMin <= 0xFFFF && nSec <= 0xFFFF;
    if (inWordRange) {
        systemTime.wYear = WORD(nYear);
        systemTime.wMonth = WORD(nMonth);
        systemTime.wDay = WORD(nDay);
        systemTime.wHour = WORD(nHour);
        systemTime.wMinute = WORD(nMin);
        systemTime.wSecond = WORD(nSec);
    }
    m_status = inWordRange && ConvertSystemTimeToVariantTime(systemTime) ? valid : invalid;
    if (m_status == invalid)
        m_dt = 0;
    // The caller gets the new status, so a refused date can be noticed without a separate query.
    return m_status;
}

int COleDateTime::SetDate(int nYear, int nMonth, int nDay) noexcept
{
    return SetDateTime(nYear, nMonth, nDay, 0, 0, 0);
}

int COleDateTime::SetTime(int nHour, int nMin, int nSec) noexcept
{
    // A time alone is a time on day zero, 30 December 1899.
    return SetDateTime(1899, 12, 30, nHour, nMin, nSec);
}

// --- Arithmetic and comparison ---

double COleDateTime::DoubleFromDate(DATE date) noexcept
{
    if (date >= -kHalfSecond)
        return date;
    const double wholeDays = ceil(date);
    return wholeDays - (date - wholeDays);
}

// The reverse of DoubleFromDate. For -0.75, floor gives -1 and the difference -0.25 is added,
// which restores -1.25.
DATE COleDateTime::DateFromDouble(double value) noexcept
{
    if (value >= -kHalfSecond)
        return value;
    const double wholeDays = floor(value);
    return wholeDays + (wholeDays - value);
}

void COleDateTime::CheckRange() noexcept
{
    // The test needs the continuous number: 18:00 on 1 January 100 is the DATE -657434.75, which
    // looks too small but converts to -657433.25 and is in range.
    const double day = DoubleFromDate(m_dt);
    if (day < kFirstDay || day >= kEndDay)
        m_status = invalid;
}

COleDateTime COleDateTime::operator+(COleDateTimeSpan dateSpan) const noexcept
{
    COleDateTime result;
    // Null is tested before invalid, so null wins when the operands have one of each.
    if (m_status == null || dateSpan.m_status == COleDateTimeSpan::null) {
        result.m_status = null;
    } else if (m_status == invalid || dateSpan.m_status == COleDateTimeSpan::invalid) {
        result.m_status = invalid;
    } else {
        // The sum is taken on the continuous line. 06:00 on day zero minus one day is 0.25 - 1 =
        // -0.75, stored as -1.25, which is 06:00 the day before; adding to the raw DATE would move
        // the time of day as well.
        result.m_dt = DateFromDouble(DoubleFromDate(m_dt) + dateSpan.m_span);
        // CheckRange can only turn the status to invalid; an out-of-range sum stays in m_dt.
        result.CheckRange();
    }
    return result;
}

COleDateTime COleDateTime::operator-(COleDateTimeSpan dateSpan) const noexcept
{
    // Negating a span keeps its status, so null and invalid still reach operator+.
    return *this + -dateSpan;
}

COleDateTime& COleDateTime::operator+=(COleDateTimeSpan dateSpan) noexcept
{
    *this = *this + dateSpan;
    return *this;
}

COleDateTime& COleDateTime::operator-=(COleDateTimeSpan dateSpan) noexcept
{
    *this = *this - dateSpan;
    return *this;
}

// Both dates go through DoubleFromDate first. From 06:00 on 29 December 1899 to 06:00 the next day
// is 0.25 - (-0.75) = 1 day, where the raw values 0.25 and -1.25 would give 1.5.
COleDateTimeSpan COleDateTime::operator-(const COleDateTime& date) const noexcept
{
    COleDateTimeSpan result;
    if (m_status == null || date.m_status == null)
        result.m_status = COleDateTimeSpan::null;
    else if (m_status == invalid || date.m_status == invalid)
        result.m_status = COleDateTimeSpan::invalid;
    else
        result = DoubleFromDate(m_dt) - DoubleFromDate(date.m_dt);
    return result;
}

bool COleDateTime::operator==(const COleDateTime& date) const noexcept
{
    if (m_status != date.m_status)
        return false;
    // Two null values are equal, and so are two invalid ones; m_dt counts only when both are
    // valid.
    return m_status != valid || m_dt == date.m_dt;
}

bool COleDateTime::operator<(const COleDateTime& date) const noexcept
{
    // Comparing with a null or invalid value gives false, so a false answer does not mean that the
    // other date is earlier or equal.
    return m_status == valid && date.m_status == valid && DoubleFromDate(m_dt) < DoubleFromDate(date.m_dt);
}

bool COleDateTime::operator<=(const COleDateTime& date) const noexcept
{
    // Unlike operator==, this is false for two null values.
    return m_status == valid && date.m_status == valid && DoubleFromDate(m_dt) <= DoubleFromDate(date.m_dt);
}

// --- Parsing and formatting ---

bool COleDateTime::ParseDateTime(LPCTSTR lpszDate, DWORD dwFlags, LCID lcid)
{
    // VarDateFromStr writes through a non-const pointer; it gets a copy it may scribble on.
    CString text(lpszDate == nullptr ? L"" : lpszDate);
    const HRESULT result = VarDateFromStr(text.GetBuffer(), lcid, dwFlags, &m_dt);
    // The buffer must be released before the throw or any return, so that the string is consistent
    // again when it is destroyed.
    text.ReleaseBuffer();
    // Lack of memory says nothing about the text, so it is thrown and the status stays as it was;
    // other failures mark the value invalid.
    if (result == E_OUTOFMEMORY)
        AfxThrowMemoryException();
    if (FAILED(result)) {
        m_dt = 0;
        m_status = invalid;
        return false;
    }
    m_status = valid;
    return true;
}

CString COleDateTime::Format(DWORD dwFlags, LCID lcid) const
{
    if (m_status == null)
        return CString();
    CBstrOwner text;
    // A valid status may still hold a number oleaut32 cannot express, and that gives the same text
    // as an invalid value.
    if (m_status == invalid || FAILED(VarBstrFromDate(m_dt, lcid, dwFlags, &text)))
        return CString(kInvalidDateTimeText);
    return CString(text.Get());
}

CString COleDateTime::Format(LPCTSTR lpszFormat) const
{
    // This comes before the status tests, so a null format throws even for a null date.
    if (lpszFormat == nullptr)
        AfxThrowInvalidArgException();
    if (m_status == null)
        return CString();
    UDATE udate;
    if (!GetAsUDATE(udate))
        return CString(kInvalidDateTimeText);
    struct tm fields = {};
    fields.tm_sec = udate.st.wSecond;
    fields.tm_min = udate.st.wMinute;
    fields.tm_hour = udate.st.wHour;
    fields.tm_mday = udate.st.wDay;
    // Back to the struct tm conventions: 1 March 2024 gives tm_mon 2, tm_year 124 and, as day 61
    // of the year, tm_yday 60.
    fields.tm_mon = udate.st.wMonth - 1;
    fields.tm_year = udate.st.wYear - 1900;
    fields.tm_wday = udate.st.wDayOfWeek;
    fields.tm_yday = udate.wDayOfYear - 1;
    fields.tm_isdst = 0;
    wchar_t buffer[kFormatBufferLength];
    // An overflow answers 0, or under Wine the buffer size with no terminator written.
    const size_t length = wcsftime(buffer, kFormatBufferLength, lpszFormat, &fields);
    // Room is for 255 characters and the terminator; a longer result comes back as empty text, not
    // cut short.
    if (length == 0 || length >= kFormatBufferLength)
        buffer[0] = 0;
    return CString(buffer);
}

CString COleDateTime::Format(UINT nFormatID) const
{
    CString format;
    // A missing string resource yields empty text.
    if (!format.LoadString(nFormatID))
        return CString();
    return Format(format);
}
