// The hovered cell's tip and content expansion: a clipped inner cell is shown in full after the
// expansion delay (the delay's timer message is posted here instead of waited for), not while a key
// is held, never for a cell that fits or for a password; leaving the expansion hides it; a tip cell
// hands its text to the shared tip window, or with tip shape 0 to the grid's own tool tip control.
#include "tests/toolkit/grid/provider/ProviderGridFixture.h"

#include "tests/support/PngWriter.h"
#include "tests/TestPaths.h"
#include "toolkit/controls/expand/VzContentExpandWnd.h"
#include "toolkit/grid/cells/text/VzGridCellPassword.h"
#include "toolkit/menus/tips/VzPopupMenuTipWnd.h"
#include "tests/support/WindowTestHarness.h"

#include <filesystem>

namespace {

constexpr LPCTSTR kLongText = _T("a value far too long for its column");

class GridTips : public ProviderGridFixture
{
protected:
    void TearDown() override
    {
        SetCtrl(false);
        ProviderGridFixture::TearDown();
    }
    CTestProviderGrid& MakeTipGrid(DWORD dwExStyle, int nTipShape = CVzGridBaseWnd::kDefaultTipShape)
    {
        CTestProviderGrid& grid = MakeGrid(CVzGridBaseWnd::kSelectCells | CVzGridBaseWnd::kStyleHorzLines |
                                               CVzGridBaseWnd::kStyleVertLines,
                                           nTipShape);
        grid.ModifyExStyle(dwExStyle, 0, false);
        grid.GetCell(1, 1)->SetText(kLongText, false);
        return grid;
    }
    // The pointer put over the cell, as the system would report it, then the hover's move.
    void HoverOver(int nColumn, int nRow)
    {
        CPoint pt = CellCenter(nColumn, nRow);
        CPoint ptScreen = pt;
        Grid().ClientToScreen(&ptScreen);
        ::SetCursorPos(ptScreen.x, ptScreen.y);
        Grid().PostMessage(WM_MOUSEMOVE, 0, MAKELPARAM(pt.x, pt.y));
        WindowTest::PumpUntilIdle();
    }
    void ElapseTimer(UINT_PTR nTimer)
    {
        Grid().PostMessage(WM_TIMER, nTimer, 0);
        WindowTest::PumpUntilIdle();
    }
    bool IsExpanded()
    {
        CVzContentExpandWnd* pWnd = Grid().GetContentExpandWnd();
        return pWnd && pWnd->GetSafeHwnd() && pWnd->IsShown() && pWnd->IsWindowVisible();
    }
    static void SetCtrl(bool bDown)
    {
        BYTE state[256];
        ::GetKeyboardState(state);
        state[VK_CONTROL] = bDown ? 0x80 : 0;
        ::SetKeyboardState(state);
    }
};

TEST_F(GridTips, AClippedCellIsExpandedAfterTheDelayAndHiddenWhenLeft)
{
    CTestProviderGrid& grid = MakeTipGrid(CVzGridBaseWnd::kExExpandInner);
    HoverOver(1, 1);
    EXPECT_EQ(grid.GetToolTipHit().m_nCellColumn, 1);
    EXPECT_EQ(grid.GetToolTipHit().m_nCellRow, 1);
    EXPECT_FALSE(IsExpanded()) << "nothing before the delay";

    ElapseTimer(CVzGridBaseWnd::kTimerExpandDelay);
    ASSERT_TRUE(IsExpanded());
    CRect rcCell, rcExpanded;
    ASSERT_TRUE(grid.GetCellRects(1, 1, 0, 0, &rcCell));
    grid.ClientToScreen(rcCell);
    grid.GetContentExpandWnd()->GetWindowRect(rcExpanded);
    EXPECT_GT(rcExpanded.Width(), rcCell.Width()) << "the whole text is shown";
    EXPECT_LE(rcExpanded.left, rcCell.left + 4);
    {
        CRect rc;
        ::GetWindowRect(m_hParent, rc);
        WindowTest::CCapture capture;
        ASSERT_TRUE(WindowTest::CaptureScreenRect(rc, capture));
        const std::filesystem::path path =
            zem8test::BinaryPath("tests/toolkit/grid/provider/expanded_cell.png");
        std::filesystem::create_directories(path.parent_path());
        EXPECT_TRUE(WindowTest::WritePng(capture, path.wstring()));
    }

    // The pointer leaves the expansion: the watch hides it.
    ::SetCursorPos(0, 0);
    ElapseTimer(CVzGridBaseWnd::kTimerExpandWatch);
    EXPECT_FALSE(IsExpanded());
    EXPECT_LT(grid.GetToolTipHit().m_nCellColumn, 0);
}

// An expanded cell goes when the grid changes size and when a sort adds a key: it would show a cell
// that is no longer where it stands.
TEST_F(GridTips, AnExpansionGoesWithASizeChangeAndWithASortThatAddsAKey)
{
    CTestProviderGrid& grid = MakeTipGrid(CVzGridBaseWnd::kExExpandInner);
    CRect rcGrid;
    grid.GetWindowRect(rcGrid);
    const auto Expand = [&] {
        HoverOver(2, 2);
        HoverOver(1, 1);
        ElapseTimer(CVzGridBaseWnd::kTimerExpandDelay);
        return IsExpanded();
    };
    ASSERT_TRUE(Expand());
    grid.SetWindowPos(nullptr, 0, 0, rcGrid.Width() - 10, rcGrid.Height(), SWP_NOMOVE | SWP_NOZORDER);
    EXPECT_FALSE(IsExpanded()) << "a size change";

    ASSERT_TRUE(Expand());
    CVzGridDataSortOrder order;
    order.Add(2, true);
    ASSERT_TRUE(grid.SortData(false, order, true, false, true));
    EXPECT_FALSE(IsExpanded()) << "a sort that adds a key";
}

// A key's release ends an expansion too, system keys included: the key may change what it covers.
TEST_F(GridTips, AKeyReleaseEndsAnExpansion)
{
    CTestProviderGrid& grid = MakeTipGrid(CVzGridBaseWnd::kExExpandInner);
    for (const UINT nMessage : {UINT(WM_KEYUP), UINT(WM_SYSKEYUP)}) {
        HoverOver(2, 2);
        HoverOver(1, 1);
        ElapseTimer(CVzGridBaseWnd::kTimerExpandDelay);
        ASSERT_TRUE(IsExpanded()) << nMessage;
        grid.SendMessage(nMessage, 'Q', 0xC0000001);
        EXPECT_FALSE(IsExpanded()) << nMessage;
    }
}

TEST_F(GridTips, CancellingTheHoverStopsTheExpansionTimers)
{
    CTestProviderGrid& grid = MakeTipGrid(CVzGridBaseWnd::kExExpandInner);
    // Twice: a timer stopped once is started and stopped again.
    for (int nRound = 0; nRound < 2; ++nRound) {
        HoverOver(1, 1);
        grid.CancelHover(true);
        // A timer still running would be killed here.
        EXPECT_FALSE(::KillTimer(grid.m_hWnd, CVzGridBaseWnd::kTimerExpandDelay)) << nRound;
        EXPECT_FALSE(::KillTimer(grid.m_hWnd, CVzGridBaseWnd::kTimerExpandWatch)) << nRound;
    }
}

TEST_F(GridTips, NoExpansionWhileAKeyIsHeldOrForACellThatFits)
{
    CTestProviderGrid& grid = MakeTipGrid(CVzGridBaseWnd::kExExpandInner);
    HoverOver(1, 1);
    SetCtrl(true);
    ElapseTimer(CVzGridBaseWnd::kTimerExpandDelay);
    EXPECT_FALSE(IsExpanded()) << "Ctrl was down";
    SetCtrl(false);

    HoverOver(2, 2);
    ElapseTimer(CVzGridBaseWnd::kTimerExpandDelay);
    EXPECT_FALSE(IsExpanded()) << "r2c2 fits its cell";
    EXPECT_LT(grid.GetToolTipHit().m_nCellColumn, 0) << "a cell that fits keeps no record of an expansion";

    CVzGridCellPassword password;
    password.SetText(kLongText, false);
    ASSERT_TRUE(grid.RangeAssignCells(3, 3, &password, 1, 1, 0, 0, false));
    HoverOver(3, 3);
    ElapseTimer(CVzGridBaseWnd::kTimerExpandDelay);
    EXPECT_FALSE(IsExpanded()) << "a password is never shown in full";
}

TEST_F(GridTips, ATipCellHandsItsTextToTheSharedTipWindow)
{
    CTestProviderGrid& grid = MakeTipGrid(CVzGridBaseWnd::kExTipInner);
    CVzPopupMenuTipWnd* pTip = grid.GetTipWindow();
    ASSERT_NE(pTip, nullptr);
    HoverOver(1, 1);
    EXPECT_EQ(pTip->GetText(), CString(kLongText));
    CRect rcCell;
    ASSERT_TRUE(grid.GetCellRects(1, 1, 0, 0, &rcCell));
    grid.ClientToScreen(rcCell);
    EXPECT_EQ(CRect(pTip->GetTarget()), rcCell);
    EXPECT_EQ(pTip->GetShapeKind(), CVzGridBaseWnd::kDefaultTipShape);
    EXPECT_FALSE(IsExpanded());
    EXPECT_EQ(grid.GetToolTipCtrl(), nullptr) << "no tool tip control of its own";
    pTip->Hide();

    // The grid's hook answers before the cell.
    grid.m_strHoverTip = _T("from the grid");
    HoverOver(2, 2);
    HoverOver(1, 1);
    EXPECT_EQ(pTip->GetText(), CString(_T("from the grid")));
    pTip->Hide();
}

// The grid shows the shared tip window for a rectangle and owns it while it shows.
TEST_F(GridTips, TheGridShowsTheTipWindowForARectangleAsItsOwner)
{
    CTestProviderGrid& grid = MakeTipGrid(CVzGridBaseWnd::kExTipInner);
    CVzPopupMenuTipWnd* pTip = grid.GetTipWindow();
    ASSERT_NE(pTip, nullptr);
    pTip->SetText(_T("shown by the grid"));
    CRect rcTarget(20, 30, 120, 50);
    grid.ClientToScreen(rcTarget);
    ASSERT_TRUE(grid.ShowTipWindow(*pTip, rcTarget));
    EXPECT_EQ(CRect(pTip->GetTarget()), rcTarget);
    EXPECT_EQ(pTip->GetOwnerWnd(), grid.GetSafeHwnd());
    pTip->Hide();
}

TEST_F(GridTips, WithTipShapeZeroTheGridsOwnToolTipTakesTheHoveredCell)
{
    CTestProviderGrid& grid = MakeTipGrid(CVzGridBaseWnd::kExTipInner, 0);
    EXPECT_EQ(grid.GetTipWindow(), nullptr);
    CToolTipCtrl* pToolTip = grid.GetToolTipCtrl();
    ASSERT_NE(pToolTip, nullptr);
    EXPECT_EQ(pToolTip->GetToolCount(), 0);
    const UINT_PTR nTool = CVzGridBaseWnd::kToolTipToolId;
    struct Case
    {
        int nColumn, nRow;
        LPCTSTR pszText;
    };
    for (const Case& c : {Case{1, 1, kLongText}, Case{2, 3, _T("r3c2")}}) {
        HoverOver(c.nColumn, c.nRow);
        CString strText;
        pToolTip->GetText(strText, &grid, nTool);
        EXPECT_EQ(strText, CString(c.pszText)) << c.nColumn << "," << c.nRow;
        TOOLINFO info = {};
        info.cbSize = sizeof(info);
        ASSERT_TRUE(pToolTip->GetToolInfo(&info, &grid, nTool));
        CRect rcCell;
        ASSERT_TRUE(grid.GetCellRects(c.nColumn, c.nRow, 0, 0, &rcCell));
        EXPECT_EQ(CRect(info.rect), rcCell) << c.nColumn << "," << c.nRow;
        EXPECT_EQ(pToolTip->GetToolCount(), 1) << "one tool, moved with the hover";
    }
    grid.CancelHover(true);
    EXPECT_EQ(pToolTip->GetToolCount(), 0) << "hiding the tips removes the tool";
}

} // namespace
