// Filling a CVzBitmap from GDI objects: bitmaps, parts of bitmaps, device contexts and icons.
#include "toolkit/core/images/VzBitmap.h"
#include "toolkit/core/images/VzBitmapFailure.h"
#include "toolkit/core/images/VzGdiSupport.h"

#include <commctrl.h>

namespace {

// The screen DC, released when it goes.
class ScreenDc
{
public:
    ScreenDc() : m_dc(GetDC(nullptr)) {}
    ~ScreenDc()
    {
        if (m_dc)
            ReleaseDC(nullptr, m_dc);
    }
    // A copy would release the same DC a second time, hence no copying; ScopedImageList follows
    // the same rule for its list.
    ScreenDc(const ScreenDc&) = delete;
    ScreenDc& operator=(const ScreenDc&) = delete;
    HDC Get() const { return m_dc; }

private:
    HDC m_dc;
};

// An image list, destroyed when it goes. (The toolkit's own image-list class belongs to the
// command icons; converting an icon needs nothing of it but the list itself.)
class ScopedImageList
{
public:
    ScopedImageList(int cx, int cy, UINT flags, int initial, int grow)
        : m_list(ImageList_Create(cx, cy, flags, initial, grow))
    {
    }
    ~ScopedImageList()
    {
        if (m_list)
            ImageList_Destroy(m_list);
    }
    ScopedImageList(const ScopedImageList&) = delete;
    ScopedImageList& operator=(const ScopedImageList&) = delete;
    HIMAGELIST Get() const { return m_list; }

private:
    HIMAGELIST m_list;
};

// Tells whether the alpha channel is in real use: one pixel with nonzero alpha is enough. Other
// depths and an empty image count as having none, so AssignFromHIcon moves on to its next method.
bool HasVisiblePixel(const CVzBitmap& image)
{
    const BITMAPINFOHEADER* block = image.GetImageBlock();
    if (!block || block->biBitCount != 32)
        return false;
    for (LONG y = 0; y < block->biHeight; ++y) {
        const BYTE* p = ImageRowPointer(block, y);
        for (LONG x = 0; x < block->biWidth; ++x)
            if (p[4 * x + 3] > 0)
                return true;
    }
    return false;
}

} // namespace

bool CVzBitmap::AssignFromHBitmap(HBITMAP bitmap, bool throwOnFailure, bool keepAlpha)
{
    return AssignFromHBitmapRect(bitmap, nullptr, throwOnFailure, keepAlpha);
}

// The image is emptied first, so a failed check leaves it empty rather than with its old content.
// A rectangle reaching outside the bitmap is refused, not clipped; a null one, or one covering the
// bitmap exactly, takes the direct route.
bool CVzBitmap::AssignFromHBitmapRect(HBITMAP bitmap, const RECT* rect, bool throwOnFailure, bool keepAlpha)
{
    Empty();
    BITMAP info{};
    if (!bitmap || !GetObjectW(bitmap, sizeof info, &info))
        return ImageFailure(throwOnFailure);
    if (!rect ||
        (rect->left == 0 && rect->top == 0 && rect->right == info.bmWidth && rect->bottom == info.bmHeight))
        return AssignFromWholeHBitmap(bitmap, throwOnFailure, keepAlpha);
    if (rect->left < 0 || rect->top < 0 || rect->right > info.bmWidth || rect->bottom > info.bmHeight)
        return ImageFailure(throwOnFailure);
    // A part is cut from a complete 32-bit copy, so even a small area costs the memory of the
    // whole bitmap.
    CVzBitmap whole;
    if (!whole.AssignFromWholeHBitmap(bitmap, throwOnFailure, keepAlpha) || !whole.Make32(throwOnFailure))
        return ImageFailure(throwOnFailure);
    return AssignFromOtherPart(whole, rect, throwOnFailure);
}

bool CVzBitmap::AssignFromWholeHBitmap(HBITMAP bitmap, bool throwOnFailure, bool keepAlpha)
{
    Empty();
    BITMAP info{};
    if (!bitmap || !GetObjectW(bitmap, sizeof info, &info))
        return ImageFailure(throwOnFailure);
    const WORD depth = info.bmBitsPixel;
    const bool deep = depth == 32;
    // Only 32-bit blocks are given channel masks, including one for alpha; the other depths pass
    // zeros.
    BITMAPINFOHEADER* image = AllocImageBlock(info.bmWidth, info.bmHeight, depth, deep ? kStandardRedMask : 0,
                                              deep ? kStandardGreenMask : 0, deep ? kStandardBlueMask : 0,
                                              deep ? kStandardAlphaMask : 0, 0);
    if (!image)
        return ImageFailure(throwOnFailure);
    const BITMAPINFOHEADER header = *image;
    ScreenDc screen;
    // GetDIBits returns the number of lines copied, so 0 stands for its failure as well as for a
    // missing screen DC.
    const int lines = screen.Get()
                          ? GetDIBits(screen.Get(), bitmap, 0, UINT(image->biHeight), ImagePixels(image),
                                      reinterpret_cast<BITMAPINFO*>(image), DIB_RGB_COLORS)
                          : 0;
    // GetDIBits may rewrite the header's size and colour fields; the block's layout depends on them.
    *image = header;
    if (lines == 0) {
        // Until ReplaceImageBlock hands the block to this object, a failure has to free it here.
        FreeImageBlock(image);
        return ImageFailure(throwOnFailure);
    }
    ReplaceImageBlock(image);
    // GDI drawing generally leaves the fourth byte without meaning, often 0, which would make the
    // picture fully transparent. Unless the caller vouches for the alpha with keepAlpha, every
    // pixel is made opaque.
    if (image->biBitCount == 32 && !keepAlpha)
        for (LONG y = 0; y < image->biHeight; ++y) {
            BYTE* p = ImageRowPointer(image, y);
            for (LONG x = 0; x < image->biWidth; ++x)
                p[4 * x + 3] = 255;
        }
    OnLoaded();
    return true;
}

// Copies the area into a temporary 32-bit section and loads that as an ordinary bitmap, with alpha
// forced to 255 because a blit from a DC supplies none worth keeping.
bool CVzBitmap::AssignFromDcArea(HDC dc, const RECT& rect, bool throwOnFailure)
{
    Empty();
    const int width = rect.right - rect.left, height = rect.bottom - rect.top;
    if (!dc || width <= 0 || height <= 0)
        return ImageFailure(throwOnFailure);
    CVzGdiObject<HBITMAP> section(CreateDibSection32(dc, width, height, nullptr, false));
    bool copied = false;
    {
        // The inner scope ends the memory DC before the section is read back, as GetDIBits
        // requires a bitmap that is not selected into a DC.
        CVzScopedMemoryDc memoryDc(dc);
        copied = memoryDc.SelectBorrowedBitmap(section.Get()) &&
                 BitBlt(memoryDc.GetDc(), 0, 0, width, height, dc, rect.left, rect.top, SRCCOPY);
    }
    if (!copied)
        return ImageFailure(throwOnFailure);
    return AssignFromHBitmap(section.Get(), throwOnFailure, false);
}

// Tries up to three sources in turn: the icon's own 32-bit colour bitmap, the system's drawing
// into an image list, and the colour and mask bitmaps combined by hand. Each runs only if the
// image is still empty, and direct skips to the last. A null icon counts as success with an empty
// image.
bool CVzBitmap::AssignFromHIcon(HICON icon, bool direct)
{
    Empty();
    if (!icon)
        return true;
    ICONINFO info{};
    if (!GetIconInfo(icon, &info))
        return false;
    // GetIconInfo creates both bitmaps for the caller, so the holders delete them on every return
    // path.
    CVzGdiObject<HBITMAP> colour(info.hbmColor), mask(info.hbmMask);
    // An icon's hotspot is its centre, so doubling it gives the size: 16 becomes 32. This serves
    // monochrome icons, whose mask bitmap is twice the icon's height; a bitmap deeper than one bit
    // replaces it with its real size below.
    SIZE size{BYTE(info.xHotspot * 2), BYTE(info.yHotspot * 2)};
    BITMAP bitmap{};
    if (GetObjectW(colour.Get() ? colour.Get() : mask.Get(), sizeof bitmap, &bitmap) && bitmap.bmWidth > 0 &&
        bitmap.bmHeight > 0 && bitmap.bmBitsPixel > 1)
        size = {bitmap.bmWidth, bitmap.bmHeight};
    // An icon with an alpha channel of its own gives its pixels as they are; the system's drawing into
    // an image list (a few milliseconds each) is for the others: masks, palettes, monochrome.
    if (!direct && colour.Get() && bitmap.bmBitsPixel == 32 &&
        AssignFromWholeHBitmap(colour.Get(), false, true) && !HasVisiblePixel(*this))
        Empty();
    if (!direct && IsEmpty() && size.cx > 0 && size.cy > 0) {
        // The list owns the bitmap named in the image information, so the pixels must be copied
        // out while the list is alive.
        ScopedImageList list(size.cx, size.cy, ILC_COLOR32, 1, 1);
        IMAGEINFO image{};
        if (list.Get() && ImageList_ReplaceIcon(list.Get(), -1, icon) >= 0 &&
            ImageList_GetImageInfo(list.Get(), 0, &image))
            AssignFromHBitmapRect(image.hbmImage, &image.rcImage, false, true);
        // A drawing without a visible pixel is treated as a failure and leaves the work to the
        // bitmaps themselves.
        if (!HasVisiblePixel(*this))
            Empty();
    }
    if (IsEmpty() && !AssignFromHIconBitmaps(info, size))
        Empty();
    if (IsEmpty())
        return false;
    OnLoaded();
    return true;
}

bool CVzBitmap::AssignFromHIconBitmaps(const ICONINFO& info, SIZE size)
{
    // A monochrome icon keeps two masks stacked in one bitmap. Only the upper one is loaded: for a
    // 32 by 32 icon, the first 32 of 64 rows.
    if (!info.hbmColor) {
        RECT top{0, 0, size.cx, size.cy};
        return AssignFromHBitmapRect(info.hbmMask, &top, false, false);
    }
    if (!AssignFromHBitmap(info.hbmColor, false, false) || !Make32(false))
        return false;
    // Without a mask the picture stays fully opaque, as it was loaded with keepAlpha off.
    if (!info.hbmMask)
        return true;
    CVzBitmap mask;
    if (!mask.AssignFromHBitmap(info.hbmMask, false, false) || !mask.Make32(false))
        return false;
    const SIZE imageSize = GetSize();
    for (LONG y = 0; y < imageSize.cy; ++y)
        for (LONG x = 0; x < imageSize.cx; ++x) {
            // A black mask pixel means that the icon covers the spot and gives alpha 255; any
            // other colour lets the background through with alpha 0. The loops follow the colour
            // bitmap's size, so the mask is expected to match it.
            RGBQUAD alpha{0, 0, 0, BYTE(mask.GetPixelColor(x, y) == 0 ? 255 : 0)};
            StorePixel(x, y, alpha, false, false, false, true);
        }
    return true;
}
