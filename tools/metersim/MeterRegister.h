// CMeterRegister: one numeric variable of a simulated meter's memory, found by name in the meter's
// memory map: where it lives, how long and whether signed, and its value in the meter's memory
// (most significant byte first, as the link reads it). The memory image and the sensor use it.
#pragma once

#include <cstddef>
#include <cstdint>

class CDeviceMmAny;
class CMeterMemory;

struct CMeterRegister
{
    // Link address (kind in the top byte); a length of 0 marks a register the map does not have.
    uint32_t address = 0;
    uint32_t length = 0;
    bool isSigned = false;

    // The map's scalar variable of that name; an absent register when it has none.
    static CMeterRegister Find(CDeviceMmAny& map, const wchar_t* name);

    bool IsPresent() const { return length != 0; }
    // Whether a write of the block changed any of its bytes.
    bool IsTouchedBy(uint32_t blockAddress, size_t blockLength) const;
    // The smallest and largest value it can hold.
    int64_t Minimum() const;
    int64_t Maximum() const;

    // 0 when absent.
    int64_t Read(const CMeterMemory& memory) const;
    // Clamped to what it can hold; nothing when absent.
    void Write(CMeterMemory& memory, int64_t value) const;
};
