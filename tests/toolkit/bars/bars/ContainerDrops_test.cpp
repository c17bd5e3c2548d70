// Dropping bars into containers with the mouse: the bands of a docked bar (beside it, into its tab
// group) with the outline feedback, the compass over a bar with dock markers, and a tab dragged out of
// its tabbed container; each gesture is real mouse input under the display and its result is the dock
// bar's tree of containers.
#include "tests/toolkit/bars/bars/DockContainersFixture.h"

#include "toolkit/bars/docking/VzDraggingStates.h"
#include "toolkit/bars/docking/VzDynDockMarkerWnd.h"
#include "toolkit/paint/themes/VzPaintManagerStudio2005.h"

namespace {

using State = CVzControlBar::InternalDraggingState_t;

class ContainerDropsTest : public DockContainersTest
{
protected:
    void SetUp() override
    {
        DockContainersTest::SetUp();
        ASSERT_TRUE(m_pB->DockControlBarInCircle(kRight, 1, nullptr, true));
        Settle();
    }
    void TearDown() override
    {
        CVzDynDockMarkerWnd::stat_ResetFeedback();
        VzDragging::Previous().SetEmpty();
        VzDragging::Current().SetEmpty();
        DockContainersTest::TearDown();
    }
    static CPoint CaptionOf(CVzControlBar* pBar) { return ScreenCentre(pBar, pBar->GetGripRect()); }
    static CRect WindowOf(CWnd* pWnd)
    {
        CRect rc;
        pWnd->GetWindowRect(rc);
        return rc;
    }
    // A drag that rests on the target before the release, as a user's hand does: the compass under the
    // cursor is built at the first stop and hit at the second. The later input is queued from timer ticks
    // that the drag's own loop dispatches, so that each position is seen on its own.
    static void DragAndRest(CPoint ptFrom, CPoint ptTo)
    {
        s_ptRest = ptTo;
        s_nTick = 0;
        WindowTest::SendMouse(ptFrom);
        WindowTest::QueueMouse(ptFrom, MOUSEEVENTF_LEFTDOWN);
        WindowTest::QueueMouse(ptTo + CPoint(3, 3));
        const UINT_PTR nTimer = ::SetTimer(nullptr, 0, kRestMs, &RestTick);
        WindowTest::PumpUntilIdle();
        ::KillTimer(nullptr, nTimer);
        WindowTest::WaitForQuietDisplay();
    }
    static void CALLBACK RestTick(HWND, UINT, UINT_PTR nTimer, DWORD)
    {
        if (s_nTick++ == 0) {
            WindowTest::QueueMouse(s_ptRest);
            return;
        }
        ::KillTimer(nullptr, nTimer);
        WindowTest::QueueMouse(s_ptRest, MOUSEEVENTF_LEFTUP);
    }
    static constexpr UINT kRestMs = 150;
    static inline CPoint s_ptRest;
    static inline int s_nTick = 0;
};

TEST_F(ContainerDropsTest, TheBandsOfADockedBarDockBesideItAndFormATabGroup)
{
    struct Case
    {
        const char* name;
        int nKind;
        const char* tree;
    };
    const Case kCases[] = {
        {"right band", State::kBesideRight, "| [H | Alpha Beta |] |"},
        {"bottom band", State::kBesideBottom, "| [V | Alpha Beta |] |"},
        {"top band below the caption", State::kBesideTop, "| [V | Beta Alpha |] |"},
        {"caption band", State::kTabCaption, "| {T | Alpha | Beta |} |"},
    };
    int nCase = 0;
    for (const Case& c : kCases) {
        // Each press lands a little further along the caption: two presses at one place would be a
        // double click.
        const CPoint ptPress = CaptionOf(m_pB) + CPoint(-8 * nCase++, 0);
        const CRect rcA = WindowOf(m_pA);
        CPoint ptTo = rcA.CenterPoint();
        switch (c.nKind) {
        case State::kBesideBottom:
            ptTo.y = rcA.bottom - 10;
            break;
        case State::kBesideTop:
            ptTo.y = rcA.top + 32 + 10;
            break;
        case State::kBesideRight:
            ptTo.x = rcA.right - 10;
            break;
        default:
            ptTo.y = rcA.top + 10;
            break;
        }
        Drag(ptPress, ptTo);
        Settle();
        EXPECT_EQ(Left(), c.tree) << c.name;
        if (c.nKind == State::kBesideBottom)
            Picture("dropped-beside");
        if (c.nKind == State::kTabCaption)
            Picture("dropped-into-tab-group");
        // Back to the right side for the next case.
        m_pB->FloatControlBar(500, 300, CBRS_ALIGN_TOP);
        ASSERT_TRUE(m_pB->DockControlBarInCircle(kRight, 1, nullptr, true));
        Settle();
        ASSERT_EQ(Left(), "| Alpha |") << c.name;
    }
}

TEST_F(ContainerDropsTest, ATabDraggedOutOfItsStripFloatsAndTheGroupDissolves)
{
    ASSERT_TRUE(m_pA->DockControlBarIntoTabbedContainer(m_pB, -1, nullptr, true));
    Settle();
    ASSERT_EQ(Left(), "| {T | Alpha | Beta |} |");
    auto* pTabbed = DYNAMIC_DOWNCAST(CVzDynTabControlBar, m_pA->GetParentTabbedBar());
    ASSERT_NE(pTabbed, nullptr);
    CVzDynTabWnd* pTabWnd = pTabbed->GetTabWindow();
    CRect rcTab = pTabWnd->GetItemClientRect(pTabWnd->GetItemAt(pTabWnd->FindItemByData(LPARAM(m_pB))));
    pTabWnd->ClientToScreen(rcTab);
    const CRect rcView = WindowOf(&m_wndView);
    // The hand moves along the tab first, then away with it.
    const CPoint ptTab = rcTab.CenterPoint();
    WindowTest::SendMouse(ptTab);
    WindowTest::QueueMouse(ptTab, MOUSEEVENTF_LEFTDOWN);
    WindowTest::QueueMouse(ptTab + CPoint(8, 0));
    WindowTest::QueueMouse(rcView.CenterPoint() + CPoint(-20, -20));
    WindowTest::QueueMouse(rcView.CenterPoint());
    WindowTest::QueueMouse(rcView.CenterPoint(), MOUSEEVENTF_LEFTUP);
    WindowTest::PumpUntilIdle();
    Settle();
    EXPECT_TRUE(m_pB->IsFloating());
    EXPECT_EQ(m_pB->GetParentTabbedBar(), nullptr);
    EXPECT_EQ(Left(), "| Alpha |");
    Picture("tab-dragged-out");
}

TEST_F(ContainerDropsTest, TheCompassOverABarDocksBesideItAndItsCentreTabsIt)
{
    ASSERT_TRUE(g_PaintManagerHolder.SetGlobalTheme(new CVzPaintManagerStudio2005));
    Settle();
    ASSERT_GE(CVzControlBar::stat_GetDockMarkerType(), 1);
    // The compass stands at the centre of the bar under the cursor: its centre marker joins the group.
    DragAndRest(CaptionOf(m_pB), WindowOf(m_pA).CenterPoint());
    Settle();
    EXPECT_EQ(Left(), "| {T | Alpha | Beta |} |");
    auto* pTabbed = DYNAMIC_DOWNCAST(CVzDynTabControlBar, m_pA->GetParentTabbedBar());
    ASSERT_NE(pTabbed, nullptr);
    EXPECT_TRUE(m_pB->IsVisible());
    EXPECT_TRUE(pTabbed->IsTabWindowVisible());
    // The screen under the display keeps the pixels of the drag until the frame is painted anew.
    m_pFrame->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
    Settle();
    Picture("compass-tabbed");
}

} // namespace
