// Static outlines: dotted lines, the corner-less 3D rectangle, a filled rectangle with one edge line,
// and the shaded ellipse outline of the scroll-bar thumbs.
#include "toolkit/paint/VzPaintManager.h"

#include <cmath>

namespace {

// The angle constants of the shading are the drawing's own (not 3/4 pi and 2 pi exactly).
constexpr double kShadeAngleOffset = 2.356;
// Slightly more than two pi, so a wrapped angle can land just above pi; the second test in
// ShadeAtAngle folds it back.
constexpr double kShadeFullTurn = 6.293;
constexpr double kPi = 3.141592653589793;

// Mixes the two colours by the cosine of the distance from the upper left. Screen y grows
// downward, so atan2 gives about -2.356 there: c is 0, the weight is 1 and the result is colorA.
// At the lower right, about 0.785, the weight falls to 0 and gives colorB.
COLORREF ShadeAtAngle(double angle, COLORREF colorA, COLORREF colorB)
{
    double c = -kShadeAngleOffset - angle;
    if (c < -kPi)
        c += kShadeFullTurn;
    if (c > kPi)
        c = kShadeFullTurn - c;
    const double weight = (std::cos(c) + 1) / 2;
    auto channel = [weight](BYTE a, BYTE b) { return BYTE(a * weight + b * (1 - weight)); };
    return RGB(channel(GetRValue(colorA), GetRValue(colorB)), channel(GetGValue(colorA), GetGValue(colorB)),
               channel(GetBValue(colorA), GetBValue(colorB)));
}

// Plots one computed offset in all four quadrants. With dx or dy at 0 a pixel is set twice, in the
// same colour, because the integer products cannot yield a negative zero that would flip atan2.
void SetQuadrantPixels(HDC hDC, POINT center, int dx, int dy, COLORREF colorA, COLORREF colorB)
{
    const int signs[4][2] = {{1, 1}, {-1, 1}, {1, -1}, {-1, -1}};
    for (const auto& sign : signs) {
        const int x = sign[0] * dx, y = sign[1] * dy;
        ::SetPixelV(hDC, center.x + x, center.y + y, ShadeAtAngle(std::atan2(double(y), double(x)), colorA, colorB));
    }
}

} // namespace

void CVzPaintManager::stat_PaintDottedLineH(CDC& dc, int x1, int x2, int y, COLORREF color)
{
    // Starts on an even coordinate, so separately drawn pieces of a line stay in phase: x1 = 5
    // begins at 6. The end x2 is excluded.
    for (int x = x1 + (x1 & 1); x < x2; x += 2)
        ::SetPixelV(dc.m_hDC, x, y, color);
}

void CVzPaintManager::stat_PaintDottedLineV(CDC& dc, int x, int y1, int y2, COLORREF color)
{
    for (int y = y1 + (y1 & 1); y < y2; y += 2)
        ::SetPixelV(dc.m_hDC, x, y, color);
}

void CVzPaintManager::stat_Draw3dRectNoCorners(CDC& dc, int x, int y, int cx, int cy, COLORREF clrTopLeft,
                                               COLORREF clrBottomRight)
{
    // The strips stop one pixel short of each corner: with cx = 10 the top one covers x + 1 to x +
    // 8.
    dc.FillSolidRect(x + 1, y, cx - 2, 1, clrTopLeft);
    dc.FillSolidRect(x, y + 1, 1, cy - 2, clrTopLeft);
    dc.FillSolidRect(x + cx - 1, y + 1, 1, cy - 2, clrBottomRight);
    dc.FillSolidRect(x + 1, y + cy - 1, cx - 2, 1, clrBottomRight);
}

void CVzPaintManager::stat_Draw3dRectNoCorners(CDC& dc, const RECT& rect, COLORREF clrTopLeft,
                                               COLORREF clrBottomRight)
{
    stat_Draw3dRectNoCorners(dc, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, clrTopLeft,
                             clrBottomRight);
}

void CVzPaintManager::stat_PaintRectWithEdgeLine(CDC& dc, const RECT& rcOuter, const RECT& rcInner, int nEdge,
                                                 bool bOuterOnly, COLORREF clrOuter, COLORREF clrInner,
                                                 COLORREF clrLine)
{
    dc.FillSolidRect(&rcOuter, clrOuter);
    if (bOuterOnly)
        return;
    dc.FillSolidRect(&rcInner, clrInner);
    // Starts as the whole inner rectangle; each edge case narrows it to a strip one pixel thick.
    RECT line = rcInner;
    switch (nEdge) {
    case kEdgeTop: line.bottom = line.top + 1; break;
    case kEdgeBottom: line.top = line.bottom - 1; break;
    case kEdgeLeft: line.right = line.left + 1; break;
    case kEdgeRight: line.left = line.right - 1; break;
    default: break;
    }
    dc.FillSolidRect(&line, clrLine);
}

void CVzPaintManager::stat_PaintShadedEllipseOutline(HDC hDC, POINT ptCenter, int nRadiusX, int nRadiusY,
                                                     COLORREF colorA, COLORREF colorB)
{
    if (!hDC || nRadiusX < 0 || nRadiusY < 0)
        return;
    // The midpoint walk from (rx, 0): region 1 steps y while the outline is steeper than 45 degrees,
    // region 2 steps x down until it has passed 0.
    const double a2 = double(nRadiusX) * nRadiusX, b2 = double(nRadiusY) * nRadiusY;
    int x = nRadiusX, y = 0;
    double stepY = 0, stepX = 2 * b2 * x;
    // The ellipse equation at (x - 1/2, y + 1). A negative value means that this midpoint lies
    // inside, so x stays; otherwise x steps inward too. Radii of 2 and 2 give the offsets (2,0),
    // (2,1), (1,2) and (0,2) over both regions.
    double d = a2 - b2 * nRadiusX + b2 / 4;
    while (stepY < stepX) {
        SetQuadrantPixels(hDC, ptCenter, x, y, colorA, colorB);
        ++y;
        stepY += 2 * a2;
        if (d < 0)
            d += stepY + a2;
        else {
            --x;
            stepX -= 2 * b2;
            d += stepY - stepX + a2;
        }
    }
    // Region 2 tests another midpoint, (x - 1, y + 1/2), so d is computed afresh. Here a positive
    // value lies outside and keeps y.
    d = a2 * (y + 0.5) * (y + 0.5) + b2 * (x - 1.0) * (x - 1.0) - a2 * b2;
    while (x >= 0) {
        SetQuadrantPixels(hDC, ptCenter, x, y, colorA, colorB);
        --x;
        stepX -= 2 * b2;
        if (d > 0)
            d += b2 - stepX;
        else {
            ++y;
            stepY += 2 * a2;
            d += stepY - stepX + b2;
        }
    }
}
