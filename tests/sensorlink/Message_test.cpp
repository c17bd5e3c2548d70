/*
 * Checks that messages are built from byte lists and templates, matched against reply patterns and
 * shortened by their checksums. MessageOf turns a byte vector into a CMessage, and VendorReply
 * lays out a reply around a name. The tests share no state, so their order does not matter; the
 * larger ones walk a table and put the row's name or size into the failure text.
 */
#include "sensorlink/BusTemplates.h"
#include "sensorlink/Message.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

CMessage MessageOf(const std::vector<BYTE>& bytes)
{
    CMessage message;
    for (const BYTE byte : bytes)
        message.Add(byte);
    return message;
}

// Puts eight header bytes and a length byte before the name, so an 11-character name gives 9 + 11
// = 20 bytes. The length is a single byte, so a name must stay within 255 characters.
std::vector<BYTE> VendorReply(const std::string& name, BYTE objectId = 0x00)
{
    std::vector<BYTE> reply = {
        0x2B, 0x0E, 0x04, 0x81, 0x00, 0x00, 0x01, objectId, static_cast<BYTE>(name.size())};
    for (const char c : name)
        reply.push_back(static_cast<BYTE>(c));
    return reply;
}

} // namespace

TEST(MessageTest, TemplatesGiveTheirBytes)
{
    CMessage request(kModbusWriteEnableRequest);
    ASSERT_EQ(4, request.GetSize());
    EXPECT_EQ(0x47, request[0]);
    EXPECT_EQ(0xD6, request[3]);
    request.AppendTemplate(kQjBusPartNumberRequest);
    EXPECT_EQ(6, request.GetSize());
    EXPECT_EQ(0x41, request[5]);

    CMessage copy(request);
    CMessage assigned;
    assigned = copy;
    EXPECT_EQ(6, assigned.GetSize());
    EXPECT_EQ(0x41, assigned[5]);
}

TEST(MessageTest, MatchAndCapture)
{
    std::vector<BYTE> replyA = VendorReply("Quorvane AB");
    std::vector<BYTE> tooLong = replyA;
    tooLong.push_back(0);
    std::vector<BYTE> productCode = VendorReply("K30-FR", 0x01);
    const struct
    {
        const char* name;
        std::vector<BYTE> reply;
        const uint32_t* pattern;
        // With prefix set, bytes after the end of the pattern are accepted: {0x99, 0x01} matches a
        // one-byte pattern, but an empty message still does not.
        bool prefix;
        bool matches;
        // Captured bytes are joined with the first as the highest, so 1, 2, 3, 4 becomes
        // 0x01020304. For the name replies the capture is the length byte, such as 11 for
        // "Quorvane AB".
        uint32_t capture;
    } rows[] = {
        {"vendor A", replyA, kModbusVendorNameReplyA.data(), false, true, 11},
        {"vendor A, 21 bytes", tooLong, kModbusVendorNameReplyA.data(), false, false, 0},
        {"vendor B", VendorReply("Quorvane"), kModbusVendorNameReplyB.data(), false, true, 8},
        {"vendor B, other name", VendorReply("Quorvana"), kModbusVendorNameReplyB.data(), false, false, 0},
        {"product code", productCode, kModbusProductCodeReply.data(), true, true, 6},
        {"product code, vendor object", replyA, kModbusProductCodeReply.data(), true, false, 0},
        {"serial number",
         {0x44, 0x08, 1, 2, 3, 4, 0, 0, 0, 0},
         kModbusIdentitySerialNumber.data(),
         false,
         true,
         0x01020304},
        {"type",
         {0x44, 0x08, 1, 2, 3, 4, 0xA, 0xB, 0xC, 0xD},
         kModbusIdentityType.data(),
         false,
         true,
         0x0A0B0C},
        {"map version",
         {0x44, 0x08, 1, 2, 3, 4, 5, 6, 7, 0x2A},
         kModbusIdentityMapVersion.data(),
         false,
         true,
         0x2A},
        {"serial number, wrong function",
         {0x45, 0x08, 1, 2, 3, 4, 0, 0, 0, 0},
         kModbusIdentitySerialNumber.data(),
         false,
         false,
         0},
        {"exception 3", {0xAB, 0x03}, kModbusException3.data(), false, true, 0},
        {"exception 1 against 3", {0xAB, 0x01}, kModbusException3.data(), false, false, 0},
        {"write enable", {0x47}, kModbusWriteEnableReply.data(), false, true, 0},
        {"part number", {0x44, 0x01, 0x1A}, kModbusPartNumberReply.data(), false, true, 0x1A},
        {"one byte", {0x99}, kQjBusOneByteReply.data(), false, true, 0x99},
        {"one byte, prefix", {0x99, 0x01}, kQjBusOneByteReply.data(), true, true, 0x99},
        {"empty", {}, kQjBusOneByteReply.data(), true, false, 0},
    };
    for (const auto& row : rows) {
        // The start value appears in no row, so the check also proves that Match writes the
        // capture: 0 when the match fails or the pattern captures nothing.
        uint32_t capture = 0xDEADBEEF;
        EXPECT_EQ(row.matches, MessageOf(row.reply).Match(row.pattern, &capture, row.prefix)) << row.name;
        EXPECT_EQ(row.capture, capture) << row.name;
    }
}

TEST(MessageTest, DropChecksums)
{
    const struct
    {
        std::vector<BYTE> bytes;
        // DropCrc takes two bytes and DropSum one; a message too short for that ends up empty, as
        // {1} does after DropCrc.
        INT_PTR afterDropCrc;
        INT_PTR afterDropSum;
    } rows[] = {{{1, 2, 3}, 1, 2}, {{1, 2}, 0, 1}, {{1}, 0, 0}, {{}, 0, 0}};
    for (const auto& row : rows) {
        CMessage crc = MessageOf(row.bytes);
        crc.DropCrc();
        EXPECT_EQ(row.afterDropCrc, crc.GetSize()) << row.bytes.size();
        CMessage sum = MessageOf(row.bytes);
        sum.DropSum();
        EXPECT_EQ(row.afterDropSum, sum.GetSize()) << row.bytes.size();
    }
}
