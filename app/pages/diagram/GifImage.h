// CGifImage: reads the single-image GIF (87a or 89a) that the diagram renderer returns for the J58
// block diagram into an 8-bit top-down device-independent bitmap, finds its white borders and draws
// the trimmed picture. Hostile or truncated streams end with an error text, never with a read beyond
// the data or a write beyond the pixels.
#pragma once

#include <windows.h>

#include "framework/include/afx.h"

#include <array>
#include <cstdint>
#include <vector>

class CGifImage
{
public:
    // Pictures larger than this many pixels are refused: the size comes from the file.
    static constexpr int64_t kMaxPixels = 64LL * 1024 * 1024;
    // LZW codes are at most 12 bits wide.
    static constexpr int kMaxCodes = 4096;

    CGifImage();

    // Frees what the image holds and allocates width x height zero pixels with a colour table of
    // 2^bits entries; any argument not above 0 (or bits above 8) leaves the image empty.
    void Create(int width, int height, int bits);
    // True when the stream held exactly one image; errors stay in the error text, which may be set
    // even then (a bad block after a complete image).
    bool Load(const std::vector<BYTE>& data);
    // Margins of white rows and columns: a colour is white when none of its components is below the
    // threshold.
    void TrimWhiteBorders(int threshold);
    // Copies the trimmed picture from (scrollX, scrollY) on, one pixel per device pixel, to (x, y).
    // False when nothing was drawn (nothing left to show, or the device refused the bits).
    bool Draw(HDC dc, int x, int y, int scrollX, int scrollY) const;

    const CString& GetError() const { return m_error; }
    void SetError(const CString& error) { m_error = error; }

    bool IsLoaded() const { return m_loaded; }
    int GetWidth() const { return m_width; }
    int GetHeight() const { return m_height; }
    int GetBits() const { return m_bits; }
    int GetStride() const { return m_stride; }
    // The trimmed picture's size.
    int GetTrimmedWidth() const { return m_width - m_marginLeft - m_marginRight; }
    int GetTrimmedHeight() const { return m_height - m_marginTop - m_marginBottom; }
    int GetMarginLeft() const { return m_marginLeft; }
    int GetMarginTop() const { return m_marginTop; }
    int GetMarginRight() const { return m_marginRight; }
    int GetMarginBottom() const { return m_marginBottom; }
    // The colour-table index at a pixel; 0 outside the picture.
    BYTE GetPixel(int x, int y) const;
    // The colour of a table entry as an RGB value.
    COLORREF GetTableColor(int index) const;
    const BITMAPINFOHEADER& GetHeader() const { return m_info.header; }

    // The LZW data of one image into rows of the given stride; answers whether any code was read.
    // Codes past the end of the data read as 0; a code the table cannot hold ends the decoding.
    static bool DecodeLzw(const std::vector<BYTE>& data, BYTE* pixels, int minimumCodeSize, int stride,
                          int width, int height, bool interlaced);

private:
    struct BitmapInfo
    {
        BITMAPINFOHEADER header;
        RGBQUAD colors[256];
    };

    void Free();
    bool LoadImageBlock(const std::vector<BYTE>& data, size_t& pos, const std::vector<RGBQUAD>& globalTable,
                        int globalBits);
    bool IsRowWhite(int y, int left, int right) const;
    bool IsColumnWhite(int x, int top, int bottom) const;

    int m_width = 0;
    int m_height = 0;
    int m_bits = 0;
    int m_stride = 0;
    std::vector<BYTE> m_pixels;
    BitmapInfo m_info{};
    bool m_loaded = false;
    CString m_error;
    int m_marginLeft = 0;
    int m_marginTop = 0;
    int m_marginRight = 0;
    int m_marginBottom = 0;
    std::array<bool, 256> m_whiteColors{};
};
