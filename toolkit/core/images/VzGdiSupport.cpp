// The scoped memory DC and 32-bit DIB sections.
#include "toolkit/core/images/VzGdiSupport.h"

CVzScopedMemoryDc::CVzScopedMemoryDc(HDC compatibleWith) : m_dc(CreateCompatibleDC(compatibleWith)) {}

CVzScopedMemoryDc::~CVzScopedMemoryDc()
{
    // The original bitmap goes back first, because GDI does not delete a bitmap properly while it
    // is selected into a DC.
    if (m_oldBitmap)
        SelectObject(m_dc, m_oldBitmap);
    if (m_ownedBitmap)
        DeleteObject(m_ownedBitmap);
    if (m_dc)
        DeleteDC(m_dc);
}

bool CVzScopedMemoryDc::SelectOwnedBitmap(HBITMAP bitmap)
{
    return Select(bitmap, true);
}
bool CVzScopedMemoryDc::SelectBorrowedBitmap(HBITMAP bitmap)
{
    return Select(bitmap, false);
}

// An owned bitmap passes to this object on the call itself: it is deleted on failure too, so the
// caller must not free it after false.
bool CVzScopedMemoryDc::Select(HBITMAP bitmap, bool owned)
{
    if (!m_dc || !bitmap) {
        if (owned && bitmap)
            DeleteObject(bitmap);
        return false;
    }
    HGDIOBJ previous = SelectObject(m_dc, bitmap);
    if (!previous || previous == HGDI_ERROR) {
        if (owned)
            DeleteObject(bitmap);
        return false;
    }
    // Only the first selection returns the DC's original bitmap; later ones return bitmaps
    // selected here, which must not replace it.
    if (!m_oldBitmap)
        m_oldBitmap = previous;
    // The earlier owned bitmap can go only now that the new one has taken its place in the DC.
    if (m_ownedBitmap)
        DeleteObject(m_ownedBitmap);
    m_ownedBitmap = owned ? bitmap : nullptr;
    return true;
}

HBITMAP CreateDibSection32(HDC dc, int width, int height, void** bits, bool topDown)
{
    if (width <= 0 || height <= 0)
        return nullptr;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    // A negative height tells GDI that the first row in memory is the top one.
    info.bmiHeader.biHeight = topDown ? -height : height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* pixels = nullptr;
    HBITMAP bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &pixels, nullptr, 0);
    if (bits)
        *bits = bitmap ? pixels : nullptr;
    return bitmap;
}
