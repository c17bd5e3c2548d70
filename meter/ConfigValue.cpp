#include "meter/ConfigFileModel.h"

#include "meter/MeterLink.h"
#include "meter/MeterValueAccess.h"

namespace {

// The current value of a named display value for a write; an empty name counts as 0. False when a
// named value is not present.
bool ReadArgument(const CString& name, double& argument)
{
    argument = 0.0;
    if (name.IsEmpty())
        return true;
    CMeasData value;
    ReadValueByName(name, value);
    if (!IsValuePresent(value))
        return false;
    argument = value.GetValue();
    return true;
}

} // namespace

void ConfigValue::AddDevVal(const CString& name, const CString& yName, const CString& zName)
{
    CMeasData value;
    ReadValueByName(name, value);
    if (!IsValueWritable(value))
        return;
    ConfigDevVal write;
    write.m_name = name;
    write.m_x = value.GetValue();
    if (!ReadArgument(yName, write.m_y) || !ReadArgument(zName, write.m_z))
        return;
    m_devVals.push_back(write);
}

void ConfigValue::AddDevData(const CString& name)
{
    CMeterLink& link = GetMeterLink();
    BYTE writable = 0;
    if (!link.GetVariableWritable(name, writable) || writable == 0)
        return;
    m_devData.push_back({name, link.ReadVariableInt(name)});
}
