// Animation frames: two captured looks cross-faded into a memory DC, step n of m drawing the next look
// at (n + 1) / m of full strength over the previous one; blocked clients and frames outside the clip.
#include "tests/toolkit/core/animation/AnimTestSupport.h"

#include <algorithm>
#include <cstdlib>

using namespace anim_test;

namespace {

// A 32-bit top-down DIB section in a memory DC, filled white.
class Canvas
{
public:
    Canvas(int nWidth, int nHeight) : m_nWidth(nWidth)
    {
        BITMAPINFO info = {};
        info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        info.bmiHeader.biWidth = nWidth;
        // A negative height puts row 0 at the top, and 32-bit rows have no padding, so pixel (x,
        // y) lies at m_pBits[y * width + x].
        info.bmiHeader.biHeight = -nHeight;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        m_hBitmap = ::CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, reinterpret_cast<void**>(&m_pBits),
                                       nullptr, 0);
        m_dc.CreateCompatibleDC(nullptr);
        if (m_hBitmap)
            m_hOld = ::SelectObject(m_dc.GetSafeHdc(), m_hBitmap);
        std::fill(m_pBits, m_pBits + nWidth * nHeight, 0x00FFFFFF);
    }
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;
    ~Canvas()
    {
        // The bitmap has to leave the DC first, since GDI does not delete a bitmap that is still
        // selected.
        if (m_hOld)
            ::SelectObject(m_dc.GetSafeHdc(), m_hOld);
        if (m_hBitmap)
            ::DeleteObject(m_hBitmap);
    }
    bool IsReady() const { return m_hBitmap && m_hOld; }
    CDC& Dc() { return m_dc; }
    // GDI may batch its drawing, so the flush comes before the bits are read directly; without it
    // a pixel could still show its old value.
    COLORREF Pixel(int x, int y) const
    {
        ::GdiFlush();
        const DWORD value = m_pBits[y * m_nWidth + x];
        // The DIB keeps red in bits 16 to 23 and COLORREF keeps it in bits 0 to 7, so 0x00C80000
        // has to become RGB(200, 0, 0).
        return RGB((value >> 16) & 0xFF, (value >> 8) & 0xFF, value & 0xFF);
    }

private:
    int m_nWidth;
    CDC m_dc;
    HBITMAP m_hBitmap = nullptr;
    HGDIOBJ m_hOld = nullptr;
    DWORD* m_pBits = nullptr;
};

// The largest difference in one channel, so a tolerance applies to each channel and not to their
// sum.
int Distance(COLORREF a, COLORREF b)
{
    return std::max({std::abs(GetRValue(a) - GetRValue(b)), std::abs(GetGValue(a) - GetGValue(b)),
                     std::abs(GetBValue(a) - GetBValue(b))});
}

// Source-over with a constant alpha, truncated per channel: kPrevious under kNext at 51 gives red
// 200 * 204 / 255 = 160, green 40 * 51 / 255 = 8 and blue 240 * 51 / 255 = 48.
COLORREF Blend(COLORREF under, COLORREF over, int nAlpha)
{
    auto channel = [&](int u, int o) { return (o * nAlpha + u * (255 - nAlpha)) / 255; };
    return RGB(channel(GetRValue(under), GetRValue(over)), channel(GetGValue(under), GetGValue(over)),
               channel(GetBValue(under), GetBValue(over)));
}

constexpr COLORREF kPrevious = RGB(200, 0, 0);
constexpr COLORREF kNext = RGB(0, 40, 240);

TEST_F(AnimationTest, FrameAtStepNOfMBlendsTheNextLookAtItsWeight)
{
    struct Row
    {
        int nType;
        int nStep;
        int nAlpha;
    };
    // Each alpha is (step + 1) * 255 / step count, rounded down: step 0 of 5 gives 51, step 2 of 4
    // gives 765 / 4 = 191, and the last step gives 255, the next look alone.
    const Row rows[] = {
        {kFiveSteps, 0, 51},     {kFiveSteps, 1, 102},     {kFiveSteps, 2, 153},     {kFiveSteps, 4, 255},
        {kFourSlowSteps, 0, 63}, {kFourSlowSteps, 2, 191}, {kFourSlowSteps, 3, 255},
    };
    TestSite site(m_window.Get());
    const RECT rect = {4, 2, 14, 8};
    for (const Row& row : rows) {
        ColorClient client(&site, rect);
        ASSERT_TRUE(client.CaptureColor(kPrevious, false, row.nType));
        // The second capture turns the first into the look to fade from and starts the animation;
        // the step is then set by hand, so no tick is needed.
        ASSERT_TRUE(client.CaptureColor(kNext, true, row.nType));
        client.SetAnimationStep(row.nStep);
        Canvas canvas(20, 10);
        ASSERT_TRUE(canvas.IsReady());
        ASSERT_TRUE(client.PaintAnimationFrame(canvas.Dc())) << "type " << row.nType << " step " << row.nStep;
        const COLORREF expected = Blend(kPrevious, kNext, row.nAlpha);
        // The first, last and a middle pixel of the rectangle; a difference of 2 per channel
        // leaves room for rounding in the blend.
        for (POINT point : {POINT{4, 2}, POINT{13, 7}, POINT{9, 5}})
            EXPECT_LE(Distance(canvas.Pixel(point.x, point.y), expected), 2)
                << "type " << row.nType << " step " << row.nStep << " at " << point.x << "," << point.y;
        // Right and bottom are exclusive, so (14, 8) is already outside, as is (3, 2) on the left.
        EXPECT_EQ(canvas.Pixel(3, 2), RGB(255, 255, 255)) << "nothing outside the client rectangle";
        EXPECT_EQ(canvas.Pixel(14, 8), RGB(255, 255, 255));
    }
}

TEST_F(AnimationTest, FrameIsNotPaintedWhenBlockedFinishedOrOutsideTheClip)
{
    TestSite site(m_window.Get());
    ColorClient client(&site, RECT{0, 0, 6, 6});
    ASSERT_TRUE(client.CaptureColor(kPrevious, false, kFiveSteps));
    ASSERT_TRUE(client.CaptureColor(kNext, true, kFiveSteps));
    Canvas canvas(8, 8);
    ASSERT_TRUE(canvas.IsReady());

    client.LockAnimation();
    EXPECT_FALSE(client.PaintAnimationFrame(canvas.Dc())) << "locked";
    client.UnlockAnimation();

    ::IntersectClipRect(canvas.Dc().GetSafeHdc(), 7, 7, 8, 8);
    // The clip is the single pixel (7, 7) and the client ends at 6, so the call answers true
    // without drawing, and (2, 2) is still white below.
    EXPECT_TRUE(client.PaintAnimationFrame(canvas.Dc())) << "outside the clip counts as painted";
    ::SelectClipRgn(canvas.Dc().GetSafeHdc(), nullptr);
    EXPECT_EQ(canvas.Pixel(2, 2), RGB(255, 255, 255));

    site.StopAnimation(&client);
    EXPECT_FALSE(client.PaintAnimationFrame(canvas.Dc())) << "a finished client paints its normal look";

    // Only one look is captured here, so the frame is refused although the animation has started.
    ColorClient firstLook(&site, RECT{0, 0, 6, 6});
    ASSERT_TRUE(firstLook.CaptureColor(kNext, true, kFiveSteps));
    EXPECT_FALSE(firstLook.PaintAnimationFrame(canvas.Dc())) << "nothing to fade from yet";
}

} // namespace
