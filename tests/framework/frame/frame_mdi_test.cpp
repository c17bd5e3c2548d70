// MDI frames: the client as the frame's pane, children made and destroyed through it, the active
// child taking commands first, activation, WM_MDI* messages passed through to the client, tiling.
#include "tests/framework/frame/SampleFrameFixture.h"

namespace {

// Builds a frame window with two child frames, each holding a view that counts one command, and
// checks how activation, commands, tiling and closing pass between them. The fixture creates the
// frame before the children, because LoadFrame for a child needs the frame as its parent. Tests
// then act through messages sent to the frame or a child and read the result from window handles,
// the view's counter or the active child. A static count of live child objects is shared by the
// tests, so it has to be back at zero after each one.
class CChildView : public CView
{
    DECLARE_DYNCREATE(CChildView)
public:
    void OnDraw(CDC*) override {}
    int m_nCommands = 0;

protected:
    afx_msg void OnChildCommand() { m_nCommands++; }
    DECLARE_MESSAGE_MAP()
};
IMPLEMENT_DYNCREATE(CChildView, CView)
BEGIN_MESSAGE_MAP(CChildView, CView)
ON_COMMAND(ID_CHILD_CMD, OnChildCommand)
END_MESSAGE_MAP()

class CCountedChild : public CMDIChildWnd
{
public:
    CCountedChild() { s_nLive++; }
    ~CCountedChild() override { s_nLive--; }
    CChildView* View() const
    {
        // The cast is unchecked: it relies on the pane being the view made from the CCreateContext
        // in SetUp. TRUE limits the search to permanent CWnd objects, so no temporary wrapper is
        // returned.
        return static_cast<CChildView*>(GetDescendantWindow(AFX_IDW_PANE_FIRST, TRUE));
    }
    static int s_nLive;
};
int CCountedChild::s_nLive = 0;

class MDIFrameTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_pFrame = new CMDIFrameWnd;
        ASSERT_TRUE(m_pFrame->LoadFrame(IDR_MDIFRAME));
        // Kept apart from the object, so that TearDown can test the handle without touching
        // m_pFrame.
        m_hWndFrame = m_pFrame->m_hWnd;
        m_pFrame->SetWindowPos(NULL, 0, 0, 640, 480, SWP_NOZORDER | SWP_NOACTIVATE);
        for (CCountedChild*& pChild : m_children) {
            CCreateContext context;
            context.m_pNewViewClass = RUNTIME_CLASS(CChildView);
            pChild = new CCountedChild;
            ASSERT_TRUE(pChild->LoadFrame(IDR_SAMPLEFRAME, WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW,
                                          m_pFrame, &context));
            ASSERT_NE(pChild->View(), nullptr);
            // Commands reach the view through the child's active view, so it has to be set here;
            // FALSE skips the frame's notification.
            pChild->SetActiveView(pChild->View(), FALSE);
        }
    }
    void TearDown() override
    {
        if (::IsWindow(m_hWndFrame))
            ::DestroyWindow(m_hWndFrame);
        // Nothing here deletes the children: destroying the frame window must make them delete
        // themselves.
        EXPECT_EQ(CCountedChild::s_nLive, 0);
        WindowTest::PumpUntilIdle();
    }

    CMDIFrameWnd* m_pFrame = nullptr;
    HWND m_hWndFrame = NULL;
    CCountedChild* m_children[2] = {};
};

TEST_F(MDIFrameTest, ClientIsTheFramesPane)
{
    ASSERT_NE(m_pFrame->m_hWndMDIClient, nullptr);
    TCHAR szClass[32] = {};
    ::GetClassName(m_pFrame->m_hWndMDIClient, szClass, 32);
    EXPECT_EQ(CString(szClass).CompareNoCase(_T("MDIClient")), 0);
    EXPECT_EQ(::GetDlgCtrlID(m_pFrame->m_hWndMDIClient), AFX_IDW_PANE_FIRST);
    CRect rectClient;
    m_pFrame->GetClientRect(rectClient);
    EXPECT_EQ(RectInParent(m_pFrame->m_hWndMDIClient), rectClient);
    EXPECT_EQ(m_children[0]->GetMDIFrame(), m_pFrame);
    // The frame was passed as parent to LoadFrame, yet the window parent is the client.
    EXPECT_EQ(::GetParent(m_children[0]->m_hWnd), m_pFrame->m_hWndMDIClient);
}

TEST_F(MDIFrameTest, ActiveChildTakesCommandsFirst)
{
    // The child created last is the active one.
    EXPECT_EQ(m_pFrame->MDIGetActive(), m_children[1]);
    m_pFrame->MDIActivate(m_children[0]);
    EXPECT_EQ(m_pFrame->MDIGetActive(), m_children[0]);
    EXPECT_EQ(m_pFrame->GetActiveFrame(), m_children[0]);
    // Sent to the frame, an MDI message reaches the client.
    EXPECT_EQ(reinterpret_cast<HWND>(m_pFrame->SendMessage(WM_MDIGETACTIVE)), m_children[0]->m_hWnd);
    m_pFrame->SendMessage(WM_COMMAND, MAKEWPARAM(ID_CHILD_CMD, 0), 0);
    EXPECT_EQ(m_children[0]->View()->m_nCommands, 1);
    EXPECT_EQ(m_children[1]->View()->m_nCommands, 0);
}

TEST_F(MDIFrameTest, TilingPlacesTheChildrenSideBySide)
{
    // The client tiles only what it shows.
    m_pFrame->ShowWindow(SW_SHOWNOACTIVATE);
    m_pFrame->SendMessage(WM_COMMAND, MAKEWPARAM(ID_WINDOW_TILE_VERT, 0), 0);
    const CRect rect0 = RectInParent(m_children[0]->m_hWnd);
    const CRect rect1 = RectInParent(m_children[1]->m_hWnd);
    EXPECT_EQ(rect0.top, rect1.top);
    EXPECT_EQ(rect0.Height(), rect1.Height());
    EXPECT_NE(rect0.left, rect1.left);
    CRect rectClient;
    ::GetClientRect(m_pFrame->m_hWndMDIClient, rectClient);
    EXPECT_EQ(rect0.Width() + rect1.Width(), rectClient.Width());
}

TEST_F(MDIFrameTest, ClosedChildLeavesAndDeletesItself)
{
    // Taken before closing, because m_children[1] points to a deleted object afterwards.
    const HWND hWndChild = m_children[1]->m_hWnd;
    m_children[1]->SendMessage(WM_CLOSE);
    EXPECT_FALSE(::IsWindow(hWndChild));
    EXPECT_EQ(CCountedChild::s_nLive, 1);
    EXPECT_EQ(m_pFrame->MDIGetActive(), m_children[0]);
}

} // namespace
