// The grid's own (system) scroll bars are repainted only when they would look different; driven by
// real input (keys held and repeated, the wheel, clicks in the bar's page area), the screen must then
// show exactly what a fresh paint of the grid and its bars shows, and the rows of the bar's position.
#include "tests/toolkit/grid/windows/GridFixture.h"

#include <functional>
#include <string>
#include <vector>

#include "tests/support/WindowTestHarness.h"
#include "toolkit/grid/scroll/VzOwnScrollBarLook.h"

namespace {

class OwnBarRepaintTest : public GridFixture
{
protected:
    CTestGridWnd& MakeCellsGrid(int nRows)
    {
        CTestGridWnd& grid =
            MakeGrid(kItems | Grid::kSelectCells | Grid::kStyleHorzLines | Grid::kStyleVertLines, 4, nRows);
        ::SetForegroundWindow(m_hParent);
        grid.SetFocus();
        WindowTest::WaitForQuietDisplay();
        WindowTest::PumpUntilIdle();
        return grid;
    }

    int VertPos() { return Grid().GetScrollBarPos(SB_VERT, false); }

    // Empty when the screen shows what painting the grid and its frame afresh shows; else where not.
    std::string StaleScreenPart()
    {
        WindowTest::PumpUntilIdle();
        WindowTest::CCapture shown, fresh;
        if (!WindowTest::CaptureScreen(m_hParent, shown))
            return "no capture";
        ::RedrawWindow(Grid().m_hWnd, nullptr, nullptr,
                       RDW_INVALIDATE | RDW_FRAME | RDW_UPDATENOW | RDW_ALLCHILDREN);
        if (!WindowTest::CaptureScreen(m_hParent, fresh))
            return "no capture";
        if (shown.nWidth != fresh.nWidth || shown.nHeight != fresh.nHeight)
            return "size";
        CRect rcClient;
        Grid().GetClientRect(rcClient);
        for (int y = 0; y < shown.nHeight; ++y) {
            for (int x = 0; x < shown.nWidth; ++x) {
                if (shown.Pixel(x, y) != fresh.Pixel(x, y))
                    return (x >= rcClient.right + 1 ? "bar at " : "rows at ") + std::to_string(x) + "," +
                           std::to_string(y);
            }
        }
        return "";
    }

    // Real key presses queued at once, as a held key repeats them, then handled together; with a
    // modifier held around them.
    static void QueueKey(WORD nKey, int nTimes, WORD nModifier = 0)
    {
        const auto Send = [](WORD nVirtual, bool bDown) {
            INPUT input = {};
            input.type = INPUT_KEYBOARD;
            input.ki.wVk = nVirtual;
            input.ki.dwFlags = bDown ? 0 : KEYEVENTF_KEYUP;
            ::SendInput(1, &input, sizeof(INPUT));
        };
        if (nModifier)
            Send(nModifier, true);
        for (int i = 0; i < nTimes; ++i)
            Send(nKey, true);
        Send(nKey, false);
        if (nModifier)
            Send(nModifier, false);
    }

    // A point in the vertical bar's page area below (or above) the thumb, on the screen.
    POINT BarPagePoint(bool bBelow)
    {
        SCROLLBARINFO info = {sizeof(info)};
        EXPECT_TRUE(::GetScrollBarInfo(Grid().m_hWnd, OBJID_VSCROLL, &info));
        const int x = (info.rcScrollBar.left + info.rcScrollBar.right) / 2;
        const int yThumbTop = info.rcScrollBar.top + info.xyThumbTop;
        const int yThumbBottom = info.rcScrollBar.top + info.xyThumbBottom;
        const int yArrowEnd = info.rcScrollBar.bottom - info.dxyLineButton;
        return {x, bBelow ? (yThumbBottom + yArrowEnd) / 2
                          : (info.rcScrollBar.top + info.dxyLineButton + yThumbTop) / 2};
    }

    void QueueBarClicks(bool bBelow, int nTimes)
    {
        const POINT pt = BarPagePoint(bBelow);
        for (int i = 0; i < nTimes; ++i) {
            WindowTest::QueueMouse(pt);
            WindowTest::QueueMouse(pt, MOUSEEVENTF_LEFTDOWN);
            WindowTest::QueueMouse(pt, MOUSEEVENTF_LEFTUP);
        }
    }
};

// Each step moves the view one way by real input; after it the screen must show the fresh picture.
// Over 120 rows the thumb moves on every page, over 20000 only every few pages.
TEST_F(OwnBarRepaintTest, RealInputLeavesTheBarAndRowsAsAFreshPaintShowsThem)
{
    struct Step
    {
        const char* pszName;
        std::function<void()> input;
        int nDirection;
    };
    const std::vector<Step> steps = {
        {"page down held", [] { QueueKey(VK_NEXT, 6); }, 1},
        {"page up held", [] { QueueKey(VK_PRIOR, 2); }, -1},
        {"wheel down",
         [] {
             for (int i = 0; i < 5; ++i)
                 WindowTest::QueueWheel(-WHEEL_DELTA);
         },
         1},
        {"bar page area below", [this] { QueueBarClicks(true, 3); }, 1},
        {"bar page area above", [this] { QueueBarClicks(false, 2); }, -1},
        {"line down held with Ctrl", [] { QueueKey(VK_DOWN, 8, VK_CONTROL); }, 1},
    };
    for (const int nRows : {120, 20000}) {
        MakeCellsGrid(nRows);
        // The pointer rests on the rows: the wheel goes to the window under it.
        CRect rcGrid;
        Grid().GetWindowRect(rcGrid);
        WindowTest::SendMouse({rcGrid.left + 40, rcGrid.top + 40});
        ASSERT_EQ("", StaleScreenPart()) << nRows << " rows, at the start";
        for (const Step& step : steps) {
            const int nBefore = VertPos();
            step.input();
            WindowTest::PumpUntilIdle();
            const int nAfter = VertPos();
            EXPECT_TRUE(step.nDirection > 0 ? nAfter > nBefore : nAfter < nBefore)
                << nRows << " rows, " << step.pszName << ": " << nBefore << " -> " << nAfter;
            EXPECT_EQ("", StaleScreenPart()) << nRows << " rows, " << step.pszName;
            CRect rcFirst;
            ASSERT_TRUE(Grid().GetCellRects(0, nAfter, 0, 0, &rcFirst)) << step.pszName;
            CRect rcInner;
            Grid().GetClientLayoutRect(rcInner);
            EXPECT_EQ(rcInner.top, rcFirst.top) << nRows << " rows, " << step.pszName << ": first row shown";
        }
        WritePicture("own_bar_after_real_input_" + std::to_string(nRows));
    }
}

// The look taken before a change without redrawing: a bar is invalidated only when its thumb moved
// or a part's state changed (the system reports the page area before the thumb as absent at the top).
TEST_F(OwnBarRepaintTest, OnlyABarThatLooksDifferentIsInvalidated)
{
    CTestGridWnd& grid = MakeCellsGrid(20000);
    const struct
    {
        int nTo;
        bool bRepaint;
    } rows[] = {{0, false},    {5, true},      {6, false},    {7, false},
                {10000, true}, {10001, false}, {19000, true}, {0, true}};
    for (const auto& row : rows) {
        const CVzOwnScrollBarLook look(grid.m_hWnd);
        SCROLLINFO info = {sizeof(info), SIF_POS};
        info.nPos = row.nTo;
        ::SetScrollInfo(grid.m_hWnd, SB_VERT, &info, FALSE);
        EXPECT_EQ(row.bRepaint, look.InvalidateChanged()) << "to " << row.nTo;
        WindowTest::PumpUntilIdle();
    }
    // A bar that is hidden now: the frame changed, which the system repaints.
    const CVzOwnScrollBarLook look(grid.m_hWnd);
    grid.ShowScrollBar(SB_VERT, FALSE);
    EXPECT_FALSE(look.InvalidateChanged());
}

} // namespace
