// The tab strip driven by mouse messages: selection by clicks, the scroll buttons and their timer, item
// close buttons and hover.
#include "TabTestSupport.h"
#include "VzPaintManagerAutoPtr.h"
#include "WindowTestHarness.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using TabTest::CFixedTabWnd;

class TabInputTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(g_PaintManagerHolder.SetGlobalTheme(new CVzPaintManager));
        ASSERT_TRUE(tabs.Create(&TabTest::Host(), CRect(0, 0, 300, 40), 1, WS_CHILD | WS_VISIBLE, dwStyle));
    }

    void TearDown() override
    {
        if (tabs.m_hWnd)
            tabs.DestroyWindow();
    }

    void Tick(int nCount)
    {
        for (int i = 0; i < nCount; ++i)
            tabs.SendMessage(WM_TIMER, CVzTabWnd::kTimerScroll);
    }

    DWORD dwStyle = 0;
    CFixedTabWnd tabs;
};

TEST_F(TabInputTest, ClicksSelectItemsAndSkipDisabledOnes)
{
    tabs.Add(_T("A"), 40);
    tabs.Add(_T("B"), 50, CVzTabWnd::kItemDisabled);
    tabs.Add(_T("C"), 60);
    TabTest::Click(tabs, {120, 10});
    EXPECT_EQ(tabs.GetSelectedIndex(), 2);
    TabTest::Click(tabs, {60, 10});
    EXPECT_EQ(tabs.GetSelectedIndex(), 2);
    // The right button selects on its press too.
    TabTest::Click(tabs, {10, 10}, WM_RBUTTONDOWN, WM_RBUTTONUP);
    EXPECT_EQ(tabs.GetSelectedIndex(), 0);
    // Clicks beside the items change nothing and leave no press tracked.
    TabTest::Click(tabs, {200, 10});
    EXPECT_EQ(tabs.GetSelectedIndex(), 0);
    EXPECT_EQ(::GetCapture(), nullptr);
}

TEST_F(TabInputTest, HoldingScrollForwardScrollsTenPixelsPerTickUntilReleased)
{
    for (int i = 0; i < 4; ++i)
        tabs.Add(_T("Item"), 100);
    tabs.RecalcLayout();
    const CPoint back = tabs.GetButtonRect(CVzTabWnd::kHitScrollBack).CenterPoint();
    const CPoint forward = tabs.GetButtonRect(CVzTabWnd::kHitScrollForward).CenterPoint();
    // At the start the back button is disabled: no press, no scrolling.
    TabTest::Press(tabs, back);
    EXPECT_FALSE(tabs.IsButtonPressed(CVzTabWnd::kHitScrollBack));
    TabTest::Release(tabs, back);
    TabTest::Press(tabs, forward);
    EXPECT_TRUE(tabs.IsButtonPressed(CVzTabWnd::kHitScrollForward));
    EXPECT_TRUE(tabs.IsAutoScrolling());
    Tick(3);
    EXPECT_EQ(tabs.GetScrollPos(), 30);
    TabTest::Release(tabs, forward);
    EXPECT_FALSE(tabs.IsAutoScrolling());
    EXPECT_FALSE(tabs.IsButtonPressed(CVzTabWnd::kHitScrollForward));
    Tick(2);
    EXPECT_EQ(tabs.GetScrollPos(), 30);
    // Home and end are no press targets without their show bits; scrolling back to the start works.
    TabTest::Press(tabs, back);
    Tick(10);
    EXPECT_EQ(tabs.GetScrollPos(), 0);
    TabTest::Release(tabs, back);
}

TEST_F(TabInputTest, PageScrollingFinishesAfterTheRelease)
{
    tabs.ModifyStyle(0, CVzTabWnd::kStylePageScroll);
    for (int i = 0; i < 4; ++i)
        tabs.Add(_T("Item"), 100);
    tabs.RecalcLayout();
    const CPoint forward = tabs.GetButtonRect(CVzTabWnd::kHitScrollForward).CenterPoint();
    TabTest::Click(tabs, forward);
    EXPECT_TRUE(tabs.IsAutoScrolling());
    Tick(30);
    // One area length asked for; the range ends first.
    EXPECT_EQ(tabs.GetScrollPos(), tabs.GetScrollMax());
    EXPECT_FALSE(tabs.IsAutoScrolling());
}

TEST_F(TabInputTest, ItemCloseButtonsActOnAReleaseInsideTheSameButton)
{
    tabs.ModifyTabWndStyleEx(0, CVzTabWnd::kStyleExItemClose);
    tabs.Add(_T("A"), 40);
    tabs.Add(_T("B"), 50);
    tabs.RecalcLayout();
    const CRect close0 = tabs.GetItemAt(0)->GetCloseButtonRect();
    ASSERT_EQ(close0, CRect(44 - 3 - 16, 4, 44 - 3, 20)) << "the close glyph did not load";
    TabTest::Click(tabs, close0.CenterPoint());
    EXPECT_EQ(tabs.GetSelectedIndex(), 0);
    EXPECT_EQ(tabs.closeClicks, std::vector<int>{0});
    // Released elsewhere: nothing.
    TabTest::Press(tabs, close0.CenterPoint());
    TabTest::Release(tabs, {6, 10});
    EXPECT_EQ(tabs.closeClicks, std::vector<int>{0});
    // Only the selected item's close button counts with extended style 0x02: a press there on another
    // item is an ordinary press that selects it.
    tabs.ModifyTabWndStyleEx(0, CVzTabWnd::kStyleExCloseOnSelectedOnly);
    TabTest::Click(tabs, tabs.GetItemAt(1)->GetCloseButtonRect().CenterPoint());
    EXPECT_EQ(tabs.GetSelectedIndex(), 1);
    EXPECT_EQ(tabs.closeClicks, std::vector<int>{0});
}

TEST_F(TabInputTest, HoverFollowsTheMouseAndEndsOutside)
{
    tabs.Add(_T("A"), 40);
    tabs.Add(_T("B"), 50);
    ::SetForegroundWindow(TabTest::Host().m_hWnd);
    WindowTest::PumpUntilIdle();
    tabs.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(60, 10));
    EXPECT_EQ(tabs.GetHoverIndex(), 1);
    EXPECT_EQ(::GetCapture(), tabs.m_hWnd);
    tabs.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(150, 30));
    EXPECT_EQ(tabs.GetHoverIndex(), -1);
    EXPECT_EQ(::GetCapture(), nullptr);
}

} // namespace
