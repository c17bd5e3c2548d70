// The report grid scrolls by its own two themed scroll bars, driven with real pointer input: arrow
// buttons and the page areas move the rows and columns, and a regroup leaves the bars
// matching the rebuilt rows.
#include "tests/toolkit/grid/report/ReportWindowFixture.h"

#include "toolkit/grid/cells/text/VzGridCellString.h"
#include "toolkit/grid/scroll/VzScrollBar.h"

namespace {

using Bar = CVzPaintManager::PAINTSCROLLBARDATA;

class ReportScrollBarsTest : public ReportWindowTest
{
protected:
    void SetUp() override
    {
        ReportWindowTest::SetUp();
        std::vector<ReportRecord> many;
        for (int i = 0; i < 10; ++i)
            many.insert(many.end(), kPeople.begin(), kPeople.end());
        AddRecords(many);
        // Shorter than the rows: the vertical bar is needed.
        Grid().SetWindowPos(nullptr, 0, 0, 150, 220, SWP_NOZORDER | SWP_NOACTIVATE);
        Settle();
    }
    CVzScrollBar* BarOf(int nBar) { return DYNAMIC_DOWNCAST(CVzScrollBar, Grid().GetScrollBarCtrl(nBar)); }
    CPoint PartCentre(CVzScrollBar& bar, int nPart)
    {
        const CRect rcPart = bar.MakePaintData().GetPartRect(nPart);
        return Screen(&bar, rcPart.CenterPoint());
    }
    int Pos(int nBar) { return Grid().GetScrollBarPos(nBar, false); }
};

TEST_F(ReportScrollBarsTest, GridOwnsTwoThemedBars)
{
    CVzScrollBar* pVert = BarOf(SB_VERT);
    CVzScrollBar* pHorz = BarOf(SB_HORZ);
    ASSERT_TRUE(pVert && pHorz);
    EXPECT_EQ(pVert->GetDlgCtrlID(), 1);
    EXPECT_EQ(pHorz->GetDlgCtrlID(), 2);
    EXPECT_EQ(pVert->GetParent(), &Grid());
    // The columns share the width: only the rows need a bar here.
    EXPECT_TRUE(pVert->IsWindowVisible());
    EXPECT_FALSE(Grid().GetStyle() & (WS_HSCROLL | WS_VSCROLL)) << "the window's own bars give way";
    // The bars lie inside the grid, at its right and bottom, and do not overlap at the corner.
    CRect rcGrid, rcVert, rcHorz, rcBoth;
    Grid().GetWindowRect(&rcGrid);
    pVert->GetWindowRect(&rcVert);
    pHorz->GetWindowRect(&rcHorz);
    EXPECT_LE(rcVert.right, rcGrid.right);
    EXPECT_LE(rcHorz.bottom, rcGrid.bottom);
    EXPECT_FALSE(rcBoth.IntersectRect(&rcVert, &rcHorz));
    WritePicture("scroll_bars_at_top");
}

// The bar tracks a press in a loop of its own: the button goes up once the grid heard the first step.
HHOOK g_hHook = nullptr;
CPoint g_ptRelease;
LRESULT CALLBACK ReleaseAfterFirstStep(int nCode, WPARAM wParam, LPARAM lParam)
{
    const auto* pMsg = reinterpret_cast<const CWPSTRUCT*>(lParam);
    if (nCode == HC_ACTION && (pMsg->message == WM_VSCROLL || pMsg->message == WM_HSCROLL) &&
        LOWORD(pMsg->wParam) != SB_ENDSCROLL && g_hHook) {
        WindowTest::QueueMouse(g_ptRelease, MOUSEEVENTF_LEFTUP);
        ::UnhookWindowsHookEx(g_hHook);
        g_hHook = nullptr;
    }
    return ::CallNextHookEx(nullptr, nCode, wParam, lParam);
}

TEST_F(ReportScrollBarsTest, PressesOnTheBarsScroll)
{
    CVzScrollBar* pVert = BarOf(SB_VERT);
    CVzScrollBar* pHorz = BarOf(SB_HORZ);
    ASSERT_TRUE(pVert && pHorz);
    ASSERT_TRUE(WindowTest::Activate(m_hParent))
        << "the report's parent did not become the foreground window";
    auto press = [&](CVzScrollBar& bar, int nPart) {
        g_ptRelease = PartCentre(bar, nPart);
        g_hHook = ::SetWindowsHookExW(WH_CALLWNDPROC, ReleaseAfterFirstStep, nullptr, ::GetCurrentThreadId());
        WindowTest::SendMouse(g_ptRelease);
        WindowTest::SendMouse(g_ptRelease, MOUSEEVENTF_LEFTDOWN);
        WindowTest::PumpUntilIdle();
        if (g_hHook)
            ::UnhookWindowsHookEx(g_hHook);
        g_hHook = nullptr;
    };
    const struct
    {
        const char* name;
        int nBar, nPart, nDirection;
    } rows[] = {
        {"down arrow", SB_VERT, Bar::PartSecondButton, 1},  {"page down", SB_VERT, Bar::PartPageAfter, 1},
        {"up arrow", SB_VERT, Bar::PartFirstButton, -1},
    };
    for (const auto& row : rows) {
        const int nBefore = Pos(row.nBar);
        press(row.nBar == SB_VERT ? *pVert : *pHorz, row.nPart);
        EXPECT_EQ(row.nDirection > 0, Pos(row.nBar) > nBefore) << row.name;
        EXPECT_NE(Pos(row.nBar), nBefore) << row.name;
        if (row.nPart == Bar::PartPageAfter)
            WritePicture("scroll_bars_paged");
    }
}

TEST_F(ReportScrollBarsTest, RegroupLeavesTheBarsMatchingTheRows)
{
    CVzScrollBar* pVert = BarOf(SB_VERT);
    ASSERT_TRUE(pVert);
    SCROLLINFO before = {sizeof(before), SIF_ALL};
    pVert->GetScrollInfo(&before);
    ASSERT_TRUE(Grid().SetSortOrder(Order({L"+Country"}, 1), true, true));
    Settle();
    // Three collapsed or expanded group rows change the row count: the range follows.
    SCROLLINFO after = {sizeof(after), SIF_ALL};
    pVert->GetScrollInfo(&after);
    EXPECT_NE(before.nMax, after.nMax);
    EXPECT_EQ(after.nMax - int(after.nPage) + 1, Grid().GetScrollBarLimit(SB_VERT));
    WritePicture("scroll_bars_grouped");
}

TEST_F(ReportScrollBarsTest, RegroupScrollsTheFocusedColumnBackIntoViewAndPaintsTheGroupAreaAtOnce)
{
    // Columns wider than the grid, scrolled column by column.
    Grid().ModifyGridStyle2(0, CVzGridWnd::kFitColumns, false);
    Grid().ModifyStyle(CVzScrollItemWnd::kModeItems, CVzScrollItemWnd::kStyleHorzMask, false);
    for (const wchar_t* name : {L"Country", L"City", L"Name"})
        Column(name)->SetExtent(120, 0);
    Grid().UpdateScrollBars();
    Settle();
    ASSERT_GT(Grid().GetScrollBarLimit(SB_HORZ), 0) << "the columns must not fit beside each other";
    const int nName = Grid().GetReportDataProvider()->FindActiveColumn(Column(L"Name"));
    Grid().SetFocusCell(nullptr, CPoint(nName, 4), false, false, true, false);
    Grid().SetScrollBarPos(SB_HORZ, 0, true);
    Settle();
    ASSERT_EQ(Pos(SB_HORZ), 0);

    // Without redraw the view stays where it was.
    ASSERT_TRUE(Grid().Regroup(false));
    EXPECT_EQ(Grid().GetFocusCell().x, nName);
    EXPECT_EQ(Pos(SB_HORZ), 0) << "a regroup without redraw scrolled";

    CWnd* pGroupArea = Grid().GetGroupArea();
    ASSERT_TRUE(pGroupArea && Grid().IsGroupAreaVisible());
    ASSERT_TRUE(Grid().SetSortOrder(Order({L"-Name"}, 0), false, true));
    EXPECT_EQ(Grid().GetFocusCell().x, nName);
    CRect rcClient, rcCell;
    Grid().GetClientRect(&rcClient);
    ASSERT_TRUE(Grid().GetCellRects(nName, 0, 0, -1, &rcCell)) << "the focused column is out of view";
    EXPECT_GT(Pos(SB_HORZ), 0);
    EXPECT_GE(rcCell.left, rcClient.left);
    EXPECT_LT(rcCell.left, rcClient.right);
    EXPECT_FALSE(::GetUpdateRect(pGroupArea->m_hWnd, nullptr, FALSE)) << "the group area was painted by the regroup";
    WritePicture("scroll_bars_regroup_focused_column");
}

TEST_F(ReportScrollBarsTest, ARefusedRegroupWithRedrawRepaintsTheViewItHasChanged)
{
    Grid().SetFocusCell(nullptr, CPoint(0, 4), false, false, true, false);
    Settle();
    ASSERT_FALSE(::GetUpdateRect(Grid().m_hWnd, nullptr, FALSE));
    // A column leaves the provider behind the order's back: the rebuild finds it missing.
    ASSERT_TRUE(Grid().GetReportDataProvider()->SetSortOrder(Order({L"+City"}, 1), false, nullptr));
    Column(L"City")->SetActive(false);
    const bool bRegrouped = Grid().Regroup(true);
    Column(L"City")->SetActive(true);
    ASSERT_FALSE(bRegrouped);
    // The regroup let go of the focus: the view must not keep showing the old focused row.
    EXPECT_LT(Grid().GetFocusCell().y, 0);
    EXPECT_TRUE(::GetUpdateRect(Grid().m_hWnd, nullptr, FALSE)) << "the view was left as it was";
}

TEST_F(ReportScrollBarsTest, SwitchingPreviewsOnKeepsTheFocusedRowInView)
{
    for (CVzTreeGridCellNode* pNode = Grid().GetNodeAtRow(0); pNode; pNode = pNode->GetNextSibling())
        Grid().NodeToItem(pNode)
            ->GetPreviewCell(RUNTIME_CLASS(CVzGridCellString))
            ->SetText(L"Called back on Tuesday", false);
    const int nLast = Grid().GetRowCount() - 1;
    Grid().SetFocusCell(nullptr, CPoint(0, nLast), false, false, true, false);
    Grid().EnsureRowVisible(nLast, true);
    Settle();
    ASSERT_GT(Pos(SB_VERT), 0);
    CRect rcCell;
    ASSERT_TRUE(Grid().GetCellRects(0, nLast, 0, 0, &rcCell));

    // Taller rows push the last one out of view unless the grid follows it.
    Grid().EnablePreview(true, true);
    Settle();
    CRect rcClient;
    Grid().GetClientRect(&rcClient);
    ASSERT_TRUE(Grid().GetCellRects(0, nLast, 0, 0, &rcCell)) << "the focused row is out of view";
    EXPECT_LE(rcCell.bottom, rcClient.bottom);
    WritePicture("scroll_bars_previews_focused_row");
}

} // namespace
