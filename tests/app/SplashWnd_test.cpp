// The splash window on its own: it shows any bitmap resource the system loads, whatever its form.
#include "app/frame/SplashWnd.h"

#include "tests/app/AppTestSupport.h"
#include "tests/support/WaitUntil.h"
#include "tests/support/WindowTestHarness.h"

namespace apptest {
namespace {

// tests/app/res/splash_tests.rc: 64 x 48, 8 bits a pixel with a palette, run-length encoded.
constexpr UINT kPalettedRleBitmap = 9150;

TEST(SplashWndTest, ShowsABitmapWithAPaletteAndRunLengthEncoding)
{
    CSplashWnd splash(nullptr, kPalettedRleBitmap);
    ASSERT_NE(splash.GetSafeHwnd(), nullptr) << "the bitmap made a window";
    EXPECT_TRUE(splash.IsWindowVisible());
    CRect rect;
    splash.GetWindowRect(&rect);
    EXPECT_EQ(rect.Size(), CSize(64, 48)) << "the window is the picture";
    WindowTest::CCapture capture;
    ASSERT_TRUE(WindowTest::WaitUntil([&] {
        WindowTest::PumpUntilIdle();
        return WindowTest::CaptureScreen(splash.m_hWnd, capture) && capture.Pixel(10, 24) == RGB(166, 198, 58);
    })) << "the left half shows green";
    EXPECT_EQ(capture.Pixel(53, 24), RGB(0, 138, 201)) << "the right half shows blue";
    WriteScreenPng(splash.m_hWnd, "splash_paletted.png");
}

} // namespace
} // namespace apptest
