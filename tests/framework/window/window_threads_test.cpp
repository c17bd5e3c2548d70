// Per-thread state: handle maps belong to their thread and temporary objects go at the idle sweep;
// windows, the creation hook and modal loops work on a worker thread.
#include "framework/include/afxwin.h"

#include <gtest/gtest.h>

#include "tests/support/DialogTemplateBuilder.h"
#include "tests/support/MessageBoxCloser.h"

namespace {

// Checks the framework's per-thread state by letting worker threads record what they see and
// comparing that with the main thread's view. The worker functions assert nothing: they fill a
// struct on the test's stack, which the test reads only after JoinWorker, so no lock is needed.
// StartWorker and JoinWorker belong together, since the first switches off automatic deletion and
// the second deletes the thread object. The idle sweep is tested on the test's own thread, and the
// last test runs a thread with a message loop, fed by posted thread messages.
struct CrossThreadProbe
{
    HWND hWnd = NULL;
    CWnd* pMainThreadObject = NULL;
    CWnd* pPermanent = NULL;
    CWnd* pFirstTemp = NULL;
    CWnd* pSecondTemp = NULL;
    HWND hTempWnd = NULL;
    INT_PTR nTempsBeforeSweep = 0;
    INT_PTR nTempsAfterSweep = 0;
    BOOL bWindowAliveAfterSweep = FALSE;
};

UINT AFX_CDECL ProbeHandleMaps(LPVOID pParam)
{
    CrossThreadProbe& probe = *static_cast<CrossThreadProbe*>(pParam);
    // This lookup comes first and creates nothing, so it cannot add to the temporary count taken
    // below.
    probe.pPermanent = CWnd::FromHandlePermanent(probe.hWnd);
    probe.pFirstTemp = CWnd::FromHandle(probe.hWnd);
    probe.pSecondTemp = CWnd::FromHandle(probe.hWnd);
    // Copied now because the sweep below deletes the temporary object; afterwards its pointer is
    // good only for comparison.
    probe.hTempWnd = probe.pFirstTemp != NULL ? probe.pFirstTemp->m_hWnd : NULL;
    probe.nTempsBeforeSweep = afxMapHWND()->GetTemporaryCount();
    // Releasing the last lock sweeps the calling thread's temporary objects, so this empty pair is
    // a sweep on demand.
    AfxLockTempMaps();
    AfxUnlockTempMaps();
    probe.nTempsAfterSweep = afxMapHWND()->GetTemporaryCount();
    probe.bWindowAliveAfterSweep = ::IsWindow(probe.hWnd);
    return 0;
}

CWinThread* StartWorker(AFX_THREADPROC pfn, LPVOID pParam)
{
    // Started suspended so that m_bAutoDelete is cleared before the thread can finish. Otherwise a
    // quick worker could delete its own object and leave the caller with a dangling pointer.
    CWinThread* pThread = AfxBeginThread(pfn, pParam, THREAD_PRIORITY_NORMAL, 0, CREATE_SUSPENDED);
    if (pThread != NULL) {
        pThread->m_bAutoDelete = FALSE;
        pThread->ResumeThread();
    }
    return pThread;
}

void JoinWorker(CWinThread* pThread)
{
    // Once the wait succeeds the worker has ended, so its results can be read and the struct it
    // wrote to may go out of scope.
    ASSERT_EQ(::WaitForSingleObject(pThread->m_hThread, INFINITE), WAIT_OBJECT_0);
    delete pThread;
}

TEST(HandleMaps, PermanentObjectsBelongToTheirThread)
{
    CWnd wnd;
    ASSERT_TRUE(wnd.CreateEx(0, AfxRegisterWndClass(0), _T("maps"), WS_POPUP, 0, 0, 10, 10, NULL, NULL));
    // An object already in the permanent map is returned itself; no temporary one is made for it.
    EXPECT_EQ(CWnd::FromHandle(wnd.m_hWnd), &wnd);

    CrossThreadProbe probe;
    probe.hWnd = wnd.m_hWnd;
    CWinThread* pThread = StartWorker(&ProbeHandleMaps, &probe);
    ASSERT_NE(pThread, nullptr);
    JoinWorker(pThread);

    EXPECT_EQ(probe.pPermanent, nullptr);
    ASSERT_NE(probe.pFirstTemp, nullptr);
    EXPECT_NE(probe.pFirstTemp, &wnd);
    EXPECT_EQ(probe.pFirstTemp, probe.pSecondTemp);
    EXPECT_EQ(probe.hTempWnd, wnd.m_hWnd);
    // Two FromHandle calls for one handle share a single temporary object, so the count is 1 and
    // not 2.
    EXPECT_EQ(probe.nTempsBeforeSweep, 1);
    EXPECT_EQ(probe.nTempsAfterSweep, 0);
    EXPECT_TRUE(probe.bWindowAliveAfterSweep);
    // The other thread's sweep left this thread's object alone.
    EXPECT_EQ(CWnd::FromHandlePermanent(wnd.m_hWnd), &wnd);
    wnd.DestroyWindow();
}

TEST(HandleMaps, IdleSweepFreesTemporaryObjectsButNotTheirHandles)
{
    HWND hWnd = ::CreateWindowEx(0, _T("STATIC"), _T(""), WS_POPUP, 0, 0, 10, 10, NULL, NULL, NULL, NULL);
    ASSERT_NE(hWnd, nullptr);
    HDC hDC = ::CreateCompatibleDC(NULL);
    HBRUSH hBrush = ::CreateSolidBrush(RGB(1, 2, 3));
    HMENU hMenu = ::CreatePopupMenu();

    // The results are dropped on purpose: the maps hold the temporary objects, and the lookups
    // below find them there.
    CWnd::FromHandle(hWnd);
    CDC::FromHandle(hDC);
    CBrush::FromHandle(hBrush);
    CMenu::FromHandle(hMenu);
    EXPECT_EQ(afxMapHWND()->LookupTemporary(hWnd)->m_hWnd, hWnd);
    EXPECT_NE(afxMapHDC()->LookupTemporary(hDC), nullptr);
    EXPECT_NE(afxMapHGDIOBJ()->LookupTemporary(hBrush), nullptr);
    EXPECT_NE(afxMapHMENU()->LookupTemporary(hMenu), nullptr);

    // The first idle call updates, the second sweeps.
    CWinThread* pThread = AfxGetThread();
    ASSERT_NE(pThread, nullptr);
    EXPECT_TRUE(pThread->OnIdle(0));
    EXPECT_NE(afxMapHWND()->LookupTemporary(hWnd), nullptr);
    // FALSE tells the message loop that no idle work remains.
    EXPECT_FALSE(pThread->OnIdle(1));
    EXPECT_EQ(afxMapHWND()->LookupTemporary(hWnd), nullptr);
    EXPECT_EQ(afxMapHDC()->LookupTemporary(hDC), nullptr);
    EXPECT_EQ(afxMapHGDIOBJ()->LookupTemporary(hBrush), nullptr);
    EXPECT_EQ(afxMapHMENU()->LookupTemporary(hMenu), nullptr);

    // Temporary objects do not own their handles, so the window, device context, brush and menu
    // all outlive the sweep and are freed by the test.
    EXPECT_TRUE(::IsWindow(hWnd));
    EXPECT_NE(::GetObjectType(hDC), 0u);
    EXPECT_NE(::GetObjectType(hBrush), 0u);
    EXPECT_TRUE(::IsMenu(hMenu));
    // A held lock keeps temporary objects through the sweep.
    CWnd::FromHandle(hWnd);
    AfxLockTempMaps();
    EXPECT_FALSE(pThread->OnIdle(1));
    EXPECT_NE(afxMapHWND()->LookupTemporary(hWnd), nullptr);
    // Releasing the last lock does the sweep itself, without another idle call.
    AfxUnlockTempMaps();
    EXPECT_EQ(afxMapHWND()->LookupTemporary(hWnd), nullptr);

    ::DestroyMenu(hMenu);
    ::DeleteObject(hBrush);
    ::DeleteDC(hDC);
    ::DestroyWindow(hWnd);
}

// ---- modal loops on a worker thread ----

class CWorkerDialog : public CDialog
{
public:
    BOOL OnInitDialog() override
    {
        CDialog::OnInitDialog();
        m_bInitialised = true;
        // Posted, not sent: the command waits in the queue until the modal loop runs, and then
        // closes the dialog with IDOK as the result of DoModal.
        PostMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
        return TRUE;
    }
    bool m_bInitialised = false;
};

struct WorkerResult
{
    DWORD dwThreadId = 0;
    int nMessageBoxAnswer = 0;
    CString strMessageBoxText;
    INT_PTR nDialogResult = 0;
    bool bDialogInitialised = false;
    bool bCreationHookReleased = false;
};

UINT AFX_CDECL ShowModalsOnWorker(LPVOID pParam)
{
    WorkerResult& result = *static_cast<WorkerResult*>(pParam);
    result.dwThreadId = ::GetCurrentThreadId();
    {
        // Must exist before AfxMessageBox, which blocks until the box is answered. The inner scope
        // ends its life before the dialog is shown.
        WindowTest::CMessageBoxCloser closer(IDNO);
        result.nMessageBoxAnswer = AfxMessageBox(_T("Connection to meter was lost"), MB_YESNO);
        // Without a captured text the result stays empty, and the test fails on the comparison
        // instead of reading past the end of the list.
        if (!closer.Texts().empty())
            result.strMessageBoxText = closer.Texts()[0];
    }
    WindowTest::CDialogTemplateBuilder dialogTemplate(WS_POPUP | WS_CAPTION, 0, 0, 100, 50, L"worker",
                                                      L"MS Shell Dlg");
    CWorkerDialog dlg;
    dlg.InitModalIndirect(dialogTemplate.Get());
    result.nDialogResult = dlg.DoModal();
    result.bDialogInitialised = dlg.m_bInitialised;
    // Read on the worker because the state belongs to the thread; NULL means no window is still
    // waiting to be attached by the creation hook.
    result.bCreationHookReleased = AfxGetThreadState()->m_pWndInit == NULL;
    return 0;
}

TEST(WorkerThread, ShowsAModalMessageBoxAndDialog)
{
    WorkerResult result;
    CWinThread* pThread = StartWorker(&ShowModalsOnWorker, &result);
    ASSERT_NE(pThread, nullptr);
    JoinWorker(pThread);
    EXPECT_NE(result.dwThreadId, ::GetCurrentThreadId());
    EXPECT_EQ(result.nMessageBoxAnswer, IDNO);
    EXPECT_EQ(result.strMessageBoxText, _T("Connection to meter was lost"));
    EXPECT_EQ(result.nDialogResult, IDOK);
    EXPECT_TRUE(result.bDialogInitialised);
    EXPECT_TRUE(result.bCreationHookReleased);
}

} // namespace

// ---- a user-interface thread ----

namespace {

const UINT WM_TEST_COUNT = WM_APP + 7;

class CCountingThread : public CWinThread
{
    // AfxBeginThread gets only the runtime class and creates the object itself, which needs
    // dynamic creation.
    DECLARE_DYNCREATE(CCountingThread)
public:
    static LONG s_nCounted;

    // TRUE lets the thread enter its message loop; FALSE would end it before any message was
    // handled.
    BOOL InitInstance() override { return TRUE; }

protected:
    afx_msg void OnCount(WPARAM wParam, LPARAM)
    {
        ::InterlockedExchangeAdd(&s_nCounted, LONG(wParam));
        // Posted values 1, 2 and 3 bring the total to 1, 3 and then 6; only the third quits the
        // loop, with 6 as the exit code.
        if (s_nCounted >= 6)
            ::PostQuitMessage(int(s_nCounted));
    }
    DECLARE_MESSAGE_MAP()
};

LONG CCountingThread::s_nCounted = 0;

IMPLEMENT_DYNCREATE(CCountingThread, CWinThread)

BEGIN_MESSAGE_MAP(CCountingThread, CWinThread)
ON_THREAD_MESSAGE(WM_TEST_COUNT, OnCount)
END_MESSAGE_MAP()

TEST(UserInterfaceThread, RunsThreadMessagesUntilQuit)
{
    // The total is static and would carry over into a repeated run in the same process.
    CCountingThread::s_nCounted = 0;
    CWinThread* pThread =
        AfxBeginThread(RUNTIME_CLASS(CCountingThread), THREAD_PRIORITY_NORMAL, 0, CREATE_SUSPENDED);
    ASSERT_NE(pThread, nullptr);
    // Keeps the object and its thread handle valid for the wait and the exit code below, so the
    // test has to delete it.
    pThread->m_bAutoDelete = FALSE;
    // The queue exists before the thread runs, so nothing posted now is lost.
    ASSERT_TRUE(pThread->PostThreadMessage(WM_TEST_COUNT, 1, 0));
    ASSERT_TRUE(pThread->PostThreadMessage(WM_TEST_COUNT, 2, 0));
    ASSERT_TRUE(pThread->PostThreadMessage(WM_TEST_COUNT, 3, 0));
    pThread->ResumeThread();
    // The wait has no time limit and ends only when the total reaches 6, so all three messages
    // must arrive.
    ASSERT_EQ(::WaitForSingleObject(pThread->m_hThread, INFINITE), WAIT_OBJECT_0);
    DWORD dwExitCode = 0;
    ASSERT_TRUE(::GetExitCodeThread(pThread->m_hThread, &dwExitCode));
    EXPECT_EQ(dwExitCode, 6u);
    EXPECT_EQ(CCountingThread::s_nCounted, 6);
    delete pThread;
}

} // namespace
