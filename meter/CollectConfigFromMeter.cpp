/*
 * Fills a model from the meter: first the verify values that tie the file to it, then one
 * AddToConfig call per function object, so the call order sets the block order.
 */
#include "meter/ConfigFileModel.h"
#include "meter/ConfigTransfer.h"
#include "meter/MeterFunctions.h"
#include "meter/MeterLink.h"
#include "meter/MeterValueAccess.h"
#include "meter/MeterValueNames.h"

#include <vector>

void CollectConfigFromMeter(CMeterFunctions& functions, ConfigFileModel& model)
{
    model.Clear();
    std::vector<CMeasData> verify;
    GetMeterLink().GetDisplayValuesByProp(verify, MeterValueNames::kGroupVerify);
    // A value skipped here leaves fewer restrictions than the group has values, and
    // MatchesRestrictions rejects lists of different size.
    for (const CMeasData& value : verify) {
        if (IsValuePresent(value))
            model.m_restrictions.push_back({value.m_name, value.FormatValue(true), value.GetValue()});
    }
    // The logger has no settings to save.
    CAnyCalib* const contributors[] = {
        &functions.m_CO2Calib,   &functions.m_ABCCtrl,  &functions.m_FRACCtrl,     &functions.m_TempCalib,
        &functions.m_OutputCtrl, &functions.m_MiscCtrl, &functions.m_J58BlockCtrl, &functions.m_MeterID};
    for (CAnyCalib* function : contributors)
        function->AddToConfig(model);
}
