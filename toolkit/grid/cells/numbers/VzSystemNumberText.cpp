/*
 * Turns a double into locale display text and, separately, into a CY. For text, a caller picks the
 * locale, reads a number or currency format for it, may adjust the digit counts and the negative
 * flag, then passes the value with that format. The value is first converted to a string, and all
 * later work is on its characters, so surplus digits are cut and not rounded. The sign comes off
 * before digits are counted and grouped, and returns last with the currency symbol. The CY
 * conversion uses neither locale nor format.
 */
#include "toolkit/grid/cells/numbers/VzSystemNumberText.h"

#include "toolkit/controls/edits/VzNumberGrouping.h"
#include "toolkit/core/resources/VzResourceManagerAutoPtr.h"

#include <charconv>
#include <algorithm>
#include <cmath>
#include <climits>
#include <cstring>
#include <vector>

namespace {

constexpr int kLocaleTextMax = 260;
constexpr int kCurrencyDigits = 4;

CString LocaleString(LCID lcid, LCTYPE lcType, LPCTSTR pszMissing)
{
    TCHAR szText[kLocaleTextMax] = {};
    if (!::GetLocaleInfo(lcid, lcType, szText, kLocaleTextMax))
        return pszMissing;
    return szText;
}

} // namespace

LCID VzSystemNumberLocale()
{
    if (g_ResourceManager->IsOwnLanguageAllowed())
        return MAKELCID(g_ResourceManager->GetLanguageId(), SORT_DEFAULT);
    return LOCALE_USER_DEFAULT;
}

VzSystemNumberFormat VzReadSystemNumberFormat(LCID lcid, bool bCurrency)
{
    VzSystemNumberFormat format;
    format.bCurrency = bCurrency;
    format.strNegativeSign = LocaleString(lcid, LOCALE_SNEGATIVESIGN, _T(""));
    // Money has its own separators, grouping and sign order in a locale, so each kind reads its
    // own set. A positive plain number gets no affixes, hence nPositiveOrder is read for currency
    // only.
    if (bCurrency) {
        format.strSymbol = LocaleString(lcid, LOCALE_SCURRENCY, _T(""));
        format.strDecimal = LocaleString(lcid, LOCALE_SMONDECIMALSEP, _T(""));
        format.strThousand = LocaleString(lcid, LOCALE_SMONTHOUSANDSEP, _T(""));
        format.nPositiveOrder = _ttoi(LocaleString(lcid, LOCALE_ICURRENCY, _T("0")));
        format.nNegativeOrder = _ttoi(LocaleString(lcid, LOCALE_INEGCURR, _T("0")));
        format.strGrouping = LocaleString(lcid, LOCALE_SMONGROUPING, _T(""));
    } else {
        format.strDecimal = LocaleString(lcid, LOCALE_SDECIMAL, _T(""));
        format.strThousand = LocaleString(lcid, LOCALE_STHOUSAND, _T(""));
        format.nNegativeOrder = _ttoi(LocaleString(lcid, LOCALE_INEGNUMBER, _T("0")));
        format.strGrouping = LocaleString(lcid, LOCALE_SGROUPING, _T(""));
    }
    return format;
}

CString VzSystemNumberText(double dValue, LCID lcid, const VzSystemNumberFormat& format)
{
    BSTR bstrValue = nullptr;
    if (FAILED(VarBstrFromR8(dValue, lcid, 0, &bstrValue)))
        return CString();
    const CString strConverted(bstrValue);
    SysFreeString(bstrValue);
    return VzSystemNumberTextOf(strConverted, format);
}

CString VzSystemNumberTextOf(const CString& strConverted, const VzSystemNumberFormat& format)
{
    const CString& strDecimal = format.strDecimal;
    CString strThousand = format.strThousand;
    // With one mark for both roles, 1234,5 grouped by three would read 1,234,5; swapping the
    // thousand mark gives 1.234,5.
    if (strDecimal == strThousand && (strDecimal == _T(".") || strDecimal == _T(",")))
        strThousand = strDecimal == _T(".") ? _T(",") : _T(".");

    CString strWork = strConverted;
    // A negative value's text starts with its sign; a '-' further on belongs to an exponent (1E-05).
    const bool bNegative = strWork.Left(1) == _T("-");
    if (bNegative)
        strWork.Delete(0);
    // A text already converted with the locale's own separator has no point and passes unchanged.
    if (strDecimal != _T(".") && !strDecimal.IsEmpty()) {
        const int nPoint = strWork.Find(_T('.'));
        if (nPoint >= 0)
            strWork = strWork.Left(nPoint) + strDecimal + strWork.Mid(nPoint + 1);
    }

    const int nLength = strWork.GetLength();
    const int nDecimalAt = strDecimal.IsEmpty() ? -1 : strWork.Find(strDecimal);
    // With 9 whole and 2 fraction digits, "1234.567" has nWhole 4 and nTotal 4 + 2 + 1 = 7, which
    // leaves "1234.56".
    const int nWhole = std::min(nDecimalAt >= 0 ? nDecimalAt : nLength, format.nWholeDigits);
    const int nTotal = std::min(nLength, nWhole + format.nFractionDigits + strDecimal.GetLength());
    const std::vector<bool> after = VzGroupSeparatorsAfter(nWhole, VzParseGroupSizes(format.strGrouping));

    CString strText;
    for (int i = 0; i < nTotal; ++i) {
        strText += strWork[i];
        // The last character gets no separator, so a group ending there leaves none hanging.
        if (i < nWhole && after[i] && i != nTotal - 1)
            strText += strThousand;
        if (i == nWhole - 1 && nDecimalAt < 0 && i + 1 < nTotal)
            strText += strDecimal;
    }

    CString strPrefix, strSuffix;
    // Only plain numbers heed bNegativeAllowed: when it is off, the sign removed above is not put
    // back.
    if (format.bCurrency && bNegative)
        VzGetNumberAffixes(VzAffixKind::NegativeCurrency, format.nNegativeOrder, format.strNegativeSign,
                           format.strSymbol, strPrefix, strSuffix);
    else if (format.bCurrency)
        VzGetNumberAffixes(VzAffixKind::PositiveCurrency, format.nPositiveOrder, format.strNegativeSign,
                           format.strSymbol, strPrefix, strSuffix);
    else if (bNegative && format.bNegativeAllowed)
        VzGetNumberAffixes(VzAffixKind::NegativeNumber, format.nNegativeOrder, format.strNegativeSign,
                           format.strSymbol, strPrefix, strSuffix);
    return strPrefix + strText + strSuffix;
}

bool VzCurrencyOfDouble(double dValue, CY& cy)
{
    if (!std::isfinite(dValue))
        return false;
    // Fixed notation of the largest double takes 309 digits; one byte is held back because
    // to_chars writes no terminator.
    char szText[400] = {};
    const auto result = std::to_chars(szText, szText + sizeof(szText) - 1, dValue, std::chars_format::fixed);
    if (result.ec != std::errc())
        return false;
    *result.ptr = 0;
    const char* pszDigits = szText[0] == '-' ? szText + 1 : szText;
    const char* pszPoint = std::strchr(pszDigits, '.');
    const size_t nWholeDigits = pszPoint ? (size_t)(pszPoint - pszDigits) : std::strlen(pszDigits);
    unsigned long long nScaled = 0;
    // This is LLONG_MAX / 10000, tested after each digit so that neither this loop nor the scaling
    // below can overflow 64 unsigned bits.
    const unsigned long long nLimit = 922337203685477ULL;
    for (size_t i = 0; i < nWholeDigits; ++i) {
        nScaled = nScaled * 10 + (unsigned)(pszDigits[i] - '0');
        if (nScaled > nLimit)
            return false;
    }
    const char* pszFraction = pszPoint ? pszPoint + 1 : "";
    // Missing decimals count as zeros and further ones are dropped: -1.23456 gives 12345 here and
    // -12345 in cy.
    for (int i = 0; i < kCurrencyDigits; ++i) {
        nScaled *= 10;
        if (*pszFraction)
            nScaled += (unsigned)(*pszFraction++ - '0');
    }
    // A whole part equal to the limit can still pass LLONG_MAX through its decimals.
    if (nScaled > (unsigned long long)LLONG_MAX)
        return false;
    cy.int64 = szText[0] == '-' ? -(LONGLONG)nScaled : (LONGLONG)nScaled;
    return true;
}
