/*
 * Copies cursors and moves them through an archive by taking them apart into an ICONINFO and its
 * bitmaps and building them again. Storing and loading share one sequence: presence byte, flags,
 * hot spot, colour bitmap, mask. IconBitmaps frees the bitmaps on every path, exceptions included.
 */
#include "toolkit/grid/cells/model/VzCursorArchive.h"

#include "framework/include/AfxArchive.h"
#include "toolkit/core/images/VzBitmap.h"

namespace {

enum : BYTE {
    kIsIcon = 0x1,
    kHasColorBitmap = 0x2,
    kHasMaskBitmap = 0x4,
};

// ICONINFO's bitmaps belong to whoever asked; they go with the record.
struct IconBitmaps
{
    // Zeroed so that the destructor skips bitmaps that were not obtained.
    ICONINFO info = {};
    ~IconBitmaps()
    {
        if (info.hbmColor)
            DeleteObject(info.hbmColor);
        if (info.hbmMask)
            DeleteObject(info.hbmMask);
    }
};

void StoreBitmap(CArchive& ar, HBITMAP hBitmap)
{
    CVzBitmap image;
    if (!image.AssignFromHBitmap(hBitmap, false, true))
        AfxThrowArchiveException(CArchiveException::genericException);
    image.Serialize(ar);
}

HBITMAP LoadBitmap(CArchive& ar)
{
    CVzBitmap image;
    image.Serialize(ar);
    // The caller owns the new bitmap.
    return image.CreateDibSection();
}

} // namespace

HCURSOR VzDuplicateCursor(HCURSOR hCursor)
{
    if (!hCursor)
        return nullptr;
    IconBitmaps bitmaps;
    if (!GetIconInfo(hCursor, &bitmaps.info))
        return nullptr;
    // CreateIconIndirect copies the bitmaps, so the record may delete its own afterwards.
    return (HCURSOR)CreateIconIndirect(&bitmaps.info);
}

void VzStoreCursor(CArchive& ar, HCURSOR hCursor)
{
    IconBitmaps bitmaps;
    // A handle that cannot be queried is stored as no cursor, which keeps the archive readable.
    if (!hCursor || !GetIconInfo(hCursor, &bitmaps.info)) {
        ar << (BYTE)0;
        return;
    }
    const ICONINFO& info = bitmaps.info;
    const BYTE flags = (BYTE)((info.fIcon ? kIsIcon : 0) | (info.hbmColor ? kHasColorBitmap : 0) |
                              (info.hbmMask ? kHasMaskBitmap : 0));
    ar << (BYTE)1 << flags << info.xHotspot << info.yHotspot;
    // A monochrome cursor has no colour bitmap, so the flags tell the loader which ones follow.
    if (info.hbmColor)
        StoreBitmap(ar, info.hbmColor);
    if (info.hbmMask)
        StoreBitmap(ar, info.hbmMask);
}

HCURSOR VzLoadCursor(CArchive& ar)
{
    BYTE byHasCursor = 0;
    ar >> byHasCursor;
    if (byHasCursor != 1)
        return nullptr;
    BYTE flags = 0;
    // Declared before the loads so that a colour bitmap is freed if reading the mask throws.
    IconBitmaps bitmaps;
    ICONINFO& info = bitmaps.info;
    ar >> flags >> info.xHotspot >> info.yHotspot;
    info.fIcon = (flags & kIsIcon) != 0;
    if (flags & kHasColorBitmap)
        info.hbmColor = LoadBitmap(ar);
    if (flags & kHasMaskBitmap)
        info.hbmMask = LoadBitmap(ar);
    // CreateIconIndirect needs a mask, while the colour bitmap may be null.
    HCURSOR hCursor = info.hbmMask ? (HCURSOR)CreateIconIndirect(&info) : nullptr;
    if (!hCursor)
        AfxThrowArchiveException(CArchiveException::genericException);
    return hCursor;
}
