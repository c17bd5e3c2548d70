// Nested and tabbed docking containers and auto-hide: scripted sequences (split a place, dock into a
// container, tab two bars, auto-hide, slide out, restore) with the dock bars' trees compared to text,
// the space shared out in a container, the faults the strips must survive (a tab group whose bar is
// destroyed, an auto-hidden bar destroyed while slid out, a tiny frame), and pictures in two themes.
// The frame's auto-hide set-up (one slider, four strips after the dock bars) is the fixture's.
#include "tests/toolkit/bars/docking/DockContainersFixture.h"

#include "tests/support/HeldTimers.h"
#include "tests/support/ScopedValue.h"

#include <algorithm>
#include <functional>
#include <vector>

#include "toolkit/paint/themes/VzPaintManagerOffice2003.h"
#include "toolkit/paint/themes/VzPaintManagerStudio2005.h"
#include "toolkit/paint/themes/office2007/VzPaintManagerOffice2007_R2.h"
#include "toolkit/bars/docking/VzBarNcAreaButton.h"
#include "toolkit/bars/docking/VzMiniDockFrameWnd.h"
#include "toolkit/bars/docking/VzDraggingStates.h"
#include "toolkit/menus/model/VzPopupMenuWnd.h"
#include "toolkit/menus/tips/VzPopupMenuTipWnd.h"
#include "toolkit/paint/VzPaintRecords.h"

namespace {

// What a tab strip held when the button went up at the end of a drag: each item's bar text, a preview
// marked with '*'. Recorded by a mouse hook, before the release ends the drag.
struct CStripAtRelease
{
    static inline CVzDynTabWnd* s_pTabWnd = nullptr;
    static inline std::string s_text;
    static inline HHOOK s_hHook = nullptr;
    static LRESULT CALLBACK Hook(int nCode, WPARAM wParam, LPARAM lParam)
    {
        if (nCode == HC_ACTION && wParam == WM_LBUTTONUP && s_pTabWnd && s_pTabWnd->m_hWnd && s_text.empty()) {
            for (int i = 0; i < s_pTabWnd->GetItemCount(); ++i) {
                const bool bPreview = (s_pTabWnd->GetItemAt(i)->GetItemStyle() & CVzDynTabWnd::kItemPreview) != 0;
                CVzControlBar* pBar = s_pTabWnd->GetBarAt(i, false);
                CString strText;
                if (pBar)
                    pBar->GetWindowText(strText);
                s_text += std::string(i ? " " : "") + (bPreview ? "*" : "") + CStringA(strText).GetString();
            }
            CRect rcStrip;
            s_pTabWnd->GetWindowRect(rcStrip);
            rcStrip.InflateRect(0, 40, 0, 4);
            WindowTest::CCapture capture;
            if (WindowTest::CaptureScreenRect(rcStrip, capture)) {
                const std::filesystem::path path =
                    zem8test::BinaryPath("tests/toolkit/bars/pictures/dock-containers-own-strip-preview.png");
                std::filesystem::create_directories(path.parent_path());
                WindowTest::WritePng(capture, path.wstring());
            }
        }
        return ::CallNextHookEx(s_hHook, nCode, wParam, lParam);
    }
};

// A panel that notes, while the test watches, each move of its window and whether the move was made
// with the panel named as the bar being floated or docked.
class CWitnessPanel : public CContentPanel
{
public:
    bool m_bWatching = false;
    int m_nMoves = 0, m_nNamedMoves = 0;

protected:
    LRESULT WindowProc(UINT nMsg, WPARAM wParam, LPARAM lParam) override
    {
        if (nMsg == WM_WINDOWPOSCHANGED && m_bWatching) {
            ++m_nMoves;
            m_nNamedMoves += CVzControlBar::stat_GetBarBeingFloated() == this;
        }
        return CContentPanel::WindowProc(nMsg, wParam, lParam);
    }
};

// Every docking operation by code names the bar it docks for as long as it runs (the row share-out
// holds off meanwhile), and names none once it is over.
TEST_F(DockContainersTest, EachDockingOperationNamesTheBarItDocksWhileItRuns)
{
    const struct
    {
        const char* name;
        std::function<bool(CWitnessPanel&)> dock;
    } cases[] = {
        {"in a circle",
         [](CWitnessPanel& bar) { return bar.DockControlBarInCircle(kRight, 1, nullptr, true); }},
        {"in a new outer circle",
         [](CWitnessPanel& bar) { return bar.DockControlBarInnerOuter(kBottom, false, nullptr, true); }},
        {"beside a bar", [&](CWitnessPanel& bar) { return bar.DockControlBarBeside(50, m_pA, kBottom); }},
        {"made to dock beside",
         [&](CWitnessPanel& bar) { return m_pA->DockOtherBarBeside(&bar, true, true, nullptr, true); }},
        {"into a tab group",
         [&](CWitnessPanel& bar) {
             return m_pA->DockControlBarIntoTabbedContainer(&bar, -1, nullptr, true);
         }},
    };
    UINT nID = 310;
    for (const auto& c : cases) {
        auto* pBar = AddPanel<CWitnessPanel>(_T("Witness"), nID++);
        Settle();
        pBar->m_bWatching = true;
        EXPECT_TRUE(c.dock(*pBar)) << c.name;
        pBar->m_bWatching = false;
        EXPECT_GT(pBar->m_nMoves, 0) << c.name;
        EXPECT_EQ(pBar->m_nNamedMoves, pBar->m_nMoves) << c.name;
        EXPECT_EQ(CVzControlBar::stat_GetBarBeingFloated(), nullptr) << c.name;
        Settle();
    }
}

TEST_F(DockContainersTest, DockingBesideSplitsThePlaceAndFloatingOneBarCollapsesTheContainer)
{
    CRect rcBefore;
    m_pA->GetWindowRect(rcBefore);
    ASSERT_TRUE(m_pB->DockControlBarBeside(50, m_pA, kBottom));
    Settle();
    EXPECT_EQ(Left(), "| [V | Alpha Beta |] |");
    auto* pContainer = DYNAMIC_DOWNCAST(CVzDynControlBar, CWnd::FromHandlePermanent(::GetParent(::GetParent(m_pA->m_hWnd))));
    ASSERT_NE(pContainer, nullptr);
    // The two fill the container's client area, the new bar below.
    CRect rcClient, rcA, rcB;
    pContainer->GetClientRect(rcClient);
    m_pA->GetWindowRect(rcA);
    m_pB->GetWindowRect(rcB);
    pContainer->ScreenToClient(rcA);
    pContainer->ScreenToClient(rcB);
    EXPECT_EQ(rcA.top, 0);
    EXPECT_EQ(rcA.bottom, rcB.top);
    EXPECT_EQ(rcB.bottom, rcClient.Height());
    EXPECT_EQ(rcA.Width(), rcClient.Width());
    EXPECT_LE(std::abs(rcA.Height() - rcB.Height()), 1);

    // A third bar splits Beta's place inside the container: a container nests in the container.
    CContentPanel* pC = AddPanel(_T("Gamma"), 303);
    ASSERT_TRUE(pC->DockControlBarBeside(50, m_pB, kRight));
    Settle();
    EXPECT_EQ(Left(), "| [V | Alpha [H | Beta Gamma |] |] |");

    pC->FloatControlBar(300, 200, CBRS_ALIGN_TOP);
    Settle();
    EXPECT_EQ(Left(), "| [V | Alpha Beta |] |");
    m_pB->FloatControlBar(320, 220, CBRS_ALIGN_TOP);
    Settle();
    EXPECT_EQ(Left(), "| Alpha |");
    EXPECT_EQ(::GetParent(m_pA->m_hWnd), DockBar(1, kLeft)->m_hWnd);
    EXPECT_TRUE(m_pA->IsWindowVisible());
}

// A dock bar lays out the contents of the nested containers it holds, but not while it is locked.
// A container's inner dock bar is one of the frame's dock bars for the placeholders: a placeholder
// there goes when the frame is searched for it, from the frame or from another dock bar.
TEST_F(DockContainersTest, APlaceholderInsideAContainerGoesWhenTheFrameIsSearched)
{
    ASSERT_TRUE(m_pB->DockControlBarBeside(50, m_pA, kBottom));
    Settle();
    auto* pContainer = DYNAMIC_DOWNCAST(CVzDynControlBar, m_pA->GetParentDynBar());
    ASSERT_NE(pContainer, nullptr);
    CVzDockDynBar* pInner = pContainer->GetInnerDockBar();
    CContentPanel* pC = AddPanel(_T("Gamma"), 303);
    auto* const pPlaceholder = reinterpret_cast<CControlBar*>(UINT_PTR(303));
    const std::function<bool()> searches[] = {
        [&] { return CVzDockBar::stat_RemovePlaceHolderInFrame(m_pFrame, pC); },
        [&] { return DockBar(1, kLeft)->RemovePlaceHolder(303, true); },
    };
    for (const auto& search : searches) {
        pInner->m_arrBars.InsertAt(1, pPlaceholder);
        ASSERT_GT(pInner->FindBar(pPlaceholder), 0);
        EXPECT_TRUE(search());
        EXPECT_EQ(pInner->FindBar(pPlaceholder), -1) << DumpTree(pInner);
    }
}

// A dock bar that lets its bars go before it is destroyed lets a container's bars go too: they are the
// frame's children again and sit in no dock bar.
TEST_F(DockContainersTest, ADockBarLettingItsBarsGoLetsAContainersBarsGoToo)
{
    ASSERT_TRUE(m_pB->DockControlBarBeside(50, m_pA, kBottom));
    Settle();
    ASSERT_NE(m_pA->GetParentDynBar(), nullptr);
    CVzDockBar* pLeft = DockBar(1, kLeft);
    ASSERT_NE(pLeft, nullptr);
    pLeft->DestroyWindow();
    for (CContentPanel* pBar : {m_pA, m_pB}) {
        EXPECT_EQ(pBar->m_pDockBar, nullptr);
        EXPECT_EQ(pBar->GetParent(), m_pFrame);
    }
}

// A hidden container that no bar is left in collapses when the frame's circles are optimized.
TEST_F(DockContainersTest, AHiddenContainerLeftWithoutBarsCollapsesWhenTheCirclesAreOptimized)
{
    ASSERT_TRUE(m_pB->DockControlBarBeside(50, m_pA, kBottom));
    Settle();
    auto* pContainer = DYNAMIC_DOWNCAST(CVzDynControlBar, m_pA->GetParentDynBar());
    ASSERT_NE(pContainer, nullptr);
    const HWND hWndContainer = pContainer->m_hWnd;
    CVzDockDynBar* pInner = pContainer->GetInnerDockBar();
    {
        // Its bars move out while it is locked, so that it stays.
        WindowTest::CScopedValue<bool> lock(pInner->m_bLocked, true);
        ASSERT_TRUE(m_pA->DockControlBarInCircle(kRight, 1, nullptr, true));
        ASSERT_TRUE(m_pB->DockControlBarInCircle(kRight, 1, nullptr, true));
    }
    m_pFrame->ShowControlBar(pContainer, FALSE, FALSE);
    Settle();
    ASSERT_TRUE(::IsWindow(hWndContainer));
    ASSERT_FALSE(::IsWindowVisible(hWndContainer));
    CVzDockBar::stat_OptimizeCircles(m_pFrame);
    EXPECT_FALSE(::IsWindow(hWndContainer));
}

// A floating container that no bar is left in goes with its floating frame, as the frame's last bar
// would take it: no empty frame stays behind. A placeholder left inside changes nothing.
TEST_F(DockContainersTest, AFloatingContainerLeftWithoutBarsTakesItsFloatingFrameWithIt)
{
    for (const bool bPlaceholder : {false, true}) {
        SCOPED_TRACE(bPlaceholder ? "a placeholder left" : "nothing left");
        m_pA->FloatControlBar(400, 200, CBRS_ALIGN_TOP);
        Settle();
        ASSERT_TRUE(m_pB->DockControlBarBeside(50, m_pA, kBottom));
        Settle();
        auto* pFloating = DYNAMIC_DOWNCAST(CMiniDockFrameWnd, m_pA->GetParentFrame());
        ASSERT_NE(pFloating, nullptr);
        ASSERT_EQ(DumpTree(&pFloating->m_wndDockBar), "| [V | Alpha Beta |] |");
        const HWND hWndFloating = pFloating->m_hWnd;
        auto* pContainer = DYNAMIC_DOWNCAST(CVzDynControlBar, m_pA->GetParentDynBar());
        ASSERT_NE(pContainer, nullptr);
        const HWND hWndContainer = pContainer->m_hWnd;
        CVzDockDynBar* pInner = pContainer->GetInnerDockBar();
        {
            // Its bars move out while it is locked, so that it stays.
            WindowTest::CScopedValue<bool> lock(pInner->m_bLocked, true);
            ASSERT_TRUE(m_pA->DockControlBarInCircle(kLeft, 1, nullptr, true));
            ASSERT_TRUE(m_pB->DockControlBarInCircle(kRight, 1, nullptr, true));
            if (bPlaceholder)
                pInner->m_arrBars.InsertAt(1, reinterpret_cast<void*>(UINT_PTR(303)));
        }
        ASSERT_TRUE(::IsWindow(hWndContainer));
        CVzDockBar::stat_OptimizeCircles(m_pFrame);
        EXPECT_FALSE(::IsWindow(hWndContainer));
        EXPECT_FALSE(::IsWindow(hWndFloating)) << "the emptied floating frame stayed";
        Settle();
        EXPECT_EQ(Left(), "| Alpha |");
    }
}

// The auto-hide strips stand right after the outer dock bars, before every inner circle. Making room for
// a circle puts them back there, also when the circle found holds no bar and so nothing is inserted.
TEST_F(DockContainersTest, MakingRoomForACircleThatHoldsNoBarPutsTheStripsBackInPlace)
{
    ASSERT_EQ(CVzDockBar::stat_CreateInnerCircle(m_pFrame), 2);
    for (UINT nEdge : {kTop, kBottom, kLeft, kRight})
        ::SetWindowPos(Area(nEdge)->m_hWnd, HWND_BOTTOM, 0, 0, 0, 0,
                       SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    ASSERT_TRUE(CVzDockBar::stat_InsertCircle(m_pFrame, 2));
    EXPECT_EQ(DockBar(3, kLeft), nullptr) << "an empty circle takes no new one in front of it";
    HWND hWnd = DockBar(0, kRight)->m_hWnd;
    for (UINT nEdge : {kTop, kBottom, kLeft, kRight}) {
        hWnd = ::GetWindow(hWnd, GW_HWNDNEXT);
        EXPECT_EQ(hWnd, Area(nEdge)->m_hWnd) << nEdge;
    }
    EXPECT_EQ(Left(), "| Alpha |");
}

TEST_F(DockContainersTest, ALockedDockBarLeavesItsContainersContentsAlone)
{
    CContentPanel *pC = nullptr, *pD = nullptr;
    ASSERT_TRUE(DockNestedAndTabbed(pC, pD));
    ASSERT_EQ(Left(), "| [V | Alpha Beta |] |");
    auto* pContainer = DYNAMIC_DOWNCAST(CVzDynControlBar, CWnd::FromHandlePermanent(::GetParent(::GetParent(m_pA->m_hWnd))));
    ASSERT_NE(pContainer, nullptr);
    const CRect rcA = RectInParent(m_pA->m_hWnd);
    CVzDockBar* pLeft = DockBar(1, kLeft);
    for (const bool bLocked : {true, false}) {
        m_pA->SetWindowPos(nullptr, 0, 0, 10, 10, SWP_NOZORDER | SWP_NOACTIVATE);
        pContainer->GetInnerDockBar()->MarkResized();
        pLeft->LockSequenceOptimization(bLocked);
        pLeft->OnDynamicLayoutUpdate();
        pLeft->LockSequenceOptimization(false);
        EXPECT_EQ(RectInParent(m_pA->m_hWnd), bLocked ? CRect(0, 0, 10, 10) : rcA) << bLocked;
    }
}

// Telling the frame's bars that a bar inside a container changes (a drag or a resize step) has the
// container place its bars afresh at its next layout.
TEST_F(DockContainersTest, AChangeBroadcastForABarInAContainerHasItsBarsPlacedAfresh)
{
    CContentPanel *pC = nullptr, *pD = nullptr;
    ASSERT_TRUE(DockNestedAndTabbed(pC, pD));
    ASSERT_EQ(Left(), "| [V | Alpha Beta |] |");
    const CRect rcA = RectInParent(m_pA->m_hWnd);
    CVzDockBar* pLeft = DockBar(1, kLeft);
    for (const bool bBroadcast : {false, true}) {
        m_pA->SetWindowPos(nullptr, 0, 0, 10, 10, SWP_NOZORDER | SWP_NOACTIVATE);
        if (bBroadcast)
            m_pB->BroadcastBarChange(m_pA, 2, false, false);
        pLeft->OnDynamicLayoutUpdate();
        EXPECT_EQ(RectInParent(m_pA->m_hWnd), bBroadcast ? rcA : CRect(0, 0, 10, 10)) << bBroadcast;
    }
}

TEST_F(DockContainersTest, ABarDockedBesideAnotherByItsSideAndTheTwoFlags)
{
    // Alpha is docked at the left: its row runs top to bottom, the frame's client area lies right of it.
    const struct
    {
        const char* name;
        bool bAlongRow;
        bool bInwardOrBefore;
        const char* tree;
    } cases[] = {
        {"along the row, before", true, true, "| [V | Beta Alpha |] |"},
        {"along the row, after", true, false, "| [V | Alpha Beta |] |"},
        {"across the row, inward", false, true, "| [H | Alpha Beta |] |"},
        {"across the row, outward", false, false, "| [H | Beta Alpha |] |"},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(m_pA->DockOtherBarBeside(m_pB, c.bAlongRow, c.bInwardOrBefore, nullptr, true)) << c.name;
        Settle();
        EXPECT_EQ(Left(), c.tree) << c.name;
        m_pB->FloatControlBar(320, 220, CBRS_ALIGN_TOP);
        Settle();
        ASSERT_EQ(Left(), "| Alpha |") << c.name;
    }
    // A bar shown in a tab group has the group take the other bar beside it.
    CContentPanel* pC = AddPanel(_T("Gamma"), 303);
    ASSERT_TRUE(m_pA->DockControlBarIntoTabbedContainer(pC, -1, nullptr, true));
    Settle();
    ASSERT_TRUE(pC->DockOtherBarBeside(m_pB, true, false, nullptr, true));
    Settle();
    EXPECT_EQ(Left(), "| [V | {T | Alpha | Gamma |} Beta |] |");
}

// A panel that joins no tab group.
class CNoTabsPanel : public CContentPanel
{
public:
    bool CanDockTo(CVzControlBar*) const override { return false; }
};

// A drop whose docking is refused answers false and leaves the bar where it was: docking beside a bar
// that sits in no dock bar, joining the tab group of a bar that takes no tabs.
TEST_F(DockContainersTest, ADropWhoseDockingIsRefusedAnswersFalseAndLeavesTheBarWhereItWas)
{
    using State = CVzControlBar::InternalDraggingState_t;
    CContentPanel* pLoose = AddPanel(_T("Gamma"), 303);
    ASSERT_EQ(pLoose->m_pDockBar, nullptr);
    EXPECT_FALSE(pLoose->DockOtherBarBeside(m_pA, true, false, nullptr, true));
    Settle();
    EXPECT_EQ(Left(), "| Alpha |");
    EXPECT_EQ(::GetParent(m_pA->m_hWnd), DockBar(1, kLeft)->m_hWnd);

    auto* pNoTabs = AddPanel<CNoTabsPanel>(_T("Delta"), 304);
    ASSERT_TRUE(pNoTabs->DockControlBarInCircle(kRight, 1, nullptr, true));
    Settle();
    const struct
    {
        int nKind;
        CControlBar* pTarget;
    } cases[] = {
        {State::kBesideTop, nullptr},          {State::kBesideRight, pLoose},
        {State::kTabCaption, pNoTabs},         {State::kTabContainerCaption, pNoTabs},
        {State::kTabStrip, pNoTabs},           {State::kTabMarker, pNoTabs},
        {State::kTabCaption, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.nKind << (c.pTarget ? "" : " without a target"));
        State state;
        state.m_pDraggedBar = m_pA;
        state.SetEmpty(false);
        state.SetTargetBar(c.pTarget);
        state.m_nKind = c.nKind;
        if (c.pTarget)
            c.pTarget->GetWindowRect(state.m_rcTrack);
        EXPECT_FALSE(m_pA->PerformDrop(state, true));
        Settle();
        EXPECT_EQ(Left(), "| Alpha |");
        EXPECT_EQ(DumpTree(DockBar(1, kRight)), "| Delta |");
    }
}

// A panel noting the drop kind and the outer placement hint of each drop it performs.
class CDropNotingPanel : public CContentPanel
{
public:
    bool PerformDrop(InternalDraggingState_t& state, bool bFinal) override
    {
        m_nKind = state.m_nKind;
        m_bOuterHint = (state.m_nFlags & InternalDraggingState_t::kFlagOuterHint) != 0;
        return CContentPanel::PerformDrop(state, bFinal);
    }
    int m_nKind = -1;
    bool m_bOuterHint = false;
};

// Docked beside another bar, a bar is dropped with the outer placement hint along a horizontal row,
// across a vertical one, and always beside a floating bar.
TEST_F(DockContainersTest, ABarDockedBesideAnotherCarriesTheOuterHintAlongAHorizontalRowAndAcrossAVerticalOne)
{
    using State = CVzControlBar::InternalDraggingState_t;
    constexpr UINT kFloat = CVzControlBar::kDockBarFloat;
    const struct
    {
        UINT nTargetSide;
        bool bAlongRow;
        bool bInwardOrBefore;
        int nKind;
        bool bOuterHint;
    } cases[] = {
        {kTop, true, true, State::kBesideLeft, true},       {kTop, false, true, State::kBesideBottom, false},
        {kBottom, true, false, State::kBesideRight, true},  {kBottom, false, true, State::kBesideTop, false},
        {kLeft, true, true, State::kBesideTop, false},      {kLeft, false, true, State::kBesideRight, true},
        {kRight, true, false, State::kBesideBottom, false}, {kRight, false, true, State::kBesideLeft, true},
        {kFloat, true, true, State::kBesideTop, true},      {kFloat, false, false, State::kBesideRight, true},
    };
    auto* pDropped = AddPanel<CDropNotingPanel>(_T("Gamma"), 303);
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.nTargetSide << " along " << c.bAlongRow << " flag "
                                        << c.bInwardOrBefore);
        if (c.nTargetSide == kFloat)
            m_pA->FloatControlBar(500, 300, CBRS_ALIGN_TOP);
        else
            ASSERT_TRUE(m_pA->DockControlBarInCircle(c.nTargetSide, 1, nullptr, true));
        Settle();
        pDropped->m_nKind = -1;
        ASSERT_TRUE(m_pA->DockOtherBarBeside(pDropped, c.bAlongRow, c.bInwardOrBefore, nullptr, true));
        EXPECT_EQ(pDropped->m_nKind, c.nKind);
        EXPECT_EQ(pDropped->m_bOuterHint, c.bOuterHint);
        Settle();
        pDropped->FloatControlBar(320, 220, CBRS_ALIGN_TOP);
        Settle();
    }
}

// Docked beside a bar, a hidden bar shows, and so does a hidden target.
TEST_F(DockContainersTest, TwoBarsJoinedSideBySideBothShow)
{
    const struct
    {
        const char* name;
        bool bHideTarget;
    } cases[] = {{"hidden bar", false}, {"hidden target", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CControlBar* pHidden = c.bHideTarget ? static_cast<CControlBar*>(m_pA) : m_pB;
        m_pFrame->ShowControlBar(pHidden, FALSE, FALSE);
        Settle();
        ASSERT_FALSE(pHidden->IsWindowVisible());
        ASSERT_TRUE(m_pB->DockControlBarBeside(50, m_pA, kBottom));
        Settle();
        EXPECT_EQ(Left(), "| [V | Alpha Beta |] |");
        EXPECT_TRUE(m_pA->IsWindowVisible());
        EXPECT_TRUE(m_pB->IsWindowVisible());
        m_pB->FloatControlBar(320, 220, CBRS_ALIGN_TOP);
        Settle();
        ASSERT_EQ(Left(), "| Alpha |");
    }
}

// A container nested in another container floats as the outermost one, with every bar in it; a bar of
// the inner container still floats alone.
TEST_F(DockContainersTest, FloatingANestedContainerFloatsTheOutermostOneWithItsBars)
{
    CContentPanel* pC = AddPanel(_T("Gamma"), 303);
    ASSERT_TRUE(m_pB->DockControlBarBeside(50, m_pA, kBottom));
    ASSERT_TRUE(pC->DockControlBarBeside(50, m_pB, kRight));
    Settle();
    ASSERT_EQ(Left(), "| [V | Alpha [H | Beta Gamma |] |] |");
    CVzControlBar* pInner = m_pB->GetParentDynBar();
    CVzControlBar* pOuter = m_pA->GetParentDynBar();
    ASSERT_NE(pInner, nullptr);
    ASSERT_NE(pOuter, nullptr);
    ASSERT_EQ(pInner->GetParentDynBar(), pOuter);

    pInner->FloatControlBar(400, 200, CBRS_ALIGN_TOP);
    Settle();
    auto* pFloating = DYNAMIC_DOWNCAST(CMiniDockFrameWnd, pOuter->GetParentFrame());
    ASSERT_NE(pFloating, nullptr) << "the outermost container floats";
    EXPECT_EQ(DumpTree(&pFloating->m_wndDockBar), "| [V | Alpha [H | Beta Gamma |] |] |");
    CRect rcFloating;
    pFloating->GetWindowRect(rcFloating);
    EXPECT_EQ(rcFloating.TopLeft(), CPoint(400, 200));

    // A plain bar is no container: it leaves its container alone.
    pC->FloatControlBar(700, 300, CBRS_ALIGN_TOP);
    Settle();
    EXPECT_EQ(DumpTree(&pFloating->m_wndDockBar), "| [V | Alpha Beta |] |");
    EXPECT_NE(pC->GetParentFrame(), pFloating);
}

// A tab group nested in a split floats alone: the bars beside it that the user did not drag stay docked.
TEST_F(DockContainersTest, ATabGroupFloatedOutOfASplitLeavesTheSplitDocked)
{
    CContentPanel* pC = AddPanel(_T("Gamma"), 303);
    ASSERT_TRUE(m_pB->DockControlBarBeside(50, m_pA, kBottom));
    ASSERT_TRUE(m_pB->DockControlBarIntoTabbedContainer(pC, -1, nullptr, true));
    Settle();
    ASSERT_EQ(Left(), "| [V | Alpha {T | Beta | Gamma |} |] |");
    CVzControlBar* pGroup = m_pB->GetParentDynBar();
    ASSERT_NE(pGroup, nullptr);

    pGroup->FloatControlBar(400, 200, CBRS_ALIGN_TOP);
    Settle();
    auto* pFloating = DYNAMIC_DOWNCAST(CMiniDockFrameWnd, pGroup->GetParentFrame());
    ASSERT_NE(pFloating, nullptr) << "the tab group floats";
    EXPECT_EQ(DumpTree(&pFloating->m_wndDockBar), "| {T | Beta | Gamma |} |");
    EXPECT_EQ(Left(), "| Alpha |");
}

// Without the recalculate flag, a bar docked beside another leaves the frame's layout to idle time.
TEST_F(DockContainersTest, DockingBesideWithoutTheRecalculateFlagMarksTheFrameForAnIdleLayout)
{
    m_pFrame->m_nIdleFlags = 0;
    ASSERT_TRUE(m_pA->DockOtherBarBeside(m_pB, true, false, nullptr, false));
    EXPECT_TRUE(m_pFrame->m_nIdleFlags & CFrameWnd::idleLayout);
    Settle();
    EXPECT_EQ(Left(), "| [V | Alpha Beta |] |");
}

// A bar floated out of a floating nested container leaves the other bar in the floating frame without
// the container.
TEST_F(DockContainersTest, ABarFloatedOutOfAFloatingContainerLeavesTheOtherAloneInItsFrame)
{
    m_pA->FloatControlBar(400, 200, CBRS_ALIGN_TOP);
    Settle();
    ASSERT_TRUE(m_pB->DockControlBarBeside(50, m_pA, kBottom));
    Settle();
    auto* pFloating = DYNAMIC_DOWNCAST(CMiniDockFrameWnd, m_pA->GetParentFrame());
    ASSERT_NE(pFloating, nullptr);
    ASSERT_EQ(DumpTree(&pFloating->m_wndDockBar), "| [V | Alpha Beta |] |");

    m_pB->FloatControlBar(700, 300, CBRS_ALIGN_TOP);
    Settle();
    ASSERT_TRUE(::IsWindow(pFloating->m_hWnd));
    EXPECT_EQ(DumpTree(&pFloating->m_wndDockBar), "| Alpha |");
    EXPECT_EQ(::GetParent(m_pA->m_hWnd), pFloating->m_wndDockBar.m_hWnd);
    EXPECT_TRUE(pFloating->IsWindowVisible());
    EXPECT_TRUE(m_pA->IsWindowVisible());
    WindowTest::WaitForQuietDisplay();
    CRect rcFloating;
    pFloating->GetWindowRect(rcFloating);
    WritePicture("floating-container-left-by-a-bar", rcFloating);
}

// Inside a nested container a bar has separators only toward its neighbours: along its row toward the
// bars before and after it, across toward the rows before and after.
TEST_F(DockContainersTest, ABarInANestedContainerHasSeparatorsOnlyTowardItsNeighbours)
{
    const auto query = [](CVzControlBar* pBar) {
        bool bLeft = false, bTop = false, bRight = false, bBottom = false;
        pBar->QueryResizingSeparators(bLeft, bTop, bRight, bBottom);
        return std::string(bLeft ? "L" : "-") + (bTop ? "T" : "-") + (bRight ? "R" : "-") + (bBottom ? "B" : "-");
    };
    const struct
    {
        const char* name;
        bool bAlongRow;
        const char* tree;
        const char* alpha;
        const char* beta;
    } cases[] = {
        {"stacked", true, "| [V | Alpha Beta |] |", "---B", "-T--"},
        {"side by side", false, "| [H | Alpha Beta |] |", "--R-", "L---"},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(m_pA->DockOtherBarBeside(m_pB, c.bAlongRow, !c.bAlongRow, nullptr, true)) << c.name;
        Settle();
        ASSERT_EQ(Left(), c.tree) << c.name;
        EXPECT_EQ(query(m_pA), c.alpha) << c.name;
        EXPECT_EQ(query(m_pB), c.beta) << c.name;
        m_pB->FloatControlBar(320, 220, CBRS_ALIGN_TOP);
        Settle();
        ASSERT_EQ(Left(), "| Alpha |") << c.name;
    }
}

// A bar whose layout was just reset keeps its length while its neighbours can take the change; once
// they cannot, it takes its share too. Either way the row fills its container.
TEST_F(DockContainersTest, ARowWithABarWhoseLayoutWasResetStillFillsItsContainer)
{
    ASSERT_TRUE(m_pB->DockControlBarBeside(50, m_pA, kBottom));
    Settle();
    ASSERT_EQ(Left(), "| [V | Alpha Beta |] |");
    auto* pContainer = DYNAMIC_DOWNCAST(CVzDynControlBar, m_pA->GetParentDynBar());
    ASSERT_NE(pContainer, nullptr);
    const auto height = [](const CWnd* pWnd) {
        CRect rc;
        pWnd->GetWindowRect(rc);
        return rc.Height();
    };
    const auto innerHeight = [pContainer] {
        CRect rc;
        pContainer->GetInnerDockBar()->GetClientRect(rc);
        return rc.Height();
    };
    CRect rcFrame;
    m_pFrame->GetWindowRect(rcFrame);
    const int nAlpha = height(m_pA), nBeta = height(m_pB);

    // Growing: Alpha takes it all.
    m_pB->SetLayoutResetPending(true);
    m_pFrame->SetWindowPos(nullptr, 0, 0, rcFrame.Width(), rcFrame.Height() + 100,
                           SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOMOVE);
    Settle();
    EXPECT_EQ(height(m_pA) + height(m_pB), innerHeight());
    EXPECT_EQ(height(m_pB), nBeta);
    EXPECT_GT(height(m_pA), nAlpha + 90);

    // Shrinking past Alpha's least height: Beta gives the rest.
    const int nAlphaNow = height(m_pA);
    m_pB->SetLayoutResetPending(true);
    m_pFrame->SetWindowPos(nullptr, 0, 0, rcFrame.Width(), rcFrame.Height() + 100 - nAlphaNow + 10,
                           SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOMOVE);
    Settle();
    EXPECT_EQ(height(m_pA) + height(m_pB), innerHeight());
    EXPECT_LT(height(m_pB), nBeta);
}

TEST_F(DockContainersTest, BarsSideBySideShareTheContainerPixelByPixelAboveTheirMinimum)
{
    ASSERT_TRUE(m_pB->DockControlBarBeside(50, m_pA, kRight));
    Settle();
    auto* pInner = DYNAMIC_DOWNCAST(CVzDockDynBar, m_pA->m_pDockBar);
    ASSERT_NE(pInner, nullptr);
    ASSERT_TRUE(pInner->IsHorzInner());
    struct Case
    {
        int nWidth, nA, nB, nExpectA, nExpectB;
    };
    const int nMin = m_pA->GetMinExtentHorz();
    const Case kCases[] = {
        {300, 100, 100, 150, 150},
        {300, 200, 200, 150, 150},
        {301, 100, 100, 151, 150},
        // Too narrow for both: each stays at its minimum, past the client area.
        {nMin, 200, 200, nMin, nMin},
    };
    for (const Case& c : kCases) {
        m_pA->m_sizeDockedH.cx = c.nA;
        m_pB->m_sizeDockedH.cx = c.nB;
        CVzDockDynBar::VisibleLayout_t layout;
        pInner->BuildVisibleLayout(layout);
        pInner->MarkResized();
        pInner->DistributeLayout(layout, CSize(c.nWidth, 200));
        EXPECT_EQ(m_pA->m_sizeDockedH.cx, c.nExpectA) << c.nWidth << " " << c.nA;
        EXPECT_EQ(m_pB->m_sizeDockedH.cx, c.nExpectB) << c.nWidth << " " << c.nA;
        EXPECT_EQ(m_pA->m_sizeDockedH.cy, 200) << c.nWidth;
    }
    // Without a resize or a pending show nothing is shared out again.
    m_pA->m_sizeDockedH.cx = 10;
    CVzDockDynBar::VisibleLayout_t layout;
    pInner->BuildVisibleLayout(layout);
    pInner->DistributeLayout(layout, CSize(300, 200));
    EXPECT_EQ(m_pA->m_sizeDockedH.cx, 10);
}

// A tab pulled off its own strip and brought back over it shows the insertion preview there, as over
// any other strip; dropped over the first tab it moves in front of it. Without markers (classic theme)
// the bar stays in its container all the while.
TEST_F(DockContainersTest, ATabDraggedOutOfItsStripAndBackShowsTheInsertionPreviewThere)
{
    ASSERT_TRUE(g_PaintManagerHolder.SetGlobalTheme(new CVzPaintManager));
    ASSERT_TRUE(m_pA->DockControlBarIntoTabbedContainer(m_pB, -1, nullptr, true));
    Settle();
    auto* pTabbed = DYNAMIC_DOWNCAST(CVzDynTabControlBar, m_pA->GetParentTabbedBar());
    ASSERT_NE(pTabbed, nullptr);
    CVzDynTabWnd* pTabWnd = pTabbed->GetTabWindow();
    ASSERT_EQ(pTabWnd->GetBarAt(1), m_pB);
    CRect rcAlpha = pTabWnd->GetItemClientRect(pTabWnd->GetItemAt(0));
    CRect rcBeta = pTabWnd->GetItemClientRect(pTabWnd->GetItemAt(1));
    pTabWnd->ClientToScreen(&rcAlpha);
    pTabWnd->ClientToScreen(&rcBeta);
    const CPoint ptPress = rcBeta.CenterPoint();
    const CPoint ptOut(ptPress.x, rcBeta.top - 60);
    const CPoint ptOverAlpha(rcAlpha.CenterPoint().x, rcAlpha.top + 4);

    CStripAtRelease::s_pTabWnd = pTabWnd;
    CStripAtRelease::s_text.clear();
    CStripAtRelease::s_hHook = ::SetWindowsHookEx(WH_MOUSE, CStripAtRelease::Hook, nullptr, ::GetCurrentThreadId());
    WindowTest::SendMouse(ptPress);
    WindowTest::QueueMouse(ptPress, MOUSEEVENTF_LEFTDOWN);
    WindowTest::QueueMouse(CPoint(ptPress.x, ptPress.y - 20));
    WindowTest::QueueMouse(ptOut);
    WindowTest::QueueMouse(CPoint(ptOverAlpha.x + 5, ptOverAlpha.y));
    WindowTest::QueueMouse(ptOverAlpha);
    WindowTest::QueueMouse(ptOverAlpha, MOUSEEVENTF_LEFTUP);
    WindowTest::PumpUntilIdle();
    ::UnhookWindowsHookEx(CStripAtRelease::s_hHook);
    CStripAtRelease::s_pTabWnd = nullptr;
    Settle();

    EXPECT_EQ(CStripAtRelease::s_text, "*Beta Alpha") << "the preview stands where the tab would go";
    ASSERT_EQ(m_pB->GetParentTabbedBar(), pTabbed);
    ASSERT_EQ(pTabWnd->GetItemCount(), 2);
    EXPECT_EQ(pTabWnd->GetBarAt(0), m_pB);
    EXPECT_EQ(pTabWnd->GetBarAt(1), m_pA);
    EXPECT_EQ(pTabWnd->GetBarAt(pTabWnd->GetSelectedIndex()), m_pB);
    EXPECT_FALSE(pTabWnd->HasPreviews());
}

// A tab pulled off its strip leaves no preview of itself behind there once the drag has moved on: the
// strip shows the other tabs alone at the release over the view, where the bar floats.
TEST_F(DockContainersTest, ATabDraggedAwayLeavesNoPreviewInItsOwnStrip)
{
    ASSERT_TRUE(g_PaintManagerHolder.SetGlobalTheme(new CVzPaintManager));
    ASSERT_TRUE(m_pA->DockControlBarIntoTabbedContainer(m_pB, -1, nullptr, true));
    Settle();
    auto* pTabbed = DYNAMIC_DOWNCAST(CVzDynTabControlBar, m_pA->GetParentTabbedBar());
    ASSERT_NE(pTabbed, nullptr);
    CVzDynTabWnd* pTabWnd = pTabbed->GetTabWindow();
    ASSERT_EQ(pTabWnd->GetBarAt(1), m_pB);
    CRect rcBeta = pTabWnd->GetItemClientRect(pTabWnd->GetItemAt(1));
    pTabWnd->ClientToScreen(&rcBeta);
    CRect rcView;
    m_wndView.GetWindowRect(rcView);
    const CPoint ptPress = rcBeta.CenterPoint();
    const CPoint ptAway = rcView.CenterPoint();

    CStripAtRelease::s_pTabWnd = pTabWnd;
    CStripAtRelease::s_text.clear();
    CStripAtRelease::s_hHook = ::SetWindowsHookEx(WH_MOUSE, CStripAtRelease::Hook, nullptr, ::GetCurrentThreadId());
    WindowTest::SendMouse(ptPress);
    WindowTest::QueueMouse(ptPress, MOUSEEVENTF_LEFTDOWN);
    WindowTest::QueueMouse(CPoint(ptPress.x, ptPress.y - 20));
    WindowTest::QueueMouse(CPoint(ptAway.x - 5, ptAway.y));
    WindowTest::QueueMouse(ptAway);
    WindowTest::QueueMouse(ptAway, MOUSEEVENTF_LEFTUP);
    WindowTest::PumpUntilIdle();
    ::UnhookWindowsHookEx(CStripAtRelease::s_hHook);
    CStripAtRelease::s_pTabWnd = nullptr;
    Settle();

    EXPECT_EQ(CStripAtRelease::s_text, "Alpha");
    EXPECT_TRUE(m_pB->IsFloating());
}

// A drop place that no longer names a tab group takes away the preview the group showed, unless the
// place is only being computed anew; so does a place that takes over another's.
TEST_F(DockContainersTest, APlaceLeavingATabGroupTakesItsPreviewAway)
{
    using State = CVzControlBar::InternalDraggingState_t;
    CVzDynTabControlBar* pTabbed = TabBetaOntoAlpha(true);
    ASSERT_NE(pTabbed, nullptr);
    CContentPanel* pC = AddPanel(_T("Gamma"), 303);
    ASSERT_TRUE(pC->DockControlBarInCircle(kRight, 1, nullptr, true));
    Settle();
    CVzDynTabWnd* pStrip = pTabbed->GetTabWindow();
    const struct
    {
        const char* name;
        std::function<void(State&)> leave;
        bool bPreviewStays;
    } cases[] = {
        {"target dropped", [](State& state) { state.SetTargetBar(nullptr); }, false},
        {"target dropped, preview kept", [](State& state) { state.SetTargetBar(nullptr, true); }, true},
        {"same target again", [pTabbed](State& state) { state.SetTargetBar(pTabbed); }, true},
        {"another place taken over", [](State& state) { state.Assign(State()); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        pTabbed->InsertPreviewAt(pC, -1, false);
        ASSERT_TRUE(pStrip->HasPreviews());
        State state;
        state.SetTargetBar(pTabbed, true);
        c.leave(state);
        EXPECT_EQ(pStrip->HasPreviews(), c.bPreviewStays);
        pStrip->RemovePreviews(false);
    }
}

TEST_F(DockContainersTest, ShowingABarBringsItFromBehindItsTabAndOutOfItsStrip)
{
    ASSERT_TRUE(WindowTest::Activate(m_pFrame->m_hWnd)) << "the frame did not become the foreground window";
    // In a tab group, behind the selected tab: it becomes the selected one.
    CVzDynTabControlBar* pTabbed = TabBetaOntoAlpha(true);
    ASSERT_NE(pTabbed, nullptr);
    CVzDynTabWnd* pTabWnd = pTabbed->GetTabWindow();
    m_pA->ToggleVisibility(false);
    Settle();
    EXPECT_EQ(pTabWnd->GetSelectedIndex(), pTabWnd->FindItemByData(LPARAM(m_pA)));
    EXPECT_EQ(pTabbed->GetInnerDockBar()->GetWindow(GW_CHILD), m_pA);

    // Auto-hidden: its strip tab slides it out.
    ASSERT_TRUE(pTabbed->AutoHideModeSet(true, 0, true, true));
    Settle();
    m_pSlider->SlideWindow(m_pSlider->GetBar(), false, false);
    Settle();
    ASSERT_FALSE(m_pSlider->IsShown());
    m_pB->ToggleVisibility(false);
    Settle();
    EXPECT_TRUE(m_pSlider->IsShown());
    EXPECT_EQ(m_pSlider->GetBar(), m_pB);
    EXPECT_TRUE(m_pB->IsAutoHidden()) << "it stays in its strip";
}

TEST_F(DockContainersTest, ARenamedBarShowsItsNewTextOnItsStripTabAndTabGroupCaption)
{
    // Tabbed with Beta selected: the group's caption takes Beta's new text.
    CVzDynTabControlBar* pTabbed = TabBetaOntoAlpha(true);
    ASSERT_NE(pTabbed, nullptr);
    CVzDynTabWnd* pTabWnd = pTabbed->GetTabWindow();
    m_pB->SetWindowText(_T("Beta renamed"));
    CString strText;
    pTabbed->GetWindowText(strText);
    EXPECT_EQ(strText, CString(_T("Beta renamed")));
    Settle();
    EXPECT_STREQ(pTabWnd->GetItemAt(pTabWnd->FindItemByData(LPARAM(m_pB)))->GetText(), _T("Beta renamed"));

    // Auto-hidden: the strip measures its tab for the new text at once.
    ASSERT_TRUE(pTabbed->AutoHideModeSet(true, 0, true, true));
    Settle();
    int nIndex = -1;
    CVzDynAutoHideArea* pArea = CVzDynAutoHideArea::stat_FindAreaOfBar(m_pB, &nIndex);
    ASSERT_NE(pArea, nullptr);
    const CSize sizeBefore = pArea->GetItemAt(nIndex)->GetTextSize();
    m_pB->SetWindowText(_T("Beta renamed with a much longer text"));
    const CSize sizeAfter = pArea->GetItemAt(nIndex)->GetTextSize();
    EXPECT_GT(std::max(sizeAfter.cx, sizeAfter.cy), std::max(sizeBefore.cx, sizeBefore.cy));
}

TEST_F(DockContainersTest, TabbingTwoBarsStacksThemUnderAStripThatDissolvesWithTheLastButOne)
{
    CVzDynTabControlBar* pTabbed = TabBetaOntoAlpha(false);
    EXPECT_EQ(Left(), "| {T | Alpha | Beta |} |");
    ASSERT_NE(pTabbed, nullptr);
    EXPECT_EQ(m_pB->GetParentTabbedBar(), pTabbed);
    CVzDynTabWnd* pTabWnd = pTabbed->GetTabWindow();
    ASSERT_EQ(pTabWnd->GetItemCount(), 2);
    EXPECT_TRUE(pTabWnd->IsWindowVisible());
    // Both bars fill the area above the strip; the selected one is on top.
    CRect rcA, rcB, rcStrip, rcClient;
    m_pA->GetWindowRect(rcA);
    m_pB->GetWindowRect(rcB);
    pTabWnd->GetWindowRect(rcStrip);
    pTabbed->GetClientRect(rcClient);
    EXPECT_EQ(rcA, rcB);
    EXPECT_EQ(rcA.bottom, rcStrip.top);
    EXPECT_EQ(rcA.Height() + rcStrip.Height(), rcClient.Height());
    for (int nIndex : {1, 0}) {
        pTabWnd->SelectItem(nIndex);
        CVzControlBar* pSelected = pTabWnd->GetBarAt(nIndex);
        EXPECT_EQ(pTabbed->GetInnerDockBar()->GetWindow(GW_CHILD), pSelected) << nIndex;
        CString strCaption;
        pTabbed->GetWindowTextForCaption(CVzControlBar::kCaptionModeCaption, strCaption);
        CString strBar;
        pSelected->GetWindowText(strBar);
        EXPECT_EQ(strCaption, strBar) << nIndex;
    }
    // Hiding the selected bar selects the other one; the strip hides with one visible tab.
    m_pFrame->ShowControlBar(m_pA, FALSE, FALSE);
    Settle();
    EXPECT_EQ(pTabWnd->GetBarAt(pTabWnd->GetSelectedIndex()), m_pB);
    EXPECT_FALSE(pTabWnd->IsWindowVisible());
    m_pFrame->ShowControlBar(m_pA, TRUE, FALSE);
    Settle();
    EXPECT_TRUE(pTabWnd->IsWindowVisible());

    // A destroyed tab bar leaves no item behind, and its group dissolves: Alpha takes the place again.
    m_pB->DestroyWindow();
    EXPECT_EQ(pTabWnd->GetItemCount(), 1);
    CVzDockBar::stat_OptimizeCircles(m_pFrame);
    Settle();
    EXPECT_EQ(Left(), "| Alpha |");
    EXPECT_EQ(m_pA->GetParentTabbedBar(), nullptr);
    EXPECT_TRUE(m_pA->IsWindowVisible());
}

TEST_F(DockContainersTest, AutoHideGivesATabThatSlidesTheBarOutAndBackAndRestoresIt)
{
    HWND hContent = m_pA->m_wndContent.m_hWnd;
    ASSERT_TRUE(m_pA->AutoHideModeSet(true, 0, true, true));
    Settle();
    CVzDynAutoHideArea* pLeftArea = Area(kLeft);
    ASSERT_NE(pLeftArea, nullptr);
    EXPECT_EQ(pLeftArea->GetItemCount(), 1);
    EXPECT_TRUE(pLeftArea->IsWindowVisible());
    EXPECT_FALSE(Area(kTop)->IsWindowVisible());
    EXPECT_TRUE(m_pA->IsAutoHidden());
    EXPECT_FALSE(m_pA->IsWindowVisible());
    EXPECT_FALSE(m_pSlider->IsWindowVisible());
    // The strip stands left of the view.
    CRect rcStrip, rcView;
    pLeftArea->GetWindowRect(rcStrip);
    m_wndView.GetWindowRect(rcView);
    EXPECT_LE(rcStrip.right, rcView.left);

    m_pSlider->SlideWindow(m_pA, true, false);
    EXPECT_TRUE(m_pSlider->IsWindowVisible());
    EXPECT_EQ(::GetParent(hContent), m_pSlider->m_hWnd);
    Picture("slid-out-left");
    CRect rcSlider;
    m_pSlider->GetWindowRect(rcSlider);
    EXPECT_EQ(rcSlider.left, rcStrip.right);
    EXPECT_EQ(rcSlider.Width(), m_pA->m_sizeDockedV.cx);
    // Resizing the frame moves the strip: the slider closes at once and the content goes home.
    m_pFrame->SetWindowPos(nullptr, 0, 0, 640, 520, SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOMOVE);
    Settle();
    EXPECT_FALSE(m_pSlider->IsWindowVisible());
    EXPECT_EQ(::GetParent(hContent), m_pA->m_hWnd);

    ASSERT_TRUE(m_pA->AutoHideModeSet(false, 0, true, false));
    Settle();
    EXPECT_EQ(pLeftArea->GetItemCount(), 0);
    EXPECT_FALSE(pLeftArea->IsWindowVisible());
    EXPECT_FALSE(m_pA->IsAutoHidden());
    EXPECT_TRUE(m_pA->IsWindowVisible());
    EXPECT_EQ(Left(), "| Alpha |");
}

TEST_F(DockContainersTest, AClickOnAStripTabSlidesTheBarOutAndTheCursorStayingAwayClosesIt)
{
    ASSERT_TRUE(m_pA->AutoHideModeSet(true, 0, true, true));
    Settle();
    CVzDynAutoHideArea* pArea = Area(kLeft);
    CRect rcItem = pArea->GetItemClientRect(pArea->GetItemAt(0));
    pArea->ClientToScreen(rcItem);
    WindowTest::SendMouse(rcItem.CenterPoint());
    WindowTest::QueueMouse(rcItem.CenterPoint(), MOUSEEVENTF_LEFTDOWN);
    WindowTest::QueueMouse(rcItem.CenterPoint(), MOUSEEVENTF_LEFTUP);
    WindowTest::PumpUntilIdle();
    ASSERT_TRUE(m_pSlider->IsShown());
    EXPECT_EQ(pArea->GetSelectedIndex(), 0);

    // Over the slider nothing closes; away from it and its strip the close timer confirms the leave.
    CRect rcSlider;
    m_pSlider->GetWindowRect(rcSlider);
    WindowTest::SendMouse(rcSlider.CenterPoint());
    m_pSlider->SendMessage(WM_TIMER, CVzDynAutoHideSlider::kTimerPoll);
    m_pSlider->SendMessage(WM_TIMER, CVzDynAutoHideSlider::kTimerClose);
    EXPECT_TRUE(m_pSlider->IsShown());
    CRect rcView;
    m_wndView.GetWindowRect(rcView);
    WindowTest::SendMouse(CPoint(rcView.right - 10, rcView.bottom - 10));
    m_pSlider->SendMessage(WM_TIMER, CVzDynAutoHideSlider::kTimerPoll);
    m_pSlider->SendMessage(WM_TIMER, CVzDynAutoHideSlider::kTimerClose);
    EXPECT_FALSE(m_pSlider->IsShown());
    EXPECT_EQ(pArea->GetSelectedIndex(), -1);
    EXPECT_EQ(::GetParent(m_pA->m_wndContent.m_hWnd), m_pA->m_hWnd);
}

TEST_F(DockContainersTest, AnOleDragOverAStripTabSlidesItsBarOutButNeverDropsThere)
{
    CVzDynAutoHideArea* pArea = AutoHideAlphaAndGammaAtLeft();
    ASSERT_EQ(pArea->GetItemCount(), 2);
    CVzControlBar* pC = pArea->GetBarAt(1);
    CVzDynAutoHideArea::CDynDropTarget& target = pArea->GetDropTarget();
    struct Case
    {
        int nItem;
        CVzControlBar* pShown;
    };
    const Case kCases[] = {{1, pC}, {1, pC}, {0, m_pA}};
    for (const Case& c : kCases) {
        const CPoint pt = pArea->GetItemClientRect(pArea->GetItemAt(c.nItem)).CenterPoint();
        EXPECT_EQ(target.OnDragEnter(pArea, nullptr, 0, pt), DROPEFFECT(DROPEFFECT_NONE)) << c.nItem;
        EXPECT_EQ(target.OnDragOver(pArea, nullptr, 0, pt), DROPEFFECT(DROPEFFECT_NONE)) << c.nItem;
        EXPECT_EQ(m_pSlider->GetBar(), c.pShown) << c.nItem;
        EXPECT_EQ(pArea->GetSelectedIndex(), c.nItem);
    }
    // Away from every tab nothing changes.
    EXPECT_EQ(target.OnDragOver(pArea, nullptr, 0, CPoint(-5, -5)), DROPEFFECT(DROPEFFECT_NONE));
    EXPECT_EQ(m_pSlider->GetBar(), m_pA);
}

// A panel whose tab comes up after the delay it is given.
class CDelayPanel : public CContentPanel
{
public:
    int GetDelayTime() const override { return m_nDelay; }
    int m_nDelay = 0;
};

TEST_F(DockContainersTest, AnOleDragOverATabOfAGroupBringsItsBarUpAsTheBarsDelaySays)
{
    auto* pC = new CDelayPanel;
    ASSERT_TRUE(pC->CreateBar(_T("Gamma"), m_pFrame, 303, WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_GRIPPER));
    ASSERT_TRUE(m_pA->DockControlBarIntoTabbedContainer(pC, -1, nullptr, true));
    Settle();
    auto* pTabbed = DYNAMIC_DOWNCAST(CVzDynTabControlBar, m_pA->GetParentTabbedBar());
    ASSERT_NE(pTabbed, nullptr);
    CVzDynTabWnd* pTabWnd = pTabbed->GetTabWindow();
    const int nGamma = pTabWnd->FindItemByData(LPARAM(pC));
    const int nAlpha = pTabWnd->FindItemByData(LPARAM(m_pA));
    pTabWnd->SelectItem(nAlpha);
    const CPoint ptGamma = pTabWnd->GetItemClientRect(pTabWnd->GetItemAt(nGamma)).CenterPoint();
    struct Case
    {
        int nDelay;
        int nSelectedAtOnce;
    };
    // A negative delay never selects, a positive one not at once, none at once.
    const Case kCases[] = {{-1, nAlpha}, {200, nAlpha}, {0, nGamma}};
    for (const Case& c : kCases) {
        pC->m_nDelay = c.nDelay;
        EXPECT_EQ(pTabWnd->GetDropTarget().OnDragEnter(pTabWnd, nullptr, 0, ptGamma), DROPEFFECT(DROPEFFECT_NONE));
        EXPECT_EQ(pTabWnd->GetDropTarget().OnDragOver(pTabWnd, nullptr, 0, ptGamma), DROPEFFECT(DROPEFFECT_NONE));
        EXPECT_EQ(pTabWnd->GetSelectedIndex(), c.nSelectedAtOnce) << c.nDelay;
    }
    EXPECT_EQ(pTabbed->GetSelectedBar(), pC);
}

// A button hovered in the slider is not left hovered on the bar when the slider goes.
TEST_F(DockContainersTest, SlidingBackClearsTheHoverOfTheBarsCaptionButtons)
{
    ASSERT_TRUE(m_pA->AutoHideModeSet(true, 0, true, true));
    Settle();
    m_pSlider->SlideWindow(m_pA, true, false);
    ASSERT_TRUE(m_pSlider->IsShown());
    CVzBarNcAreaButton* pClose = VisibleCloseButton(*m_pA);
    ASSERT_NE(pClose, nullptr);
    CRect rcSlider;
    m_pSlider->GetWindowRect(rcSlider);
    // From elsewhere first: a test before may have left the pointer on this very button.
    WindowTest::SendMouse(rcSlider.CenterPoint());
    WindowTest::SendMouse(rcSlider.TopLeft() + pClose->GetRect().CenterPoint());
    ASSERT_TRUE(pClose->GetState() & CVzBarNcAreaButton::kStateHover);
    m_pSlider->SlideWindow(m_pA, false, false);
    ASSERT_FALSE(m_pSlider->IsShown());
    EXPECT_FALSE(pClose->GetState() & (CVzBarNcAreaButton::kStateHover | CVzBarNcAreaButton::kStatePressed));
}

// Placed again on a bar that is not auto-hidden the pin forgets a hover it had (it was last under the
// cursor in the slider); on an auto-hidden bar it keeps it.
TEST_F(DockContainersTest, ThePinPlacedAgainForgetsItsHoverUnlessTheBarIsAutoHidden)
{
    for (const bool bAutoHidden : {false, true}) {
        ASSERT_TRUE(m_pA->AutoHideModeSet(bAutoHidden, 0, true, true));
        Settle();
        // An auto-hidden bar shows its buttons only while the slider shows it.
        if (bAutoHidden)
            m_pSlider->SlideWindow(m_pA, true, false);
        CVzBarNcAreaButton* pPin = nullptr;
        for (INT_PTR i = 0; i < m_pA->m_arrNcButtons.GetSize(); ++i)
            if (m_pA->m_arrNcButtons[i]->IsKindOf(RUNTIME_CLASS(CVzBarNcAreaButtonAutoHide)))
                pPin = m_pA->m_arrNcButtons[i];
        ASSERT_NE(pPin, nullptr);
        const CRect rcPin = pPin->GetRect();
        ASSERT_FALSE(rcPin.IsRectEmpty()) << "auto-hidden " << bAutoHidden;
        pPin->OnNcAreaHitTest(rcPin.CenterPoint());
        ASSERT_TRUE(pPin->GetState() & CVzBarNcAreaButton::kStateHover);
        m_pA->NcButtons_Reposition();
        EXPECT_EQ((pPin->GetState() & CVzBarNcAreaButton::kStateHover) != 0, bAutoHidden)
            << "auto-hidden " << bAutoHidden;
        pPin->OnNcAreaHitTest(CPoint(-1, -1));
        if (bAutoHidden)
            m_pSlider->SlideWindow(m_pA, false, false);
    }
    ASSERT_TRUE(m_pA->AutoHideModeSet(false, 0, true, true));
    Settle();
}

// Notes the caption records the slider has painted.
class CCaptionRecordingTheme : public CVzPaintManager
{
public:
    void PaintBarGripper(CDC& dc, PAINTBARCAPTIONDATA& data) override
    {
        m_bLastVertical = data.m_bVertical != 0;
        m_rcLastText = data.m_rcCaption;
        ++m_nCaptions;
        CVzPaintManager::PaintBarGripper(dc, data);
    }
    bool m_bLastVertical = false;
    CRect m_rcLastText;
    int m_nCaptions = 0;
};

// A bar slid out from the top strip with its caption at its left shows it down the slider's left side,
// its text read vertically.
TEST_F(DockContainersTest, TheSlidersCaptionAtTheLeftOfATopBarReadsVertically)
{
    auto* pTheme = new CCaptionRecordingTheme;
    ASSERT_TRUE(g_PaintManagerHolder.SetGlobalTheme(pTheme));
    m_pB->m_nBarOptions &= ~CVzControlBar::kOptCaptionAtTop;
    ASSERT_TRUE(m_pB->DockControlBarInCircle(kTop, 1, nullptr, true));
    Settle();
    ASSERT_TRUE(m_pB->AutoHideModeSet(true, 0, true, true));
    Settle();
    bool bGripperAtTop = true;
    ASSERT_TRUE(m_pB->IsBarWithGripper(&bGripperAtTop));
    ASSERT_FALSE(bGripperAtTop) << "a bar along the top has its caption at its left";
    m_pSlider->SlideWindow(m_pB, true, false);
    ASSERT_TRUE(m_pSlider->IsShown());
    pTheme->m_nCaptions = 0;
    m_pSlider->SendMessage(WM_NCPAINT);
    ASSERT_GT(pTheme->m_nCaptions, 0);
    EXPECT_TRUE(pTheme->m_bLastVertical);
    CRect rcCaption;
    m_pSlider->CalcNcRects(nullptr, nullptr, &rcCaption);
    EXPECT_LT(pTheme->m_rcLastText.Height(), rcCaption.Height()) << "the text keeps off the caption's ends";
}

// Notes whether the last caption button painted was drawn for an inactive caption.
class CInactiveRecordingTheme : public CVzPaintManager
{
public:
    void PaintDockingCaptionButton(CDC& dc, PAINTDOCKINGCAPTIONBUTTONDATA& data) override
    {
        m_nInactive = data.m_bInactiveCaption;
        CVzPaintManager::PaintDockingCaptionButton(dc, data);
    }
    int m_nInactive = -1;
};

// In the slider the caption buttons are active with the focus inside the slider, as its caption is.
TEST_F(DockContainersTest, TheSlidersCaptionButtonsAreActiveWithTheFocusInside)
{
    ASSERT_TRUE(m_pA->AutoHideModeSet(true, 0, true, true));
    Settle();
    m_pSlider->SlideWindow(m_pA, true, false);
    ASSERT_TRUE(m_pSlider->IsShown());
    CVzBarNcAreaButton* pClose = VisibleCloseButton(*m_pA);
    ASSERT_NE(pClose, nullptr);
    auto* pTheme = new CInactiveRecordingTheme;
    ASSERT_TRUE(g_PaintManagerHolder.SetGlobalTheme(pTheme));
    CClientDC dcScreen(nullptr);
    CDC dc;
    CBitmap bitmap;
    ASSERT_TRUE(dc.CreateCompatibleDC(&dcScreen));
    ASSERT_TRUE(bitmap.CreateCompatibleBitmap(&dcScreen, 300, 200));
    CBitmap* pOld = dc.SelectObject(&bitmap);
    for (const bool bFocusInside : {true, false}) {
        SCOPED_TRACE(bFocusInside ? "focus inside" : "focus outside");
        if (bFocusInside)
            m_pSlider->SetFocus();
        else
            m_pFrame->SetFocus();
        m_pSlider->SendMessage(WM_TIMER, CVzDynAutoHideSlider::kTimerPoll);
        ASSERT_EQ(m_pSlider->IsFocusInside(), bFocusInside);
        pClose->OnNcAreaDraw(dc);
        EXPECT_EQ(pTheme->m_nInactive, bFocusInside ? 0 : 1);
    }
    dc.SelectObject(pOld);
}

TEST_F(DockContainersTest, TheSlidersCaptionButtonsHoverAndShowTheirTipsUnderTheMouse)
{
    m_pA->SetBarStyle(m_pA->GetBarStyle() | CBRS_TOOLTIPS);
    ASSERT_TRUE(m_pA->AutoHideModeSet(true, 0, true, true));
    Settle();
    m_pSlider->SlideWindow(m_pA, true, false);
    ASSERT_TRUE(m_pSlider->IsShown());
    CVzBarNcAreaButton* pClose = VisibleCloseButton(*m_pA);
    ASSERT_NE(pClose, nullptr);
    CRect rcSlider;
    m_pSlider->GetWindowRect(rcSlider);
    const CPoint ptButton = rcSlider.TopLeft() + pClose->GetRect().CenterPoint();
    // From elsewhere first: a test before may have left the pointer on this very button.
    WindowTest::SendMouse(rcSlider.CenterPoint());
    WindowTest::SendMouse(ptButton);
    EXPECT_TRUE(pClose->GetState() & CVzBarNcAreaButton::kStateHover);
    CVzPopupMenuTipWnd* pTipWnd = m_pA->GetBarTipWindow();
    ASSERT_NE(pTipWnd, nullptr);
    EXPECT_EQ(pTipWnd->GetText(), CString(_T("Hide")));
    CRect rcButton = pClose->GetRect();
    rcButton.OffsetRect(rcSlider.TopLeft());
    EXPECT_EQ(CRect(pTipWnd->GetTarget()), rcButton);
    // Into the content the button's hover goes at the next poll.
    WindowTest::SendMouse(rcSlider.CenterPoint());
    m_pSlider->SendMessage(WM_TIMER, CVzDynAutoHideSlider::kTimerPoll);
    EXPECT_FALSE(pClose->GetState() & CVzBarNcAreaButton::kStateHover);

    // Without the toolkit's tip window the button becomes the tool of the slider's own tip control.
    const bool bBarTips = CVzControlBar::g_bBarTips;
    CVzControlBar::g_bBarTips = false;
    ::SetCursorPos(ptButton.x, ptButton.y);
    TOOLINFO info = {};
    info.cbSize = sizeof(info);
    EXPECT_EQ(m_pSlider->OnToolHitTest(CPoint(0, 0), &info), -1);
    CVzControlBar::g_bBarTips = bBarTips;
    // The tip controls of the thread: one of them holds the slider's tool 1.
    CString strTool;
    for (HWND hWnd = ::GetWindow(::GetDesktopWindow(), GW_CHILD); hWnd && strTool.IsEmpty();
         hWnd = ::GetWindow(hWnd, GW_HWNDNEXT)) {
        TCHAR szClass[64] = {};
        ::GetClassName(hWnd, szClass, 64);
        if (::GetWindowThreadProcessId(hWnd, nullptr) != ::GetCurrentThreadId() ||
            ::lstrcmpi(szClass, TOOLTIPS_CLASS) != 0)
            continue;
        TCHAR szText[64] = {};
        TOOLINFO tool = {};
        tool.cbSize = sizeof(tool);
        tool.hwnd = m_pSlider->m_hWnd;
        tool.uId = 1;
        tool.lpszText = szText;
        ::SendMessage(hWnd, TTM_GETTEXT, 64, LPARAM(&tool));
        strTool = szText;
    }
    EXPECT_EQ(strTool, CString(_T("Hide")));
    m_pSlider->SendMessage(WM_CANCELMODE);
    EXPECT_FALSE(m_pSlider->IsShown());
}

// The slider holds no capture for its caption: the thread's hooks hand it the real presses on its inner
// edge (resizing, the width remembered) and on its caption buttons (the slider goes, then the button acts).
TEST_F(DockContainersTest, TheThreadHooksGiveTheSliderItsEdgeDragAndItsButtonClicks)
{
    ASSERT_TRUE(m_pA->AutoHideModeSet(true, 0, true, true));
    Settle();
    // The strip's first layout closes the slider that auto-hiding opened; it opens again here.
    WindowTest::PumpUntilIdle();
    m_pSlider->SlideWindow(m_pA, true, false);
    WindowTest::PumpUntilIdle();
    ASSERT_TRUE(m_pSlider->IsShown());
    CRect rcSlider;
    m_pSlider->GetWindowRect(rcSlider);
    const CPoint ptEdge(rcSlider.right - 2, rcSlider.CenterPoint().y);
    const CPoint ptDropped(ptEdge.x + 60, ptEdge.y);
    WindowTest::SendMouse(ptEdge);
    WindowTest::QueueMouse(ptEdge, MOUSEEVENTF_LEFTDOWN);
    WindowTest::QueueMouse(CPoint(ptEdge.x + 30, ptEdge.y));
    WindowTest::QueueMouse(ptDropped);
    WindowTest::QueueMouse(ptDropped, MOUSEEVENTF_LEFTUP);
    WindowTest::PumpUntilIdle();
    CRect rcResized;
    m_pSlider->GetWindowRect(rcResized);
    // The inner edge follows the cursor.
    EXPECT_EQ(rcResized.left, rcSlider.left);
    EXPECT_EQ(rcResized.right, ptDropped.x);
    EXPECT_EQ(m_pA->GetAutoHideExtentHorz(), rcResized.Width());
    EXPECT_FALSE(m_pSlider->IsResizing());
    EXPECT_NE(::GetCapture(), m_pSlider->m_hWnd);

    ClickCloseButton(*m_pA, rcResized.TopLeft());
    EXPECT_FALSE(m_pSlider->IsShown());
    EXPECT_FALSE(m_pA->IsWindowVisible());
    EXPECT_EQ(m_pA->m_wndContent.GetParent(), m_pA) << "the content went back to its bar";
}

// A panel that takes the clicks of the caption buttons it is asked about while it keeps them, hides
// the auto-hide pin when asked to, and records what the hooks named.
class CHookedPanel : public CContentPanel
{
public:
    bool NcButtons_HandleClick(CVzBarNcAreaButton* pButton, CPoint, CVzControlBar* pBar, LPARAM) override
    {
        ++m_nClicks;
        m_pClickedButtonBar = pButton ? pButton->GetBar() : nullptr;
        m_pClickedFor = pBar;
        return m_bKeepClicks;
    }
    void NcButtons_PostClick(CVzBarNcAreaButton*, CPoint, CVzControlBar* pBar, LPARAM) override
    {
        ++m_nPostClicks;
        m_pPostClickFor = pBar;
    }
    bool NcButtons_HandleQueryVisibility(bool& bVisible, const CVzBarNcAreaButton* pButton, CVzControlBar*,
                                         LPARAM) override
    {
        if (!m_bHidePin || !pButton->IsKindOf(RUNTIME_CLASS(CVzBarNcAreaButtonAutoHide)))
            return false;
        bVisible = false;
        return true;
    }

    bool m_bKeepClicks = true;
    bool m_bHidePin = false;
    int m_nClicks = 0;
    int m_nPostClicks = 0;
    CVzControlBar* m_pClickedButtonBar = nullptr;
    CVzControlBar* m_pClickedFor = nullptr;
    CVzControlBar* m_pPostClickFor = nullptr;
};

// The caption buttons a tabbed container shows ask the hooks of its bars, named for the selected tab's
// bar: a bar that takes the close click keeps the group open; once it lets it go, the group hides and
// the bars hear of the click afterwards.
TEST_F(DockContainersTest, ATabbedContainersCaptionButtonsAskItsBarsHooksFirst)
{
    CContentPanel* pC = AddPanel(_T("Gamma"), 303);
    auto* pD = AddPanel<CHookedPanel>(_T("Delta"), 304);
    ASSERT_TRUE(pC->DockControlBarInCircle(kRight, 1, nullptr, true));
    ASSERT_TRUE(pC->DockControlBarIntoTabbedContainer(pD, -1, nullptr, true));
    Settle();
    auto* pTabbed = static_cast<CVzDynTabControlBar*>(pD->GetParentTabbedBar());
    ASSERT_NE(pTabbed, nullptr);
    CVzControlBar* pSelected = pTabbed->GetSelectedBar();
    ASSERT_NE(pSelected, nullptr);

    const auto pinShows = [&] {
        for (INT_PTR i = 0; i < pTabbed->m_arrNcButtons.GetSize(); ++i)
            if (pTabbed->m_arrNcButtons[i]->IsKindOf(RUNTIME_CLASS(CVzBarNcAreaButtonAutoHide)))
                return pTabbed->m_arrNcButtons[i]->OnQueryVisibility();
        return false;
    };
    EXPECT_TRUE(pinShows());
    pD->m_bHidePin = true;
    EXPECT_FALSE(pinShows()) << "the bar's visibility hook was not asked for its container's pin";
    pD->m_bHidePin = false;

    CRect rcTabbed;
    pTabbed->GetWindowRect(rcTabbed);
    ClickCloseButton(*pTabbed, rcTabbed.TopLeft());
    ASSERT_TRUE(PumpWhileWaitingFor([&] { return pD->m_nClicks > 0; }))
        << "the click on the group's close button never reached the bar's hook";
    EXPECT_EQ(pD->m_pClickedButtonBar, pTabbed);
    EXPECT_EQ(pD->m_pClickedFor, pSelected);
    EXPECT_TRUE(pTabbed->IsWindowVisible()) << "a click the hook took still hid the group";
    EXPECT_EQ(pD->m_nPostClicks, 0);

    pD->m_bKeepClicks = false;
    // Away from the first click, so that the two make no double click.
    const CVzBarNcAreaButton* pClose = VisibleCloseButton(*pTabbed);
    ASSERT_NE(pClose, nullptr);
    const CPoint ptSecond = rcTabbed.TopLeft() + pClose->GetRect().BottomRight() - CPoint(2, 2);
    WindowTest::SendMouse(ptSecond);
    WindowTest::QueueMouse(ptSecond, MOUSEEVENTF_LEFTDOWN);
    WindowTest::QueueMouse(ptSecond, MOUSEEVENTF_LEFTUP);
    ASSERT_TRUE(PumpWhileWaitingFor([&] { return pD->m_nPostClicks > 0; }))
        << "the bar never heard of the click its hook let go";
    EXPECT_EQ(pD->m_pPostClickFor, pSelected);
    EXPECT_FALSE(pTabbed->IsWindowVisible());
}

// With the caption buttons acting for the selected tab, a click the group hears reaches only the
// selected tab's bar; otherwise every bar of the group hears of it.
TEST_F(DockContainersTest, WithTabbedButtonsOnlyTheSelectedTabsBarHearsOfAGroupsButtonClick)
{
    auto* pC = AddPanel<CHookedPanel>(_T("Gamma"), 303);
    auto* pD = AddPanel<CHookedPanel>(_T("Delta"), 304);
    ASSERT_TRUE(pC->DockControlBarInCircle(kRight, 1, nullptr, true));
    ASSERT_TRUE(pC->DockControlBarIntoTabbedContainer(pD, -1, nullptr, true));
    Settle();
    auto* pTabbed = static_cast<CVzDynTabControlBar*>(pD->GetParentTabbedBar());
    ASSERT_NE(pTabbed, nullptr);
    auto* pSelected = static_cast<CHookedPanel*>(pTabbed->GetSelectedBar());
    ASSERT_TRUE(pSelected == pC || pSelected == pD);
    CHookedPanel* pOther = pSelected == pC ? pD : pC;
    pC->m_bKeepClicks = pD->m_bKeepClicks = false;
    for (bool bTabbedMode : {false, true}) {
        SCOPED_TRACE(bTabbedMode ? "tabbed buttons" : "buttons for every bar");
        WindowTest::CScopedValue<bool> mode(CVzControlBar::g_bTabbedNcButtonsMode, bTabbedMode);
        pC->m_nClicks = pD->m_nClicks = 0;
        EXPECT_FALSE(pTabbed->NcButtons_HandleClick(nullptr, CPoint(0, 0), pTabbed, 0));
        EXPECT_EQ(pOther->m_nClicks, bTabbedMode ? 0 : 1);
        EXPECT_EQ(pSelected->m_nClicks, 1);
    }
}

// A container whose bars are all hidden hides as soon as its layout finds it empty, not at a later
// idle pass.
TEST_F(DockContainersTest, AContainerLeftWithoutAVisibleBarHidesAtOnce)
{
    ASSERT_TRUE(m_pB->DockControlBarBeside(50, m_pA, kBottom));
    Settle();
    auto* pContainer = DYNAMIC_DOWNCAST(CVzDynControlBar, m_pA->GetParentDynBar());
    ASSERT_NE(pContainer, nullptr);
    ASSERT_TRUE(pContainer->IsWindowVisible());
    m_pA->ShowWindow(SW_HIDE);
    m_pB->ShowWindow(SW_HIDE);
    ASSERT_TRUE(pContainer->IsWindowVisible());
    EXPECT_EQ(pContainer->CalcDynamicLayout(-1, LM_VERTDOCK), CSize(0, 0));
    EXPECT_FALSE(pContainer->IsWindowVisible());
    Settle();
    EXPECT_FALSE(pContainer->IsWindowVisible());
}

// A tab chosen in a group takes the focus, wherever the focus was, as the dock site allows.
TEST_F(DockContainersTest, AChosenTabsBarTakesTheFocusFromOutsideItsGroup)
{
    CVzDynTabControlBar* pTabbed = TabBetaOntoAlpha(false);
    ASSERT_NE(pTabbed, nullptr);
    CVzDynTabWnd* pStrip = pTabbed->GetTabWindow();
    m_wndView.SetFocus();
    ASSERT_EQ(::GetFocus(), m_wndView.m_hWnd);
    const int nOther = pStrip->FindItemByData(LPARAM(pTabbed->GetSelectedBar() == m_pA ? m_pB : m_pA));
    pStrip->SelectItem(nOther);
    Settle();
    CVzControlBar* pChosen = pStrip->GetBarAt(nOther);
    ASSERT_NE(pChosen, nullptr);
    const HWND hWndFocus = ::GetFocus();
    EXPECT_TRUE(hWndFocus == pChosen->m_hWnd || ::IsChild(pChosen->m_hWnd, hWndFocus));
}

// A strip of several rows lets its container place the strip and the bars again when a tab comes or a
// preview goes.
TEST_F(DockContainersTest, AMultiRowStripHasItsContainerFitItWhenItsItemsChange)
{
    CVzDynTabControlBar* pTabbed = TabBetaOntoAlpha(true);
    ASSERT_NE(pTabbed, nullptr);
    CVzDynTabWnd* pStrip = pTabbed->GetTabWindow();
    pStrip->ModifyStyle(0, CVzTabWnd::kStyleMultiRow, false);
    ASSERT_TRUE(pStrip->IsMultiRow());
    pTabbed->FitChildWindow();
    const CRect rcFitted = RectInParent(pStrip->m_hWnd);
    CContentPanel* pC = AddPanel(_T("Gamma"), 303);
    const auto misplace = [&] { pStrip->SetWindowPos(nullptr, 0, 0, 5, 5, SWP_NOZORDER | SWP_NOACTIVATE); };
    misplace();
    pStrip->AddBarItem(pC, -1, true, false);
    EXPECT_EQ(RectInParent(pStrip->m_hWnd).Width(), rcFitted.Width()) << "after a tab came";
    misplace();
    EXPECT_TRUE(pStrip->RemovePreviews(false));
    EXPECT_EQ(RectInParent(pStrip->m_hWnd), rcFitted) << "after the preview went";
}

// Put into a group with the finish asked for, a bar leaves no window of the frame waiting to be painted.
TEST_F(DockContainersTest, ABarInsertedIntoAGroupWithTheFinishLeavesNoPaintPending)
{
    CVzDynTabControlBar* pTabbed = TabBetaOntoAlpha(true);
    ASSERT_NE(pTabbed, nullptr);
    CContentPanel* pC = AddPanel(_T("Gamma"), 303);
    ASSERT_TRUE(pC->DockControlBarInCircle(kRight, 1, nullptr, true));
    Settle();
    m_wndView.Invalidate();
    ASSERT_TRUE(::GetUpdateRect(m_wndView.m_hWnd, nullptr, FALSE));
    pTabbed->InsertBarAt(pC, -1, true, true);
    EXPECT_EQ(pC->GetParentTabbedBar(), pTabbed);
    EXPECT_FALSE(::GetUpdateRect(m_wndView.m_hWnd, nullptr, FALSE));
}

// Disabling a bar's content reaches it where it is: in the bar, or in the slider while the bar is slid
// out; a nested container leaves its bars' content alone.
TEST_F(DockContainersTest, ABarsContentIsDisabledWhereverItShows)
{
    m_pA->DisableChildWindow();
    EXPECT_FALSE(m_pA->m_wndContent.IsWindowEnabled());
    m_pA->EnableChildWindow();
    EXPECT_TRUE(m_pA->m_wndContent.IsWindowEnabled());

    ASSERT_TRUE(m_pB->DockControlBarBeside(50, m_pA, kBottom));
    Settle();
    auto* pContainer = DYNAMIC_DOWNCAST(CVzDynControlBar, m_pA->GetParentDynBar());
    ASSERT_NE(pContainer, nullptr);
    pContainer->DisableChildWindow();
    EXPECT_TRUE(pContainer->GetInnerDockBar()->IsWindowEnabled());
    EXPECT_TRUE(m_pA->m_wndContent.IsWindowEnabled() && m_pB->m_wndContent.IsWindowEnabled());

    ASSERT_TRUE(m_pB->AutoHideModeSet(true, 0, true, true));
    Settle();
    WindowTest::PumpUntilIdle();
    m_pSlider->SlideWindow(m_pB, true, false);
    WindowTest::PumpUntilIdle();
    ASSERT_TRUE(m_pSlider->IsShown());
    ASSERT_EQ(m_pB->m_wndContent.GetParent(), m_pSlider) << "the slid-out bar's content is not in the slider";
    m_pB->DisableChildWindow();
    EXPECT_FALSE(m_pB->m_wndContent.IsWindowEnabled());
    m_pB->EnableChildWindow();
    EXPECT_TRUE(m_pB->m_wndContent.IsWindowEnabled());
}

TEST_F(DockContainersTest, ARightClickOnAStripTabListsItsBarsWithoutSlidingOut)
{
    CVzDynAutoHideArea* pArea = AutoHideAlphaAndGammaAtLeft();
    ASSERT_EQ(pArea->GetItemCount(), 2);
    CRect rcItem = pArea->GetItemClientRect(pArea->GetItemAt(1));
    pArea->ClientToScreen(rcItem);
    m_pFrame->m_events.clear();
    m_pFrame->m_bEnableAllCommands = true;
    WindowTest::SendMouse(rcItem.CenterPoint());
    WindowTest::QueueMouse(rcItem.CenterPoint(), MOUSEEVENTF_RIGHTDOWN);
    WindowTest::QueueMouse(rcItem.CenterPoint(), MOUSEEVENTF_RIGHTUP);
    WindowTest::PumpUntilIdle();
    CVzPopupMenuWnd* pMenu = CVzControlBar::stat_GetShownBarMenu();
    ASSERT_NE(pMenu, nullptr);
    // One group per auto-hidden bar, each its bar's command.
    ASSERT_EQ(pMenu->ItemGetCount(), 3);
    EXPECT_EQ(pMenu->ItemGetCmdID(0), 301u);
    EXPECT_EQ(pMenu->ItemGetCmdID(2), 303u);
    EXPECT_EQ(m_pFrame->m_events, (std::vector<MenuEvent>{{8, false, 0}, {8, true, 3}}));
    EXPECT_FALSE(m_pSlider->IsShown());
    EXPECT_EQ(pArea->GetSelectedIndex(), -1);
    Picture("strip-context-menu", pMenu->m_hWnd);
    // Under the open menu no tab is chosen.
    pArea->SelectItem(1);
    WindowTest::PumpUntilIdle();
    EXPECT_EQ(pArea->GetSelectedIndex(), -1);
    EXPECT_FALSE(m_pSlider->IsShown());
    CVzControlBar::stat_CloseBarMenu();
    WindowTest::PumpUntilIdle();
}

// An auto-hidden bar's caption buttons are hit in the slider's caption while it shows the bar, and
// nowhere while it does not.
TEST_F(DockContainersTest, AnAutoHiddenBarsButtonsAreHitInTheSlidersCaptionOnly)
{
    ASSERT_TRUE(m_pA->AutoHideModeSet(true, 0, true, true));
    Settle();
    m_pSlider->SlideWindow(m_pA, true, false);
    WindowTest::PumpUntilIdle();
    ASSERT_TRUE(m_pSlider->IsWindowVisible());
    const CVzBarNcAreaButton* pClose = VisibleCloseButton(*m_pA);
    ASSERT_NE(pClose, nullptr);
    // The hidden bar's own window stays wherever the layout last left it: away from the slider here.
    CRect rcBar;
    m_pA->GetWindowRect(rcBar);
    m_pFrame->ScreenToClient(rcBar);
    m_pA->SetWindowPos(nullptr, rcBar.left + rcBar.Width(), rcBar.top + rcBar.Height(), 0, 0,
                       SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    CRect rcSlider;
    m_pSlider->GetWindowRect(rcSlider);
    const CPoint ptClose = rcSlider.TopLeft() + pClose->GetRect().CenterPoint();
    CVzBarNcAreaButton* pHit = nullptr;
    EXPECT_EQ(m_pA->HitTestNcButtons(ptClose, &pHit), HTMINBUTTON);
    EXPECT_EQ(pHit, pClose);

    m_pSlider->SendMessage(WM_CANCELMODE);
    ASSERT_FALSE(m_pSlider->IsWindowVisible());
    EXPECT_EQ(m_pA->HitTestNcButtons(ptClose, &pHit), HTCLIENT);
    EXPECT_EQ(pHit, nullptr);
}

// A group whose bars keep out of bars menus leaves no separator at the top of the strip's menu.
TEST_F(DockContainersTest, TheStripsMenuStartsWithTheFirstListedBar)
{
    CVzDynAutoHideArea* pArea = AutoHideAlphaAndGammaAtLeft();
    m_pA->m_nBarOptions &= ~CVzControlBar::kOptInBarsMenu;
    m_pFrame->m_bEnableAllCommands = true;
    CRect rcItem = pArea->GetItemClientRect(pArea->GetItemAt(1));
    pArea->ClientToScreen(rcItem);
    pArea->SendMessage(WM_CONTEXTMENU, WPARAM(pArea->m_hWnd), MAKELPARAM(rcItem.CenterPoint().x, rcItem.CenterPoint().y));
    ASSERT_TRUE(PumpWhileWaitingFor([] { return CVzControlBar::stat_GetShownBarMenu() != nullptr; }))
        << "the strip showed no menu";
    CVzPopupMenuWnd* pMenu = CVzControlBar::stat_GetShownBarMenu();
    ASSERT_EQ(pMenu->ItemGetCount(), 1);
    EXPECT_EQ(pMenu->ItemGetCmdID(0), 303u);
    CVzControlBar::stat_CloseBarMenu();
    WindowTest::PumpUntilIdle();
}

// While docking is locked a tab group's strip neither shows a menu nor announces one to the frame.
TEST_F(DockContainersTest, ATabGroupsStripNeitherShowsNorAnnouncesAMenuWhileDockingIsLocked)
{
    CVzDynTabControlBar* pTabbed = TabBetaOntoAlpha(true);
    ASSERT_NE(pTabbed, nullptr);
    CVzDynTabWnd* pStrip = pTabbed->GetTabWindow();
    CRect rcStrip;
    pStrip->GetWindowRect(rcStrip);
    m_pFrame->m_events.clear();
    WindowTest::CScopedValue<bool> lock(CVzControlBar::g_bDockingLocked, true);
    pStrip->SendMessage(WM_CONTEXTMENU, WPARAM(pStrip->m_hWnd),
                        MAKELPARAM(rcStrip.CenterPoint().x, rcStrip.CenterPoint().y));
    WindowTest::PumpUntilIdle();
    EXPECT_EQ(CVzControlBar::stat_GetShownBarMenu(), nullptr);
    EXPECT_TRUE(m_pFrame->m_events.empty());
}

TEST_F(DockContainersTest, TheStripShowsNoMenuWhileDockingIsLocked)
{
    CVzDynAutoHideArea* pArea = AutoHideAlphaAndGammaAtLeft();
    CRect rcItem = pArea->GetItemClientRect(pArea->GetItemAt(1));
    pArea->ClientToScreen(rcItem);
    const LPARAM lPoint = MAKELPARAM(rcItem.CenterPoint().x, rcItem.CenterPoint().y);
    {
        WindowTest::CScopedValue<bool> lock(CVzControlBar::g_bDockingLocked, true);
        pArea->SendMessage(WM_CONTEXTMENU, WPARAM(pArea->m_hWnd), lPoint);
        WindowTest::PumpUntilIdle();
        EXPECT_EQ(CVzControlBar::stat_GetShownBarMenu(), nullptr);
    }
    pArea->SendMessage(WM_CONTEXTMENU, WPARAM(pArea->m_hWnd), lPoint);
    ASSERT_TRUE(PumpWhileWaitingFor([] { return CVzControlBar::stat_GetShownBarMenu() != nullptr; }))
        << "unlocked, the strip showed no menu";
    CVzControlBar::stat_CloseBarMenu();
    WindowTest::PumpUntilIdle();
}

// A right click on a tab group's strip lists the group's bars in tab order, without selecting the
// tab under the cursor; a bar that keeps out of bars menus is not listed.
TEST_F(DockContainersTest, ARightClickOnATabGroupsStripListsItsBars)
{
    CContentPanel* pC = AddPanel(_T("Gamma"), 303);
    CContentPanel* pD = AddPanel(_T("Delta"), 304);
    CContentPanel* pE = AddPanel(_T("Epsilon"), 305);
    pE->m_nBarOptions &= ~CVzControlBar::kOptInBarsMenu;
    ASSERT_TRUE(pC->DockControlBarInCircle(kRight, 1, nullptr, true));
    ASSERT_TRUE(pC->DockControlBarIntoTabbedContainer(pD, -1, nullptr, true));
    ASSERT_TRUE(pC->DockControlBarIntoTabbedContainer(pE, -1, nullptr, true));
    Settle();
    auto* pTabbed = DYNAMIC_DOWNCAST(CVzDynTabControlBar, pC->GetParentTabbedBar());
    ASSERT_NE(pTabbed, nullptr);
    CVzDynTabWnd* pStrip = pTabbed->GetTabWindow();
    ASSERT_EQ(pStrip->GetItemCount(), 3);
    pStrip->SelectItem(0);
    Settle();
    CRect rcItem = pStrip->GetItemClientRect(pStrip->GetItemAt(1));
    pStrip->ClientToScreen(rcItem);
    m_pFrame->m_events.clear();
    m_pFrame->m_bEnableAllCommands = true;
    WindowTest::SendMouse(rcItem.CenterPoint());
    WindowTest::QueueMouse(rcItem.CenterPoint(), MOUSEEVENTF_RIGHTDOWN);
    WindowTest::QueueMouse(rcItem.CenterPoint(), MOUSEEVENTF_RIGHTUP);
    ASSERT_TRUE(PumpWhileWaitingFor([] { return CVzControlBar::stat_GetShownBarMenu() != nullptr; }))
        << "the right click on the strip showed no menu";
    CVzPopupMenuWnd* pMenu = CVzControlBar::stat_GetShownBarMenu();
    ASSERT_EQ(pMenu->ItemGetCount(), 2);
    EXPECT_EQ(pMenu->ItemGetCmdID(0), 303u);
    EXPECT_EQ(pMenu->ItemGetCmdID(1), 304u);
    EXPECT_EQ(m_pFrame->m_events, (std::vector<MenuEvent>{{9, false, 0}, {9, true, 2}}));
    EXPECT_EQ(pStrip->GetSelectedIndex(), 0) << "the right click selected the tab";
    Picture("tab-group-strip-menu", pMenu->m_hWnd);
    CVzControlBar::stat_CloseBarMenu();
    WindowTest::PumpUntilIdle();
}

TEST_F(DockContainersTest, AnExtentRememberedFromALargerFrameIsClampedToTheFrameAndKept)
{
    ASSERT_TRUE(m_pA->AutoHideModeSet(true, 0, true, true));
    Settle();
    m_pA->SetAutoHideExtentHorz(5000);
    m_pSlider->SlideWindow(m_pA, true, false);
    ASSERT_TRUE(m_pSlider->IsWindowVisible());
    CRect rcSlider, rcClient;
    m_pSlider->GetWindowRect(rcSlider);
    m_pFrame->GetClientRect(rcClient);
    EXPECT_LE(rcSlider.Width(), rcClient.Width());
    EXPECT_LE(rcSlider.Width(), m_pSlider->GetAvailableRect().Width());
    EXPECT_EQ(m_pA->GetAutoHideExtentHorz(), 5000);
    m_pSlider->SendMessage(WM_CANCELMODE);
    EXPECT_FALSE(m_pSlider->IsWindowVisible());
}

TEST_F(DockContainersTest, ABarDestroyedWhileSlidOutAndATinyFrameLeaveNothingDangling)
{
    ASSERT_TRUE(m_pB->DockControlBarInCircle(kRight, 1, nullptr, true));
    ASSERT_TRUE(m_pA->AutoHideModeSet(true, 0, true, true));
    ASSERT_TRUE(m_pB->AutoHideModeSet(true, 0, true, true));
    Settle();
    m_pSlider->SlideWindow(m_pA, true, false);
    HWND hContent = m_pA->m_wndContent.m_hWnd;
    ASSERT_EQ(::GetParent(hContent), m_pSlider->m_hWnd);
    m_pA->DestroyWindow();
    WindowTest::PumpUntilIdle();
    EXPECT_FALSE(m_pSlider->IsWindowVisible());
    EXPECT_FALSE(m_pSlider->IsShown());
    EXPECT_FALSE(::IsWindow(hContent));
    EXPECT_EQ(Area(kLeft)->GetItemCount(), 0);
    Settle();
    Area(kLeft)->Invalidate();
    WindowTest::PumpUntilIdle();

    // A frame too small for any slider: the tab stays, nothing slides out.
    m_pFrame->SetWindowPos(nullptr, 0, 0, 40, 40, SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOMOVE);
    Settle();
    m_pSlider->SlideWindow(m_pB, true, false);
    EXPECT_FALSE(m_pSlider->IsShown());
    EXPECT_EQ(Area(kRight)->GetItemCount(), 1);
    m_pFrame->SetWindowPos(nullptr, 0, 0, 640, 480, SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOMOVE);
    Settle();
    m_pSlider->SlideWindow(m_pB, true, false);
    EXPECT_TRUE(m_pSlider->IsShown());
}

TEST_F(DockContainersTest, AFlashingCaptionShowsOnTheFloatingFrameAndOnTheStripTab)
{
    m_pB->FloatControlBar(420, 300, CBRS_ALIGN_TOP);
    ASSERT_TRUE(m_pA->AutoHideModeSet(true, 0, true, true));
    Settle();
    m_pSlider->SlideWindow(m_pA, false, false);
    Settle();
    ASSERT_TRUE(m_pB->IsFloating());
    ASSERT_FALSE(m_pSlider->IsShown());
    const COLORREF clrFlashBack = RGB(255, 0, 0);
    const auto flashPixels = [clrFlashBack](CWnd* pWnd) {
        WindowTest::WaitForQuietDisplay();
        CRect rc;
        pWnd->GetWindowRect(rc);
        WindowTest::CCapture capture;
        EXPECT_TRUE(WindowTest::CaptureScreenRect(rc, capture));
        int nCount = 0;
        for (int y = 0; y < capture.nHeight; ++y)
            for (int x = 0; x < capture.nWidth; ++x)
                nCount += capture.Pixel(x, y) == clrFlashBack;
        return nCount;
    };
    const struct
    {
        const char* name;
        CVzControlBar* pBar;
        CWnd* pShownIn;
    } cases[] = {
        {"floating frame", m_pB, m_pB->GetParentFrame()},
        {"strip tab", m_pA, Area(kLeft)},
    };
    for (const auto& c : cases) {
        ASSERT_NE(c.pShownIn, nullptr) << c.name;
        WindowTest::CHeldTimers held(c.pBar->m_hWnd);
        ASSERT_TRUE(c.pBar->FlashCaption(1, 100, RGB(255, 255, 0), clrFlashBack)) << c.name;
        EXPECT_EQ(flashPixels(c.pShownIn), 0) << c.name;
        c.pBar->SendMessage(WM_TIMER, CVzControlBar::kDefaultFlashTimerId);
        EXPECT_GT(flashPixels(c.pShownIn), 40) << c.name << ": the highlighted phase shows";
        if (c.pBar == m_pA)
            Picture("flashing-strip-tab");
        c.pBar->SendMessage(WM_TIMER, CVzControlBar::kDefaultFlashTimerId);
        EXPECT_EQ(flashPixels(c.pShownIn), 0) << c.name << ": the flash ends plain";
        EXPECT_FALSE(c.pBar->IsCaptionFlashing()) << c.name;
    }
}

TEST_F(DockContainersTest, ATabbedContainerAutoHidesAsOneGroupAndComesBackWithItsSelection)
{
    ASSERT_TRUE(m_pA->DockControlBarIntoTabbedContainer(m_pB, -1, nullptr, true));
    Settle();
    auto* pTabbed = DYNAMIC_DOWNCAST(CVzDynTabControlBar, m_pA->GetParentTabbedBar());
    ASSERT_NE(pTabbed, nullptr);
    pTabbed->GetTabWindow()->SelectItem(1);
    // Auto-hiding one bar of the group takes the whole group.
    ASSERT_TRUE(m_pB->AutoHideModeSet(true, 0, true, false));
    Settle();
    CVzDynAutoHideArea* pArea = Area(kLeft);
    ASSERT_EQ(pArea->GetItemCount(), 2);
    EXPECT_TRUE(pArea->GetItemAt(0)->IsGroupStart());
    EXPECT_FALSE(pArea->GetItemAt(1)->IsGroupStart());
    EXPECT_TRUE(pArea->GetItemAt(1)->IsGroupActive());
    EXPECT_TRUE(pTabbed->IsAutoHidden());
    EXPECT_TRUE(m_pA->IsAutoHidden() && m_pB->IsAutoHidden());
    m_pSlider->SendMessage(WM_CANCELMODE);

    ASSERT_TRUE(pTabbed->AutoHideModeSet(false, 0, true, false));
    Settle();
    EXPECT_EQ(pArea->GetItemCount(), 0);
    EXPECT_FALSE(m_pA->IsAutoHidden() || m_pB->IsAutoHidden());
    EXPECT_TRUE(pTabbed->IsWindowVisible());
    EXPECT_EQ(pTabbed->GetTabWindow()->GetBarAt(pTabbed->GetTabWindow()->GetSelectedIndex()), m_pB);
    EXPECT_EQ(Left(), "| {T | Alpha | Beta |} |");
}

// In the classic theme only the active tab of a group shows its text, the others shrink to their icon
// part; the later themes keep every tab at its full size with its text.
// A theme that asks for every strip text through the tab-style query alone.
class CTabStyleTheme : public CVzPaintManager
{
public:
    int QueryAutoHideAreaTabStyle() const override { return 1; }
};

TEST_F(DockContainersTest, StripTabsShowEveryTextWhereTheThemeSaysSo)
{
    struct ThemeCase
    {
        const char* name;
        CVzPaintManager* (*make)();
        bool bAllTexts;
    };
    const ThemeCase kThemes[] = {
        {"classic", [] { return new CVzPaintManager; }, false},
        {"studio2005", [] { return static_cast<CVzPaintManager*>(new CVzPaintManagerStudio2005); }, true},
        {"office2007", [] { return static_cast<CVzPaintManager*>(new CVzPaintManagerOffice2007_R2_LunaBlue); }, true},
        {"tab-style-query", [] { return static_cast<CVzPaintManager*>(new CTabStyleTheme); }, true},
    };
    ASSERT_TRUE(m_pA->DockControlBarIntoTabbedContainer(m_pB, -1, nullptr, true));
    Settle();
    auto* pTabbed = DYNAMIC_DOWNCAST(CVzDynTabControlBar, m_pA->GetParentTabbedBar());
    ASSERT_NE(pTabbed, nullptr);
    pTabbed->GetTabWindow()->SelectItem(1);
    ASSERT_TRUE(pTabbed->AutoHideModeSet(true, 0, true, true));
    m_pSlider->SendMessage(WM_CANCELMODE);
    Settle();
    CVzDynAutoHideArea* pArea = Area(kLeft);
    ASSERT_EQ(pArea->GetItemCount(), 2);
    for (const ThemeCase& theme : kThemes) {
        ASSERT_TRUE(g_PaintManagerHolder.SetGlobalTheme(theme.make()));
        Settle();
        pArea->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        EXPECT_EQ((pArea->GetTabWndStyle() & CVzTabWnd::kStyleGroupFullSize) != 0, theme.bAllTexts) << theme.name;
        // Alpha's tab is not its group's active one: its length along the strip holds its text or not.
        const CVzTabWnd::TAB_ITEM_INFO* pInactive = pArea->GetItemAt(0);
        ASSERT_FALSE(pInactive->IsGroupActive());
        const int nAlong = pArea->IsHorizontal() ? pInactive->GetSize().cx : pInactive->GetSize().cy;
        EXPECT_EQ(nAlong > pInactive->GetTextSize().cx, theme.bAllTexts) << theme.name;
        Picture(std::string("auto-hide-texts-") + theme.name);
    }
}

// Floating in its mini frame, a nested container's caption is a floating caption in the skinned theme
// (its bars carry captions of their own); a single bar's caption keeps the bar caption look.
TEST_F(DockContainersTest, AFloatingNestedContainerHasAFloatingCaptionInTheSkinnedTheme)
{
    auto* pTheme = new CVzPaintManagerOffice2007_R2_LunaBlue;
    ASSERT_TRUE(g_PaintManagerHolder.SetGlobalTheme(pTheme));
    const COLORREF clrFloating = pTheme->m_clrFloatingCaptionBack;
    ASSERT_NE(clrFloating, COLORREF(-1));
    ASSERT_TRUE(m_pB->DockControlBarBeside(50, m_pA, kBottom));
    Settle();
    auto* pContainer = DYNAMIC_DOWNCAST(CVzDynControlBar, m_pA->m_pDockBar->GetParent());
    ASSERT_NE(pContainer, nullptr);
    CContentPanel* pC = AddPanel(_T("Gamma"), 303);
    ASSERT_TRUE(pC->DockControlBarInCircle(kRight, 1, nullptr, true));
    pContainer->FloatControlBar(700, 100, CBRS_ALIGN_TOP);
    pC->FloatControlBar(700, 420, CBRS_ALIGN_TOP);
    Settle();
    WindowTest::WaitForQuietDisplay();
    struct Case
    {
        const char* name;
        CVzControlBar* pBar;
        bool bFloatingLook;
    };
    const Case cases[] = {{"nested container", pContainer, true}, {"single bar", pC, false}};
    for (const Case& c : cases) {
        auto* pFrame = DYNAMIC_DOWNCAST(CVzMiniDockFrameWnd, c.pBar->GetParentFrame());
        ASSERT_NE(pFrame, nullptr) << c.name;
        WindowTest::CCapture capture;
        ASSERT_TRUE(WindowTest::CaptureWindow(pFrame->m_hWnd, capture)) << c.name;
        const CRect rcCaption = pFrame->m_rcCaption;
        const CVzBarNcAreaButton* pClose = VisibleCloseButton(*pFrame->GetCaptionButtonsBar());
        ASSERT_NE(pClose, nullptr) << c.name;
        // The caption's right half, left of the close button: background only.
        int nFloating = 0, nAll = 0;
        for (int x = rcCaption.CenterPoint().x; x < pClose->GetRect().left - 2; ++x)
            for (int y = rcCaption.top + 1; y < rcCaption.bottom - 1; ++y, ++nAll)
                nFloating += capture.Pixel(x, y) == clrFloating;
        ASSERT_GT(nAll, 0) << c.name;
        EXPECT_EQ(nFloating == nAll, c.bFloatingLook) << c.name << ": " << nFloating << " of " << nAll;
        Picture(std::string("floating-caption-") + c.name[0]);
    }
}

// Floating, a container's caption names the one bar it shows, looked for through the containers: that
// bar's caption buttons and text. With two bars shown it names none and keeps the container's own. The
// named bar's close button, clicked, hides that bar.
TEST_F(DockContainersTest, AFloatingContainersCaptionNamesTheSingleBarItShows)
{
    CContentPanel* pC = nullptr;
    CContentPanel* pD = nullptr;
    ASSERT_TRUE(DockNestedAndTabbed(pC, pD));
    auto* pNested = DYNAMIC_DOWNCAST(CVzDynControlBar, m_pA->m_pDockBar->GetParent());
    auto* pTabbed = DYNAMIC_DOWNCAST(CVzDynTabControlBar, pC->GetParentTabbedBar());
    ASSERT_NE(pNested, nullptr);
    ASSERT_NE(pTabbed, nullptr);
    pNested->FloatControlBar(700, 100, CBRS_ALIGN_TOP);
    pTabbed->FloatControlBar(700, 420, CBRS_ALIGN_TOP);
    Settle();
    auto* pNestedFrame = DYNAMIC_DOWNCAST(CVzMiniDockFrameWnd, pNested->GetParentFrame());
    auto* pTabbedFrame = DYNAMIC_DOWNCAST(CVzMiniDockFrameWnd, pTabbed->GetParentFrame());
    ASSERT_NE(pNestedFrame, nullptr);
    ASSERT_NE(pTabbedFrame, nullptr);

    struct Case
    {
        const char* name;
        CVzMiniDockFrameWnd* pFrame;
        CVzControlBar* pNamed;
        CVzControlBar* pButtonsBar;
        LPCTSTR lpszText;
    };
    auto check = [](const Case& c) {
        EXPECT_EQ(c.pFrame->GetFloatingBarForNcButtons(), c.pNamed) << c.name;
        EXPECT_EQ(c.pFrame->GetCaptionButtonsBar(), c.pButtonsBar) << c.name;
        EXPECT_EQ(CVzMiniDockFrameWnd::stat_FindCaptionFrame(c.pButtonsBar), c.pFrame) << c.name;
        CString strText;
        c.pFrame->GetCaptionText(strText);
        EXPECT_EQ(strText, CString(c.lpszText)) << c.name;
        EXPECT_TRUE(c.pFrame->m_rcSystemButton.IsRectEmpty()) << c.name;
    };
    CString strSelected;
    pTabbed->GetSelectedBar()->GetWindowText(strSelected);
    const Case before[] = {
        {"two bars nested", pNestedFrame, nullptr, pNested, _T("")},
        {"tabbed", pTabbedFrame, pTabbed->GetSelectedBar(), pTabbed->GetSelectedBar(), strSelected},
    };
    for (const Case& c : before)
        check(c);
    using Theme = std::pair<const char*, CVzPaintManager*>;
    for (const auto& [name, theme] :
         {Theme{"base", nullptr}, Theme{"office2007", new CVzPaintManagerOffice2007_R2_LunaBlue}}) {
        ASSERT_TRUE(g_PaintManagerHolder.SetGlobalTheme(theme) || !theme);
        Settle();
        pNestedFrame->RedrawWindow(nullptr, nullptr,
                                   RDW_INVALIDATE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
        WindowTest::WaitForQuietDisplay();
        CRect rcShot, rcTabbed;
        pNestedFrame->GetWindowRect(rcShot);
        pTabbedFrame->GetWindowRect(rcTabbed);
        rcShot.UnionRect(rcShot, rcTabbed);
        WritePicture(std::string("floating-two-bars-and-tabbed-") + name, rcShot);
    }

    // Beta hidden: Alpha alone in the nested container names the caption, which drops Alpha's gripper.
    m_pB->ShowBarByFrame(false, false);
    Settle();
    check({"one bar shown nested", pNestedFrame, m_pA, m_pA, _T("Alpha")});
    EXPECT_FALSE(m_pA->IsBarWithGripper());
    EXPECT_TRUE(m_pA->GetGripRect().IsRectEmpty());
    // Alpha takes the room Beta gave up: the whole of the container's inside.
    CRect rcInner, rcAlpha;
    pNested->GetInnerDockBar()->GetClientRect(rcInner);
    m_pA->GetWindowRect(rcAlpha);
    EXPECT_EQ(rcAlpha.Size(), rcInner.Size());
    WindowTest::WaitForQuietDisplay();
    CRect rcFrame;
    pNestedFrame->GetWindowRect(rcFrame);
    WritePicture("floating-single-bar-in-container-office2007", rcFrame);

    ClickCloseButton(*m_pA, rcFrame.TopLeft());
    WindowTest::WaitForQuietDisplay();
    EXPECT_FALSE(m_pA->IsVisible());
    EXPECT_FALSE(m_pA->IsWindowVisible());
    EXPECT_FALSE(pNestedFrame->IsWindowVisible());
}

TEST_F(DockContainersTest, PicturesOfNestedTabbedAutoHiddenAndSlidOutBars)
{
    struct ThemeCase
    {
        const char* name;
        CVzPaintManager* (*make)();
    };
    const ThemeCase kThemes[] = {
        {"studio2005", [] { return static_cast<CVzPaintManager*>(new CVzPaintManagerStudio2005); }},
        {"office2007", [] { return static_cast<CVzPaintManager*>(new CVzPaintManagerOffice2007_R2_LunaBlue); }},
    };
    CContentPanel* pC = nullptr;
    CContentPanel* pD = nullptr;
    ASSERT_TRUE(DockNestedAndTabbed(pC, pD));
    for (const ThemeCase& theme : kThemes) {
        ASSERT_TRUE(g_PaintManagerHolder.SetGlobalTheme(theme.make()));
        Settle();
        Picture(std::string("nested-tabbed-") + theme.name);
        ASSERT_TRUE(pC->AutoHideModeSet(true, 0, true, true));
        Settle();
        Picture(std::string("auto-hidden-") + theme.name);
        m_pSlider->SlideWindow(pD, true, false);
        Picture(std::string("slid-out-") + theme.name);
        m_pSlider->SendMessage(WM_CANCELMODE);
        ASSERT_TRUE(pC->GetParentTabbedBar()->AutoHideModeSet(false, 0, true, false));
        Settle();
    }
}

} // namespace

// A right-to-left frame lays its left and right dock bars out on the other sides: the slider still
// comes out of its strip's side, its inner edge is the one away from the strip and follows the cursor.
TEST_F(DockContainersTest, InARightToLeftFrameTheSliderComesOutOfItsStripsSide)
{
    m_pFrame->ModifyStyleEx(0, WS_EX_LAYOUTRTL);
    ASSERT_TRUE(m_pB->DockControlBarInCircle(kRight, 1, nullptr, true));
    ASSERT_TRUE(m_pA->AutoHideModeSet(true, 0, true, true));
    ASSERT_TRUE(m_pB->AutoHideModeSet(true, 0, true, true));
    Settle();
    for (CContentPanel* pBar : {m_pA, m_pB}) {
        SCOPED_TRACE(pBar == m_pA ? "left strip" : "right strip");
        CVzDynAutoHideArea* pArea = Area(pBar == m_pA ? kLeft : kRight);
        ASSERT_TRUE(pArea->IsWindowVisible());
        CRect rcStrip, rcFrame;
        pArea->GetWindowRect(rcStrip);
        m_pFrame->GetWindowRect(rcFrame);
        const bool bStripAtScreenLeft = rcStrip.CenterPoint().x < rcFrame.CenterPoint().x;

        m_pSlider->SlideWindow(pBar, true, false);
        WindowTest::PumpUntilIdle();
        ASSERT_TRUE(m_pSlider->IsShown());
        CRect rcSlider;
        m_pSlider->GetWindowRect(rcSlider);
        // The cursor stays on the slider, which would otherwise close when it is away.
        WindowTest::SendMouse(rcSlider.CenterPoint());
        EXPECT_EQ(rcSlider.Width(), pBar->m_sizeDockedV.cx);
        EXPECT_EQ(bStripAtScreenLeft ? rcSlider.left : rcSlider.right, bStripAtScreenLeft ? rcStrip.right : rcStrip.left);
        // The wider border is the inner side's, away from the strip.
        CRect rcClient;
        m_pSlider->GetClientRect(rcClient);
        m_pSlider->ClientToScreen(rcClient);
        const int nStripSideBorder = bStripAtScreenLeft ? rcClient.left - rcSlider.left : rcSlider.right - rcClient.right;
        const int nInnerBorder = bStripAtScreenLeft ? rcSlider.right - rcClient.right : rcClient.left - rcSlider.left;
        EXPECT_LT(nStripSideBorder, nInnerBorder);
        Picture(pBar == m_pA ? "rtl-slid-out-left" : "rtl-slid-out-right");

        const CPoint ptEdge(bStripAtScreenLeft ? rcSlider.right - 2 : rcSlider.left + 1, rcSlider.CenterPoint().y);
        EXPECT_EQ(m_pSlider->SendMessage(WM_NCHITTEST, 0, MAKELPARAM(ptEdge.x, ptEdge.y)),
                  bStripAtScreenLeft ? HTRIGHT : HTLEFT);
        const CPoint ptDropped(ptEdge.x + (bStripAtScreenLeft ? 40 : -40), ptEdge.y);
        WindowTest::SendMouse(ptEdge);
        WindowTest::QueueMouse(ptEdge, MOUSEEVENTF_LEFTDOWN);
        WindowTest::QueueMouse(ptDropped);
        WindowTest::QueueMouse(ptDropped, MOUSEEVENTF_LEFTUP);
        WindowTest::PumpUntilIdle();
        CRect rcResized;
        m_pSlider->GetWindowRect(rcResized);
        EXPECT_EQ(bStripAtScreenLeft ? rcResized.left : rcResized.right,
                  bStripAtScreenLeft ? rcSlider.left : rcSlider.right);
        EXPECT_EQ(bStripAtScreenLeft ? rcResized.right : rcResized.left, ptDropped.x);
        EXPECT_EQ(pBar->GetAutoHideExtentHorz(), rcResized.Width());
        m_pSlider->SendMessage(WM_CANCELMODE);
        EXPECT_FALSE(m_pSlider->IsShown());
    }
}

namespace {
// The slide's clock moves on by a set amount at each reading; each wait is recorded, and whether the
// view, invalidated before the slide and again at each wait, had been painted by then.
DWORD g_dwFakeNow = 0;
DWORD g_dwClockStep = 0;
std::vector<DWORD> g_waits;
int g_nWaitsWithViewPainted = 0;
HWND g_hWndView = nullptr;

DWORD WINAPI FakeSlideClock()
{
    return g_dwFakeNow += g_dwClockStep;
}

void WINAPI RecordSlideWait(DWORD dwMs)
{
    g_waits.push_back(dwMs);
    if (!::GetUpdateRect(g_hWndView, nullptr, FALSE))
        ++g_nWaitsWithViewPainted;
    ::InvalidateRect(g_hWndView, nullptr, TRUE);
}
} // namespace

// Each step of a slide shows: the thread's pending paints are passed, not only the slider's, and only
// the rest of the step's time is waited.
TEST_F(DockContainersTest, EachSlideStepPassesThePendingPaintsAndWaitsOnlyTheRestOfItsTime)
{
    ASSERT_TRUE(m_pA->AutoHideModeSet(true, 0, true, true));
    Settle();
    g_hWndView = m_wndView.m_hWnd;
    CVzDynAutoHideSlider::g_pfnClock = FakeSlideClock;
    CVzDynAutoHideSlider::g_pfnWait = RecordSlideWait;
    const struct {
        DWORD dwClockStep;
        std::vector<DWORD> waits;
    } cases[] = {{3, std::vector<DWORD>(CVzDynAutoHideSlider::kSlideSteps, 7)}, {12, {}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dwClockStep);
        g_dwClockStep = c.dwClockStep;
        for (bool bShow : {true, false}) {
            g_waits.clear();
            g_nWaitsWithViewPainted = 0;
            m_wndView.Invalidate();
            m_pSlider->SlideWindow(m_pA, bShow, true);
            EXPECT_EQ(m_pSlider->IsShown(), bShow);
            EXPECT_EQ(g_waits, c.waits) << (bShow ? "sliding out" : "sliding back");
            EXPECT_EQ(g_nWaitsWithViewPainted, int(c.waits.size()));
        }
    }
    CVzDynAutoHideSlider::g_pfnClock = ::GetTickCount;
    CVzDynAutoHideSlider::g_pfnWait = ::Sleep;
}

// A content window that records its parent when it is destroyed.
class CRecordingContent : public CEdit
{
public:
    HWND m_hWndParentAtDestroy = nullptr;

protected:
    LRESULT WindowProc(UINT nMsg, WPARAM wParam, LPARAM lParam) override
    {
        if (nMsg == WM_DESTROY)
            m_hWndParentAtDestroy = ::GetParent(m_hWnd);
        return CEdit::WindowProc(nMsg, wParam, lParam);
    }
};

// The slider goes with its frame and takes the content it shows with it.
TEST_F(DockContainersTest, TheSliderDestroysTheContentItShowsWhenItGoes)
{
    ASSERT_TRUE(m_pA->AutoHideModeSet(true, 0, true, true));
    Settle();
    CRecordingContent content;
    ASSERT_TRUE(content.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, 10), m_pA, 2));
    content.SetWindowPos(&CWnd::wndTop, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    ASSERT_EQ(m_pA->GetWindow(GW_CHILD), &content);
    m_pSlider->SlideWindow(m_pA, true, false);
    ASSERT_EQ(content.GetParent(), m_pSlider);
    const HWND hSlider = m_pSlider->m_hWnd, hContent = content.m_hWnd;
    m_pSlider->SendMessage(WM_DESTROY);
    EXPECT_FALSE(::IsWindow(hContent));
    EXPECT_EQ(content.m_hWndParentAtDestroy, hSlider);
    EXPECT_FALSE(m_pSlider->IsShown());
    EXPECT_FALSE(m_pSlider->IsWindowVisible());
}

// A bar without content slides out over the theme's window background, as the slider's caption and
// edges show it, rather than a plain face colour.
TEST_F(DockContainersTest, ASliderWithoutContentShowsTheThemesWindowBackground)
{
    ASSERT_TRUE(g_PaintManagerHolder.SetGlobalTheme(new CVzPaintManagerOffice2003));
    CVzPaintManager* pPM = g_PaintManagerHolder.GetPaintManager();
    ASSERT_TRUE(pPM->QueryBackgroundTransparency(m_pSlider, 0));
    auto* pEmpty = new CDockPanel;
    ASSERT_TRUE(pEmpty->CreateBar(_T("Empty"), m_pFrame, 305, WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_GRIPPER));
    pEmpty->m_sizeDockedV = CSize(180, 300);
    ASSERT_TRUE(pEmpty->DockControlBarInCircle(kRight, 1, nullptr, true));
    ASSERT_TRUE(pEmpty->AutoHideModeSet(true, 0, true, true));
    Settle();
    m_pSlider->SlideWindow(pEmpty, true, false);
    ASSERT_TRUE(m_pSlider->IsShown());
    ASSERT_EQ(m_pSlider->GetWindow(GW_CHILD), nullptr);
    m_pSlider->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    WindowTest::WaitForQuietDisplay();
    CRect rcClient;
    m_pSlider->GetClientRect(rcClient);
    // The theme's background of the client area, painted aside.
    CClientDC dcSlider(m_pSlider);
    CDC dcMemory;
    ASSERT_TRUE(dcMemory.CreateCompatibleDC(&dcSlider));
    CBitmap bitmap;
    ASSERT_TRUE(bitmap.CreateCompatibleBitmap(&dcSlider, rcClient.Width(), rcClient.Height()));
    CBitmap* pOld = dcMemory.SelectObject(&bitmap);
    ASSERT_TRUE(pPM->PaintWindowBackground(true, dcMemory, m_pSlider));
    const CPoint pt = rcClient.CenterPoint();
    const COLORREF clrExpected = dcMemory.GetPixel(pt);
    dcMemory.SelectObject(pOld);
    ASSERT_NE(clrExpected, pPM->ColorByIndex(COLOR_3DFACE, m_pSlider)) << "the test tells the two apart";
    CPoint ptScreen = pt;
    m_pSlider->ClientToScreen(&ptScreen);
    WindowTest::CCapture capture;
    ASSERT_TRUE(WindowTest::CaptureScreenRect(CRect(ptScreen, CSize(1, 1)), capture));
    EXPECT_EQ(capture.Pixel(0, 0), clrExpected);
    m_pSlider->SendMessage(WM_CANCELMODE);
}
