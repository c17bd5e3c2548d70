// Sections: construction, wrappers.
#include "toolkit/paint/VzDWM.h"

namespace {

// The value every HRESULT wrapper answers when the library or the entry point is missing.
constexpr HRESULT kNotDone = S_FALSE;

} // namespace

// ---- Construction ----

CVzDWM::CVzDWM(LPCWSTR lpszLibrary) : m_library(lpszLibrary)
{
    // The member initializers have set every entry point to null and m_library is constructed by
    // now, so resolving overwrites nulls.
    ResolveEntryPoints();
}

// Each string must match the exported name exactly: a misspelt one still compiles, and its
// function then looks missing. Five of these pointers have wrappers below; code that calls the
// others directly must test them for null.
void CVzDWM::ResolveEntryPoints()
{
    m_library.Resolve("DwmDefWindowProc", m_pfnDwmDefWindowProc);
    m_library.Resolve("DwmEnableBlurBehindWindow", m_pfnDwmEnableBlurBehindWindow);
    m_library.Resolve("DwmEnableComposition", m_pfnDwmEnableComposition);
    m_library.Resolve("DwmEnableMMCSS", m_pfnDwmEnableMMCSS);
    m_library.Resolve("DwmExtendFrameIntoClientArea", m_pfnDwmExtendFrameIntoClientArea);
    m_library.Resolve("DwmGetColorizationColor", m_pfnDwmGetColorizationColor);
    m_library.Resolve("DwmGetCompositionTimingInfo", m_pfnDwmGetCompositionTimingInfo);
    m_library.Resolve("DwmGetWindowAttribute", m_pfnDwmGetWindowAttribute);
    m_library.Resolve("DwmIsCompositionEnabled", m_pfnDwmIsCompositionEnabled);
    m_library.Resolve("DwmModifyPreviousDxFrameDuration", m_pfnDwmModifyPreviousDxFrameDuration);
    m_library.Resolve("DwmQueryThumbnailSourceSize", m_pfnDwmQueryThumbnailSourceSize);
    m_library.Resolve("DwmRegisterThumbnail", m_pfnDwmRegisterThumbnail);
    m_library.Resolve("DwmSetDxFrameDuration", m_pfnDwmSetDxFrameDuration);
    m_library.Resolve("DwmSetPresentParameters", m_pfnDwmSetPresentParameters);
    m_library.Resolve("DwmSetWindowAttribute", m_pfnDwmSetWindowAttribute);
    m_library.Resolve("DwmUnregisterThumbnail", m_pfnDwmUnregisterThumbnail);
    m_library.Resolve("DwmUpdateThumbnailProperties", m_pfnDwmUpdateThumbnailProperties);
}

// ---- Wrappers ----

BOOL CVzDWM::DwmDefWindowProc(HWND hWnd, UINT uMessage, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    // FALSE also means that the message was not handled, so a caller goes on with its own
    // processing; *pResult is not written when the entry point is missing.
    return m_pfnDwmDefWindowProc ? m_pfnDwmDefWindowProc(hWnd, uMessage, wParam, lParam, pResult) : FALSE;
}

HRESULT CVzDWM::DwmExtendFrameIntoClientArea(HWND hWnd, const MARGINS* pMargins)
{
    // S_FALSE passes the SUCCEEDED test, so a caller that must know the frame was extended has to
    // compare with S_OK.
    return m_pfnDwmExtendFrameIntoClientArea ? m_pfnDwmExtendFrameIntoClientArea(hWnd, pMargins) : kNotDone;
}

HRESULT CVzDWM::DwmGetWindowAttribute(HWND hWnd, DWORD dwAttribute, PVOID pBuffer, DWORD dwSize)
{
    // Without the entry point pBuffer stays as the caller left it, although the answer is no
    // failure code.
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
    // The unqualified call finds the member wrapper, not the dwmapi import. A failure code from
    // the system fails the same comparison as S_FALSE.
    if (!m_library.Get() || DwmIsCompositionEnabled(&bEnabled) != S_OK)
        return FALSE;
    // Asked afresh on each call and not cached, because composition can be switched on or off
    // while the program runs.
    return bEnabled;
}
