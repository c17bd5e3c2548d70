// Per-pixel frame composition of the pop-up show animations.
#include "toolkit/menus/window/VzPopupAnimationPixels.h"

#include "toolkit/menus/window/VzPopupBaseWnd.h"

#include <cmath>
#include <cstdlib>

namespace {

// The boxes and circles repeat in cells of 32 x 32 pixels, so all cells change in step.
constexpr int kCell = 32, kCellCentre = 16;

// Mixes the three low bytes separately and leaves the top byte 0. With p = 25, background 200 and
// content 100 give (200 * 75 + 100 * 25) / 100 = 175. p must stay within 0 to 100, or a byte
// spills into its neighbour.
DWORD Blend(DWORD background, DWORD content, int p)
{
    DWORD result = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
        const int b = int((background >> shift) & 0xFF), c = int((content >> shift) & 0xFF);
        result |= DWORD((b * (100 - p) + c * p) / 100) << shift;
    }
    return result;
}

void ComposeFade(int p, int nPixels, const DWORD* pBackground, const DWORD* pContent, DWORD* pFrame)
{
    for (int i = 0; i < nPixels; ++i)
        pFrame[i] = Blend(pBackground[i], pContent[i], p);
}

// Writes only the pixels drawn by lot, so pFrame must still hold the previous frame. For p - q =
// 10, t is 6 and the remainders 7, 8 and 9 take content, about three pixels in ten. p must exceed
// q, or the division fails.
void ComposeNoise(int p, int q, int nPixels, const DWORD* pContent, DWORD* pFrame,
                  VzPopupAnimationPixels::RandomProc pfnRandom)
{
    const int d = p - q, t = d / 2 + 1;
    for (int i = 0; i < nPixels; ++i)
        if (t < pfnRandom() % d)
            pFrame[i] = pContent[i];
}

void ComposeBoxes(int p, int cx, int cy, const DWORD* pBackground, const DWORD* pContent, DWORD* pFrame)
{
    for (int y = 0; y < cy; ++y) {
        const int ry = 100 - ((y % kCell) * 100) / kCell;
        for (int x = 0; x < cx; ++x) {
            const int i = y * cx + x;
            const bool bContent = ry >= p && ((x % kCell) * 100) / kCell < p;
            pFrame[i] = bContent ? pContent[i] : pBackground[i];
        }
    }
}

bool ComposeCircles(bool bHoles, int p, int cx, int cy, const DWORD* pBackground, const DWORD* pContent,
                    DWORD* pFrame)
{
    // At p = 25 circles show content within 4 pixels of the cell's centre, holes from 12 pixels
    // outwards.
    const double r = (bHoles ? 100 - p : p) * 16.0 / 100;
    if (r <= 0)
        return false;
    for (int y = 0; y < cy; ++y)
        for (int x = 0; x < cx; ++x) {
            const int i = y * cx + x;
            const double d = std::hypot(double(x % kCell - kCellCentre), double(y % kCell - kCellCentre));
            const bool bContent = bHoles ? d >= r : r > d;
            pFrame[i] = bContent ? pContent[i] : pBackground[i];
        }
    return true;
}

} // namespace

// False means that pFrame was not touched: bad input, an unknown kind or a step that changes
// nothing. Fade ignores q and composes each time.
bool VzPopupAnimationPixels::Compose(int nKind, int p, int q, int cx, int cy, const DWORD* pBackground,
                                     const DWORD* pContent, DWORD* pFrame, RandomProc pfnRandom)
{
    if (cx <= 0 || cy <= 0 || !pBackground || !pContent || !pFrame)
        return false;
    // All three buffers must hold this many pixels, row after row without padding.
    const int nPixels = cx * cy;
    switch (nKind) {
    case CVzPopupBaseWnd::kAnimationFade:
        ComposeFade(p, nPixels, pBackground, pContent, pFrame);
        return true;
    case CVzPopupBaseWnd::kAnimationNoise:
        if (p <= q)
            return false;
        ComposeNoise(p, q, nPixels, pContent, pFrame, pfnRandom ? pfnRandom : std::rand);
        return true;
    case CVzPopupBaseWnd::kAnimationBoxes:
        if (p == q)
            return false;
        ComposeBoxes(p, cx, cy, pBackground, pContent, pFrame);
        return true;
    case CVzPopupBaseWnd::kAnimationCircles:
    case CVzPopupBaseWnd::kAnimationHoles:
        return p != q && ComposeCircles(nKind == CVzPopupBaseWnd::kAnimationHoles, p, cx, cy, pBackground,
                                        pContent, pFrame);
    default:
        return false;
    }
}
