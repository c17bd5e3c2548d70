// The report grid's column chooser under the display: its floating frame and docked places, the
// category combo box, rows dragged with real input into the header and the group area, Escape during
// such a drag, selection over group rows, and pictures of the chooser in two themes.
#include "tests/toolkit/grid/report/ReportWindowFixture.h"

#include "toolkit/grid/report/VzReportGridCategoryComboBox.h"
#include "toolkit/grid/report/VzReportGridColumnChooserWnd.h"
#include "toolkit/paint/VzPaintManagerAutoPtr.h"
#include "toolkit/paint/themes/office2007/VzPaintManagerOffice2007_R2.h"

namespace {

class ReportChooserTest : public ReportWindowTest
{
protected:
    CVzReportGridColumnChooserWnd& Chooser()
    {
        CVzReportGridColumnChooserWnd* pChooser = Grid().GetColumnChooser();
        EXPECT_NE(pChooser, nullptr);
        return *pChooser;
    }
    void SelectCategory(const wchar_t* category)
    {
        CVzReportGridCategoryComboBox* pCombo = Grid().GetCategoryComboBox();
        ASSERT_NE(pCombo, nullptr);
        // Setting the selection from code sends the combo box's parent no notification, so the
        // handler that a user's choice would run is called by hand. The -1 starts the exact search
        // at the top of the list.
        pCombo->SetCurSel(pCombo->FindStringExact(-1, category));
        pCombo->OnCategorySelected();
        Settle();
    }
    std::wstring Listed()
    {
        std::wstring text;
        for (int i = 0; i < Chooser().GetRowCount(); ++i) {
            if (i)
                text += L"|";
            text += LPCTSTR(Chooser().GetListedColumn(i)->GetColumnName());
        }
        return text;
    }
    // Gives screen coordinates, as the drags use real input. Work it out anew after each drop:
    // once Country has left "City|Country", row 1 no longer exists and City is row 0.
    CPoint RowCentre(int nRow)
    {
        CRect rcCell;
        EXPECT_TRUE(Chooser().GetCellRects(0, nRow, 0, 0, &rcCell));
        return Screen(&Chooser(), rcCell.CenterPoint());
    }
    // The chooser's parent is the frame only while it floats; docked, the parent is the grid and
    // this would be the grid's rectangle.
    CRect FrameRect()
    {
        CRect rcFrame;
        Chooser().GetParent()->GetWindowRect(&rcFrame);
        return rcFrame;
    }
};

TEST_F(ReportChooserTest, FloatsInItsFrameListsHiddenColumnsByCategoryAndCloses)
{
    Grid().ShowColumnChooser(true);
    Settle();
    ASSERT_TRUE(Grid().IsColumnChooserVisible());
    CWnd* pFrame = Chooser().GetParent();
    ASSERT_NE(pFrame, &Grid());
    CString strCaption;
    pFrame->GetWindowText(strCaption);
    EXPECT_EQ(strCaption, CString(L"Field Chooser"));
    // Nothing hidden: the empty text.
    EXPECT_EQ(Chooser().GetRowCount(), 0);
    WriteScreenPicture(FrameRect(), "chooser_empty");
    // Hidden columns of the chosen category, by name.
    ASSERT_TRUE(Grid().ColumnActivate(nullptr, L"Place", false, -1, true));
    SelectCategory(L"Place");
    EXPECT_EQ(Listed(), L"City|Country");
    SelectCategory(L"Person");
    EXPECT_EQ(Listed(), L"");
    // Closing the frame hides the chooser; showing it again shows the same frame.
    pFrame->SendMessage(WM_CLOSE);
    WindowTest::PumpUntilIdle();
    EXPECT_FALSE(Grid().IsColumnChooserVisible());
    Grid().ShowColumnChooser(true);
    EXPECT_TRUE(Grid().IsColumnChooserVisible());
    // The chooser must still sit in the frame it had, so closing may hide that window but not
    // destroy it.
    EXPECT_EQ(Chooser().GetParent(), pFrame);
}

TEST_F(ReportChooserTest, RowsDraggedIntoTheHeaderShowAndIntoTheGroupAreaGroup)
{
    // A null name stands for every column of the category, so City and Country both go into the
    // chooser and Name stays as the only header to aim at.
    ASSERT_TRUE(Grid().ColumnActivate(nullptr, L"Place", false, -1, true));
    Grid().ShowColumnChooser(true);
    SelectCategory(L"Place");
    ASSERT_EQ(Listed(), L"City|Country");
    // Escape drops nothing.
    Drag(RowCentre(1), HeaderCentre(L"Name") - CPoint(30, 0), true);
    EXPECT_FALSE(Column(L"Country")->IsActive());
    // Onto the left half of Name's header: shown before it, and no longer listed.
    Drag(RowCentre(1), HeaderCentre(L"Name") - CPoint(30, 0));
    EXPECT_TRUE(Column(L"Country")->IsActive());
    EXPECT_EQ(Grid().GetReportDataProvider()->FindActiveColumn(Column(L"Country")), 0);
    EXPECT_EQ(Listed(), L"City");
    EXPECT_LT(Chooser().GetHoverHit().m_nCellRow, 0) << "the drop leaves no row hovered";
    // Into the group area: grouped, still hidden.
    CRect rcArea;
    Grid().GetGroupArea()->GetWindowRect(&rcArea);
    Drag(RowCentre(0), rcArea.CenterPoint());
    // The drop adds an ascending entry and counts it as a group column. The column needs no place
    // in the header for that.
    EXPECT_EQ(OrderText(), L"+City/1");
    EXPECT_FALSE(Column(L"City")->IsActive());
    // Over neither: nothing.
    const CString before = OrderText().c_str();
    Grid().ShowColumnChooser(false);
    ASSERT_TRUE(Grid().ColumnActivate(L"Name", L"Person", false, -1, true));
    Grid().ShowColumnChooser(true);
    SelectCategory(L"Person");
    ASSERT_EQ(Listed(), L"Name");
    CRect rcGrid;
    Grid().GetWindowRect(&rcGrid);
    Drag(RowCentre(0), CPoint(rcGrid.CenterPoint().x, rcGrid.bottom - 10));
    EXPECT_EQ(CString(OrderText().c_str()), before);
    EXPECT_FALSE(Column(L"Name")->IsActive());
    // A column that may not be dragged stays.
    Column(L"Name")->SetDragDropEnabled(false);
    SelectCategory(L"Person");
    // A header is a valid target, so if Name stays hidden, it is its own setting that stopped the
    // drag.
    Drag(RowCentre(0), HeaderCentre(L"Country"));
    EXPECT_FALSE(Column(L"Name")->IsActive());
}

// Reads the chooser's drag-source mark when the drag's release is taken from the queue.
struct CDragSourceAtRelease
{
    // A hook procedure is a plain function without a context argument, so what it needs and what
    // it finds are static and must be set afresh before each use.
    static inline CVzReportGridColumnChooserWnd* s_pChooser = nullptr;
    // (-2, -2) means not read yet. The chooser reports (-1, -1) when no row is marked, so that
    // value could not serve.
    static inline CPoint s_ptMarked{-2, -2};
    static inline HHOOK s_hHook = nullptr;
    static LRESULT CALLBACK Hook(int nCode, WPARAM wParam, LPARAM lParam)
    {
        // The hook runs as the message is taken from the queue, before the drag handles the
        // release and clears the mark. Only the first release is kept, and a negative code is
        // passed on unread, as the hook rules demand.
        if (nCode >= 0 && wParam == WM_LBUTTONUP && s_ptMarked == CPoint(-2, -2) && s_pChooser)
            s_ptMarked = s_pChooser->GetDropPosition();
        return ::CallNextHookEx(s_hHook, nCode, wParam, lParam);
    }
};

TEST_F(ReportChooserTest, TheDraggedRowIsMarkedAsTheDragSourceUntilTheDrop)
{
    ASSERT_TRUE(Grid().ColumnActivate(nullptr, L"Place", false, -1, true));
    Grid().ShowColumnChooser(true);
    SelectCategory(L"Place");
    ASSERT_EQ(Listed(), L"City|Country");
    CDragSourceAtRelease::s_pChooser = &Chooser();
    CDragSourceAtRelease::s_ptMarked = CPoint(-2, -2);
    // The hook is limited to the current thread and its procedure lies in this process, so the
    // module handle can be null.
    CDragSourceAtRelease::s_hHook =
        ::SetWindowsHookExW(WH_MOUSE, CDragSourceAtRelease::Hook, nullptr, ::GetCurrentThreadId());
    ASSERT_NE(CDragSourceAtRelease::s_hHook, nullptr);
    Drag(RowCentre(1), HeaderCentre(L"Name"));
    ::UnhookWindowsHookEx(CDragSourceAtRelease::s_hHook);
    CDragSourceAtRelease::s_pChooser = nullptr;
    // The point is a cell, not a pixel: column 0, row 1, which is Country in "City|Country".
    EXPECT_EQ(CDragSourceAtRelease::s_ptMarked, CPoint(0, 1)) << "the pressed row, outlined while it is dragged";
    EXPECT_TRUE(Column(L"Country")->IsActive());
    EXPECT_EQ(Chooser().GetDropPosition(), CPoint(-1, -1)) << "the mark goes with the drop";
}

// The list is in the order of the cells' own comparison: by code units, so capitals first.
TEST_F(ReportChooserTest, ListsACategoryInTheCellsOrder)
{
    // Small "a" is 0x61 and "C" is 0x43, so "altitude" comes last; an order that ignored case
    // would put it first.
    ASSERT_NE(Grid().ColumnRegister(L"altitude", L"Place", false, false), nullptr);
    ASSERT_TRUE(Grid().ColumnActivate(nullptr, L"Place", false, -1, true));
    Grid().ShowColumnChooser(true);
    SelectCategory(L"Place");
    EXPECT_EQ(Listed(), L"City|Country|altitude");
}

TEST_F(ReportChooserTest, AColumnRegisteredHiddenIsListedAtOnce)
{
    Grid().ShowColumnChooser(true);
    SelectCategory(L"Place");
    ASSERT_EQ(Listed(), L"");
    ASSERT_NE(Grid().ColumnRegister(L"Altitude", L"Place", false, false), nullptr);
    EXPECT_EQ(Listed(), L"Altitude") << "in the category the combo box shows";
    // A new category is selected, with its column hidden.
    ASSERT_NE(Grid().ColumnRegister(L"Wind", L"Weather", false, false), nullptr);
    EXPECT_EQ(Listed(), L"Wind");
    // A second column of a name its category has already: the new one is the one hidden.
    CVzReportGridColumn* pShown = Grid().ColumnRegister(L"Rain", L"Weather", true, false);
    // Both columns have the key Weather and Rain. Looking the new one up by name could find the
    // shown one and hide that instead, so the two objects are checked separately. The two rows are
    // then Wind and the hidden Rain.
    CVzReportGridColumn* pHidden = Grid().ColumnRegister(L"Rain", L"Weather", false, false);
    ASSERT_TRUE(pShown && pHidden);
    EXPECT_TRUE(pShown->IsActive());
    EXPECT_FALSE(pHidden->IsActive());
    EXPECT_EQ(Chooser().GetRowCount(), 2);
    EXPECT_NE(Listed().find(L"Rain"), std::wstring::npos);
}

TEST_F(ReportChooserTest, ScrollsWithItsOwnThemedVerticalBar)
{
    Grid().ShowColumnChooser(true);
    Settle();
    CScrollBar* pBar = Chooser().GetScrollBarCtrl(SB_VERT);
    ASSERT_TRUE(pBar && pBar->GetSafeHwnd());
    EXPECT_TRUE(pBar->IsKindOf(RUNTIME_CLASS(CVzScrollBar)));
    EXPECT_EQ(pBar->GetParent(), &Chooser());
    EXPECT_EQ(pBar->GetDlgCtrlID(), 1);
    EXPECT_EQ(pBar->GetStyle() & (SBS_VERT | SBS_RIGHTALIGN), DWORD(SBS_VERT | SBS_RIGHTALIGN));
    EXPECT_EQ(Chooser().GetScrollBarCtrl(SB_HORZ), nullptr);
}

TEST_F(ReportChooserTest, DockedItTakesASideOfTheGrid)
{
    CRect rcExtents;
    // Each extent is raised to at least 1 on its own: left 0, top -5 and bottom 0 become 1, while
    // right 120 stays.
    Chooser().SetDockedExtents(CRect(0, -5, 120, 0));
    Chooser().GetDockedExtents(rcExtents);
    EXPECT_EQ(rcExtents, CRect(1, 1, 120, 1));
    Chooser().SetDockedExtents(CRect(150, 150, 150, 150));
    // The dock position is set before the chooser is shown, so it opens as a child of the grid,
    // with the left extent of 150 as its width.
    Chooser().SetDockPosition(CVzReportGridColumnChooserWnd::kDockLeft);
    Grid().ShowColumnChooser(true);
    ASSERT_TRUE(Grid().ColumnActivate(L"City", L"Place", false, -1, true));
    SelectCategory(L"Place");
    Settle();
    EXPECT_EQ(Chooser().GetParent(), &Grid());
    CRect rcChooser;
    Chooser().GetWindowRect(&rcChooser);
    Grid().ScreenToClient(&rcChooser);
    EXPECT_EQ(rcChooser.left, 0);
    EXPECT_EQ(rcChooser.Width(), 150);
    WritePicture("chooser_docked_base");
    g_PaintManagerHolder.SetGlobalTheme(new CVzPaintManagerOffice2007_R2_LunaBlue);
    Grid().ModifyExStyle(CVzGridWnd::kExThemeFirst, 0, false);
    WritePicture("chooser_docked_office2007");
    // The theme is global, so the base one is put back for the tests that run later.
    g_PaintManagerHolder.SetGlobalTheme(new CVzPaintManager);
    // Floating again: back into a frame.
    Chooser().SetDockPosition(CVzReportGridColumnChooserWnd::kDockFloat);
    EXPECT_NE(Chooser().GetParent(), &Grid());
    EXPECT_TRUE(Grid().IsColumnChooserVisible());
}

TEST_F(ReportChooserTest, CategoryComboFollowsTheRegisteredColumns)
{
    CVzReportGridCategoryComboBox* pCombo = Grid().GetCategoryComboBox();
    ASSERT_NE(pCombo, nullptr);
    // One entry per category, not per column: three columns, two categories. Name is the last
    // column of Person, so removing it removes the category, while Place keeps the combo box
    // enabled.
    EXPECT_EQ(pCombo->GetCount(), 2);
    ASSERT_TRUE(Grid().ColumnUnregister(Column(L"Name"), true));
    EXPECT_EQ(pCombo->FindStringExact(-1, L"Person"), CB_ERR);
    EXPECT_TRUE(pCombo->IsWindowEnabled());
    // Null arguments match every column; City and Country are left, hence 2. With no category to
    // choose, the box is disabled.
    ASSERT_EQ(Grid().ColumnUnregisterAll(nullptr, nullptr, true), 2);
    EXPECT_EQ(pCombo->GetCount(), 0);
    EXPECT_FALSE(pCombo->IsWindowEnabled());
}

TEST_F(ReportChooserTest, EmptyHeaderOffersATargetAtItsLeftEdge)
{
    Grid().ModifyReportOptions(CVzReportGridWnd::kOptionLastColumnHideable, 0, false);
    ASSERT_TRUE(Grid().ColumnActivate(nullptr, nullptr, false, -1, true));
    ASSERT_EQ(Grid().GetColumnCount(), 0);
    // The point is 200 pixels from the left edge, yet the hit is column 0 with a rectangle that
    // starts at 0, so a drop has a place to go although no header cell exists. At y = 100 the
    // point is below the header and the column is -1.
    GridHitInfo hit(CPoint(200, 5));
    Grid().SameAreaHit(hit);
    EXPECT_EQ(hit.m_nCellColumn, 0);
    EXPECT_EQ(hit.m_rcCellOuter.left, 0);
    EXPECT_EQ(hit.m_rcCellOuter.Width(), CVzReportGridWnd::kEmptyHeaderTargetWidth);
    GridHitInfo below(CPoint(200, 100));
    Grid().SameAreaHit(below);
    EXPECT_EQ(below.m_nCellColumn, -1);
    // A row dragged over the empty header lands there.
    Grid().ShowColumnChooser(true);
    SelectCategory(L"Person");
    Drag(RowCentre(0), Screen(&Grid(), CPoint(200, 5)));
    EXPECT_TRUE(Column(L"Name")->IsActive());
}

TEST_F(ReportChooserTest, SelectionExtendsOverExpandedGroupRows)
{
    ASSERT_TRUE(Grid().SetSortOrder(Order({L"+Country", L"+Name"}, 1), true, true));
    Settle();
    // [Denmark] Frida [Norway] Bjorn Dag [Sweden] Anna Carl Eva: select the Norway group row.
    Grid().ClearSelection(false, false);
    // The rectangle counts cells, both ends included: all columns of row 2. Rows are numbered from
    // 0, Denmark, through 2, Norway, to 5, Sweden.
    Grid().AppendSelectionRange(CRect(0, 2, Grid().GetColumnCount() - 1, 2));
    CVzTreeGridCellNode* pAfter = nullptr;
    // Norway is expanded, so its records in rows 3 and 4 join the selection; pAfter becomes the
    // first row past them, Sweden in row 5.
    ASSERT_TRUE(Grid().ExtendSelectionOverGroups(false, &pAfter));
    EXPECT_TRUE(Grid().IsCellSelected(0, 3));
    EXPECT_TRUE(Grid().IsCellSelected(0, 4));
    EXPECT_FALSE(Grid().IsCellSelected(0, 5));
    EXPECT_EQ(pAfter, Grid().GetNodeAtRow(5));
    // Removing the selection takes the group with its records; the focus goes to the next group.
    ASSERT_TRUE(Grid().ItemRemoveSelected(true));
    EXPECT_EQ(Rows(), L"[Country : Denmark]|Frida|[Country : Sweden]|Anna|Carl|Eva");
    // Rows 2 to 4 are gone, so Sweden moved from row 5 to row 2 and has the focus.
    EXPECT_EQ(Grid().GetFocusCell().y, 2);
    Grid().ClearSelection(false, false);
    EXPECT_FALSE(Grid().ExtendSelectionOverGroups(false, &pAfter));
}

} // namespace

// The rows stand on the button face whether selected or not, so the selected row keeps a text that
// reads on it, focused or not.
TEST_F(ReportChooserTest, TheSelectedRowIsWrittenInTheButtonTextOnTheButtonFace)
{
    Chooser().SetDockedExtents(CRect(150, 150, 150, 150));
    Chooser().SetDockPosition(CVzReportGridColumnChooserWnd::kDockLeft);
    ASSERT_TRUE(Grid().ColumnActivate(nullptr, L"Place", false, -1, true));
    Grid().ShowColumnChooser(true);
    SelectCategory(L"Place");
    Click(RowCentre(0));
    Settle();
    ASSERT_TRUE(Chooser().IsCellSelected(0, 0));
    CRect rcRow;
    ASSERT_TRUE(Chooser().GetCellRects(0, 0, 0, 0, &rcRow));
    for (const bool bFocused : {true, false}) {
        (bFocused ? static_cast<CWnd&>(Chooser()) : static_cast<CWnd&>(Grid())).SetFocus();
        Settle();
        WritePicture(bFocused ? "chooser_selected_focused" : "chooser_selected_unfocused");
        WindowTest::CCapture capture;
        ASSERT_TRUE(WindowTest::CaptureWindow(Chooser().m_hWnd, capture, TRUE));
        int nText = 0, nHighlightText = 0;
        // One pixel is left out on each side, so lines drawn along the row's edge do not count as
        // text.
        for (int y = rcRow.top + 1; y < rcRow.bottom - 1; ++y)
            for (int x = rcRow.left + 1; x < rcRow.right - 1; ++x) {
                // Each comparison adds 1 on an exact match only. Smoothed edges of letters have
                // blended colours and are not counted, so the limit for the button text is low,
                // whereas a single pixel in the highlight text colour fails the test.
                nText += capture.Pixel(x, y) == ::GetSysColor(COLOR_BTNTEXT);
                nHighlightText += capture.Pixel(x, y) == ::GetSysColor(COLOR_HIGHLIGHTTEXT);
            }
        EXPECT_GT(nText, 10) << (bFocused ? "focused" : "unfocused");
        EXPECT_EQ(nHighlightText, 0) << (bFocused ? "focused" : "unfocused");
    }
}
