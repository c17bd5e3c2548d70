/*
 * Works out where group separators go in a number and which text stands before and after it.
 * VzParseGroupSizes turns a grouping string into sizes, and VzGroupSeparatorsAfter applies them
 * from the right to mark the digits a separator follows. Separately, an affix kind and a format
 * number pick a table row, which Expand fills with the caller's sign and symbol. The format number
 * is the row's index, so the order of the rows must not change.
 */
#include "toolkit/controls/edits/VzNumberGrouping.h"

namespace {

// Prefix and suffix patterns: S stands for the currency symbol, N for the negative sign, any other
// character for itself.
struct AffixPattern
{
    LPCTSTR pszPrefix;
    LPCTSTR pszSuffix;
};

const AffixPattern kNegativeCurrency[] = {
    {_T("(S"), _T(")")}, {_T("NS"), _T("")},  {_T("SN"), _T("")},   {_T("S"), _T("N")},
    {_T("("), _T("S)")}, {_T("N"), _T("S")},  {_T(""), _T("NS")},   {_T(""), _T("SN")},
    {_T("N"), _T(" S")}, {_T("NS "), _T("")}, {_T(""), _T(" SN")},  {_T("S "), _T("N")},
    {_T("S N"), _T("")}, {_T(""), _T("N S")}, {_T("(S "), _T(")")}, {_T("("), _T(" S)")},
};
const AffixPattern kPositiveCurrency[] = {
    {_T("S"), _T("")},
    {_T(""), _T("S")},
    {_T("S "), _T("")},
    {_T(""), _T(" S")},
};
const AffixPattern kNegativeNumber[] = {
    {_T("("), _T(")")}, {_T("N"), _T("")}, {_T("N "), _T("")}, {_T(""), _T("N")}, {_T(""), _T(" N")},
};

// Only the pattern is scanned, so an S or N inside the inserted symbol or sign stays as it is.
// With $ as symbol, "(S" gives "($".
CString Expand(LPCTSTR pszPattern, const CString& strNegativeSign, const CString& strSymbol)
{
    CString strText;
    for (; *pszPattern; ++pszPattern) {
        if (*pszPattern == _T('S'))
            strText += strSymbol;
        else if (*pszPattern == _T('N'))
            strText += strNegativeSign;
        else
            strText += *pszPattern;
    }
    return strText;
}

template <size_t N> const AffixPattern* PatternOf(const AffixPattern (&patterns)[N], int nFormat)
{
    // A format number outside the table gives null, which callers must test.
    return nFormat >= 0 && size_t(nFormat) < N ? &patterns[nFormat] : nullptr;
}

const AffixPattern* PatternOf(VzAffixKind kind, int nFormat)
{
    switch (kind) {
    case VzAffixKind::NegativeNumber:
        return PatternOf(kNegativeNumber, nFormat);
    case VzAffixKind::PositiveCurrency:
        return PatternOf(kPositiveCurrency, nFormat);
    case VzAffixKind::NegativeCurrency:
        return PatternOf(kNegativeCurrency, nFormat);
    }
    return nullptr;
}

} // namespace

// "3;2;0" gives 3, 2, 0. A closing semicolon yields a last empty piece that reads as 0, so "3;"
// equals "3;0".
std::vector<int> VzParseGroupSizes(const CString& strGrouping)
{
    std::vector<int> sizes;
    if (strGrouping.IsEmpty())
        return sizes;
    int nStart = 0;
    for (;;) {
        int nEnd = strGrouping.Find(_T(';'), nStart);
        if (nEnd < 0)
            nEnd = strGrouping.GetLength();
        sizes.push_back(_ttoi(strGrouping.Mid(nStart, nEnd - nStart)));
        if (nEnd >= strGrouping.GetLength())
            return sizes;
        nStart = nEnd + 1;
    }
}

// Element i tells whether a separator follows digit i from the left. For seven digits, sizes 3, 0
// mark digits 3 and 0, as in 1,234,567; size 3 alone marks only digit 3, as in 1234,567.
std::vector<bool> VzGroupSeparatorsAfter(int nWhole, const std::vector<int>& sizes)
{
    std::vector<bool> after(nWhole > 0 ? nWhole : 0, false);
    int nFromRight = 0;
    int nPrevious = 0;
    for (size_t i = 0; i < sizes.size(); ++i) {
        const int nSize = sizes[i];
        if (nSize <= 0) {
            // A zero repeats the previous size only as the last entry and after a real size;
            // anywhere else it ends the grouping.
            if (i + 1 != sizes.size() || nPrevious == 0)
                break;
            for (nFromRight += nPrevious; nFromRight < nWhole; nFromRight += nPrevious)
                after[nWhole - nFromRight - 1] = true;
            break;
        }
        nFromRight += nSize;
        // Equality stops too, so three digits with size 3 get no separator in front.
        if (nFromRight >= nWhole)
            break;
        after[nWhole - nFromRight - 1] = true;
        nPrevious = nSize;
    }
    return after;
}

bool VzGetNumberAffixes(VzAffixKind kind, int nFormat, const CString& strNegativeSign,
                        const CString& strSymbol, CString& strPrefix, CString& strSuffix)
{
    const AffixPattern* pPattern = PatternOf(kind, nFormat);
    // On an unknown format both output strings keep their old contents.
    if (pPattern == nullptr)
        return false;
    strPrefix = Expand(pPattern->pszPrefix, strNegativeSign, strSymbol);
    strSuffix = Expand(pPattern->pszSuffix, strNegativeSign, strSymbol);
    return true;
}

// The opening bracket in the prefix decides: negative currency formats 0, 4, 14 and 15, and
// negative number format 0.
bool VzIsBracketFormat(VzAffixKind kind, int nFormat)
{
    const AffixPattern* pPattern = PatternOf(kind, nFormat);
    return pPattern != nullptr && kind != VzAffixKind::PositiveCurrency && pPattern->pszPrefix[0] == _T('(');
}
