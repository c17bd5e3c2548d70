// Keys, edits and commands on the demo dialog's property grid: Enter, Space and Tab, an edit applied to
// the item and both views, a compound text split into its parts or refused, Reset, check propagation,
// Ctrl+Left/Right, and Tab from the last value to the next dialog control.
#include "tests/toolkit/grid/property/windows/PropertyGridFixture.h"

#include "toolkit/grid/property/model/VzPropertyCategory.h"
#include "toolkit/grid/property/model/VzPropertyListSeparator.h"
#include "tests/support/WindowTestHarness.h"
#include "toolkit/core/resources/VzResourceManagerAutoPtr.h"

namespace {

// Uses the grid's own separator, so expected texts match whatever it is: with a semicolon, 0 and
// 200 give "0; 200".
std::wstring Joined(LPCWSTR pszFirst, LPCWSTR pszSecond)
{
    return std::wstring(pszFirst) + LPCWSTR(VzPropertyListSeparator()) + L" " + pszSecond;
}

// Types the text into the running editor and ends it with the key.
std::function<void()> TypeAndEnd(CVzPropertyGridWnd& grid, LPCWSTR pszText, UINT nEndKey)
{
    // The editor is looked up when the step runs, because none exists when the step is made. Only
    // the text's pointer is kept, so the caller's string must live until the pump returns. The end
    // key is posted, not sent, so the editing loop gets it after this step has finished.
    return [&grid, pszText, nEndKey]() {
        HWND hEditor = grid.GetActiveEditorWindow();
        ASSERT_NE(nullptr, hEditor);
        ::SetWindowText(hEditor, pszText);
        ::PostMessage(hEditor, WM_KEYDOWN, nEndKey, 1);
    };
}

TEST_F(PropertyGridFixture, EnterOnACategoryTogglesItAndTheItemsExpandedFlag)
{
    // The demo's period value sits directly under the logging category, so its parent is the
    // category row to test.
    CVzPropertyItem* pLogging = m_demo.pPeriod->GetParent();
    Focus(Categorized(), pLogging);
    PostKey(VK_RETURN);
    EXPECT_FALSE(Categorized().IsNodeExpanded(Categorized().FindNodeOfItem(pLogging)));
    // The node holds the view's state and bit 0 the item's own; both must change, or a view filled
    // again from the store would open the category once more.
    EXPECT_FALSE(pLogging->GetFlagBit0());
    // Tab on a collapsed category expands it instead of moving on.
    PostKey(VK_TAB);
    EXPECT_TRUE(Categorized().IsNodeExpanded(Categorized().FindNodeOfItem(pLogging)));
    // The focus has stayed, which shows that the Tab was used up by the expanding.
    EXPECT_EQ(pLogging, Categorized().GetFocusedItem());
}

TEST_F(PropertyGridFixture, SpaceTogglesACheckBoxValueAndAppliesItAtOnce)
{
    Focus(Categorized(), m_demo.pEnabled);
    PostKey(VK_SPACE);
    // The demo value starts out checked, so one Space leaves it unchecked and different from its
    // default.
    EXPECT_FALSE(m_demo.pEnabled->GetValueCell()->GetStyle() & kVzCellStyleChecked);
    EXPECT_EQ(1, m_demo.pEnabled->m_nApplied);
    EXPECT_TRUE(m_demo.pEnabled->IsModified());
    ASSERT_EQ(1u, m_ctrl.m_applied.size());
    EXPECT_EQ(m_demo.pEnabled, m_ctrl.m_applied[0]);
    // Enter toggles it too, as the check-box cell opens no in-place editor.
    ASSERT_TRUE(m_demo.pEnabled->GetValueCell()->GetStyle() & kVzCellStyleNoEditor);
    PostKey(VK_RETURN);
    EXPECT_EQ(2, m_demo.pEnabled->m_nApplied);
    // The second toggle brings back the default value. Modified therefore means different from the
    // default, not edited at some time: two applies, yet unmodified.
    EXPECT_FALSE(m_demo.pEnabled->IsModified());
}

TEST_F(PropertyGridFixture, AnEditReachesTheItemBothViewsAndTheAppliedHook)
{
    Focus(Categorized(), m_demo.pModel);
    // The first Enter opens the editor from the grid; the second, posted by the step, goes to the
    // editor and commits the text.
    PostKeyWithProbes(VK_RETURN, {TypeAndEnd(Categorized(), L"J58 NDIR", VK_RETURN)});
    EXPECT_EQ(CString(_T("J58 NDIR")), m_demo.pModel->GetValueText());
    EXPECT_TRUE(m_demo.pModel->IsModified());
    EXPECT_EQ(1, m_demo.pModel->m_nApplied);
    // The edit ran in the categorized view, so this row shows that the change was carried to the
    // other one.
    EXPECT_EQ(L"J58 NDIR", RowValue(Sorted(), m_demo.pModel));
    ASSERT_FALSE(m_ctrl.m_applied.empty());
    EXPECT_EQ(m_demo.pModel, m_ctrl.m_applied.back());
    WritePicture("modified_value");

    // Reset puts the default back in the item and both views.
    Categorized().SendMessage(WM_COMMAND, CVzPropertyGridWnd::kResetCommandId);
    // The command was sent and has been handled by now; the pump lets anything it posted finish
    // before the rows are read.
    WindowTest::PumpUntilIdle();
    EXPECT_FALSE(m_demo.pModel->IsModified());
    EXPECT_EQ(L"J58 CO2", RowValue(Categorized(), m_demo.pModel));
    EXPECT_EQ(L"J58 CO2", RowValue(Sorted(), m_demo.pModel));
    // Reset on an unmodified value does nothing.
    const int nApplied = m_demo.pModel->m_nApplied;
    Categorized().SendMessage(WM_COMMAND, CVzPropertyGridWnd::kResetCommandId);
    // An unchanged count shows that the command did not write the same default again and report it
    // as an edit.
    EXPECT_EQ(nApplied, m_demo.pModel->m_nApplied);
}

TEST_F(PropertyGridFixture, CompoundTextIsSplitIntoPartsOrRefusedWhole)
{
    // Bit 0 marks the compound as expanded. The store is set again afterwards so that the views
    // are filled with the flag in place and show the rows of the parts.
    m_demo.pRange->SetFlagBit0(true);
    m_ctrl.SetPropertyStore(m_demo.pStore.get());
    Focus(Categorized(), m_demo.pRange);
    // The first part is a valid number and the second is not. If parts were applied one by one,
    // the low value would become 5 before the failure showed; the test expects it to stay 0.
    const std::wstring strBad = Joined(L"5", L"x");
    PostKeyWithProbes(VK_RETURN, {TypeAndEnd(Categorized(), strBad.c_str(), VK_RETURN)});
    EXPECT_EQ(CString(_T("0")), m_demo.pRangeLow->GetValueText());
    // The row must also drop the refused text and show the old parts again.
    EXPECT_EQ(Joined(L"0", L"200"), RowValue(Categorized(), m_demo.pRange));
    EXPECT_TRUE(m_ctrl.m_applied.empty());

    const std::wstring strGood = Joined(L"10", L"300");
    // Both parts are valid now, so 10 and 300 reach the two items, their own rows and the joined
    // row, in the view that was edited and in the other.
    PostKeyWithProbes(VK_RETURN, {TypeAndEnd(Categorized(), strGood.c_str(), VK_RETURN)});
    EXPECT_EQ(CString(_T("10")), m_demo.pRangeLow->GetValueText());
    EXPECT_EQ(CString(_T("300")), m_demo.pRangeHigh->GetValueText());
    EXPECT_EQ(L"300", RowValue(Categorized(), m_demo.pRangeHigh));
    EXPECT_EQ(L"300", RowValue(Sorted(), m_demo.pRangeHigh));
    EXPECT_EQ(strGood, RowValue(Sorted(), m_demo.pRange));
}

TEST_F(PropertyGridFixture, EditingAPartUpdatesTheCompoundRowInEveryView)
{
    m_demo.pRange->SetFlagBit0(true);
    m_ctrl.SetPropertyStore(m_demo.pStore.get());
    Focus(Categorized(), m_demo.pRangeHigh);
    // Only the high part changes, so the joined text goes from 0 and 200 to 0 and 250. The
    // compound has no edit of its own here; its row must be built again from the parts.
    PostKeyWithProbes(VK_RETURN, {TypeAndEnd(Categorized(), L"250", VK_RETURN)});
    EXPECT_EQ(Joined(L"0", L"250"), RowValue(Categorized(), m_demo.pRange));
    EXPECT_EQ(Joined(L"0", L"250"), RowValue(Sorted(), m_demo.pRange));
    ASSERT_FALSE(m_ctrl.m_applied.empty());
    // The item reported last is the part that was edited, not the compound whose text followed
    // from it.
    EXPECT_EQ(m_demo.pRangeHigh, m_ctrl.m_applied.back());
}

TEST_F(PropertyGridFixture, CheckStatePropagatesToParentsAndLocksValues)
{
    // The flags come before the store is set again, so that the rows are filled with check boxes
    // in place. Cells are fetched after that, as earlier ones may belong to replaced rows.
    Categorized().m_nViewFlags |=
        CVzPropertyGridWnd::kViewValueChecks | CVzPropertyGridWnd::kViewCategoryChecks;
    m_ctrl.SetPropertyStore(m_demo.pStore.get());
    CVzPropertyItem* pMeter = m_demo.pSerial->GetParent();
    m_ctrl.SetItemFlagBit1(m_demo.pModel, false, true);
    EXPECT_FALSE(m_demo.pModel->GetFlagBit1());
    // The serial number under the same parent is still checked, and one checked child is enough to
    // keep the parent checked.
    EXPECT_TRUE(pMeter->GetFlagBit1());
    CVzGridCell* pRowCell = Categorized().GetRowCell(Categorized().FindNodeOfItem(m_demo.pModel),
                                                     CVzPropertyGridWnd::kValueColumn);
    // Unchecking a value also locks it: its row cell turns read-only until the value is checked
    // again.
    EXPECT_TRUE(pRowCell->GetStyle() & kVzCellStyleReadOnly);
    m_ctrl.SetItemFlagBit1(m_demo.pSerial, false, true);
    // With the serial number off too, no checked child is left to hold the parent.
    EXPECT_FALSE(pMeter->GetFlagBit1());
    CVzGridCell* pName =
        Categorized().GetRowCell(Categorized().FindNodeOfItem(pMeter), CVzPropertyGridWnd::kNameColumn);
    // Masking the kind bits together with the checked bit tests two things at once: the category
    // still has a check box, and the box is empty.
    EXPECT_EQ(DWORD(kVzCellStyleCheckBox),
              pName->GetStyle() & (kVzCellStyleCheckKindMask | kVzCellStyleChecked));
    // In the other direction, checking the parent checks its children and unlocks their cells.
    m_ctrl.SetItemFlagBit1(pMeter, true, true);
    EXPECT_TRUE(m_demo.pModel->GetFlagBit1());
    EXPECT_FALSE(pRowCell->GetStyle() & kVzCellStyleReadOnly);
}

TEST_F(PropertyGridFixture, ACheckBoxClickSelectsItsRowAgainWhenTheSelectionWentElsewhere)
{
    CVzPropertyGridWnd& grid = Categorized();
    grid.m_nViewFlags |= CVzPropertyGridWnd::kViewValueChecks;
    m_ctrl.SetPropertyStore(m_demo.pStore.get());
    Focus(grid, m_demo.pModel);
    const int nRow = grid.GetNodeRowIndex(grid.FindNodeOfItem(m_demo.pModel));
    ASSERT_EQ(nRow, grid.GetFocusCell().y);
    // Drops the selection while the model row keeps its place, so a range found after the click
    // can only come from the click.
    grid.ClearSelection(false, true);
    CRect rcName;
    ASSERT_TRUE(grid.GetCellRects(CVzPropertyGridWnd::kNameColumn, nRow, 0, 0, &rcName));
    // A negative x means not found yet. It ends the scan at the first hit and makes the assertion
    // below fail if the name cell has no check box.
    CPoint ptCheck(-1, -1);
    // Walks the cell's middle line from the left and asks the grid about each pixel, so the test
    // depends on no fixed check box position.
    for (int x = rcName.left; x < rcName.right && ptCheck.x < 0; ++x) {
        GridHitInfo hit(CPoint(x, rcName.CenterPoint().y));
        grid.HitTest(hit, false, false, false);
        if (hit.m_dwWhereFlags & GridHitInfo::kPartCheck)
            ptCheck = hit.m_ptWhere;
    }
    ASSERT_GE(ptCheck.x, 0) << "no check box in the name cell";
    const bool bChecked = m_demo.pModel->GetFlagBit1();
    grid.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(ptCheck.x, ptCheck.y));
    grid.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(ptCheck.x, ptCheck.y));
    WindowTest::PumpUntilIdle();
    EXPECT_NE(bChecked, m_demo.pModel->GetFlagBit1());
    EXPECT_EQ(1, grid.GetSelectionRangeCount());
    // The range counts cells and includes both ends, so its right side is the last column's index,
    // not one past it. It covers the whole row although the click hit one cell.
    EXPECT_EQ(CRect(0, nRow, CVzPropertyGridWnd::kColumnCount - 1, nRow), grid.GetSelectionRange());
}

TEST_F(PropertyGridFixture, CtrlArrowsMoveTheDividerWithinTheColumnLimits)
{
    CVzPropertyGridWnd& grid = Categorized();
    // A column's width is kept as the extent of its top outer cell, so it is read there and not
    // from a row.
    auto width = [&grid](int nColumn) {
        int nWidth = 0;
        grid.GetTopOuterCell(nColumn, 0)->GetExtent(nWidth, 0);
        return nWidth;
    };
    const int nName = width(0), nValue = width(1);
    BYTE state[256];
    ::GetKeyboardState(state);
    // The key message is sent straight to the grid and carries no Ctrl state, so Ctrl has to be
    // marked as down in the thread's key table first.
    state[VK_CONTROL] = 0x80;
    ::SetKeyboardState(state);
    grid.SendMessage(WM_KEYDOWN, VK_RIGHT, 1);
    // What the name column gains the value column loses, so the sum of both widths stays the same.
    EXPECT_EQ(nName + CVzPropertyGridWnd::kDefaultDividerStep, width(0));
    EXPECT_EQ(nValue - CVzPropertyGridWnd::kDefaultDividerStep, width(1));
    // With the value column at its minimum, Ctrl+Right changes nothing.
    grid.GetTopOuterCell(1, 0)->SetExtent(CVzPropertyGridWnd::kMinColumnWidth, 0);
    // Measured after the value column was set to its minimum, since that call may itself change
    // the layout.
    const int nNameBefore = width(0);
    grid.SendMessage(WM_KEYDOWN, VK_RIGHT, 1);
    EXPECT_EQ(nNameBefore, width(0));
    // Ctrl is released in the table again, or later keys on this thread would be taken as Ctrl
    // shortcuts.
    state[VK_CONTROL] = 0;
    ::SetKeyboardState(state);
}

TEST_F(PropertyGridFixture, NameColumnProportionSplitsTheClientAndReachesTheOtherView)
{
    auto width = [](CVzPropertyGridWnd& grid, int nColumn) {
        int nWidth = 0;
        grid.GetTopOuterCell(nColumn, 0)->GetExtent(nWidth, 0);
        return nWidth;
    };
    CVzPropertyGridWnd& grid = Categorized();
    const BYTE nLookBefore = grid.m_nLookFlags;
    // With this flag a width set in one view is passed on to the other, which the last check in
    // the loop relies on.
    grid.m_nLookFlags |= CVzPropertyGridWnd::kLookSyncWidths;
    // The second round starts from the layout the first one left, so the proportion has to be
    // taken from the client width and not from the current column.
    for (const double dProportion : {0.3, 0.6}) {
        SCOPED_TRACE(dProportion);
        grid.SetNameColumnProportion(dProportion);
        CRect rcLayout;
        grid.GetClientLayoutRect(rcLayout);
        const int nName = width(grid, CVzPropertyGridWnd::kNameColumn);
        EXPECT_EQ(rcLayout.Width(), nName + width(grid, CVzPropertyGridWnd::kValueColumn));
        // Two pixels allow for rounding. In a layout 300 wide, 0.3 asks for 90, and 88 to 92 would
        // pass. The sum above has no such slack: the columns must fill the layout exactly.
        EXPECT_NEAR(rcLayout.Width() * dProportion, nName, 2);
        EXPECT_EQ(nName, width(Sorted(), CVzPropertyGridWnd::kNameColumn));
    }
    grid.m_nLookFlags = nLookBefore;
}

TEST_F(PropertyGridFixture, TabFromTheLastValueEditorMovesToTheNextDialogControl)
{
    Focus(Categorized(), m_demo.pModel);
    // Enter opens the editor and the step gives the Tab to the editor window, so this covers
    // leaving from a running edit and not from the grid itself.
    PostKeyWithProbes(VK_RETURN, {[this]() {
                          HWND hEditor = Categorized().GetActiveEditorWindow();
                          ASSERT_NE(nullptr, hEditor);
                          ::PostMessage(hEditor, WM_KEYDOWN, VK_TAB, 1);
                      }});
    WindowTest::PumpUntilIdle();
    // The button is the other control the fixture puts in the dialog, so it is where the focus
    // must land once it leaves the grid.
    EXPECT_EQ(::GetDlgItem(m_hDialog, kButtonId), ::GetFocus());
}

} // namespace

namespace {

CPoint RowPointOnScreen(CVzPropertyGridWnd& grid, CVzPropertyItem* pItem)
{
    CRect rc;
    // EXPECT is used because ASSERT returns without a value and cannot stand in a function that
    // returns a point.
    EXPECT_TRUE(grid.GetCellRects(CVzPropertyGridWnd::kValueColumn,
                                  grid.GetNodeRowIndex(grid.FindNodeOfItem(pItem)), 0, 0, &rc));
    CPoint pt = rc.CenterPoint();
    // WM_CONTEXTMENU carries screen coordinates, unlike the mouse button messages in the other
    // tests, which take client ones.
    grid.ClientToScreen(&pt);
    return pt;
}

TEST_F(PropertyGridFixture, ContextMenuOffersResetOnlyForModifiedCheckedValues)
{
    CVzPropertyGridWnd& grid = Categorized();
    CPoint pt = RowPointOnScreen(grid, m_demo.pModel);
    grid.SendMessage(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(grid.m_hWnd), MAKELPARAM(pt.x, pt.y));
    EXPECT_EQ(m_demo.pModel, m_ctrl.m_pMenuItem);
    // Zero and not -1: the Reset entry is in the menu of an unmodified value, but disabled.
    EXPECT_EQ(0, m_ctrl.m_nMenuResetEnabled);
    EXPECT_EQ(m_demo.pModel, grid.GetFocusedItem());

    // Changes the item's cell directly, without an edit. The entry is enabled all the same, so its
    // state comes from the value at the time the menu is built.
    m_demo.pModel->GetValueCell()->SetText(_T("changed"), false);
    grid.SendMessage(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(grid.m_hWnd), MAKELPARAM(pt.x, pt.y));
    EXPECT_EQ(1, m_ctrl.m_nMenuResetEnabled);

    // An unchecked item gets no menu at all.
    m_ctrl.m_pMenuItem = nullptr;
    // The recorded item was cleared just before, so an item left from the earlier menus cannot
    // hide a menu that wrongly appears.
    m_demo.pModel->SetFlagBit1(false);
    grid.SendMessage(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(grid.m_hWnd), MAKELPARAM(pt.x, pt.y));
    EXPECT_EQ(nullptr, m_ctrl.m_pMenuItem);
}

TEST_F(PropertyGridFixture, RemovedRowsLeaveNoItemBehind)
{
    CVzPropertyItem* pLogging = m_demo.pPeriod->GetParent();
    Categorized().RemoveItemRowOfItem(pLogging, true);
    EXPECT_EQ(nullptr, Categorized().FindNodeOfItem(pLogging));
    // The rows below went with it, and so did their entries.
    EXPECT_EQ(nullptr, Categorized().FindNodeOfItem(m_demo.pPeriod));
    // A value in another category keeps its row, so the removal stayed within the branch.
    EXPECT_NE(nullptr, Categorized().FindNodeOfItem(m_demo.pModel));
}

TEST_F(PropertyGridFixture, CombinedStoresShowCommonValuesAndEditEveryMember)
{
    PropertyDemoStore second;
    second.pModel->GetValueCell()->SetText(_T("J58 O2"), false);
    // Makes the new text the default as well, so the second store differs from the first without
    // counting as modified.
    second.pModel->ResetDefaultFromValue();
    CVzPropertyStore combined(_T("Both meters"));
    combined.CombineWith(m_demo.pStore.get());
    combined.CombineWith(second.pStore.get());
    // The count matches the two stores combined above, leaving what both have in common.
    combined.PruneCombined(2);
    m_ctrl.SetPropertyStore(&combined);
    int nPosition = -1;
    CVzPropertyItem* pMeter = combined.FindChildByName(_T("Meter"), nPosition, nullptr);
    // Set back so that the second search starts as the first one did and not from a position the
    // first may have left.
    nPosition = -1;
    CVzPropertyItem* pModel = pMeter->FindChildByName(_T("Model"), nPosition, nullptr);
    ASSERT_NE(nullptr, pModel);
    CVzGridCell* pRowCell =
        Categorized().GetRowCell(Categorized().FindNodeOfItem(pModel), CVzPropertyGridWnd::kValueColumn);
    // The stores disagree: the row hides its text.
    EXPECT_TRUE(pRowCell->IsValueHidden());
    Focus(Categorized(), pModel);
    PostKeyWithProbes(VK_RETURN, {[this]() {
                          HWND hEditor = Categorized().GetActiveEditorWindow();
                          ASSERT_NE(nullptr, hEditor);
                          ::SetWindowText(hEditor, L"J58 dual");
                          ::PostMessage(hEditor, WM_KEYDOWN, VK_RETURN, 1);
                      }});
    // One edit on the combined item is written through to the matching item in each store, and
    // each applies it exactly once.
    EXPECT_EQ(CString(_T("J58 dual")), m_demo.pModel->GetValueText());
    EXPECT_EQ(CString(_T("J58 dual")), second.pModel->GetValueText());
    EXPECT_EQ(1, m_demo.pModel->m_nApplied);
    EXPECT_EQ(1, second.pModel->m_nApplied);
    // Both stores now hold the same text, so the row has a common value to show.
    EXPECT_FALSE(pRowCell->IsValueHidden());
    EXPECT_EQ(L"J58 dual", RowValue(Categorized(), pModel));
    // The combined store is a local object and the control outlives it, so the control must be
    // given the demo store before this scope ends.
    m_ctrl.SetPropertyStore(m_demo.pStore.get());
}

} // namespace

namespace {

// Anywhere in a value's name cell: on its text, and in the indent the sorted view keeps left of it.
TEST_F(PropertyGridFixture, DoubleClickOnAValueNameEditsTheValue)
{
    const struct {
        const char* name;
        UINT nViewId;
        bool bInIndent;
    } rows[] = {{"on the name", CVzPropertyGridCtrl::kCategorizedId, false},
                {"in the sorted view's indent", CVzPropertyGridCtrl::kSortedId, true}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // The view is switched first, because Active() returns the grid on display at that moment.
        ShowView(row.nViewId);
        CVzPropertyGridWnd& grid = Active();
        const int nRow = grid.GetNodeRowIndex(grid.FindNodeOfItem(m_demo.pPeriod));
        CRect rcName;
        ASSERT_TRUE(grid.GetCellRects(CVzPropertyGridWnd::kNameColumn, nRow, 0, 0, &rcName));
        // The name cell's rectangle includes the indent, so 4 pixels from its left edge lies
        // before the text in the sorted view.
        const CPoint pt = row.bInIndent ? CPoint(rcName.left + 4, rcName.CenterPoint().y) : rcName.CenterPoint();
        if (row.bInIndent) {
            GridHitInfo hit(pt);
            grid.HitTest(hit, false, false, false);
            // Proves that the point really is in the indent; otherwise the case would just repeat
            // the click on the name.
            ASSERT_TRUE(hit.m_dwWhereFlags & CVzTreeGridWnd::kHitIndentArea);
        }
        bool bEditing = false;
        CPoint ptEdited(-1, -1);
        // The four messages a real double click produces, in their order. They are posted because
        // the double click starts an editing loop: had it been sent, the call would not return
        // while the editor was open, and the probe below would not yet be queued to close it.
        grid.PostMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
        grid.PostMessage(WM_LBUTTONUP, 0, MAKELPARAM(pt.x, pt.y));
        grid.PostMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
        grid.PostMessage(WM_LBUTTONUP, 0, MAKELPARAM(pt.x, pt.y));
        // Runs while the editor is open, notes what it sees and ends the edit with Escape. The
        // locals it refers to stay valid because the pump below finishes within the same round.
        m_ctrl.m_probes.push_back([&]() {
            HWND hEditor = grid.GetActiveEditorWindow();
            bEditing = hEditor != nullptr;
            ptEdited = grid.GetFocusCell();
            if (hEditor)
                ::PostMessage(hEditor, WM_KEYDOWN, VK_ESCAPE, 1);
        });
        m_ctrl.PostMessage(CDemoPropertyGridCtrl::kProbeMessage);
        WindowTest::PumpUntilIdle();
        EXPECT_TRUE(bEditing);
        // A cell point holds the column in x and the row in y. The focus has moved to the value
        // column although the click was on the name.
        EXPECT_EQ(CPoint(CVzPropertyGridWnd::kValueColumn, nRow), ptEdited);
        EXPECT_FALSE(m_demo.pPeriod->IsModified());
    }
}

} // namespace

namespace {

TEST_F(PropertyGridFixture, TabEditsTheValueAndTabInTheEditorMovesToTheNextValue)
{
    m_demo.pRange->SetFlagBit0(true);
    m_ctrl.SetPropertyStore(m_demo.pStore.get());
    CVzPropertyGridWnd& grid = Categorized();
    Focus(grid, m_demo.pRangeLow);
    CVzPropertyItem* pFirstEdited = nullptr;
    CVzPropertyItem* pSecondEdited = nullptr;
    // Lets a step add a further step from inside the editing loop. The new message goes behind
    // those already queued, which puts the later check after the Tab.
    auto queue = [this](std::function<void()> step) {
        m_ctrl.m_probes.push_back(std::move(step));
        m_ctrl.PostMessage(CDemoPropertyGridCtrl::kProbeMessage);
    };
    // Notes the item only if an editor is open, so a mere move of the focus without an edit leaves
    // null and fails the test. Escape then closes the second editor with its value unchanged.
    auto checkSecond = [&]() {
        pSecondEdited = grid.GetActiveEditorWindow() ? grid.GetFocusedItem() : nullptr;
        if (HWND hEditor = grid.GetActiveEditorWindow())
            ::PostMessage(hEditor, WM_KEYDOWN, VK_ESCAPE, 1);
    };
    PostKeyWithProbes(VK_TAB, {[&]() {
                          pFirstEdited = grid.GetFocusedItem();
                          HWND hEditor = grid.GetActiveEditorWindow();
                          ASSERT_NE(nullptr, hEditor);
                          ::SetWindowText(hEditor, L"8");
                          ::PostMessage(hEditor, WM_KEYDOWN, VK_TAB, 1);
                          // The Tab reaches the grid after the first editing loop; the check runs in
                          // the loop the Tab starts.
                          queue([&]() { queue(checkSecond); });
                      }});
    EXPECT_EQ(m_demo.pRangeLow, pFirstEdited);
    EXPECT_EQ(CString(_T("8")), m_demo.pRangeLow->GetValueText());
    EXPECT_EQ(m_demo.pRangeHigh, pSecondEdited);
    EXPECT_EQ(m_demo.pRangeHigh, grid.GetFocusedItem());
    // The trace in numbers: the low part is edited from 0 to 8 and committed by the Tab, the high
    // part is opened and cancelled at 200, so the compound shows 8 and 200.
    EXPECT_EQ(Joined(L"8", L"200"), RowValue(grid, m_demo.pRange));
}

TEST_F(PropertyGridFixture, ShiftTabOnTheFirstRowMovesToThePreviousDialogControl)
{
    CVzPropertyGridWnd& grid = Categorized();
    // The root itself is not shown; its first child is the top row, with nothing above it for
    // Shift+Tab to move to.
    grid.FocusNode(grid.GetRootNode()->GetChildAt(0), true);
    grid.SetFocus();
    WindowTest::PumpUntilIdle();
    PostKey(VK_TAB, true);
    // Going backwards from the grid also ends at the button, as the dialog has no further control
    // from the fixture.
    EXPECT_EQ(::GetDlgItem(m_hDialog, kButtonId), ::GetFocus());
}

} // namespace

namespace {

TEST_F(PropertyGridFixture, ShiftTabOnACollapsedCompoundExpandsItInsteadOfMovingUp)
{
    CVzPropertyGridWnd& grid = Categorized();
    // The demo compound starts collapsed. Without this check the test could pass on a row that was
    // open from the start.
    ASSERT_FALSE(grid.IsNodeExpanded(grid.FindNodeOfItem(m_demo.pRange)));
    Focus(grid, m_demo.pRange);
    PostKey(VK_TAB, true);
    EXPECT_TRUE(grid.IsNodeExpanded(grid.FindNodeOfItem(m_demo.pRange)));
    EXPECT_EQ(m_demo.pRange, grid.GetFocusedItem());
}

TEST_F(PropertyGridFixture, EnterOnACheckBoxWithAnEditorOpensTheEditor)
{
    CVzGridCell* pCell = Categorized().GetRowCell(Categorized().FindNodeOfItem(m_demo.pEnabled),
                                                  CVzPropertyGridWnd::kValueColumn);
    ASSERT_NE(nullptr, pCell);
    // Takes the no-editor style off the row's cell, so the check box now has an in-place editor
    // that Enter can open.
    pCell->ModifyStyle(0, kVzCellStyleNoEditor);
    Focus(Categorized(), m_demo.pEnabled);
    bool bEditing = false;
    PostKeyWithProbes(VK_RETURN, {[&]() {
                          HWND hEditor = Categorized().GetActiveEditorWindow();
                          bEditing = hEditor != nullptr;
                          if (hEditor)
                              ::PostMessage(hEditor, WM_KEYDOWN, VK_ESCAPE, 1);
                      }});
    EXPECT_TRUE(bEditing);
    // No apply was counted: opening the editor takes the place of the toggle, and Escape commits
    // nothing.
    EXPECT_EQ(0, m_demo.pEnabled->m_nApplied) << "Enter toggled a check box that has an editor";
}

// A double click on a compound's name runs the tree's handling first, which opens or closes it.
TEST_F(PropertyGridFixture, DoubleClickOnACompoundNameTogglesIt)
{
    CVzPropertyGridWnd& grid = Categorized();
    const int nRow = grid.GetNodeRowIndex(grid.FindNodeOfItem(m_demo.pRange));
    CRect rcName;
    ASSERT_TRUE(grid.GetCellRects(CVzPropertyGridWnd::kNameColumn, nRow, 0, 0, &rcName));
    const CPoint pt = rcName.CenterPoint();
    grid.PostMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
    grid.PostMessage(WM_LBUTTONUP, 0, MAKELPARAM(pt.x, pt.y));
    grid.PostMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
    grid.PostMessage(WM_LBUTTONUP, 0, MAKELPARAM(pt.x, pt.y));
    // Closes an editor if the double click opened one, so the pump is not left inside an editing
    // loop. The test itself does not require an editor.
    m_ctrl.m_probes.push_back([&]() {
        if (HWND hEditor = grid.GetActiveEditorWindow())
            ::PostMessage(hEditor, WM_KEYDOWN, VK_ESCAPE, 1);
    });
    m_ctrl.PostMessage(CDemoPropertyGridCtrl::kProbeMessage);
    WindowTest::PumpUntilIdle();
    // The compound starts collapsed, so one toggle leaves it expanded.
    EXPECT_TRUE(grid.IsNodeExpanded(grid.FindNodeOfItem(m_demo.pRange)));
}

// A category row is filled with the category brush in the plain view too, while it is not selected; it
// has grid lines of its own only in the plain view.
TEST_F(PropertyGridFixture, CategoryRowsTakeTheCategoryBrushAndGridLinesOnlyInThePlainView)
{
    constexpr COLORREF kCategory = RGB(10, 200, 30);
    CVzPropertyGridWnd& grid = Categorized();
    grid.m_brushCategory.CreateSolidBrush(kCategory);
    // Puts the focus on a value, because a selected category row would not show the category
    // brush.
    Focus(grid, m_demo.pPeriod);
    const int nRow = grid.GetNodeRowIndex(grid.GetRootNode()->GetChildAt(0));
    const int nValueRow = grid.GetNodeRowIndex(grid.FindNodeOfItem(m_demo.pSerial));
    // Guards the setup: the colours below mean something only while the category row is not the
    // focused one.
    ASSERT_NE(nRow, grid.GetFocusCell().y);
    for (const bool bPlain : {false, true}) {
        SCOPED_TRACE(bPlain ? "plain view" : "categorized look");
        if (bPlain)
            grid.m_nViewFlags |= CVzPropertyGridWnd::kViewPlainGrid;
        else
            grid.m_nViewFlags &= ~CVzPropertyGridWnd::kViewPlainGrid;
        CRect rcName, rcValueName;
        ASSERT_TRUE(grid.GetCellRects(CVzPropertyGridWnd::kNameColumn, nRow, 0, 0, &rcName));
        ASSERT_TRUE(grid.GetCellRects(CVzPropertyGridWnd::kNameColumn, nValueRow, 0, 0, &rcValueName));
        CRect rcClient;
        grid.GetClientRect(&rcClient);
        CClientDC dcScreen(&grid);
        CDC dc;
        dc.CreateCompatibleDC(&dcScreen);
        CBitmap bitmap;
        bitmap.CreateCompatibleBitmap(&dcScreen, rcClient.Width(), rcClient.Height());
        CBitmap* pOld = dc.SelectObject(&bitmap);
        // Draws into a memory bitmap, so windows lying over the dialog cannot change the pixels
        // that are read.
        grid.SendMessage(WM_PRINTCLIENT, WPARAM(dc.GetSafeHdc()), PRF_CLIENT | PRF_ERASEBKGND);
        // Right of the name's text, inside the row and on its right edge; a value row's line between its
        // name and its value to compare.
        const COLORREF clrFill = dc.GetPixel(rcName.right - 4, rcName.CenterPoint().y);
        // A rectangle's right side is exclusive, so right - 1 is the cell's last pixel column,
        // where a grid line would be.
        const COLORREF clrEdge = dc.GetPixel(rcName.right - 1, rcName.CenterPoint().y);
        const COLORREF clrLine = dc.GetPixel(rcValueName.right - 1, rcValueName.CenterPoint().y);
        // The bitmap has to leave the device context before it is deleted at the end of the round.
        dc.SelectObject(pOld);
        EXPECT_EQ(kCategory, clrFill);
        // If the line had the category colour, the edge check below could not tell a line from the
        // fill.
        EXPECT_NE(kCategory, clrLine);
        // In the plain view the category's edge must match a value row's line; in the categorized
        // look the fill runs through to the edge.
        EXPECT_EQ(bPlain ? clrLine : kCategory, clrEdge);
        if (bPlain)
            WritePicture("plain_grid_view");
    }
    grid.m_nViewFlags &= ~CVzPropertyGridWnd::kViewPlainGrid;
}

// Printed with its border, the client content stands inside the border, where the screen shows it.
TEST_F(PropertyGridFixture, PrintingWithTheBorderShiftsTheClientByTheBorder)
{
    CVzPropertyGridWnd& grid = Categorized();
    CRect rcWindow;
    grid.GetWindowRect(&rcWindow);
    const CSize size = rcWindow.Size();
    // Both pictures are made in the size of the whole window, so the same index formula fits
    // either one, also for the one without a border.
    const auto Print = [&](LPARAM lFlags) {
        CClientDC dcScreen(&grid);
        CDC dc;
        dc.CreateCompatibleDC(&dcScreen);
        CBitmap bitmap;
        bitmap.CreateCompatibleBitmap(&dcScreen, size.cx, size.cy);
        CBitmap* pOld = dc.SelectObject(&bitmap);
        // Fills the bitmap with a marker colour first, so a pixel that was not painted can be
        // recognised.
        dc.FillSolidRect(0, 0, size.cx, size.cy, RGB(255, 0, 255));
        grid.SendMessage(WM_PRINT, WPARAM(dc.GetSafeHdc()), lFlags);
        std::vector<COLORREF> pixels;
        // Stored row by row: pixel (x, y) is at y * width + x, which the comparison below uses.
        for (int y = 0; y < size.cy; ++y)
            for (int x = 0; x < size.cx; ++x)
                pixels.push_back(dc.GetPixel(x, y));
        dc.SelectObject(pOld);
        return pixels;
    };
    const std::vector<COLORREF> client = Print(PRF_CLIENT | PRF_ERASEBKGND);
    const std::vector<COLORREF> whole = Print(PRF_NONCLIENT | PRF_CLIENT | PRF_ERASEBKGND);
    // The row lines and texts of the client: each row of the client's picture one pixel lower and right.
    int nDiffering = 0;
    // The border takes one pixel on each side, so the client is two smaller than the window. At a
    // width of 100, x runs from 0 to 97 and is compared with 1 to 98, which leaves out the border
    // at 0 and 99.
    for (int y = 0; y + 2 < size.cy; ++y)
        for (int x = 0; x + 2 < size.cx; ++x)
            nDiffering += client[y * size.cx + x] != whole[(y + 1) * size.cx + x + 1];
    EXPECT_EQ(0, nDiffering);
    // The corner pixel no longer has the marker colour, so the border was painted. Without this
    // check, a missing border could go unnoticed.
    EXPECT_NE(RGB(255, 0, 255), whole[0]) << "no border";
}

} // namespace

namespace {

TEST_F(PropertyGridFixture, ColumnExtentsAddTheFixedNameIndentAndStayInsideTheLayout)
{
    const auto width = [](CVzPropertyGridWnd& grid, int nColumn) {
        int nWidth = 0;
        grid.GetTopOuterCell(nColumn, 0)->GetExtent(nWidth, 0);
        return nWidth;
    };
    CVzPropertyGridWnd& categorized = Categorized();
    // A width that fits is taken as it is in this view, which adds no fixed indent.
    categorized.SetColumnExtent(CVzPropertyGridWnd::kNameColumn, 60);
    EXPECT_EQ(60, width(categorized, CVzPropertyGridWnd::kNameColumn));
    // Far wider than any layout here, to reach the upper limit: the name column must stop early
    // enough to leave the drag margin free.
    categorized.SetColumnExtent(CVzPropertyGridWnd::kNameColumn, 100000);
    CRect rcLayout;
    categorized.GetClientLayoutRect(rcLayout);
    EXPECT_LE(width(categorized, CVzPropertyGridWnd::kNameColumn),
              rcLayout.Width() - CVzPropertyGridWnd::kColumnDragMargin);
    // The sorted view starts its names after a fixed indent.
    CVzPropertyGridWnd& sorted = Sorted();
    sorted.SetColumnExtent(CVzPropertyGridWnd::kNameColumn, 60);
    // The width asked for counts from where the names start, so the column becomes 60 + 14 = 74
    // wide.
    EXPECT_EQ(60 + 14, width(sorted, CVzPropertyGridWnd::kNameColumn));
}

} // namespace

namespace {

TEST(PropertyGridResources, TheResetCommandsTextIsAStringResource)
{
    CString strText;
    // The command id serves as the string's id too, so renumbering one without the other would
    // break this lookup. No window is needed, hence a plain test without the fixture.
    ASSERT_TRUE(g_ResourceManager->LoadString(strText, CVzPropertyGridWnd::kResetCommandId));
    EXPECT_EQ(CString(_T("Reset")), strText);
}

} // namespace
