// Control text colours and fonts and group boxes: the colour and font a label or button asks the theme
// first (light text on the dark skinned looks; no theme has a font of its own), and the etched,
// visual-style or rounded group-box frame and caption.
#include "toolkit/bars/tabs/VzTabWnd.h"
#include "toolkit/controls/buttons/VzButton.h"
#include "toolkit/controls/statics/VzGroupBox.h"
#include "toolkit/paint/VzPaintManagerAutoPtr.h"
#include "toolkit/paint/themes/office2007/VzPaintManagerOffice2007_R2.h"
#include "toolkit/paint/themes/office2010/VzPaintManagerOffice2010.h"

#include <vsstyle.h>

namespace {

constexpr int kIdGroupFrame = 1032, kIdTextDisabled = 1017;
constexpr int kRoundFrameCorner = 10;
// The dark looks' label text: grey when disabled, else white (Office 2010's black a softer white).
constexpr COLORREF kDarkThemeTextDisabled = RGB(141, 141, 141), kObsidianText = RGB(255, 255, 255),
                   kOffice2010BlackText = RGB(220, 220, 220);

bool SourceEnabled(CObject* pSource)
{
    const HWND hWnd = CVzPaintManager::WindowOfSource(pSource);
    return !hWnd || ::IsWindowEnabled(hWnd);
}

// The frame of a group box with its own colour: a rounded outline, nothing filled.
void PaintRoundFrame(CDC& dc, const RECT& rect, COLORREF color)
{
    HPEN pen = ::CreatePen(PS_SOLID, 1, color);
    if (!pen)
        return;
    HGDIOBJ oldPen = ::SelectObject(dc.m_hDC, pen);
    HGDIOBJ oldBrush = ::SelectObject(dc.m_hDC, ::GetStockObject(NULL_BRUSH));
    ::RoundRect(dc.m_hDC, rect.left, rect.top, rect.right, rect.bottom, kRoundFrameCorner, kRoundFrameCorner);
    ::SelectObject(dc.m_hDC, oldBrush);
    ::SelectObject(dc.m_hDC, oldPen);
    ::DeleteObject(pen);
}

// Light text for the dark looks: a button's or group box's own colours first, then grey or the look's
// white; -1 (the caller's default) in high contrast and without a source.
COLORREF DarkThemeTextColor(const CVzPaintManager& theme, bool bEnabled, bool bHover, bool bPressed,
                            CObject* pSource, COLORREF clrLight)
{
    if (theme.IsHighContrast() || !pSource)
        return COLORREF(-1);
    COLORREF color = COLORREF(-1);
    if (const CVzButton* pButton = DYNAMIC_DOWNCAST(CVzButton, pSource)) {
        if (!bEnabled) {
            color = pButton->GetTextColorDisabled();
            return color != COLORREF(-1) ? color : kDarkThemeTextDisabled;
        }
        // A pressed button without a pressed colour does not try the hover one.
        if (bPressed)
            color = pButton->GetTextColorPressed();
        else if (bHover)
            color = pButton->GetTextColorHover();
        if (color == COLORREF(-1))
            color = pButton->GetTextColorNormal();
    } else if (const CVzGroupBox* pGroup = DYNAMIC_DOWNCAST(CVzGroupBox, pSource)) {
        color = pGroup->GetTextColor(bEnabled);
    } else if (pSource->IsKindOf(RUNTIME_CLASS(CVzTabWnd))) {
        return bEnabled ? COLORREF(-1) : kDarkThemeTextDisabled;
    }
    if (color != COLORREF(-1))
        return color;
    return bEnabled ? clrLight : kDarkThemeTextDisabled;
}

} // namespace

COLORREF CVzPaintManager::GetControlTextColor(CDC& dc, bool bEnabled, bool bFocused, bool bHover, bool bPressed,
                                              CObject* pSource, LPARAM lParam)
{
    return COLORREF(-1);
}

bool CVzPaintManager::QueryControlFont(HFONT&, CObject*, LPARAM)
{
    return false;
}

COLORREF CVzPaintManager::GetCustomTextColor(CDC& dc, int, bool bEnabled, bool bFocused, bool bHover, CWnd* pWnd,
                                             LPARAM lParam)
{
    return GetControlTextColor(dc, bEnabled, bFocused, bHover, false, pWnd, lParam);
}

bool CVzPaintManager::PaintGroupBoxFrame(CDC& dc, const RECT& rect, COLORREF color, CObject* pSource,
                                         LPARAM lParam)
{
    if (AreControlsStyled()) {
        if (color != COLORREF(-1)) {
            PaintRoundFrame(dc, rect, color);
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

// ---- Skinned looks ----

bool CVzPaintManagerOffice2007_Impl::PaintGroupBoxFrame(CDC& dc, const RECT& rect, COLORREF color, CObject* pSource,
                                                        LPARAM lParam)
{
    if (IsHighContrast())
        return CVzPaintManagerOffice2003::PaintGroupBoxFrame(dc, rect, color, pSource, lParam);
    PaintRoundFrame(dc, rect, color != COLORREF(-1) ? color : ColorByIndex(kIdGroupFrame));
    return true;
}

COLORREF CVzPaintManagerOffice2007_R2_Obsidian::GetControlTextColor(CDC& dc, bool bEnabled, bool bFocused, bool bHover,
                                                                    bool bPressed, CObject* pSource, LPARAM lParam)
{
    return DarkThemeTextColor(*this, bEnabled, bHover, bPressed, pSource, kObsidianText);
}

COLORREF CVzPaintManagerOffice2010_R2_Black::GetControlTextColor(CDC& dc, bool bEnabled, bool bFocused, bool bHover,
                                                                 bool bPressed, CObject* pSource, LPARAM lParam)
{
    return DarkThemeTextColor(*this, bEnabled, bHover, bPressed, pSource, kOffice2010BlackText);
}
