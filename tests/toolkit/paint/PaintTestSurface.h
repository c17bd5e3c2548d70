// A 32-bit top-down bitmap in a memory DC for the paint tests: filled with a
// background colour, read back pixel by pixel or as a picture of characters for a colour legend. An 8-bit
// one stands for a palette device: its colours are a 6 x 6 x 6 cube, greys and the background colour.
#pragma once

#include "framework/include/afxwin.h"

#include <algorithm>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace PaintTest {

constexpr COLORREF kBackground = RGB(10, 200, 30);

// Whether two colours differ by at most the tolerance in every channel: where a gradient ends.
inline bool IsNear(COLORREF a, COLORREF b, int nTolerance = 6)
{
    const auto channel = [nTolerance](int x, int y) { return x - y <= nTolerance && y - x <= nTolerance; };
    return channel(GetRValue(a), GetRValue(b)) && channel(GetGValue(a), GetGValue(b)) &&
           channel(GetBValue(a), GetBValue(b));
}

class Surface
{
public:
    Surface(int nWidth = 48, int nHeight = 32, int nBitCount = 32)
        : m_nWidth(nWidth), m_nHeight(nHeight), m_nBitCount(nBitCount)
    {
        std::vector<BYTE> buffer(sizeof(BITMAPINFOHEADER) + 256 * sizeof(RGBQUAD));
        auto& info = *reinterpret_cast<BITMAPINFO*>(buffer.data());
        info.bmiHeader.biSize = sizeof(info.bmiHeader);
        info.bmiHeader.biWidth = nWidth;
        info.bmiHeader.biHeight = -nHeight;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = WORD(nBitCount);
        if (nBitCount == 8) {
            info.bmiHeader.biClrUsed = 256;
            RGBQUAD* palette = info.bmiColors;
            for (int i = 0; i < 216; ++i)
                palette[i] = RGBQUAD{BYTE(i % 6 * 51), BYTE(i / 6 % 6 * 51), BYTE(i / 36 * 51), 0};
            for (int i = 216; i < 255; ++i)
                palette[i] = RGBQUAD{BYTE((i - 216) * 6 + 8), BYTE((i - 216) * 6 + 8), BYTE((i - 216) * 6 + 8), 0};
            palette[255] = RGBQUAD{GetBValue(kBackground), GetGValue(kBackground), GetRValue(kBackground), 0};
        }
        m_dc.CreateCompatibleDC(nullptr);
        m_bitmap = ::CreateDIBSection(m_dc.m_hDC, &info, DIB_RGB_COLORS, reinterpret_cast<void**>(&m_bits),
                                      nullptr, 0);
        m_old = ::SelectObject(m_dc.m_hDC, m_bitmap);
        m_dc.FillSolidRect(0, 0, nWidth, nHeight, kBackground);
    }
    Surface(const Surface&) = delete;
    Surface& operator=(const Surface&) = delete;
    ~Surface()
    {
        ::SelectObject(m_dc.m_hDC, m_old);
        ::DeleteObject(m_bitmap);
    }

    CDC& Dc() { return m_dc; }
    int Width() const { return m_nWidth; }
    int Height() const { return m_nHeight; }

    COLORREF Pixel(int x, int y) const
    {
        ::GdiFlush();
        if (m_nBitCount != 32)
            return ::GetPixel(m_dc.m_hDC, x, y);
        const DWORD p = m_bits[y * m_nWidth + x];
        return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
    }

    // Rows of the area (x, y, cx, cy), one character per pixel: '.' for the background, the legend's
    // character for its colours, '?' for any other colour.
    std::vector<std::string> Picture(int x, int y, int cx, int cy,
                                     const std::map<COLORREF, char>& legend) const
    {
        std::vector<std::string> rows;
        for (int row = y; row < y + cy; ++row) {
            std::string text;
            for (int column = x; column < x + cx; ++column) {
                const COLORREF color = Pixel(column, row);
                const auto found = legend.find(color);
                text += color == kBackground ? '.' : found != legend.end() ? found->second : '?';
            }
            rows.push_back(text);
        }
        return rows;
    }

    // The first and last column of row y for which match(x) holds; (-1, -1) when none does.
    template <class Match> std::pair<int, int> ColumnsWhere(int y, Match match) const
    {
        int first = -1, last = -1;
        for (int x = 0; x < m_nWidth; ++x)
            if (match(x)) {
                if (first < 0)
                    first = x;
                last = x;
            }
        return {first, last};
    }

    // How many pixels have the colour.
    int Count(COLORREF color) const
    {
        int count = 0;
        for (int y = 0; y < m_nHeight; ++y)
            for (int x = 0; x < m_nWidth; ++x)
                count += Pixel(x, y) == color;
        return count;
    }

    // The smallest rectangle holding every pixel that is not the background (empty when none).
    CRect PaintedBounds() const
    {
        RECT bounds = {m_nWidth, m_nHeight, 0, 0};
        for (int y = 0; y < m_nHeight; ++y)
            for (int x = 0; x < m_nWidth; ++x)
                if (Pixel(x, y) != kBackground) {
                    bounds.left = std::min<LONG>(bounds.left, x);
                    bounds.top = std::min<LONG>(bounds.top, y);
                    bounds.right = std::max<LONG>(bounds.right, x + 1);
                    bounds.bottom = std::max<LONG>(bounds.bottom, y + 1);
                }
        return bounds.left < bounds.right ? CRect(bounds) : CRect(0, 0, 0, 0);
    }

private:
    int m_nWidth, m_nHeight, m_nBitCount;
    CDC m_dc;
    HBITMAP m_bitmap = nullptr;
    HGDIOBJ m_old = nullptr;
    DWORD* m_bits = nullptr;
};

} // namespace PaintTest
