/*
 * Mirrors four meter values into text and flags for display, and writes changes back through
 * CAnyCalib. Refresh fills the members from the values read by name, or clears them when there is
 * no connection. The setters depend on the writable flags of the last Refresh, and a write runs
 * Refresh again, so the members follow the meter. The descriptor tables feed
 * CAnyCalib::AddToConfig.
 */
#include "meter/ABCCtrl.h"

#include "meter/MeterValueAccess.h"
#include "meter/MeterValueNames.h"

namespace {

using namespace MeterValueNames;

constexpr CalibDescriptorItem kEnableItems[] = {{kAbcEnable, nullptr}, {kAbcPeriod, nullptr}};
constexpr CalibDescriptorItem kTimeItems[] = {{kAbcTime, nullptr}};
constexpr CalibDescriptorItem kTargetItems[] = {{kAbcTarget, nullptr}};
// The flag in each group becomes its initial selection in the configuration, so the elapsed time
// starts unselected. The item tables have static lifetime because the groups refer to them.
constexpr CalibDescriptorGroup kGroups[] = {
    {L"Enable/Interval", L"ABC funnction control", true, kEnableItems},
    {L"Time", L"Currently passed time", false, kTimeItems},
    {L"Target", L"ABC target", true, kTargetItems},
};

} // namespace

const CalibDescriptor ABCCtrl::kDescriptor = {L"ABC", kGroups};

void ABCCtrl::Clear()
{
    m_targetPresent = m_periodPresent = m_timePresent = m_enablePresent = 0;
    m_targetWritable = m_periodWritable = m_timeWritable = m_enableWritable = 0;
    m_targetText.Empty();
    m_periodText.Empty();
    m_timeText.Empty();
    m_enabled = 0;
}

void ABCCtrl::Refresh(bool)
{
    // Clearing also zeroes the writable flags, which makes every setter refuse while disconnected.
    if (m_connected == 0) {
        Clear();
        return;
    }
    CMeasData target;
    CMeasData period;
    CMeasData time;
    CMeasData enable;
    ReadValueByName(kAbcTarget, target);
    ReadValueByName(kAbcPeriod, period);
    ReadValueByName(kAbcTime, time);
    ReadValueByName(kAbcEnable, enable);

    m_targetText = ValueText(target);
    m_targetPresent = IsValuePresent(target) ? 1 : 0;
    m_targetWritable = IsValueWritable(target) ? 1 : 0;
    m_periodText = ValueText(period);
    m_periodPresent = IsValuePresent(period) ? 1 : 0;
    m_periodWritable = IsValueWritable(period) ? 1 : 0;
    m_timeText = ValueText(time);
    m_timePresent = IsValuePresent(time) ? 1 : 0;
    m_timeWritable = IsValueWritable(time) ? 1 : 0;
    // Any value other than zero counts as enabled, so a reading of 2.0 gives 1.
    m_enabled = enable.GetValue() != 0.0 ? 1 : 0;
    m_enablePresent = IsValuePresent(enable) ? 1 : 0;
    m_enableWritable = IsValueWritable(enable) ? 1 : 0;
}

bool ABCCtrl::SetEnable(bool on)
{
    // A value not marked writable returns false here, before the link is asked.
    return m_enableWritable != 0 && WriteAndRefresh(kAbcEnable, on ? 1.0 : 0.0);
}

bool ABCCtrl::SetPeriod(double period)
{
    // The label names the field in the refusal text and in the record of written fields;
    // kAbcPeriod addresses the value.
    return m_periodWritable != 0 && WriteAndRefresh(WriteLabels{L"ABC Interval"}, kAbcPeriod, period);
}

bool ABCCtrl::SetElapsedTime(double time)
{
    return m_timeWritable != 0 && WriteAndRefresh(WriteLabels{L"Time since last update"}, kAbcTime, time);
}

bool ABCCtrl::SetTarget(double target)
{
    return m_targetWritable != 0 && WriteAndRefresh(WriteLabels{L"ABC Target"}, kAbcTarget, target);
}
