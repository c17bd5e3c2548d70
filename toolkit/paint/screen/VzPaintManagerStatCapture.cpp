// Static window and screen captures into new 32-bit DIB sections: a window printed through its print
// message (over what lies behind it), and a rectangle of the screen. The caller owns the bitmaps.
#include "toolkit/paint/VzPaintManager.h"

#include "toolkit/core/images/VzGdiSupport.h"

namespace {

// A memory DC of the screen with a new bottom-up 32-bit DIB of the size selected; the DIB is handed
// out by Release, else deleted with the DC.
class CDibCanvas
{
public:
    CDibCanvas(int cx, int cy, void** ppBits) : m_dc(nullptr)
    {
        void* bits = nullptr;
        if (m_dc.GetDc())
            m_bitmap.Reset(CreateDibSection32(m_dc.GetDc(), cx, cy, &bits, false));
        if (!m_bitmap.Get() || !bits || !m_dc.SelectBorrowedBitmap(m_bitmap.Get()))
            m_bitmap.Reset();
        if (ppBits)
            *ppBits = m_bitmap.Get() ? bits : nullptr;
    }
    bool IsReady() const { return m_bitmap.Get() != nullptr; }
    HDC GetDc() const { return m_dc.GetDc(); }
    HBITMAP Release() { return m_bitmap.Detach(); }

private:
    // Declared first so that the DC deselects the bitmap before a failure deletes it.
    CVzGdiObject<HBITMAP> m_bitmap;
    CVzScopedMemoryDc m_dc;
};

} // namespace

HBITMAP CVzPaintManager::stat_PrintWindowToDib(HWND hWnd, UINT nMessage, UINT nFlags, HDC hSrcDC,
                                               const RECT& rcSrc)
{
    RECT rect = {};
    if (!hWnd || !((nFlags & PRF_NONCLIENT) ? ::GetWindowRect(hWnd, &rect) : ::GetClientRect(hWnd, &rect)))
        return nullptr;
    CDibCanvas canvas(rect.right - rect.left, rect.bottom - rect.top, nullptr);
    if (!canvas.IsReady())
        return nullptr;
    // What lies behind the window shows where the window does not paint.
    if (hSrcDC && rcSrc.left < rcSrc.right && rcSrc.top < rcSrc.bottom)
        ::BitBlt(canvas.GetDc(), 0, 0, rcSrc.right - rcSrc.left, rcSrc.bottom - rcSrc.top, hSrcDC, rcSrc.left,
                 rcSrc.top, SRCCOPY);
    ::SendMessageW(hWnd, nMessage, WPARAM(canvas.GetDc()), LPARAM(nFlags));
    return canvas.Release();
}

HBITMAP CVzPaintManager::stat_CaptureScreenRect(const RECT& rect, void** ppBits)
{
    if (ppBits)
        *ppBits = nullptr;
    const int cx = rect.right - rect.left, cy = rect.bottom - rect.top;
    if (cx <= 0 || cy <= 0)
        return nullptr;
    CDibCanvas canvas(cx, cy, ppBits);
    if (!canvas.IsReady())
        return nullptr;
    HDC hScreen = ::GetDC(nullptr);
    if (!hScreen) {
        if (ppBits)
            *ppBits = nullptr;
        return nullptr;
    }
    const BOOL copied = ::BitBlt(canvas.GetDc(), 0, 0, cx, cy, hScreen, rect.left, rect.top, SRCCOPY);
    ::ReleaseDC(nullptr, hScreen);
    if (!copied) {
        if (ppBits)
            *ppBits = nullptr;
        return nullptr;
    }
    return canvas.Release();
}
