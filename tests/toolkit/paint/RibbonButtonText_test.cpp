// A ribbon button's content: without an arrow image, the glyph under a large button's text is drawn
// raised over a light copy one pixel below it; a colour button's icon stands inside its padding.
#include "tests/toolkit/paint/PaintTestSurface.h"
#include "tests/toolkit/paint/ThemeTestSupport.h"
#include "toolkit/bars/commandbars/buttons/VzBarColorButton.h"
#include "toolkit/core/commands/VzCmdIcon.h"
#include "toolkit/core/images/VzBitmap.h"
#include "toolkit/paint/VzPaintManagerGlyph.h"
#include "toolkit/paint/VzPaintRecords.h"
#include "toolkit/paint/ops/ribbon/VzRibbonPaintText.h"

#include <gtest/gtest.h>

namespace {

using PaintTest::Surface;

TEST(RibbonButtonTextTest, LargeButtonsGlyphArrowStandsOverALightCopy)
{
    auto theme = theme_test::MakeInstalled<CVzPaintManager>();
    const COLORREF light = theme->ColorByIndex(COLOR_3DHIGHLIGHT), dark = theme->ColorByIndex(COLOR_BTNTEXT);
    ASSERT_NE(light, dark);
    Surface surface(60, 50);
    CDC& dc = surface.Dc();
    dc.SetBkMode(TRANSPARENT);
    // No button: the large layout, where the arrow goes under the single line.
    theme->PaintRibbonButtonText(dc, L"Paste", RECT{0, 0, 60, 50}, DT_CENTER, true, nullptr, nullptr);
    int lightBelowDark = 0, lightAnywhere = 0;
    for (int y = 0; y + 1 < 50; ++y)
        for (int x = 0; x < 60; ++x) {
            lightAnywhere += surface.Pixel(x, y + 1) == light ? 1 : 0;
            lightBelowDark += surface.Pixel(x, y) == dark && surface.Pixel(x, y + 1) == light ? 1 : 0;
        }
    EXPECT_GT(lightAnywhere, 0) << "the light copy";
    EXPECT_GT(lightBelowDark, 0) << "the dark glyph one pixel above it";
}

// One-line texts: breaks and tabs become blanks, then one left-to-right pass makes each double blank a
// single one, so a longer run keeps a double blank; trimmed.
TEST(RibbonButtonTextTest, CleaningReplacesDoubleBlanksInOnePass)
{
    const struct
    {
        const wchar_t* text;
        const wchar_t* cleaned;
    } rows[] = {
        {L"Font  Size", L"Font Size"},
        {L"Font   Size", L"Font  Size"},
        {L"Font    Size", L"Font  Size"},
        {L" Font\r\n Size\t", L"Font  Size"},
        {L"Font\tSize", L"Font Size"},
    };
    for (const auto& row : rows)
        EXPECT_STREQ(VzRibbonPaintText::Clean(row.text).GetString(), row.cleaned) << CStringA(row.text).GetString();
}

// In a small or medium button without text the arrow bitmap sits a pixel below the middle of its area;
// the glyph arrow stays in the middle as it does beside a text.
TEST(RibbonButtonTextTest, WithoutTextOnlyTheArrowBitmapSitsAPixelLower)
{
    auto theme = theme_test::MakeInstalled<CVzPaintManager>();
    const auto topOf = [](const Surface& surface, COLORREF color) {
        for (int y = 0; y < surface.Height(); ++y)
            for (int x = 0; x < surface.Width(); ++x)
                if (surface.Pixel(x, y) == color)
                    return y;
        return -1;
    };
    // An even difference between the area's and the arrow's height shows any shift whole.
    constexpr COLORREF kArrow = RGB(200, 0, 0);
    CVzBitmap arrow;
    ASSERT_TRUE(arrow.CreateFilled(kArrow, SIZE{5, 4}));
    Surface bitmap(40, 20);
    VzRibbonPaintText::Paint(*theme, bitmap.Dc(), L"", RECT{0, 0, 40, 20}, DT_SINGLELINE, true, &arrow, 0);
    EXPECT_EQ(topOf(bitmap, kArrow), (20 - 4) / 2 + 1);

    const int nGlyph = CVzPaintManager::glyphArrowDownSmall.GetSize().cy;
    const int nHeight = 20 + (20 - nGlyph) % 2;
    const COLORREF text = theme->ColorByIndex(COLOR_BTNTEXT);
    const auto glyphTop = [&](LPCWSTR lpszText) {
        Surface surface(60, nHeight);
        surface.Dc().SetBkMode(TRANSPARENT);
        surface.Dc().SetTextColor(RGB(0, 0, 200));
        VzRibbonPaintText::Paint(*theme, surface.Dc(), lpszText, RECT{0, 0, 60, nHeight}, DT_SINGLELINE, true,
                                 nullptr, 0);
        return topOf(surface, text);
    };
    EXPECT_EQ(glyphTop(L""), glyphTop(L"i"));
}

TEST(RibbonButtonTextTest, ColourButtonsIconStandsInsideItsPadding)
{
    auto theme = theme_test::MakeInstalled<CVzPaintManager>();
    const COLORREF red = RGB(200, 0, 0);
    CVzCmdIcon icon;
    ASSERT_TRUE(icon.GetNormalImage().CreateFilled(red, SIZE{16, 16}));
    CVzBarColorButton button(nullptr, 100);
    const CRect padding = theme->GetRibbonButtonContentPadding(&button);
    ASSERT_GT(padding.left, 0);
    Surface surface(80, 24);
    CVzPaintManager::PAINTPUSHBUTTONDATA data(&button, true, RECT{0, 0, 80, 24}, L"Fill", &icon, false, false,
                                              false, false, true, false, false, false, 0, nullptr, false, 0,
                                              false);
    theme->PaintRibbonButton(surface.Dc(), data);
    int first = -1;
    for (int x = 0; x < 80 && first < 0; ++x)
        if (surface.Pixel(x, 12) == red)
            first = x;
    EXPECT_EQ(first, theme->ScaleForDpi(padding.left, 0));
}

} // namespace
