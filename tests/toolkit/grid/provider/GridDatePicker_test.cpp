// A date-time cell's drop-down calendar opened for real by a click on its button: the calendar starts
// at the cell's day, a day clicked in it becomes the cell's with the cell's own time kept and is
// reported to the grid once, and a calendar closed with Escape changes and reports nothing. The
// steps inside the calendar's modal loop run from a thread timer.
#include "tests/toolkit/grid/provider/PopupGridFixture.h"
#include "tests/toolkit/grid/provider/PopupSteps.h"

#include "framework/include/AfxOleDateTime.h"
#include "tests/TestPaths.h"
#include "tests/support/PngWriter.h"
#include "toolkit/grid/cells/text/VzGridCellHeader.h"
#include "toolkit/grid/cells/dates/VzGridCellDateTime.h"
#include "toolkit/pickers/calendar/VzPopupDatePickerMenuWnd.h"

#include <filesystem>

namespace {

using namespace PopupSteps;

CVzPopupDatePickerMenuWnd* OpenCalendar()
{
    return dynamic_cast<CVzPopupDatePickerMenuWnd*>(CVzPopupMenuWnd::stat_GetTrackedMenu());
}

// The screen point of a day shown in the calendar; (-1, -1) when it is not shown.
POINT DayPoint(CVzDatePickerWnd& picker, const COleDateTime& day)
{
    CRect rcClient;
    picker.GetClientRect(&rcClient);
    for (int y = rcClient.top; y < rcClient.bottom; y += 2)
        for (int x = rcClient.left; x < rcClient.right; x += 2) {
            COleDateTime hit;
            if (picker.HitTest({x, y}, &hit) == CVzDatePickerWnd::kHitDays &&
                hit.GetStatus() == COleDateTime::valid && hit.GetYear() == day.GetYear() &&
                hit.GetMonth() == day.GetMonth() && hit.GetDay() == day.GetDay()) {
                // The middle of the day's box, not its edge.
                POINT pt = {x + 4, y + 4};
                picker.ClientToScreen(&pt);
                return pt;
            }
        }
    return {-1, -1};
}

class GridDatePicker : public PopupGridFixture
{
protected:
    CVzGridCellDateTime& MakeCell(int nColumn, int nRow, const COleDateTime& value)
    {
        CVzGridCellDateTime cell;
        EXPECT_TRUE(cell.SetValue(DATE(value)));
        EXPECT_TRUE(Grid().RangeAssignCells(nColumn, nRow, &cell, 1, 1, 0, 0, false));
        return *static_cast<CVzGridCellDateTime*>(Grid().GetCell(nColumn, nRow));
    }
    // Clicks the cell's drop-down button and runs the steps inside the calendar's loop.
    void OpenAndRun(int nColumn, int nRow, std::initializer_list<std::function<void()>> steps)
    {
        ASSERT_NO_FATAL_FAILURE(FocusGrid());
        GridCellLayout layout;
        ASSERT_TRUE(Grid().CalcCellPartRects(nColumn, nRow, 0, 0, nullptr, nullptr, &layout));
        ASSERT_FALSE(layout.rcDropDown.IsRectEmpty());
        CPoint pt = layout.rcDropDown.CenterPoint();
        Grid().ClientToScreen(&pt);
        WindowTest::SendMouse(pt);
        // The steps start once the press is queued, which the pump takes before any tick of their
        // timer: a tick while the pointer moved could run the first step before the calendar opened.
        WindowTest::QueueMouse(pt, MOUSEEVENTF_LEFTDOWN);
        g_steps.assign(steps.begin(), steps.end());
        StartSteps();
        ASSERT_NE(g_nTimer, 0u);
        WindowTest::SendMouse(pt, MOUSEEVENTF_LEFTUP);
        WindowTest::PumpUntilIdle();
    }
    void WriteScreen(const std::string& name, HWND hPopup)
    {
        CRect rcParent, rcPopup;
        ::GetWindowRect(m_hParent, &rcParent);
        ::GetWindowRect(hPopup, &rcPopup);
        CRect rcBoth;
        rcBoth.UnionRect(rcParent, rcPopup);
        WindowTest::CCapture capture;
        ASSERT_TRUE(WindowTest::CaptureScreenRect(rcBoth, capture));
        const std::filesystem::path path =
            zem8test::BinaryPath("tests/toolkit/grid/provider/" + name + ".png");
        std::filesystem::create_directories(path.parent_path());
        EXPECT_TRUE(WindowTest::WritePng(capture, path.wstring())) << name;
    }
};

TEST_F(GridDatePicker, ADayPickedInTheCalendarKeepsTheCellsTime)
{
    CTestProviderGrid& grid = MakeGrid();
    grid.GetTopOuterCell(1, 0, RUNTIME_CLASS(CVzGridCellHeader))->SetExtent(170, 0);
    CVzGridCellDateTime& cell = MakeCell(1, 1, COleDateTime(2024, 1, 1, 14, 30, 0));
    COleDateTime selectedAtOpen;
    bool bOpened = false;
    OpenAndRun(1, 1, {[&] {
                   CVzPopupDatePickerMenuWnd* pMenu = OpenCalendar();
                   bOpened = pMenu && pMenu->GetDatePicker();
                   if (!bOpened)
                       return;
                   COleDateTime dtEnd;
                   pMenu->GetDatePicker()->SelectionGet(selectedAtOpen, dtEnd);
                   WriteScreen("date_picker_open", pMenu->GetSafeHwnd());
                   const POINT pt = DayPoint(*pMenu->GetDatePicker(), COleDateTime(2024, 1, 5, 0, 0, 0));
                   ClickAt(pt);
               }});
    ASSERT_TRUE(bOpened) << "the button opens the calendar";
    EXPECT_EQ(selectedAtOpen.GetDay(), 1);
    EXPECT_EQ(selectedAtOpen.GetMonth(), 1);
    EXPECT_EQ(CVzGridCell::stat_GetDropDownCell(), nullptr);
    const COleDateTime value(cell.GetDate());
    EXPECT_EQ(cell.GetStatus(), kVzDateValid);
    EXPECT_EQ(value.GetDay(), 5);
    EXPECT_EQ(value.GetMonth(), 1);
    EXPECT_EQ(value.GetHour(), 14) << "the cell's time stays";
    EXPECT_EQ(value.GetMinute(), 30);
    EXPECT_EQ(grid.m_nValueChanges, 1);
    EXPECT_EQ(grid.m_nDatePicks, 1) << "the grid is asked about the pick and leaves it to the cell";

    OpenAndRun(1, 1, {[&] { PopupSteps::SendKeys({VK_ESCAPE}); }});
    EXPECT_EQ(COleDateTime(cell.GetDate()).GetDay(), 5);
    EXPECT_EQ(grid.m_nValueChanges, 1) << "a calendar closed without a pick reports no change";
}

TEST_F(GridDatePicker, AGridThatTakesThePickLeavesTheCellAsItWas)
{
    CTestProviderGrid& grid = MakeGrid();
    grid.GetTopOuterCell(1, 0, RUNTIME_CLASS(CVzGridCellHeader))->SetExtent(170, 0);
    CVzGridCellDateTime& cell = MakeCell(1, 1, COleDateTime(2024, 1, 1, 14, 30, 0));
    grid.m_bTakeDatePicks = true;
    OpenAndRun(1, 1, {[&] {
                   if (CVzPopupDatePickerMenuWnd* pMenu = OpenCalendar())
                       ClickAt(DayPoint(*pMenu->GetDatePicker(), COleDateTime(2024, 1, 5, 0, 0, 0)));
               }});
    EXPECT_EQ(grid.m_nDatePicks, 1) << "the grid is asked about the pick";
    EXPECT_EQ(COleDateTime(cell.GetDate()).GetDay(), 1) << "the grid took the pick";
    EXPECT_EQ(grid.m_nValueChanges, 0);
}

TEST_F(GridDatePicker, ACellWithoutAValueOpensWithoutASelection)
{
    MakeGrid();
    CVzGridCellDateTime cell;
    ASSERT_TRUE(Grid().RangeAssignCells(2, 2, &cell, 1, 1, 0, 0, false));
    COleDateTime selectedAtOpen(2000, 1, 1, 0, 0, 0);
    OpenAndRun(2, 2, {[&] {
                   if (CVzPopupDatePickerMenuWnd* pMenu = OpenCalendar()) {
                       COleDateTime dtEnd;
                       pMenu->GetDatePicker()->SelectionGet(selectedAtOpen, dtEnd);
                   }
                   PopupSteps::SendKeys({VK_ESCAPE});
               }});
    EXPECT_NE(selectedAtOpen.GetStatus(), COleDateTime::valid);
    EXPECT_EQ(static_cast<CVzGridCellDateTime*>(Grid().GetCell(2, 2))->GetStatus(), kVzDateNull);
}

} // namespace
