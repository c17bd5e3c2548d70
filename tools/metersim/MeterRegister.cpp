/*
 * Finds a named number in a memory map and converts between its bytes in the meter's memory and a
 * 64-bit value. Find copies the address, length and sign, so a register can outlive the map it
 * came from.
 */
#include "tools/metersim/MeterRegister.h"

#include "sensorlink/DeviceMmAny.h"
#include "sensorlink/LinkUtil.h"
#include "tools/metersim/MeterMemory.h"

#include <algorithm>

CMeterRegister CMeterRegister::Find(CDeviceMmAny& map, const wchar_t* name)
{
    CMeterRegister found;
    const auto variable = map.GetVariables().find(name);
    // Arrays and texts are never one number.
    if (variable == map.GetVariables().end() || !variable->second.IsScalar() ||
        variable->second.m_address == CVariable::kNoAddress)
        return found;
    const auto [address, length] = *variable->second.GetRange().GetBlocks().begin();
    found.address = address;
    found.length = length;
    found.isSigned = variable->second.m_signed != 0;
    return found;
}

bool CMeterRegister::IsTouchedBy(uint32_t blockAddress, size_t blockLength) const
{
    // Two half-open ranges overlap: a 2-byte register at 0x10 is not touched by a 2-byte write at
    // 0x0E, which ends just before it.
    return IsPresent() && blockAddress < address + length && address < blockAddress + blockLength;
}

int64_t CMeterRegister::Minimum() const
{
    return isSigned ? -(int64_t{1} << (8 * length - 1)) : 0;
}

int64_t CMeterRegister::Maximum() const
{
    // Two bytes give 32767 signed and 65535 unsigned; the 64-bit shift leaves room for four
    // unsigned bytes.
    return (int64_t{1} << (8 * length - (isSigned ? 1 : 0))) - 1;
}

int64_t CMeterRegister::Read(const CMeterMemory& memory) const
{
    if (!IsPresent())
        return 0;
    const int32_t value = BytesToInt(memory.ReadAt(address, length), isSigned, 0, length);
    // Going through uint32_t keeps a four-byte unsigned value of 0x80000000 or more positive.
    return isSigned ? value : int64_t{static_cast<uint32_t>(value)};
}

void CMeterRegister::Write(CMeterMemory& memory, int64_t value) const
{
    if (!IsPresent())
        return;
    const auto pattern = static_cast<uint32_t>(std::clamp(value, Minimum(), Maximum()));
    memory.WriteAt(address, IntToBytes(static_cast<int32_t>(pattern), length));
}
