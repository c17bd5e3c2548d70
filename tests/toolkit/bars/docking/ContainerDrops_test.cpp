// Dropping bars into containers with the mouse: the bands of a docked bar (beside it, into its tab
// group) with the outline feedback, the compass over a bar with dock markers, and a tab dragged out of
// its tabbed container; each gesture is real mouse input under the display and its result is the dock
// bar's tree of containers.
#include "tests/toolkit/bars/docking/DockContainersFixture.h"
#include "tests/support/HeapWatch.h"

#include "toolkit/bars/docking/VzDraggingStates.h"
#include "toolkit/bars/docking/VzDynDockHighlightWnd.h"
#include "toolkit/bars/docking/VzDynDockMarkerWnd.h"
#include "toolkit/paint/themes/VzPaintManagerStudio2005.h"

#include <functional>
#include <vector>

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
    // A drag that rests at ptTo until the highlight shows rcPlace, then drops there: the markers come
    // and follow the cursor through their own timers, late on a busy machine, and a place passed on
    // the way may show its highlight first.
    static void DragAndRest(CPoint ptFrom, CPoint ptTo, const CRect& rcPlace)
    {
        // The markers come up on a timer once the hand rests: a hand that rests still moves a pixel now
        // and then, and the markers see it under the cursor only then.
        DragInSteps(ptFrom, {[ptTo] { WindowTest::QueueMouse(ptTo + CPoint(3, 3)); },
                             [ptTo] { WindowTest::QueueMouse(ptTo); },
                             Until([rcPlace, ptTo, nTick = 0]() mutable {
                                 if (IsHighlightShown(rcPlace))
                                     return true;
                                 WindowTest::QueueMouse(ptTo + CPoint(++nTick & 1, 0));
                                 return false;
                             }),
                             [ptTo] { WindowTest::QueueMouse(ptTo, MOUSEEVENTF_LEFTUP); }});
    }
    static bool IsHighlightShown(const CRect& rcPlace)
    {
        struct Search
        {
            CRect rcPlace;
            bool bShown;
        } search = {rcPlace, false};
        ::EnumThreadWindows(
            ::GetCurrentThreadId(),
            [](HWND hWnd, LPARAM lParam) -> BOOL {
                auto* pSearch = reinterpret_cast<Search*>(lParam);
                CRect rc;
                ::GetWindowRect(hWnd, rc);
                if (::IsWindowVisible(hWnd) && rc == pSearch->rcPlace &&
                    DYNAMIC_DOWNCAST(CVzDynDockHighlightWnd, CWnd::FromHandlePermanent(hWnd)) != nullptr)
                    pSearch->bShown = true;
                return TRUE;
            },
            reinterpret_cast<LPARAM>(&search));
        return search.bShown;
    }
    // A drag whose steps run one per timer tick inside the drag's own loop: each step may look at the
    // screen and queue the next input.
    static void DragInSteps(CPoint ptFrom, std::vector<std::function<void()>> steps)
    {
        s_steps = std::move(steps);
        s_nTick = 0;
        WindowTest::SendMouse(ptFrom);
        WindowTest::QueueMouse(ptFrom, MOUSEEVENTF_LEFTDOWN);
        WindowTest::QueueMouse(ptFrom + CPoint(12, 12));
        const UINT_PTR nTimer = ::SetTimer(nullptr, 0, kRestMs, &StepTick);
        WindowTest::PumpUntilIdle();
        while (size_t(s_nTick) < s_steps.size())
            WindowTest::WaitForQuietDisplay();
        ::KillTimer(nullptr, nTimer);
        WindowTest::PumpUntilIdle();
    }
    // A step that keeps the drag where it is, a tick at a time, until the condition holds or ten seconds
    // passed: the drag's feedback follows the cursor through its own timers, which run late on a busy
    // machine. A condition that never held is a failure.
    static std::function<void()> Until(std::function<bool()> condition)
    {
        return [condition, dwStart = ::GetTickCount(), bStarted = false]() mutable {
            if (!bStarted) {
                dwStart = ::GetTickCount();
                bStarted = true;
            }
            if (condition())
                return;
            if (::GetTickCount() - dwStart < 10000)
                --s_nTick;
            else
                ADD_FAILURE() << "the drag's feedback did not show within 10 s";
        };
    }
    static void CALLBACK StepTick(HWND, UINT, UINT_PTR nTimer, DWORD)
    {
        if (size_t(s_nTick) >= s_steps.size()) {
            ::KillTimer(nullptr, nTimer);
            return;
        }
        s_steps[size_t(s_nTick++)]();
    }
    static inline std::vector<std::function<void()>> s_steps;
    // The frame as the screen shows it now, without letting the drag's messages through.
    void PictureDuringDrag(const std::string& name) { WritePicture(name, WindowOf(m_pFrame)); }
    static constexpr UINT kRestMs = 150;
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
    // The compass stands at the centre of the bar under the cursor: its centre marker joins the group,
    // and the highlight shows the whole bar.
    DragAndRest(CaptionOf(m_pB), WindowOf(m_pA).CenterPoint(), WindowOf(m_pA));
    Settle();
    EXPECT_EQ(Left(), "| {T | Alpha | Beta |} |");
    auto* pTabbed = DYNAMIC_DOWNCAST(CVzDynTabControlBar, m_pA->GetParentTabbedBar());
    ASSERT_NE(pTabbed, nullptr);
    EXPECT_TRUE(m_pB->IsVisible());
    EXPECT_TRUE(pTabbed->IsTabWindowVisible());
    Picture("compass-tabbed");
}

// With dock markers a cancel is a drop: a floating tab group dragged onto a bar's centre marker and
// cancelled there dissolves into that bar's tab group and goes, though the cancel came to the group itself
// (a window that pops up sends it). Run on guarded blocks: nothing may touch the deleted group.
TEST_F(ContainerDropsTest, ACancelOverACentreMarkerDropsTheDraggedTabGroupThere)
{
    HeapWatch::CGuardedBlocks guard;
    ASSERT_TRUE(guard.IsActive());
    ASSERT_TRUE(g_PaintManagerHolder.SetGlobalTheme(new CVzPaintManagerStudio2005));
    CContentPanel* pC = AddPanel(_T("Gamma"), 303);
    ASSERT_TRUE(m_pA->DockControlBarIntoTabbedContainer(pC, -1, nullptr, true));
    Settle();
    auto* pGroup = DYNAMIC_DOWNCAST(CVzDynTabControlBar, m_pA->GetParentTabbedBar());
    ASSERT_NE(pGroup, nullptr);
    ASSERT_TRUE(HeapWatch::CGuardedBlocks::IsGuarded(pGroup));
    const CRect rcClient = WindowOf(m_pFrame);
    pGroup->FloatControlBar(rcClient.right + 60, rcClient.top + 120, CBRS_ALIGN_TOP);
    Settle();
    ASSERT_TRUE(pGroup->IsFloating());
    const HWND hWndGroup = pGroup->m_hWnd;
    const CRect rcB = WindowOf(m_pB);
    const CPoint ptTo = rcB.CenterPoint();
    DragInSteps(FloatingCaptionPoint(pGroup),
                {[ptTo] { WindowTest::QueueMouse(ptTo + CPoint(3, 3)); }, [ptTo] { WindowTest::QueueMouse(ptTo); },
                 Until([rcB, ptTo, nTick = 0]() mutable {
                     if (IsHighlightShown(rcB))
                         return true;
                     WindowTest::QueueMouse(ptTo + CPoint(++nTick & 1, 0));
                     return false;
                 }),
                 [hWndGroup] { ::SendMessage(hWndGroup, WM_CANCELMODE, 0, 0); },
                 [ptTo] { WindowTest::QueueMouse(ptTo, MOUSEEVENTF_LEFTUP); }});
    Settle();
    EXPECT_FALSE(::IsWindow(hWndGroup));
    auto* pTabbed = DYNAMIC_DOWNCAST(CVzDynTabControlBar, m_pB->GetParentTabbedBar());
    ASSERT_NE(pTabbed, nullptr);
    EXPECT_EQ(pTabbed->GetTabWindow()->GetItemCount(), 3);
    for (CVzControlBar* pBar : {static_cast<CVzControlBar*>(m_pA), static_cast<CVzControlBar*>(pC)})
        EXPECT_EQ(pBar->GetParentTabbedBar(), pTabbed);
}

// The bar a compass stands over is destroyed while the drag rests on it: the compass answers no drop for
// the window that is gone, and at the next position it goes for good (fading out, then freeing itself)
// rather than coming back over the empty place.
TEST_F(ContainerDropsTest, TheCompassOfABarDestroyedDuringTheDragGoesAndAnswersNoDrop)
{
    ASSERT_TRUE(g_PaintManagerHolder.SetGlobalTheme(new CVzPaintManagerStudio2005));
    Settle();
    ASSERT_GE(CVzControlBar::stat_GetDockMarkerType(), 1);
    const CRect rcA = WindowOf(m_pA);
    const HWND hWndA = m_pA->m_hWnd;
    // On Alpha, clear of the compass at its centre.
    const CPoint ptOnA(rcA.CenterPoint().x, rcA.bottom - 30);
    const auto InnerMarkers = [] {
        std::vector<CVzDynDockMarkerWnd*> markers;
        CPtrArray& inner = CVzDynDockMarkerWnd::stat_InnerSet();
        for (INT_PTR i = 0; i < inner.GetSize(); ++i)
            markers.push_back(static_cast<CVzDynDockMarkerWnd*>(inner[i]));
        return markers;
    };
    std::vector<HWND> compass;
    std::vector<CPoint> arms;
    std::vector<int> kindsOnceGone;
    bool bGoneForGood = false;
    DragInSteps(
        CaptionOf(m_pB),
        {[ptOnA] { WindowTest::QueueMouse(ptOnA + CPoint(3, 3)); },
         [ptOnA] { WindowTest::QueueMouse(ptOnA); },
         Until([&, nTick = 0]() mutable {
             const std::vector<CVzDynDockMarkerWnd*> markers = InnerMarkers();
             bool bShown = !markers.empty();
             for (CVzDynDockMarkerWnd* pMarker : markers)
                 bShown = bShown && pMarker->m_hWndTarget == hWndA && pMarker->IsWindowVisible() &&
                          !(pMarker->m_nFadeFlags & CVzDynDockMarkerWnd::kFadeRunning);
             if (!bShown)
                 WindowTest::QueueMouse(ptOnA + CPoint(++nTick & 1, 0));
             return bShown;
         }),
         [&] {
             PictureDuringDrag("compass-over-a-bar-about-to-go");
             for (CVzDynDockMarkerWnd* pMarker : InnerMarkers()) {
                 compass.push_back(pMarker->m_hWnd);
                 if (pMarker->IsDropMarker())
                     arms.push_back(WindowOf(pMarker).CenterPoint());
             }
             ::DestroyWindow(hWndA);
             for (CVzDynDockMarkerWnd* pMarker : InnerMarkers())
                 kindsOnceGone.push_back(pMarker->GetDropKind());
         },
         // The hand rests on the empty place, moving a pixel now and then.
         Until([&, nTick = 0]() mutable {
             bGoneForGood = CVzDynDockMarkerWnd::stat_InnerSet().GetSize() == 0;
             for (HWND hWnd : compass)
                 bGoneForGood = bGoneForGood && !::IsWindow(hWnd);
             if (!bGoneForGood)
                 WindowTest::QueueMouse(ptOnA + CPoint(++nTick & 1, 0));
             return bGoneForGood;
         }),
         [&] {
             PictureDuringDrag("compass-of-a-destroyed-bar-gone");
             // Where the arms stood no drop place is offered for a window.
             for (const CPoint& pt : arms) {
                 State state;
                 state.m_pDraggedBar = m_pB;
                 state.SetEmpty(false);
                 state.ComputeForPoint(pt, false);
                 EXPECT_FALSE(state.m_nKind >= State::kInnerMarkerTop &&
                              state.m_nKind <= State::kBarMarkerCentre)
                     << state.m_nKind;
             }
         },
         [ptOnA] { WindowTest::QueueMouse(ptOnA, MOUSEEVENTF_LEFTUP); }});
    m_pA = nullptr;
    Settle();
    ASSERT_FALSE(arms.empty()) << "a compass stood over Alpha";
    EXPECT_EQ(kindsOnceGone, std::vector<int>(compass.size(), 0))
        << "the compass answers no drop for a window that is gone";
    EXPECT_TRUE(bGoneForGood) << "the compass of the destroyed bar stayed or came back";
}

TEST_F(ContainerDropsTest, ABarDraggedOverATabStripShowsItsPreviewTabWhereItWouldGo)
{
    CContentPanel* pC = AddPanel(_T("Gamma"), 303);
    ASSERT_TRUE(m_pA->DockControlBarIntoTabbedContainer(pC, -1, nullptr, true));
    Settle();
    ASSERT_EQ(Left(), "| {T | Alpha | Gamma |} |");
    auto* pTabbed = DYNAMIC_DOWNCAST(CVzDynTabControlBar, m_pA->GetParentTabbedBar());
    ASSERT_NE(pTabbed, nullptr);
    CVzDynTabWnd* pTabWnd = pTabbed->GetTabWindow();
    struct Case
    {
        const char* name;
        bool bMarkers;
        bool bRelease;
    };
    const Case kCases[] = {
        {"outline, Escape", false, false},
        {"outline, dropped", false, true},
        {"markers, dropped", true, true},
    };
    for (const Case& c : kCases) {
        ASSERT_TRUE(g_PaintManagerHolder.SetGlobalTheme(c.bMarkers ? new CVzPaintManagerStudio2005 : new CVzPaintManager));
        Settle();
        // Over Gamma's tab: Beta's preview stands before Gamma and is drawn as the selected tab.
        CRect rcGamma = pTabWnd->GetItemClientRect(pTabWnd->GetItemAt(1));
        pTabWnd->ClientToScreen(rcGamma);
        const CPoint ptOver = rcGamma.CenterPoint() + CPoint(2, 0);
        int nPreview = -1, nCount = 0;
        CVzControlBar* pPreviewBar = nullptr;
        DragInSteps(CaptionOf(m_pB),
                    {[&] { WindowTest::QueueMouse(ptOver); },
                     [&] {
                         WindowTest::QueueMouse(ptOver + CPoint(1, 0));
                     },
                     Until([&] { return pTabWnd->FindItemByStyle(CVzDynTabWnd::kItemPreview) >= 0; }),
                     [&] {
                         nPreview = pTabWnd->FindItemByStyle(CVzDynTabWnd::kItemPreview);
                         nCount = pTabWnd->GetItemCount();
                         pPreviewBar = pTabWnd->GetBarAt(nPreview, false);
                         EXPECT_EQ(pTabWnd->GetBarAt(nPreview), nullptr) << c.name;
                         if (c.bRelease)
                             PictureDuringDrag(c.bMarkers ? "tab-preview-markers" : "tab-preview-outline");
                         if (c.bRelease) {
                             WindowTest::QueueMouse(ptOver + CPoint(1, 0), MOUSEEVENTF_LEFTUP);
                         } else {
                             INPUT key = {};
                             key.type = INPUT_KEYBOARD;
                             key.ki.wVk = VK_ESCAPE;
                             ::SendInput(1, &key, sizeof(key));
                             key.ki.dwFlags = KEYEVENTF_KEYUP;
                             ::SendInput(1, &key, sizeof(key));
                         }
                     },
                     [] { WindowTest::QueueMouse(CPoint(0, 0)); }});
        Settle();
        EXPECT_EQ(nPreview, 1) << c.name;
        EXPECT_EQ(nCount, 3) << c.name;
        EXPECT_EQ(pPreviewBar, m_pB) << c.name;
        EXPECT_FALSE(pTabWnd->HasPreviews()) << c.name;
        if (c.bRelease) {
            // The bar goes where its preview stood.
            EXPECT_EQ(pTabWnd->GetBarAt(1), m_pB) << c.name;
            EXPECT_EQ(pTabWnd->GetItemCount(), 3) << c.name;
            m_pB->FloatControlBar(500, 300, CBRS_ALIGN_TOP);
            ASSERT_TRUE(m_pB->DockControlBarInCircle(kRight, 1, nullptr, true));
            Settle();
        } else {
            // Nothing moved.
            EXPECT_EQ(pTabWnd->GetItemCount(), 2) << c.name;
            EXPECT_FALSE(m_pB->IsFloating()) << c.name;
        }
        ASSERT_EQ(Left(), "| {T | Alpha | Gamma |} |") << c.name;
    }
}

} // namespace
