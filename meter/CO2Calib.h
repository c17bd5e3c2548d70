// CO2Calib: the CO2 page's function object: calibration, override and out-of-service override of
// the CO2 value. Saves the out-of-service override to configuration files.
#pragma once

#include "meter/ValueCalib.h"

class CO2Calib : public CValueCalib
{
public:
    static constexpr int32_t kKind = 0;
    static const CalibDescriptor kDescriptor;

    CO2Calib();
};
