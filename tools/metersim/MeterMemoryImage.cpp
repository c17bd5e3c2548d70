#include "tools/metersim/MeterMemoryImage.h"

#include <windows.h>

#include <cstdio>
#include <vector>

namespace {

constexpr uint32_t kRam = 0;
constexpr uint32_t kEeprom = 1;

} // namespace

bool WriteMeterMemoryImage(const CMeterMemory& memory, const CString& path)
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
    if (written && ::MoveFileExW(partial.GetString(), path.GetString(), MOVEFILE_REPLACE_EXISTING))
        return true;
    ::DeleteFileW(partial.GetString());
    return false;
}
