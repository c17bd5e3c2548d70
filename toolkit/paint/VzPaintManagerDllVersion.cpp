// The version query of system DLLs (the visual-styles binding asks it for the common controls).
#include "toolkit/paint/VzPaintManager.h"

#include <shlwapi.h>

DWORD CVzPaintManager::stat_GetDllVersion(LPCWSTR lpszDllName)
{
    HMODULE hModule = ::LoadLibraryW(lpszDllName);
    if (!hModule)
        return 0;
    DWORD dwVersion = 0;
    auto getVersion = reinterpret_cast<DLLGETVERSIONPROC>(::GetProcAddress(hModule, "DllGetVersion"));
    if (getVersion) {
        DLLVERSIONINFO info = {};
        info.cbSize = sizeof(info);
        if (SUCCEEDED(getVersion(&info)))
            dwVersion = (info.dwMajorVersion << 16) | LOWORD(info.dwMinorVersion);
    }
    ::FreeLibrary(hModule);
    return dwVersion;
}
