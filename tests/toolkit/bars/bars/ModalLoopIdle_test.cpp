// The bars' modal loops run the framework's idle processing before they wait only while the option
// asks for it.
#include <gtest/gtest.h>

#include "tests/support/ScopedValue.h"
#include "toolkit/bars/controlbar/VzModalLoop.h"

namespace {

// A visible main window that counts the idle command updates it is sent.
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

TEST(ModalLoopIdleTest, TheWaitRunsIdleProcessingOnlyWithTheOption)
{
    CIdleCounter counter;
    ASSERT_TRUE(
        counter.CreateEx(0, _T("STATIC"), _T(""), WS_POPUP | WS_VISIBLE, CRect(0, 0, 20, 20), nullptr, 0));
    CWinThread* pThread = AfxGetThread();
    ASSERT_NE(pThread, nullptr);
    WindowTest::CScopedValue<CWnd*> mainWindow(pThread->m_pMainWnd, &counter);
    constexpr UINT kWake = WM_APP + 0x31;
    for (bool bIdle : {false, true}) {
        WindowTest::CScopedValue<bool> option(VzModalLoop::g_bIdleWhileWaiting, bIdle);
        counter.m_nIdleUpdates = 0;
        // A message waiting already: the wait returns at once.
        ASSERT_TRUE(counter.PostMessage(kWake));
        VzModalLoop::WaitForMessage();
        MSG msg;
        EXPECT_TRUE(::PeekMessage(&msg, counter.m_hWnd, kWake, kWake, PM_REMOVE)) << bIdle;
        EXPECT_EQ(counter.m_nIdleUpdates, bIdle ? 1 : 0) << bIdle;
    }
    counter.DestroyWindow();
}

} // namespace
