// What the image editor tests share: a visible host with an editor on it, 32-bit DIB images to edit
// and to draw references into with GDI, pixel comparison, real mouse input at image pixels, and
// pictures written under tests/toolkit/imageedit/pictures.
#pragma once

#include "toolkit/imageedit/VzImageEditWnd.h"

#include <functional>
#include <string>
#include <vector>

namespace ImageEditTest {

// A top-down 32-bit DIB section of the size filled with the colour; the caller owns it.
HBITMAP MakeImage(int nWidth, int nHeight, COLORREF colour);
// The bitmap's pixels as COLORREFs, rows top-down.
std::vector<COLORREF> ReadPixels(HBITMAP hBitmap, int& nWidth, int& nHeight);
// A reference image: the size filled with the colour, then drawn on with GDI through the callback.
std::vector<COLORREF> Reference(int nWidth, int nHeight, COLORREF colour, const std::function<void(HDC)>& draw);
// The pixels that differ between two images of one size, as "x,y" texts (at most a few).
std::string Differences(const std::vector<COLORREF>& actual, const std::vector<COLORREF>& expected, int nWidth);

class CHostWnd : public CWnd
{
public:
    // Shows the host and makes it the foreground window; false when either failed.
    bool CreateShown(int nWidth, int nHeight);
};

// An editor on a visible host, with an image of the size and colour and the zoom given.
class CEditorFixture
{
public:
    CEditorFixture(int nWidth, int nHeight, COLORREF colour, int nZoom, DWORD dwEditStyle = 0x05);
    ~CEditorFixture();
    bool IsReady() const { return m_editor.m_hWnd != nullptr; }
    // Real mouse input at the centre of an image pixel: press, moves and release.
    void Drag(POINT ptFrom, POINT ptTo, bool bRightButton = false);
    void Click(POINT pt, bool bRightButton = false);
    void MouseAtPixel(POINT pt, DWORD dwButtons);
    std::vector<COLORREF> Pixels();
    bool WritePicture(const char* pszName);

    CHostWnd m_host;
    CVzImageEditWnd m_editor;
    int m_nWidth, m_nHeight;
};

} // namespace ImageEditTest
