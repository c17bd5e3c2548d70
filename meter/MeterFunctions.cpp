/*
 * Passes each meter-state event to the function objects of one static instance, and tells from a
 * marker value whether the meter is a J58. On a lost connection the names of the dropped writes
 * are collected first and kept until the user is told.
 */
#include "meter/MeterFunctions.h"

#include "meter/MeterLink.h"
#include "meter/MeterValueAccess.h"
#include "meter/MeterValueNames.h"
#include "meter/WrittenFields.h"

namespace {

CMeterFunctions g_meterFunctions;

} // namespace

CMeterFunctions& GetMeterFunctions()
{
    return g_meterFunctions;
}

void CMeterFunctions::OnMeterState(int32_t code)
{
    if (code == CAnyCalib::kEventConnectionLost) {
        // Names are appended, so several lost connections add up until TakeUnwrittenFields empties
        // the list.
        for (const CString& field : WrittenFields().FieldsOf(GetMeterLink().TakeDroppedWrites()))
            m_unwrittenFields.push_back(field);
    }
    CAnyCalib* const functions[] = {&m_CO2Calib,   &m_ABCCtrl,  &m_FRACCtrl,     &m_TempCalib,
                                    &m_OutputCtrl, &m_MiscCtrl, &m_J58BlockCtrl, &m_LogCtrl};
    for (CAnyCalib* function : functions)
        function->OnMeterState(code);
    if (code == CAnyCalib::kEventConnected)
        m_LogCtrl.m_logLoaded = 0;
    m_MeterID.OnMeterState(code);
    m_MeasHistory.OnMeterState(code);
}

bool CMeterFunctions::IsJ58Meter(bool skip)
{
    if (skip)
        return false;
    CString name = MeterValueNames::kSpecialTypePrefix;
    name += MeterValueNames::kJ58;
    CMeasData value;
    // The name asked for is SpecialType_J58, and a value other than 0 counts as a J58.
    ReadValueByName(name, value);
    return value.GetValue() != 0.0;
}
