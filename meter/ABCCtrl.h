// ABCCtrl: the ABC page's function object (automatic background calibration): enabled, interval,
// time since the last ABC update, and target.
#pragma once

#include "meter/AnyCalib.h"

class ABCCtrl : public CAnyCalib
{
public:
    static constexpr int32_t kKind = 1;
    static const CalibDescriptor kDescriptor;

    ABCCtrl() : CAnyCalib(kKind, &kDescriptor) {}

    void Refresh(bool full) override;

    // Writes exactly 1 or 0.
    bool SetEnable(bool on);
    bool SetPeriod(double period);
    bool SetElapsedTime(double time);
    bool SetTarget(double target);

    BYTE m_targetPresent = 0;
    BYTE m_periodPresent = 0;
    BYTE m_timePresent = 0;
    BYTE m_enablePresent = 0;
    BYTE m_targetWritable = 0;
    BYTE m_periodWritable = 0;
    BYTE m_timeWritable = 0;
    BYTE m_enableWritable = 0;
    CString m_targetText;
    CString m_periodText;
    CString m_timeText;
    BYTE m_enabled = 0;

private:
    void Clear();
};
