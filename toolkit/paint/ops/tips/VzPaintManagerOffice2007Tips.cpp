// Tips and screen tips of the Office 2007 and 2010 looks: a vertical gradient inside one frame skin,
// the window's corner pixels cut off, and the tip texts in the theme's colours. High contrast keeps
// the classic look.
#include "toolkit/bars/commandbars/VzCustomizeCmdScreenTip.h"
#include "toolkit/paint/themes/office2007/VzPaintManagerOffice2007_Impl.h"

namespace {

// Replaces the classic tip look with a gradient under a blended frame skin, and cuts single pixels
// from the window region's corners. In high contrast the methods hand over to the Office 2003
// versions, so background and text colours change together. The screen tip's background reuses the
// tip window's painter and depends on its return value.
constexpr int kGradientSteps = 255;

} // namespace

void CVzPaintManagerOffice2007_Impl::CutTipWindowCorners(HRGN hRgn, const RECT& rcWindow, bool bShadow,
                                                         int nShadowSize, CObject* pTipWnd, LPARAM lParam)
{
    // Without skinned tips, or without a region to cut, the inherited version decides.
    if (IsHighContrast() || !m_bTipSkinned || !hRgn) {
        CVzPaintManagerOffice2003::CutTipWindowCorners(hRgn, rcWindow, bShadow, nShadowSize, pTipWnd, lParam);
        return;
    }
    const int shadow = nShadowSize > 0 ? nShadowSize : 0;
    // The corners are those of the tip without its shadow, and a negative size counts as none. A
    // 104 by 54 window with a shadow of 4 leaves 100 by 50, so the last corner pixel is (99,49).
    const RECT r = {rcWindow.left, rcWindow.top, rcWindow.right - shadow, rcWindow.bottom - shadow};
    // The bottom-right corner stays where a shadow joins it.
    const bool bKeepBottomRight = nShadowSize > 0 || bShadow;
    const POINT corners[4] = {
        {r.left, r.top}, {r.right - 1, r.top}, {r.left, r.bottom - 1}, {r.right - 1, r.bottom - 1}};
    for (int i = 0; i < 4; ++i) {
        if (i == 3 && bKeepBottomRight)
            continue;
        // A region excludes its right and bottom edges, so adding 1 covers exactly one pixel.
        HRGN hCorner = ::CreateRectRgn(corners[i].x, corners[i].y, corners[i].x + 1, corners[i].y + 1);
        if (!hCorner)
            continue;
        ::CombineRgn(hRgn, hRgn, hCorner, RGN_DIFF);
        ::DeleteObject(hCorner);
    }
}

bool CVzPaintManagerOffice2007_Impl::PaintTipWindowBackground(CDC& dc, const RECT& rect, bool bFlag,
                                                              CObject* pTipWnd, LPARAM lParam)
{
    if (IsHighContrast())
        return CVzPaintManagerOffice2003::PaintTipWindowBackground(dc, rect, bFlag, pTipWnd, lParam);
    const RECT rcGradient = {rect.left + m_rcTipMargins.left, rect.top + m_rcTipMargins.top,
                             rect.right - m_rcTipMargins.right, rect.bottom - m_rcTipMargins.bottom};
    // The gradient goes down first, inside the margins; the skin is then blended over the full
    // rectangle and would be hidden in the reverse order.
    stat_PaintGradientRect(dc, rcGradient, m_arrTipColors[1], m_arrTipColors[0], true, kGradientSteps);
    m_bmpTipBackground.AlphaBlendNinePartsWhole(dc.m_hDC, rect, m_rcTipPadding, CVzBitmap::NinePartsStretch,
                                                true, true, 255);
    // Tells PaintScreenTipBackground that the classic background is not needed.
    return true;
}

COLORREF CVzPaintManagerOffice2007_Impl::GetTipWindowTextColor(CObject* pTipWnd, LPARAM lParam)
{
    if (IsHighContrast())
        return CVzPaintManagerOffice2003::GetTipWindowTextColor(pTipWnd, lParam);
    // Entries 0 and 1 of the same array are the gradient's colours.
    return m_arrTipColors[2];
}

COLORREF CVzPaintManagerOffice2007_Impl::GetScreenTipTextColor(bool bCaption, bool bMainPart,
                                                               const CVzCustomizeCmdScreenTip& data,
                                                               CObject* pWnd, LPARAM lParam)
{
    if (IsHighContrast())
        return CVzPaintManagerOffice2003::GetScreenTipTextColor(bCaption, bMainPart, data, pWnd, lParam);
    // Captions and texts of both parts share one colour.
    return m_clrRibbonButtonText;
}

void CVzPaintManagerOffice2007_Impl::PaintScreenTipBackground(CDC& dc, const RECT& rect,
                                                              const CVzCustomizeCmdScreenTip& data,
                                                              CObject* pWnd, LPARAM lParam)
{
    // The first test short-circuits, so high contrast goes straight to the classic background.
    // Otherwise that is painted just when the tip painter returns false.
    if (IsHighContrast() || !PaintTipWindowBackground(dc, rect, false, pWnd, lParam))
        CVzPaintManagerOffice2003::PaintScreenTipBackground(dc, rect, data, pWnd, lParam);
}
