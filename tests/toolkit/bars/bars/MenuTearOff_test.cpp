// A menu torn off by real input: the command target names a tool bar docked in the frame; dragging the
// menu's tear-off bar away floats that bar under the cursor and hides the menu, coming back near the
// tear-off bar shows the menu again and hides the bar, and the release leaves the bar floating where it
// was dropped while the menus close.
#include "tests/toolkit/bars/bars/DockingFrameTest.h"

#include "framework/include/AfxWindowsX.h"

#include "tests/TestPaths.h"
#include "tests/support/PngWriter.h"
#include "tests/toolkit/bars/bars/BarsTestResources.h"
#include "toolkit/bars/commandbars/VzToolControlBar.h"
#include "toolkit/bars/docking/VzMiniDockFrameWnd.h"
#include "toolkit/menus/track/VzPopupMenuTearOff.h"

#include <chrono>

namespace {

constexpr DWORD kBarStyle = WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_GRIPPER | CBRS_TOOLTIPS | CBRS_SIZE_DYNAMIC;
constexpr UINT kTearOffBarId = 0x3100;

// What one step of the tear-off left behind at a cursor position.
struct StepState
{
    CPoint ptCursor;
    bool bMenuVisible;
    bool bBarVisible;
    bool bBarFloating;
    CPoint ptFrame;
    // The menu's shadow window shows (where the system has layered windows for one).
    bool bShadowVisible;
};

// The menus' command target: names the bar at the start and walks the cursor along a script, one real
// move each time a step has dealt with the last one, then releases the button. The drag is a modal loop
// that only the release ends: should a scripted move never arrive, the release comes at a deadline (a
// timer wakes the loop for the check) and the test says so instead of hanging.
class CTearOffOwner : public CWnd
{
public:
    HWND m_hWndBar = nullptr;
    CVzControlBar* m_pBar = nullptr;
    HWND m_hWndMenu = nullptr;
    std::vector<CPoint> m_script;
    std::vector<StepState> m_states;
    std::vector<int> m_stages;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_TIMER && wParam == kWakeTimer)
            return 0;
        if (message != CVzPopupMenuWnd::g_nMsgTearOff)
            return CWnd::WindowProc(message, wParam, lParam);
        auto* pTearOff = reinterpret_cast<CVzPopupMenuWnd::TEAROFFNOTIFICATON*>(wParam);
        m_stages.push_back(pTearOff->m_nStage);
        if (pTearOff->m_nStage == CVzPopupMenuWnd::TEAROFFNOTIFICATON::kStageEnd)
            KillTimer(kWakeTimer);
        if (pTearOff->m_nStage == CVzPopupMenuWnd::TEAROFFNOTIFICATON::kStageStart)
            pTearOff->m_hWndTarget = m_hWndBar;
        if (pTearOff->m_nStage == CVzPopupMenuWnd::TEAROFFNOTIFICATON::kStageTracking)
            OnStep();
        return 0;
    }

private:
    // A move to the pending point brings a step of its own before the tracking loop's next one; the
    // notification of that second step finds the first one's outcome.
    void OnStep()
    {
        CPoint pt;
        ::GetCursorPos(&pt);
        if (m_bReleased)
            return;
        if (std::chrono::steady_clock::now() > m_deadline) {
            m_bTimedOut = true;
            Release(pt);
            return;
        }
        if (pt != m_ptPending)
            return;
        if (!m_bSeenPending) {
            m_bSeenPending = true;
            return;
        }
        CRect rcFrame(0, 0, 0, 0);
        if (m_pBar->IsFloating())
            m_pBar->GetParentFrame()->GetWindowRect(rcFrame);
        auto* pMenu = DYNAMIC_DOWNCAST(CVzPopupMenuWnd, CWnd::FromHandlePermanent(m_hWndMenu));
        const HWND hWndShadow = pMenu ? pMenu->GetShadowWindow().GetSafeHwnd() : nullptr;
        // The bar's window as the user sees it: a floating one shows only with its frame.
        m_states.push_back({pt, ::IsWindowVisible(m_hWndMenu) != FALSE, ::IsWindowVisible(m_hWndBar) != FALSE,
                            m_pBar->IsFloating(), rcFrame.TopLeft(),
                            hWndShadow && ::IsWindowVisible(hWndShadow)});
        m_bSeenPending = false;
        if (m_nNext < m_script.size()) {
            m_ptPending = m_script[m_nNext++];
            WindowTest::QueueMouse(m_ptPending);
        } else {
            Release(pt);
        }
    }
    void Release(CPoint pt)
    {
        m_bReleased = true;
        KillTimer(kWakeTimer);
        WindowTest::QueueMouse(pt, MOUSEEVENTF_LEFTUP);
    }

public:
    void Start(CPoint ptPress)
    {
        // The press itself brings no move: the first step there is its only one.
        m_ptPending = ptPress;
        m_nNext = 0;
        m_bSeenPending = true;
        m_bReleased = false;
        m_bTimedOut = false;
        m_states.clear();
        m_stages.clear();
        m_deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        SetTimer(kWakeTimer, 250, nullptr);
    }

    bool m_bTimedOut = false;

private:
    static constexpr UINT_PTR kWakeTimer = 1;
    std::chrono::steady_clock::time_point m_deadline;
    CPoint m_ptPending;
    size_t m_nNext = 0;
    bool m_bSeenPending = false;
    bool m_bReleased = false;
};

class MenuTearOffTest : public DockingFrameTest
{
protected:
    void SetUp() override
    {
        DockingFrameTest::SetUp();
        m_pFrame->m_bAutoMenuEnable = FALSE;
        m_pBar = new CVzToolControlBar;
        m_pBar->m_bAutoDelete = TRUE;
        ASSERT_TRUE(m_pBar->CreateBar(_T("Torn off"), m_pFrame, kTearOffBarId, kBarStyle));
        ASSERT_TRUE(m_pBar->LoadToolBar(IDR_BARS_TEST_TOOLBAR, kTransparent));
        m_pBar->EnableDocking(CBRS_ALIGN_ANY);
        ASSERT_TRUE(m_pBar->DockControlBarInCircle(kTop, 1, nullptr, false));
        ASSERT_TRUE(m_owner.CreateEx(0, AfxRegisterWndClass(0), _T(""), WS_CHILD, CRect(0, 0, 0, 0), m_pFrame, 1));
        m_owner.m_hWndBar = m_pBar->m_hWnd;
        m_owner.m_pBar = m_pBar;
        ShowAndLayOut();
    }
    void TearDown() override
    {
        CVzPopupMenuWnd::stat_CloseOpenMenus();
        WindowTest::PumpUntilIdle();
        DockingFrameTest::TearDown();
    }

    // A tear-off menu of three commands opened at the point; its tear-off bar's screen rectangle.
    CVzPopupMenuWnd* OpenMenu(CPoint pt, CRect& rcTearOffBar)
    {
        auto* pMenu = new CVzPopupMenuWnd;
        EXPECT_TRUE(pMenu->CreateRootMenu(m_owner.m_hWnd));
        for (UINT nId : {ID_BARS_NEW, ID_BARS_CONNECT, ID_BARS_LOG})
            pMenu->ItemInsert(nId, -1, _T("Command"));
        EXPECT_TRUE(pMenu->TrackPopupMenuEx(CVzPopupMenuWnd::TPMX_TEAROFF, pt.x, pt.y));
        WindowTest::PumpUntilIdle();
        EXPECT_TRUE(pMenu->GetItemRect(CVzPopupMenuWnd::kAreaTearOffBar, rcTearOffBar, false));
        pMenu->ClientToScreen(&rcTearOffBar);
        m_owner.m_hWndMenu = pMenu->m_hWnd;
        return pMenu;
    }

    CVzToolControlBar* m_pBar = nullptr;
    CTearOffOwner m_owner;
};

TEST_F(MenuTearOffTest, TheBarFollowsTheCursorAwayFromTheMenuAndStaysWhereDropped)
{
    CRect rcTearOff;
    ASSERT_NE(OpenMenu(CPoint(120, 150), rcTearOff), nullptr);
    const CPoint ptPress = rcTearOff.CenterPoint();
    const CPoint ptAway(ptPress.x + 260, ptPress.y + 120), ptFurther(ptPress.x + 300, ptPress.y + 200),
        ptNearBar(rcTearOff.left + 4, rcTearOff.bottom + 10), ptInStartSquare(ptPress.x + 3, ptPress.y + 3);
    m_owner.m_script = {ptInStartSquare, ptAway, ptFurther, ptNearBar, ptFurther};
    m_owner.Start(ptPress);
    WindowTest::SendMouse(ptPress);
    WindowTest::QueueMouse(ptPress, MOUSEEVENTF_LEFTDOWN);
    WindowTest::PumpUntilIdle();
    WindowTest::WaitForQuietDisplay();

    const CSize kOffset(CVzPopupMenuWnd::TEAROFFNOTIFICATON::kFloatOffsetX,
                        CVzPopupMenuWnd::TEAROFFNOTIFICATON::kFloatOffsetY);
    struct Expected
    {
        const char* pszWhere;
        CPoint ptCursor;
        bool bMenuVisible, bBarVisible, bBarFloating;
    };
    const Expected expected[] = {
        {"the press", ptPress, true, true, false},
        {"inside the start square", ptInStartSquare, true, true, false},
        {"away from the menu", ptAway, false, true, true},
        {"further away", ptFurther, false, true, true},
        {"back near the tear-off bar", ptNearBar, true, false, true},
        {"away again", ptFurther, false, true, true},
    };
    const bool bShadowWindow = CVzShadowCtrl().IsSupported() && CVzPopupMenuWnd::g_OptShadows;
    ASSERT_FALSE(m_owner.m_bTimedOut) << "the cursor did not reach scripted point " << m_owner.m_states.size()
                                      << " within a minute; the drag was released there";
    ASSERT_EQ(m_owner.m_states.size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) {
        const Expected& e = expected[i];
        const StepState& s = m_owner.m_states[i];
        EXPECT_EQ(s.ptCursor, e.ptCursor) << e.pszWhere;
        EXPECT_EQ(s.bMenuVisible, e.bMenuVisible) << e.pszWhere;
        EXPECT_EQ(s.bBarVisible, e.bBarVisible) << e.pszWhere;
        EXPECT_EQ(s.bBarFloating, e.bBarFloating) << e.pszWhere;
        if (e.bBarVisible && e.bBarFloating) {
            EXPECT_EQ(s.ptFrame, e.ptCursor - kOffset) << e.pszWhere;
        }
        if (bShadowWindow) {
            EXPECT_EQ(s.bShadowVisible, e.bMenuVisible) << e.pszWhere << ": the shadow window goes with the menu";
        }
    }

    // The release: the bar stays where it was dropped, the hidden menu closes.
    EXPECT_EQ(CVzPopupMenuWnd::g_CurrentTearOff, nullptr);
    ASSERT_FALSE(m_owner.m_stages.empty());
    EXPECT_EQ(m_owner.m_stages.front(), CVzPopupMenuWnd::TEAROFFNOTIFICATON::kStageStart);
    EXPECT_EQ(m_owner.m_stages.back(), CVzPopupMenuWnd::TEAROFFNOTIFICATON::kStageEnd);
    EXPECT_FALSE(CVzPopupMenuWnd::stat_IsTopMenuOpen());
    ASSERT_TRUE(m_pBar->IsFloating());
    EXPECT_TRUE(m_pBar->IsWindowVisible());
    auto* pFloating = DYNAMIC_DOWNCAST(CVzMiniDockFrameWnd, m_pBar->GetParentFrame());
    ASSERT_NE(pFloating, nullptr);
    CRect rcFrame;
    pFloating->GetWindowRect(rcFrame);
    EXPECT_EQ(rcFrame.TopLeft(), ptFurther - kOffset);
    EXPECT_TRUE(pFloating->IsWindowVisible());

    WindowTest::CCapture capture;
    CRect rcShot;
    m_pFrame->GetWindowRect(rcShot);
    rcShot.UnionRect(rcShot, rcFrame);
    ASSERT_TRUE(WindowTest::CaptureScreenRect(rcShot, capture));
    const std::filesystem::path path = zem8test::BinaryPath("tests/toolkit/bars/menu-torn-off-bar.png");
    std::filesystem::create_directories(path.parent_path());
    EXPECT_TRUE(WindowTest::WritePng(capture, path.wstring()));
}

// A bar in fixed mode does not float: away from the menu it shows again where it is docked, in place of
// the hidden menu, instead of staying hidden with it.
TEST_F(MenuTearOffTest, AFixedModeBarShowsDockedWhileTheMenuIsHidden)
{
    m_pBar->m_nBarOptions |= CVzControlBar::kOptFixedMode;
    CRect rcTearOff;
    ASSERT_NE(OpenMenu(CPoint(120, 150), rcTearOff), nullptr);
    const CPoint ptPress = rcTearOff.CenterPoint(), ptAway(ptPress.x + 260, ptPress.y + 120);
    m_owner.m_script = {ptAway};
    m_owner.Start(ptPress);
    WindowTest::SendMouse(ptPress);
    WindowTest::QueueMouse(ptPress, MOUSEEVENTF_LEFTDOWN);
    WindowTest::PumpUntilIdle();
    WindowTest::WaitForQuietDisplay();
    ASSERT_FALSE(m_owner.m_bTimedOut) << "the cursor did not reach the scripted point within a minute";
    ASSERT_EQ(m_owner.m_states.size(), 2u);
    const StepState& away = m_owner.m_states[1];
    EXPECT_EQ(away.ptCursor, ptAway);
    EXPECT_FALSE(away.bMenuVisible);
    EXPECT_TRUE(away.bBarVisible);
    EXPECT_FALSE(away.bBarFloating);
    m_pBar->m_nBarOptions &= BYTE(~CVzControlBar::kOptFixedMode);
}

// A target that is no control bar with a dock site: the tear-off ends at its first step and the menu
// stays open.
TEST_F(MenuTearOffTest, ATargetWithoutADockSiteEndsTheTearOffAndKeepsTheMenu)
{
    CRect rcTearOff;
    ASSERT_NE(OpenMenu(CPoint(120, 150), rcTearOff), nullptr);
    m_owner.m_hWndBar = m_pFrame->m_hWnd;
    m_owner.Start(rcTearOff.CenterPoint());
    WindowTest::SendMouse(rcTearOff.CenterPoint());
    WindowTest::QueueMouse(rcTearOff.CenterPoint(), MOUSEEVENTF_LEFTDOWN);
    WindowTest::QueueMouse(rcTearOff.CenterPoint() + CPoint(200, 100));
    WindowTest::QueueMouse(rcTearOff.CenterPoint() + CPoint(200, 100), MOUSEEVENTF_LEFTUP);
    WindowTest::PumpUntilIdle();
    // One step for each input, the first of which ends it; then the end.
    ASSERT_GE(m_owner.m_stages.size(), 3u);
    EXPECT_EQ(m_owner.m_stages.front(), 0);
    EXPECT_EQ(m_owner.m_stages.back(), 2);
    for (size_t i = 1; i + 1 < m_owner.m_stages.size(); ++i)
        EXPECT_EQ(m_owner.m_stages[i], 1) << i;
    EXPECT_TRUE(CVzPopupMenuWnd::stat_IsTopMenuOpen());
    EXPECT_FALSE(m_pBar->IsFloating());
}

} // namespace
