// Static pixel glyphs: the check mark and the square and round dots that menus and command icons draw,
// each with a one-pixel shade in the device's nearest inverse colour, and the glyph region cell filter.
#include "toolkit/paint/VzPaintManager.h"

namespace {

constexpr int kDotSize = 6;

COLORREF NearestInverse(const CDC& dc, COLORREF color)
{
    return dc.GetNearestColor(RGB(255 - GetRValue(color), 255 - GetGValue(color), 255 - GetBValue(color)));
}

// Fills a kDotSize square at (x, y) with a pen and brush of the colour through the shape function.
template <class Shape> void PaintDotShape(CDC& dc, int x, int y, COLORREF color, Shape shape)
{
    HPEN pen = ::CreatePen(PS_SOLID, 1, color);
    HBRUSH brush = ::CreateSolidBrush(color);
    if (pen && brush) {
        HGDIOBJ oldPen = ::SelectObject(dc.m_hDC, pen);
        HGDIOBJ oldBrush = ::SelectObject(dc.m_hDC, brush);
        shape(dc.m_hDC, x, y, x + kDotSize, y + kDotSize);
        ::SelectObject(dc.m_hDC, oldBrush);
        ::SelectObject(dc.m_hDC, oldPen);
    }
    if (brush)
        ::DeleteObject(brush);
    if (pen)
        ::DeleteObject(pen);
}

template <class Shape> void PaintShadedDot(CDC& dc, int x, int y, COLORREF color, Shape shape)
{
    PaintDotShape(dc, x + 1, y + 1, NearestInverse(dc, color), shape);
    PaintDotShape(dc, x, y, color, shape);
}

} // namespace

void CVzPaintManager::stat_PaintCheckMark(CDC& dc, int x, int y, COLORREF color)
{
    const COLORREF shade = NearestInverse(dc, color);
    // The short stroke goes down-right, the long one up-right; each is two pixels thick over its shade.
    for (int i = 0; i < 3; ++i) {
        ::SetPixel(dc.m_hDC, x + i, y + i + 2, color);
        ::SetPixel(dc.m_hDC, x + i, y + i + 3, color);
        ::SetPixel(dc.m_hDC, x + i, y + i + 4, shade);
    }
    for (int i = 0; i < 4; ++i) {
        ::SetPixel(dc.m_hDC, x + i + 3, y - i + 3, color);
        ::SetPixel(dc.m_hDC, x + i + 3, y - i + 4, color);
        ::SetPixel(dc.m_hDC, x + i + 3, y - i + 5, shade);
    }
}

void CVzPaintManager::stat_PaintDotSquare(CDC& dc, int x, int y, COLORREF color)
{
    PaintShadedDot(dc, x, y, color, ::Rectangle);
}

void CVzPaintManager::stat_PaintDotRound(CDC& dc, int x, int y, COLORREF color)
{
    PaintShadedDot(dc, x, y, color, ::Ellipse);
}

bool CVzPaintManager::stat_IsGlyphCellTransparent(const GLYPHDATA& glyph, int x, int y, UINT nValue,
                                                  LPVOID pCookie)
{
    return nValue == 0;
}
