/*
 * Gives the base the locale items of plain numbers and builds the affixes of negative values from
 * the sign and format the base has read.
 */
#include "toolkit/controls/edits/VzEditSystemNumber.h"

IMPLEMENT_DYNCREATE(CVzEditSystemNumber, CVzEditSystemNumberCurrencyBase)

namespace {

// The zeros stand for the positive format and the symbol, which the base then does not read.
const CVzEditSystemNumberCurrencyBase::LocaleItems kNumberItems = {
    LOCALE_SDECIMAL, LOCALE_STHOUSAND, LOCALE_INEGNUMBER, 0, LOCALE_SGROUPING, LOCALE_IDIGITS, 0, false,
};

} // namespace

CVzEditSystemNumber::CVzEditSystemNumber(int nWholeDigits, int nFractionDigits)
    : CVzEditSystemNumberCurrencyBase(nWholeDigits, nFractionDigits, kNumberItems)
{
}

void CVzEditSystemNumber::GetAffixes(bool bNegative, CString& strPrefix, CString& strSuffix) const
{
    strPrefix.Empty();
    strSuffix.Empty();
    if (bNegative)
        VzGetNumberAffixes(VzAffixKind::NegativeNumber, m_nNegativeFormat, m_strNegativeSign, CString(),
                           strPrefix, strSuffix);
}

bool CVzEditSystemNumber::IsBracketFormat() const
{
    return VzIsBracketFormat(VzAffixKind::NegativeNumber, m_nNegativeFormat);
}
