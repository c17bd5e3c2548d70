// TempCalib: the temperature page's function object: calibration, override and out-of-service
// override of the temperature. Saves the out-of-service override to configuration files.
#pragma once

#include "meter/ValueCalib.h"

class TempCalib : public CValueCalib
{
public:
    static constexpr int32_t kKind = 3;
    static const CalibDescriptor kDescriptor;

    TempCalib();
};
