// Progress bars: the bar's place for each position, direction and mode, and the painted bar itself in
// the control's own look (the base theme leaves the bar to the control).
#include "tests/toolkit/controls/buttons/ControlTestDialog.h"
#include "toolkit/controls/ranges/VzProgressWnd.h"
#include "tests/support/WindowTestHarness.h"

#include <gtest/gtest.h>

namespace {

using WindowTest::CDialogTemplateBuilder;

constexpr UINT kIdProgress = 501;

// CalcBar runs on a control without a window, so a row depends only on its arguments and the
// endless bit in m_nOptions.
TEST(ProgressGeometry, TheBarCoversItsShareFromTheStartAndTheEndlessBlockMoves)
{
    const RECT work = {2, 2, 102, 12}; // 100 long, 10 thick
    const RECT tall = {2, 2, 12, 102};
    // A plain bar is length * progress / range with the fraction dropped: two thirds of 100 gives
    // 66, so the bar ends at 2 + 66 = 68. In the long range row 100 * 0x40000000 does not fit in
    // 32 bits, so the product needs a wider type. An endless block is a third of the length, 33,
    // and progress moves it over the other 67: at the end it starts at 2 + 67 = 69. Vertical bars
    // grow upwards, so 25 % starts at 102 - 25 = 77.
    const struct
    {
        const char* name;
        bool horz, smooth, endless;
        int progress, range;
        RECT expected; // empty: no bar
    } rows[] = {
        {"minimum", true, true, false, 0, 100, {}},
        {"zero range", true, true, false, 0, 0, {}},
        {"negative progress", true, true, false, -5, 100, {}},
        {"30 %", true, true, false, 30, 100, {2, 2, 32, 12}},
        {"maximum", true, false, false, 100, 100, {2, 2, 102, 12}},
        {"a third", true, true, false, 1, 3, {2, 2, 35, 12}},
        {"two thirds, divided without rounding", true, true, false, 2, 3, {2, 2, 68, 12}},
        {"a long range", true, true, false, 0x40000000, 0x7FFFFFFF, {2, 2, 52, 12}},
        {"vertical 25 % from the bottom", false, true, false, 25, 100, {2, 77, 12, 102}},
        {"endless at the start", true, true, true, 0, 100, {2, 2, 35, 12}},
        {"endless at the end", true, true, true, 100, 100, {69, 2, 102, 12}},
        {"endless in blocks: whole thicknesses", true, false, true, 100, 100, {69, 2, 102, 12}},
        {"endless vertical at the end", false, true, true, 100, 100, {2, 2, 12, 35}},
    };
    CVzProgressWnd progress;
    for (const auto& row : rows) {
        // One control serves all rows, so the bit has to be cleared as well as set; otherwise an
        // endless row would change the ones after it.
        progress.m_nOptions = row.endless ? BYTE(progress.m_nOptions | CVzProgressWnd::kOptionEndless)
                                          : BYTE(progress.m_nOptions & ~CVzProgressWnd::kOptionEndless);
        const auto bar = progress.CalcBar(row.horz ? work : tall, row.progress, row.range, row.horz, row.smooth);
        EXPECT_EQ(bar.bVisible, !::IsRectEmpty(&row.expected)) << row.name;
        if (bar.bVisible) {
            EXPECT_TRUE(::EqualRect(&bar.rcBar, &row.expected))
                << row.name << ": " << bar.rcBar.left << "," << bar.rcBar.top << "," << bar.rcBar.right << ","
                << bar.rcBar.bottom;
        }
    }
}

TEST(ProgressGeometry, EndlessBlocksInAnOddLengthUseWholeThicknesses)
{
    CVzProgressWnd progress;
    progress.m_nOptions |= CVzProgressWnd::kOptionEndless;
    // 95 long and 10 thick: blocks count a length of 90, the block is 30 long.
    const auto bar = progress.CalcBar(RECT{0, 0, 95, 10}, 100, 100, true, false);
    // The last 5 of the 95 hold no whole thickness and stay unused: a third of 90 is 30, and the
    // block's travel ends at 90 - 30 = 60.
    EXPECT_EQ(bar.rcBar.left, 60);
    EXPECT_EQ(bar.rcBar.right, 90);
}

class ProgressWindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        CDialogTemplateBuilder builder(WS_POPUP | WS_CAPTION | DS_SETFONT, 0, 0, 160, 40, L"Progress", L"MS Shell Dlg");
        builder.AddItem(CDialogTemplateBuilder::kStatic, kIdProgress, WS_CHILD | WS_VISIBLE, 10, 10, 100, 10);
        ASSERT_TRUE(m_dialog.Open(builder));
        // A progress control in place of the static the template can hold.
        CWnd* pPlace = m_dialog.GetDlgItem(kIdProgress);
        // The template measures in dialog units, so the pixel rectangle is read from the static
        // that was created there. It has to be read before the static is destroyed.
        RECT rect;
        pPlace->GetWindowRect(&rect);
        m_dialog.ScreenToClient(&rect);
        pPlace->DestroyWindow();
        ASSERT_TRUE(m_progress.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | PBS_SMOOTH, rect, &m_dialog, kIdProgress));
        // BarPixels looks for this exact colour; the lightness changes are zero so that the bar is
        // not shaded away from it.
        m_progress.m_clrBar = RGB(0, 0, 200);
        m_progress.m_dLightnessChange1 = m_progress.m_dLightnessChange2 = 0.0;
        m_progress.m_clrBackground = RGB(255, 255, 255);
        m_progress.SetRange32(0, 100);
        WindowTest::PumpUntilIdle();
    }

    int BarPixels()
    {
        WindowTest::CCapture capture;
        EXPECT_TRUE(WindowTest::CaptureWindow(m_progress.m_hWnd, capture, FALSE));
        int count = 0;
        for (int x = 0; x < capture.nWidth; ++x)
            count += capture.Pixel(x, capture.nHeight / 2) == RGB(0, 0, 200);
        return count;
    }

    CControlTestDialog m_dialog;
    CVzProgressWnd m_progress;
};

TEST_F(ProgressWindowTest, TheWholeWindowIsClientAreaAndTheBarFollowsThePosition)
{
    RECT rcWindow, rcClient;
    m_progress.GetWindowRect(&rcWindow);
    m_progress.GetClientRect(&rcClient);
    EXPECT_EQ(rcClient.right, rcWindow.right - rcWindow.left) << "no system border";
    EXPECT_EQ(BarPixels(), 0);
    m_progress.SetPos(100);
    const int working = rcClient.right - 2 * 2;
    EXPECT_EQ(BarPixels(), working);
    // A position where rounding would give the bar one pixel more.
    int nPos = 1;
    // MulDiv rounds to the nearest whole number while the integer division cuts off. With 150
    // pixels, position 1 gives 1.5, so MulDiv returns 2 and the division 1, and the search stops
    // there.
    while (nPos < 100 && ::MulDiv(working, nPos, 100) == working * nPos / 100)
        ++nPos;
    // A working length that is a multiple of 100 has no such position, and the test could then
    // prove nothing.
    ASSERT_LT(nPos, 100);
    m_progress.SetPos(nPos);
    EXPECT_EQ(BarPixels(), working * nPos / 100) << "divided without rounding at " << nPos;
}

} // namespace
