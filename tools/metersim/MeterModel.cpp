/*
 * Holds the constant table of simulated meters, looks one up by name, and chooses from a model's
 * identity fields how its memory map is built from the database.
 */
#include "tools/metersim/MeterModel.h"

#include "sensorlink/database/DeviceMmDb.h"

namespace {

// clang-format off
constexpr CMeterModel kModels[] = {
    // name       bus               vendor          product   map   type      part  typeNo serial      lowPower enable
    {L"QV210",   MeterBus::Modbus, L"Quorvane AB", L"QV210",  0x0a, 0x000101, 0,    0,     0x00102030, false, false},
    {L"QV-LP4",  MeterBus::Modbus, L"Quorvane AB", L"QV-LP4", 0x0c, 0x000c01, 0,    0,     0x00400501, true,  false},
    {L"QV58",    MeterBus::Modbus, L"Quorvane",    L"058",    0,    0,        0x21, 58,    0x00580001, false, true},
    {L"QV-NOID", MeterBus::Modbus, L"",            L"",       0x0b, 0x000b01, 0,    0,     0x000b0b0b, false, false},
    {L"QV-QJ5",  MeterBus::QjBus,  L"",            L"",       0,    0,        0x05, 7,     0x00050007, false, true},
    {L"QV-I2C",  MeterBus::I2c,    L"",            L"",       0x0b, 0x000b01, 0,    0,     0x00b00001, false, false},
};
// clang-format on

} // namespace

// The result points into the constant table, so it stays valid for the whole run and must not be
// deleted. The name has to match exactly.
const CMeterModel* FindMeterModel(const CString& name)
{
    for (const CMeterModel& model : kModels) {
        if (name == model.name)
            return &model;
    }
    return nullptr;
}

std::unique_ptr<CDeviceMmAny> MakeModelMap(const CDeviceDb& database, const CMeterModel& model)
{
    // A part number other than 0 decides: QV58 (0x21, type number 58) is built here, while QV210
    // has part number 0 and goes by map version 0x0a and type 0x000101.
    if (model.IsPartNumberMeter())
        return CDeviceMmDb::CDeviceMmDbPartNo(database, model.partNumber, model.typeNumber, model.vendorName);
    return std::make_unique<CDeviceMmDb>(database, model.mapVersion, model.typeId, model.vendorName,
                                         model.productCode, true);
}
