// The frame's docking: dock bars of the sides, bars docked into rows (new rows, into a row at a
// rectangle), floated in a mini frame leaving a placeholder, toggled back to it, the mini frame's
// close and its end with its last bar, requests that are refused without moving anything, and the dock
// context's drag through real mouse input.
#include "tests/framework/frame/SampleFrameFixture.h"

#include "tests/support/DockBarRows.h"
#include "tests/support/WindowTestHarness.h"

#include <functional>
#include <string>

namespace {

// A bar of a fixed extent along and across its side.
class CBlockBar : public CControlBar
{
public:
    CBlockBar(int nLength, int nThickness) : m_nLength(nLength), m_nThickness(nThickness) {}
    void OnUpdateCmdUI(CFrameWnd*, BOOL) override {}
    CSize CalcDynamicLayout(int, DWORD dwMode) override
    {
        return (dwMode & LM_HORZ) ? CSize(m_nLength, m_nThickness) : CSize(m_nThickness, m_nLength);
    }
    BOOL CreateIn(CFrameWnd* pFrame, LPCTSTR lpszName, UINT nID, DWORD dwDockStyle)
    {
        m_dwStyle = CBRS_TOP;
        if (!CWnd::Create(NULL, lpszName, WS_CHILD | WS_VISIBLE, CRect(0, 0, 1, 1), pFrame, nID))
            return FALSE;
        EnableDocking(dwDockStyle);
        return TRUE;
    }

private:
    int m_nLength, m_nThickness;
};

std::string Dump(const CDockBar* pDockBar)
{
    return WindowTest::DumpDockBarRows(pDockBar);
}

class FrameDockingTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_pFrame = new CFrameWnd;
        ASSERT_TRUE(m_pFrame->Create(NULL, _T("Docking"), WS_OVERLAPPEDWINDOW, CRect(0, 0, 500, 400)));
        m_hWndFrame = m_pFrame->m_hWnd;
    }
    void TearDown() override
    {
        if (::IsWindow(m_hWndFrame))
            ::DestroyWindow(m_hWndFrame);
        WindowTest::PumpUntilIdle();
    }
    CDockBar* DockBar(UINT nID) { return DYNAMIC_DOWNCAST(CDockBar, m_pFrame->GetControlBar(nID)); }

    CFrameWnd* m_pFrame = NULL;
    HWND m_hWndFrame = NULL;
};

TEST_F(FrameDockingTest, DockingSequenceKeepsTheRowArray)
{
    ASSERT_TRUE(m_pFrame->EnableDocking(CBRS_ALIGN_ANY));
    CBlockBar a(100, 26), b(120, 24), c(80, 26);
    ASSERT_TRUE(a.CreateIn(m_pFrame, _T("A"), 1001, CBRS_ALIGN_ANY));
    ASSERT_TRUE(b.CreateIn(m_pFrame, _T("B"), 1002, CBRS_ALIGN_ANY));
    ASSERT_TRUE(c.CreateIn(m_pFrame, _T("C"), 1003, CBRS_ALIGN_ANY));
    CDockBar* pTop = DockBar(AFX_IDW_DOCKBAR_TOP);
    ASSERT_NE(pTop, (CDockBar*)NULL);
    struct Step
    {
        const char* pszName;
        std::function<void()> action;
        std::string strTop;
    };
    const Step steps[] = {
        {"A docks in a new row", [&] { m_pFrame->DockControlBar(&a, AFX_IDW_DOCKBAR_TOP); }, "| A |"},
        {"B docks in a second row", [&] { m_pFrame->DockControlBar(&b, AFX_IDW_DOCKBAR_TOP); }, "| A | B |"},
        {"C docks into A's row right of A",
         [&] {
             m_pFrame->RecalcLayout();
             CRect rcA;
             a.GetWindowRect(rcA);
             CRect rcDrop(rcA.right + 10, rcA.top, rcA.right + 90, rcA.bottom);
             m_pFrame->DockControlBar(&c, AFX_IDW_DOCKBAR_TOP, &rcDrop);
         },
         "| A C | B |"},
        {"A floats and leaves its id", [&] { m_pFrame->FloatControlBar(&a, CPoint(300, 300)); }, "| #1001 C | B |"},
        {"A toggles back to its place", [&] { a.m_pDockContext->ToggleDocking(); }, "| A C | B |"},
        {"B moves to the left side", [&] { m_pFrame->DockControlBar(&b, AFX_IDW_DOCKBAR_LEFT); }, "| A C |"},
    };
    for (const Step& step : steps) {
        step.action();
        EXPECT_EQ(Dump(pTop), step.strTop) << step.pszName;
    }
    EXPECT_EQ(Dump(DockBar(AFX_IDW_DOCKBAR_LEFT)), "| B |");
    EXPECT_EQ(b.m_pDockBar, DockBar(AFX_IDW_DOCKBAR_LEFT));
    // The bars stay owned by the frame they were made in, docked or floated: their commands reach it.
    EXPECT_EQ(a.GetOwner(), m_pFrame);
    EXPECT_EQ(b.GetOwner(), m_pFrame);
    EXPECT_EQ(b.GetBarStyle() & CBRS_ALIGN_ANY, DWORD(CBRS_ALIGN_LEFT));
    // The dock bar holds exactly A's row; C keeps the place it was dropped at, past A's end.
    m_pFrame->RecalcLayout();
    CRect rcTop;
    pTop->GetWindowRect(rcTop);
    EXPECT_EQ(rcTop.Height(), 26);
    EXPECT_EQ(RectInParent(c.m_hWnd).left, RectInParent(a.m_hWnd).right + 10);
}

TEST_F(FrameDockingTest, MiniFrameHidesOnCloseAndGoesWithItsLastBar)
{
    ASSERT_TRUE(m_pFrame->EnableDocking(CBRS_ALIGN_ANY));
    CBlockBar a(100, 26);
    ASSERT_TRUE(a.CreateIn(m_pFrame, _T("A"), 1001, CBRS_ALIGN_ANY));
    m_pFrame->DockControlBar(&a);
    m_pFrame->FloatControlBar(&a, CPoint(200, 150));
    CFrameWnd* pMiniFrame = a.GetParentFrame();
    ASSERT_TRUE(pMiniFrame->IsKindOf(RUNTIME_CLASS(CMiniDockFrameWnd)));
    EXPECT_TRUE(a.IsFloating());
    EXPECT_EQ(a.m_pDockContext->m_ptMRUFloatPos, CPoint(200, 150));
    // The frame takes the bar's size.
    CRect rcClient;
    pMiniFrame->GetClientRect(rcClient);
    EXPECT_EQ(rcClient.Size(), CSize(100, 26));
    const HWND hWndMini = pMiniFrame->m_hWnd;
    pMiniFrame->SendMessage(WM_CLOSE);
    EXPECT_TRUE(::IsWindow(hWndMini));
    EXPECT_FALSE(::IsWindowVisible(hWndMini));
    EXPECT_FALSE(a.IsWindowVisible());
    // Docked again, the bar leaves the floating dock bar empty and its frame goes.
    a.ShowWindow(SW_SHOW);
    EXPECT_TRUE(m_pFrame->DockControlBar(&a, AFX_IDW_DOCKBAR_BOTTOM));
    EXPECT_FALSE(::IsWindow(hWndMini));
    EXPECT_EQ(Dump(DockBar(AFX_IDW_DOCKBAR_BOTTOM)), "| A |");
    EXPECT_EQ(Dump(DockBar(AFX_IDW_DOCKBAR_TOP)), "|");
}

// Shown or hidden at once through the docking frame, a floating bar takes its floating frame with it:
// the docking frame's layout never reaches the floating dock bar.
TEST_F(FrameDockingTest, ShowingAFloatingBarAtOnceShowsAndHidesItsFrame)
{
    ASSERT_TRUE(m_pFrame->EnableDocking(CBRS_ALIGN_ANY));
    CBlockBar a(100, 26), b(80, 26);
    ASSERT_TRUE(a.CreateIn(m_pFrame, _T("A"), 1001, CBRS_ALIGN_ANY));
    ASSERT_TRUE(b.CreateIn(m_pFrame, _T("B"), 1002, CBRS_ALIGN_ANY));
    m_pFrame->DockControlBar(&a);
    m_pFrame->DockControlBar(&b);
    a.ShowWindow(SW_HIDE);
    m_pFrame->FloatControlBar(&a, CPoint(200, 150));
    const HWND hWndMini = a.GetParentFrame()->m_hWnd;
    ASSERT_FALSE(::IsWindowVisible(hWndMini));
    struct Step
    {
        const char* pszName;
        CControlBar* pBar;
        BOOL bShow;
        bool bBarShown, bFrameShown;
    };
    const Step steps[] = {
        {"show the hidden floating bar", &a, TRUE, true, true},
        {"hide it again", &a, FALSE, false, false},
        {"show it once more", &a, TRUE, true, true},
        {"hide a docked bar", &b, FALSE, false, true},
    };
    for (const Step& step : steps) {
        m_pFrame->ShowControlBar(step.pBar, step.bShow, FALSE);
        EXPECT_EQ((step.pBar->GetStyle() & WS_VISIBLE) != 0, step.bBarShown) << step.pszName;
        EXPECT_EQ(step.pBar->m_nStateFlags & (CControlBar::delayShow | CControlBar::delayHide), 0u)
            << step.pszName;
        EXPECT_EQ(::IsWindowVisible(hWndMini) != FALSE, step.bFrameShown) << step.pszName;
    }
    CRect rcClient;
    a.GetParentFrame()->GetClientRect(rcClient);
    EXPECT_EQ(rcClient.Size(), CSize(100, 26));
}

TEST_F(FrameDockingTest, BadRequestsAreRefusedAndMoveNothing)
{
    ASSERT_TRUE(m_pFrame->EnableDocking(CBRS_ALIGN_TOP));
    CBlockBar a(100, 26), never(10, 10), noContext(50, 20);
    ASSERT_TRUE(a.CreateIn(m_pFrame, _T("A"), 1001, CBRS_ALIGN_TOP));
    ASSERT_TRUE(m_pFrame->DockControlBar(&a));
    ASSERT_TRUE(noContext.CWnd::Create(NULL, _T("N"), WS_CHILD, CRect(0, 0, 1, 1), m_pFrame, 1002));
    struct Case
    {
        const char* pszName;
        std::function<BOOL()> action;
    };
    const Case cases[] = {
        {"a bar that was never created", [&] { return m_pFrame->DockControlBar(&never); }},
        {"a bar without docking", [&] { return m_pFrame->DockControlBar(&noContext, AFX_IDW_DOCKBAR_TOP); }},
        {"a side docking was not enabled for", [&] { return m_pFrame->DockControlBar(&a, AFX_IDW_DOCKBAR_LEFT); }},
        {"a dock bar that is not one", [&] { return m_pFrame->DockControlBar(&a, 1002); }},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(c.action()) << c.pszName;
        EXPECT_EQ(Dump(DockBar(AFX_IDW_DOCKBAR_TOP)), "| A |") << c.pszName;
        EXPECT_EQ(DockBar(AFX_IDW_DOCKBAR_LEFT), (CDockBar*)NULL) << c.pszName;
    }
}

// The dock context's drag: the input is queued before the drag's loop reads it, as a fast user's is.
TEST_F(FrameDockingTest, DockContextDragDocksFloatsOrCancels)
{
    ASSERT_TRUE(m_pFrame->EnableDocking(CBRS_ALIGN_ANY));
    m_pFrame->ShowWindow(SW_SHOW);
    CBlockBar a(100, 26);
    ASSERT_TRUE(a.CreateIn(m_pFrame, _T("A"), 1001, CBRS_ALIGN_ANY));
    ASSERT_TRUE(m_pFrame->DockControlBar(&a, AFX_IDW_DOCKBAR_TOP));
    m_pFrame->RecalcLayout();
    ASSERT_TRUE(WindowTest::Activate(m_pFrame->m_hWnd)) << "the frame did not become the foreground window";
    CRect rcClient;
    m_pFrame->GetClientRect(rcClient);
    m_pFrame->ClientToScreen(rcClient);
    const auto drag = [&](CPoint ptTo, WORD wKeyBeforeRelease) {
        CRect rcBar;
        a.GetWindowRect(rcBar);
        const CPoint ptFrom = rcBar.TopLeft() + CPoint(5, 5);
        WindowTest::SendMouse(ptFrom);
        WindowTest::QueueMouse(ptFrom, MOUSEEVENTF_LEFTDOWN);
        WindowTest::QueueMouse(ptTo);
        // A key ends the drag by itself; the release comes after it, whenever key input arrives.
        if (wKeyBeforeRelease != 0) {
            INPUT keys[2] = {};
            keys[0].type = keys[1].type = INPUT_KEYBOARD;
            keys[0].ki.wVk = keys[1].ki.wVk = wKeyBeforeRelease;
            keys[1].ki.dwFlags = KEYEVENTF_KEYUP;
            ::SendInput(2, keys, sizeof(INPUT));
        } else {
            WindowTest::QueueMouse(ptTo, MOUSEEVENTF_LEFTUP);
        }
        a.m_pDockContext->StartDrag(ptFrom);
        if (wKeyBeforeRelease != 0)
            WindowTest::SendMouse(ptTo, MOUSEEVENTF_LEFTUP);
        WindowTest::WaitForQuietDisplay();
    };
    // Escape: nothing moves.
    drag(CPoint(rcClient.left + 3, rcClient.CenterPoint().y), VK_ESCAPE);
    EXPECT_EQ(Dump(DockBar(AFX_IDW_DOCKBAR_TOP)), "| A |");
    // Onto the left side: docked there.
    drag(CPoint(rcClient.left + 3, rcClient.CenterPoint().y), 0);
    EXPECT_EQ(Dump(DockBar(AFX_IDW_DOCKBAR_LEFT)), "| A |");
    EXPECT_EQ(a.m_pDockContext->m_uMRUDockID, UINT(AFX_IDW_DOCKBAR_LEFT));
    // Away from every side: it floats where the outline was.
    drag(rcClient.CenterPoint(), 0);
    EXPECT_TRUE(a.IsFloating());
    EXPECT_TRUE(a.GetParentFrame()->IsKindOf(RUNTIME_CLASS(CMiniDockFrameWnd)));
}

} // namespace
