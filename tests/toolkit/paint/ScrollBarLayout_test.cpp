// Scroll-bar layout from scroll information and bar metrics, hit testing, and painting a laid-out bar
// from the blue theme's scroll-bar skin.
#include "tests/toolkit/paint/PaintTestSurface.h"
#include "toolkit/paint/themes/office2007/VzPaintManagerOffice2007_R2.h"
#include "toolkit/paint/skins/VzPaintScrollBarData.h"

#include <gtest/gtest.h>

namespace {

using Bar = CVzPaintManager::PAINTSCROLLBARDATA;
using Skin = CVzPaintManager::SCROLLBARSKINDATA;

// Collects what Layout needs. The defaults describe an enabled bar with 17-pixel buttons and a
// thumb of at least 8 pixels, so a case names just what differs.
Bar::BarMetrics Metrics(RECT bar, int side, int minimum, int maximum, int page, int position, int extent = 17,
                        bool enabled = true, int minThumb = 8)
{
    Bar::BarMetrics metrics;
    metrics.rcBar = bar;
    metrics.nSide = side;
    metrics.bEnabled = enabled;
    metrics.info.fMask = SIF_ALL;
    metrics.info.nMin = minimum;
    metrics.info.nMax = maximum;
    metrics.info.nPage = UINT(page);
    // Position and track position are kept equal, so the expected numbers do not depend on which
    // of the two is used.
    metrics.info.nPos = metrics.info.nTrackPos = position;
    metrics.nButtonExtent = extent;
    metrics.nMinThumbLength = minThumb;
    return metrics;
}

// Start and end along the bar of a part; 0, 0 when empty.
std::pair<int, int> Extent(const RECT& rect, bool horizontal)
{
    // An empty part may lie anywhere, so it is reduced to one value that the table can state.
    if (IsRectEmpty(&rect))
        return {0, 0};
    return horizontal ? std::pair{int(rect.left), int(rect.right)}
                      : std::pair{int(rect.top), int(rect.bottom)};
}

// In the first case the 200-pixel bar loses two buttons of 17, which leaves a track from 17 to
// 183, 166 long. A page of 10 in a range of 100 gives 16.6, so the thumb is 17 long and runs from
// 17 to 34.
TEST(ScrollBarLayout, PartsAlongTheBar)
{
    const RECT wide = {0, 0, 200, 17}, tall = {0, 0, 17, 100};
    // Position 45 is half of the 90 steps left by a page of 10. The 17-pixel thumb has 166 - 17 =
    // 149 pixels to travel, half of which is about 74, so it starts at 17 + 74 = 91. The case with
    // range 50 to 150 and position 95 gives the same result, since positions count from the
    // minimum.
    const struct
    {
        const char* name;
        // A page as long as the range is measured against 101: 166 * 100 / 101 is about 164, so
        // the thumb ends at 181 and 2 pixels stay free. A page of 1 in 10000 would give a thumb of
        // no length, and the minimum of 8 makes it 17 to 25.
        Bar::BarMetrics metrics;
        // Pairs of start and end along the bar, the end not included; 0, 0 means an empty part. A
        // disabled bar keeps its buttons and track but loses thumb and page areas. A bar of 30
        // cannot hold two buttons of 17, so they share it as 15 and 15 and nothing is left between
        // them.
        std::pair<int, int> first, second, thumb, before, after, track;
    } cases[] = {
        {"proportional thumb at the start",
         Metrics(wide, Bar::kSideTop, 0, 100, 10, 0),
         {0, 17},
         {183, 200},
         {17, 34},
         {0, 0},
         {34, 183},
         {17, 183}},
        {"thumb moved by the track position",
         Metrics(wide, Bar::kSideBottom, 0, 100, 10, 45),
         {0, 17},
         {183, 200},
         {91, 108},
         {17, 91},
         {108, 183},
         {17, 183}},
        {"whole-page range widened by one",
         Metrics(wide, Bar::kSideTop, 0, 100, 100, 0),
         {0, 17},
         {183, 200},
         {17, 181},
         {0, 0},
         {181, 183},
         {17, 183}},
        {"minimum thumb length",
         Metrics(wide, Bar::kSideTop, 0, 10000, 1, 0),
         {0, 17},
         {183, 200},
         {17, 25},
         {0, 0},
         {25, 183},
         {17, 183}},
        {"page 0 without button extent",
         Metrics(wide, Bar::kSideTop, 0, 10, 0, 5, 0, true, 0),
         {0, 0},
         {0, 0},
         {88, 94},
         {0, 88},
         {94, 200},
         {0, 200}},
        {"disabled: no thumb",
         Metrics(wide, Bar::kSideTop, 0, 100, 10, 50, 17, false),
         {0, 17},
         {183, 200},
         {0, 0},
         {0, 0},
         {0, 0},
         {17, 183}},
        {"shorter than two buttons",
         Metrics({0, 0, 30, 17}, Bar::kSideTop, 0, 100, 10, 50),
         {0, 15},
         {15, 30},
         {0, 0},
         {0, 0},
         {0, 0},
         {0, 0}},
        {"vertical along y",
         Metrics(tall, Bar::kSideRight, 0, 100, 50, 0),
         {0, 17},
         {83, 100},
         {17, 50},
         {0, 0},
         {50, 83},
         {17, 83}},
        {"range offset by its minimum",
         Metrics(wide, Bar::kSideTop, 50, 150, 10, 95),
         {0, 17},
         {183, 200},
         {91, 108},
         {17, 91},
         {108, 183},
         {17, 183}},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        Bar bar;
        bar.Layout(row.metrics);
        const bool horizontal = bar.IsHorizontal();
        // Relies on the order of the side constants: top and bottom do not exceed kSideBottom, the
        // right side does.
        EXPECT_EQ(row.metrics.nSide <= Bar::kSideBottom, horizontal);
        EXPECT_EQ(row.first, Extent(bar.m_rcFirstButton, horizontal));
        EXPECT_EQ(row.second, Extent(bar.m_rcSecondButton, horizontal));
        EXPECT_EQ(row.thumb, Extent(bar.m_rcThumb, horizontal));
        EXPECT_EQ(row.before, Extent(bar.m_rcPageBefore, horizontal));
        EXPECT_EQ(row.after, Extent(bar.m_rcPageAfter, horizontal));
        EXPECT_EQ(row.track, Extent(bar.m_rcTrack, horizontal));
        // Every part spans the whole width of the bar.
        if (!IsRectEmpty(&bar.m_rcFirstButton)) {
            EXPECT_EQ(horizontal ? 0 : 0, horizontal ? bar.m_rcFirstButton.top : bar.m_rcFirstButton.left);
            // The bars in the table are all 17 across, whether they run along x or y.
            EXPECT_EQ(17, horizontal ? bar.m_rcFirstButton.bottom : bar.m_rcFirstButton.right);
        }
    }
}

// Side 7 is none of the known ones. Layout then leaves even the bar rectangle empty, so a point
// inside the rectangle that was passed in hits nothing.
TEST(ScrollBarLayout, UnknownSideLeavesEverythingEmpty)
{
    Bar bar;
    bar.Layout(Metrics({0, 0, 200, 17}, 7, 0, 100, 10, 0));
    EXPECT_TRUE(IsRectEmpty(&bar.m_rcBar));
    EXPECT_TRUE(IsRectEmpty(&bar.m_rcTrack));
    EXPECT_EQ(Bar::PartNone, bar.HitTest({5, 5}));
}

TEST(ScrollBarLayout, HitTestOrderAndTracking)
{
    Bar bar;
    bar.Layout(Metrics({0, 0, 200, 17}, Bar::kSideTop, 0, 100, 10, 45));
    // The points sit on the borders of the parts. Left and top belong to a part, right and bottom
    // do not: 90 is still the page area, 91 the thumb, 108 the area after it, and 200 is outside
    // the bar.
    const struct
    {
        POINT point;
        int part;
    } cases[] = {{{0, 0}, Bar::PartFirstButton}, {{199, 16}, Bar::PartSecondButton},
                 {{91, 8}, Bar::PartThumb},      {{90, 8}, Bar::PartPageBefore},
                 {{108, 8}, Bar::PartPageAfter}, {{200, 8}, Bar::PartNone},
                 {{50, 17}, Bar::PartNone}};
    for (const auto& row : cases)
        EXPECT_EQ(row.part, bar.HitTest(row.point)) << row.point.x << "," << row.point.y;

    // Where parts overlap the buttons win over the thumb, the thumb over the page areas.
    bar.m_rcThumb = {10, 0, 40, 17};
    // Overlaps made by hand, which Layout does not produce in the table above: x = 12 lies in
    // button and thumb, x = 35 in thumb and page area.
    bar.m_rcPageBefore = {30, 0, 60, 17};
    EXPECT_EQ(Bar::PartFirstButton, bar.HitTest({12, 5}));
    EXPECT_EQ(Bar::PartThumb, bar.HitTest({35, 5}));

    // Besides returning the part this stores it as the hot part, which GetTrackedPartRect below
    // depends on.
    EXPECT_EQ(Bar::PartSecondButton, bar.HitTestAndTrack({190, 5}));
    EXPECT_EQ(Bar::PartSecondButton, bar.m_nHotPart);
    const RECT tracked = bar.GetTrackedPartRect();
    EXPECT_TRUE(EqualRect(&tracked, &bar.m_rcSecondButton));
    const RECT none = bar.GetPartRect(Bar::PartNone);
    EXPECT_TRUE(IsRectEmpty(&none));
}

// One painted bar.
class BarSurface : public PaintTest::Surface
{
public:
    // The size of the horizontal bars painted below, so bar and surface coordinates are the same.
    BarSurface() : PaintTest::Surface(200, 17) {}
    HDC Hdc() { return Dc().m_hDC; }
};

// The margin keeps greys and near-greys out: RGB(160, 160, 160) is neither warm nor cool.
bool Warm(COLORREF color)
{
    return GetRValue(color) > GetBValue(color) + 40;
}

bool Cool(COLORREF color)
{
    return GetBValue(color) > GetRValue(color) + 20;
}

TEST(ScrollBarSkinnedPaint, PressedPageAndStates)
{
    CVzPaintManagerOffice2007_R2_LunaBlue theme;
    const Skin& skin = theme.m_arrScrollBarSkins[CVzPaintManagerOffice2007_Impl::ScrollBarHorizontal1];
    BarSurface surface;
    // The pressed state and hot part are given before Layout, which has to leave them as they are
    // for PaintSkinned to use.
    Bar bar(true, Bar::PartPageBefore);
    bar.Layout(Metrics({0, 0, 200, 17}, Bar::kSideTop, 0, 100, 10, 45));
    bar.PaintSkinned(surface.Hdc(), skin);
    // The pressed page before the thumb takes the pressed-page skin; the one after shows the track.
    EXPECT_TRUE(Warm(surface.Pixel(54, 8)));
    // Sampled inside the areas of the laid-out bar: 54 is the middle of 17 to 91, and 150 lies
    // between 108 and 183.
    EXPECT_TRUE(Cool(surface.Pixel(150, 8)));
    // Another part is hot: the buttons take their state-2 frame (the normal frame of the strip), the
    // thumb falls back to state 1: both cool. The button's nine-part corner sits inside the inset.
    EXPECT_TRUE(Cool(surface.Pixel(8, 8)));
    EXPECT_TRUE(Cool(surface.Pixel(92, 8)));
    const CVzBitmap& buttonFrame = skin.GetPart(Skin::StateOtherHot, Skin::PartFirstButton);
    // The frame's corner lands one pixel in from the bar's corner, which is the inset.
    EXPECT_EQ(buttonFrame.GetPixelColor(0, 0), surface.Pixel(1, 1));
    // From the first sample to this one the frame spans 20 by 14 pixels but the surface only 15 by
    // 14: the middle is squeezed across while the corners keep their pixels.
    EXPECT_EQ(buttonFrame.GetPixelColor(20, 14), surface.Pixel(16, 15));
}

TEST(ScrollBarSkinnedPaint, HotAndPressedThumbAndDisabledBar)
{
    CVzPaintManagerOffice2007_R2_LunaBlue theme;
    const Skin& skin = theme.m_arrScrollBarSkins[CVzPaintManagerOffice2007_Impl::ScrollBarHorizontal1];
    const struct
    {
        const char* name;
        bool pressed, enabled;
        int hot;
        // Whether the thumb is warm at x = 92, just inside its left edge at 91. Hot is enough for
        // that, pressed or not.
        bool thumbWarm;
    } cases[] = {{"hot thumb", false, true, Bar::PartThumb, true},
                 {"pressed thumb", true, true, Bar::PartThumb, true},
                 {"nothing hot", false, true, Bar::PartNone, false}};
    for (const auto& row : cases) {
        BarSurface surface;
        Bar bar(row.pressed, row.hot);
        bar.Layout(Metrics({0, 0, 200, 17}, Bar::kSideTop, 0, 100, 10, 45, 17, row.enabled));
        bar.PaintSkinned(surface.Hdc(), skin);
        EXPECT_EQ(row.thumbWarm, Warm(surface.Pixel(92, 8))) << row.name;
    }
    // Disabled: no thumb, the disabled arrow glyphs (grey) centred on the buttons over the track.
    BarSurface surface;
    Bar bar;
    bar.Layout(Metrics({0, 0, 200, 17}, Bar::kSideTop, 0, 100, 10, 45, 17, false));
    bar.PaintSkinned(surface.Hdc(), skin);
    // The column that held the thumb in the cases above now shows the cool track.
    EXPECT_TRUE(Cool(surface.Pixel(92, 8)));
    // Searches the 17 by 17 area of the first button for the exact glyph grey, so the test does
    // not depend on the shape of the arrow.
    int grey = 0;
    for (int x = 0; x < 17; ++x)
        for (int y = 0; y < 17; ++y)
            grey += surface.Pixel(x, y) == RGB(160, 160, 160);
    EXPECT_GT(grey, 0);
}

} // namespace
