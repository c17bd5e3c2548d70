// Boolean and three-state check cells in a visible grid: the Boolean drop-down lists its two texts with
// the value selected (pictured as bool_drop_down.png) and a choice sets the value; the Boolean editor
// cannot be typed into and takes Up, Down, the wheel and Enter; Space cycles a three-state check box
// through its three states.
#include "tests/toolkit/grid/provider/ProviderGridFixture.h"

#include "toolkit/grid/cells/model/GridCellEventInfo.h"
#include "toolkit/grid/cells/text/VzGridCellBool.h"
#include "toolkit/grid/cells/text/VzGridCellCheckBox.h"
#include "toolkit/pickers/VzPopupInplaceListBox.h"
#include "tests/support/WindowTestHarness.h"

namespace {

// Puts Boolean and check box cells into the fixture's grid and drives them as a user would:
// through a drop-down list, through an in-place editor and through the Space key. PlaceBool gives
// back the cell the grid holds, so a test reads its value after the grid has acted on it. For the
// editor, the scripted steps are queued before the double-click that starts editing, and each step
// reads the editor and posts the next input. TearDown then checks that no editing had to be
// cancelled.
class GridBoolCell : public ProviderGridFixture
{
protected:
    void TearDown() override
    {
        EXPECT_EQ(CScriptedCell::g_nCancels, 0) << "an editing loop outlived its script";
        ProviderGridFixture::TearDown();
    }
    CVzGridCellBool& PlaceBool(int nColumn, int nRow, bool bValue)
    {
        CScripted<CVzGridCellBool> cell;
        cell.SetValue(bValue);
        EXPECT_TRUE(Grid().RangeAssignCells(nColumn, nRow, &cell, 1, 1, 0, 0, false));
        // The cell is fetched from the grid because the local one ends with this function, and a
        // reference to it would dangle.
        return *dynamic_cast<CVzGridCellBool*>(Grid().GetCell(nColumn, nRow));
    }
    HWND Editor() { return Grid().GetActiveEditorWindow(); }
};

TEST_F(GridBoolCell, TheDropDownListsBothTextsAndAChoiceSetsTheValue)
{
    CTestProviderGrid& grid = MakeGrid();
    CVzGridCellBool& cell = PlaceBool(2, 3, false);
    GridCellPlace place;
    ASSERT_TRUE(grid.MakeCellPlace(2, 3, 0, 0, place));
    // The hooks receive this object's address as their cookie, so it has to outlive the list,
    // which is destroyed at the end of the test.
    GridCellEventInfo event(&cell, GridCellEventInfo::kEventDropDown, place.rcCell, place);
    auto* pList = new CVzPopupInplaceListBox;
    pList->m_pMeasureItemHook = [](CVzPopupInplaceListBox& owner, LPVOID pCookie, LPMEASUREITEMSTRUCT pMeasure) {
        GridCellEventInfo& info = *static_cast<GridCellEventInfo*>(pCookie);
        info.pCell->MeasureListItem(owner, info, pMeasure);
        return true;
    };
    // The measure hook and its cookie are in place before Create, so a measure request made during
    // creation already finds the cell.
    pList->m_pItemHookCookie = &event;
    ASSERT_TRUE(pList->Create(GridCellEventInfo::kDropDownTrackFlags, CRect(0, 0, 100, 80), &grid,
                              CVzPopupInplaceListBox::kControlId));
    pList->m_pDrawItemHook = [](CVzPopupInplaceListBox& owner, LPVOID pCookie, LPDRAWITEMSTRUCT pDraw) {
        GridCellEventInfo& info = *static_cast<GridCellEventInfo*>(pCookie);
        info.pCell->PaintListItem(owner, info, pDraw);
        return true;
    };
    ASSERT_TRUE(cell.OnListInit(*pList, event));
    ASSERT_EQ(pList->GetCount(), 2);
    CString strFirst, strSecond;
    pList->GetText(0, strFirst);
    pList->GetText(1, strSecond);
    EXPECT_EQ(strFirst, _T("True"));
    EXPECT_EQ(strSecond, _T("False"));
    // The item data carries the value, and it runs against the index: True is item 0 with data 1,
    // False is item 1 with data 0. A cell holding false therefore selects index 1.
    EXPECT_EQ(pList->GetItemData(0), 1u);
    EXPECT_EQ(pList->GetItemData(1), 0u);
    EXPECT_EQ(pList->GetCurSel(), 1) << "the current value is selected";

    const CSize size = cell.AdjustListSize(*pList, event);
    pList->SetWindowPos(&CWnd::wndTop, place.rcCell.left, place.rcCell.bottom, size.cx, size.cy + 2,
                        SWP_SHOWWINDOW);
    WritePicture("bool_drop_down");

    // Index 1 is False, which the cell already holds, so the change count stays 0. Index 0 then
    // sets True and the count becomes 1.
    pList->SetCurSel(1);
    cell.OnListSelEnd(*pList, event);
    EXPECT_EQ(grid.m_nValueChanges, 0) << "the current value chosen changes nothing";
    pList->SetCurSel(0);
    cell.OnListSelEnd(*pList, event);
    EXPECT_TRUE(cell.GetValue());
    EXPECT_EQ(grid.m_nValueChanges, 1);
    pList->DestroyWindow();
}

TEST_F(GridBoolCell, TheEditorTakesKeysAndTheWheelButNoTyping)
{
    CTestProviderGrid& grid = MakeGrid();
    CVzGridCellBool& cell = PlaceBool(1, 2, false);
    DWORD dwStyle = 0;
    std::wstring strAfterUp, strAfterWheel, strAfterTyping;
    // The style is read inside the script because the editor no longer exists when the checks run.
    // The text goes from False to True by Up, back to False by the wheel, stays False after x, and
    // Enter leaves the cell at false.
    Script([&] {
        dwStyle = DWORD(::GetWindowLong(Editor(), GWL_STYLE));
        PostKey(VK_UP);
    });
    Script([&] {
        strAfterUp = WindowText(Editor());
        ::PostMessage(Editor(), WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA), 0);
    });
    Script([&] {
        strAfterWheel = WindowText(Editor());
        PostChars(_T("x"));
    });
    Script([&] {
        strAfterTyping = WindowText(Editor());
        PostKey(VK_RETURN);
    });
    DoubleClick(CellCenter(1, 2));
    EXPECT_TRUE(dwStyle & ES_READONLY);
    EXPECT_EQ(strAfterUp, L"True");
    EXPECT_EQ(strAfterWheel, L"False") << "the wheel negates the value";
    EXPECT_EQ(strAfterTyping, L"False") << "nothing can be typed";
    EXPECT_FALSE(cell.GetValue());
    EXPECT_EQ(grid.GetActiveEditorWindow(), nullptr);

    // Stepping negates too.
    GridCellPlace place;
    ASSERT_TRUE(grid.MakeCellPlace(1, 2, 0, 0, place));
    EXPECT_TRUE(cell.CanStepUp(place));
    // Starting from false, the step up gives true and the step down gives false again.
    EXPECT_TRUE(cell.StepUp(place));
    EXPECT_TRUE(cell.GetValue());
    EXPECT_TRUE(cell.StepDown(place));
    EXPECT_FALSE(cell.GetValue());
}

TEST_F(GridBoolCell, SpaceCyclesAThreeStateCheckBox)
{
    CTestProviderGrid& grid = MakeGrid();
    CVzGridCellCheckBox box;
    box.SetThreeState(true);
    ASSERT_TRUE(grid.RangeAssignCells(2, 4, &box, 1, 1, 0, 0, false));
    auto* pBox = dynamic_cast<CVzGridCellCheckBox*>(grid.GetCell(2, 4));
    ASSERT_NE(pBox, nullptr);
    // The focus cell decides which cell gets the key, and the window focus decides whether the
    // grid gets it at all, so both are set.
    grid.SetFocusCell(nullptr, CPoint(2, 4), false, false, true, true);
    ASSERT_NO_FATAL_FAILURE(FocusGrid());
    // The box starts at 0, so three presses visit 1 and 2 and return to 0.
    for (const int nExpected : {1, 2, 0}) {
        WindowTest::SendKeys({{VK_SPACE, true}, {VK_SPACE, false}});
        WindowTest::PumpUntilIdle();
        EXPECT_EQ(pBox->GetCheck(), nExpected);
    }
    // A two-state box in the indeterminate state becomes unchecked.
    pBox->SetThreeState(false);
    // The state is put in through the style bits after the third state is switched off. The next
    // press must then give 0, not 1.
    pBox->ModifyStyle(0xB0000, 0);
    WindowTest::SendKeys({{VK_SPACE, true}, {VK_SPACE, false}});
    WindowTest::PumpUntilIdle();
    EXPECT_EQ(pBox->GetCheck(), 0);
}

} // namespace
