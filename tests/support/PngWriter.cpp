// The PNG file: signature, IHDR, one IDAT of stored (uncompressed) deflate blocks over filter-0 rows,
// IEND; each chunk with its CRC-32, the zlib stream with its Adler-32.
#include "tests/support/PngWriter.h"

#include <cstdint>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace WindowTest {

namespace {
// A stored deflate block holds at most this many bytes.
const size_t kStoredBlockMax = 65535;

// Inverted on entry and exit, so passing an earlier result as crc continues that checksum over
// further data.
uint32_t Crc32(const uint8_t* pData, size_t nLength, uint32_t crc = 0)
{
    crc = ~crc;
    for (size_t i = 0; i < nLength; i++) {
        crc ^= pData[i];
        // The subtraction yields all ones when the low bit is set and zero otherwise, applying the
        // polynomial without a branch.
        for (int bit = 0; bit < 8; bit++)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// Reducing at each byte keeps both sums below 65521, so each fits its 16-bit half of the result.
uint32_t Adler32(const std::vector<uint8_t>& data)
{
    uint32_t a = 1;
    uint32_t b = 0;
    for (uint8_t byte : data) {
        a = (a + byte) % 65521u;
        b = (b + a) % 65521u;
    }
    return (b << 16) | a;
}

void PutBigEndian(std::vector<uint8_t>& out, uint32_t value)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(uint8_t(value >> shift));
}

void PutChunk(std::vector<uint8_t>& out, const char* pszType, const std::vector<uint8_t>& data)
{
    PutBigEndian(out, uint32_t(data.size()));
    // An index rather than a pointer, since the inserts may move the buffer. The CRC covers type
    // and data but not the length.
    const size_t nTypeAt = out.size();
    out.insert(out.end(), pszType, pszType + 4);
    out.insert(out.end(), data.begin(), data.end());
    PutBigEndian(out, Crc32(out.data() + nTypeAt, 4 + data.size()));
}
} // namespace

// FALSE for an empty capture, or when the file cannot be opened, fully written or closed.
BOOL WritePng(const CCapture& capture, const std::wstring& path)
{
    if (capture.nWidth <= 0 || capture.nHeight <= 0)
        return FALSE;
    std::vector<uint8_t> raw;
    raw.reserve(size_t(capture.nHeight) * (size_t(capture.nWidth) * 3 + 1));
    for (int y = 0; y < capture.nHeight; y++) {
        raw.push_back(0); // filter: none
        for (int x = 0; x < capture.nWidth; x++) {
            const DWORD pixel = capture.pixels[size_t(y) * size_t(capture.nWidth) + size_t(x)];
            // Red, green, blue: pixel 0x00102030 becomes 10 20 30, and the top byte is dropped.
            raw.push_back(uint8_t(pixel >> 16));
            raw.push_back(uint8_t(pixel >> 8));
            raw.push_back(uint8_t(pixel));
        }
    }
    std::vector<uint8_t> zlib = {0x78, 0x01};
    // A 200 x 200 picture gives 200 rows of 601 bytes, 120200 in all: one block of 65535 and a
    // last one of 54665.
    for (size_t nAt = 0; nAt < raw.size() || nAt == 0; nAt += kStoredBlockMax) {
        const size_t nLength = std::min(kStoredBlockMax, raw.size() - nAt);
        const bool bLast = nAt + nLength >= raw.size();
        zlib.push_back(bLast ? 1 : 0);
        zlib.push_back(uint8_t(nLength));
        zlib.push_back(uint8_t(nLength >> 8));
        // The length is repeated as its one's complement, which the format requires of stored
        // blocks.
        zlib.push_back(uint8_t(~nLength));
        zlib.push_back(uint8_t(~nLength >> 8));
        zlib.insert(zlib.end(), raw.begin() + ptrdiff_t(nAt), raw.begin() + ptrdiff_t(nAt + nLength));
        if (bLast)
            break;
    }
    // Taken over the raw rows, not over the block headers.
    PutBigEndian(zlib, Adler32(raw));

    std::vector<uint8_t> header;
    PutBigEndian(header, uint32_t(capture.nWidth));
    PutBigEndian(header, uint32_t(capture.nHeight));
    header.insert(header.end(), {8, 2, 0, 0, 0}); // 8 bits, RGB, deflate, adaptive filters, no interlace
    std::vector<uint8_t> file = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    PutChunk(file, "IHDR", header);
    PutChunk(file, "IDAT", zlib);
    PutChunk(file, "IEND", {});

    FILE* pFile = _wfopen(path.c_str(), L"wb");
    if (pFile == NULL)
        return FALSE;
    const bool bWritten = fwrite(file.data(), 1, file.size(), pFile) == file.size();
    // fclose comes first so that the file is closed after a short write too; its result counts
    // because buffered bytes may fail only then.
    return fclose(pFile) == 0 && bWritten;
}

} // namespace WindowTest
