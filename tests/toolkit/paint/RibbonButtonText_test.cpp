// A ribbon button's content: without an arrow image, the glyph under a large button's text is drawn
// raised over a light copy one pixel below it; a colour button's icon stands inside its padding.
#include "tests/toolkit/paint/PaintTestSurface.h"
#include "tests/toolkit/paint/ThemeTestSupport.h"
#include "toolkit/bars/commandbars/buttons/VzBarColorButton.h"
#include "toolkit/core/commands/VzCmdIcon.h"
#include "toolkit/paint/VzPaintRecords.h"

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
