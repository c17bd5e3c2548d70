/*
 * Forwards reads by name to the link installed at that moment, and tests or formats the records
 * that come back.
 */
#include "meter/MeterValueAccess.h"

#include "meter/MeterLink.h"

#include <cmath>

bool ReadValueByName(const CString& name, CMeasData& value)
{
    return GetMeterLink().ReadValue(name, value);
}

CString ReadValueText(const CString& name)
{
    CMeterLink& link = GetMeterLink();
    if (link.GetConnectionInfo() != CMeterLink::kConnected)
        return CString();
    return link.ReadVariableText(name);
}

bool IsValuePresent(const CMeasData& value)
{
    // NaN marks a record with nothing stored, so a stored 0.0 still counts as present.
    return value.m_getExpression != nullptr || !std::isnan(value.m_value);
}

bool IsValueWritable(const CMeasData& value)
{
    return IsValuePresent(value) && value.m_settable != 0;
}

CString ValueText(const CMeasData& value)
{
    return value.FormatValue(false);
}
