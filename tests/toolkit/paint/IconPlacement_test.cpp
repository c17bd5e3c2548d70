/*
 * Paints icons, glyphs and borders into small surfaces and checks both the rectangles a theme
 * reports and the pixels it leaves. Most tests install one or more themes, fill an icon with a
 * single colour, paint it and compare the result with coordinates worked out by hand. Reported and
 * painted places are checked separately, since clipping, shadows and pushed offsets can make them
 * differ from each other or from the area asked for. Expected system and theme colours are read
 * from the theme under test, so they follow the current colour scheme.
 */
#include "tests/toolkit/paint/PaintTestSurface.h"
#include "tests/toolkit/paint/ThemeTestSupport.h"
#include "toolkit/core/commands/VzCmdIcon.h"
#include "toolkit/paint/themes/VzPaintManagerNativeXP.h"
#include "toolkit/paint/themes/VzPaintManagerOffice2003.h"
#include "toolkit/paint/themes/VzPaintManagerStudio2005.h"

#include <gtest/gtest.h>

namespace {

using PaintTest::kBackground;
using PaintTest::Surface;

// Painted pixels are told apart by comparing them with this colour and with kBackground.
constexpr COLORREF kIconColor = RGB(0, 128, 0);

// RECT has no comparison operator, and as "left,top,right,bottom" text a failed expectation shows
// all four edges at once.
std::string Text(const RECT& r)
{
    return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
           std::to_string(r.bottom);
}

// In the horizontal rows 0, 1 and 2 place the icon at the left, centre and right, and 4, 8 and 16
// at the top, middle and bottom. In the vertical rows the low values run along the height instead,
// and 4 puts the icon at the right edge. Margins shift a centred icon by their difference: for
// "left middle with margins" the top is (30 - 8) / 2 + 3 - 5 = 9, and the text starts at 2 + 10 +
// 4 = 16.
TEST(IconPlacementTest, LayoutByAlignmentMarginsAndOrientation)
{
    auto theme = theme_test::MakeInstalled<CVzPaintManager>();
    CVzCmdIcon icon;
    ASSERT_TRUE(icon.GetNormalImage().CreateFilled(kIconColor, SIZE{10, 8}));
    const RECT area = {0, 0, 60, 30};
    const RECT margins = {2, 3, 4, 5};
    const struct
    {
        const char* name;
        bool horz;
        int align;
        const RECT* margins;
        const char *icon, *text;
    } rows[] = {
        {"left middle", true, 8, nullptr, "0,11,10,19", "10,0,60,30"},
        {"left middle with margins", true, 8, &margins, "2,9,12,17", "16,0,60,30"},
        {"right top with margins", true, 2 | 4, &margins, "46,3,56,11", "0,0,44,30"},
        {"centre top leaves the rest below", true, 1 | 4, &margins, "23,3,33,11", "0,16,60,30"},
        {"centre bottom leaves the rest above", true, 1 | 16, nullptr, "25,22,35,30", "0,0,60,22"},
        {"centred both ways leaves no text", true, 1 | 8, nullptr, "25,11,35,19", "0,0,0,0"},
        {"vertical: start of the height", false, 0 | 4, nullptr, "50,0,60,8", "0,8,60,30"},
        {"vertical: end of the height", false, 2 | 8, nullptr, "25,22,35,30", "0,0,60,22"},
    };
    for (const auto& row : rows) {
        Surface surface(64, 32);
        RECT rcIcon, rcText;
        theme->PaintIcon(surface.Dc(), row.horz, &icon, area, false, true, false, row.align, false, &rcIcon,
                         &rcText, row.margins);
        EXPECT_EQ(Text(rcIcon), row.icon) << row.name;
        EXPECT_EQ(Text(rcText), row.text) << row.name;
        // The icon is one solid block, so the painted bounds must match the reported rectangle
        // exactly; a stray pixel elsewhere would widen them.
        EXPECT_EQ(surface.PaintedBounds(), CRect(rcIcon)) << row.name;
    }
    // An area too narrow for icon and margins centres the icon, whatever was asked.
    RECT rcIcon, rcText;
    Surface surface(64, 32);
    // Icon and side margins need 2 + 10 + 4 = 16 pixels and only 14 are there. The left edge is
    // the centred one, (14 - 10) / 2 + 2 - 4 = 0, and not the left margin of 2 that alignment 0
    // would give.
    theme->PaintIcon(surface.Dc(), true, &icon, RECT{0, 0, 14, 30}, false, true, false, 0 | 8, false, &rcIcon,
                     &rcText, &margins);
    EXPECT_EQ(Text(rcIcon), "0,9,10,17");
    EXPECT_EQ(Text(rcText), "0,0,0,0");
    // No icon: the whole area for the text, nothing painted.
    CVzCmdIcon empty;
    theme->PaintIcon(surface.Dc(), true, &empty, area, false, true, false, 8, false, &rcIcon, &rcText);
    EXPECT_EQ(Text(rcIcon), "0,0,0,0");
    EXPECT_EQ(Text(rcText), "0,0,60,30");
}

// The reported rectangle is where the whole icon would lie, while the painted one is cut to the
// area. In the last row the area is 4 high, so the top is 10 + (4 - 8) / 2 = 8: the icon is
// reported from 8 to 16 but painted only from 10 to 14.
TEST(IconPlacementTest, ATabItemsIconIsPlacedByItsAlignmentClippedToItsAreaAndPaintedWithItsAlpha)
{
    auto theme = theme_test::MakeInstalled<CVzPaintManager>();
    CVzCmdIcon icon;
    ASSERT_TRUE(icon.GetNormalImage().CreateFilled(kIconColor, SIZE{10, 8}));
    const struct
    {
        const char* name;
        bool horz;
        int align;
        RECT area;
        const char* icon;
        CRect painted;
    } rows[] = {
        {"start, centred across", true, 0 | 8, {4, 2, 60, 22}, "4,8,14,16", CRect(4, 8, 14, 16)},
        {"centred both ways", true, 1 | 8, {4, 2, 60, 22}, "27,8,37,16", CRect(27, 8, 37, 16)},
        {"vertical: start, centred across", false, 0 | 8, {2, 4, 22, 60}, "7,4,17,12", CRect(7, 4, 17, 12)},
        // Lower than the icon: placed centred across and cut at the area's edges.
        {"cut to a low area", true, 0 | 8, {4, 10, 60, 14}, "4,8,14,16", CRect(4, 10, 14, 14)},
    };
    for (const auto& row : rows) {
        Surface surface(64, 64);
        RECT rcIcon;
        theme->LayoutTabItem(surface.Dc(), row.horz, &icon, row.area, true, row.align, &rcIcon);
        EXPECT_EQ(Text(rcIcon), row.icon) << row.name;
        EXPECT_EQ(surface.PaintedBounds(), row.painted) << row.name;
    }
    // Half opaque: neither the icon's colour nor the background's.
    Surface blended(64, 64);
    // Pixel (4, 4) lies inside the 10 x 8 icon. The exact blend is left open; it only has to
    // differ from both colours. The null pointer shows that a caller may do without the icon's
    // rectangle.
    theme->LayoutTabItem(blended.Dc(), true, &icon, RECT{0, 0, 10, 8}, true, 0, nullptr, 128);
    EXPECT_NE(blended.Pixel(4, 4), kIconColor);
    EXPECT_NE(blended.Pixel(4, 4), kBackground);
    // A disabled icon paints its disabled image.
    Surface disabled(64, 64);
    theme->LayoutTabItem(disabled.Dc(), true, &icon, RECT{0, 0, 10, 8}, false, 0, nullptr);
    EXPECT_NE(disabled.Pixel(4, 4), kIconColor);
    // No icon: nothing painted, no place.
    CVzCmdIcon empty;
    // Preset to ones, so that the zeros expected below prove that the call wrote the rectangle.
    RECT rcIcon = {1, 1, 1, 1};
    Surface none(64, 64);
    theme->LayoutTabItem(none.Dc(), true, &empty, RECT{0, 0, 60, 20}, true, 8, &rcIcon);
    EXPECT_EQ(Text(rcIcon), "0,0,0,0");
    EXPECT_TRUE(none.PaintedBounds().IsRectEmpty());
}

// The area is exactly as large as the icon, so without the push the icon would lie at 0, 0 and its
// reported position is the offset itself. The offset is read from each theme, because themes may
// define different ones.
TEST(IconPlacementTest, PressedIconMovesByThePushedOffsetOfTheTheme)
{
    CVzCmdIcon icon;
    ASSERT_TRUE(icon.GetNormalImage().CreateFilled(kIconColor, SIZE{8, 8}));
    auto base = theme_test::MakeInstalled<CVzPaintManager>();
    auto office = theme_test::MakeInstalled<CVzPaintManagerOffice2003>();
    for (CVzPaintManager* theme : {static_cast<CVzPaintManager*>(base.get()), static_cast<CVzPaintManager*>(office.get())}) {
        RECT rcIcon;
        Surface surface(40, 40);
        theme->PaintIcon(surface.Dc(), true, &icon, RECT{0, 0, 8, 8}, true, true, false, 0, false, &rcIcon, nullptr);
        const CSize offset = theme->GetPushedContentOffset();
        EXPECT_EQ(Text(rcIcon), Text(RECT{offset.cx, offset.cy, offset.cx + 8, offset.cy + 8}));
    }
}

TEST(IconPlacementTest, XpRaisesAHoveredIconOverItsShadowAndOffice2003DrawsItFlat)
{
    CVzCmdIcon icon;
    ASSERT_TRUE(icon.GetNormalImage().CreateFilled(kIconColor, SIZE{6, 6}));
    auto xp = theme_test::MakeInstalled<CVzPaintManagerXP>();
    auto office = theme_test::MakeInstalled<CVzPaintManagerOffice2003>();
    const RECT area = {10, 10, 16, 16};

    Surface raised(30, 30);
    xp->PaintIcon(raised.Dc(), true, &icon, area, false, true, true, 0, false, nullptr, nullptr, nullptr,
                  RGB(90, 90, 90));
    // Shadow one pixel down and right of the icon's place, the icon two pixels up and left of the shadow.
    EXPECT_EQ(raised.PaintedBounds(), CRect(9, 9, 17, 17));
    // The icon's own place is 10 to 16. The shadow covers 11 to 17 and the raised icon 9 to 15, so
    // (16, 16) shows shadow alone and (9, 9) icon alone.
    EXPECT_NE(raised.Pixel(16, 16), kBackground);
    EXPECT_NE(raised.Pixel(16, 16), kIconColor);
    EXPECT_EQ(raised.Pixel(9, 9), kIconColor);

    Surface flat(30, 30);
    office->PaintIcon(flat.Dc(), true, &icon, area, false, true, true, 0, false, nullptr, nullptr);
    EXPECT_EQ(flat.PaintedBounds(), CRect(area));
}

TEST(IconPlacementTest, SystemCommandGlyphs)
{
    auto base = theme_test::MakeInstalled<CVzPaintManager>();
    auto xp = theme_test::MakeInstalled<CVzPaintManagerXP>();
    const RECT rect = {0, 0, 20, 20};

    Surface moved(24, 24);
    // SC_MOVE has no glyph here, so the surface must stay untouched.
    base->PaintSysCmdGlyph(moved.Dc(), SC_MOVE, rect, false, false, true);
    EXPECT_TRUE(moved.PaintedBounds().IsRectEmpty());

    // A disabled close glyph: embossed in two passes in the base theme, one pass in 1020 under XP.
    Surface embossed(24, 24);
    base->PaintSysCmdGlyph(embossed.Dc(), SC_CLOSE, rect, false, false, false);
    const CRect embossedBounds = embossed.PaintedBounds();
    // Gathers each distinct colour that is not background. Comparing the set shows that both
    // emboss colours are present and that no third one is.
    std::set<COLORREF> colours;
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 24; ++x)
            if (embossed.Pixel(x, y) != kBackground)
                colours.insert(embossed.Pixel(x, y));
    EXPECT_EQ(colours, (std::set<COLORREF>{base->ColorByIndex(1006), base->ColorByIndex(1009)}));

    Surface single(24, 24);
    xp->PaintSysCmdGlyph(single.Dc(), SC_CLOSE, rect, false, false, false);
    // The light pass lies one pixel down and right of the other.
    EXPECT_EQ(single.PaintedBounds().Width() + 1, embossedBounds.Width());
    EXPECT_EQ(single.PaintedBounds().Height() + 1, embossedBounds.Height());
    // Read at the top left corner of the painted bounds, which works because the close glyph
    // reaches into that corner.
    EXPECT_EQ(single.Pixel(single.PaintedBounds().left, single.PaintedBounds().top), xp->ColorByIndex(1020));
}

TEST(IconPlacementTest, PaneBorderAndFaceColoursPerTheme)
{
    auto base = theme_test::MakeInstalled<CVzPaintManager>();
    auto xp = theme_test::MakeInstalled<CVzPaintManagerXP>();
    auto studio = theme_test::MakeInstalled<CVzPaintManagerStudio2005>();
    Surface surface(10, 10);
    // The edges are read at half height, away from the corners where two sides meet.
    base->PaintPaneBorder(surface.Dc(), RECT{0, 0, 10, 10});
    EXPECT_EQ(surface.Pixel(0, 5), base->ColorByIndex(1033));
    EXPECT_EQ(surface.Pixel(9, 5), base->ColorByIndex(COLOR_3DHIGHLIGHT));
    // Painted over the base border on the same surface. The right edge is the one to look at: the
    // base theme has just left COLOR_3DHIGHLIGHT there, and XP must replace it with 1033.
    xp->PaintPaneBorder(surface.Dc(), RECT{0, 0, 10, 10});
    EXPECT_EQ(surface.Pixel(9, 5), xp->ColorByIndex(1033));

    COLORREF text, face, light, dark;
    base->GetFaceAndEdgeColors(&text, &face, &light, &dark);
    EXPECT_EQ(face, base->ColorByIndex(1000));
    EXPECT_EQ(dark, base->ColorByIndex(COLOR_3DDKSHADOW));
    studio->GetFaceAndEdgeColors(&text, &face, &light, &dark);
    EXPECT_EQ(text, studio->ColorByIndex(COLOR_BTNTEXT));
    EXPECT_EQ(face, studio->ColorByIndex(COLOR_3DHIGHLIGHT));
    EXPECT_EQ(light, studio->ColorByIndex(COLOR_3DSHADOW));
    EXPECT_EQ(dark, studio->ColorByIndex(COLOR_3DSHADOW));
    // Each of the four results may be left out; the call only has to return.
    studio->GetFaceAndEdgeColors(nullptr, nullptr, nullptr, nullptr);
}

} // namespace
