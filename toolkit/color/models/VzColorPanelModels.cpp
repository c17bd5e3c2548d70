// The panel-and-bar base (model 1, hue and saturation over lightness) and model 2 (lightness and
// saturation over hue). Sections: layout and pictures, painting, mouse, colour. Below 9 x 33 pixels
// the panel or the bar would be empty, and every division by their sizes undefined: the model then
// draws and picks nothing.
#include "toolkit/color/models/VzColorPanelModels.h"

#include "toolkit/core/images/VzColorMath.h"

#include <algorithm>

namespace {

// Must equal the side of the square that CVzColorPixmap::FillBlock paints, or the stepped loops
// below would leave gaps.
constexpr int kBlock = 4;

// The marker: a white frame of the size round the point, and a black one round that.
void PaintMarker(CDC* pDC, POINT centre, SIZE size)
{
    // A 6 x 6 marker at (50, 50) gets its top-left corner at (47, 47).
    CRect rect(CPoint(centre.x - size.cx / 2, centre.y - size.cy / 2), size);
    CBrush white(RGB(255, 255, 255)), black(RGB(0, 0, 0));
    pDC->FrameRect(&rect, &white);
    // FrameRect draws its one-pixel border inside the rectangle, so growing it by 1 puts the black
    // frame just outside the white one.
    rect.InflateRect(1, 1);
    pDC->FrameRect(&rect, &black);
}

} // namespace

// ---- Layout and pictures ----

void CVzColorCtrl::hsl_panel_data_t::Layout(CDC* pDC, CPalette* pPalette, int nWidth, int nHeight,
                                            bool bKeepCells)
{
    // Runs first because it stores the size, raised to at least 1 x 1, that the comparison below
    // uses.
    any_picker_data_t::Layout(pDC, pPalette, nWidth, nHeight, bKeepCells);
    // The pictures are kept while the size they were made for stays.
    const CSize size(m_nWidth, m_nHeight);
    if (size == m_sizeLaidOut && IsLaidOut())
        return;
    // Also ends a running drag and resets m_sizeLaidOut, so the new size may only be stored after
    // it.
    FreeStorage();
    m_sizeLaidOut = size;
    m_nPanelWidth = m_nBarWidth = m_nWidth - 2 * kMargin;
    // Three margins count: above the panel, between panel and bar, and below the bar. An area of
    // 100 x 132 gives a panel of 92 x 100 and a bar of 92 x 20.
    m_nPanelHeight = m_nHeight - 3 * kMargin - kBarHeightSetting;
    m_nBarHeight = kBarHeightSetting;
    if (m_nPanelWidth < 1 || m_nPanelHeight < 1)
        return;
    if (!m_panel.Create(pDC, m_nPanelWidth, m_nPanelHeight) || !m_bar.Create(pDC, m_nBarWidth, m_nBarHeight)) {
        // Drops the picture that did succeed and forgets the size, so IsLaidOut stays false and
        // the next Layout tries again.
        FreeStorage();
        return;
    }
    BuildPanelBitmap(pDC, pPalette);
    BuildBarBitmap(pDC, pPalette);
}

void CVzColorCtrl::hsl_panel_data_t::FreeStorage()
{
    m_panel.Delete();
    m_bar.Delete();
    m_bPanelBuilt = m_bBarBuilt = false;
    m_sizeLaidOut = CSize(-1, -1);
    any_picker_data_t::FreeStorage();
}

void CVzColorCtrl::hsl_panel_data_t::FillPanel()
{
    const bool bLowColor = VzColorIsLowColorDisplay();
    if (bLowColor)
        m_panel.Fill(RGB(255, 255, 255));
    // On a palette display one colour is computed per 4 x 4 block, at its top-left pixel. Blocks
    // that reach over the right or bottom edge are cut by SetPixel.
    const int step = bLowColor ? kBlock : 1;
    for (int y = 0; y < m_nPanelHeight; y += step) {
        for (int x = 0; x < m_nPanelWidth; x += step) {
            if (bLowColor)
                m_panel.FillBlock(x, y, PanelColorAt(x, y));
            else
                m_panel.SetPixel(x, y, PanelColorAt(x, y));
        }
    }
    m_bPanelBuilt = true;
}

void CVzColorCtrl::hsl_panel_data_t::FillBar()
{
    const int step = VzColorIsLowColorDisplay() ? kBlock : 1;
    for (int x = 0; x < m_nBarWidth; x += step) {
        const COLORREF colour = BarColorAt(x);
        // The last block may run past the bar's width; SetPixel ignores those columns.
        for (int dx = 0; dx < step; ++dx)
            for (int y = 0; y < m_nBarHeight; ++y)
                m_bar.SetPixel(x + dx, y, colour);
    }
    m_bBarBuilt = true;
}

void CVzColorCtrl::hsl_panel_data_t::BuildPanelBitmap(CDC*, CPalette*)
{
    if (m_panel.IsCreated())
        FillPanel();
}

void CVzColorCtrl::hsl_panel_data_t::BuildBarBitmap(CDC*, CPalette*)
{
    if (m_bar.IsCreated())
        FillBar();
}

COLORREF CVzColorCtrl::hsl_panel_data_t::PanelColorAt(int x, int y) const
{
    // Lightness is fixed at 0.5, so the picture does not depend on the current colour. With a
    // height of 100, row 0 has saturation 0.99 and row 99 has 0.
    return HlsToRgb(double(x) / m_nPanelWidth, 0.5, double(m_nPanelHeight - y - 1) / m_nPanelHeight);
}

COLORREF CVzColorCtrl::hsl_panel_data_t::BarColorAt(int x) const
{
    // Uses the current hue and saturation, so whatever changes either of them must clear
    // m_bBarBuilt.
    return HlsToRgb(m_hue, double(x) / m_nBarWidth, m_saturation);
}

// ---- Painting ----

int CVzColorCtrl::hsl_panel_data_t::GetBarMarker() const
{
    return int(m_nBarWidth * m_lightness);
}

POINT CVzColorCtrl::hsl_panel_data_t::GetPanelMarkerPoint() const
{
    const POINT marker = GetPanelMarker();
    return {kMargin + marker.x, kMargin + marker.y};
}

POINT CVzColorCtrl::hsl_panel_data_t::GetBarMarkerPoint() const
{
    // Centred on the bar's height: with a panel height of 100 this is 100 + 8 + 10 = 118.
    return {kMargin + GetBarMarker(), m_nPanelHeight + 2 * kMargin + m_nBarHeight / 2};
}

void CVzColorCtrl::hsl_panel_data_t::DrawPanel(CDC* pDC) const
{
    m_panel.Draw(*pDC, kMargin, kMargin);
}

void CVzColorCtrl::hsl_panel_data_t::Paint(CDC* pDC, CPalette* pPalette)
{
    if (!IsLaidOut())
        return;
    // Drags and colour changes only clear these flags; the picture is recomputed here, at the next
    // paint, however many changes came before it.
    if (!m_bPanelBuilt)
        BuildPanelBitmap(pDC, pPalette);
    if (!m_bBarBuilt)
        BuildBarBitmap(pDC, pPalette);
    DrawPanel(pDC);
    m_bar.Draw(*pDC, kMargin, m_nPanelHeight + 2 * kMargin);
    PaintMarker(pDC, GetPanelMarkerPoint(), {kPanelMarkerSize, kPanelMarkerSize});
    PaintMarker(pDC, GetBarMarkerPoint(), {kPanelMarkerSize, m_nBarHeight});
}

// ---- Mouse ----

void CVzColorCtrl::hsl_panel_data_t::OnMouseDown(UINT nFlags, int x, int y)
{
    if (!IsLaidOut())
        return;
    // The part chosen at the press holds for the whole drag, so a pointer that wanders from the
    // panel over the bar still moves the panel's marker.
    m_nTrackingPart = y - 2 * kMargin > m_nPanelHeight ? kPartBar : kPartPanel;
    OnMouseTrack(nFlags | MK_LBUTTON, x, y);
}

void CVzColorCtrl::hsl_panel_data_t::OnMouseTrack(UINT nFlags, int x, int y)
{
    if (!IsLaidOut() || (nFlags & MK_LBUTTON) == 0)
        return;
    if (m_nTrackingPart == kPartPanel) {
        // The upper limit is the width itself, not the last column, so that a drag to the edge
        // reaches exactly 1.0.
        int px = std::clamp(x - kMargin, 0, m_nPanelWidth);
        int py = std::clamp(y - kMargin, 0, m_nPanelHeight);
        // Ctrl keeps the drag on the vertical axis, Shift on the horizontal one.
        if ((nFlags & MK_CONTROL) != 0)
            px = m_ptMarker.x;
        if ((nFlags & MK_SHIFT) != 0)
            py = m_ptMarker.y;
        // Stored before the handler runs; the next Ctrl or Shift move takes its fixed coordinate
        // from here. With both keys held the marker stays put.
        m_ptMarker = {px, py};
        OnPanelDrag(px, py);
    } else if (m_nTrackingPart == kPartBar) {
        OnBarDrag(std::clamp(x - kMargin, 0, m_nBarWidth));
    }
}

void CVzColorCtrl::hsl_panel_data_t::SetHlsColor(double hue, double lightness, double saturation)
{
    // Keeps the three values as given instead of deriving them from the rounded RGB, so the hue is
    // not lost while the colour is grey. Clears no picture flag: the calling drag handler does
    // that where it is needed.
    m_hue = hue;
    m_lightness = lightness;
    m_saturation = saturation;
    m_color = HlsToRgb(hue, lightness, saturation);
}

void CVzColorCtrl::hsl_panel_data_t::OnPanelDrag(int x, int y)
{
    // On a 92 x 100 panel, (23, 25) gives hue 0.25 and saturation 0.75.
    SetHlsColor(double(x) / m_nPanelWidth, m_lightness, double(m_nPanelHeight - y) / m_nPanelHeight);
    m_bBarBuilt = false;
}

void CVzColorCtrl::hsl_panel_data_t::OnBarDrag(int x)
{
    // Neither picture uses the current lightness, so both stay valid and only the marker moves.
    SetHlsColor(m_hue, double(x) / m_nBarWidth, m_saturation);
}

// ---- Colour ----

void CVzColorCtrl::hsl_panel_data_t::SetColor(COLORREF colour)
{
    // Must come first: the marker is computed from the hue and saturation it derives.
    any_picker_data_t::SetColor(colour);
    m_ptMarker = {int(m_nPanelWidth * m_hue), m_nPanelHeight - int(m_nPanelHeight * m_saturation) - 1};
    m_bBarBuilt = false;
}

void CVzColorCtrl::hsl_panel_data_t::SetHls(double hue, double lightness, double saturation)
{
    any_picker_data_t::SetHls(hue, lightness, saturation);
    m_ptMarker = {int(m_nPanelWidth * m_hue), m_nPanelHeight - int(m_nPanelHeight * m_saturation) - 1};
    m_bBarBuilt = false;
}

// ---- Model 2: basic hue ----

COLORREF CVzColorCtrl::hsl_basic_hue_data_t::PanelColorAt(int x, int y) const
{
    // The panel shows the current hue only, so it goes stale when the hue changes and not when
    // lightness or saturation do.
    return HlsToRgb(m_hue, double(m_nPanelHeight - y - 1) / m_nPanelHeight, double(x) / m_nPanelWidth);
}

COLORREF CVzColorCtrl::hsl_basic_hue_data_t::BarColorAt(int x) const
{
    // Independent of the current colour, so the bar's picture lasts until the next change of size.
    return HlsToRgb(double(x) / m_nBarWidth, 0.5, 1.0);
}

POINT CVzColorCtrl::hsl_basic_hue_data_t::GetPanelMarker() const
{
    // Computed from the colour rather than read from m_ptMarker, so it follows SetColor and SetHls
    // without further bookkeeping.
    return {int(m_nPanelWidth * m_saturation), m_nPanelHeight - int(m_nPanelHeight * m_lightness)};
}

int CVzColorCtrl::hsl_basic_hue_data_t::GetBarMarker() const
{
    return int(m_nBarWidth * m_hue);
}

void CVzColorCtrl::hsl_basic_hue_data_t::OnPanelDrag(int x, int y)
{
    // The hue stays, so the panel's picture remains valid.
    SetHlsColor(m_hue, double(m_nPanelHeight - y) / m_nPanelHeight, double(x) / m_nPanelWidth);
}

void CVzColorCtrl::hsl_basic_hue_data_t::OnBarDrag(int x)
{
    SetHlsColor(double(x) / m_nBarWidth, m_lightness, m_saturation);
    m_bPanelBuilt = false;
}

void CVzColorCtrl::hsl_basic_hue_data_t::SetColor(COLORREF colour)
{
    // Calls the root class and not model 1, whose version would needlessly mark the bar as stale.
    any_picker_data_t::SetColor(colour);
    m_bPanelBuilt = false;
}

void CVzColorCtrl::hsl_basic_hue_data_t::SetHls(double hue, double lightness, double saturation)
{
    any_picker_data_t::SetHls(hue, lightness, saturation);
    m_bPanelBuilt = false;
}
