// Glyph records: the toolkit's small symbols (arrows, crosses, chevrons, pins) as grids of colour
// indexes that the theme paints pixel by pixel with a colour table the caller supplies. The built-in
// glyphs are static members of CVzPaintManager, built once at start-up and read-only afterwards.
#pragma once

#include "toolkit/paint/VzPaintManager.h"

struct CVzPaintManager::GLYPHDATA
{
    // Answers true for a cell that stays out of a region built from the glyph.
    using CellFilter = bool (*)(const GLYPHDATA& glyph, int x, int y, UINT nValue, LPVOID pCookie);

    static constexpr BYTE kOwnsCells = 0x01;

    int m_nWidth = 0;
    int m_nHeight = 0;
    // The number of colour indexes the glyph uses, 0 (transparent) included.
    int m_nColorCount = 1;
    // Width x height cells, row by row from the top; 0 is transparent, v is colour table entry v.
    const UINT* m_pCells = nullptr;
    BYTE m_nFlags = 0;

    GLYPHDATA() = default;
    // Refers to a constant table of cells; never frees it.
    GLYPHDATA(int nWidth, int nHeight, int nColorCount, const UINT* pCells);
    // A copy turned by 0, 90 (clockwise), 180 or 270 degrees; it owns its cells.
    GLYPHDATA(const GLYPHDATA& source, int nAngle = 0);
    GLYPHDATA& operator=(const GLYPHDATA&) = delete;
    ~GLYPHDATA();

    UINT GetAt(int x, int y) const { return m_pCells[y * m_nWidth + x]; }
    CSize GetSize() const { return CSize(m_nWidth, m_nHeight); }
    bool IsEmpty() const { return m_pCells == nullptr || m_nWidth <= 0 || m_nHeight <= 0; }

    // Replaces the region's handle by the union of the 1 x 1 cells the filter answers false for; a glyph
    // without cells leaves the region without a handle. Answers the new handle, null when GDI fails.
    // (The bounds outputs of the original interface are left out: no caller ever asks for them.)
    HRGN BuildRegion(CRgn& region, CellFilter pfnFilter, LPVOID pCookie) const;
};
