// Image block layout: allocation, geometry, the info prefix and the conversion to 32 bits.
#include "toolkit/core/images/VzImageBlock.h"

#include <cstdlib>
#include <cstring>

namespace {

// Being a multiple of 16, the prefix keeps the header on the allocation's 16-byte boundary. Only
// five of the eight words have a meaning in PrefixWord.
constexpr std::size_t kPrefixBytes = 32; // eight 32-bit words before the BITMAPINFOHEADER
constexpr std::size_t kAlignmentSlack = 32;

enum PrefixWord
{
    kRedMaskWord,
    kGreenMaskWord,
    kBlueMaskWord,
    kAlphaMaskWord,
    kFlagsWord
};

// Steps back from the header to the start of the allocation. This is valid only for a header made
// by AllocImageBlock; a bare BITMAPINFOHEADER has no words in front of it.
DWORD* Prefix(BITMAPINFOHEADER* image)
{
    return reinterpret_cast<DWORD*>(image) - kPrefixBytes / sizeof(DWORD);
}
const DWORD* Prefix(const BITMAPINFOHEADER* image)
{
    return reinterpret_cast<const DWORD*>(image) - kPrefixBytes / sizeof(DWORD);
}

DWORD HeaderAndPaletteBytes(WORD bitsPerPixel)
{
    // Rounding up to 16 keeps the pixel rows aligned: 8 bits give 40 + 1024 = 1064, rounded to
    // 1072, and 32 bits give 40, rounded to 48.
    return (sizeof(BITMAPINFOHEADER) + 4 * PaletteEntryCount(bitsPerPixel) + 15) & ~DWORD(15);
}

bool IsKnownDepth(WORD bitsPerPixel)
{
    switch (bitsPerPixel) {
    case 1:
    case 4:
    case 8:
    case 16:
    case 24:
    case 32:
        return true;
    default:
        return false;
    }
}

} // namespace

void* AlignedAlloc(std::size_t size, std::size_t alignment)
{
    // The raw address is kept in the pointer-sized slot just before the aligned start; the slack
    // leaves at least 17 bytes for it.
    auto* raw = static_cast<BYTE*>(std::calloc(1, size + kAlignmentSlack));
    if (!raw)
        return nullptr;
    // The offset is 32 minus the remainder. With alignment 16, a raw address 8 past a boundary
    // starts at 24 and an aligned one at 32, so the requested size still fits. An alignment above
    // 32 could place the start before the allocation.
    BYTE* start = raw + kAlignmentSlack - reinterpret_cast<UINT_PTR>(raw) % alignment;
    reinterpret_cast<void**>(start)[-1] = raw;
    return start;
}

// Accepts only pointers from AlignedAlloc, since it reads the raw address stored in front of the
// block.
void AlignedFree(void* block)
{
    if (block)
        std::free(static_cast<void**>(block)[-1]);
}

DWORD PaletteEntryCount(WORD bitsPerPixel)
{
    return bitsPerPixel <= 8 ? DWORD(1) << bitsPerPixel : 0;
}

std::uint64_t ImageBlockSize(LONG width, LONG height, WORD bitsPerPixel)
{
    if (width <= 0 || height <= 0 || width > kMaxImageDimension || height > kMaxImageDimension)
        return 0;
    // A 100 x 50 image at 24 bits has a stride of 300, so it needs 48 + 15000 + 32 = 15080 bytes.
    std::uint64_t size = HeaderAndPaletteBytes(bitsPerPixel) +
                         std::uint64_t(height) * ImageRowStride(width, bitsPerPixel) + kPrefixBytes;
    return size <= kMaxImageBlockBytes ? size : 0;
}

BITMAPINFOHEADER* AllocImageBlock(LONG width, LONG height, WORD bitsPerPixel, DWORD redMask, DWORD greenMask,
                                  DWORD blueMask, DWORD alphaMask, DWORD flags)
{
    // The depth must be settled before the size is computed, because palette and stride both
    // depend on it.
    if (!IsKnownDepth(bitsPerPixel))
        bitsPerPixel = 8;
    std::uint64_t size = ImageBlockSize(width, height, bitsPerPixel);
    if (size == 0)
        return nullptr;
    auto* block = static_cast<BYTE*>(AlignedAlloc(std::size_t(size), 16));
    if (!block)
        return nullptr;
    // Callers hold a pointer 32 bytes into the block, so it must be released with FreeImageBlock,
    // which steps back again.
    auto* image = reinterpret_cast<BITMAPINFOHEADER*>(block + kPrefixBytes);
    image->biSize = sizeof(BITMAPINFOHEADER);
    image->biWidth = width;
    image->biHeight = height;
    image->biPlanes = 1;
    image->biBitCount = bitsPerPixel;
    image->biCompression = BI_RGB;
    // Only the count is set; the palette entries stay zero, which is black, until the caller fills
    // them.
    image->biClrUsed = image->biClrImportant = PaletteEntryCount(bitsPerPixel);
    SetImageMasks(image, redMask, greenMask, blueMask, alphaMask);
    SetImageFlagsWord(image, flags);
    return image;
}

void FreeImageBlock(BITMAPINFOHEADER* image)
{
    if (image)
        AlignedFree(reinterpret_cast<BYTE*>(image) - kPrefixBytes);
}

BITMAPINFOHEADER* CloneImageBlock(const BITMAPINFOHEADER* image)
{
    BITMAPINFOHEADER* copy = AllocImageBlock(
        image->biWidth, image->biHeight, image->biBitCount, GetImageRedMask(image), GetImageGreenMask(image),
        GetImageBlueMask(image), GetImageAlphaMask(image), GetImageFlagsWord(image));
    if (!copy)
        return nullptr;
    // What remains after prefix and header is the palette, the padding and the rows;
    // AllocImageBlock has already rebuilt the other two. A 2 x 1 image at 32 bits has 88 - 32 - 40
    // = 16 bytes left, 8 of padding and 8 of pixels.
    std::size_t bytes = std::size_t(ImageBlockSize(image->biWidth, image->biHeight, image->biBitCount)) -
                        kPrefixBytes - sizeof(BITMAPINFOHEADER);
    std::memcpy(copy + 1, image + 1, bytes);
    return copy;
}

BYTE* ImagePixels(BITMAPINFOHEADER* image)
{
    // The offset follows from the depth alone and ignores biClrUsed, so a palette with fewer used
    // colours still occupies its full space.
    return reinterpret_cast<BYTE*>(image) + HeaderAndPaletteBytes(image->biBitCount);
}

const BYTE* ImagePixels(const BITMAPINFOHEADER* image)
{
    return reinterpret_cast<const BYTE*>(image) + HeaderAndPaletteBytes(image->biBitCount);
}

BYTE* ImageRowPointer(BITMAPINFOHEADER* image, LONG y)
{
    return ImagePixels(image) + std::size_t(image->biHeight - 1 - y) * ImageRowStride(image);
}

const BYTE* ImageRowPointer(const BITMAPINFOHEADER* image, LONG y)
{
    return ImagePixels(image) + std::size_t(image->biHeight - 1 - y) * ImageRowStride(image);
}

DWORD GetImageRedMask(const BITMAPINFOHEADER* image)
{
    return Prefix(image)[kRedMaskWord];
}
DWORD GetImageGreenMask(const BITMAPINFOHEADER* image)
{
    return Prefix(image)[kGreenMaskWord];
}
DWORD GetImageBlueMask(const BITMAPINFOHEADER* image)
{
    return Prefix(image)[kBlueMaskWord];
}
DWORD GetImageAlphaMask(const BITMAPINFOHEADER* image)
{
    return Prefix(image)[kAlphaMaskWord];
}

void SetImageMasks(BITMAPINFOHEADER* image, DWORD red, DWORD green, DWORD blue, DWORD alpha)
{
    DWORD* prefix = Prefix(image);
    prefix[kRedMaskWord] = red;
    prefix[kGreenMaskWord] = green;
    prefix[kBlueMaskWord] = blue;
    prefix[kAlphaMaskWord] = alpha;
}

DWORD GetImageFlagsWord(const BITMAPINFOHEADER* image)
{
    return Prefix(image)[kFlagsWord];
}
void SetImageFlagsWord(BITMAPINFOHEADER* image, DWORD flags)
{
    Prefix(image)[kFlagsWord] = flags;
}

bool IsImagePreMultiplied(const BITMAPINFOHEADER* image)
{
    return (GetImageFlagsWord(image) & kImageFlagPremultiplied) != 0;
}

void SetImagePreMultiplied(BITMAPINFOHEADER* image, bool premultiplied)
{
    // Clearing the bit first lets one path serve both cases and leaves the other flags as they
    // were.
    DWORD flags = GetImageFlagsWord(image) & ~kImageFlagPremultiplied;
    SetImageFlagsWord(image, premultiplied ? flags | kImageFlagPremultiplied : flags);
}

bool IsImage565(const BITMAPINFOHEADER* image)
{
    return GetImageRedMask(image) == kRgb565RedMask && GetImageGreenMask(image) == kRgb565GreenMask &&
           GetImageBlueMask(image) == kRgb565BlueMask;
}

// The source is left untouched, and the caller owns the new block as well.
BITMAPINFOHEADER* ConvertImageTo32(const BITMAPINFOHEADER* image)
{
    WORD depth = image->biBitCount;
    if (!IsKnownDepth(depth) || depth == 32)
        return nullptr;
    BITMAPINFOHEADER* result = AllocImageBlock(image->biWidth, image->biHeight, 32, kStandardRedMask,
                                               kStandardGreenMask, kStandardBlueMask, kStandardAlphaMask, 0);
    if (!result)
        return nullptr;
    const RGBQUAD* palette = ImagePalette(image);
    bool is565 = IsImage565(image);
    for (LONG y = 0; y < image->biHeight; ++y) {
        const BYTE* source = ImageRowPointer(image, y);
        BYTE* target = ImageRowPointer(result, y);
        for (LONG x = 0; x < image->biWidth; ++x, target += 4) {
            RGBQUAD colour{};
            switch (depth) {
            case 1:
                // The leftmost pixel is the highest bit: x = 10 reads byte 1 shifted right by 5.
                colour = palette[(source[x / 8] >> (7 - x % 8)) & 1];
                break;
            case 4:
                // Even pixels are in the high half of the byte, so x = 3 reads the low half of
                // byte 1.
                colour = palette[(source[x / 2] >> (x % 2 ? 0 : 4)) & 0xF];
                break;
            case 8:
                colour = palette[source[x]];
                break;
            case 16: {
                // The word is stored low byte first.
                WORD word = WORD(source[2 * x] | source[2 * x + 1] << 8);
                if (is565) {
                    // Scaling by 255 / 31 maps the full 31 to exactly 255, which a plain shift by
                    // 3 would not; 16 becomes 131. Green has six bits here and so divides by 63.
                    colour.rgbRed = BYTE((word >> 11 & 0x1F) * 255 / 31);
                    colour.rgbGreen = BYTE((word >> 5 & 0x3F) * 255 / 63);
                } else {
                    colour.rgbRed = BYTE((word >> 10 & 0x1F) * 255 / 31);
                    colour.rgbGreen = BYTE((word >> 5 & 0x1F) * 255 / 31);
                }
                colour.rgbBlue = BYTE((word & 0x1F) * 255 / 31);
                break;
            }
            default: // 24
                colour.rgbBlue = source[3 * x];
                colour.rgbGreen = source[3 * x + 1];
                colour.rgbRed = source[3 * x + 2];
                break;
            }
            target[0] = colour.rgbBlue;
            target[1] = colour.rgbGreen;
            target[2] = colour.rgbRed;
            // Overwrites whatever the palette's reserved byte holds. At alpha 255 straight and
            // premultiplied channels are equal, so the result needs no premultiplied flag.
            target[3] = 255;
        }
    }
    return result;
}

// The result points either at the image or into storage, so both must outlive its use. It
// describes the format only; the pixels still come from ImagePixels.
const BITMAPINFO* GdiBitmapInfo(const BITMAPINFOHEADER* image, VzGdiBitmapInfo& storage)
{
    if (image->biBitCount != 16 || !IsImage565(image))
        return reinterpret_cast<const BITMAPINFO*>(image);
    // The change is made in a copy because the image's own header stays BI_RGB, with its masks in
    // the prefix. GDI reads the three masks directly after the header, where the struct places
    // them.
    storage.header = *image;
    storage.header.biCompression = BI_BITFIELDS;
    storage.masks[0] = kRgb565RedMask;
    storage.masks[1] = kRgb565GreenMask;
    storage.masks[2] = kRgb565BlueMask;
    return reinterpret_cast<const BITMAPINFO*>(&storage);
}
