// The image block behind every CVzBitmap: one aligned heap allocation that is at once a packed
// DIB (BITMAPINFOHEADER, palette, 16-byte aligned bottom-up rows) and the image's own info prefix
// (colour masks and flags). The functions here only compute and allocate; the image classes and
// the BMP reader and writer build on them.
#pragma once

#include <windows.h>

#include <cstddef>
#include <cstdint>

// Flag bits of the image block's info prefix.
constexpr DWORD kImageFlagPremultiplied = 0x1;   // 32-bit colour channels hold channel x alpha / 255
constexpr DWORD kImageFlagAlphaBlendInRtl = 0x2; // draw through AlphaBlend even into a mirrored DC

constexpr DWORD kStandardRedMask = 0x00FF0000;
constexpr DWORD kStandardGreenMask = 0x0000FF00;
constexpr DWORD kStandardBlueMask = 0x000000FF;
constexpr DWORD kStandardAlphaMask = 0xFF000000;
constexpr DWORD kRgb555RedMask = 0x7C00, kRgb555GreenMask = 0x03E0, kRgb555BlueMask = 0x001F;
constexpr DWORD kRgb565RedMask = 0xF800, kRgb565GreenMask = 0x07E0, kRgb565BlueMask = 0x001F;

// Largest width or height and largest block accepted; a header asking for more is refused before
// anything is allocated, so a hostile file cannot make us allocate or overflow a size computation.
constexpr LONG kMaxImageDimension = 32767;
constexpr std::uint64_t kMaxImageBlockBytes = 256u * 1024u * 1024u;

void* AlignedAlloc(std::size_t size, std::size_t alignment);
void AlignedFree(void* block);

// Makes a zero-filled block; a depth other than 1, 4, 8, 16, 24 or 32 becomes 8. Null when the
// size is not positive, too large, or memory runs out.
BITMAPINFOHEADER* AllocImageBlock(LONG width, LONG height, WORD bitsPerPixel, DWORD redMask, DWORD greenMask,
                                  DWORD blueMask, DWORD alphaMask, DWORD flags);
void FreeImageBlock(BITMAPINFOHEADER* image);
// A copy of everything but the resolution fields; null when memory runs out.
BITMAPINFOHEADER* CloneImageBlock(const BITMAPINFOHEADER* image);

// Whether a block of this size can be made, and its length in bytes (0 when it cannot).
std::uint64_t ImageBlockSize(LONG width, LONG height, WORD bitsPerPixel);
inline DWORD BitsToBytes(DWORD bits)
{
    return (bits + 7) / 8;
}
inline DWORD RoundUpTo4(DWORD value)
{
    return (value + 3) & ~DWORD(3);
}
inline DWORD ImageRowStride(LONG width, WORD bitsPerPixel)
{
    return RoundUpTo4(BitsToBytes(DWORD(width) * bitsPerPixel));
}
inline DWORD ImageRowStride(const BITMAPINFOHEADER* image)
{
    return ImageRowStride(image->biWidth, image->biBitCount);
}
DWORD PaletteEntryCount(WORD bitsPerPixel);
inline DWORD PaletteEntryCount(const BITMAPINFOHEADER* image)
{
    return PaletteEntryCount(image->biBitCount);
}
inline RGBQUAD* ImagePalette(BITMAPINFOHEADER* image)
{
    return reinterpret_cast<RGBQUAD*>(image + 1);
}
inline const RGBQUAD* ImagePalette(const BITMAPINFOHEADER* image)
{
    return reinterpret_cast<const RGBQUAD*>(image + 1);
}
BYTE* ImagePixels(BITMAPINFOHEADER* image);
const BYTE* ImagePixels(const BITMAPINFOHEADER* image);
// Row of image line y (0 = top line); rows are stored bottom-up.
BYTE* ImageRowPointer(BITMAPINFOHEADER* image, LONG y);
const BYTE* ImageRowPointer(const BITMAPINFOHEADER* image, LONG y);

DWORD GetImageRedMask(const BITMAPINFOHEADER* image);
DWORD GetImageGreenMask(const BITMAPINFOHEADER* image);
DWORD GetImageBlueMask(const BITMAPINFOHEADER* image);
DWORD GetImageAlphaMask(const BITMAPINFOHEADER* image);
void SetImageMasks(BITMAPINFOHEADER* image, DWORD red, DWORD green, DWORD blue, DWORD alpha);
DWORD GetImageFlagsWord(const BITMAPINFOHEADER* image);
void SetImageFlagsWord(BITMAPINFOHEADER* image, DWORD flags);
bool IsImagePreMultiplied(const BITMAPINFOHEADER* image);
void SetImagePreMultiplied(BITMAPINFOHEADER* image, bool premultiplied);
// A 16-bit image is 5-6-5 only with exactly these masks; every other mask set means 5-5-5.
bool IsImage565(const BITMAPINFOHEADER* image);

// Converts a block of depth 1 to 24 into a new 32-bit block (standard masks, alpha 255); null for
// a 32-bit or unknown source, or when memory runs out.
BITMAPINFOHEADER* ConvertImageTo32(const BITMAPINFOHEADER* image);

// The block's BITMAPINFO as GDI needs it: 5-6-5 words are only understood with their bit fields,
// so those images get a copy of the header with BI_BITFIELDS and the masks.
struct VzGdiBitmapInfo
{
    BITMAPINFOHEADER header;
    DWORD masks[3];
};
const BITMAPINFO* GdiBitmapInfo(const BITMAPINFOHEADER* image, VzGdiBitmapInfo& storage);
