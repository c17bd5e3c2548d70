// The theme operations that paint a glyph record cell by cell with the caller's colour table.
#include "toolkit/paint/VzPaintManagerGlyph.h"

#include <utility>

// Paints a glyph by setting one pixel for each non-zero cell, either from a given corner or
// centred in a rectangle. The centred form only works out the corner and leaves the drawing to
// PaintGlyph. Cells of 0 keep the background, so entry 0 of the colour table is never read, but
// each other value in the cells needs an entry.
void CVzPaintManager::PaintGlyph(CDC& dc, int x, int y, const GLYPHDATA& glyph, const COLORREF* pColors)
{
    if (glyph.IsEmpty())
        return;
    const RECT area = {x, y, x + glyph.m_nWidth, y + glyph.m_nHeight};
    if (!dc.RectVisible(&area))
        return;
    for (int row = 0; row < glyph.m_nHeight; ++row)
        for (int column = 0; column < glyph.m_nWidth; ++column)
            if (const UINT value = glyph.GetAt(column, row))
                ::SetPixel(dc.m_hDC, x + column, y + row, pColors[value]);
}

void CVzPaintManager::PaintGlyphCentered(CDC& dc, const RECT& rect, const GLYPHDATA& glyph,
                                         const COLORREF* pColors)
{
    RECT area = rect;
    if (area.left > area.right)
        std::swap(area.left, area.right);
    if (area.top > area.bottom)
        std::swap(area.top, area.bottom);
    const int width = area.right - area.left, height = area.bottom - area.top;
    // A glyph that does not fit is left out whole, not clipped.
    if (width <= 0 || height <= 0 || width < glyph.m_nWidth || height < glyph.m_nHeight)
        return;
    // A 5 x 3 glyph in a 16 x 16 rectangle starts 5 right and 6 down; an odd spare pixel falls to
    // the right or bottom.
    PaintGlyph(dc, area.left + (width - glyph.m_nWidth) / 2, area.top + (height - glyph.m_nHeight) / 2, glyph,
               pColors);
}
