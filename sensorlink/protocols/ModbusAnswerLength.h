// How long a Modbus RTU answer is, told from its first bytes: the function code, the byte count of
// a memory read, the object list of a device identification. The Modbus interface reads exactly
// that many bytes, so a read ends with the answer's last byte instead of on the quiet-line time-out.
#pragma once

#include <windows.h>

namespace ModbusAnswer {

// The answer's first byte is not the expected address or its function is not one this link
// asks for: its length cannot be told.
constexpr DWORD kUnknownLength = 0;

// The whole frame's length (address to CRC) as far as the count bytes received tell it: the exact
// length once the bytes that fix it have come, before that the fewest bytes the frame can still
// have; kUnknownLength for a frame that is not an answer from address.
DWORD FrameLength(const BYTE* bytes, DWORD count, BYTE address);

} // namespace ModbusAnswer
