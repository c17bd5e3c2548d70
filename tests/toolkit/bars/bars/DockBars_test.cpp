// Dock bars and rows: scripted docking sequences with the row arrays compared to tables, circles made,
// inserted and removed, refusals that move nothing, a dock bar whose window cannot be made, the row
// layout's sizes with the option that joins wrapped rows, row and in-row resizing through real mouse
// input, and a picture of a frame with bars docked on all four sides in two rows.
#include "tests/toolkit/bars/bars/BarsTestSupport.h"

#include "tests/support/DockBarRows.h"

#include "tests/TestPaths.h"
#include "tests/support/PngWriter.h"
#include "tests/support/ScopedValue.h"

#include "toolkit/bars/docking/VzDockOuterBar.h"
#include "toolkit/bars/docking/VzMiniDockFrameWnd.h"
#include "toolkit/paint/VzPaintManagerAutoPtr.h"

#include <functional>
#include <string>

namespace {

constexpr UINT kTop = CVzControlBar::kDockBarTop, kBottom = CVzControlBar::kDockBarBottom,
               kLeft = CVzControlBar::kDockBarLeft, kRight = CVzControlBar::kDockBarRight;

// A resizable bar that names itself by its window text in the row dumps.
class CPanel : public CVzControlBar
{
};

// A fixed-size bar, as a tool bar is: its extent is its own.
class CFixedStrip : public CVzControlBar
{
public:
    CFixedStrip() { m_bFixedSizeBar = true; }
    CSize CalcDynamicLayout(int, DWORD dwMode) override
    {
        return (dwMode & LM_HORZ) ? CSize(120, 24) : CSize(24, 120);
    }
};

// A fixed-size bar that cannot be squeezed: a row too short for it wraps at once.
class CStiffStrip : public CFixedStrip
{
public:
    CSize GetMinSize() const override { return CSize(110, 20); }
};

std::string Dump(const CDockBar* pDockBar)
{
    return WindowTest::DumpDockBarRows(pDockBar);
}

class DockBarsTest : public BarsFrameTest
{
protected:
    void SetUp() override
    {
        BarsFrameTest::SetUp();
        ASSERT_TRUE(CVzControlBar::stat_FrameEnableDocking(m_pFrame, CBRS_ALIGN_ANY, true));
    }

    template <class TBar = CPanel>
    TBar* AddBar(LPCTSTR lpszText, UINT nID)
    {
        auto* pBar = new TBar;
        EXPECT_TRUE(pBar->CreateBar(lpszText, m_pFrame, nID, WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_GRIPPER));
        return pBar;
    }
    CVzDockBar* DockBar(int nCircle, UINT nID) const
    {
        return CVzDockBar::stat_FindDockBar(m_pFrame, nCircle, nID, false);
    }
    int CircleCount() const
    {
        int nCount = 0;
        while (DockBar(nCount, kTop))
            ++nCount;
        return nCount;
    }
};

TEST_F(DockBarsTest, EnablingDockingPutsOuterDockBarsInPlace)
{
    const UINT ids[] = {kTop, kBottom, kLeft, kRight};
    for (UINT nID : ids) {
        CControlBar* pDockBar = m_pFrame->GetControlBar(nID);
        ASSERT_NE(pDockBar, nullptr) << nID;
        EXPECT_TRUE(pDockBar->IsKindOf(RUNTIME_CLASS(CVzDockOuterBar))) << nID;
        EXPECT_EQ(static_cast<CVzDockBar*>(pDockBar)->GetCircleNo(), 0) << nID;
        EXPECT_EQ(Dump(static_cast<CDockBar*>(pDockBar)), "|") << nID;
        TCHAR szClass[64] = {};
        ::GetClassName(pDockBar->m_hWnd, szClass, 64);
        EXPECT_STREQ(szClass, _T("VaraZER-DockBar"));
    }
    // A second set-up leaves the toolkit's dock bars alone.
    CControlBar* pTop = m_pFrame->GetControlBar(kTop);
    ASSERT_TRUE(CVzControlBar::stat_FrameEnableDocking(m_pFrame, CBRS_ALIGN_ANY, true));
    EXPECT_EQ(m_pFrame->GetControlBar(kTop), pTop);
}

TEST_F(DockBarsTest, DockingSequencesKeepTheRowArrays)
{
    CPanel* pA = AddBar(_T("A"), 0xE901 + 100);
    CPanel* pB = AddBar(_T("B"), 0xE901 + 101);
    CPanel* pC = AddBar(_T("C"), 0xE901 + 102);
    CPanel* pD = AddBar(_T("D"), 0xE901 + 103);
    struct Step
    {
        const char* pszName;
        std::function<bool()> action;
        std::string strTop1, strLeft1;
        int nCircles;
    };
    const Step steps[] = {
        {"A into circle 1 at the top", [&] { return pA->DockControlBarInCircle(kTop, 1, nullptr, true); }, "| A |",
         "|", 2},
        {"B joins the last row", [&] { return pB->DockControlBarInCircle(kTop, 1, nullptr, true); }, "| A B |",
         "|", 2},
        {"C in a new row after A's",
         [&] {
             DockBar(1, kTop)->DockControlBarInNewRow(pA, pC, false);
             return true;
         },
         "| A B | C |", "|", 2},
        {"D in a new row before A's",
         [&] {
             DockBar(1, kTop)->DockControlBarInNewRow(pA, pD, true);
             return true;
         },
         "| D | A B | C |", "|", 2},
        {"B moves to the left", [&] { return pB->DockControlBarInCircle(kLeft, 1, nullptr, true); },
         "| D | A | C |", "| B |", 2},
        {"D joins the left dock bar's last row",
         [&] {
             DockBar(1, kLeft)->DockControlBarAtEdge(pD, false);
             return true;
         },
         "| A | C |", "| B D |", 2},
        {"C floats: a resizable bar leaves no placeholder",
         [&] {
             pC->FloatControlBar(300, 300, CBRS_ALIGN_TOP);
             return pC->IsFloating();
         },
         "| A |", "| B D |", 2},
    };
    for (const Step& step : steps) {
        EXPECT_TRUE(step.action()) << step.pszName;
        EXPECT_EQ(Dump(DockBar(1, kTop)), step.strTop1) << step.pszName;
        EXPECT_EQ(Dump(DockBar(1, kLeft)), step.strLeft1) << step.pszName;
        EXPECT_EQ(CircleCount(), step.nCircles) << step.pszName;
    }
    EXPECT_TRUE(pA->IsDockedAtTop());
    EXPECT_TRUE(pB->IsDockedAtLeft());
    EXPECT_EQ(pA->GetParent(), DockBar(1, kTop));
    EXPECT_EQ(pB->m_dwStyle & CBRS_ALIGN_ANY, DWORD(CBRS_ALIGN_LEFT));
    // The floating bar's frame is the toolkit's, with the framework's floating dock bar.
    EXPECT_TRUE(pC->GetParentFrame()->IsKindOf(RUNTIME_CLASS(CVzMiniDockFrameWnd)));
    EXPECT_EQ(pC->GetDockBarCtrlId(), CVzControlBar::kDockBarFloat);
}

TEST_F(DockBarsTest, FloatingAFixedSizeBarKeepsItsPlaceAndDockingAgainRemovesIt)
{
    auto* pTool = AddBar<CFixedStrip>(_T("T"), 0x1234);
    auto* pOther = AddBar<CFixedStrip>(_T("U"), 0x1235);
    CVzDockBar* pTop = DockBar(0, kTop);
    pTool->EnableDocking(CBRS_ALIGN_ANY);
    pOther->EnableDocking(CBRS_ALIGN_ANY);
    pTop->DockControlBar(pTool, nullptr, false, false);
    pTop->DockControlBar(pOther, nullptr, false, false);
    m_pFrame->RecalcLayout();
    EXPECT_EQ(Dump(pTop), "| T | U |");
    // The framework's float leaves the control id in its place; docking back takes the place again.
    m_pFrame->FloatControlBar(pTool, CPoint(200, 200));
    EXPECT_EQ(Dump(pTop), "| #4660 | U |");
    EXPECT_TRUE(pTool->IsFloating());
    pTool->m_pDockContext->ToggleDocking();
    EXPECT_EQ(Dump(pTop), "| T | U |");
    EXPECT_TRUE(pTool->IsDockedAtTop());
    // Floated again, then docked with a rectangle into U's row: every placeholder of it goes.
    m_pFrame->FloatControlBar(pTool, CPoint(200, 200));
    CRect rcOther;
    pOther->GetWindowRect(rcOther);
    CRect rcDrop(rcOther.right + 4, rcOther.top, rcOther.right + 124, rcOther.bottom);
    pTop->DockControlBar(pTool, &rcDrop, true, false);
    EXPECT_EQ(Dump(pTop), "| U T |");
}

// A docked fixed-size bar's caption keeps a pixel off the frame's border: at the top dock its top edge
// moves down, at the left dock its left edge right, and so on, inside the theme's inset.
TEST_F(DockBarsTest, AFixedSizeBarsCaptionKeepsAPixelOffTheFramesBorder)
{
    auto* pTool = AddBar<CFixedStrip>(_T("T"), 0x1234);
    pTool->EnableDocking(CBRS_ALIGN_ANY);
    const int nCaption = ::GetSystemMetrics(SM_CYSMCAPTION) + 1;
    const struct
    {
        const char* name;
        UINT nSide;
        // The caption's edges in the window, from its left, top, right and bottom.
        CRect rcInset;
    } cases[] = {
        {"top", kTop, CRect(3, 2, 3, 0)},
        {"bottom", kBottom, CRect(3, 1, 3, 0)},
        {"left", kLeft, CRect(3, 2, 2, 0)},
        {"right", kRight, CRect(2, 2, 3, 0)},
    };
    for (const auto& c : cases) {
        DockBar(0, c.nSide)->DockControlBar(pTool, nullptr, false, false);
        m_pFrame->RecalcLayout();
        ASSERT_EQ(pTool->GetDockBarCtrlId(), c.nSide) << c.name;
        CRect rcWindow;
        pTool->GetWindowRect(rcWindow);
        const CRect rcGrip = pTool->GetGripRect();
        EXPECT_EQ(rcGrip.left, c.rcInset.left) << c.name;
        EXPECT_EQ(rcGrip.top, c.rcInset.top) << c.name;
        EXPECT_EQ(rcGrip.right, rcWindow.Width() - c.rcInset.right) << c.name;
        // At the bottom dock the caption's lower edge moves up.
        EXPECT_EQ(rcGrip.Height(), nCaption - (c.nSide == kBottom ? 1 : 0) - (c.nSide == kTop ? 1 : 0)) << c.name;
    }
}

TEST_F(DockBarsTest, CirclesAreInsertedAndRemovedDensely)
{
    CPanel* pA = AddBar(_T("A"), 201);
    CPanel* pB = AddBar(_T("B"), 202);
    CPanel* pC = AddBar(_T("C"), 203);
    ASSERT_TRUE(pA->DockControlBarInCircle(kLeft, 1, nullptr, true));
    // A new circle 1 goes in front of the one that holds A; inner docking then adds an innermost one.
    ASSERT_TRUE(pB->DockControlBarInnerOuter(kLeft, true, nullptr, true));
    EXPECT_EQ(CircleCount(), 4);
    EXPECT_EQ(Dump(DockBar(1, kLeft)), "|");
    EXPECT_EQ(Dump(DockBar(2, kLeft)), "| A |");
    EXPECT_EQ(Dump(DockBar(3, kLeft)), "| B |");
    // Outer docking finds circle 1 empty and uses it.
    ASSERT_TRUE(pC->DockControlBarInnerOuter(kRight, false, nullptr, true));
    EXPECT_EQ(CircleCount(), 4);
    EXPECT_EQ(Dump(DockBar(1, kRight)), "| C |");
    // Every chain is linked both ways and numbered without gaps.
    for (UINT nID : {kTop, kBottom, kLeft, kRight}) {
        CVzDockBar* pDockBar = DockBar(0, nID);
        for (int nCircle = 0; pDockBar; ++nCircle, pDockBar = pDockBar->GetInnerDockBar()) {
            EXPECT_EQ(pDockBar->GetCircleNo(), nCircle) << nID;
            if (pDockBar->GetInnerDockBar()) {
                EXPECT_EQ(pDockBar->GetInnerDockBar()->GetOuterDockBar(), pDockBar);
            }
        }
    }
    // A leaves circle 2: it is empty and goes, and B's circle becomes circle 2.
    pA->FloatControlBar(300, 300, CBRS_ALIGN_TOP);
    EXPECT_EQ(CircleCount(), 3);
    EXPECT_EQ(Dump(DockBar(2, kLeft)), "| B |");
    EXPECT_EQ(Dump(DockBar(1, kRight)), "| C |");
}

TEST_F(DockBarsTest, BadRequestsAreRefusedAndMoveNothing)
{
    CPanel* pA = AddBar(_T("A"), 301);
    ASSERT_TRUE(pA->DockControlBarInCircle(kTop, 1, nullptr, true));
    CPanel never;
    CPanel* pTopOnly = AddBar(_T("T"), 302);
    pTopOnly->EnableDocking(CBRS_ALIGN_TOP);
    struct Case
    {
        const char* pszName;
        std::function<bool()> action;
    };
    const Case cases[] = {
        {"a bar that was never created", [&] { return never.DockControlBarInCircle(kTop, 1, m_pFrame, true); }},
        {"not a side", [&] { return pA->DockControlBarInCircle(0xE820, 1, nullptr, true); }},
        {"the framework: a bar that was never created", [&] { return m_pFrame->DockControlBar(&never) != FALSE; }},
        {"the framework: a side the bar refuses",
         [&] { return m_pFrame->DockControlBar(pTopOnly, kLeft) != FALSE; }},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(c.action()) << c.pszName;
        EXPECT_EQ(Dump(DockBar(1, kTop)), "| A |") << c.pszName;
        EXPECT_EQ(Dump(DockBar(1, kLeft)), "|") << c.pszName;
        EXPECT_EQ(CircleCount(), 2) << c.pszName;
    }
}

// Docking by code goes where it is told: circles missing on the way in are made, and a side the bar's
// own dock style leaves out is taken too. Without the recalculate flag the frame lays out at idle time.
TEST_F(DockBarsTest, DockingByCodeTakesTheCircleAndSideAskedForAndLaysOutAtOnceOrAtIdle)
{
    CPanel* pA = AddBar(_T("A"), 301);
    CPanel* pTopOnly = AddBar(_T("T"), 302);
    pTopOnly->EnableDocking(CBRS_ALIGN_TOP);
    const struct
    {
        const char* pszName;
        CPanel* pBar;
        UINT nSide;
        int nCircle;
        bool bInnerOuter;
    } cases[] = {
        {"a circle past the next one", pA, kTop, 3, false},
        {"a side the bar's dock style leaves out", pTopOnly, kLeft, 1, false},
        {"outside every circle, a side the dock style leaves out", pTopOnly, kRight, 1, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszName);
        for (const bool bRecalc : {false, true}) {
            m_pFrame->m_nIdleFlags = 0;
            EXPECT_TRUE(c.bInnerOuter ? c.pBar->DockControlBarInnerOuter(c.nSide, false, nullptr, bRecalc)
                                      : c.pBar->DockControlBarInCircle(c.nSide, c.nCircle, nullptr, bRecalc));
            CVzDockBar* pDockBar = DockBar(c.nCircle, c.nSide);
            ASSERT_NE(pDockBar, nullptr);
            EXPECT_EQ(c.pBar->m_pDockBar, pDockBar);
            EXPECT_EQ((m_pFrame->m_nIdleFlags & CFrameWnd::idleLayout) != 0, !bRecalc) << bRecalc;
        }
        c.pBar->FloatControlBar(400, 300, CBRS_ALIGN_TOP);
        CVzDockBar::stat_OptimizeCircles(m_pFrame);
    }
}

TEST_F(BarsFrameTest, DockingToASideDockingWasNotEnabledForIsRefused)
{
    // The bar comes from a frame of its own: creating a resizable bar enables docking on every side of
    // its frame.
    ASSERT_TRUE(CVzControlBar::stat_FrameEnableDocking(m_pFrame, CBRS_ALIGN_TOP, true));
    auto* pHome = new CFrameWnd;
    ASSERT_TRUE(pHome->Create(nullptr, _T("Home"), WS_OVERLAPPEDWINDOW, CRect(0, 0, 300, 200)));
    auto* pBar = new CPanel;
    EXPECT_TRUE(pBar->CreateBar(_T("A"), pHome, 401));
    EXPECT_FALSE(pBar->DockControlBarInCircle(kLeft, 1, m_pFrame, true));
    EXPECT_FALSE(pBar->DockControlBarInnerOuter(kRight, false, m_pFrame, true));
    EXPECT_EQ(pBar->m_pDockBar, nullptr);
    EXPECT_EQ(m_pFrame->GetControlBar(kLeft), nullptr);
    EXPECT_TRUE(pBar->DockControlBarInCircle(kTop, 1, nullptr, true));
    pHome->DestroyWindow();
}

// Refuses the creation of every dock bar window while it lives.
class CDockBarCreationRefusal
{
public:
    CDockBarCreationRefusal() { s_hHook = ::SetWindowsHookEx(WH_CBT, Hook, nullptr, ::GetCurrentThreadId()); }
    ~CDockBarCreationRefusal() { ::UnhookWindowsHookEx(s_hHook); }

private:
    static LRESULT CALLBACK Hook(int nCode, WPARAM wParam, LPARAM lParam)
    {
        if (nCode == HCBT_CREATEWND) {
            const CBT_CREATEWND* pCreate = reinterpret_cast<CBT_CREATEWND*>(lParam);
            LPCTSTR lpszClass = pCreate->lpcs->lpszClass;
            if (!IS_INTRESOURCE(lpszClass) && lstrcmp(lpszClass, CVzDockBar::kWindowClassName) == 0)
                return 1;
        }
        return ::CallNextHookEx(s_hHook, nCode, wParam, lParam);
    }
    static HHOOK s_hHook;
};
HHOOK CDockBarCreationRefusal::s_hHook = nullptr;

TEST_F(DockBarsTest, ADockBarThatCannotBeCreatedLeavesNoHalfCircle)
{
    CPanel* pA = AddBar(_T("A"), 501);
    const INT_PTR nBars = m_pFrame->m_listControlBars.GetCount();
    {
        CDockBarCreationRefusal refusal;
        EXPECT_EQ(CVzDockBar::stat_CreateInnerCircle(m_pFrame), -1);
        EXPECT_FALSE(pA->DockControlBarInCircle(kTop, 1, nullptr, true));
    }
    EXPECT_EQ(CircleCount(), 1);
    EXPECT_EQ(DockBar(0, kTop)->GetInnerDockBar(), nullptr);
    EXPECT_EQ(m_pFrame->m_listControlBars.GetCount(), nBars);
    EXPECT_EQ(pA->m_pDockBar, nullptr);
    // Once windows can be made again, docking works.
    EXPECT_TRUE(pA->DockControlBarInCircle(kTop, 1, nullptr, true));
    EXPECT_EQ(Dump(DockBar(1, kTop)), "| A |");
}

TEST_F(DockBarsTest, RowsStackAndTheDockBarTakesTheirSum)
{
    CPanel* pA = AddBar(_T("A"), 601);
    CPanel* pB = AddBar(_T("B"), 602);
    pA->m_sizeDockedH = CSize(150, 40);
    pB->m_sizeDockedH = CSize(150, 30);
    ASSERT_TRUE(pA->DockControlBarInCircle(kTop, 1, nullptr, true));
    DockBar(1, kTop)->DockControlBarInNewRow(pA, pB, false);
    m_pFrame->RecalcLayout();
    CRect rcDockBar;
    DockBar(1, kTop)->GetWindowRect(rcDockBar);
    EXPECT_EQ(rcDockBar.Height(), 70);
    // A single bar takes its row's whole length; the second row lies below the first.
    CRect rcClient;
    m_pFrame->GetClientRect(rcClient);
    EXPECT_EQ(RectInParent(pA->m_hWnd), CRect(0, 0, rcClient.Width(), 40));
    EXPECT_EQ(RectInParent(pB->m_hWnd), CRect(0, 40, rcClient.Width(), 70));
    // An empty dock bar answers the framework's size unchanged.
    CVzDockBar* pEmpty = DockBar(1, kBottom);
    EXPECT_EQ(pEmpty->CalcFixedLayout(TRUE, TRUE), CSize(32767, 0));
    EXPECT_EQ(pEmpty->CalcFixedLayout(FALSE, TRUE), CSize(0, 0));
}

// With the option to join wrapped rows, a row break goes again once a bar of the row before it would
// fit after that row's end: the next row joins it. Without the option the rows stay as they are.
TEST_F(DockBarsTest, TheJoiningOptionLetsAWrappedRowJoinTheRowBeforeWhenThereIsRoom)
{
    CPanel* pA = AddBar(_T("A"), 601);
    ASSERT_TRUE(pA->DockControlBarInCircle(kTop, 1, nullptr, true));
    m_pFrame->RecalcLayout();
    CVzDockBar* pDockBar = DockBar(1, kBottom);
    ASSERT_NE(pDockBar, nullptr);
    for (bool bJoin : {false, true}) {
        SCOPED_TRACE(bJoin ? "joining" : "not joining");
        CFixedStrip* pFirst = AddBar<CFixedStrip>(_T("S1"), 611);
        CFixedStrip* pSecond = AddBar<CFixedStrip>(_T("S2"), 612);
        for (CFixedStrip* pStrip : {pFirst, pSecond}) {
            pStrip->SetParent(pDockBar);
            pStrip->m_pDockBar = pDockBar;
            pStrip->MoveWindow(0, 0, 120, 24);
        }
        // Two rows: [S1] [S2].
        pDockBar->m_arrBars.RemoveAll();
        for (void* pEntry : {static_cast<void*>(nullptr), static_cast<void*>(pFirst), static_cast<void*>(nullptr),
                             static_cast<void*>(pSecond), static_cast<void*>(nullptr)})
            pDockBar->m_arrBars.Add(pEntry);
        WindowTest::CScopedValue<bool> option(CVzDockBar::g_bJoinWrappedRows, bJoin);
        pDockBar->CalcFixedLayout(FALSE, TRUE);
        EXPECT_EQ(pDockBar->FindBar(pSecond) - pDockBar->FindBar(pFirst), bJoin ? 1 : 2) << Dump(pDockBar);
        pDockBar->m_arrBars.RemoveAll();
        pDockBar->m_arrBars.Add(nullptr);
        pFirst->m_pDockBar = pSecond->m_pDockBar = nullptr;
        pFirst->DestroyWindow();
        pSecond->DestroyWindow();
    }
}

// Fixed-size bars without row records, in a row of the outer dock bar and of an inner one: a bar slid
// beyond both its neighbours in one step passes both, and they keep their order behind it; slid to the
// row's end that way, the row does not wrap.
TEST_F(DockBarsTest, AFixedBarSlidBeyondTwoNeighboursPassesBoth)
{
    struct Case
    {
        int nCircle;
        LPCTSTR names[3];
        const char* pszBefore;
        const char* pszAfter;
        const char* pszAtEnd;
    };
    const Case cases[] = {
        {0, {_T("A"), _T("B"), _T("C")}, "| A B C |", "| B C A |", "| C A B |"},
        {1, {_T("D"), _T("E"), _T("F")}, "| D E F |", "| E F D |", "| F D E |"},
    };
    UINT nID = 701;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nCircle);
        CFixedStrip* bars[3] = {};
        for (int i = 0; i < 3; ++i) {
            bars[i] = AddBar<CFixedStrip>(c.names[i], nID++);
            ASSERT_TRUE(bars[i]->DockControlBarInCircle(kTop, c.nCircle, nullptr, false));
        }
        m_pFrame->RecalcLayout();
        CVzDockBar* pDockBar = DockBar(c.nCircle, kTop);
        ASSERT_EQ(Dump(pDockBar), c.pszBefore);
        ASSERT_EQ(RectInParent(bars[0]->m_hWnd).left, 0);
        bool bWrapped = true;
        pDockBar->SlideBarInRow(bars[0], 250, bWrapped);
        EXPECT_FALSE(bWrapped);
        EXPECT_EQ(Dump(pDockBar), c.pszAfter);
        const CRect rcSlid = RectInParent(bars[0]->m_hWnd);
        const CRect rcFirst = RectInParent(bars[1]->m_hWnd), rcSecond = RectInParent(bars[2]->m_hWnd);
        EXPECT_EQ(rcSlid.left, 250);
        EXPECT_LE(rcFirst.right, rcSecond.left);
        EXPECT_LE(rcSecond.right, rcSlid.left);
        // The frame's own layout keeps them so.
        m_pFrame->RecalcLayout();
        EXPECT_EQ(RectInParent(bars[0]->m_hWnd), rcSlid);
        EXPECT_EQ(Dump(pDockBar), c.pszAfter);
        // Slid as far as the row goes, beyond both again: the row still takes one line.
        pDockBar->SlideBarInRow(bars[1], 400, bWrapped);
        EXPECT_FALSE(bWrapped);
        EXPECT_EQ(Dump(pDockBar), c.pszAtEnd);
        CRect rcRow;
        pDockBar->GetClientRect(rcRow);
        EXPECT_EQ(RectInParent(bars[1]->m_hWnd).right, rcRow.right);
    }
}

// Four bars that cannot be squeezed take two lines of the frame's top row: a slide in that row says it
// wrapped, for a bar without a row record too.
TEST_F(DockBarsTest, ASlideInAnOuterRowOfTwoLinesSaysItWrapped)
{
    CStiffStrip* bars[4] = {};
    const LPCTSTR names[] = {_T("A"), _T("B"), _T("C"), _T("D")};
    for (int i = 0; i < 4; ++i) {
        bars[i] = AddBar<CStiffStrip>(names[i], 711 + i);
        ASSERT_TRUE(bars[i]->DockControlBarInCircle(kTop, 0, nullptr, false));
    }
    m_pFrame->RecalcLayout();
    ASSERT_EQ(Dump(DockBar(0, kTop)), "| A B C D |");
    ASSERT_GT(RectInParent(bars[3]->m_hWnd).top, RectInParent(bars[0]->m_hWnd).top) << "two lines";
    bool bWrapped = false;
    DockBar(0, kTop)->SlideBarInRow(bars[3], -10, bWrapped);
    EXPECT_TRUE(bWrapped);
}

} // namespace
