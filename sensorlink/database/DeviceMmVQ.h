// CDeviceMmVQ: the memory map with the two ranges a low-power meter needs besides the common
// ones: the measured range, read at every wake-up, and the retained range, written back to the
// sensor at every wake-up. It is only ever built as the base of CDeviceMmDb.
#pragma once

#include "sensorlink/DeviceMmAny.h"

class CDeviceMmVQ : public CDeviceMmAny
{
public:
    CRange& GetRetainedRange() { return m_retainedRange; }
    CRange& GetMeasuredRange() { return m_measuredRange; }

protected:
    CDeviceMmVQ(const CString& vendorName, const CString& productCode) : CDeviceMmAny(vendorName, productCode)
    {
    }

    CRange m_retainedRange;
    CRange m_measuredRange;
};
