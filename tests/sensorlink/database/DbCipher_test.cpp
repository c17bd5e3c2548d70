// The database cipher against the published Twofish vectors, its block and terminator rules, and
// the plain/enciphered decision.
#include "sensorlink/database/DbCipher.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Turns two hex digits into each byte, first pair first, so "9F58..." starts with 0x9F, 0x58. The
// string must hold 32 digits, because the loop doesn't look for its end.
CDbCipher::Block BlockFromHex(const char* hex)
{
    CDbCipher::Block block{};
    for (size_t i = 0; i < block.size(); ++i)
        block[i] = static_cast<uint8_t>(std::stoul(std::string(hex + 2 * i, 2), nullptr, 16));
    return block;
}

std::vector<uint8_t> Bytes(const std::string& text)
{
    return std::vector<uint8_t>(text.begin(), text.end());
}

// The form DecipherDbBuffer returns: the text followed by exactly one zero byte.
std::vector<uint8_t> Terminated(const std::string& text)
{
    std::vector<uint8_t> bytes = Bytes(text);
    bytes.push_back(0);
    return bytes;
}

} // namespace

// The published Twofish-128 vectors: with a zero initial vector the first CBC block is the plain
// block cipher, and the second block chains from the first.
TEST(DbCipher, MatchesPublishedTwofishVectors)
{
    const CDbCipher::Block zero{};
    CDbCipher cipher;
    // InitCipher takes the key first and the initial vector second, and returns false when the
    // cipher is ready.
    ASSERT_FALSE(cipher.InitCipher(zero, zero));
    // In CBC the text of the second block is XORed with the first enciphered block. As that text
    // is zero, the second result is simply the first one enciphered again.
    const std::vector<uint8_t> enciphered = cipher.EncipherDbBuffer(std::vector<uint8_t>(32, 0));
    ASSERT_EQ(enciphered.size(), 32u);
    const CDbCipher::Block first = BlockFromHex("9F589F5CF6122C32B6BFEC2F2AE8C35A");
    const CDbCipher::Block second = BlockFromHex("D491DB16E7B1C39E86CB086B789F5419");
    EXPECT_TRUE(std::equal(first.begin(), first.end(), enciphered.begin()));
    EXPECT_TRUE(std::equal(second.begin(), second.end(), enciphered.begin() + 16));

    CDbCipher keyed;
    // The next vector of the published series uses the first result as key and the second as text.
    ASSERT_FALSE(keyed.InitCipher(first, zero));
    const std::vector<uint8_t> third =
        keyed.EncipherDbBuffer(std::vector<uint8_t>(second.begin(), second.end()));
    const CDbCipher::Block expected = BlockFromHex("019F9809DE1711858FAAC3A3BA20FBC3");
    EXPECT_EQ(third, std::vector<uint8_t>(expected.begin(), expected.end()));
    std::vector<uint8_t> back(second.begin(), second.end());
    // The 16 bytes of text don't end in zero, so deciphering appends a terminator and returns 17
    // bytes.
    back.push_back(0);
    EXPECT_EQ(keyed.DecipherDbBuffer(third), back);
}

TEST(DbCipher, RoundTripEndsInOneTerminator)
{
    CDbCipher cipher;
    ASSERT_FALSE(cipher.InitDbCipher());
    // The lengths sit around the block size: 1 and 15 need filling up, 16 is exactly one block, 17
    // spills into a second, and 1000 ends in the middle of a block.
    for (size_t length : {1u, 15u, 16u, 17u, 1000u}) {
        std::string text(length, 'a');
        for (size_t i = 0; i < length; ++i)
            text[i] = static_cast<char>('a' + i % 26);
        const std::vector<uint8_t> enciphered = cipher.EncipherDbBuffer(Bytes(text));
        EXPECT_EQ(enciphered.size() % 16, 0u) << length;
        EXPECT_TRUE(IsDbEnciphered(enciphered.data(), enciphered.size())) << length;
        // Every buffer starts from the same vector, so deciphering twice gives the same text.
        EXPECT_EQ(cipher.DecipherDbBuffer(enciphered), Terminated(text)) << length;
        EXPECT_EQ(cipher.DecipherDbBuffer(enciphered), Terminated(text)) << length;
    }
}

TEST(DbCipher, TrailingZerosBecomeOneTerminator)
{
    CDbCipher cipher;
    ASSERT_FALSE(cipher.InitDbCipher());
    struct Row
    {
        const char* name;
        std::vector<uint8_t> text;
        std::vector<uint8_t> expected;
    };
    // In the first row 7 characters, nine zeros and the terminator make 17 bytes, padded to 32,
    // and only 8 come back. The second row has no zero to reuse, so one is added. The third
    // shrinks from 48 zeros to a single one.
    const Row rows[] = {
        {"nine zeros after the text", Terminated("<qjdb/>" + std::string(9, '\0')), Terminated("<qjdb/>")},
        {"block ends in a letter", Bytes("0123456789abcdef"), Terminated("0123456789abcdef")},
        {"all zeros", std::vector<uint8_t>(48, 0), std::vector<uint8_t>(1, 0)},
    };
    for (const Row& row : rows) {
        std::vector<uint8_t> padded = row.text;
        // Rounds the size up to a multiple of 16: 17 becomes 32, while 16 and 48 stay.
        padded.resize((padded.size() + 15) / 16 * 16, 0);
        // Encipher whole blocks as given, so the zeros are part of the enciphered text.
        EXPECT_EQ(cipher.DecipherDbBuffer(cipher.EncipherDbBuffer(padded)), row.expected) << row.name;
    }
}

TEST(DbCipher, RejectsPartialBlocksAndUnsetCipher)
{
    CDbCipher cipher;
    // 1008 is 63 whole blocks, so the missing setup is the only reason for the empty result. The
    // same bytes give output once the cipher is set up, whereas 1000 bytes are refused for their
    // length.
    EXPECT_TRUE(cipher.DecipherDbBuffer(std::vector<uint8_t>(1008, 0x90)).empty()) << "not set up";
    ASSERT_FALSE(cipher.InitDbCipher());
    EXPECT_TRUE(cipher.DecipherDbBuffer({}).empty());
    EXPECT_TRUE(cipher.DecipherDbBuffer(std::vector<uint8_t>(1000, 0x90)).empty());
    EXPECT_FALSE(cipher.DecipherDbBuffer(std::vector<uint8_t>(1008, 0x90)).empty());
}

TEST(DbCipher, EncipheredWhenATopBitIsSetInTheFirst64Bytes)
{
    struct Row
    {
        const char* name;
        std::vector<uint8_t> bytes;
        bool enciphered;
    };
    // Index 63 is the last byte examined and index 64 the first one ignored, so these two buffers
    // pin the limit from both sides.
    std::vector<uint8_t> highAt63(64, 'a');
    highAt63[63] = 0x80;
    std::vector<uint8_t> highAt64(65, 'a');
    highAt64[64] = 0xFF;
    // The bytes of a UTF-8 byte-order mark have their top bit set, so plain XML that starts with
    // one is taken for enciphered. Buffers shorter than 64 bytes are examined only up to their own
    // size.
    const Row rows[] = {
        {"empty", {}, false},
        {"plain xml", Bytes("<?xml version=\"1.0\"?><qjdb/>"), false},
        {"byte-order mark", {0xEF, 0xBB, 0xBF, '<', 'q'}, true},
        {"top bit at 63", highAt63, true},
        {"top bit only at 64", highAt64, false},
        {"0x7F is plain", {0x7F, 0x7F}, false},
    };
    for (const Row& row : rows)
        EXPECT_EQ(IsDbEnciphered(row.bytes.data(), row.bytes.size()), row.enciphered) << row.name;
}
