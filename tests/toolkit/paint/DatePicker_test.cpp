// Date-picker parts: the sunken classic frame against the flat Office frame, the background with its
// calendar area, and parts outside the clip region left unpainted.
#include "tests/toolkit/paint/PaintTestSurface.h"
#include "tests/toolkit/paint/ThemeTestSupport.h"
#include "toolkit/paint/themes/VzPaintManagerOffice2003.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using PaintTest::Surface;

TEST(DatePickerTest, ClassicFourLineFrameAndOfficeOneLineFrame)
{
    auto xp = theme_test::MakeInstalled<CVzPaintManagerXP>();
    auto office = theme_test::MakeInstalled<CVzPaintManagerOffice2003>();
    const COLORREF white = RGB(255, 255, 255);
    // Two surfaces of the same size, so that both borders can be read at the same coordinates.
    Surface classic(30, 30), flat(30, 30);
    xp->PaintDatePickerBorder(classic.Dc(), RECT{0, 0, 30, 30}, nullptr);
    office->PaintDatePickerBorder(flat.Dc(), RECT{0, 0, 30, 30}, nullptr);
    // Left edge from the outside in: face, white, face, shadow; right edge: dark, shadow, face, white.
    const COLORREF left[] = {xp->ColorByIndex(COLOR_3DFACE), white, xp->ColorByIndex(COLOR_3DFACE),
                             xp->ColorByIndex(COLOR_3DSHADOW)};
    const COLORREF right[] = {xp->ColorByIndex(COLOR_3DDKSHADOW), xp->ColorByIndex(COLOR_3DSHADOW),
                              xp->ColorByIndex(COLOR_3DFACE), white};
    // Both edges are walked inwards together. For i = 1, column 1 must be white and column 28 the
    // shadow colour.
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(classic.Pixel(i, 15), left[i]) << i;
        EXPECT_EQ(classic.Pixel(29 - i, 15), right[i]) << i;
    }
    // Column 4 is the first one inside the four lines, and the border must leave it alone.
    EXPECT_EQ(classic.Pixel(4, 15), PaintTest::kBackground);
    // The skip stands after the classic checks, so those still run on a high contrast desktop;
    // only the flat frame's checks are left out.
    if (office->IsHighContrast())
        GTEST_SKIP() << "the desktop is in high contrast";
    EXPECT_EQ(flat.Pixel(0, 15), office->ColorByIndex(COLOR_3DSHADOW));
    EXPECT_EQ(flat.Pixel(29, 15), office->ColorByIndex(COLOR_3DSHADOW));
    EXPECT_EQ(flat.Pixel(1, 15), PaintTest::kBackground);
}

TEST(DatePickerTest, BackgroundKeepsTheCalendarInTheWindowColour)
{
    auto theme = theme_test::MakeInstalled<CVzPaintManagerOffice2003>();
    Surface surface(40, 40);
    theme->PaintDatePickerBackground(surface.Dc(), RECT{0, 0, 40, 40}, RECT{10, 10, 30, 30}, nullptr);
    // The calendar covers 10 to 30 in both directions, so (2, 2) samples the surrounding
    // background and (20, 20) the calendar itself.
    EXPECT_EQ(surface.Pixel(2, 2), theme->ColorByIndex(1000));
    EXPECT_EQ(surface.Pixel(20, 20), theme->ColorByIndex(COLOR_WINDOW));
}

TEST(DatePickerTest, PartsOutsideTheClipRegionAreNotPainted)
{
    auto theme = theme_test::MakeInstalled<CVzPaintManager>();
    Surface surface(60, 60);
    // Clipping leaves just the 10 by 10 corner open, while the parts below start at (20, 20), so
    // the two areas share no pixel.
    surface.Dc().IntersectClipRect(0, 0, 10, 10);
    const RECT outside = {20, 20, 60, 60};
    theme->PaintDatePickerBorder(surface.Dc(), outside, nullptr);
    theme->PaintDatePickerBackground(surface.Dc(), outside, outside, nullptr);
    theme->PaintDatePickerSeparator(surface.Dc(), outside, nullptr);
    theme->PaintDatePickerButton(surface.Dc(), outside, 1, L"Today", false, true, false, false, nullptr, nullptr);
    // The four parts are painted one after another on the same surface, so a single check covers
    // them all: one changed pixel from any of them makes the bounds non-empty.
    EXPECT_TRUE(surface.PaintedBounds().IsRectEmpty());
}

} // namespace
