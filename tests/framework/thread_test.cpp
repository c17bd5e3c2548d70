// CWinThread and AfxBeginThread: suspended start, priorities, exit codes, auto-delete, the start-up
// handshake that gives a new thread its message queue, and the per-thread state freed as a thread
// ends. Threads are sequenced with events and joined on their handles; nothing waits on the clock.
#include "framework/include/afxwin.h"
#include "framework/include/afxcmn.h"

#include <gtest/gtest.h>

#include <atomic>

namespace {
// Joins a thread object the test keeps (m_bAutoDelete cleared) and answers its exit code.
DWORD JoinExitCode(CWinThread& thread)
{
    EXPECT_EQ(::WaitForSingleObject(thread.m_hThread, INFINITE), WAIT_OBJECT_0);
    DWORD exitCode = 0;
    EXPECT_TRUE(::GetExitCodeThread(thread.m_hThread, &exitCode));
    return exitCode;
}

struct WorkerState
{
    std::atomic<bool> ran{false};
    CWinThread* seenThread = nullptr;
};

UINT AFX_CDECL RecordAndReturn42(LPVOID pParam)
{
    auto* state = static_cast<WorkerState*>(pParam);
    state->seenThread = AfxGetThread();
    state->ran = true;
    return 42;
}

UINT AFX_CDECL EndThroughAfxEndThread(LPVOID)
{
    AfxEndThread(7);
}

// Signals an event from its destructor, so a test sees when the object is deleted.
class CObservedThread : public CWinThread
{
public:
    CObservedThread(AFX_THREADPROC pfnThreadProc, LPVOID pParam, HANDLE hDeleted)
        : CWinThread(pfnThreadProc, pParam), m_hDeleted(hDeleted)
    {
    }
    ~CObservedThread() override { ::SetEvent(m_hDeleted); }

private:
    HANDLE m_hDeleted;
};

// A thread class without a controlling function: InitInstance decides whether Run's loop runs.
class CLoopThread : public CWinThread
{
public:
    explicit CLoopThread(BOOL bEnterLoop) : m_bEnterLoop(bEnterLoop) { m_bAutoDelete = FALSE; }
    BOOL InitInstance() override { return m_bEnterLoop; }

private:
    BOOL m_bEnterLoop;
};

// A tool-tip control that signals an event from its destructor: the thread's state deletes it when
// the thread ends.
class CObservedToolTip : public CToolTipCtrl
{
public:
    explicit CObservedToolTip(HANDLE hDeleted) : m_hDeleted(hDeleted) {}
    ~CObservedToolTip() override { ::SetEvent(m_hDeleted); }

private:
    HANDLE m_hDeleted;
};

// Gives the calling thread's state a tool tip that signals the event hDeleted when deleted.
UINT AFX_CDECL HandToolTipToThreadState(LPVOID hDeleted)
{
    AfxLockTempMaps(); // the module half of the state too
    AfxUnlockTempMaps();
    AfxGetThreadState()->m_pToolTip = new CObservedToolTip(static_cast<HANDLE>(hDeleted));
    return 3;
}

DWORD WINAPI PlainHandToolTipToThreadState(LPVOID hDeleted)
{
    return HandToolTipToThreadState(hDeleted);
}

class OwnedEvent
{
public:
    OwnedEvent() : m_hEvent(::CreateEvent(nullptr, TRUE, FALSE, nullptr)) {}
    ~OwnedEvent() { ::CloseHandle(m_hEvent); }
    HANDLE Get() const { return m_hEvent; }

private:
    HANDLE m_hEvent;
};
} // namespace

TEST(WinThread, SuspendedThreadRunsOnlyWhenResumed)
{
    WorkerState state;
    CWinThread* thread = AfxBeginThread(RecordAndReturn42, &state, THREAD_PRIORITY_NORMAL, 0, CREATE_SUSPENDED);
    ASSERT_NE(thread, nullptr);
    thread->m_bAutoDelete = FALSE;
    EXPECT_NE(thread->m_nThreadID, 0u);
    EXPECT_EQ(::WaitForSingleObject(thread->m_hThread, 0), DWORD(WAIT_TIMEOUT));
    EXPECT_FALSE(state.ran);
    // A previous suspend count of 1: it was held exactly once, by the creation.
    EXPECT_EQ(thread->ResumeThread(), 1u);
    EXPECT_EQ(JoinExitCode(*thread), 42u);
    EXPECT_TRUE(state.ran);
    EXPECT_EQ(state.seenThread, thread);
    delete thread;
}

TEST(WinThread, PrioritiesAreSetAndReadBack)
{
    const int priorities[] = {THREAD_PRIORITY_LOWEST, THREAD_PRIORITY_BELOW_NORMAL, THREAD_PRIORITY_NORMAL,
                              THREAD_PRIORITY_ABOVE_NORMAL, THREAD_PRIORITY_HIGHEST};
    for (int priority : priorities) {
        WorkerState state;
        CWinThread* thread = AfxBeginThread(RecordAndReturn42, &state, priority, 0, CREATE_SUSPENDED);
        ASSERT_NE(thread, nullptr) << "priority " << priority;
        thread->m_bAutoDelete = FALSE;
        EXPECT_EQ(thread->GetThreadPriority(), priority);
        EXPECT_TRUE(thread->SetThreadPriority(THREAD_PRIORITY_BELOW_NORMAL));
        EXPECT_EQ(thread->GetThreadPriority(), THREAD_PRIORITY_BELOW_NORMAL) << "priority " << priority;
        thread->ResumeThread();
        EXPECT_EQ(JoinExitCode(*thread), 42u);
        delete thread;
    }
}

TEST(WinThread, AutoDeleteDeletesTheObjectWhenTheThreadEnds)
{
    WorkerState state;
    OwnedEvent deleted;
    auto* thread = new CObservedThread(RecordAndReturn42, &state, deleted.Get());
    ASSERT_TRUE(thread->CreateThread());
    EXPECT_EQ(::WaitForSingleObject(deleted.Get(), INFINITE), WAIT_OBJECT_0);
    EXPECT_TRUE(state.ran);
}

TEST(WinThread, KeptObjectOutlivesItsThread)
{
    WorkerState state;
    OwnedEvent deleted;
    auto* thread = new CObservedThread(RecordAndReturn42, &state, deleted.Get());
    thread->m_bAutoDelete = FALSE;
    ASSERT_TRUE(thread->CreateThread(CREATE_SUSPENDED));
    EXPECT_FALSE(thread->CreateThread()) << "a second start of the same object";
    thread->ResumeThread();
    EXPECT_EQ(JoinExitCode(*thread), 42u);
    EXPECT_EQ(::WaitForSingleObject(deleted.Get(), 0), DWORD(WAIT_TIMEOUT));
    delete thread;
    EXPECT_EQ(::WaitForSingleObject(deleted.Get(), 0), WAIT_OBJECT_0);
}

TEST(WinThread, AfxEndThreadGivesTheExitCode)
{
    CWinThread* thread = AfxBeginThread(EndThroughAfxEndThread, nullptr, THREAD_PRIORITY_NORMAL, 0, CREATE_SUSPENDED);
    ASSERT_NE(thread, nullptr);
    thread->m_bAutoDelete = FALSE;
    thread->ResumeThread();
    EXPECT_EQ(JoinExitCode(*thread), 7u);
    delete thread;
}

TEST(WinThread, ThreadClassRunsItsMessageLoopUntilQuit)
{
    // Posted right after CreateThread: the queue must already exist, or the message is lost.
    CLoopThread looping(TRUE);
    ASSERT_TRUE(looping.CreateThread());
    ASSERT_TRUE(looping.PostThreadMessage(WM_QUIT, 5, 0));
    EXPECT_EQ(JoinExitCode(looping), 5u);

    CLoopThread declining(FALSE);
    ASSERT_TRUE(declining.CreateThread());
    EXPECT_EQ(JoinExitCode(declining), 0u);
}

TEST(WinThread, ThreadStateIsFreedWhenTheThreadEnds)
{
    // Framework threads and threads the framework did not start alike; several in turn, as a
    // thread's freed state is where the next thread's state may come to lie.
    for (int round = 0; round < 3; ++round) {
        OwnedEvent deleted;
        CWinThread* thread = AfxBeginThread(HandToolTipToThreadState, deleted.Get(), THREAD_PRIORITY_NORMAL,
                                            0, CREATE_SUSPENDED);
        ASSERT_NE(thread, nullptr);
        thread->m_bAutoDelete = FALSE;
        thread->ResumeThread();
        EXPECT_EQ(JoinExitCode(*thread), 3u);
        EXPECT_EQ(::WaitForSingleObject(deleted.Get(), 0), WAIT_OBJECT_0) << "framework thread " << round;
        delete thread;

        OwnedEvent plainDeleted;
        HANDLE hPlain =
            ::CreateThread(nullptr, 0, PlainHandToolTipToThreadState, plainDeleted.Get(), 0, nullptr);
        ASSERT_NE(hPlain, nullptr);
        EXPECT_EQ(::WaitForSingleObject(hPlain, INFINITE), WAIT_OBJECT_0);
        ::CloseHandle(hPlain);
        EXPECT_EQ(::WaitForSingleObject(plainDeleted.Get(), 0), WAIT_OBJECT_0) << "plain thread " << round;
    }
}
