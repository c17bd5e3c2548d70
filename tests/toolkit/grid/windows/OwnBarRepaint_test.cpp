// The grid's own (system) scroll bars are repainted only when they would look different, a moved
// thumb in the bar's plain state drawn by the toolkit; driven by real input (keys held and repeated,
// the wheel, clicks in the bar's page area), the screen must then show exactly what a fresh paint of
// the grid and its bars by the system shows, and the rows of the bar's position.
#include "tests/toolkit/grid/windows/GridFixture.h"

#include <functional>
#include <string>
#include <vector>

#include <uxtheme.h>

#include "tests/support/WindowTestHarness.h"
#include "toolkit/grid/scroll/VzOwnScrollBarLook.h"
#include "toolkit/grid/scroll/VzOwnScrollBarPaint.h"
#include "toolkit/paint/VzBackBuffer.h"

namespace {

class OwnBarRepaintTest : public GridFixture
{
protected:
    CTestGridWnd& MakeCellsGrid(int nRows, int nColumns = 4)
    {
        CTestGridWnd& grid = MakeGrid(
            kItems | Grid::kSelectCells | Grid::kStyleHorzLines | Grid::kStyleVertLines, nColumns, nRows);
        EXPECT_TRUE(WindowTest::Activate(m_hParent))
            << "the grid's parent did not become the foreground window";
        grid.SetFocus();
        WindowTest::PumpUntilIdle();
        return grid;
    }

    int VertPos() { return Grid().GetScrollBarPos(SB_VERT, false); }

    SCROLLBARINFO BarInfo(int nBar)
    {
        SCROLLBARINFO info = {sizeof(info)};
        EXPECT_TRUE(
            ::GetScrollBarInfo(Grid().m_hWnd, nBar == SB_HORZ ? OBJID_HSCROLL : OBJID_VSCROLL, &info));
        return info;
    }

    // The pointer rests on the rows, away from the bars.
    void PointAtRows()
    {
        CRect rcGrid;
        Grid().GetWindowRect(rcGrid);
        WindowTest::SendMouse({rcGrid.left + 40, rcGrid.top + 40});
        WindowTest::PumpUntilIdle();
    }

    // The system learns that the pointer left a bar from its mouse tracking's timer, and repaints the bar
    // then; a position set quietly before that would show. Waits until the tracking of the grid's frame
    // has ended.
    bool WaitUntilTheBarsHoverEnded()
    {
        constexpr DWORD kLimitMs = 5000;
        const DWORD dwStart = ::GetTickCount();
        for (;;) {
            TRACKMOUSEEVENT query = {sizeof(query), TME_QUERY};
            ::TrackMouseEvent(&query);
            if (query.hwndTrack != Grid().m_hWnd || !(query.dwFlags & TME_NONCLIENT)) {
                WindowTest::WaitForQuietDisplay();
                return true;
            }
            if (::GetTickCount() - dwStart >= kLimitMs)
                return false;
            ::MsgWaitForMultipleObjects(0, NULL, FALSE, 50, QS_ALLINPUT);
            WindowTest::PumpUntilIdle();
        }
    }

    // Sets a bar's position without redrawing it.
    void SetPosQuietly(int nBar, int nPos)
    {
        SCROLLINFO info = {sizeof(info), SIF_POS};
        info.nPos = nPos;
        ::SetScrollInfo(Grid().m_hWnd, nBar, &info, FALSE);
    }

    // The toolkit's draw is compared with the system's only where the system draws the frame's bars
    // through the visual styles.
    static bool FrameThemed()
    {
        const HTHEME hTheme = ::IsAppThemed() && (::GetThemeAppProperties() & STAP_ALLOW_NONCLIENT)
                                  ? ::OpenThemeData(nullptr, L"Scrollbar")
                                  : nullptr;
        if (hTheme)
            ::CloseThemeData(hTheme);
        return hTheme != nullptr;
    }

    static void SetMirrored(HWND hWnd, bool bMirrored)
    {
        const LONG nExStyle = ::GetWindowLongW(hWnd, GWL_EXSTYLE);
        ::SetWindowLongW(hWnd, GWL_EXSTYLE,
                         bMirrored ? nExStyle | WS_EX_LAYOUTRTL : nExStyle & ~WS_EX_LAYOUTRTL);
    }

    static bool SameScreen(const WindowTest::CCapture& a, const WindowTest::CCapture& b)
    {
        return a.nWidth == b.nWidth && a.nHeight == b.nHeight && a.pixels == b.pixels;
    }

    // Empty when the screen shows what painting the grid and its frame afresh shows; else where not.
    // Without bRows only the bars are compared (the rows stay where the grid last painted them when a
    // bar's position is set directly).
    std::string StaleScreenPart(bool bRows = true)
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
        // The grid's client area in the parent's window coordinates, as the capture has them.
        CRect rcClient, rcParent;
        Grid().GetClientRect(rcClient);
        Grid().ClientToScreen(rcClient);
        ::GetWindowRect(m_hParent, rcParent);
        rcClient.OffsetRect(-rcParent.TopLeft());
        for (int y = 0; y < shown.nHeight; ++y) {
            for (int x = 0; x < shown.nWidth; ++x) {
                const bool bInRows = rcClient.PtInRect(CPoint(x, y)) != FALSE;
                if ((bRows || !bInRows) && shown.Pixel(x, y) != fresh.Pixel(x, y))
                    return (bInRows ? "rows at " : "bar at ") + std::to_string(x) + "," + std::to_string(y);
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
        PointAtRows();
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

// The look taken before a change without redrawing: a bar is repainted only when its thumb moved or
// a part's state changed (the system reports the page area before the thumb as absent at the top);
// a moved thumb is drawn at once, as the system draws it afresh.
TEST_F(OwnBarRepaintTest, OnlyABarThatLooksDifferentIsRepainted)
{
    CTestGridWnd& grid = MakeCellsGrid(20000);
    PointAtRows();
    CVzOwnScrollBarPaint paint;
    CVzBackBuffer buffer;
    const struct
    {
        int nTo;
        bool bRepaint;
    } rows[] = {{0, false},    {5, true},      {6, false},    {7, false},
                {10000, true}, {10001, false}, {19000, true}, {0, true}};
    for (const auto& row : rows) {
        const CVzOwnScrollBarLook look(grid.m_hWnd);
        SetPosQuietly(SB_VERT, row.nTo);
        EXPECT_EQ(row.bRepaint, look.RepaintChanged(paint, buffer)) << "to " << row.nTo;
        EXPECT_EQ("", StaleScreenPart(false)) << "to " << row.nTo;
    }
    // A bar that is hidden now: the frame changed, which the system repaints.
    const CVzOwnScrollBarLook look(grid.m_hWnd);
    grid.ShowScrollBar(SB_VERT, FALSE);
    EXPECT_FALSE(look.RepaintChanged(paint, buffer));
}

// Rows coming and going change the thumb's length, which the bars' update draws at once: the screen
// shows what the system's fresh draw shows.
TEST_F(OwnBarRepaintTest, AThumbResizedByRowCountShowsWhatTheSystemDraws)
{
    CTestGridWnd& grid = MakeCellsGrid(120);
    PointAtRows();
    for (const int nRows : {60, 400, 30, 5000, 120}) {
        grid.SetRowCount(nRows, true);
        EXPECT_EQ("", StaleScreenPart()) << nRows << " rows";
    }
}

// The toolkit's draw of a bar's track and thumb shows what the system's fresh draw of the bar shows,
// pixel for pixel: thumbs long enough for their gripper and at their shortest, at either end and
// between, moved either way, on either bar.
TEST_F(OwnBarRepaintTest, OwnDrawOfAMovedThumbShowsWhatTheSystemDraws)
{
    if (!FrameThemed())
        GTEST_SKIP() << "the system draws the frame's bars without the visual styles";
    const struct
    {
        int nColumns;
        int nRows;
        int nBar;
        std::vector<int> positions;
    } rows[] = {
        {4, 14, SB_VERT, {1, 3, 2, 0}},
        {4, 30, SB_VERT, {5, 19, 1, 0, 11}},
        {4, 120, SB_VERT, {10, 11, 109, 60, 0}},
        {4, 2000, SB_VERT, {22, 44, 1989, 1000, 0}},
        {4, 100000, SB_VERT, {99990, 1, 50000, 0}},
        {30, 10, SB_HORZ, {1, 26, 13, 0}},
    };
    CVzOwnScrollBarPaint paint;
    CVzBackBuffer buffer;
    for (const auto& row : rows) {
        MakeCellsGrid(row.nRows, row.nColumns);
        PointAtRows();
        ASSERT_EQ("", StaleScreenPart()) << row.nRows << " rows, at the start";
        for (const int nPos : row.positions) {
            SetPosQuietly(row.nBar, nPos);
            EXPECT_TRUE(paint.DrawInterior(Grid().m_hWnd, row.nBar, BarInfo(row.nBar), buffer))
                << row.nRows << " rows, to " << nPos;
            EXPECT_EQ("", StaleScreenPart(false)) << row.nColumns << " x " << row.nRows << ", to " << nPos;
        }
    }
    WritePicture("own_bar_drawn_by_the_toolkit");
}

// In any state but the plain one the bar is left to the system: the toolkit draws nothing, and the
// screen keeps the thumb where it was drawn last; in the plain one it shows the system's picture.
TEST_F(OwnBarRepaintTest, AnyStateButThePlainOneIsLeftToTheSystem)
{
    if (!FrameThemed())
        GTEST_SKIP() << "the system draws the frame's bars without the visual styles";
    const HWND hGrid = MakeCellsGrid(120).m_hWnd;
    const struct
    {
        const char* pszName;
        std::function<void()> enter;
        std::function<void()> leave;
        bool bDrawn;
    } rows[] = {
        {"plain", [] {}, [] {}, true},
        {"pointer over the bar", [this] { WindowTest::SendMouse(BarPagePoint(true)); },
         [this] {
             PointAtRows();
             EXPECT_TRUE(WaitUntilTheBarsHoverEnded()) << "the system never saw the pointer leave the bar";
         },
         false},
        {"capture held", [hGrid] { ::SetCapture(hGrid); }, [] { ::ReleaseCapture(); }, false},
        {"bar disabled", [hGrid] { ::EnableScrollBar(hGrid, SB_VERT, ESB_DISABLE_BOTH); },
         [hGrid] { ::EnableScrollBar(hGrid, SB_VERT, ESB_ENABLE_BOTH); }, false},
        {"up arrow disabled", [hGrid] { ::EnableScrollBar(hGrid, SB_VERT, ESB_DISABLE_UP); },
         [hGrid] { ::EnableScrollBar(hGrid, SB_VERT, ESB_ENABLE_BOTH); }, false},
        {"window disabled", [hGrid] { ::EnableWindow(hGrid, FALSE); },
         [hGrid] { ::EnableWindow(hGrid, TRUE); }, false},
        {"window mirrored", [hGrid] { SetMirrored(hGrid, true); }, [hGrid] { SetMirrored(hGrid, false); },
         false},
    };
    CVzOwnScrollBarPaint paint;
    CVzBackBuffer buffer;
    int nPos = 0;
    for (const auto& row : rows) {
        PointAtRows();
        row.enter();
        // The screen is compared: what the state's change has the system draw is on it first.
        WindowTest::WaitForQuietDisplay();
        WindowTest::CCapture before, after;
        ASSERT_TRUE(WindowTest::CaptureScreen(m_hParent, before));
        nPos = nPos == 0 ? 60 : 0;
        SetPosQuietly(SB_VERT, nPos);
        EXPECT_EQ(row.bDrawn, paint.DrawInterior(hGrid, SB_VERT, BarInfo(SB_VERT), buffer)) << row.pszName;
        WindowTest::WaitForQuietDisplay();
        ASSERT_TRUE(WindowTest::CaptureScreen(m_hParent, after));
        EXPECT_NE(row.bDrawn, SameScreen(before, after)) << row.pszName;
        row.leave();
        // Compared with the system's fresh draw, which also puts a bar left to the system right.
        const std::string stale = StaleScreenPart(false);
        if (row.bDrawn) {
            EXPECT_EQ("", stale) << row.pszName;
        }
    }
}

} // namespace
