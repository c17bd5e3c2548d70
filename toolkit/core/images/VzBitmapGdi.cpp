// Packed DIBs from GDI bitmaps and copies of bitmap areas.
#include "toolkit/core/images/VzBitmapGdi.h"
#include "toolkit/core/images/VzGdiSupport.h"

#include "framework/include/afxwin.h"

#include <cstring>

// Makes independent copies of GDI bitmaps, either as a packed DIB in global memory or as a new
// bitmap. The DIB path calls GetDIBits twice, for the size and then for the bits, and enlarges its
// block in between. The bitmap path blits the wanted area between two memory DCs, and
// CopyBitmapIntoGdiObject puts that result into a CBitmap. A handle returned by either path is the
// caller's to free.
HGLOBAL CreateDibFromHBitmap(HBITMAP bitmap, HPALETTE palette)
{
    BITMAP info{};
    if (!bitmap || !GetObjectW(bitmap, sizeof info, &info))
        return nullptr;
    BITMAPINFOHEADER header{};
    header.biSize = sizeof header;
    header.biWidth = info.bmWidth;
    header.biHeight = info.bmHeight;
    header.biPlanes = 1;
    header.biBitCount = WORD(info.bmPlanes * info.bmBitsPixel);
    header.biCompression = BI_RGB;
    // Only depths up to 8 bits carry a colour table: 4 bits need 16 entries, or 64 bytes.
    const DWORD colorTableBytes =
        header.biBitCount <= 8 ? (DWORD(1) << header.biBitCount) * sizeof(RGBQUAD) : 0;
    CVzScopedMemoryDc dc(nullptr);
    if (!dc.GetDc())
        return nullptr;
    HPALETTE oldPalette =
        SelectPalette(dc.GetDc(), palette ? palette : HPALETTE(GetStockObject(DEFAULT_PALETTE)), FALSE);
    RealizePalette(dc.GetDc());
    HGLOBAL memory = GlobalAlloc(GMEM_FIXED, sizeof header + colorTableBytes);
    auto* packed = static_cast<BITMAPINFOHEADER*>(memory ? GlobalLock(memory) : nullptr);
    bool done = false;
    if (packed) {
        *packed = header;
        // With a null bits pointer GetDIBits only completes the header, which yields the image
        // size before room for the bits exists.
        if (GetDIBits(dc.GetDc(), bitmap, 0, UINT(header.biHeight), nullptr,
                      reinterpret_cast<BITMAPINFO*>(packed), DIB_RGB_COLORS)) {
            DWORD imageBytes = packed->biSizeImage;
            // If no size was reported it is computed from rows padded to 32 bits: 5 pixels at 24
            // bits are 120 bits, rounded up to 128, so 16 bytes a row.
            if (imageBytes == 0)
                imageBytes = ((header.biBitCount * DWORD(header.biWidth) + 31) & ~DWORD(31)) / 8 *
                             DWORD(header.biHeight);
            GlobalUnlock(memory);
            // Reallocation may move the block, so the old pointer is dead afterwards and is
            // fetched again. If it fails, the old block still exists and memory still names it for
            // the cleanup below.
            HGLOBAL grown =
                GlobalReAlloc(memory, sizeof header + colorTableBytes + imageBytes, GMEM_MOVEABLE);
            if (grown) {
                memory = grown;
                packed = static_cast<BITMAPINFOHEADER*>(GlobalLock(memory));
                packed->biSizeImage = imageBytes;
                done = packed && GetDIBits(dc.GetDc(), bitmap, 0, UINT(header.biHeight),
                                           reinterpret_cast<BYTE*>(packed) + sizeof header + colorTableBytes,
                                           reinterpret_cast<BITMAPINFO*>(packed), DIB_RGB_COLORS) != 0;
            } else {
                // The block was already unlocked before the reallocation; clearing the pointer
                // prevents a second unlock.
                packed = nullptr;
            }
        }
        if (packed)
            GlobalUnlock(memory);
    }
    SelectPalette(dc.GetDc(), oldPalette, FALSE);
    if (!done && memory) {
        GlobalFree(memory);
        memory = nullptr;
    }
    return memory;
}

HBITMAP CopyHBitmapArea(HBITMAP bitmap, const RECT* rect, void** bits)
{
    BITMAP info{};
    if (!bitmap || !GetObjectW(bitmap, sizeof info, &info))
        return nullptr;
    const RECT area = rect ? *rect : RECT{0, 0, info.bmWidth, info.bmHeight};
    const int width = area.right - area.left, height = area.bottom - area.top;
    if (width <= 0 || height <= 0)
        return nullptr;
    CVzScopedMemoryDc source(nullptr);
    // GDI lets a bitmap be selected into only one DC at a time, so the caller must not have it
    // selected elsewhere.
    if (!source.SelectBorrowedBitmap(bitmap))
        return nullptr;
    // Compatible with the DC holding the source: a DIB section of the source's depth and colour
    // table, or a bitmap of its device format, not the screen's.
    HBITMAP copy = bits ? CreateDibSection32(source.GetDc(), width, height, bits, false)
                        : CreateCompatibleBitmap(source.GetDc(), width, height);
    if (!copy)
        return nullptr;
    bool copied;
    {
        // The target DC lets go of the copy before a failed copy is deleted: a selected bitmap is not.
        CVzScopedMemoryDc target(nullptr);
        copied = target.SelectBorrowedBitmap(copy) &&
                 BitBlt(target.GetDc(), 0, 0, width, height, source.GetDc(), area.left, area.top, SRCCOPY);
    }
    if (!copied) {
        DeleteObject(copy);
        // The section's pixel memory goes with the bitmap, so the caller's pointer must not
        // outlive it.
        if (bits)
            *bits = nullptr;
        return nullptr;
    }
    // GDI may batch the blit; flushing completes it before the caller reads the pixels through
    // bits.
    GdiFlush();
    return copy;
}

// The target's old bitmap is deleted before the copy is made, so target and source must not share
// a bitmap.
bool CopyBitmapIntoGdiObject(CBitmap& target, const CBitmap& source, const RECT* rect, void** bits)
{
    HBITMAP sourceBitmap = static_cast<HBITMAP>(source.GetSafeHandle());
    if (!sourceBitmap)
        return false;
    target.DeleteObject();
    return target.Attach(CopyHBitmapArea(sourceBitmap, rect, bits)) != FALSE;
}
