/*
 * Checks a range and turns it into the memory request both protocols carry.
 */
#include "sensorlink/protocols/ModbusMemoryRequest.h"

#include "sensorlink/protocols/MemoryAddress.h"

namespace ModbusMemory {

bool BuildRequest(const CRange& range, bool write, uint32_t maxLength, CMessage& request, uint32_t& start,
                  uint32_t& length)
{
    uint32_t kind = 0;
    // The checks come before request is touched, so a refusal leaves it as it was, though start
    // and length may already be set.
    if (!MemoryAddress::SingleBlock(range, start, length) || (write && !range.HasData()) ||
        !MemoryAddress::SendableKind(start, kind) || length > maxLength)
        return false;
    const bool ram = kind == MemoryAddress::kKindRam;
    request.RemoveAll();
    // Writing two bytes at 0x01000010 gives 43 00 10 02 and then the data.
    request.Add(write ? (ram ? kWriteRam : kWriteEeprom) : (ram ? kReadRam : kReadEeprom));
    request.Add(MemoryAddress::OffsetHigh(start));
    request.Add(MemoryAddress::OffsetLow(start));
    request.Add(static_cast<BYTE>(length));
    if (write) {
        for (BYTE byte : range.GetData(start, length))
            request.Add(byte);
    }
    return true;
}

} // namespace ModbusMemory
