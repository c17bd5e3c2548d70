// CVzResourceManager: finding resources and loading their data by language, in the registered
// modules first and then in the framework's current resource module.
#include "toolkit/core/resources/VzResourceManager.h"

namespace {
// Primary language 0 with sublanguage 1, 1 << 10 = 0x0400: Windows takes it as the user's default
// language.
constexpr WORD kUserDefaultLanguage = 0x0400;

// Every lookup reports through optional outs; these give them somewhere to go.
struct Outs
{
    // Presets both outs, so a lookup that fails leaves the default language and a null resource.
    // The pointers may aim at this object's own members, so an Outs must not be copied.
    Outs(const CVzResourceManager& manager, WORD* pLanguage, HRSRC* phResource)
        : pLanguage(pLanguage != NULL ? pLanguage : &wLanguage),
          phResource(phResource != NULL ? phResource : &hResource)
    {
        *this->pLanguage = manager.GetDefaultLanguageId();
        *this->phResource = NULL;
    }
    WORD wLanguage = 0;
    HRSRC hResource = NULL;
    WORD* pLanguage;
    HRSRC* phResource;
};

// The lookup without the own language: Windows picks the language, and the caller's language out
// stays at its preset.
HINSTANCE FindInCurrentModule(LPCTSTR lpszType, LPCTSTR lpszName, HRSRC* phResource)
{
    HINSTANCE hModule = AfxGetResourceHandle();
    if (hModule == NULL)
        return NULL;
    *phResource = ::FindResource(hModule, lpszName, lpszType);
    return *phResource != NULL ? hModule : NULL;
}

// Lets a loader write the module out without testing for null each time.
HINSTANCE& ModuleOut(HINSTANCE* phModuleOut, HINSTANCE& hLocal)
{
    return phModuleOut != NULL ? *phModuleOut : hLocal;
}
} // namespace

// ---- registered modules ----

HINSTANCE CVzResourceManager::FindResourceInModules(LPCTSTR lpszType, LPCTSTR lpszName, WORD wLanguage,
                                                    WORD* pLanguageOut, HRSRC* phResourceOut)
{
    Outs outs(*this, pLanguageOut, phResourceOut);
    for (INT_PTR i = 0; i < m_arrModules.GetSize(); i++) {
        HINSTANCE hModule = m_arrModules[i];
        if (hModule == NULL)
            continue;
        // FindResourceEx takes the type before the name, while FindResource above takes the name
        // first; both are strings or ids, so the compiler would not notice a swap. The first
        // module in list order that has the resource wins.
        if (HRSRC hResource = ::FindResourceEx(hModule, lpszType, lpszName, wLanguage)) {
            *outs.phResource = hResource;
            *outs.pLanguage = wLanguage;
            return hModule;
        }
    }
    return NULL;
}

// Unlike FindResourceInModules this does not preset the outs: they are written on success and
// otherwise keep what the caller had. A module whose load fails is passed over for the next one.
bool CVzResourceManager::LoadResourceFromModules(CVzResourceMemoryBuffer& buffer, LPCTSTR lpszType,
                                                 LPCTSTR lpszName, WORD wLanguage, WORD* pLanguageOut,
                                                 HINSTANCE* phModuleOut)
{
    for (INT_PTR i = 0; i < m_arrModules.GetSize(); i++) {
        HINSTANCE hModule = m_arrModules[i];
        if (hModule != NULL && buffer.FindAndLoad(hModule, lpszType, lpszName, wLanguage)) {
            if (pLanguageOut != NULL)
                *pLanguageOut = wLanguage;
            if (phModuleOut != NULL)
                *phModuleOut = hModule;
            return true;
        }
    }
    return false;
}

// ---- finding ----

HINSTANCE CVzResourceManager::FindResourceHandleEx(LPCTSTR lpszType, LPCTSTR lpszName, WORD wLanguage,
                                                   WORD* pLanguageOut, HRSRC* phResourceOut)
{
    Outs outs(*this, pLanguageOut, phResourceOut);
    // Here wLanguage is ignored.
    if (!IsOwnLanguageAllowed())
        return FindInCurrentModule(lpszType, lpszName, outs.phResource);
    // A miss in the modules has put both outs back to their presets, so the search below starts
    // clean.
    if (HINSTANCE hModule =
            FindResourceInModules(lpszType, lpszName, wLanguage, outs.pLanguage, outs.phResource))
        return hModule;
    HINSTANCE hModule = AfxGetResourceHandle();
    if (hModule == NULL)
        return NULL;
    *outs.phResource = ::FindResourceEx(hModule, lpszType, lpszName, wLanguage);
    // The language is written after this test, so a miss still reports the default language rather
    // than the one asked for.
    if (*outs.phResource == NULL)
        return NULL;
    *outs.pLanguage = wLanguage;
    return hModule;
}

HINSTANCE CVzResourceManager::FindResourceHandle2(LPCTSTR lpszType, LPCTSTR lpszName, WORD wLanguage1,
                                                  WORD wLanguage2, WORD* pLanguageOut, HRSRC* phResourceOut)
{
    Outs outs(*this, pLanguageOut, phResourceOut);
    if (!IsOwnLanguageAllowed())
        return FindInCurrentModule(lpszType, lpszName, outs.phResource);
    // The first language is tried in the registered modules and in the framework's module before
    // the second is tried at all. A first-language resource in the framework's module therefore
    // beats a second-language one in a registered module.
    HINSTANCE hModule = FindResourceHandleEx(lpszType, lpszName, wLanguage1, outs.pLanguage, outs.phResource);
    // A manager whose language is the default one passes 0x0409 twice through FindResourceHandle;
    // the test saves the repeated search.
    if (hModule == NULL && wLanguage2 != wLanguage1)
        hModule = FindResourceHandleEx(lpszType, lpszName, wLanguage2, outs.pLanguage, outs.phResource);
    return hModule;
}

HINSTANCE CVzResourceManager::FindResourceHandle(LPCTSTR lpszType, LPCTSTR lpszName, WORD* pLanguageOut,
                                                 HRSRC* phResourceOut)
{
    Outs outs(*this, pLanguageOut, phResourceOut);
    if (!IsOwnLanguageAllowed())
        return FindInCurrentModule(lpszType, lpszName, outs.phResource);
    return FindResourceHandle2(lpszType, lpszName, GetLanguageId(), GetDefaultLanguageId(), outs.pLanguage,
                               outs.phResource);
}

// ---- loading data ----

bool CVzResourceManager::LoadResourceBuffer(CVzResourceMemoryBuffer& buffer, LPCTSTR lpszType,
                                            LPCTSTR lpszName, WORD wLanguage, WORD* pLanguageOut,
                                            HINSTANCE* phModuleOut)
{
    // The reference gives the module somewhere to go when the caller passed null. The language out
    // gets no preset here, so after a failure it holds what the caller put there.
    HINSTANCE hLocal = NULL;
    HINSTANCE& hModuleOut = ModuleOut(phModuleOut, hLocal);
    if (IsOwnLanguageAllowed() &&
        LoadResourceFromModules(buffer, lpszType, lpszName, wLanguage, pLanguageOut, &hModuleOut))
        return true;
    // Without the own language the language asked for is replaced, and 0x0400 is what the language
    // out reports.
    const WORD wCurrentLanguage = IsOwnLanguageAllowed() ? wLanguage : kUserDefaultLanguage;
    HINSTANCE hModule = AfxGetResourceHandle();
    if (hModule == NULL || !buffer.FindAndLoad(hModule, lpszType, lpszName, wCurrentLanguage))
        return false;
    if (pLanguageOut != NULL)
        *pLanguageOut = wCurrentLanguage;
    hModuleOut = hModule;
    return true;
}

bool CVzResourceManager::LoadResourceBuffer2(CVzResourceMemoryBuffer& buffer, LPCTSTR lpszType,
                                             LPCTSTR lpszName, WORD wLanguage1, WORD wLanguage2,
                                             WORD* pLanguageOut, HINSTANCE* phModuleOut)
{
    // One attempt is enough, since LoadResourceBuffer would turn either language into the same
    // 0x0400 search.
    if (!IsOwnLanguageAllowed())
        return LoadResourceBuffer(buffer, lpszType, lpszName, kUserDefaultLanguage, pLanguageOut,
                                  phModuleOut);
    // As in FindResourceHandle2, both places are searched for the first language before the second
    // gets its turn.
    if (LoadResourceBuffer(buffer, lpszType, lpszName, wLanguage1, pLanguageOut, phModuleOut))
        return true;
    return wLanguage2 != wLanguage1 &&
           LoadResourceBuffer(buffer, lpszType, lpszName, wLanguage2, pLanguageOut, phModuleOut);
}

bool CVzResourceManager::LoadResourceBufferDefault(CVzResourceMemoryBuffer& buffer, LPCTSTR lpszType,
                                                   LPCTSTR lpszName, WORD* pLanguageOut,
                                                   HINSTANCE* phModuleOut)
{
    // Both ids are read through virtual getters, so a derived manager can change the languages
    // without overriding the loads.
    return LoadResourceBuffer2(buffer, lpszType, lpszName, GetLanguageId(), GetDefaultLanguageId(),
                               pLanguageOut, phModuleOut);
}
