// The visual-styles binding: the toolkit must run where visual styles are missing, so it never
// imports UxTheme.dll; this class loads it at run time, resolves its entry points once and answers a
// fixed not-done value (S_FALSE, or FALSE) when the library or a function is missing. It keeps the
// one visual-style handle last opened, keyed by class list and window. The global holder owns one
// instance; the visual-style theme operations open, draw or query, and close within one call.
#pragma once

#include "toolkit/paint/VzRuntimeLibrary.h"
#include <windows.h>
#include <uxtheme.h>

class CVzUxTheme
{
public:
    static constexpr int kClassListLength = 260;
    // GetThemeAppProperties: visual styles apply to controls.
    static constexpr DWORD kAllowControls = STAP_ALLOW_CONTROLS;

    // The library name is a seam for tests of a system without it.
    explicit CVzUxTheme(LPCWSTR lpszLibrary = L"UxTheme.dll");
    CVzUxTheme(const CVzUxTheme&) = delete;
    CVzUxTheme& operator=(const CVzUxTheme&) = delete;
    virtual ~CVzUxTheme();

    // The cached handle when the class list (empty: the window's class name) and the living window
    // are the cached ones; otherwise closes the cached handle and opens anew. 0 when unavailable.
    HTHEME OpenThemeForWindow(HWND hWnd, LPCWSTR lpszClassList);
    HTHEME OpenThemeDataExForWindow(HWND hWnd, LPCWSTR lpszClassList, DWORD dwFlags);
    // Closes and forgets the cached handle unless asked to keep it.
    HRESULT CloseCurrentTheme(bool bKeep);
    // S_FALSE for a null handle, a missing entry point or a cached window that is gone.
    HRESULT CloseThemeDataSafe(HTHEME hTheme);

    BOOL IsAppThemed();
    BOOL IsThemeActive();
    DWORD GetThemeAppProperties();
    // Visual styles are in force for controls (and, when asked, through common controls 6 or later).
    bool IsControlsThemed(bool bRequireComCtl6);

    // Opens the class for the window, draws one part and closes it again: what the visual-style theme
    // does for each part. False when the class cannot be opened or the drawing fails.
    bool DrawClassPart(HWND hWnd, LPCWSTR lpszClassList, HDC hDC, int nPart, int nState, const RECT& rect);

    // These act on the cached handle, passed on also when none is open (the library answers its error);
    // S_FALSE only when the entry point is missing.
    HRESULT DrawThemeBackground(HDC hDC, int nPart, int nState, const RECT* pRect, const RECT* pClip);
    HRESULT DrawThemeBackgroundOptRects(HWND hWnd, HDC hDC, int nPart, int nState, const RECT* pRect,
                                        const RECT* pClip);
    HRESULT DrawThemeText(HDC hDC, int nPart, int nState, LPCWSTR lpszText, int nLength, DWORD dwFlags,
                          DWORD dwFlags2, const RECT* pRect);
    HRESULT DrawThemeTextExString(HDC hDC, int nPart, int nState, LPCWSTR lpszText, int nLength,
                                  DWORD dwFlags, LPRECT pRect, const DTTOPTS* pOptions);
    HRESULT GetThemeColor(int nPart, int nState, int nProperty, COLORREF* pColor);
    HRESULT GetThemeMetric(HDC hDC, int nPart, int nState, int nProperty, int* pValue);
    HRESULT GetThemePartSize(HDC hDC, int nPart, int nState, LPCRECT pRect, THEMESIZE eSize, SIZE* pSize);
    HRESULT GetThemeTextExtent(HDC hDC, int nPart, int nState, LPCWSTR lpszText, int nLength, DWORD dwFlags,
                               LPCRECT pBounding, LPRECT pExtent);
    HRESULT GetCurrentThemeName(LPWSTR lpszFileName, int nFileNameLength, LPWSTR lpszColor, int nColorLength,
                                LPWSTR lpszSize, int nSizeLength);

    HMODULE GetModule() const { return m_library.Get(); }
    HTHEME GetCachedTheme() const { return m_hCachedTheme; }
    // COMCTL32's version: major in the high word, minor in the low word; 0 when it reports none.
    DWORD m_dwComCtlVersion = 0;

    // The entry points, null when missing; the wrappers above test them.
    decltype(&::OpenThemeData) m_pfnOpenThemeData = nullptr;
    decltype(&::OpenThemeDataEx) m_pfnOpenThemeDataEx = nullptr;
    decltype(&::CloseThemeData) m_pfnCloseThemeData = nullptr;
    decltype(&::DrawThemeBackground) m_pfnDrawThemeBackground = nullptr;
    decltype(&::DrawThemeText) m_pfnDrawThemeText = nullptr;
    decltype(&::DrawThemeTextEx) m_pfnDrawThemeTextEx = nullptr;
    decltype(&::GetThemeBackgroundContentRect) m_pfnGetThemeBackgroundContentRect = nullptr;
    decltype(&::GetThemeBackgroundExtent) m_pfnGetThemeBackgroundExtent = nullptr;
    decltype(&::GetThemePartSize) m_pfnGetThemePartSize = nullptr;
    decltype(&::GetThemeTextExtent) m_pfnGetThemeTextExtent = nullptr;
    decltype(&::GetThemeTextMetrics) m_pfnGetThemeTextMetrics = nullptr;
    decltype(&::GetThemeBackgroundRegion) m_pfnGetThemeBackgroundRegion = nullptr;
    decltype(&::HitTestThemeBackground) m_pfnHitTestThemeBackground = nullptr;
    decltype(&::DrawThemeEdge) m_pfnDrawThemeEdge = nullptr;
    decltype(&::DrawThemeIcon) m_pfnDrawThemeIcon = nullptr;
    decltype(&::IsThemePartDefined) m_pfnIsThemePartDefined = nullptr;
    decltype(&::IsThemeBackgroundPartiallyTransparent) m_pfnIsThemeBackgroundPartiallyTransparent = nullptr;
    decltype(&::GetThemeColor) m_pfnGetThemeColor = nullptr;
    decltype(&::GetThemeMetric) m_pfnGetThemeMetric = nullptr;
    decltype(&::GetThemeString) m_pfnGetThemeString = nullptr;
    decltype(&::GetThemeBool) m_pfnGetThemeBool = nullptr;
    decltype(&::GetThemeInt) m_pfnGetThemeInt = nullptr;
    decltype(&::GetThemeEnumValue) m_pfnGetThemeEnumValue = nullptr;
    decltype(&::GetThemePosition) m_pfnGetThemePosition = nullptr;
    decltype(&::GetThemeFont) m_pfnGetThemeFont = nullptr;
    decltype(&::GetThemeRect) m_pfnGetThemeRect = nullptr;
    decltype(&::GetThemeMargins) m_pfnGetThemeMargins = nullptr;
    decltype(&::GetThemeIntList) m_pfnGetThemeIntList = nullptr;
    decltype(&::GetThemePropertyOrigin) m_pfnGetThemePropertyOrigin = nullptr;
    decltype(&::SetWindowTheme) m_pfnSetWindowTheme = nullptr;
    decltype(&::GetThemeFilename) m_pfnGetThemeFilename = nullptr;
    decltype(&::GetThemeSysColor) m_pfnGetThemeSysColor = nullptr;
    decltype(&::GetThemeSysColorBrush) m_pfnGetThemeSysColorBrush = nullptr;
    decltype(&::GetThemeSysBool) m_pfnGetThemeSysBool = nullptr;
    decltype(&::GetThemeSysSize) m_pfnGetThemeSysSize = nullptr;
    decltype(&::GetThemeSysFont) m_pfnGetThemeSysFont = nullptr;
    decltype(&::GetThemeSysString) m_pfnGetThemeSysString = nullptr;
    decltype(&::GetThemeSysInt) m_pfnGetThemeSysInt = nullptr;
    decltype(&::IsThemeActive) m_pfnIsThemeActive = nullptr;
    decltype(&::IsAppThemed) m_pfnIsAppThemed = nullptr;
    decltype(&::GetWindowTheme) m_pfnGetWindowTheme = nullptr;
    decltype(&::EnableThemeDialogTexture) m_pfnEnableThemeDialogTexture = nullptr;
    decltype(&::IsThemeDialogTextureEnabled) m_pfnIsThemeDialogTextureEnabled = nullptr;
    decltype(&::GetThemeAppProperties) m_pfnGetThemeAppProperties = nullptr;
    decltype(&::SetThemeAppProperties) m_pfnSetThemeAppProperties = nullptr;
    decltype(&::GetCurrentThemeName) m_pfnGetCurrentThemeName = nullptr;
    decltype(&::GetThemeDocumentationProperty) m_pfnGetThemeDocumentationProperty = nullptr;
    decltype(&::DrawThemeParentBackground) m_pfnDrawThemeParentBackground = nullptr;
    decltype(&::EnableTheming) m_pfnEnableTheming = nullptr;
    decltype(&::DrawThemeBackgroundEx) m_pfnDrawThemeBackgroundEx = nullptr;

private:
    void ResolveEntryPoints();
    bool IsCachedFor(HWND hWnd, LPCWSTR lpszClassList) const;
    void Remember(HTHEME hTheme, HWND hWnd, LPCWSTR lpszClassList);
    // The class list to use: the given one, or the window's class name when it is empty.
    static LPCWSTR EffectiveClassList(HWND hWnd, LPCWSTR lpszClassList, WCHAR (&buffer)[kClassListLength]);

    HTHEME m_hCachedTheme = nullptr;
    CVzRuntimeLibrary m_library;
    WCHAR m_szCachedClassList[kClassListLength] = {};
    HWND m_hCachedWnd = nullptr;
};
