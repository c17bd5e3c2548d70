// The function pages in a frame whose size changes: each page lays out for the room it has now, not for
// a size it had before, and a page wider than its pane scrolls instead of losing its right-hand side.
#include "tests/app/AppTestSupport.h"
#include "tests/app/MeterInfoTestMeter.h"

#include "app/pages/res/PagesResource.h"
#include "app/res/AppResource.h"
#include "toolkit/grid/property/bars/VzPropertyGridTipBar.h"
#include "toolkit/grid/property/control/VzPropertyGridCtrl.h"

namespace apptest {
namespace {

class FramePageSizesTest : public MainFrameTest
{
protected:
    void SetUp() override
    {
        MainFrameTest::SetUp();
        s_link.m_connectionInfo = 2;
        Post(CMainFrame::kMeterStateMessage, 1, CMainFrame::kMeterStateCheck);
    }
    void TearDown() override
    {
        Post(WM_COMMAND, ID_PAGE_CO2);
        Post(CMainFrame::kMeterStateMessage, 2, CMainFrame::kMeterStateCheck);
        s_link.m_connectionInfo = 0;
    }

    CRect ScreenRect(HWND hWnd)
    {
        CRect rect;
        ::GetWindowRect(hWnd, &rect);
        return rect;
    }

    meterinfotest::MeterInfoLink m_meterLink;
};

// Maximized and restored with the caption's commands, the Misc page shows its description box as
// before, whole inside the page, and still after a switch to another page and back.
TEST_F(FramePageSizesTest, MiscPageKeepsItsDescriptionAcrossMaximizeAndRestore)
{
    Post(WM_COMMAND, ID_PAGE_MISC);
    CFuncChildView& view = m_pFrame->GetFuncView();
    ASSERT_EQ(view.GetSelectedPageIndex(), CFuncChildView::kTabMisc);
    const HWND hPage = view.GetPageHwnd(CFuncChildView::kTabMisc);
    const HWND hGrid = ::GetDlgItem(hPage, IDC_MISC_GRID);
    const HWND hTips = ::GetDlgItem(hGrid, CVzPropertyGridCtrl::kTipBarId);
    ASSERT_NE(hTips, nullptr);
    const int height = ScreenRect(hTips).Height();
    EXPECT_GE(height, CVzPropertyGridTipBar::kCreateHeight - 1);

    Post(WM_SYSCOMMAND, SC_MAXIMIZE);
    ASSERT_TRUE(m_pFrame->IsZoomed());
    Post(WM_SYSCOMMAND, SC_RESTORE);
    ASSERT_FALSE(m_pFrame->IsZoomed());
    for (const char* when : {"after the restore", "after a page switch"}) {
        const CRect tips = ScreenRect(hTips);
        EXPECT_EQ(tips.Height(), height) << when;
        CRect inPage;
        EXPECT_TRUE(inPage.IntersectRect(tips, ScreenRect(hPage)) && inPage == tips)
            << "the description box lies inside the page " << when;
        Post(WM_COMMAND, ID_PAGE_CO2);
        Post(WM_COMMAND, ID_PAGE_MISC);
    }
    WriteScreenPng(m_hFrame, "misc_page_after_restore.png");
}

// With the meter information pane made wide, the outputs page is narrower than its own layout: it keeps
// that layout and scrolls, by its scroll bar and by the focus, so that its right-hand Revert button can
// be reached; with room again the scroll bar goes.
TEST_F(FramePageSizesTest, NarrowPaneScrollsTheOutputsPageToItsRevertButton)
{
    Post(WM_COMMAND, ID_PAGE_OUTPUTS);
    CFuncChildView& view = m_pFrame->GetFuncView();
    const HWND hPage = view.GetPageHwnd(CFuncChildView::kTabOutputs);
    const HWND hRevert = ::GetDlgItem(hPage, IDC_OUT_CHAR_REVERT);
    ASSERT_NE(hRevert, nullptr);
    const auto inView = [&view](HWND hWnd) {
        CRect visible;
        view.GetClientRect(&visible);
        view.ClientToScreen(&visible);
        CRect rect;
        ::GetWindowRect(hWnd, &rect);
        CRect shown;
        return shown.IntersectRect(rect, visible) && shown == rect;
    };
    ASSERT_FALSE(view.GetStyle() & WS_HSCROLL) << "the page fits the pane to begin with";

    CY7SplitterWnd& outer = m_pFrame->GetOuterSplitter();
    int width = 0, minimum = 0;
    outer.GetColumnInfo(0, width, minimum);
    const int pageWidth = view.m_pageOutputs.m_sizeMinTrack.cx;
    CRect pane;
    view.GetClientRect(&pane);
    // The pane 100 pixels narrower than the page.
    outer.SetColumnInfo(0, width + pane.Width() - pageWidth + 100, minimum);
    outer.RecalcLayout();
    WindowTest::PumpUntilIdle();
    EXPECT_TRUE(view.GetStyle() & WS_HSCROLL);
    CRect page;
    ::GetWindowRect(hPage, &page);
    EXPECT_EQ(page.Width(), pageWidth) << "the page keeps its own layout's width";
    EXPECT_FALSE(inView(hRevert)) << "the Revert button lies beyond the pane's right edge";

    view.SendMessage(WM_HSCROLL, SB_RIGHT);
    WindowTest::PumpUntilIdle();
    EXPECT_TRUE(inView(hRevert)) << "scrolled to the right end";
    WriteScreenPng(m_hFrame, "outputs_page_scrolled.png");
    view.SendMessage(WM_HSCROLL, SB_LEFT);
    WindowTest::PumpUntilIdle();
    EXPECT_EQ(view.GetScrollX(), 0);
    ASSERT_FALSE(inView(hRevert));
    // A new high level typed enables Set and Revert; Tab then goes on to them.
    ASSERT_TRUE(WindowTest::Activate(m_hFrame)) << "the main frame did not become the foreground window";
    ::SetFocus(::GetDlgItem(hPage, IDC_OUT_HIGH));
    WindowTest::SendChord({'5'});
    for (int step = 0; step < 4 && ::GetFocus() != hRevert; ++step)
        WindowTest::SendChord({VK_TAB});
    ASSERT_EQ(::GetFocus(), hRevert) << "Tab reaches the Revert button";
    EXPECT_TRUE(inView(hRevert)) << "the focused Revert button is scrolled into view";

    outer.SetColumnInfo(0, width, minimum);
    outer.RecalcLayout();
    WindowTest::PumpUntilIdle();
    EXPECT_FALSE(view.GetStyle() & WS_HSCROLL) << "with room again";
    EXPECT_TRUE(inView(hRevert));
    Post(WM_COMMAND, ID_FOCUS_METER_INFO);
}

} // namespace
} // namespace apptest
