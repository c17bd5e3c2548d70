#include "tools/metersim/MeterMemoryImage.h"

#include <cstdio>
#include <vector>

namespace {

constexpr uint32_t kRam = 0;
constexpr uint32_t kEeprom = 1;
// Between attempts to replace an image a reader holds.
constexpr DWORD kReplaceRetryMs = 5;

// A file that is open cannot be replaced: Windows refuses it unless every handle shares deletion, and
// Wine refuses it whatever the handles share.
bool IsHeldByReader(DWORD error)
{
    return error == ERROR_ACCESS_DENIED || error == ERROR_SHARING_VIOLATION;
}

// Puts partial in place of path once no reader holds path, or fails when one still does after
// holdTimeoutMs.
bool ReplaceWhenReleased(const CString& partial, const CString& path, DWORD holdTimeoutMs)
{
    const DWORD start = ::GetTickCount();
    for (;;) {
        if (::MoveFileExW(partial.GetString(), path.GetString(), MOVEFILE_REPLACE_EXISTING))
            return true;
        if (!IsHeldByReader(::GetLastError()) || ::GetTickCount() - start >= holdTimeoutMs)
            return false;
        ::Sleep(kReplaceRetryMs);
    }
}

} // namespace

bool WriteMeterMemoryImage(const CMeterMemory& memory, const CString& path, DWORD holdTimeoutMs)
{
    std::vector<BYTE> ram, eeprom;
    if (!memory.Read(kRam, 0, CMeterMemory::kSize, ram) ||
        !memory.Read(kEeprom, 0, CMeterMemory::kSize, eeprom))
        return false;
    const CString partial = path + L".part";
    FILE* file = _wfopen(partial.GetString(), L"wb");
    if (file == nullptr)
        return false;
    bool written = std::fwrite(ram.data(), ram.size(), 1, file) == 1 &&
                   std::fwrite(eeprom.data(), eeprom.size(), 1, file) == 1;
    written = std::fclose(file) == 0 && written;
    if (written && ReplaceWhenReleased(partial, path, holdTimeoutMs))
        return true;
    ::DeleteFileW(partial.GetString());
    return false;
}
