// A visual style for controls that opens any class for any window, answers every part size with one size,
// fills each part it draws in one colour and records the calls, so that a test sees which parts and
// states a theme asked for and for which window. Needs the visual-style library; put back when it goes.
#pragma once

#include "toolkit/paint/VzPaintManagerAutoPtr.h"

#include <tuple>
#include <vector>

class RecordingVisualStyle
{
    static auto Functions()
    {
        CVzUxTheme& ux = g_PaintManagerHolder.m_uxTheme;
        return std::tie(ux.m_pfnIsThemeActive, ux.m_pfnGetThemeAppProperties, ux.m_pfnOpenThemeData,
                        ux.m_pfnCloseThemeData, ux.m_pfnDrawThemeBackground, ux.m_pfnGetThemePartSize);
    }

public:
    static constexpr COLORREF kStyled = RGB(200, 190, 180);
    static constexpr SIZE kPartSize = {30, 30};

    struct Part
    {
        int nPart, nState;
        RECT rect;
    };

    RecordingVisualStyle() : m_saved(Functions())
    {
        s_pCurrent = this;
        g_PaintManagerHolder.m_uxTheme.CloseCurrentTheme(false);
        Functions() = std::make_tuple(Yes, AllowControls, Open, Close, Draw, PartSize);
    }
    RecordingVisualStyle(const RecordingVisualStyle&) = delete;
    RecordingVisualStyle& operator=(const RecordingVisualStyle&) = delete;
    ~RecordingVisualStyle()
    {
        g_PaintManagerHolder.m_uxTheme.CloseCurrentTheme(false);
        Functions() = m_saved;
        s_pCurrent = nullptr;
    }

    static bool Available() { return g_PaintManagerHolder.m_uxTheme.GetModule() != nullptr; }

    std::vector<Part> m_parts;
    int m_nOpened = 0, m_nSized = 0;

private:
    static BOOL WINAPI Yes() { return TRUE; }
    static DWORD WINAPI AllowControls() { return STAP_ALLOW_CONTROLS; }
    static HTHEME WINAPI Open(HWND, LPCWSTR)
    {
        ++s_pCurrent->m_nOpened;
        return reinterpret_cast<HTHEME>(INT_PTR(1));
    }
    static HRESULT WINAPI Close(HTHEME) { return S_OK; }
    static HRESULT WINAPI Draw(HTHEME, HDC hDC, int nPart, int nState, const RECT* pRect, const RECT*)
    {
        s_pCurrent->m_parts.push_back({nPart, nState, *pRect});
        ::SetBkColor(hDC, kStyled);
        ::ExtTextOutW(hDC, 0, 0, ETO_OPAQUE, pRect, nullptr, 0, nullptr);
        return S_OK;
    }
    static HRESULT WINAPI PartSize(HTHEME, HDC, int, int, LPRECT, THEMESIZE, SIZE* pSize)
    {
        ++s_pCurrent->m_nSized;
        *pSize = kPartSize;
        return S_OK;
    }

    static inline RecordingVisualStyle* s_pCurrent = nullptr;
    std::tuple<decltype(CVzUxTheme::m_pfnIsThemeActive), decltype(CVzUxTheme::m_pfnGetThemeAppProperties),
               decltype(CVzUxTheme::m_pfnOpenThemeData), decltype(CVzUxTheme::m_pfnCloseThemeData),
               decltype(CVzUxTheme::m_pfnDrawThemeBackground), decltype(CVzUxTheme::m_pfnGetThemePartSize)>
        m_saved;
};
