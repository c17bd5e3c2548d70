// CVzEditSystemNumberCurrencyBase's typing and deleting: the sign and decimal keys, digits in the
// whole part and in the fraction, and Backspace and Delete, which step over separators and keep the
// currency symbol.
#include "toolkit/controls/edits/VzEditSystemNumberCurrencyBase.h"

#include <algorithm>

// ---- helpers ----

int CVzEditSystemNumberCurrencyBase::CountDigits(const CString& strText, int nFrom, int nTo) const
{
    int nCount = 0;
    for (int i = std::max(nFrom, 0); i < nTo && i < strText.GetLength(); ++i)
        nCount += strText[i] >= _T('0') && strText[i] <= _T('9');
    return nCount;
}

// The group separator of the whole part the position touches: with bBehind, one the position stands
// right behind or inside; otherwise one it stands in front of or inside. -1 when none.
int CVzEditSystemNumberCurrencyBase::FindGroupSeparatorAround(const CString& strText, int nPosition,
                                                              bool bBehind) const
{
    const int nLength = m_strGroup.GetLength();
    if (nLength == 0)
        return -1;
    for (int nAt = strText.Find(m_strGroup); nAt >= 0; nAt = strText.Find(m_strGroup, nAt + 1)) {
        if (bBehind ? (nAt < nPosition && nPosition <= nAt + nLength)
                    : (nAt <= nPosition && nPosition < nAt + nLength))
            return nAt;
    }
    return -1;
}

// Removing this separator would join more whole digits than allowed to the fraction.
bool CVzEditSystemNumberCurrencyBase::SeparatorHoldsFullParts(const CString& strText, int nDecimalAt) const
{
    return CountDigits(strText, 0, nDecimalAt) == m_nMaxWhole &&
           CountDigits(strText, nDecimalAt + m_strDecimal.GetLength(), strText.GetLength()) > 0;
}

void CVzEditSystemNumberCurrencyBase::InsertTyped(bool bRevalidate)
{
    DefaultAndColorize();
    if (bRevalidate)
        Revalidate();
}

// ---- typing ----

void CVzEditSystemNumberCurrencyBase::OnChar(UINT nChar, UINT, UINT)
{
    if ((GetStyle() & ES_READONLY) != 0)
        return;
    const WCHAR ch = WCHAR(nChar);
    // The Backspace character that follows a handled Backspace key; anything else is typed as usual.
    if ((m_nState & kStateSwallowChar) != 0) {
        m_nState &= ~kStateSwallowChar;
        if (ch == VK_BACK)
            return;
    }
    int nStart = 0, nEnd = 0;
    GetSel(nStart, nEnd);
    CString strText;
    TextGet(strText);
    const int nDecimalAt = m_strDecimal.IsEmpty() ? -1 : strText.Find(m_strDecimal);

    if (HandleSignKey(ch, strText, nStart, nEnd))
        return;
    if (!m_strDecimal.IsEmpty() && ch == m_strDecimal[0] && m_nMaxFraction > 0) {
        if (nDecimalAt < 0 || (nStart <= nDecimalAt && nEnd >= nDecimalAt + m_strDecimal.GetLength())) {
            ReplaceSel(m_strDecimal, TRUE);
            Revalidate();
        } else {
            const int nBehind = nDecimalAt + m_strDecimal.GetLength();
            SetSel(nBehind, nBehind);
        }
        return;
    }
    if (ch >= L'0' && ch <= L'9') {
        if (nDecimalAt < 0 || nStart <= nDecimalAt)
            TypeWholeDigit(ch, strText, nStart, nEnd);
        else
            TypeFractionDigit(ch, strText, nStart, nEnd);
        return;
    }
    if (iswprint(ch))
        return;
    InsertTyped(true);
}

bool CVzEditSystemNumberCurrencyBase::HandleSignKey(WCHAR ch, const CString& strText, int nStart, int nEnd)
{
    const bool bSignKey = (!m_strNegativeSign.IsEmpty() && ch == m_strNegativeSign[0]) || ch == L'-' ||
                          (ch == L'(' && IsBracketFormat());
    if (!bSignKey || !IsNegativeAllowed())
        return false;
    CString strPrefix, strSuffix;
    TextAffixes(strText, strPrefix, strSuffix);
    nStart = std::max(nStart, strPrefix.GetLength());
    nEnd = std::max(nStart, std::min(nEnd, strText.GetLength() - strSuffix.GetLength()));
    ShowFormatted(strText, nStart, nEnd, !IsNegativeText(strText));
    return true;
}

void CVzEditSystemNumberCurrencyBase::TypeWholeDigit(WCHAR ch, CString strText, int nStart, int nEnd)
{
    CString strPrefix, strSuffix;
    TextAffixes(strText, strPrefix, strSuffix);
    const int nPrefix = strPrefix.GetLength();
    const int nSuffixAt = strText.GetLength() - strSuffix.GetLength();
    nStart = std::min(std::max(nStart, nPrefix), nSuffixAt);
    nEnd = std::min(std::max(nEnd, nStart), nSuffixAt);
    const bool bNegative = IsNegativeText(strText);
    const int nDecimalAt = m_strDecimal.IsEmpty() ? -1 : strText.Find(m_strDecimal);
    const int nWholeDigits = CountDigits(strText, nPrefix, nDecimalAt >= 0 ? nDecimalAt : nSuffixAt);
    const int nFullEnd = nPrefix + m_nMaxWhole + CountGroupSeparators(strText) * m_strGroup.GetLength();

    if (nWholeDigits >= m_nMaxWhole && nStart == nFullEnd) {
        if ((m_dwFlags & kContinueInFraction) == 0 || m_nMaxFraction <= 0)
            return;
        // The digit starts (or overwrites the start of) the fraction. Behind a suffix the whole tail
        // goes and only the suffix comes back, so the digit is the fraction's first and only one.
        if (!strSuffix.IsEmpty())
            strText = strText.Left(nStart);
        if (nEnd - nStart <= 1)
            nEnd = nStart + m_strDecimal.GetLength() + 1;
        nEnd = std::min(nEnd, strText.GetLength());
        strText = strText.Left(nStart) + m_strDecimal + CString(ch) + strText.Mid(nEnd) + strSuffix;
        const int nCaret = nStart + m_strDecimal.GetLength() + 1;
        ShowFormatted(strText, nCaret, nCaret, bNegative);
        return;
    }
    if (nWholeDigits >= m_nMaxWhole) {
        // A full whole part: the digit overwrites the one at the caret.
        if (nStart == nEnd && FindGroupSeparatorAround(strText, nStart, false) == nStart)
            nEnd = nStart = nStart + m_strGroup.GetLength();
        if (nStart == nEnd && nStart < strText.GetLength())
            nEnd = nStart + 1;
        nEnd = std::min(nEnd, nSuffixAt);
        strText = strText.Left(nStart) + CString(ch) + strText.Mid(nEnd);
        ShowFormatted(strText, nStart + 1, nStart + 1, bNegative);
        return;
    }
    SetSel(nStart, nEnd);
    InsertTyped(true);
}

void CVzEditSystemNumberCurrencyBase::TypeFractionDigit(WCHAR ch, const CString& strText, int nStart,
                                                        int nEnd)
{
    CString strPrefix, strSuffix;
    TextAffixes(strText, strPrefix, strSuffix);
    const int nSuffixAt = strText.GetLength() - strSuffix.GetLength();
    const int nFractionAt = strText.Find(m_strDecimal) + m_strDecimal.GetLength();
    nStart = std::min(std::max(nStart, nFractionAt), nSuffixAt);
    nEnd = std::min(std::max(nEnd, nStart), nSuffixAt);
    if (CountDigits(strText, nFractionAt, nSuffixAt) >= m_nMaxFraction) {
        if (nStart == nEnd) {
            if (nStart >= nSuffixAt)
                return;
            nEnd = nStart + 1;
        }
        SetSel(nStart, nEnd);
        const TCHAR szDigit[2] = {ch, 0};
        ReplaceSel(szDigit, TRUE);
        TextColorize();
        return;
    }
    SetSel(nStart, nEnd);
    InsertTyped(false);
}

// ---- deleting ----

void CVzEditSystemNumberCurrencyBase::OnKeyDown(UINT nChar, UINT, UINT)
{
    if (nChar != VK_BACK && nChar != VK_DELETE) {
        DefaultProcessing();
        return;
    }
    if ((GetStyle() & ES_READONLY) != 0)
        return;
    const bool bBackspace = nChar == VK_BACK;
    CString strText;
    TextGet(strText);
    int nStart = 0, nEnd = 0;
    GetSel(nStart, nEnd);
    if (bBackspace) {
        // The key is handled here in full; its character must not delete once more.
        m_nState |= kStateSwallowChar;
        if (strText.IsEmpty())
            return;
    }
    const bool bChanged = DeleteText(strText, nStart, nEnd, bBackspace);
    if (bChanged)
        SetWindowText(strText);
    const int nCaret = !bBackspace && !bChanged ? nEnd : nStart;
    SetSel(nCaret, nCaret);
}

bool CVzEditSystemNumberCurrencyBase::DeleteText(CString& strText, int& nStart, int& nEnd, bool bBackspace)
{
    const int nLength = strText.GetLength();
    if ((!bBackspace && nStart == nEnd && nStart >= nLength) || (bBackspace && nStart == 0 && nEnd == 0))
        return false;
    const int nDecimalLength = m_strDecimal.GetLength();
    const int nGroupLength = m_strGroup.GetLength();
    const int nDecimalAt = m_strDecimal.IsEmpty() ? -1 : strText.Find(m_strDecimal);

    // Stepping over a separator instead of deleting it: also when the selection covers no more than
    // the separator, which general deletion would shrink to the digit next to it.
    const int nGroupAt = bBackspace ? FindGroupSeparatorAround(strText, nStart, true)
                                    : FindGroupSeparatorAround(strText, nStart, false);
    const bool bGroupSelected = bBackspace && nStart != nEnd && TextStartsAt(strText, nStart, m_strGroup);
    if (nGroupAt >= 0 || bGroupSelected) {
        const int nAt = bGroupSelected ? nStart : nGroupAt;
        if (nEnd <= nAt + nGroupLength) {
            nStart = nEnd = bBackspace ? nAt : nAt + nGroupLength;
            return false;
        }
    }
    if (nDecimalAt >= 0 && SeparatorHoldsFullParts(strText, nDecimalAt) &&
        nEnd <= nDecimalAt + nDecimalLength) {
        const bool bTouches = bBackspace ? (nStart > nDecimalAt && nStart <= nDecimalAt + nDecimalLength) ||
                                               (nStart != nEnd && nStart == nDecimalAt)
                                         : nStart >= nDecimalAt && nStart < nDecimalAt + nDecimalLength;
        if (bTouches) {
            nStart = nEnd = bBackspace ? nDecimalAt : nDecimalAt + nDecimalLength;
            return false;
        }
    }

    // A selection is kept off the separators.
    if (nStart != nEnd) {
        if (nDecimalAt >= 0) {
            if (nEnd > nDecimalAt && nEnd <= nDecimalAt + nDecimalLength)
                nEnd = nDecimalAt;
            if (nStart > nDecimalAt && nStart < nDecimalAt + nDecimalLength)
                nStart = nDecimalAt + nDecimalLength;
        }
        const int nStartGroup = FindGroupSeparatorAround(strText, nStart, true);
        if (nStartGroup >= 0 && nStart < nStartGroup + nGroupLength)
            nStart = nStartGroup + nGroupLength;
        const int nEndGroup = FindGroupSeparatorAround(strText, nEnd, true);
        if (nEndGroup >= 0 && nEnd < nEndGroup + nGroupLength)
            nEnd = nEndGroup;
        nEnd = std::max(nEnd, nStart);
    }

    // Sign and currency symbol.
    CString strPrefix, strSuffix;
    TextAffixes(strText, strPrefix, strSuffix);
    const int nPrefix = strPrefix.GetLength();
    const int nSuffixAt = nLength - strSuffix.GetLength();
    const bool bEmptySelection = nStart == nEnd;
    const bool bIntoPrefix =
        nPrefix > 0 && (nStart < nPrefix || (bBackspace && bEmptySelection && nStart == nPrefix));
    const bool bIntoSuffix =
        !strSuffix.IsEmpty() && ((!bBackspace && nStart >= nSuffixAt) || (bBackspace && nStart > nSuffixAt) ||
                                 (bBackspace && bEmptySelection && nStart == nLength) || nEnd > nSuffixAt);
    bool bNegative = IsNegativeText(strText) && IsNegativeAllowed();
    bool bSignRemoved = false;
    if (bNegative && (bIntoPrefix || bIntoSuffix)) {
        bSignRemoved = true;
        bNegative = false;
    } else if (!bNegative) {
        // A positive currency text keeps its symbol: the caret only moves next to it.
        const bool bInPrefix = nPrefix > 0 && ((nStart < nPrefix && nEnd <= nPrefix) ||
                                               (bBackspace && bEmptySelection && nStart == nPrefix));
        if (bInPrefix) {
            nStart = nEnd = nPrefix;
            return true;
        }
        const bool bInSuffix = !strSuffix.IsEmpty() &&
                               ((!bBackspace && nStart >= nSuffixAt) || (bBackspace && nStart > nSuffixAt) ||
                                (bBackspace && bEmptySelection && nStart == nLength));
        if (bInSuffix) {
            nStart = nEnd = nSuffixAt;
            return true;
        }
        nEnd = std::min(nEnd, nSuffixAt);
    }

    const int nGroupsBehindBefore = CountGroupSeparators(strText.Mid(nStart));
    StripToDigits(strText, nStart, nEnd, false);
    if ((!bSignRemoved || nStart != nEnd) && !bBackspace && nDecimalLength > 1) {
        // Delete never leaves part of a multi-character decimal separator behind.
        const int nStrippedDecimalAt = strText.Find(m_strDecimal);
        const auto inside = [&](int nPosition) {
            return nStrippedDecimalAt >= 0 && nPosition > nStrippedDecimalAt &&
                   nPosition < nStrippedDecimalAt + nDecimalLength;
        };
        if (inside(nStart) || inside(nEnd)) {
            nStart = std::min(nStart, nStrippedDecimalAt);
            nEnd = std::max(nEnd, nStrippedDecimalAt + nDecimalLength);
        }
    }
    // A selection reaching into the sign goes with it; a single key on the sign only takes the sign.
    if (nStart != nEnd) {
        strText.Delete(nStart, nEnd - nStart);
    } else if (!bSignRemoved) {
        if (bBackspace) {
            if (nStart > 0)
                strText.Delete(--nStart, 1);
        } else if (nStart < strText.GetLength()) {
            strText.Delete(nStart, 1);
        }
    }
    nEnd = nStart;
    if (bBackspace)
        m_nState |= kStateSwallowChar;
    // A deletion inside a multi-character decimal separator leaves a remnant that is no separator.
    StripToDigits(strText, nStart, nEnd, false);
    FormatDigits(strText, nStart, nEnd, bNegative);

    // Backspace that took the digit behind a separator: the caret stays in front of that separator.
    if (bBackspace && nStart == nEnd && nStart >= nGroupLength &&
        TextStartsAt(strText, nStart - nGroupLength, m_strGroup) &&
        CountGroupSeparators(strText.Mid(nStart)) == nGroupsBehindBefore - 1)
        nStart = nEnd = nStart - nGroupLength;
    return true;
}
