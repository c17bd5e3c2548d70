#include "toolkit/grid/cells/numbers/VzNumberText.h"

#include "toolkit/core/resources/VzResourceManagerAutoPtr.h"

#include <charconv>
#include <cmath>
#include <cwchar>

namespace {

// Longest locale text the number cells read (LOCALE_SGROUPING takes 20 characters).
constexpr int kLocaleTextMax = 80;
// Significant digits a double carries through its plain text.
constexpr int kDoubleDigits = 15;
// The longest fixed text of a float: 39 whole digits, or 45 zeros before the smallest one's digits.
constexpr int kFloatTextMax = 100;

// The plain text of a value that is no reference.
bool PlainValueText(const VARIANT& value, CString& strPlain)
{
    const VARTYPE vt = value.vt;
    switch (vt) {
    case VT_BOOL:
        // True is -1, as the automation Boolean holds it.
        strPlain.Format(_T("%d"), int(value.boolVal));
        return true;
    case VT_ERROR:
        strPlain.Format(_T("%ld"), long(value.scode));
        return true;
    case VT_I1:
    case VT_I2:
    case VT_I4:
    case VT_INT:
    case VT_I8:
    case VT_UI1:
    case VT_UI2:
    case VT_UI4:
    case VT_UINT:
    case VT_UI8:
    case VT_CY:
    case VT_DECIMAL: {
        // Exact decimal digits through the invariant locale.
        VARIANT text;
        VariantInit(&text);
        if (FAILED(VariantChangeTypeEx(&text, const_cast<VARIANT*>(&value), LOCALE_INVARIANT, 0, VT_BSTR)))
            return false;
        strPlain = text.bstrVal;
        VariantClear(&text);
        return true;
    }
    case VT_R4: {
        if (!std::isfinite(value.fltVal))
            return false;
        // The shortest fixed text that reads back as the same float: widened to a double and printed,
        // 0.1 would show the widening's noise, and six decimals would lose a value below 5e-7.
        char szText[kFloatTextMax];
        const std::to_chars_result result =
            std::to_chars(szText, szText + kFloatTextMax, value.fltVal, std::chars_format::fixed);
        if (result.ec != std::errc())
            return false;
        strPlain = CString(szText, int(result.ptr - szText));
        if (strPlain == _T("-0"))
            strPlain = _T("0");
        return true;
    }
    case VT_R8:
    case VT_DATE: {
        const double dValue = value.dblVal;
        if (!std::isfinite(dValue))
            return false;
        // Fixed notation with the digits the double holds, trailing zeros dropped.
        const int nExponent = dValue == 0.0 ? 0 : (int)std::floor(std::log10(std::fabs(dValue)));
        const int nDecimals = std::max(0, std::min(kDoubleDigits - 1 - nExponent, 340));
        strPlain.Format(_T("%.*f"), nDecimals, dValue);
        if (strPlain.Find(_T('.')) >= 0) {
            strPlain.TrimRight(_T('0'));
            strPlain.TrimRight(_T('.'));
        }
        if (strPlain == _T("-0"))
            strPlain = _T("0");
        return true;
    }
    default:
        return false;
    }
}

} // namespace

CString VzLocaleText(LCTYPE lcType)
{
    TCHAR szText[kLocaleTextMax] = {};
    if (!g_ResourceManager->GetLocaleInfo(lcType, szText, kLocaleTextMax))
        szText[0] = 0;
    return szText;
}

int VzLocaleNumber(LCTYPE lcType)
{
    return _wtoi(VzLocaleText(lcType));
}

bool VzPlainNumberText(const VARIANT& reference, CString& strPlain)
{
    strPlain.Empty();
    // A value by reference is read through its pointer.
    VARIANT copy;
    VariantInit(&copy);
    if ((reference.vt & VT_BYREF) && FAILED(VariantCopyInd(&copy, const_cast<VARIANT*>(&reference))))
        return false;
    const VARIANT& value = (reference.vt & VT_BYREF) ? copy : reference;
    const bool bPlain = PlainValueText(value, strPlain);
    VariantClear(&copy);
    return bPlain;
}


int VzDigitsAfterPoint(const CString& strPlain)
{
    const int nPoint = strPlain.ReverseFind(_T('.'));
    return nPoint < 0 ? 0 : strPlain.GetLength() - nPoint - 1;
}

UINT VzGroupingNumber(const CString& strGrouping)
{
    CString strDigits = strGrouping;
    strDigits.Remove(_T(';'));
    strDigits.TrimRight(_T('0'));
    return (UINT)_wtoi(strDigits);
}

bool VzIsWholeNumber(const VARIANT& value)
{
    VARIANT number, whole;
    VariantInit(&number);
    VariantInit(&whole);
    if (FAILED(VariantChangeType(&number, const_cast<VARIANT*>(&value), 0, VT_R8)) ||
        FAILED(VariantChangeType(&whole, const_cast<VARIANT*>(&value), 0, VT_I8)))
        return false;
    return (double)whole.llVal == number.dblVal;
}

void VzNormalizeExponent(CString& strText)
{
    const int nExponent = strText.FindOneOf(_T("eE"));
    if (nExponent < 0)
        return;
    int nDigitsStart = nExponent + 1;
    if (nDigitsStart < strText.GetLength() && (strText[nDigitsStart] == _T('+') || strText[nDigitsStart] == _T('-')))
        ++nDigitsStart;
    constexpr int kExponentDigits = 3;
    while (strText.GetLength() - nDigitsStart < kExponentDigits)
        strText.Insert(nDigitsStart, _T('0'));
}

namespace {

// The fraction search of both approximations: the numerators of the continued fraction of the
// fractional part, each with its nearest denominator, until the error is within the tolerance, the
// terms run out, or (nMaxDenominator above 0) the denominator would pass the maximum.
double ApproximateFraction(double x, LONGLONG& nWhole, LONGLONG& nNumerator, LONGLONG& nDenominator,
                           double dEpsilon, LONGLONG nMaxDenominator)
{
    // Past this a denominator would no longer fit its 64 bits.
    constexpr double kLargestDenominator = 1e18;
    const double a = std::fabs(x);
    nWhole = (LONGLONG)std::trunc(a + dEpsilon);
    const double f = a - (double)nWhole;
    LONGLONG n = 1, d = 0;
    double dError = f;
    if (f > dEpsilon) {
        double g = f, h = dEpsilon;
        LONGLONG nBeforeLast = 0, nLast = 0;
        for (;;) {
            const LONGLONG k = (LONGLONG)std::trunc(1.0 / g + h);
            if (nLast != 0)
                n = n * k + nBeforeLast;
            const double dNearest = (double)n / f + 0.5;
            const bool bTooLarge = dNearest >= kLargestDenominator;
            d = bTooLarge ? 0 : (LONGLONG)std::trunc(dNearest);
            if (bTooLarge || (nMaxDenominator > 0 && d > nMaxDenominator)) {
                if (nLast != 0) {
                    n = nLast;
                    d = (LONGLONG)std::trunc((double)n / f + 0.5);
                    dError = std::fabs((double)n / (double)d - f);
                } else {
                    n = 1;
                    d = nMaxDenominator > 0 ? nMaxDenominator : 0;
                    dError = d ? std::fabs(1.0 / (double)d - f) : f;
                    if (d && f < dError) {
                        n = 0;
                        d = 1;
                        dError = f;
                    }
                }
                break;
            }
            dError = std::fabs((double)n / (double)d - f);
            g = 1.0 / g - (double)k;
            if (dError <= dEpsilon || h > g)
                break;
            h = dEpsilon / dError;
            nBeforeLast = nLast;
            nLast = n;
        }
    }
    if (n == d) {
        ++nWhole;
        n = d = 0;
    } else if (d == 0) {
        n = 0;
    }
    if (x < 0) {
        if (nWhole != 0)
            nWhole = -nWhole;
        else
            n = -n;
    }
    nNumerator = n;
    nDenominator = d;
    return dError;
}

// The tolerance the maximum-denominator form works with.
constexpr double kMaxDenominatorEpsilon = 1e-14;

} // namespace

double stat_ApproximateFractionTolerance(double x, LONGLONG& nWhole, LONGLONG& nNumerator,
                                         LONGLONG& nDenominator, double dTolerance)
{
    return ApproximateFraction(x, nWhole, nNumerator, nDenominator, dTolerance, 0);
}

double stat_ApproximateFractionMaxDen(double x, LONGLONG& nWhole, LONGLONG& nNumerator, LONGLONG& nDenominator,
                                      LONGLONG nMaxDenominator)
{
    return ApproximateFraction(x, nWhole, nNumerator, nDenominator, kMaxDenominatorEpsilon, nMaxDenominator);
}

double stat_RoundHalfUp(double x)
{
    const double dFloor = std::floor(x);
    return x - dFloor >= 0.5 ? std::ceil(x) : dFloor;
}

VzFraction VzFixDenominator(const VzFraction& fraction, LONGLONG nDenominator)
{
    VzFraction fixed;
    fixed.nWhole = fraction.nWhole;
    fixed.nDenominator = nDenominator;
    // The numerator keeps its sign (it carries the value's when the whole part is 0), so a half rounds
    // up towards the larger value: -1/4 in halves is 0.
    const double dScaled = (double)nDenominator * (double)fraction.nNumerator /
                           (double)(fraction.nDenominator ? fraction.nDenominator : 1);
    fixed.nNumerator = (LONGLONG)stat_RoundHalfUp(dScaled);
    // No carry: 0.9 in halves shows as 2/2, which tells the reader the value was rounded up to a whole.
    return fixed;
}

CString VzFractionText(const VzFraction& fraction)
{
    CString strText;
    if (fraction.nWhole)
        strText.Format(_T("%lld"), fraction.nWhole);
    if (fraction.nNumerator && fraction.nDenominator) {
        CString strPart;
        strPart.Format(_T("%lld/%lld"), fraction.nNumerator, fraction.nDenominator);
        strText += fraction.nWhole ? _T("  ") + strPart : strPart;
    }
    if (strText.IsEmpty())
        strText = _T("0");
    return strText;
}
