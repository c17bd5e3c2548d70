// The backdrop behind a tool-bar field: none in the classic looks, the field gradient in the Office look,
// with the menu bar's bottom row and the vertical bar's frame.
#include "tests/toolkit/paint/PaintTestSurface.h"
#include "tests/toolkit/paint/ThemeTestSupport.h"
#include "toolkit/bars/commandbars/VzBarButton.h"
#include "toolkit/bars/commandbars/VzMenuControlBar.h"
#include "toolkit/bars/commandbars/buttons/VzBarColorButton.h"
#include "toolkit/paint/themes/VzPaintManagerOffice2003.h"
#include "toolkit/bars/commandbars/VzToolControlBar.h"

#include <gtest/gtest.h>

namespace {

using PaintTest::kBackground;
using PaintTest::Surface;

TEST(BarFieldBackdropTest, ClassicLooksPaintNothing)
{
    auto xp = theme_test::MakeInstalled<CVzPaintManagerXP>();
    CVzToolControlBar bar;
    CVzBarButton button(&bar);
    button.SetRect(RECT{2, 2, 60, 24});
    Surface surface(64, 28);
    xp->PaintBarFieldBackdrop(surface.Dc(), &button);
    // The point lies inside the button's area, columns 2 to 59 and rows 2 to 23, so a backdrop
    // fill by the XP look would change it.
    EXPECT_EQ(surface.Pixel(30, 12), kBackground);
}

TEST(BarFieldBackdropTest, OfficeLookByBarKind)
{
    auto theme = theme_test::MakeInstalled<CVzPaintManagerOffice2003>();
    CVzToolControlBar horizontal, vertical;
    // No bar here gets a window. The orientation is just the CBRS_ORIENT_HORZ bit of m_dwStyle, so
    // setting or clearing it is enough to turn a bar.
    horizontal.m_dwStyle |= CBRS_ORIENT_HORZ;
    vertical.m_dwStyle &= ~CBRS_ORIENT_HORZ;
    CVzMenuControlBar menu;
    menu.m_dwStyle |= CBRS_ORIENT_HORZ;
    const COLORREF frame = theme->ColorByIndex(2008), fill = theme->ColorByIndex(2001);
    // The menu bar is also a CVzToolControlBar and also horizontal, so its filled bottom row can
    // only come from a check for the derived kind. The vertical bar's frame passes through both
    // sampled points, which is why its two colours are equal.
    const struct
    {
        const char* name;
        CVzToolControlBar* bar;
        COLORREF corner, bottomRow;
    } rows[] = {
        {"tool bar", &horizontal, kBackground, kBackground},
        {"menu bar", &menu, kBackground, fill},
        {"vertical bar", &vertical, frame, frame},
    };
    for (const auto& row : rows) {
        CVzBarButton button(row.bar);
        button.SetRect(RECT{0, 0, 60, 24});
        Surface surface(64, 28);
        theme->PaintBarFieldBackdrop(surface.Dc(), &button);
        EXPECT_EQ(surface.Pixel(0, 0), row.corner) << row.name;
        // A RECT leaves out its right and bottom edges: with a bottom of 24, row 23 is the
        // button's last, and with a right of 60, x = 62 lies outside it.
        EXPECT_EQ(surface.Pixel(30, 23), row.bottomRow) << row.name;
        EXPECT_NE(surface.Pixel(30, 10), kBackground) << row.name << ": the gradient";
        EXPECT_EQ(surface.Pixel(62, 12), kBackground) << row.name << ": nothing outside the button";
    }
}

TEST(BarFieldBackdropTest, VerticalFrameIsLeftToColourButtonsAndSeparatedDropDowns)
{
    auto theme = theme_test::MakeInstalled<CVzPaintManagerOffice2003>();
    CVzToolControlBar vertical;
    vertical.m_dwStyle &= ~CBRS_ORIENT_HORZ;
    CVzBarButton plain(&vertical), separated(&vertical);
    separated.SetSeparatedDropDown(true);
    CVzBarColorButton color(&vertical);
    // All three buttons sit on the same vertical bar, so a difference in the corner pixel comes
    // from the button's class or its drop-down setting, not from the bar.
    const struct
    {
        const char* name;
        CVzBarButton* button;
        bool framed;
    } rows[] = {{"plain", &plain, true}, {"separated drop-down", &separated, false}, {"colour", &color, false}};
    for (const auto& row : rows) {
        row.button->SetRect(RECT{0, 0, 24, 60});
        Surface surface(28, 64);
        theme->PaintBarFieldBackdrop(surface.Dc(), row.button);
        // Both sides are truth values. For an unframed button the corner may have any colour but
        // the frame's, since the gradient can reach it.
        EXPECT_EQ(surface.Pixel(0, 0) == theme->ColorByIndex(2008), row.framed) << row.name;
        EXPECT_NE(surface.Pixel(12, 10), kBackground) << row.name << ": the gradient";
    }
}

} // namespace
