// The two frame checksums of the buses: the Modbus CRC-16 (Modbus RTU and the memory frames
// inside QJ-Bus) and the 8-bit additive sum (QJ-Bus and the I2C bridge protocol).
#pragma once

#include "sensorlink/Message.h"

#include <cstddef>
#include <cstdint>

constexpr uint16_t kCrc16Initial = 0xFFFF;

// The Modbus CRC-16 (reflected polynomial 0xA001, no final XOR) over count bytes from initial.
uint16_t Crc16Update(const BYTE* bytes, uint16_t initial, size_t count);

// Appends the CRC-16 of the whole message, low byte first.
void AppendCrc16(CMessage& message);
// True when the message has more than 2 bytes and ends in the CRC-16 of the bytes before, low first.
bool CheckCrc16(const CMessage& message);

// Appends the sum of all bytes modulo 256.
void AppendSum8(CMessage& message);
// True when the message has at least 2 bytes and ends in the sum of the bytes before it.
bool CheckSum8(const CMessage& message);
