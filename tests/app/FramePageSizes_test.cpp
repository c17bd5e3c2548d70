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

} // namespace
} // namespace apptest
