/*
 * Binds the shared calibration logic to the temperature's three value names; its descriptor lists
 * the out-of-service override alone, not the calibration or ordinary override.
 */
#include "meter/TempCalib.h"

#include "meter/MeterValueNames.h"

namespace {

using namespace MeterValueNames;

constexpr CalibDescriptorItem kOosItems[] = {{kTempOos, nullptr}};
constexpr CalibDescriptorGroup kGroups[] = {{L"OOS", L"Out of Service Override", true, kOosItems}};

} // namespace

const CalibDescriptor TempCalib::kDescriptor = {L"Temp", kGroups};

TempCalib::TempCalib() : CValueCalib(kKind, &kDescriptor, {kTempValue, kTempOverride, kTempOos}) {}
