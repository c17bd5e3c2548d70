// A picture a colour model computes pixel by pixel once and then only copies: a memory DC over a 32-bit
// DIB section whose pixels the model writes and reads directly (per-pixel GDI calls would make every
// rebuild of a panel take a visible moment).
#pragma once

#include "framework/include/afxwin.h"

class CVzColorPixmap
{
public:
    CVzColorPixmap() = default;
    CVzColorPixmap(const CVzColorPixmap&) = delete;
    CVzColorPixmap& operator=(const CVzColorPixmap&) = delete;
    ~CVzColorPixmap() { Delete(); }

    // A white picture of at least 1 x 1 compatible with the DC; false when GDI refuses.
    bool Create(CDC* pDC, int nWidth, int nHeight);
    void Delete();
    bool IsCreated() const { return m_hBitmap != nullptr; }
    int GetWidth() const { return m_nWidth; }
    int GetHeight() const { return m_nHeight; }

    // Points outside the picture are ignored; GetPixel answers white for them.
    void SetPixel(int x, int y, COLORREF colour);
    COLORREF GetPixel(int x, int y) const;
    // The block of 4 x 4 pixels whose top-left corner is (x, y), for displays that show a palette.
    void FillBlock(int x, int y, COLORREF colour);
    void Fill(COLORREF colour);

    void Draw(CDC& dc, int x, int y) const;
    // White shows what lies below.
    void DrawTransparent(CDC& dc, int x, int y) const;

private:
    CDC m_dc;
    HBITMAP m_hBitmap = nullptr;
    HGDIOBJ m_hOldBitmap = nullptr;
    DWORD* m_pBits = nullptr;
    int m_nWidth = 0;
    int m_nHeight = 0;
};

// Whether the display shows at most 8 bits per pixel (the theme holder's depth, which tests may set):
// the models then paint 4 x 4 blocks through the palette.
bool VzColorIsLowColorDisplay();
