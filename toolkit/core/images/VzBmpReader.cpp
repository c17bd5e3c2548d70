// BMP reader. Every size in the headers is checked before it is used, the pixel data is taken at
// the file header's pixel offset, and every run of the RLE decoders is bounded by the row, so no
// file, however hostile, makes the reader write outside the block or read past its data.
#include "toolkit/core/images/VzBmpFormat.h"

#include <algorithm>
#include <cstring>
#include <memory>

namespace {

constexpr DWORD kFileHeaderBytes = 14;
constexpr DWORD kCoreHeaderBytes = 12;
constexpr DWORD kLargestInfoHeaderBytes = 124;
constexpr DWORD kBiAlphaBitFields = 6;

DWORD LittleEndian32(const BYTE* p)
{
    return DWORD(p[0]) | DWORD(p[1]) << 8 | DWORD(p[2]) << 16 | DWORD(p[3]) << 24;
}
WORD LittleEndian16(const BYTE* p)
{
    return WORD(p[0] | p[1] << 8);
}

// The block being read belongs to the reader until it is handed out: the source may throw (a disk
// read error) anywhere in the palette or the pixels, and the block can be hundreds of megabytes.
struct ImageBlockRelease
{
    void operator()(BITMAPINFOHEADER* image) const { FreeImageBlock(image); }
};
using ImageBlockOwner = std::unique_ptr<BITMAPINFOHEADER, ImageBlockRelease>;

bool IsSupportedInfoHeaderSize(DWORD size)
{
    // 64 bytes is the OS/2 2.x header, whose compression codes mean other things.
    return size == 40 || size == 52 || size == 56 || size == 108 || size == kLargestInfoHeaderBytes;
}

// What the headers say, after checking.
struct BmpLayout
{
    LONG width = 0;
    LONG height = 0; // negative: top-down rows
    WORD bitsPerPixel = 0;
    DWORD compression = BI_RGB;
    DWORD colorsUsed = 0;
    LONG xPelsPerMeter = 0, yPelsPerMeter = 0;
    DWORD masks[4] = {}; // red, green, blue, alpha
    bool masksGiven = false;
    DWORD paletteEntryBytes = 4;
};

class BmpReader
{
public:
    explicit BmpReader(CVzBmpSource& source) : m_source(source) {}

    BITMAPINFOHEADER* Read(bool noFileHeader, VzBmpReadError& error);

private:
    bool ReadBytes(void* buffer, DWORD count);
    bool ReadByte(BYTE& value) { return ReadBytes(&value, 1); }
    bool Skip(DWORD count);
    VzBmpReadError ReadHeaders(bool noFileHeader, BmpLayout& layout);
    VzBmpReadError CheckLayout(const BmpLayout& layout) const;
    VzBmpReadError ReadPalette(BITMAPINFOHEADER* image, BmpLayout& layout);
    VzBmpReadError ReadUncompressedRows(BITMAPINFOHEADER* image, bool topDown);
    VzBmpReadError DecodeRle8(BITMAPINFOHEADER* image);
    VzBmpReadError DecodeRle4(BITMAPINFOHEADER* image);

    CVzBmpSource& m_source;
    DWORD m_consumed = 0;
    bool m_hasPixelOffset = false;
    DWORD m_pixelOffset = 0;
};

bool BmpReader::ReadBytes(void* buffer, DWORD count)
{
    DWORD done = 0;
    while (done < count) {
        UINT got = m_source.Read(static_cast<BYTE*>(buffer) + done, count - done);
        if (got == 0)
            break;
        done += got;
    }
    m_consumed += done;
    return done == count;
}

bool BmpReader::Skip(DWORD count)
{
    BYTE scratch[512];
    while (count > 0) {
        DWORD chunk = std::min<DWORD>(count, sizeof scratch);
        if (!ReadBytes(scratch, chunk))
            return false;
        count -= chunk;
    }
    return true;
}

VzBmpReadError BmpReader::ReadHeaders(bool noFileHeader, BmpLayout& layout)
{
    if (!noFileHeader) {
        BYTE fileHeader[kFileHeaderBytes];
        if (!ReadBytes(fileHeader, kFileHeaderBytes))
            return VzBmpReadError::Truncated;
        if (fileHeader[0] != 'B' || fileHeader[1] != 'M')
            return VzBmpReadError::NotBmp;
        m_hasPixelOffset = true;
        m_pixelOffset = LittleEndian32(fileHeader + 10);
    }
    BYTE header[kLargestInfoHeaderBytes] = {};
    if (!ReadBytes(header, 4))
        return VzBmpReadError::Truncated;
    const DWORD headerSize = LittleEndian32(header);
    if (headerSize == kCoreHeaderBytes) {
        if (!ReadBytes(header + 4, kCoreHeaderBytes - 4))
            return VzBmpReadError::Truncated;
        layout.width = LittleEndian16(header + 4);
        layout.height = LittleEndian16(header + 6);
        layout.bitsPerPixel = LittleEndian16(header + 10);
        layout.paletteEntryBytes = 3;
        return VzBmpReadError::None;
    }
    if (!IsSupportedInfoHeaderSize(headerSize))
        return VzBmpReadError::BadHeader;
    if (!ReadBytes(header + 4, headerSize - 4))
        return VzBmpReadError::Truncated;
    layout.width = LONG(LittleEndian32(header + 4));
    layout.height = LONG(LittleEndian32(header + 8));
    layout.bitsPerPixel = LittleEndian16(header + 14);
    layout.compression = LittleEndian32(header + 16);
    layout.xPelsPerMeter = LONG(LittleEndian32(header + 24));
    layout.yPelsPerMeter = LONG(LittleEndian32(header + 28));
    layout.colorsUsed = LittleEndian32(header + 32);
    if (layout.compression == BI_BITFIELDS || layout.compression == kBiAlphaBitFields) {
        layout.masksGiven = true;
        if (headerSize == 40) {
            // The masks follow a plain info header; the alpha mask only with BI_ALPHABITFIELDS.
            BYTE masks[16];
            DWORD count = layout.compression == kBiAlphaBitFields ? 4 : 3;
            if (!ReadBytes(masks, 4 * count))
                return VzBmpReadError::Truncated;
            for (DWORD i = 0; i < count; ++i)
                layout.masks[i] = LittleEndian32(masks + 4 * i);
        } else {
            for (DWORD i = 0; i < 4 && 40 + 4 * i + 4 <= headerSize; ++i)
                layout.masks[i] = LittleEndian32(header + 40 + 4 * i);
        }
    }
    return VzBmpReadError::None;
}

VzBmpReadError BmpReader::CheckLayout(const BmpLayout& layout) const
{
    if (layout.width <= 0 || layout.height == 0 || layout.height == LONG(0x80000000))
        return VzBmpReadError::BadHeader;
    if (layout.width > kMaxImageDimension || layout.height > kMaxImageDimension ||
        -layout.height > kMaxImageDimension)
        return VzBmpReadError::TooLarge;
    // Only run-length data can declare far more pixels than the file holds; uncompressed rows are
    // checked against the data itself, so an image this program saved loads back whatever its size.
    const bool compressed = layout.compression == BI_RLE8 || layout.compression == BI_RLE4;
    if (compressed && std::uint64_t(layout.width) * std::uint64_t(std::abs(layout.height)) > kMaxBmpPixels)
        return VzBmpReadError::TooLarge;
    const WORD depth = layout.bitsPerPixel;
    if (depth != 1 && depth != 4 && depth != 8 && depth != 16 && depth != 24 && depth != 32)
        return VzBmpReadError::UnsupportedFormat;
    switch (layout.compression) {
    case BI_RGB:
        break;
    case BI_RLE8:
    case BI_RLE4:
        if (depth != (layout.compression == BI_RLE8 ? 8 : 4))
            return VzBmpReadError::UnsupportedFormat;
        // RLE data is always bottom-up.
        if (layout.height < 0)
            return VzBmpReadError::BadHeader;
        break;
    case BI_BITFIELDS:
    case kBiAlphaBitFields:
        if (depth < 16)
            return VzBmpReadError::UnsupportedFormat;
        break;
    default:
        return VzBmpReadError::UnsupportedFormat;
    }
    return ImageBlockSize(layout.width, std::abs(layout.height), depth) == 0 ? VzBmpReadError::TooLarge
                                                                             : VzBmpReadError::None;
}

VzBmpReadError BmpReader::ReadPalette(BITMAPINFOHEADER* image, BmpLayout& layout)
{
    DWORD entries = layout.colorsUsed;
    if (image->biBitCount <= 8) {
        const DWORD full = PaletteEntryCount(image);
        if (entries == 0 || entries > full)
            entries = full;
        // A pixel offset inside the palette means the file holds fewer entries than it claims.
        if (m_hasPixelOffset && m_pixelOffset >= m_consumed)
            entries = std::min(entries, (m_pixelOffset - m_consumed) / layout.paletteEntryBytes);
        BYTE entry[4];
        RGBQUAD* palette = ImagePalette(image);
        for (DWORD i = 0; i < entries; ++i) {
            if (!ReadBytes(entry, layout.paletteEntryBytes))
                return VzBmpReadError::Truncated;
            palette[i] = {entry[0], entry[1], entry[2], 0};
        }
    } else if (!m_hasPixelOffset && entries > 0 && entries <= 256) {
        // Without a pixel offset the optional colour table of a deep image must be stepped over.
        if (!Skip(entries * 4))
            return VzBmpReadError::Truncated;
    }
    if (m_hasPixelOffset) {
        if (m_pixelOffset < m_consumed)
            return VzBmpReadError::BadHeader;
        if (!Skip(m_pixelOffset - m_consumed))
            return VzBmpReadError::Truncated;
    }
    return VzBmpReadError::None;
}

VzBmpReadError BmpReader::ReadUncompressedRows(BITMAPINFOHEADER* image, bool topDown)
{
    const DWORD stride = ImageRowStride(image);
    if (!topDown)
        return ReadBytes(ImagePixels(image), stride * DWORD(image->biHeight)) ? VzBmpReadError::None
                                                                              : VzBmpReadError::Truncated;
    for (LONG y = 0; y < image->biHeight; ++y)
        if (!ReadBytes(ImageRowPointer(image, y), stride))
            return VzBmpReadError::Truncated;
    return VzBmpReadError::None;
}

// RLE8: x is the byte in the row, y the stored row from the bottom. Data ending once every row is
// done counts as a missing end-of-image code.
VzBmpReadError BmpReader::DecodeRle8(BITMAPINFOHEADER* image)
{
    const LONG width = image->biWidth, height = image->biHeight;
    const DWORD stride = ImageRowStride(image);
    LONG x = 0, y = 0;
    auto row = [&] { return ImagePixels(image) + std::size_t(y) * stride; };
    auto outcome = [&] { return y >= height ? VzBmpReadError::None : VzBmpReadError::Truncated; };
    for (;;) {
        BYTE count, code;
        if (!ReadByte(count))
            return outcome();
        if (count > 0) {
            if (y >= height)
                return VzBmpReadError::None;
            BYTE value;
            if (!ReadByte(value))
                return VzBmpReadError::Truncated;
            LONG n = x < width ? std::min<LONG>(count, width - x) : 0;
            if (n > 0)
                std::memset(row() + x, value, n);
            x += n;
            continue;
        }
        if (!ReadByte(code))
            return outcome();
        if (code == 0) {
            x = 0;
            y = std::min(y + 1, height);
        } else if (code == 1) {
            return VzBmpReadError::None;
        } else if (code == 2) {
            BYTE delta[2];
            if (!ReadBytes(delta, 2))
                return VzBmpReadError::Truncated;
            // Clamped, so that no number of deltas can wrap a position around.
            x = std::min(x + delta[0], width);
            y = std::min(y + delta[1], height);
        } else {
            if (y >= height)
                return VzBmpReadError::None;
            // Every byte of the run is consumed, also those past the row's end, so that the
            // stream stays in step.
            BYTE run[256];
            if (!ReadBytes(run, code + (code & 1)))
                return VzBmpReadError::Truncated;
            LONG n = x < width ? std::min<LONG>(code, width - x) : 0;
            if (n > 0)
                std::memcpy(row() + x, run, n);
            x = std::min(x + code, width);
        }
    }
}

// RLE4: x counts pixels. Runs alternate high and low nibbles from their own first pixel, wherever
// in the row they start.
VzBmpReadError BmpReader::DecodeRle4(BITMAPINFOHEADER* image)
{
    const LONG width = image->biWidth, height = image->biHeight;
    const DWORD stride = ImageRowStride(image);
    LONG x = 0, y = 0;
    auto put = [&](BYTE nibble) {
        if (y < height && x < width) {
            BYTE* p = ImagePixels(image) + std::size_t(y) * stride + x / 2;
            *p = x % 2 ? BYTE((*p & 0xF0) | nibble) : BYTE((*p & 0x0F) | nibble << 4);
            ++x;
        }
    };
    auto outcome = [&] { return y >= height ? VzBmpReadError::None : VzBmpReadError::Truncated; };
    for (;;) {
        BYTE count, code;
        if (!ReadByte(count))
            return outcome();
        if (count > 0) {
            if (y >= height)
                return VzBmpReadError::None;
            BYTE value;
            if (!ReadByte(value))
                return VzBmpReadError::Truncated;
            for (int i = 0; i < count && x < width; ++i)
                put(i % 2 ? value & 0x0F : value >> 4);
            continue;
        }
        if (!ReadByte(code))
            return outcome();
        if (code == 0) {
            x = 0;
            y = std::min(y + 1, height);
        } else if (code == 1) {
            return VzBmpReadError::None;
        } else if (code == 2) {
            BYTE delta[2];
            if (!ReadBytes(delta, 2))
                return VzBmpReadError::Truncated;
            // Clamped, so that no number of deltas can wrap a position around.
            x = std::min(x + delta[0], width);
            y = std::min(y + delta[1], height);
        } else {
            if (y >= height)
                return VzBmpReadError::None;
            const DWORD bytes = (code + 1) / 2;
            BYTE run[130];
            if (!ReadBytes(run, bytes + (bytes & 1)))
                return VzBmpReadError::Truncated;
            for (int i = 0; i < code; ++i)
                put(i % 2 ? run[i / 2] & 0x0F : run[i / 2] >> 4);
        }
    }
}

// 32-bit bit fields other than the standard byte layout are moved into it, so that every 32-bit
// image holds blue, green, red, alpha bytes as the rest of the toolkit expects.
void NormalizeBitFields32(BITMAPINFOHEADER* image, const DWORD masks[4])
{
    auto extract = [](DWORD pixel, DWORD mask) -> BYTE {
        if (mask == 0)
            return 0;
        int shift = 0;
        while (!(mask >> shift & 1))
            ++shift;
        DWORD field = mask >> shift, value = (pixel & mask) >> shift;
        return BYTE(std::uint64_t(value) * 255 / field);
    };
    for (LONG y = 0; y < image->biHeight; ++y) {
        BYTE* p = ImageRowPointer(image, y);
        for (LONG x = 0; x < image->biWidth; ++x, p += 4) {
            DWORD pixel = LittleEndian32(p);
            BYTE converted[4] = {extract(pixel, masks[2]), extract(pixel, masks[1]), extract(pixel, masks[0]),
                                 masks[3] ? extract(pixel, masks[3]) : BYTE(255)};
            std::memcpy(p, converted, 4);
        }
    }
}

void SetMasks(DWORD masks[4], DWORD red, DWORD green, DWORD blue, DWORD alpha)
{
    masks[0] = red;
    masks[1] = green;
    masks[2] = blue;
    masks[3] = alpha;
}

BITMAPINFOHEADER* BmpReader::Read(bool noFileHeader, VzBmpReadError& error)
{
    BmpLayout layout;
    if ((error = ReadHeaders(noFileHeader, layout)) != VzBmpReadError::None ||
        (error = CheckLayout(layout)) != VzBmpReadError::None)
        return nullptr;
    const WORD depth = layout.bitsPerPixel;
    DWORD masks[4] = {};
    if (layout.masksGiven)
        std::copy_n(layout.masks, 4, masks);
    else if (depth == 16)
        SetMasks(masks, kRgb555RedMask, kRgb555GreenMask, kRgb555BlueMask, 0);
    else if (depth >= 24)
        SetMasks(masks, kStandardRedMask, kStandardGreenMask, kStandardBlueMask,
                 depth == 32 ? kStandardAlphaMask : 0);
    const bool nonStandard32 =
        depth == 32 && (masks[0] != kStandardRedMask || masks[1] != kStandardGreenMask ||
                        masks[2] != kStandardBlueMask || (masks[3] != 0 && masks[3] != kStandardAlphaMask));
    // Uncompressed rows are stored whole; a few hundred bytes may describe a far larger RLE image,
    // which the block size limit bounds.
    const bool compressed = layout.compression == BI_RLE8 || layout.compression == BI_RLE4;
    const DWORD pixelBytes = ImageRowStride(layout.width, depth) * DWORD(std::abs(layout.height));
    if (!compressed && !m_source.CanHold(pixelBytes)) {
        error = VzBmpReadError::Truncated;
        return nullptr;
    }
    ImageBlockOwner image(AllocImageBlock(layout.width, std::abs(layout.height), depth, masks[0], masks[1],
                                          masks[2], nonStandard32 ? kStandardAlphaMask : masks[3], 0));
    if (!image) {
        error = VzBmpReadError::OutOfMemory;
        return nullptr;
    }
    image->biXPelsPerMeter = layout.xPelsPerMeter;
    image->biYPelsPerMeter = layout.yPelsPerMeter;
    error = ReadPalette(image.get(), layout);
    if (error == VzBmpReadError::None) {
        if (layout.compression == BI_RLE8)
            error = DecodeRle8(image.get());
        else if (layout.compression == BI_RLE4)
            error = DecodeRle4(image.get());
        else
            error = ReadUncompressedRows(image.get(), layout.height < 0);
    }
    if (error != VzBmpReadError::None)
        return nullptr;
    if (nonStandard32) {
        NormalizeBitFields32(image.get(), masks);
        SetImageMasks(image.get(), kStandardRedMask, kStandardGreenMask, kStandardBlueMask,
                      kStandardAlphaMask);
    }
    return image.release();
}

} // namespace

BITMAPINFOHEADER* ReadBmp(CVzBmpSource& source, bool noFileHeader, VzBmpReadError* error)
{
    VzBmpReadError reason = VzBmpReadError::None;
    BITMAPINFOHEADER* image = BmpReader(source).Read(noFileHeader, reason);
    if (error)
        *error = reason;
    return image;
}
