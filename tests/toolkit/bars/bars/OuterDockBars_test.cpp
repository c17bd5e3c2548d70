// Tool bars in the frame's outer dock bars, two rows at the top and two at the left: the rows' own
// layout, places given by sliding that survive a re-layout and a frame that narrows and widens again,
// the row order taken by the front bar, and real drags along and across the rows, with pictures of
// the frame before and after.
#include "tests/toolkit/bars/bars/DockingFrameTest.h"

#include "tests/TestPaths.h"
#include "tests/support/DockBarRows.h"
#include "tests/support/PngWriter.h"
#include "tests/support/WindowTestHarness.h"
#include "tests/toolkit/bars/bars/BarsTestResources.h"
#include "toolkit/bars/commandbars/VzToolControlBar.h"
#include "toolkit/bars/docking/VzBarNcAreaButton.h"
#include "toolkit/bars/docking/VzDockOuterBar.h"
#include "toolkit/bars/docking/VzMiniDockFrameWnd.h"

#include <filesystem>
#include <string>
#include <vector>

namespace {

constexpr DWORD kBarStyle =
    WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_GRIPPER | CBRS_TOOLTIPS | CBRS_SIZE_DYNAMIC;

// A tool bar dragged by the toolkit's own drag: with dock markers, as tool bars are.
class CMarkerToolBar : public CVzToolControlBar
{
public:
    bool IsUsingDockMarkers() const override { return true; }
};

// A fixed-size bar that keeps no row record: its row keeps it where its window stands.
class CPlainStrip : public CVzControlBar
{
public:
    CPlainStrip() { m_bFixedSizeBar = true; }
    CSize CalcDynamicLayout(int, DWORD dwMode) override
    {
        return (dwMode & LM_HORZ) ? CSize(90, 26) : CSize(26, 90);
    }
};

class OuterDockBarsTest : public DockingFrameTest
{
protected:
    void SetUp() override
    {
        DockingFrameTest::SetUp();
        m_pStandard = AddToolBar(_T("Standard"), 0xE870, {});
        m_pMeter = AddToolBar(_T("Meter"), 0xE871,
                              {ID_BARS_CONNECT, ID_BARS_DISCONNECT, ID_BARS_READ, ID_BARS_WRITE});
        m_pHelp = AddToolBar(_T("Help"), 0xE872, {ID_BARS_LOG, ID_BARS_HELP, ID_BARS_ABOUT});
        m_pNavigate = AddToolBar(_T("Navigate"), 0xE873, {ID_BARS_NEW, ID_BARS_OPEN, ID_BARS_SAVE});
        m_pTools = AddToolBar(_T("Tools"), 0xE874, {ID_BARS_READ, ID_BARS_WRITE});
        m_pExtra = AddToolBar(_T("Extra"), 0xE875, {ID_BARS_LOG, ID_BARS_ABOUT});
        // Top: | Standard Meter | Help |; left: | Navigate | Tools Extra |.
        ASSERT_TRUE(m_pFrame->DockControlBar(m_pStandard, kTop));
        Outer(kTop)->DockControlBarAtEdge(m_pMeter, false);
        ASSERT_TRUE(m_pFrame->DockControlBar(m_pHelp, kTop));
        ASSERT_TRUE(m_pFrame->DockControlBar(m_pNavigate, kLeft));
        ASSERT_TRUE(m_pFrame->DockControlBar(m_pTools, kLeft));
        Outer(kLeft)->DockControlBarAtEdge(m_pExtra, false);
        ShowAndLayOut();
        ASSERT_EQ(Rows(kTop), "| Standard Meter | Help |");
        ASSERT_EQ(Rows(kLeft), "| Navigate | Tools Extra |");
    }

    CVzToolControlBar* AddToolBar(LPCTSTR lpszName, UINT nID, std::vector<UINT> ids)
    {
        auto* pBar = new CMarkerToolBar;
        pBar->m_bAutoDelete = TRUE;
        EXPECT_TRUE(pBar->CreateBar(lpszName, m_pFrame, nID, kBarStyle));
        EXPECT_TRUE(pBar->LoadToolBar(IDR_BARS_TEST_TOOLBAR, kTransparent));
        if (!ids.empty()) {
            EXPECT_TRUE(pBar->SetButtons(ids.data(), int(ids.size())));
        }
        pBar->EnableDocking(CBRS_ALIGN_ANY);
        return pBar;
    }
    CVzDockBar* Outer(UINT nID) const { return DockBar(0, nID); }
    std::string Rows(UINT nID) const { return WindowTest::DumpDockBarRows(Outer(nID)); }
    // The bar's rectangle in its dock bar's client area.
    static CRect Placed(CControlBar* pBar)
    {
        CRect rc;
        pBar->GetWindowRect(rc);
        pBar->GetParent()->ScreenToClient(rc);
        return rc;
    }
    // A point on the bar's gripper, on the screen; each press of a test lands elsewhere on it, so that
    // two presses never make a double click.
    CPoint GripPoint(CVzControlBar* pBar)
    {
        CRect rcWindow;
        pBar->GetWindowRect(rcWindow);
        const CRect rcGrip = pBar->GetGripRect();
        m_nPress = (m_nPress + 1) % 4;
        const bool bHorz = rcGrip.Height() > rcGrip.Width();
        return rcWindow.TopLeft() + rcGrip.CenterPoint() +
               (bHorz ? CPoint(0, m_nPress - 2) : CPoint(m_nPress - 2, 0));
    }
    void ResizeFrame(int cx, int cy)
    {
        m_pFrame->SetWindowPos(nullptr, 0, 0, cx, cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        m_pFrame->RecalcLayout();
        WindowTest::PumpUntilIdle();
    }
    void WritePicture(const char* pszName)
    {
        WindowTest::CCapture capture;
        ASSERT_TRUE(WindowTest::CaptureWindow(m_hWndFrame, capture));
        const std::filesystem::path path =
            zem8test::BinaryPath((std::string("tests/toolkit/bars/pictures/") + pszName).c_str());
        std::filesystem::create_directories(path.parent_path());
        EXPECT_TRUE(WindowTest::WritePng(capture, path.wstring()));
    }

    CVzToolControlBar* m_pStandard = nullptr;
    CVzToolControlBar* m_pMeter = nullptr;
    CVzToolControlBar* m_pHelp = nullptr;
    CVzToolControlBar* m_pNavigate = nullptr;
    CVzToolControlBar* m_pTools = nullptr;
    CVzToolControlBar* m_pExtra = nullptr;
    int m_nPress = 0;
};

TEST_F(OuterDockBarsTest, RowsAreLaidOutAsAWhole)
{
    const CRect rcStandard = Placed(m_pStandard), rcMeter = Placed(m_pMeter), rcHelp = Placed(m_pHelp);
    EXPECT_EQ(rcStandard.TopLeft(), CPoint(0, 0));
    EXPECT_EQ(rcMeter.left, rcStandard.right);
    // The tool bars of a row share the thickness; the second row lies below the first.
    EXPECT_EQ(rcMeter.top, 0);
    EXPECT_EQ(rcMeter.Height(), rcStandard.Height());
    EXPECT_EQ(rcHelp.TopLeft(), CPoint(0, rcStandard.bottom));
    CRect rcTop;
    Outer(kTop)->GetClientRect(rcTop);
    EXPECT_EQ(rcTop.Height(), rcStandard.Height() + rcHelp.Height());
    // At the left the rows run top to bottom and stand side by side.
    const CRect rcNavigate = Placed(m_pNavigate), rcTools = Placed(m_pTools), rcExtra = Placed(m_pExtra);
    EXPECT_EQ(rcNavigate.TopLeft(), CPoint(0, 0));
    EXPECT_EQ(rcTools.TopLeft(), CPoint(rcNavigate.right, 0));
    EXPECT_EQ(rcExtra.TopLeft(), CPoint(rcNavigate.right, rcTools.bottom));
    // Every bar was given its record: numbers in row order, a place, its length.
    const VzToolBarRectRecord& record = *m_pMeter->GetToolBarRectRecord();
    EXPECT_FALSE(record.rcRemembered.IsRectEmpty());
    EXPECT_EQ(record.nLengthHorz, rcMeter.Width());
    EXPECT_LT(m_pStandard->GetToolBarRectRecord()->nOrder, record.nOrder);
    WritePicture("outer-rows-before.png");
}

TEST_F(OuterDockBarsTest, ApplyingTheRecordBringsTheBarToItsRowsFront)
{
    m_pStandard->ResetToolBarRectRecord();
    m_pMeter->ResetToolBarRectRecord();
    const VzToolBarRectRecord& record = *m_pMeter->GetToolBarRectRecord();
    EXPECT_TRUE(record.bDefault);
    EXPECT_EQ(record.nOrder, 0);
    EXPECT_TRUE(record.rcRemembered.IsRectEmpty());
    const int nHelpOrder = m_pHelp->GetToolBarRectRecord()->nOrder;
    m_pMeter->ApplyToolBarRectRecord();
    EXPECT_EQ(record.nOrder, 1);
    EXPECT_EQ(m_pStandard->GetToolBarRectRecord()->nOrder, 2);
    EXPECT_EQ(m_pHelp->GetToolBarRectRecord()->nOrder, nHelpOrder) << "another row";
    // The frame's layout completes the records again and keeps the bars where they are.
    m_pFrame->RecalcLayout();
    EXPECT_FALSE(record.rcRemembered.IsRectEmpty());
    EXPECT_EQ(Placed(m_pMeter).left, Placed(m_pStandard).right);
}

TEST_F(OuterDockBarsTest, ASlidPlaceSurvivesRelayoutAndANarrowFrame)
{
    const CRect rcStandard = Placed(m_pStandard);
    const CRect rcMeter = Placed(m_pMeter);
    bool bWrapped = true;
    Outer(kTop)->SlideBarInRow(m_pMeter, 120, bWrapped);
    EXPECT_FALSE(bWrapped);
    const CRect rcSlid = Placed(m_pMeter);
    EXPECT_EQ(rcSlid, rcMeter + CPoint(120, 0));
    EXPECT_EQ(m_pMeter->GetToolBarRectRecord()->rcRemembered.left, rcSlid.left);
    EXPECT_EQ(m_pMeter->GetToolBarRectRecord()->nOrder, 1);
    EXPECT_EQ(m_pStandard->GetToolBarRectRecord()->nOrder, 2);
    for (int i = 0; i < 3; ++i)
        m_pFrame->RecalcLayout();
    EXPECT_EQ(Placed(m_pMeter), rcSlid);
    EXPECT_EQ(Placed(m_pStandard), rcStandard);

    // Narrower than the row: the gap goes first; then the bars are squeezed, and the bar that was slid
    // last, at the front of the order, takes its length back from the other.
    CRect rcFrame;
    m_pFrame->GetWindowRect(rcFrame);
    CRect rcClient;
    m_pFrame->GetClientRect(rcClient);
    const int nFrameExtra = rcFrame.Width() - rcClient.Width();
    ResizeFrame(rcStandard.Width() + rcMeter.Width() + 40 + nFrameExtra, rcFrame.Height());
    EXPECT_EQ(Placed(m_pStandard), rcStandard);
    EXPECT_EQ(Placed(m_pMeter),
              CRect(rcStandard.right + 40, 0, rcStandard.right + 40 + rcMeter.Width(), rcMeter.bottom));
    ResizeFrame(rcStandard.Width() + rcMeter.Width() - 30 + nFrameExtra, rcFrame.Height());
    EXPECT_EQ(Rows(kTop), "| Standard Meter | Help |");
    EXPECT_EQ(Placed(m_pStandard).Width(), rcStandard.Width() - 30);
    EXPECT_EQ(Placed(m_pMeter).left, rcStandard.right - 30);
    EXPECT_EQ(Placed(m_pMeter).Width(), rcMeter.Width());
    WritePicture("outer-rows-narrow.png");

    // Wide again: the lengths and the place come back.
    ResizeFrame(rcFrame.Width(), rcFrame.Height());
    EXPECT_EQ(Placed(m_pStandard), rcStandard);
    EXPECT_EQ(Placed(m_pMeter), rcSlid);
    m_pFrame->ShowWindow(SW_MAXIMIZE);
    WindowTest::PumpUntilIdle();
    m_pFrame->RecalcLayout();
    EXPECT_EQ(Placed(m_pMeter), rcSlid);
    WritePicture("outer-rows-after.png");
}

TEST_F(OuterDockBarsTest, DockedWithARectangleTheBarStaysThereWhateverItRemembered)
{
    const CRect rcMeter = Placed(m_pMeter);
    m_pFrame->FloatControlBar(m_pMeter, CPoint(200, 300));
    ASSERT_TRUE(m_pMeter->IsFloating());
    CRect rcBottom;
    Outer(kBottom)->GetWindowRect(rcBottom);
    const CRect rcDrop(CPoint(rcBottom.left + 150, rcBottom.top), rcMeter.Size());
    ASSERT_TRUE(m_pFrame->DockControlBar(m_pMeter, kBottom, rcDrop));
    m_pFrame->RecalcLayout();
    EXPECT_EQ(Rows(kBottom), "| Meter |");
    EXPECT_EQ(Placed(m_pMeter).TopLeft(), CPoint(150, 0));
    EXPECT_EQ(m_pMeter->GetToolBarRectRecord()->rcRemembered.left, 150);
}

// A double click on a floating tool bar's frame, on its caption or on a border, docks the bar again.
TEST_F(OuterDockBarsTest, ADoubleClickOnAFloatingToolBarsFrameDocksItAgain)
{
    for (const UINT nHit : {UINT(HTCAPTION), UINT(HTLEFT), UINT(HTBOTTOM)}) {
        m_pFrame->FloatControlBar(m_pMeter, CPoint(300, 300));
        WindowTest::PumpUntilIdle();
        ASSERT_TRUE(m_pMeter->IsFloating()) << nHit;
        auto* pMini = DYNAMIC_DOWNCAST(CVzMiniDockFrameWnd, m_pMeter->GetParentFrame());
        ASSERT_NE(pMini, nullptr) << nHit;
        CRect rc;
        pMini->GetWindowRect(rc);
        int bx = 0, by = 0, ch = 0;
        pMini->GetNcMetrics(bx, by, ch);
        const CPoint pt = nHit == HTCAPTION ? CPoint(rc.left + 3 * bx + 10, rc.top + by + ch / 2)
                          : nHit == HTLEFT  ? CPoint(rc.left, rc.CenterPoint().y)
                                            : CPoint(rc.CenterPoint().x, rc.bottom - 1);
        pMini->SendMessage(WM_NCLBUTTONDBLCLK, nHit, MAKELPARAM(pt.x, pt.y));
        WindowTest::PumpUntilIdle();
        EXPECT_FALSE(m_pMeter->IsFloating()) << nHit;
        EXPECT_TRUE(m_pMeter->IsDockedAtTop()) << nHit;
    }
    // On one of the bar's caption buttons the double click is two presses of the button: no docking.
    m_pFrame->FloatControlBar(m_pMeter, CPoint(300, 300));
    WindowTest::PumpUntilIdle();
    auto* pMini = DYNAMIC_DOWNCAST(CVzMiniDockFrameWnd, m_pMeter->GetParentFrame());
    ASSERT_NE(pMini, nullptr);
    CRect rc;
    pMini->GetWindowRect(rc);
    CPoint ptButton(-1, -1);
    for (INT_PTR i = 0; i < m_pMeter->m_arrNcButtons.GetSize() && ptButton.x < 0; ++i)
        if (!m_pMeter->m_arrNcButtons[i]->GetRect().IsRectEmpty())
            ptButton = rc.TopLeft() + m_pMeter->m_arrNcButtons[i]->GetRect().CenterPoint();
    ASSERT_NE(m_pMeter->HitTestNcButtons(ptButton), HTCLIENT) << "no caption button found";
    const LRESULT nHit = pMini->SendMessage(WM_NCHITTEST, 0, MAKELPARAM(ptButton.x, ptButton.y));
    pMini->SendMessage(WM_NCLBUTTONDBLCLK, WPARAM(nHit), MAKELPARAM(ptButton.x, ptButton.y));
    WindowTest::PumpUntilIdle();
    EXPECT_TRUE(m_pMeter->IsFloating());
}

TEST_F(OuterDockBarsTest, ABarShownWithDelayAppearsAtTheNextLayout)
{
    const CRect rcHelp = Placed(m_pHelp);
    m_pFrame->ShowControlBar(m_pHelp, FALSE, FALSE);
    EXPECT_FALSE(m_pHelp->IsWindowVisible());
    CRect rcTop;
    Outer(kTop)->GetClientRect(rcTop);
    EXPECT_EQ(rcTop.Height(), Placed(m_pStandard).Height()) << "its row is gone";
    // Shown again: the pending show is carried out by the row's layout.
    m_pFrame->ShowControlBar(m_pHelp, TRUE, FALSE);
    EXPECT_TRUE(m_pHelp->IsWindowVisible());
    EXPECT_EQ(Placed(m_pHelp), rcHelp);
}

TEST_F(OuterDockBarsTest, DraggingAlongARowPassesTheNeighbour)
{
    const CRect rcStandard = Placed(m_pStandard);
    // Right by 60: the bar follows the mouse.
    CPoint ptGrip = GripPoint(m_pMeter);
    Drag(ptGrip, ptGrip + CPoint(60, 0));
    EXPECT_EQ(Rows(kTop), "| Standard Meter | Help |");
    EXPECT_EQ(Placed(m_pMeter).left, rcStandard.right + 60);
    // Back over the middle of the Standard bar: the two change places in the row and in its order.
    ptGrip = GripPoint(m_pMeter);
    Drag(ptGrip, ptGrip - CPoint(Placed(m_pMeter).left, 0));
    EXPECT_EQ(Rows(kTop), "| Meter Standard | Help |");
    EXPECT_EQ(Placed(m_pMeter).left, 0);
    EXPECT_EQ(Placed(m_pStandard).left, Placed(m_pMeter).right);
    EXPECT_EQ(m_pMeter->GetToolBarRectRecord()->nOrder, 1);
    m_pFrame->RecalcLayout();
    EXPECT_EQ(Rows(kTop), "| Meter Standard | Help |");
    // Down the left side the same holds for columns.
    const CRect rcTools = Placed(m_pTools);
    ptGrip = GripPoint(m_pExtra);
    Drag(ptGrip, ptGrip + CPoint(0, 50));
    EXPECT_EQ(Placed(m_pExtra).top, rcTools.bottom + 50);
    EXPECT_EQ(Rows(kLeft), "| Navigate | Tools Extra |");
}

TEST_F(OuterDockBarsTest, DraggingAcrossRowsMovesTheBarIntoTheOtherRow)
{
    // The Help bar, alone in its row, goes up into the first row, dropped over the Meter bar's end:
    // it follows the Meter bar there.
    CPoint ptGrip = GripPoint(m_pHelp);
    Drag(ptGrip, ptGrip + CPoint(Placed(m_pMeter).right - 10, 0));
    EXPECT_EQ(Rows(kTop), "| Standard Meter | Help |");
    ptGrip = GripPoint(m_pHelp);
    Drag(ptGrip, ptGrip - CPoint(0, Placed(m_pHelp).Height()));
    EXPECT_EQ(Rows(kTop), "| Standard Meter Help |");
    EXPECT_EQ(Placed(m_pHelp).top, 0);
    EXPECT_EQ(Placed(m_pHelp).left, Placed(m_pMeter).right);
    const CRect rcHelp = Placed(m_pHelp);
    m_pFrame->RecalcLayout();
    EXPECT_EQ(Placed(m_pHelp), rcHelp);
    // The Extra bar, sharing its column, gets a column of its own before it.
    ptGrip = GripPoint(m_pExtra);
    Drag(ptGrip, ptGrip - CPoint(Placed(m_pExtra).left + 2, 0));
    EXPECT_EQ(Rows(kLeft), "| Navigate | Extra | Tools |");
    WritePicture("outer-rows-dragged.png");
}

// The drag step that moves a bar alone in its row into the row above repaints the dock bar itself:
// the move into the row leaves nothing to paint behind it, in the dock bar or in the bar.
TEST_F(OuterDockBarsTest, ABarInsertedIntoTheRowAboveIsMovedWithoutPaintingOfItsOwn)
{
    m_pFrame->RedrawWindow(nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    WindowTest::PumpUntilIdle();
    ASSERT_FALSE(::GetUpdateRect(Outer(kTop)->m_hWnd, nullptr, FALSE));
    CArray<CControlBar*, CControlBar*> row;
    row.Add(m_pStandard);
    row.Add(m_pMeter);
    // Dropped over the Meter bar's end: it follows the Meter bar, across in the first row.
    ASSERT_TRUE(Outer(kTop)->InsertDraggedBarIntoRow(m_pHelp, row, Placed(m_pMeter).right - 10));
    EXPECT_EQ(Rows(kTop), "| Standard Meter Help |");
    EXPECT_EQ(Placed(m_pHelp).TopLeft(), CPoint(Placed(m_pMeter).right, 0));
    EXPECT_FALSE(::GetUpdateRect(Outer(kTop)->m_hWnd, nullptr, FALSE));
    EXPECT_FALSE(::GetUpdateRect(m_pHelp->m_hWnd, nullptr, FALSE));
}

// A bar the row keeps short of the place it remembers (a narrower frame pushed it back) slides from
// where it stands, following the mouse, and remembers that place.
TEST_F(OuterDockBarsTest, ABarPushedBackFromItsPlaceSlidesFromWhereItStands)
{
    const CRect rcStandard = Placed(m_pStandard), rcMeter = Placed(m_pMeter);
    bool bWrapped = true;
    Outer(kTop)->SlideBarInRow(m_pMeter, 120, bWrapped);
    CRect rcFrame, rcClient;
    m_pFrame->GetWindowRect(rcFrame);
    m_pFrame->GetClientRect(rcClient);
    ResizeFrame(rcStandard.Width() + rcMeter.Width() + 40 + rcFrame.Width() - rcClient.Width(), rcFrame.Height());
    ASSERT_EQ(Placed(m_pMeter).left, rcStandard.right + 40);
    Outer(kTop)->SlideBarInRow(m_pMeter, -10, bWrapped);
    EXPECT_FALSE(bWrapped);
    EXPECT_EQ(Placed(m_pMeter).left, rcStandard.right + 30);
    EXPECT_EQ(m_pMeter->GetToolBarRectRecord()->rcRemembered.left, rcStandard.right + 30);
}

// A fixed-size bar without a row record dragged along its row: it follows the mouse, and back over its
// neighbour's middle the two change places.
TEST_F(OuterDockBarsTest, ABarWithoutARowRecordFollowsTheMouseAlongItsRow)
{
    auto* pStrip = new CPlainStrip;
    pStrip->m_bAutoDelete = TRUE;
    ASSERT_TRUE(pStrip->CreateBar(_T("Strip"), m_pFrame, 0xE876, kBarStyle));
    pStrip->EnableDocking(CBRS_ALIGN_ANY);
    Outer(kTop)->DockControlBarAtEdge(pStrip, false);
    m_pFrame->RecalcLayout();
    WindowTest::PumpUntilIdle();
    ASSERT_EQ(Rows(kTop), "| Standard Meter | Help Strip |");
    const CRect rcHelp = Placed(m_pHelp);
    ASSERT_EQ(Placed(pStrip).left, rcHelp.right);
    CPoint ptGrip = GripPoint(pStrip);
    Drag(ptGrip, ptGrip + CPoint(40, 0));
    EXPECT_EQ(Rows(kTop), "| Standard Meter | Help Strip |");
    EXPECT_EQ(Placed(pStrip).left, rcHelp.right + 40);
    EXPECT_EQ(Placed(m_pHelp), rcHelp);
    ptGrip = GripPoint(pStrip);
    Drag(ptGrip, ptGrip - CPoint(Placed(pStrip).left, 0));
    EXPECT_EQ(Rows(kTop), "| Standard Meter | Strip Help |");
    EXPECT_EQ(Placed(pStrip).left, 0);
    EXPECT_EQ(Placed(m_pHelp).left, Placed(pStrip).right);
    WritePicture("outer-row-plain-strip-slid.png");
}

} // namespace
