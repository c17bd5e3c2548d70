// The bars' modal loops run the framework's idle processing before they wait only while the option
// asks for it, and that idle processing leaves the temporary window objects the loop holds alive.
#include <gtest/gtest.h>

#include "tests/support/ScopedValue.h"
#include "toolkit/bars/controlbar/VzModalLoop.h"

namespace {

// A visible window that counts the idle command updates it is sent.
class CIdleCounter : public CWnd
{
public:
    LRESULT WindowProc(UINT nMsg, WPARAM wParam, LPARAM lParam) override
    {
        if (nMsg == WM_IDLEUPDATECMDUI)
            ++m_nIdleUpdates;
        return CWnd::WindowProc(nMsg, wParam, lParam);
    }
    int m_nIdleUpdates = 0;
};

TEST(ModalLoopIdleTest, TheWaitRunsIdleProcessingOnlyWithTheOptionAndKeepsTemporaryWindows)
{
    CIdleCounter counter;
    ASSERT_TRUE(
        counter.CreateEx(0, _T("STATIC"), _T(""), WS_POPUP | WS_VISIBLE, CRect(0, 0, 20, 20), nullptr, 0));
    // A window no object is attached to: the loop's callers reach such windows through temporaries.
    HWND hWndRaw = ::CreateWindowEx(0, _T("STATIC"), _T(""), WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                    AfxGetInstanceHandle(), nullptr);
    ASSERT_NE(hWndRaw, nullptr);
    CWinThread* pThread = AfxGetThread();
    ASSERT_NE(pThread, nullptr);
    {
        // The main window's scope ends before the window goes: a main window's end quits the thread.
        WindowTest::CScopedValue<CWnd*> mainWindow(pThread->m_pMainWnd, &counter);
        constexpr UINT kWake = WM_APP + 0x31;
        for (bool bIdle : {false, true}) {
            WindowTest::CScopedValue<bool> option(VzModalLoop::g_bIdleWhileWaiting, bIdle);
            counter.m_nIdleUpdates = 0;
            CWnd* pTemporary = CWnd::FromHandle(hWndRaw);
            // A message waiting already: the wait returns at once.
            ASSERT_TRUE(counter.PostMessage(kWake));
            VzModalLoop::WaitForMessage();
            MSG msg;
            EXPECT_TRUE(::PeekMessage(&msg, counter.m_hWnd, kWake, kWake, PM_REMOVE)) << bIdle;
            EXPECT_EQ(counter.m_nIdleUpdates, bIdle ? 1 : 0) << bIdle;
            EXPECT_EQ(afxMapHWND(TRUE)->LookupTemporary(hWndRaw), pTemporary) << bIdle;
        }
    }
    counter.DestroyWindow();
    ::DestroyWindow(hWndRaw);
    MSG msg;
    EXPECT_FALSE(::PeekMessage(&msg, nullptr, WM_QUIT, WM_QUIT, PM_NOREMOVE)) << "the thread goes on";
}

} // namespace
