// The scroll containers: the scroll container shows bars only for content larger than itself,
// stretches smaller content, scrolls by moving the content and learns its size from the child; the
// non-client container wraps a control or hosts a bar that scrolls it.
#include <gtest/gtest.h>

#include "tests/toolkit/grid/windows/GridFixture.h"
#include "toolkit/grid/scroll/VzNCSB_ScrollContainer.h"
#include "toolkit/grid/scroll/VzScrollContainerWnd.h"
#include "toolkit/paint/VzPaintManagerAutoPtr.h"
#include "tests/support/WindowTestHarness.h"

namespace {

class ScrollContainerTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_hParent = GridTestParentWindow(300, 200);
        ASSERT_NE(m_hParent, nullptr);
        ASSERT_TRUE(m_container.Create(CWnd::FromHandle(m_hParent), CRect(0, 0, 300, 200), 10));
    }
    void TearDown() override
    {
        m_container.DestroyWindow();
        WindowTest::PumpUntilIdle();
    }
    // A content child of the given size; the container learns its size at the next layout.
    void AddContent(int cx, int cy)
    {
        ASSERT_TRUE(m_content.Create(_T("content"), WS_CHILD | WS_VISIBLE, CRect(0, 0, cx, cy), &m_container, 50));
        m_container.m_sizeContent = CSize(0, 0);
        CRect rc;
        m_container.CalcClientLayout(rc, true, nullptr);
        WindowTest::PumpUntilIdle();
    }
    CRect ContentRect()
    {
        CRect rc;
        m_content.GetWindowRect(rc);
        m_container.ScreenToClient(rc);
        return rc;
    }

    HWND m_hParent = nullptr;
    CVzScrollContainerWnd m_container;
    CStatic m_content;
};

TEST_F(ScrollContainerTest, LargeContentScrollsByMoving)
{
    AddContent(600, 500);
    EXPECT_EQ(CSize(600, 500), m_container.m_sizeContent);
    EXPECT_EQ(&m_content, m_container.GetContentWnd());
    EXPECT_TRUE(m_container.IsScrollBarVisible(true));
    EXPECT_TRUE(m_container.IsScrollBarVisible(false));
    // The bars sit at the bottom and the right and leave the corner between them.
    CRect rcHorz, rcVert;
    m_container.m_wndScrollBarH.GetWindowRect(rcHorz);
    m_container.m_wndScrollBarV.GetWindowRect(rcVert);
    EXPECT_EQ(rcVert.left, rcHorz.right);
    EXPECT_EQ(rcHorz.top, rcVert.bottom);
    m_container.ScrollByDelta(50, 40, true);
    EXPECT_EQ(CPoint(-50, -40), ContentRect().TopLeft());
    EXPECT_EQ(CSize(600, 500), ContentRect().Size());
    m_container.ScrollByDelta(-1000, -1000, true);
    EXPECT_EQ(CPoint(0, 0), ContentRect().TopLeft());
}

TEST_F(ScrollContainerTest, TheCornerBetweenTheBarsTakesTheContainersBackground)
{
    AddContent(600, 500);
    m_container.m_clrBackground = RGB(200, 30, 40);
    CRect rc;
    m_container.CalcClientLayout(rc, true, nullptr);
    WindowTest::PumpUntilIdle();
    ASSERT_TRUE(m_container.m_wndCorner.IsWindowVisible());
    CRect rcCorner;
    m_container.m_wndCorner.GetWindowRect(rcCorner);
    m_container.ScreenToClient(rcCorner);
    WindowTest::CCapture capture;
    ASSERT_TRUE(WindowTest::CaptureWindow(m_container.m_hWnd, capture, TRUE));
    const CPoint ptMiddle = rcCorner.CenterPoint();
    EXPECT_EQ(RGB(200, 30, 40), capture.Pixel(ptMiddle.x, ptMiddle.y));
    // Beneath the label the container paints the corner in the theme's face colour.
    CDC dc;
    ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
    CBitmap bitmap;
    ASSERT_TRUE(bitmap.CreateBitmap(8, 8, 1, 32, nullptr));
    CBitmap* pOld = dc.SelectObject(&bitmap);
    m_container.PaintSizeBoxCorner(dc, CRect(0, 0, 8, 8));
    const COLORREF clrFace = g_PaintManagerHolder.GetPaintManager()->ColorByIndex(COLOR_3DFACE, &m_container);
    EXPECT_EQ(clrFace, dc.GetPixel(4, 4));
    dc.SelectObject(pOld);
}

TEST_F(ScrollContainerTest, SmallContentFillsTheContainer)
{
    AddContent(100, 80);
    EXPECT_FALSE(m_container.IsScrollBarVisible(true));
    EXPECT_FALSE(m_container.IsScrollBarVisible(false));
    EXPECT_EQ(CRect(0, 0, 300, 200), ContentRect());
    // Without the content the size goes back to nothing.
    m_content.DestroyWindow();
    CRect rc;
    m_container.CalcClientLayout(rc, true, nullptr);
    EXPECT_EQ(CSize(0, 0), m_container.m_sizeContent);
}

} // namespace

namespace {

// The non-client scroll-bar container: wrapping a control and hosting a bar for it.
class NcsbContainerTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_hParent = GridTestParentWindow(300, 200);
        m_hList = ::CreateWindowExW(0, L"LISTBOX", L"", WS_CHILD | WS_VISIBLE | WS_VSCROLL | LBS_NOINTEGRALHEIGHT,
                                    20, 30, 120, 80, m_hParent, reinterpret_cast<HMENU>(INT_PTR(77)), nullptr,
                                    nullptr);
        ASSERT_NE(m_hList, nullptr);
        for (int i = 0; i < 40; ++i)
            ::SendMessageW(m_hList, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(L"item"));
    }
    void TearDown() override
    {
        for (HWND hChild = ::GetWindow(m_hParent, GW_CHILD); hChild; hChild = ::GetWindow(m_hParent, GW_CHILD))
            ::DestroyWindow(hChild);
        WindowTest::PumpUntilIdle();
    }
    CRect RectIn(HWND hWnd, HWND hWndParent)
    {
        CRect rc;
        ::GetWindowRect(hWnd, rc);
        ::MapWindowPoints(nullptr, hWndParent, reinterpret_cast<POINT*>(&rc), 2);
        return rc;
    }

    HWND m_hParent = nullptr;
    HWND m_hList = nullptr;
};

TEST_F(NcsbContainerTest, WrapTakesTheControlsPlaceAndFollowsIt)
{
    auto* pContainer = new CVzNCSB_ScrollContainer(m_hList, CVzNCSB_ScrollContainer::kModeWrap);
    ASSERT_TRUE(pContainer->Create(CWnd::FromHandle(m_hParent)));
    EXPECT_EQ(CRect(20, 30, 140, 110), RectIn(pContainer->m_hWnd, m_hParent));
    EXPECT_EQ(77, pContainer->GetDlgCtrlID());
    EXPECT_EQ(pContainer->m_hWnd, ::GetParent(m_hList));
    pContainer->MoveWindow(0, 0, 200, 150);
    EXPECT_EQ(CRect(0, 0, 200, 150), RectIn(m_hList, pContainer->m_hWnd));
    pContainer->EnableWindow(FALSE);
    EXPECT_FALSE(::IsWindowEnabled(m_hList));
    pContainer->EnableWindow(TRUE);
    EXPECT_TRUE(::IsWindowEnabled(m_hList));
    pContainer->DestroyWindow();
}

TEST_F(NcsbContainerTest, HostedBarForwardsScrollingToTheControl)
{
    auto* pContainer = new CVzNCSB_ScrollContainer(m_hList, CVzNCSB_ScrollContainer::kModeVertBar);
    ASSERT_TRUE(pContainer->Create(CWnd::FromHandle(m_hParent)));
    ASSERT_NE(pContainer->GetHostedScrollBar(), nullptr);
    EXPECT_EQ(CVzNCSB_ScrollContainer::kHostId, UINT(pContainer->GetDlgCtrlID()));
    pContainer->MoveWindow(140, 30, 17, 80);
    EXPECT_EQ(CSize(17, 80), RectIn(pContainer->GetHostedScrollBar()->m_hWnd, pContainer->m_hWnd).Size());
    pContainer->SendMessage(WM_VSCROLL, SB_LINEDOWN, 0);
    pContainer->SendMessage(WM_VSCROLL, SB_LINEDOWN, 0);
    EXPECT_EQ(2, ::SendMessageW(m_hList, LB_GETTOPINDEX, 0, 0));
    // Every position the bar takes reaches the control.
    CVzScrollBar* pBar = pContainer->GetHostedScrollBar();
    SCROLLINFO info = {sizeof(SCROLLINFO), SIF_ALL, 0, 39, 4, 2, 0};
    pBar->SetScrollInfo(&info, FALSE);
    pBar->SetScrollPosition(7, false, true, true);
    EXPECT_EQ(7, ::SendMessageW(m_hList, LB_GETTOPINDEX, 0, 0));
    pContainer->DestroyWindow();
    // A container for a control that is gone is not made.
    ::DestroyWindow(m_hList);
    CVzNCSB_ScrollContainer orphan(m_hList, CVzNCSB_ScrollContainer::kModeHorzBar);
    EXPECT_FALSE(orphan.Create(CWnd::FromHandle(m_hParent)));
}

TEST_F(NcsbContainerTest, TheBarOfATopLevelControlFollowsTheMouseThroughTheHookSpy)
{
    // A dropped list is a top-level window holding the capture: its bar must take neither the
    // activation, nor the foreground, nor the capture.
    HWND hPopupList = ::CreateWindowExW(WS_EX_TOOLWINDOW, L"LISTBOX", L"", WS_POPUP | WS_VSCROLL, 0, 0, 120, 80,
                                        m_hParent, nullptr, nullptr, nullptr);
    ASSERT_NE(hPopupList, nullptr);
    const struct
    {
        HWND hControl;
        bool bHookSpy;
        LRESULT nMouseActivate;
    } cases[] = {{m_hList, false, MA_ACTIVATE}, {hPopupList, true, MA_NOACTIVATE}};
    for (const auto& c : cases) {
        auto* pContainer = new CVzNCSB_ScrollContainer(c.hControl, CVzNCSB_ScrollContainer::kModeVertBar);
        ASSERT_TRUE(pContainer->Create(CWnd::FromHandle(m_hParent))) << c.bHookSpy;
        CVzScrollBar* pBar = pContainer->GetHostedScrollBar();
        ASSERT_NE(pBar, nullptr);
        const BYTE nSpyOptions = CVzScrollBar::kOptionHookSpy | CVzScrollBar::kOptionNoForeground;
        EXPECT_EQ(c.bHookSpy ? nSpyOptions : 0, pBar->m_dwBarOptions & nSpyOptions) << c.bHookSpy;
        // Positions reach the control, steps do not: a step and then its position would be news twice.
        EXPECT_EQ(0, pBar->m_dwBarOptions & CVzScrollBar::kOptionNotifySteps) << c.bHookSpy;
        EXPECT_EQ(c.bHookSpy, CVzHookSpy::stat_IsRegistered(pBar, CVzHookSpy::kAllBits)) << c.bHookSpy;
        EXPECT_EQ(c.nMouseActivate, pBar->SendMessage(WM_MOUSEACTIVATE, WPARAM(m_hParent), 0)) << c.bHookSpy;
        pContainer->DestroyWindow();
    }
    ::DestroyWindow(hPopupList);
}

} // namespace
