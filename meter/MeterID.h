// CMeterID: what identifies the connected meter (vendor, product code, meter id, type id, map
// version, firmware, network address) and its current error flags. The meter-information view
// shows it, the sensor-log export writes the meter id, and the view's address button sets the
// network address.
#pragma once

#include "meter/AnyCalib.h"

#include <vector>

// One display value of the meter's "error" group.
struct MeterError
{
    CString m_name;
    bool m_active = false;
};

class CMeterID : public CAnyCalib
{
public:
    static constexpr int32_t kKind = 5;
    static const CalibDescriptor kDescriptor;

    CMeterID() : CAnyCalib(kKind, &kDescriptor) {}

    // The error list on every refresh; the identity texts on a full one only.
    void Refresh(bool full) override;

    // Writes "ComAddress" and re-reads the identity at once.
    bool SetNetworkAddress(uint32_t address);

    CString m_vendorName;
    CString m_productCode;
    CString m_meterId;
    CString m_typeId;
    CString m_mapVersion;
    CString m_firmware;
    CString m_networkAddress;
    std::vector<MeterError> m_errors;
    BYTE m_addressWritable = 0;

private:
    void ReadIdentity();
    void ClearIdentity();
};
