// One gallery sheet: a large 32-bit canvas in a memory DC on which sections of captioned cells flow
// left to right; written out as a PNG cropped to what was used.
#pragma once

#include "framework/include/afxwin.h"

#include <string>

class CGallerySheet
{
public:
    CGallerySheet(int nWidth, int nMaxHeight);
    CGallerySheet(const CGallerySheet&) = delete;
    CGallerySheet& operator=(const CGallerySheet&) = delete;
    ~CGallerySheet();

    bool IsReady() const { return m_pBits != nullptr; }
    CDC& Dc() { return m_dc; }
    // A heading on a new line.
    void Heading(LPCWSTR lpszTitle, bool bMajor = false);
    // The next cell of the size with its caption below; the DC's state is reset for the cell. A cell
    // past the sheet's height is cut, and the sheet is then not written.
    RECT Cell(LPCWSTR lpszCaption, SIZE size);
    bool WritePng(const std::wstring& path) const;

private:
    void NewLine();

    int m_nWidth, m_nMaxHeight;
    CDC m_dc;
    HBITMAP m_hBitmap = nullptr;
    HGDIOBJ m_hOldBitmap = nullptr;
    DWORD* m_pBits = nullptr;
    HFONT m_hCaptionFont = nullptr, m_hHeadingFont = nullptr;
    int m_x = 0, m_y = 0, m_nLineHeight = 0, m_nUsedHeight = 0;
    bool m_bOverflow = false;
};
