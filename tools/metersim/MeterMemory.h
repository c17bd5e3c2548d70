// CMeterMemory: the RAM and EEPROM of a simulated meter, 64 KiB each. Its first contents come from
// the device database: the memory map the link would build for the meter's model tells where its
// identity, measured values and settings live, and those variables get the model's values and the
// settings of a meter fresh from the factory.
#pragma once

#include "tools/metersim/MeterModel.h"
#include "tools/metersim/MeterRegister.h"

#include <array>
#include <cstdint>
#include <vector>

class CDeviceDb;

class CMeterMemory
{
public:
    static constexpr uint32_t kSize = 0x10000;
    // The values a fresh simulated meter measures.
    static constexpr int32_t kCo2Ppm = 415;
    static constexpr int32_t kTemperatureHundredths = 2150;
    // What the sample database's override and out-of-service registers hold while they are off.
    static constexpr int32_t kOverrideOff = 0x7fff;
    static constexpr int32_t kOutputOverrideOff = 0xffff;

    CMeterMemory();
    // The image of the model's meter, built from the database; throws CLinkError when the database
    // does not describe the model.
    CMeterMemory(const CDeviceDb& database, const CMeterModel& model);

    // false when the block leaves the memory or the kind is neither RAM (0) nor EEPROM (1).
    bool Read(uint32_t kind, uint32_t offset, uint32_t length, std::vector<BYTE>& bytes) const;
    bool Write(uint32_t kind, uint32_t offset, const std::vector<BYTE>& bytes);

    // The bytes of a link address (kind in the top byte); empty when out of range.
    std::vector<BYTE> ReadAt(uint32_t address, uint32_t length) const;
    void WriteAt(uint32_t address, const std::vector<BYTE>& bytes);

    // Puts a new id into the meter's MeterId variable.
    void SetMeterId(uint32_t id);

private:
    std::array<BYTE, kSize> m_ram{};
    std::array<BYTE, kSize> m_eeprom{};
    CMeterRegister m_meterId;
};
