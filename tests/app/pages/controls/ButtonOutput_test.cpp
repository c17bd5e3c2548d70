// The characteristic display: its scales and axis end, what each kind of characteristic draws, and
// the states in which it draws less; pictures of each kind.
#include "app/pages/controls/ButtonOutput.h"

#include "tests/app/pages/PagesTestSupport.h"
#include "tests/support/WindowTestHarness.h"

using namespace pagestest;

namespace {

constexpr int kWidth = 260;
constexpr int kHeight = 150;
constexpr COLORREF kBlack = RGB(0, 0, 0);

class ButtonOutputTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(host.CreateShown(kWidth + 20, kHeight + 20));
        ASSERT_TRUE(display.Create(L"", WS_CHILD | WS_VISIBLE | WS_DISABLED | BS_OWNERDRAW, CRect(10, 10, 10 + kWidth, 10 + kHeight),
                                   &host, 1014));
        WindowTest::PumpUntilIdle();
    }
    void TearDown() override
    {
        display.DestroyWindow();
        host.DestroyWindow();
    }

    WindowTest::CCapture Capture()
    {
        ::RedrawWindow(display.m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE);
        WindowTest::PumpUntilIdle();
        WindowTest::CCapture capture;
        EXPECT_TRUE(WindowTest::CaptureScreen(display.m_hWnd, capture));
        return capture;
    }

    CPageHost host;
    CButtonOutput display{false};
};

} // namespace

TEST_F(ButtonOutputTest, ScalesTheInputAxisToTwoSignificantDigits)
{
    display.SetActive(true, false);
    display.SetOutputRange(0, 100, L"%");
    struct Row
    {
        double inputHigh;
        double axisEnd;
    } rows[] = {{2000, 2700}, {50, 50 / 0.75}, {6.375, 8.5}, {150, 200}, {0, 0}};
    for (const Row& row : rows) {
        display.SetCharacteristic(false, false, 0, L"ppm", 0, 100, 0, row.inputHigh, 0);
        Capture();
        EXPECT_NEAR(display.GetAxisEnd(), row.axisEnd, 1e-9) << row.inputHigh;
    }
    const RECT plot = display.GetPlotRect();
    EXPECT_EQ(plot.left, 28);
    EXPECT_EQ(plot.right, kWidth - 3);
    EXPECT_LT(display.GetVerticalScale(), 0) << "values grow upward";
}

TEST_F(ButtonOutputTest, DrawsTheLineOfEachKindOfCharacteristic)
{
    display.SetActive(true, false);
    display.SetOutputRange(0, 100, L"%");
    // Input 0 to 1500 over the axis end 2000: low at 500, high at 1500.
    display.SetCharacteristic(false, false, 1, L"ppm", 0, 100, 500, 1500, 0);
    display.SetInputValue(1000);
    display.SetOutputValue(50);
    WindowTest::CCapture analog = Capture();
    WriteScreenPng(host.m_hWnd, "output_analog.png");
    const RECT plot = display.GetPlotRect();
    const auto x = [&](double value) { return plot.left + int(display.GetHorizontalScale() * value + 0.5); };
    const auto y = [&](double value) { return plot.bottom + int(display.GetVerticalScale() * value + 0.5); };
    // Flat at the minimum left of the low input, flat at the maximum right of the high input.
    EXPECT_EQ(analog.Pixel(x(250), y(0)), kBlack);
    EXPECT_EQ(analog.Pixel(x(1800), y(100)), kBlack);
    EXPECT_EQ(analog.Pixel(x(1000) - 20, y(60)), RGB(245, 246, 242)) << "band +1 shades above the line";
    EXPECT_NE(analog.Pixel(x(1000) + 20, y(40)), RGB(245, 246, 242));

    // A digital hysteresis loop: verticals at both inputs.
    display.SetActive(true, true);
    display.SetOutputRange(0, 100, L"%");
    display.SetCharacteristic(true, false, 0, L"ppm", 0, 100, 500, 1500, 0);
    WindowTest::CCapture digital = Capture();
    WriteScreenPng(host.m_hWnd, "output_digital.png");
    EXPECT_EQ(digital.Pixel(x(500), y(30)), kBlack);
    EXPECT_EQ(digital.Pixel(x(1500), y(70)), kBlack);
    EXPECT_NE(digital.Pixel(x(1000), y(50)), kBlack);

    // A hat: high only between the inputs.
    display.SetCharacteristic(true, false, 0, L"ppm", 0, 100, 500, 1500, CButtonOutput::kFlagHat);
    WindowTest::CCapture hat = Capture();
    WriteScreenPng(host.m_hWnd, "output_hat.png");
    EXPECT_EQ(hat.Pixel(x(1000), y(100)), kBlack);
    EXPECT_EQ(hat.Pixel(x(1800), y(0)), kBlack);
    EXPECT_NE(hat.Pixel(x(1800), y(100)), kBlack);
}

// The output unit stands under the maximum's label, left of the axis; nothing of it right of the axis on
// the label's row, where label, tick, axis and unit read as one text.
TEST_F(ButtonOutputTest, WritesTheOutputUnitUnderTheMaximumLeftOfTheAxis)
{
    display.SetActive(true, false);
    display.SetOutputRange(0, 10, L"V");
    // Rising from the bottom: the plot's top-left corner stays empty.
    display.SetCharacteristic(false, false, 0, L"ppm", 0, 10, 0, 2000, 0);
    WindowTest::CCapture capture = Capture();
    WriteScreenPng(host.m_hWnd, "output_unit_label.png");
    const RECT plot = display.GetPlotRect();
    const auto blackIn = [&](int left, int top, int right, int bottom) {
        int count = 0;
        for (int y = std::max(top, 0); y < bottom; ++y) {
            for (int x = std::max(left, 0); x < right; ++x)
                count += capture.Pixel(x, y) == kBlack;
        }
        return count;
    };
    EXPECT_EQ(blackIn(plot.left + 1, 0, plot.left + 16, plot.top + 6), 0)
        << "text right of the axis on the maximum's row";
    EXPECT_GT(blackIn(0, 0, 22, plot.top + 5), 0) << "the maximum's label";
    EXPECT_GT(blackIn(0, plot.top + 6, 22, plot.top + 22), 0) << "the unit under the maximum's label";
}

TEST_F(ButtonOutputTest, DrawsLessWhenItCannotDrawTheWhole)
{
    // Inactive: the grey frame with its note.
    WindowTest::CCapture inactive = Capture();
    WriteScreenPng(host.m_hWnd, "output_inactive.png");
    const RECT frame = display.GetFrameRect();
    EXPECT_EQ(inactive.Pixel(frame.left + 4, frame.top + 20), RGB(127, 127, 127));

    // Input low above input high: refused.
    display.SetActive(true, false);
    display.SetOutputRange(0, 100, L"%");
    display.SetCharacteristic(false, false, 0, L"ppm", 0, 100, 900, 100, 0);
    EXPECT_FALSE(display.HasCharacteristic());

    // Too small to draw: the size is noted, nothing more.
    display.MoveWindow(10, 10, 49, 120);
    Capture();
    EXPECT_FALSE(display.IsBigEnough());
}
