/*
 * Turns a display value into numbers and text, taking it from the get expression when there is one
 * and from m_value otherwise. The integer and text forms and the evaluated copy all go through
 * GetValue, so a failing expression counts as 0 in each. Standard exceptions thrown by either
 * expression are caught here and do not reach the caller.
 */
#include "sensorlink/MeasData.h"

#include "sensorlink/LinkUtil.h"
#include "sensorlink/ValueFormat.h"

#include "expr/include/expr/Expression.h"

#include <cmath>
#include <exception>
#include <limits>

double CMeasData::GetValue() const
{
    if (m_getExpression != nullptr) {
        try {
            return m_getExpression->Evaluate();
        } catch (const std::exception&) {
            return 0.0;
        }
    }
    return std::isnan(m_value) ? 0.0 : m_value;
}

uint32_t CMeasData::GetValueUInt() const
{
    const double value = GetValue();
    const double rounded = std::trunc(value + std::copysign(0.2, value));
    // Through 64 bits as the x86 conversion does, so negative values wrap instead of being undefined.
    if (!(rounded > -9.2e18 && rounded < 9.2e18))
        return 0;
    // For example, -1.0 becomes -1.2, truncates to -1 and gives 0xFFFFFFFF.
    return static_cast<uint32_t>(static_cast<int64_t>(rounded));
}

int32_t CMeasData::GetRoundedValue() const
{
    return RoundDisplayInt(GetValue());
}

CString CMeasData::FormatValue(bool useDefaultFormat) const
{
    const double value = GetValue();
    if (m_noval != 0 && value == kNoValue)
        return CString();
    if (!m_format.IsEmpty())
        return FormatValueText(m_format, value);
    return useDefaultFormat ? FormatString(L"%f", value) : CString();
}

bool CMeasData::EvaluateSet() const
{
    if (m_setExpression == nullptr)
        return false;
    try {
        // The result is discarded; only whether the evaluation threw is reported.
        m_setExpression->Evaluate();
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

CMeasData CMeasData::MakeEvaluatedCopy() const
{
    CMeasData copy(*this);
    // Evaluated on this object, whose expression is still set; the copy then returns the stored
    // number.
    copy.m_value = GetValue();
    copy.m_getExpression = nullptr;
    copy.m_setExpression = nullptr;
    return copy;
}

const CString& CMeasData::GetShownName() const
{
    return m_shortName.IsEmpty() ? m_name : m_shortName;
}

CString CMeasData::GetLabelWithUnit() const
{
    return FormatString(L"%s [%s]", GetShownName().GetString(), m_unit.GetString());
}

void CMeasData::ClearReadResult()
{
    m_name.Empty();
    m_format.Empty();
    m_unit.Empty();
    // With the get expression gone, NaN makes GetValue return 0.
    m_value = std::numeric_limits<double>::quiet_NaN();
    m_display = 0;
    m_noGraph = 0;
    m_noval = 0;
    m_settable = 0;
    m_getExpression = nullptr;
    m_setExpression = nullptr;
}
