/*
 * Builds a docking-enabled frame, puts panels on its sides and drives them with mouse input. A
 * panel is created first, then docked, and only then laid out and shown, because the gesture
 * helpers work out their screen points from the windows' current rectangles. Those helpers pump
 * messages before returning, so a test can check the outcome straight away.
 */
#include "tests/toolkit/bars/bars/DockingFrameTest.h"

#include "toolkit/bars/docking/VzBarNcAreaButton.h"
#include "toolkit/bars/docking/VzMiniDockFrameWnd.h"

void DockingFrameTest::SetUp()
{
    BarsFrameTest::SetUp();
    m_pFrame->SetWindowPos(nullptr, 0, 0, 640, 480, SWP_NOZORDER | SWP_NOACTIVATE);
    ASSERT_TRUE(CVzControlBar::stat_FrameEnableDocking(m_pFrame, CBRS_ALIGN_ANY, true));
}

// The new panel is a child of the frame but not yet docked; the caller docks it. A failed creation
// is only recorded, and the pointer is still returned.
CDockPanel* DockingFrameTest::AddBar(LPCTSTR lpszText, UINT nID, CSize sizeH, CSize sizeV)
{
    auto* pBar = new CDockPanel;
    EXPECT_TRUE(pBar->CreateBar(lpszText, m_pFrame, nID, WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_GRIPPER));
    pBar->m_sizeDockedH = sizeH;
    pBar->m_sizeDockedV = sizeV;
    return pBar;
}

CVzDockBar* DockingFrameTest::DockBar(int nCircle, UINT nID) const
{
    return CVzDockBar::stat_FindDockBar(m_pFrame, nCircle, nID, false);
}

void DockingFrameTest::DockTwoRows(UINT nSide, CDockPanel* pFirst, CDockPanel* pSecond, CDockPanel* pThird)
{
    // A failed assertion leaves only this helper, so the calling test runs on.
    ASSERT_TRUE(pFirst->DockControlBarInCircle(nSide, 1, nullptr, false));
    ASSERT_TRUE(pSecond->DockControlBarInCircle(nSide, 1, nullptr, false));
    DockBar(1, nSide)->DockControlBarInNewRow(pFirst, pThird, false);
}

void DockingFrameTest::ShowAndLayOut()
{
    m_pFrame->RecalcLayout();
    m_pFrame->ShowWindow(SW_SHOW);
    ASSERT_TRUE(WindowTest::Activate(m_pFrame->m_hWnd)) << "the frame did not become the foreground window";
    m_pFrame->RecalcLayout();
    WindowTest::PumpUntilIdle();
}

CVzBarNcAreaButton* DockingFrameTest::VisibleCloseButton(CVzControlBar& bar)
{
    for (INT_PTR i = 0; i < bar.m_arrNcButtons.GetSize(); ++i)
        if (bar.m_arrNcButtons[i]->IsKindOf(RUNTIME_CLASS(CVzBarNcAreaButtonClose)) &&
            bar.m_arrNcButtons[i]->OnQueryVisibility())
            return bar.m_arrNcButtons[i];
    return nullptr;
}

void DockingFrameTest::ClickCloseButton(CVzControlBar& bar, CPoint ptWindowOrigin)
{
    const CVzBarNcAreaButton* pClose = VisibleCloseButton(bar);
    ASSERT_NE(pClose, nullptr);
    // The button's rectangle is relative to the window that shows it, hence the added origin.
    const CPoint pt = ptWindowOrigin + pClose->GetRect().CenterPoint();
    WindowTest::SendMouse(pt);
    WindowTest::QueueMouse(pt, MOUSEEVENTF_LEFTDOWN);
    WindowTest::QueueMouse(pt, MOUSEEVENTF_LEFTUP);
    WindowTest::PumpUntilIdle();
}

CPoint DockingFrameTest::ScreenCentre(CVzControlBar* pBar, const CRect& rcInWindow)
{
    CRect rcWindow;
    pBar->GetWindowRect(rcWindow);
    return rcWindow.TopLeft() + rcInWindow.CenterPoint();
}

CPoint DockingFrameTest::FloatingCaptionPoint(CVzControlBar* pBar)
{
    auto* pFrame = DYNAMIC_DOWNCAST(CVzMiniDockFrameWnd, pBar->GetParentFrame());
    EXPECT_NE(pFrame, nullptr);
    // The expectation above does not stop the function, so this check prevents a null dereference.
    if (!pFrame)
        return CPoint();
    CRect rc;
    pFrame->GetWindowRect(rc);
    int cxBorder = 0, cyBorder = 0, cyCaption = 0;
    pFrame->GetNcMetrics(cxBorder, cyBorder, cyCaption);
    // With borders of 4, a caption of 20 and the frame at (100, 100), this gives (122, 114).
    return CPoint(rc.left + 3 * cxBorder + 10, rc.top + cyBorder + cyCaption / 2);
}

void DockingFrameTest::Drag(CPoint ptFrom, CPoint ptTo)
{
    WindowTest::SendMouse(ptFrom);
    WindowTest::QueueMouse(ptFrom, MOUSEEVENTF_LEFTDOWN);
    // From (10, 20) to (110, 60) the midway stop is (60, 40).
    WindowTest::QueueMouse(CPoint((ptFrom.x + ptTo.x) / 2, (ptFrom.y + ptTo.y) / 2));
    WindowTest::QueueMouse(ptTo);
    WindowTest::QueueMouse(ptTo, MOUSEEVENTF_LEFTUP);
    WindowTest::PumpUntilIdle();
    WindowTest::WaitForQuietDisplay();
}
