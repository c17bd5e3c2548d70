/*
 * Checks how the paint manager takes pending paint messages off the thread's queue and delivers
 * them, for one window or for all windows of the thread. Each test window stores the address of
 * its counters in the window's user data, where the shared window procedure finds them. Posted
 * messages wait until the call under test dispatches them; then its return value, the counters and
 * what is still queued are compared. The cases share one thread queue, so each starts by draining
 * it.
 */
#include "toolkit/paint/VzPaintManager.h"

#include <gtest/gtest.h>

namespace {

// What one test window has received.
struct Counts
{
    // The test table fills these by position: {2, 1, 1} means two WM_NCPAINT, one WM_ERASEBKGND
    // and one WM_PAINT.
    int ncPaint = 0, eraseBackground = 0, paint = 0;
    // A window that does not validate keeps its update region after WM_PAINT.
    bool validatesOnPaint = true;
};

LRESULT CALLBACK CountingWindowProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto* counts = reinterpret_cast<Counts*>(::GetWindowLongPtrW(hWnd, GWLP_USERDATA));
    // The user data is still zero while CreateWindowExW sends its creation messages and is zero
    // again during destruction, so those messages go uncounted to DefWindowProcW.
    if (counts) {
        switch (message) {
        case WM_NCPAINT:
            ++counts->ncPaint;
            return 0;
        case WM_ERASEBKGND:
            ++counts->eraseBackground;
            return 1;
        case WM_PAINT:
            ++counts->paint;
            // BeginPaint is what clears the update region. Returning 0 without it leaves the
            // window invalid, and the system produces WM_PAINT again.
            if (counts->validatesOnPaint) {
                PAINTSTRUCT paint;
                ::BeginPaint(hWnd, &paint);
                ::EndPaint(hWnd, &paint);
            }
            return 0;
        }
    }
    return ::DefWindowProcW(hWnd, message, wParam, lParam);
}

constexpr wchar_t kClassName[] = L"Zem8PaintMessageCounter";

class TestWindow
{
public:
    TestWindow()
    {
        // The static registers the class once, with the first window, because registering the same
        // name a second time would fail.
        static const ATOM registered = [] {
            WNDCLASSW windowClass = {};
            windowClass.lpfnWndProc = CountingWindowProc;
            windowClass.hInstance = ::GetModuleHandleW(nullptr);
            windowClass.lpszClassName = kClassName;
            return ::RegisterClassW(&windowClass);
        }();
        EXPECT_NE(registered, 0);
        // Without WS_VISIBLE the window gets no paint messages from the system, so the counters
        // see only what a test posts, until a test shows the window.
        m_hWnd = ::CreateWindowExW(0, kClassName, L"", WS_POPUP, 0, 0, 40, 30, nullptr, nullptr,
                                   ::GetModuleHandleW(nullptr), nullptr);
        EXPECT_NE(m_hWnd, nullptr);
        ::SetWindowLongPtrW(m_hWnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&counts));
    }
    // The window keeps the address of this object's counters, and the destructor destroys the
    // handle, so a copy would destroy the same window twice.
    TestWindow(const TestWindow&) = delete;
    TestWindow& operator=(const TestWindow&) = delete;
    ~TestWindow()
    {
        ::SetWindowLongPtrW(m_hWnd, GWLP_USERDATA, 0);
        ::DestroyWindow(m_hWnd);
    }
    HWND Handle() const { return m_hWnd; }
    void Post(UINT message, int times = 1)
    {
        // A failed ASSERT_TRUE leaves only this function; the calling test goes on with fewer
        // messages queued.
        for (int i = 0; i < times; ++i)
            ASSERT_TRUE(::PostMessageW(m_hWnd, message, 0, 0));
    }
    // Pending messages of one kind for this window, removing nothing.
    bool Pending(UINT message) const
    {
        MSG msg;
        return ::PeekMessageW(&msg, m_hWnd, message, message, PM_NOREMOVE) != FALSE;
    }

    Counts counts;

private:
    HWND m_hWnd = nullptr;
};

// Messages are dispatched and not just dropped, because a WM_PAINT that stems from an update
// region comes back until its window validates. A window that does not validate must therefore not
// exist while this loop runs.
void DrainThreadQueue()
{
    MSG msg;
    while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
        ::DispatchMessageW(&msg);
}

TEST(StatPaintMessagesTest, DispatchesTheAskedKindsForOneWindowOrAllWindowsOfTheThread)
{
    struct Row
    {
        const char* name;
        bool allWindows, ncPaint, eraseBackground, paint;
        // The sum over both windows: 2 + 1 + 1 for the first and 2 for the second make 6 when
        // everything is asked for.
        int dispatched;
        Counts first, second;
    };
    // Queued: first window 2 x WM_NCPAINT, 1 x WM_ERASEBKGND, 1 x WM_PAINT; second 2 x WM_ERASEBKGND.
    const Row rows[] = {
        {"all kinds, all windows", true, true, true, true, 6, {2, 1, 1}, {0, 2, 0}},
        {"WM_NCPAINT only", true, true, false, false, 2, {2, 0, 0}, {0, 0, 0}},
        {"WM_ERASEBKGND only", true, false, true, false, 3, {0, 1, 0}, {0, 2, 0}},
        {"WM_PAINT only", true, false, false, true, 1, {0, 0, 1}, {0, 0, 0}},
        {"nothing asked", true, false, false, false, 0, {}, {}},
        {"first window only", false, true, true, true, 4, {2, 1, 1}, {0, 0, 0}},
    };
    for (const Row& row : rows) {
        DrainThreadQueue();
        // New windows for each row start with counters at zero.
        TestWindow first, second;
        first.Post(WM_NCPAINT, 2);
        first.Post(WM_ERASEBKGND);
        first.Post(WM_PAINT);
        first.Post(WM_USER);
        second.Post(WM_ERASEBKGND, 2);

        const int dispatched =
            row.allWindows
                ? CVzPaintManager::stat_PassPaintMessagesAll(row.ncPaint, row.eraseBackground, row.paint)
                : CVzPaintManager::stat_PassPaintMessages(first.Handle(), row.ncPaint, row.eraseBackground,
                                                          row.paint);
        EXPECT_EQ(dispatched, row.dispatched) << row.name;
        EXPECT_EQ(first.counts.ncPaint, row.first.ncPaint) << row.name;
        EXPECT_EQ(first.counts.eraseBackground, row.first.eraseBackground) << row.name;
        EXPECT_EQ(first.counts.paint, row.first.paint) << row.name;
        // The second window was posted nothing but WM_ERASEBKGND, so its other counters are not
        // compared.
        EXPECT_EQ(second.counts.eraseBackground, row.second.eraseBackground) << row.name;
        // What was not asked for stays queued, and other messages are never taken.
        EXPECT_EQ(first.Pending(WM_NCPAINT), !row.ncPaint) << row.name;
        EXPECT_EQ(first.Pending(WM_PAINT), !row.paint) << row.name;
        // This follows the expected count and not the flag: in the "first window only" row erasing
        // is asked for, yet the second window's messages must stay queued.
        EXPECT_EQ(second.Pending(WM_ERASEBKGND), row.second.eraseBackground == 0) << row.name;
        EXPECT_TRUE(first.Pending(WM_USER)) << row.name;
    }
    DrainThreadQueue();
}

TEST(StatPaintMessagesTest, AWindowThatNeverValidatesIsPaintedOnceNotForever)
{
    DrainThreadQueue();
    TestWindow window;
    window.counts.validatesOnPaint = false;
    ::ShowWindow(window.Handle(), SW_SHOWNOACTIVATE);
    // A real update region, unlike a posted WM_PAINT, keeps producing the message until the window
    // validates. The window has to be shown first, as a hidden one gets no WM_PAINT.
    ASSERT_TRUE(::InvalidateRect(window.Handle(), nullptr, FALSE));
    EXPECT_EQ(CVzPaintManager::stat_PassPaintMessages(window.Handle(), false, false, true), 1);
    EXPECT_EQ(window.counts.paint, 1);

    // Once it validates, the next pass finds nothing left.
    window.counts.validatesOnPaint = true;
    // The region left from the first pass is still invalid, so this pass paints once more without
    // a new InvalidateRect.
    EXPECT_EQ(CVzPaintManager::stat_PassPaintMessages(window.Handle(), false, false, true), 1);
    EXPECT_EQ(CVzPaintManager::stat_PassPaintMessages(window.Handle(), false, false, true), 0);
}

} // namespace
