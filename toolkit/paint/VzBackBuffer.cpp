/*
 * Lends one cached memory DC and its bitmap to one paint at a time. The nonzero SaveDC id marks
 * the pair as lent, so a nested Acquire gets null until Release restores the state.
 */
#include "toolkit/paint/VzBackBuffer.h"

#include <algorithm>

HDC CVzBackBuffer::Acquire(CDC* pDC, int cx, int cy)
{
    if (m_nSavedState != 0)
        return nullptr;
    if (m_bitmap.GetSafeHandle() == nullptr || cx > m_size.cx || cy > m_size.cy) {
        // Grown in both directions at once, so that a window resized by steps makes few bitmaps.
        const CSize wanted(std::max(cx, int(m_size.cx)), std::max(cy, int(m_size.cy)));
        // Free zeroes m_size, so the new size is worked out first: 800 x 600 asked for 900 x 500
        // becomes 900 x 600.
        Free();
        if (!m_dc.CreateCompatibleDC(pDC) || !m_bitmap.CreateCompatibleBitmap(pDC, wanted.cx, wanted.cy)) {
            Free();
            return nullptr;
        }
        m_hOldBitmap = ::SelectObject(m_dc.GetSafeHdc(), m_bitmap.GetSafeHandle());
        m_size = wanted;
    }
    m_nSavedState = ::SaveDC(m_dc.GetSafeHdc());
    return m_nSavedState != 0 ? m_dc.GetSafeHdc() : nullptr;
}

void CVzBackBuffer::Release()
{
    if (m_nSavedState != 0)
        ::RestoreDC(m_dc.GetSafeHdc(), m_nSavedState);
    m_nSavedState = 0;
}

void CVzBackBuffer::Free()
{
    Release();
    // GDI does not delete a bitmap that is still selected into a DC.
    if (m_hOldBitmap)
        ::SelectObject(m_dc.GetSafeHdc(), m_hOldBitmap);
    m_hOldBitmap = nullptr;
    m_dc.DeleteDC();
    m_bitmap.DeleteObject();
    m_size = CSize(0, 0);
}
