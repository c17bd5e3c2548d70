// Sections: construction, the handle cache, queries of the desktop's state, drawing and queries on the
// cached handle.
#include "VzUxTheme.h"

#include "VzPaintManager.h"

#include <cwchar>

namespace {

template <class Proc> void Resolve(HMODULE hModule, const char* name, Proc& entry)
{
    entry = reinterpret_cast<Proc>(::GetProcAddress(hModule, name));
}

// The value every HRESULT wrapper answers when the library or the entry point is missing.
constexpr HRESULT kNotDone = S_FALSE;
constexpr int kComCtl6Major = 6;

} // namespace

// ---- Construction ----

CVzUxTheme::CVzUxTheme(LPCWSTR lpszLibrary)
{
    m_hModule = ::GetModuleHandleW(lpszLibrary);
    if (!m_hModule) {
        m_hModule = ::LoadLibraryW(lpszLibrary);
        m_bLoadedByUs = m_hModule != nullptr;
    }
    if (m_hModule)
        ResolveEntryPoints();
    m_dwComCtlVersion = CVzPaintManager::stat_GetDllVersion(L"COMCTL32.DLL");
}

CVzUxTheme::~CVzUxTheme()
{
    CloseCurrentTheme(false);
    if (m_bLoadedByUs)
        ::FreeLibrary(m_hModule);
}

void CVzUxTheme::ResolveEntryPoints()
{
    Resolve(m_hModule, "OpenThemeData", m_pfnOpenThemeData);
    Resolve(m_hModule, "OpenThemeDataEx", m_pfnOpenThemeDataEx);
    Resolve(m_hModule, "CloseThemeData", m_pfnCloseThemeData);
    Resolve(m_hModule, "DrawThemeBackground", m_pfnDrawThemeBackground);
    Resolve(m_hModule, "DrawThemeText", m_pfnDrawThemeText);
    Resolve(m_hModule, "DrawThemeTextEx", m_pfnDrawThemeTextEx);
    Resolve(m_hModule, "GetThemeBackgroundContentRect", m_pfnGetThemeBackgroundContentRect);
    Resolve(m_hModule, "GetThemeBackgroundExtent", m_pfnGetThemeBackgroundExtent);
    Resolve(m_hModule, "GetThemePartSize", m_pfnGetThemePartSize);
    Resolve(m_hModule, "GetThemeTextExtent", m_pfnGetThemeTextExtent);
    Resolve(m_hModule, "GetThemeTextMetrics", m_pfnGetThemeTextMetrics);
    Resolve(m_hModule, "GetThemeBackgroundRegion", m_pfnGetThemeBackgroundRegion);
    Resolve(m_hModule, "HitTestThemeBackground", m_pfnHitTestThemeBackground);
    Resolve(m_hModule, "DrawThemeEdge", m_pfnDrawThemeEdge);
    Resolve(m_hModule, "DrawThemeIcon", m_pfnDrawThemeIcon);
    Resolve(m_hModule, "IsThemePartDefined", m_pfnIsThemePartDefined);
    Resolve(m_hModule, "IsThemeBackgroundPartiallyTransparent", m_pfnIsThemeBackgroundPartiallyTransparent);
    Resolve(m_hModule, "GetThemeColor", m_pfnGetThemeColor);
    Resolve(m_hModule, "GetThemeMetric", m_pfnGetThemeMetric);
    Resolve(m_hModule, "GetThemeString", m_pfnGetThemeString);
    Resolve(m_hModule, "GetThemeBool", m_pfnGetThemeBool);
    Resolve(m_hModule, "GetThemeInt", m_pfnGetThemeInt);
    Resolve(m_hModule, "GetThemeEnumValue", m_pfnGetThemeEnumValue);
    Resolve(m_hModule, "GetThemePosition", m_pfnGetThemePosition);
    Resolve(m_hModule, "GetThemeFont", m_pfnGetThemeFont);
    Resolve(m_hModule, "GetThemeRect", m_pfnGetThemeRect);
    Resolve(m_hModule, "GetThemeMargins", m_pfnGetThemeMargins);
    Resolve(m_hModule, "GetThemeIntList", m_pfnGetThemeIntList);
    Resolve(m_hModule, "GetThemePropertyOrigin", m_pfnGetThemePropertyOrigin);
    Resolve(m_hModule, "SetWindowTheme", m_pfnSetWindowTheme);
    Resolve(m_hModule, "GetThemeFilename", m_pfnGetThemeFilename);
    Resolve(m_hModule, "GetThemeSysColor", m_pfnGetThemeSysColor);
    Resolve(m_hModule, "GetThemeSysColorBrush", m_pfnGetThemeSysColorBrush);
    Resolve(m_hModule, "GetThemeSysBool", m_pfnGetThemeSysBool);
    Resolve(m_hModule, "GetThemeSysSize", m_pfnGetThemeSysSize);
    Resolve(m_hModule, "GetThemeSysFont", m_pfnGetThemeSysFont);
    Resolve(m_hModule, "GetThemeSysString", m_pfnGetThemeSysString);
    Resolve(m_hModule, "GetThemeSysInt", m_pfnGetThemeSysInt);
    Resolve(m_hModule, "IsThemeActive", m_pfnIsThemeActive);
    Resolve(m_hModule, "IsAppThemed", m_pfnIsAppThemed);
    Resolve(m_hModule, "GetWindowTheme", m_pfnGetWindowTheme);
    Resolve(m_hModule, "EnableThemeDialogTexture", m_pfnEnableThemeDialogTexture);
    Resolve(m_hModule, "IsThemeDialogTextureEnabled", m_pfnIsThemeDialogTextureEnabled);
    Resolve(m_hModule, "GetThemeAppProperties", m_pfnGetThemeAppProperties);
    Resolve(m_hModule, "SetThemeAppProperties", m_pfnSetThemeAppProperties);
    Resolve(m_hModule, "GetCurrentThemeName", m_pfnGetCurrentThemeName);
    Resolve(m_hModule, "GetThemeDocumentationProperty", m_pfnGetThemeDocumentationProperty);
    Resolve(m_hModule, "DrawThemeParentBackground", m_pfnDrawThemeParentBackground);
    Resolve(m_hModule, "EnableTheming", m_pfnEnableTheming);
    Resolve(m_hModule, "DrawThemeBackgroundEx", m_pfnDrawThemeBackgroundEx);
}

// ---- The handle cache ----

LPCWSTR CVzUxTheme::EffectiveClassList(HWND hWnd, LPCWSTR lpszClassList, WCHAR (&buffer)[kClassListLength])
{
    if (lpszClassList && *lpszClassList)
        return lpszClassList;
    buffer[0] = L'\0';
    if (hWnd && !::GetClassNameW(hWnd, buffer, kClassListLength))
        buffer[0] = L'\0';
    return buffer;
}

bool CVzUxTheme::IsCachedFor(HWND hWnd, LPCWSTR lpszClassList) const
{
    // The whole list is compared: a prefix match could hand out the data of another class.
    return m_hCachedTheme && hWnd == m_hCachedWnd && ::IsWindow(hWnd) &&
           ::_wcsicmp(lpszClassList, m_szCachedClassList) == 0;
}

void CVzUxTheme::Remember(HTHEME hTheme, HWND hWnd, LPCWSTR lpszClassList)
{
    m_hCachedTheme = hTheme;
    if (!hTheme) {
        m_hCachedWnd = nullptr;
        m_szCachedClassList[0] = L'\0';
        return;
    }
    m_hCachedWnd = hWnd;
    ::wcsncpy(m_szCachedClassList, lpszClassList, kClassListLength - 1);
    m_szCachedClassList[kClassListLength - 1] = L'\0';
}

HTHEME CVzUxTheme::OpenThemeForWindow(HWND hWnd, LPCWSTR lpszClassList)
{
    if (!m_pfnOpenThemeData)
        return nullptr;
    WCHAR buffer[kClassListLength];
    LPCWSTR classList = EffectiveClassList(hWnd, lpszClassList, buffer);
    if (IsCachedFor(hWnd, classList))
        return m_hCachedTheme;
    CloseCurrentTheme(false);
    Remember(m_pfnOpenThemeData(hWnd, classList), hWnd, classList);
    return m_hCachedTheme;
}

HTHEME CVzUxTheme::OpenThemeDataExForWindow(HWND hWnd, LPCWSTR lpszClassList, DWORD dwFlags)
{
    if (!m_pfnOpenThemeDataEx)
        return nullptr;
    WCHAR buffer[kClassListLength];
    LPCWSTR classList = EffectiveClassList(hWnd, lpszClassList, buffer);
    if (IsCachedFor(hWnd, classList))
        return m_hCachedTheme;
    CloseCurrentTheme(false);
    Remember(m_pfnOpenThemeDataEx(hWnd, classList, dwFlags), hWnd, classList);
    return m_hCachedTheme;
}

HRESULT CVzUxTheme::CloseCurrentTheme(bool bKeep)
{
    if (!m_hCachedTheme || bKeep)
        return S_OK;
    const HRESULT result = CloseThemeDataSafe(m_hCachedTheme);
    Remember(nullptr, nullptr, nullptr);
    return result;
}

HRESULT CVzUxTheme::CloseThemeDataSafe(HTHEME hTheme)
{
    // A handle opened for a window that has gone since is left alone; one opened for no window at all
    // cannot have been affected by a window's end and is closed.
    if (!hTheme || !m_pfnCloseThemeData || (m_hCachedWnd && !::IsWindow(m_hCachedWnd)))
        return kNotDone;
    return m_pfnCloseThemeData(hTheme);
}

// ---- The desktop's state ----

BOOL CVzUxTheme::IsAppThemed()
{
    return m_pfnIsAppThemed ? m_pfnIsAppThemed() : FALSE;
}

BOOL CVzUxTheme::IsThemeActive()
{
    return m_pfnIsThemeActive ? m_pfnIsThemeActive() : FALSE;
}

DWORD CVzUxTheme::GetThemeAppProperties()
{
    return m_pfnGetThemeAppProperties ? m_pfnGetThemeAppProperties() : 0;
}

bool CVzUxTheme::IsControlsThemed(bool bRequireComCtl6)
{
    if (!m_hModule || !IsThemeActive() || !(GetThemeAppProperties() & kAllowControls))
        return false;
    return !bRequireComCtl6 || HIWORD(m_dwComCtlVersion) >= kComCtl6Major;
}

HRESULT CVzUxTheme::GetCurrentThemeName(LPWSTR lpszFileName, int nFileNameLength, LPWSTR lpszColor,
                                        int nColorLength, LPWSTR lpszSize, int nSizeLength)
{
    if (!m_pfnGetCurrentThemeName)
        return kNotDone;
    return m_pfnGetCurrentThemeName(lpszFileName, nFileNameLength, lpszColor, nColorLength, lpszSize,
                                    nSizeLength);
}

// ---- Drawing and queries on the cached handle ----

HRESULT CVzUxTheme::DrawThemeBackground(HDC hDC, int nPart, int nState, const RECT* pRect, const RECT* pClip)
{
    if (!m_pfnDrawThemeBackground || !m_hCachedTheme)
        return kNotDone;
    return m_pfnDrawThemeBackground(m_hCachedTheme, hDC, nPart, nState, pRect, pClip);
}

HRESULT CVzUxTheme::DrawThemeBackgroundOptRects(HWND hWnd, HDC hDC, int nPart, int nState, const RECT* pRect,
                                                const RECT* pClip)
{
    RECT rect = pRect ? *pRect : RECT{};
    RECT clip = pClip ? *pClip : RECT{};
    return DrawThemeBackground(hDC, nPart, nState, &rect, &clip);
}

HRESULT CVzUxTheme::DrawThemeText(HDC hDC, int nPart, int nState, LPCWSTR lpszText, int nLength,
                                  DWORD dwFlags, DWORD dwFlags2, const RECT* pRect)
{
    if (!m_pfnDrawThemeText || !m_hCachedTheme)
        return kNotDone;
    return m_pfnDrawThemeText(m_hCachedTheme, hDC, nPart, nState, lpszText, nLength, dwFlags, dwFlags2, pRect);
}

HRESULT CVzUxTheme::DrawThemeTextExString(HDC hDC, int nPart, int nState, LPCWSTR lpszText, int nLength,
                                          DWORD dwFlags, LPRECT pRect, const DTTOPTS* pOptions)
{
    if (!m_pfnDrawThemeTextEx || !m_hCachedTheme)
        return kNotDone;
    return m_pfnDrawThemeTextEx(m_hCachedTheme, hDC, nPart, nState, lpszText, nLength, dwFlags, pRect,
                                pOptions);
}

HRESULT CVzUxTheme::GetThemeColor(int nPart, int nState, int nProperty, COLORREF* pColor)
{
    if (!m_pfnGetThemeColor || !m_hCachedTheme)
        return kNotDone;
    return m_pfnGetThemeColor(m_hCachedTheme, nPart, nState, nProperty, pColor);
}

HRESULT CVzUxTheme::GetThemeMetric(HDC hDC, int nPart, int nState, int nProperty, int* pValue)
{
    if (!m_pfnGetThemeMetric || !m_hCachedTheme)
        return kNotDone;
    return m_pfnGetThemeMetric(m_hCachedTheme, hDC, nPart, nState, nProperty, pValue);
}

HRESULT CVzUxTheme::GetThemePartSize(HDC hDC, int nPart, int nState, LPCRECT pRect, THEMESIZE eSize,
                                     SIZE* pSize)
{
    if (!m_pfnGetThemePartSize || !m_hCachedTheme)
        return kNotDone;
    // The declared parameter is a non-const pointer although the rectangle is only read.
    return m_pfnGetThemePartSize(m_hCachedTheme, hDC, nPart, nState, const_cast<LPRECT>(pRect), eSize, pSize);
}

HRESULT CVzUxTheme::GetThemeTextExtent(HDC hDC, int nPart, int nState, LPCWSTR lpszText, int nLength,
                                       DWORD dwFlags, LPCRECT pBounding, LPRECT pExtent)
{
    if (!m_pfnGetThemeTextExtent || !m_hCachedTheme)
        return kNotDone;
    return m_pfnGetThemeTextExtent(m_hCachedTheme, hDC, nPart, nState, lpszText, nLength, dwFlags, pBounding,
                                   pExtent);
}
