// Drops that empty the place a bar came from, which is deleted on the way: a bar floating alone dropped
// at a frame side takes its floating frame with it. Each runs on the guarded heap, so that any use of the deleted
// frame or container ends the program at once.
#include "tests/toolkit/bars/docking/DockContainersFixture.h"
#include "tests/toolkit/bars/docking/GuardedHeap.h"

#include "toolkit/bars/docking/VzDraggingStates.h"
#include "toolkit/bars/docking/VzMiniDockFrameWnd.h"


namespace {

using State = CVzControlBar::InternalDraggingState_t;

// A point on the floating frame's caption, clear of its buttons.
CPoint FrameCaptionPoint(CVzMiniDockFrameWnd* pFrame)
{
    int bx = 0, by = 0, ch = 0;
    pFrame->GetNcMetrics(bx, by, ch);
    CRect rc;
    pFrame->GetWindowRect(rc);
    return CPoint(rc.left + 3 * bx + 10, rc.top + by + ch / 2);
}

// The drop the bar would get for a release at the point.
int KindAt(CVzControlBar* pBar, CPoint pt)
{
    State state;
    state.m_pDraggedBar = pBar;
    state.SetEmpty(false);
    state.ComputeForPoint(pt, false);
    return state.m_nKind;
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
    CGuardedHeap guard;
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
        ASSERT_TRUE(CGuardedHeap::IsGuarded(pFloating));
        const HWND hWndFloating = pFloating->m_hWnd;
        ASSERT_EQ(KindAt(m_pB, c.ptTo), c.nKind);
        Drag(FrameCaptionPoint(pFloating), c.ptTo);
        Settle();
        EXPECT_FALSE(::IsWindow(hWndFloating));
        EXPECT_FALSE(m_pB->IsFloating());
        EXPECT_EQ(m_pB->GetDockBarCtrlId(), c.nSide);
    }
}

} // namespace
