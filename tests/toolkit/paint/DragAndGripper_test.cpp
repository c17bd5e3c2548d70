/*
 * Checks what the themes draw for dragging and resizing, and a few of the sizes they report. The
 * drawing tests paint one item into an off-screen surface, then read it back as a character
 * picture, as the bounds of what was painted, or as single pixels. Colours are looked up through
 * the theme under test rather than written out, so the expectations hold for whatever colours the
 * desktop uses. Two tests skip their remaining checks when the screen depth or the visual styles
 * do not allow the look they examine.
 */
#include "tests/toolkit/paint/PaintTestSurface.h"
#include "tests/toolkit/paint/ThemeTestSupport.h"
#include "toolkit/paint/themes/VzPaintManagerNativeXP.h"
#include "toolkit/paint/themes/VzPaintManagerStudio2008.h"
#include "toolkit/menus/model/VzPopupMenuWnd.h"

#include <gtest/gtest.h>

namespace {

using PaintTest::Surface;

// Pins the shape and the place of the marker relative to the item's rectangle. For items side by
// side it runs along the rectangle's left edge, x = 8: the stem takes x = 7 and 8, the caps x = 5
// to 10. It reaches one pixel beyond the item at each end, from y = 2 to y = 11 for an item that
// covers 3 to 10.
TEST(DragMarkerTest, InsertionMarkersWithTheirCaps)
{
    auto theme = theme_test::MakeInstalled<CVzPaintManager>();
    const std::map<COLORREF, char> legend = {{theme->ColorByIndex(COLOR_BTNTEXT), '#'}};
    Surface sideBySide(20, 16);
    theme->PaintDragInsertionMarker(sideBySide.Dc(), RECT{8, 3, 30, 11}, true, true);
    const std::vector<std::string> upright = {
        "..........", ".######...", "..####....", "..####....", "...##.....", "...##.....",
        "...##.....", "...##.....", "..####....", "..####....", ".######...", "..........",
    };
    // The picture starts at (4, 1), one pixel outside the marker, so its empty border shows that
    // nothing spills over on those sides.
    EXPECT_EQ(sideBySide.Picture(4, 1, 10, 12, legend), upright);

    // Stacked items: before the item and after it (a pixel shorter at the right).
    auto stacked = [&](bool before) {
        // Each call paints on a new surface; otherwise the second bounds would include the first
        // marker.
        Surface surface(30, 12);
        theme->PaintDragInsertionMarker(surface.Dc(), RECT{4, 2, 20, 8}, before, false);
        return surface.PaintedBounds();
    };
    // Six pixels of thickness, from three before the edge to two after it, give y = 5 to 10 at the
    // bottom edge 8. At the top edge 2 the same span would begin at -1, above the surface, so the
    // bounds begin at 0.
    EXPECT_EQ(stacked(true), CRect(3, 0, 21, 5));
    EXPECT_EQ(stacked(false), CRect(3, 5, 20, 11));
}

// The rings lie inside the rectangle: the outer one on its border pixels, x = 1 to 10 and y = 1 to
// 8, the inner one a pixel further in. The middle, x = 3 to 8 and y = 3 to 6, must stay unpainted.
TEST(DragMarkerTest, SourceFrameIsTwoNestedRings)
{
    auto theme = theme_test::MakeInstalled<CVzPaintManager>();
    Surface surface(12, 10);
    theme->PaintDragSourceFrame(surface.Dc(), RECT{1, 1, 11, 9});
    const auto picture = surface.Picture(0, 0, 12, 10, {{theme->ColorByIndex(COLOR_BTNTEXT), '#'}});
    const std::vector<std::string> expected = {
        "............", ".##########.", ".##########.", ".##......##.", ".##......##.",
        ".##......##.", ".##......##.", ".##########.", ".##########.", "............",
    };
    EXPECT_EQ(picture, expected);
}

TEST(GripperTest, BaseLinesAndOffice2003Dots)
{
    auto base = theme_test::MakeInstalled<CVzPaintManager>();
    Surface lines(20, 20);
    base->PaintResizingGripper(lines.Dc(), RECT{0, 0, 20, 20}, nullptr);
    // The longest line starts 12 pixels left of the right edge on the bottom row and ends 13 above the
    // bottom on the right edge (LineTo leaves out the end point itself).
    const CRect bounds = lines.PaintedBounds();
    EXPECT_EQ(bounds, CRect(8, 8, 20, 20)) << bounds.left << "," << bounds.top << "," << bounds.right << ","
                                           << bounds.bottom;
    // Two pixels of the bottom row tell the line colours apart: the window colour 12 in from the
    // right edge, the shadow colour 2 in. The third check finds the window colour again where the
    // longest line nears the right edge.
    EXPECT_EQ(lines.Pixel(20 - 12, 19), base->ColorByIndex(COLOR_WINDOW));
    EXPECT_EQ(lines.Pixel(20 - 2, 19), base->ColorByIndex(COLOR_3DSHADOW));
    EXPECT_EQ(lines.Pixel(19, 20 - 12), base->ColorByIndex(COLOR_WINDOW));

    // The base theme's checks come before the depth test, so they count even where the dots are
    // skipped.
    auto studio = theme_test::MakeInstalled<CVzPaintManagerStudio2008>();
    if (CVzPaintManager::stat_GetScreenBitsPerPixel() <= CVzPaintManager::kPaletteScreenMaxBits)
        GTEST_SKIP() << "dots need more than 8 bits per pixel";
    Surface dots(16, 16);
    studio->PaintResizingGripper(dots.Dc(), RECT{0, 0, 16, 16}, nullptr);
    const auto picture =
        dots.Picture(4, 4, 12, 12, {{studio->ColorByIndex(3003), 'o'}, {studio->ColorByIndex(3002), 's'}});
    // Six dots in a triangle, four pixels apart. Each is a 2 x 2 square of colour 3003 over a 2 x
    // 2 square of colour 3002 set one pixel right and down; the pixel they share shows 3003, so
    // the order of painting matters.
    const std::vector<std::string> expected = {
        "............", ".........oo.", ".........oos", "..........ss", "............", ".....oo..oo.",
        ".....oos.oos", "......ss..ss", "............", ".oo..oo..oo.", ".oos.oos.oos", "..ss..ss..ss",
    };
    EXPECT_EQ(picture, expected);
}

// Under visual styles a pop-up menu's gripper keeps the classic lines; other windows get the style's.
TEST(GripperTest, VisualStylesLeaveAMenusGripperClassic)
{
    auto native = theme_test::MakeInstalled<CVzPaintManagerNativeXP>();
    auto base = theme_test::MakeInstalled<CVzPaintManager>();
    if (!CVzPaintManager::AreControlsStyled())
        GTEST_SKIP() << "visual styles are off: every gripper is classic";
    // The menu is only constructed, never given a window here: the theme has to know it by the
    // object it is handed.
    CVzPopupMenuWnd menu;
    Surface classic(20, 20), inMenu(20, 20), styled(20, 20);
    base->PaintResizingGripper(classic.Dc(), RECT{0, 0, 20, 20}, nullptr);
    native->PaintResizingGripper(inMenu.Dc(), RECT{0, 0, 20, 20}, &menu);
    native->PaintResizingGripper(styled.Dc(), RECT{0, 0, 20, 20}, nullptr);
    const auto picture = [&](Surface& surface) {
        return surface.Picture(0, 0, 20, 20,
                               {{base->ColorByIndex(COLOR_WINDOW), 'w'}, {base->ColorByIndex(COLOR_3DSHADOW), 's'}});
    };
    // Theme and rectangle are the same in both native calls, so the differing results come from
    // the window argument alone.
    EXPECT_EQ(picture(inMenu), picture(classic));
    EXPECT_NE(picture(styled), picture(classic));
}

// A marked button is repainted with the room the drag marks take: a theme with wider marks widens it.
TEST(GripperTest, SelectionMarginsAreTheDragMarkerExtent)
{
    class WideMarks : public CVzPaintManagerXP
    {
    public:
        SIZE GetDragMarkerExtent(SIZE& size) const override
        {
            // Unequal values, so that a width and height exchanged on the way would be noticed.
            size = SIZE{9, 7};
            return size;
        }
    };
    const WideMarks theme;
    SIZE size = {};
    theme.GetCustomizeSelectionMargins(size);
    EXPECT_EQ(size.cx, 9);
    EXPECT_EQ(size.cy, 7);
}

TEST(GripperTest, MetricsOfTheThemes)
{
    auto base = theme_test::MakeInstalled<CVzPaintManager>();
    auto office = theme_test::MakeInstalled<CVzPaintManagerStudio2008>();
    auto native = theme_test::MakeInstalled<CVzPaintManagerNativeXP>();
    // Left unset on purpose: each getter fills the argument and also returns it, and the checks
    // read the returned value.
    POINT pt;
    SIZE size;
    EXPECT_EQ(base->GetToolBarButtonOffset(pt, true).y, 0);
    EXPECT_EQ(office->GetToolBarButtonOffset(pt, true).y, -1);
    EXPECT_EQ(office->GetToolBarButtonOffset(pt, false).y, 0);
    EXPECT_EQ(base->GetContentExpandButtonOutset(size).cx, 0);
    EXPECT_EQ(office->GetContentExpandButtonOutset(size).cx, 4);
    EXPECT_EQ(native->GetDragMarkerExtent(size).cx, 6);
    EXPECT_EQ(base->GetResizingGripperSize(size, nullptr).cy, 16);
    EXPECT_EQ(base->GetFixedExtent(), 8);
    // Set only after the checks above, which therefore run at the real resolution. The two
    // directions differ, so a vertical metric taken from the wrong one would not give these
    // numbers.
    const theme_test::DpiOverride dpi(96, 192);
    EXPECT_EQ(base->GetSmallVerticalMetric(), 12);
    EXPECT_EQ(base->GetMediumVerticalMetric(), 38);
    EXPECT_EQ(base->GetLargeVerticalMetric(), 48);
}

} // namespace
