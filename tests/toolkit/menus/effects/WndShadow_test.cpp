#include "tests/toolkit/menus/effects/ShadowPicture.h"
#include "toolkit/paint/VzPaintManager.h"
#include "toolkit/menus/shadows/VzWndShadow.h"

#include <gtest/gtest.h>

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255), kWindowFace = RGB(40, 90, 160);
// A window of 100 x 50 at (10, 10) on a white screen.
constexpr RECT kWindow = {10, 10, 110, 60};
constexpr RECT kNone = {};

// A theme whose shadow colour is pure red.
class CRedShadowTheme : public CVzPaintManager
{
public:
    COLORREF GetAccentShadowColor() const override { return RGB(255, 0, 0); }
};

class WndShadowTest : public ::testing::Test
{
protected:
    WndShadowTest() : surface(140, 90)
    {
        surface.Dc().FillSolidRect(0, 0, 140, 90, kWhite);
        surface.Dc().FillSolidRect(&kWindow, kWindowFace);
    }
    bool PaintPlain(int nSize, bool bCache = true)
    {
        return shadow.Paint(&theme, surface.Dc(), kWindow, kNone, kNone, nSize, 75, 100, bCache, false);
    }
    BYTE Grey(int x, int y) const { return GetGValue(surface.Pixel(x, y)); }

    PaintTest::Surface surface;
    CVzPaintManager theme;
    CVzWndShadow shadow;
};

TEST_F(WndShadowTest, BandsDarkenTowardTheWindowAndCornersFadeByDistance)
{
    ASSERT_TRUE(PaintPlain(4));
    // Band b has 75 + b * 25 / 4 per cent: 75, 81, 87, 93.
    const BYTE expected[4] = {255 * 75 / 100, 255 * 81 / 100, 255 * 87 / 100, 255 * 93 / 100};
    for (int b = 0; b < 4; ++b) {
        EXPECT_EQ(Grey(60, 60 + b), expected[b]) << "bottom band " << b;
        EXPECT_EQ(Grey(110 + b, 35), expected[b]) << "right band " << b;
    }
    EXPECT_EQ(Grey(60, 64), 255) << "past the shadow";
    EXPECT_EQ(surface.Pixel(60, 59), kWindowFace) << "the window itself";
    // Bottom-right corner: distance 2 at (2, 0) and sqrt(8) -> 2 at (2, 2); (3, 3) lies outside the circle.
    EXPECT_EQ(Grey(112, 60), expected[2]);
    EXPECT_EQ(Grey(112, 62), expected[2]);
    EXPECT_EQ(Grey(113, 63), 255);
    // The bands start 2s + 1 from the window's start, the round ends before them.
    EXPECT_EQ(Grey(10 + 9, 60), expected[0]);
    EXPECT_EQ(Grey(10 + 8, 60), expected[0]) << "bottom-left end at its inner row";
    EXPECT_EQ(Grey(10 + 4, 60), 255) << "left of the bottom-left end";
    EXPECT_EQ(Grey(110, 10 + 4), 255) << "above the top-right end";
    ShadowTest::WritePicture(surface, "painted-shadow");
}

TEST_F(WndShadowTest, SizeZeroDrawsNothingAndSucceeds)
{
    EXPECT_TRUE(PaintPlain(0));
    EXPECT_EQ(Grey(60, 60), 255);
    EXPECT_FALSE(shadow.IsBackgroundCaptured());
}

TEST_F(WndShadowTest, RepaintsNeverDarkenTwice)
{
    ASSERT_TRUE(PaintPlain(4));
    const BYTE first = Grey(60, 60);
    ASSERT_TRUE(shadow.IsShadowCached());
    // The cached strips are copied back over whatever the area shows now.
    surface.Dc().FillSolidRect(50, 60, 20, 4, RGB(0, 0, 0));
    ASSERT_TRUE(PaintPlain(4));
    EXPECT_EQ(Grey(60, 60), first);
    // Computed again after dropping the cache: over the background saved before the first shadow.
    shadow.DropCachedShadow();
    EXPECT_FALSE(shadow.IsShadowCached());
    EXPECT_TRUE(shadow.IsBackgroundCaptured());
    ASSERT_TRUE(shadow.PaintWithCache(&theme, surface.Dc()));
    EXPECT_EQ(Grey(60, 60), first);
    // Without caching the saved background still keeps a second paint from darkening the first.
    surface.Dc().FillSolidRect(0, 0, 140, 90, kWhite);
    CVzWndShadow uncached;
    ASSERT_TRUE(uncached.Paint(&theme, surface.Dc(), kWindow, kNone, kNone, 4, 75, 100, false, false));
    EXPECT_FALSE(uncached.IsShadowCached());
    ASSERT_TRUE(uncached.PaintWithCache(&theme, surface.Dc()));
    EXPECT_EQ(Grey(60, 60), first);
}

TEST_F(WndShadowTest, TintKeepsChannelsTheShadowColourHolds)
{
    CRedShadowTheme red;
    ASSERT_TRUE(shadow.Paint(&red, surface.Dc(), kWindow, kNone, kNone, 4, 75, 100, true, true));
    // Red: min(100, 75 + 25 * 255 / 255) = 100 per cent; green and blue: 75 per cent.
    EXPECT_EQ(surface.Pixel(60, 60), RGB(255, 191, 191));
    // The tint flag without a theme colour darkens plainly.
    CVzWndShadow plain;
    surface.Dc().FillSolidRect(0, 0, 140, 90, kWhite);
    ASSERT_TRUE(plain.Paint(&theme, surface.Dc(), kWindow, kNone, kNone, 4, 75, 100, true, true));
    EXPECT_EQ(surface.Pixel(60, 60), RGB(191, 191, 191));
}

TEST_F(WndShadowTest, PaletteScreensGetTheDitherAtMostFourPixelsWide)
{
    shadow.m_rcWnd = kWindow;
    shadow.m_nSize = 6;
    ASSERT_TRUE(shadow.PaintLowColor(&theme, surface.Dc()));
    // Row pattern 0x55, 0xFF, 0xAA, 0xFF: every other pixel blackened on even rows, none on odd rows.
    int black = 0;
    for (int y = 60; y < 64; ++y)
        for (int x = 20; x < 28; ++x)
            black += surface.Pixel(x, y) == RGB(0, 0, 0);
    EXPECT_EQ(black, 8);
    for (int x = 0; x < 140; ++x)
        EXPECT_EQ(surface.Pixel(x, 64), kWhite) << "fifth row, column " << x;
    for (int y = 0; y < 90; ++y)
        EXPECT_EQ(surface.Pixel(114, y), kWhite) << "fifth column, row " << y;
    EXPECT_EQ(surface.Pixel(30, 30), kWindowFace);
}

// A pop-up combined with its button leaves out what would fall on the button.
TEST_F(WndShadowTest, CombinedPopupsLeaveOutTheButtonSide)
{
    const struct
    {
        const char* name;
        RECT render, exclude;
        POINT inner, unchanged;
    } rows[] = {
        // Button above the menu and wider: band b of the right side starts at row b + 1, no top-right end.
        {"button above, wider", {10, 10, 110, 60}, {10, -10, 130, 10}, {110, 11}, {113, 13}},
        // Button beside with the same bottom, reaching further left: the bottom band starts at column
        // s + 1 at full strength instead of the fading end.
        {"same bottom", {10, 10, 110, 60}, {0, 30, 50, 60}, {15, 60}, {14, 60}},
    };
    for (const auto& row : rows) {
        surface.Dc().FillSolidRect(0, 0, 140, 90, kWhite);
        CVzWndShadow combined;
        ASSERT_TRUE(
            combined.Paint(&theme, surface.Dc(), kWindow, row.render, row.exclude, 4, 75, 100, true, false))
            << row.name;
        EXPECT_EQ(Grey(row.inner.x, row.inner.y), 255 * 75 / 100) << row.name;
        EXPECT_EQ(Grey(row.unchanged.x, row.unchanged.y), 255) << row.name;
    }
}

} // namespace
