// The toolkit scroll bar as the theme's layout reads it: side from the style or the owner, scroll
// information from the window, and the layout that results.
#include "toolkit/grid/scroll/VzScrollBar.h"

#include <gtest/gtest.h>

namespace {

using Bar = CVzPaintManager::PAINTSCROLLBARDATA;

// Each test gets a fresh popup parent that is never shown. The bars are its children, and each
// test destroys them before TearDown destroys the parent.
class ScrollBarTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_parent = ::CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 300, 300, nullptr, nullptr, nullptr,
                                     nullptr);
        ASSERT_NE(m_parent, nullptr);
    }
    void TearDown() override { ::DestroyWindow(m_parent); }
    // FromHandle may return a temporary wrapper that MFC discards at idle time, so it is fetched
    // for each use and not kept.
    CWnd* Parent() { return CWnd::FromHandle(m_parent); }

    HWND m_parent = nullptr;
};

TEST_F(ScrollBarTest, SideFromStyleOrOwner)
{
    CVzScrollBar horizontal, vertical;
    ASSERT_TRUE(horizontal.Create(WS_CHILD | SBS_HORZ, {0, 0, 200, 17}, Parent(), 1));
    ASSERT_TRUE(vertical.Create(WS_CHILD | SBS_VERT, {0, 0, 17, 200}, Parent(), 2));
    EXPECT_EQ(CVzScrollBar::kOrientationFromStyle, vertical.m_eOrientation) << "the style decides at first";
    // While the style decides, the two getters name opposite edges: top against bottom for
    // SBS_HORZ, left against right for SBS_VERT.
    EXPECT_EQ(Bar::kSideTop, horizontal.GetBarSide());
    EXPECT_EQ(Bar::kSideLeft, vertical.GetBarSide());
    EXPECT_EQ(Bar::kSideBottom, horizontal.GetOrientation());
    EXPECT_EQ(Bar::kSideRight, vertical.GetOrientation());
    // A vertical side on a bar created with SBS_HORZ shows that the owner's value overrides the
    // style.
    horizontal.m_eOrientation = Bar::kSideLeft;
    EXPECT_EQ(Bar::kSideLeft, horizontal.GetOrientation()) << "the owner's side, even 2";
    vertical.m_eOrientation = Bar::kSideRight;
    EXPECT_EQ(Bar::kSideRight, vertical.GetBarSide());
    CVzZoomScrollBar zoom;
    EXPECT_TRUE(zoom.IsKindOf(RUNTIME_CLASS(CVzScrollBar)));
    horizontal.DestroyWindow();
    vertical.DestroyWindow();
}

TEST_F(ScrollBarTest, LayoutFromTheWindowsScrollInformation)
{
    CVzScrollBar bar;
    ASSERT_TRUE(bar.Create(WS_CHILD | SBS_HORZ, {0, 0, 200, 17}, Parent(), 1));
    // Range 0 to 100 with page 10 and position 45; the highest reachable position is 100 - 10 + 1
    // = 91.
    SCROLLINFO info = {sizeof(SCROLLINFO), SIF_ALL, 0, 100, 10, 45, 0};
    bar.SetScrollInfo(&info, FALSE);
    Bar::BarMetrics metrics = bar.GetBarMetrics();
    EXPECT_EQ(200, metrics.rcBar.right);
    EXPECT_EQ(45, metrics.info.nPos);
    EXPECT_EQ(10u, metrics.info.nPage);
    // Fixed sizes keep the expected pixels independent of the metrics the bar reports.
    metrics.nButtonExtent = 17;
    metrics.nMinThumbLength = 8;
    Bar layout;
    layout.Layout(metrics);
    // The track is 200 - 2 * 17 = 166 long; a thumb of 17 leaves 149 free, and 149 * 45 / 91
    // rounds to 74, so the thumb starts at 17 + 74 = 91.
    EXPECT_EQ(91, layout.m_rcThumb.left);
    EXPECT_EQ(108, layout.m_rcThumb.right);

    // A disabled bar lays out with zeros: buttons and track, no thumb.
    bar.EnableWindow(FALSE);
    // The metrics are a copy, so they are read again after the bar is disabled.
    metrics = bar.GetBarMetrics();
    EXPECT_FALSE(metrics.bEnabled);
    // Reusing the layout object also checks that the earlier thumb rectangle is cleared.
    layout.Layout(metrics);
    EXPECT_TRUE(IsRectEmpty(&layout.m_rcThumb));
    EXPECT_FALSE(IsRectEmpty(&layout.m_rcTrack));
    bar.DestroyWindow();
}

} // namespace
