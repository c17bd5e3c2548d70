// Resizing docked bars with the mouse, as a user does it through real input: the outer separator of a
// row changes the thickness of the row and of the row beyond it, the separator after a bar moves the
// border to its neighbour, a key press cancels, a quit ends a resizing unapplied, the capture is the
// bar's sink's; which bars fill a row; and a picture of a frame with bars docked on all four sides in
// two rows.
#include "tests/toolkit/bars/bars/DockingFrameTest.h"

#include "tests/TestPaths.h"
#include "tests/support/PngWriter.h"
#include "toolkit/bars/docking/VzBarNcAreaButton.h"
#include "toolkit/paint/VzPaintManagerAutoPtr.h"

#include <utility>
#include <vector>

namespace {

using CPanel = CDockPanel;

class DockResizingTest : public DockingFrameTest
{
protected:
    // A and B (80 thick) in the first row at the top, C (70 thick) in the second, shown and laid out.
    void DockTopRows(CPanel*& pA, CPanel*& pB, CPanel*& pC)
    {
        pA = AddBar(_T("A"), 101, CSize(300, 80), CSize(150, 200));
        pB = AddBar(_T("B"), 102, CSize(300, 80), CSize(150, 200));
        pC = AddBar(_T("C"), 103, CSize(600, 70), CSize(150, 200));
        DockTwoRows(kTop, pA, pB, pC);
        ShowAndLayOut();
    }
    // A, B and C (120, 200 and 201 long) in one row at the top, shown and laid out.
    void DockOneTopRow(CPanel*& pA, CPanel*& pB, CPanel*& pC)
    {
        pA = AddBar(_T("A"), 101, CSize(120, 80), CSize(150, 200));
        pB = AddBar(_T("B"), 102, CSize(200, 80), CSize(150, 200));
        pC = AddBar(_T("C"), 103, CSize(201, 80), CSize(150, 200));
        for (CPanel* pBar : {pA, pB, pC})
            ASSERT_TRUE(pBar->DockControlBarInCircle(kTop, 1, nullptr, false));
        ShowAndLayOut();
    }
};

TEST_F(DockResizingTest, RowSeparatorMovesTheBorderBetweenTwoRows)
{
    CPanel *pA = nullptr, *pB = nullptr, *pC = nullptr;
    DockTopRows(pA, pB, pC);
    ASSERT_FALSE(pA->GetRowResizeRect().IsRectEmpty());
    const CPoint ptSeparator = ScreenCentre(pA, pA->GetRowResizeRect());
    EXPECT_EQ(::SendMessage(pA->m_hWnd, WM_NCHITTEST, 0, MAKELPARAM(ptSeparator.x, ptSeparator.y)), HTBOTTOM);
    // The separator's centre line follows the mouse: 30 pixels down from where it was pressed.
    const CRect rcSeparator = pA->GetRowResizeRect();
    const int nThickness = rcSeparator.CenterPoint().y + rcSeparator.Height() / 2 + 30;
    Drag(ptSeparator, ptSeparator + CPoint(0, 30));
    EXPECT_FALSE(pA->IsRowResizing());
    EXPECT_EQ(pA->m_sizeDockedH.cy, nThickness);
    EXPECT_EQ(pB->m_sizeDockedH.cy, nThickness);
    EXPECT_EQ(pC->m_sizeDockedH.cy, 70 + 80 - nThickness);
    // The layout follows: the second row starts where the first now ends.
    WindowTest::PumpUntilIdle();
    EXPECT_EQ(RectInParent(pC->m_hWnd).top, nThickness);
    WindowTest::WaitForQuietDisplay();
    WindowTest::CCapture capture;
    ASSERT_TRUE(WindowTest::CaptureWindow(m_hWndFrame, capture));
    const std::filesystem::path path = zem8test::BinaryPath("tests/toolkit/bars/pictures/docking-rows-resized.png");
    std::filesystem::create_directories(path.parent_path());
    EXPECT_TRUE(WindowTest::WritePng(capture, path.wstring()));
}

TEST_F(DockResizingTest, RowResizingStopsAtTheLeastThickness)
{
    CPanel *pA = nullptr, *pB = nullptr, *pC = nullptr;
    DockTopRows(pA, pB, pC);
    const CPoint ptSeparator = ScreenCentre(pA, pA->GetRowResizeRect());
    Drag(ptSeparator, ptSeparator - CPoint(0, 200));
    EXPECT_EQ(pA->m_sizeDockedH.cy, pA->GetMinExtentVert());
    EXPECT_EQ(pC->m_sizeDockedH.cy, 70 + 80 - pA->GetMinExtentVert());
}

TEST_F(DockResizingTest, AKeyCancelsRowResizing)
{
    CPanel *pA = nullptr, *pB = nullptr, *pC = nullptr;
    DockTopRows(pA, pB, pC);
    const CPoint ptSeparator = ScreenCentre(pA, pA->GetRowResizeRect());
    WindowTest::SendMouse(ptSeparator);
    WindowTest::QueueMouse(ptSeparator, MOUSEEVENTF_LEFTDOWN);
    WindowTest::QueueMouse(ptSeparator + CPoint(0, 30));
    WindowTest::SendKeys({{VK_ESCAPE, true}, {VK_ESCAPE, false}});
    WindowTest::SendMouse(ptSeparator + CPoint(0, 30), MOUSEEVENTF_LEFTUP);
    EXPECT_FALSE(pA->IsRowResizing());
    EXPECT_EQ(pA->m_sizeDockedH.cy, 80);
    EXPECT_EQ(pC->m_sizeDockedH.cy, 70);
}

// A bar that asks for live resizing (the outline style without dock markers): the row follows the mouse
// at once, so what was dragged stays even when a key ends the resizing.
class CLivePanel : public CDockPanel
{
public:
    bool IsUsingDockMarkers() const override { return true; }
};

TEST_F(DockResizingTest, LiveRowResizingFollowsTheMouseAtOnce)
{
    auto* pA = new CLivePanel;
    ASSERT_TRUE(pA->CreateBar(_T("A"), m_pFrame, 101, WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_GRIPPER));
    pA->m_sizeDockedH = CSize(300, 80);
    CPanel* pC = AddBar(_T("C"), 103, CSize(600, 70), CSize(150, 200));
    ASSERT_TRUE(pA->DockControlBarInCircle(kTop, 1, nullptr, false));
    DockBar(1, kTop)->DockControlBarInNewRow(pA, pC, false);
    ShowAndLayOut();
    ASSERT_TRUE(pA->IsClassicDockingA());
    const CPoint ptSeparator = ScreenCentre(pA, pA->GetRowResizeRect());
    const CRect rcSeparator = pA->GetRowResizeRect();
    const int nThickness = rcSeparator.CenterPoint().y + rcSeparator.Height() / 2 + 30;
    WindowTest::SendMouse(ptSeparator);
    WindowTest::QueueMouse(ptSeparator, MOUSEEVENTF_LEFTDOWN);
    WindowTest::QueueMouse(ptSeparator + CPoint(0, 30));
    WindowTest::SendKeys({{VK_ESCAPE, true}, {VK_ESCAPE, false}});
    WindowTest::SendMouse(ptSeparator + CPoint(0, 30), MOUSEEVENTF_LEFTUP);
    EXPECT_FALSE(pA->IsRowResizing());
    EXPECT_EQ(pA->m_sizeDockedH.cy, nThickness);
    // The row beyond is not asked to give way while the row follows the mouse.
    EXPECT_EQ(pC->m_sizeDockedH.cy, 70);
}

// A panel that notes the captures it takes through its capture sink and can end the application's
// loop while a resizing follows the mouse.
class CCaptureNotingPanel : public CDockPanel
{
public:
    HWND SetMouseCapture(HWND hWnd) override
    {
        m_arrCaptured.push_back(hWnd);
        return CDockPanel::SetMouseCapture(hWnd);
    }
    void OnRowResizingUpdate() override
    {
        QuitOnce();
        CDockPanel::OnRowResizingUpdate();
    }
    void OnInRowResizingUpdate() override
    {
        QuitOnce();
        CDockPanel::OnInRowResizingUpdate();
    }
    void QuitOnce()
    {
        if (std::exchange(m_bQuitOnMove, false))
            ::PostQuitMessage(0);
    }
    std::vector<HWND> m_arrCaptured;
    bool m_bQuitOnMove = false;
};

// Handles the queued gesture until the quit it causes comes back to this loop (a few seconds at most),
// and takes the quit off the queue; false when it never came.
bool PumpUntilQuit()
{
    const DWORD dwStart = ::GetTickCount();
    for (;;) {
        WindowTest::PumpUntilIdle();
        MSG msg = {};
        if (::PeekMessage(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE))
            return true;
        if (::GetTickCount() - dwStart > 5000)
            return false;
        ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
    }
}

// Both resizings take the mouse through the bar's capture sink; the application's quit met inside
// their loop ends the resizing unapplied (the loop would otherwise meet the quit again for ever) and is
// handed on.
TEST_F(DockResizingTest, ResizingCapturesThroughTheSinkAndEndsUnappliedAtAQuit)
{
    auto* pA = new CCaptureNotingPanel;
    ASSERT_TRUE(pA->CreateBar(_T("A"), m_pFrame, 101, WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_GRIPPER));
    pA->m_sizeDockedH = CSize(300, 80);
    CPanel* pB = AddBar(_T("B"), 102, CSize(300, 80), CSize(150, 200));
    CPanel* pC = AddBar(_T("C"), 103, CSize(600, 70), CSize(150, 200));
    ASSERT_TRUE(pA->DockControlBarInCircle(kTop, 1, nullptr, false));
    ASSERT_TRUE(pB->DockControlBarInCircle(kTop, 1, nullptr, false));
    DockBar(1, kTop)->DockControlBarInNewRow(pA, pC, false);
    ShowAndLayOut();
    const CSize sizes[] = {pA->m_sizeDockedH, pB->m_sizeDockedH, pC->m_sizeDockedH};
    const auto sizesNow = [&] {
        return std::vector<CSize>{pA->m_sizeDockedH, pB->m_sizeDockedH, pC->m_sizeDockedH};
    };
    const std::vector<CSize> original(std::begin(sizes), std::end(sizes));
    for (const bool bInRow : {false, true}) {
        SCOPED_TRACE(bInRow ? "in-row resizing" : "row resizing");
        const CPoint ptSeparator = ScreenCentre(pA, bInRow ? pA->GetRowSideRect() : pA->GetRowResizeRect());
        const CPoint ptTo = ptSeparator + (bInRow ? CPoint(20, 0) : CPoint(0, 30));
        pA->m_arrCaptured.clear();
        Drag(ptSeparator, ptTo);
        EXPECT_EQ(pA->m_arrCaptured, std::vector<HWND>{pA->m_hWnd});
        EXPECT_NE(sizesNow(), original) << "the gesture resized nothing";
        pA->m_sizeDockedH = sizes[0];
        pB->m_sizeDockedH = sizes[1];
        pC->m_sizeDockedH = sizes[2];
        m_pFrame->RecalcLayout();
        WindowTest::PumpUntilIdle();

        // Pressed elsewhere on the separator, so that the press makes no double click with the last.
        const CPoint ptAlong = bInRow ? CPoint(0, 10) : CPoint(10, 0);
        pA->m_bQuitOnMove = true;
        WindowTest::SendMouse(ptSeparator + ptAlong);
        WindowTest::QueueMouse(ptSeparator + ptAlong, MOUSEEVENTF_LEFTDOWN);
        WindowTest::QueueMouse(ptTo + ptAlong);
        ASSERT_TRUE(PumpUntilQuit()) << "the quit is handed on";
        WindowTest::SendMouse(ptTo + ptAlong, MOUSEEVENTF_LEFTUP);
        EXPECT_FALSE(pA->IsRowResizing() || pA->IsInRowResizing());
        EXPECT_NE(::GetCapture(), pA->m_hWnd);
        EXPECT_EQ(sizesNow(), original);
    }
}

// A bar of the framework's own kind in a row: its length counts for a full row among all the row's
// bars, but not among the shown bars, where only toolkit bars count.
class CPlainBar : public CControlBar
{
public:
    void OnUpdateCmdUI(CFrameWnd*, BOOL) override {}
};

TEST_F(DockResizingTest, OnlyToolkitBarsFillARowOfShownBars)
{
    CPanel* pA = AddBar(_T("A"), 101, CSize(120, 80), CSize(150, 200));
    ASSERT_TRUE(pA->DockControlBarInCircle(kTop, 1, nullptr, false));
    ShowAndLayOut();
    CVzDockBar* pDockBar = DockBar(1, kTop);
    CRect rcDockBar;
    pDockBar->GetWindowRect(rcDockBar);
    // A with the framework bar in a row: together they span the dock bar, A alone does not.
    CPlainBar plain;
    ASSERT_TRUE(plain.CreateEx(0, nullptr, _T("Plain"), WS_CHILD | WS_VISIBLE, CRect(0, 0, 1, 1), pDockBar, 150));
    const INT_PTR nA = pDockBar->FindBar(pA);
    ASSERT_GT(nA, 0);
    pDockBar->m_arrBars.InsertAt(nA + 1, &plain);
    pA->SetWindowPos(nullptr, 0, 0, 100, 40, SWP_NOZORDER | SWP_NOACTIVATE);
    plain.SetWindowPos(nullptr, 100, 0, rcDockBar.Width() - 100, 40, SWP_NOZORDER | SWP_NOACTIVATE);

    CArray<CVzControlBar*, CVzControlBar*> arrToolkit;
    bool bToolkitFull = false;
    pA->CollectRowToolkitBars(arrToolkit, false, nullptr, nullptr, nullptr, &bToolkitFull);
    CArray<CControlBar*, CControlBar*> arrShown;
    bool bShownFull = true;
    pA->CollectRowBars(arrShown, nullptr, nullptr, nullptr, &bShownFull);
    pDockBar->m_arrBars.RemoveAt(nA + 1);
    plain.DestroyWindow();
    EXPECT_TRUE(bToolkitFull);
    EXPECT_EQ(arrShown.GetSize(), 2);
    EXPECT_FALSE(bShownFull);
}

TEST_F(DockResizingTest, AHiddenBarTakesItsLengthBackWhenShown)
{
    CPanel *pA = nullptr, *pB = nullptr, *pC = nullptr;
    ASSERT_NO_FATAL_FAILURE(DockOneTopRow(pA, pB, pC));
    const LONG nA = pA->m_sizeDockedH.cx, nC = pC->m_sizeDockedH.cx;
    pA->ShowWindow(SW_HIDE);
    EXPECT_EQ(pA->m_nSavedRowLength, nA);
    // B can give only 50 pixels before its least length.
    pB->m_sizeDockedH.cx = pB->GetMinExtentHorz() + 50;
    pA->ShowWindow(SW_SHOW);
    EXPECT_EQ(pA->m_nSavedRowLength, 0);
    EXPECT_EQ(pA->m_sizeDockedH.cx, nA);
    // One pixel from each in turn: 50 from each while B can give, the rest from C.
    EXPECT_EQ(pB->m_sizeDockedH.cx, pB->GetMinExtentHorz());
    EXPECT_EQ(pC->m_sizeDockedH.cx, nC - (nA - 50));
}

// A theme that gives the bars' separator and gripper sizes and the room its caption buttons leave
// through the catalogue's operations, and records the separators it is asked to paint.
class CCatalogueBarTheme : public CVzPaintManager
{
public:
    static constexpr int kSeparatorWidth = 7, kSeparatorHeight = 5, kGripper = 21, kButtonsRightMargin = 10;

    int GetControlBarSeparatorWidth(CObject*, LPARAM) override { return kSeparatorWidth; }
    int GetControlBarSeparatorHeight(CObject*, LPARAM) override { return kSeparatorHeight; }
    int GetControlBarGripperWidth(CObject*, LPARAM) override { return kGripper; }
    int GetControlBarGripperHeight(CObject*, LPARAM) override { return kGripper; }
    RECT GetBarNcButtonsMargins(RECT& rcMargins, CObject*, LPARAM) override
    {
        rcMargins = {0, 0, kButtonsRightMargin, 0};
        return rcMargins;
    }
    void PaintControlBarNcArea(CDC&, const RECT& rect, bool bHorz, CObject* pBar, LPARAM) override
    {
        m_painted.push_back({pBar, CRect(rect), bHorz});
    }

    struct Painted
    {
        CObject* pBar;
        CRect rc;
        bool bHorz;
    };
    std::vector<Painted> m_painted;
};

// The bars take their non-client metrics from the theme's catalogue operations, leave the theme's
// margin beside their caption buttons, and have the theme paint each of their separators, the one
// toward the client area along the row and the one beside the next bar across it.
TEST_F(DockResizingTest, TheThemeSizesAndPaintsTheBarsSeparatorsAndCaption)
{
    auto* pTheme = new CCatalogueBarTheme;
    ASSERT_TRUE(g_PaintManagerHolder.SetGlobalTheme(pTheme));
    CPanel *pA = nullptr, *pB = nullptr, *pC = nullptr;
    DockTopRows(pA, pB, pC);
    EXPECT_EQ(pA->GetSeparatorWidth(), CCatalogueBarTheme::kSeparatorWidth);
    EXPECT_EQ(pA->GetSeparatorHeight(), CCatalogueBarTheme::kSeparatorHeight);
    EXPECT_EQ(pA->GetGripRect().Height(), CCatalogueBarTheme::kGripper);
    const CRect rcResize = pA->GetRowResizeRect(), rcSide = pA->GetRowSideRect();
    ASSERT_FALSE(rcResize.IsRectEmpty());
    ASSERT_FALSE(rcSide.IsRectEmpty());
    EXPECT_EQ(rcResize.Height(), CCatalogueBarTheme::kSeparatorHeight);
    EXPECT_EQ(rcSide.Width(), CCatalogueBarTheme::kSeparatorWidth);
    const CVzBarNcAreaButton* pClose = VisibleCloseButton(*pA);
    ASSERT_NE(pClose, nullptr);
    EXPECT_EQ(pClose->GetRect().right, pA->GetGripRect().right - CCatalogueBarTheme::kButtonsRightMargin - 3);

    pTheme->m_painted.clear();
    pA->RedrawWindow(nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW);
    std::vector<std::pair<CRect, bool>> painted;
    for (const auto& p : pTheme->m_painted)
        if (p.pBar == pA)
            painted.emplace_back(p.rc, p.bHorz);
    const std::vector<std::pair<CRect, bool>> expected = {{rcResize, true}, {rcSide, false}};
    EXPECT_EQ(painted, expected);
    ASSERT_TRUE(g_PaintManagerHolder.SetGlobalTheme(nullptr));
}

// A bar contracted to its least length in its row opens up when it gets the focus: the others give all
// they have above their least lengths.
TEST_F(DockResizingTest, AContractedBarTakesTheRowsRoomWhenFocused)
{
    CPanel *pA = nullptr, *pB = nullptr, *pC = nullptr;
    ASSERT_NO_FATAL_FAILURE(DockOneTopRow(pA, pB, pC));
    pA->m_sizeDockedH.cx = pA->GetMinExtentHorz();
    m_pFrame->RecalcLayout();
    ASSERT_TRUE(pA->IsMinimizedOnRow());
    const LONG nTotal = pA->m_sizeDockedH.cx + pB->m_sizeDockedH.cx + pC->m_sizeDockedH.cx;
    CRect rcBefore;
    pA->GetWindowRect(rcBefore);

    pA->SetFocus();
    EXPECT_FALSE(pA->IsMinimizedOnRow());
    EXPECT_EQ(pB->m_sizeDockedH.cx, pB->GetMinExtentHorz());
    EXPECT_EQ(pC->m_sizeDockedH.cx, pC->GetMinExtentHorz());
    EXPECT_EQ(pA->m_sizeDockedH.cx + pB->m_sizeDockedH.cx + pC->m_sizeDockedH.cx, nTotal);
    CRect rcAfter;
    pA->GetWindowRect(rcAfter);
    EXPECT_GT(rcAfter.Width(), rcBefore.Width()) << "the frame did not lay the row out again";

    // Focused again while open, it leaves the row alone.
    const LONG nOpen = pA->m_sizeDockedH.cx;
    m_pFrame->SetFocus();
    pA->SetFocus();
    EXPECT_EQ(pA->m_sizeDockedH.cx, nOpen);
}

TEST_F(DockResizingTest, SeparatorAfterABarMovesTheBorderToItsNeighbour)
{
    CPanel *pA = nullptr, *pB = nullptr, *pC = nullptr;
    DockTopRows(pA, pB, pC);
    const int nLengthA = pA->m_sizeDockedH.cx, nLengthB = pB->m_sizeDockedH.cx;
    ASSERT_FALSE(pA->GetRowSideRect().IsRectEmpty());
    // The last bar of its row has no separator after it that moves anything.
    EXPECT_TRUE(pB->IsLastBarInRow(true));
    EXPECT_TRUE(pA->IsFirstBarInRow(true));
    const CPoint ptSeparator = ScreenCentre(pA, pA->GetRowSideRect());
    EXPECT_EQ(::SendMessage(pA->m_hWnd, WM_NCHITTEST, 0, MAKELPARAM(ptSeparator.x, ptSeparator.y)), HTRIGHT);
    // The separator's centre line follows the mouse 20 pixels to the right.
    const CRect rcSeparator = pA->GetRowSideRect();
    const int nGrowth = rcSeparator.CenterPoint().x + rcSeparator.Width() / 2 + 20 - nLengthA;
    Drag(ptSeparator, ptSeparator + CPoint(20, 0));
    EXPECT_FALSE(pA->IsInRowResizing());
    EXPECT_EQ(pA->m_sizeDockedH.cx, nLengthA + nGrowth);
    EXPECT_EQ(pB->m_sizeDockedH.cx, nLengthB - nGrowth);
    // A neighbour stops at its least length; the bar grows only by what the neighbour could give.
    const int nRoom = pB->m_sizeDockedH.cx - pB->GetMinExtentHorz();
    pA->m_nNcButtonStates &= ~CVzControlBar::kNcRecalcSide;
    pA->m_nTrackingModes |= CVzControlBar::kTrackInRowResize;
    pA->m_nResizeOffset = -(nRoom + 100);
    pA->OnInRowResizingStop(false);
    EXPECT_EQ(pB->m_sizeDockedH.cx, pB->GetMinExtentHorz());
    EXPECT_EQ(pA->m_sizeDockedH.cx, nLengthA + nGrowth + nRoom);
}

TEST_F(DockResizingTest, FrameWithBarsOnAllFourSidesInTwoRows)
{
    const struct
    {
        UINT nSide;
        LPCTSTR pszFirst, pszSecond, pszThird;
    } sides[] = {
        {kTop, _T("Top 1"), _T("Top 2"), _T("Top 3")},
        {kBottom, _T("Bottom 1"), _T("Bottom 2"), _T("Bottom 3")},
        {kLeft, _T("Left 1"), _T("Left 2"), _T("Left 3")},
        {kRight, _T("Right 1"), _T("Right 2"), _T("Right 3")},
    };
    UINT nID = 200;
    std::vector<CPanel*> bars;
    for (const auto& side : sides) {
        CPanel* pFirst = AddBar(side.pszFirst, nID++, CSize(200, 60), CSize(90, 150));
        CPanel* pSecond = AddBar(side.pszSecond, nID++, CSize(200, 60), CSize(90, 150));
        CPanel* pThird = AddBar(side.pszThird, nID++, CSize(400, 50), CSize(80, 300));
        DockTwoRows(side.nSide, pFirst, pSecond, pThird);
        bars.insert(bars.end(), {pFirst, pSecond, pThird});
    }
    ShowAndLayOut();
    // Every bar shows and none overlaps another.
    for (size_t i = 0; i < bars.size(); ++i) {
        CRect rcBar;
        bars[i]->GetWindowRect(rcBar);
        EXPECT_FALSE(rcBar.IsRectEmpty()) << i;
        for (size_t j = i + 1; j < bars.size(); ++j) {
            CRect rcOther, rcCommon;
            bars[j]->GetWindowRect(rcOther);
            EXPECT_FALSE(rcCommon.IntersectRect(rcBar, rcOther)) << i << " " << j;
        }
    }
    WindowTest::CCapture capture;
    ASSERT_TRUE(WindowTest::CaptureWindow(m_hWndFrame, capture));
    const std::filesystem::path path = zem8test::BinaryPath("tests/toolkit/bars/pictures/docking-four-sides.png");
    std::filesystem::create_directories(path.parent_path());
    EXPECT_TRUE(WindowTest::WritePng(capture, path.wstring()));
}

} // namespace
