// Shared helpers of the image core tests: reference files, memory sources, pixel dumps and a
// 32-bit memory DC whose pixels can be read back.
#pragma once

#include "toolkit/core/images/VzBitmap.h"
#include "toolkit/core/images/VzBmpFormat.h"
#include "tests/TestPaths.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace image_test {

inline std::string ReferencePath(const std::string& relative)
{
    return zem8test::BinaryPath("tests/toolkit/core/references/" + relative);
}

// Gives the whole file, or an empty vector if it can't be opened. A missing file thus looks like
// an empty one, and the caller notices it only when loading the bytes fails.
inline std::vector<BYTE> ReadFileBytes(const std::string& path)
{
    std::vector<BYTE> bytes;
    if (FILE* file = std::fopen(path.c_str(), "rb")) {
        BYTE buffer[4096];
        for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, file)) > 0;)
            bytes.insert(bytes.end(), buffer, buffer + got);
        std::fclose(file);
    }
    return bytes;
}

// Has to return void, because ASSERT_NE leaves the function with a plain return. The failure is
// recorded, but the caller carries on.
inline void WriteFileBytes(const std::string& path, const std::vector<BYTE>& bytes)
{
    FILE* file = std::fopen(path.c_str(), "wb");
    ASSERT_NE(file, nullptr) << path;
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);
}

class MemorySource : public CVzBmpSource
{
public:
    // Keeps a reference, not a copy: the vector must outlive the source and must not shrink while
    // it is being read.
    explicit MemorySource(const std::vector<BYTE>& bytes) : m_bytes(bytes) {}
    UINT Read(void* buffer, UINT count) override
    {
        // Near the end the read is cut short: with 10 bytes, position 8 and a count of 4 it
        // delivers 2, and after that 0. Readers must therefore check the returned count.
        UINT n = UINT(std::min<std::size_t>(count, m_bytes.size() - m_position));
        std::memcpy(buffer, m_bytes.data() + m_position, n);
        m_position += n;
        return n;
    }

private:
    const std::vector<BYTE>& m_bytes;
    std::size_t m_position = 0;
};

// Collects what is written in one growing vector. Nothing resets it, so each file needs its own
// sink.
class MemorySink : public CVzBmpSink
{
public:
    void Write(const void* buffer, UINT count) override
    {
        bytes.insert(bytes.end(), static_cast<const BYTE*>(buffer), static_cast<const BYTE*>(buffer) + count);
    }
    std::vector<BYTE> bytes;
};

// Pillow's decoding of a reference file: RGBA top-down.
struct PixelDump
{
    int width = 0, height = 0;
    bool alphaMeaningful = false;
    std::vector<BYTE> rgba;
};

// The format is one text line, "width height alpha", followed by raw RGBA bytes. A file that is
// missing or has no newline gives a dump of size 0 x 0.
inline PixelDump ReadPixelDump(const std::string& path)
{
    PixelDump dump;
    std::vector<BYTE> bytes = ReadFileBytes(path);
    // Only the first newline ends the header; a byte of value 10 further on is pixel data.
    auto newline = std::find(bytes.begin(), bytes.end(), '\n');
    if (newline == bytes.end())
        return dump;
    std::string header(bytes.begin(), newline);
    int alpha = 0;
    std::sscanf(header.c_str(), "%d %d %d", &dump.width, &dump.height, &alpha);
    dump.alphaMeaningful = alpha != 0;
    dump.rgba.assign(newline + 1, bytes.end());
    return dump;
}

// The straight RGBA pixels of an image of any depth, top-down, in the dump format.
inline PixelDump DumpImage(const CVzBitmap& image)
{
    // Works on a copy, because Make32 changes the image in place and paletted pixels can't be read
    // without it. An empty image stays empty and gives an empty dump.
    CVzBitmap wide(image);
    wide.Make32();
    PixelDump dump;
    SIZE size = wide.GetSize();
    dump.width = size.cx;
    dump.height = size.cy;
    // Asks the original, not the copy: Make32 sets the alpha mask, so the copy would claim a
    // meaningful alpha for every image.
    dump.alphaMeaningful = image.GetBitsPerPixel() == 32 && image.GetAlphaMask() != 0;
    for (int y = 0; y < size.cy; ++y)
        for (int x = 0; x < size.cx; ++x) {
            RGBQUAD p{};
            wide.GetPixel(x, y, p);
            dump.rgba.insert(dump.rgba.end(), {p.rgbRed, p.rgbGreen, p.rgbBlue, p.rgbReserved});
        }
    return dump;
}

// Writes the format that ReadPixelDump takes apart, so the header must keep its single newline
// right before the pixels.
inline void WritePixelDump(const std::string& path, const PixelDump& dump)
{
    std::string header = std::to_string(dump.width) + " " + std::to_string(dump.height) + " " +
                         (dump.alphaMeaningful ? "1" : "0") + "\n";
    std::vector<BYTE> bytes(header.begin(), header.end());
    bytes.insert(bytes.end(), dump.rgba.begin(), dump.rgba.end());
    WriteFileBytes(path, bytes);
}

// A 32-bit top-down DIB section on a memory DC; Pixel reads it back as a COLORREF.
class MemoryCanvas
{
public:
    MemoryCanvas(int width, int height, COLORREF fill) : m_width(width), m_height(height)
    {
        m_dc = CreateCompatibleDC(nullptr);
        BITMAPINFO info{};
        // The negative height makes the section top-down, so line y starts at y * width. At 32
        // bits the lines need no padding, which lets the code below treat the pixels as one array.
        info.bmiHeader = {sizeof(BITMAPINFOHEADER), width, -height, 1, 32, BI_RGB};
        m_bitmap =
            CreateDIBSection(m_dc, &info, DIB_RGB_COLORS, reinterpret_cast<void**>(&m_bits), nullptr, 0);
        m_old = SelectObject(m_dc, m_bitmap);
        // The section holds 0x00RRGGBB while a COLORREF is 0x00BBGGRR, so red and blue change
        // places: RGB(1, 2, 3) is 0x030201 as a COLORREF and is stored as 0x010203.
        for (int i = 0; i < width * height; ++i)
            m_bits[i] = (GetRValue(fill) << 16) | (GetGValue(fill) << 8) | GetBValue(fill);
    }
    ~MemoryCanvas()
    {
        // The order matters: a bitmap can't be deleted properly while it is selected into a DC, so
        // the old one goes back in first.
        SelectObject(m_dc, m_old);
        DeleteObject(m_bitmap);
        DeleteDC(m_dc);
    }
    // The object owns the DC and the bitmap; a copy would release both a second time.
    MemoryCanvas(const MemoryCanvas&) = delete;
    MemoryCanvas& operator=(const MemoryCanvas&) = delete;

    HDC Dc() const { return m_dc; }
    COLORREF Pixel(int x, int y) const
    {
        // GDI may still hold drawing calls in its batch, and reading the bits before they are
        // carried out would give old pixels.
        GdiFlush();
        DWORD v = m_bits[y * m_width + x];
        return RGB(v >> 16 & 0xFF, v >> 8 & 0xFF, v & 0xFF);
    }
    int Width() const { return m_width; }
    int Height() const { return m_height; }

private:
    int m_width, m_height;
    HDC m_dc = nullptr;
    HBITMAP m_bitmap = nullptr;
    HGDIOBJ m_old = nullptr;
    DWORD* m_bits = nullptr;
};

inline std::string ColorText(COLORREF c)
{
    // Prints the COLORREF value as it is, so the digits run blue, green, red: RGB(1, 2, 3) gives
    // "030201". Eight hex digits and the terminator fit the buffer even if the top byte is set.
    char text[16];
    std::snprintf(text, sizeof text, "%06lX", static_cast<unsigned long>(c));
    return text;
}

} // namespace image_test
