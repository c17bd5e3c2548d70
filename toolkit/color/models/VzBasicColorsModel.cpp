// Model 0, the basic colours: a honeycomb of six rings round white, hue by angle and lightness by ring,
// above a row of greys between a large white and a large black hexagon. Also the behaviour every cell
// model shares: a click picks the colour of the cell under it.
#include "toolkit/color/models/VzColorCellModels.h"

#include "toolkit/core/images/VzColorMath.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kRings = 6;
constexpr int kHoneycombCells = 1 + 3 * kRings * (kRings + 1);
constexpr int kGreySteps = 15;
constexpr int kGreyStep = 15;
constexpr int kCellCount = kHoneycombCells + kGreySteps + 2;
// Walking directions of a ring's six sides, starting right of the centre.
constexpr float kRingDirections[6][2] = {{-0.5f, 0.8660254f}, {-1, 0},   {-0.5f, -0.8660254f},
                                         {0.5f, -0.8660254f}, {1, 0},    {0.5f, 0.8660254f}};
constexpr double kPi = 3.14159265358979;
// How many cells are marked when they show the model's colour: white is both centre and grey-row end.
constexpr int kMarkedCells = 2;

} // namespace

int CVzColorCtrl::cell_based_data_t::stat_AngleDegrees(int dx, int dy)
{
    return int(std::atan2(double(dy), double(dx)) * 180 / kPi);
}

bool CVzColorCtrl::cell_based_data_t::PrepareCells(size_t nCount, bool bKeepCells)
{
    const bool bKeep = bKeepCells && m_cells.size() == nCount;
    if (m_cells.size() != nCount)
        m_cells.assign(nCount, cell_t());
    return bKeep;
}

void CVzColorCtrl::cell_based_data_t::Layout(CDC* pDC, CPalette* pPalette, int nWidth, int nHeight,
                                             bool bKeepCells)
{
    any_picker_data_t::Layout(pDC, pPalette, nWidth, nHeight, bKeepCells);
    LayoutCells(bKeepCells);
}

void CVzColorCtrl::cell_based_data_t::LayoutCells(bool bKeepCells)
{
    const bool bKeep = PrepareCells(kCellCount, bKeepCells);
    const int W = m_nWidth, H = m_nHeight;
    const int s = std::min(W / 16 + 2, (H - 10) / 16 + 2);
    const int cx = W / 2, cy = (H - 2 * s - 10) / 2;
    auto place = [&](int nIndex, int x, int y, int size, COLORREF colour) {
        m_cells[nIndex].SetHexagon(x, y, size);
        if (!bKeep)
            m_cells[nIndex].m_color = colour;
    };
    place(0, cx, cy, s, RGB(255, 255, 255));
    int nIndex = 1;
    for (int r = 1; r <= kRings; ++r) {
        int x = cx + r * s, y = cy;
        const float lightness = float((7 - r) / 7.0 + 0.1);
        for (const auto& direction : kRingDirections) {
            const int dx = int(direction[0] * float(s)), dy = int(direction[1] * float(s));
            for (int k = 0; k < r; ++k) {
                place(nIndex++, x, y, s,
                      HslToRgbDegrees(float(stat_AngleDegrees(x - cx, y - cy)), lightness, 1.0f));
                x += dx;
                y += dy;
            }
        }
    }
    const int y0 = H - s - 5;
    const int g = int(s / 2.3);
    int x = (W - s / 2 - 15 * s / 2 - 3 * s) / 2;
    place(nIndex++, x, y0, 2 * s, RGB(255, 255, 255));
    x += 2 * s;
    for (int k = 1; k <= kGreySteps; ++k) {
        const int grey = 255 - kGreyStep * k;
        place(nIndex++, x, (k % 2) != 0 ? y0 - g : y0 + g, s, RGB(grey, grey, grey));
        x += s / 2;
    }
    x += 3 * s / 2 - 1;
    place(nIndex, x, y0, 2 * s, RGB(0, 0, 0));
}

void CVzColorCtrl::cell_based_data_t::PaintCells(CDC* pDC, CPalette* pPalette) const
{
    for (const cell_t& cell : m_cells)
        cell.Paint(pDC, pPalette, false);
}

void CVzColorCtrl::cell_based_data_t::Paint(CDC* pDC, CPalette* pPalette)
{
    PaintCells(pDC, pPalette);
    int nMarked = 0;
    for (const cell_t& cell : m_cells) {
        if (cell.m_color == m_color) {
            cell.Paint(pDC, pPalette, true);
            if (++nMarked == kMarkedCells)
                break;
        }
    }
}

int CVzColorCtrl::cell_based_data_t::HitTestCells(POINT point) const
{
    for (size_t i = 0; i < m_cells.size(); ++i) {
        if (m_cells[i].HitTest(point))
            return int(i);
    }
    return -1;
}

void CVzColorCtrl::cell_based_data_t::OnMouseDown(UINT nFlags, int x, int y)
{
    m_nTrackingPart = kPartCells;
    OnMouseTrack(nFlags | MK_LBUTTON, x, y);
}

void CVzColorCtrl::cell_based_data_t::OnMouseTrack(UINT, int x, int y)
{
    if (m_nTrackingPart != kPartCells)
        return;
    const int nCell = HitTestCells({x, y});
    if (nCell >= 0)
        SetColor(m_cells[nCell].m_color);
}
