// The meter memory addresses every bus can send: the memory kind in the top byte (0 RAM,
// 1 EEPROM) and a 16-bit offset; addresses with bits 16 to 23 set have no form on any bus.
#pragma once

#include "sensorlink/Range.h"

#include <cstdint>

namespace MemoryAddress {

constexpr uint32_t kKindShift = 24;
constexpr uint32_t kKindRam = 0;
constexpr uint32_t kKindEeprom = 1;

// The one block of a range: its start and length; false unless the range is exactly one block.
inline bool SingleBlock(const CRange& range, uint32_t& start, uint32_t& length)
{
    if (range.GetBlockCount() != 1)
        return false;
    const auto& block = *range.GetBlocks().begin();
    start = block.first;
    length = block.second;
    return length != 0;
}

// The memory kind of a sendable address (RAM or EEPROM); false for any other address.
inline bool SendableKind(uint32_t address, uint32_t& kind)
{
    kind = address >> kKindShift;
    return (address & 0x00FF0000u) == 0 && (kind == kKindRam || kind == kKindEeprom);
}

inline BYTE OffsetHigh(uint32_t address)
{
    return static_cast<BYTE>(address >> 8);
}

inline BYTE OffsetLow(uint32_t address)
{
    return static_cast<BYTE>(address);
}

} // namespace MemoryAddress
