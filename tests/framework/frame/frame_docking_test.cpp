// The frame's docking: dock bars of the sides, bars docked into rows (new rows, into a row at a
// rectangle), floated in a mini frame leaving a placeholder, toggled back to it, the mini frame's
// close and its end with its last bar, and requests that are refused without moving anything.
#include "tests/framework/frame/SampleFrameFixture.h"

#include "tests/support/DockBarRows.h"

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
    ASSERT_TRUE(AfxEnableDocking(m_pFrame, CBRS_ALIGN_ANY));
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
        {"A docks in a new row", [&] { AfxDockControlBar(m_pFrame, &a, AFX_IDW_DOCKBAR_TOP); }, "| A |"},
        {"B docks in a second row", [&] { AfxDockControlBar(m_pFrame, &b, AFX_IDW_DOCKBAR_TOP); }, "| A | B |"},
        {"C docks into A's row right of A",
         [&] {
             m_pFrame->RecalcLayout();
             CRect rcA;
             a.GetWindowRect(rcA);
             CRect rcDrop(rcA.right + 10, rcA.top, rcA.right + 90, rcA.bottom);
             AfxDockControlBar(m_pFrame, &c, AFX_IDW_DOCKBAR_TOP, &rcDrop);
         },
         "| A C | B |"},
        {"A floats and leaves its id", [&] { AfxFloatControlBar(m_pFrame, &a, CPoint(300, 300)); }, "| #1001 C | B |"},
        {"A toggles back to its place", [&] { a.m_pDockContext->ToggleDocking(); }, "| A C | B |"},
        {"B moves to the left side", [&] { AfxDockControlBar(m_pFrame, &b, AFX_IDW_DOCKBAR_LEFT); }, "| A C |"},
    };
    for (const Step& step : steps) {
        step.action();
        EXPECT_EQ(Dump(pTop), step.strTop) << step.pszName;
    }
    EXPECT_EQ(Dump(DockBar(AFX_IDW_DOCKBAR_LEFT)), "| B |");
    EXPECT_EQ(b.m_pDockBar, DockBar(AFX_IDW_DOCKBAR_LEFT));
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
    ASSERT_TRUE(AfxEnableDocking(m_pFrame, CBRS_ALIGN_ANY));
    CBlockBar a(100, 26);
    ASSERT_TRUE(a.CreateIn(m_pFrame, _T("A"), 1001, CBRS_ALIGN_ANY));
    AfxDockControlBar(m_pFrame, &a);
    AfxFloatControlBar(m_pFrame, &a, CPoint(200, 150));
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
    EXPECT_TRUE(AfxDockControlBar(m_pFrame, &a, AFX_IDW_DOCKBAR_BOTTOM));
    EXPECT_FALSE(::IsWindow(hWndMini));
    EXPECT_EQ(Dump(DockBar(AFX_IDW_DOCKBAR_BOTTOM)), "| A |");
    EXPECT_EQ(Dump(DockBar(AFX_IDW_DOCKBAR_TOP)), "|");
}

TEST_F(FrameDockingTest, BadRequestsAreRefusedAndMoveNothing)
{
    ASSERT_TRUE(AfxEnableDocking(m_pFrame, CBRS_ALIGN_TOP));
    CBlockBar a(100, 26), never(10, 10), noContext(50, 20);
    ASSERT_TRUE(a.CreateIn(m_pFrame, _T("A"), 1001, CBRS_ALIGN_TOP));
    ASSERT_TRUE(AfxDockControlBar(m_pFrame, &a));
    ASSERT_TRUE(noContext.CWnd::Create(NULL, _T("N"), WS_CHILD, CRect(0, 0, 1, 1), m_pFrame, 1002));
    struct Case
    {
        const char* pszName;
        std::function<BOOL()> action;
    };
    const Case cases[] = {
        {"a bar that was never created", [&] { return AfxDockControlBar(m_pFrame, &never); }},
        {"a bar without docking", [&] { return AfxDockControlBar(m_pFrame, &noContext, AFX_IDW_DOCKBAR_TOP); }},
        {"a side docking was not enabled for", [&] { return AfxDockControlBar(m_pFrame, &a, AFX_IDW_DOCKBAR_LEFT); }},
        {"a dock bar that is not one", [&] { return AfxDockControlBar(m_pFrame, &a, 1002); }},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(c.action()) << c.pszName;
        EXPECT_EQ(Dump(DockBar(AFX_IDW_DOCKBAR_TOP)), "| A |") << c.pszName;
        EXPECT_EQ(DockBar(AFX_IDW_DOCKBAR_LEFT), (CDockBar*)NULL) << c.pszName;
    }
}

} // namespace
