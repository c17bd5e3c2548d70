// FRACCtrl: the FRAC page's function object (the signal filter): the current filter value, the
// filter mode (0 to 2) and the static filter value.
#pragma once

#include "meter/AnyCalib.h"

class FRACCtrl : public CAnyCalib
{
public:
    static constexpr int32_t kKind = 2;
    static constexpr uint32_t kModeCount = 3;
    static const CalibDescriptor kDescriptor;

    FRACCtrl() : CAnyCalib(kKind, &kDescriptor) {}

    void Refresh(bool full) override;

    // Only modes 0, 1 and 2 are written.
    bool SetMode(int32_t mode);
    bool SetStaticValue(double value);

    BYTE m_valuePresent = 0;
    BYTE m_modePresent = 0;
    // The meter has a mode and says through "no_static_frac" that the static mode is not offered.
    BYTE m_staticNotOffered = 0;
    BYTE m_staticPresent = 0;
    BYTE m_modeWritable = 0;
    BYTE m_staticWritable = 0;
    CString m_valueText;
    // 0 for a mode outside 0..2.
    uint32_t m_mode = 0;
    CString m_staticText;

private:
    void Clear();
};
