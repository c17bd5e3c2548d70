// CGifImage. Sections: construction, loading the blocks, LZW decoding, trimming, drawing.
#include "app/pages/diagram/GifImage.h"

#include <algorithm>
#include <array>
#include <optional>

namespace {

constexpr wchar_t kErrorNotGif[] = L"Not a GIF File";
constexpr wchar_t kErrorUnexpectedEnd[] = L"Unexpected end of GIF data";
constexpr wchar_t kErrorBadBlock[] = L"Bad block";
constexpr wchar_t kErrorPrematureEnd[] = L"Premature End Of File";
constexpr wchar_t kErrorCorrupt[] = L"GIF File Corrupt";

constexpr size_t kHeaderBytes = 6;
// The 6 header bytes and the 7 bytes of the logical screen descriptor; a global colour table
// starts here if there is one.
constexpr size_t kScreenEndOffset = 13;
constexpr size_t kGraphicControlBytes = 5;
constexpr size_t kImageDescriptorBytes = 9;
constexpr BYTE kBlockExtension = 0x21;
constexpr BYTE kBlockImage = 0x2C;
constexpr BYTE kBlockTrailer = 0x3B;
constexpr BYTE kLabelGraphicControl = 0xF9;
constexpr BYTE kColorTableFlag = 0x80;
constexpr BYTE kInterlacedFlag = 0x40;
constexpr int kMaxCodeBits = 12;
// Standard minimum code sizes; larger ones would overflow the 12-bit table.
constexpr int kMinCodeSizeLow = 2;
constexpr int kMaxCodeSizeHigh = 8;
constexpr LONG kPixelsPerMetre = 11811;

int ReadWord(const std::vector<BYTE>& data, size_t pos)
{
    // Low byte first: the bytes 0x2C 0x01 give 300. The caller makes sure that both bytes exist.
    return data[pos] | (data[pos + 1] << 8);
}

// Reads 2^bits red, green, blue triples; false when the data ends first.
bool ReadColorTable(const std::vector<BYTE>& data, size_t& pos, int bits, std::vector<RGBQUAD>& table)
{
    // Needs pos within the data, or the subtraction below would wrap. Three bits mean 8 entries
    // and 24 bytes; pos moves only when the whole table is there.
    const size_t count = size_t(1) << bits;
    if (data.size() - pos < 3 * count)
        return false;
    table.assign(count, RGBQUAD{});
    // The file stores red first, while RGBQUAD starts with blue.
    for (size_t i = 0; i < count; ++i, pos += 3)
        table[i] = RGBQUAD{data[pos + 2], data[pos + 1], data[pos], 0};
    return true;
}

// Skips data sub-blocks up to their zero length, never beyond the data's end.
void SkipSubBlocks(const std::vector<BYTE>& data, size_t& pos)
{
    while (pos < data.size()) {
        const size_t length = data[pos++];
        if (length == 0)
            return;
        // Keeping pos at or below the size is what lets later checks subtract it from the size
        // without wrapping.
        pos = std::min(data.size(), pos + length);
    }
}

// Where decoded pixels go: rows in order, or the four interlace passes.
class PixelSink
{
public:
    // The sink does not own the pixels. The buffer must hold height rows of stride bytes; the
    // padding at the end of a row is never written.
    PixelSink(BYTE* pixels, int stride, int width, int height, bool interlaced)
        : m_pixels(pixels), m_stride(stride), m_width(width), m_height(height), m_interlaced(interlaced)
    {
    }

    bool IsFull() const { return m_row >= m_height; }

    void Put(BYTE value)
    {
        // Surplus pixels are dropped, so data that decodes to more than the picture cannot write
        // past the buffer.
        if (IsFull())
            return;
        m_pixels[size_t(m_row) * size_t(m_stride) + size_t(m_column)] = value;
        if (++m_column < m_width)
            return;
        m_column = 0;
        NextRow();
    }

private:
    void NextRow()
    {
        if (!m_interlaced) {
            ++m_row;
            return;
        }
        static constexpr int kPassStart[] = {0, 4, 2, 1};
        static constexpr int kPassStep[] = {8, 8, 4, 2};
        // With 10 rows the order is 0, 8, then 4, then 2, 6, then 1, 3, 5, 7, 9. When the last
        // pass runs out, the row stays at or beyond the height, which is what IsFull tests.
        m_row += kPassStep[m_pass];
        // Passes without rows in a short picture are skipped.
        while (m_row >= m_height && m_pass < 3) {
            ++m_pass;
            m_row = kPassStart[m_pass];
        }
    }

    BYTE* m_pixels;
    int m_stride;
    int m_width;
    int m_height;
    bool m_interlaced;
    int m_row = 0;
    int m_column = 0;
    int m_pass = 0;
};

// Codes least significant bit first; bits past the end read as 0.
class CodeReader
{
public:
    explicit CodeReader(const std::vector<BYTE>& data) : m_data(data), m_totalBits(data.size() * 8) {}

    bool AtEnd() const { return m_bitPos >= m_totalBits; }

    // Codes may cross byte boundaries. The bytes 0x8C 0x2D read in threes give 4, 1 and then 6,
    // whose top bit comes from the second byte.
    int Read(int width)
    {
        int code = 0;
        for (int bit = 0; bit < width; ++bit, ++m_bitPos) {
            if (m_bitPos < m_totalBits && (m_data[m_bitPos / 8] >> (m_bitPos % 8)) & 1)
                code |= 1 << bit;
        }
        return code;
    }

private:
    // Just a reference, so the data has to outlive the reader.
    const std::vector<BYTE>& m_data;
    size_t m_totalBits;
    size_t m_bitPos = 0;
};

} // namespace

// ---- Construction ----

CGifImage::CGifImage() = default;

// Releases the picture but leaves the error text, the loaded flag and the margins; Create resets
// those.
void CGifImage::Free()
{
    m_width = m_height = m_bits = m_stride = 0;
    m_pixels.clear();
    m_pixels.shrink_to_fit();
    m_info = BitmapInfo{};
}

void CGifImage::Create(int width, int height, int bits)
{
    Free();
    m_error.Empty();
    m_loaded = false;
    m_marginLeft = m_marginTop = m_marginRight = m_marginBottom = 0;
    // Load calls this with zeros as a plain reset, which ends here with an empty picture. More
    // than 8 bits would not fit the one byte kept per pixel.
    if (width <= 0 || height <= 0 || bits <= 0 || bits > 8)
        return;
    m_width = width;
    m_height = height;
    m_bits = bits;
    // DIB rows are padded to a multiple of 4 bytes: a width of 5 gives a stride of 8.
    m_stride = (width + 3) & ~3;
    m_pixels.assign(size_t(m_stride) * size_t(height), 0);

    BITMAPINFOHEADER& header = m_info.header;
    header.biSize = sizeof(BITMAPINFOHEADER);
    header.biWidth = width;
    // A negative height marks a top-down bitmap, so row 0 is the first in memory, just as the
    // decoder and GetPixel address it.
    header.biHeight = -height;
    header.biPlanes = 1;
    header.biBitCount = 8;
    header.biCompression = BI_RGB;
    header.biSizeImage = 0;
    header.biXPelsPerMeter = kPixelsPerMetre;
    header.biYPelsPerMeter = kPixelsPerMetre;
    // The real table size, such as 8 for 3 bits, although each pixel takes a whole byte.
    header.biClrUsed = DWORD(1) << bits;
    header.biClrImportant = 0;
}

BYTE CGifImage::GetPixel(int x, int y) const
{
    // Index 0 is also a valid pixel, so a caller cannot tell a position outside the picture by the
    // result.
    if (x < 0 || y < 0 || x >= m_width || y >= m_height)
        return 0;
    return m_pixels[size_t(y) * size_t(m_stride) + size_t(x)];
}

COLORREF CGifImage::GetTableColor(int index) const
{
    if (index < 0 || index > 255)
        return 0;
    const RGBQUAD& entry = m_info.colors[index];
    return RGB(entry.rgbRed, entry.rgbGreen, entry.rgbBlue);
}

// ---- Loading the blocks ----

bool CGifImage::Load(const std::vector<BYTE>& data)
{
    Create(0, 0, 0);
    // The fifth byte is not compared, so both the 87a and the 89a form pass.
    if (data.size() < kHeaderBytes || data[0] != 'G' || data[1] != 'I' || data[2] != 'F' || data[3] != '8' ||
        data[5] != 'a') {
        m_error = kErrorNotGif;
        return false;
    }
    if (data.size() < kScreenEndOffset) {
        m_error = kErrorUnexpectedEnd;
        return false;
    }
    const BYTE packed = data[10];
    // The field holds 0 to 7 and stands for 1 to 8 bits, that is 2 to 256 colours.
    const int globalBits = (packed & 7) + 1;
    std::vector<RGBQUAD> globalTable;
    size_t pos = kScreenEndOffset;
    if (packed & kColorTableFlag) {
        if (!ReadColorTable(data, pos, globalBits, globalTable)) {
            m_error = kErrorUnexpectedEnd;
            return false;
        }
    } else {
        // Without a global table, index i becomes the grey level i.
        globalTable.resize(size_t(1) << globalBits);
        for (size_t i = 0; i < globalTable.size(); ++i)
            globalTable[i] = RGBQUAD{BYTE(i), BYTE(i), BYTE(i), 0};
    }

    int images = 0;
    CString error;
    // The flag is needed because a break inside the switch leaves just the switch. Data that ends
    // without a trailer leaves the loop with an error text, even after a good image.
    for (bool done = false; !done;) {
        if (pos >= data.size()) {
            error = kErrorBadBlock;
            break;
        }
        switch (data[pos++]) {
        case kBlockExtension:
            if (pos < data.size() && data[pos] == kLabelGraphicControl) {
                // pos stands on the label here; fewer than 6 bytes from it on count as cut data.
                if (data.size() - pos < kGraphicControlBytes + 1) {
                    error = kErrorUnexpectedEnd;
                    done = true;
                    break;
                }
                // Label, size byte, four bytes of fields, then the terminator.
                pos = std::min(data.size(), pos + kGraphicControlBytes + 2);
            } else {
                // Other extensions: step over the label, then over the sub-blocks, whatever they
                // hold.
                pos = std::min(data.size(), pos + 1);
                SkipSubBlocks(data, pos);
            }
            break;
        case kBlockImage: {
            // A later image that cannot be decoded must not leave its blank canvas in place of the
            // picture already read.
            std::optional<CGifImage> earlier;
            if (images > 0)
                earlier.emplace(*this);
            m_error.Empty();
            // Writes straight into this object, so a later image that decodes replaces the earlier
            // one.
            const bool decoded = LoadImageBlock(data, pos, globalTable, globalBits);
            const CString blockError = m_error;
            if (!blockError.IsEmpty())
                error = blockError;
            if (decoded) {
                ++images;
                break;
            }
            // Brings back the pixels, colours and size of the picture read before, which the
            // failed block may have overwritten.
            if (earlier)
                *this = std::move(*earlier);
            // Cut data ends the loading at once. After another decoding error the loop goes on
            // with the next block, and the error text is kept.
            if (blockError == kErrorUnexpectedEnd) {
                // The stream was cut: whatever came before it is not the whole answer.
                m_error = error;
                m_loaded = false;
                return false;
            }
            break;
        }
        case kBlockTrailer:
            done = true;
            break;
        default:
            error = kErrorBadBlock;
            done = true;
            break;
        }
    }
    // Having no picture at all outweighs whatever error the loop found.
    if (images == 0)
        error = kErrorPrematureEnd;
    m_error = error;
    // Exactly one image counts as loaded. A file with several frames returns false, though the
    // last decoded frame stays in the object.
    m_loaded = images == 1;
    return m_loaded;
}

// One image descriptor with its table and data; pos is just after the 0x2C. False with the error text
// set when the image could not be decoded.
bool CGifImage::LoadImageBlock(const std::vector<BYTE>& data, size_t& pos, const std::vector<RGBQUAD>& globalTable,
                               int globalBits)
{
    if (data.size() - pos < kImageDescriptorBytes) {
        m_error = kErrorUnexpectedEnd;
        return false;
    }
    // The first four bytes of the descriptor, the image's position on the logical screen, are not
    // used; the picture is kept at its own size.
    const int width = ReadWord(data, pos + 4);
    const int height = ReadWord(data, pos + 6);
    const BYTE packed = data[pos + 8];
    pos += kImageDescriptorBytes;
    const bool localTable = (packed & kColorTableFlag) != 0;
    const int bits = localTable ? (packed & 7) + 1 : globalBits;
    std::vector<RGBQUAD> table;
    if (localTable && !ReadColorTable(data, pos, bits, table)) {
        m_error = kErrorUnexpectedEnd;
        return false;
    }
    // Tested in 64 bits before memory is taken: 65535 by 65535 is 4294836225, which does not fit a
    // 32-bit int.
    if (int64_t(width) * int64_t(height) > kMaxPixels) {
        m_error = kErrorCorrupt;
        return false;
    }
    // Also clears the error text and the previous picture. A zero width or height leaves m_pixels
    // empty, which is reported as corrupt further down.
    Create(width, height, bits);
    const std::vector<RGBQUAD>& colors = localTable ? table : globalTable;
    std::copy(colors.begin(), colors.end(), m_info.colors);

    if (pos >= data.size()) {
        m_error = kErrorUnexpectedEnd;
        return false;
    }
    const int minimumCodeSize = data[pos++];
    // The sub-blocks are joined first because a code can start in one and end in the next.
    std::vector<BYTE> lzw;
    for (;;) {
        if (pos >= data.size()) {
            m_error = kErrorUnexpectedEnd;
            return false;
        }
        const size_t length = data[pos++];
        if (length == 0)
            break;
        if (data.size() - pos < length) {
            m_error = kErrorUnexpectedEnd;
            return false;
        }
        lzw.insert(lzw.end(), data.begin() + std::ptrdiff_t(pos), data.begin() + std::ptrdiff_t(pos + length));
        pos += length;
    }
    if (m_pixels.empty() ||
        !DecodeLzw(lzw, m_pixels.data(), minimumCodeSize, m_stride, m_width, m_height, packed & kInterlacedFlag)) {
        m_error = kErrorCorrupt;
        return false;
    }
    // Indexes beyond the colour table would draw whatever follows it.
    const BYTE lastIndex = BYTE((1 << bits) - 1);
    // With 3 bits the last index is 7, so a pixel of 9 becomes 0. Such pixels can occur because
    // the minimum code size comes from its own byte and may exceed the table's bits.
    for (BYTE& pixel : m_pixels)
        pixel = pixel > lastIndex ? 0 : pixel;
    return true;
}

// ---- LZW decoding ----

bool CGifImage::DecodeLzw(const std::vector<BYTE>& data, BYTE* pixels, int minimumCodeSize, int stride, int width,
                          int height, bool interlaced)
{
    if (minimumCodeSize < kMinCodeSizeLow || minimumCodeSize > kMaxCodeSizeHigh)
        return false;
    // For a minimum code size of 2 the colours are codes 0 to 3, clear is 4, end is 5, new strings
    // start at 6 and the first codes are 3 bits wide.
    const int clearCode = 1 << minimumCodeSize;
    const int endCode = clearCode + 1;
    const int firstFree = clearCode + 2;
    // A string is stored as its last byte and the code of everything before it. That code is lower
    // than the entry's own, so following the chain always ends at a colour.
    std::array<uint16_t, kMaxCodes> prefix{};
    std::array<BYTE, kMaxCodes> suffix{};
    for (int code = 0; code < clearCode; ++code)
        suffix[size_t(code)] = BYTE(code);
    std::array<BYTE, kMaxCodes> string{};

    PixelSink sink(pixels, stride, width, height, interlaced);
    CodeReader reader(data);
    int codeWidth = minimumCodeSize + 1;
    int nextFree = firstFree;
    // Below 0 means no previous string, as at the start and after a clear code; the next code then
    // adds no table entry.
    int previous = -1;
    bool readAny = false;
    while (!reader.AtEnd()) {
        const int code = reader.Read(codeWidth);
        readAny = true;
        if (code == endCode)
            break;
        if (code == clearCode) {
            nextFree = firstFree;
            codeWidth = minimumCodeSize + 1;
            previous = -1;
            continue;
        }
        // A code beyond the next free one, or an undefined one without a previous string, is corrupt.
        if (code > nextFree || (code == nextFree && previous < 0))
            break;
        // The string is built backwards from its last byte.
        size_t length = 0;
        // The encoder may use an entry in the very next code, before this side has added it. It is
        // then the previous string plus that string's own first byte. With size 2, the codes 4, 1,
        // 6 give pixel 1, then 1, 1, and entry 6 is stored as 1 followed by 1.
        int walk = code == nextFree ? previous : code;
        while (walk >= clearCode) {
            string[length++] = suffix[size_t(walk)];
            walk = prefix[size_t(walk)];
        }
        string[length++] = BYTE(walk);
        const BYTE first = BYTE(walk);
        for (size_t i = length; i-- > 0;)
            sink.Put(string[i]);
        if (code == nextFree)
            sink.Put(first);
        // A full table stays as it is until the encoder sends a clear code (deferred clear).
        if (previous >= 0 && nextFree < kMaxCodes) {
            prefix[size_t(nextFree)] = uint16_t(previous);
            suffix[size_t(nextFree)] = first;
            ++nextFree;
            // Has to happen before the next read: once entry 7 is stored, the next free code is 8,
            // which no longer fits 3 bits, so codes are read with 4.
            if (nextFree == (1 << codeWidth) && codeWidth < kMaxCodeBits)
                ++codeWidth;
        }
        previous = code;
    }
    // Short or corrupt data still counts as decoded once a code was read. The pixels not reached
    // keep the index 0 given by Create.
    return readAny;
}

// ---- Trimming ----

void CGifImage::TrimWhiteBorders(int threshold)
{
    // Starting from zero lets the trimming be repeated with another threshold.
    m_marginLeft = m_marginTop = m_marginRight = m_marginBottom = 0;
    if (m_pixels.empty())
        return;
    std::array<bool, 256> white{};
    const size_t colors = size_t(1) << m_bits;
    for (size_t i = 0; i < colors; ++i) {
        const RGBQUAD& entry = m_info.colors[i];
        // Red, green and blue must all reach the threshold: at 250, the colour (255, 252, 249) is
        // not white.
        white[i] = entry.rgbBlue >= threshold && entry.rgbGreen >= threshold && entry.rgbRed >= threshold;
    }
    // IsRowWhite and IsColumnWhite read this member, so it must be filled before the scans.
    m_whiteColors = white;
    while (m_marginTop < m_height && IsRowWhite(m_marginTop, 0, m_width))
        ++m_marginTop;
    // Stopping at the top margin keeps the two margins from overlapping.
    while (m_height - m_marginBottom - 1 >= m_marginTop && IsRowWhite(m_height - m_marginBottom - 1, 0, m_width))
        ++m_marginBottom;
    const int bottom = m_height - m_marginBottom;
    if (m_marginTop >= bottom) {
        // Nothing but white: the whole picture is margin.
        m_marginLeft = m_width;
        return;
    }
    // Columns are tested just between the top and bottom margins, whose rows are already known to
    // be white.
    while (m_marginLeft < m_width && IsColumnWhite(m_marginLeft, m_marginTop, bottom))
        ++m_marginLeft;
    while (m_width - m_marginRight - 1 >= m_marginLeft &&
           IsColumnWhite(m_width - m_marginRight - 1, m_marginTop, bottom))
        ++m_marginRight;
}

bool CGifImage::IsRowWhite(int y, int left, int right) const
{
    const BYTE* row = m_pixels.data() + size_t(y) * size_t(m_stride);
    for (int x = left; x < right; ++x) {
        if (!m_whiteColors[row[x]])
            return false;
    }
    return true;
}

bool CGifImage::IsColumnWhite(int x, int top, int bottom) const
{
    for (int y = top; y < bottom; ++y) {
        if (!m_whiteColors[m_pixels[size_t(y) * size_t(m_stride) + size_t(x)]])
            return false;
    }
    return true;
}

// ---- Drawing ----

bool CGifImage::Draw(HDC dc, int x, int y, int scrollX, int scrollY) const
{
    const int trimmedWidth = GetTrimmedWidth();
    const int trimmedHeight = GetTrimmedHeight();
    // An offset at or beyond the trimmed size would leave no rows or columns to draw. It is
    // refused here, not clamped.
    if (dc == nullptr || m_pixels.empty() || scrollX < 0 || scrollY < 0 || scrollX >= trimmedWidth ||
        scrollY >= trimmedHeight)
        return false;
    const int top = m_marginTop + scrollY;
    const int rows = trimmedHeight - scrollY;
    const int columns = trimmedWidth - scrollX;
    // A header for just the rows drawn, so that the top-down source needs no scan-line arithmetic.
    BitmapInfo info = m_info;
    // With a trimmed height of 300 and an offset of 100, 200 rows remain: the header says -200 and
    // bits points to the row 100 below the top margin.
    info.header.biHeight = -rows;
    const BYTE* bits = m_pixels.data() + size_t(top) * size_t(m_stride);
    // The vertical offset is already in the pointer, so the source y and the start line are 0,
    // while the horizontal one is passed as the source x. The rest of the picture is sent whole,
    // and the device context clips what lies beyond its area.
    return SetDIBitsToDevice(dc, x, y, DWORD(columns), DWORD(rows), m_marginLeft + scrollX, 0, 0, UINT(rows), bits,
                      reinterpret_cast<const BITMAPINFO*>(&info), DIB_RGB_COLORS) != 0;
}
