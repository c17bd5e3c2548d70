/*
 * Checks how version texts are made from a raw version-information block and from texts of hex
 * words. The blocks are built in memory, so no case depends on a real executable, and each
 * malformed one is a well-formed block damaged in a single way.
 */
#include "sensorlink/ExeVersion.h"
#include "tests/sensorlink/TestPrinters.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

// A version-information block as the resource compiler lays it out.
std::vector<BYTE> MakeVersionBlock(DWORD fileVersionMS, DWORD fileVersionLS)
{
    const wchar_t key[] = L"VS_VERSION_INFO";
    // The fixed part starts on a 4-byte boundary: 6 header bytes plus the 32-byte key with its
    // terminator make 38, which rounds up to 40.
    const size_t fixedOffset = (6 + sizeof(key) + 3) & ~size_t{3};
    std::vector<BYTE> block(fixedOffset + sizeof(VS_FIXEDFILEINFO));
    const WORD header[3] = {static_cast<WORD>(block.size()), sizeof(VS_FIXEDFILEINFO), 0};
    std::memcpy(block.data(), header, sizeof(header));
    std::memcpy(block.data() + 6, key, sizeof(key));
    VS_FIXEDFILEINFO fixed{};
    fixed.dwSignature = 0xFEEF04BD;
    fixed.dwStrucVersion = 0x00010000;
    fixed.dwFileVersionMS = fileVersionMS;
    fixed.dwFileVersionLS = fileVersionLS;
    std::memcpy(block.data() + fixedOffset, &fixed, sizeof(fixed));
    return block;
}

} // namespace

TEST(ExeVersionTest, VersionBlockIsFormattedAsFourHexWords)
{
    const std::vector<BYTE> block = MakeVersionBlock(0x00010002, 0x000A0000);
    const CString version = FormatVersionBlock(block.data(), block.size());
    EXPECT_EQ(CString(L"0x0001.0x0002.0x000A.0x0000"), version);
    EXPECT_EQ(CString(L"1.2.10.0"), FormatVersion4(version));
}

TEST(ExeVersionTest, MalformedBlocksGiveNoVersion)
{
    std::vector<BYTE> badKey = MakeVersionBlock(1, 2);
    badKey[6] = 'W';
    std::vector<BYTE> badSignature = MakeVersionBlock(1, 2);
    // The fixed part ends the block, so this index hits the lowest byte of dwSignature.
    badSignature[badSignature.size() - sizeof(VS_FIXEDFILEINFO)] ^= 0xFF;
    std::vector<BYTE> noValue = MakeVersionBlock(1, 2);
    // Bytes 2 and 3 are the value length; zero declares that no fixed part follows.
    noValue[2] = noValue[3] = 0;
    std::vector<BYTE> truncated = MakeVersionBlock(1, 2);
    // Cuts inside the key while the header still claims 92 bytes.
    truncated.resize(20);
    for (const auto* block : {&badKey, &badSignature, &noValue, &truncated})
        EXPECT_TRUE(FormatVersionBlock(block->data(), block->size()).IsEmpty());
}

TEST(ExeVersionTest, HexVersionTexts)
{
    EXPECT_EQ(CString(L"31"), FormatVersionHex(L"0x1F"));
    // Text that is not in the expected hex form comes back unchanged.
    EXPECT_EQ(CString(L"v1.0"), FormatVersionHex(L"v1.0"));
    EXPECT_EQ(CString(L"0x1.0x2"), FormatVersion4(L"0x1.0x2"));
}
