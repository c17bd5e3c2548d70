// Dragging a docked resizable bar by its caption without dock markers: the drop place computed for the
// points of the frame's zones (Ctrl keeping every one floating), real mouse drags that land the bar there
// on every side, a drop away from every zone that floats it, a click that starts no drag, the outline that a
// second drawing erases, and a fixed-size bar taken from its side into a corner of the top dock bar.
#include "tests/toolkit/bars/bars/DockingFrameTest.h"

#include "tests/TestPaths.h"
#include "tests/support/PngWriter.h"
#include "tests/support/WindowTestHarness.h"
#include "toolkit/bars/docking/VzMiniDockFrameWnd.h"

namespace {

using State = CVzControlBar::InternalDraggingState_t;

class DockDraggingTest : public DockingFrameTest
{
protected:
    void SetUp() override
    {
        DockingFrameTest::SetUp();
        m_pBar = AddBar(_T("Panel"), 301, CSize(300, 90), CSize(120, 200));
        ASSERT_TRUE(m_pBar->DockControlBarInCircle(kLeft, 1, nullptr, false));
        ShowAndLayOut();
        ASSERT_EQ(CVzControlBar::stat_GetDockMarkerType(), 0);
    }
    // A point on the bar's caption, clear of its caption buttons; each press of a test lands elsewhere
    // on it, so that two presses never make a double click.
    CPoint CaptionPoint()
    {
        CRect rcWindow;
        m_pBar->GetWindowRect(rcWindow);
        const CRect rcGrip = m_pBar->GetGripRect();
        m_nPress = (m_nPress + 1) % 8;
        return rcWindow.TopLeft() + CPoint(rcGrip.left + 12 + 10 * m_nPress, rcGrip.CenterPoint().y);
    }
    CRect ClientOnScreen() const
    {
        CRect rc;
        m_pFrame->GetClientRect(rc);
        m_pFrame->ClientToScreen(rc);
        return rc;
    }
    CRect BarRect() const
    {
        CRect rc;
        m_pBar->GetWindowRect(rc);
        return rc;
    }
    int CircleOfBar() const
    {
        const CVzDockBar* pDockBar = DYNAMIC_DOWNCAST(CVzDockBar, m_pBar->m_pDockBar);
        return pDockBar ? pDockBar->GetCircleNo() : -1;
    }

    CDockPanel* m_pBar = nullptr;
    int m_nPress = 0;
};

TEST_F(DockDraggingTest, DropPlacesOfTheFrameZones)
{
    const CRect rcClient = ClientOnScreen();
    const CRect rcBar = BarRect();
    // The view's free area starts right of the bar docked at the left.
    const int xFree = rcBar.right;
    const struct
    {
        const char* name;
        CPoint pt;
        int nKind;
        UINT nRowLevel;
    } cases[] = {
        {"just inside the frame's top edge: the outermost row",
         CPoint(rcClient.CenterPoint().x, rcClient.top + 1), State::kOutermostTop, 1},
        {"the free area's top band: a new row, in a new innermost circle",
         CPoint(rcClient.CenterPoint().x, rcClient.top + 8), State::kNewRowTop, 2},
        {"the free area's bottom band", CPoint(rcClient.CenterPoint().x, rcClient.bottom - 8),
         State::kNewRowBottom, 2},
        {"the free area's left band, beside the docked bar", CPoint(xFree + 6, rcClient.CenterPoint().y),
         State::kNewRowLeft, 2},
        {"the free area's right band", CPoint(rcClient.right - 8, rcClient.CenterPoint().y),
         State::kNewRowRight, 2},
        {"over the bar's own place", CPoint(rcBar.CenterPoint().x, rcBar.CenterPoint().y + 20),
         State::kOwnPlace, 0},
        {"in the middle of the view", rcClient.CenterPoint(), State::kFloat, 0},
        {"far outside the frame", CPoint(rcClient.right + 200, rcClient.top + 40), State::kFloat, 0},
    };
    for (const auto& c : cases) {
        State state;
        state.m_pDraggedBar = m_pBar;
        state.SetEmpty(false);
        state.ComputeForPoint(c.pt, false);
        EXPECT_EQ(state.m_nKind, c.nKind) << c.name;
        EXPECT_EQ(state.m_nRowLevel, c.nRowLevel) << c.name;
        EXPECT_FALSE(state.m_rcTrack.IsRectEmpty() && c.nKind != State::kOwnPlace) << c.name;
        // Ctrl keeps every place floating.
        state.ComputeForPoint(c.pt, true);
        EXPECT_EQ(state.m_nKind, State::kFloat) << c.name;
    }
}

TEST_F(DockDraggingTest, DraggingTheCaptionLandsTheBarAtTheComputedPlace)
{
    const CRect rcClient = ClientOnScreen();
    const struct
    {
        const char* name;
        CPoint ptTo;
        UINT nSide;
        int nCircle;
    } cases[] = {
        {"top", CPoint(rcClient.CenterPoint().x, rcClient.top + 1), kTop, 1},
        // The new circle is the only one with a bar once the bar has left circle 1: circles stay dense.
        {"right", CPoint(rcClient.right - 6, rcClient.CenterPoint().y), kRight, 1},
        {"bottom", CPoint(rcClient.CenterPoint().x, rcClient.bottom - 6), kBottom, 1},
        {"left", CPoint(BarRect().right + 6, rcClient.CenterPoint().y), kLeft, 1},
    };
    for (const auto& c : cases) {
        Drag(CaptionPoint(), c.ptTo);
        EXPECT_EQ(m_pBar->m_nTrackingModes & CVzControlBar::kTrackDragging, 0) << c.name;
        EXPECT_EQ(m_pBar->GetDockBarCtrlId(), c.nSide) << c.name;
        EXPECT_EQ(CircleOfBar(), c.nCircle) << c.name;
        EXPECT_EQ(CVzControlBar::stat_GetDraggingBar(), nullptr) << c.name;
        WindowTest::WaitForQuietDisplay();
        WindowTest::CCapture capture;
        ASSERT_TRUE(WindowTest::CaptureWindow(m_hWndFrame, capture)) << c.name;
        const std::filesystem::path path =
            zem8test::BinaryPath(std::string("tests/toolkit/bars/pictures/docking-dragged-") + c.name + ".png");
        std::filesystem::create_directories(path.parent_path());
        EXPECT_TRUE(WindowTest::WritePng(capture, path.wstring())) << c.name;
        // Back to the left for the next row.
        ASSERT_TRUE(m_pBar->DockControlBarInCircle(kLeft, 1, nullptr, true)) << c.name;
        ShowAndLayOut();
    }
}

// A fixed-size bar that reports dock markers but docks by drop places (not the fixed docking style)
// is dragged in the live style; it counts the places it is put in while the drag runs.
class CLiveFixedPanel : public CVzControlBar
{
public:
    CLiveFixedPanel() { m_bFixedSizeBar = true; }
    bool IsFixedDockStyle() const override { return false; }
    bool IsUsingDockMarkers() const override { return true; }
    bool PerformDrop(InternalDraggingState_t& state, bool bFinal) override
    {
        if (!bFinal)
            ++m_nLiveDrops;
        return CVzControlBar::PerformDrop(state, bFinal);
    }
    int m_nLiveDrops = 0;
};

// Live, the bar goes to each new place as the cursor reaches it, and the release leaves it at the last.
TEST_F(DockDraggingTest, AFixedSizeBarDraggedLiveIsPutAtEachNewPlace)
{
    auto* pBar = new CLiveFixedPanel;
    ASSERT_TRUE(pBar->CreateBar(_T("Live"), m_pFrame, 312, WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_GRIPPER));
    pBar->m_sizeDockedH = CSize(200, 40);
    pBar->m_sizeDockedV = CSize(40, 200);
    ASSERT_TRUE(pBar->DockControlBarInCircle(kLeft, 0, nullptr, false));
    ShowAndLayOut();
    ASSERT_TRUE(pBar->IsLiveDragStyle());
    CRect rcWindow;
    pBar->GetWindowRect(rcWindow);
    const CRect rcGrip = pBar->GetGripRect();
    ASSERT_FALSE(rcGrip.IsRectEmpty());
    const CRect rcClient = ClientOnScreen();
    Drag(rcWindow.TopLeft() + rcGrip.CenterPoint(), CPoint(rcClient.right - 6, rcClient.CenterPoint().y));
    EXPECT_EQ(pBar->m_nTrackingModes & CVzControlBar::kTrackDragging, 0);
    EXPECT_GT(pBar->m_nLiveDrops, 0) << "the bar was not put at the places it passed";
    EXPECT_EQ(pBar->GetDockBarCtrlId(), kRight);
}

TEST_F(DockDraggingTest, DroppedOutsideEveryDockZoneTheBarFloatsThere)
{
    const CRect rcClient = ClientOnScreen();
    const CPoint ptTo(rcClient.right + 120, rcClient.top + 60);
    State state;
    state.m_pDraggedBar = m_pBar;
    state.SetEmpty(false);
    state.ComputeForPoint(ptTo, false);
    ASSERT_EQ(state.m_nKind, State::kFloat);
    ASSERT_TRUE(m_pBar->PerformDrop(state, true));
    WindowTest::WaitForQuietDisplay();
    ASSERT_TRUE(m_pBar->IsFloating());
    CFrameWnd* pFloatingFrame = m_pBar->GetParentFrame();
    ASSERT_NE(pFloatingFrame, nullptr);
    EXPECT_TRUE(pFloatingFrame->IsKindOf(RUNTIME_CLASS(CVzMiniDockFrameWnd)));
    EXPECT_TRUE(pFloatingFrame->IsWindowVisible());
    CRect rcFrame;
    pFloatingFrame->GetWindowRect(rcFrame);
    EXPECT_TRUE(rcFrame.PtInRect(ptTo));
    // The circle it left is gone.
    EXPECT_EQ(DockBar(1, kLeft), nullptr);
}

TEST_F(DockDraggingTest, TheOutlineDrawnTwiceIsGone)
{
    const CRect rcClient = ClientOnScreen();
    State state;
    state.m_pDraggedBar = m_pBar;
    state.SetEmpty(false);
    state.ComputeForPoint(CPoint(rcClient.CenterPoint().x, rcClient.top + 8), false);
    ASSERT_EQ(state.m_nKind, State::kNewRowTop);
    WindowTest::CCapture before, drawn, erased;
    ASSERT_TRUE(WindowTest::CaptureScreenRect(rcClient, before));
    state.DrawFeedback(false);
    WindowTest::WaitForQuietDisplay();
    ASSERT_TRUE(WindowTest::CaptureScreenRect(rcClient, drawn));
    state.DrawFeedback(true);
    WindowTest::WaitForQuietDisplay();
    ASSERT_TRUE(WindowTest::CaptureScreenRect(rcClient, erased));
    EXPECT_NE(drawn.pixels, before.pixels);
    EXPECT_EQ(erased.pixels, before.pixels);
}

// The frame is offered each drawing of the outline, in the DC it would go into: a frame that draws it
// itself leaves the screen to its own drawing.
TEST_F(DockDraggingTest, TheFrameIsOfferedTheOutlineAndMayDrawItItself)
{
    const CRect rcClient = ClientOnScreen();
    State state;
    state.m_pDraggedBar = m_pBar;
    state.SetEmpty(false);
    state.ComputeForPoint(CPoint(rcClient.CenterPoint().x, rcClient.top + 8), false);
    ASSERT_EQ(state.m_nKind, State::kNewRowTop);
    for (const bool bFrameDraws : {true, false}) {
        SCOPED_TRACE(bFrameDraws);
        m_pFrame->m_trackedAreas.clear();
        m_pFrame->m_bDrawTrackedAreas = bFrameDraws;
        WindowTest::CCapture before, drawn;
        ASSERT_TRUE(WindowTest::CaptureScreenRect(rcClient, before));
        state.DrawFeedback(false);
        WindowTest::WaitForQuietDisplay();
        ASSERT_TRUE(WindowTest::CaptureScreenRect(rcClient, drawn));
        state.DrawFeedback(true);
        WindowTest::WaitForQuietDisplay();
        EXPECT_EQ(drawn.pixels == before.pixels, bFrameDraws);
        ASSERT_EQ(m_pFrame->m_trackedAreas.size(), 2u);
        CRect rcWindow;
        m_pFrame->GetWindowRect(rcWindow);
        for (size_t i = 0; i < 2; ++i) {
            const VzTrackedArea::Record& record = m_pFrame->m_trackedAreas[i];
            EXPECT_EQ(record.m_pBar, m_pBar);
            EXPECT_EQ(record.m_nStyle, VzTrackedArea::kFrame);
            EXPECT_EQ(record.m_bErase, i == 1);
            EXPECT_NE(record.m_hDC, nullptr);
            // In the frame's window DC, whose origin is the window's corner.
            EXPECT_EQ(record.m_rcArea, CRect(state.m_rcTrack - rcWindow.TopLeft()));
        }
    }
    m_pFrame->m_bDrawTrackedAreas = false;
}

// The drag detection of other windows holds the mouse until a move leaves the drag rectangle (true),
// or the stop message, WM_CANCELMODE or WM_ACTIVATEAPP comes (false, the message left queued); it
// takes the mouse messages 0x200 to 0x20D only, the horizontal wheel stays queued.
TEST_F(DockDraggingTest, TheDragDetectLoopEndsAtAMoveOutOfTheDragRectangleOrAStopMessage)
{
    const CPoint ptScreen = BarRect().CenterPoint();
    WindowTest::SendMouse(ptScreen);
    WindowTest::PumpUntilIdle();
    CPoint ptClient = ptScreen;
    m_pBar->ScreenToClient(&ptClient);
    const int nOut = ::GetSystemMetrics(SM_CXDRAG) + 2;
    struct Posted
    {
        UINT nMsg;
        int dx;
    };
    const struct {
        const char* name;
        std::vector<Posted> posted;
        bool bAnswer;
        UINT nLeftQueued;
    } cases[] = {
        {"move out", {{WM_MOUSEMOVE, 0}, {WM_LBUTTONDOWN, 0}, {WM_MOUSEMOVE, nOut}}, true, 0},
        {"stop message", {{WM_MOUSEMOVE, 1}, {WM_LBUTTONUP, 0}}, false, WM_LBUTTONUP},
        {"cancel mode", {{WM_CANCELMODE, 0}}, false, WM_CANCELMODE},
        {"activate app", {{WM_ACTIVATEAPP, 0}}, false, WM_ACTIVATEAPP},
        {"horizontal wheel", {{0x20E, 0}, {WM_MOUSEMOVE, -nOut}}, true, 0x20E},
    };
    const HWND hBar = m_pBar->m_hWnd;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (const Posted& p : c.posted)
            ASSERT_TRUE(::PostMessage(hBar, p.nMsg, 0, MAKELPARAM(ptClient.x + p.dx, ptClient.y)));
        EXPECT_EQ(CVzControlBar::stat_DragDetectLoop(m_pBar, ptScreen.x, ptScreen.y, WM_LBUTTONUP), c.bAnswer);
        EXPECT_NE(::GetCapture(), hBar);
        MSG msg = {};
        const bool bQueued = ::PeekMessage(&msg, hBar, 0, 0, PM_NOREMOVE) != FALSE;
        EXPECT_EQ(bQueued ? msg.message : 0u, c.nLeftQueued);
        while (::PeekMessage(&msg, hBar, 0, 0, PM_REMOVE)) {
        }
    }
}

TEST_F(DockDraggingTest, AClickOnTheCaptionStartsNoDrag)
{
    const CRect rcBefore = BarRect();
    const CPoint pt = CaptionPoint();
    WindowTest::SendMouse(pt);
    WindowTest::QueueMouse(pt, MOUSEEVENTF_LEFTDOWN);
    WindowTest::QueueMouse(pt, MOUSEEVENTF_LEFTUP);
    WindowTest::PumpUntilIdle();
    WindowTest::WaitForQuietDisplay();
    EXPECT_EQ(m_pBar->m_nTrackingModes & (CVzControlBar::kTrackDragging | CVzControlBar::kTrackDragPending),
              0);
    EXPECT_EQ(BarRect(), rcBefore);
    EXPECT_EQ(::GetCapture(), nullptr);
}

// A fixed-size bar dragged from the left dock bar up into the corner over the top dock bar lands in the
// top dock bar: the left dock bar's zone ends where the top one's begins.
TEST_F(DockDraggingTest, AFixedBarDraggedIntoTheTopCornerJoinsTheTopDockBar)
{
    CDockPanel* pTop = AddBar(_T("Top"), 310, CSize(200, 40), CSize(40, 200));
    CDockPanel* pFixed = AddBar(_T("Fixed"), 311, CSize(200, 40), CSize(40, 200));
    for (CDockPanel* pBar : {pTop, pFixed})
        pBar->m_bFixedSizeBar = true;
    ASSERT_TRUE(pTop->DockControlBarInCircle(kTop, 0, nullptr, false));
    ASSERT_TRUE(pFixed->DockControlBarInCircle(kLeft, 0, nullptr, false));
    ShowAndLayOut();
    CVzDockBar* pTopDockBar = DockBar(0, kTop);
    ASSERT_EQ(pFixed->m_pDockBar, DockBar(0, kLeft));
    CRect rcTop;
    pTopDockBar->GetWindowRect(rcTop);
    ASSERT_GT(rcTop.Height(), 24);
    State state;
    state.m_pDraggedBar = pFixed;
    state.SetEmpty(false);
    // Over the top dock bar, within reach of the left one's zone were it not stopped at the top zone.
    state.ComputeForPoint(CPoint(rcTop.left + 20, rcTop.bottom - 24), false);
    EXPECT_EQ(pFixed->m_pDockBar, pTopDockBar);
}

// A fixed-size bar's zone of an outer dock bar reaches out to the frame window's edge: a point high in
// the frame's caption, far above the client area, is near the top dock bar.
TEST_F(DockDraggingTest, AFixedBarDraggedOverTheFramesCaptionJoinsTheTopDockBar)
{
    // A menu bar puts the client area well below the window's top.
    HMENU hMenu = ::CreateMenu();
    ASSERT_TRUE(::AppendMenu(hMenu, MF_STRING, 1, _T("&File")));
    ASSERT_TRUE(::SetMenu(m_pFrame->m_hWnd, hMenu));
    CDockPanel* pTop = AddBar(_T("Top"), 310, CSize(200, 40), CSize(40, 200));
    CDockPanel* pFixed = AddBar(_T("Fixed"), 311, CSize(200, 40), CSize(40, 200));
    for (CDockPanel* pBar : {pTop, pFixed})
        pBar->m_bFixedSizeBar = true;
    ASSERT_TRUE(pTop->DockControlBarInCircle(kTop, 0, nullptr, false));
    ASSERT_TRUE(pFixed->DockControlBarInCircle(kLeft, 0, nullptr, false));
    ShowAndLayOut();
    CRect rcFrame, rcTop;
    m_pFrame->GetWindowRect(rcFrame);
    DockBar(0, kTop)->GetWindowRect(rcTop);
    const CPoint pt(rcTop.CenterPoint().x, rcFrame.top + 4);
    ASSERT_GT(rcTop.top - pt.y, 12 + 18) << "the point lies beyond a zone of the dock bar inflated by 12";
    State state;
    state.m_pDraggedBar = pFixed;
    state.SetEmpty(false);
    state.ComputeForPoint(pt, false);
    WindowTest::PumpUntilIdle();
    EXPECT_EQ(pFixed->m_pDockBar, DockBar(0, kTop));
    EXPECT_FALSE(pFixed->IsFloating());
}

// A fixed-size bar dragged along its row, past the row's last bar (a fast move leaves it behind), keeps
// sliding in that row rather than dropping into a new row below.
TEST_F(DockDraggingTest, AFixedBarDraggedPastItsRowsEndStaysInItsRow)
{
    CDockPanel* pFirst = AddBar(_T("First"), 310, CSize(120, 30), CSize(30, 120));
    CDockPanel* pFixed = AddBar(_T("Fixed"), 311, CSize(120, 30), CSize(30, 120));
    for (CDockPanel* pBar : {pFirst, pFixed}) {
        pBar->m_bFixedSizeBar = true;
        ASSERT_TRUE(pBar->DockControlBarInCircle(kTop, 0, nullptr, false));
    }
    ShowAndLayOut();
    CRect rcFirst, rcBefore;
    pFirst->GetWindowRect(rcFirst);
    pFixed->GetWindowRect(rcBefore);
    ASSERT_EQ(rcBefore.top, rcFirst.top) << "one row";
    pFixed->m_ptGrabHorz = CPoint(20, 10);
    State state;
    state.m_pDraggedBar = pFixed;
    state.SetEmpty(false);
    state.ComputeForPoint(CPoint(rcBefore.right + 40, rcBefore.top + 10), false);
    WindowTest::PumpUntilIdle();
    CRect rcAfter;
    pFixed->GetWindowRect(rcAfter);
    EXPECT_EQ(pFixed->m_pDockBar, DockBar(0, kTop));
    EXPECT_EQ(rcAfter.top, rcBefore.top);
    EXPECT_GE(rcAfter.left, rcBefore.left);
}

// A bar that, at each step of its own drag, asks another bar what lies under a point.
class CProbingPanel : public CDockPanel
{
public:
    void TrackDragPosition(CPoint ptScreen, bool bCtrl) override
    {
        if (m_pProbed)
            m_nHitDuringDrag = m_pProbed->SendMessage(WM_NCHITTEST, 0, MAKELPARAM(m_ptProbe.x, m_ptProbe.y));
        CDockPanel::TrackDragPosition(ptScreen, bCtrl);
    }

    CWnd* m_pProbed = nullptr;
    CPoint m_ptProbe;
    LRESULT m_nHitDuringDrag = -1;
};

// While a bar is dragged, no docked bar offers its separators: their hit test answers nowhere.
TEST_F(DockDraggingTest, ADockedBarsSeparatorIsNowhereWhileABarIsDragged)
{
    auto* pProbe = new CProbingPanel;
    ASSERT_TRUE(pProbe->CreateBar(_T("Probe"), m_pFrame, 302, WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_GRIPPER));
    pProbe->m_sizeDockedV = CSize(120, 200);
    ASSERT_TRUE(pProbe->DockControlBarInCircle(kRight, 1, nullptr, true));
    ShowAndLayOut();
    pProbe->m_pProbed = m_pBar;
    pProbe->m_ptProbe = ScreenCentre(m_pBar, m_pBar->GetRowResizeRect());
    ASSERT_EQ(m_pBar->SendMessage(WM_NCHITTEST, 0, MAKELPARAM(pProbe->m_ptProbe.x, pProbe->m_ptProbe.y)), HTRIGHT);

    CRect rcProbe;
    pProbe->GetWindowRect(rcProbe);
    const CRect rcGrip = pProbe->GetGripRect();
    const CPoint ptCaption = rcProbe.TopLeft() + CPoint(rcGrip.left + 12, rcGrip.CenterPoint().y);
    Drag(ptCaption, ClientOnScreen().CenterPoint());
    EXPECT_EQ(pProbe->m_nHitDuringDrag, HTNOWHERE);
    EXPECT_EQ(CVzControlBar::stat_GetDraggingBar(), nullptr);
    EXPECT_EQ(m_pBar->SendMessage(WM_NCHITTEST, 0, MAKELPARAM(pProbe->m_ptProbe.x, pProbe->m_ptProbe.y)), HTRIGHT);
}

// A bar that reads the frame's status prompt at each step of its own drag.
class CPromptReadingPanel : public CDockPanel
{
public:
    void TrackDragPosition(CPoint ptScreen, bool bCtrl) override
    {
        if (m_pStatus)
            m_promptsDuringDrag.push_back(m_pStatus->GetPaneText(0));
        CDockPanel::TrackDragPosition(ptScreen, bCtrl);
    }

    CStatusBar* m_pStatus = nullptr;
    std::vector<CString> m_promptsDuringDrag;
};

// While a bar is dragged the frame's status bar says how to keep it from docking; the idle prompt comes
// back when it is dropped.
TEST_F(DockDraggingTest, TheStatusBarAsksForCtrlWhileABarIsDragged)
{
    auto* pStatus = new CStatusBar;
    pStatus->m_bAutoDelete = TRUE;
    ASSERT_TRUE(pStatus->Create(m_pFrame, WS_CHILD | WS_VISIBLE | CBRS_BOTTOM, CVzControlBar::kStatusBarId));
    const UINT indicators[] = {0};
    ASSERT_TRUE(pStatus->SetIndicators(indicators, 1));
    auto* pBar = new CPromptReadingPanel;
    ASSERT_TRUE(pBar->CreateBar(_T("Prompted"), m_pFrame, 302, WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_GRIPPER));
    pBar->m_sizeDockedV = CSize(120, 200);
    ASSERT_TRUE(pBar->DockControlBarInCircle(kRight, 1, nullptr, true));
    ShowAndLayOut();
    pBar->m_pStatus = pStatus;

    CRect rcBar;
    pBar->GetWindowRect(rcBar);
    const CRect rcGrip = pBar->GetGripRect();
    Drag(rcBar.TopLeft() + CPoint(rcGrip.left + 12, rcGrip.CenterPoint().y), ClientOnScreen().CenterPoint());
    ASSERT_FALSE(pBar->m_promptsDuringDrag.empty());
    for (const CString& strPrompt : pBar->m_promptsDuringDrag)
        EXPECT_EQ(strPrompt, CString(_T("Press the Ctrl key to prevent docking")));
    EXPECT_EQ(pStatus->GetPaneText(0), CString(_T("Ready")));
    pBar->m_pStatus = nullptr;
}

} // namespace
