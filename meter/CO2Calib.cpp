/*
 * Supplies the value names and the one-group descriptor table with which the inherited calibration
 * code serves CO2; no behaviour is added here.
 */
#include "meter/CO2Calib.h"

#include "meter/MeterValueNames.h"

namespace {

using namespace MeterValueNames;

constexpr CalibDescriptorItem kOosItems[] = {{kCO2Oos, nullptr}};
constexpr CalibDescriptorGroup kGroups[] = {{L"OOS", L"Out of Service Override", true, kOosItems}};

} // namespace

const CalibDescriptor CO2Calib::kDescriptor = {L"CO2", kGroups};

CO2Calib::CO2Calib() : CValueCalib(kKind, &kDescriptor, {kCO2Value, kCO2Override, kCO2Oos}) {}
