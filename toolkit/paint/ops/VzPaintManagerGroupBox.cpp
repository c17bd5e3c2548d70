// Control text colours and group boxes: the colour a label or button asks the theme first, and the
// etched (or visual-style) group-box frame and caption.
#include "toolkit/paint/VzPaintManagerAutoPtr.h"

#include <vsstyle.h>

namespace {

constexpr int kIdGroupFrame = 1032, kIdTextDisabled = 1017;
constexpr int kRoundFrameCorner = 10;

bool SourceEnabled(CObject* pSource)
{
    const HWND hWnd = CVzPaintManager::WindowOfSource(pSource);
    return !hWnd || ::IsWindowEnabled(hWnd);
}

} // namespace

COLORREF CVzPaintManager::GetControlTextColor(CDC& dc, bool bEnabled, bool bFocused, bool bHover, bool bPressed,
                                              CObject* pSource, LPARAM lParam)
{
    return COLORREF(-1);
}

bool CVzPaintManager::PaintGroupBoxFrame(CDC& dc, const RECT& rect, COLORREF color, CObject* pSource,
                                         LPARAM lParam)
{
    if (AreControlsStyled()) {
        if (color != COLORREF(-1)) {
            HPEN pen = ::CreatePen(PS_SOLID, 1, color);
            if (pen) {
                HGDIOBJ oldPen = ::SelectObject(dc.m_hDC, pen);
                HGDIOBJ oldBrush = ::SelectObject(dc.m_hDC, ::GetStockObject(NULL_BRUSH));
                ::RoundRect(dc.m_hDC, rect.left, rect.top, rect.right, rect.bottom, kRoundFrameCorner,
                            kRoundFrameCorner);
                ::SelectObject(dc.m_hDC, oldBrush);
                ::SelectObject(dc.m_hDC, oldPen);
                ::DeleteObject(pen);
            }
            return true;
        }
        if (g_PaintManagerHolder.m_uxTheme.DrawClassPart(WindowOfSource(pSource), L"BUTTON", dc.m_hDC, BP_GROUPBOX,
                                                         SourceEnabled(pSource) ? GBS_NORMAL : GBS_DISABLED, rect))
            return true;
    }
    // Etched: the frame colour outside, the window colour one pixel in, each on opposite sides.
    if (color == COLORREF(-1))
        color = ColorByIndex(kIdGroupFrame);
    const COLORREF window = ColorByIndex(COLOR_WINDOW);
    RECT edge = rect;
    dc.Draw3dRect(&edge, color, window);
    ::InflateRect(&edge, -1, -1);
    dc.Draw3dRect(&edge, window, color);
    return true;
}

bool CVzPaintManager::PaintGroupBoxText(CDC& dc, LPCWSTR lpszText, COLORREF color, HFONT hFont, UINT nFormat,
                                        bool bEnabled, const RECT& rect, CObject* pSource, LPARAM lParam)
{
    HGDIOBJ oldFont = hFont ? ::SelectObject(dc.m_hDC, hFont) : nullptr;
    const int oldMode = dc.SetBkMode(TRANSPARENT);
    if (color == COLORREF(-1))
        color = GetControlTextColor(dc, bEnabled, false, false, false, pSource, lParam);
    bool drawn = false;
    if (color == COLORREF(-1) && AreControlsStyled()) {
        CVzUxTheme& uxTheme = g_PaintManagerHolder.m_uxTheme;
        if (uxTheme.OpenThemeForWindow(WindowOfSource(pSource), L"BUTTON")) {
            drawn = SUCCEEDED(uxTheme.DrawThemeText(dc.m_hDC, BP_GROUPBOX, bEnabled ? GBS_NORMAL : GBS_DISABLED,
                                                    lpszText, -1, nFormat, 0, &rect));
            uxTheme.CloseCurrentTheme(false);
        }
    }
    // Without the visual-style class the caption is drawn plainly rather than lost.
    if (!drawn) {
        if (color == COLORREF(-1))
            color = ColorByIndex(bEnabled ? COLOR_BTNTEXT : kIdTextDisabled);
        const COLORREF oldColor = dc.SetTextColor(color);
        RECT area = rect;
        ::DrawTextW(dc.m_hDC, lpszText ? lpszText : L"", -1, &area, nFormat);
        dc.SetTextColor(oldColor);
    }
    dc.SetBkMode(oldMode);
    if (oldFont)
        ::SelectObject(dc.m_hDC, oldFont);
    return true;
}
