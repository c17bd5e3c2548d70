// GDI wrappers and the capture harness: drawing into a memory DC, selection answering the previous
// object, the halftone brush, and a painted window read back through WM_PRINT.
#include "framework/include/afxwin.h"

#include <gtest/gtest.h>

#include "tests/support/WindowTestHarness.h"

namespace {

// Checks drawing by reading pixels back, first from a 16 by 16 memory bitmap and then from
// captured windows. The fixture selects its bitmap before each test and restores the old one
// afterwards, because GDI does not delete a bitmap that is still selected into a DC. The painted
// window serves WM_PAINT and WM_PRINTCLIENT with the same Draw method, so a capture shows what the
// screen would.
class MemoryDCTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        CClientDC screen(NULL);
        ASSERT_TRUE(m_dc.CreateCompatibleDC(&screen));
        // Made from the screen DC, since a new memory DC holds a monochrome bitmap and would yield
        // one without colours.
        ASSERT_TRUE(m_bitmap.CreateCompatibleBitmap(&screen, 16, 16));
        m_pOldBitmap = m_dc.SelectObject(&m_bitmap);
        ASSERT_NE(m_pOldBitmap, nullptr);
    }
    void TearDown() override { m_dc.SelectObject(m_pOldBitmap); }

    CDC m_dc;
    CBitmap m_bitmap;
    CBitmap* m_pOldBitmap = nullptr;
};

TEST_F(MemoryDCTest, DrawingCallsReachThePixels)
{
    m_dc.FillSolidRect(0, 0, 16, 16, RGB(255, 255, 255));
    // Right and bottom are exclusive: a rectangle from 2 to 10 has its last pixels at 9, which is
    // where the second colour is read.
    m_dc.Draw3dRect(CRect(2, 2, 10, 10), RGB(255, 0, 0), RGB(0, 0, 255));
    EXPECT_EQ(m_dc.GetPixel(2, 2), RGB(255, 0, 0));
    EXPECT_EQ(m_dc.GetPixel(9, 9), RGB(0, 0, 255));
    EXPECT_EQ(m_dc.GetPixel(5, 5), RGB(255, 255, 255));

    CPen pen(PS_SOLID, 1, RGB(0, 255, 0));
    CPen* pOldPen = m_dc.SelectObject(&pen);
    ASSERT_NE(pOldPen, nullptr);
    m_dc.MoveTo(0, 12);
    m_dc.LineTo(16, 12);
    EXPECT_EQ(m_dc.GetPixel(7, 12), RGB(0, 255, 0));
    // Selecting back answers the pen that was selected: ours.
    EXPECT_EQ(m_dc.SelectObject(pOldPen), &pen);
}

TEST_F(MemoryDCTest, HalftoneBrushAlternatesPixels)
{
    m_dc.FillSolidRect(0, 0, 16, 16, RGB(255, 255, 255));
    // The halftone brush is a monochrome pattern and takes its two colours from the DC, so both
    // are set before it is used.
    m_dc.SetTextColor(RGB(0, 0, 0));
    m_dc.SetBkColor(RGB(255, 255, 255));
    CBrush* pOld = m_dc.SelectObject(CDC::GetHalftoneBrush());
    m_dc.PatBlt(0, 0, 8, 8, PATCOPY);
    m_dc.SelectObject(pOld);
    EXPECT_EQ(CDC::GetHalftoneBrush(), CDC::GetHalftoneBrush());
    EXPECT_NE(m_dc.GetPixel(0, 0), m_dc.GetPixel(1, 0));
    EXPECT_NE(m_dc.GetPixel(0, 0), m_dc.GetPixel(0, 1));
    EXPECT_EQ(m_dc.GetPixel(0, 0), m_dc.GetPixel(1, 1));
}

class CPaintedWnd : public CWnd
{
protected:
    afx_msg void OnPaint()
    {
        CPaintDC dc(this);
        Draw(&dc);
    }
    afx_msg LRESULT OnPrintClient(WPARAM wParam, LPARAM)
    {
        Draw(CDC::FromHandle(reinterpret_cast<HDC>(wParam)));
        return 0;
    }
    void Draw(CDC* pDC)
    {
        CRect rect;
        GetClientRect(rect);
        pDC->FillSolidRect(rect, RGB(255, 255, 0));
        // Painted over the full fill, so the left half wins: at a width of 80, columns 0 to 39 are
        // purple and 40 to 79 stay yellow.
        pDC->FillSolidRect(0, 0, rect.Width() / 2, rect.Height(), RGB(128, 0, 128));
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CPaintedWnd, CWnd)
ON_WM_PAINT()
ON_MESSAGE(WM_PRINTCLIENT, OnPrintClient)
END_MESSAGE_MAP()

TEST(Capture, PaintedWindowReadsBackAndWritesABitmap)
{
    CPaintedWnd wnd;
    // A popup without border or caption, so the window size of 80 by 40 is also the client size.
    ASSERT_TRUE(wnd.CreateEx(0, AfxRegisterWndClass(0), _T("painted"), WS_POPUP, 10, 10, 80, 40, NULL, NULL));
    WindowTest::CCapture capture;
    ASSERT_TRUE(WindowTest::CaptureWindow(wnd.m_hWnd, capture, TRUE));
    ASSERT_EQ(capture.nWidth, 80);
    ASSERT_EQ(capture.nHeight, 40);
    EXPECT_EQ(capture.Pixel(10, 20), RGB(128, 0, 128));
    EXPECT_EQ(capture.Pixel(70, 20), RGB(255, 255, 0));

    TCHAR szDir[MAX_PATH];
    ASSERT_NE(::GetTempPath(MAX_PATH, szDir), 0u);
    const std::wstring path = std::wstring(szDir) + L"zem8-capture.bmp";
    ASSERT_TRUE(WindowTest::WriteBmp(capture, path));
    CBitmap loaded;
    ASSERT_TRUE(loaded.Attach(
        ::LoadImage(NULL, path.c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE | LR_CREATEDIBSECTION)));
    BITMAP bm = {};
    loaded.GetBitmap(&bm);
    EXPECT_EQ(bm.bmWidth, 80);
    EXPECT_EQ(bm.bmHeight, 40);
    ::DeleteFile(path.c_str());
    wnd.DestroyWindow();
}

// The region arguments are optional, as in the system calls: NULL means the whole window.
TEST(Capture, RegionCallsTakeNoRegion)
{
    CPaintedWnd wnd;
    // Visible, because a hidden window gathers no update region.
    ASSERT_TRUE(wnd.CreateEx(0, AfxRegisterWndClass(0), _T("painted"), WS_POPUP | WS_VISIBLE, 10, 10, 80, 40,
                             NULL, NULL));
    // Empties the update region left by creation, so the rectangle read below can only come from
    // InvalidateRgn.
    wnd.ValidateRect(NULL);
    wnd.InvalidateRgn(NULL, FALSE);
    CRect rcUpdate;
    EXPECT_TRUE(wnd.GetUpdateRect(&rcUpdate));
    EXPECT_EQ(rcUpdate, CRect(0, 0, 80, 40));
    wnd.ValidateRgn(NULL);
    EXPECT_FALSE(wnd.GetUpdateRect(&rcUpdate));
    EXPECT_TRUE(wnd.RedrawWindow(NULL, NULL, RDW_INVALIDATE));
    EXPECT_TRUE(wnd.GetUpdateRect(&rcUpdate));
    wnd.DestroyWindow();
}

} // namespace
