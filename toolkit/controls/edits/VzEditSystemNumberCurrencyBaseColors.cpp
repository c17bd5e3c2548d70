// CVzEditSystemNumberCurrencyBase in a rich-edit window: the parts of the number in their colours.
#include "toolkit/controls/edits/VzEditSystemNumberCurrencyBase.h"

namespace {

// The characters that bracket a negative value written with both a prefix and a suffix.
constexpr LPCTSTR kBrackets = _T("()[]{}");

} // namespace

void CVzEditSystemNumberCurrencyBase::SetPartColor(COLORREF& clrMember, COLORREF clr)
{
    // An unchanged colour stops here, which spares the window a full recolouring pass.
    if (clrMember == clr)
        return;
    clrMember = clr;
    TextColorize();
}

void CVzEditSystemNumberCurrencyBase::TextColorize()
{
    // The colouring bit set below makes a nested call end here, and GetValidText leaves the
    // window's text alone while it is set.
    if (!IsRichEdit() || IsColorizing() || GetSafeHwnd() == NULL)
        return;
    m_nBehaviorState |= kStateColorizing;
    SendMessage(EM_HIDESELECTION, TRUE, 0);
    CHARRANGE saved = {};
    SendMessage(EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(&saved));
    // The default format goes on first, over the whole text, because ColorizeParts may return
    // without painting anything: a part whose colour went back to -1 would otherwise keep its old
    // one. The user's selection is saved before this and restored before it is shown again.
    ApplyRichDefaultFormat();
    ColorizeParts();
    SetSelCharRange(saved);
    SendMessage(EM_HIDESELECTION, FALSE, 0);
    m_nBehaviorState &= ~kStateColorizing;
}

void CVzEditSystemNumberCurrencyBase::ColorizeParts()
{
    const COLORREF clrSign = m_clrSign != COLORREF(-1) ? m_clrSign : RichTextColor();
    const bool bAnyColor = m_clrWholePart != COLORREF(-1) || m_clrFractionPart != COLORREF(-1) ||
                           m_clrGroupSeparator != COLORREF(-1) || m_clrDecimalSeparator != COLORREF(-1) ||
                           m_clrSign != COLORREF(-1) || m_clrBrackets != COLORREF(-1);
    if (!bAnyColor)
        return;
    CString strText;
    TextGet(strText);
    CString strPrefix, strSuffix;
    TextAffixes(strText, strPrefix, strSuffix);
    const int nLength = strText.GetLength();
    const int nBodyStart =
        !strPrefix.IsEmpty() && TextStartsAt(strText, 0, strPrefix) ? strPrefix.GetLength() : 0;
    int nBodyEnd = nLength;
    // The suffix must start at or behind the end of the prefix, so the two never claim the same
    // characters in a short text.
    if (!strSuffix.IsEmpty() && nLength - strSuffix.GetLength() >= nBodyStart &&
        TextStartsAt(strText, nLength - strSuffix.GetLength(), strSuffix))
        nBodyEnd = nLength - strSuffix.GetLength();
    int nDecimal = strText.Find(m_strDecimal, nBodyStart);
    // A separator character inside the suffix is not the decimal point: in "12 kr." with the
    // suffix " kr.", the dot at 5 lies past the body's end at 2 and is ignored.
    if (nDecimal >= nBodyEnd)
        nDecimal = -1;
    const int nWholeEnd = nDecimal >= 0 ? nDecimal : nBodyEnd;
    // The whole part is painted with its group separators included, and the loop below then paints
    // over those, so this order matters. In "1,234.50" the whole part is 0 to 5, the decimal
    // separator 5 to 6, the fraction 6 to 8 and the group separator 1 to 2.
    ColorizeRange(nBodyStart, nWholeEnd, m_clrWholePart);
    if (nDecimal >= 0) {
        const int nFraction = nDecimal + m_strDecimal.GetLength();
        ColorizeRange(nDecimal, nFraction, m_clrDecimalSeparator);
        ColorizeRange(nFraction, nBodyEnd, m_clrFractionPart);
    }
    if (!m_strGroup.IsEmpty())
        for (int nAt = strText.Find(m_strGroup, nBodyStart); nAt >= 0 && nAt < nWholeEnd;
             nAt = strText.Find(m_strGroup, nAt + m_strGroup.GetLength()))
            ColorizeRange(nAt, nAt + m_strGroup.GetLength(), m_clrGroupSeparator);
    if (!IsNegativeText(strText))
        return;
    if (!strPrefix.IsEmpty() && !strSuffix.IsEmpty()) {
        // Just the bracket characters are painted, so a currency symbol inside them keeps its
        // format: in "($1.50)" these are positions 0 and 6.
        for (int i = 0; i < nLength; ++i)
            if (_tcschr(kBrackets, strText[i]) != NULL)
                ColorizeRange(i, i + 1, m_clrBrackets);
        return;
    }
    // One affix holds the sign: the sign's characters in it take the sign colour.
    const bool bInPrefix = !strPrefix.IsEmpty();
    const int nAffixStart = bInPrefix ? 0 : nBodyEnd;
    const int nAffixEnd = bInPrefix ? nBodyStart : nLength;
    const int nSign = strText.Find(m_strNegativeSign, nAffixStart);
    if (nSign >= 0 && nSign + m_strNegativeSign.GetLength() <= nAffixEnd)
        ColorizeRange(nSign, nSign + m_strNegativeSign.GetLength(), clrSign);
}
