// CVzColorPaletteWnd's painting, into the scroll window's buffer (viewport already moved by the
// scroll position): the background, the header with its swatches, then the visible cells.
#include "toolkit/color/VzColorPaletteWnd.h"

#include "toolkit/core/images/VzColorMath.h"
#include "toolkit/paint/VzPaintManager.h"

namespace {

// Paints the palette in layers: background, header, swatches, cells. Positions come from the same
// layout methods that HitTest uses, so what is drawn and what is hit stay together. Swatches and
// cells go through PaintCell with a shared border colour. Theme colours are used when there is a
// paint manager and system colours otherwise.
constexpr int kColorWindow = 1000;
constexpr int kColorBorder = 16;
// The half-tone of the header: half-way between these two theme colours.
constexpr int kColorHalftoneFirst = 15, kColorHalftoneSecond = 20;
constexpr int kHalfWeight = 128;

} // namespace

// The frame is drawn inside the rectangle, over the fill. The index is unused here; callers pass a
// colour index or a swatch's hit code.
void CVzColorPaletteWnd::PaintCell(CDC& dc, int, const RECT& rect, COLORREF colour, COLORREF clrBorder)
{
    dc.FillSolidRect(&rect, colour);
    CBrush border(clrBorder);
    dc.FrameRect(&rect, &border);
}

void CVzColorPaletteWnd::PaintContent(CDC& dc)
{
    CVzPaintManager* pTheme = GetBridgePaintManager();
    CRect rcClip;
    dc.GetClipBox(&rcClip);
    bool bBackgroundPainted = false;
    if (pTheme != nullptr && pTheme->QueryBackgroundTransparency(this, 0)) {
        // The themed background is painted from the unscrolled origin. Restoring the DC brings
        // back the scrolled origin, which the header and cells rely on.
        const int nSaved = dc.SaveDC();
        CVzPaintManager::stat_ExcludeChildAreas(dc.GetSafeHdc(), m_hWnd);
        dc.SetViewportOrg(0, 0);
        bBackgroundPainted = pTheme->PaintWindowBackground(true, dc, this);
        dc.RestoreDC(nSaved);
    }
    // The clip box was read in scrolled coordinates, so this fill covers the exposed area at any
    // scroll position.
    if (!bBackgroundPainted)
        dc.FillSolidRect(rcClip, pTheme != nullptr ? pTheme->ColorByIndex(kColorWindow, this)
                                                   : ::GetSysColor(COLOR_WINDOW));
    int nFirst = 0, nLast = 0;
    bool bHeaderVisible = false;
    if (!CalcVisibleRows(nFirst, nLast, bHeaderVisible))
        return;
    auto color = [pTheme](int nIndex, int nSystem) {
        return pTheme != nullptr ? pTheme->ColorByIndex(nIndex) : ::GetSysColor(nSystem);
    };
    const COLORREF clrBorder = color(kColorBorder, COLOR_3DSHADOW);
    if (bHeaderVisible) {
        CRect rcHeader, rcForeground, rcBackground;
        CalcHeaderRects(rcHeader, rcForeground, rcBackground);
        dc.FillSolidRect(rcHeader, BlendRgbByAlpha(color(kColorHalftoneFirst, COLOR_3DFACE),
                                                   color(kColorHalftoneSecond, COLOR_3DHILIGHT), kHalfWeight));
        CBrush border(clrBorder);
        dc.FrameRect(rcHeader, &border);
        // Background first: the foreground swatch has to cover the corner they share, matching the
        // order of the tests in HitTest.
        if ((m_dwPaletteStyle & kStyleBackgroundSwatch) != 0)
            PaintCell(dc, kHitBackground, rcBackground, m_clrBackground, clrBorder);
        PaintCell(dc, kHitForeground, rcForeground, m_clrForeground, clrBorder);
    }
    ForEachCellOfRows(nFirst, nLast, [&](int nIndex, CRect rect) {
        PaintCell(dc, nIndex, rect, m_colors[nIndex], clrBorder);
        return true;
    });
}
