// CFtdiLibrary: the FTDI D2XX library "ftd2xx.dll", loaded at link start when it is installed and
// used only to find the COM port of the maker's USB cable by its device description. Without the
// library the lookup quietly finds no cable.
#pragma once

#include <windows.h>

class CFtdiLibrary
{
public:
    static constexpr const wchar_t* kLibraryName = L"ftd2xx.dll";
    static constexpr const char* kCableDescription = "QuorvaneAB_C1";

    CFtdiLibrary() = default;
    ~CFtdiLibrary();
    CFtdiLibrary(const CFtdiLibrary&) = delete;
    CFtdiLibrary& operator=(const CFtdiLibrary&) = delete;

    // Loads the library when present; its absence is no error.
    void Load();
    void Unload();
    bool IsLoaded() const { return m_module != nullptr; }

    // The COM port of the first cable with the maker's description; false without the library,
    // its three functions, or such a cable.
    bool FindCablePort(int& port) const;

private:
    HMODULE m_module = nullptr;
};
