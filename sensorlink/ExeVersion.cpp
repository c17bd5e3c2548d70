/*
 * Reads the executable's own version resource and turns version numbers into text. GetExeVersion
 * finds the program's path, loads the resource and hands the bytes to FormatVersionBlock, which
 * validates the header before formatting the fixed part; a failure at either stage gives an empty
 * string. The other two functions work on text alone and hand back what they cannot scan. No state
 * is shared, so calls may come in any order.
 */
#include "sensorlink/ExeVersion.h"

#include "sensorlink/LinkUtil.h"

#include <cstdio>
#include <cstring>
#include <vector>

namespace {

constexpr DWORD kModulePathChars = 1024;
constexpr DWORD kVersionBlockBytes = 2048;
constexpr DWORD kFixedInfoSignature = 0xFEEF04BD;
constexpr DWORD kFixedInfoVersion = 0x00010000;
constexpr wchar_t kVersionKey[] = L"VS_VERSION_INFO";

} // namespace

CString FormatVersionBlock(const BYTE* block, size_t size)
{
    // Header: length, value length and type words, then the zero-terminated key.
    constexpr size_t keyOffset = 3 * sizeof(WORD);
    // sizeof counts the terminating zero, so the comparison below also proves that the key ends
    // there.
    constexpr size_t keyBytes = sizeof(kVersionKey);
    if (block == nullptr || size < keyOffset + keyBytes)
        return CString();
    if (std::memcmp(block + keyOffset, kVersionKey, keyBytes) != 0)
        return CString();
    WORD valueLength = 0;
    std::memcpy(&valueLength, block + sizeof(WORD), sizeof(valueLength));
    if (valueLength == 0)
        return CString();
    // The fixed part starts on a 4-byte boundary: 6 header bytes plus 32 key bytes give 38,
    // rounded up to 40.
    const size_t fixedOffset = (keyOffset + keyBytes + 3) & ~size_t{3};
    VS_FIXEDFILEINFO fixed{};
    if (size < fixedOffset + sizeof(fixed))
        return CString();
    std::memcpy(&fixed, block + fixedOffset, sizeof(fixed));
    if (fixed.dwSignature != kFixedInfoSignature || fixed.dwStrucVersion != kFixedInfoVersion)
        return CString();
    return FormatString(L"0x%04X.0x%04X.0x%04X.0x%04X", HIWORD(fixed.dwFileVersionMS),
                        LOWORD(fixed.dwFileVersionMS), HIWORD(fixed.dwFileVersionLS),
                        LOWORD(fixed.dwFileVersionLS));
}

CString GetExeVersion()
{
    wchar_t path[kModulePathChars];
    const DWORD length = GetModuleFileNameW(nullptr, path, kModulePathChars);
    // A truncated path returns the full buffer length, so that length counts as failure.
    if (length == 0 || length >= kModulePathChars)
        return CString();
    std::vector<BYTE> block(kVersionBlockBytes);
    if (!GetFileVersionInfoW(path, 0, kVersionBlockBytes, block.data()))
        return CString();
    return FormatVersionBlock(block.data(), block.size());
}

CString FormatVersionHex(const CString& version)
{
    unsigned value = 0;
    // Scanning stops at the first character that is no hexadecimal digit: "0x0001.0x0002" gives
    // "1".
    if (swscanf(version.GetString(), L"0x%x", &value) != 1)
        return version;
    return FormatString(L"%d", static_cast<int>(value));
}

CString FormatVersion4(const CString& version)
{
    unsigned parts[4] = {};
    if (swscanf(version.GetString(), L"0x%x.0x%x.0x%x.0x%x", &parts[0], &parts[1], &parts[2], &parts[3]) != 4)
        return version;
    return FormatString(L"%d.%d.%d.%d", static_cast<int>(parts[0]), static_cast<int>(parts[1]),
                        static_cast<int>(parts[2]), static_cast<int>(parts[3]));
}
