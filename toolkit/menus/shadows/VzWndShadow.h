// The soft drop shadow a pop-up (menu, colour menu, tip, floating cell, print-preview page) paints to
// its right and below into a device context: the screen pixels beside the window are darkened band by
// band. The pixels under the shadow are captured once, so that a recomputed shadow never darkens an
// earlier one, and the finished shadow is kept as two strips, so that repainting an unchanged pop-up is
// two copies.
#pragma once

#include "framework/include/afxwin.h"

class CVzPaintManager;

class CVzWndShadow
{
public:
    // Bits of m_nFlags.
    static constexpr UINT kCacheShadow = 0x1, kTintWithTheme = 0x2;

    CVzWndShadow();
    virtual ~CVzWndShadow();
    CVzWndShadow(const CVzWndShadow&) = delete;
    CVzWndShadow& operator=(const CVzWndShadow&) = delete;

    // Frees the bitmaps and the region and forgets the geometry; owners call it whenever the
    // window's position or size changes.
    void Destroy();
    // Frees only the finished strips (when all four bitmaps exist): the next paint computes the shadow
    // again over the background saved before the first one.
    void DropCachedShadow();

    // Stores the geometry and the parameters and paints. A null theme means the current one. The
    // window, render and exclude rectangles are in the DC's coordinates; the render and exclude
    // rectangles are set only for a pop-up combined with the button it drops from. A child window
    // (with its rectangle in the DC's coordinates) is printed into the shadow's picture first.
    // True when the shadow was drawn or nothing had to be drawn.
    bool Paint(CVzPaintManager* pPM, CDC& dc, const RECT& rcWnd, const RECT& rcRender, const RECT& rcExclude,
               int nSize, int nBr0, int nBr1, bool bCache, bool bTint, HWND hWndParent = nullptr,
               HWND hWndChild = nullptr, const RECT* prcChild = nullptr);
    bool PaintWithCache(CVzPaintManager* pPM, CDC& dc, HWND hWndParent = nullptr, HWND hWndChild = nullptr,
                        const RECT* prcChild = nullptr);
    // The two ways of computing: darkened bands with round corners, and the dither pattern of palette
    // screens (at most 4 pixels wide).
    bool PaintTrueColor(CVzPaintManager* pPM, CDC& dc, HWND hWndParent = nullptr, HWND hWndChild = nullptr,
                        const RECT* prcChild = nullptr);
    bool PaintLowColor(CVzPaintManager* pPM, CDC& dc, HWND hWndParent = nullptr, HWND hWndChild = nullptr,
                       const RECT* prcChild = nullptr);

    // Shadow width in pixels; the per-cent brightness next to the window and at the outer edge.
    int GetSize() const { return m_nSize; }
    bool IsBackgroundCaptured() const;
    bool IsShadowCached() const;

    // Finished shadow right of and below the window; the screen pixels under them before drawing.
    CBitmap m_bmpShadowRight, m_bmpShadowBottom, m_bmpBackgroundRight, m_bmpBackgroundBottom;
    // Pixels of the 32-bit work image while a shadow is computed (owned by its DIB section).
    DWORD* m_pWorkBits = nullptr;
    RECT m_rcWnd = {}, m_rcRender = {}, m_rcExclude = {};
    int m_nSize = 0, m_nBr0 = 0, m_nBr1 = 0;
    UINT m_nFlags = 0;
    // The right and bottom strips as one region, built for combined pop-ups.
    CRgn m_rgnShadow;

protected:
    bool CaptureBackground(CDC& dc);
    bool RestoreCachedShadow(CDC& dc);
    bool CacheShadow(CDC& dc);
    // Brightness p per cent applied to one pixel of the work image; the tint is -1 for none.
    void DarkenPixel(int p, int x, int y, COLORREF clrTint);

private:
    struct WorkImage;
    int Width() const { return m_rcWnd.right - m_rcWnd.left; }
    int Height() const { return m_rcWnd.bottom - m_rcWnd.top; }
    bool IsCombined() const;
    // The DC's pixels under window and shadow, with the saved background and the printed child put in.
    bool PrepareWorkImage(CDC& dc, WorkImage& image, HWND hWndParent, HWND hWndChild, const RECT* prcChild);
    // Copies the work image back outside the window (inside the region when there is one) and caches.
    bool FinishWorkImage(CDC& dc, WorkImage& image);
    void DarkenBands(COLORREF clrTint);
};
