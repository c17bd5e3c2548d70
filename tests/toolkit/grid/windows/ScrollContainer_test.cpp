// The scroll container: bars only for content larger than the container, content stretched to fill
// a larger container, scrolling by moving the content, and the content size learned from the child.
#include <gtest/gtest.h>

#include "GridFixture.h"
#include "VzScrollContainerWnd.h"
#include "WindowTestHarness.h"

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
