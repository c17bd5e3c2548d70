#include "meter/BlockParam.h"

#include "sensorlink/LinkUtil.h"

#include <algorithm>
#include <cwchar>
#include <string>

namespace {

bool IsDecimalDigit(wchar_t c)
{
    return c >= L'0' && c <= L'9';
}

// The longest leading decimal number of the text (blanks before it skipped), 0 when it starts with
// none. wcstod alone would also read "0x10" as 16 and take "inf" and "nan".
double LeadingDecimalNumber(const CString& text)
{
    const wchar_t* p = text.GetString();
    while (*p == L' ' || *p == L'\t')
        ++p;
    const wchar_t* start = p;
    if (*p == L'+' || *p == L'-')
        ++p;
    const wchar_t* integerDigits = p;
    while (IsDecimalDigit(*p))
        ++p;
    bool hasDigits = p != integerDigits;
    if (*p == L'.') {
        const wchar_t* fractionDigits = ++p;
        while (IsDecimalDigit(*p))
            ++p;
        hasDigits = hasDigits || p != fractionDigits;
    }
    if (!hasDigits)
        return 0.0;
    if (*p == L'e' || *p == L'E') {
        const wchar_t* exponent = p + 1;
        if (*exponent == L'+' || *exponent == L'-')
            ++exponent;
        if (IsDecimalDigit(*exponent)) {
            while (IsDecimalDigit(*exponent))
                ++exponent;
            p = exponent;
        }
    }
    return std::wcstod(std::wstring(start, p).c_str(), nullptr);
}

} // namespace

bool BlockParam::SetFromText(const CString& text)
{
    int32_t value = 0;
    if (m_choice) {
        auto found = std::find_if(m_choices.begin(), m_choices.end(),
                                  [&text](const auto& choice) { return choice.second == text; });
        if (found == m_choices.end())
            return false;
        value = found->first;
    } else {
        const double x = LeadingDecimalNumber(text);
        const double y = m_scale == 0.0 ? x : x / m_scale;
        value = std::max(std::min(RoundToInt(y), m_maximum), m_minimum);
    }
    if (value == m_value)
        return false;
    m_pending = 1;
    m_pendingValue = value;
    return true;
}

CString BlockParam::GetValueText() const
{
    CString text;
    if (!m_choice)
        text.Format(m_format.GetString(), m_value * m_scale);
    return text;
}
