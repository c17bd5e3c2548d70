// The shadow of palette screens, where darkened colours would only map to the nearest palette entry:
// every other pixel of every other row is blackened by a dither pattern, at most 4 pixels wide.
#include "toolkit/paint/VzPaintManager.h"
#include "toolkit/menus/shadows/VzWndShadow.h"
#include "toolkit/menus/shadows/VzWndShadowWorkImage.h"

#include <algorithm>

namespace {

constexpr int kMaxDitherWidth = 4;
// PATAND: destination AND pattern.
constexpr DWORD kRopPatAnd = 0xA000C9;
constexpr WORD kDitherRows[8] = {0x55, 0xFF, 0xAA, 0xFF, 0x55, 0xFF, 0xAA, 0xFF};

} // namespace

bool CVzWndShadow::PaintLowColor(CVzPaintManager* pPM, CDC& dc, HWND hWndParent, HWND hWndChild,
                                 const RECT* prcChild)
{
    WorkImage image;
    const bool bPrepared = PrepareWorkImage(dc, image, hWndParent, hWndChild, prcChild);
    m_pWorkBits = nullptr;
    if (!bPrepared)
        return false;
    CBitmap pattern;
    CBrush brush;
    if (!pattern.CreateBitmap(8, 8, 1, 1, kDitherRows) || !brush.CreatePatternBrush(&pattern))
        return false;
    CPalette* pOldPalette = nullptr;
    if (pPM && pPM->palette.GetSafeHandle() && (dc.GetDeviceCaps(RASTERCAPS) & RC_PALETTE))
        pOldPalette = image.dc.SelectPalette(&pPM->palette, TRUE);
    // A monochrome pattern takes the text colour for 0 bits and the background colour for 1 bits.
    image.dc.SetTextColor(RGB(0, 0, 0));
    image.dc.SetBkColor(RGB(255, 255, 255));
    CBrush* pOldBrush = image.dc.SelectObject(&brush);
    const int k = std::min(m_nSize, kMaxDitherWidth), w = Width(), h = Height();
    const bool bDone = image.dc.PatBlt(k, h, w, k, kRopPatAnd) && image.dc.PatBlt(w, k, k, h - k, kRopPatAnd);
    image.dc.SelectObject(pOldBrush);
    if (pOldPalette)
        image.dc.SelectPalette(pOldPalette, TRUE);
    return bDone && FinishWorkImage(dc, image);
}
