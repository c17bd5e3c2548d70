// Shared by the meter-information tests: the QV210 sample meter with its identity (serial 0012D687,
// address 15) and two error flags set, behind a link that also answers the display values, installed
// for its lifetime.
#pragma once

#include "tests/meter/MeterTestSupport.h"

namespace meterinfotest {

inline std::unique_ptr<CDeviceMmAny> MakeIdentifiedQv210()
{
    auto map = metertest::MakeQv210Map();
    metertest::Feed(*map, 0x00, {0x00, 0x05});
    metertest::Feed(*map, 0x28, {0x00, 0x12, 0xD6, 0x87, 0x00, 0x01, 0x01, 0x0A});
    metertest::Feed(*map, 0x01000010, {0x02, 0x80, 0x0F});
    metertest::Feed(*map, 0x06, {0x01, 0xC2, 0x08, 0x66, 0x07});
    return map;
}

class MeterInfoLink : public metertest::MapLink
{
public:
    MeterInfoLink() : MapLink(MakeIdentifiedQv210()) {}

    void GetDisplayValues(std::vector<CMeasData>& values) override
    {
        values.clear();
        if (m_bHasMeter)
            Map().GetDisplayValues(values);
    }

    bool m_bHasMeter = true;
};

} // namespace meterinfotest
