// The shadow of true-colour screens: s bands right of and below the window, each darker toward the
// window, with round corners at the bottom-right and at the two far ends. A pop-up combined with the
// button it drops from leaves out the bands and corners that would fall on the button.
#include "toolkit/paint/VzPaintManager.h"
#include "toolkit/menus/shadows/VzWndShadow.h"
#include "toolkit/menus/shadows/VzWndShadowWorkImage.h"

#include <algorithm>
#include <cmath>

namespace {

// Where the bands run and which corners are drawn; rows and columns relative to the window's top-left,
// inclusive. The per-band shifts move a band's start by the band index.
struct BandLayout
{
    int bottomFirst, bottomLast, rightFirst, rightLast;
    bool bottomFirstPerBand = false, rightFirstPerBand = false;
    // Rows [rightSkipFirst, rightSkipFirst + b) of band b are left out (none when negative).
    int rightSkipFirst = -1;
    bool cornerBottomRight = true, cornerBottomLeft = true, cornerTopRight = true;
};

// The first matching case of the combined pop-up decides what is left out. R is the pop-up's own area,
// X the button's.
BandLayout LayoutBands(int s, int w, int h, const RECT& R, const RECT& X, bool bCombined)
{
    BandLayout layout = {2 * s + 1, w - 1, 2 * s + 1, h - 1};
    if (!bCombined)
        return layout;
    if (R.right == X.right && R.top < X.top) {
        layout.cornerBottomRight = false;
        layout.rightLast = h + s - 1;
    } else if (R.right == X.right) {
        layout.cornerTopRight = false;
        layout.rightFirst = s + 1;
    } else if (R.left == X.left && X.bottom >= R.top - 1 && X.top < R.top && X.right >= R.right) {
        layout.cornerTopRight = false;
        layout.rightFirst = 1;
        layout.rightFirstPerBand = true;
    } else if (R.left == X.left && R.bottom >= X.top - 1 && R.top < X.top && R.right >= X.right) {
        layout.cornerBottomLeft = false;
        layout.bottomFirst = X.right - R.right + w + 1;
        layout.bottomFirstPerBand = true;
    } else if (X.bottom == R.bottom && R.left < X.left) {
        layout.cornerBottomRight = false;
        layout.bottomLast = w + s - 1;
    } else if (X.bottom == R.bottom) {
        layout.cornerBottomLeft = false;
        layout.bottomFirst = s + 1;
    } else if (R.right == X.left + 1) {
        layout.rightSkipFirst = X.bottom - R.top;
    } else if (X.right == R.left + 1) {
        layout.cornerBottomLeft = false;
        layout.bottomFirst = 1;
        layout.bottomFirstPerBand = true;
    }
    return layout;
}

} // namespace

void CVzWndShadow::DarkenPixel(int p, int x, int y, COLORREF clrTint)
{
    const int s = m_nSize, w = Width(), h = Height();
    if (!m_pWorkBits || x < 0 || y < 0 || x >= w + s || y >= h + s)
        return;
    DWORD& pixel = m_pWorkBits[y * (w + s) + x];
    auto channel = [&](int shift, int tint) {
        const int c = int((pixel >> shift) & 0xFF);
        if (clrTint == COLORREF(-1))
            return DWORD(c * p / 100) << shift;
        const int factor = std::min(100, p + ::MulDiv(100 - p, tint, 255));
        return DWORD(c * factor / 100) << shift;
    };
    // The work image stores 0x00RRGGBB; the alpha byte ends at 0.
    pixel = channel(16, GetRValue(clrTint)) | channel(8, GetGValue(clrTint)) | channel(0, GetBValue(clrTint));
}

void CVzWndShadow::DarkenBands(COLORREF clrTint)
{
    const int s = m_nSize, w = Width(), h = Height();
    const int d = m_nBr1 - m_nBr0;
    const BandLayout layout = LayoutBands(s, w, h, m_rcRender, m_rcExclude, IsCombined());
    for (int b = 0; b < s; ++b) {
        const int p = m_nBr0 + b * d / s;
        const int bottomFirst = layout.bottomFirst + (layout.bottomFirstPerBand ? b : 0);
        for (int x = bottomFirst; x <= layout.bottomLast; ++x)
            DarkenPixel(p, x, h + b, clrTint);
        const int rightFirst = layout.rightFirst + (layout.rightFirstPerBand ? b : 0);
        for (int y = rightFirst; y <= layout.rightLast; ++y)
            if (layout.rightSkipFirst < 0 || y < layout.rightSkipFirst || y >= layout.rightSkipFirst + b)
                DarkenPixel(p, w + b, y, clrTint);
        for (int i = 0; i < s; ++i) {
            if (b * b + i * i > s * s)
                continue;
            const int pc = m_nBr0 + int(std::sqrt(double(b * b + i * i))) * d / s;
            if (layout.cornerBottomRight)
                DarkenPixel(pc, w + b, h + i, clrTint);
            if (layout.cornerBottomLeft)
                DarkenPixel(pc, 2 * s - b, h + i, clrTint);
            if (layout.cornerTopRight)
                DarkenPixel(pc, w + b, 2 * s - i, clrTint);
        }
    }
}

bool CVzWndShadow::PaintTrueColor(CVzPaintManager* pPM, CDC& dc, HWND hWndParent, HWND hWndChild,
                                  const RECT* prcChild)
{
    WorkImage image;
    if (!PrepareWorkImage(dc, image, hWndParent, hWndChild, prcChild)) {
        m_pWorkBits = nullptr;
        return false;
    }
    const COLORREF clrTint = (m_nFlags & kTintWithTheme) && pPM ? pPM->GetAccentShadowColor() : COLORREF(-1);
    DarkenBands(clrTint);
    return FinishWorkImage(dc, image);
}
