// Where a dragged bar would land with the outline feedback: the place beside a docked bar spans its dock
// bar, a bar inside a nested container counts as its outermost container, and a bar in the live drag
// style (it reports dock markers while the theme has none) keeps its place over its own dock bar and
// is offered no bands along the row it would move in.
#include "tests/toolkit/bars/docking/DockContainersFixture.h"

#include "toolkit/bars/docking/VzDraggingStates.h"
#include "toolkit/paint/themes/VzPaintManagerStudio2005.h"

namespace {

using State = CVzControlBar::InternalDraggingState_t;

class CLiveDragPanel : public CContentPanel
{
public:
    bool IsUsingDockMarkers() const override { return true; }
};

class DropPlacesTest : public DockContainersTest
{
protected:
    void SetUp() override
    {
        DockContainersTest::SetUp();
        ASSERT_EQ(CVzControlBar::stat_GetDockMarkerType(), 0) << "the outline feedback is asked for";
    }
    static CRect WindowOf(CWnd* pWnd)
    {
        CRect rc;
        pWnd->GetWindowRect(rc);
        return rc;
    }
    struct Place
    {
        int m_nKind;
        CRect m_rcTrack;
        CControlBar* m_pTargetBar;
    };
    // The place the bar would take at the point, from a state that held kind and rectangle before.
    static Place PlaceAt(CVzControlBar* pBar, CPoint pt, int nKindBefore = State::kFloat,
                         const CRect& rcBefore = CRect(0, 0, 0, 0))
    {
        State state;
        state.m_pDraggedBar = pBar;
        state.SetEmpty(false);
        state.m_nKind = nKindBefore;
        state.m_rcTrack = rcBefore;
        state.ComputeForPoint(pt, false);
        return {state.m_nKind, state.m_rcTrack, state.m_pTargetBar};
    }
};

TEST_F(DropPlacesTest, ThePlaceBesideADockedBarSpansItsDockBarAcrossTheSplit)
{
    CContentPanel* pC = AddPanel(_T("Gamma"), 303);
    CContentPanel* pD = AddPanel(_T("Delta"), 304);
    CContentPanel* pE = AddPanel(_T("Epsilon"), 305);
    ASSERT_NO_FATAL_FAILURE(DockTwoRows(kTop, pC, pD, pE));
    m_pB->FloatControlBar(700, 40, CBRS_ALIGN_TOP);
    Settle();
    const CRect rcC = WindowOf(pC);
    // Below the caption band: the top half of Gamma, across the whole top dock bar (Delta's part too).
    const Place state = PlaceAt(m_pB, CPoint(rcC.CenterPoint().x, rcC.top + 40));
    ASSERT_EQ(state.m_nKind, State::kBesideTop);
    EXPECT_EQ(state.m_pTargetBar, pC);
    const CRect rcDockBar = WindowOf(pC->m_pDockBar);
    EXPECT_EQ(state.m_rcTrack.left, rcDockBar.left);
    EXPECT_EQ(state.m_rcTrack.right, rcDockBar.right);
    EXPECT_EQ(state.m_rcTrack.top, rcC.top);
    EXPECT_EQ(state.m_rcTrack.bottom, rcC.top + rcC.Height() / 2);
}

// Dropped on the right band of a bar inside a nested container, a bar splits the container's place.
TEST_F(DropPlacesTest, ABarDroppedBesideABarOfANestedContainerSplitsTheOutermostContainer)
{
    ASSERT_TRUE(m_pB->DockControlBarBeside(50, m_pA, kBottom));
    CContentPanel* pC = AddPanel(_T("Gamma"), 303);
    pC->FloatControlBar(700, 40, CBRS_ALIGN_TOP);
    Settle();
    ASSERT_EQ(Left(), "| [V | Alpha Beta |] |");
    const CRect rcB = WindowOf(m_pB);
    const CPoint ptTo(rcB.right - 10, rcB.CenterPoint().y);
    const Place state = PlaceAt(pC, ptTo);
    EXPECT_EQ(state.m_nKind, State::kBesideRight);
    EXPECT_EQ(state.m_pTargetBar, m_pA->GetParentDynBar());

    const CRect rcFrame = WindowOf(pC->GetParentFrame());
    Drag(CPoint(rcFrame.left + 30, rcFrame.top + 8), ptTo);
    Settle();
    EXPECT_EQ(Left(), "| [H | [V | Alpha Beta |] Gamma |] |");
    Picture("dropped-beside-a-nested-container");
}

TEST_F(DropPlacesTest, ALiveStyleBarOverItsOwnDockBarKeepsItsPlace)
{
    auto* pLive = AddPanel<CLiveDragPanel>(_T("Live"), 306);
    ASSERT_TRUE(pLive->DockControlBarInCircle(kRight, 1, nullptr, true));
    Settle();
    const CRect rcBefore(1, 2, 3, 4);
    const CPoint pt = WindowOf(pLive).CenterPoint();
    const Place live = PlaceAt(pLive, pt, State::kBesideTop, rcBefore);
    EXPECT_EQ(live.m_nKind, State::kBesideTop);
    EXPECT_EQ(live.m_rcTrack, rcBefore);
    // An outline-style bar at the same place is placed anew.
    m_pB->FloatControlBar(700, 40, CBRS_ALIGN_TOP);
    Settle();
    EXPECT_NE(PlaceAt(m_pB, pt, State::kBesideTop, rcBefore).m_rcTrack, rcBefore);
}

TEST_F(DropPlacesTest, ALiveStyleBarIsOfferedNoBandAlongTheRowOfADockedBar)
{
    auto* pLive = AddPanel<CLiveDragPanel>(_T("Live"), 306);
    pLive->FloatControlBar(700, 40, CBRS_ALIGN_TOP);
    m_pB->FloatControlBar(700, 300, CBRS_ALIGN_TOP);
    Settle();
    // Alpha is docked at the left: its left band lies along its column.
    const CRect rcA = WindowOf(m_pA);
    const CPoint pt(rcA.left + 20, rcA.CenterPoint().y);
    EXPECT_EQ(PlaceAt(m_pB, pt).m_nKind, State::kBesideLeft);
    EXPECT_EQ(PlaceAt(pLive, pt).m_nKind, State::kFloat);
}

// With dock markers a point in a frame edge's zone finds that zone, which the markers then take over:
// the bar floats there, even over a tab group's caption, which offers its group a little further in.
TEST_F(DockContainersTest, WithMarkersTheFrameEdgesZoneFloatsTheBarEvenOverATabGroupsCaption)
{
    ASSERT_TRUE(g_PaintManagerHolder.SetGlobalTheme(new CVzPaintManagerStudio2005));
    ASSERT_GE(CVzControlBar::stat_GetDockMarkerType(), 1);
    CVzDynTabControlBar* pTabbed = TabBetaOntoAlpha(false);
    ASSERT_NE(pTabbed, nullptr);
    CContentPanel* pC = AddPanel(_T("Gamma"), 303);
    pC->FloatControlBar(700, 40, CBRS_ALIGN_TOP);
    Settle();
    CRect rcGroup;
    pTabbed->GetWindowRect(rcGroup);
    const struct {
        int nIn;
        int nKind;
    } cases[] = {{2, State::kFloat}, {20, State::kTabContainerCaption}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.nIn);
        State state;
        state.m_pDraggedBar = pC;
        state.SetEmpty(false);
        state.ComputeForPoint(CPoint(rcGroup.left + c.nIn, rcGroup.top + 8), false);
        EXPECT_EQ(state.m_nKind, c.nKind);
    }
}

} // namespace
