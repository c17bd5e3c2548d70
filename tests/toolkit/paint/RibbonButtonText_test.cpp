// A ribbon button's text with its drop-down arrow: without an arrow image, the glyph under a large
// button's text is drawn raised over a light copy one pixel below it.
#include "tests/toolkit/paint/PaintTestSurface.h"
#include "tests/toolkit/paint/ThemeTestSupport.h"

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

} // namespace
