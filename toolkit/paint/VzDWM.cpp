// Sections: construction, wrappers.
#include "VzDWM.h"

namespace {

template <class Proc> void Resolve(HMODULE hModule, const char* name, Proc& entry)
{
    entry = reinterpret_cast<Proc>(::GetProcAddress(hModule, name));
}

// The value every HRESULT wrapper answers when the library or the entry point is missing.
constexpr HRESULT kNotDone = S_FALSE;

} // namespace

// ---- Construction ----

CVzDWM::CVzDWM(LPCWSTR lpszLibrary)
{
    m_hModule = ::GetModuleHandleW(lpszLibrary);
    if (!m_hModule) {
        m_hModule = ::LoadLibraryW(lpszLibrary);
        m_bLoadedByUs = m_hModule != nullptr;
    }
    if (m_hModule)
        ResolveEntryPoints();
}

CVzDWM::~CVzDWM()
{
    if (m_bLoadedByUs)
        ::FreeLibrary(m_hModule);
}

void CVzDWM::ResolveEntryPoints()
{
    Resolve(m_hModule, "DwmDefWindowProc", m_pfnDwmDefWindowProc);
    Resolve(m_hModule, "DwmEnableBlurBehindWindow", m_pfnDwmEnableBlurBehindWindow);
    Resolve(m_hModule, "DwmEnableComposition", m_pfnDwmEnableComposition);
    Resolve(m_hModule, "DwmEnableMMCSS", m_pfnDwmEnableMMCSS);
    Resolve(m_hModule, "DwmExtendFrameIntoClientArea", m_pfnDwmExtendFrameIntoClientArea);
    Resolve(m_hModule, "DwmGetColorizationColor", m_pfnDwmGetColorizationColor);
    Resolve(m_hModule, "DwmGetCompositionTimingInfo", m_pfnDwmGetCompositionTimingInfo);
    Resolve(m_hModule, "DwmGetWindowAttribute", m_pfnDwmGetWindowAttribute);
    Resolve(m_hModule, "DwmIsCompositionEnabled", m_pfnDwmIsCompositionEnabled);
    Resolve(m_hModule, "DwmModifyPreviousDxFrameDuration", m_pfnDwmModifyPreviousDxFrameDuration);
    Resolve(m_hModule, "DwmQueryThumbnailSourceSize", m_pfnDwmQueryThumbnailSourceSize);
    Resolve(m_hModule, "DwmRegisterThumbnail", m_pfnDwmRegisterThumbnail);
    Resolve(m_hModule, "DwmSetDxFrameDuration", m_pfnDwmSetDxFrameDuration);
    Resolve(m_hModule, "DwmSetPresentParameters", m_pfnDwmSetPresentParameters);
    Resolve(m_hModule, "DwmSetWindowAttribute", m_pfnDwmSetWindowAttribute);
    Resolve(m_hModule, "DwmUnregisterThumbnail", m_pfnDwmUnregisterThumbnail);
    Resolve(m_hModule, "DwmUpdateThumbnailProperties", m_pfnDwmUpdateThumbnailProperties);
}

// ---- Wrappers ----

BOOL CVzDWM::DwmDefWindowProc(HWND hWnd, UINT uMessage, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    return m_pfnDwmDefWindowProc ? m_pfnDwmDefWindowProc(hWnd, uMessage, wParam, lParam, pResult) : FALSE;
}

HRESULT CVzDWM::DwmExtendFrameIntoClientArea(HWND hWnd, const MARGINS* pMargins)
{
    return m_pfnDwmExtendFrameIntoClientArea ? m_pfnDwmExtendFrameIntoClientArea(hWnd, pMargins) : kNotDone;
}

HRESULT CVzDWM::DwmGetWindowAttribute(HWND hWnd, DWORD dwAttribute, PVOID pBuffer, DWORD dwSize)
{
    return m_pfnDwmGetWindowAttribute ? m_pfnDwmGetWindowAttribute(hWnd, dwAttribute, pBuffer, dwSize)
                                      : kNotDone;
}

HRESULT CVzDWM::DwmIsCompositionEnabled(BOOL* pEnabled)
{
    return m_pfnDwmIsCompositionEnabled ? m_pfnDwmIsCompositionEnabled(pEnabled) : kNotDone;
}

HRESULT CVzDWM::DwmSetWindowAttribute(HWND hWnd, DWORD dwAttribute, LPCVOID pValue, DWORD dwSize)
{
    return m_pfnDwmSetWindowAttribute ? m_pfnDwmSetWindowAttribute(hWnd, dwAttribute, pValue, dwSize)
                                      : kNotDone;
}

BOOL CVzDWM::IsCompositionEnabled()
{
    // S_FALSE (the missing entry point) is not a failure code, so the answer is read only after S_OK.
    BOOL bEnabled = FALSE;
    if (!m_hModule || DwmIsCompositionEnabled(&bEnabled) != S_OK)
        return FALSE;
    return bEnabled;
}
