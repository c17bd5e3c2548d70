#include "sensorlink/protocols/ModbusAnswerLength.h"

#include "sensorlink/protocols/ModbusMemoryRequest.h"

namespace ModbusAnswer {

namespace {

constexpr DWORD kCrcBytes = 2;
// Address and function code.
constexpr DWORD kHeadBytes = 2;
// Address, the function with its top bit set, the exception code and the CRC.
constexpr DWORD kExceptionLength = 5;
// Address, function and CRC: a write or write-enable acknowledgement.
constexpr DWORD kEchoLength = kHeadBytes + kCrcBytes;
constexpr BYTE kExceptionFlag = 0x80;
constexpr BYTE kWriteEnable = 0x47;
constexpr BYTE kDeviceIdentification = 0x2B;
// Address, function, MEI type, read code, conformity, more follows and next object id come before
// the object count.
constexpr DWORD kObjectCountOffset = 7;
// Id and length before each object's value.
constexpr DWORD kObjectHeadBytes = 2;

// Walks the object list of a Read Device Identification answer.
DWORD IdentificationLength(const BYTE* bytes, DWORD count)
{
    DWORD position = kObjectCountOffset + 1;
    if (count < position)
        return position + kCrcBytes;
    for (DWORD object = 0; object < bytes[kObjectCountOffset]; ++object) {
        if (count < position + kObjectHeadBytes)
            return position + kObjectHeadBytes + kCrcBytes;
        position += kObjectHeadBytes + bytes[position + 1];
    }
    return position + kCrcBytes;
}

} // namespace

DWORD FrameLength(const BYTE* bytes, DWORD count, BYTE address)
{
    if (count < kHeadBytes)
        return kEchoLength;
    if (bytes[0] != address)
        return kUnknownLength;
    const BYTE function = bytes[1];
    if ((function & kExceptionFlag) != 0)
        return kExceptionLength;
    switch (function) {
    case ModbusMemory::kWriteRam:
    case ModbusMemory::kWriteEeprom:
    case kWriteEnable:
        return kEchoLength;
    case ModbusMemory::kReadRam:
    case ModbusMemory::kReadEeprom:
        // Address, function, count, at least one data byte and the CRC until the count has come.
        return count < kHeadBytes + 1 ? kHeadBytes + 2 + kCrcBytes : kHeadBytes + 1 + bytes[2] + kCrcBytes;
    case kDeviceIdentification:
        return IdentificationLength(bytes, count);
    default:
        return kUnknownLength;
    }
}

} // namespace ModbusAnswer
