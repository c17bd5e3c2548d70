// Drops that empty the place a bar came from, which is deleted on the way: a bar floating alone dropped
// at a frame side takes its floating frame with it, and a nested container or a tab group put into a tab
// group dissolves into tabs and goes. Each runs on guarded blocks, so that any use of the deleted
// frame or container ends the program at once.
#include "tests/toolkit/bars/docking/DockContainersFixture.h"
#include "tests/support/HeapWatch.h"

#include "toolkit/bars/docking/VzDraggingStates.h"
#include "toolkit/bars/docking/VzMiniDockFrameWnd.h"

#include <cctype>
#include <ostream>

namespace {

using State = CVzControlBar::InternalDraggingState_t;

// The drop the bar would get for a release at the point.
int KindAt(CVzControlBar* pBar, CPoint pt)
{
    State state;
    state.m_pDraggedBar = pBar;
    state.SetEmpty(false);
    state.ComputeForPoint(pt, false);
    return state.m_nKind;
}

std::string TreeOf(const CDockBar* pDockBar)
{
    return pDockBar ? DumpTree(pDockBar) : std::string("(none)");
}

class EmptiedSourceDropsTest : public DockContainersTest
{
protected:
    void TearDown() override
    {
        VzDragging::Previous().SetEmpty();
        VzDragging::Current().SetEmpty();
        DockContainersTest::TearDown();
    }
    CRect ClientOnScreen() const
    {
        CRect rc;
        m_pFrame->GetClientRect(rc);
        m_pFrame->ClientToScreen(rc);
        return rc;
    }
};

// Without dock markers, a bar floating alone, dragged by its floating frame's caption into a frame-side
// zone, docks there; its floating frame is gone.
TEST_F(EmptiedSourceDropsTest, ABarFloatingAloneDroppedAtAFrameSideTakesItsFloatingFrameWithIt)
{
    HeapWatch::CGuardedBlocks guard;
    ASSERT_TRUE(guard.IsActive());
    ASSERT_EQ(CVzControlBar::stat_GetDockMarkerType(), 0);
    const CRect rcClient = ClientOnScreen();
    const struct
    {
        const char* name;
        CPoint ptTo;
        int nKind;
        UINT nSide;
    } cases[] = {
        {"outermost row at the top", CPoint(rcClient.CenterPoint().x, rcClient.top + 1), State::kOutermostTop, kTop},
        {"new row at the right", CPoint(rcClient.right - 8, rcClient.CenterPoint().y), State::kNewRowRight, kRight},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        m_pB->FloatControlBar(rcClient.right + 80, rcClient.top + 120, CBRS_ALIGN_TOP);
        Settle();
        auto* pFloating = DYNAMIC_DOWNCAST(CVzMiniDockFrameWnd, m_pB->GetParentFrame());
        ASSERT_NE(pFloating, nullptr);
        ASSERT_TRUE(HeapWatch::CGuardedBlocks::IsGuarded(pFloating));
        const HWND hWndFloating = pFloating->m_hWnd;
        ASSERT_EQ(KindAt(m_pB, c.ptTo), c.nKind);
        Drag(FloatingCaptionPoint(m_pB), c.ptTo);
        Settle();
        EXPECT_FALSE(::IsWindow(hWndFloating));
        EXPECT_FALSE(m_pB->IsFloating());
        EXPECT_EQ(m_pB->GetDockBarCtrlId(), c.nSide);
    }
}

// A container put into a tab group: its bars become tabs of their own, and the emptied container goes
// with its floating frame, whether it is dragged there by its floating frame's caption or docked there
// by a call.
struct ContainerCase
{
    const char* name;
    bool bTabbedSource;  // Alpha and Beta tabbed, else beside each other
    bool bFloating;      // the source floats in a frame of its own
    bool bTabbedTarget;  // Gamma with Delta tabbed onto it, else Gamma alone
    int nDropKind;       // dragged to such a place, or -1: docked by a call
    const char* tabs;    // the group's tabs afterwards, in strip order
};

void PrintTo(const ContainerCase& c, std::ostream* pStream)
{
    *pStream << c.name;
}

class ContainerIntoTabGroupTest : public EmptiedSourceDropsTest, public ::testing::WithParamInterface<ContainerCase>
{
};

TEST_P(ContainerIntoTabGroupTest, TheContainersBarsBecomeTabsAndTheEmptiedContainerGoes)
{
    const ContainerCase& c = GetParam();
    HeapWatch::CGuardedBlocks guard;
    ASSERT_TRUE(guard.IsActive());
    CVzDynControlBar* pSource = nullptr;
    if (c.bTabbedSource) {
        pSource = TabBetaOntoAlpha(false);
    } else {
        ASSERT_TRUE(m_pB->DockControlBarBeside(50, m_pA, kBottom));
        Settle();
        pSource = DYNAMIC_DOWNCAST(CVzDynControlBar, m_pA->GetParentDynBar());
    }
    ASSERT_NE(pSource, nullptr);
    ASSERT_TRUE(HeapWatch::CGuardedBlocks::IsGuarded(pSource));
    CContentPanel* pC = AddPanel(_T("Gamma"), 303);
    ASSERT_TRUE(pC->DockControlBarInCircle(kRight, 1, nullptr, true));
    CVzControlBar* pTarget = pC;
    if (c.bTabbedTarget) {
        CContentPanel* pD = AddPanel(_T("Delta"), 304);
        ASSERT_TRUE(pC->DockControlBarIntoTabbedContainer(pD, -1, nullptr, true));
        pTarget = pC->GetParentTabbedBar();
        ASSERT_NE(pTarget, nullptr);
    }
    Settle();
    HWND hWndFloating = nullptr;
    CVzMiniDockFrameWnd* pFloating = nullptr;
    if (c.bFloating) {
        pSource->FloatControlBar(ClientOnScreen().right + 80, ClientOnScreen().top + 120, CBRS_ALIGN_TOP);
        Settle();
        pFloating = DYNAMIC_DOWNCAST(CVzMiniDockFrameWnd, pSource->GetParentFrame());
        ASSERT_NE(pFloating, nullptr);
        hWndFloating = pFloating->m_hWnd;
    }
    const HWND hWndSource = pSource->m_hWnd;

    if (c.nDropKind < 0) {
        ASSERT_TRUE(pC->DockControlBarIntoTabbedContainer(pSource, -1, nullptr, true));
    } else {
        ASSERT_NE(pFloating, nullptr);
        CPoint ptTo;
        if (c.nDropKind == State::kTabStrip) {
            // On Delta's tab, the last one.
            CVzDynTabWnd* pTabWnd = static_cast<CVzDynTabControlBar*>(pTarget)->GetTabWindow();
            CRect rcTab = pTabWnd->GetItemClientRect(pTabWnd->GetItemAt(1));
            pTabWnd->ClientToScreen(rcTab);
            ptTo = rcTab.CenterPoint() + CPoint(rcTab.Width() / 4, 0);
        } else {
            ptTo = ScreenCentre(pTarget, pTarget->GetGripRect());
        }
        ASSERT_EQ(KindAt(pSource, ptTo), c.nDropKind);
        Drag(FloatingCaptionPoint(pSource), ptTo);
        EXPECT_EQ(CVzControlBar::stat_GetDraggingBar(), nullptr);
    }
    Settle();
    if (c.nDropKind == State::kTabStrip)
        Picture("tab-group-dropped-onto-a-strip");
    EXPECT_FALSE(::IsWindow(hWndSource));
    if (hWndFloating) {
        EXPECT_FALSE(::IsWindow(hWndFloating));
    }
    // One tab group at the right, holding every bar; nothing left at the left.
    auto* pGroup = DYNAMIC_DOWNCAST(CVzDynTabControlBar, pC->GetParentTabbedBar());
    ASSERT_NE(pGroup, nullptr);
    EXPECT_EQ(pGroup->m_pDockBar, DockBar(1, kRight));
    EXPECT_EQ(DockBar(1, kRight)->GetDockedCount(), 1);
    std::string tabs;
    CVzDynTabWnd* pTabWnd = pGroup->GetTabWindow();
    for (int i = 0; i < pTabWnd->GetItemCount(); ++i) {
        CString strText;
        if (CVzControlBar* pBar = pTabWnd->GetBarAt(i))
            pBar->GetWindowText(strText);
        tabs += (tabs.empty() ? "" : " ") + std::string(CStringA(strText).GetString());
    }
    EXPECT_EQ(tabs, c.tabs);
    EXPECT_EQ(TreeOf(DockBar(1, kLeft)), "|");
}

INSTANTIATE_TEST_SUITE_P(
    Sources, ContainerIntoTabGroupTest,
    ::testing::Values(
        ContainerCase{"floating nested container dragged onto a tab group's caption", false, true, true,
                      State::kTabContainerCaption, "Gamma Delta Alpha Beta"},
        ContainerCase{"floating tab group dragged onto a tab group's strip", true, true, true, State::kTabStrip,
                      "Gamma Alpha Beta Delta"},
        ContainerCase{"docked nested container put into a tab group", false, false, true, -1,
                      "Gamma Delta Alpha Beta"},
        ContainerCase{"docked nested container put into a new tab group", false, false, false, -1,
                      "Gamma Alpha Beta"},
        ContainerCase{"floating tab group put into a new tab group", true, true, false, -1,
                      "Gamma Alpha Beta"}),
    [](const ::testing::TestParamInfo<ContainerCase>& info) {
        // Each word capitalised, the rest dropped.
        std::string name;
        bool bWordStart = true;
        for (const char* p = info.param.name; *p; ++p) {
            const auto ch = static_cast<unsigned char>(*p);
            if (std::isalnum(ch))
                name += bWordStart ? char(std::toupper(ch)) : char(ch);
            bWordStart = *p == ' ';
        }
        return name;
    });

} // namespace
