#include "toolkit/paint/VzBackBuffer.h"

#include <algorithm>

HBITMAP CVzBackBuffer::Get(CDC* pDC, int cx, int cy)
{
    if (m_bitmap.GetSafeHandle() != nullptr && cx <= m_size.cx && cy <= m_size.cy)
        return HBITMAP(m_bitmap.GetSafeHandle());
    // Grown in both directions at once, so that a window resized by steps makes few bitmaps.
    const CSize wanted(std::max(cx, int(m_size.cx)), std::max(cy, int(m_size.cy)));
    Free();
    if (!m_bitmap.CreateCompatibleBitmap(pDC, wanted.cx, wanted.cy))
        return nullptr;
    m_size = wanted;
    return HBITMAP(m_bitmap.GetSafeHandle());
}

void CVzBackBuffer::Free()
{
    m_bitmap.DeleteObject();
    m_size = CSize(0, 0);
}
