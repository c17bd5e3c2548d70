// CFtdiLibrary; see FtdiLibrary.h.
#include "sensorlink/link/FtdiLibrary.h"

#include <string>

namespace {

using FtHandle = void*;
using FtStatus = ULONG;
constexpr FtStatus kFtOk = 0;
constexpr DWORD kFtOpenByDescription = 2;

using OpenExFn = FtStatus(WINAPI*)(void*, DWORD, FtHandle*);
using GetComPortNumberFn = FtStatus(WINAPI*)(FtHandle, LONG*);
using CloseFn = FtStatus(WINAPI*)(FtHandle);

} // namespace

CFtdiLibrary::~CFtdiLibrary()
{
    Unload();
}

void CFtdiLibrary::Load()
{
    // A repeated call keeps the handle it has, so the single FreeLibrary in Unload balances the
    // single load.
    if (m_module == nullptr)
        m_module = LoadLibraryW(kLibraryName);
}

void CFtdiLibrary::Unload()
{
    if (m_module != nullptr)
        FreeLibrary(m_module);
    // The null handle lets the destructor run after an explicit Unload without freeing twice, and
    // makes later lookups report no cable.
    m_module = nullptr;
}

// The port is written only on success; on false the caller's value is unchanged.
bool CFtdiLibrary::FindCablePort(int& port) const
{
    if (m_module == nullptr)
        return false;
    const auto openEx = reinterpret_cast<OpenExFn>(GetProcAddress(m_module, "FT_OpenEx"));
    const auto getComPortNumber =
        reinterpret_cast<GetComPortNumberFn>(GetProcAddress(m_module, "FT_GetComPortNumber"));
    const auto close = reinterpret_cast<CloseFn>(GetProcAddress(m_module, "FT_Close"));
    // Checked before anything is opened, so a device is never opened without the means to close
    // it.
    if (openEx == nullptr || getComPortNumber == nullptr || close == nullptr)
        return false;
    FtHandle handle = nullptr;
    // The library takes the description through a non-const pointer.
    std::string description = kCableDescription;
    if (openEx(description.data(), kFtOpenByDescription, &handle) != kFtOk)
        return false;
    LONG number = -1;
    const bool found = getComPortNumber(handle, &number) == kFtOk;
    // Closed before the result is looked at, so a failed port query does not leave the device
    // open.
    close(handle);
    if (!found)
        return false;
    port = static_cast<int>(number);
    return true;
}
