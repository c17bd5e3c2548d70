// The glyph record: construction over constant cells, turned copies and regions.
#include "toolkit/paint/VzPaintManagerGlyph.h"

// Builds glyph records in two ways, as a view on a constant cell table or as a turned copy with
// cells of its own, and turns a glyph's shape into a GDI region. The kOwnsCells flag carries the
// difference to the destructor, so a view never frees the table it refers to. The region code
// reads the cells through GetAt and lets a callback decide which of them stay out.
CVzPaintManager::GLYPHDATA::GLYPHDATA(int nWidth, int nHeight, int nColorCount, const UINT* pCells)
    : m_nWidth(nWidth), m_nHeight(nHeight), m_nColorCount(nColorCount), m_pCells(pCells)
{
}

CVzPaintManager::GLYPHDATA::GLYPHDATA(const GLYPHDATA& source, int nAngle)
    : m_nWidth(source.m_nWidth), m_nHeight(source.m_nHeight), m_nColorCount(source.m_nColorCount)
{
    if (source.m_pCells == nullptr)
        return;
    const int width = source.m_nWidth, height = source.m_nHeight;
    UINT* cells = new UINT[size_t(width) * size_t(height)];
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const UINT value = source.GetAt(x, y);
            switch (nAngle) {
            case 90: // clockwise: the left column becomes the top row
                // The copy's rows are height cells long. In a 5 x 3 source, cell (1, 2) goes to 1
                // * 3 + (3 - 1 - 2) = 3, which is column 0 of row 1.
                cells[x * height + (height - 1 - y)] = value;
                break;
            case 180:
                cells[(height - 1 - y) * width + (width - 1 - x)] = value;
                break;
            case 270: // counter-clockwise: the top row becomes the left column
                cells[(width - 1 - x) * height + y] = value;
                break;
            default:
                cells[y * width + x] = value;
                break;
            }
        }
    if (nAngle == 90 || nAngle == 270) {
        m_nWidth = height;
        m_nHeight = width;
    }
    m_pCells = cells;
    m_nFlags |= kOwnsCells;
}

CVzPaintManager::GLYPHDATA::~GLYPHDATA()
{
    if (m_nFlags & kOwnsCells)
        delete[] m_pCells;
}

HRGN CVzPaintManager::GLYPHDATA::BuildRegion(CRgn& region, CellFilter pfnFilter, LPVOID pCookie) const
{
    region.DeleteObject();
    if (IsEmpty())
        return nullptr;
    // CombineRgn needs a destination that already exists, so the union starts from an empty
    // region. If the filter rejects every cell, that empty region is the result, not null.
    if (!region.CreateRectRgn(0, 0, 0, 0))
        return nullptr;
    for (int x = 0; x < m_nWidth; ++x)
        for (int y = 0; y < m_nHeight; ++y) {
            if (pfnFilter(*this, x, y, GetAt(x, y), pCookie))
                continue;
            // GDI leaves out the right and bottom edges, so this covers exactly one pixel.
            HRGN cell = ::CreateRectRgn(x, y, x + 1, y + 1);
            const int combined = cell ? ::CombineRgn(region, region, cell, RGN_OR) : ERROR;
            if (cell)
                ::DeleteObject(cell);
            if (combined == ERROR) {
                // Half a shape would cut a window wrongly; no region leaves the window as it is.
                region.DeleteObject();
                return nullptr;
            }
        }
    return static_cast<HRGN>(region.GetSafeHandle());
}
