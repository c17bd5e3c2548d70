/*
 * Draws a glyph with plain GDI calls into a 32-bit memory bitmap and turns it into an icon with an
 * alpha channel. GDI shapes carry no alpha of their own, so DrawGlyph paints black on white and
 * MakeShellDialogGlyphIcon then rewrites the pixels from that darkness. The order matters: draw,
 * restore the device context's old objects, flush, convert the pixels, make the icon, free the
 * bitmaps.
 */
#include "ShellDialogButtonGlyph.h"

#include <cstring>
#include <vector>

namespace {
constexpr int kGlyphSize = 24;
constexpr COLORREF kGlyphColor = RGB(40, 70, 120);
constexpr int kStroke = 3;

// Draws the glyph black on white; the darkness of each pixel becomes its alpha.
void DrawGlyph(HDC hDC, ShellDialogGlyph eGlyph)
{
    const auto polygon = [hDC](std::initializer_list<POINT> points) {
        std::vector<POINT> corners(points);
        ::Polygon(hDC, corners.data(), static_cast<int>(corners.size()));
    };
    const auto line = [hDC](int x1, int y1, int x2, int y2) {
        ::MoveToEx(hDC, x1, y1, nullptr);
        ::LineTo(hDC, x2, y2);
    };
    switch (eGlyph) {
    case ShellDialogGlyph::Back:
        polygon({{3, 12}, {12, 4}, {12, 9}, {21, 9}, {21, 15}, {12, 15}, {12, 20}});
        break;
    case ShellDialogGlyph::Forward:
        polygon({{21, 12}, {12, 4}, {12, 9}, {3, 9}, {3, 15}, {12, 15}, {12, 20}});
        break;
    case ShellDialogGlyph::Up:
        polygon({{12, 3}, {20, 12}, {15, 12}, {15, 21}, {9, 21}, {9, 12}, {4, 12}});
        break;
    case ShellDialogGlyph::Delete:
        line(5, 5, 19, 19);
        line(19, 5, 5, 19);
        break;
    case ShellDialogGlyph::NewFolder:
        polygon({{2, 7}, {8, 7}, {10, 9}, {18, 9}, {18, 20}, {2, 20}});
        // Two crossing lines make a plus sign at the folder's upper right.
        line(19, 2, 19, 9);
        line(16, 5, 23, 5);
        break;
    case ShellDialogGlyph::Refresh:
        // Three quarters of a circle from the top round to the right, ending in an arrow head.
        ::Arc(hDC, 4, 4, 20, 20, 12, 4, 20, 12);
        polygon({{15, 13}, {23, 13}, {19, 7}});
        break;
    case ShellDialogGlyph::ViewMenu:
        // Four tiles at x and y of 3 and 11, with a small triangle pointing down beside them for
        // the menu.
        for (int y : {3, 11})
            for (int x : {3, 11})
                ::Rectangle(hDC, x, y, x + 6, y + 6);
        polygon({{17, 15}, {23, 15}, {20, 19}});
        break;
    }
}
} // namespace

HICON MakeShellDialogGlyphIcon(ShellDialogGlyph eGlyph)
{
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = kGlyphSize;
    // A negative height makes the bitmap top-down, its first row in memory being the top one.
    info.bmiHeader.biHeight = -kGlyphSize;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* pBits = nullptr;
    HDC hScreen = ::GetDC(nullptr);
    HBITMAP hColor = ::CreateDIBSection(hScreen, &info, DIB_RGB_COLORS, &pBits, nullptr, 0);
    HDC hDC = ::CreateCompatibleDC(hScreen);
    ::ReleaseDC(nullptr, hScreen);
    HBITMAP hMask = ::CreateBitmap(kGlyphSize, kGlyphSize, 1, 1, nullptr);
    HICON hIcon = nullptr;
    // If one of the objects could not be made, drawing is skipped, the result stays null and the
    // cleanup below still frees the others.
    if (hColor != nullptr && hDC != nullptr && hMask != nullptr && pBits != nullptr) {
        HGDIOBJ hOldBitmap = ::SelectObject(hDC, hColor);
        const RECT rcAll = {0, 0, kGlyphSize, kGlyphSize};
        ::FillRect(hDC, &rcAll, static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));
        HPEN hPen = ::CreatePen(PS_SOLID, kStroke, RGB(0, 0, 0));
        // Without the wide pen the glyph is still drawn, with the thinner stock pen.
        HGDIOBJ hOldPen = ::SelectObject(hDC, hPen != nullptr ? hPen : ::GetStockObject(BLACK_PEN));
        HGDIOBJ hOldBrush = ::SelectObject(hDC, ::GetStockObject(BLACK_BRUSH));
        DrawGlyph(hDC, eGlyph);
        ::SelectObject(hDC, hOldBrush);
        ::SelectObject(hDC, hOldPen);
        // The pen is deleted after the old one is back in the device context, since a selected pen
        // must not be deleted. The stock fallback is not ours to delete.
        if (hPen != nullptr)
            ::DeleteObject(hPen);
        ::SelectObject(hDC, hOldBitmap);
        ::GdiFlush();
        // Premultiplied colour with the drawn darkness as alpha.
        auto pPixels = static_cast<DWORD*>(pBits);
        for (int i = 0; i < kGlyphSize * kGlyphSize; ++i) {
            // One channel is enough because the drawing is black and white. White (255) gives
            // alpha 0 and a pixel of 0; black (0) gives alpha 255 and the full 40, 70, 120. A
            // value of 155 would give alpha 100 and 15, 27, 47.
            const DWORD nAlpha = 255 - (pPixels[i] & 0xFF);
            const DWORD r = GetRValue(kGlyphColor) * nAlpha / 255, g = GetGValue(kGlyphColor) * nAlpha / 255,
                        b = GetBValue(kGlyphColor) * nAlpha / 255;
            pPixels[i] = (nAlpha << 24) | (r << 16) | (g << 8) | b;
        }
        ICONINFO icon{};
        icon.fIcon = TRUE;
        icon.hbmColor = hColor;
        icon.hbmMask = hMask;
        // CreateIconIndirect copies both bitmaps, so they are freed below whether or not the icon
        // was made.
        hIcon = ::CreateIconIndirect(&icon);
    }
    if (hDC != nullptr)
        ::DeleteDC(hDC);
    if (hColor != nullptr)
        ::DeleteObject(hColor);
    if (hMask != nullptr)
        ::DeleteObject(hMask);
    return hIcon;
}
