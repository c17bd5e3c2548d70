/*
 * Mirrors the meter's filter settings in plain fields and writes the mode and the static value
 * back. Refresh fills the fields from four named values, or clears them without a connection. Both
 * setters rely on the writable flags stored by the last Refresh, so they refuse until one has
 * found the value writable.
 */
#include "meter/FRACCtrl.h"

#include "meter/MeterValueAccess.h"
#include "meter/MeterValueNames.h"

namespace {

using namespace MeterValueNames;

constexpr CalibDescriptorItem kSettingItems[] = {{kFracStatic, nullptr}, {kFracMode, nullptr}};
constexpr CalibDescriptorGroup kGroups[] = {
    {L"Frac setting", L"FRAC Mode and Static value", true, kSettingItems},
};

} // namespace

const CalibDescriptor FRACCtrl::kDescriptor = {L"FRAC", kGroups};

void FRACCtrl::Clear()
{
    m_valuePresent = m_modePresent = m_staticNotOffered = m_staticPresent = 0;
    m_modeWritable = m_staticWritable = 0;
    m_valueText.Empty();
    m_mode = 0;
    m_staticText.Empty();
}

// The argument is ignored: a full and a partial refresh do the same work.
void FRACCtrl::Refresh(bool)
{
    if (m_connected == 0) {
        Clear();
        return;
    }
    CMeasData value;
    CMeasData mode;
    CMeasData noStatic;
    CMeasData staticValue;
    ReadValueByName(kFracValue, value);
    ReadValueByName(kFracMode, mode);
    ReadValueByName(kNoStaticFrac, noStatic);
    ReadValueByName(kFracStatic, staticValue);

    m_valuePresent = IsValuePresent(value) ? 1 : 0;
    m_modePresent = IsValuePresent(mode) ? 1 : 0;
    // Without a mode the flag stays 0, whatever the meter says about the static value.
    m_staticNotOffered = m_modePresent != 0 && IsValuePresent(noStatic) && noStatic.GetValue() != 0.0 ? 1 : 0;
    m_staticPresent = IsValuePresent(staticValue) ? 1 : 0;
    m_modeWritable = IsValueWritable(mode) ? 1 : 0;
    m_staticWritable = IsValueWritable(staticValue) ? 1 : 0;
    m_valueText = ValueText(value);
    // Unsigned, so a negative mode lands far above the valid ones.
    const uint32_t modeNumber = mode.GetValueUInt();
    m_mode = modeNumber < kModeCount ? modeNumber : 0;
    m_staticText = ValueText(staticValue);
}

bool FRACCtrl::SetMode(int32_t mode)
{
    // The sign is tested before the cast, which would turn a negative mode into a large number.
    if (m_modeWritable == 0 || mode < 0 || static_cast<uint32_t>(mode) >= kModeCount)
        return false;
    return WriteAndRefresh(kFracMode, mode);
}

bool FRACCtrl::SetStaticValue(double value)
{
    return m_staticWritable != 0 && WriteAndRefresh(WriteLabels{L"Static FRAC Value"}, kFracStatic, value);
}
