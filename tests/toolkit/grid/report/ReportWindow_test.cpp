// The report grid window under the display, driven by real pointer and key input: header presses
// that sort, a header dragged into the group area, group buttons clicked, reordered and dragged away,
// Escape during a drag, and pictures of a grouped report with previews in two themes.
#include "tests/toolkit/grid/report/ReportWindowFixture.h"

#include "toolkit/grid/cells/text/VzGridCellString.h"
#include "toolkit/paint/VzPaintManagerAutoPtr.h"
#include "toolkit/paint/themes/office2007/VzPaintManagerOffice2007_R2.h"

namespace {

TEST_F(ReportWindowTest, ThePostCreateInitialisationRunsOncePerWindow)
{
    Grid().SetOuterRowHeight(true, 0, 50);
    Grid().ModifyGridStyle2(0, CVzGridWnd::kFitColumns, false);
    EXPECT_TRUE(Grid().InitAfterCreate());
    EXPECT_EQ(Grid().GetOuterRowHeight(true, 0, false), 50) << "the header row was set up again";
    EXPECT_FALSE(Grid().GetGridStyle2() & CVzGridWnd::kFitColumns);
}

TEST_F(ReportWindowTest, HeaderPressesSort)
{
    Click(HeaderCentre(L"Name"));
    EXPECT_EQ(OrderText(), L"+Name/0");
    EXPECT_EQ(Rows(), L"Anna|Bjorn|Carl|Dag|Eva|Frida");
    Click(HeaderCentre(L"Name"));
    EXPECT_EQ(OrderText(), L"-Name/0");
    EXPECT_EQ(Rows(), L"Frida|Eva|Dag|Carl|Bjorn|Anna");
}

TEST_F(ReportWindowTest, OuterColumnsOfNoWidthStandOnBothSides)
{
    ASSERT_EQ(Grid().GetOuterColumnCountLeft(), 1);
    ASSERT_EQ(Grid().GetOuterColumnCountRight(), 1);
    EXPECT_EQ(Grid().GetOuterColumnWidth(true, 0, false), 0);
    EXPECT_EQ(Grid().GetOuterColumnWidth(false, 0, false), 0);
    // The shown columns start at the grid's left edge and keep their places among the columns.
    CRect rcFirst;
    ASSERT_TRUE(Grid().GetCellRects(0, 0, 0, -1, &rcFirst));
    EXPECT_EQ(rcFirst.left, 0);
    EXPECT_EQ(Grid().GetReportDataProvider()->GetActiveColumnAt(0), Column(L"Country"));
    // Hiding and showing a column moves it past the outer columns, not into them.
    ASSERT_TRUE(Grid().ColumnActivateByObject(Column(L"Country"), false, -1, true));
    EXPECT_EQ(Grid().GetReportDataProvider()->GetActiveColumnAt(0), Column(L"City"));
    ASSERT_TRUE(Grid().ColumnActivateByObject(Column(L"Country"), true, 0, true));
    EXPECT_EQ(Grid().GetReportDataProvider()->GetActiveColumnAt(0), Column(L"Country"));
    EXPECT_EQ(Grid().GetOuterColumnCountLeft(), 1);
}

TEST_F(ReportWindowTest, HeaderDraggedIntoTheGroupAreaGroups)
{
    CRect rcArea;
    Grid().GetGroupArea()->GetWindowRect(&rcArea);
    ASSERT_GE(rcArea.Height(), CVzReportGridGroupAreaWnd::kDefaultMinHeight);
    Drag(HeaderCentre(L"Country"), rcArea.CenterPoint());
    EXPECT_EQ(OrderText(), L"+Country/1");
    EXPECT_FALSE(Column(L"Country")->IsActive()); // grouped columns leave the header
    EXPECT_EQ(Rows(), L"[Country : Denmark]|Frida|[Country : Norway]|Bjorn|Dag|[Country : Sweden]|Anna|Carl|Eva");
    // A second column dropped before the first button becomes the first group level.
    Drag(HeaderCentre(L"City"), GroupButtonCentre(0) - CPoint(20, 0));
    EXPECT_EQ(OrderText(), L"+City,+Country/2");
    WritePicture("group_area_two_levels");
}

TEST_F(ReportWindowTest, AHeaderThatMayNotBeDraggedStaysPut)
{
    Column(L"Country")->SetDragDropEnabled(false);
    CRect rcArea;
    Grid().GetGroupArea()->GetWindowRect(&rcArea);
    Drag(HeaderCentre(L"Country"), rcArea.CenterPoint());
    EXPECT_EQ(OrderText(), L"/0");
    EXPECT_TRUE(Column(L"Country")->IsActive());
    EXPECT_EQ(::GetCapture(), nullptr) << "no drag loop holds the mouse";
}

TEST_F(ReportWindowTest, GroupButtonsClickReorderAndLeave)
{
    ASSERT_TRUE(Grid().SetSortOrder(Order({L"+Country", L"+City"}, 2), true, true));
    Settle();
    Click(GroupButtonCentre(1));
    EXPECT_EQ(OrderText(), L"+Country,-City/2"); // only that group's direction
    // Presses one after the other on the first button stand apart: a second press where the one before
    // was would be the second press of a double click.
    const CPoint ptAside(10, 0);
    // The first button behind the last: the former second level comes first.
    const CRect rcLast = Grid().GetGroupArea()->GetButtonRect(1);
    Drag(GroupButtonCentre(0), Screen(Grid().GetGroupArea(), CPoint(rcLast.right + 6, rcLast.CenterPoint().y)));
    EXPECT_EQ(OrderText(), L"-City,+Country/2");
    // Escape during a drag drops nothing.
    Drag(GroupButtonCentre(0) + ptAside, HeaderCentre(L"Name"), true);
    EXPECT_EQ(OrderText(), L"-City,+Country/2");
    // Onto the header: ungrouped and shown there.
    Drag(GroupButtonCentre(0), HeaderCentre(L"Name"));
    EXPECT_EQ(OrderText(), L"+Country/1");
    EXPECT_TRUE(Column(L"City")->IsActive());
    // Anywhere else: ungrouped and hidden.
    CRect rcGrid;
    Grid().GetWindowRect(&rcGrid);
    Drag(GroupButtonCentre(0) + ptAside, CPoint(rcGrid.CenterPoint().x, rcGrid.bottom - 20));
    EXPECT_EQ(OrderText(), L"/0");
    EXPECT_FALSE(Column(L"Country")->IsActive());
}

TEST_F(ReportWindowTest, TheSecondPressOfADoubleClickOnAGroupButtonIsNotAClick)
{
    ASSERT_TRUE(Grid().SetSortOrder(Order({L"+Country", L"+City"}, 2), true, true));
    Settle();
    const CPoint pt = GroupButtonCentre(1);
    WindowTest::SendMouse(pt);
    for (int i = 0; i < 2; ++i) {
        WindowTest::QueueMouse(pt, MOUSEEVENTF_LEFTDOWN);
        WindowTest::QueueMouse(pt, MOUSEEVENTF_LEFTUP);
    }
    WindowTest::PumpUntilIdle();
    WindowTest::WaitForQuietDisplay();
    WindowTest::PumpUntilIdle();
    EXPECT_EQ(OrderText(), L"+Country,-City/2") << "reversed by the first click only";
}

// A key typed while a group button is only pressed goes on to its window, and the press then never
// becomes a drag.
TEST_F(ReportWindowTest, AKeyWhileAGroupButtonIsPressedKeepsItFromBeingDragged)
{
    ASSERT_TRUE(Grid().SetSortOrder(Order({L"+Country", L"+City"}, 2), true, true));
    Settle();
    const CPoint ptFrom = GroupButtonCentre(1), ptTo = HeaderCentre(L"Name");
    WindowTest::SendMouse(ptFrom);
    WindowTest::QueueMouse(ptFrom, MOUSEEVENTF_LEFTDOWN);
    INPUT key[2] = {};
    key[0].type = key[1].type = INPUT_KEYBOARD;
    key[0].ki.wVk = key[1].ki.wVk = VK_F24;
    key[1].ki.dwFlags = KEYEVENTF_KEYUP;
    ::SendInput(2, key, sizeof(INPUT));
    WindowTest::QueueMouse(ptFrom + CPoint(8, 8));
    WindowTest::QueueMouse(ptTo);
    WindowTest::QueueMouse(ptTo, MOUSEEVENTF_LEFTUP);
    WindowTest::PumpUntilIdle();
    WindowTest::WaitForQuietDisplay();
    WindowTest::PumpUntilIdle();
    EXPECT_EQ(OrderText(), L"+Country,+City/2");
    EXPECT_FALSE(Column(L"City")->IsActive());
}

TEST_F(ReportWindowTest, KeysMoveTheFocusOverGroupRows)
{
    ASSERT_TRUE(Grid().SetSortOrder(Order({L"+Country", L"+Name"}, 1), true, true));
    Grid().SetFocusedNode(Grid().GetNodeAtRow(0), 0, true);
    Settle();
    WindowTest::SendChord({VK_DOWN});
    WindowTest::PumpUntilIdle();
    EXPECT_EQ(NameOf(Grid().GetFocusedNode()), L"Frida");
    // Left on a record goes to its group row; Left again collapses it.
    WindowTest::SendChord({VK_LEFT});
    WindowTest::SendChord({VK_LEFT});
    WindowTest::PumpUntilIdle();
    EXPECT_EQ(Grid().GetFocusedNode(), Grid().GetNodeAtRow(0));
    EXPECT_FALSE(Grid().GetNodeAtRow(0)->IsExpanded());
}

TEST_F(ReportWindowTest, PicturesOfAGroupedReportWithPreviews)
{
    for (const wchar_t* name : {L"Anna", L"Dag"}) {
        CVzReportGridItem* pItem = Record(name);
        ASSERT_NE(pItem, nullptr);
        pItem->GetPreviewCell(RUNTIME_CLASS(CVzGridCellString))->SetText(L"Preview: called back on Tuesday", false);
    }
    Grid().EnablePreview(true, true);
    ASSERT_TRUE(Grid().SetSortOrder(Order({L"+Country", L"+Name"}, 1), true, true));
    Grid().SetFocusedNode(Record(L"Anna"), 0, true);
    Settle();
    // A record with a preview is taller than one without.
    int nBefore = 0, nAfter = 0;
    const int nWith = Grid().GetRowExtent(Grid().GetNodeRowIndex(Record(L"Anna")), nBefore, nAfter);
    const int nWithout = Grid().GetRowExtent(Grid().GetNodeRowIndex(Record(L"Carl")), nBefore, nAfter);
    EXPECT_GT(nWith, nWithout);
    WritePicture("grouped_with_preview_base");
    Grid().ModifyReportOptions(0, CVzReportGridWnd::kOptionStyledGroups, true);
    WritePicture("grouped_with_preview_classic");
    // Grid lines stop at group rows; records keep their bottom lines.
    Grid().ModifyStyle(CVzGridWnd::kStyleHorzLines | CVzGridWnd::kStyleVertLines, 0, true);
    WritePicture("grouped_with_preview_classic_lines");
    Grid().ModifyReportOptions(CVzReportGridWnd::kOptionStyledGroups, 0, true);
    WritePicture("grouped_with_preview_lines");
    Grid().ModifyStyle(0, CVzGridWnd::kStyleHorzLines | CVzGridWnd::kStyleVertLines, true);

    g_PaintManagerHolder.SetGlobalTheme(new CVzPaintManagerOffice2007_R2_LunaBlue);
    Grid().ModifyExStyle(CVzGridWnd::kExThemeFirst, 0, false);
    WritePicture("grouped_with_preview_office2007");
    g_PaintManagerHolder.SetGlobalTheme(new CVzPaintManager);
}

} // namespace

TEST_F(ReportWindowTest, GroupButtonsAreJoinedByElbowsInTheConnectorPen)
{
    ASSERT_TRUE(Grid().SetSortOrder(Order({L"+Country", L"+City"}, 2), true, true));
    Settle();
    CVzReportGridGroupAreaWnd* pArea = Grid().GetGroupArea();
    CPen pen;
    int nInset = 0, nDrop = 0;
    ASSERT_TRUE(pArea->CreateConnectorPen(pen, nInset, nDrop));
    EXPECT_EQ(nInset, 6);
    EXPECT_EQ(nDrop, 3);
    LOGPEN logPen{};
    ASSERT_TRUE(pen.GetLogPen(&logPen));
    const COLORREF clrPen = Grid().PaintsThemed() && g_PaintManagerHolder.GetPaintManager()->GetReportGroupAreaColor(
                                                         &Grid()) != COLORREF(-1)
                                ? g_PaintManagerHolder.GetPaintManager()->GetReportGroupAreaColor(&Grid())
                                : ::GetSysColor(COLOR_BTNTEXT);
    EXPECT_EQ(logPen.lopnColor, clrPen);
    // Asked again, the same pen object is made anew.
    ASSERT_TRUE(pArea->CreateConnectorPen(pen, nInset, nDrop));

    CRect rcClient;
    pArea->GetClientRect(&rcClient);
    CClientDC dcScreen(pArea);
    CDC dc;
    dc.CreateCompatibleDC(&dcScreen);
    CBitmap bitmap;
    bitmap.CreateCompatibleBitmap(&dcScreen, rcClient.Width(), rcClient.Height());
    CBitmap* pOld = dc.SelectObject(&bitmap);
    pArea->Paint(dc);
    const CRect rcFirst = pArea->GetButtonRect(0);
    EXPECT_EQ(dc.GetPixel(rcFirst.right - nInset, rcFirst.bottom + nDrop - 1), clrPen) << "the elbow's drop";
    EXPECT_EQ(dc.GetPixel(rcFirst.right + 1, rcFirst.bottom + nDrop), clrPen) << "the elbow's run";
    dc.SelectObject(pOld);
}

// Printed with its children, the strip shows the windows that stand on it.
TEST_F(ReportWindowTest, GroupAreaPrintsItsVisibleChildren)
{
    CVzReportGridGroupAreaWnd* pArea = Grid().GetGroupArea();
    ASSERT_TRUE(pArea && pArea->GetSafeHwnd());
    CStatic child;
    ASSERT_TRUE(child.Create(nullptr, WS_CHILD | WS_VISIBLE | SS_WHITERECT, CRect(2, 2, 8, 8), pArea));
    CRect rcClient;
    pArea->GetClientRect(&rcClient);
    CClientDC dcScreen(pArea);
    CDC dc;
    dc.CreateCompatibleDC(&dcScreen);
    CBitmap bitmap;
    bitmap.CreateCompatibleBitmap(&dcScreen, rcClient.Width(), rcClient.Height());
    CBitmap* pOld = dc.SelectObject(&bitmap);
    pArea->SendMessage(WM_PRINTCLIENT, WPARAM(dc.GetSafeHdc()), PRF_CLIENT);
    EXPECT_EQ(dc.GetPixel(4, 4), ::GetSysColor(COLOR_BTNSHADOW)) << "the strip alone";
    pArea->SendMessage(WM_PRINT, WPARAM(dc.GetSafeHdc()), PRF_CLIENT | PRF_CHILDREN);
    EXPECT_NE(dc.GetPixel(4, 4), ::GetSysColor(COLOR_BTNSHADOW)) << "with its child";
    dc.SelectObject(pOld);
    child.DestroyWindow();
}

namespace {
class CCountingGroupArea : public CVzReportGridGroupAreaWnd
{
public:
    using CVzReportGridGroupAreaWnd::CVzReportGridGroupAreaWnd;
    bool InitGroupArea() override
    {
        ++*m_pnInits;
        return true;
    }
    int* m_pnInits = nullptr;
};
} // namespace

// Made by Create or subclassed over a window of its own, the strip is initialised once.
TEST_F(ReportWindowTest, GroupAreaIsInitialisedOnceWhetherCreatedOrSubclassed)
{
    int nInits = 0;
    auto* pCreated = new CCountingGroupArea(&Grid());
    pCreated->m_pnInits = &nInits;
    ASSERT_TRUE(pCreated->Create(&Grid(), CRect(0, 0, 50, 20), 901, WS_CHILD));
    EXPECT_EQ(nInits, 1);
    pCreated->DestroyWindow();
    nInits = 0;
    HWND hWnd = ::CreateWindowEx(0, L"STATIC", L"", WS_CHILD, 0, 0, 50, 20, Grid().GetSafeHwnd(), nullptr,
                                 nullptr, nullptr);
    ASSERT_NE(hWnd, nullptr);
    auto* pSubclassed = new CCountingGroupArea(&Grid());
    pSubclassed->m_pnInits = &nInits;
    ASSERT_TRUE(pSubclassed->SubclassWindow(hWnd));
    EXPECT_EQ(nInits, 1);
    pSubclassed->DestroyWindow();
}
