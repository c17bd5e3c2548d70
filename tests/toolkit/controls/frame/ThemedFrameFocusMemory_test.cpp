// A page dialog inside a themed main frame while the frame runs its own moving loop: focus moves made
// inside the loop are not the user's, so the page keeps the control it remembered before.
#include <gtest/gtest.h>

#include "tests/support/DialogTemplateBuilder.h"
#include "tests/support/WindowTestHarness.h"
#include "toolkit/controls/dialogs/VzResizableDialog.h"
#include "toolkit/controls/frame/VzNCW.h"
#include "toolkit/core/hooks/VzMoveSizeLoop.h"
#include "toolkit/paint/VzPaintManagerAutoPtr.h"
#include "toolkit/paint/themes/office2007/VzPaintManagerOffice2007_R2.h"

namespace {

// A helper window does the work that has to happen while the frame's move loop runs. The test puts
// the focus on the page's second edit, posts the helper its message and then sends a caption
// press, which returns only when the loop has ended. The loop dispatches the posted message, so
// the helper moves the focus to the first edit, then to the frame, and posts the WM_CANCELMODE
// that stops the loop. Focusing the page afterwards must bring back the second edit.
constexpr WORD kIdFirst = 100, kIdSecond = 101;

// Once the frame's loop runs: the focus visits the page's first control and leaves the page, then the
// loop is ended.
class CFocusWhileMoving : public CWnd
{
public:
    static constexpr UINT kMsgMoveFocus = WM_APP + 1;
    HWND m_hWndFrame = nullptr;
    HWND m_hWndFirst = nullptr;
    bool m_bRanInLoop = false;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == kMsgMoveFocus) {
            // Read before the focus moves, so a run outside the loop cannot pass unnoticed.
            // WM_CANCELMODE is posted, so the loop meets it only after this handler has returned.
            m_bRanInLoop = CVzMoveSizeLoop::stat_IsRunning();
            ::SetFocus(m_hWndFirst);
            ::SetFocus(m_hWndFrame);
            ::PostMessageW(m_hWndFrame, WM_CANCELMODE, 0, 0);
            return 0;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

TEST(ThemedFrameFocusMemoryTest, FocusMovedInTheFramesOwnMovingLoopIsNotRemembered)
{
    ASSERT_TRUE(g_PaintManagerHolder.SetGlobalTheme(new CVzPaintManagerOffice2007_R2_LunaBlue));
    POINT ptCursorBefore = {};
    ::GetCursorPos(&ptCursorBefore);
    // A CFrameWnd deletes itself when its window is destroyed, so it lives on the heap and is
    // never deleted here.
    auto* pFrame = new CVzNCW<CFrameWnd>;
    ASSERT_TRUE(pFrame->Create(nullptr, L"Moving frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                               CRect(140, 120, 560, 420)));
    const HWND hFrame = pFrame->m_hWnd;
    WindowTest::CDialogTemplateBuilder builder(DS_CONTROL | WS_CHILD | WS_VISIBLE, 0, 0, 200, 60, L"",
                                               L"MS Shell Dlg");
    builder.AddItem(WindowTest::CDialogTemplateBuilder::kEdit, kIdFirst,
                    WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP, 7, 7, 80, 14, L"first");
    builder.AddItem(WindowTest::CDialogTemplateBuilder::kEdit, kIdSecond,
                    WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP, 7, 27, 80, 14, L"second");
    CVzResizableDialog page;
    ASSERT_TRUE(page.CreateIndirect(builder.Get(), pFrame));
    ASSERT_TRUE(WindowTest::Activate(hFrame)) << "the frame did not become the foreground window";
    const HWND hSecond = ::GetDlgItem(page.m_hWnd, kIdSecond);
    ::SetFocus(hSecond);

    CFocusWhileMoving mover;
    ASSERT_TRUE(mover.CreateEx(0, AfxRegisterWndClass(0), L"", WS_POPUP, CRect(0, 0, 1, 1), nullptr, 0));
    mover.m_hWndFrame = hFrame;
    mover.m_hWndFirst = ::GetDlgItem(page.m_hWnd, kIdFirst);
    RECT rcWindow = {}, rcCaption = {};
    ::GetWindowRect(hFrame, &rcWindow);
    pFrame->GetFramePartRect(rcCaption, HTCAPTION);
    // The caption rectangle is relative to the window's corner, so the window's origin is added to
    // reach screen coordinates.
    const POINT pt = {rcWindow.left + (rcCaption.left + rcCaption.right) / 2,
                      rcWindow.top + (rcCaption.top + rcCaption.bottom) / 2};
    ASSERT_TRUE(::SetCursorPos(pt.x, pt.y));
    // Posted ahead of the press, because the SendMessage below blocks until the loop is over.
    mover.PostMessage(CFocusWhileMoving::kMsgMoveFocus);
    ::SendMessageW(hFrame, WM_NCLBUTTONDOWN, HTCAPTION, MAKELPARAM(pt.x, pt.y));
    EXPECT_TRUE(mover.m_bRanInLoop) << "the focus moved inside the frame's loop";
    EXPECT_FALSE(CVzMoveSizeLoop::stat_IsRunning()) << "the loop has ended";
    // If the second edit still had the focus, the restoring step below would prove nothing.
    ASSERT_NE(::GetFocus(), hSecond);

    page.SetFocus();
    EXPECT_EQ(::GetFocus(), hSecond) << "the page restores the control focused before the loop";

    mover.DestroyWindow();
    page.DestroyWindow();
    ::DestroyWindow(hFrame);
    WindowTest::PumpUntilIdle();
    ::SetCursorPos(ptCursorBefore.x, ptCursorBefore.y);
    g_PaintManagerHolder.SetGlobalTheme(nullptr);
}

} // namespace
