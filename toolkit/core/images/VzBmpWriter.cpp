// BMP writer with the RLE8 encoder. RLE8 data is encoded into memory first, because the file
// header states the file's size.
#include "toolkit/core/images/VzBmpFormat.h"

#include <algorithm>
#include <new>
#include <vector>

namespace {

// Writes an image block as a complete BMP file: file header, info header, masks for 16-bit images,
// palette, pixels. When RLE8 is requested for an 8-bit image, the rows are first encoded into a
// vector, since both headers carry sizes that depend on the result. Other images are written
// straight from the block with their row padding.
constexpr DWORD kFileHeaderBytes = 14;
constexpr BYTE kRleEscape = 0;
constexpr BYTE kRleEndOfLine = 0, kRleEndOfImage = 1;
// Even, so a full run needs no padding byte, and small enough for the one-byte count.
constexpr std::size_t kLiteralLimit = 254; // the longest absolute run we write
// Shorter repeats join the literals, because breaking up an absolute run costs more than two or
// three equal bytes save.
constexpr std::size_t kShortestEncodedRun = 4;
constexpr BYTE kLongestEncodedRun = 255;

void PutLittleEndian32(BYTE* p, DWORD value)
{
    p[0] = BYTE(value);
    p[1] = BYTE(value >> 8);
    p[2] = BYTE(value >> 16);
    p[3] = BYTE(value >> 24);
}

// Appends to a vector owned by the caller. Literals wait in m_literals until a long run, the limit
// or the row's end flushes them. EndImage must follow the last row.
class Rle8Encoder
{
public:
    explicit Rle8Encoder(std::vector<BYTE>& out) : m_out(out) {}

    // Row 5 5 5 5 7 8 9 becomes 4 5, then 0 3 7 8 9 0 with a padding byte, then 0 0 for the end of
    // line.
    void EncodeRow(const BYTE* row, std::size_t width)
    {
        for (std::size_t i = 0; i < width;) {
            if (i + 1 < width && row[i] == row[i + 1]) {
                std::size_t end = i + 1;
                while (end + 1 < width && row[end + 1] == row[i])
                    ++end;
                const std::size_t length = end - i + 1;
                if (length >= kShortestEncodedRun) {
                    // Pending literals come before this run in the row, so they must go out first.
                    FlushLiterals();
                    // The count is one byte, so long runs are split: 600 equal pixels become 255,
                    // 255 and 90.
                    for (std::size_t left = length; left > 0;) {
                        BYTE part = BYTE(std::min<std::size_t>(left, kLongestEncodedRun));
                        m_out.insert(m_out.end(), {part, row[i]});
                        left -= part;
                    }
                } else {
                    for (std::size_t k = i; k <= end; ++k)
                        AddLiteral(row[k]);
                }
                i = end + 1;
            } else {
                AddLiteral(row[i++]);
            }
        }
        // Literals left waiting would otherwise land after the end-of-line code, in the next row.
        FlushLiterals();
        m_out.insert(m_out.end(), {kRleEscape, kRleEndOfLine});
    }

    void EndImage() { m_out.insert(m_out.end(), {kRleEscape, kRleEndOfImage}); }

private:
    void AddLiteral(BYTE value)
    {
        m_literals.push_back(value);
        if (m_literals.size() == kLiteralLimit)
            FlushLiterals();
    }

    // One or two bytes cannot form an absolute run (codes 1 and 2 are escapes), so they are
    // written as runs of one.
    void FlushLiterals()
    {
        const std::size_t n = m_literals.size();
        if (n > 0 && n < 3) {
            for (BYTE value : m_literals)
                m_out.insert(m_out.end(), {BYTE(1), value});
        } else if (n >= 3) {
            m_out.insert(m_out.end(), {kRleEscape, BYTE(n)});
            m_out.insert(m_out.end(), m_literals.begin(), m_literals.end());
            // Absolute runs are padded to an even length; DecodeRle8 consumes the extra byte too.
            if (n % 2)
                m_out.push_back(0);
        }
        m_literals.clear();
    }

    std::vector<BYTE>& m_out;
    std::vector<BYTE> m_literals;
};

} // namespace

bool WriteBmp(const BITMAPINFOHEADER* image, CVzBmpSink& sink, bool rle8)
{
    const WORD depth = image->biBitCount;
    const bool encode = rle8 && depth == 8;
    const DWORD stride = ImageRowStride(image);
    std::vector<BYTE> encoded;
    try {
        if (encode) {
            Rle8Encoder encoder(encoded);
            // Rows go out in stored order, and only biWidth bytes of each, so the stride's padding
            // is not encoded.
            for (LONG row = 0; row < image->biHeight; ++row)
                encoder.EncodeRow(ImagePixels(image) + std::size_t(row) * stride,
                                  std::size_t(image->biWidth));
            encoder.EndImage();
        }
    } catch (const std::bad_alloc&) {
        // Nothing has reached the sink yet, so this failure leaves no partial file.
        return false;
    }
    const DWORD paletteBytes = 4 * (depth <= 8 ? image->biClrUsed : 0);
    const DWORD maskBytes = depth == 16 ? 12 : 0;
    const DWORD pixelBytes = encode ? DWORD(encoded.size()) : stride * DWORD(image->biHeight);
    // Must match the bytes written before the pixels: 14 + 40 + 1024 = 1078 for 256 palette
    // entries, 14 + 40 + 12 = 66 for a 16-bit image.
    const DWORD pixelOffset = kFileHeaderBytes + sizeof(BITMAPINFOHEADER) + maskBytes + paletteBytes;

    BYTE fileHeader[kFileHeaderBytes] = {'B', 'M'};
    PutLittleEndian32(fileHeader + 2, pixelOffset + pixelBytes);
    PutLittleEndian32(fileHeader + 10, pixelOffset);
    sink.Write(fileHeader, kFileHeaderBytes);

    // Changes go into a copy, so the caller's block keeps its own header.
    BITMAPINFOHEADER header = *image;
    header.biCompression = depth == 16 ? BI_BITFIELDS : encode ? BI_RLE8 : BI_RGB;
    // Readers need the data size of compressed and bit-field images.
    header.biSizeImage = pixelBytes;
    sink.Write(&header, sizeof header);
    if (depth == 16) {
        // The masks the pixels are interpreted with: 5-6-5 only for its exact masks, else 5-5-5.
        const bool is565 = IsImage565(image);
        BYTE masks[12];
        PutLittleEndian32(masks, is565 ? kRgb565RedMask : kRgb555RedMask);
        PutLittleEndian32(masks + 4, is565 ? kRgb565GreenMask : kRgb555GreenMask);
        PutLittleEndian32(masks + 8, is565 ? kRgb565BlueMask : kRgb555BlueMask);
        sink.Write(masks, sizeof masks);
    }
    if (paletteBytes)
        sink.Write(ImagePalette(image), paletteBytes);
    if (encode)
        sink.Write(encoded.data(), pixelBytes);
    else
        sink.Write(ImagePixels(image), pixelBytes);
    return true;
}
