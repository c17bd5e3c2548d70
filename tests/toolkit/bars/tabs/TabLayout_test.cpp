// Layout of the tab strip with fixed metrics (items measure their extra data, gaps 4/2/2, buttons of
// 14 pixels): items area, rest area, items and strip buttons per orientation, scrolling and keeping an
// item in view, equal shares, groups, several rows and hit testing.
#include "tests/toolkit/bars/tabs/TabTestSupport.h"
#include "toolkit/paint/VzPaintManagerAutoPtr.h"
#include "tests/support/WindowTestHarness.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using TabTest::CFixedTabWnd;

class TabLayoutTest : public testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(g_PaintManagerHolder.SetGlobalTheme(new CVzPaintManager)); }

    CFixedTabWnd& Make(const CRect& rect, DWORD dwStyle, std::vector<int> lengths)
    {
        strip = std::make_unique<CFixedTabWnd>();
        EXPECT_TRUE(strip->Create(&TabTest::Host(), rect, 1, WS_CHILD | WS_VISIBLE, dwStyle));
        for (size_t i = 0; i < lengths.size(); ++i) {
            const CString text(char('A' + i));
            strip->Add(text, lengths[i]);
        }
        strip->RecalcLayout();
        return *strip;
    }

    CRect ItemRect(int nIndex) { return strip->GetItemClientRect(strip->GetItemAt(nIndex)); }

    void TearDown() override
    {
        if (strip && strip->m_hWnd)
            strip->DestroyWindow();
    }

    std::unique_ptr<CFixedTabWnd> strip;
};

TEST_F(TabLayoutTest, ItemsAreaRestAreaItemsAndButtonsPerOrientation)
{
    const struct
    {
        int orientation;
        CRect window, area, rest, first, third, back, forward;
    } rows[] = {
        {0, {0, 0, 300, 40}, {4, 2, 264, 22}, {0, 22, 300, 40}, {4, 2, 44, 22}, {94, 2, 154, 22},
         {266, 5, 280, 19}, {282, 5, 296, 19}},
        {1, {0, 0, 300, 40}, {4, 18, 264, 38}, {0, 0, 300, 18}, {4, 18, 44, 38}, {94, 18, 154, 38},
         {266, 21, 280, 35}, {282, 21, 296, 35}},
        {2, {0, 0, 40, 300}, {2, 4, 22, 264}, {22, 0, 40, 300}, {2, 4, 22, 44}, {2, 94, 22, 154},
         {5, 266, 19, 280}, {5, 282, 19, 296}},
        {3, {0, 0, 40, 300}, {18, 4, 38, 264}, {0, 0, 18, 300}, {18, 4, 38, 44}, {18, 94, 38, 154},
         {21, 266, 35, 280}, {21, 282, 35, 296}},
    };
    for (const auto& row : rows) {
        CFixedTabWnd& tabs = Make(row.window, DWORD(row.orientation), {40, 50, 60});
        EXPECT_EQ(tabs.GetItemsArea(), row.area) << "orientation " << row.orientation;
        EXPECT_EQ(tabs.GetRestArea(), row.rest) << "orientation " << row.orientation;
        EXPECT_EQ(ItemRect(0), row.first) << "orientation " << row.orientation;
        EXPECT_EQ(ItemRect(2), row.third) << "orientation " << row.orientation;
        EXPECT_EQ(tabs.GetButtonRect(CVzTabWnd::kHitScrollBack), row.back) << "orientation " << row.orientation;
        EXPECT_EQ(tabs.GetButtonRect(CVzTabWnd::kHitScrollForward), row.forward)
            << "orientation " << row.orientation;
        // Nothing to scroll: the pair is shown, disabled.
        EXPECT_FALSE(tabs.IsButtonEnabled(CVzTabWnd::kHitScrollBack));
        EXPECT_FALSE(tabs.IsButtonEnabled(CVzTabWnd::kHitScrollForward));
        EXPECT_EQ(tabs.GetScrollMax(), 0);
    }
}

TEST_F(TabLayoutTest, ButtonsReadHomeBackForwardEndHelpListCloseFromTheStart)
{
    constexpr DWORD kAll = CVzTabWnd::kStyleShowHome | CVzTabWnd::kStyleShowEnd | CVzTabWnd::kStyleShowHelp |
                           CVzTabWnd::kStyleShowTabList | CVzTabWnd::kStyleShowClose;
    CFixedTabWnd& tabs = Make({0, 0, 300, 40}, kAll, {40});
    const int codes[] = {CVzTabWnd::kHitScrollHome, CVzTabWnd::kHitScrollBack, CVzTabWnd::kHitScrollForward,
                         CVzTabWnd::kHitScrollEnd,  CVzTabWnd::kHitHelp,       CVzTabWnd::kHitTabList,
                         CVzTabWnd::kHitClose};
    int nRight = 296;
    for (int i = 6; i >= 0; --i) {
        EXPECT_EQ(tabs.GetButtonRect(codes[i]), CRect(nRight - 14, 5, nRight, 19)) << "button " << codes[i];
        nRight -= 16;
    }
    // The items end before the end gap and one gap plus 16 pixels per button.
    EXPECT_EQ(tabs.GetItemsArea().right, 300 - 2 - (2 + 7 * 16));
    // With nothing to scroll and style 0x4000 only the other buttons stay.
    tabs.ModifyStyle(0, CVzTabWnd::kStyleAutoHideScroll);
    tabs.RecalcLayout();
    EXPECT_TRUE(tabs.GetButtonRect(CVzTabWnd::kHitScrollBack).IsRectEmpty());
    EXPECT_TRUE(tabs.GetButtonRect(CVzTabWnd::kHitScrollHome).IsRectEmpty());
    EXPECT_EQ(tabs.GetButtonRect(CVzTabWnd::kHitHelp), CRect(250, 5, 264, 19));
}

TEST_F(TabLayoutTest, AnEmptyStripKeepsItsMinimumThickness)
{
    // Room for the scroll pair stays reserved even while style 0x4000 hides it.
    CFixedTabWnd& tabs = Make({0, 0, 300, 40}, CVzTabWnd::kStyleAutoHideScroll, {});
    EXPECT_EQ(tabs.GetItemsArea(), CRect(4, 2, 264, 22));
    EXPECT_TRUE(tabs.GetButtonRect(CVzTabWnd::kHitScrollForward).IsRectEmpty());
    EXPECT_EQ(tabs.HitTest({50, 10}), CVzTabWnd::kHitItemsArea);
}

TEST_F(TabLayoutTest, ScrollingAndKeepingItemsInView)
{
    CFixedTabWnd& tabs = Make({0, 0, 300, 40}, 0, {100, 100, 100, 100});
    EXPECT_EQ(tabs.GetScrollMax(), 400 - 260);
    EXPECT_FALSE(tabs.IsButtonEnabled(CVzTabWnd::kHitScrollBack));
    EXPECT_TRUE(tabs.IsButtonEnabled(CVzTabWnd::kHitScrollForward));
    const struct
    {
        int index, scroll;
    } rows[] = {
        {2, 40},  // the far edge comes to the end of the area
        {3, 140}, // as far as the range allows
        {1, 94},  // the near edge 6 pixels into the area
        {0, 0},   // the first item at the start
        {0, 0},
    };
    for (const auto& row : rows) {
        EXPECT_TRUE(tabs.EnsureVisible(row.index, true));
        EXPECT_EQ(tabs.GetScrollPos(), row.scroll) << "item " << row.index;
    }
    tabs.EnsureVisible(3, true);
    EXPECT_TRUE(tabs.IsButtonEnabled(CVzTabWnd::kHitScrollBack));
    EXPECT_FALSE(tabs.IsButtonEnabled(CVzTabWnd::kHitScrollForward));
    EXPECT_EQ(ItemRect(3), CRect(264 - 100, 2, 264, 22));
    // Hidden items cannot be brought into view.
    tabs.GetItemAt(1)->SetVisible(false);
    EXPECT_FALSE(tabs.EnsureVisible(1, true));
}

TEST_F(TabLayoutTest, EqualSharesApplyWhenTheItemsOverflowOrWhenAlwaysAsked)
{
    const struct
    {
        DWORD style;
        std::vector<int> lengths;
        int firstLength;
        bool shrunk;
    } rows[] = {
        {CVzTabWnd::kStyleFit, {40, 50, 60}, 40, false},
        {CVzTabWnd::kStyleFit | CVzTabWnd::kStyleFitAlways, {40, 50, 60}, 294 / 3, false},
        {CVzTabWnd::kStyleFit, {100, 100, 100, 100}, 294 / 4, true},
        {CVzTabWnd::kStyleFit, std::vector<int>(20, 50), 24, true},
    };
    for (const auto& row : rows) {
        CFixedTabWnd& tabs = Make({0, 0, 300, 40}, row.style, row.lengths);
        EXPECT_EQ(ItemRect(0).Width(), row.firstLength) << row.lengths.size() << " items";
        EXPECT_EQ(tabs.GetItemAt(0)->IsShrunk(), row.shrunk) << row.lengths.size() << " items";
        EXPECT_TRUE(tabs.GetButtonRect(CVzTabWnd::kHitScrollForward).IsRectEmpty());
    }
}

TEST_F(TabLayoutTest, GroupsStartTwentyPixelsApart)
{
    constexpr DWORD kStart = CVzTabWnd::kItemGroupStart;
    CFixedTabWnd& tabs = Make({0, 0, 300, 40}, CVzTabWnd::kStyleGroupMode | CVzTabWnd::kStyleGroupFullSize, {});
    tabs.Add(_T("A"), 40, kStart);
    tabs.Add(_T("B"), 50);
    tabs.Add(_T("C"), 60, kStart);
    tabs.RecalcLayout();
    EXPECT_EQ(ItemRect(1).left, 4 + 40);
    EXPECT_EQ(ItemRect(2).left, 4 + 40 + 50 + 20);
}

TEST_F(TabLayoutTest, TheSelectedRowTouchesThePage)
{
    CFixedTabWnd& tabs = Make({0, 0, 140, 60}, CVzTabWnd::kStyleMultiRow, {60, 60, 60, 60});
    tabs.SelectItem(0, false, true);
    tabs.RecalcLayout();
    EXPECT_TRUE(tabs.GetItemAt(1)->IsRowBreak());
    EXPECT_EQ(tabs.GetItemsArea(), CRect(4, 2, 138, 42));
    EXPECT_EQ(ItemRect(0), CRect(4, 22, 64, 42));
    EXPECT_EQ(ItemRect(3), CRect(64, 2, 124, 22));
    tabs.SelectItem(3, false, true);
    tabs.RecalcLayout();
    EXPECT_EQ(ItemRect(0), CRect(4, 2, 64, 22));
    EXPECT_EQ(ItemRect(3), CRect(64, 22, 124, 42));
    EXPECT_EQ(tabs.GetScrollMax(), 0);
}

// Rows grow from the top or left edge for every orientation: the rest area lies after a top or left
// strip and before a bottom or right one.
TEST_F(TabLayoutTest, SeveralRowsLeaveTheRestAfterATopOrLeftStripAndBeforeABottomOrRightOne)
{
    const struct
    {
        int orientation;
        CRect window, area, rest;
    } rows[] = {
        {0, {0, 0, 140, 60}, {4, 2, 138, 42}, {0, 42, 140, 60}},
        {1, {0, 0, 140, 60}, {4, 2, 138, 42}, {0, 0, 140, 2}},
        {2, {0, 0, 60, 140}, {2, 4, 42, 138}, {42, 0, 60, 140}},
        {3, {0, 0, 60, 140}, {2, 4, 42, 138}, {0, 0, 2, 140}},
    };
    for (const auto& row : rows) {
        CFixedTabWnd& tabs = Make(row.window, DWORD(row.orientation) | CVzTabWnd::kStyleMultiRow, {60, 60, 60, 60});
        EXPECT_EQ(tabs.GetItemsArea(), row.area) << "orientation " << row.orientation;
        EXPECT_EQ(tabs.GetRestArea(), row.rest) << "orientation " << row.orientation;
    }
}

// An item longer than a row, with no visible item before it, starts no row of its own before itself:
// counting one there would leave an empty row across the strip.
TEST_F(TabLayoutTest, AnItemLongerThanARowLeavesNoEmptyRowBeforeIt)
{
    const struct
    {
        const char* name;
        std::vector<int> lengths;
        int rows;
    } rows[] = {{"alone", {180}, 1}, {"followed by another", {180, 40}, 2}};
    for (const auto& row : rows) {
        CFixedTabWnd& tabs = Make({0, 0, 140, 80}, CVzTabWnd::kStyleMultiRow, row.lengths);
        EXPECT_EQ(tabs.GetItemsArea().Height(), 20 * row.rows) << row.name;
        EXPECT_EQ(tabs.GetRestArea().top, 2 + 20 * row.rows) << row.name;
    }
}

TEST_F(TabLayoutTest, HitTesting)
{
    CFixedTabWnd& tabs = Make({0, 0, 300, 40}, 0, {40, 50, 60});
    tabs.GetItemAt(1)->SetVisible(false);
    tabs.RecalcLayout();
    const struct
    {
        CPoint point;
        int code;
    } rows[] = {
        {{10, 10}, 0},
        {{50, 10}, 2}, // the hidden item takes no room
        {{200, 10}, CVzTabWnd::kHitItemsArea},
        {{270, 12}, CVzTabWnd::kHitScrollBack},
        {{289, 12}, CVzTabWnd::kHitScrollForward},
        {{150, 30}, CVzTabWnd::kHitRestArea},
        {{1, 10}, CVzTabWnd::kHitNothing},
        {{400, 10}, CVzTabWnd::kHitNothing},
    };
    for (const auto& row : rows)
        EXPECT_EQ(tabs.HitTest(row.point), row.code) << row.point.x << "," << row.point.y;
}

TEST_F(TabLayoutTest, AWindowMadeElsewhereTakesItsTabStyleFromTheLowWordOfItsWindowStyle)
{
    Make({0, 0, 100, 30}, 0, {});
    HWND hWnd = ::CreateWindowEx(0, CVzTabWnd::kWindowClassName, nullptr, WS_CHILD | WS_VISIBLE | 0x0003, 0, 0,
                                 40, 200, TabTest::Host().m_hWnd, nullptr, AfxGetInstanceHandle(), nullptr);
    ASSERT_NE(hWnd, nullptr);
    CVzTabWnd subclassed;
    ASSERT_TRUE(subclassed.SubclassWindow(hWnd));
    EXPECT_EQ(subclassed.GetOrientation(), 3);
    EXPECT_EQ(DWORD(::GetWindowLong(hWnd, GWL_STYLE)) & 0xFFFF, 0u);
    EXPECT_NE(subclassed.m_wndToolTip.GetSafeHwnd(), nullptr);
    subclassed.DestroyWindow();
}

// WM_SIZEPARENT takes the strip's slice off the parent's layout rectangle at its edge: the items area's
// thickness and the edge margin (6), 2 more at the bottom and right; in a right-to-left parent a left
// strip docks at the right and a right one at the left; an empty rectangle hides the strip.
TEST_F(TabLayoutTest, TheStripDocksIntoItsParentsLayoutAtItsEdge)
{
    const struct
    {
        int orientation;
        bool rtl;
        CRect window, rest;
    } rows[] = {
        {0, false, {0, 0, 300, 26}, {0, 26, 300, 200}}, {1, false, {0, 172, 300, 200}, {0, 0, 300, 172}},
        {2, false, {0, 0, 26, 200}, {26, 0, 300, 200}}, {3, false, {272, 0, 300, 200}, {0, 0, 272, 200}},
        {1, true, {0, 172, 300, 200}, {0, 0, 300, 172}}, {2, true, {274, 0, 300, 200}, {0, 0, 274, 200}},
        {3, true, {0, 0, 28, 200}, {28, 0, 300, 200}},
    };
    for (const auto& row : rows) {
        CWnd parent;
        ASSERT_TRUE(parent.CreateEx(row.rtl ? WS_EX_LAYOUTRTL : 0, AfxRegisterWndClass(0), _T(""),
                                    WS_CHILD | WS_VISIBLE, CRect(0, 0, 300, 200), &TabTest::Host(), 2));
        CFixedTabWnd tabs;
        ASSERT_TRUE(tabs.Create(&parent, CRect(0, 0, 10, 10), 1, WS_CHILD | WS_VISIBLE, DWORD(row.orientation)));
        tabs.Add(_T("A"), 40);
        AFX_SIZEPARENTPARAMS layout = {};
        layout.rect = CRect(0, 0, 300, 200);
        layout.hDWP = ::BeginDeferWindowPos(1);
        tabs.SendMessage(WM_SIZEPARENT, 0, LPARAM(&layout));
        ASSERT_TRUE(::EndDeferWindowPos(layout.hDWP));
        const std::string name = "orientation " + std::to_string(row.orientation) + (row.rtl ? " rtl" : "");
        EXPECT_EQ(CRect(layout.rect), row.rest) << name;
        const CSize total = row.orientation <= 1 ? CSize(0, row.window.Height()) : CSize(row.window.Width(), 0);
        EXPECT_EQ(CSize(layout.sizeTotal), total) << name;
        CRect expected = row.window, actual;
        parent.ClientToScreen(&expected);
        expected.NormalizeRect();
        tabs.GetWindowRect(&actual);
        EXPECT_EQ(actual, expected) << name;
        // Nothing left to lay out in: the strip hides.
        layout.rect = CRect(0, 0, 0, 0);
        layout.hDWP = ::BeginDeferWindowPos(1);
        tabs.SendMessage(WM_SIZEPARENT, 0, LPARAM(&layout));
        ::EndDeferWindowPos(layout.hDWP);
        EXPECT_FALSE(tabs.IsWindowVisible()) << name;
        tabs.DestroyWindow();
        parent.DestroyWindow();
    }
}

// A visible strip that is sized, moved or docked into its parent's layout is laid out and drawn at once:
// nothing of it waits for a later paint.
TEST_F(TabLayoutTest, ASizeAMoveOrTheParentsLayoutDrawsTheStripAtOnce)
{
    CWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, AfxRegisterWndClass(0), _T(""), WS_CHILD | WS_VISIBLE, CRect(0, 0, 300, 200),
                                &TabTest::Host(), 2));
    CFixedTabWnd tabs;
    ASSERT_TRUE(tabs.Create(&parent, CRect(0, 0, 300, 26), 1, WS_CHILD | WS_VISIBLE, 0));
    tabs.Add(_T("A"), 40);
    const struct
    {
        const char* name;
        void (*send)(CWnd&);
    } rows[] = {
        {"WM_SIZE", [](CWnd& w) { w.SendMessage(WM_SIZE, SIZE_RESTORED, MAKELPARAM(300, 26)); }},
        {"WM_WINDOWPOSCHANGED",
         [](CWnd& w) {
             WINDOWPOS pos = {w.m_hWnd, nullptr, 0, 0, 300, 26, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER};
             w.SendMessage(WM_WINDOWPOSCHANGED, 0, LPARAM(&pos));
         }},
        {"WM_SIZEPARENT",
         [](CWnd& w) {
             AFX_SIZEPARENTPARAMS layout = {};
             layout.rect = CRect(0, 0, 300, 200);
             layout.hDWP = ::BeginDeferWindowPos(1);
             w.SendMessage(WM_SIZEPARENT, 0, LPARAM(&layout));
             ::EndDeferWindowPos(layout.hDWP);
         }},
    };
    for (const auto& row : rows) {
        WindowTest::PumpUntilIdle();
        ASSERT_FALSE(::GetUpdateRect(tabs.m_hWnd, nullptr, FALSE)) << row.name;
        row.send(tabs);
        EXPECT_FALSE(::GetUpdateRect(tabs.m_hWnd, nullptr, FALSE)) << row.name << ": left to a later paint";
    }
    tabs.DestroyWindow();
    parent.DestroyWindow();
}

// An item measures its text in the item font, an icon with 3 pixels beside the text, and 7 (along) and
// 4 (across) pixels more, never less than 24 by 20; a vertical item turns that round (its text grows by
// 10 along and 2 across first).
TEST_F(TabLayoutTest, ItemsMeasureTheirTextAndIcon)
{
    CVzTabWnd tabs;
    ASSERT_TRUE(tabs.Create(&TabTest::Host(), CRect(0, 0, 300, 40), 1, WS_CHILD | WS_VISIBLE, 0));
    CVzCmdIcon icon;
    icon.GetNormalImage().CreateFilled(RGB(0, 128, 0), CSize(16, 16));
    ASSERT_FALSE(icon.IsEmpty());
    const auto textSize = [&tabs](LPCTSTR text) {
        CFont font;
        tabs.GetItemFont(font, false, 0);
        CClientDC dc(nullptr);
        CFont* pOld = dc.SelectObject(&font);
        CRect rect(0, 0, 0, 0);
        dc.DrawText(text, -1, &rect, DT_SINGLELINE | DT_CALCRECT);
        dc.SelectObject(pOld);
        return rect.Size();
    };
    const CSize text = textSize(_T("Measured tab text"));
    const struct
    {
        const char* name;
        int orientation;
        LPCTSTR text;
        bool icon;
        CSize size;
    } rows[] = {
        {"empty, top", 0, _T(""), false, {24, 20}},
        {"empty, left", 2, _T(""), false, {20, 24}},
        {"text, top", 0, _T("Measured tab text"), false, {text.cx + 7, std::max(20, int(text.cy) + 4)}},
        {"text and icon, top", 0, _T("Measured tab text"), true,
         {text.cx + 16 + 3 + 7, std::max(20, std::max(int(text.cy), 16) + 4)}},
        {"text and icon, left", 2, _T("Measured tab text"), true,
         {std::max(20, std::max(int(text.cy) + 2, 16) + 4), 16 + 3 + text.cx + 10 + 7}},
    };
    for (const auto& row : rows) {
        tabs.RemoveAllItems();
        tabs.SetOrientation(row.orientation, false);
        CVzTabWnd::TAB_ITEM_INFO* pItem = tabs.InsertItem(row.text, row.icon ? icon : CVzCmdIcon(), 0, -1, 0, false);
        EXPECT_EQ(pItem->Measure(nullptr), row.size) << row.name;
    }
    tabs.DestroyWindow();
}

} // namespace
