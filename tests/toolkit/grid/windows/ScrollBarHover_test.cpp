// The toolkit scroll bar under the real pointer, in a look that fades its bars: the hovered part fades
// in and out step by step with the animation's ticks (held back from the system and sent by the test),
// a position change drops the fade, and a bar in hook-spy mode follows the pointer and takes a press while
// another window holds the mouse capture, which it leaves where it is.
#include <gtest/gtest.h>

#include "tests/TestPaths.h"
#include "tests/support/HeldTimers.h"
#include "tests/support/PngWriter.h"
#include "tests/support/WindowTestHarness.h"
#include "tests/toolkit/grid/windows/GridFixture.h"
#include "toolkit/grid/scroll/VzScrollBar.h"
#include "toolkit/paint/VzPaintManagerAutoPtr.h"
#include "toolkit/paint/themes/office2007/VzPaintManagerOffice2007_R2.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

namespace {

using Bar = CVzPaintManager::PAINTSCROLLBARDATA;

constexpr DWORD kWaitLimitMs = 5000;

// Handles messages until the condition holds; false when it did not within the limit.
bool WaitFor(const std::function<bool()>& condition)
{
    const DWORD dwStart = ::GetTickCount();
    for (;;) {
        WindowTest::PumpUntilIdle();
        if (condition())
            return true;
        if (::GetTickCount() - dwStart >= kWaitLimitMs)
            return false;
        ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
    }
}

// Each channel of the colour lies between those of the two ends, and it is not the end it fades to.
bool IsBlendBetween(COLORREF colour, COLORREF from, COLORREF to)
{
    const auto within = [](int value, int a, int b) {
        return value >= std::min(a, b) && value <= std::max(a, b);
    };
    return colour != to && within(GetRValue(colour), GetRValue(from), GetRValue(to)) &&
           within(GetGValue(colour), GetGValue(from), GetGValue(to)) &&
           within(GetBValue(colour), GetBValue(from), GetBValue(to));
}

// The mouse buttons read as the primary one held until a button message ends the press.
class CHeldScrollBar : public CVzScrollBar
{
public:
    UINT QueryMouseButtons() const override { return MK_LBUTTON; }
};

class ScrollBarHoverTest : public testing::Test
{
protected:
    static constexpr int kClientWidth = 300, kClientHeight = 240;
    static constexpr RECT kBarRect = {240, 10, 257, 230};

    void SetUp() override
    {
        // A look that fades its scroll bars' state changes.
        ASSERT_TRUE(g_PaintManagerHolder.SetGlobalTheme(new CVzPaintManagerOffice2007_R2_LunaBlue));
        m_hParent = GridTestParentWindow(kClientWidth, kClientHeight);
        ASSERT_NE(m_hParent, nullptr);
    }
    void TearDown() override
    {
        if (m_bar.m_hWnd)
            m_bar.DestroyWindow();
        if (m_hCaptureHolder) {
            if (::GetCapture() == m_hCaptureHolder)
                ::ReleaseCapture();
            ::DestroyWindow(m_hCaptureHolder);
        }
        RestPointer();
        WindowTest::PumpUntilIdle();
        g_PaintManagerHolder.SetGlobalTheme(new CVzPaintManager);
    }

    // A toolkit-drawn vertical bar over 0 .. 100 with a page of 10, its parent in the foreground.
    void MakeBar(BYTE nOptions = 0)
    {
        m_bar.m_dwBarFlags |= CVzScrollBar::kBarToolkitDraws;
        m_bar.m_dwBarOptions |= nOptions;
        ASSERT_TRUE(m_bar.Create(WS_CHILD | WS_VISIBLE | SBS_VERT, kBarRect, CWnd::FromHandle(m_hParent), 1));
        SCROLLINFO info = {sizeof(SCROLLINFO), SIF_ALL, 0, 100, 10, 0, 0};
        m_bar.SetScrollInfo(&info, TRUE);
        ASSERT_TRUE(WindowTest::Activate(m_hParent))
            << "the bar's parent did not become the foreground window";
        RestPointer();
        ASSERT_TRUE(WaitFor([&] { return !(m_bar.m_dwTrackState & CVzScrollBar::kTrackHover); }))
            << "the pointer resting beside the bar still hovers it";
    }
    // The pointer rests on the parent, away from the bar.
    void RestPointer()
    {
        POINT pt = {20, kClientHeight - 20};
        ::ClientToScreen(m_hParent, &pt);
        WindowTest::SendMouse(pt);
    }
    POINT OnScreen(POINT ptClient) const
    {
        m_bar.ClientToScreen(&ptClient);
        return ptClient;
    }
    POINT ThumbCentre() const
    {
        const RECT rc = m_bar.MakePaintData().m_rcThumb;
        return {(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
    }
    // The themed bar as it is now, without a fade.
    WindowTest::CCapture Look()
    {
        CRect rc;
        m_bar.GetClientRect(rc);
        CClientDC screen(&m_bar);
        CDC dc;
        dc.CreateCompatibleDC(&screen);
        CBitmap bitmap;
        bitmap.CreateCompatibleBitmap(&screen, rc.Width(), rc.Height());
        CBitmap* pOld = dc.SelectObject(&bitmap);
        m_bar.PaintThemed(dc);
        WindowTest::CCapture look;
        look.nWidth = rc.Width();
        look.nHeight = rc.Height();
        for (int y = 0; y < look.nHeight; ++y)
            for (int x = 0; x < look.nWidth; ++x) {
                const COLORREF colour = dc.GetPixel(x, y);
                look.pixels.push_back(RGB(GetBValue(colour), GetGValue(colour), GetRValue(colour)));
            }
        dc.SelectObject(pOld);
        return look;
    }
    // The point of the rectangle where the two looks differ most; (-1, -1) where they do not differ.
    static POINT MostChanged(const WindowTest::CCapture& a, const WindowTest::CCapture& b, const RECT& rc)
    {
        POINT best = {-1, -1};
        int nBest = 0;
        for (int y = rc.top; y < rc.bottom; ++y)
            for (int x = rc.left; x < rc.right; ++x) {
                const COLORREF ca = a.Pixel(x, y), cb = b.Pixel(x, y);
                const int nDistance = std::abs(GetRValue(ca) - GetRValue(cb)) +
                                      std::abs(GetGValue(ca) - GetGValue(cb)) +
                                      std::abs(GetBValue(ca) - GetBValue(cb));
                if (nDistance > nBest) {
                    nBest = nDistance;
                    best = {x, y};
                }
            }
        return best;
    }
    // What the screen shows of the bar at the point.
    COLORREF ShownAt(POINT point)
    {
        WindowTest::PumpUntilIdle();
        m_bar.UpdateWindow();
        WindowTest::CCapture capture;
        RECT rc;
        m_bar.GetWindowRect(&rc);
        if (!WindowTest::CaptureScreenRect(rc, capture))
            return CLR_INVALID;
        return capture.Pixel(point.x, point.y);
    }
    void WriteBarPicture(const std::string& name)
    {
        WindowTest::CCapture capture;
        RECT rc;
        m_bar.GetWindowRect(&rc);
        ASSERT_TRUE(WindowTest::CaptureScreenRect(rc, capture));
        const std::filesystem::path path =
            zem8test::BinaryPath("tests/toolkit/grid/windows/" + name + ".png");
        std::filesystem::create_directories(path.parent_path());
        EXPECT_TRUE(WindowTest::WritePng(capture, path.wstring())) << name;
    }
    // Sends the fade's ticks until its timer is gone; answers how many it took (-1: it never ended).
    int TickUntilTheFadeEnds(UINT nTimerId)
    {
        for (int nTicks = 1; nTicks <= 100; ++nTicks) {
            m_bar.SendMessage(WM_TIMER, nTimerId);
            UINT nRunning = 0;
            if (!m_bar.LookupAnimationTimer(&m_bar, nRunning))
                return nTicks;
        }
        return -1;
    }

    HWND m_hParent = nullptr;
    HWND m_hCaptureHolder = nullptr;
    CHeldScrollBar m_bar;
};

TEST_F(ScrollBarHoverTest, TheHoveredThumbFadesInAndOutWithTheTicks)
{
    MakeBar();
    WindowTest::CHeldTimers held(m_bar.m_hWnd);
    ASSERT_TRUE(held.IsHeld());
    const WindowTest::CCapture normalLook = Look();

    WindowTest::SendMouse(OnScreen(ThumbCentre()));
    ASSERT_TRUE(WaitFor([&] { return m_bar.m_nTrackedPart == Bar::PartThumb; }))
        << "the thumb was not hovered";
    EXPECT_EQ(m_bar.m_hWnd, ::GetCapture()) << "the hovered bar holds the capture to see the pointer leave";
    const WindowTest::CCapture hotLook = Look();
    const POINT thumb = MostChanged(normalLook, hotLook, m_bar.MakePaintData().m_rcThumb);
    ASSERT_GE(thumb.x, 0) << "the theme draws a hovered thumb as a plain one: nothing to fade";
    const COLORREF normal = normalLook.Pixel(thumb.x, thumb.y), hot = hotLook.Pixel(thumb.x, thumb.y);
    UINT nTimerId = 0;
    ASSERT_TRUE(m_bar.LookupAnimationTimer(&m_bar, nTimerId)) << "no fade started";
    EXPECT_EQ(CVzScrollBar::kAnimToHover, m_bar.GetAnimationType());
    const int nSteps = m_bar.GetAnimationStepCount(CVzScrollBar::kAnimToHover);
    ASSERT_GE(nSteps, 2);

    // Half-way the screen shows a blend of the two looks; the hovered look once the ticks ran out.
    for (int i = 0; i < nSteps / 2; ++i)
        m_bar.SendMessage(WM_TIMER, nTimerId);
    const COLORREF halfway = ShownAt(thumb);
    EXPECT_TRUE(IsBlendBetween(halfway, normal, hot))
        << std::hex << halfway << " is no blend of " << normal << " and " << hot;
    WriteBarPicture("ScrollBarHoverFading");
    EXPECT_EQ(nSteps - nSteps / 2, TickUntilTheFadeEnds(nTimerId));
    EXPECT_EQ(hot, ShownAt(thumb));
    WriteBarPicture("ScrollBarHovered");

    // Leaving the bar fades the thumb back and gives the capture back.
    RestPointer();
    ASSERT_TRUE(WaitFor([&] { return !(m_bar.m_dwTrackState & CVzScrollBar::kTrackHover); }))
        << "leaving the bar did not end the hover";
    EXPECT_EQ(Bar::PartNone, m_bar.m_nTrackedPart);
    EXPECT_NE(m_bar.m_hWnd, ::GetCapture());
    ASSERT_TRUE(m_bar.LookupAnimationTimer(&m_bar, nTimerId)) << "no fade out started";
    EXPECT_EQ(CVzScrollBar::kAnimToNormal, m_bar.GetAnimationType());
    const COLORREF leaving = ShownAt(thumb);
    EXPECT_TRUE(IsBlendBetween(leaving, hot, normal))
        << std::hex << leaving << " is no blend of " << hot << " and " << normal;
    EXPECT_GT(TickUntilTheFadeEnds(nTimerId), 0);
    EXPECT_EQ(normal, ShownAt(thumb));
}

TEST_F(ScrollBarHoverTest, APositionChangeDropsTheFade)
{
    MakeBar();
    WindowTest::CHeldTimers held(m_bar.m_hWnd);
    ASSERT_TRUE(held.IsHeld());
    WindowTest::SendMouse(OnScreen(ThumbCentre()));
    ASSERT_TRUE(WaitFor([&] { return m_bar.m_nTrackedPart == Bar::PartThumb; }))
        << "the thumb was not hovered";
    UINT nTimerId = 0;
    ASSERT_TRUE(m_bar.LookupAnimationTimer(&m_bar, nTimerId)) << "no fade started";

    m_bar.SetScrollPosition(60, false, true, false);
    EXPECT_FALSE(m_bar.LookupAnimationTimer(&m_bar, nTimerId));
    EXPECT_TRUE(m_bar.AreStateImagesEmpty()) << "a fade would show the thumb at its old place";
    const POINT thumb = ThumbCentre();
    EXPECT_EQ(Look().Pixel(thumb.x, thumb.y), ShownAt(thumb));
}

// A window of this thread that keeps the mouse capture, as a dropped list does, and counts the
// button presses it is given.
int g_nHolderPresses = 0;

LRESULT CALLBACK CaptureHolderProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_LBUTTONDOWN)
        ++g_nHolderPresses;
    return ::DefWindowProcW(hWnd, message, wParam, lParam);
}

TEST_F(ScrollBarHoverTest, HookSpyModeFollowsThePointerWhileAnotherWindowHoldsTheCapture)
{
    MakeBar(CVzScrollBar::kOptionHookSpy | CVzScrollBar::kOptionNoForeground);
    const WNDCLASSW wc = {0,       CaptureHolderProc, 0,       0,       ::GetModuleHandleW(nullptr),
                          nullptr, nullptr,           nullptr, nullptr, L"ScrollBarHoverCaptureHolder"};
    ::RegisterClassW(&wc);
    RECT rcParent;
    ::GetWindowRect(m_hParent, &rcParent);
    m_hCaptureHolder = ::CreateWindowExW(WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE, wc.lpszClassName, L"",
                                         WS_POPUP | WS_VISIBLE, rcParent.left + 10, rcParent.top + 10, 100,
                                         100, m_hParent, nullptr, wc.hInstance, nullptr);
    ASSERT_NE(m_hCaptureHolder, nullptr);
    ::SetCapture(m_hCaptureHolder);
    ASSERT_EQ(m_hCaptureHolder, ::GetCapture());
    g_nHolderPresses = 0;

    WindowTest::SendMouse(OnScreen(ThumbCentre()));
    ASSERT_TRUE(WaitFor([&] { return m_bar.m_nTrackedPart == Bar::PartThumb; }))
        << "the spy did not bring the bar the pointer's moves";
    EXPECT_EQ(m_bar.m_hWnd, m_bar.GetCaptureWnd()) << "the bar holds its capture flag";
    EXPECT_EQ(m_hCaptureHolder, ::GetCapture()) << "the bar took the system's capture";

    RestPointer();
    ASSERT_TRUE(WaitFor([&] { return !(m_bar.m_dwTrackState & CVzScrollBar::kTrackHover); }))
        << "the bar did not see the pointer leave";
    EXPECT_EQ(0, m_bar.m_dwBarOptions & CVzScrollBar::kOptionHasCapture);

    // A press on the second arrow steps the bar; the capture holder never sees it.
    const RECT second = m_bar.MakePaintData().m_rcSecondButton;
    const POINT arrow = OnScreen({(second.left + second.right) / 2, (second.top + second.bottom) / 2});
    WindowTest::QueueMouse(arrow, MOUSEEVENTF_LEFTDOWN);
    WindowTest::QueueMouse(arrow, MOUSEEVENTF_LEFTUP);
    ASSERT_TRUE(WaitFor([&] {
        return m_bar.GetScrollPos() == 1 && !(m_bar.m_dwTrackState & CVzScrollBar::kTrackPressed);
    })) << "the press on the arrow did not step the bar: position "
        << m_bar.GetScrollPos();
    EXPECT_EQ(0, g_nHolderPresses);
    EXPECT_EQ(m_hCaptureHolder, ::GetCapture());
    EXPECT_TRUE(CVzHookSpy::stat_IsRegistered(&m_bar, CVzHookSpy::kAllBits))
        << "the spy is back after the press";
}

} // namespace
