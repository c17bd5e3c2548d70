// CVzWndShadow: sections
//   construction and clean-up, painting with the caches, the saved background and the finished strips.
// The two ways of computing the shadow are in VzWndShadowTrueColor.cpp and VzWndShadowLowColor.cpp.
#include "toolkit/menus/shadows/VzWndShadow.h"

#include "toolkit/paint/VzPaintManager.h"
#include "toolkit/menus/shadows/VzWndShadowWorkImage.h"

// ---- Construction and clean-up ----

CVzWndShadow::CVzWndShadow()
{
    Destroy();
}

CVzWndShadow::~CVzWndShadow()
{
    Destroy();
}

void CVzWndShadow::Destroy()
{
    // The size, the brightness values and the render and exclude rectangles survive; the emptied
    // m_rcWnd is what makes PaintWithCache draw nothing until Paint supplies new geometry.
    m_bmpShadowRight.DeleteObject();
    m_bmpShadowBottom.DeleteObject();
    m_bmpBackgroundRight.DeleteObject();
    m_bmpBackgroundBottom.DeleteObject();
    // The pointer is only borrowed from the work image, so it is cleared and not freed.
    m_pWorkBits = nullptr;
    m_rgnShadow.DeleteObject();
    ::SetRectEmpty(&m_rcWnd);
    m_nFlags = 0;
}

void CVzWndShadow::DropCachedShadow()
{
    // Without a saved background the next paint would capture the screen with the shadow already
    // on it and darken it twice, so the strips are kept in that case.
    if (!IsShadowCached() || !IsBackgroundCaptured())
        return;
    m_bmpShadowRight.DeleteObject();
    m_bmpShadowBottom.DeleteObject();
}

bool CVzWndShadow::IsBackgroundCaptured() const
{
    // The two strips count only as a pair; a single one is treated as no background.
    return m_bmpBackgroundRight.GetSafeHandle() && m_bmpBackgroundBottom.GetSafeHandle();
}

bool CVzWndShadow::IsShadowCached() const
{
    return m_bmpShadowRight.GetSafeHandle() && m_bmpShadowBottom.GetSafeHandle();
}

bool CVzWndShadow::IsCombined() const
{
    return !::IsRectEmpty(&m_rcRender) && !::IsRectEmpty(&m_rcExclude);
}

// ---- Painting ----

bool CVzWndShadow::Paint(CVzPaintManager* pPM, CDC& dc, const RECT& rcWnd, const RECT& rcRender,
                         const RECT& rcExclude, int nSize, int nBr0, int nBr1, bool bCache, bool bTint,
                         HWND hWndParent, HWND hWndChild, const RECT* prcChild)
{
    // The helpers take their geometry from these members, not from parameters. Storing a new
    // rectangle does not drop the bitmaps, so after a move or resize Destroy has to come first, or
    // strips made for the old rectangle would be used.
    m_rcWnd = rcWnd;
    m_rcRender = rcRender;
    m_rcExclude = rcExclude;
    m_nSize = nSize;
    m_nBr0 = nBr0;
    m_nBr1 = nBr1;
    m_nFlags = (bCache ? kCacheShadow : 0) | (bTint ? kTintWithTheme : 0);
    return PaintWithCache(pPM, dc, hWndParent, hWndChild, prcChild);
}

bool CVzWndShadow::PaintWithCache(CVzPaintManager* pPM, CDC& dc, HWND hWndParent, HWND hWndChild,
                                  const RECT* prcChild)
{
    // Nothing to draw counts as success, also after Destroy has emptied the rectangle.
    if (m_nSize <= 0 || ::IsRectEmpty(&m_rcWnd))
        return true;
    if (!pPM)
        pPM = GetPaintManager();
    // An invisible child is ignored, which leaves the cached strips usable for this paint.
    if (hWndChild && !::IsWindowVisible(hWndChild))
        hWndChild = nullptr;
    const bool bCompose = hWndParent && hWndChild && prcChild;
    // The background has to be read before the first shadow reaches the DC; it is then kept until
    // Destroy, so later paints skip this step.
    if (!IsBackgroundCaptured() && !CaptureBackground(dc))
        return false;

    // For a window of 100 by 50 and a shadow of 4, the right strip is 4 by 54 and the bottom strip
    // 104 by 4; they share the 4 by 4 corner.
    const int s = m_nSize, w = Width(), h = Height();
    // The L-shaped region is built on the first combined paint and reused until Destroy.
    if (IsCombined() && !m_rgnShadow.GetSafeHandle()) {
        CRgn bottom;
        if (!m_rgnShadow.CreateRectRgn(m_rcWnd.right, m_rcWnd.top, m_rcWnd.right + s, m_rcWnd.top + h + s) ||
            !bottom.CreateRectRgn(m_rcWnd.left, m_rcWnd.bottom, m_rcWnd.left + w + s, m_rcWnd.bottom + s) ||
            m_rgnShadow.CombineRgn(&m_rgnShadow, &bottom, RGN_OR) == ERROR) {
            // A half-built region is removed, so the next paint builds it again and does not clip
            // to the right strip alone.
            m_rgnShadow.DeleteObject();
            return false;
        }
    }
    // The caller's clipping comes back with the DC's saved state.
    const int nSaved = dc.SaveDC();
    // RGN_AND narrows the clipping the caller has set and never widens it.
    if (m_rgnShadow.GetSafeHandle())
        ::ExtSelectClipRgn(dc.m_hDC, HRGN(m_rgnShadow.GetSafeHandle()), RGN_AND);
    bool bResult;
    // A child to be printed rules out the finished strips, because its picture has to go into the
    // work image before the shadow is computed.
    if (IsShadowCached() && !bCompose)
        bResult = RestoreCachedShadow(dc);
    else if (CVzPaintManager::stat_GetScreenBitsPerPixel() <= CVzPaintManager::kPaletteScreenMaxBits)
        bResult = PaintLowColor(pPM, dc, hWndParent, hWndChild, prcChild);
    else
        bResult = PaintTrueColor(pPM, dc, hWndParent, hWndChild, prcChild);
    dc.RestoreDC(nSaved);
    return bResult;
}

// ---- Background and finished strips ----

namespace {

// Copies between the DC and a bitmap through a memory DC; false when a step fails.
bool CopyFromDc(CDC& dc, CBitmap& bitmap, int x, int y, int cx, int cy)
{
    CDC memory;
    if (!memory.CreateCompatibleDC(&dc))
        return false;
    // The bitmap is made compatible with the source DC: a new memory DC holds a monochrome bitmap,
    // and one made to match it would lose the colours. An existing bitmap is reused without a
    // check of its size.
    if (!bitmap.GetSafeHandle() && !bitmap.CreateCompatibleBitmap(&dc, cx, cy))
        return false;
    CBitmap* pOld = memory.SelectObject(&bitmap);
    const bool bDone = memory.BitBlt(0, 0, cx, cy, &dc, x, y, SRCCOPY) != FALSE;
    // The bitmap has to leave the memory DC, since it can be selected into only one DC at a time
    // and cannot be deleted while selected.
    memory.SelectObject(pOld);
    return bDone;
}

bool CopyToDc(CDC& dc, CBitmap& bitmap, int x, int y, int cx, int cy)
{
    CDC memory;
    if (!memory.CreateCompatibleDC(&dc))
        return false;
    CBitmap* pOld = memory.SelectObject(&bitmap);
    const bool bDone = dc.BitBlt(x, y, cx, cy, &memory, 0, 0, SRCCOPY) != FALSE;
    memory.SelectObject(pOld);
    return bDone;
}

} // namespace

bool CVzWndShadow::CaptureBackground(CDC& dc)
{
    const int s = m_nSize, w = Width(), h = Height();
    if (CopyFromDc(dc, m_bmpBackgroundRight, m_rcWnd.right, m_rcWnd.top, s, h + s) &&
        CopyFromDc(dc, m_bmpBackgroundBottom, m_rcWnd.left, m_rcWnd.bottom, w + s, s))
        return true;
    // Both strips go when either copy fails, so the next paint captures the pair afresh.
    m_bmpBackgroundRight.DeleteObject();
    m_bmpBackgroundBottom.DeleteObject();
    return false;
}

bool CVzWndShadow::RestoreCachedShadow(CDC& dc)
{
    const int s = m_nSize, w = Width(), h = Height();
    // The strips overlap in the corner, but both were read from the same finished picture, so the
    // second copy repeats the same pixels there.
    return CopyToDc(dc, m_bmpShadowRight, m_rcWnd.right, m_rcWnd.top, s, h + s) &&
           CopyToDc(dc, m_bmpShadowBottom, m_rcWnd.left, m_rcWnd.bottom, w + s, s);
}

bool CVzWndShadow::CacheShadow(CDC& dc)
{
    const int s = m_nSize, w = Width(), h = Height();
    // The strips are read back from the DC, so this must run after FinishWorkImage has copied the
    // shadow there.
    if (CopyFromDc(dc, m_bmpShadowRight, m_rcWnd.right, m_rcWnd.top, s, h + s) &&
        CopyFromDc(dc, m_bmpShadowBottom, m_rcWnd.left, m_rcWnd.bottom, w + s, s))
        return true;
    m_bmpShadowRight.DeleteObject();
    m_bmpShadowBottom.DeleteObject();
    return false;
}

// ---- The work image ----

bool CVzWndShadow::PrepareWorkImage(CDC& dc, WorkImage& image, HWND hWndParent, HWND hWndChild,
                                    const RECT* prcChild)
{
    const int s = m_nSize, w = Width(), h = Height();
    // The image covers window and shadow, 104 by 54 for a window of 100 by 50 and a shadow of 4,
    // so its pixel (0, 0) is the window's top left corner.
    if (!image.Create(dc, w + s, h + s))
        return false;
    // The pointer is valid only as long as the caller's WorkImage lives.
    m_pWorkBits = image.pBits;
    if (!image.dc.BitBlt(0, 0, w + s, h + s, &dc, m_rcWnd.left, m_rcWnd.top, SRCCOPY))
        return false;
    // A shadow is never drawn over an earlier shadow: the pixels saved before the first one go back in.
    if (IsBackgroundCaptured() && (!CopyToDc(image.dc, m_bmpBackgroundRight, w, 0, s, h + s) ||
                                   !CopyToDc(image.dc, m_bmpBackgroundBottom, 0, h, w + s, s)))
        return false;
    // The child goes in after the background, so that its pixels are not overwritten by the saved
    // strips.
    if (hWndParent && hWndChild && prcChild) {
        constexpr UINT kPrintFlags = PRF_CLIENT | PRF_ERASEBKGND | PRF_CHILDREN | PRF_OWNED;
        HBITMAP hChild = CVzPaintManager::stat_PrintWindowToDib(hWndChild, WM_PRINTCLIENT, kPrintFlags,
                                                                dc.m_hDC, *prcChild);
        // The returned bitmap belongs to this function; later failures are collected in bDone so
        // that it is deleted on each path.
        if (!hChild)
            return false;
        CDC childDc;
        bool bDone = childDc.CreateCompatibleDC(&dc) != FALSE;
        if (bDone) {
            HGDIOBJ hOld = ::SelectObject(childDc.m_hDC, hChild);
            // A child at x = 150 in a window starting at x = 100 lands at x = 50 of the work
            // image.
            bDone = image.dc.BitBlt(prcChild->left - m_rcWnd.left, prcChild->top - m_rcWnd.top,
                                    prcChild->right - prcChild->left, prcChild->bottom - prcChild->top,
                                    &childDc, 0, 0, SRCCOPY) != FALSE;
            ::SelectObject(childDc.m_hDC, hOld);
        }
        ::DeleteObject(hChild);
        if (!bDone)
            return false;
    }
    ::GdiFlush();
    // GDI may batch its drawing, so the flush has to come before the pixels are read or changed
    // directly through m_pWorkBits.
    return true;
}

bool CVzWndShadow::FinishWorkImage(CDC& dc, WorkImage& image)
{
    const int s = m_nSize, w = Width(), h = Height();
    m_pWorkBits = nullptr;
    const int nSaved = dc.SaveDC();
    // The work image also holds the window's own area; excluding it keeps an old copy of the
    // window from being painted over the live one.
    dc.ExcludeClipRect(&m_rcWnd);
    const bool bCopied =
        dc.BitBlt(m_rcWnd.left, m_rcWnd.top, w + s, h + s, &image.dc, 0, 0, SRCCOPY) != FALSE;
    dc.RestoreDC(nSaved);
    if (!bCopied)
        return false;
    // Without the cache flag no strips are kept, and each paint computes the shadow again from the
    // saved background.
    return (m_nFlags & kCacheShadow) ? CacheShadow(dc) : true;
}
