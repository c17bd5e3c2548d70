// The themed frame while an OLE item is active in place in its view: the system frames the window,
// without the theme's region, until the item is deactivated.
#include "framework/include/afxole.h"

#include "tests/toolkit/controls/frame/FrameTestSupport.h"
#include "tests/toolkit/controls/ole/TestOleControl.h"
#include "toolkit/bars/controlbar/VzControlBar.h"
#include "tests/support/WindowTestHarness.h"

namespace frame_test {
namespace {

// Activates a test OLE control in place inside the shared frame and checks that the frame passes
// to the system and comes back on deactivation. The item belongs to the document, the document
// knows the view, and the view is the frame's active view, so activation can find its way from the
// item to the frame. The view draws nothing, since only the state of the frame is looked at.
// Teardown goes backwards: item deactivated, active view cleared, view destroyed.
class CItemView : public CView
{
public:
    void OnDraw(CDC*) override {}
};

class CItemDocument : public COleDocument
{
public:
    // CDocument by default deletes itself when its last view goes; this one is a local variable,
    // so that must be off.
    CItemDocument() { m_bAutoDelete = FALSE; }
};

TEST_F(ThemedFrameTest, InPlaceItemHandsTheFrameToTheSystem)
{
    ASSERT_TRUE(AfxOleInit());
    ole_test::CTestOleControlClass itemClass;
    ASSERT_TRUE(itemClass.IsRegistered());
    CItemDocument document;
    CItemView* pView = new CItemView; // deletes itself with its window
    ASSERT_TRUE(pView->Create(nullptr, L"", WS_CHILD | WS_VISIBLE, CRect(0, 0, 200, 100), s_pFrame,
                              AFX_IDW_PANE_FIRST));
    document.AddView(pView);
    s_pFrame->SetActiveView(pView, FALSE);
    COleClientItem* pItem = new COleClientItem(&document); // the document deletes it
    ASSERT_TRUE(pItem->CreateNewItem(ole_test::CLSID_TestOleControl));
    ASSERT_TRUE(s_pFrame->IsThemedFrameEnabled());
    ASSERT_TRUE(HasRegion());
    EXPECT_FALSE(CVzControlBar::stat_IsOleInPlaceActive(s_pFrame)) << "loaded is not active";

    // A hit test on the frame takes the caption bits off; the system's frame gets them back.
    RECT rcFrame = {};
    ::GetWindowRect(s_pFrame->m_hWnd, &rcFrame);
    ASSERT_EQ(HitTest({(rcFrame.right - rcFrame.left) / 2, 0}), HTTOP);
    ASSERT_EQ(::GetWindowLongW(s_pFrame->m_hWnd, GWL_STYLE) & WS_CAPTION, 0);
    pItem->Activate(OLEIVERB_INPLACEACTIVATE, pView);
    ASSERT_EQ(pItem->GetItemState(), UINT(COleClientItem::activeState));
    EXPECT_EQ(pItem->GetActiveView(), pView);
    EXPECT_EQ(document.GetInPlaceActiveItem(s_pFrame), pItem);
    EXPECT_TRUE(CVzControlBar::stat_IsOleInPlaceActive(s_pFrame));
    CWinThread* pThread = AfxGetThread();
    ASSERT_NE(pThread, nullptr);
    CWnd* pMainWnd = pThread->m_pMainWnd;
    // A null argument asks about the thread's main window, so the frame takes that place for the
    // one query and the old window is put back at once.
    pThread->m_pMainWnd = s_pFrame;
    EXPECT_TRUE(CVzControlBar::stat_IsOleInPlaceActive(nullptr)) << "the thread's main frame";
    pThread->m_pMainWnd = pMainWnd;
    EXPECT_FALSE(s_pFrame->IsThemedFrameEnabled());
    EXPECT_FALSE(HasRegion()) << "the theme's region is taken off";
    EXPECT_EQ(::GetWindowLongW(s_pFrame->m_hWnd, GWL_STYLE) & WS_CAPTION, WS_CAPTION);
    ::SetWindowPos(s_pFrame->m_hWnd, nullptr, 0, 0, 0, 0,
                   SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    RECT rcWindow = {};
    ::GetWindowRect(s_pFrame->m_hWnd, &rcWindow);
    // Adjusting an empty rectangle leaves just the thickness of the system's frame. If it came out
    // as top -31 and bottom 8, the frame would take 39 pixels, and a window 300 high would have a
    // client area of 261.
    RECT rcSystem = {0, 0, 0, 0};
    ::AdjustWindowRectEx(&rcSystem, DWORD(::GetWindowLongW(s_pFrame->m_hWnd, GWL_STYLE)), FALSE,
                         DWORD(::GetWindowLongW(s_pFrame->m_hWnd, GWL_EXSTYLE)));
    EXPECT_EQ(ClientHeight(), rcWindow.bottom - rcWindow.top - (rcSystem.bottom - rcSystem.top))
        << "the system sizes the frame";

    pItem->Deactivate();
    EXPECT_EQ(pItem->GetItemState(), UINT(COleClientItem::loadedState));
    EXPECT_EQ(document.GetInPlaceActiveItem(pView), nullptr);
    EXPECT_FALSE(CVzControlBar::stat_IsOleInPlaceActive(s_pFrame));
    EXPECT_TRUE(s_pFrame->IsThemedFrameEnabled());
    // The frame must not keep pointing at a view that is about to delete itself.
    s_pFrame->SetActiveView(nullptr, FALSE);
    pView->DestroyWindow();
    Reset(0, 0, 0);
    EXPECT_TRUE(HasRegion()) << "the theme shapes the frame again";
}

} // namespace
} // namespace frame_test
