// The stored request templates and reply patterns of the buses: Modbus identification, reads and
// write enable; the QJ-Bus identification and write enable; the I2C bridge's set-up reports.
// A template is a count byte followed by the bytes (CMessage(const BYTE*), AppendTemplate); a
// pattern is a count followed by one entry per byte (CMessage::Match, pass pattern.data()).
#pragma once

#include "sensorlink/Message.h"

#include <array>
#include <cstdint>

// The key byte of the Modbus and QJ-Bus write-enable commands.
constexpr BYTE kWriteEnableKey = 0xD6;

// The tables keep their entries grouped as the bytes go over the wire.
// clang-format off

// ---- Modbus requests (PDUs, before address byte and CRC) ----
inline constexpr BYTE kModbusVendorNameRequest[] = {4, 0x2B, 0x0E, 0x04, 0x00};
inline constexpr BYTE kModbusProductCodeRequest[] = {4, 0x2B, 0x0E, 0x04, 0x01};
inline constexpr BYTE kModbusIdentityRead[] = {4, 0x44, 0x00, 0x28, 0x08};
inline constexpr BYTE kModbusPartNumberRead[] = {4, 0x44, 0x00, 0x41, 0x01};
inline constexpr BYTE kModbusWriteEnableRequest[] = {4, 0x47, 0x01, 0x01, kWriteEnableKey};

// ---- Modbus reply patterns (after address byte and CRC were removed) ----

// Read Device Identification reply up to the object length: function, MEI type, read code,
// conformity level, more follows, next object, object count, object id.
#define ZEM8_DEVICE_ID_REPLY_HEAD(objectId)                                                                   \
    PatternExpect(0x2B), PatternExpect(0x0E), PatternExpect(0x04), PatternExpect(0x81), PatternExpect(0x00),  \
        PatternExpect(0x00), PatternExpect(0x01), PatternExpect(objectId)

// Exactly 20 bytes: the vendor name "Quorvane AB"; captures its length.
inline constexpr std::array<uint32_t, 21> kModbusVendorNameReplyA = {
    20, ZEM8_DEVICE_ID_REPLY_HEAD(0x00), PatternExpectCapture(11),
    PatternExpect('Q'), PatternExpect('u'), PatternExpect('o'), PatternExpect('r'), PatternExpect('v'),
    PatternExpect('a'), PatternExpect('n'), PatternExpect('e'), PatternExpect(' '), PatternExpect('A'),
    PatternExpect('B')};
// Exactly 17 bytes: the vendor name "Quorvane"; captures its length.
inline constexpr std::array<uint32_t, 18> kModbusVendorNameReplyB = {
    17, ZEM8_DEVICE_ID_REPLY_HEAD(0x00), PatternExpectCapture(8),
    PatternExpect('Q'), PatternExpect('u'), PatternExpect('o'), PatternExpect('r'), PatternExpect('v'),
    PatternExpect('a'), PatternExpect('n'), PatternExpect('e')};
inline constexpr std::array<uint32_t, 3> kModbusException1 = {2, PatternExpect(0xAB), PatternExpect(0x01)};
inline constexpr std::array<uint32_t, 3> kModbusException3 = {2, PatternExpect(0xAB), PatternExpect(0x03)};
// Matched with the prefix flag (at least 9 bytes); captures the product-code length.
inline constexpr std::array<uint32_t, 10> kModbusProductCodeReply = {9, ZEM8_DEVICE_ID_REPLY_HEAD(0x01),
                                                                     kPatternCapture};

#undef ZEM8_DEVICE_ID_REPLY_HEAD

// Identity read replies (44 08 and 8 data bytes), each capturing one field.
inline constexpr std::array<uint32_t, 11> kModbusIdentityMapVersion = {
    10, PatternExpect(0x44), PatternExpect(0x08), kPatternAny, kPatternAny, kPatternAny, kPatternAny,
    kPatternAny, kPatternAny, kPatternAny, kPatternCapture};
inline constexpr std::array<uint32_t, 11> kModbusIdentityType = {
    10, PatternExpect(0x44), PatternExpect(0x08), kPatternAny, kPatternAny, kPatternAny, kPatternAny,
    kPatternCapture, kPatternCapture, kPatternCapture, kPatternAny};
inline constexpr std::array<uint32_t, 11> kModbusIdentitySerialNumber = {
    10, PatternExpect(0x44), PatternExpect(0x08), kPatternCapture, kPatternCapture, kPatternCapture,
    kPatternCapture, kPatternAny, kPatternAny, kPatternAny, kPatternAny};
inline constexpr std::array<uint32_t, 4> kModbusPartNumberReply = {3, PatternExpect(0x44), PatternExpect(0x01),
                                                                   kPatternCapture};
inline constexpr std::array<uint32_t, 2> kModbusWriteEnableReply = {1, PatternExpect(0x47)};

// ---- QJ-Bus (before the address handshake and sum; replies after status byte and sum) ----
inline constexpr BYTE kQjBusPartNumberRequest[] = {2, 0x81, 0x41};
inline constexpr BYTE kQjBusTypeCodeRequest[] = {3, 0x89, 0xF0, 0x1C};
inline constexpr BYTE kQjBusWriteEnableRequest[] = {2, 0xB1, kWriteEnableKey};
inline constexpr std::array<uint32_t, 2> kQjBusOneByteReply = {1, kPatternCapture};

// ---- I2C bridge reports ----
inline constexpr BYTE kI2cBridgeSetup[] = {3, 0x20, 0x00, 0x80};
inline constexpr BYTE kI2cSupplyOn[] = {4, 0x0A, 0x01, 0x80, 0x01};
inline constexpr BYTE kI2cSupply3V3[] = {4, 0x0A, 0x01, 0x80, 0x02};
inline constexpr BYTE kI2cSupplyOff[] = {4, 0x0A, 0x01, 0x80, 0x00};
inline constexpr BYTE kI2cWriteDoneResult[] = {1, 0x00};

// clang-format on
