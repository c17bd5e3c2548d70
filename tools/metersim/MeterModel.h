// The simulated meters: one entry per meter of the sample device database (data/zem8db.xml), with
// the identity the meter reports on its bus. What the meter holds comes from the database itself.
#pragma once

#include "framework/include/afx.h"

#include <cstdint>
#include <memory>

class CDeviceDb;
class CDeviceMmAny;

enum class MeterBus
{
    Modbus,
    QjBus,
    I2c,
};

struct CMeterModel
{
    const wchar_t* name;
    MeterBus bus;
    // Read Device Identification objects; an empty vendor answers exception 1 instead.
    const wchar_t* vendorName;
    const wchar_t* productCode;
    // Identified by map version and type, or by part number and type number (both J58 paths).
    int mapVersion;
    int typeId;
    int partNumber;
    int typeNumber;
    uint32_t serialNumber;
    // Sleeps between wake-ups on RTS and reports its state on CTS.
    bool lowPower;
    // Takes a memory write only right after a write-enable command.
    bool needsWriteEnable;

    bool IsPartNumberMeter() const { return partNumber != 0; }
};

// The model of the given name ("QV210", "QV-LP4", "QV58", "QV-QJ5", "QV-I2C", "QV-NOID"); null
// for an unknown name.
const CMeterModel* FindMeterModel(const CString& name);

// The memory map the link builds for the model's meter; throws CLinkError when the database does not
// describe the model.
std::unique_ptr<CDeviceMmAny> MakeModelMap(const CDeviceDb& database, const CMeterModel& model);
