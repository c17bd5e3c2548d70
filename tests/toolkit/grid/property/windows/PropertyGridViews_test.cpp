// The property grid control over the demo store: its children and their layout, the rows of both
// views, switching views, and the focus kept in step between the views and the tip bar.
#include "tests/toolkit/grid/property/windows/PropertyGridFixture.h"

#include "toolkit/grid/property/bars/VzPropertyGridComboBoxBar.h"
#include "toolkit/grid/property/bars/VzPropertyGridTipBar.h"
#include "toolkit/grid/property/bars/VzPropertyGridToolBar.h"
#include "toolkit/core/commands/VzCmdManagerAutoPtr.h"
#include "toolkit/core/commands/VzCmdProfile.h"
#include "toolkit/grid/property/print/VzPPVW_PropertyGridCtrl.h"
#include "toolkit/paint/VzPaintManagerAutoPtr.h"
#include "toolkit/grid/property/model/VzPropertyListSeparator.h"
#include "toolkit/grid/cells/text/VzGridCellString.h"
#include "tests/support/WindowTestHarness.h"

namespace {

// Checks the control through what it shows: row names, cell texts, focus and child rectangles,
// compared with the fixture's demo store. A test usually changes the items first, then hands the
// store to the control again or refreshes one item, and only then reads the rows, since the rows
// follow the items at those calls. The categorized view is the one shown at the start, and the
// sorted view is a second window over the same items, so several tests check the hidden view along
// with the visible one. Some tests make a further control or store of their own and detach or
// destroy it before they end.
CRect ChildRect(CWnd& parent, CWnd* pChild)
{
    CRect rc;
    pChild->GetWindowRect(&rc);
    // GetWindowRect answers in screen coordinates. Without this mapping the comparisons with 0 and
    // with the client bottom would depend on where the dialog stands on the screen.
    parent.ScreenToClient(&rc);
    return rc;
}

TEST_F(PropertyGridFixture, DefaultChildrenStackFromComboBarToTipBar)
{
    CWnd* pCombo = m_ctrl.FindChildByClass(RUNTIME_CLASS(CVzPropertyGridComboBoxBar));
    CWnd* pTool = m_ctrl.FindChildByClass(RUNTIME_CLASS(CVzPropertyGridToolBar));
    CWnd* pTip = m_ctrl.FindChildByClass(RUNTIME_CLASS(CVzPropertyGridTipBar));
    // The three bars are dereferenced by ChildRect below, so a missing one has to end the test
    // here.
    ASSERT_NE(nullptr, pCombo);
    ASSERT_NE(nullptr, pTool);
    ASSERT_NE(nullptr, pTip);
    EXPECT_TRUE(Categorized().IsWindowVisible());
    EXPECT_FALSE(Sorted().IsWindowVisible());
    const CRect rcCombo = ChildRect(m_ctrl, pCombo), rcTool = ChildRect(m_ctrl, pTool);
    const CRect rcGrid = ChildRect(m_ctrl, &Categorized()), rcTip = ChildRect(m_ctrl, pTip);
    CRect rcClient;
    m_ctrl.GetClientRect(&rcClient);
    EXPECT_EQ(0, rcCombo.top);
    // Each bottom must equal the next top, which rules out both a gap and an overlap. With the
    // first top at 0 and the last bottom at the client's bottom, the chain covers the full height.
    EXPECT_EQ(rcCombo.bottom, rcTool.top);
    EXPECT_GT(rcTool.Height(), 0);
    EXPECT_EQ(rcTool.bottom, rcGrid.top);
    EXPECT_EQ(rcGrid.bottom, rcTip.top);
    EXPECT_EQ(rcClient.bottom, rcTip.bottom);
    // A hidden window keeps its rectangle, so the sorted view can be measured too. It lies exactly
    // where the shown view is, and switching views leaves the bars in place.
    EXPECT_EQ(ChildRect(m_ctrl, &Sorted()), rcGrid);
}

TEST_F(PropertyGridFixture, CategorizedViewSortsCategoriesAndKeepsValueOrder)
{
    // Two leading spaces stand for one level. The categories are in alphabetical order, but the
    // values are not: under Logging, Period and Unit come before Channels, as the store holds
    // them.
    const std::vector<std::wstring> expected = {L"Calibration",     L"  Zero calibration",
                                                L"  Range",         L"    Low",
                                                L"    High",        L"Logging",
                                                L"  Period",        L"  Unit",
                                                L"  Channels",      L"  Enabled",
                                                L"  Log file",      L"Meter",
                                                L"  Serial number", L"  Model"};
    // The flag is set before the store is handed over again, because the rows are built from the
    // items' state at that call. The expected rows include the parts Low and High beneath Range.
    m_demo.pRange->SetFlagBit0(true);
    m_ctrl.SetPropertyStore(m_demo.pStore.get());
    EXPECT_EQ(expected, RowNames(Categorized()));
    // The compound's text is put together from its parts, 0 and 200. The separator is asked for
    // rather than written out, so the expectation holds whatever separator is in use.
    EXPECT_EQ(std::wstring(L"0") + LPCWSTR(VzPropertyListSeparator()) + L" 200",
              RowValue(Categorized(), m_demo.pRange));
    WritePicture("categorized_view");
}

TEST_F(PropertyGridFixture, SortedViewListsEveryValueByName)
{
    m_demo.pRange->SetFlagBit0(true);
    m_ctrl.SetPropertyStore(m_demo.pStore.get());
    ShowView(CVzPropertyGridCtrl::kSortedId);
    EXPECT_TRUE(Sorted().IsWindowVisible());
    EXPECT_FALSE(Categorized().IsWindowVisible());
    EXPECT_EQ(&Sorted(), m_ctrl.GetActiveGridWnd());
    // Categories have no rows here. Only the top level is sorted by name: the parts of Range keep
    // their own order, so Low stands before High although the alphabet would put High first.
    const std::vector<std::wstring> expected = {L"Channels",      L"Enabled", L"Log file",        L"Model",
                                                L"Period",        L"Range",   L"  Low",           L"  High",
                                                L"Serial number", L"Unit",    L"Zero calibration"};
    EXPECT_EQ(expected, RowNames(Sorted()));
    WritePicture("sorted_view");
    // Choosing the shown view again changes nothing.
    ShowView(CVzPropertyGridCtrl::kSortedId);
    EXPECT_TRUE(Sorted().IsWindowVisible());
}

TEST_F(PropertyGridFixture, GridsScrollByItemsAndShowCellButtonsOnTheFocusedRowOnly)
{
    for (CVzPropertyGridWnd* pGrid : {&Categorized(), &Sorted()}) {
        // A clipped child, shown or not: the control, not its views, is the dialog's tab stop.
        const DWORD dwAsked = WS_POPUP | WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_TABSTOP;
        // The mask also asks for WS_POPUP and WS_TABSTOP, so the comparison fails if either is
        // set. 0x54000000 is WS_CHILD, WS_VISIBLE and WS_CLIPSIBLINGS together; the hidden view
        // lacks WS_VISIBLE, 0x10000000, which leaves 0x44000000.
        EXPECT_EQ(pGrid->IsWindowVisible() ? 0x54000000u : 0x44000000u, pGrid->GetStyle() & dwAsked)
            << std::hex << pGrid->GetStyle();
        const DWORD dwStyle = pGrid->GetScrollItemStyle();
        // Every bit of the mask must be set. Bits outside this mask and the next one are left
        // free, and the full style is printed in hex on failure.
        EXPECT_EQ(0x4E202008u, dwStyle & 0x4E202008u) << std::hex << dwStyle;
        EXPECT_EQ(0u, dwStyle & 0x600u) << std::hex << dwStyle;
        EXPECT_EQ(0x82000000u, pGrid->GetScrollItemExStyle() & 0x82000000u);
        const DWORD dwGrid = pGrid->GetGridStyle();
        EXPECT_EQ(CVzGridWnd::kButtonsFocusedRow, dwGrid & CVzGridWnd::kButtonsFocusedRow);
        // Showing the buttons on the focused row is not enough: the style that shows them on all
        // rows must be off as well, or it would override the narrower one.
        EXPECT_EQ(0u, dwGrid & (CVzGridWnd::kButtonsAlways | CVzGridWnd::kEditOnPressFocusedOnly))
            << std::hex << dwGrid;
    }
}

// With hover highlighting on, a category row takes none: its cells hold the highlight bits back while
// the mouse is over them and give them back when it leaves.
TEST_F(PropertyGridFixture, ACategoryRowTakesNoHoverHighlight)
{
    constexpr DWORD kHoverRowsInner = 0x04, kHoverInnerCells = 0x40;
    CVzPropertyGridWnd& grid = Categorized();
    grid.ModifyExStyle(CVzGridBaseWnd::kExHoverInner | kHoverRowsInner | kHoverInnerCells, 0, false);
    // The middle of the column's cell on a value row, at the height of the item's row.
    const auto PointOf = [&](CVzPropertyItem* pItem, int nColumn) {
        // The x comes from the row of Period for either item and only the y from the item itself,
        // so the category point and the value point differ in height alone. The checks inside are
        // EXPECT because a fatal assertion cannot be used in a lambda that returns a value.
        CRect rcColumn, rcRow;
        EXPECT_TRUE(grid.GetCellRects(nColumn, grid.GetNodeRowIndex(grid.FindNodeOfItem(m_demo.pPeriod)), 0, 0,
                                      &rcColumn));
        EXPECT_TRUE(grid.GetCellRects(nColumn, grid.GetNodeRowIndex(grid.FindNodeOfItem(pItem)), 0, 0, &rcRow));
        return CPoint(rcColumn.CenterPoint().x, rcRow.CenterPoint().y);
    };
    CVzPropertyItem* pCategory = m_demo.pPeriod->GetParent();
    for (int nColumn : {CVzPropertyGridWnd::kNameColumn, CVzPropertyGridWnd::kValueColumn}) {
        CPoint pt = PointOf(pCategory, nColumn);
        // The point is passed straight to the hover update, so the test does not depend on where
        // the real mouse pointer is.
        grid.UpdateHover(&pt);
        EXPECT_EQ(0u, grid.GetScrollItemExStyle() & kHoverInnerCells) << "over the category, column " << nColumn;
        pt = PointOf(m_demo.pPeriod, nColumn);
        grid.UpdateHover(&pt);
        // The bit must come back by itself when the point moves to a value row. The second pass of
        // the loop starts from this restored state and checks the same change in the value column.
        EXPECT_EQ(kHoverInnerCells, grid.GetScrollItemExStyle() & kHoverInnerCells) << "over a value";
    }
}

// Value rows take no tree indent: the parts of a compound that stands in the store itself are moved one
// step in, those of a compound inside a category already are by the category's level.
TEST_F(PropertyGridFixture, PartsOfACompoundInTheStoreItselfAreIndentedOneStep)
{
    CVzPropertyStore store(_T("Direct"));
    auto* pSpan = new CVzPropertyValueCompound(_T("Span"));
    for (LPCTSTR pszName : {_T("From"), _T("To")}) {
        auto* pPart = new CVzPropertyValue(pszName);
        pPart->CreateValueCell(RUNTIME_CLASS(CVzGridCellString))->SetText(_T("1"), false);
        pSpan->InsertItem(pPart, -1);
    }
    store.InsertItem(pSpan, -1);
    pSpan->SetFlagBit0(true);
    m_demo.pRange->SetFlagBit0(true);
    // Measures where the content of the name cell starts, not the cell itself, because the indent
    // moves the inner rectangle. Only differences between two results are compared, so the grid's
    // own offset cancels out.
    const auto ContentLeft = [](CVzPropertyGridWnd& grid, CVzPropertyItem* pItem) {
        CRect rcCell, rcInner;
        EXPECT_TRUE(grid.GetCellRects(CVzPropertyGridWnd::kNameColumn,
                                      grid.GetNodeRowIndex(grid.FindNodeOfItem(pItem)), 0, 0, &rcCell,
                                      &rcInner));
        return int(rcInner.left);
    };
    const struct
    {
        const char* name;
        CVzPropertyStore* pStore;
        CVzPropertyItem* pCompound;
        // How much further right the first part starts than its compound: one default indent for
        // Span, which has no category above it, and 0 for Range.
        int nStep;
    } rows[] = {
        {"compound in the store", &store, pSpan, CVzPropertyGridWnd::kDefaultIndent},
        {"compound in a category", m_demo.pStore.get(), m_demo.pRange, 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        m_ctrl.SetPropertyStore(row.pStore);
        CVzPropertyGridWnd& grid = Categorized();
        CVzPropertyItem* pPart = row.pCompound->GetChildAt(0);
        EXPECT_EQ(row.nStep, ContentLeft(grid, pPart) - ContentLeft(grid, row.pCompound));
    }
    // The local store is destroyed when the test returns, while the control belongs to the
    // fixture. Detaching it here means it holds neither store by then, whichever row of the table
    // ran last.
    m_ctrl.SetPropertyStore(nullptr);
}

TEST_F(PropertyGridFixture, FocusFollowsTheItemAcrossViewsAndTheTipBar)
{
    Focus(Categorized(), m_demo.pPeriod);
    // The sorted view is hidden at this point and must still have followed. Below, the roles are
    // swapped, so the focus is checked in both directions.
    EXPECT_EQ(m_demo.pPeriod, Sorted().GetFocusedItem());
    EXPECT_EQ(CVzPropertyGridWnd::kValueColumn, Categorized().GetFocusCell().x);
    auto* pTip =
        static_cast<CVzPropertyGridTipBar*>(m_ctrl.FindChildByClass(RUNTIME_CLASS(CVzPropertyGridTipBar)));
    EXPECT_EQ(CString(_T("Period")), pTip->GetTipName());
    EXPECT_EQ(m_demo.pPeriod->GetDescription(), pTip->GetTipDescription());
    ShowView(CVzPropertyGridCtrl::kSortedId);
    Focus(Sorted(), m_demo.pModel);
    EXPECT_EQ(m_demo.pModel, Categorized().GetFocusedItem());
    EXPECT_EQ(CString(_T("Model")), pTip->GetTipName());
}

TEST_F(PropertyGridFixture, SettingTheSameStoreKeepsTheFocusedItem)
{
    Focus(Categorized(), m_demo.pUnit);
    // The pointer is the one already set, so this call must not be treated as a new store that
    // starts without a focused item.
    m_ctrl.SetPropertyStore(m_demo.pStore.get());
    EXPECT_EQ(m_demo.pStore.get(), m_ctrl.GetPropertyStore());
    EXPECT_EQ(m_demo.pUnit, Categorized().GetFocusedItem());
}

} // namespace

namespace {

TEST_F(PropertyGridFixture, PrintableControlWrapsTheGrid)
{
    CVzPPVW<CVzPropertyGridCtrl> printable;
    // WS_CHILD without WS_VISIBLE: the second control gets its own id and is never shown, yet it
    // must have an active grid with rows.
    ASSERT_TRUE(printable.Create(CWnd::FromHandle(m_hDialog), kCtrlId + 1, CRect(0, 0, 200, 200), WS_CHILD));
    printable.SetPropertyStore(m_demo.pStore.get());
    ASSERT_NE(nullptr, printable.GetActiveGridWnd());
    EXPECT_EQ(&printable, printable.GetPrintableWnd());
    EXPECT_TRUE(printable.CanPrint());
    EXPECT_NE(nullptr, g_CmdManager->ProfileGetPtr(
                           static_cast<CVzPPVW_Printable&>(printable).GetCommandProfileName()));
    // Both controls are over the same store at the same time, so the fixture's control supplies
    // the expected rows.
    EXPECT_EQ(RowNames(Categorized()), RowNames(*printable.GetActiveGridWnd()));
    // The window goes while the object is still whole, so messages sent during destruction reach
    // the handlers of the derived class.
    printable.DestroyWindow();
}

} // namespace

namespace {

// A store set before the window exists still shows once the window is made: the children are made
// for the window, not before it.
TEST_F(PropertyGridFixture, StoreSetBeforeTheWindowIsShownOnceItExists)
{
    CDemoPropertyGridCtrl early;
    early.SetPropertyStore(m_demo.pStore.get());
    // No view exists before Create, so the control can only remember the store pointer until then.
    EXPECT_EQ(nullptr, early.GetActiveGridWnd());
    ASSERT_TRUE(early.Create(CWnd::FromHandle(m_hDialog), kCtrlId + 2, CRect(0, 0, 200, 200), WS_CHILD));
    ASSERT_NE(nullptr, early.GetActiveGridWnd());
    // The rows are rebuilt from the store given before Create, which shows that the pointer was
    // kept while the window was made.
    early.RebuildFromStore();
    EXPECT_EQ(RowNames(Categorized()), RowNames(*early.GetActiveGridWnd()));
    early.DestroyWindow();
}

} // namespace

namespace {

// New values read from the meter reach the rows of both views without a rebuild.
TEST_F(PropertyGridFixture, RefreshItemCellsCopiesTheItemsCellIntoEveryView)
{
    // Only the item's own cell changes here. The rows show the new text after the refresh below,
    // which must reach the hidden sorted view too.
    m_demo.pSerial->GetValueCell()->SetText(_T("J58-009999"), false);
    EXPECT_TRUE(m_ctrl.RefreshItemCells(m_demo.pSerial, true, true));
    EXPECT_EQ(L"J58-009999", RowValue(Categorized(), m_demo.pSerial));
    EXPECT_EQ(L"J58-009999", RowValue(Sorted(), m_demo.pSerial));
    EXPECT_FALSE(m_ctrl.RefreshItemCells(nullptr, true, true));
    // With the default cell the rows show the default again.
    m_ctrl.RefreshItemCells(m_demo.pSerial, false, false);
    EXPECT_EQ(L"J58-004217", RowValue(Categorized(), m_demo.pSerial));
}

} // namespace

namespace {

TEST_F(PropertyGridFixture, OwnScrollBarTakesTheRightEdgeWhenRowsOverflowAndScrollsThem)
{
    m_demo.pRange->SetFlagBit0(true);
    m_ctrl.SetPropertyStore(m_demo.pStore.get());
    // Too short for the rows.
    m_ctrl.SetWindowPos(nullptr, 0, 0, kDialogWidth - 8, 220, SWP_NOMOVE | SWP_NOZORDER);
    WindowTest::PumpUntilIdle();
    CVzPropertyGridWnd& grid = Categorized();
    // The bar is a child window of the grid, so the window styles must not ask for system bars,
    // which would take room a second time.
    EXPECT_EQ(grid.GetStyle() & (WS_VSCROLL | WS_HSCROLL), 0u) << "no system bars";
    EXPECT_EQ(grid.GetScrollBarCtrl(SB_HORZ), nullptr);
    CScrollBar* pBar = grid.GetScrollBarCtrl(SB_VERT);
    ASSERT_NE(pBar, nullptr);
    EXPECT_TRUE(pBar->IsKindOf(RUNTIME_CLASS(CVzScrollBar)));
    EXPECT_EQ(pBar->GetParent(), &grid);
    ASSERT_TRUE(pBar->IsWindowVisible());
    EXPECT_TRUE(grid.IsScrollBarVisible(false));
    EXPECT_FALSE(grid.IsScrollBarVisible(true));
    CRect rcClient, rcBar, rcLayout;
    grid.GetClientRect(&rcClient);
    pBar->GetWindowRect(&rcBar);
    grid.ScreenToClient(&rcBar);
    grid.GetClientLayoutRect(rcLayout);
    EXPECT_EQ(rcBar.right, rcClient.right);
    EXPECT_EQ(rcLayout.right, rcBar.left) << "the rows end where the bar starts";
    int nFirst = 0, nLast = 0, nStart = 0;
    grid.GetVisibleRowRange(nFirst, nLast, nStart);
    EXPECT_EQ(nFirst, 0);
    // The bar's handle goes in LPARAM, as a scroll bar control sends it. Each line down moves by
    // one whole row, so two messages take the first visible row from 0 to 2, and the bar's
    // position must agree.
    grid.SendMessage(WM_VSCROLL, MAKEWPARAM(SB_LINEDOWN, 0), LPARAM(pBar->m_hWnd));
    grid.SendMessage(WM_VSCROLL, MAKEWPARAM(SB_LINEDOWN, 0), LPARAM(pBar->m_hWnd));
    grid.GetVisibleRowRange(nFirst, nLast, nStart);
    EXPECT_EQ(nFirst, 2) << "two lines down from the bar";
    EXPECT_EQ(pBar->GetScrollPos(), 2);

    // The frame around the grid: colour 1033 above and left.
    WindowTest::PumpUntilIdle();
    // The capture reads pixels from the screen, so pending painting has to be done first. The
    // colour is asked from the paint manager, and the samples are taken halfway along the left and
    // top edges, clear of the corners.
    WindowTest::CCapture capture;
    ASSERT_TRUE(WindowTest::CaptureScreen(grid.m_hWnd, capture));
    const COLORREF clrFrame = g_PaintManagerHolder.GetPaintManager()->ColorByIndex(1033);
    EXPECT_EQ(capture.Pixel(0, capture.nHeight / 2), clrFrame);
    EXPECT_EQ(capture.Pixel(capture.nWidth / 2, 0), clrFrame);
    WritePicture("scrolled_view");
}

} // namespace
