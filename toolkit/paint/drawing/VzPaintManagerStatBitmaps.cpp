// Static bitmap helpers: the transparent blit through an image and a mask buffer, and the 16 x 16
// checker patterns of the half-tone brushes on palette screens.
#include "toolkit/paint/VzPaintManager.h"

#include "toolkit/paint/VzMemoryDC.h"

namespace {

constexpr int kCheckerSize = 16;

COLORREF CheckerPixel(int x, int y, COLORREF color1, COLORREF color2, int nMaskX, int nMaskY, int nHoleMaskX,
                      int nHoleMaskY, COLORREF clrHole)
{
    if ((x & nHoleMaskX) || (y & nHoleMaskY))
        return clrHole;
    const bool columnBit = (x & nMaskX) != 0;
    if (y & nMaskY)
        return columnBit ? color1 : color2;
    return columnBit ? color2 : color1;
}

} // namespace

HBITMAP CVzPaintManager::stat_CreateCheckerBitmap(COLORREF color1, COLORREF color2, int nMaskX, int nMaskY,
                                                  int nHoleMaskX, int nHoleMaskY, COLORREF clrHole)
{
    // A hole colour of -1 takes the colour-1 argument as given, before -1 is replaced.
    if (clrHole == COLORREF(-1))
        clrHole = color1;
    if (color1 == COLORREF(-1))
        color1 = ::GetSysColor(COLOR_BTNFACE);
    if (color2 == COLORREF(-1))
        color2 = ::GetSysColor(COLOR_BTNHIGHLIGHT);
    HDC hScreen = ::GetDC(nullptr);
    if (!hScreen)
        return nullptr;
    HBITMAP bitmap = ::CreateCompatibleBitmap(hScreen, kCheckerSize, kCheckerSize);
    HDC hMemory = bitmap ? ::CreateCompatibleDC(hScreen) : nullptr;
    ::ReleaseDC(nullptr, hScreen);
    if (!hMemory) {
        if (bitmap)
            ::DeleteObject(bitmap);
        return nullptr;
    }
    HGDIOBJ old = ::SelectObject(hMemory, bitmap);
    for (int y = 0; y < kCheckerSize; ++y)
        for (int x = 0; x < kCheckerSize; ++x)
            ::SetPixelV(hMemory, x, y,
                        CheckerPixel(x, y, color1, color2, nMaskX, nMaskY, nHoleMaskX, nHoleMaskY, clrHole));
    ::SelectObject(hMemory, old);
    ::DeleteDC(hMemory);
    return bitmap;
}

bool CVzPaintManager::stat_TransparentBlt(HDC hDC, int x, int y, int cx, int cy, HDC hSrcDC, int xSrc, int ySrc,
                                          int cxSrc, int cySrc, COLORREF clrTransparent)
{
    if (!hDC || !hSrcDC)
        return false;
    const bool stretch = cx >= 0 && cy >= 0 && (cx != cxSrc || cy != cySrc);
    if (cx < 0)
        cx = cxSrc;
    if (cy < 0)
        cy = cySrc;
    CDC* pTarget = CDC::FromHandle(hDC);
    const RECT area = {0, 0, cx, cy};
    CVzMemoryDC image(pTarget, &area, CVzMemoryDC::MDCOPT_TO_MEMORY | CVzMemoryDC::MDCOPT_NO_COPY_OPT);
    CVzMemoryDC mask(pTarget, &area,
                     CVzMemoryDC::MDCOPT_TO_MEMORY | CVzMemoryDC::MDCOPT_NO_COPY_OPT |
                         CVzMemoryDC::MDCOPT_FORCE_BLACK);
    // Without both buffers the steps below would draw on the target itself.
    const bool buffered = image.IsBuffering() && mask.IsBuffering();
    if (buffered) {
        if (stretch)
            ::StretchBlt(image.m_hDC, 0, 0, cx, cy, hSrcDC, xSrc, ySrc, cxSrc, cySrc, SRCCOPY);
        else
            ::BitBlt(image.m_hDC, 0, 0, cx, cy, hSrcDC, xSrc, ySrc, SRCCOPY);
        // Transparent pixels turn white in the mask, the others black.
        ::SetBkColor(image.m_hDC, clrTransparent);
        ::BitBlt(mask.m_hDC, 0, 0, cx, cy, image.m_hDC, 0, 0, SRCCOPY);
        // Transparent pixels turn black in the image.
        ::SetBkColor(image.m_hDC, RGB(0, 0, 0));
        ::SetTextColor(image.m_hDC, RGB(255, 255, 255));
        ::BitBlt(image.m_hDC, 0, 0, cx, cy, mask.m_hDC, 0, 0, SRCAND);
        // Opaque pixels turn black on the target, then the image fills them.
        const COLORREF oldBk = ::SetBkColor(hDC, RGB(255, 255, 255));
        const COLORREF oldText = ::SetTextColor(hDC, RGB(0, 0, 0));
        ::BitBlt(hDC, x, y, cx, cy, mask.m_hDC, 0, 0, SRCAND);
        ::BitBlt(hDC, x, y, cx, cy, image.m_hDC, 0, 0, SRCPAINT);
        ::SetBkColor(hDC, oldBk);
        ::SetTextColor(hDC, oldText);
    }
    mask.FlushToTarget(false);
    image.FlushToTarget(false);
    return buffered;
}
