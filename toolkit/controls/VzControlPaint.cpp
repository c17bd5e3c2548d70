/*
 * Supplies the font and the background that the themed controls paint with. A control finds its
 * own font with QueryWindowFont and hands it to CPaintFont, which lets the theme replace it and
 * otherwise holds a private copy until the painting is over. PaintBackground tries the control's
 * own colour, then the parent's background, then the theme's face colour.
 */
#include "toolkit/controls/VzControlPaint.h"

#include "toolkit/paint/VzPaintManager.h"

namespace VzControlPaint {

HFONT QueryWindowFont(const CWnd* pWnd)
{
    const HWND hWnd = pWnd ? pWnd->GetSafeHwnd() : nullptr;
    if (hWnd) {
        if (HFONT hFont = reinterpret_cast<HFONT>(::SendMessageW(hWnd, WM_GETFONT, 0, 0)))
            return hFont;
        if (const HWND hParent = ::GetParent(hWnd))
            if (HFONT hFont = reinterpret_cast<HFONT>(::SendMessageW(hParent, WM_GETFONT, 0, 0)))
                return hFont;
    }
    if (HFONT hFont = HFONT(::GetStockObject(DEFAULT_GUI_FONT)))
        return hFont;
    return HFONT(::GetStockObject(SYSTEM_FONT));
}

void PaintBackground(CVzPaintManager& theme, CDC& dc, CWnd* pWnd, const RECT& rect, COLORREF clrBackground)
{
    if (clrBackground != COLORREF(-1)) {
        dc.FillSolidRect(&rect, clrBackground);
        return;
    }
    if (pWnd && theme.QueryBackgroundTransparency(pWnd, 0)) {
        // The child areas are cut out of the clip region only for the theme's painting. Restoring
        // the DC before the result is tested lets the fallback fill below reach the whole
        // rectangle.
        const int saved = dc.SaveDC();
        CVzPaintManager::stat_ExcludeChildAreas(dc.m_hDC, pWnd->GetSafeHwnd(),
                                                CVzPaintManager::stat_FilterTransparentChildren);
        const bool painted = theme.PaintWindowBackground(true, dc, pWnd);
        dc.RestoreDC(saved);
        if (painted)
            return;
    }
    dc.FillSolidRect(&rect, theme.ColorByIndex(kFaceColorId));
}

HFONT CopyFont(HFONT hFont, bool bAtLeastBold)
{
    LOGFONTW lf = {};
    if (!hFont || !::GetObjectW(hFont, sizeof(lf), &lf))
        return nullptr;
    // A weight of 400 becomes 700, while a font of 900 keeps its weight.
    if (bAtLeastBold && lf.lfWeight < FW_BOLD)
        lf.lfWeight = FW_BOLD;
    return ::CreateFontIndirectW(&lf);
}

HFONT CopyFontWithWeight(HFONT hFont, LONG nWeight)
{
    LOGFONTW lf = {};
    if (!hFont || !::GetObjectW(hFont, sizeof(lf), &lf))
        return nullptr;
    lf.lfWeight = nWeight;
    return ::CreateFontIndirectW(&lf);
}

CPaintFont::CPaintFont(CVzPaintManager& theme, CObject* pSource, HFONT hControlFont, bool bAtLeastBold)
    : m_hFont(hControlFont)
{
    // The theme may put its own font into m_hFont; that one is not marked as owned, so the
    // destructor leaves it alone.
    if (theme.QueryControlFont(m_hFont, pSource))
        return;
    m_hFont = CopyFont(hControlFont, bAtLeastBold);
    m_bOwned = true;
}

CPaintFont::~CPaintFont()
{
    if (m_bOwned && m_hFont)
        ::DeleteObject(m_hFont);
}

} // namespace VzControlPaint
