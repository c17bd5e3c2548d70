/*
 * Checks the CRC-16 and the 8-bit sum that are appended to messages and verified on them. Expected
 * values come from three independent sources: the published check value, complete Modbus frames
 * and a bitwise CRC written here. The helpers convert between byte vectors and CMessage, so that
 * whole frames can be compared at once.
 */
#include "sensorlink/BusTemplates.h"
#include "sensorlink/FrameChecksum.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A bit-by-bit CRC as a second implementation to check the table against.
uint16_t BitwiseCrc16(const std::vector<BYTE>& bytes)
{
    uint16_t crc = 0xFFFF;
    for (const BYTE byte : bytes) {
        crc ^= byte;
        // Works from the low bit up, so the polynomial 0x8005 appears bit-reversed as 0xA001.
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 1) ? static_cast<uint16_t>((crc >> 1) ^ 0xA001) : static_cast<uint16_t>(crc >> 1);
    }
    return crc;
}

CMessage MessageOf(const std::vector<BYTE>& bytes)
{
    CMessage message;
    for (const BYTE byte : bytes)
        message.Add(byte);
    return message;
}

std::vector<BYTE> BytesOf(const CMessage& message)
{
    return std::vector<BYTE>(message.GetData(), message.GetData() + message.GetSize());
}

} // namespace

TEST(FrameChecksumTest, Crc16CheckValue)
{
    CMessage digits = MessageOf({'1', '2', '3', '4', '5', '6', '7', '8', '9'});
    AppendCrc16(digits);
    ASSERT_EQ(11, digits.GetSize());
    // The CRC of the nine digits is 0x4B37, and its low byte goes first.
    EXPECT_EQ(0x37, digits[9]);
    EXPECT_EQ(0x4B, digits[10]);
}

// Frames as Modbus masters and slaves put them on the wire.
TEST(FrameChecksumTest, Crc16OfRealModbusFrames)
{
    const struct
    {
        std::vector<BYTE> pdu;
        std::vector<BYTE> frame;
    } rows[] = {
        {{0x01, 0x03, 0x00, 0x00, 0x00, 0x0A}, {0x01, 0x03, 0x00, 0x00, 0x00, 0x0A, 0xC5, 0xCD}},
        {{0x01, 0x03, 0x00, 0x01, 0x00, 0x01}, {0x01, 0x03, 0x00, 0x01, 0x00, 0x01, 0xD5, 0xCA}},
        {{0x11, 0x03, 0x00, 0x6B, 0x00, 0x03}, {0x11, 0x03, 0x00, 0x6B, 0x00, 0x03, 0x76, 0x87}},
    };
    for (const auto& row : rows) {
        CMessage message = MessageOf(row.pdu);
        AppendCrc16(message);
        EXPECT_EQ(row.frame, BytesOf(message));
        EXPECT_TRUE(CheckCrc16(MessageOf(row.frame)));
    }
}

TEST(FrameChecksumTest, Crc16OfOwnRequestsMatchesBitwiseCrc)
{
    CMessage identity;
    identity.Add(0x01);
    identity.AppendTemplate(kModbusIdentityRead);
    // The body has to be copied before AppendCrc16 lengthens the message, or the bitwise CRC would
    // cover the checksum too.
    const std::vector<BYTE> body = BytesOf(identity);
    AppendCrc16(identity);
    const uint16_t crc = BitwiseCrc16(body);
    // One address byte and four template bytes fill indexes 0 to 4, so the CRC lands at 5 and 6.
    EXPECT_EQ(crc & 0xFF, identity[5]);
    EXPECT_EQ(crc >> 8, identity[6]);
    EXPECT_TRUE(CheckCrc16(identity));

    identity[2] ^= 0x01;
    EXPECT_FALSE(CheckCrc16(identity)) << "a flipped bit must fail";
}

TEST(FrameChecksumTest, ShortMessagesNeverPassTheChecks)
{
    // 0xFFFF is the CRC's start value, so these two bytes would match an empty body; a frame needs
    // at least one byte before its checksum.
    EXPECT_FALSE(CheckCrc16(MessageOf({0xFF, 0xFF})));
    EXPECT_FALSE(CheckCrc16(MessageOf({})));
    // Likewise, a lone zero equals the sum of nothing, while the pair below has a real body byte.
    EXPECT_FALSE(CheckSum8(MessageOf({0x00})));
    EXPECT_TRUE(CheckSum8(MessageOf({0x00, 0x00})));
}

TEST(FrameChecksumTest, Sum8WrapsModulo256)
{
    CMessage message = MessageOf({0x80, 0x90});
    AppendSum8(message);
    // 0x80 + 0x90 is 0x110, of which only the low byte 0x10 is kept.
    EXPECT_EQ((std::vector<BYTE>{0x80, 0x90, 0x10}), BytesOf(message));
    EXPECT_TRUE(CheckSum8(message));
    message[0] = 0x81;
    EXPECT_FALSE(CheckSum8(message));
}
