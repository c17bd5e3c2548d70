// The toolkit splitter in the application's layout: nested static splitters sized by SetColumnInfo and
// SetRowInfo through resizes, hit tests, tracking by mouse and by keys, static splitters never
// splitting or joining, commands handed to the frame, and pictures of the frame in two themes.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "tests/support/PngWriter.h"
#include "tests/toolkit/bars/statussplit/StatusSplitFrame.h"
#include "tests/TestPaths.h"
#include "toolkit/paint/VzPaintManagerAutoPtr.h"
#include "toolkit/paint/themes/office2007/VzPaintManagerOffice2007_R2.h"
#include "toolkit/paint/themes/VzPaintManagerXP.h"
#include "toolkit/grid/scroll/VzScrollBar.h"
#include "tests/support/WindowTestHarness.h"

namespace statussplit_test {
namespace {

const RECT kFrameRect = {40, 30, 760, 530};
// The default metrics: two pixels from the window's edge to the panes; a client edge or a nested
// splitter takes two pixels more on every side.
constexpr int kBorder = 2, kEdge = 2;

// One frame for the whole suite: destroying a shown frame costs seconds on the test display. Each
// test starts from the application's splitter sizes and the frame's own layout.
class SplitterTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        s_pFrame = new CStatusSplitFrame;
        ASSERT_TRUE(s_pFrame->CreateFrame(kFrameRect));
    }

    static void TearDownTestSuite()
    {
        if (s_pFrame != nullptr && ::IsWindow(s_pFrame->m_hWnd))
            s_pFrame->DestroyWindow(); // deletes the frame
        s_pFrame = nullptr;
        WindowTest::PumpUntilIdle();
    }

    void SetUp() override
    {
        ASSERT_NE(s_pFrame, nullptr);
        m_pFrame = s_pFrame;
        m_pFrame->m_wndOuterSplitter.SetColumnInfo(0, kLeftColumnWidth, kLeftColumnMin);
        m_pFrame->m_wndOuterSplitter.SetColumnInfo(1, 0, kRightColumnMin);
        m_pFrame->m_wndInnerSplitter.SetRowInfo(0, kTopRowHeight, kTopRowMin);
        m_pFrame->SetWindowPos(&CWnd::wndTop, kFrameRect.left, kFrameRect.top,
                               kFrameRect.right - kFrameRect.left, kFrameRect.bottom - kFrameRect.top, 0);
        ASSERT_TRUE(WindowTest::Activate(m_pFrame->m_hWnd))
            << "the frame did not become the foreground window";
        m_pFrame->RecalcLayout();
        m_pFrame->m_wndOuterSplitter.RecalcLayout();
        m_pFrame->m_wndInnerSplitter.RecalcLayout();
        m_pFrame->m_commands.clear();
        WindowTest::PumpUntilIdle();
    }

    void TearDown() override
    {
        if (::GetCapture() != nullptr)
            ::ReleaseCapture();
        WindowTest::PumpUntilIdle();
        g_PaintManagerHolder.SetGlobalTheme(nullptr);
    }

    // Sizes the outer splitter itself (client size), as the frame's layout would.
    void SizeOuter(int cx, int cy)
    {
        m_pFrame->m_wndOuterSplitter.SetWindowPos(nullptr, 0, 0, cx, cy, SWP_NOMOVE | SWP_NOZORDER);
        WindowTest::PumpUntilIdle();
    }

    static CRect ChildRect(CWnd& child)
    {
        CRect rect;
        child.GetWindowRect(rect);
        child.GetParent()->ScreenToClient(rect);
        return rect;
    }

    static int ColumnWidth(CVzSplitterBaseWnd& splitter, int col)
    {
        int cxCur = 0, cxMin = 0;
        splitter.GetColumnInfo(col, cxCur, cxMin);
        return cxCur;
    }

    static int RowHeight(CVzSplitterBaseWnd& splitter, int row)
    {
        int cyCur = 0, cyMin = 0;
        splitter.GetRowInfo(row, cyCur, cyMin);
        return cyCur;
    }

    static CStatusSplitFrame* s_pFrame;
    CStatusSplitFrame* m_pFrame = nullptr;
};

CStatusSplitFrame* SplitterTest::s_pFrame = nullptr;

// The outer splitter's columns and the panes' rectangles at several sizes: room for both columns, a
// window too narrow for the left column, and a right column left below its minimum that hands its
// space (and two pixels) to the left one.
TEST_F(SplitterTest, NestedStaticSplittersLayOutTheirPanes)
{
    CStatusSplitFrame& frame = *m_pFrame;
    CVzSplitterBaseWnd& outer = frame.m_wndOuterSplitter;
    CVzSplitterBaseWnd& inner = frame.m_wndInnerSplitter;
    ASSERT_EQ(outer.GetRowCount(), 1);
    ASSERT_EQ(outer.GetColumnCount(), 2);
    ASSERT_EQ(inner.GetRowCount(), 2);
    EXPECT_EQ(outer.GetExStyle() & WS_EX_CONTROLPARENT, DWORD(WS_EX_CONTROLPARENT));
    EXPECT_EQ(inner.GetStyle() & WS_BORDER, 0u) << "the splitter draws its own pane borders";
    EXPECT_EQ(outer.GetPane(0, 1), &inner);

    struct Case
    {
        const char* name;
        int cx, cy;
        int nLeft, nRight, nTop, nBottom;
    };
    const int kTall = 400;
    const int nInside = kTall - 2 * kBorder;
    const Case cases[] = {
        {"roomy", 700, kTall, kLeftColumnWidth, 700 - 2 * kBorder - kLeftColumnWidth - kSplitterGap,
         kTopRowHeight, nInside - kTopRowHeight - kSplitterGap},
        {"narrower than the left column", 150, kTall, 150 - 2 * kBorder - (kSplitterGap - kEdge), 0,
         kTopRowHeight, nInside - kTopRowHeight - kSplitterGap},
        // 30 pixels left for the right column, below its minimum of 50.
        {"right column below its minimum", 2 * kBorder + kLeftColumnWidth + kSplitterGap + 30, kTall,
         kLeftColumnWidth + 30 + kEdge, 0, kTopRowHeight, nInside - kTopRowHeight - kSplitterGap},
        {"short", 700, 100, kLeftColumnWidth, 700 - 2 * kBorder - kLeftColumnWidth - kSplitterGap,
         100 - 2 * kBorder - (kSplitterGap - kEdge), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SizeOuter(c.cx, c.cy);
        EXPECT_EQ(ColumnWidth(outer, 0), c.nLeft);
        EXPECT_EQ(ColumnWidth(outer, 1), c.nRight);
        EXPECT_EQ(RowHeight(inner, 0), c.nTop);
        EXPECT_EQ(RowHeight(inner, 1), c.nBottom);
        // The edit has a client edge and the inner splitter is nested: both two pixels larger.
        const int xRight = kBorder + c.nLeft + kSplitterGap;
        EXPECT_EQ(ChildRect(frame.m_wndLeftPane),
                  CRect(kBorder - kEdge, kBorder - kEdge, kBorder + c.nLeft + kEdge,
                        kBorder + RowHeight(outer, 0) + kEdge));
        EXPECT_EQ(ChildRect(inner), CRect(xRight - kEdge, kBorder - kEdge, xRight + c.nRight + kEdge,
                                          kBorder + RowHeight(outer, 0) + kEdge));
        EXPECT_EQ(ChildRect(frame.m_wndTopPane),
                  CRect(kBorder, kBorder, kBorder + ColumnWidth(inner, 0), kBorder + c.nTop));
        const int yBottom = kBorder + c.nTop + kSplitterGap;
        EXPECT_EQ(ChildRect(frame.m_wndBottomPane),
                  CRect(kBorder, yBottom, kBorder + ColumnWidth(inner, 0), yBottom + c.nBottom));
    }
}

// The frame's own resizes reach the splitters through the frame's layout.
TEST_F(SplitterTest, FrameResizesLayOutTheSplittersBesideTheStatusBar)
{
    CStatusSplitFrame& frame = *m_pFrame;
    for (const SIZE size : {SIZE{800, 560}, SIZE{500, 360}, SIZE{720, 500}}) {
        SCOPED_TRACE(testing::Message() << size.cx << " x " << size.cy);
        frame.SetWindowPos(nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER);
        WindowTest::PumpUntilIdle();
        CRect rectClient;
        frame.GetClientRect(rectClient);
        const CRect rectStatus = ChildRect(frame.m_wndStatusBar);
        EXPECT_EQ(ChildRect(frame.m_wndOuterSplitter), CRect(0, 0, rectClient.right, rectStatus.top));
        EXPECT_EQ(ColumnWidth(frame.m_wndOuterSplitter, 0), kLeftColumnWidth);
        EXPECT_EQ(ColumnWidth(frame.m_wndOuterSplitter, 1),
                  rectClient.Width() - 2 * kBorder - kLeftColumnWidth - kSplitterGap);
    }
}

TEST_F(SplitterTest, HitTestsFindBarsAndNothingInPanes)
{
    CStatusSplitFrame& frame = *m_pFrame;
    SizeOuter(600, 400);
    CVzSplitterBaseWnd& outer = frame.m_wndOuterSplitter;
    CVzSplitterBaseWnd& inner = frame.m_wndInnerSplitter;
    const int xBar = kBorder + kLeftColumnWidth;
    const int yBar = kBorder + kTopRowHeight;
    struct Case
    {
        const char* name;
        CVzSplitterBaseWnd* pSplitter;
        CPoint point;
        int expected;
    };
    const Case cases[] = {
        {"outer left pane", &outer, {100, 100}, CSplitterWnd::noHit},
        {"outer bar, first pixel", &outer, {xBar, 100}, CSplitterWnd::hSplitterBar1},
        {"outer bar, last pixel", &outer, {xBar + kSplitterGap - 1, 100}, CSplitterWnd::hSplitterBar1},
        {"outer right of the bar", &outer, {xBar + kSplitterGap, 100}, CSplitterWnd::noHit},
        {"inner bar", &inner, {50, yBar + 1}, CSplitterWnd::vSplitterBar1},
        {"inner bottom pane", &inner, {50, yBar + kSplitterGap + 10}, CSplitterWnd::noHit},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.pSplitter->HitTest(c.point), c.expected);
    }
}

// A drag of the outer bar by the mouse: the tracker line is four pixels thick and centred on the
// cursor, and the column ends one pixel before the line (in the left pane's client coordinates).
TEST_F(SplitterTest, MouseDragMovesTheBar)
{
    CStatusSplitFrame& frame = *m_pFrame;
    SizeOuter(600, 400);
    CVzSplitterBaseWnd& outer = frame.m_wndOuterSplitter;
    const int xBar = kBorder + kLeftColumnWidth + 1;
    const int xTo = xBar + 40;
    outer.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(xBar, 200));
    EXPECT_TRUE(outer.IsTracking());
    EXPECT_EQ(::GetCapture(), outer.m_hWnd);
    outer.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(xTo, 200));
    outer.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(xTo, 200));
    EXPECT_FALSE(outer.IsTracking());
    // Tracker left = cursor - 2, less the one pixel StopTracking takes, less the edit's client edge.
    EXPECT_EQ(ColumnWidth(outer, 0), xTo - 2 - 1 - kEdge);

    // Below the column's minimum the static splitter hides the pane but keeps the column.
    outer.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(kBorder + ColumnWidth(outer, 0) + 1, 200));
    outer.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(10, 200));
    outer.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(10, 200));
    EXPECT_EQ(outer.GetColumnCount(), 2);
    EXPECT_EQ(ColumnWidth(outer, 0), 0);
    EXPECT_TRUE(::IsWindow(frame.m_wndLeftPane.m_hWnd));

    // A double click on a static splitter's bar neither splits nor joins.
    outer.SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(kBorder + 1, 200));
    outer.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(kBorder + 1, 200));
    EXPECT_EQ(outer.GetColumnCount(), 2);
    EXPECT_EQ(frame.m_wndInnerSplitter.GetRowCount(), 2);
}

// Keyboard tracking of the inner bar: arrows step 16 pixels, 1 with Ctrl; Enter accepts, Esc cancels.
TEST_F(SplitterTest, KeyboardTrackingStepsAndAcceptsOrCancels)
{
    CStatusSplitFrame& frame = *m_pFrame;
    SizeOuter(600, 400);
    CVzSplitterBaseWnd& inner = frame.m_wndInnerSplitter;
    struct Case
    {
        const char* name;
        bool bCtrl;
        int nDownPresses;
        UINT nFinalKey;
        int nExpectedChange;
    };
    const Case cases[] = {
        {"two steps down, accepted", false, 2, VK_RETURN, 32},
        {"three fine steps with Ctrl, accepted", true, 3, VK_RETURN, 3},
        {"two steps down, cancelled", false, 2, VK_ESCAPE, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int nBefore = RowHeight(inner, 0);
        ASSERT_TRUE(inner.DoKeyboardSplit());
        ASSERT_TRUE(inner.IsTracking());
        EXPECT_EQ(::GetFocus(), inner.m_hWnd);
        EXPECT_EQ(inner.m_htTrack, int(CSplitterWnd::vSplitterBar1));
        BYTE keys[256] = {};
        ASSERT_TRUE(::GetKeyboardState(keys));
        keys[VK_CONTROL] = c.bCtrl ? 0x80 : 0;
        ASSERT_TRUE(::SetKeyboardState(keys));
        for (int i = 0; i < c.nDownPresses; i++) {
            inner.SendMessage(WM_KEYDOWN, VK_DOWN, 0);
            // Left and right do not move a row bar.
            inner.SendMessage(WM_KEYDOWN, VK_RIGHT, 0);
            WindowTest::PumpUntilIdle();
        }
        keys[VK_CONTROL] = 0;
        ASSERT_TRUE(::SetKeyboardState(keys));
        inner.SendMessage(WM_KEYDOWN, c.nFinalKey, 0);
        WindowTest::PumpUntilIdle();
        EXPECT_FALSE(inner.IsTracking());
        EXPECT_EQ(RowHeight(inner, 0), nBefore + c.nExpectedChange);
    }
}

// Commands of the panes that no splitter handles reach the frame.
TEST_F(SplitterTest, PaneCommandsReachTheFrame)
{
    CStatusSplitFrame& frame = *m_pFrame;
    frame.m_commands.clear();
    frame.m_wndBottomPane.SendMessage(BM_CLICK);
    WindowTest::PumpUntilIdle();
    const UINT nButtonId = UINT(frame.m_wndInnerSplitter.IdFromRowCol(1, 0));
    EXPECT_EQ(std::count(frame.m_commands.begin(), frame.m_commands.end(), nButtonId), 1);
    // The frame's answer is the splitter's: a command nobody handles stays unhandled.
    constexpr UINT kNobodysCommand = 0x7F01;
    EXPECT_EQ(frame.m_wndInnerSplitter.SendMessage(WM_COMMAND, kNobodysCommand, 0), 0);
    EXPECT_EQ(std::count(frame.m_commands.begin(), frame.m_commands.end(), kNobodysCommand), 1);
}

// "Next control" inside the splitter walks the tab stops of its parent, into nested splitters: from
// the left pane to the bottom pane's button. A window handle in wParam is not the splitter's to handle.
TEST_F(SplitterTest, NextDialogControlMovesTheFocusToTheNextTabStop)
{
    CStatusSplitFrame& frame = *m_pFrame;
    frame.m_wndLeftPane.SetFocus();
    ASSERT_EQ(::GetFocus(), frame.m_wndLeftPane.m_hWnd);
    EXPECT_EQ(
        frame.m_wndOuterSplitter.SendMessage(WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(frame.m_hWnd), TRUE), 1);
    EXPECT_EQ(::GetFocus(), frame.m_wndLeftPane.m_hWnd);
    EXPECT_EQ(frame.m_wndOuterSplitter.SendMessage(WM_NEXTDLGCTL, 0, 0), 0);
    EXPECT_EQ(::GetFocus(), frame.m_wndBottomPane.m_hWnd);
}

// A theme's splitter colour fills the whole splitter, bars and borders alike; without one the pane
// borders are the theme's.
TEST_F(SplitterTest, ThemeSplitterColourFillsBarsAndBorders)
{
    CStatusSplitFrame& frame = *m_pFrame;
    SizeOuter(600, 400);
    CVzSplitterBaseWnd& inner = frame.m_wndInnerSplitter;
    // A point of the bar between the rows, and one of the top pane's border (a pixel outside it).
    const CPoint ptBar(100, kBorder + kTopRowHeight + 1);
    const CPoint ptBorder(100, kBorder - 1);
    for (const COLORREF clrForce : {COLORREF(-1), RGB(255, 0, 0)}) {
        SCOPED_TRACE(clrForce == COLORREF(-1) ? "no splitter colour" : "red splitter colour");
        CVzPaintManager* pTheme = g_PaintManagerHolder.GetPaintManager();
        ASSERT_NE(pTheme, nullptr);
        pTheme->m_clrForceSplitterBk = clrForce;
        WindowTest::CCapture capture;
        ASSERT_TRUE(WindowTest::CaptureWindow(inner.m_hWnd, capture, TRUE));
        if (clrForce != COLORREF(-1)) {
            EXPECT_EQ(capture.Pixel(ptBar.x, ptBar.y), clrForce);
            EXPECT_EQ(capture.Pixel(ptBorder.x, ptBorder.y), clrForce) << "no pane border over it";
        } else {
            EXPECT_NE(capture.Pixel(ptBar.x, ptBar.y), RGB(255, 0, 0));
            EXPECT_NE(capture.Pixel(ptBorder.x, ptBorder.y), capture.Pixel(ptBar.x, ptBar.y))
                << "the pane border is drawn";
        }
    }
    g_PaintManagerHolder.GetPaintManager()->m_clrForceSplitterBk = COLORREF(-1);
}

// Shared scroll bars are the toolkit's (deleted with their windows, placed by the splitter); the size
// box stays the system's.
TEST_F(SplitterTest, SharedScrollBarsAreToolkitScrollBars)
{
    CStatusSplitFrame& frame = *m_pFrame;
    CVzSplitterWnd splitter;
    ASSERT_TRUE(splitter.CreateStatic(&frame, 2, 2, WS_CHILD | WS_VISIBLE | WS_HSCROLL | WS_VSCROLL, 1234));
    splitter.SetWindowPos(nullptr, 0, 0, 300, 200, SWP_NOZORDER);
    WindowTest::PumpUntilIdle();
    EXPECT_EQ(splitter.GetScrollStyle(), DWORD(WS_HSCROLL | WS_VSCROLL));
    for (const UINT nID : {AFX_IDW_HSCROLL_FIRST, AFX_IDW_HSCROLL_FIRST + 1, AFX_IDW_VSCROLL_FIRST,
                           AFX_IDW_VSCROLL_FIRST + 1}) {
        SCOPED_TRACE(nID);
        CWnd* pBar = CWnd::FromHandlePermanent(::GetDlgItem(splitter.m_hWnd, int(nID)));
        ASSERT_NE(pBar, nullptr);
        ASSERT_TRUE(pBar->IsKindOf(RUNTIME_CLASS(CVzScrollBar)));
        const BYTE flags = static_cast<CVzScrollBar*>(pBar)->m_dwBarFlags;
        EXPECT_TRUE(flags & CVzScrollBar::kBarDeleteOnDestroy);
        EXPECT_FALSE(flags & CVzScrollBar::kBarPlacesItself);
    }
    const HWND hSizeBox = ::GetDlgItem(splitter.m_hWnd, AFX_IDW_SIZE_BOX);
    ASSERT_NE(hSizeBox, nullptr);
    const CWnd* pSizeBox = CWnd::FromHandlePermanent(hSizeBox);
    EXPECT_TRUE(pSizeBox == nullptr || !pSizeBox->IsKindOf(RUNTIME_CLASS(CVzScrollBar)));
    // The vertical bar of the last row lies along the inside edge at the right.
    CRect rectInside;
    splitter.GetInsideRect(rectInside);
    CRect rectBar;
    ::GetWindowRect(::GetDlgItem(splitter.m_hWnd, AFX_IDW_VSCROLL_FIRST + 1), rectBar);
    splitter.ScreenToClient(rectBar);
    EXPECT_EQ(rectBar.left, rectInside.right);
    splitter.DestroyWindow();
}

class CBareView : public CView
{
    DECLARE_DYNCREATE(CBareView)

protected:
    void OnDraw(CDC*) override {}
};
IMPLEMENT_DYNCREATE(CBareView, CView)

// A view made by the splitter has the pane's id and no border of its own; a class that is no window
// makes none.
TEST_F(SplitterTest, CreateViewMakesABorderlessPane)
{
    CStatusSplitFrame& frame = *m_pFrame;
    CVzSplitterWnd splitter;
    ASSERT_TRUE(splitter.CreateStatic(&frame, 1, 2, WS_CHILD | WS_VISIBLE, 1235));
    ASSERT_TRUE(splitter.CreateView(0, 1, RUNTIME_CLASS(CBareView), CSize(80, 60), nullptr));
    CWnd* pView = splitter.GetPane(0, 1);
    ASSERT_NE(pView, nullptr);
    EXPECT_TRUE(pView->IsKindOf(RUNTIME_CLASS(CBareView)));
    EXPECT_EQ(pView->GetStyle() & WS_BORDER, 0u);
    EXPECT_FALSE(splitter.CreateView(0, 0, RUNTIME_CLASS(CObject), CSize(10, 10), nullptr));
    EXPECT_FALSE(splitter.CreateView(1, 0, RUNTIME_CLASS(CBareView), CSize(10, 10), nullptr))
        << "no such row";
    splitter.DestroyWindow();
}

// Pictures of the whole frame, status bar and splitters, in two themes.
TEST_F(SplitterTest, FramePictures)
{
    const struct
    {
        const char* name;
        CVzPaintManager* (*make)();
    } themes[] = {
        {"xp", [] { return static_cast<CVzPaintManager*>(new CVzPaintManagerXP); }},
        {"office2007",
         [] { return static_cast<CVzPaintManager*>(new CVzPaintManagerOffice2007_R2_LunaBlue); }},
    };
    for (const auto& theme : themes) {
        SCOPED_TRACE(theme.name);
        ASSERT_TRUE(g_PaintManagerHolder.SetGlobalTheme(theme.make()));
        CStatusSplitFrame& frame = *m_pFrame;
        frame.m_wndStatusBar.SetPaneText(0, L"Ready");
        frame.m_wndStatusBar.SetPaneText(1, L"Connected: COM3, 19200 baud");
        frame.SetWindowPos(&CWnd::wndTop, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
        ::RedrawWindow(frame.m_hWnd, nullptr, nullptr,
                       RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
        WindowTest::PumpUntilIdle();
        WindowTest::CCapture screen;
        ASSERT_TRUE(WindowTest::CaptureScreen(frame.m_hWnd, screen));
        // The client area only: the test display draws no caption.
        CRect rectWindow, rectClient;
        frame.GetWindowRect(rectWindow);
        frame.GetClientRect(rectClient);
        frame.ClientToScreen(rectClient);
        rectClient.OffsetRect(-rectWindow.left, -rectWindow.top);
        WindowTest::CCapture capture;
        capture.nWidth = rectClient.Width();
        capture.nHeight = rectClient.Height();
        for (int y = rectClient.top; y < rectClient.bottom; y++)
            for (int x = rectClient.left; x < rectClient.right; x++)
                capture.pixels.push_back(screen.pixels[size_t(y) * size_t(screen.nWidth) + size_t(x)]);
        const std::string path =
            zem8test::BinaryPath(std::string("tests/toolkit/bars/status_split_frame_") + theme.name + ".png");
        EXPECT_TRUE(WindowTest::WritePng(capture, std::wstring(path.begin(), path.end()))) << path;
    }
}

} // namespace
} // namespace statussplit_test
