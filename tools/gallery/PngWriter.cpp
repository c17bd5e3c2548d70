/*
 * Builds a whole PNG in memory and writes it to disk in one call. WritePng reduces each pixel to
 * three bytes and puts a filter byte before each row; StoredZlib wraps the rows in a zlib stream
 * without compressing them, and PutChunk frames header, image data and end mark with a length and
 * a CRC. The chunk order is fixed by the format: header first, end mark last.
 */
#include "tools/gallery/PngWriter.h"

#include <cstdio>
#include <vector>

namespace {

// A stored deflate block holds at most this many bytes.
constexpr size_t kStoredBlockLimit = 65535;
// The largest prime below 65536, as Adler-32 defines it.
constexpr unsigned kAdlerModulus = 65521;

// The value is inverted on entry and on exit, so passing an earlier result as crc continues that
// checksum over further bytes.
unsigned Crc32(const unsigned char* data, size_t size, unsigned crc = 0)
{
    static unsigned table[256];
    static bool built = false;
    if (!built) {
        for (unsigned n = 0; n < 256; ++n) {
            // Eight shifts per byte value, lowest bit first: entry 0 stays 0 and entry 128 becomes
            // 0xEDB88320.
            unsigned c = n;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            table[n] = c;
        }
        built = true;
    }
    crc = ~crc;
    for (size_t i = 0; i < size; ++i)
        crc = table[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
    return ~crc;
}

void PutBigEndian(std::vector<unsigned char>& out, unsigned value)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back((unsigned char)(value >> shift));
}

// The length counts the data alone, while the CRC covers the four type letters and the data.
void PutChunk(std::vector<unsigned char>& out, const char* type, const std::vector<unsigned char>& data)
{
    PutBigEndian(out, unsigned(data.size()));
    std::vector<unsigned char> body(type, type + 4);
    body.insert(body.end(), data.begin(), data.end());
    out.insert(out.end(), body.begin(), body.end());
    PutBigEndian(out, Crc32(body.data(), body.size()));
}

std::vector<unsigned char> StoredZlib(const std::vector<unsigned char>& raw)
{
    std::vector<unsigned char> out = {0x78, 0x01};
    size_t offset = 0;
    // The body runs once even for empty input, because the stream needs a final block. 100000
    // bytes make two blocks, of 65535 and 34465.
    do {
        const size_t size = std::min(kStoredBlockLimit, raw.size() - offset);
        const bool last = offset + size == raw.size();
        out.push_back(last ? 1 : 0);
        out.push_back((unsigned char)(size & 0xFF));
        out.push_back((unsigned char)(size >> 8));
        // The length is followed by its complement, low byte first, which a decoder checks.
        out.push_back((unsigned char)(~size & 0xFF));
        out.push_back((unsigned char)((~size >> 8) & 0xFF));
        out.insert(out.end(), raw.begin() + offset, raw.begin() + offset + size);
        offset += size;
    } while (offset < raw.size());
    unsigned a = 1, b = 0;
    for (unsigned char byte : raw) {
        // Reducing at every byte keeps both sums far from overflow.
        a = (a + byte) % kAdlerModulus;
        b = (b + a) % kAdlerModulus;
    }
    PutBigEndian(out, (b << 16) | a);
    return out;
}

} // namespace

bool WritePng(const std::wstring& path, const DWORD* pixels, int width, int height)
{
    if (!pixels || width <= 0 || height <= 0)
        return false;
    std::vector<unsigned char> raw;
    raw.reserve(size_t(height) * (1 + size_t(width) * 3));
    for (int y = 0; y < height; ++y) {
        raw.push_back(0); // no filter
        for (int x = 0; x < width; ++x) {
            const DWORD p = pixels[size_t(y) * width + x];
            raw.push_back((unsigned char)(p >> 16));
            raw.push_back((unsigned char)(p >> 8));
            raw.push_back((unsigned char)p);
        }
    }
    std::vector<unsigned char> file = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<unsigned char> header;
    PutBigEndian(header, unsigned(width));
    PutBigEndian(header, unsigned(height));
    header.insert(header.end(), {8, 2, 0, 0, 0}); // 8-bit RGB, deflate, no filter method, no interlace
    PutChunk(file, "IHDR", header);
    PutChunk(file, "IDAT", StoredZlib(raw));
    PutChunk(file, "IEND", {});
    // Binary mode matters: text mode would turn each 0x0A byte into two.
    FILE* stream = _wfopen(path.c_str(), L"wb");
    if (!stream)
        return false;
    const bool written = fwrite(file.data(), 1, file.size(), stream) == file.size();
    // fclose comes first in the expression so the stream is closed even after a short write, and
    // because buffered data may fail only when flushed here.
    return fclose(stream) == 0 && written;
}
