/*
 * Shows an expand pop-up over items of a shared parent window and checks its size, how it passes
 * clicks on and what it paints. Each test hands ShowOver an item rectangle in the owner's client
 * coordinates together with flags; the pop-up derives from them its window and a content rectangle
 * inside that window. The owner records the mouse messages and the paint rectangle it is given, so
 * results are read from both ends. TearDown dismisses the pop-up even when an assertion ended the
 * test early.
 */
#include "tests/toolkit/controls/lists/ListsTestSupport.h"
#include "toolkit/controls/expand/VzContentExpandWnd.h"
#include "toolkit/paint/VzPaintManagerAutoPtr.h"
#include "tests/support/WindowTestHarness.h"

#include <gtest/gtest.h>

using ListsTest::SendMouse;

namespace {

constexpr COLORREF kOwnerPaint = RGB(0, 160, 0);
constexpr COLORREF kMarkerRed = RGB(255, 0, 0);

class ContentExpandTest : public testing::Test
{
protected:
    void SetUp() override { ASSERT_NE(owner.m_hWnd, nullptr); }
    void TearDown() override { popup.Dismiss(); }

    // Converted to the owner's client coordinates, the ones ShowOver takes, so the result compares
    // directly with the item passed in.
    RECT WindowRect()
    {
        RECT rect = {};
        popup.GetWindowRect(&rect);
        owner.ScreenToClient(&rect);
        return rect;
    }

    ListsTest::CRecordingParent& owner = ListsTest::SharedParent();
    CVzContentExpandWnd popup;
};

TEST_F(ContentExpandTest, WindowGrowsForItsMarkers)
{
    // With 0x14F the item grows by 12 on each side: 20,30,120,50 becomes 8,18,132,62 and the
    // content starts at 12,12. With 0xCF it grows by 2. A drop marker starts from a line without
    // width or height and gets 6 on either side of the line and 12 beyond each end. The dotted
    // marker gets 1 on the left and 2 on the right.
    const struct
    {
        const char* name;
        RECT item;
        DWORD flags;
        RECT window, content;
        bool vertical;
    } rows[] = {
        {"content", {20, 30, 120, 50}, 0x4F, {20, 30, 120, 50}, {0, 0, 100, 20}, false},
        {"content with arrows", {20, 30, 120, 50}, 0x14F, {8, 18, 132, 62}, {12, 12, 112, 32}, false},
        {"content with dots", {20, 30, 120, 50}, 0xCF, {18, 28, 122, 52}, {2, 2, 102, 22}, false},
        {"column drop marker",
         {50, 0, 50, 24},
         CVzContentExpandWnd::kDropMarkerFlags,
         {44, -12, 56, 36},
         {6, 12, 6, 36},
         true},
        {"row drop marker",
         {10, 40, 90, 40},
         CVzContentExpandWnd::kDropMarkerFlags,
         {-2, 34, 102, 46},
         {12, 6, 92, 6},
         false},
        {"dotted vertical marker", {50, 0, 50, 24}, 0x2080, {49, 0, 52, 24}, {1, 0, 1, 24}, true},
    };
    for (const auto& row : rows) {
        ASSERT_TRUE(popup.ShowOver(row.item, &owner, row.flags)) << row.name;
        EXPECT_TRUE(popup.IsShown()) << row.name;
        const RECT window = WindowRect();
        EXPECT_TRUE(::EqualRect(&window, &row.window)) << row.name << ": " << window.left << "," << window.top
                                                       << "," << window.right << "," << window.bottom;
        EXPECT_TRUE(::EqualRect(&popup.GetContentRect(), &row.content)) << row.name;
        EXPECT_EQ(popup.IsVerticalMarker(), row.vertical) << row.name;
    }
    const HWND first = popup.m_hWnd;
    ASSERT_TRUE(popup.ShowOver(RECT{0, 0, 10, 10}, &owner, 0x4F));
    EXPECT_FALSE(::IsWindow(first)) << "showing again dismisses the pop-up first";
    popup.Dismiss();
    EXPECT_FALSE(popup.IsShown());
    EXPECT_EQ(popup.GetFlags(), CVzContentExpandWnd::kIdleFlags);
}

TEST_F(ContentExpandTest, ClicksReachTheOwnerAtTheItemsPlace)
{
    ASSERT_TRUE(popup.ShowOver(RECT{20, 30, 120, 50}, &owner, CVzContentExpandWnd::kIdleFlags));
    EXPECT_EQ(::GetCapture(), popup.m_hWnd);
    SendMouse(popup, WM_LBUTTONDOWN, 5, 6, MK_LBUTTON);
    ASSERT_EQ(owner.mouse.size(), 1u);
    EXPECT_EQ(owner.mouse[0].first, UINT(WM_LBUTTONDOWN));
    // The click at 5,6 in the pop-up plus the item's corner at 20,30 gives 25,36 in the owner.
    EXPECT_EQ(owner.mouse[0].second, CPoint(25, 36));
    EXPECT_FALSE(popup.IsShown()) << "the default pop-up goes once it passed a click";
    EXPECT_EQ(popup.m_hWnd, nullptr);

    // The column drag image passes everything and stays.
    owner.mouse.clear();
    ASSERT_TRUE(popup.ShowOver(RECT{20, 30, 120, 50}, &owner, CVzContentExpandWnd::kDragImageFlags));
    SendMouse(popup, WM_LBUTTONDOWN, 1, 1, MK_LBUTTON);
    SendMouse(popup, WM_RBUTTONUP, 2, 2);
    SendMouse(popup, WM_MBUTTONDBLCLK, 3, 3);
    EXPECT_EQ(owner.mouse.size(), 3u);
    EXPECT_TRUE(popup.IsShown());
    EXPECT_NE(::GetCapture(), popup.m_hWnd) << "the drag image leaves the capture to its owner";
    EXPECT_EQ(popup.SendMessage(WM_MOUSEACTIVATE), MA_NOACTIVATE);
}

TEST_F(ContentExpandTest, PaintsTheOwnersItemOrFaceColourAndRedMarkers)
{
    ASSERT_TRUE(popup.ShowOver(RECT{20, 30, 120, 50}, &owner, 0x14F));
    WindowTest::CCapture capture;
    ASSERT_TRUE(WindowTest::CaptureWindow(popup.m_hWnd, capture, TRUE));
    const COLORREF face = g_PaintManagerHolder.GetPaintManager()->ColorByIndex(COLOR_3DFACE);
    // The content spans 12,12 to 112,32 here, so 60,22 lies inside it, while 10,10 and 113,33
    // below fall in the border just outside its corners.
    EXPECT_EQ(capture.Pixel(60, 22), face) << "an owner that does not paint leaves the face colour";
    EXPECT_EQ(capture.Pixel(10, 10), kMarkerRed) << "the top-left corner arrow";
    EXPECT_EQ(capture.Pixel(113, 33), kMarkerRed) << "the bottom-right corner arrow";

    owner.paintsItems = true;
    ASSERT_TRUE(WindowTest::CaptureWindow(popup.m_hWnd, capture, TRUE));
    EXPECT_EQ(capture.Pixel(60, 22), kOwnerPaint);
    // The owner is asked to paint in the pop-up's coordinates, not at the item's place in its own
    // window.
    EXPECT_TRUE(::EqualRect(&owner.paintedRect, &popup.GetContentRect()));
}

} // namespace
