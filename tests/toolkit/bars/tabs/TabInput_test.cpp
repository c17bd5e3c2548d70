// The tab strip driven by mouse messages: selection by clicks, the scroll buttons and their timer, item
// close buttons and hover, and the frame's query pass a strip may ask to be left out of.
#include "tests/toolkit/bars/tabs/TabTestSupport.h"
#include "toolkit/bars/controlbar/VzControlBar.h"
#include "toolkit/paint/VzPaintManagerAutoPtr.h"
#include "toolkit/menus/site/VzPopupMenuSite.h"
#include "toolkit/menus/model/VzPopupMenuWnd.h"
#include "toolkit/menus/tips/VzPopupMenuTipWnd.h"
#include "tests/support/WindowTestHarness.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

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

// A press of another mouse button is refused, and it takes the held button's pressed look away.
TEST_F(TabInputTest, ARefusedPressTakesThePressedLookAway)
{
    for (int i = 0; i < 4; ++i)
        tabs.Add(_T("Item"), 100);
    tabs.RecalcLayout();
    const CPoint forward = tabs.GetButtonRect(CVzTabWnd::kHitScrollForward).CenterPoint();
    TabTest::Press(tabs, forward);
    ASSERT_TRUE(tabs.IsButtonPressed(CVzTabWnd::kHitScrollForward));
    TabTest::Press(tabs, forward, WM_RBUTTONDOWN);
    EXPECT_FALSE(tabs.IsButtonPressed(CVzTabWnd::kHitScrollForward));
    EXPECT_EQ(tabs.m_nPressButton, CVzTabWnd::kButtonLeft) << "the left button's press is still tracked";
    TabTest::Release(tabs, forward);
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
    ASSERT_TRUE(WindowTest::Activate(TabTest::Host().m_hWnd))
        << "the host did not become the foreground window";
    tabs.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(60, 10));
    EXPECT_EQ(tabs.GetHoverIndex(), 1);
    EXPECT_EQ(::GetCapture(), tabs.m_hWnd);
    tabs.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(150, 30));
    EXPECT_EQ(tabs.GetHoverIndex(), -1);
    EXPECT_EQ(::GetCapture(), nullptr);
}

// No hover feedback for a strip whose window is disabled.
TEST_F(TabInputTest, AStripInADisabledWindowShowsNoHover)
{
    tabs.Add(_T("A"), 40);
    ASSERT_TRUE(WindowTest::Activate(TabTest::Host().m_hWnd))
        << "the host did not become the foreground window";
    tabs.EnableWindow(FALSE);
    tabs.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(10, 10));
    EXPECT_EQ(tabs.GetHoverIndex(), -1);
    EXPECT_NE(::GetCapture(), tabs.m_hWnd);
    tabs.EnableWindow(TRUE);
    tabs.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(10, 10));
    EXPECT_EQ(tabs.GetHoverIndex(), 0);
    tabs.SendMessage(WM_CANCELMODE);
}

// Hover over strip buttons and an item shows their tips: in the menus' tip window (below the target, an
// item's rectangle grown by 4) while the bars' tips are on, else in the strip's tool-tip control.
TEST_F(TabInputTest, HoverShowsTipsInTheMenuTipWindowOrTheToolTipControl)
{
    tabs.ModifyStyle(0, CVzTabWnd::kStyleShowHelp);
    tabs.Add(_T("A"), 40)->SetTooltipText(_T("First tab"));
    ASSERT_TRUE(WindowTest::Activate(TabTest::Host().m_hWnd))
        << "the host did not become the foreground window";
    const bool bBarTips = CVzControlBar::g_bBarTips;
    const struct
    {
        int code;
        LPCTSTR tip;
        int margin;
    } rows[] = {{CVzTabWnd::kHitScrollForward, _T("Next"), 0},
                {CVzTabWnd::kHitScrollBack, _T("Previous"), 0},
                {CVzTabWnd::kHitHelp, _T("Help"), 0},
                {0, _T("First tab"), 4}};
    for (const bool bTipWnd : {true, false}) {
        CVzControlBar::g_bBarTips = bTipWnd;
        CVzPopupMenuTipWnd* pTipWnd = CVzPopupMenuWnd::GetSite().GetTipWnd();
        ASSERT_NE(pTipWnd, nullptr);
        for (const auto& row : rows) {
            CRect rc = row.code >= 0 ? tabs.GetItemClientRect(tabs.GetItemAt(row.code)) : tabs.GetButtonRect(row.code);
            tabs.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(rc.CenterPoint().x, rc.CenterPoint().y));
            CString tip;
            tabs.m_wndToolTip.GetText(tip, &tabs, CVzTabWnd::kToolId);
            tabs.ClientToScreen(rc);
            rc.InflateRect(row.margin, row.margin);
            if (bTipWnd) {
                EXPECT_TRUE(tip.IsEmpty()) << "code " << row.code;
                EXPECT_EQ(pTipWnd->GetOwnerWnd(), tabs.m_hWnd) << "code " << row.code;
                EXPECT_EQ(pTipWnd->GetText(), CString(row.tip)) << "code " << row.code;
                EXPECT_EQ(CRect(pTipWnd->GetTarget()), rc) << "code " << row.code;
                EXPECT_EQ(pTipWnd->GetShapeKind(), CVzPopupMenuTipWnd::kShapeBelowNoIcon);
            } else {
                EXPECT_EQ(tip, CString(row.tip)) << "code " << row.code;
            }
        }
        tabs.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(150, 30));
        EXPECT_FALSE(pTipWnd->GetSafeHwnd() && pTipWnd->IsWindowVisible()) << "leaving hides the tip";
    }
    CVzControlBar::g_bBarTips = bBarTips;
}

TEST_F(TabInputTest, Resting200MsOnAnItemSelectsItOnlyWhileTheMouseStaysThere)
{
    tabs.ModifyStyle(0, CVzTabWnd::kStyleSelectOnHover);
    tabs.Add(_T("A"), 40);
    tabs.Add(_T("B"), 50);
    CWnd& host = TabTest::Host();
    ASSERT_TRUE(WindowTest::Activate(host.m_hWnd)) << "the host did not become the foreground window";
    CPoint screen(60, 10);
    tabs.ClientToScreen(&screen);
    ::SetCursorPos(screen.x, screen.y);
    tabs.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(60, 10));
    EXPECT_EQ(tabs.m_nDelayedSelIndex, 1);
    tabs.SendMessage(WM_TIMER, CVzTabWnd::kTimerDelayedSelect);
    EXPECT_EQ(tabs.GetSelectedIndex(), 1);
    // The mouse went on to item 0 and then left the strip before the delay ended: nothing happens.
    tabs.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(10, 10));
    EXPECT_EQ(tabs.m_nDelayedSelIndex, 0);
    CPoint outside(150, 100);
    tabs.ClientToScreen(&outside);
    ::SetCursorPos(outside.x, outside.y);
    tabs.SendMessage(WM_TIMER, CVzTabWnd::kTimerDelayedSelect);
    EXPECT_EQ(tabs.GetSelectedIndex(), 1);
    EXPECT_EQ(tabs.m_nDelayedSelIndex, -1);
}

// Drags item 0 by pressing on it, queueing the moves and the release, and starting the drag with a
// first move past the threshold; the drag loop then takes the queued messages.
void Drag(CFixedTabWnd& strip, std::initializer_list<CPoint> moves)
{
    TabTest::Press(strip, {10, 10});
    CPoint last(10, 10);
    for (const CPoint& point : moves) {
        strip.PostMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(point.x, point.y));
        last = point;
    }
    strip.PostMessage(WM_LBUTTONUP, 0, MAKELPARAM(last.x, last.y));
    strip.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(17, 10));
    WindowTest::PumpUntilIdle();
}

std::wstring Order(const CVzTabWnd& strip)
{
    std::wstring order;
    for (int i = 0; i < strip.GetItemCount(); ++i)
        order += strip.GetItemAt(i)->GetText();
    return order;
}

TEST_F(TabInputTest, DraggingOverNeighboursMovesTheItemAtOnce)
{
    tabs.ModifyStyle(0, CVzTabWnd::kStyleItemDragging);
    tabs.Add(_T("A"), 40);
    tabs.Add(_T("B"), 70);
    tabs.Add(_T("C"), 40);
    // Over B the items swap; moving on over B inside the place it had does not swap them back.
    Drag(tabs, {{60, 10}, {50, 10}});
    EXPECT_EQ(Order(tabs), L"BAC");
    EXPECT_EQ(tabs.GetSelectedIndex(), 1);
    EXPECT_FALSE(tabs.IsItemDragging());
    EXPECT_EQ(::GetCapture(), nullptr);
}

// The move that starts the drag may already have left the strip.
TEST_F(TabInputTest, ADragStartsWhenTheMouseLeavesTheStripPastTheThreshold)
{
    tabs.ModifyStyle(0, CVzTabWnd::kStyleItemDragging);
    tabs.Add(_T("A"), 40);
    tabs.Add(_T("B"), 70);
    TabTest::Press(tabs, {10, 10});
    tabs.PostMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(60, 10));
    tabs.PostMessage(WM_LBUTTONUP, 0, MAKELPARAM(60, 10));
    tabs.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(10, 36));
    WindowTest::PumpUntilIdle();
    EXPECT_EQ(Order(tabs), L"BA");
    EXPECT_FALSE(tabs.IsItemDragging());
}

TEST_F(TabInputTest, DraggingWithTheMarkerMovesTheItemOnRelease)
{
    tabs.ModifyStyle(0, CVzTabWnd::kStyleItemDragging);
    tabs.ModifyTabWndStyleEx(0, CVzTabWnd::kStyleExDragMarker);
    tabs.Add(_T("A"), 40);
    tabs.Add(_T("B"), 40);
    tabs.Add(_T("C"), 40);
    // Just before B is just after A itself: no change.
    Drag(tabs, {{50, 10}});
    EXPECT_EQ(Order(tabs), L"ABC");
    // The far half of C puts A after it.
    Drag(tabs, {{120, 10}});
    EXPECT_EQ(Order(tabs), L"BCA");
    EXPECT_EQ(tabs.GetSelectedIndex(), 2);
}

} // namespace

namespace {

// What the open tab-list menu offered, and the item to run in it (-1: close it without a choice).
struct TabListVisit
{
    int nRun = -1;
    std::vector<CString> texts;
    std::vector<bool> enabled;
};
TabListVisit g_visit;

// Runs once the modal menu waits for input: records its items and runs the chosen one.
void CALLBACK VisitTabList(HWND, UINT, UINT_PTR nId, DWORD)
{
    ::KillTimer(nullptr, nId);
    CVzPopupMenuWnd* pMenu = CVzPopupMenuWnd::GetSite().GetTopMenu();
    if (!pMenu)
        return;
    for (int i = 0; i < pMenu->ItemGetCount(); ++i) {
        g_visit.texts.push_back(pMenu->ItemGetText(i));
        g_visit.enabled.push_back(pMenu->ItemIsEnabled(i));
    }
    if (g_visit.nRun >= 0)
        pMenu->ExecuteItem(g_visit.nRun);
    else
        CVzPopupMenuWnd::stat_CloseOpenMenus();
}

class TabListTest : public TabInputTest
{
protected:
    void SetUp() override
    {
        dwStyle = CVzTabWnd::kStyleShowTabList | CVzTabWnd::kStyleEnableTabList;
        TabInputTest::SetUp();
        tabs.Add(_T("Alpha"), 40);
        tabs.Add(_T("Beta"), 40, CVzTabWnd::kItemHidden);
        tabs.Add(_T("Gamma"), 40, CVzTabWnd::kItemDisabled);
        tabs.Add(_T("Delta"), 40);
        tabs.SelectItem(0, true, true);
        WindowTest::PumpUntilIdle();
    }
};

// The tab-list button opens the toolkit's menu of the visible items under it (a disabled one disabled):
// the chosen one is selected, closing without a choice leaves the selection alone.
TEST_F(TabListTest, ChosenItemOfTheTabListIsSelected)
{
    struct Case
    {
        const char* pszName;
        int nRun;
        int nSelected;
    };
    const Case cases[] = {{"the last item", 2, 3}, {"none", -1, 0}};
    const CRect rcButton = tabs.GetButtonRect(CVzTabWnd::kHitTabList);
    ASSERT_FALSE(rcButton.IsRectEmpty());
    for (const Case& c : cases) {
        tabs.SelectItem(0, true, true);
        g_visit = TabListVisit();
        g_visit.nRun = c.nRun;
        ASSERT_NE(::SetTimer(nullptr, 0, 0, VisitTabList), 0u);
        TabTest::Click(tabs, rcButton.CenterPoint());
        EXPECT_FALSE(CVzPopupMenuWnd::stat_IsTopMenuOpen()) << c.pszName;
        EXPECT_EQ(tabs.GetSelectedIndex(), c.nSelected) << c.pszName;
        const std::vector<CString> texts = {_T("Alpha"), _T("Gamma"), _T("Delta")};
        EXPECT_EQ(g_visit.texts, texts) << c.pszName;
        EXPECT_EQ(g_visit.enabled, std::vector<bool>({true, false, true})) << c.pszName;
        WindowTest::PumpUntilIdle();
    }
}

// No item lights under the mouse while a menu is open.
TEST_F(TabListTest, NoHoverWhileAMenuIsOpen)
{
    static CFixedTabWnd* s_pTabs;
    static int s_nHover;
    s_pTabs = &tabs;
    s_nHover = -2;
    ASSERT_TRUE(WindowTest::Activate(TabTest::Host().m_hWnd))
        << "the host did not become the foreground window";
    const auto hoverInMenu = [](HWND, UINT, UINT_PTR nId, DWORD) {
        ::KillTimer(nullptr, nId);
        s_pTabs->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(10, 10));
        s_nHover = s_pTabs->GetHoverIndex();
        CVzPopupMenuWnd::stat_CloseOpenMenus();
    };
    ASSERT_NE(::SetTimer(nullptr, 0, 0, hoverInMenu), 0u);
    TabTest::Click(tabs, tabs.GetButtonRect(CVzTabWnd::kHitTabList).CenterPoint());
    EXPECT_EQ(s_nHover, -1);
    WindowTest::PumpUntilIdle();
}

} // namespace

namespace {

// The frame's query pass skips a strip that asks to be left out of it; other passes and other parents
// keep it.
TEST_F(TabInputTest, AStripLeftOutOfTheFramesQueryMarksOnlyTheFramesQueryPass)
{
    static const UINT nMsgQuery = ::RegisterWindowMessage(_T("CVzControlBar::g_nMsgQueryRepositionCalcEffect"));
    CFrameWnd frame;
    using Query = CVzControlBar::QueryRepositionCalcEffectData;
    struct Case
    {
        const char* pszName;
        bool bExclude;
        int nMode;
        bool bFrameParent;
        bool bExpected;
    };
    const Case cases[] = {
        {"left out, query pass of a frame", true, Query::kModeQuery, true, true},
        {"kept in", false, Query::kModeQuery, true, false},
        {"a move pass", true, Query::kModeMove, true, false},
        {"a parent that is no frame", true, Query::kModeQuery, false, false},
    };
    for (const Case& c : cases) {
        tabs.m_bExcludeFromFrameQuery = c.bExclude;
        Query query;
        query.m_dwFlags = DWORD(c.nMode);
        query.m_pParent = c.bFrameParent ? static_cast<CWnd*>(&frame) : &TabTest::Host();
        EXPECT_EQ(tabs.SendMessage(nMsgQuery, WPARAM(&query)), 0) << c.pszName;
        EXPECT_EQ(query.IsExcludedFromQuery(), c.bExpected) << c.pszName;
    }
    tabs.m_bExcludeFromFrameQuery = false;
}

} // namespace
