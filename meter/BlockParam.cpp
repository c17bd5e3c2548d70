#include "meter/BlockParam.h"

#include "sensorlink/LinkUtil.h"

#include <algorithm>
#include <cwchar>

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
        // The longest leading number; a text without one reads as 0.
        const double x = wcstod(text.GetString(), nullptr);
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
