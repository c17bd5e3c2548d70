/*
 * Gives the tests a GDI reference to compare with and an editor that takes mouse input in image
 * pixels. MakeImage supplies both the editor's bitmap and the canvas Reference draws on;
 * ReadPixels turns either into the same row-by-row list, and Differences names the pixels that do
 * not match. The fixture creates the host and then the editor in its constructor, and a failure in
 * either leaves the editor without a window, so a test asks IsReady before it does anything else.
 * Drag and Click reach the editor through MouseAtPixel, which converts an image pixel to a screen
 * point.
 */
#include "tests/toolkit/imageedit/ImageEditTestSupport.h"

#include "tests/TestPaths.h"
#include "tests/support/PngWriter.h"
#include "tests/support/WindowTestHarness.h"

#include <filesystem>

namespace ImageEditTest {

namespace {
constexpr int kEditorSize = 320;
constexpr UINT kEditorId = 100;
// A top-down 32-bit DIB of the size.
BITMAPINFO Info32(int nWidth, int nHeight)
{
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = nWidth;
    // The negative height makes row 0 the top one, so pixel (x, y) is at index y * width + x in
    // what ReadPixels returns.
    info.bmiHeader.biHeight = -nHeight;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    return info;
}

} // namespace

HBITMAP MakeImage(int nWidth, int nHeight, COLORREF colour)
{
    BITMAPINFO info = Info32(nWidth, nHeight);
    void* pBits = nullptr;
    const HBITMAP hBitmap = ::CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &pBits, nullptr, 0);
    const HDC hDC = ::CreateCompatibleDC(nullptr);
    const HGDIOBJ hOld = ::SelectObject(hDC, hBitmap);
    const HBRUSH hBrush = ::CreateSolidBrush(colour);
    const RECT rect = {0, 0, nWidth, nHeight};
    ::FillRect(hDC, &rect, hBrush);
    ::DeleteObject(hBrush);
    ::SelectObject(hDC, hOld);
    ::DeleteDC(hDC);
    // The bitmap is out of the DC by now; GDI lets a bitmap be selected into only one DC at a
    // time, and Reference selects it into its own.
    return hBitmap;
}

std::vector<COLORREF> ReadPixels(HBITMAP hBitmap, int& nWidth, int& nHeight)
{
    BITMAP bm = {};
    ::GetObject(hBitmap, sizeof(bm), &bm);
    nWidth = bm.bmWidth;
    nHeight = bm.bmHeight;
    BITMAPINFO info = Info32(nWidth, nHeight);
    // GetDIBits converts to 32 bits whatever the bitmap's own depth, and such rows need no
    // padding, so one DWORD per pixel is enough.
    std::vector<DWORD> raw(size_t(nWidth) * size_t(nHeight));
    const HDC hDC = ::GetDC(nullptr);
    ::GetDIBits(hDC, hBitmap, 0, UINT(nHeight), raw.data(), &info, DIB_RGB_COLORS);
    ::ReleaseDC(nullptr, hDC);
    std::vector<COLORREF> pixels(raw.size());
    // A DIB pixel holds red in bits 16 to 23, where a COLORREF holds blue, hence the swapped
    // getters: raw 0x00C80000 becomes RGB(200, 0, 0). The top byte is dropped.
    for (size_t i = 0; i < raw.size(); ++i)
        pixels[i] = RGB(GetBValue(raw[i]), GetGValue(raw[i]), GetRValue(raw[i]));
    return pixels;
}

std::vector<COLORREF> Reference(int nWidth, int nHeight, COLORREF colour, const std::function<void(HDC)>& draw)
{
    const HBITMAP hBitmap = MakeImage(nWidth, nHeight, colour);
    const HDC hDC = ::CreateCompatibleDC(nullptr);
    const HGDIOBJ hOld = ::SelectObject(hDC, hBitmap);
    draw(hDC);
    ::SelectObject(hDC, hOld);
    ::DeleteDC(hDC);
    int cx = 0, cy = 0;
    std::vector<COLORREF> pixels = ReadPixels(hBitmap, cx, cy);
    ::DeleteObject(hBitmap);
    return pixels;
}

std::string Differences(const std::vector<COLORREF>& actual, const std::vector<COLORREF>& expected, int nWidth)
{
    // Only the pixel counts are compared, so both images must be nWidth wide for the positions to
    // be right: with width 24, index 50 is reported as "2,2".
    if (actual.size() != expected.size())
        return "sizes differ";
    std::string text;
    int nCount = 0;
    for (size_t i = 0; i < actual.size(); ++i) {
        if (actual[i] == expected[i])
            continue;
        // Counting goes on after the sixth position, so eight differences give six positions and
        // "(8 in all)"; equal images give an empty text.
        if (++nCount <= 6)
            text += std::to_string(int(i) % nWidth) + "," + std::to_string(int(i) / nWidth) + " ";
    }
    if (nCount > 6)
        text += "(" + std::to_string(nCount) + " in all)";
    return text;
}

bool CHostWnd::CreateShown(int nWidth, int nHeight)
{
    if (!CreateEx(0, AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursor(nullptr, IDC_ARROW), HBRUSH(COLOR_BTNFACE + 1)),
                  _T("Image editor test"), WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN,
                  CRect(20, 20, 20 + nWidth, 20 + nHeight), nullptr, 0))
        return false;
    return WindowTest::Activate(m_hWnd);
}

CEditorFixture::CEditorFixture(int nWidth, int nHeight, COLORREF colour, int nZoom, DWORD dwEditStyle)
    : m_nWidth(nWidth), m_nHeight(nHeight)
{
    if (!m_host.CreateShown(kEditorSize + 20, kEditorSize + 20))
        return;
    if (!m_editor.Create(CVzImageEditWnd::kWindowClassName, _T(""), WS_CHILD | WS_VISIBLE | dwEditStyle,
                         CRect(10, 10, 10 + kEditorSize, 10 + kEditorSize), &m_host, kEditorId))
        return;
    m_editor.SetBitmap(MakeImage(nWidth, nHeight, colour), false);
    m_editor.SetZoom(nZoom, true);
    WindowTest::PumpUntilIdle();
}

CEditorFixture::~CEditorFixture()
{
    // The child goes before its parent; the checks cover a constructor that returned early.
    if (m_editor.m_hWnd != nullptr)
        m_editor.DestroyWindow();
    if (m_host.m_hWnd != nullptr)
        m_host.DestroyWindow();
    WindowTest::PumpUntilIdle();
}

void CEditorFixture::MouseAtPixel(POINT pt, DWORD dwButtons)
{
    CPoint ptClient;
    m_editor.ImageToClient(ptClient, pt.x, pt.y, false);
    // Half the zoom moves the point from the pixel's corner to its middle, 4 at zoom 8 and 0 at
    // zoom 1.
    const int nHalf = m_editor.GetZoom() / 2;
    POINT ptScreen = {ptClient.x + nHalf, ptClient.y + nHalf};
    m_editor.ClientToScreen(&ptScreen);
    WindowTest::SendMouse(ptScreen, dwButtons);
}

void CEditorFixture::Drag(POINT ptFrom, POINT ptTo, bool bRightButton)
{
    MouseAtPixel(ptFrom, 0);
    MouseAtPixel(ptFrom, bRightButton ? MOUSEEVENTF_RIGHTDOWN : MOUSEEVENTF_LEFTDOWN);
    // The stop halfway becomes a joint of freehand strokes: (3, 4) to (17, 12) passes through (10,
    // 8), which the round pen test draws as well. The division truncates towards zero.
    const POINT ptMiddle = {(ptFrom.x + ptTo.x) / 2, (ptFrom.y + ptTo.y) / 2};
    MouseAtPixel(ptMiddle, 0);
    MouseAtPixel(ptTo, 0);
    MouseAtPixel(ptTo, bRightButton ? MOUSEEVENTF_RIGHTUP : MOUSEEVENTF_LEFTUP);
    WindowTest::PumpUntilIdle();
}

void CEditorFixture::Click(POINT pt, bool bRightButton)
{
    Drag(pt, pt, bRightButton);
}

std::vector<COLORREF> CEditorFixture::Pixels()
{
    int cx = 0, cy = 0;
    return ReadPixels(m_editor.GetBitmap(), cx, cy);
}

bool CEditorFixture::WritePicture(const char* pszName)
{
    ::RedrawWindow(m_host.m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    WindowTest::PumpUntilIdle();
    WindowTest::CCapture capture;
    if (!WindowTest::CaptureScreen(m_editor.m_hWnd, capture))
        return false;
    const std::filesystem::path path =
        zem8test::BinaryPath(std::string("tests/toolkit/imageedit/pictures/") + pszName + ".png");
    std::filesystem::create_directories(path.parent_path());
    return WindowTest::WritePng(capture, path.wstring()) != FALSE;
}

} // namespace ImageEditTest
