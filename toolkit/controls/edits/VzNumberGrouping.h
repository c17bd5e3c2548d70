// Digit grouping and sign and currency affixes as a locale describes them: the number and currency
// edits and the grid's system-number cells lay out their texts with these.
#pragma once

#include "framework/include/afx.h"

#include <vector>

// The sizes of a grouping item: "3;2;0" gives 3, 2, 0.
std::vector<int> VzParseGroupSizes(const CString& strGrouping);

// For each of nWhole digits, whether a group separator follows it. The first size applies first,
// each further size once; a final 0 repeats the size before it; a 0 elsewhere (or alone) stops
// grouping; no separator is placed once no more than one group's digits remain.
std::vector<bool> VzGroupSeparatorsAfter(int nWhole, const std::vector<int>& sizes);

enum class VzAffixKind
{
    NegativeNumber,   // LOCALE_INEGNUMBER formats 0 to 4
    PositiveCurrency, // LOCALE_ICURRENCY formats 0 to 3
    NegativeCurrency, // LOCALE_INEGCURR formats 0 to 15
};

// The texts before and after the digits for a format of the kind, built from the negative sign and
// the currency symbol; false (both left unchanged) for a format the kind does not have.
bool VzGetNumberAffixes(VzAffixKind kind, int nFormat, const CString& strNegativeSign,
                        const CString& strSymbol, CString& strPrefix, CString& strSuffix);

// Whether a negative format of the kind writes the value in brackets.
bool VzIsBracketFormat(VzAffixKind kind, int nFormat);
