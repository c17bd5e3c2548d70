// Companion windows of the toolkit scroll bar in its parent's layout pass: placed at the bar's start or
// end, the bar shortened by them, hidden by their options or when the bar would keep too little room,
// and never placed beside a bar at the left.
#include <gtest/gtest.h>

#include "framework/include/afxpriv.h"
#include "tests/toolkit/grid/windows/GridFixture.h"
#include "tests/support/WindowTestHarness.h"
#include "toolkit/grid/scroll/VzScrollBar.h"

namespace {

class ScrollBarCompanionsTest : public testing::Test
{
protected:
    static constexpr int kWidth = 300, kHeight = 200, kCompanionLength = 40;

    void SetUp() override
    {
        m_hParent = GridTestParentWindow(kWidth, kHeight);
        ASSERT_NE(m_hParent, nullptr);
        for (HWND& hCompanion : {std::ref(m_hStart), std::ref(m_hEnd)}) {
            hCompanion = ::CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE, 0, 0, kCompanionLength,
                                           kCompanionLength, m_hParent, nullptr, nullptr, nullptr);
            ASSERT_NE(hCompanion, nullptr);
        }
    }
    void TearDown() override
    {
        if (m_bar.m_hWnd)
            m_bar.DestroyWindow();
        ::DestroyWindow(m_hStart);
        ::DestroyWindow(m_hEnd);
        WindowTest::PumpUntilIdle();
    }
    // A layout pass over the parent's client area, narrowed to the width given.
    void Layout(int nWidth)
    {
        AFX_SIZEPARENTPARAMS layout = {};
        layout.rect = {0, 0, nWidth, kHeight};
        layout.hDWP = ::BeginDeferWindowPos(3);
        m_bar.SendMessage(WM_SIZEPARENT, 0, LPARAM(&layout));
        ::EndDeferWindowPos(layout.hDWP);
    }
    CRect RectOf(HWND hWnd)
    {
        CRect rc;
        ::GetWindowRect(hWnd, rc);
        ::MapWindowPoints(nullptr, m_hParent, reinterpret_cast<POINT*>(&rc), 2);
        return rc;
    }

    HWND m_hParent = nullptr;
    HWND m_hStart = nullptr, m_hEnd = nullptr;
    CVzScrollBar m_bar;
};

TEST_F(ScrollBarCompanionsTest, CompanionsSitAtTheEndsOfABottomBar)
{
    ASSERT_TRUE(m_bar.Create(WS_CHILD | WS_VISIBLE | SBS_HORZ | SBS_BOTTOMALIGN, {0, 0, 10, 10},
                             CWnd::FromHandle(m_hParent), 1));
    m_bar.m_hWndCompanionStart = m_hStart;
    m_bar.m_hWndCompanionEnd = m_hEnd;
    Layout(kWidth);
    const CRect rcBar = RectOf(m_bar.m_hWnd);
    EXPECT_EQ(kHeight, rcBar.bottom);
    EXPECT_EQ(CRect(0, rcBar.top, kCompanionLength, kHeight), RectOf(m_hStart));
    EXPECT_EQ(CRect(kWidth - kCompanionLength, rcBar.top, kWidth, kHeight), RectOf(m_hEnd));
    EXPECT_EQ(kCompanionLength, rcBar.left);
    EXPECT_EQ(kWidth - kCompanionLength, rcBar.right);

    // An option hides its companion, and the bar takes its room back.
    m_bar.m_dwBarOptions |= CVzScrollBar::kOptionHideEndCompanion;
    Layout(kWidth);
    EXPECT_FALSE(::IsWindowVisible(m_hEnd));
    EXPECT_EQ(kWidth, RectOf(m_bar.m_hWnd).right);
    // Too short a bar keeps its buttons: the companion goes.
    const int nButton = ::GetSystemMetrics(SM_CXHSCROLL);
    Layout(kCompanionLength + 2 * nButton);
    EXPECT_FALSE(::IsWindowVisible(m_hStart));
    EXPECT_EQ(0, RectOf(m_bar.m_hWnd).left);
}

TEST_F(ScrollBarCompanionsTest, ABarAtTheLeftPlacesNoCompanions)
{
    ASSERT_TRUE(m_bar.Create(WS_CHILD | WS_VISIBLE | SBS_VERT | SBS_LEFTALIGN, {0, 0, 10, 10},
                             CWnd::FromHandle(m_hParent), 1));
    m_bar.m_hWndCompanionEnd = m_hEnd;
    const CRect rcBefore = RectOf(m_hEnd);
    Layout(kWidth);
    EXPECT_EQ(rcBefore, RectOf(m_hEnd));
    EXPECT_TRUE(::IsWindowVisible(m_hEnd));
    EXPECT_EQ(kHeight, RectOf(m_bar.m_hWnd).bottom);
}

} // namespace
