/*
 * Paints docking caption buttons with four managers and reads faces, frames and glyphs back from
 * the surface. Button builds a record with a null source, a test adjusts fields that the helper
 * does not take, and PaintDockingCaptionButton then draws it. The painter may rewrite the record,
 * as the first test shows with the kind, so the tests fill a new one for each paint. Checks at
 * fixed pixels cover face and frame, while glyphs are looked for by colour or pixel count.
 */
#include "tests/toolkit/paint/PaintTestSurface.h"
#include "tests/toolkit/paint/ThemeTestSupport.h"
#include "toolkit/bars/docking/VzBarNcAreaButton.h"
#include "toolkit/paint/themes/VzPaintManagerStudio2010.h"
#include "toolkit/paint/VzPaintRecords.h"

#include <gtest/gtest.h>

namespace {

using PaintTest::kBackground;
using PaintTest::Surface;
using Data = CVzPaintManager::PAINTDOCKINGCAPTIONBUTTONDATA;

Data Button(const RECT& rect, int kind, bool hover = false, bool pushed = false, bool inactive = false)
{
    return Data(nullptr, rect, kind, hover, pushed, true, inactive, false, false);
}

// Right and bottom are exclusive. A set shows that a colour occurs, not where or how often.
std::set<COLORREF> ColoursIn(const Surface& surface, const CRect& area)
{
    std::set<COLORREF> colours;
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x)
            colours.insert(surface.Pixel(x, y));
    return colours;
}

TEST(CaptionButtonTest, BaseCloseButtonBecomesTheMediumXOnARaisedFace)
{
    auto base = theme_test::MakeInstalled<CVzPaintManager>();
    Surface surface(30, 30);
    Data data = Button({8, 8, 22, 22}, 1);
    base->PaintDockingCaptionButton(surface.Dc(), data);
    EXPECT_EQ(data.m_nButtonKind, 21);
    // Grown a pixel on every side and one more at the left and top.
    EXPECT_EQ(surface.PaintedBounds(), CRect(6, 6, 23, 23));
    // The left edge is 8 - 1 - 1 = 6 and the right one 22 + 1 = 23, so columns 6 and 22 are the
    // frame's outermost: light on the left, dark on the right.
    EXPECT_EQ(surface.Pixel(6, 10), ::GetSysColor(COLOR_BTNHIGHLIGHT));
    EXPECT_EQ(surface.Pixel(22, 10), ::GetSysColor(COLOR_BTNSHADOW));
    EXPECT_TRUE(ColoursIn(surface, CRect(7, 7, 22, 22)).count(::GetSysColor(COLOR_BTNTEXT)));
}

TEST(CaptionButtonTest, OddWidthLosesItsLeftColumn)
{
    auto base = theme_test::MakeInstalled<CVzPaintManager>();
    Surface surface(30, 30);
    Data data = Button({8, 8, 23, 22}, 3);
    // Here the paint reaches out just at the left and top: the top is 8 - 1 = 7, while right 23
    // and bottom 22 are the rectangle's own.
    data.m_bNoGlyphWidening = 1;
    base->PaintDockingCaptionButton(surface.Dc(), data);
    // 15 wide: the left edge moves in to 9, then the frame stands one pixel out at 8.
    EXPECT_EQ(surface.PaintedBounds(), CRect(8, 7, 23, 22));
}

TEST(CaptionButtonTest, XpHoveredFaceAndCloseGlyphsByCaptionState)
{
    auto xp = theme_test::MakeInstalled<CVzPaintManagerXP>();
    Surface hovered(30, 30);
    Data hot = Button({8, 8, 22, 22}, 3, true);
    xp->PaintDockingCaptionButton(hovered.Dc(), hot);
    EXPECT_EQ(hovered.Pixel(10, 10), xp->ColorByIndex(1001));
    EXPECT_EQ(hovered.Pixel(7, 15), xp->ColorByIndex(2004)); // the frame one pixel outside
    // XP's frame stands one pixel out, at 7, where the classic button above reached 6.
    EXPECT_EQ(hovered.Pixel(6, 15), kBackground);

    const struct
    {
        bool inactive;
        COLORREF glyph;
    } rows[] = {{true, xp->ColorByIndex(COLOR_3DDKSHADOW)}, {false, xp->ColorByIndex(COLOR_HIGHLIGHTTEXT)}};
    for (const auto& row : rows) {
        Surface surface(30, 30);
        Data data = Button({8, 8, 22, 22}, 1, false, false, row.inactive);
        xp->PaintDockingCaptionButton(surface.Dc(), data);
        EXPECT_TRUE(ColoursIn(surface, CRect(0, 0, 30, 30)).count(row.glyph)) << row.inactive;
    }
    // Thin X (glyph 16) for the inactive caption, bold X for the active one: different pixel counts.
    auto count = [&](bool inactive) {
        Surface surface(30, 30);
        // A button that is neither hovered nor pushed gets no filled face from XP, so the count
        // reflects the X and is not swamped by a background.
        Data data = Button({8, 8, 22, 22}, 1, false, false, inactive);
        xp->PaintDockingCaptionButton(surface.Dc(), data);
        int n = 0;
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 30; ++x)
                n += surface.Pixel(x, y) != kBackground;
        return n;
    };
    EXPECT_LT(count(true), count(false));
}

TEST(CaptionButtonTest, Studio2005DrawsInactiveUnwidenedButtonsTheClassicWayExceptTheMenuButton)
{
    auto studio = theme_test::MakeInstalled<CVzPaintManagerStudio2005>();
    if (studio->IsHighContrast())
        GTEST_SKIP() << "the desktop is in high contrast";
    // The two records are equal but for the source, so the different result must come from the
    // type of m_pSource.
    CVzBarNcAreaButton plain;
    CVzBarNcAreaButtonMenu menu;
    for (CObject* pSource : {static_cast<CObject*>(&plain), static_cast<CObject*>(&menu)}) {
        Surface surface(30, 30);
        Data data = Button({8, 8, 22, 22}, 3, false, false, true);
        data.m_bNoGlyphWidening = 1;
        data.m_pSource = pSource;
        studio->PaintDockingCaptionButton(surface.Dc(), data);
        const bool classic = pSource == &plain;
        // The classic face is filled; the XP face of a cold button is not.
        EXPECT_EQ(surface.Pixel(10, 10) == ::GetSysColor(COLOR_BTNFACE), classic);
    }
}

TEST(CaptionButtonTest, Studio2010TakesItsPaletteByState)
{
    auto studio = theme_test::MakeInstalled<CVzPaintManagerStudio2010>();
    if (studio->IsHighContrast())
        GTEST_SKIP() << "the desktop is in high contrast";
    Surface surface(30, 30);
    Data data = Button({8, 8, 22, 22}, 3, true, false);
    studio->PaintDockingCaptionButton(surface.Dc(), data);
    EXPECT_EQ(surface.Pixel(10, 10), studio->m_clrCaptionButtonFaceHover);
    // The frame's column is 6, two pixels outside the button's left of 8.
    EXPECT_EQ(surface.Pixel(6, 10), studio->m_clrCaptionButtonFrame);
    EXPECT_TRUE(ColoursIn(surface, CRect(0, 0, 30, 30)).count(studio->m_clrCaptionButtonGlyph[3]));
}

TEST(CaptionButtonTest, EmptyRectanglePaintsNothing)
{
    auto xp = theme_test::MakeInstalled<CVzPaintManagerXP>();
    auto base = theme_test::MakeInstalled<CVzPaintManager>();
    // The cast gives both entries the same pointer type, which the braced list in the loop needs.
    for (CVzPaintManager* theme : {static_cast<CVzPaintManager*>(xp.get()), base.get()}) {
        Surface surface(30, 30);
        // No width, since left equals right. Hover and pushed ask for a face, so a painter that
        // grew the rectangle before testing it would draw: 8 - 1 to 8 + 1 is no longer empty.
        Data data = Button({8, 8, 8, 22}, 1, true, true);
        theme->PaintDockingCaptionButton(surface.Dc(), data);
        EXPECT_TRUE(surface.PaintedBounds().IsRectEmpty());
    }
}

} // namespace
