#include "tests/toolkit/paint/ThemeTestSupport.h"
#include "toolkit/paint/themes/VzPaintManagerStudio2010.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

using namespace theme_test;

// A 40 x 44 white 32-bit surface to paint on and read back.
class Surface
{
public:
    static constexpr int kWidth = 40, kHeight = 44;

    Surface()
    {
        BITMAPINFO info = {};
        info.bmiHeader = {sizeof(BITMAPINFOHEADER), kWidth, -kHeight, 1, 32, BI_RGB};
        m_hBitmap = ::CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, reinterpret_cast<void**>(&m_pBits),
                                       nullptr, 0);
        m_hDC = ::CreateCompatibleDC(nullptr);
        m_hOld = ::SelectObject(m_hDC, m_hBitmap);
        for (int i = 0; i < kWidth * kHeight; ++i)
            m_pBits[i] = 0xFFFFFF;
    }
    ~Surface()
    {
        ::SelectObject(m_hDC, m_hOld);
        ::DeleteDC(m_hDC);
        ::DeleteObject(m_hBitmap);
    }
    bool IsValid() const { return m_hBitmap && m_hDC; }
    CDC* GetDC() const { return CDC::FromHandle(m_hDC); }
    COLORREF At(int x, int y) const
    {
        ::GdiFlush();
        const DWORD pixel = m_pBits[y * kWidth + x];
        return RGB((pixel >> 16) & 0xFF, (pixel >> 8) & 0xFF, pixel & 0xFF);
    }

private:
    HBITMAP m_hBitmap = nullptr;
    HDC m_hDC = nullptr;
    HGDIOBJ m_hOld = nullptr;
    DWORD* m_pBits = nullptr;
};

// Gradient ends may differ from the exact colour by rounding in the band or vertex interpolation.
void ExpectNear(COLORREF actual, COLORREF expected, const char* where)
{
    const int tolerance = 6;
    EXPECT_LE(std::abs(GetRValue(actual) - GetRValue(expected)), tolerance) << where;
    EXPECT_LE(std::abs(GetGValue(actual) - GetGValue(expected)), tolerance) << where;
    EXPECT_LE(std::abs(GetBValue(actual) - GetBValue(expected)), tolerance) << where;
}

CVzPaintManagerOffice2003::PAINTGRADIENTBACKGROUNDDATA
Request(const Surface& surface, bool bVertical, COLORREF first = COLORREF(-1), COLORREF second = COLORREF(-1))
{
    CVzPaintManagerOffice2003::PAINTGRADIENTBACKGROUNDDATA data;
    data.m_pDC = surface.GetDC();
    data.m_rcArea = {0, 0, Surface::kWidth, Surface::kHeight};
    data.m_bVertical = bVertical;
    data.m_clrFirst = first;
    data.m_clrSecond = second;
    return data;
}

TEST(ThemeGradientTest, GradientBackgroundsOfTheOffice2003Branch)
{
    ASSERT_GT(CVzPaintManager::stat_GetScreenBitsPerPixel(), CVzPaintManager::kPaletteScreenMaxBits);
    const int last = Surface::kHeight - 1, right = Surface::kWidth - 1;
    {
        // Given colours: the first at the bottom of a vertical gradient, the second at the top.
        SchemeTheme<CVzPaintManagerOffice2003> theme(0, false);
        Install(theme);
        Surface surface;
        ASSERT_TRUE(surface.IsValid());
        auto data = Request(surface, true, RGB(200, 0, 0), RGB(0, 0, 200));
        theme.PaintGradientBackground(data);
        ExpectNear(surface.At(5, last), RGB(200, 0, 0), "bottom");
        ExpectNear(surface.At(5, 0), RGB(0, 0, 200), "top");
    }
    {
        // Without colours and themed colours: the menu pair, 3015 on the left, 3017 on the right.
        SchemeTheme<CVzPaintManagerOffice2003> theme(0, false);
        Install(theme);
        Surface surface;
        auto data = Request(surface, false);
        theme.PaintGradientBackground(data);
        ExpectNear(surface.At(0, 5), theme.ColorByIndex(3015), "left");
        ExpectNear(surface.At(right, 5), theme.ColorByIndex(3017), "right");
    }
    {
        // Themed: three colours from top to bottom, the middle one at 5/11 of the height.
        SchemeTheme<CVzPaintManagerOffice2003> theme(4, true);
        Install(theme);
        Surface surface;
        auto data = Request(surface, true);
        theme.PaintGradientBackground(data);
        ExpectNear(surface.At(5, 0), Hex(0xDDECFE), "top");
        ExpectNear(surface.At(5, Surface::kHeight * 5 / 11), Hex(0xCAE1FC), "turn");
        ExpectNear(surface.At(5, last), Hex(0x6E9BD8), "bottom");
    }
    {
        // The Studio 2010 look paints its backgrounds from images: nothing here.
        auto theme = MakeInstalled<CVzPaintManagerStudio2010>();
        Surface surface;
        auto data = Request(surface, true, RGB(200, 0, 0), RGB(0, 0, 200));
        theme->PaintGradientBackground(data);
        EXPECT_EQ(surface.At(5, 0), RGB(255, 255, 255));
        EXPECT_EQ(surface.At(5, last), RGB(255, 255, 255));
    }
}

} // namespace
