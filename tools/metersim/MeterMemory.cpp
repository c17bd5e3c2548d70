#include "tools/metersim/MeterMemory.h"

#include "sensorlink/DeviceMmAny.h"

#include <algorithm>
#include <memory>

namespace {

constexpr uint32_t kKindShift = 24;

struct InitialValue
{
    const wchar_t* name;
    int64_t value;
};

// Besides its identity a fresh meter holds the values a steady room gives, every override off, its ABC
// and FRAC settings inside the ranges the meter accepts (target 400 ppm every 180 h, static FRAC 1), so
// that a configuration read from it can be written back, and output 1 in its first analog mode spanning
// 0..10 V over 0..2000 ppm, or over 0..50 °C.
constexpr InitialValue kFactoryValues[] = {
    {L"CO2Raw", CMeterMemory::kCo2Ppm},
    {L"Chan_0", CMeterMemory::kCo2Ppm},
    {L"TempRaw", CMeterMemory::kTemperatureHundredths},
    {L"Chan_1", CMeterMemory::kTemperatureHundredths},
    {L"CO2Override", CMeterMemory::kOverrideOff},
    {L"CO2Oos", CMeterMemory::kOverrideOff},
    {L"TempOverride", CMeterMemory::kOverrideOff},
    {L"TempOos", CMeterMemory::kOverrideOff},
    {L"AbcTarget", 400},
    {L"AbcPeriod", 180},
    {L"FracStatic", 1},
    {L"Out1Override", CMeterMemory::kOutputOverrideOff},
    {L"Out1Mode", 1},
    {L"Out1Max", 10000},
    {L"Out1High1", 2000},
    {L"Out1High2", 5000},
};

} // namespace

CMeterMemory::CMeterMemory() = default;

CMeterMemory::CMeterMemory(const CDeviceDb& database, const CMeterModel& model)
{
    const std::unique_ptr<CDeviceMmAny> map = MakeModelMap(database, model);
    m_meterId = CMeterRegister::Find(*map, L"MeterId");
    const InitialValue identity[] = {
        {L"MeterId", model.serialNumber},
        {L"TypeIdRaw", model.typeId},
        {L"MapVersionRaw", model.mapVersion},
        {L"PartNo", model.partNumber},
    };
    for (const InitialValue& value : identity)
        CMeterRegister::Find(*map, value.name).Write(*this, value.value);
    for (const InitialValue& value : kFactoryValues)
        CMeterRegister::Find(*map, value.name).Write(*this, value.value);
}

void CMeterMemory::SetMeterId(uint32_t id)
{
    m_meterId.Write(*this, id);
}

bool CMeterMemory::Read(uint32_t kind, uint32_t offset, uint32_t length, std::vector<BYTE>& bytes) const
{
    if (kind > 1 || offset + uint64_t{length} > kSize)
        return false;
    const auto& memory = kind == 0 ? m_ram : m_eeprom;
    bytes.assign(memory.begin() + offset, memory.begin() + offset + length);
    return true;
}

bool CMeterMemory::Write(uint32_t kind, uint32_t offset, const std::vector<BYTE>& bytes)
{
    if (kind > 1 || offset + uint64_t{bytes.size()} > kSize)
        return false;
    auto& memory = kind == 0 ? m_ram : m_eeprom;
    std::copy(bytes.begin(), bytes.end(), memory.begin() + offset);
    return true;
}

std::vector<BYTE> CMeterMemory::ReadAt(uint32_t address, uint32_t length) const
{
    std::vector<BYTE> bytes;
    Read(address >> kKindShift, address & 0x00FFFFFFu, length, bytes);
    return bytes;
}

void CMeterMemory::WriteAt(uint32_t address, const std::vector<BYTE>& bytes)
{
    Write(address >> kKindShift, address & 0x00FFFFFFu, bytes);
}
