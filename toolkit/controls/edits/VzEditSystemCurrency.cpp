/*
 * Supplies the currency half of the locale edit: which locale items to read, and the prefix and
 * suffix that the sign and the locale's format numbers call for. The constructor hands
 * kCurrencyItems to the base, which fills the symbol, the negative sign and the formats used here.
 * Values are read through GetAmount as whole 1/10000 units, so an amount becomes a double only
 * when GetValue asks for one.
 */
#include "toolkit/controls/edits/VzEditSystemCurrency.h"

IMPLEMENT_DYNCREATE(CVzEditSystemCurrency, CVzEditSystemNumberCurrencyBase)

namespace {

const CVzEditSystemNumberCurrencyBase::LocaleItems kCurrencyItems = {
    LOCALE_SMONDECIMALSEP, LOCALE_SMONTHOUSANDSEP, LOCALE_INEGCURR,  LOCALE_ICURRENCY,
    LOCALE_SMONGROUPING,   LOCALE_ICURRDIGITS,     LOCALE_SCURRENCY, true,
};

constexpr LONGLONG kUnitsPerWhole = 10000;

} // namespace

CVzEditSystemCurrency::CVzEditSystemCurrency(int nWholeDigits, int nFractionDigits)
    : CVzEditSystemNumberCurrencyBase(nWholeDigits, nFractionDigits, kCurrencyItems)
{
}

void CVzEditSystemCurrency::GetCurrencyValue(CURRENCY& value)
{
    // An empty field succeeds with 0; the fallback is for text that cannot be converted.
    if (!GetAmount(value))
        value.int64 = 0;
}

double CVzEditSystemCurrency::GetValue()
{
    CY amount = {};
    return GetAmount(amount) ? double(amount.int64) / double(kUnitsPerWhole) : 0;
}

int CVzEditSystemCurrency::GetIntValue()
{
    CY amount = {};
    // Integer division cuts toward zero: -12.5 is held as -125000 and gives -12.
    return GetAmount(amount) ? int(amount.int64 / kUnitsPerWhole) : 0;
}

void CVzEditSystemCurrency::GetCurrencyAffixes(CString& strPrefix, CString& strSuffix, bool bNegative) const
{
    strPrefix.Empty();
    strSuffix.Empty();
    VzGetNumberAffixes(bNegative ? VzAffixKind::NegativeCurrency : VzAffixKind::PositiveCurrency,
                       bNegative ? m_nNegativeFormat : m_nPositiveFormat, m_strNegativeSign, m_strSymbol,
                       strPrefix, strSuffix);
}

void CVzEditSystemCurrency::GetAffixes(bool bNegative, CString& strPrefix, CString& strSuffix) const
{
    GetCurrencyAffixes(strPrefix, strSuffix, bNegative);
}

bool CVzEditSystemCurrency::IsBracketFormat() const
{
    return VzIsBracketFormat(VzAffixKind::NegativeCurrency, m_nNegativeFormat);
}

int CVzEditSystemCurrency::GetPrefixLength(bool bNegative) const
{
    CString strPrefix, strSuffix;
    GetCurrencyAffixes(strPrefix, strSuffix, bNegative);
    return strPrefix.GetLength();
}
