// Sections: construction, the handle cache, queries of the desktop's state, drawing and queries on the
// cached handle.
#include "toolkit/paint/VzUxTheme.h"

#include "toolkit/paint/VzFaultGuard.h"
#include "toolkit/paint/VzPaintManager.h"

#include <cwchar>

namespace {

// The value every HRESULT wrapper answers when the library or the entry point is missing.
constexpr HRESULT kNotDone = S_FALSE;
constexpr int kComCtl6Major = 6;

} // namespace

// ---- Construction ----

CVzUxTheme::CVzUxTheme(LPCWSTR lpszLibrary) : m_library(lpszLibrary)
{
    // By now the initializer list has bound m_library, which Resolve reads. If the library is
    // missing, each pointer is set to null and the wrappers fall back to their fixed answers.
    ResolveEntryPoints();
    // Read once here; IsControlsThemed later relies on this stored value and does not ask again.
    m_dwComCtlVersion = CVzPaintManager::stat_GetDllVersion(L"COMCTL32.DLL");
}

// The handle has to be closed in the body, while m_library is still alive. Members are destroyed
// afterwards, and once the library is freed m_pfnCloseThemeData could point into unloaded code.
CVzUxTheme::~CVzUxTheme()
{
    CloseCurrentTheme(false);
}

// Resolve casts each address to the type of the pointer it is given, so the compiler cannot notice
// a name paired with the wrong member. When adding an entry point, check that the string and the
// member name the same function.
void CVzUxTheme::ResolveEntryPoints()
{
    m_library.Resolve("OpenThemeData", m_pfnOpenThemeData);
    m_library.Resolve("OpenThemeDataEx", m_pfnOpenThemeDataEx);
    m_library.Resolve("CloseThemeData", m_pfnCloseThemeData);
    m_library.Resolve("DrawThemeBackground", m_pfnDrawThemeBackground);
    m_library.Resolve("DrawThemeText", m_pfnDrawThemeText);
    m_library.Resolve("DrawThemeTextEx", m_pfnDrawThemeTextEx);
    m_library.Resolve("GetThemeBackgroundContentRect", m_pfnGetThemeBackgroundContentRect);
    m_library.Resolve("GetThemeBackgroundExtent", m_pfnGetThemeBackgroundExtent);
    m_library.Resolve("GetThemePartSize", m_pfnGetThemePartSize);
    m_library.Resolve("GetThemeTextExtent", m_pfnGetThemeTextExtent);
    m_library.Resolve("GetThemeTextMetrics", m_pfnGetThemeTextMetrics);
    m_library.Resolve("GetThemeBackgroundRegion", m_pfnGetThemeBackgroundRegion);
    m_library.Resolve("HitTestThemeBackground", m_pfnHitTestThemeBackground);
    m_library.Resolve("DrawThemeEdge", m_pfnDrawThemeEdge);
    m_library.Resolve("DrawThemeIcon", m_pfnDrawThemeIcon);
    m_library.Resolve("IsThemePartDefined", m_pfnIsThemePartDefined);
    m_library.Resolve("IsThemeBackgroundPartiallyTransparent", m_pfnIsThemeBackgroundPartiallyTransparent);
    m_library.Resolve("GetThemeColor", m_pfnGetThemeColor);
    m_library.Resolve("GetThemeMetric", m_pfnGetThemeMetric);
    m_library.Resolve("GetThemeString", m_pfnGetThemeString);
    m_library.Resolve("GetThemeBool", m_pfnGetThemeBool);
    m_library.Resolve("GetThemeInt", m_pfnGetThemeInt);
    m_library.Resolve("GetThemeEnumValue", m_pfnGetThemeEnumValue);
    m_library.Resolve("GetThemePosition", m_pfnGetThemePosition);
    m_library.Resolve("GetThemeFont", m_pfnGetThemeFont);
    m_library.Resolve("GetThemeRect", m_pfnGetThemeRect);
    m_library.Resolve("GetThemeMargins", m_pfnGetThemeMargins);
    m_library.Resolve("GetThemeIntList", m_pfnGetThemeIntList);
    m_library.Resolve("GetThemePropertyOrigin", m_pfnGetThemePropertyOrigin);
    m_library.Resolve("SetWindowTheme", m_pfnSetWindowTheme);
    m_library.Resolve("GetThemeFilename", m_pfnGetThemeFilename);
    m_library.Resolve("GetThemeSysColor", m_pfnGetThemeSysColor);
    m_library.Resolve("GetThemeSysColorBrush", m_pfnGetThemeSysColorBrush);
    m_library.Resolve("GetThemeSysBool", m_pfnGetThemeSysBool);
    m_library.Resolve("GetThemeSysSize", m_pfnGetThemeSysSize);
    m_library.Resolve("GetThemeSysFont", m_pfnGetThemeSysFont);
    m_library.Resolve("GetThemeSysString", m_pfnGetThemeSysString);
    m_library.Resolve("GetThemeSysInt", m_pfnGetThemeSysInt);
    m_library.Resolve("IsThemeActive", m_pfnIsThemeActive);
    m_library.Resolve("IsAppThemed", m_pfnIsAppThemed);
    m_library.Resolve("GetWindowTheme", m_pfnGetWindowTheme);
    m_library.Resolve("EnableThemeDialogTexture", m_pfnEnableThemeDialogTexture);
    m_library.Resolve("IsThemeDialogTextureEnabled", m_pfnIsThemeDialogTextureEnabled);
    m_library.Resolve("GetThemeAppProperties", m_pfnGetThemeAppProperties);
    m_library.Resolve("SetThemeAppProperties", m_pfnSetThemeAppProperties);
    m_library.Resolve("GetCurrentThemeName", m_pfnGetCurrentThemeName);
    m_library.Resolve("GetThemeDocumentationProperty", m_pfnGetThemeDocumentationProperty);
    m_library.Resolve("DrawThemeParentBackground", m_pfnDrawThemeParentBackground);
    m_library.Resolve("EnableTheming", m_pfnEnableTheming);
    m_library.Resolve("DrawThemeBackgroundEx", m_pfnDrawThemeBackgroundEx);
}

// ---- The handle cache ----

LPCWSTR CVzUxTheme::EffectiveClassList(HWND hWnd, LPCWSTR lpszClassList, WCHAR (&buffer)[kClassListLength])
{
    // The caller's own pointer is returned without copying; in the other case the result points
    // into buffer, so it is good only as long as that array lives.
    if (lpszClassList && *lpszClassList)
        return lpszClassList;
    buffer[0] = L'\0';
    // A failed query gives an empty string, as a null window does, and never a null pointer, so
    // IsCachedFor and the library always receive real text.
    if (hWnd && !::GetClassNameW(hWnd, buffer, kClassListLength))
        buffer[0] = L'\0';
    return buffer;
}

// Tells whether the kept handle can be reused. A handle opened for a null window never matches,
// because IsWindow answers false for null, so such a request opens anew each time. Case is
// ignored: "button" finds the handle kept for "Button".
bool CVzUxTheme::IsCachedFor(HWND hWnd, LPCWSTR lpszClassList) const
{
    // The whole list is compared: a prefix match could hand out the data of another class.
    return m_hCachedTheme && hWnd == m_hCachedWnd && ::IsWindow(hWnd) &&
           ::_wcsicmp(lpszClassList, m_szCachedClassList) == 0;
}

// The one place that writes the three cache fields, so that handle, window and class list change
// together. A null handle, as after a failed open, clears the other two as well and leaves
// lpszClassList unread, which is why CloseCurrentTheme may pass three nulls.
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
    // wcsncpy writes no terminator when the source fills the count, so the last element is set by
    // hand. A list of 260 or more characters is kept cut to 259; it then never equals its full
    // form and is opened anew on each request.
    m_szCachedClassList[kClassListLength - 1] = L'\0';
}

// The handle returned still belongs to the cache. It lasts until CloseCurrentTheme(false) or an
// open for another window or class list, so callers must not close it themselves or keep it beyond
// that.
HTHEME CVzUxTheme::OpenThemeForWindow(HWND hWnd, LPCWSTR lpszClassList)
{
    if (!m_pfnOpenThemeData)
        return nullptr;
    WCHAR buffer[kClassListLength];
    LPCWSTR classList = EffectiveClassList(hWnd, lpszClassList, buffer);
    if (IsCachedFor(hWnd, classList))
        return m_hCachedTheme;
    // Closing comes first because Remember overwrites the only record of the old handle, which
    // would otherwise leak. If the new open fails, the cache ends up empty and the old handle is
    // not restored.
    CloseCurrentTheme(false);
    Remember(m_pfnOpenThemeData(hWnd, classList), hWnd, classList);
    return m_hCachedTheme;
}

// Uses the same single cache as OpenThemeForWindow, so a miss here closes the handle opened there,
// and the reverse.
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
    // An empty cache counts as success, so the destructor and both open methods can call this
    // without testing first.
    if (!m_hCachedTheme || bKeep)
        return S_OK;
    const HRESULT result = CloseThemeDataSafe(m_hCachedTheme);
    // Has to follow the close, since CloseThemeDataSafe still reads m_hCachedWnd. The handle is
    // forgotten whatever the close answered, so it is not handed out again or closed twice.
    Remember(nullptr, nullptr, nullptr);
    return result;
}

HRESULT CVzUxTheme::CloseThemeDataSafe(HTHEME hTheme)
{
    // A handle opened for a window that has gone since is left alone; one opened for no window at all
    // cannot have been affected by a window's end and is closed.
    if (!hTheme || !m_pfnCloseThemeData || (m_hCachedWnd && !::IsWindow(m_hCachedWnd)))
        return kNotDone;
    HRESULT result = kNotDone;
    auto close = [&] { result = m_pfnCloseThemeData(hTheme); };
    // What the lambda stored counts only when Run answers true; otherwise the caller gets S_FALSE.
    return VzFaultGuard::Run(close) ? result : kNotDone;
}

// ---- The desktop's state ----

BOOL CVzUxTheme::IsAppThemed()
{
    if (!m_pfnIsAppThemed)
        return FALSE;
    BOOL bThemed = FALSE;
    auto ask = [&] { bThemed = m_pfnIsAppThemed(); };
    // The same pattern as in CloseThemeDataSafe: a false answer from Run reads as not themed.
    return VzFaultGuard::Run(ask) ? bThemed : FALSE;
}

BOOL CVzUxTheme::IsThemeActive()
{
    return m_pfnIsThemeActive ? m_pfnIsThemeActive() : FALSE;
}

DWORD CVzUxTheme::GetThemeAppProperties()
{
    // Zero has no permission bit set, so a missing entry point makes IsControlsThemed answer
    // false.
    return m_pfnGetThemeAppProperties ? m_pfnGetThemeAppProperties() : 0;
}

bool CVzUxTheme::IsControlsThemed(bool bRequireComCtl6)
{
    if (!m_library.Get() || !IsThemeActive() || !(GetThemeAppProperties() & kAllowControls))
        return false;
    // The major version sits in the high word: 5.82 is stored as 0x00050052 and gives 5, which
    // fails, while 6.0 is 0x00060000 and gives 6, which passes. An unreported version is 0 and
    // fails too.
    return !bRequireComCtl6 || HIWORD(m_dwComCtlVersion) >= kComCtl6Major;
}

bool CVzUxTheme::DrawClassPart(HWND hWnd, LPCWSTR lpszClassList, HDC hDC, int nPart, int nState,
                               const RECT& rect)
{
    if (!OpenThemeForWindow(hWnd, lpszClassList))
        return false;
    // The rectangle also serves as the clip, which keeps the drawing inside the part's own area.
    const bool drawn = SUCCEEDED(DrawThemeBackground(hDC, nPart, nState, &rect, &rect));
    // Comes after the drawing, which uses the cached handle. A handle the caller had opened
    // earlier is gone after this too, so code that goes on drawing with the cache must open its
    // class again.
    CloseCurrentTheme(false);
    return drawn;
}

// Needs no open handle, since it asks about the desktop's style and not about a class. When the
// entry point is missing the three buffers are left as they were.
HRESULT CVzUxTheme::GetCurrentThemeName(LPWSTR lpszFileName, int nFileNameLength, LPWSTR lpszColor,
                                        int nColorLength, LPWSTR lpszSize, int nSizeLength)
{
    if (!m_pfnGetCurrentThemeName)
        return kNotDone;
    return m_pfnGetCurrentThemeName(lpszFileName, nFileNameLength, lpszColor, nColorLength, lpszSize,
                                    nSizeLength);
}

// ---- Drawing and queries on the cached handle ----
// With no handle open the call still goes to the library, which answers its own error for the null
// handle: only a missing entry point gives the not-done value.

HRESULT CVzUxTheme::DrawThemeBackground(HDC hDC, int nPart, int nState, const RECT* pRect, const RECT* pClip)
{
    if (!m_pfnDrawThemeBackground)
        return kNotDone;
    return m_pfnDrawThemeBackground(m_hCachedTheme, hDC, nPart, nState, pRect, pClip);
}

HRESULT CVzUxTheme::DrawThemeBackgroundOptRects(HWND hWnd, HDC hDC, int nPart, int nState, const RECT* pRect,
                                                const RECT* pClip)
{
    // A null pointer becomes an all-zero rectangle, so the library receives two valid pointers to
    // local copies.
    RECT rect = pRect ? *pRect : RECT{};
    RECT clip = pClip ? *pClip : RECT{};
    return DrawThemeBackground(hDC, nPart, nState, &rect, &clip);
}

// The two flag words are separate sets: dwFlags holds the DT_ formatting bits known from DrawText,
// dwFlags2 the library's own extra bits. They must not be merged or swapped.
HRESULT CVzUxTheme::DrawThemeText(HDC hDC, int nPart, int nState, LPCWSTR lpszText, int nLength,
                                  DWORD dwFlags, DWORD dwFlags2, const RECT* pRect)
{
    if (!m_pfnDrawThemeText)
        return kNotDone;
    return m_pfnDrawThemeText(m_hCachedTheme, hDC, nPart, nState, lpszText, nLength, dwFlags, dwFlags2, pRect);
}

// Windows has this entry point only from Vista on, so on older systems the answer is S_FALSE even
// where DrawThemeText works. pRect is writable because the library can return a measured rectangle
// through it.
HRESULT CVzUxTheme::DrawThemeTextExString(HDC hDC, int nPart, int nState, LPCWSTR lpszText, int nLength,
                                          DWORD dwFlags, LPRECT pRect, const DTTOPTS* pOptions)
{
    if (!m_pfnDrawThemeTextEx)
        return kNotDone;
    return m_pfnDrawThemeTextEx(m_hCachedTheme, hDC, nPart, nState, lpszText, nLength, dwFlags, pRect,
                                pOptions);
}

// On S_FALSE pColor is not written. That value passes the SUCCEEDED macro, so a caller without a
// default colour of its own should compare the result with S_OK.
HRESULT CVzUxTheme::GetThemeColor(int nPart, int nState, int nProperty, COLORREF* pColor)
{
    if (!m_pfnGetThemeColor)
        return kNotDone;
    return m_pfnGetThemeColor(m_hCachedTheme, nPart, nState, nProperty, pColor);
}

HRESULT CVzUxTheme::GetThemeMetric(HDC hDC, int nPart, int nState, int nProperty, int* pValue)
{
    // Here too pValue keeps its former content when the function is missing, so a caller can set
    // its default beforehand.
    if (!m_pfnGetThemeMetric)
        return kNotDone;
    return m_pfnGetThemeMetric(m_hCachedTheme, hDC, nPart, nState, nProperty, pValue);
}

HRESULT CVzUxTheme::GetThemePartSize(HDC hDC, int nPart, int nState, LPCRECT pRect, THEMESIZE eSize,
                                     SIZE* pSize)
{
    // eSize chooses which of the part's sizes is wanted, and the answer goes to pSize, which is
    // untouched on this early return.
    if (!m_pfnGetThemePartSize)
        return kNotDone;
    // The declared parameter is a non-const pointer although the rectangle is only read.
    return m_pfnGetThemePartSize(m_hCachedTheme, hDC, nPart, nState, const_cast<LPRECT>(pRect), eSize, pSize);
}

// Measures the text without drawing it. pBounding is only read and pExtent receives the result, so
// the caller's layout rectangle survives the call when the two are separate.
HRESULT CVzUxTheme::GetThemeTextExtent(HDC hDC, int nPart, int nState, LPCWSTR lpszText, int nLength,
                                       DWORD dwFlags, LPCRECT pBounding, LPRECT pExtent)
{
    if (!m_pfnGetThemeTextExtent)
        return kNotDone;
    return m_pfnGetThemeTextExtent(m_hCachedTheme, hDC, nPart, nState, lpszText, nLength, dwFlags, pBounding,
                                   pExtent);
}
