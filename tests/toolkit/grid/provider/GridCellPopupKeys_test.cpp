// The cells' own steps and pop-ups under real input: F4 in the date-time, coordinate and colour
// editors ends the edit and opens the cell's calendar, map or colour menu; the up button of a date-time
// cell steps it a day, and a duration too short to step down has its down button disabled.
#include "tests/toolkit/grid/provider/PopupGridFixture.h"

#include "toolkit/grid/cells/colors/VzGridCellColor.h"
#include "toolkit/grid/cells/dates/VzGridCellDateTime.h"
#include "toolkit/grid/cells/dates/VzGridCellDuration.h"
#include "toolkit/grid/cells/geo/VzGridCellLL.h"
#include "toolkit/menus/color/VzPopupColorMenuWnd.h"
#include "toolkit/pickers/calendar/VzPopupDatePickerMenuWnd.h"
#include "toolkit/pickers/geo/VzLLPopupMapMenuWnd.h"
#include "tests/support/WindowTestHarness.h"

#include <functional>
#include <string>

namespace {

// Drives real editors and pop-up menus through queued keys and mouse input, and checks what the
// cells do in return. These run message loops of their own, so a test cannot act after opening
// one. It leaves a script for the editor's loop and a probe for the pop-up's loop beforehand, and
// both report back through flags. ButtonCentre turns a part of the grid's layout into a screen
// point for the mouse. The button states and the duration step are asked of the cell directly.
class GridCellPopupKeys : public PopupGridFixture
{
protected:
    void TearDown() override
    {
        // The probe captures a test's locals by reference. They are gone by now, so it is removed
        // before another message could call it.
        Grid().m_onProbe = nullptr;
        EXPECT_EQ(CScriptedCell::g_nCancels, 0) << "an editing loop outlived its script";
        PopupGridFixture::TearDown();
    }
    // The screen centre of a button part of the cell, from the grid's layout of it.
    POINT ButtonCentre(int nColumn, int nRow, CRect GridCellLayout::*pPart)
    {
        GridCellLayout layout;
        EXPECT_TRUE(Grid().CalcCellPartRects(nColumn, nRow, 0, 0, nullptr, nullptr, &layout));
        EXPECT_FALSE((layout.*pPart).IsRectEmpty());
        CPoint pt = (layout.*pPart).CenterPoint();
        Grid().ClientToScreen(&pt);
        return pt;
    }
};

TEST_F(GridCellPopupKeys, F4InTheEditorOpensTheCellsPopup)
{
    struct Row
    {
        const char* pszCell;
        std::function<void(CTestProviderGrid&)> place;
        std::function<bool(CVzPopupMenuWnd*)> isItsPopup;
    };
    const Row rows[] = {
        {"date-time",
         [](CTestProviderGrid& grid) {
             CScripted<CVzGridCellDateTime> cell;
             cell.SetValue(DATE(COleDateTime(2026, 3, 14, 9, 30, 0)));
             grid.RangeAssignCells(1, 2, &cell, 1, 1, 0, 0, false);
         },
         [](CVzPopupMenuWnd* pMenu) { return dynamic_cast<CVzPopupDatePickerMenuWnd*>(pMenu) != nullptr; }},
        {"coordinate",
         [](CTestProviderGrid& grid) {
             CScripted<CVzGridCellLL> cell;
             grid.RangeAssignCells(1, 2, &cell, 1, 1, 0, 0, false);
         },
         [](CVzPopupMenuWnd* pMenu) { return dynamic_cast<CVzLLPopupMapMenuWnd*>(pMenu) != nullptr; }},
        {"colour",
         [](CTestProviderGrid& grid) {
             CScripted<CVzGridCellColor> cell;
             cell.SetColor(RGB(20, 120, 200), false);
             grid.RangeAssignCells(1, 2, &cell, 1, 1, 0, 0, false);
         },
         [](CVzPopupMenuWnd* pMenu) { return dynamic_cast<CVzPopupColorMenuWnd*>(pMenu) != nullptr; }},
    };
    CTestProviderGrid& grid = MakeGrid();
    for (const Row& row : rows) {
        // Each row assigns its cell to the same place, 1, 2, so the previous row's cell is
        // replaced.
        row.place(grid);
        bool bEditorRan = false, bPopupOpened = false;
        // The probe runs inside the pop-up's loop when one opened, and closes it.
        grid.m_onProbe = [&] {
            // When no menu is open the pointer is null, and dynamic_cast of null gives null, so
            // the row fails as having no pop-up instead of crashing.
            bPopupOpened = row.isItsPopup(CVzPopupMenuWnd::stat_GetTrackedMenu());
            CVzPopupMenuWnd::stat_CloseOpenMenus();
        };
        Script([&] {
            bEditorRan = true;
            // The key must be queued before the probe. The editor then takes F4 first and the
            // probe is left for the pop-up's loop; the other way round it would look for a menu
            // before one was open.
            PostKey(VK_F4);
            grid.PostMessage(CTestProviderGrid::kProbeMessage);
        });
        DoubleClick(CellCenter(1, 2));
        WindowTest::PumpUntilIdle();
        // The script refers to this round's flags, so it must go before they leave scope.
        CScriptedCell::g_script.clear();
        EXPECT_TRUE(bEditorRan) << row.pszCell << ": no editor opened";
        EXPECT_TRUE(bPopupOpened) << row.pszCell << ": F4 opened no pop-up of the cell";
        EXPECT_EQ(grid.GetActiveEditorWindow(), nullptr) << row.pszCell << ": the editor stayed";
        EXPECT_EQ(grid.GetEditorExitKey(), UINT(VK_F4)) << row.pszCell;
    }
}

TEST_F(GridCellPopupKeys, UpDownButtonsStepDatesAndDurationsByADay)
{
    CTestProviderGrid& grid = MakeGrid();
    ASSERT_NO_FATAL_FAILURE(FocusGrid());
    CVzGridCellDateTime date;
    // 2026 is not a leap year, so a day after 28 February is 1 March. The step has to carry into
    // the month and keep the time at 12:00.
    date.SetValue(DATE(COleDateTime(2026, 2, 28, 12, 0, 0)));
    date.ModifyStyle(kVzCellStyleUpDown, kVzCellStyleDropDown);
    ASSERT_TRUE(grid.RangeAssignCells(1, 3, &date, 1, 1, 0, 0, false));
    // Taken only after the cell is in place with its up-down style, since the layout has no such
    // button before.
    const POINT ptUp = ButtonCentre(1, 3, &GridCellLayout::rcUp);
    WindowTest::SendMouse(ptUp);
    // The press runs the button's loop, which takes the release queued behind it.
    WindowTest::QueueMouse(ptUp, MOUSEEVENTF_LEFTDOWN);
    WindowTest::SendMouse(ptUp, MOUSEEVENTF_LEFTUP);
    WindowTest::PumpUntilIdle();
    auto* pDate = dynamic_cast<CVzGridCellDateTime*>(grid.GetCell(1, 3));
    ASSERT_NE(pDate, nullptr);
    EXPECT_EQ(COleDateTime(pDate->GetDate()), COleDateTime(2026, 3, 1, 12, 0, 0)) << "one day up";

    CVzGridCellDuration span;
    // Half a day is less than the one-day step: down would give -0.5, while up gives 1.5.
    span.SetValue(0.5);
    span.ModifyStyle(kVzCellStyleUpDown, kVzCellStyleDropDown);
    ASSERT_TRUE(grid.RangeAssignCells(2, 3, &span, 1, 1, 0, 0, false));
    GridCellPlace place;
    ASSERT_TRUE(grid.MakeCellPlace(2, 3, 0, 0, place));
    CVzGridCell* pSpan = grid.GetCell(2, 3);
    GridCellButtonInfo down, up;
    pSpan->QueryButtonInfo(kVzCellButtonDown, place, down);
    pSpan->QueryButtonInfo(kVzCellButtonUp, place, up);
    EXPECT_FALSE(down.bEnabled) << "half a day cannot step down";
    EXPECT_TRUE(up.bEnabled);
    EXPECT_TRUE(pSpan->StepUp(place));
    EXPECT_DOUBLE_EQ(dynamic_cast<CVzGridCellDuration*>(pSpan)->GetDays(), 1.5);
}

} // namespace
