/*
 * Wraps a memory DC and the 32-bit DIB section selected into it, so that pixels are written
 * through a pointer and the finished picture is copied by GDI. Create must succeed before anything
 * can be drawn; until then, and after Delete, the pixel and drawing methods do nothing or answer
 * white.
 */
#include "toolkit/color/models/VzColorPixmap.h"

#include "toolkit/paint/VzPaintManager.h"

#include <algorithm>

namespace {

constexpr int kBlock = 4;

// COLORREF has red in the low byte, while a 32-bit DIB pixel has blue there: RGB(255, 0, 0) is
// 0x0000FF and becomes 0xFF0000.
DWORD ToPixel(COLORREF colour)
{
    return (DWORD(GetRValue(colour)) << 16) | (DWORD(GetGValue(colour)) << 8) | GetBValue(colour);
}

} // namespace

bool VzColorIsLowColorDisplay()
{
    return CVzPaintManager::stat_GetScreenBitsPerPixel() <= CVzPaintManager::kPaletteScreenMaxBits;
}

bool CVzColorPixmap::Create(CDC* pDC, int nWidth, int nHeight)
{
    Delete();
    m_nWidth = std::max(nWidth, 1);
    m_nHeight = std::max(nHeight, 1);
    if (!m_dc.CreateCompatibleDC(pDC))
        return false;
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = m_nWidth;
    // A negative height makes the DIB top-down, so row y starts at y * m_nWidth. Pixels of 32 bits
    // need no padding between rows.
    info.bmiHeader.biHeight = -m_nHeight;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* pBits = nullptr;
    m_hBitmap = ::CreateDIBSection(m_dc.GetSafeHdc(), &info, DIB_RGB_COLORS, &pBits, nullptr, 0);
    if (m_hBitmap == nullptr) {
        Delete();
        return false;
    }
    m_pBits = static_cast<DWORD*>(pBits);
    m_hOldBitmap = ::SelectObject(m_dc.GetSafeHdc(), m_hBitmap);
    Fill(RGB(255, 255, 255));
    return true;
}

void CVzColorPixmap::Delete()
{
    if (m_dc.GetSafeHdc() != nullptr) {
        // GDI does not delete a bitmap that is still selected into a DC, so the old one goes back
        // first.
        if (m_hOldBitmap != nullptr)
            ::SelectObject(m_dc.GetSafeHdc(), m_hOldBitmap);
        m_dc.DeleteDC();
    }
    if (m_hBitmap != nullptr)
        ::DeleteObject(m_hBitmap);
    m_hBitmap = nullptr;
    m_hOldBitmap = nullptr;
    m_pBits = nullptr;
    m_nWidth = m_nHeight = 0;
}

void CVzColorPixmap::SetPixel(int x, int y, COLORREF colour)
{
    if (m_pBits != nullptr && x >= 0 && y >= 0 && x < m_nWidth && y < m_nHeight)
        m_pBits[y * m_nWidth + x] = ToPixel(colour);
}

COLORREF CVzColorPixmap::GetPixel(int x, int y) const
{
    // The flush below lets GDI finish batched drawing before the memory is read directly.
    if (m_pBits == nullptr || x < 0 || y < 0 || x >= m_nWidth || y >= m_nHeight)
        return RGB(255, 255, 255);
    ::GdiFlush();
    const DWORD pixel = m_pBits[y * m_nWidth + x];
    return RGB((pixel >> 16) & 0xFF, (pixel >> 8) & 0xFF, pixel & 0xFF);
}

void CVzColorPixmap::FillBlock(int x, int y, COLORREF colour)
{
    for (int dy = 0; dy < kBlock; ++dy)
        for (int dx = 0; dx < kBlock; ++dx)
            SetPixel(x + dx, y + dy, colour);
}

void CVzColorPixmap::Fill(COLORREF colour)
{
    if (m_pBits == nullptr)
        return;
    ::GdiFlush();
    std::fill(m_pBits, m_pBits + size_t(m_nWidth) * m_nHeight, ToPixel(colour));
}

void CVzColorPixmap::Draw(CDC& dc, int x, int y) const
{
    if (m_pBits != nullptr)
        ::BitBlt(dc.GetSafeHdc(), x, y, m_nWidth, m_nHeight, m_dc.GetSafeHdc(), 0, 0, SRCCOPY);
}

void CVzColorPixmap::DrawTransparent(CDC& dc, int x, int y) const
{
    // White is the transparent colour, so a white pixel inside the picture also shows the
    // background.
    if (m_pBits != nullptr)
        CVzPaintManager::stat_TransparentBlt(dc.GetSafeHdc(), x, y, -1, -1, m_dc.GetSafeHdc(), 0, 0, m_nWidth,
                                             m_nHeight, RGB(255, 255, 255));
}
