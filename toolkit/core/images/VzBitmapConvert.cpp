// Converting a CVzBitmap into GDI bitmaps, colour-keyed bitmaps and icons.
#include "toolkit/core/images/VzBitmap.h"
#include "toolkit/core/images/VzBitmapGdi.h"
#include "toolkit/core/images/VzGdiSupport.h"
#include "toolkit/paint/VzPaintManagerAutoPtr.h"

#include <commctrl.h>
#include <cstring>
#include <vector>

namespace {

// Turns the image into handles that GDI and the system can use: plain 32-bit sections,
// device-dependent bitmaps, sections flattened over a background, colour-keyed bitmaps and icons.
// The variants without a DC borrow the screen DC and pass on to the OnDc ones. The colour-keyed
// bitmap is a flattened section whose background is a colour the image does not use, and the icon
// starts from a plain section. Returned handles belong to the caller, who must delete the bitmaps
// and destroy the icons.
constexpr COLORREF kPreferredKeyColors[] = {RGB(255, 0, 255), RGB(0, 255, 0), RGB(192, 192, 192)};
constexpr COLORREF kLastKeyCandidate = 0xFFFFFD;
constexpr COLORREF kDefaultIconTransparentColor = RGB(255, 0, 255);

// The image list CreateHIcon builds its icon through, destroyed when it goes.
class ScopedImageList
{
public:
    // The list starts with room for no images and grows by one, as a single icon passes through
    // it.
    ScopedImageList(int cx, int cy, UINT flags) : m_list(ImageList_Create(cx, cy, flags, 0, 1)) {}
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

COLORREF PixelColor(const BYTE* p)
{
    return RGB(p[2], p[1], p[0]);
}

// The fourth byte, alpha, is left as it was.
void SetPixelColor(BYTE* p, COLORREF color)
{
    p[0] = GetBValue(color);
    p[1] = GetGValue(color);
    p[2] = GetRValue(color);
}

// The icon of a 32-bit bottom-up section through a monochrome mask: white where the section shows
// the transparent colour, which turns black in the section; black everywhere else.
HICON CreateMaskedIcon(HBITMAP section, BYTE* bits, SIZE size, COLORREF transparentColor)
{
    // CreateBitmap expects monochrome rows padded to 16 bits: a width of 16 needs 2 bytes, 17
    // needs 4.
    const LONG rowBytes = ((size.cx + 15) / 16) * 2;
    // Starting with all bits set makes the icon fully transparent; the loop then clears a bit for
    // each pixel to be shown.
    std::vector<BYTE> maskBits(std::size_t(rowBytes) * std::size_t(size.cy), 0xFF);
    // The section's rows run bottom-up, the mask's top-down.
    for (LONG y = 0; y < size.cy; ++y) {
        BYTE* row = bits + std::size_t(size.cy - 1 - y) * std::size_t(size.cx) * 4;
        for (LONG x = 0; x < size.cx; ++x) {
            // The leftmost pixel is the highest bit of its byte. For x = 10 that is byte 1 and bit
            // 0x20, so an opaque pixel ands the byte with 0xDF.
            BYTE* p = row + std::size_t(x) * 4;
            // Black with no alpha, so that a system drawing the section's alpha shows it clear too.
            if (PixelColor(p) == transparentColor)
                std::memset(p, 0, 4);
            else
                maskBits[std::size_t(y) * std::size_t(rowBytes) + std::size_t(x / 8)] &= BYTE(~(0x80 >> (x % 8)));
        }
    }
    CVzGdiObject<HBITMAP> mask(CreateBitmap(size.cx, size.cy, 1, 1, maskBits.data()));
    if (!mask.Get())
        return nullptr;
    ICONINFO info{};
    info.fIcon = TRUE;
    info.hbmMask = mask.Get();
    info.hbmColor = section;
    // CreateIconIndirect copies both bitmaps, so the mask can go at scope end and the section
    // stays with the caller.
    return CreateIconIndirect(&info);
}

} // namespace

HBITMAP CVzBitmap::CreateDibSectionOnDc(HDC dc, bool deviceDependent) const
{
    if (IsEmpty())
        return nullptr;
    VzGdiBitmapInfo storage;
    // CBM_INIT fills the new bitmap from the image's pixels, converted to the format of the DC.
    if (deviceDependent)
        return CreateDIBitmap(dc, m_pImage, CBM_INIT, ImagePixels(m_pImage), GdiBitmapInfo(m_pImage, storage),
                              DIB_RGB_COLORS);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = m_pImage->biWidth;
    info.bmiHeader.biHeight = m_pImage->biHeight;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    info.bmiHeader.biSizeImage = DWORD(m_pImage->biWidth) * DWORD(m_pImage->biHeight);
    info.bmiHeader.biClrUsed = m_pImage->biClrUsed;
    info.bmiHeader.biClrImportant = m_pImage->biClrImportant;
    void* bits = nullptr;
    CVzScopedMemoryDc memoryDc(dc);
    HBITMAP section = CreateDIBSection(memoryDc.GetDc(), &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!section)
        return nullptr;
    if (m_pImage->biBitCount == 32) {
        // Same layout: the bytes, alpha included, are copied as they are.
        std::memcpy(bits, ImagePixels(m_pImage), std::size_t(ImageRowStride(m_pImage)) * m_pImage->biHeight);
        return section;
    }
    // Other depths are drawn into the section, which lets GDI convert them to 32 bits.
    if (!memoryDc.SelectBorrowedBitmap(section) ||
        DrawAt(memoryDc.GetDc(), 0, 0, m_pImage->biWidth, m_pImage->biHeight, SRCCOPY) <= 0) {
        DeleteObject(section);
        return nullptr;
    }
    // GDI may batch drawing calls; the flush completes them before anyone reads the pixels
    // directly.
    GdiFlush();
    return section;
}

HBITMAP CVzBitmap::CreateDibSection(bool deviceDependent) const
{
    HDC screen = GetDC(nullptr);
    if (!screen)
        return nullptr;
    HBITMAP bitmap = CreateDibSectionOnDc(screen, deviceDependent);
    ReleaseDC(nullptr, screen);
    return bitmap;
}

HBITMAP CVzBitmap::CreateFlattenedDibSectionOnDc(HDC dc, void** bits, COLORREF background)
{
    // Cleared first, so that a failing call does not leave the caller with a stale pointer.
    if (bits)
        *bits = nullptr;
    if (IsEmpty())
        return nullptr;
    const SIZE size = GetSize();
    void* pixels = nullptr;
    // Declared before the memory DC and therefore destroyed after it, because DeleteObject fails
    // on a bitmap still selected into a DC.
    CVzGdiObject<HBITMAP> section(CreateDibSection32(dc, size.cx, size.cy, &pixels, false));
    CVzScopedMemoryDc memoryDc(dc);
    if (!memoryDc.SelectBorrowedBitmap(section.Get()))
        return nullptr;
    if (background != kNoColor) {
        RECT whole{0, 0, size.cx, size.cy};
        SetBkColor(memoryDc.GetDc(), background);
        // ETO_OPAQUE with no text fills the rectangle with the background colour, without needing
        // a brush.
        if (!ExtTextOutW(memoryDc.GetDc(), 0, 0, ETO_OPAQUE, &whole, nullptr, 0, nullptr))
            return nullptr;
    }
    if (AlphaBlendAt(memoryDc.GetDc(), 0, 0, size.cx, size.cy, 255) < 0)
        return nullptr;
    GdiFlush();
    // The pointer leads into the section's own memory and is valid only until the bitmap is
    // deleted.
    if (bits)
        *bits = pixels;
    return section.Detach();
}

HBITMAP CVzBitmap::CreateFlattenedDibSection(void** bits, COLORREF background)
{
    HDC screen = GetDC(nullptr);
    if (!screen)
        return nullptr;
    HBITMAP bitmap = CreateFlattenedDibSectionOnDc(screen, bits, background);
    ReleaseDC(nullptr, screen);
    return bitmap;
}

bool CVzBitmap::CreateColorKeyedHBitmap(HBITMAP* bitmap, COLORREF* keyColor,
                                        CArray<COLORREF, COLORREF>* colors, void** bits)
{
    if (IsEmpty())
        return false;
    CArray<COLORREF, COLORREF> used;
    CollectColors(used);
    // The map makes each test of a candidate a hash lookup; searching the list would be slow in
    // the long loop below.
    CMap<COLORREF, COLORREF, bool, bool> isUsed;
    for (INT_PTR i = 0; i < used.GetSize(); ++i)
        isUsed[used[i]] = true;
    bool unused;
    COLORREF key = kNoColor;
    // An image that contains magenta but not pure green gets RGB(0, 255, 0) as its key.
    for (COLORREF candidate : kPreferredKeyColors)
        if (!isUsed.Lookup(candidate, unused)) {
            key = candidate;
            break;
        }
    // Reached with no key only if the preferred colours are all in use. The search starts at 1, so
    // black is not chosen, and it ends at the first free value.
    for (COLORREF candidate = 1; key == kNoColor && candidate <= kLastKeyCandidate; ++candidate)
        if (!isUsed.Lookup(candidate, unused))
            key = candidate;
    if (key == kNoColor)
        return false;
    void* pixels = nullptr;
    // Blending over the key turns fully clear pixels into exactly that colour. The outputs are
    // written after this succeeds, so a false result leaves them untouched.
    HBITMAP flattened = CreateFlattenedDibSection(&pixels, key);
    if (!flattened)
        return false;
    if (colors) {
        colors->RemoveAll();
        // The key comes first in the list, followed by the image's own colours.
        colors->Add(key);
        colors->Append(used);
    }
    *bitmap = flattened;
    if (keyColor)
        *keyColor = key;
    if (bits)
        *bits = pixels;
    return true;
}

HICON CVzBitmap::CreateHIcon(bool replaceSystemColors, COLORREF transparentColor) const
{
    if (IsEmpty())
        return nullptr;
    if (transparentColor == kNoColor)
        transparentColor = kDefaultIconTransparentColor;
    const SIZE size = GetSize();
    CVzGdiObject<HBITMAP> section(CreateDibSection(false));
    void* bits = nullptr;
    // The copy supplies a pointer to its pixels, which CreateDibSection does not hand out; the
    // edits below go to the copy and leave the image as it is.
    CVzGdiObject<HBITMAP> copy(section.Get() ? CopyHBitmapArea(section.Get(), nullptr, &bits) : nullptr);
    ScopedImageList list(size.cx, size.cy, ILC_COLOR32 | ILC_MASK);
    if (!copy.Get() || !list.Get())
        return nullptr;
    if (replaceSystemColors) {
        struct Replacement
        {
            COLORREF grey;
            COLORREF system;
        } replacements[] = {{RGB(128, 128, 128), GetSysColor(COLOR_BTNSHADOW)},
                            {RGB(192, 192, 192), GetSysColor(COLOR_BTNFACE)},
                            {RGB(223, 223, 223), GetSysColor(COLOR_3DLIGHT)}};
        auto* p = static_cast<BYTE*>(bits);
        // Rows of 32-bit pixels have no padding, so the bitmap can be walked as one run of cx * cy
        // pixels.
        for (LONG i = 0; i < size.cx * size.cy; ++i, p += 4) {
            // Transparent pixels must keep their exact colour, or the mask would no longer
            // recognise them.
            if (PixelColor(p) == transparentColor)
                continue;
            for (const Replacement& r : replacements)
                if (r.grey != transparentColor && r.grey != r.system && PixelColor(p) == r.grey)
                    SetPixelColor(p, r.system);
        }
    }
    // Systems before NT 5 build their icons from a monochrome mask; later ones (and an old system
    // whose mask icon failed) let the image list build the mask.
    const BYTE oldSystems = CVzPaintManager::CVzPaintManagerAutoPtr::kOsWin9x |
                            CVzPaintManager::CVzPaintManagerAutoPtr::kOsNt4;
    if (g_PaintManagerHolder.m_nOsFlagsA & oldSystems) {
        if (HICON icon = CreateMaskedIcon(copy.Get(), static_cast<BYTE*>(bits), size, transparentColor))
            return icon;
    }
    // The list derives the mask from pixels equal to transparentColor and reports failure as -1.
    // The icon taken from it is independent, so the list can be destroyed on return.
    int index = ImageList_AddMasked(list.Get(), copy.Get(), transparentColor);
    return index >= 0 ? ImageList_GetIcon(list.Get(), index, ILD_NORMAL) : nullptr;
}
