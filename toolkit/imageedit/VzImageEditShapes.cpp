// CVzImageEditWnd's pixel rules: the stroke of the brush and line tools, the rectangle, rounded
// rectangle and ellipse shapes, the pattern brushes, and the tables that map tools to cursors and
// history actions. Every shape is drawn with the platform's own calls, so the editor paints exactly
// what GDI paints for the same figure.
#include "toolkit/imageedit/VzImageEditWnd.h"

#include "toolkit/imageedit/res/ImageEditResource.h"

#include <algorithm>
#include <cstdlib>

namespace {

// Both ends of a range are inclusive. An action of 0 is also what stat_ToolAction gives for an
// unknown tool, so callers cannot tell the two apart.
struct ToolRange
{
    int nFirst, nLast;
    UINT nCursor;
    int nAction;
};

// Tools 32 to 61 come in three shapes of ten (five outline widths, five outline-with-fill widths);
// 62 to 64 are the fill-only shapes.
constexpr ToolRange kToolRanges[] = {
    {0, 0, IDC_VZ_IMAGEEDIT_SELECT, 0},         {1, 1, IDC_VZ_IMAGEEDIT_PICKER, 0},
    {2, 2, IDC_VZ_IMAGEEDIT_FILL, 4},           {3, 3, IDC_VZ_IMAGEEDIT_ZOOM, 0},
    {4, 4, IDC_VZ_IMAGEEDIT_PENCIL, 5},         {5, 16, IDC_VZ_IMAGEEDIT_BRUSH, 6},
    {17, 19, IDC_VZ_IMAGEEDIT_AIRBRUSH, 7},     {20, 31, IDC_VZ_IMAGEEDIT_LINE, 8},
    {32, 36, IDC_VZ_IMAGEEDIT_RECTANGLE, 9},    {37, 41, IDC_VZ_IMAGEEDIT_RECTANGLE, 10},
    {42, 46, IDC_VZ_IMAGEEDIT_ROUNDRECT, 12},   {47, 51, IDC_VZ_IMAGEEDIT_ROUNDRECT, 13},
    {52, 56, IDC_VZ_IMAGEEDIT_ELLIPSE, 15},     {57, 61, IDC_VZ_IMAGEEDIT_ELLIPSE, 16},
    {62, 62, IDC_VZ_IMAGEEDIT_RECTANGLE, 11},   {63, 63, IDC_VZ_IMAGEEDIT_ROUNDRECT, 14},
    {64, 64, IDC_VZ_IMAGEEDIT_ELLIPSE, 17},
};

// The ranges cover 0 to 64 without overlap, so their order does not matter: tool 38 falls in 37 to
// 41 and gets the rectangle cursor and action 10. Other numbers give null.
const ToolRange* FindTool(int nTool)
{
    for (const ToolRange& range : kToolRanges) {
        if (nTool >= range.nFirst && nTool <= range.nLast)
            return &range;
    }
    return nullptr;
}

// The pen shape of a brush (5..16) or line (20..31) tool: 0..11 in the order circle, square, left
// diagonal, right diagonal, each small, medium, large.
int PenShape(int nTool)
{
    // Tool 27 gives 27 - 20 = 7, the medium left diagonal. Dividing by 3 yields the form and the
    // remainder the size.
    return nTool >= CVzImageEditWnd::kToolLineFirst ? nTool - CVzImageEditWnd::kToolLineFirst
                                                     : nTool - CVzImageEditWnd::kToolBrushFirst;
}

constexpr BYTE kPatternRows[3][8] = {
    {0x00, 0x22, 0x00, 0x88, 0x00, 0x22, 0x00, 0x88},
    {0x11, 0x22, 0x44, 0x88, 0x11, 0x22, 0x44, 0x88},
    {0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA},
};

// The point is the square's top left corner, not its centre, so the square extends to the right
// and down.
void FillSquare(CDC& dc, int x, int y, int nSize, COLORREF colour)
{
    const CRect rect(x, y, x + nSize, y + nSize);
    dc.FillSolidRect(rect, colour);
}

// LineTo leaves out its end pixel. At 10,10 with hx 1 and hy -1 it paints 9,11 and 10,10 but not
// 11,9, so a half size of n gives 2n pixels.
void Stamp(CDC& dc, int x, int y, int hx, int hy)
{
    dc.MoveTo(x - hx, y - hy);
    dc.LineTo(x + hx, y + hy);
}

} // namespace

UINT CVzImageEditWnd::stat_ToolCursorId(int nTool)
{
    const ToolRange* pRange = FindTool(nTool);
    return pRange != nullptr ? pRange->nCursor : 0;
}

int CVzImageEditWnd::stat_ToolAction(int nTool)
{
    const ToolRange* pRange = FindTool(nTool);
    return pRange != nullptr ? pRange->nAction : 0;
}

LPCTSTR CVzImageEditWnd::stat_GetHandleCursor(int nHandle)
{
    // Opposite handles, whose numbers differ by 4, stretch along the same axis and share a cursor.
    switch (nHandle) {
    case 0:
    case 4:
        return IDC_SIZENWSE;
    case 1:
    case 5:
        return IDC_SIZENS;
    case 2:
    case 6:
        return IDC_SIZENESW;
    case 3:
    case 7:
        return IDC_SIZEWE;
    default:
        return IDC_SIZEALL;
    }
}

HBRUSH CVzImageEditWnd::stat_CreatePatternBrush(int nKind)
{
    if (nKind < 0 || nKind > 2)
        return nullptr;
    // A monochrome bitmap's rows are padded to 16 bits.
    BYTE bits[16];
    for (int i = 0; i < 8; ++i) {
        bits[2 * i] = kPatternRows[nKind][i];
        bits[2 * i + 1] = 0;
    }
    const HBITMAP hPattern = ::CreateBitmap(8, 8, 1, 1, bits);
    if (hPattern == nullptr)
        return nullptr;
    // The brush keeps its own copy of the pattern, so the bitmap can be deleted at once. The
    // caller owns the brush and must delete it.
    const HBRUSH hBrush = ::CreatePatternBrush(hPattern);
    ::DeleteObject(hPattern);
    return hBrush;
}

// ---- Strokes ----

void CVzImageEditWnd::stat_StrokeSegment(int nTool, HBITMAP hBitmap, COLORREF colour, int x1, int y1, int x2,
                                         int y2)
{
    CSurfaceDC dc(hBitmap);
    if (!dc.IsReady())
        return;
    const int nShape = PenShape(nTool);
    const bool bLine = nTool >= kToolLineFirst;
    const int nSizeStep = nShape % 3;
    // Sizes are 2, 4 and 6. Round line pens use half of that: tool 21 has size step 1, so 4
    // becomes 2.
    int nSize = 2 + 2 * nSizeStep;
    if (nShape < 3) {
        // Round pens: the platform draws wide pens with round ends.
        if (bLine)
            nSize /= 2;
        CPen pen(PS_SOLID, nSize, colour);
        CPen* pOldPen = dc.SelectObject(&pen);
        dc.MoveTo(x1, y1);
        dc.LineTo(x2, y2);
        dc.SelectObject(pOldPen);
        // LineTo skips the end point. Wider pens cover it with their round end, but the one-pixel
        // pen needs this, above all when start and end are the same and LineTo paints nothing.
        if (nTool == kToolLineFirst)
            dc.SetPixel(x2, y2, colour);
        return;
    }
    // The other forms are stamped point by point along the longer axis, both ends included. A
    // segment of zero length has no steps and still gets one stamp.
    const int dx = std::abs(x1 - x2), dy = std::abs(y1 - y2);
    const bool bSteep = dy >= dx;
    const int nLeft = std::min(x1, x2), nTop = std::min(y1, y2);
    const int nSteps = bSteep ? dy : dx;
    const bool bSquare = nShape < 6;
    const bool bRightDiagonal = nShape >= 9;
    const int nHalf = nSizeStep + 1;
    // Opposite signs give a stroke that rises to the right, equal signs one that falls to the
    // right, since y grows downwards.
    const int hx = bRightDiagonal ? -nHalf : nHalf, hy = -nHalf;
    const int sx = dx != 0 ? (x2 - x1) / dx : 0, sy = dy != 0 ? (y2 - y1) / dy : 0;
    CPen pen(PS_SOLID, 1, colour);
    CPen* pOldPen = bSquare ? nullptr : dc.SelectObject(&pen);
    int nPrevX = 0, nPrevY = 0;
    for (int i = 0; i <= nSteps; ++i) {
        int f = 0, g = 0;
        // g is the horizontal and f the vertical distance from the start. MulDiv rounds to the
        // nearest pixel: for 5 across and 2 down, f runs 0, 0, 1, 1, 2, 2.
        if (!bSteep) {
            g = i;
            f = dy != 0 ? ::MulDiv(i, dy, dx != 0 ? dx : 1) : 0;
        } else {
            f = i;
            g = dx != 0 ? ::MulDiv(i, dx, dy != 0 ? dy : 1) : 0;
        }
        // The offset is mirrored when the segment runs left or up, so step 0 is always x1, y1.
        const int px = nLeft + (x2 < x1 ? dx - g : g);
        const int py = nTop + (y2 < y1 ? dy - f : f);
        if (bSquare) {
            FillSquare(dc, px, py, nSize, colour);
        } else {
            Stamp(dc, px, py, hx, hy);
            // A diagonal step would leave a gap between two stamps: one more stamp fills it.
            if (i > 0 && std::abs(px - nPrevX) == 1 && std::abs(py - nPrevY) == 1) {
                // The extra stamp goes on one of the two cells that touch both points. From 10,10
                // to 11,11 the right diagonal uses 10,11 when steep and 11,10 otherwise; the left
                // diagonal does the reverse.
                if (bRightDiagonal) {
                    if (bSteep)
                        Stamp(dc, px - sx, py, hx, hy);
                    else
                        Stamp(dc, px, py - sy, hx, hy);
                } else if (bSteep) {
                    Stamp(dc, px, py < nPrevY ? py + 1 : py - 1, hx, hy);
                } else {
                    Stamp(dc, px < nPrevX ? px + 1 : px - 1, py, hx, hy);
                }
            }
        }
        nPrevX = px;
        nPrevY = py;
    }
    if (pOldPen != nullptr)
        dc.SelectObject(pOldPen);
}

// ---- Shapes ----

void CVzImageEditWnd::stat_DrawShape(int nTool, HBITMAP hBitmap, COLORREF clrFirst, COLORREF clrSecond, int x1,
                                     int y1, int x2, int y2, bool bSwap)
{
    if (nTool < kToolShapeFirst || nTool > kToolLast)
        return;
    CRect rect(x1, y1, x2, y2);
    // The side farther from the start grows by one so that both end pixels are covered: 10 to 30
    // and 30 to 10 both end as 10 to 31 once normalized.
    if (x2 < x1)
        ++rect.left;
    else
        ++rect.right;
    if (y2 < y1)
        ++rect.top;
    else
        ++rect.bottom;
    // Tool 44 gives k 12: remainder 2 means outline only with a pen 3 wide. Tool 49 gives 17:
    // remainder 7 means outline and fill, again 3 wide. The width is not used for the fill-only
    // tools.
    const int k = nTool - kToolShapeFirst;
    const bool bFillOnly = nTool >= 62;
    const bool bOutlineOnly = !bFillOnly && k % 10 < 5;
    const int nPenWidth = bOutlineOnly ? k % 10 + 1 : k % 10 - 4;
    COLORREF clrPen = clrFirst, clrBrush = bFillOnly ? clrFirst : clrSecond;
    if (bSwap) {
        clrPen = clrSecond;
        // The brush takes whichever colour it did not have, which works for the fill-only shapes
        // too, where it starts with the first colour.
        clrBrush = clrBrush == clrFirst ? clrSecond : clrFirst;
    }
    // Must come before the growth below, which takes right and bottom to be the larger sides.
    rect.NormalizeRect();
    // Without a pen the platform leaves the right and bottom edge out of the fill.
    if (bFillOnly) {
        ++rect.right;
        ++rect.bottom;
    }
    CSurfaceDC dc(hBitmap);
    if (!dc.IsReady())
        return;
    CPen pen;
    CBrush brush;
    // The null pen and brush are selected first, so a part that is not wanted, or could not be
    // created, is left undrawn. The old objects go back at the end, before pen and brush are
    // destroyed.
    HGDIOBJ hOldPen = ::SelectObject(dc.GetSafeHdc(), ::GetStockObject(NULL_PEN));
    HGDIOBJ hOldBrush = ::SelectObject(dc.GetSafeHdc(), ::GetStockObject(NULL_BRUSH));
    if (!bFillOnly && pen.CreatePen(PS_SOLID, nPenWidth, clrPen))
        ::SelectObject(dc.GetSafeHdc(), pen.GetSafeHandle());
    if (!bOutlineOnly && brush.CreateSolidBrush(clrBrush))
        ::SelectObject(dc.GetSafeHdc(), brush.GetSafeHandle());
    // 0 is the rectangle, 1 the rounded one and 2 the ellipse: tool 57 gives 25 / 10 = 2, tool 63
    // gives 1. The corner ellipse of a rounded rectangle is half its width and height, so 40x20
    // gets corners of 20x10.
    const int nShape = nTool >= 62 ? nTool - 62 : k / 10;
    if (nShape == 0)
        dc.Rectangle(rect);
    else if (nShape == 1)
        dc.RoundRect(rect, CPoint(rect.Width() / 2, rect.Height() / 2));
    else
        dc.Ellipse(rect);
    ::SelectObject(dc.GetSafeHdc(), hOldPen);
    ::SelectObject(dc.GetSafeHdc(), hOldBrush);
}
