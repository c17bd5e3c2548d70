// The function pages are made with their container, as the frame is: after start-up every page has its
// window, is reachable by its command and shows whole, in the page area; a page first shown after the
// meter was loaded shows what the meter holds.
#include "tests/app/AppTestSupport.h"
#include "tests/app/MeterInfoTestMeter.h"

#include "app/pages/res/PagesResource.h"
#include "app/res/AppResource.h"
#include "meter/MeterFunctions.h"

#include <commctrl.h>

namespace apptest {
namespace {

class FramePageWindowsTest : public FreshFrameTest
{
protected:
    void TearDown() override
    {
        Post(CMainFrame::kMeterStateMessage, 2, CMainFrame::kMeterStateCheck);
        s_link.m_connectionInfo = 0;
        FreshFrameTest::TearDown();
    }

    void IdentifyMeter()
    {
        s_link.m_connectionInfo = 2;
        Post(CMainFrame::kMeterStateMessage, 1, CMainFrame::kMeterStateCheck);
    }

    CRect PageRect(HWND hPage)
    {
        CRect rect;
        ::GetWindowRect(hPage, &rect);
        m_pFrame->GetFuncView().ScreenToClient(&rect);
        return rect;
    }

    meterinfotest::MeterInfoLink m_meterLink;
};

TEST_F(FramePageWindowsTest, EveryPageIsMadeWithTheContainerAndShowsWhole)
{
    CFuncChildView& view = m_pFrame->GetFuncView();
    HWND made[CFuncChildView::kTabCount] = {};
    for (int tab = 0; tab < CFuncChildView::kTabCount; ++tab) {
        made[tab] = view.GetPageHwnd(tab);
        ASSERT_NE(made[tab], nullptr) << "tab " << tab << " has its window before it is shown";
        EXPECT_EQ(::GetParent(made[tab]), view.GetSafeHwnd());
        EXPECT_EQ(::IsWindowVisible(made[tab]) != FALSE, tab == CFuncChildView::kTabCO2) << tab;
    }
    const CRect area = PageRect(made[CFuncChildView::kTabCO2]);

    struct Row
    {
        UINT command;
        int tab;
        int control;
        const char* picture;
    };
    const Row rows[] = {
        {ID_PAGE_ABC, CFuncChildView::kTabABC, IDC_ABC_TARGET, "page_window_abc.png"},
        {ID_PAGE_FRAC, CFuncChildView::kTabFRAC, IDC_FRAC_VALUE, "page_window_frac.png"},
        {ID_PAGE_TEMP, CFuncChildView::kTabTemp, IDC_CALIB_TARGET, "page_window_temp.png"},
        {ID_PAGE_OUTPUTS, CFuncChildView::kTabOutputs, IDC_OUT_TREE, "page_window_outputs.png"},
        {ID_PAGE_LOGGER, CFuncChildView::kTabLogger, IDC_LOG_TREE, "page_window_logger.png"},
        {ID_PAGE_MISC, CFuncChildView::kTabMisc, IDC_MISC_GRID, "page_window_misc.png"},
        {ID_PAGE_CO2, CFuncChildView::kTabCO2, IDC_CALIB_TARGET, "page_window_co2.png"},
    };
    // Twice: every showing shows the window made with the container.
    for (int pass = 0; pass < 2; ++pass) {
        for (const Row& row : rows) {
            SCOPED_TRACE(row.picture);
            Post(WM_COMMAND, row.command);
            ASSERT_EQ(view.GetSelectedPageIndex(), row.tab);
            const HWND hPage = view.GetPageHwnd(row.tab);
            ASSERT_NE(hPage, nullptr);
            EXPECT_EQ(hPage, made[row.tab]) << "made once";
            EXPECT_TRUE(::IsWindowVisible(hPage));
            EXPECT_EQ(PageRect(hPage), area) << "fills the page area";
            EXPECT_NE(::GetDlgItem(hPage, row.control), nullptr) << "has its controls";
            for (int other = 0; other < CFuncChildView::kTabCount; ++other) {
                const HWND hOther = view.GetPageHwnd(other);
                if (other != row.tab && hOther != nullptr) {
                    EXPECT_FALSE(::IsWindowVisible(hOther)) << "only one page shows, not tab " << other;
                }
            }
            if (pass == 0)
                WriteScreenPng(m_hFrame, row.picture);
        }
    }
}

// Page keys pass over the hidden pages; the page they stop at shows.
TEST_F(FramePageWindowsTest, PageKeysPassOverHiddenPages)
{
    CFuncChildView& view = m_pFrame->GetFuncView();
    ASSERT_TRUE(WindowTest::Activate(m_hFrame)) << "the main frame did not become the foreground window";
    ::SetFocus(view.GetPageHwnd(CFuncChildView::kTabCO2));
    ASSERT_TRUE(view.SelectNextPage(true));
    EXPECT_EQ(view.GetSelectedPageIndex(), CFuncChildView::kTabABC);
    ASSERT_TRUE(view.SelectNextPage(false));
    ASSERT_TRUE(view.SelectNextPage(false));
    EXPECT_EQ(view.GetSelectedPageIndex(), CFuncChildView::kTabLogger) << "hidden tabs are passed over";
    WindowTest::PumpUntilIdle();
    EXPECT_TRUE(::IsWindowVisible(view.GetPageHwnd(CFuncChildView::kTabLogger)));
    EXPECT_FALSE(::IsWindowVisible(view.GetPageHwnd(CFuncChildView::kTabFRAC)));
}

// A meter identified (and its configuration loaded again, as an import ends) while the pages were
// never shown: each page, first shown afterwards, shows what the meter holds.
TEST_F(FramePageWindowsTest, PagesFirstShownAfterTheMeterWasLoadedShowIt)
{
    CFuncChildView& view = m_pFrame->GetFuncView();
    IdentifyMeter();
    Post(CMainFrame::kMeterStateMessage, 5, CMainFrame::kMeterStateCheck);
    ASSERT_EQ(GetMeterFunctions().m_OutputCtrl.m_channels.size(), 1u);

    Post(WM_COMMAND, ID_PAGE_OUTPUTS);
    const HWND hOutputs = view.GetPageHwnd(CFuncChildView::kTabOutputs);
    ASSERT_NE(hOutputs, nullptr);
    EXPECT_EQ(TreeView_GetCount(::GetDlgItem(hOutputs, IDC_OUT_TREE)), 1u) << "the meter's channel";
    Post(WM_COMMAND, ID_PAGE_MISC);
    WriteScreenPng(m_hFrame, "page_windows_after_meter.png");
}

} // namespace
} // namespace apptest
