/*
 * Finds the parameters the meter describes, keeps their values current, and writes or exports
 * them. A full refresh rebuilds the list and then reads the values; a partial one rereads the
 * values of the known parameters only. Callers address a parameter by list position, while its
 * value name is built from m_number, and the two differ once a number has been skipped.
 */
#include "meter/MiscCtrl.h"

#include "meter/ConfigFileModel.h"
#include "sensorlink/LinkUtil.h"
#include "meter/MeterValueAccess.h"
#include "meter/MeterValueNames.h"

#include <cmath>

using namespace MeterValueNames;

namespace {

// A refusal names the parameter; a number's text is its unit ("hPa").
WriteLabels Labels(const MiscParam& param)
{
    WriteLabels labels{param.m_description};
    if (param.m_type == MiscParam::kTypeReal)
        labels.unit = param.m_realText;
    return labels;
}

} // namespace

void MiscCtrl::Refresh(bool full)
{
    if (m_connected == 0) {
        m_paramCount = 0;
        m_params.clear();
        return;
    }
    if (full)
        ReadParamList();
    for (MiscParam& param : m_params)
        ReadParamValue(param);
}

void MiscCtrl::ReadParamList()
{
    m_params.clear();
    // A number lacking its description, text, value or type is skipped without ending the search.
    // If only numbers 0 and 2 qualify, they take list positions 0 and 1 but keep the names
    // Misc1_Value and Misc3_Value.
    for (int32_t number = 0; number < kMaxParams; ++number) {
        const CString description = ReadValueText(NumberedName(kMiscDescription, number));
        if (description.IsEmpty())
            continue;
        const CString text = ReadValueText(NumberedName(kMiscText, number));
        if (text.IsEmpty())
            continue;
        CMeasData value;
        ReadValueByName(NumberedName(kMiscValue, number), value);
        if (!IsValuePresent(value))
            continue;
        CMeasData type;
        if (!ReadValueByName(NumberedName(kMiscType, number), type))
            continue;
        const CString details = ReadValueText(NumberedName(kMiscDetails, number));
        // A parameter of unknown type still enters the list; it is stored as kTypeNone and
        // ReadParamValue leaves its values alone.
        m_params.emplace_back(number, description, text, type.GetRoundedValue(), details);
    }
    m_paramCount = static_cast<int32_t>(m_params.size());
}

void MiscCtrl::ReadParamValue(MiscParam& param)
{
    CMeasData value;
    ReadValueByName(NumberedName(kMiscValue, param.m_number), value);
    const double current = value.GetValue();
    // Tested on the raw number before any conversion to an integer; each type then stores its own
    // marker for no value: 3, -1 or -1.0.
    const bool none = current == kNoValue;
    switch (param.m_type) {
    case MiscParam::kTypeChoiceOfTwo:
    case MiscParam::kTypeChoiceOfThree: {
        // Unsigned, so a negative value is never a valid choice.
        const uint32_t choice = none ? MiscParam::kNoChoice : value.GetValueUInt();
        // A choice of two accepts 0 and 1, so a 2 becomes kNoChoice. That marker is 3, which lies
        // outside the valid range of both choice types.
        param.m_choice = choice < static_cast<uint32_t>(param.m_choiceCount) ? choice : MiscParam::kNoChoice;
        break;
    }
    case MiscParam::kTypeInteger:
        param.m_integerValue = none ? -1 : value.GetRoundedValue();
        break;
    case MiscParam::kTypeReal:
        if (none) {
            param.m_realValue = -1.0;
        } else {
            param.m_realValue = current;
            // The text has no decimals while m_realValue keeps them: 1013.25 is shown as 1013.
            param.m_realValueText = FormatString(L"%0.0f", current);
        }
        break;
    default:
        break;
    }
}

bool MiscCtrl::SetValue(size_t index, int32_t x, double y, int32_t z)
{
    if (index >= m_params.size())
        return false;
    const MiscParam& param = m_params[index];
    return WriteAndRefresh(Labels(param), NumberedName(kMiscValue, param.m_number), x, y, z);
}

bool MiscCtrl::CheckValue(size_t index, int32_t x, double y, int32_t z)
{
    // Cleared first, so an index beyond the list returns false with no text left from an earlier
    // refusal.
    m_refusalText.Empty();
    if (index >= m_params.size())
        return false;
    const MiscParam& param = m_params[index];
    return CheckWrite(Labels(param), NumberedName(kMiscValue, param.m_number), x, y, z);
}

void MiscCtrl::AddToConfig(ConfigFileModel& model)
{
    if (m_paramCount == 0)
        return;
    ConfigBlock& block = model.m_blocks.emplace_back();
    block.m_name = L"Misc";
    block.m_id = m_kind;
    int listNumber = 0;
    for (const MiscParam& param : m_params) {
        ConfigValue value;
        // Counts list positions from 1, not meter numbers: with numbers 0 and 2 present, the
        // second entry starts with "2:" but its device value is Misc3_Value.
        value.m_name.Format(L"%d: %s", ++listNumber, param.m_description.GetString());
        value.m_description = param.m_description;
        value.m_selected = 1;
        // As the last refresh left the parameter: the meter is not read again here.
        value.m_devVals.push_back({NumberedName(kMiscValue, param.m_number),
                                   static_cast<double>(param.m_choice), param.m_realValue,
                                   static_cast<double>(param.m_integerValue)});
        block.m_values.push_back(value);
    }
}

// ---- The parameters' texts ----

CString MiscCtrl::GetDescription(size_t index) const
{
    return index < m_params.size() ? m_params[index].m_description : CString();
}

CString MiscCtrl::GetDetails(size_t index) const
{
    return index < m_params.size() ? m_params[index].m_details : CString();
}

CString MiscCtrl::GetChoiceText(size_t index) const
{
    return index < m_params.size() ? m_params[index].m_choiceText : CString();
}

// Filled for integer parameters only, so the other types give an empty text here.
CString MiscCtrl::GetListText(size_t index) const
{
    return index < m_params.size() ? m_params[index].m_integerText : CString();
}
