// The system-number cells' display text, built by hand from locale data: digits cut (not rounded) to
// the whole and fraction digit counts, groups from the grouping list, then the sign and currency
// symbol by the locale's positive and negative formats.
#pragma once

#include "framework/include/afx.h"

#include <oleauto.h>

struct VzSystemNumberFormat
{
    bool bCurrency = false;
    bool bNegativeAllowed = true;
    int nWholeDigits = 9;
    int nFractionDigits = 2;
    CString strNegativeSign;
    CString strSymbol;
    CString strDecimal;
    CString strThousand;
    CString strGrouping;
    int nPositiveOrder = 0;
    int nNegativeOrder = 0;
};

// The locale the system-number cells format and parse in: the resource manager's language when it
// uses its own, else the user's default.
LCID VzSystemNumberLocale();
// The locale strings of the kind (number or currency) read from that locale; the digit counts and
// the negative flag are left to the caller.
VzSystemNumberFormat VzReadSystemNumberFormat(LCID lcid, bool bCurrency);
// The text of a value converted with VarBstrFromR8 in the locale; empty when that fails.
CString VzSystemNumberText(double dValue, LCID lcid, const VzSystemNumberFormat& format);
// The same from an already converted text (the locale's "." form of the number).
CString VzSystemNumberTextOf(const CString& strConverted, const VzSystemNumberFormat& format);
// value x 10000 as CY, truncated from the shortest decimal form of the value (so 0.57 gives 5700);
// false when it lies outside CY's range.
bool VzCurrencyOfDouble(double dValue, CY& cy);
