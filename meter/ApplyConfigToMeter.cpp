#include "meter/ConfigFileModel.h"
#include "meter/ConfigTransfer.h"
#include "meter/MeterLink.h"
#include "meter/MeterValueAccess.h"
#include "meter/MeterValueNames.h"
#include "meter/OutputCtrl.h"
#include "meter/WriteRefusalText.h"
#include "meter/WrittenFields.h"

#include <vector>

namespace {

constexpr const wchar_t* kNotConnected = L"Device not connected";
constexpr const wchar_t* kTypeMismatch = L"Meter type does not match type in saved file";
constexpr const wchar_t* kWriteFailed = L"Error aplying configuration";

// The meter's "verify" values against the file's restrictions, pair by pair in order. The meter's
// value is rendered as the export rendered it (with the "%f" fallback), so that a value without a
// display format matches the text saved from the same meter.
bool MatchesRestrictions(const std::vector<CMeasData>& verify, const ConfigFileModel& model)
{
    if (verify.size() != model.m_restrictions.size())
        return false;
    for (size_t i = 0; i < verify.size(); ++i) {
        const CMeasData& value = verify[i];
        const ConfigRestriction& restriction = model.m_restrictions[i];
        if (!IsValuePresent(value) || value.m_name != restriction.m_name ||
            value.FormatValue(true) != restriction.m_valueText)
            return false;
    }
    return true;
}

// The value of a file as the field a refusal names: its block and name ("Misc, 2"), and for a channel's
// levels or break points the field of the pair as well ("Outputs, Chan1 setting, Max").
CString FieldOf(const ConfigBlock& block, const ConfigValue& value)
{
    CString field;
    field.Format(L"%s, %s", block.m_name.GetString(), value.m_name.GetString());
    return field;
}

// "Misc, 2: Altitude: 70000 is out of range; ..." or "Outputs, Chan1 setting, Max: 12 is out of range; ...";
// empty when the meter takes the write.
CString RefusedWriteText(const CString& field, const ConfigDevVal& write, const CWriteRefusal& refusal)
{
    const WriteLabels pair = OutputCtrl::PairLabels(write.m_name);
    const WriteLabels labels =
        pair.x.IsEmpty() ? WriteLabels{field} : WriteLabels{field + L", " + pair.x, field + L", " + pair.y, field};
    return RefusalText(refusal, labels);
}

// A write the link took is reported by the file's field should the connection drop it.
bool Written(bool written, const CString& name, const ConfigBlock& block, const ConfigValue& value)
{
    if (written)
        WrittenFields().Note(name, FieldOf(block, value));
    return written;
}

} // namespace

CString CheckConfigValues(const ConfigFileModel& model)
{
    CMeterLink& link = GetMeterLink();
    std::vector<CMeasData> verify;
    link.GetDisplayValuesByProp(verify, MeterValueNames::kGroupVerify);
    if (!MatchesRestrictions(verify, model))
        return CString();
    for (const ConfigBlock& block : model.m_blocks) {
        for (const ConfigValue& value : block.m_values) {
            const CString field = FieldOf(block, value);
            for (const ConfigDevVal& write : value.m_devVals) {
                const CString text = RefusedWriteText(
                    field, write, link.CheckWriteValue(write.m_name, write.m_x, write.m_y, write.m_z));
                if (!text.IsEmpty())
                    return text;
            }
            for (const ConfigDevData& write : value.m_devData) {
                const CString text =
                    RefusalText(link.CheckWriteVariableInt(write.m_name, write.m_data), WriteLabels{field});
                if (!text.IsEmpty())
                    return text;
            }
        }
    }
    return CString();
}

CString ApplyConfigToMeter(CMeterFunctions&, const ConfigFileModel& model)
{
    CMeterLink& link = GetMeterLink();
    if (link.GetConnectionInfo() != CMeterLink::kConnected)
        return kNotConnected;
    std::vector<CMeasData> verify;
    link.GetDisplayValuesByProp(verify, MeterValueNames::kGroupVerify);
    if (!MatchesRestrictions(verify, model))
        return kTypeMismatch;
    // One refused value refuses the whole file: a half-applied configuration matches neither the
    // file nor what the meter had.
    if (CString refused = CheckConfigValues(model); !refused.IsEmpty())
        return refused;

    // A refused write does not stop the others.
    bool allWritten = true;
    for (const ConfigBlock& block : model.m_blocks) {
        for (const ConfigValue& value : block.m_values) {
            for (const ConfigDevVal& write : value.m_devVals)
                allWritten = Written(link.WriteValue(write.m_name, write.m_x, write.m_y, write.m_z),
                                     write.m_name, block, value) &&
                             allWritten;
            for (const ConfigDevData& write : value.m_devData)
                allWritten =
                    Written(link.WriteVariableInt(write.m_name, write.m_data), write.m_name, block, value) &&
                    allWritten;
        }
    }
    // The map outlives its connection and goes on taking writes that can no longer reach the
    // meter: a connection that ended while the file was being written fails the apply.
    if (link.GetConnectionInfo() != CMeterLink::kConnected)
        allWritten = false;
    link.RequestRefresh();
    return allWritten ? CString() : CString(kWriteFailed);
}
