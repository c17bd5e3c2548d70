// A dialog with its own paint handler: the background (here a fixed colour) comes first and the
// handler's painting still reaches the screen.
#include <gtest/gtest.h>

#include "tests/toolkit/controls/dialogs/DialogTestSupport.h"
#include "tests/support/WindowTestHarness.h"

using namespace dialog_test;

namespace {

// The two colours share no channel, so a single sampled pixel tells whether the background or the
// handler painted it.
constexpr COLORREF kBackground = RGB(0, 0, 255);
constexpr COLORREF kPainted = RGB(255, 0, 0);

class CPaintingDialog : public CVzResizableDialog
{
public:
    int m_nPaints = 0;

protected:
    afx_msg void OnPaint()
    {
        // Constructing CPaintDC calls BeginPaint, which validates the update region; without it
        // WM_PAINT would keep coming back and the queue would not become idle.
        CPaintDC dc(this);
        // Position and size, not corners: client pixels 10 to 39 both ways, so the sample at (20,
        // 20) lies inside and the one at (60, 5) outside.
        dc.FillSolidRect(10, 10, 30, 30, kPainted);
        ++m_nPaints;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CPaintingDialog, CVzResizableDialog)
ON_WM_PAINT()
END_MESSAGE_MAP()

TEST(Painting, BackgroundThenTheDialogsOwnHandler)
{
    DialogPtr<CPaintingDialog> pDialog = CreateShown<CPaintingDialog>(IDD_FIXED);
    ASSERT_TRUE(pDialog);
    pDialog->m_clrBackground = kBackground;
    pDialog->SetWindowPos(&CWnd::wndTop, 40, 40, 0, 0, SWP_NOSIZE);
    ::RedrawWindow(pDialog->m_hWnd, NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    WindowTest::PumpUntilIdle();
    EXPECT_GT(pDialog->m_nPaints, 0);

    WindowTest::CCapture capture;
    ASSERT_TRUE(WindowTest::CaptureScreen(pDialog->m_hWnd, capture));
    CRect window;
    pDialog->GetWindowRect(&window);
    // The capture starts at the window's corner, not the client area's. With the window at (40,
    // 40) and the client area at (43, 62), the offset is (3, 22) and the first sample is read at
    // (23, 42).
    CPoint origin(0, 0);
    pDialog->ClientToScreen(&origin);
    origin -= window.TopLeft();
    EXPECT_EQ(capture.Pixel(origin.x + 20, origin.y + 20), kPainted) << "the handler's painting";
    EXPECT_EQ(capture.Pixel(origin.x + 60, origin.y + 5), kBackground) << "the background";
}

} // namespace
