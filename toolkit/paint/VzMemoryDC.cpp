// Sections: set-up, buffer bitmap, flush.
#include "toolkit/paint/VzMemoryDC.h"

#include "toolkit/paint/VzBackBuffer.h"

#include <cstdlib>
#include <utility>

namespace {

// The kept buffer's DC for painting rect of pDC, set up as a DC made for the paint would be; rect
// becomes the buffer's rectangle in its logical units. Null when the buffer has no DC to give.
HDC SetUpKeptDC(CDC* pDC, CVzBackBuffer& buffer, RECT& rect)
{
    DWORD layout = ::GetLayout(pDC->m_hDC);
    if (layout == GDI_ERROR)
        layout = 0;
    const bool layoutRtl = (layout & LAYOUT_RTL) != 0;
    RECT deviceRect = rect;
    if (layoutRtl)
        std::swap(deviceRect.left, deviceRect.right);
    pDC->LPtoDP(&deviceRect);
    const int cx = std::abs(deviceRect.right - deviceRect.left);
    const int cy = std::abs(deviceRect.bottom - deviceRect.top);
    const HDC hKept = cx > 0 && cy > 0 ? buffer.Acquire(pDC, cx, cy) : nullptr;
    if (!hKept)
        return nullptr;
    ::SetLayout(hKept, layout);
    ::SetMapMode(hKept, pDC->GetMapMode());
    if (layoutRtl)
        std::swap(deviceRect.left, deviceRect.right);
    pDC->DPtoLP(&deviceRect);
    rect = deviceRect;
    ::SetWindowOrgEx(hKept, rect.left, rect.top, nullptr);
    return hKept;
}

// Paints on windows of the first thread that paints one share a kept buffer, when it is free: a
// bitmap made and freed for each paint costs requests to the window system and a fresh page of
// memory for every thousand pixels. Memory DCs, printers and metafiles keep a bitmap of their own
// format, and other threads their own bitmaps.
CVzBackBuffer* SharedBufferFor(const CDC& target, int nFlags)
{
    if (nFlags != CVzMemoryDC::MDCOPT_DEFAULT || ::WindowFromDC(target.m_hDC) == nullptr)
        return nullptr;
    static CVzBackBuffer s_buffer;
    static const DWORD s_dwThreadId = ::GetCurrentThreadId();
    return ::GetCurrentThreadId() == s_dwThreadId ? &s_buffer : nullptr;
}

} // namespace

CVzMemoryDC::CVzMemoryDC(CDC* pDC, const RECT* pRect, int nFlags)
{
    if (pDC && pDC->GetSafeHdc())
        SetUp(pDC, pRect, nFlags);
}

CVzMemoryDC::CVzMemoryDC(CDC* pDC, const RECT& rect, CVzBackBuffer& keptBuffer) : m_pKeptBuffer(&keptBuffer)
{
    if (pDC && pDC->GetSafeHdc())
        SetUp(pDC, &rect, MDCOPT_DEFAULT);
}

CVzMemoryDC::~CVzMemoryDC()
{
    FlushToTarget(true);
    m_bitmap.DeleteObject();
}

// ---- Set-up ----

void CVzMemoryDC::SetUp(CDC* pDC, const RECT* pRect, int nFlags)
{
    m_pTarget = pDC;
    m_hOldBitmap = nullptr;
    if (!(nFlags & MDCOPT_TO_MEMORY))
        m_bBuffering = false;
    else if (nFlags & MDCOPT_FORCE_PRINT)
        m_bBuffering = true;
    else
        m_bBuffering = !pDC->IsPrinting();
    if (pRect)
        m_rect = *pRect;
    else
        pDC->GetClipBox(&m_rect);

    // The kept buffer serves paints with the default flags; failing (in use by an enclosing paint),
    // the paint makes its own.
    if (m_bBuffering && !m_pKeptBuffer)
        m_pKeptBuffer = SharedBufferFor(*pDC, nFlags);
    if (m_bBuffering && m_pKeptBuffer) {
        if (const HDC hKept = SetUpKeptDC(pDC, *m_pKeptBuffer, m_rect))
            m_hDC = m_hAttribDC = hKept;
        else
            m_pKeptBuffer = nullptr;
    }
    if (m_bBuffering && !m_pKeptBuffer) {
        const BOOL created =
            (nFlags & MDCOPT_FORCE_PRINT) ? CreateCompatibleDC(nullptr) : CreateCompatibleDC(pDC);
        bool layoutRtl = false;
        RECT deviceRect = m_rect;
        if (created && !(nFlags & MDCOPT_NO_COPY_OPT)) {
            DWORD layout = ::GetLayout(pDC->m_hDC);
            if (layout == GDI_ERROR)
                layout = 0;
            ::SetLayout(m_hDC, layout);
            layoutRtl = (layout & LAYOUT_RTL) != 0;
            if (layoutRtl)
                std::swap(deviceRect.left, deviceRect.right);
            pDC->LPtoDP(&deviceRect);
        }
        if (!created || !CreateBufferBitmap(pDC, nFlags, deviceRect.right - deviceRect.left,
                                            deviceRect.bottom - deviceRect.top)) {
            // Without a buffer the drawing goes straight to the target instead of being lost.
            DeleteDC();
            m_bBuffering = false;
            m_pDibBits = nullptr;
        } else {
            m_hOldBitmap = ::SelectObject(m_hDC, m_hBuffer);
            if (!(nFlags & MDCOPT_NO_COPY_OPT)) {
                ::SetMapMode(m_hDC, pDC->GetMapMode());
                if (layoutRtl)
                    std::swap(deviceRect.left, deviceRect.right);
                pDC->DPtoLP(&deviceRect);
                m_rect = deviceRect;
            }
            ::SetWindowOrgEx(m_hDC, m_rect.left, m_rect.top, nullptr);
        }
    }
    if (!m_bBuffering)
        BorrowTarget(pDC);

    if (nFlags & MDCOPT_FILL_BITS) {
        if (m_bBuffering)
            ::BitBlt(m_hDC, m_rect.left, m_rect.top, m_rect.right - m_rect.left, m_rect.bottom - m_rect.top,
                     pDC->m_hDC, m_rect.left, m_rect.top, SRCCOPY);
    } else if (nFlags & MDCOPT_FILL_SURFACE)
        FillSolidRect(&m_rect, pDC->GetBkColor());
}

void CVzMemoryDC::BorrowTarget(CDC* pDC)
{
    m_hDC = pDC->m_hDC;
    m_hAttribDC = pDC->m_hAttribDC;
    m_bPrinting = pDC->m_bPrinting;
}

// ---- Buffer bitmap ----

bool CVzMemoryDC::CreateBufferBitmap(CDC* pDC, int nFlags, int cx, int cy)
{
    if (cx < 0)
        cx = -cx;
    if (cy < 0)
        cy = -cy;
    if (cx == 0 || cy == 0)
        return false;
    if (nFlags & MDCOPT_FORCE_BLACK)
        return TakeBitmap(m_bitmap.CreateBitmap(cx, cy, 1, 1, nullptr) != FALSE);
    if (nFlags & MDCOPT_FORCE_DIB) {
        BITMAPINFOHEADER header = {};
        header.biSize = sizeof(header);
        header.biWidth = (nFlags & MDCOPT_RTL_COMPATIBILITY) ? -cx : cx;
        header.biHeight = (nFlags & MDCOPT_DIB_NEGATIVE_HEIGHT) ? -cy : cy;
        header.biPlanes = 1;
        header.biBitCount = 32;
        header.biCompression = BI_RGB;
        header.biSizeImage = DWORD(cx) * DWORD(cy) * 4;
        void* bits = nullptr;
        HBITMAP hBitmap = ::CreateDIBSection(m_hDC, reinterpret_cast<BITMAPINFO*>(&header), DIB_RGB_COLORS,
                                             &bits, nullptr, 0);
        if (!hBitmap)
            return false;
        if (!bits) {
            ::DeleteObject(hBitmap);
            return false;
        }
        m_bitmap.Attach(hBitmap);
        m_pDibBits = bits;
        return TakeBitmap(true);
    }
    return TakeBitmap(m_bitmap.CreateCompatibleBitmap(pDC, cx, cy) != FALSE);
}

bool CVzMemoryDC::TakeBitmap(bool bMade)
{
    m_hBuffer = bMade ? HBITMAP(m_bitmap.GetSafeHandle()) : nullptr;
    return bMade;
}

// ---- Flush ----

int CVzMemoryDC::FlushToTarget(bool bCopyBack)
{
    if (!m_pTarget)
        return 0;
    if (m_bBuffering) {
        if (bCopyBack)
            ::BitBlt(m_pTarget->m_hDC, m_rect.left, m_rect.top, m_rect.right - m_rect.left,
                     m_rect.bottom - m_rect.top, m_hDC, m_rect.left, m_rect.top, SRCCOPY);
        if (m_pKeptBuffer) {
            // The kept DC goes back to its owner as it was, and is not this object's to delete.
            m_pKeptBuffer->Release();
            m_hDC = nullptr;
            m_hAttribDC = nullptr;
        } else {
            ::SelectObject(m_hDC, m_hOldBitmap);
        }
    } else {
        // Borrowed handles go back so that the CDC destructor leaves the target's DC alone.
        m_hDC = nullptr;
        m_hAttribDC = nullptr;
        m_bPrinting = FALSE;
    }
    m_pTarget = nullptr;
    m_hOldBitmap = nullptr;
    m_hBuffer = nullptr;
    m_rect = RECT{};
    m_bBuffering = false;
    m_pDibBits = nullptr;
    return 1;
}
