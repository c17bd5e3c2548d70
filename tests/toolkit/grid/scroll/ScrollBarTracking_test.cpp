// A toolkit-drawn scroll bar pressed with posted mouse and timer messages: the steps of a held
// button or page area, a dragged thumb, and what the parent is told.
#include "toolkit/grid/scroll/VzScrollBar.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

using Bar = CVzPaintManager::PAINTSCROLLBARDATA;

// What the parent was told: (code, position) of each WM_VSCROLL or WM_HSCROLL.
std::vector<std::pair<int, int>> g_notifications;

LRESULT CALLBACK RecordingParentProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_VSCROLL || message == WM_HSCROLL)
        g_notifications.emplace_back(LOWORD(wParam), short(HIWORD(wParam)));
    return ::DefWindowProcW(hWnd, message, wParam, lParam);
}

// The primary button stays down until the test lets it go with a posted button-up message.
class HeldScrollBar : public CVzScrollBar
{
public:
    HeldScrollBar() { m_dwBarFlags |= kBarToolkitDraws; }
    UINT QueryMouseButtons() const override { return MK_LBUTTON; }
};

class ScrollBarTracking : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        const WNDCLASSW wc = {0,       RecordingParentProc, 0,       0,      ::GetModuleHandleW(nullptr),
                              nullptr, nullptr,             nullptr, nullptr, L"ScrollBarTrackingParent"};
        ::RegisterClassW(&wc);
        s_parent = ::CreateWindowExW(0, wc.lpszClassName, L"", WS_POPUP, 0, 0, 300, 300, nullptr, nullptr,
                                     wc.hInstance, nullptr);
    }
    static void TearDownTestSuite() { ::DestroyWindow(s_parent); }

    void SetUp() override
    {
        ASSERT_NE(s_parent, nullptr);
        ASSERT_TRUE(m_bar.Create(WS_CHILD | WS_VISIBLE | SBS_VERT, {0, 0, 17, 200}, CWnd::FromHandle(s_parent), 1));
        SCROLLINFO info = {sizeof(SCROLLINFO), SIF_ALL, 0, 100, 10, 0, 0};
        m_bar.SetScrollInfo(&info, FALSE);
        g_notifications.clear();
    }
    void TearDown() override
    {
        m_bar.DestroyWindow();
        Drain();
    }
    // Tracking leaves the message that ended it, and the first tick it queued, for the normal loop.
    static void Drain()
    {
        MSG msg;
        while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
            ;
    }

    // Queues the repeat ticks and the release, then presses at the point; returns when tracking ends.
    void Press(POINT point, int nTicks, std::vector<POINT> moves = {})
    {
        Drain();
        for (int i = 0; i < nTicks; ++i)
            m_bar.PostMessage(WM_TIMER, CVzScrollBar::kTimerRepeat);
        for (const POINT move : moves)
            m_bar.PostMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(move.x, move.y));
        m_bar.PostMessage(WM_LBUTTONUP, 0, MAKELPARAM(point.x, point.y));
        m_bar.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(point.x, point.y));
    }
    // Queues ticks and cursor moves in the given order ({-1, -1} stands for a tick), then presses at the point.
    void PressThrough(POINT point, const std::vector<POINT>& steps)
    {
        Drain();
        for (const POINT step : steps) {
            if (step.x < 0)
                m_bar.PostMessage(WM_TIMER, CVzScrollBar::kTimerRepeat);
            else
                m_bar.PostMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(step.x, step.y));
        }
        m_bar.PostMessage(WM_LBUTTONUP, 0, MAKELPARAM(point.x, point.y));
        m_bar.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(point.x, point.y));
    }
    int CountOf(int nCode) const
    {
        int n = 0;
        for (const auto& item : g_notifications)
            n += item.first == nCode;
        return n;
    }

    static HWND s_parent;
    HeldScrollBar m_bar;
};

HWND ScrollBarTracking::s_parent = nullptr;

TEST_F(ScrollBarTracking, HeldArrowStepsOncePerTickAndEndsTheScroll)
{
    const RECT second = m_bar.MakePaintData().m_rcSecondButton;
    Press({8, (second.top + second.bottom) / 2}, 3);
    EXPECT_EQ(3, CountOf(SB_LINEDOWN));
    EXPECT_EQ(0, CountOf(SB_THUMBPOSITION));
    ASSERT_FALSE(g_notifications.empty());
    EXPECT_EQ(SB_ENDSCROLL, g_notifications.back().first);
    EXPECT_EQ(3, m_bar.GetScrollPos());
    // Tracking is over: no press, no track position, no capture.
    EXPECT_EQ(0, m_bar.m_dwTrackState & CVzScrollBar::kTrackPressed);
    EXPECT_EQ(-1, m_bar.m_nTrackPos);
    EXPECT_NE(m_bar.m_hWnd, ::GetCapture());

    // The first arrow steps back, never below the minimum.
    g_notifications.clear();
    Press({8, 8}, 5);
    EXPECT_EQ(0, m_bar.GetScrollPos());
    EXPECT_EQ(3, CountOf(SB_LINEUP));
}

TEST_F(ScrollBarTracking, HeldArrowStepsAgainOnceTheCursorComesBack)
{
    const RECT second = m_bar.MakePaintData().m_rcSecondButton;
    const POINT on = {8, (second.top + second.bottom) / 2};
    const POINT off = {8, 60};
    const POINT tick = {-1, -1};
    // One step; away from the button the ticks make none; back on it the first tick sees the cursor
    // there and each later one steps again.
    PressThrough(on, {tick, off, tick, tick, on, tick, tick, tick});
    EXPECT_EQ(3, CountOf(SB_LINEDOWN));
    EXPECT_EQ(3, m_bar.GetScrollPos());
    EXPECT_EQ(0, m_bar.m_dwTrackState & CVzScrollBar::kTrackOutside);
}

TEST_F(ScrollBarTracking, PagingGoesOnWhenTheCursorMovesPastTheThumb)
{
    const POINT tick = {-1, -1};
    // Paging towards y 60 stops at the thumb; moved further down the track it pages on to the cursor there.
    std::vector<POINT> steps(8, tick);
    steps.push_back({8, 150});
    steps.insert(steps.end(), 20, tick);
    PressThrough({8, 60}, steps);
    const RECT thumb = m_bar.MakePaintData().m_rcThumb;
    EXPECT_LE(thumb.top, 150);
    EXPECT_GE(thumb.bottom, 150);
    EXPECT_EQ(CountOf(SB_PAGEDOWN) * 10, m_bar.GetScrollPos());
}

TEST_F(ScrollBarTracking, PagingStopsWhereTheThumbMeetsTheCursor)
{
    const int y = 120;
    ASSERT_EQ(Bar::PartPageAfter, m_bar.MakePaintData().HitTest({8, y}));
    Press({8, y}, 20);
    const int pages = CountOf(SB_PAGEDOWN);
    EXPECT_GT(pages, 0);
    EXPECT_LT(pages, 20);
    EXPECT_EQ(pages * 10, m_bar.GetScrollPos());
    const RECT thumb = m_bar.MakePaintData().m_rcThumb;
    EXPECT_LE(thumb.top, y);
    EXPECT_GE(thumb.bottom, y);
}

TEST_F(ScrollBarTracking, DraggedThumbFollowsTheCursorWithinTheRange)
{
    const Bar data = m_bar.MakePaintData();
    const POINT grip = {8, (data.m_rcThumb.top + data.m_rcThumb.bottom) / 2};
    const int free = (data.m_rcTrack.bottom - data.m_rcTrack.top) - (data.m_rcThumb.bottom - data.m_rcThumb.top);
    // The range of positions is 0 to 91 (100 - 10 + 1).
    const struct
    {
        int nDelta;
        int nExpected;
    } cases[] = {{50, MulDiv(91, 50, free)}, {1000, 91}, {-1000, 0}};
    for (const auto& c : cases) {
        m_bar.SetScrollPos(0, FALSE);
        g_notifications.clear();
        Press(grip, 0, {{grip.x, grip.y + c.nDelta}});
        EXPECT_EQ(c.nExpected, m_bar.GetScrollPos()) << c.nDelta;
        // Released far outside the bar the thumb stays where it was last dragged to.
        const std::vector<std::pair<int, int>> expected =
            c.nExpected == 0 ? std::vector<std::pair<int, int>>{{SB_THUMBPOSITION, 0}, {SB_ENDSCROLL, 0}}
                             : std::vector<std::pair<int, int>>{{SB_THUMBTRACK, c.nExpected},
                                                                {SB_THUMBPOSITION, c.nExpected},
                                                                {SB_ENDSCROLL, 0}};
        EXPECT_EQ(expected, g_notifications) << c.nDelta;
    }
}

TEST_F(ScrollBarTracking, PressOnADisabledBarTracksNothing)
{
    m_bar.EnableWindow(FALSE);
    Press({8, 120}, 2);
    EXPECT_TRUE(g_notifications.empty());
    EXPECT_EQ(0, m_bar.GetScrollPos());
    EXPECT_EQ(Bar::PartNone, m_bar.m_nTrackedPart);
}

TEST_F(ScrollBarTracking, HoverMarksThePartUnderTheCursor)
{
    const Bar data = m_bar.MakePaintData();
    const POINT thumb = {8, (data.m_rcThumb.top + data.m_rcThumb.bottom) / 2};
    m_bar.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(thumb.x, thumb.y));
    EXPECT_EQ(Bar::PartThumb, m_bar.m_nTrackedPart);
    EXPECT_EQ(m_bar.m_hWnd, ::GetCapture());
    // Leaving the bar ends the hover and gives the capture back.
    m_bar.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(100, 100));
    EXPECT_EQ(Bar::PartNone, m_bar.m_nTrackedPart);
    EXPECT_EQ(0, m_bar.m_dwTrackState & CVzScrollBar::kTrackHover);
    EXPECT_NE(m_bar.m_hWnd, ::GetCapture());
}

} // namespace
