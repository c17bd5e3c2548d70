// The desktop-composition binding: dwmapi.dll exists only from Vista on, so the toolkit never imports
// it; this class loads it at run time, resolves its entry points once and answers S_FALSE (or FALSE)
// when the library or a function is missing. The global holder owns one instance; the animation and
// the visual-style theme ask it whether composition is on.
#pragma once

#include "toolkit/paint/VzRuntimeLibrary.h"
#include <windows.h>
#include <dwmapi.h>

class CVzDWM
{
public:
    // The library name is a seam for tests of a system without it.
    explicit CVzDWM(LPCWSTR lpszLibrary = L"dwmapi.dll");
    CVzDWM(const CVzDWM&) = delete;
    CVzDWM& operator=(const CVzDWM&) = delete;
    virtual ~CVzDWM() = default;

    BOOL DwmDefWindowProc(HWND hWnd, UINT uMessage, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
    HRESULT DwmExtendFrameIntoClientArea(HWND hWnd, const MARGINS* pMargins);
    HRESULT DwmGetWindowAttribute(HWND hWnd, DWORD dwAttribute, PVOID pBuffer, DWORD dwSize);
    HRESULT DwmIsCompositionEnabled(BOOL* pEnabled);
    HRESULT DwmSetWindowAttribute(HWND hWnd, DWORD dwAttribute, LPCVOID pValue, DWORD dwSize);
    // False when the library is missing or the question fails.
    BOOL IsCompositionEnabled();

    HMODULE GetModule() const { return m_library.Get(); }

    // The entry points, null when missing; the wrappers above test them.
    decltype(&::DwmDefWindowProc) m_pfnDwmDefWindowProc = nullptr;
    decltype(&::DwmEnableBlurBehindWindow) m_pfnDwmEnableBlurBehindWindow = nullptr;
    decltype(&::DwmEnableComposition) m_pfnDwmEnableComposition = nullptr;
    decltype(&::DwmEnableMMCSS) m_pfnDwmEnableMMCSS = nullptr;
    decltype(&::DwmExtendFrameIntoClientArea) m_pfnDwmExtendFrameIntoClientArea = nullptr;
    decltype(&::DwmGetColorizationColor) m_pfnDwmGetColorizationColor = nullptr;
    decltype(&::DwmGetCompositionTimingInfo) m_pfnDwmGetCompositionTimingInfo = nullptr;
    decltype(&::DwmGetWindowAttribute) m_pfnDwmGetWindowAttribute = nullptr;
    decltype(&::DwmIsCompositionEnabled) m_pfnDwmIsCompositionEnabled = nullptr;
    decltype(&::DwmModifyPreviousDxFrameDuration) m_pfnDwmModifyPreviousDxFrameDuration = nullptr;
    decltype(&::DwmQueryThumbnailSourceSize) m_pfnDwmQueryThumbnailSourceSize = nullptr;
    decltype(&::DwmRegisterThumbnail) m_pfnDwmRegisterThumbnail = nullptr;
    decltype(&::DwmSetDxFrameDuration) m_pfnDwmSetDxFrameDuration = nullptr;
    decltype(&::DwmSetPresentParameters) m_pfnDwmSetPresentParameters = nullptr;
    decltype(&::DwmSetWindowAttribute) m_pfnDwmSetWindowAttribute = nullptr;
    decltype(&::DwmUnregisterThumbnail) m_pfnDwmUnregisterThumbnail = nullptr;
    decltype(&::DwmUpdateThumbnailProperties) m_pfnDwmUpdateThumbnailProperties = nullptr;

private:
    void ResolveEntryPoints();

    CVzRuntimeLibrary m_library;
};
