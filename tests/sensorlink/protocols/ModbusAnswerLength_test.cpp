// The Modbus answer length the link reads to, from the first bytes of each answer kind.
#include "sensorlink/protocols/ModbusAnswerLength.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr BYTE kAddress = 1;

TEST(ModbusAnswerLength, EachAnswerKindIsToldFromItsFirstBytes)
{
    struct Row
    {
        const char* name;
        std::vector<BYTE> received;
        // For an unfinished frame this is a lower bound that grows as bytes arrive. Reading up to
        // it never waits for bytes beyond the end of a valid frame.
        DWORD expected;
    };
    const DWORD unknown = ModbusAnswer::kUnknownLength;
    // Every length includes two CRC bytes. A read has 3 + count + 2 bytes, so 255 data bytes give
    // 260. An exception sets the function's high bit, 0x44 becoming 0xC4, and has 5. An
    // identification has 8 fixed bytes, then 2 plus the text length per object: for texts of 1 and
    // 3 bytes 8 + 3 + 5 + 2 = 18. While the second length is still missing it counts as zero,
    // which gives 15.
    const Row rows[] = {
        {"nothing yet: the shortest answer", {}, 4},
        {"address alone", {kAddress}, 4},
        {"write RAM acknowledged", {kAddress, 0x41}, 4},
        {"write EEPROM acknowledged", {kAddress, 0x43}, 4},
        {"write enable acknowledged", {kAddress, 0x47}, 4},
        {"exception to a read", {kAddress, 0xC4}, 5},
        {"exception to an identification", {kAddress, 0xAB, 0x01}, 5},
        {"read before its count", {kAddress, 0x44}, 6},
        {"read of 2 bytes", {kAddress, 0x44, 0x02}, 7},
        {"read of 255 EEPROM bytes", {kAddress, 0x46, 0xFF, 0x00}, 260},
        {"identification before its object count", {kAddress, 0x2B, 0x0E, 0x04}, 10},
        {"identification before the object's length",
         {kAddress, 0x2B, 0x0E, 0x04, 0x81, 0x00, 0x00, 0x01, 0x00},
         12},
        {"identification of 11 bytes", {kAddress, 0x2B, 0x0E, 0x04, 0x81, 0x00, 0x00, 0x01, 0x00, 0x0B}, 23},
        {"identification of two objects, the second's length still coming",
         {kAddress, 0x2B, 0x0E, 0x01, 0x81, 0x00, 0x00, 0x02, 0x00, 0x01, 'Q', 0x01},
         15},
        {"identification of two objects",
         {kAddress, 0x2B, 0x0E, 0x01, 0x81, 0x00, 0x00, 0x02, 0x00, 0x01, 'Q', 0x01, 0x03},
         18},
        {"identification without objects", {kAddress, 0x2B, 0x0E, 0x04, 0x81, 0x00, 0x00, 0x00}, 10},
        {"another address", {kAddress + 1, 0x44, 0x02}, unknown},
        {"garbage", {0xFF, 0x00, 0x5A}, unknown},
        {"a function this link never asks for", {kAddress, 0x03, 0x02}, unknown},
    };
    // The received size is passed along with the data, so the empty row checks that nothing is
    // read from an empty buffer's pointer.
    for (const Row& row : rows) {
        EXPECT_EQ(
            ModbusAnswer::FrameLength(row.received.data(), static_cast<DWORD>(row.received.size()), kAddress),
            row.expected)
            << row.name;
    }
}

} // namespace
