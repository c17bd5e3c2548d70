/*
 * Works on OLE dates and day spans as plain doubles for the cells that store them. A step goes
 * through ToLinear and FromLinear, which have to change together because one undoes the other's
 * handling of negative days. The functions keep no state between calls.
 */
#include "toolkit/grid/cells/dates/VzDateParts.h"

#include <cmath>

namespace {

// Dates within half a second of zero count as not negative.
constexpr double kHalfSecondDays = 0.5 / kVzSecondsPerDay;

// A date of -1.75 is day -1 at 18:00, so it becomes -1 + 0.75 = -0.25 on the linear scale.
double ToLinear(DATE date)
{
    if (date >= -kHalfSecondDays)
        return date;
    const double dDay = std::trunc(date);
    return dDay + std::fabs(date - dDay);
}

DATE FromLinear(double dLinear)
{
    if (dLinear >= -kHalfSecondDays)
        return dLinear;
    const double dDay = std::floor(dLinear);
    return dDay - (dLinear - dDay);
}

void ReplaceField(CString& strText, LPCTSTR pszField, const CString& strValue)
{
    if (strText.Find(pszField) >= 0)
        strText.Replace(pszField, strValue);
}

CString Number(LPCTSTR pszFormat, int nValue)
{
    CString strText;
    strText.Format(pszFormat, nValue);
    return strText;
}

} // namespace

bool VzIsSpanInRange(double dDays)
{
    return dDays >= -kVzLargestSpanDays && dDays <= kVzLargestSpanDays;
}

DATE VzStepDate(DATE date, bool bUp)
{
    return FromLinear(ToLinear(date) + (bUp ? 1.0 : -1.0));
}

LONGLONG VzSpanSeconds(double dDays)
{
    // The cast truncates toward zero, so half a second is added away from zero first: 1.6 seconds
    // becomes 2.1 and then 2.
    const double dRounded = dDays + (dDays < 0 ? -kHalfSecondDays : kHalfSecondDays);
    return (LONGLONG)(dRounded * kVzSecondsPerDay);
}

void VzSetStatusVariant(VARIANT& value, VzDateStatus status, VARTYPE vt, double dValue)
{
    // Clearing leaves VT_EMPTY, which is already the answer for kVzDateNull.
    VariantClear(&value);
    if (status == kVzDateValid) {
        value.vt = vt;
        value.dblVal = dValue;
    } else if (status == kVzDateInvalid) {
        value.vt = VT_ERROR;
        value.scode = 0;
    }
}

CString VzFormatDateByHand(const CString& strPicture, const SYSTEMTIME& time)
{
    CString strText = strPicture;
    // Longer fields go first: with d before dd, day 5 in dd would come out as 55 instead of 05.
    ReplaceField(strText, _T("dd"), Number(_T("%02d"), time.wDay));
    ReplaceField(strText, _T("d"), Number(_T("%d"), time.wDay));
    ReplaceField(strText, _T("MM"), Number(_T("%02d"), time.wMonth));
    ReplaceField(strText, _T("M"), Number(_T("%d"), time.wMonth));
    ReplaceField(strText, _T("yyyy"), Number(_T("%04d"), time.wYear));
    ReplaceField(strText, _T("yy"), Number(_T("%04d"), time.wYear).Right(2));
    ReplaceField(strText, _T("y"), Number(_T("%d"), time.wYear));
    return strText;
}
