// The strip models: the grey scale (model 6), the comparison swatch (15) and the RGB and CMY strips
// (5, 8). Their cells are rectangles; the rows of a strip overlap when it has under 2 pixels a level.
#include "toolkit/color/models/VzColorCellModels.h"

#include "toolkit/core/images/VzColorMath.h"

#include <algorithm>

namespace {

constexpr int kLevels = CVzColorCtrl::grayscale_mixer_data_t::kLevels;
constexpr int kStripMargin = 10;
constexpr int kColumnGap = 20;

// Row i of a strip in an area W x H: the middle column's rectangle.
RECT StripRow(int W, int H, int i)
{
    const int w = W / 3 - kColumnGap;
    const int t = i * (H - 2 * kStripMargin) / kLevels;
    const int left = W / 2 - w / 2;
    return {left, t + kStripMargin, left + w, t + std::max((H - 2 * kStripMargin) / kLevels, 2) + kStripMargin};
}

// The channel (0 red or cyan, 1 green or magenta, 2 blue or yellow) of a colour.
int Channel(COLORREF colour, int nChannel)
{
    return (colour >> (8 * nChannel)) & 0xFF;
}

COLORREF WithChannel(COLORREF colour, int nChannel, int nValue)
{
    const int shift = 8 * nChannel;
    return (colour & ~(COLORREF(0xFF) << shift)) | (COLORREF(nValue) << shift);
}

} // namespace

// ---- Grey scale ----

void CVzColorCtrl::grayscale_mixer_data_t::LayoutCells(bool bKeepCells)
{
    const bool bKeep = PrepareCells(kLevels, bKeepCells);
    for (int i = 0; i < kLevels; ++i) {
        m_cells[i].SetRect(StripRow(m_nWidth, m_nHeight, i));
        if (!bKeep)
            m_cells[i].m_color = RGB(i, i, i);
    }
}

void CVzColorCtrl::grayscale_mixer_data_t::Paint(CDC* pDC, CPalette* pPalette)
{
    PaintCells(pDC, pPalette);
    const int r = GetRValue(m_color);
    if (r == GetGValue(m_color) && r == GetBValue(m_color) && size_t(r) < m_cells.size())
        m_cells[r].Paint(pDC, pPalette, true);
}

// ---- Comparison swatch ----

void CVzColorCtrl::diff_data_t::LayoutCells(bool bKeepCells)
{
    const bool bKeep = PrepareCells(2, bKeepCells);
    const int half = m_nHeight / 2;
    m_cells[0].SetRect({0, 0, m_nWidth, half});
    m_cells[1].SetRect({0, half, m_nWidth, 2 * half});
    if (!bKeep) {
        m_cells[0].m_color = m_color;
        m_cells[1].m_color = m_secondColor;
    }
}

void CVzColorCtrl::diff_data_t::Paint(CDC* pDC, CPalette* pPalette)
{
    PaintCells(pDC, pPalette);
}

void CVzColorCtrl::diff_data_t::SetColor(COLORREF colour)
{
    grayscale_mixer_data_t::SetColor(colour);
    LayoutCells(false);
}

void CVzColorCtrl::diff_data_t::SetHls(double hue, double lightness, double saturation)
{
    grayscale_mixer_data_t::SetHls(hue, lightness, saturation);
    LayoutCells(false);
}

// ---- RGB and CMY strips ----

void CVzColorCtrl::rgb_mixer_data_t::LayoutCells(bool bKeepCells)
{
    const bool bKeep = PrepareCells(3 * kLevels, bKeepCells);
    // Each column is the middle one moved by its width and the gap.
    const int shift = (m_nWidth / 3 - kColumnGap) + kColumnGap;
    for (int nChannel = 0; nChannel < 3; ++nChannel) {
        for (int i = 0; i < kLevels; ++i) {
            cell_t& cell = m_cells[nChannel * kLevels + i];
            CRect rect(StripRow(m_nWidth, m_nHeight, i));
            rect.OffsetRect((nChannel - 1) * shift, 0);
            cell.SetRect(rect);
            if (!bKeep) {
                const COLORREF colour = WithChannel(0, nChannel, i);
                cell.m_color = IsSubtractive() ? InvertRgb(colour) : colour;
            }
        }
    }
}

void CVzColorCtrl::rgb_mixer_data_t::Paint(CDC* pDC, CPalette* pPalette)
{
    PaintCells(pDC, pPalette);
    if (m_cells.size() != size_t(3 * kLevels))
        return;
    const COLORREF levels = IsSubtractive() ? InvertRgb(m_color) : m_color;
    for (int nChannel = 0; nChannel < 3; ++nChannel)
        m_cells[nChannel * kLevels + Channel(levels, nChannel)].Paint(pDC, pPalette, true);
}

void CVzColorCtrl::rgb_mixer_data_t::OnMouseTrack(UINT, int x, int y)
{
    if (m_nTrackingPart != kPartCells)
        return;
    const int nCell = HitTestCells({x, y});
    if (nCell < 0)
        return;
    // Only the colour changes: hue, lightness and saturation stay as they were.
    if (IsSubtractive())
        m_color = InvertRgb(WithChannel(InvertRgb(m_color), nCell / kLevels, nCell % kLevels));
    else
        m_color = WithChannel(m_color, nCell / kLevels, nCell % kLevels);
}
