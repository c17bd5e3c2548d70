#include "MeterMemory.h"

#include "database/DeviceMmDb.h"

#include <algorithm>
#include <memory>

namespace {

constexpr uint32_t kKindShift = 24;

} // namespace

CMeterMemory::CMeterMemory() = default;

CMeterMemory::CMeterMemory(const CDeviceDb& database, const CMeterModel& model)
{
    std::unique_ptr<CDeviceMmAny> map;
    if (model.IsPartNumberMeter())
        map = CDeviceMmDb::CDeviceMmDbPartNo(database, model.partNumber, model.typeNumber, model.vendorName);
    else
        map = std::make_unique<CDeviceMmDb>(database, model.mapVersion, model.typeId, model.vendorName,
                                            model.productCode, true);
    m_meterIdRange = map->GetVariableRange(L"MeterId");
    SetVariable(*map, L"MeterId", model.serialNumber);
    SetVariable(*map, L"TypeIdRaw", static_cast<uint32_t>(model.typeId));
    SetVariable(*map, L"MapVersionRaw", static_cast<uint32_t>(model.mapVersion));
    SetVariable(*map, L"PartNo", static_cast<uint32_t>(model.partNumber));
    SetVariable(*map, L"CO2Raw", kCo2Ppm);
    SetVariable(*map, L"Chan_0", kCo2Ppm);
    SetVariable(*map, L"TempRaw", kTemperatureHundredths);
    SetVariable(*map, L"Chan_1", kTemperatureHundredths);
}

void CMeterMemory::SetVariable(const CDeviceMmAny& map, const wchar_t* name, uint32_t value)
{
    const CRange range = map.GetVariableRange(name);
    if (range.IsEmpty())
        return;
    const auto [address, length] = *range.GetBlocks().begin();
    std::vector<BYTE> bytes(length);
    for (uint32_t i = 0; i < length; ++i)
        bytes[length - 1 - i] = static_cast<BYTE>(i < 4 ? value >> (8 * i) : 0);
    WriteAt(address, bytes);
}

void CMeterMemory::SetMeterId(uint32_t id)
{
    if (m_meterIdRange.IsEmpty())
        return;
    const auto [address, length] = *m_meterIdRange.GetBlocks().begin();
    std::vector<BYTE> bytes(length);
    for (uint32_t i = 0; i < length; ++i)
        bytes[length - 1 - i] = static_cast<BYTE>(i < 4 ? id >> (8 * i) : 0);
    WriteAt(address, bytes);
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
