// LogCtrl: the sensor's own data logger. It has no descriptor table and so adds nothing to
// configuration files.
#pragma once

#include "AnyCalib.h"

// Its settings, log reading and records come with the sensor-logger work.
class LogCtrl : public CAnyCalib
{
public:
    static constexpr int32_t kKind = -1;

    LogCtrl() : CAnyCalib(kKind, nullptr) {}

    void Refresh(bool full) override;

    // Records from a finished read are available; a new connection withdraws them.
    BYTE m_logLoaded = 0;
};
