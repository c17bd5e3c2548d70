/*
 * Checks the paint manager's helpers that work on the real screen and on live windows: monitor
 * queries, rectangle alignment, screen depth, clipping and printing of child windows, and capture
 * into bitmaps. Expected values are read from the system at run time or follow from a bordered
 * popup of fixed size. The window tests share a fixture whose window procedure records who
 * received a print message and where the DC's viewport origin stood, so the helpers' coordinate
 * shifts can be read back. That record is static and has to be emptied before each test and
 * between two print passes.
 */
#include "tests/toolkit/paint/ThemeTestSupport.h"
#include "toolkit/paint/VzPaintManagerAutoPtr.h"
#include "toolkit/paint/VzPaintRecords.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using MONITORINFODATA = CVzPaintManager::MONITORINFODATA;

// Gives the primary monitor's work area, or an all-zero rectangle if the system call fails.
RECT WorkArea()
{
    RECT area = {};
    ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
    return area;
}

// The structure stays zeroed if GetObject fails, so a bad handle shows up as a wrong size in the
// comparisons.
BITMAP InfoOf(HBITMAP bitmap)
{
    BITMAP info = {};
    ::GetObject(bitmap, sizeof(info), &info);
    return info;
}

// ---- Monitors ----

TEST(StatMonitorsTest, QueriesOfPointRectAndWindowAnswerTheOneScreen)
{
    RECT screen = {};
    ASSERT_TRUE(::GetWindowRect(::GetDesktopWindow(), &screen));
    MONITORINFODATA byPoint, byRect, byNullWindow;
    // The point is meant to lie off the screen, and the last query has no window at all; both must
    // still give the same answer as a rectangle on the screen.
    CVzPaintManager::stat_QueryMonitorInfoForPoint(byPoint, POINT{-5000, -5000});
    CVzPaintManager::stat_QueryMonitorInfoForRect(byRect, RECT{10, 10, 20, 20});
    CVzPaintManager::stat_QueryMonitorInfoForWnd(byNullWindow, nullptr);
    for (const MONITORINFODATA* info : {&byPoint, &byRect, &byNullWindow}) {
        EXPECT_TRUE(::EqualRect(&info->m_rcMonitor, &screen));
        const RECT work = WorkArea();
        EXPECT_TRUE(::EqualRect(&info->m_rcWorkArea, &work));
        EXPECT_TRUE(info->m_bPrimaryMonitor);
    }
}

// The depth is the screen's at each call, so that every theme sees a new display mode at once; a depth
// given for a test stands in for it until taken back.
TEST(StatScreenDepthTest, DepthIsTheScreensAtEachCallOrTheOneGiven)
{
    HDC hScreen = ::GetWindowDC(nullptr);
    ASSERT_NE(hScreen, nullptr);
    const int screenBits = ::GetDeviceCaps(hScreen, BITSPIXEL);
    ::ReleaseDC(nullptr, hScreen);
    // The expected depth is read from the screen and not fixed at 32, so the test holds in
    // whatever display mode it runs.
    EXPECT_EQ(CVzPaintManager::stat_GetScreenBitsPerPixel(), screenBits);
    {
        // The inner scope ends the override, so its destructor has run before the final check.
        const theme_test::ScreenDepthOverride palette(8);
        EXPECT_EQ(CVzPaintManager::stat_GetScreenBitsPerPixel(), 8);
    }
    EXPECT_EQ(CVzPaintManager::stat_GetScreenBitsPerPixel(), screenBits);
}

TEST(StatMonitorsTest, AlignBringsRectanglesBackOntoTheArea)
{
    RECT screen = {};
    ASSERT_TRUE(::GetWindowRect(::GetDesktopWindow(), &screen));
    const RECT work = WorkArea();
    // The right and bottom edges serve as width and height, which takes the screen to start at (0,
    // 0).
    const LONG w = screen.right, h = screen.bottom;
    const struct
    {
        const char* name;
        RECT rect;
        bool workArea, keepInside;
        // Rectangles are shifted and keep their size: {w + 50, w + 150} is 100 wide and lands on
        // {w - 100, w}. One that still overlaps the area stays where it is unless keepInside is
        // set. One larger than the area is lined up with its left or top edge and sticks out at
        // the far side: {-30, w + 70} becomes {0, w + 100}.
        RECT expected;
    } rows[] = {
        {"right of the screen", {w + 50, 10, w + 150, 60}, false, false, {w - 100, 10, w, 60}},
        {"below the screen", {10, h + 5, 60, h + 25}, false, false, {10, h - 20, 60, h}},
        {"left of the screen", {-300, 10, -200, 60}, false, false, {0, 10, 100, 60}},
        {"above and left", {-300, -90, -200, -40}, false, false, {0, 0, 100, 50}},
        {"overlapping stays", {w - 20, 10, w + 80, 60}, false, false, {w - 20, 10, w + 80, 60}},
        {"overlapping kept inside", {w - 20, 10, w + 80, 60}, false, true, {w - 100, 10, w, 60}},
        {"taller than the work area", {10, work.top + 5, 60, work.top + 5 + (work.bottom - work.top) + 40}, true,
         true, {10, work.top, 60, work.top + (work.bottom - work.top) + 40}},
        {"wider than the screen", {-30, 0, w + 70, 10}, false, true, {0, 0, w + 100, 10}},
    };
    for (const auto& row : rows) {
        const RECT result = CVzPaintManager::stat_AlignRectToMonitor(row.rect, row.workArea, row.keepInside);
        EXPECT_TRUE(::EqualRect(&result, &row.expected))
            << row.name << ": " << result.left << "," << result.top << "," << result.right << "," << result.bottom;
    }
}

// ---- Child windows ----

// A parent with children; each child records the viewport origin of the print messages it gets.
class ChildWindowsTest : public ::testing::Test
{
protected:
    static LRESULT CALLBACK RecordingProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
    {
        if (message == WM_PRINTCLIENT || message == WM_PRINT) {
            // For both print messages wParam is the DC to draw on. Its viewport origin is where
            // the receiver's (0, 0) would land, so the position can be checked without painting
            // anything.
            POINT origin = {};
            ::GetViewportOrgEx(HDC(wParam), &origin);
            s_prints.push_back({hWnd, origin});
            // Returning here keeps DefWindowProcW from answering WM_PRINT with further messages of
            // its own, which could add records.
            return 0;
        }
        return ::DefWindowProcW(hWnd, message, wParam, lParam);
    }

    void SetUp() override
    {
        // The record outlives each test and would otherwise still hold handles of windows already
        // destroyed.
        s_prints.clear();
        // The class also stays registered between tests. From the second SetUp on, registering it
        // again fails and the existing class is used, so the result is not checked; the window
        // creation below is.
        WNDCLASSW windowClass = {};
        windowClass.lpfnWndProc = RecordingProc;
        windowClass.hInstance = ::GetModuleHandleW(nullptr);
        windowClass.lpszClassName = kClass;
        ::RegisterClassW(&windowClass);
        // The border takes one pixel on each side, so the 300 x 200 window has a 298 x 198 client
        // area. The offsets and sizes expected in the tests below rest on this.
        m_parent = ::CreateWindowExW(WS_EX_NOACTIVATE, kClass, L"", WS_POPUP | WS_BORDER, 100, 100, 300, 200,
                                     nullptr, nullptr, windowClass.hInstance, nullptr);
        ASSERT_NE(m_parent, nullptr);
        ::ShowWindow(m_parent, SW_SHOWNOACTIVATE);
    }
    // Destroying the parent destroys its children too, so tests need not remove those they add.
    void TearDown() override { ::DestroyWindow(m_parent); }

    // The position is in the parent's client coordinates, and the child is visible from the start;
    // a test that needs a hidden one hides it afterwards.
    HWND AddChild(LPCWSTR className, DWORD style, int x, int y, int cx = 40, int cy = 20)
    {
        return ::CreateWindowExW(0, className, L"", WS_CHILD | WS_VISIBLE | style, x, y, cx, cy, m_parent, nullptr,
                                 ::GetModuleHandleW(nullptr), nullptr);
    }

    struct Print
    {
        HWND hWnd;
        POINT origin;
    };
    static constexpr LPCWSTR kClass = L"Zem8PaintPrintRecorder";
    // Static because the window procedure has no fixture object to reach.
    static inline std::vector<Print> s_prints;
    HWND m_parent = nullptr;
};

TEST_F(ChildWindowsTest, TransparentChildFilterKeepsPlainControlsAndClipsOthers)
{
    const struct
    {
        LPCWSTR className;
        DWORD style;
        // True leaves the child's area open to the parent's painting; false has it clipped out.
        bool kept;
    } rows[] = {
        {L"Static", 0, true},          {L"msctls_trackbar32", 0, true}, {L"Button", BS_GROUPBOX, true},
        {L"Button", BS_CHECKBOX, true}, {L"Button", BS_AUTORADIOBUTTON, true}, {L"Button", BS_OWNERDRAW, false},
        {L"Button", BS_PUSHBOX, false}, {L"Edit", 0, false},
    };
    // The flag belongs to the global holder that other tests use as well, so its value is put back
    // after the loop.
    const bool saved = g_PaintManagerHolder.m_bTaskBandColorsValid;
    for (const auto& row : rows) {
        HWND child = AddChild(row.className, row.style, 0, 0);
        ASSERT_NE(child, nullptr);
        g_PaintManagerHolder.m_bTaskBandColorsValid = false;
        EXPECT_EQ(CVzPaintManager::stat_FilterTransparentChildren(nullptr, m_parent, child, nullptr), row.kept)
            << CStringA(row.className).GetString() << " " << row.style;
        // Valid task-band colours keep every button, but nothing else.
        g_PaintManagerHolder.m_bTaskBandColorsValid = true;
        // The owner-drawn and push-box buttons thus turn from false to true, while the edit
        // control stays false.
        EXPECT_EQ(CVzPaintManager::stat_FilterTransparentChildren(nullptr, m_parent, child, nullptr),
                  row.kept || ::lstrcmpW(row.className, L"Button") == 0);
        ::DestroyWindow(child);
    }
    g_PaintManagerHolder.m_bTaskBandColorsValid = saved;
}

TEST_F(ChildWindowsTest, ExcludeChildAreasClipsWhatTheFilterDoesNotKeep)
{
    AddChild(L"Edit", 0, 10, 10);
    AddChild(L"Static", 0, 100, 10);
    HWND hidden = AddChild(L"Edit", 0, 200, 10);
    ::ShowWindow(hidden, SW_HIDE);
    HDC dc = ::GetDC(m_parent);
    ASSERT_NE(dc, nullptr);
    CVzPaintManager::stat_ExcludeChildAreas(dc, m_parent, CVzPaintManager::stat_FilterTransparentChildren);
    // PtVisible asks the DC's clipping region, so nothing has to be painted. Children are 40 x 20
    // by default: the edit control covers x 10 to 49 and y 10 to 29, which contains (20, 20).
    EXPECT_FALSE(::PtVisible(dc, 20, 20));  // the edit control is clipped out
    EXPECT_TRUE(::PtVisible(dc, 110, 20));  // the static is kept
    EXPECT_TRUE(::PtVisible(dc, 210, 20));  // a hidden child does not count
    EXPECT_TRUE(::PtVisible(dc, 5, 5));
    ::ReleaseDC(m_parent, dc);
    // Nothing at all for a null DC or a parent that is not a window.
    CVzPaintManager::stat_ExcludeChildAreas(nullptr, m_parent);
    CVzPaintManager::stat_ExcludeChildAreas(::GetDC(nullptr), HWND(0x1234));
}

TEST_F(ChildWindowsTest, PrintChildrenMovesTheOriginOntoTheirClientOrWindowCorner)
{
    HWND plain = AddChild(kClass, 0, 10, 20);
    HWND bordered = AddChild(kClass, WS_BORDER, 60, 30);
    HWND hidden = AddChild(kClass, 0, 5, 5);
    ::ShowWindow(hidden, SW_HIDE);
    HDC dc = ::CreateCompatibleDC(nullptr);

    // Where each child was printed, whatever the Z order.
    auto originOf = [](HWND hWnd) {
        for (const Print& print : s_prints)
            if (print.hWnd == hWnd)
                return print.origin;
        // A child that was not printed gets a position that no expectation below matches.
        return POINT{-1, -1};
    };
    CVzPaintManager::stat_PrintChildWindows(m_parent, WM_PRINTCLIENT, dc, PRF_CLIENT, false);
    // Two records for three children: the hidden one is skipped.
    ASSERT_EQ(s_prints.size(), 2u);
    // Each child at its client corner: inside its border for the bordered one.
    EXPECT_EQ(originOf(bordered).x, 61);
    EXPECT_EQ(originOf(bordered).y, 31);
    EXPECT_EQ(originOf(plain).x, 10);
    EXPECT_EQ(originOf(plain).y, 20);

    // With the frame: the DC stands on the parent's window corner, each child on its window corner.
    s_prints.clear();
    // WM_PRINT with PRF_NONCLIENT counts from the parent's window corner, where WM_PRINTCLIENT
    // above counted from its client corner.
    CVzPaintManager::stat_PrintChildWindows(m_parent, WM_PRINT, dc, PRF_NONCLIENT | PRF_CLIENT, false);
    ASSERT_EQ(s_prints.size(), 2u);
    EXPECT_EQ(originOf(bordered).x, 61); // the parent's border plus the child's window corner
    EXPECT_EQ(originOf(bordered).y, 31);
    // The plain child at client (10, 20) lies one border pixel further in from the window corner:
    // 10 + 1 = 11 and 20 + 1 = 21.
    EXPECT_EQ(originOf(plain).x, 11);
    EXPECT_EQ(originOf(plain).y, 21);
    POINT origin = {};
    ::GetViewportOrgEx(dc, &origin);
    // The shifts made for the children must be undone, since the caller goes on using the same DC.
    EXPECT_EQ(origin.x, 0);
    EXPECT_EQ(origin.y, 0);
    ::DeleteDC(dc);
}

TEST_F(ChildWindowsTest, RenderingRectIsTheClientOrTheWindowAtTheOrigin)
{
    HDC dc = ::CreateCompatibleDC(nullptr);
    // FromHandle gives temporary MFC objects that do not own the handles, so the DC is still
    // deleted by hand and the window by TearDown.
    CDC* pDC = CDC::FromHandle(dc);
    CWnd* pParent = CWnd::FromHandle(m_parent);
    const CVzPaintManager::PAINTINHERITEDBACKGROUNDDATA client(true, *pDC, pParent);
    const CVzPaintManager::PAINTINHERITEDBACKGROUNDDATA window(false, *pDC, pParent);
    const CVzPaintManager::PAINTINHERITEDBACKGROUNDDATA none(false, *pDC, nullptr);
    // The rectangles start at (0, 0) although the window stands at (100, 100) on the screen;
    // without a parent the result is empty.
    EXPECT_EQ(CRect(client.GetRenderingRect()), CRect(0, 0, 298, 198));
    EXPECT_EQ(CRect(window.GetRenderingRect()), CRect(0, 0, 300, 200));
    EXPECT_EQ(CRect(none.GetRenderingRect()), CRect(0, 0, 0, 0));
    ::DeleteDC(dc);
}

// ---- Captures ----

TEST_F(ChildWindowsTest, PrintToDibTakesTheWindowOrClientSizeOverTheSource)
{
    // The message decides the size, client for WM_PRINTCLIENT and whole window for WM_PRINT. The
    // caller owns the returned bitmaps and deletes them.
    HBITMAP client = CVzPaintManager::stat_PrintWindowToDib(m_parent, WM_PRINTCLIENT, PRF_CLIENT, nullptr, {});
    HBITMAP window = CVzPaintManager::stat_PrintWindowToDib(m_parent, WM_PRINT, PRF_NONCLIENT, nullptr, {});
    ASSERT_NE(client, nullptr);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(InfoOf(client).bmWidth, 298);
    EXPECT_EQ(InfoOf(client).bmHeight, 198);
    EXPECT_EQ(InfoOf(client).bmBitsPixel, 32);
    EXPECT_EQ(InfoOf(window).bmWidth, 300);
    ::DeleteObject(client);
    ::DeleteObject(window);
    // The window's own message reached it with the new DIB's DC.
    ASSERT_FALSE(s_prints.empty());
    // The parent has no children in this test, so the last record can only be its own.
    EXPECT_EQ(s_prints.back().hWnd, m_parent);
    EXPECT_EQ(CVzPaintManager::stat_PrintWindowToDib(nullptr, WM_PRINT, PRF_CLIENT, nullptr, {}), nullptr);
}

TEST(StatCaptureTest, ScreenCaptureOfAnEmptyRectangleIsNullWithNullBits)
{
    // Starting from a non-null dummy shows that the call itself writes null; a pointer that began
    // as null would prove nothing.
    void* bits = reinterpret_cast<void*>(1);
    // Left and right are both 10, so the width is zero although the height is 30.
    EXPECT_EQ(CVzPaintManager::stat_CaptureScreenRect(RECT{10, 10, 10, 40}, &bits), nullptr);
    EXPECT_EQ(bits, nullptr);
    HBITMAP capture = CVzPaintManager::stat_CaptureScreenRect(RECT{0, 0, 30, 20}, &bits);
    ASSERT_NE(capture, nullptr);
    EXPECT_NE(bits, nullptr);
    EXPECT_EQ(InfoOf(capture).bmWidth, 30);
    EXPECT_EQ(InfoOf(capture).bmHeight, 20);
    // 32 bits per pixel are expected whatever depth the screen has.
    EXPECT_EQ(InfoOf(capture).bmBitsPixel, 32);
    ::DeleteObject(capture);
}

} // namespace
