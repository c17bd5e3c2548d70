// The themed one-pixel border wrapper: the client area one pixel in on every side, the border painted
// by the theme in its colours.
#include <gtest/gtest.h>

#include "tests/toolkit/controls/dialogs/DialogTestSupport.h"
#include "toolkit/paint/VzPaintManagerAutoPtr.h"
#include "toolkit/controls/frame/VzWRB.h"
#include "tests/support/WindowTestHarness.h"

using namespace dialog_test;

namespace {

TEST(ThinBorder, ClientAreaOnePixelInAndBorderInTheThemesColours)
{
    DialogPtr<> pOuter = CreateShown(IDD_OUTER);
    ASSERT_TRUE(pOuter);
    pOuter->SetWindowPos(&CWnd::wndTopMost, 30, 30, 0, 0, SWP_NOSIZE | SWP_NOACTIVATE);
    DialogPtr<CVzWRB<CVzResizableDialog>> pPage =
        CreateShown<CVzWRB<CVzResizableDialog>>(IDD_PAGE, pOuter.get());
    ASSERT_TRUE(pPage);
    // Between the outer dialog's two edits, where nothing covers the border.
    pPage->SetWindowPos(NULL, 10, 60, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_FRAMECHANGED);
    CRect rcWindow, rcClient;
    pPage->GetWindowRect(&rcWindow);
    pPage->GetClientRect(&rcClient);
    pPage->ClientToScreen(&rcClient);
    EXPECT_EQ(rcClient, CRect(rcWindow.left + 1, rcWindow.top + 1, rcWindow.right - 1, rcWindow.bottom - 1));

    pPage->RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_FRAME | RDW_UPDATENOW | RDW_ERASE | RDW_ALLCHILDREN);
    WindowTest::PumpUntilIdle();
    WindowTest::CCapture capture;
    ASSERT_TRUE(WindowTest::CaptureScreen(pPage->m_hWnd, capture));
    CVzPaintManager* pTheme = g_PaintManagerHolder.GetPaintManager();
    EXPECT_EQ(capture.Pixel(capture.nWidth / 2, 0), pTheme->ColorByIndex(1033)) << "top";
    EXPECT_EQ(capture.Pixel(0, capture.nHeight / 2), pTheme->ColorByIndex(1033)) << "left";
    EXPECT_EQ(capture.Pixel(capture.nWidth / 2, capture.nHeight - 1), pTheme->ColorByIndex(COLOR_3DHIGHLIGHT))
        << "bottom";
    EXPECT_EQ(capture.Pixel(capture.nWidth - 1, capture.nHeight / 2), pTheme->ColorByIndex(COLOR_3DHIGHLIGHT))
        << "right";
}

} // namespace
