// What the themes read from the tab strip when they paint its items: the no-icons style, the item close
// button with its state, and the item's disabled state.
#include "tests/toolkit/bars/tabs/TabTestSupport.h"
#include "toolkit/paint/VzPaintManagerAutoPtr.h"
#include "toolkit/paint/themes/office2007/VzPaintManagerOffice2007_R3.h"
#include "tests/support/WindowTestHarness.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Runs the same checks under two global themes and compares captured pixels, because the strip's
// styles and item states show only in what the paint manager draws. The fixture builds a strip
// with an icon tab and a selected second tab; each test takes a capture, changes one style or
// state and captures again. The icon is one pure colour so that its pixels can be counted by exact
// match.
constexpr COLORREF kIconColor = RGB(255, 0, 0);

HICON MakeRedIcon()
{
    // A 32-bit pixel is 0xAARRGGBB, so this is opaque red; the same red as a COLORREF is
    // 0x000000FF.
    std::vector<DWORD> pixels(16 * 16, 0xFFFF0000);
    HBITMAP color = ::CreateBitmap(16, 16, 1, 32, pixels.data());
    // One bit a pixel makes 2 bytes a row, 32 for 16 rows. Zero bits mean opaque.
    HBITMAP mask = ::CreateBitmap(16, 16, 1, 1, std::vector<BYTE>(32, 0).data());
    ICONINFO info = {TRUE, 0, 0, mask, color};
    // The icon gets its own copies of both bitmaps, so they can be deleted straight after.
    HICON hIcon = ::CreateIconIndirect(&info);
    ::DeleteObject(color);
    ::DeleteObject(mask);
    return hIcon;
}

int CountColor(const WindowTest::CCapture& capture, const CRect& rect, COLORREF color)
{
    int count = 0;
    for (int y = rect.top; y < rect.bottom; ++y)
        for (int x = rect.left; x < rect.right; ++x)
            count += capture.Pixel(x, y) == color;
    return count;
}

std::vector<COLORREF> Pixels(const WindowTest::CCapture& capture, const CRect& rect)
{
    std::vector<COLORREF> pixels;
    for (int y = rect.top; y < rect.bottom; ++y)
        for (int x = rect.left; x < rect.right; ++x)
            pixels.push_back(capture.Pixel(x, y));
    return pixels;
}

class TabThemeJoinTest : public testing::TestWithParam<int>
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(g_PaintManagerHolder.SetGlobalTheme(
            GetParam() == 0 ? new CVzPaintManager : static_cast<CVzPaintManager*>(new CVzPaintManagerOffice2007_Blue)));
        ASSERT_TRUE(tabs.Create(&TabTest::Host(), CRect(0, 0, 300, 34), 1, WS_CHILD | WS_VISIBLE, 0));
        HICON hIcon = MakeRedIcon();
        // The handle is destroyed right after this call, so the strip must hold its own icon for
        // the captures to show red.
        tabs.InsertItemWithHIcon(_T("Icon"), hIcon, true, 0, -1, 0, false);
        ::DestroyIcon(hIcon);
        tabs.InsertItem(_T("Second"), CVzCmdIcon(), 0, -1, 0, true);
        tabs.SelectItem(1, false, true);
    }

    void TearDown() override
    {
        tabs.DestroyWindow();
        g_PaintManagerHolder.SetGlobalTheme(new CVzPaintManager);
    }

    WindowTest::CCapture Capture()
    {
        // Laid out first, so that the picture is drawn with the rectangles of the current styles.
        tabs.RecalcLayout();
        WindowTest::CCapture capture;
        EXPECT_TRUE(WindowTest::CaptureWindow(tabs.m_hWnd, capture, TRUE));
        return capture;
    }

    CRect ItemRect(int nIndex) { return tabs.GetItemClientRect(tabs.GetItemAt(nIndex)); }

    CVzTabWnd tabs;
};

TEST_P(TabThemeJoinTest, TheNoIconsStyleHidesItemIcons)
{
    // The icon has 16 x 16 = 256 pixels; the threshold of 100 leaves a theme room to cover or
    // blend some.
    EXPECT_GT(CountColor(Capture(), ItemRect(0), kIconColor), 100);
    tabs.ModifyStyle(0, CVzTabWnd::kStyleNoIcons, false);
    EXPECT_EQ(CountColor(Capture(), ItemRect(0), kIconColor), 0);
}

TEST_P(TabThemeJoinTest, ItemCloseButtonsAreDrawnInTheirStates)
{
    // This capture is taken only for the layout it forces before the width is read.
    Capture();
    const int nWidthWithout = ItemRect(1).Width();
    tabs.ModifyTabWndStyleEx(0, CVzTabWnd::kStyleExItemClose, false);
    const WindowTest::CCapture normal = Capture();
    const CRect close = tabs.GetItemAt(1)->GetCloseButtonRect();
    ASSERT_FALSE(close.IsRectEmpty());
    // The item grew by the close button and a gap.
    EXPECT_EQ(ItemRect(1).Width(), nWidthWithout + close.Width() + 3);
    const std::vector<COLORREF> glyphNormal = Pixels(normal, close);
    // Pressed on the button, the glyph takes its pressed look.
    TabTest::Press(tabs, close.CenterPoint());
    EXPECT_EQ(tabs.GetItemCloseButtonState(tabs.GetItemAt(1)), CVzCmdIcon::statePressed);
    EXPECT_NE(Pixels(Capture(), close), glyphNormal);
    // Let go at the strip's corner instead of on the button, the press ends and the normal glyph
    // returns.
    TabTest::Release(tabs, {1, 1});
    EXPECT_EQ(Pixels(Capture(), close), glyphNormal);
}

TEST_P(TabThemeJoinTest, ADisabledItemIsDrawnDisabled)
{
    const std::vector<COLORREF> enabled = Pixels(Capture(), ItemRect(0));
    tabs.GetItemAt(0)->ModifyItemStyle(0, CVzTabWnd::kItemDisabled);
    EXPECT_NE(Pixels(Capture(), ItemRect(0)), enabled);
}

INSTANTIATE_TEST_SUITE_P(Themes, TabThemeJoinTest, testing::Values(0, 1));

} // namespace
