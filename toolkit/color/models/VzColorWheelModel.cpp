// Model 3: a hue wheel (hue by angle, saturation by the square of the distance from the centre) over
// the lightness bar of model 1. A wheel with no radius draws and picks nothing.
#include "toolkit/color/models/VzColorPanelModels.h"

#include "toolkit/core/images/VzColorMath.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kTwoPi = 6.28318530717958;
constexpr double kPi = 3.14159265358979;
constexpr int kBlock = 4;

} // namespace

void CVzColorCtrl::hsl_roller_data_t::BuildPanelBitmap(CDC*, CPalette*)
{
    if (!m_panel.IsCreated())
        return;
    // White is what DrawPanel leaves out, so everything outside the wheel shows the background.
    m_panel.Fill(RGB(255, 255, 255));
    m_nCenterX = m_nPanelWidth / 2;
    m_nCenterY = m_nPanelHeight / 2;
    // A panel of 92 x 100 gives the centre (46, 50) and the radius 44. The marker and the hit test
    // depend on these values, which are set only here.
    m_nRadius = (std::min(m_nPanelWidth, m_nPanelHeight) - kMargin) / 2;
    m_rgnHit.DeleteObject();
    // Set before the early returns, so a panel too small for a wheel is not rebuilt at every
    // paint.
    m_bPanelBuilt = true;
    if (m_nRadius < 1)
        return;
    const int r = m_nRadius, cx = m_nCenterX, cy = m_nCenterY;
    m_rgnHit.CreateEllipticRgn(cx - r - kHitGrowth, cy - r - kHitGrowth, cx + r + kHitGrowth, cy + r + kHitGrowth);
    const bool bLowColor = VzColorIsLowColorDisplay();
    // On a palette display the blocks are cut to the wheel.
    CRgn wheel;
    if (bLowColor && !wheel.CreateEllipticRgn(cx - r, cy - r, cx + r, cy + r))
        return;
    const double r2 = double(r) * r;
    for (int j = cy - r; j <= cy + r; ++j) {
        for (int i = cx - r; i <= cx + r; ++i) {
            // Only points with both coordinates divisible by 4 are computed; each one colours the
            // block around it.
            if (bLowColor && (i % kBlock != 0 || j % kBlock != 0))
                continue;
            const double d2 = double(cx - i) * (cx - i) + double(cy - j) * (cy - j);
            if (d2 > r2)
                continue;
            // The differences run from the point to the centre, so hue 0 lies to the left and 0.25
            // straight up. Half way to the edge the saturation is 0.25.
            const COLORREF colour = HlsToRgb(std::atan2(double(cy - j), double(cx - i)) / kTwoPi, 0.5, d2 / r2);
            if (!bLowColor) {
                m_panel.SetPixel(i, j, colour);
                continue;
            }
            for (int y = j - kBlock / 2; y < j + kBlock / 2; ++y)
                for (int x = i - kBlock / 2; x < i + kBlock / 2; ++x)
                    if (::PtInRegion(HRGN(wheel.GetSafeHandle()), x, y))
                        m_panel.SetPixel(x, y, colour);
        }
    }
}

void CVzColorCtrl::hsl_roller_data_t::DrawPanel(CDC* pDC) const
{
    m_panel.DrawTransparent(*pDC, kMargin, kMargin);
}

POINT CVzColorCtrl::hsl_roller_data_t::GetPanelMarker() const
{
    const double a = m_hue * 2 * kPi;
    const double distance = std::sqrt(m_saturation) * m_nRadius;
    // Inverts the mapping of the picture, hence the square root. With centre (46, 50) and radius
    // 44, hue 0.25 and saturation 0.25 give a distance of 22 and the point (46, 28).
    return {m_nCenterX - int(std::cos(a) * distance), m_nCenterY - int(std::sin(a) * distance)};
}

bool CVzColorCtrl::hsl_roller_data_t::HitsWheel(int x, int y) const
{
    return m_rgnHit.GetSafeHandle() != nullptr &&
           ::PtInRegion(HRGN(m_rgnHit.GetSafeHandle()), x - kMargin, y - kMargin) != FALSE;
}

void CVzColorCtrl::hsl_roller_data_t::OnMouseDown(UINT nFlags, int x, int y)
{
    if (!IsLaidOut())
        return;
    // Tested before the bar, so the wheel takes the press where its grown region reaches over the
    // bar. A press on neither leaves part 0, which OnMouseTrack ignores.
    if (HitsWheel(x, y))
        m_nTrackingPart = kPartPanel;
    else
        m_nTrackingPart = y - 2 * kMargin > m_nPanelHeight ? kPartBar : 0;
    OnMouseTrack(nFlags | MK_LBUTTON, x, y);
}

void CVzColorCtrl::hsl_roller_data_t::OnMouseTrack(UINT nFlags, int x, int y)
{
    if (!IsLaidOut() || (nFlags & MK_LBUTTON) == 0)
        return;
    if (m_nTrackingPart == kPartPanel) {
        // While the pointer is outside the grown region the colour stays as it was, but the drag
        // goes on.
        if (HitsWheel(x, y))
            OnWheelDrag(x, y);
    } else if (m_nTrackingPart == kPartBar) {
        OnBarDrag(std::clamp(x - kMargin, 0, m_nBarWidth));
    }
}

void CVzColorCtrl::hsl_roller_data_t::OnWheelDrag(int x, int y)
{
    // Centre minus pointer, the same direction as in BuildPanelBitmap, so the picked hue matches
    // the one shown.
    const int dx = kMargin + m_nCenterX - x, dy = kMargin + m_nCenterY - y;
    const double d2 = double(dx) * dx + double(dy) * dy;
    const double hue = std::atan2(double(dy), double(dx)) / kTwoPi;
    // In the ring beyond the edge the quotient would exceed 1, so full saturation is used. The
    // radius is not zero here, because the hit region exists only for a radius of at least 1.
    const double saturation = int(std::sqrt(float(d2))) > m_nRadius ? 1.0 : d2 / (double(m_nRadius) * m_nRadius);
    const double lightness = m_lightness;
    any_picker_data_t::SetColor(HlsToRgb(hue, lightness, saturation));
    // The trip through 8-bit RGB can shift the lightness; restoring it keeps the bar's marker
    // still during a wheel drag.
    m_lightness = lightness;
    m_bBarBuilt = false;
}

void CVzColorCtrl::hsl_roller_data_t::SetColor(COLORREF colour)
{
    any_picker_data_t::SetColor(colour);
    // The wheel is drawn at a fixed lightness of 0.5 and shows every hue, so only the bar depends
    // on the colour.
    m_bBarBuilt = false;
}

void CVzColorCtrl::hsl_roller_data_t::SetHls(double hue, double lightness, double saturation)
{
    any_picker_data_t::SetHls(hue, lightness, saturation);
    m_bBarBuilt = false;
}
