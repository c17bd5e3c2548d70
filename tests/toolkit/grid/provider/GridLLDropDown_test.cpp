// A coordinate cell's world map opened for real under the cell: the position a press on the map picks
// is the cell's at once, while the map is still open, the release closes the map, and a position the
// cell's range refuses changes neither map nor cell. Input is real; the steps inside the map's modal
// loop run from a thread timer.
#include "tests/toolkit/grid/provider/PopupGridFixture.h"
#include "tests/toolkit/grid/provider/PopupSteps.h"

#include "toolkit/grid/cells/geo/VzGridCellLL.h"
#include "toolkit/pickers/geo/VzLLPopupMapMenuWnd.h"
#include "toolkit/menus/site/VzPopupMenuSite.h"
#include "tests/support/WindowTestHarness.h"

#include <cstdlib>

namespace {

using namespace PopupSteps;

constexpr double kDegree = VzLL::kSecondsPerDegree;

CVzLLPopupMapMenuWnd* OpenMap()
{
    return dynamic_cast<CVzLLPopupMapMenuWnd*>(CVzPopupMenuWnd::stat_GetTrackedMenu());
}

class GridLLDropDown : public PopupGridFixture
{
protected:
    CVzGridCellLL& MakeCell(int nColumn, int nRow)
    {
        CVzGridCellLL cell;
        cell.ModifyStyle(kVzCellStyleDropDown, 0);
        // North only.
        cell.SetLatitudeRange(0.0, 90 * kDegree);
        EXPECT_TRUE(Grid().RangeAssignCells(nColumn, nRow, &cell, 1, 1, 0, 0, false));
        return *static_cast<CVzGridCellLL*>(Grid().GetCell(nColumn, nRow));
    }
    // Opens the map of the focused cell with F4, presses at the map's point, runs the check while the
    // button is still down, and releases.
    void PressOnMap(int nColumn, int nRow, POINT ptMap, const std::function<void()>& whilePressed)
    {
        Grid().SetFocusCell(nullptr, CPoint(nColumn, nRow), false, false, true, true);
        ASSERT_NO_FATAL_FAILURE(FocusGrid());
        POINT ptScreen = {};
        g_steps.assign({[&] {
                            CVzLLPopupMapMenuWnd* pMenu = OpenMap();
                            m_bOpened = pMenu != nullptr;
                            if (!pMenu)
                                return;
                            pMenu->GetWindowRect(m_rcMap);
                            m_nShadow = pMenu->GetShadowSize();
                            ptScreen = ptMap;
                            pMenu->GetMap().ClientToScreen(&ptScreen);
                            SendMouse(ptScreen, 0);
                            SendMouse(ptScreen, MOUSEEVENTF_LEFTDOWN);
                        },
                        [&] {
                            whilePressed();
                            SendMouse(ptScreen, MOUSEEVENTF_LEFTUP);
                        }});
        StartSteps();
        ASSERT_NE(g_nTimer, 0u);
        SendKeys({VK_F4});
        WindowTest::PumpUntilIdle();
    }

    bool m_bOpened = false;
    CRect m_rcMap;
    int m_nShadow = 0;
};

TEST_F(GridLLDropDown, ThePressedPositionIsTheCellsWhileTheMapIsOpen)
{
    CTestProviderGrid& grid = MakeGrid();
    CVzGridCellLL& cell = MakeCell(2, 1);
    std::wstring strWhileOpen;
    bool bStillOpen = false;
    HWND hWndNotified = nullptr;
    PressOnMap(2, 1, {300, 30}, [&] {
        strWhileOpen = Text(2, 1);
        if (CVzLLPopupMapMenuWnd* pMenu = OpenMap())
            hWndNotified = pMenu->GetMap().GetNotificationTarget();
        bStillOpen = OpenMap() != nullptr && CVzGridCell::stat_GetDropDownCell() == &cell;
    });
    EXPECT_TRUE(m_bOpened);
    EXPECT_TRUE(bStillOpen);
    EXPECT_EQ(hWndNotified, grid.GetSafeHwnd()) << "the map tells the grid of its changes";
    EXPECT_EQ(strWhileOpen, L"E:120:00:00.000   N:60:00:00.000");
    EXPECT_EQ(OpenMap(), nullptr) << "the release closed the map";
    EXPECT_EQ(CVzGridCell::stat_GetDropDownCell(), nullptr);
    EXPECT_DOUBLE_EQ(cell.GetLongitude(), 120 * kDegree);
    EXPECT_DOUBLE_EQ(cell.GetLatitude(), 60 * kDegree);
    EXPECT_EQ(grid.m_nValueChanges, 1) << "the grid hears of the new position once, when the map closes";
    // The map hangs below the cell from its lower right corner moved by the shadow: to the left of it,
    // or to the right where the screen has no room on the left.
    CRect rcCell;
    ASSERT_TRUE(grid.GetCellRects(2, 1, 0, 0, &rcCell));
    grid.ClientToScreen(rcCell);
    const int xCorner = rcCell.right + m_nShadow;
    EXPECT_GE(m_rcMap.top, rcCell.bottom);
    EXPECT_TRUE(std::abs(m_rcMap.right - xCorner) <= m_nShadow || std::abs(m_rcMap.left - xCorner) <= m_nShadow)
        << "map " << m_rcMap.left << ".." << m_rcMap.right << ", corner " << xCorner;
}

TEST_F(GridLLDropDown, AMapClosedWithoutAPickTellsTheGridNothing)
{
    CTestProviderGrid& grid = MakeGrid();
    MakeCell(1, 3);
    grid.SetFocusCell(nullptr, CPoint(1, 3), false, false, true, true);
    ASSERT_NO_FATAL_FAILURE(FocusGrid());
    g_steps.assign({[&] {
        m_bOpened = OpenMap() != nullptr;
        SendKeys({VK_ESCAPE});
    }});
    StartSteps();
    ASSERT_NE(g_nTimer, 0u);
    SendKeys({VK_F4});
    WindowTest::PumpUntilIdle();
    EXPECT_TRUE(m_bOpened);
    EXPECT_EQ(OpenMap(), nullptr);
    EXPECT_EQ(CVzGridCell::stat_GetDropDownCell(), nullptr);
    EXPECT_EQ(grid.m_nValueChanges, 0);
}

TEST_F(GridLLDropDown, APositionTheCellsRangeRefusesChangesNeither)
{
    MakeGrid();
    CVzGridCellLL& cell = MakeCell(1, 2);
    double dMapLatitude = 1.0;
    PressOnMap(1, 2, {90, 150}, [&] {
        if (CVzLLPopupMapMenuWnd* pMenu = OpenMap())
            dMapLatitude = pMenu->GetMap().GetLatitude();
    });
    EXPECT_TRUE(m_bOpened);
    EXPECT_DOUBLE_EQ(dMapLatitude, 0.0) << "the map asks the cell before it moves";
    EXPECT_DOUBLE_EQ(cell.GetLongitude(), -90 * kDegree) << "the longitude was allowed";
    EXPECT_DOUBLE_EQ(cell.GetLatitude(), 0.0);
}

} // namespace
