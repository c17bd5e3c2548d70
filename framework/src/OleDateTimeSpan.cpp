// COleDateTimeSpan: a day count as a double with a status; arithmetic propagates null and invalid.
#include "framework/include/afx.h"
#include "framework/include/AfxOleDateTime.h"

namespace {
// Half a second in days: whole units are counted after rounding to the nearest second.
constexpr double kHalfSecond = 1.0 / (2.0 * 60.0 * 60.0 * 24.0);
constexpr LPCTSTR kInvalidSpanText = L"Invalid DateTimeSpan";

// The getters truncate toward zero, so the half second is added away from zero on either side.
// 0.99999999 days becomes about 1.0000058 and counts as 1 day; -0.99999999 counts as -1.
double RoundedDays(double span)
{
    return span + (span < 0 ? -kHalfSecond : kHalfSecond);
}
} // namespace

COleDateTimeSpan::COleDateTimeSpan(double dblSpanSrc) noexcept : m_span(dblSpanSrc), m_status(valid)
{
    CheckRange();
}

COleDateTimeSpan::COleDateTimeSpan(LONG lDays, int nHours, int nMins, int nSecs) noexcept
{
    SetDateTimeSpan(lDays, nHours, nMins, nSecs);
}

void COleDateTimeSpan::SetDateTimeSpan(LONG lDays, int nHours, int nMins, int nSecs) noexcept
{
    // The parts are simply added, so they may exceed their usual limits or differ in sign: 36
    // hours make 1.5 days. The floating-point divisors matter, since 12 / 24 in integers would be
    // 0.
    m_span = lDays + nHours / 24.0 + nMins / (24.0 * 60.0) + nSecs / (24.0 * 60.0 * 60.0);
    m_status = valid;
    CheckRange();
}

// This can only set invalid, so callers set the status to valid beforehand. Both limits are
// themselves allowed.
void COleDateTimeSpan::CheckRange() noexcept
{
    if (m_span < -kMaxDaysInSpan || m_span > kMaxDaysInSpan)
        m_status = invalid;
}

double COleDateTimeSpan::GetTotalDays() const noexcept
{
    return double(LONGLONG(RoundedDays(m_span)));
}

double COleDateTimeSpan::GetTotalHours() const noexcept
{
    // Rounding happens on the second, not on the hour: 1:59:59.7 becomes 2:00:00.2 and counts as 2
    // hours, while 1:59:00 stays 1.
    return double(LONGLONG(RoundedDays(m_span) * 24));
}

double COleDateTimeSpan::GetTotalMinutes() const noexcept
{
    return double(LONGLONG(RoundedDays(m_span) * 24 * 60));
}

double COleDateTimeSpan::GetTotalSeconds() const noexcept
{
    // One second becomes 1.5 after rounding and truncates to 1; 1.6 seconds become 2.1 and count
    // as 2.
    return double(LONGLONG(RoundedDays(m_span) * 24 * 60 * 60));
}

COleDateTimeSpan& COleDateTimeSpan::operator=(double dblSpanSrc) noexcept
{
    m_span = dblSpanSrc;
    m_status = valid;
    CheckRange();
    return *this;
}

COleDateTimeSpan COleDateTimeSpan::operator+(const COleDateTimeSpan& dateSpan) const noexcept
{
    COleDateTimeSpan result;
    if (m_status == null || dateSpan.m_status == null)
        result.m_status = null;
    else if (m_status == invalid || dateSpan.m_status == invalid)
        result.m_status = invalid;
    else
        result = m_span + dateSpan.m_span;
    return result;
}

COleDateTimeSpan COleDateTimeSpan::operator-(const COleDateTimeSpan& dateSpan) const noexcept
{
    return *this + -dateSpan;
}

COleDateTimeSpan& COleDateTimeSpan::operator+=(const COleDateTimeSpan& dateSpan) noexcept
{
    *this = *this + dateSpan;
    return *this;
}

COleDateTimeSpan& COleDateTimeSpan::operator-=(const COleDateTimeSpan& dateSpan) noexcept
{
    *this = *this - dateSpan;
    return *this;
}

COleDateTimeSpan COleDateTimeSpan::operator-() const noexcept
{
    COleDateTimeSpan result(*this);
    // The status is carried over by the copy, and the limits are symmetric, so no new range check
    // is needed.
    result.m_span = -m_span;
    return result;
}

bool COleDateTimeSpan::operator==(const COleDateTimeSpan& dateSpan) const noexcept
{
    if (m_status != dateSpan.m_status)
        return false;
    // Valid spans are compared as exact doubles, without the half-second rounding of the getters.
    return m_status != valid || m_span == dateSpan.m_span;
}

bool COleDateTimeSpan::operator<(const COleDateTimeSpan& dateSpan) const noexcept
{
    // A null or invalid operand makes this false in both directions, so such spans have no order.
    return m_status == valid && dateSpan.m_status == valid && m_span < dateSpan.m_span;
}

bool COleDateTimeSpan::operator<=(const COleDateTimeSpan& dateSpan) const noexcept
{
    return m_status == valid && dateSpan.m_status == valid && m_span <= dateSpan.m_span;
}

CString COleDateTimeSpan::Format(LPCTSTR pFormat) const
{
    if (m_status == null)
        return CString();
    if (m_status == invalid)
        return CString(kInvalidSpanText);
    // CTimeSpan receives whole units, so fractions of a second are gone before pFormat is applied.
    return CTimeSpan(GetDays(), GetHours(), GetMinutes(), GetSeconds()).Format(pFormat);
}

CString COleDateTimeSpan::Format(UINT nID) const
{
    CString format;
    if (!format.LoadString(nID))
        return CString();
    return Format(format);
}
