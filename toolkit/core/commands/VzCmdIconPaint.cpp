// CVzCmdIcon painting: a state image with constant alpha, and the colorized, embossed and
// monochrome looks built from copies of the normal image.
#include "toolkit/core/commands/VzCmdIcon.h"

#include "toolkit/core/images/VzColorMath.h"

namespace {
// Lightness swing of the embossed look: darken, lift back, and lift once more for the highlight.
constexpr double kEmbossLightness = 0.75;
// The monochrome look lifts its black silhouette half way toward white.
constexpr double kMonochromeLightness = 0.5;

// The colour with its hue and saturation kept and passed through the HLS round trip the tints use.
COLORREF TintOf(COLORREF clr)
{
    double hue = 0, saturation = 0, lightness = 0;
    RgbToHls(clr, &hue, &saturation, &lightness);
    return HlsToRgb(hue, lightness, saturation);
}
} // namespace

bool CVzCmdIcon::ResolvePaintSize(HDC hDC, int& cx, int& cy) const
{
    if (!hDC || IsEmpty() || cx == 0 || cy == 0)
        return false;
    const SIZE size = GetSize();
    if (cx < 0)
        cx = size.cx;
    if (cy < 0)
        cy = size.cy;
    return true;
}

void CVzCmdIcon::Paint(CVzPaintManager* pPM, HDC hDC, int x, int y, int cx, int cy, int nState,
                       BYTE nConstantAlpha)
{
    if (nState == stateHidden || !ResolvePaintSize(hDC, cx, cy))
        return;
    const SIZE size = GetSize();
    GetStateImage(nState, pPM).AlphaBlendTo(hDC, x, y, cx, cy, 0, 0, size.cx, size.cy, nConstantAlpha);
}

void CVzCmdIcon::PaintRect(CVzPaintManager* pPM, HDC hDC, const RECT& rect, int nState, BYTE nConstantAlpha)
{
    Paint(pPM, hDC, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, nState,
          nConstantAlpha);
}

void CVzCmdIcon::PaintColorized(CVzPaintManager*, HDC hDC, COLORREF clr, int x, int y, int cx, int cy,
                                BYTE nConstantAlpha)
{
    if (!ResolvePaintSize(hDC, cx, cy))
        return;
    CVzBitmap image;
    if (!image.AssignFromOther(m_bmpNormal) || !image.Make32())
        return;
    image.MakeGrayscale(TintOf(clr));
    image.AlphaBlendAt(hDC, x, y, cx, cy, nConstantAlpha);
}

void CVzCmdIcon::PaintEmbossed(CVzPaintManager*, HDC hDC, COLORREF clr, int x, int y, int cx, int cy,
                               BYTE nConstantAlpha)
{
    if (!ResolvePaintSize(hDC, cx, cy))
        return;
    clr = ::GetNearestColor(hDC, clr);
    CVzBitmap dark;
    if (!dark.AssignFromOther(m_bmpNormal))
        return;
    dark.AdjustHls(kNoColor, 0, 0, -kEmbossLightness, 0);
    dark.AdjustHls(kNoColor, 0, 0, kEmbossLightness, 0);
    dark.MakeGrayscale(clr);
    CVzBitmap light;
    if (!light.AssignFromOther(dark))
        return;
    light.AdjustHls(kNoColor, 0, 0, kEmbossLightness, 0);
    light.AlphaBlendAt(hDC, x + 1, y + 1, cx, cy, nConstantAlpha);
    dark.AlphaBlendAt(hDC, x, y, cx, cy, nConstantAlpha);
}

void CVzCmdIcon::PaintMonochrome(CVzPaintManager*, HDC hDC, COLORREF clr, int x, int y, int cx, int cy,
                                 BYTE nConstantAlpha)
{
    if (!ResolvePaintSize(hDC, cx, cy))
        return;
    CVzBitmap image;
    if (!image.AssignFromOther(m_bmpNormal) || !image.Make32())
        return;
    image.AdjustHls(kNoColor, 0, 0, -1.0, -1.0);
    image.MakeGrayscale(TintOf(clr));
    image.AdjustHls(kNoColor, 0, 0, kMonochromeLightness, 0);
    image.AlphaBlendAt(hDC, x, y, cx, cy, nConstantAlpha);
}
