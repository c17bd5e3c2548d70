// CMeterSensor. Sections: construction, reported values, calibration, output.
#include "tools/metersim/MeterSensor.h"

#include "sensorlink/DeviceMmAny.h"
#include "tools/metersim/MeterMemory.h"
#include "tools/metersim/MeterModel.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <memory>

namespace {

// The measured quantities as the sample database names them, in the order of the output's sources.
struct QuantityNames
{
    double (CRoomClimate::*roomValue)() const;
    // Register units per unit the room getter returns: 21.5 degrees times 100 becomes 2150 in the
    // register.
    double scale;
    // Modbus meters report in the first, J58 meters in the second.
    const wchar_t* reported[2];
    const wchar_t* displayValue;
    const wchar_t* override;
    const wchar_t* outOfService;
    const wchar_t* calibrationTarget;
    // Null where the quantity has no command register; its calibration then acts on the target
    // write alone.
    const wchar_t* calibrationCommand;
};

// clang-format off
const QuantityNames kQuantityNames[] = {
    {&CRoomClimate::GetCo2Ppm, 1, {L"CO2Raw", L"Chan_0"}, L"CO2_Value",
     L"CO2Override", L"CO2Oos", L"CO2CalTarget", L"CO2CalCmd"},
    // Hundredths of a degree.
    {&CRoomClimate::GetTemperatureCelsius, 100, {L"TempRaw", L"Chan_1"}, L"Temp_Value",
     L"TempOverride", L"TempOos", L"TempCalTarget", nullptr},
};
// clang-format on

// Output 1 reports millivolts ("Out1_Value" in volts); its break points follow the sources' order.
constexpr double kOutputScale = 1000;
const wchar_t* const kOutputLowNames[] = {L"Out1Low1", L"Out1Low2"};
const wchar_t* const kOutputHighNames[] = {L"Out1High1", L"Out1High2"};
// Flag bit of "Out1Spec": the characteristic falls instead of rising.
constexpr int64_t kInvertFlag = 0x01;
// The output's source number indexes the quantities and both break point lists alike, so a new
// quantity needs a pair of break point names at the same position.
static_assert(std::size(kOutputLowNames) == std::size(kQuantityNames), "one pair of break points per source");

// The range the database declares for the display value, in register units, within what the
// register holds; the register's whole range when none is declared.
void DeclaredRange(CDeviceMmAny& map, const wchar_t* displayValue, double scale, const CMeterRegister& reg,
                   int64_t& lowest, int64_t& highest)
{
    lowest = reg.IsPresent() ? reg.Minimum() : 0;
    highest = reg.IsPresent() ? reg.Maximum() : 0;
    const auto found = map.GetDisplayValueMap().find(displayValue);
    // An empty or reversed declared range counts as none, and the register's own limits stay in
    // force.
    if (found == map.GetDisplayValueMap().end() || !(found->second.m_minimum < found->second.m_maximum))
        return;
    // Rounding goes inwards, up for the minimum and down for the maximum, so that no whole
    // register value outside the declared range is let through.
    lowest = std::max(lowest, static_cast<int64_t>(std::ceil(found->second.m_minimum * scale)));
    highest = std::min(highest, static_cast<int64_t>(std::floor(found->second.m_maximum * scale)));
}

} // namespace

// ---- Construction ----

CMeterSensor::CMeterSensor(const CDeviceDb& database, const CMeterModel& model, CRoomClimate room)
    : m_room(std::move(room))
{
    // The map is needed only while the registers are looked up. They are copied into the members,
    // and the map is freed when the constructor ends.
    const std::unique_ptr<CDeviceMmAny> map = MakeModelMap(database, model);
    for (const QuantityNames& names : kQuantityNames) {
        Quantity quantity;
        quantity.roomValue = names.roomValue;
        quantity.scale = names.scale;
        for (const wchar_t* reported : names.reported) {
            // The first name the map knows wins; the second is tried only while the register is
            // still absent.
            if (!quantity.reported.IsPresent())
                quantity.reported = CMeterRegister::Find(*map, reported);
        }
        quantity.override = CMeterRegister::Find(*map, names.override);
        quantity.outOfService = CMeterRegister::Find(*map, names.outOfService);
        quantity.calibrationTarget = CMeterRegister::Find(*map, names.calibrationTarget);
        if (names.calibrationCommand)
            quantity.calibrationCommand = CMeterRegister::Find(*map, names.calibrationCommand);
        DeclaredRange(*map, names.displayValue, names.scale, quantity.reported, quantity.lowest,
                      quantity.highest);
        m_quantities.push_back(quantity);
    }
    // If the map lacks this register it reads as 0, so the meter never counts as being in a fatal
    // error and the out-of-service values have no effect.
    m_errorStatus = CMeterRegister::Find(*map, L"ErrorStatus");

    m_output.level = CMeterRegister::Find(*map, L"Out1Raw");
    m_output.override = CMeterRegister::Find(*map, L"Out1Override");
    m_output.source = CMeterRegister::Find(*map, L"Out1Src");
    m_output.flags = CMeterRegister::Find(*map, L"Out1Spec");
    m_output.minimum = CMeterRegister::Find(*map, L"Out1Min");
    m_output.maximum = CMeterRegister::Find(*map, L"Out1Max");
    for (size_t source = 0; source < std::size(kOutputLowNames); ++source) {
        m_output.low.push_back(CMeterRegister::Find(*map, kOutputLowNames[source]));
        m_output.high.push_back(CMeterRegister::Find(*map, kOutputHighNames[source]));
    }
    DeclaredRange(*map, L"Out1_Value", kOutputScale, m_output.level, m_output.lowest, m_output.highest);
}

// ---- Reported values ----

void CMeterSensor::Update(CMeterMemory& memory, uint32_t nowMs)
{
    // The room moves first, because both the reported values and the output level below are
    // computed from its state at nowMs.
    m_room.AdvanceTo(nowMs);
    for (const Quantity& quantity : m_quantities)
        quantity.reported.Write(memory, Reported(quantity, memory));
    int64_t level = 0;
    // Without a level to report, the output register keeps what it held. An overridden level
    // passes through the same clamp as a computed one.
    if (OutputLevel(memory, level))
        m_output.level.Write(memory, std::clamp(level, m_output.lowest, m_output.highest));
}

double CMeterSensor::RoomValue(const Quantity& quantity) const
{
    return (m_room.*quantity.roomValue)() * quantity.scale;
}

int64_t CMeterSensor::Reported(const Quantity& quantity, const CMeterMemory& memory) const
{
    // The override is tested first, so it wins over an out-of-service value even during a fatal
    // error. Neither is clamped to the declared range here, unlike the measured value below.
    if (quantity.override.IsPresent() && quantity.override.Read(memory) != CMeterMemory::kOverrideOff)
        return quantity.override.Read(memory);
    const bool fatal = (m_errorStatus.Read(memory) & kFatalErrorBit) != 0;
    if (fatal && quantity.outOfService.IsPresent() &&
        quantity.outOfService.Read(memory) != CMeterMemory::kOverrideOff)
        return quantity.outOfService.Read(memory);
    // The offset is added before rounding and clamping: a room at 415 ppm with an offset of -15
    // reports 400, and a sum beyond the declared range reports its nearest limit.
    return std::clamp(std::llround(RoomValue(quantity) + quantity.calibrationOffset), quantity.lowest,
                      quantity.highest);
}

// ---- Calibration ----

void CMeterSensor::OnWrite(CMeterMemory& memory, uint32_t address, size_t length, uint32_t nowMs)
{
    // The room must reach the time of the write before Calibrate compares it with the target;
    // otherwise the offset would be taken against an outdated room value.
    m_room.AdvanceTo(nowMs);
    for (Quantity& quantity : m_quantities)
        Calibrate(quantity, memory, address, length);
    // Runs after any write, not just a calibration, so changed overrides and output settings show
    // at once, and a value written over a measured register is replaced.
    Update(memory, nowMs);
}

// With a command register the command acts, on the target written before it, and reads 0 once
// done; without one the target acts as it comes, the off marker restoring the factory calibration.
void CMeterSensor::Calibrate(Quantity& quantity, CMeterMemory& memory, uint32_t address, size_t length)
{
    if (quantity.calibrationCommand.IsPresent()) {
        if (!quantity.calibrationCommand.IsTouchedBy(address, length))
            return;
        const int64_t command = quantity.calibrationCommand.Read(memory);
        // The offset is measured from the uncalibrated room value, so repeated calibrations
        // replace each other instead of adding up. Target 400 in a room at 415 gives -15, whatever
        // the offset was before.
        if (command == kCalibrateToTarget)
            quantity.calibrationOffset = quantity.calibrationTarget.Read(memory) - RoomValue(quantity);
        else if (command == kRestoreFactoryCalibration)
            quantity.calibrationOffset = 0;
        else
            return;
        // Reached only by the two known commands; another value stays in the register and changes
        // nothing. This write goes straight to memory and so does not trigger a further
        // calibration.
        quantity.calibrationCommand.Write(memory, 0);
        return;
    }
    if (!quantity.calibrationTarget.IsTouchedBy(address, length))
        return;
    const int64_t target = quantity.calibrationTarget.Read(memory);
    // Here 0x7fff is the off marker and cannot serve as a target; it sets the offset back to 0.
    quantity.calibrationOffset = target == CMeterMemory::kOverrideOff ? 0 : target - RoomValue(quantity);
}

// ---- Output ----

bool CMeterSensor::OutputLevel(const CMeterMemory& memory, int64_t& level) const
{
    if (!m_output.level.IsPresent())
        return false;
    if (m_output.override.IsPresent() && m_output.override.Read(memory) != CMeterMemory::kOutputOverrideOff) {
        level = m_output.override.Read(memory);
        return true;
    }
    // An absent source register reads 0 and so selects the first quantity, CO2.
    const int64_t source = m_output.source.Read(memory);
    if (source < 0 || source >= static_cast<int64_t>(m_quantities.size()) || !m_output.minimum.IsPresent() ||
        !m_output.maximum.IsPresent() || !m_output.low[source].IsPresent() ||
        !m_output.high[source].IsPresent())
        return false;
    // Reported is asked again instead of reading the register, so the output also follows an
    // overridden or out-of-service input.
    const double input = static_cast<double>(Reported(m_quantities[source], memory));
    const double low = static_cast<double>(m_output.low[source].Read(memory));
    const double high = static_cast<double>(m_output.high[source].Read(memory));
    // The two comparisons come before the division, which is reached only when low < input < high;
    // equal or reversed break points therefore never divide by zero and give a step from 0 to 1.
    double fraction = input <= low ? 0 : input >= high ? 1 : (input - low) / (high - low);
    if ((m_output.flags.Read(memory) & kInvertFlag) != 0)
        fraction = 1 - fraction;
    const double minimum = static_cast<double>(m_output.minimum.Read(memory));
    const double maximum = static_cast<double>(m_output.maximum.Read(memory));
    // With the factory values, 415 ppm between 0 and 2000 gives the fraction 0.2075 and, over 0 to
    // 10000 mV, a level of 2075. With the invert flag the fraction is 0.7925 and the level 7925.
    level = std::llround(minimum + fraction * (maximum - minimum));
    return true;
}
