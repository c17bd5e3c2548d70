/*
 * Turns text typed with the caller's group and decimal separators into a double, or words the
 * refusal. ReadGroupedNumber has a scanner walk the text from left to right, copying sign, digits,
 * decimal point and exponent into m_plain and dropping the group separators; wcstod then converts
 * that copy. The whole text must be used up, and value is written only on success.
 */
#include "app/pages/misc/GroupedNumber.h"

#include "meter/TypedNumber.h"

#include <cmath>
#include <cwchar>
#include <cwctype>

namespace {

constexpr int kGroupDigits = 3;

// A reader over the text that copies what it takes into the C library's number form.
class CNumberScanner
{
public:
    CNumberScanner(const CString& text, const NumberSeparators& separators)
        : m_text(text), m_separators(separators)
    {
    }

    bool Read(double& value);

private:
    bool AtEnd() const { return m_position >= m_text.GetLength(); }
    bool AtDigit() const { return !AtEnd() && m_text[m_position] >= L'0' && m_text[m_position] <= L'9'; }
    // Takes the text when it stands here; an empty text never does.
    bool Take(const CString& text)
    {
        if (text.IsEmpty() || m_text.Mid(m_position, text.GetLength()) != text)
            return false;
        m_position += text.GetLength();
        return true;
    }
    bool TakeChar(wchar_t ch)
    {
        if (AtEnd() || m_text[m_position] != ch)
            return false;
        ++m_position;
        return true;
    }
    bool TakeGroupSeparator();
    int TakeDigits();
    void SkipSpace()
    {
        while (!AtEnd() && std::iswspace(m_text[m_position]))
            ++m_position;
    }

    // Both are references, so a scanner must not outlive its arguments; ReadGroupedNumber uses it
    // as a temporary within one expression.
    const CString& m_text;
    const NumberSeparators& m_separators;
    int m_position = 0;
    CString m_plain;
};

// A no-break space groups digits in several locales; a typed space stands for it.
bool CNumberScanner::TakeGroupSeparator()
{
    const CString& group = m_separators.group;
    if (Take(group))
        return true;
    // With either no-break space as the separator, "1 013" typed with a plain space reads as 1013.
    const bool bSpaceGroup = group == L"\x00A0" || group == L"\x202F";
    // Only between digits: a space after the number is white space.
    const bool bDigitFollows = m_position + 1 < m_text.GetLength() && m_text[m_position + 1] >= L'0' &&
                               m_text[m_position + 1] <= L'9';
    return bSpaceGroup && bDigitFollows && TakeChar(L' ');
}

int CNumberScanner::TakeDigits()
{
    int count = 0;
    for (; AtDigit(); ++count)
        m_plain += m_text[m_position++];
    return count;
}

bool CNumberScanner::Read(double& value)
{
    SkipSpace();
    if (!AtEnd() && (m_text[m_position] == L'-' || m_text[m_position] == L'+'))
        m_plain += m_text[m_position++];
    int digits = TakeDigits();
    const int leading = digits;
    bool bGrouped = false;
    // With "," and "." as separators, "1,013.2" leaves "1013.2" in m_plain. "1013,200" fails
    // because its lead has four digits, and "1,01" because its group has two.
    while (TakeGroupSeparator()) {
        // Groups follow a lead of one to three digits and hold exactly three digits each.
        const bool bLeadFits = bGrouped || (leading >= 1 && leading <= kGroupDigits);
        if (!bLeadFits || TakeDigits() != kGroupDigits)
            return false;
        bGrouped = true;
        digits += kGroupDigits;
    }
    const CString decimal = m_separators.decimal.IsEmpty() ? CString(L".") : m_separators.decimal;
    if (Take(decimal)) {
        m_plain += L'.';
        digits += TakeDigits();
    }
    // Digits on one side of the decimal sign are enough: ".5" and "5." pass, a lone sign or
    // decimal sign does not.
    if (digits == 0)
        return false;
    if (TakeChar(L'e') || TakeChar(L'E')) {
        m_plain += L'e';
        if (!AtEnd() && (m_text[m_position] == L'-' || m_text[m_position] == L'+'))
            m_plain += m_text[m_position++];
        if (TakeDigits() == 0)
            return false;
    }
    SkipSpace();
    if (!AtEnd())
        return false;
    const double parsed = std::wcstod(m_plain.GetString(), nullptr);
    // An exponent too large for a double, as in "1e999", comes back infinite and is refused.
    if (!std::isfinite(parsed))
        return false;
    value = parsed;
    return true;
}

} // namespace

bool ReadGroupedNumber(const CString& text, const NumberSeparators& separators, double& value)
{
    if (!CNumberScanner(text, separators).Read(value))
        return false;
    NoteTypedText(value, text);
    return true;
}

CString GroupedNumberRefusal(const CString& field, const CString& text, const NumberSeparators& separators)
{
    CString shown = text;
    // Trimmed so that a field of blanks gets the message for an empty one.
    shown.Trim();
    CString message;
    if (shown.IsEmpty()) {
        message.Format(L"%s needs a number; the field is empty. Nothing was written.", field.GetString());
        return message;
    }
    const CString decimal = separators.decimal.IsEmpty() ? CString(L".") : separators.decimal;
    // Built from the separators in use: "," and "." give "1,013.2", and an empty group separator
    // gives "1013.2".
    const CString example = L"1" + separators.group + L"013" + decimal + L"2";
    message.Format(L"%s: \"%s\" is not a number as the grid writes them (%s: \"%s\" only between groups of "
                   L"three digits, \"%s\" before the decimals). Nothing was written.",
                   field.GetString(), shown.GetString(), example.GetString(), separators.group.GetString(),
                   decimal.GetString());
    return message;
}
