// A system library bound at run time: the copy already in the process when there is one, else one
// loaded here and freed when this goes. Entry points resolve to null when the library or the
// function is missing, so callers test them and degrade.
#pragma once

#include <windows.h>

class CVzRuntimeLibrary
{
public:
    explicit CVzRuntimeLibrary(LPCWSTR lpszLibrary)
    {
        m_hModule = ::GetModuleHandleW(lpszLibrary);
        if (!m_hModule) {
            m_hModule = ::LoadLibraryW(lpszLibrary);
            m_bLoadedByUs = m_hModule != nullptr;
        }
    }
    CVzRuntimeLibrary(const CVzRuntimeLibrary&) = delete;
    CVzRuntimeLibrary& operator=(const CVzRuntimeLibrary&) = delete;
    ~CVzRuntimeLibrary()
    {
        if (m_bLoadedByUs)
            ::FreeLibrary(m_hModule);
    }

    HMODULE Get() const { return m_hModule; }

    template <class Proc> void Resolve(const char* name, Proc& entry) const
    {
        entry = m_hModule ? reinterpret_cast<Proc>(::GetProcAddress(m_hModule, name)) : nullptr;
    }

private:
    HMODULE m_hModule = nullptr;
    bool m_bLoadedByUs = false;
};
