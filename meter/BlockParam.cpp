#include "meter/BlockParam.h"

#include "meter/TypedNumber.h"
#include "meter/WriteRefusalText.h"
#include "sensorlink/LinkUtil.h"

#include <algorithm>
#include <cmath>

namespace {

// What the format shows after the number ("%0.1f %%" shows " %"), trimmed: the entry's unit.
CString FormatUnit(const CString& format)
{
    int i = 0;
    for (; i < format.GetLength(); ++i) {
        if (format[i] != L'%')
            continue;
        if (i + 1 < format.GetLength() && format[i + 1] == L'%') {
            ++i;
            continue;
        }
        const int conversion = format.Mid(i + 1).FindOneOf(L"diouxXeEfgG");
        if (conversion < 0)
            return CString();
        i += conversion + 2;
        break;
    }
    CString unit = format.Mid(i);
    unit.Replace(L"%%", L"%");
    unit.Trim();
    return unit;
}

} // namespace

bool BlockParam::SetFromText(const CString& text, CString& refusal)
{
    int32_t value = 0;
    if (m_choice) {
        auto found = std::find_if(m_choices.begin(), m_choices.end(),
                                  [&text](const auto& choice) { return choice.second == text; });
        if (found == m_choices.end())
            return false;
        value = found->first;
    } else if (text == GetValueText()) {
        // The value as shown, untouched: its rounded text must not be written back as the value.
        return false;
    } else {
        // The tree shows the number with its unit ("12.5 %"): typed with it or without, it reads the same.
        const CString unit = FormatUnit(m_format);
        CString number = text;
        number.Trim();
        if (!unit.IsEmpty() && number.Right(unit.GetLength()) == unit)
            number = number.Left(number.GetLength() - unit.GetLength());
        double x = 0.0;
        if (!ParseTypedNumber(number, x)) {
            ReadTypedNumber(m_name, text, x, refusal);
            return false;
        }
        const double y = m_scale == 0.0 ? x : x / m_scale;
        // Rounded as RoundToInt does, in doubles: a number beyond the register is refused, never clamped.
        const double n = std::trunc(y + std::copysign(0.4999, y));
        if (n < m_minimum || n > m_maximum) {
            const double scale = m_scale == 0.0 ? 1.0 : m_scale;
            CWriteRefusal range;
            range.m_reason = CWriteRefusal::Reason::kOutOfRange;
            range.m_value = x;
            range.m_minimum = m_minimum * scale;
            range.m_maximum = m_maximum * scale;
            range.m_unit = unit;
            refusal = RefusalText(range, {m_name, CString(), CString(), CString()});
            return false;
        }
        value = RoundToInt(y);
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
