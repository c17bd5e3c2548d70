// CTimeSpan: construction from day/hour/minute/second fields and its own small format language.
#include "framework/include/afx.h"
#include "framework/include/AfxTime.h"

// Holds a duration as one signed count of seconds. The fields are folded into that count on
// construction, sums and differences work on it directly, and Format splits it up again while it
// replaces %D, %H, %M, %S and %%.
CTimeSpan::CTimeSpan(LONG lDays, int nHours, int nMins, int nSecs) noexcept
{
    SetDateTimeSpan(lDays, nHours, nMins, nSecs);
}

void CTimeSpan::SetDateTimeSpan(LONG lDays, int nHours, int nMins, int nSecs) noexcept
{
    // The 64-bit 24 widens the whole sum, since 30000 days already exceed a 32-bit count of
    // seconds. One day, 2:03:04 becomes 26 hours, 1563 minutes, 93784 seconds.
    m_timeSpan = nSecs + 60 * (nMins + 60 * (nHours + LONGLONG(24) * lDays));
}

CTimeSpan& CTimeSpan::operator+=(CTimeSpan span) noexcept
{
    m_timeSpan += span.m_timeSpan;
    return *this;
}

CTimeSpan& CTimeSpan::operator-=(CTimeSpan span) noexcept
{
    m_timeSpan -= span.m_timeSpan;
    return *this;
}

CString CTimeSpan::Format(LPCTSTR pszFormat) const
{
    CString result;
    if (pszFormat == nullptr)
        return result;
    for (LPCTSTR p = pszFormat; *p != 0; ++p) {
        if (*p != '%') {
            result += *p;
            continue;
        }
        switch (p[1]) {
        case '%':
            result += TCHAR('%');
            break;
        case 'D':
            result.AppendFormat(L"%lld", GetDays());
            break;
        case 'H':
            result.AppendFormat(L"%02ld", GetHours());
            break;
        case 'M':
            result.AppendFormat(L"%02ld", GetMinutes());
            break;
        case 'S':
            result.AppendFormat(L"%02ld", GetSeconds());
            break;
        case 0:
            // A lone percent sign at the end stays as written.
            result += TCHAR('%');
            // Leaving here keeps the ++p below from stepping past the terminator.
            return result;
        // An unknown letter is copied with its percent sign, so "%x" stays "%x".
        default:
            result += TCHAR('%');
            result += p[1];
            break;
        }
        ++p;
    }
    return result;
}

CString CTimeSpan::Format(UINT nFormatID) const
{
    CString format;
    if (!format.LoadString(nFormatID))
        return CString();
    return Format(format);
}
