// The report grid's header context menu under the display: opened by a real right click on a header,
// its items and "&Columns" sub-menu, its commands on the context column, the sort tip, and a picture
// of the open menu in two themes.
#include "tests/toolkit/grid/report/ReportWindowFixture.h"

#include "toolkit/grid/report/res/ReportGridResources.h"
#include "toolkit/menus/model/VzPopupMenuItemData.h"
#include "toolkit/paint/VzPaintManagerAutoPtr.h"
#include "toolkit/paint/themes/office2007/VzPaintManagerOffice2007_R2.h"

namespace {

class ReportMenuTest : public ReportWindowTest
{
protected:
    // Opens the column's menu with a real right click; the open menu, or null.
    // The menu the click opened; with bExpectMenu the click's menu is waited for (a busy machine
    // delivers the release late), else the display's quiet is enough.
    CVzPopupMenuWnd* RightClickHeader(const wchar_t* name, bool bExpectMenu = true)
    {
        const CPoint pt = HeaderCentre(name);
        WindowTest::SendMouse(pt);
        WindowTest::QueueMouse(pt, MOUSEEVENTF_RIGHTDOWN);
        WindowTest::QueueMouse(pt, MOUSEEVENTF_RIGHTUP);
        const ULONGLONG nDeadline = ::GetTickCount64() + kMenuWaitMs;
        do {
            WindowTest::PumpUntilIdle();
            WindowTest::WaitForQuietDisplay();
            WindowTest::PumpUntilIdle();
        } while (bExpectMenu && !CVzPopupMenuWnd::stat_GetTrackedMenu() && ::GetTickCount64() < nDeadline);
        return CVzPopupMenuWnd::stat_GetTrackedMenu();
    }
    static constexpr ULONGLONG kMenuWaitMs = 5000;
    static void CloseMenu()
    {
        WindowTest::SendChord({VK_ESCAPE});
        WindowTest::PumpUntilIdle();
        CVzPopupMenuWnd::stat_CloseOpenMenus();
        WindowTest::PumpUntilIdle();
    }
    static std::wstring Texts(CVzPopupMenuWnd* pMenu)
    {
        std::wstring text;
        for (int i = 0; i < pMenu->ItemGetCount(); ++i) {
            if (i)
                text += L"|";
            text += pMenu->ItemGetInfo(i).IsSeparator() ? std::wstring(L"-") : std::wstring(LPCTSTR(pMenu->ItemGetText(i)));
        }
        return text;
    }
    void Command(UINT nId)
    {
        Grid().SendMessage(WM_COMMAND, nId);
        WindowTest::PumpUntilIdle();
    }
};

TEST_F(ReportMenuTest, RightClickOpensTheMenuWithTheColumnsSubMenu)
{
    ASSERT_TRUE(Grid().SetSortOrder(Order({L"+City"}, 1), true, true));
    Settle();
    CVzPopupMenuWnd* pMenu = RightClickHeader(L"Name");
    ASSERT_NE(pMenu, nullptr);
    EXPECT_EQ(Grid().GetContextColumn(), Column(L"Name"));
    EXPECT_EQ(Texts(pMenu), L"&Columns|-|Sort &Ascending|Sort Des&cending|-|&Group By ...|Group &By Box|-|"
                            L"&Remove This Column|Field &Chooser|-|A&lignment|Best &Fit");
    // The sub-menu: alphabetical, without the group column City, checked where shown.
    CVzPopupMenuWnd* pColumns = pMenu->ItemGetSubMenu(0);
    ASSERT_NE(pColumns, nullptr);
    EXPECT_EQ(Texts(pColumns), L"Country|Name");
    EXPECT_TRUE(pColumns->ItemGetInfo(0).m_nFlagsB & CVzPopupMenuWnd::MENUITEMDATA::kB_Checked);
    // The commands' states: Group Box checked (the area is shown), sorting enabled, no sort check.
    const int nGroupBox = pMenu->ItemFindByCmdID(ID_VZ_REPORT_GROUP_BOX);
    ASSERT_GE(nGroupBox, 0);
    EXPECT_TRUE(pMenu->ItemGetInfo(nGroupBox).m_nFlagsB & CVzPopupMenuWnd::MENUITEMDATA::kB_Checked);
    const int nAscending = pMenu->ItemFindByCmdID(ID_VZ_REPORT_SORT_ASCENDING);
    EXPECT_TRUE(pMenu->ItemIsEnabled(nAscending));
    CRect rcMenu;
    pMenu->GetWindowRect(&rcMenu);
    WriteScreenPicture(rcMenu, "context_menu_base");
    CloseMenu();

    g_PaintManagerHolder.SetGlobalTheme(new CVzPaintManagerOffice2007_R2_LunaBlue);
    pMenu = RightClickHeader(L"Name");
    ASSERT_NE(pMenu, nullptr);
    pMenu->GetWindowRect(&rcMenu);
    WriteScreenPicture(rcMenu, "context_menu_office2007");
    CloseMenu();
    g_PaintManagerHolder.SetGlobalTheme(new CVzPaintManager);

    // Without option 0x10 no "&Columns"; "Arra&nge By" never shows.
    Grid().ModifyReportOptions(0, CVzReportGridWnd::kOptionColumnsMenu, false);
    pMenu = RightClickHeader(L"Name");
    ASSERT_NE(pMenu, nullptr);
    EXPECT_EQ(pMenu->ItemFindByCmdID(ID_VZ_REPORT_COLUMNS), -1);
    EXPECT_EQ(pMenu->ItemFindByCmdID(ID_VZ_REPORT_ARRANGE_BY), -1);
    EXPECT_EQ(pMenu->ItemGetText(0), CString(L"Sort &Ascending"));
    CloseMenu();

    // Without option 0x08 no menu at all.
    Grid().ModifyReportOptions(0, CVzReportGridWnd::kOptionHeaderMenu, false);
    EXPECT_EQ(RightClickHeader(L"Name", false), nullptr);
}

TEST_F(ReportMenuTest, ColumnsSubMenuShowsAndHidesButKeepsTheLastColumn)
{
    CVzPopupMenuWnd* pMenu = RightClickHeader(L"Name");
    ASSERT_NE(pMenu, nullptr);
    CVzPopupMenuWnd* pColumns = pMenu->ItemGetSubMenu(0);
    ASSERT_NE(pColumns, nullptr);
    ASSERT_EQ(Texts(pColumns), L"City|Country|Name");
    auto toggle = [&](int nIndex) {
        CVzPopupMenuWnd::MENUITEMDATA& item = pColumns->ItemGetInfo(nIndex);
        ASSERT_NE(item.m_pfnToggle, nullptr);
        item.m_pfnToggle(pColumns, &item);
    };
    toggle(0);
    toggle(1);
    EXPECT_FALSE(Column(L"City")->IsActive());
    EXPECT_FALSE(Column(L"Country")->IsActive());
    EXPECT_FALSE(pColumns->ItemGetInfo(0).m_nFlagsB & CVzPopupMenuWnd::MENUITEMDATA::kB_Checked);
    // Name is the only one shown: unchecking it keeps it.
    toggle(2);
    EXPECT_TRUE(Column(L"Name")->IsActive());
    toggle(0);
    EXPECT_TRUE(Column(L"City")->IsActive());
    CloseMenu();
}

TEST_F(ReportMenuTest, CommandsActOnTheContextColumn)
{
    // Without a context column the commands do nothing.
    Command(ID_VZ_REPORT_SORT_ASCENDING);
    EXPECT_EQ(OrderText(), L"/0");
    ASSERT_NE(RightClickHeader(L"Name"), nullptr);
    CloseMenu();
    struct Step
    {
        UINT nId;
        const wchar_t* order;
    };
    const Step steps[] = {
        {ID_VZ_REPORT_SORT_ASCENDING, L"+Name/0"},
        {ID_VZ_REPORT_SORT_DESCENDING, L"-Name/0"}, // changed in place
        {ID_VZ_REPORT_GROUP_BY, L"-Name/1"},        // a sort column keeps its direction when grouped
        {ID_VZ_REPORT_GROUP_BY, L"/0"},             // and ungroups again
    };
    for (const Step& step : steps) {
        Command(step.nId);
        EXPECT_EQ(OrderText(), step.order) << step.nId;
    }
    EXPECT_TRUE(Column(L"Name")->IsActive()); // shown again after ungrouping
    Command(ID_VZ_REPORT_ALIGN_RIGHT);
    EXPECT_EQ(Column(L"Name")->GetStyle() & 0x3, 2u);
    Command(ID_VZ_REPORT_ALIGN_BY_TYPE);
    EXPECT_EQ(Column(L"Name")->GetStyle() & 0x3, 0u);
    Command(ID_VZ_REPORT_GROUP_BOX);
    EXPECT_FALSE(Grid().IsGroupAreaVisible());
    Command(ID_VZ_REPORT_FIELD_CHOOSER);
    EXPECT_TRUE(Grid().IsColumnChooserVisible());
    Command(ID_VZ_REPORT_FIELD_CHOOSER);
    EXPECT_FALSE(Grid().IsColumnChooserVisible());
    Command(ID_VZ_REPORT_REMOVE_COLUMN);
    EXPECT_FALSE(Column(L"Name")->IsActive());
    EXPECT_EQ(OrderText(), L"/0");
}

TEST_F(ReportMenuTest, AlignmentItemsMarkTheColumnsAlignmentWhetherOrNotItMayChange)
{
    class CStateCmdUI : public CCmdUI
    {
    public:
        void Enable(BOOL bOn) override { m_nEnabled = bOn ? 1 : 0; }
        void SetCheck(int nCheck) override { m_nChecked = nCheck; }
        int m_nEnabled = -1, m_nChecked = -1;
    };
    ASSERT_NE(RightClickHeader(L"Name"), nullptr);
    CloseMenu();
    Grid().ColumnSetTextAlignH(Column(L"Name"), 2, false);
    const UINT ids[] = {ID_VZ_REPORT_ALIGN_LEFT, ID_VZ_REPORT_ALIGN_CENTER, ID_VZ_REPORT_ALIGN_RIGHT,
                        ID_VZ_REPORT_ALIGN_BY_TYPE};
    for (const bool bChangeable : {true, false}) {
        Column(L"Name")->SetAlignmentChangeable(bChangeable);
        for (const UINT nId : ids) {
            CStateCmdUI state;
            state.m_nID = nId;
            ASSERT_TRUE(Grid().OnCmdMsg(nId, int(CN_UPDATE_COMMAND_UI), &state, nullptr)) << nId;
            EXPECT_EQ(state.m_nEnabled, bChangeable ? 1 : 0) << nId;
            EXPECT_EQ(state.m_nChecked, nId == ID_VZ_REPORT_ALIGN_RIGHT ? 1 : 0) << nId << " " << bChangeable;
        }
    }
    // A fixed alignment is not changed by the command.
    Command(ID_VZ_REPORT_ALIGN_LEFT);
    EXPECT_EQ(Column(L"Name")->GetStyle() & 0x3, 2u);
}

TEST_F(ReportMenuTest, BestFitSizesTheColumnToItsWidestCellWithinItsLimits)
{
    CVzReportGridColumn* pName = Column(L"Name");
    ASSERT_TRUE(pName->SetExtent(10, -1));
    ASSERT_TRUE(pName->SetExtent(400, 1));
    ASSERT_TRUE(pName->SetExtent(300, 0));
    ASSERT_NE(RightClickHeader(L"Name"), nullptr);
    CloseMenu();
    Command(ID_VZ_REPORT_BEST_FIT);
    int nFitted = 0;
    ASSERT_TRUE(pName->GetExtent(nFitted, 0));
    // The names and the caption are short: far narrower than 300, yet wider than the minimum.
    EXPECT_LT(nFitted, 150);
    EXPECT_GT(nFitted, 10);
    // A maximum below the content's width holds.
    ASSERT_TRUE(pName->SetExtent(12, 1));
    Command(ID_VZ_REPORT_BEST_FIT);
    ASSERT_TRUE(pName->GetExtent(nFitted, 0));
    EXPECT_EQ(nFitted, 12);
}

TEST_F(ReportMenuTest, GroupByIsDisabledAtTheMaximumGroupCount)
{
    Grid().SetMaxGroupCount(1, true);
    ASSERT_TRUE(Grid().SetSortOrder(Order({L"+Country"}, 1), true, true));
    Settle();
    CVzPopupMenuWnd* pMenu = RightClickHeader(L"Name");
    ASSERT_NE(pMenu, nullptr);
    EXPECT_FALSE(pMenu->ItemIsEnabled(pMenu->ItemFindByCmdID(ID_VZ_REPORT_GROUP_BY)));
    CloseMenu();
}

TEST_F(ReportMenuTest, GroupButtonsOpenTheMenuOfTheirColumn)
{
    ASSERT_TRUE(Grid().SetSortOrder(Order({L"+Country"}, 1), true, true));
    Settle();
    const CPoint pt = GroupButtonCentre(0);
    WindowTest::SendMouse(pt);
    WindowTest::QueueMouse(pt, MOUSEEVENTF_RIGHTDOWN);
    WindowTest::QueueMouse(pt, MOUSEEVENTF_RIGHTUP);
    WindowTest::PumpUntilIdle();
    WindowTest::WaitForQuietDisplay();
    WindowTest::PumpUntilIdle();
    CVzPopupMenuWnd* pMenu = CVzPopupMenuWnd::stat_GetTrackedMenu();
    ASSERT_NE(pMenu, nullptr);
    EXPECT_EQ(Grid().GetContextColumn(), Column(L"Country"));
    // Group By is checked for a group column.
    const int nGroupBy = pMenu->ItemFindByCmdID(ID_VZ_REPORT_GROUP_BY);
    EXPECT_TRUE(pMenu->ItemGetInfo(nGroupBy).m_nFlagsB & CVzPopupMenuWnd::MENUITEMDATA::kB_Checked);
    CloseMenu();
}

TEST_F(ReportMenuTest, HeaderFilterSortRequestsChangeACopyOfTheOrder)
{
    const int nName = Grid().GetReportDataProvider()->FindActiveColumn(Column(L"Name"));
    const int nCity = Grid().GetReportDataProvider()->FindActiveColumn(Column(L"City"));
    const struct
    {
        int nKey;
        bool bColumns, bAscending;
        const wchar_t* order;
    } steps[] = {
        {nName, false, true, L"+Name/0"},         {nName, false, false, L"-Name/0"},
        {nName, false, false, L"-Name/0"},        {nCity, false, true, L"-Name,+City/0"},
        {nName, true, true, L"-Name,+City/0"}, // a filter cell of an outer column: ignored
    };
    for (const auto& step : steps) {
        EXPECT_TRUE(Grid().HeaderFilterSortHook(step.nKey, step.bColumns, step.bAscending, false));
        EXPECT_EQ(OrderText(), step.order) << step.nKey << " " << step.bAscending;
    }
}

TEST_F(ReportMenuTest, HeaderTipNamesTheSortColumn)
{
    GridHitInfo hit(CPoint(0, 0));
    hit.m_nCellColumn = Grid().GetReportDataProvider()->FindActiveColumn(Column(L"City"));
    hit.m_nCellRow = 0;
    hit.m_dwWhereFlags = CVzGridBaseWnd::kAreaTop;
    ASSERT_TRUE(Grid().GetCellRects(hit.m_nCellColumn, 0, 0, -1, &hit.m_rcCellOuter));
    hit.m_rcCellInner = hit.m_rcCellOuter;
    CString strTip;
    Column(L"City")->GetHoverTipText(Grid(), hit, strTip);
    EXPECT_EQ(strTip, CString(L"Sort by: City"));
    // Over a part of the cell (its filter button) there is none.
    hit.m_dwWhereFlags |= GridHitInfo::kPartButton;
    Column(L"City")->GetHoverTipText(Grid(), hit, strTip);
    EXPECT_TRUE(strTip.IsEmpty());
}

} // namespace
