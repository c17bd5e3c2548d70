// The report's column-drag loops wait for their next message running the thread's idle work first only
// when the toolkit's modal loops are set to, as the bars' loops do.
#include <gtest/gtest.h>

#include "tests/support/ScopedValue.h"
#include "toolkit/bars/controlbar/VzModalLoop.h"
#include "toolkit/grid/report/VzReportGridDragLoop.h"

namespace {

// A thread of its own whose loop waits on an empty queue: its idle work counts its calls and posts the
// message that ends the wait; without idle work a timer ends it.
class CWaitingThread : public CWinThread
{
public:
    explicit CWaitingThread(bool bIdle) : m_bIdle(bIdle) { m_bAutoDelete = FALSE; }
    BOOL InitInstance() override
    {
        const UINT_PTR nTimer = m_bIdle ? 0 : ::SetTimer(nullptr, 0, USER_TIMER_MINIMUM, nullptr);
        MSG msg;
        m_bPeeked = VzReportGridDragLoop::PeekNext(msg);
        if (nTimer)
            ::KillTimer(nullptr, nTimer);
        return FALSE;
    }
    BOOL OnIdle(LONG lCount) override
    {
        ++m_nIdleCalls;
        ::PostThreadMessage(::GetCurrentThreadId(), WM_NULL, 0, 0);
        return FALSE;
    }

    const bool m_bIdle;
    bool m_bPeeked = false;
    int m_nIdleCalls = 0;
};

TEST(ReportDragLoopIdle, TheWaitRunsIdleWorkOnlyWhenTheModalLoopsAreSetTo)
{
    for (const bool bIdle : {false, true}) {
        SCOPED_TRACE(bIdle ? "set to run idle work" : "not set to");
        WindowTest::CScopedValue<bool> option(VzModalLoop::g_bIdleWhileWaiting, bIdle);
        CWaitingThread thread(bIdle);
        ASSERT_TRUE(thread.CreateThread());
        ASSERT_EQ(::WaitForSingleObject(thread.m_hThread, 30000), WAIT_OBJECT_0) << "the waiting thread ended";
        EXPECT_TRUE(thread.m_bPeeked);
        EXPECT_EQ(thread.m_nIdleCalls, bIdle ? 1 : 0);
    }
}

} // namespace
