// The registry archive: the input's bytes are stored under a key of this process as the archiver
// stores them, then damaged as the input's first byte says (the size, a line, the checksum), loaded
// back and read as command usage statistics. Seeds: statistics stored here.
#include "tools/fuzz/FuzzSeeds.h"

#include "toolkit/core/commands/VzCmdProfile.h"
#include "toolkit/core/registry/VzRegistry.h"
#include "toolkit/core/registry/VzRegistryArchive.h"

#include "framework/include/afx.h"

#include <algorithm>

namespace {

// Eight blocks of lines reach every path of the reader; longer inputs only add registry values, each
// slow enough under Wine that a quarter-megabyte input outran the hang limit on a busy machine.
constexpr size_t kMaxStoredBytes = 8 * 128 * 16;

// What the first byte does to the stored key before the load.
enum DamageKind : std::uint8_t
{
    kIntact,
    kSize,     // data_size becomes the next four bytes
    kLine,     // the first line's value is deleted
    kChecksum, // the stored checksum text is changed
    kDamageKinds
};

CString KeyPath()
{
    CString path;
    path.Format(L"Software\\Zem8Fuzz%lu", GetCurrentProcessId());
    return path;
}

void ApplyDamage(const CString& path, std::uint8_t damage, const FuzzInput& input)
{
    CVzRegistry key;
    if (!key.Open(HKEY_CURRENT_USER, path, KEY_ALL_ACCESS))
        return;
    switch (damage) {
    case kSize:
        if (input.size() >= 5)
            key.WriteDword(L"data_size", DWORD(input[1]) | DWORD(input[2]) << 8 | DWORD(input[3]) << 16 |
                                             DWORD(input[4]) << 24);
        break;
    case kLine: {
        CVzRegistry block;
        if (block.Open(HKEY_CURRENT_USER, path + L"\\block_0x00000000", KEY_ALL_ACCESS))
            RegDeleteValueW(block.GetKey(), L"data_0x00000000");
        break;
    }
    case kChecksum:
        key.WriteString(L"data_integrity", L"0");
        break;
    }
}

void RunRegistryArchive(const FuzzInput& input)
{
    const CString path = KeyPath();
    const std::uint8_t damage = input.empty() ? kIntact : input[0] % kDamageKinds;
    CMemFile stored;
    if (input.size() > 1)
        stored.Write(input.data() + 1, static_cast<UINT>(std::min(input.size() - 1, kMaxStoredBytes)));
    if (!RegistryArchiveStore(stored, path, HKEY_CURRENT_USER, false))
        return;
    ApplyDamage(path, damage, input);
    CMemFile loaded;
    if (RegistryArchiveLoad(loaded, path, HKEY_CURRENT_USER, false)) {
        CArchive archive(&loaded, CArchive::load);
        CVzCmdProfile profile;
        profile.SerializeState(archive, false);
    }
    RegDeleteTreeW(HKEY_CURRENT_USER, path);
}

std::vector<FuzzInput> RegistryArchiveSeeds()
{
    std::vector<FuzzInput> seeds;
    for (std::uint8_t damage = kIntact; damage < kDamageKinds; ++damage) {
        // Four reserved words, the total, pairs of command and count, the closing zero.
        const DWORD words[] = {0, 0, 0, 0, 12, 100, 7, 101, 5, 0};
        FuzzInput seed{damage};
        for (DWORD word : words) {
            for (int shift = 0; shift < 32; shift += 8)
                seed.push_back(static_cast<std::uint8_t>(word >> shift));
        }
        seeds.push_back(std::move(seed));
    }
    return seeds;
}

} // namespace

FuzzTarget RegistryArchiveTarget()
{
    using namespace std::string_literals;
    return {"registry", RunRegistryArchive, RegistryArchiveSeeds, {"\0\0\0\0"s, "\xFF\xFF\xFF\xFF"s, "\x01\0\0\0"s, "\x10\0\0\0"s}};
}
