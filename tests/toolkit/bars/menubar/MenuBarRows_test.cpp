// The docked menu bar keeps its row to itself and wraps its titles into rows when the frame is narrower
// than they are, instead of hiding titles; widened again, the titles go back into one row.
#include "tests/toolkit/bars/menubar/MenuBarTestSupport.h"

#include <filesystem>
#include <set>

#include "tests/TestPaths.h"
#include "tests/support/PngWriter.h"

namespace menubartest {
namespace {

class MenuBarRowsTest : public MenuBarTest
{
protected:
    static constexpr int kFullRowNudge = 1;
    void SetUp() override
    {
        MenuBarTest::SetUp();
        ASSERT_TRUE(CVzControlBar::stat_FrameEnableDocking(m_pFrame, CBRS_ALIGN_ANY, true));
        m_pBar->EnableDocking(CBRS_ALIGN_ANY);
        ASSERT_TRUE(m_pBar->DockControlBarInCircle(CVzControlBar::kDockBarTop, 0, nullptr, true));
        Settle();
    }

    // Gives the frame the window width and lets the frame's layouts run out.
    void SetFrameWidth(int nWidth)
    {
        CRect rc;
        m_pFrame->GetWindowRect(rc);
        m_pFrame->SetWindowPos(nullptr, 0, 0, nWidth, rc.Height(), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        m_pFrame->RecalcLayout();
        Settle();
    }

    // The tops of the titles' rows; every title must be shown inside the bar (the theme sets a full-row
    // bar's rows one pixel off its dock bar: the titles' lowest line of background may lie beyond).
    std::set<int> RowTops()
    {
        std::set<int> tops;
        CRect rcClient;
        m_pBar->GetClientRect(rcClient);
        for (int i = 0; i < m_pBar->GetButtonCount(); ++i) {
            const CRect rc = m_pBar->GetButtonRect(i);
            EXPECT_FALSE(rc.IsRectEmpty()) << "title " << i << " is hidden";
            EXPECT_TRUE(CRect().IntersectRect(rc, rcClient) && rc.right <= rcClient.right &&
                        rc.bottom <= rcClient.bottom + kFullRowNudge)
                << "title " << i << " lies outside the bar";
            tops.insert(rc.top);
        }
        return tops;
    }
};

TEST_F(MenuBarRowsTest, ANarrowFrameWrapsTheTitlesIntoRows)
{
    ASSERT_EQ(m_pBar->GetButtonCount(), 4);
    EXPECT_TRUE(m_pBar->IsFullRowLayout());
    ASSERT_EQ(RowTops().size(), 1u) << "the titles fit in one row at first";
    CRect rcBar;
    m_pBar->GetWindowRect(rcBar);
    const int nOneRowHeight = rcBar.Height();

    // Room for the first three titles only.
    CRect rcFrame, rcClient;
    m_pFrame->GetWindowRect(rcFrame);
    m_pBar->GetClientRect(rcClient);
    const int nThree = m_pBar->GetButtonRect(2).right - m_pBar->GetButtonRect(0).left;
    const int nFour = m_pBar->GetButtonRect(3).right - m_pBar->GetButtonRect(0).left;
    const int nFrameExtra = rcFrame.Width() - rcClient.Width();
    const int nWidth = nFrameExtra + nThree + (nFour - nThree) / 2 + 8;
    SetFrameWidth(nWidth);
    EXPECT_EQ(RowTops().size(), 2u) << "frame width " << nWidth;
    m_pBar->GetWindowRect(rcBar);
    EXPECT_GT(rcBar.Height(), nOneRowHeight) << "the bar grows to show its second row";
    const std::filesystem::path path(zem8test::BinaryPath("tests/toolkit/bars/menubar/menu_bar_rows.png"));
    std::filesystem::create_directories(path.parent_path());
    WindowTest::CCapture capture;
    ASSERT_TRUE(WindowTest::CaptureWindow(m_hWndFrame, capture));
    EXPECT_TRUE(WindowTest::WritePng(capture, path.wstring()));

    SetFrameWidth(480);
    EXPECT_EQ(RowTops().size(), 1u) << "widened, the titles share one row again";
    m_pBar->GetWindowRect(rcBar);
    EXPECT_EQ(rcBar.Height(), nOneRowHeight);
}

} // namespace
} // namespace menubartest
