// Runs a test in a chosen locale: the resource manager answers locale values and formats in that
// language until the scope ends.
#pragma once

#include "toolkit/core/resources/VzResourceManagerAutoPtr.h"

class LocaleScope
{
public:
    static constexpr WORD kEnglishUs = 0x0409;
    static constexpr WORD kGerman = 0x0407;

    explicit LocaleScope(WORD wLanguage)
        : m_bWasAllowed(g_ResourceManager->IsOwnLanguageAllowed()), m_wWasLanguage(g_ResourceManager->GetLanguageId())
    {
        g_ResourceManager->AllowOwnLanguage(true);
        g_ResourceManager->SetLanguageId(wLanguage);
    }
    ~LocaleScope()
    {
        g_ResourceManager->SetLanguageId(m_wWasLanguage);
        g_ResourceManager->AllowOwnLanguage(m_bWasAllowed);
    }
    LocaleScope(const LocaleScope&) = delete;
    LocaleScope& operator=(const LocaleScope&) = delete;

private:
    bool m_bWasAllowed;
    WORD m_wWasLanguage;
};
