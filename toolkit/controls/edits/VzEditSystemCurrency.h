// The locale currency edit: an amount with the locale's money separators and grouping, the currency
// symbol and the positive and negative currency forms. Its value is read exactly from the text.
#pragma once

#include "toolkit/controls/edits/VzEditSystemNumberCurrencyBase.h"

class CVzEditSystemCurrency : public CVzEditSystemNumberCurrencyBase
{
    DECLARE_DYNCREATE(CVzEditSystemCurrency)
public:
    static constexpr int kDefaultWholeDigits = 9;
    static constexpr int kDefaultFractionDigits = 2;

    // A negative whole-digit count refuses negative values.
    CVzEditSystemCurrency(int nWholeDigits = kDefaultWholeDigits,
                          int nFractionDigits = kDefaultFractionDigits);

    void GetCurrencyValue(CURRENCY& value) override;
    double GetValue() override;
    int GetIntValue() override;

    void GetAffixes(bool bNegative, CString& strPrefix, CString& strSuffix) const override;
    bool IsBracketFormat() const override;
    void GetCurrencyAffixes(CString& strPrefix, CString& strSuffix, bool bNegative) const;
    int GetPrefixLength(bool bNegative) const;
    const CString& GetCurrencySymbol() const { return m_strSymbol; }
};
