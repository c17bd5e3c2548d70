// While it lives, the program's import of one system function calls another instead, so that a test
// can make a system call fail that nothing else makes fail on demand (an allocation of a system
// string, say). Only the program's own imports change: the system's calls among themselves do not.
#pragma once

#include <windows.h>

#include <vector>

namespace WindowTest {

class CImportPatch
{
public:
    // The replacement is a function of the same type as the one replaced.
    template <class Function> CImportPatch(LPCWSTR pszModule, LPCSTR pszFunction, Function* pReplacement)
    {
        const HMODULE hModule = ::GetModuleHandleW(pszModule);
        const FARPROC pReal = hModule ? ::GetProcAddress(hModule, pszFunction) : nullptr;
        if (!pReal)
            return;
        BYTE* pBase = reinterpret_cast<BYTE*>(::GetModuleHandleW(nullptr));
        const auto* pDos = reinterpret_cast<const IMAGE_DOS_HEADER*>(pBase);
        const auto* pNt = reinterpret_cast<const IMAGE_NT_HEADERS*>(pBase + pDos->e_lfanew);
        const IMAGE_DATA_DIRECTORY& imports = pNt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
        if (!imports.VirtualAddress)
            return;
        // The bound slots are matched by address: the program may import by name or by number.
        for (auto* pImport = reinterpret_cast<const IMAGE_IMPORT_DESCRIPTOR*>(pBase + imports.VirtualAddress);
             pImport->Name; ++pImport) {
            for (auto* pSlot = reinterpret_cast<IMAGE_THUNK_DATA*>(pBase + pImport->FirstThunk);
                 pSlot->u1.Function; ++pSlot) {
                if (reinterpret_cast<FARPROC>(pSlot->u1.Function) != pReal)
                    continue;
                Write(pSlot, reinterpret_cast<ULONG_PTR>(pReplacement));
                m_slots.push_back({pSlot, reinterpret_cast<ULONG_PTR>(pReal)});
            }
        }
    }
    ~CImportPatch()
    {
        for (const Slot& slot : m_slots)
            Write(slot.pSlot, slot.real);
    }
    CImportPatch(const CImportPatch&) = delete;
    CImportPatch& operator=(const CImportPatch&) = delete;

    // Whether the program imports the function at all (and now calls the replacement).
    bool IsActive() const { return !m_slots.empty(); }

private:
    struct Slot
    {
        IMAGE_THUNK_DATA* pSlot;
        ULONG_PTR real;
    };

    static void Write(IMAGE_THUNK_DATA* pSlot, ULONG_PTR function)
    {
        DWORD dwOld = 0;
        ::VirtualProtect(pSlot, sizeof(*pSlot), PAGE_READWRITE, &dwOld);
        pSlot->u1.Function = function;
        ::VirtualProtect(pSlot, sizeof(*pSlot), dwOld, &dwOld);
    }

    std::vector<Slot> m_slots;
};

} // namespace WindowTest
