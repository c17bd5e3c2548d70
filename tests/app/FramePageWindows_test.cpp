// The function pages are made when first shown: after start-up every page is reachable by its command
// and shows whole, in the page area, with what the meter held before the page existed.
#include "tests/app/AppTestSupport.h"
#include "tests/app/MeterInfoTestMeter.h"

#include "app/pages/res/PagesResource.h"
#include "app/res/AppResource.h"
#include "meter/MeterFunctions.h"

#include <commctrl.h>

namespace apptest {
namespace {

class FrameLazyPagesTest : public FreshFrameTest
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

TEST_F(FrameLazyPagesTest, EveryPageIsReachableAndWholeAfterStart)
{
    CFuncChildView& view = m_pFrame->GetFuncView();
    for (int tab = 1; tab < CFuncChildView::kTabCount; ++tab)
        EXPECT_EQ(view.GetPageHwnd(tab), nullptr) << "no window before tab " << tab << " is shown";
    const HWND hFirst = view.GetPageHwnd(CFuncChildView::kTabCO2);
    ASSERT_NE(hFirst, nullptr);
    const CRect area = PageRect(hFirst);

    struct Row
    {
        UINT command;
        int tab;
        int control;
        const char* picture;
    };
    const Row rows[] = {
        {ID_PAGE_ABC, CFuncChildView::kTabABC, IDC_ABC_TARGET, "lazy_page_abc.png"},
        {ID_PAGE_FRAC, CFuncChildView::kTabFRAC, IDC_FRAC_VALUE, "lazy_page_frac.png"},
        {ID_PAGE_TEMP, CFuncChildView::kTabTemp, IDC_CALIB_TARGET, "lazy_page_temp.png"},
        {ID_PAGE_OUTPUTS, CFuncChildView::kTabOutputs, IDC_OUT_TREE, "lazy_page_outputs.png"},
        {ID_PAGE_LOGGER, CFuncChildView::kTabLogger, IDC_LOG_TREE, "lazy_page_logger.png"},
        {ID_PAGE_MISC, CFuncChildView::kTabMisc, IDC_MISC_GRID, "lazy_page_misc.png"},
        {ID_PAGE_CO2, CFuncChildView::kTabCO2, IDC_CALIB_TARGET, "lazy_page_co2.png"},
    };
    // Twice: made on the first showing, the same window on the second.
    HWND made[CFuncChildView::kTabCount] = {};
    for (int pass = 0; pass < 2; ++pass) {
        for (const Row& row : rows) {
            SCOPED_TRACE(row.picture);
            Post(WM_COMMAND, row.command);
            ASSERT_EQ(view.GetSelectedPageIndex(), row.tab);
            const HWND hPage = view.GetPageHwnd(row.tab);
            ASSERT_NE(hPage, nullptr);
            if (pass == 0 && made[row.tab] == nullptr)
                made[row.tab] = hPage;
            EXPECT_EQ(hPage, made[row.tab]) << "made once";
            EXPECT_EQ(::GetParent(hPage), view.GetSafeHwnd());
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

// Page keys pass over pages without making them; the page they stop at is made.
TEST_F(FrameLazyPagesTest, PageKeysReachUnmadePages)
{
    CFuncChildView& view = m_pFrame->GetFuncView();
    ASSERT_TRUE(WindowTest::Activate(m_hFrame)) << "the main frame did not become the foreground window";
    ::SetFocus(view.GetPageHwnd(CFuncChildView::kTabCO2));
    ASSERT_TRUE(view.SelectNextPage(true));
    EXPECT_EQ(view.GetSelectedPageIndex(), CFuncChildView::kTabABC);
    ASSERT_TRUE(view.SelectNextPage(false));
    ASSERT_TRUE(view.SelectNextPage(false));
    EXPECT_EQ(view.GetSelectedPageIndex(), CFuncChildView::kTabLogger) << "hidden tabs are passed over";
    // A page made while messages wait (its buttons' posted states) shows at the container's next paint.
    WindowTest::PumpUntilIdle();
    EXPECT_TRUE(::IsWindowVisible(view.GetPageHwnd(CFuncChildView::kTabLogger)));
    EXPECT_EQ(view.GetPageHwnd(CFuncChildView::kTabFRAC), nullptr);
}

// A meter identified (and its configuration loaded again, as an import ends) while the pages were
// never shown: each page, first shown afterwards, shows what the meter holds.
TEST_F(FrameLazyPagesTest, PagesFirstShownAfterTheMeterWasLoadedShowIt)
{
    CFuncChildView& view = m_pFrame->GetFuncView();
    IdentifyMeter();
    Post(CMainFrame::kMeterStateMessage, 5, CMainFrame::kMeterStateCheck);
    const int widestBefore = view.GetWidestPageWidth();
    ASSERT_EQ(GetMeterFunctions().m_OutputCtrl.m_channels.size(), 1u);
    EXPECT_EQ(view.GetPageHwnd(CFuncChildView::kTabOutputs), nullptr);

    Post(WM_COMMAND, ID_PAGE_OUTPUTS);
    const HWND hOutputs = view.GetPageHwnd(CFuncChildView::kTabOutputs);
    ASSERT_NE(hOutputs, nullptr);
    EXPECT_EQ(TreeView_GetCount(::GetDlgItem(hOutputs, IDC_OUT_TREE)), 1u) << "the meter's channel";

    // The pane was sized for the pages' own layouts before they had windows.
    for (UINT command : {ID_PAGE_ABC, ID_PAGE_FRAC, ID_PAGE_TEMP, ID_PAGE_LOGGER, ID_PAGE_MISC})
        Post(WM_COMMAND, command);
    EXPECT_EQ(view.GetWidestPageWidth(), widestBefore);
    WriteScreenPng(m_hFrame, "lazy_pages_after_meter.png");
}

} // namespace
} // namespace apptest
