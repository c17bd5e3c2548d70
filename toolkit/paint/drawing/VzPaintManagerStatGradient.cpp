// The toolkit's one two-colour gradient: through the image library's GradientFill where the system has
// it, otherwise in solid bands. Colour 1 lies at the left (horizontal) or bottom (vertical) edge.
#include "toolkit/paint/VzPaintManager.h"

#include "toolkit/paint/VzPaintManagerAutoPtr.h"

namespace {

constexpr int kPaletteDeviceBits = 8;
// On palette devices narrower bands only add dithering noise.
constexpr int kMinPaletteBandExtent = 4;

COLORREF BandColor(COLORREF color1, COLORREF color2, int nBand, int nCount)
{
    auto channel = [&](BYTE c1, BYTE c2) { return BYTE((nBand * c2 + (nCount - nBand) * c1) / nCount); };
    return RGB(channel(GetRValue(color1), GetRValue(color2)), channel(GetGValue(color1), GetGValue(color2)),
               channel(GetBValue(color1), GetBValue(color2)));
}

TRIVERTEX Vertex(LONG x, LONG y, COLORREF color)
{
    return TRIVERTEX{
        x, y, COLOR16(GetRValue(color) << 8), COLOR16(GetGValue(color) << 8), COLOR16(GetBValue(color) << 8),
        0};
}

bool GradientFillRect(HDC hDC, const RECT& rect, COLORREF color1, COLORREF color2, bool bVertical)
{
    const auto& holder = g_PaintManagerHolder;
    if (!holder.m_pfnGradientFill || !(holder.m_nOsFlagsA & CVzPaintManager::CVzPaintManagerAutoPtr::kOsNt))
        return false;
    TRIVERTEX vertices[2];
    if (bVertical) {
        vertices[0] = Vertex(rect.left, rect.top, color2);
        vertices[1] = Vertex(rect.right, rect.bottom, color1);
    } else {
        vertices[0] = Vertex(rect.left, rect.top, color1);
        vertices[1] = Vertex(rect.right, rect.bottom, color2);
    }
    GRADIENT_RECT mesh = {0, 1};
    return holder.m_pfnGradientFill(hDC, vertices, 2, &mesh, 1,
                                    bVertical ? GRADIENT_FILL_RECT_V : GRADIENT_FILL_RECT_H) != FALSE;
}

void FillBand(CDC& dc, const RECT& band, COLORREF color, bool bDeepDevice)
{
    if (bDeepDevice) {
        dc.FillSolidRect(&band, color);
        return;
    }
    // A solid brush lets the system dither the colour on palette devices.
    if (HBRUSH brush = ::CreateSolidBrush(color)) {
        ::FillRect(dc.m_hDC, &band, brush);
        ::DeleteObject(brush);
    }
}

} // namespace

void CVzPaintManager::stat_PaintGradientRect(CDC& dc, const RECT& rect, COLORREF color1, COLORREF color2,
                                             bool bVertical, int nSteps)
{
    // A failed GradientFill falls back to bands rather than leaving the part unpainted.
    if (GradientFillRect(dc.m_hDC, rect, color1, color2, bVertical))
        return;
    if (::IsRectEmpty(&rect))
        return;
    const int extent = bVertical ? rect.bottom - rect.top : rect.right - rect.left;
    const bool deep =
        ::GetDeviceCaps(dc.m_hDC, BITSPIXEL) * ::GetDeviceCaps(dc.m_hDC, PLANES) > kPaletteDeviceBits;
    int count = nSteps < extent ? nSteps : extent;
    if (!deep && count > 0 && extent / count < kMinPaletteBandExtent)
        count = extent / kMinPaletteBandExtent;
    if (count <= 0)
        return;
    RECT band = rect;
    if (bVertical) {
        // Laid from the bottom up, each band ending where the one below began.
        const int height = rect.bottom - rect.top;
        for (int i = 0; i < count; ++i) {
            band.bottom = i == 0 ? rect.bottom : band.top;
            band.top = i == count - 1 ? rect.top : rect.bottom - ::MulDiv(i, height, count) - 1;
            FillBand(dc, band, BandColor(color1, color2, i, count), deep);
        }
    } else {
        const int width = rect.right - rect.left;
        for (int i = 0; i < count; ++i) {
            band.left = i == 0 ? rect.left : band.right;
            band.right = i == count - 1 ? rect.right : rect.left + ::MulDiv(i, width, count) + 1;
            FillBand(dc, band, BandColor(color1, color2, i, count), deep);
        }
    }
}
