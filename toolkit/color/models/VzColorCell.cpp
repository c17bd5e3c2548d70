// One cell of a cell model: a hexagon or a rectangle of one colour, framed when selected.
#include "toolkit/color/models/VzColorCellModels.h"

#include <cmath>

namespace {

// Corner offsets of the enlarged hexagon drawn around a selected cell, in corner order.
constexpr POINT kSelectionGrowth[CVzColorCtrl::cell_t::kCorners] = {{-2, -1}, {0, -2}, {2, -1},
                                                                    {2, 1},   {0, 2},  {-2, 1}};
// Times the width s, this is half the side length of a regular hexagon whose opposite upright
// sides are s apart.
constexpr float kHalfTanThirty = 0.57735026f * 0.5f;

int Round(float value)
{
    return int(std::lround(value));
}

// Fills the whole grown rectangle rather than an outline, so larger rectangles must be drawn
// before smaller ones and the cell's own colour last.
void FrameRect(CDC* pDC, const RECT& rect, int nGrow, COLORREF colour)
{
    CRect rc(rect);
    rc.InflateRect(nGrow, nGrow);
    pDC->FillSolidRect(rc, colour);
}

} // namespace

// Corners run clockwise on screen from the upper left, the order kSelectionGrowth expects. For s =
// 12 round (0, 0), h is about 3.46 and the corners are (-6, -3), (0, -6), (6, -3), (6, 4), (0, 7)
// and (-6, 4).
void CVzColorCtrl::cell_t::SetHexagon(int x, int y, int s)
{
    const float h = float(s) * kHalfTanThirty;
    const int q = s / 2;
    const float fx = float(x), fy = float(y);
    m_points[0] = {Round(fx - q), Round(fy - h)};
    m_points[1] = {Round(fx), Round(fy - q)};
    m_points[2] = {Round(fx + q), Round(fy - h)};
    m_points[3] = {Round(fx + q), Round(fy + h) + 1};
    m_points[4] = {Round(fx), Round(fy + q) + 1};
    m_points[5] = {Round(fx - q), Round(fy + h) + 1};
    m_bHexagon = true;
}

void CVzColorCtrl::cell_t::SetRect(const RECT& rect)
{
    m_rect = rect;
    m_bHexagon = false;
}

bool CVzColorCtrl::cell_t::HitTest(POINT point) const
{
    if (!m_bHexagon)
        return ::PtInRect(&m_rect, point) != FALSE;
    // The region exists only for this test; if it can't be created, the point counts as outside.
    HRGN hRegion = ::CreatePolygonRgn(m_points, kCorners, ALTERNATE);
    if (hRegion == nullptr)
        return false;
    const bool bInside = ::PtInRegion(hRegion, point.x, point.y) != FALSE;
    ::DeleteObject(hRegion);
    return bInside;
}

void CVzColorCtrl::cell_t::Paint(CDC* pDC, CPalette* pPalette, bool bSelected) const
{
    if (!m_bHexagon) {
        if (bSelected) {
            // Each smaller fill leaves one pixel of the previous one showing: black, white, black.
            // The frame reaches 3 pixels beyond the cell and covers its neighbours' edges.
            FrameRect(pDC, m_rect, 3, RGB(0, 0, 0));
            FrameRect(pDC, m_rect, 2, RGB(255, 255, 255));
            FrameRect(pDC, m_rect, 1, RGB(0, 0, 0));
        }
        if (pPalette != nullptr) {
            CBrush brush(m_color);
            pDC->FillRect(&m_rect, &brush);
        } else {
            pDC->FillSolidRect(&m_rect, m_color);
        }
        return;
    }
    // Restoring the DC deselects the pen and brush before their destructors delete them, so every
    // way out below this line has to restore.
    const int nSaved = pDC->SaveDC();
    pDC->SetBkMode(TRANSPARENT);
    CBrush brush(m_color);
    // A pen in the cell's own colour makes the outline part of the fill.
    CPen pen(PS_SOLID, 0, m_color);
    pDC->SelectObject(&pen);
    pDC->SelectObject(&brush);
    if (!bSelected) {
        pDC->Polygon(m_points, kCorners);
        pDC->RestoreDC(nSaved);
        return;
    }
    POINT enlarged[kCorners];
    // Pushes each corner outwards by up to two pixels to make room for the selection frame.
    for (int i = 0; i < kCorners; ++i)
        enlarged[i] = {m_points[i].x + kSelectionGrowth[i].x, m_points[i].y + kSelectionGrowth[i].y};
    pDC->SelectStockObject(WHITE_BRUSH);
    pDC->Polygon(enlarged, kCorners);
    pDC->SelectObject(&brush);
    pDC->Polygon(m_points, kCorners);
    HRGN hEnlarged = ::CreatePolygonRgn(enlarged, kCorners, ALTERNATE);
    HRGN hOwn = ::CreatePolygonRgn(m_points, kCorners, ALTERNATE);
    // The order matters: the wide white band comes first, then thin black lines on its outer edge
    // and round the cell itself.
    if (hEnlarged != nullptr && hOwn != nullptr) {
        const HDC hDC = pDC->GetSafeHdc();
        ::FrameRgn(hDC, hEnlarged, HBRUSH(::GetStockObject(WHITE_BRUSH)), 3, 3);
        ::FrameRgn(hDC, hEnlarged, HBRUSH(::GetStockObject(BLACK_BRUSH)), 1, 1);
        ::FrameRgn(hDC, hOwn, HBRUSH(::GetStockObject(BLACK_BRUSH)), 1, 1);
    }
    // Either region may have failed on its own, so each is checked before it is deleted.
    if (hEnlarged != nullptr)
        ::DeleteObject(hEnlarged);
    if (hOwn != nullptr)
        ::DeleteObject(hOwn);
    pDC->RestoreDC(nSaved);
}
