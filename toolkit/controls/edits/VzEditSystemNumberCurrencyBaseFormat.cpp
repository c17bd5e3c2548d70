// CVzEditSystemNumberCurrencyBase's text forms: reducing a text to digits and one decimal separator,
// laying digits out with grouping, limits and affixes, the invariant form, and the valid text.
#include "toolkit/controls/edits/VzEditSystemNumberCurrencyBase.h"

#include <algorithm>

namespace {

bool IsAsciiDigit(TCHAR ch)
{
    return ch >= _T('0') && ch <= _T('9');
}

} // namespace

// An empty part matches nowhere, so a locale text that is empty is never taken as found. The
// bounds are tested before the comparison, so any position may be passed in.
bool CVzEditSystemNumberCurrencyBase::TextStartsAt(const CString& strText, int nPosition,
                                                   const CString& strPart)
{
    return !strPart.IsEmpty() && nPosition >= 0 && nPosition + strPart.GetLength() <= strText.GetLength() &&
           _tcsncmp(static_cast<LPCTSTR>(strText) + nPosition, strPart, strPart.GetLength()) == 0;
}

// The sign counts wherever it stands, so a trailing minus is found too. In the bracket form the
// opening bracket alone decides, and a text that has lost its ")" is still negative.
bool CVzEditSystemNumberCurrencyBase::IsNegativeText(const CString& strText) const
{
    if (IsBracketFormat())
        return strText.Find(_T('(')) >= 0;
    return !m_strNegativeSign.IsEmpty() && strText.Find(m_strNegativeSign) >= 0;
}

int CVzEditSystemNumberCurrencyBase::CountGroupSeparators(const CString& strText) const
{
    if (m_strGroup.IsEmpty())
        return 0;
    int nCount = 0;
    for (int nAt = strText.Find(m_strGroup); nAt >= 0; nAt = strText.Find(m_strGroup, nAt + 1))
        ++nCount;
    return nCount;
}

// A position outside the text means its end: "12." with position -1 and count 2 becomes "12.00". A
// count of zero or less changes nothing.
void CVzEditSystemNumberCurrencyBase::stat_InsertZeros(CString& strText, int nPosition, int nCount)
{
    if (nPosition < 0 || nPosition > strText.GetLength())
        nPosition = strText.GetLength();
    for (int i = 0; i < nCount; ++i)
        strText.Insert(nPosition, _T('0'));
}

void CVzEditSystemNumberCurrencyBase::TextAffixes(const CString& strText, CString& strPrefix,
                                                  CString& strSuffix) const
{
    strPrefix.Empty();
    strSuffix.Empty();
    if (!strText.IsEmpty())
        GetAffixes(IsNegativeText(strText) && IsNegativeAllowed(), strPrefix, strSuffix);
}

// Moves both positions along with the text, one step back for each dropped character in front of
// them. "$1,234.50" with the caret at 6 becomes "1234.50" with the caret at 4, still behind the
// "4". The sign is lost here, so callers read it beforehand.
void CVzEditSystemNumberCurrencyBase::StripToDigits(CString& strText, int& nStart, int& nEnd,
                                                    bool bDropDecimal) const
{
    CString strOut;
    // Starting as already kept makes the loop drop every decimal separator like any other
    // non-digit.
    bool bDecimalKept = bDropDecimal;
    // The loop index runs over the input text, so it is compared with the positions as they came
    // in, not with the ones being lowered.
    const int nStartIn = nStart, nEndIn = nEnd;
    for (int i = 0; i < strText.GetLength();) {
        if (!bDecimalKept && TextStartsAt(strText, i, m_strDecimal)) {
            strOut += m_strDecimal;
            bDecimalKept = true;
            i += m_strDecimal.GetLength();
            continue;
        }
        if (IsAsciiDigit(strText[i])) {
            strOut += strText[i];
        } else {
            if (i < nStartIn)
                --nStart;
            if (i < nEndIn)
                --nEnd;
        }
        ++i;
    }
    strText = strOut;
}

void CVzEditSystemNumberCurrencyBase::NormalizeText(CString& strOut, const CString& strText,
                                                    bool bInvariant) const
{
    strOut.Empty();
    bool bDecimalKept = false;
    for (int i = 0; i < strText.GetLength();) {
        if (!bDecimalKept && TextStartsAt(strText, i, m_strDecimal)) {
            strOut += bInvariant ? CString(_T(".")) : m_strDecimal;
            bDecimalKept = true;
            i += m_strDecimal.GetLength();
            continue;
        }
        if (iswdigit(strText[i]))
            strOut += strText[i];
        ++i;
    }
    // The sign is read from the input, since the loop has left it out of the result. The invariant
    // form keeps it even where negatives are refused: "(1,234.50)" in a bracket format gives
    // "-1234.50".
    const bool bNegative = IsNegativeText(strText);
    if (bInvariant) {
        if (bNegative)
            strOut.Insert(0, _T('-'));
        return;
    }
    CString strPrefix, strSuffix;
    GetAffixes(bNegative && (IsNegativeAllowed() || !IsCurrencyKind()), strPrefix, strSuffix);
    strOut = strPrefix + strOut + strSuffix;
}

// Expects a text already reduced by StripToDigits, with positions that refer to that reduced text,
// and returns both laid out. An empty text stays empty and gets no affixes, so a cleared field
// shows no lone currency symbol.
void CVzEditSystemNumberCurrencyBase::FormatDigits(CString& strText, int& nStart, int& nEnd,
                                                   bool bNegative) const
{
    if (strText.IsEmpty())
        return;
    const int nSeparatorLength = m_strDecimal.GetLength();
    int nDecimalAt = m_strDecimal.IsEmpty() ? -1 : strText.Find(m_strDecimal);
    // Leading zeros past the limit carry no value: they go first, so that "0.5" in a field without
    // whole digits stays a half instead of moving its zero into the fraction.
    int nZeros = 0;
    const int nWholeAt = nDecimalAt >= 0 ? nDecimalAt : strText.GetLength();
    // Only the surplus is removed: with a limit of 2, "007" becomes "07".
    while (nZeros < nWholeAt - m_nMaxWhole && strText[nZeros] == _T('0'))
        ++nZeros;
    if (nZeros > 0) {
        strText.Delete(0, nZeros);
        nStart = std::max(nStart - nZeros, 0);
        nEnd = std::max(nEnd - nZeros, 0);
        if (nDecimalAt >= 0)
            nDecimalAt -= nZeros;
        // A lone "0" in a field without whole digits ends up here.
        if (strText.IsEmpty())
            return;
    }
    // Whole digits past the limit move into the fraction: the separator goes back after the limit.
    if (nDecimalAt > m_nMaxWhole) {
        strText.Delete(nDecimalAt, nSeparatorLength);
        strText.Insert(m_nMaxWhole, m_strDecimal);
        const auto moved = [&](int& nPosition) {
            if (nPosition > m_nMaxWhole && nPosition <= nDecimalAt)
                nPosition += nSeparatorLength;
        };
        moved(nStart);
        moved(nEnd);
        nDecimalAt = m_nMaxWhole;
    }
    const int nLength = strText.GetLength();
    const int nWhole = std::min(m_nMaxWhole, nDecimalAt >= 0 ? nDecimalAt : nLength);
    // Fraction digits past the limit are cut off. Without a separator, digits beyond the whole
    // part count as fraction: "12345" with limits 3 and 2 keeps all five and becomes "123.45" in
    // the loop below.
    const int nKept =
        std::min(nLength, (nDecimalAt >= 0 ? nSeparatorLength : 0) + nWhole + std::max(m_nMaxFraction, 0));
    const std::vector<bool> after = VzGroupSeparatorsAfter(nWhole, m_groupSizes);

    CString strOut;
    int nStartOut = std::min(nStart, nKept), nEndOut = std::min(nEnd, nKept);
    const auto inserted = [&](int nAtInput, const CString& strPart) {
        strOut += strPart;
        // A position exactly at the insertion point ends up behind the inserted part: a caret at 1
        // in "1234" stands at 2 in "1,234", so it stays in front of the "2".
        if (nAtInput <= nStart)
            nStartOut += strPart.GetLength();
        if (nAtInput <= nEnd)
            nEndOut += strPart.GetLength();
    };
    // An empty whole part: the separator stands in front of the fraction.
    if (nDecimalAt < 0 && nWhole == 0 && nKept > 0)
        inserted(0, m_strDecimal);
    for (int i = 0; i < nKept; ++i) {
        strOut += strText[i];
        if (i < nWhole && after[i] && i != nKept - 1)
            inserted(i + 1, m_strGroup);
        if (nDecimalAt < 0 && i == nWhole - 1 && i + 1 < nKept)
            inserted(i + 1, m_strDecimal);
    }

    CString strPrefix, strSuffix;
    GetAffixes(bNegative && IsNegativeAllowed(), strPrefix, strSuffix);
    strText = strPrefix + strOut + strSuffix;
    // The prefix shifts both positions, and the cap holds them in front of the suffix.
    nStart = std::min(nStartOut + strPrefix.GetLength(), strText.GetLength() - strSuffix.GetLength());
    nEnd = std::min(nEndOut + strPrefix.GetLength(), strText.GetLength() - strSuffix.GetLength());
}

void CVzEditSystemNumberCurrencyBase::ShowFormatted(CString strText, int nStart, int nEnd, bool bNegative)
{
    // Stripping erases the sign, which is why it comes as an argument; the sign key passes the
    // opposite of the present one to flip it.
    StripToDigits(strText, nStart, nEnd, false);
    FormatDigits(strText, nStart, nEnd, bNegative);
    CString strCurrent;
    TextGet(strCurrent);
    // An unchanged text is not written again, but the selection is set either way.
    if (strText != strCurrent)
        SetWindowText(strText);
    SetSel(nStart, nEnd);
}

void CVzEditSystemNumberCurrencyBase::GetValidText(CString& strText, bool bApply)
{
    TextGet(strText);
    int nStart = 0, nEnd = 0;
    if (GetSafeHwnd() != NULL)
        GetSel(nStart, nEnd);
    const bool bNegative = IsNegativeText(strText);
    // While colouring, or without a window, the text is only computed and nothing is shown.
    if (bApply && !IsColorizing() && GetSafeHwnd() != NULL) {
        ShowFormatted(strText, nStart, nEnd, bNegative);
        // ShowFormatted works on a copy, so the result is read back from the window.
        TextGet(strText);
        return;
    }
    StripToDigits(strText, nStart, nEnd, false);
    FormatDigits(strText, nStart, nEnd, bNegative);
}

// The returned text is dropped: the call is made for its effect on the window, and the state bit
// is set for just that time.
void CVzEditSystemNumberCurrencyBase::Revalidate()
{
    m_nState |= kStateRevalidating;
    CString strValid;
    GetValidText(strValid, true);
    m_nState &= ~kStateRevalidating;
}
