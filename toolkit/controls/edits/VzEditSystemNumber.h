// The locale number edit: a decimal number with the locale's separators, grouping and negative form.
#pragma once

#include "toolkit/controls/edits/VzEditSystemNumberCurrencyBase.h"

class CVzEditSystemNumber : public CVzEditSystemNumberCurrencyBase
{
    DECLARE_DYNCREATE(CVzEditSystemNumber)
public:
    static constexpr int kDefaultWholeDigits = 9;
    static constexpr int kDefaultFractionDigits = 2;

    // A negative whole-digit count refuses negative values.
    CVzEditSystemNumber(int nWholeDigits = kDefaultWholeDigits, int nFractionDigits = kDefaultFractionDigits);

    void GetAffixes(bool bNegative, CString& strPrefix, CString& strSuffix) const override;
    bool IsBracketFormat() const override;
};
