// The maker's memory request, carried by Modbus as its PDU and by QJ-Bus inside its own frame:
// function (by memory kind and direction), 16-bit offset, count and, for a write, the data.
#pragma once

#include "sensorlink/Message.h"
#include "sensorlink/Range.h"

#include <cstdint>

namespace ModbusMemory {

constexpr BYTE kReadRam = 0x44;
constexpr BYTE kReadEeprom = 0x46;
constexpr BYTE kWriteRam = 0x41;
constexpr BYTE kWriteEeprom = 0x43;

// Builds the request for one block; false unless the range is one sendable block of at most
// maxLength bytes (holding its data, for a write). The request's first byte is its function.
bool BuildRequest(const CRange& range, bool write, uint32_t maxLength, CMessage& request, uint32_t& start,
                  uint32_t& length);

} // namespace ModbusMemory
