// CWinThread: creation with a start-up handshake, the thread's entry, AfxBeginThread and
// AfxEndThread, and the message loop (pump, pre-translation, idle processing). The handshake lets the new
// thread make its message queue and record its object before CreateThread returns, and keeps the object alive
// until m_hThread and m_nThreadID are set even when the thread deletes it on ending.
#include "framework/include/afxwin.h"
#include "framework/include/afxpriv.h"

#include <process.h>

// Runs a thread behind an object: CreateThread starts it suspended and waits while ThreadEntry
// records the object as the current one, then lets it go on. From there either the worker
// procedure runs, or InitInstance and Run, and Run alternates OnIdle with PumpMessage until
// WM_QUIT. Run, PumpMessage and ExitInstance share the thread state's m_msgCur, so the exit code
// comes from the last message fetched. AfxBeginThread joins construction, creation, priority and
// resumption, and the Afx message helpers go through the current thread's object when there is
// one.
IMPLEMENT_DYNAMIC(CWinThread, CCmdTarget)

BEGIN_MESSAGE_MAP(CWinThread, CCmdTarget)
END_MESSAGE_MAP()

namespace {
// Closes an event handle of the creating side.
class CEventHandle
{
public:
    // Manual-reset and initially unset, so a SetEvent that comes before the other side waits is
    // not lost. Creation can fail, which CreateThread checks through Get().
    CEventHandle() : m_hEvent(::CreateEvent(nullptr, TRUE, FALSE, nullptr)) {}
    // Two copies would close the same handle twice.
    CEventHandle(const CEventHandle&) = delete;
    CEventHandle& operator=(const CEventHandle&) = delete;
    ~CEventHandle()
    {
        if (m_hEvent != nullptr)
            ::CloseHandle(m_hEvent);
    }
    HANDLE Get() const { return m_hEvent; }
    // Hands the handle to the new thread, which closes it.
    HANDLE Release()
    {
        // The member is emptied so that the destructor does not close a handle that now belongs to
        // the new thread.
        HANDLE hEvent = m_hEvent;
        m_hEvent = nullptr;
        return hEvent;
    }

private:
    HANDLE m_hEvent;
};
} // namespace

// Lives on the creator's stack until the new thread has signalled hStarted.
struct CWinThread::Startup
{
    CWinThread* pThread;
    // Borrowed: the creator's CEventHandle closes it when CreateThread returns, the new thread
    // only sets it.
    HANDLE hStarted;
    HANDLE hProceed; // owned by the new thread from the moment it runs
};

// m_bAutoDelete starts as TRUE, so an object that is not on the heap must clear it before its
// thread ends.
CWinThread::CWinThread()
    : m_pMainWnd(nullptr), m_pActiveWnd(nullptr), m_bAutoDelete(TRUE), m_hThread(nullptr), m_nThreadID(0),
      m_pThreadParams(nullptr), m_pfnThreadProc(nullptr)
{
}

// A non-null m_pfnThreadProc is what makes ThreadEntry call the procedure in place of InitInstance
// and Run.
CWinThread::CWinThread(AFX_THREADPROC pfnThreadProc, LPVOID pParam) : CWinThread()
{
    m_pfnThreadProc = pfnThreadProc;
    m_pThreadParams = pParam;
}

CWinThread::~CWinThread()
{
    // Closing the handle does not stop the thread, which may be the very one deleting this object.
    if (m_hThread != nullptr)
        ::CloseHandle(m_hThread);
}

// Once this returns TRUE the message queue exists and PostThreadMessage can be used at once. An
// object starts one thread in its life: m_hThread stays set after the thread ends, so a second
// call fails with ERROR_ALREADY_EXISTS.
BOOL CWinThread::CreateThread(DWORD dwCreateFlags, UINT nStackSize, LPSECURITY_ATTRIBUTES lpSecurityAttrs)
{
    if (m_hThread != nullptr) {
        ::SetLastError(ERROR_ALREADY_EXISTS);
        return FALSE;
    }
    CEventHandle startedEvent;
    CEventHandle proceedEvent;
    if (startedEvent.Get() == nullptr || proceedEvent.Get() == nullptr)
        return FALSE;

    Startup startup = {this, startedEvent.Get(), proceedEvent.Get()};
    unsigned threadId = 0;
    // CREATE_SUSPENDED is added whatever the caller asked for, so that m_hThread and m_nThreadID
    // are stored before ThreadEntry runs.
    const uintptr_t handle = _beginthreadex(lpSecurityAttrs, nStackSize, &ThreadEntry, &startup,
                                            dwCreateFlags | CREATE_SUSPENDED, &threadId);
    if (handle == 0)
        return FALSE;
    m_hThread = reinterpret_cast<HANDLE>(handle);
    m_nThreadID = threadId;
    // From here the new thread closes this event, or the failure branch below does through
    // startup.hProceed.
    proceedEvent.Release();

    // Let it run its start-up, then hold it there when the caller asked for a suspended thread.
    const bool started =
        ::ResumeThread(m_hThread) != DWORD(-1) &&
        ::WaitForSingleObject(startedEvent.Get(), INFINITE) == WAIT_OBJECT_0 &&
        ((dwCreateFlags & CREATE_SUSPENDED) == 0 || ::SuspendThread(m_hThread) != DWORD(-1)) &&
        ::SetEvent(startup.hProceed);
    if (!started) {
        // Not seen on a thread just created; it must not run on with a half-made start-up. It has
        // gone no further than the wait for hProceed, so ending it there leaves nothing behind.
        const DWORD error = ::GetLastError();
        ::TerminateThread(m_hThread, 1);
        ::CloseHandle(m_hThread);
        ::CloseHandle(startup.hProceed);
        // The handle was closed just above; left here, it would be closed again by the destructor.
        m_hThread = nullptr;
        m_nThreadID = 0;
        ::SetLastError(error);
        return FALSE;
    }
    return TRUE;
}

// The exit code is the worker procedure's result, or what Run returns, or ExitInstance's answer
// when InitInstance says FALSE and Run is skipped.
unsigned __stdcall CWinThread::ThreadEntry(void* pStartup)
{
    Startup& startup = *static_cast<Startup*>(pStartup);
    // Both fields are copied to locals because they are needed after hStarted is set, when the
    // creator's stack frame may be gone.
    CWinThread* pThread = startup.pThread;
    const HANDLE hProceed = startup.hProceed;
    // Recorded before user code starts, so that AfxGetThread already works in InitInstance and in
    // the worker procedure.
    AfxGetModuleThreadState()->m_pCurrentWinThread = pThread;
    MSG message;
    ::PeekMessage(&message, nullptr, WM_USER, WM_USER, PM_NOREMOVE); // makes the message queue
    ::SetEvent(startup.hStarted);
    // startup is gone from here on.
    ::WaitForSingleObject(hProceed, INFINITE);
    ::CloseHandle(hProceed);

    UINT exitCode;
    if (pThread->m_pfnThreadProc != nullptr)
        exitCode = pThread->m_pfnThreadProc(pThread->m_pThreadParams);
    else if (pThread->InitInstance())
        exitCode = UINT(pThread->Run());
    else
        exitCode = UINT(pThread->ExitInstance());
    // This may free the object, so the exit code sits in a local and pThread is not used again.
    pThread->Delete();
    AfxGetModuleThreadState()->m_pCurrentWinThread = nullptr;
    return exitCode;
}

int CWinThread::GetThreadPriority()
{
    return ::GetThreadPriority(m_hThread);
}

BOOL CWinThread::SetThreadPriority(int nPriority)
{
    return ::SetThreadPriority(m_hThread, nPriority);
}

DWORD CWinThread::SuspendThread()
{
    return ::SuspendThread(m_hThread);
}

DWORD CWinThread::ResumeThread()
{
    return ::ResumeThread(m_hThread);
}

BOOL CWinThread::PostThreadMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    return ::PostThreadMessage(m_nThreadID, message, wParam, lParam);
}

// A class that wants the message loop must override this and return TRUE.
BOOL CWinThread::InitInstance()
{
    return FALSE;
}

// With the base OnIdle, an empty queue gives the calls 0 (TRUE, go on) and 1 (FALSE, stop); the
// loop then blocks in GetMessage until something arrives.
int CWinThread::Run()
{
    _AFX_THREAD_STATE* pState = AfxGetThreadState();
    BOOL bIdle = TRUE;
    LONG lIdleCount = 0;
    for (;;) {
        while (bIdle && !::PeekMessage(&pState->m_msgCur, nullptr, 0, 0, PM_NOREMOVE)) {
            if (!OnIdle(lIdleCount++))
                bIdle = FALSE;
        }
        // Entered even with an empty queue: the wait for the next message happens inside
        // PumpMessage.
        do {
            if (!PumpMessage())
                return ExitInstance();
            if (IsIdleMessage(&pState->m_msgCur)) {
                bIdle = TRUE;
                lIdleCount = 0;
            }
        } while (::PeekMessage(&pState->m_msgCur, nullptr, 0, 0, PM_NOREMOVE));
    }
}

int CWinThread::ExitInstance()
{
    // After AfxPostQuitMessage(3) this gives 3. When InitInstance failed and no WM_QUIT was
    // fetched it gives 0.
    const MSG& msgCur = AfxGetThreadState()->m_msgCur;
    return msgCur.message == WM_QUIT ? int(msgCur.wParam) : 0;
}

BOOL CWinThread::PumpMessage()
{
    MSG* pMsg = &AfxGetThreadState()->m_msgCur;
    const BOOL bResult = ::GetMessage(pMsg, nullptr, 0, 0);
    if (bResult == 0 || bResult == -1) {
        // GetMessage failing (an invalid window filter) ends the loop like WM_QUIT, never spins.
        if (bResult == -1) {
            pMsg->message = WM_QUIT;
            // ExitInstance turns this into the exit code -1.
            pMsg->wParam = WPARAM(-1);
        }
        return FALSE;
    }
    // WM_KICKIDLE is only a wake-up here and is not dispatched.
    if (pMsg->message != WM_KICKIDLE && !PreTranslateMessage(pMsg)) {
        ::TranslateMessage(pMsg);
        ::DispatchMessage(pMsg);
    }
    return TRUE;
}

BOOL CWinThread::OnIdle(LONG lCount)
{
    // The first round refreshes command states in the visible main window and its descendants, and
    // asks for a second round.
    if (lCount <= 0) {
        CWnd* pMainWnd = m_pMainWnd;
        if (pMainWnd != nullptr && pMainWnd->m_hWnd != nullptr && pMainWnd->IsWindowVisible()) {
            AfxCallWndProc(pMainWnd, pMainWnd->m_hWnd, WM_IDLEUPDATECMDUI, WPARAM(TRUE), 0);
            pMainWnd->SendMessageToDescendants(WM_IDLEUPDATECMDUI, WPARAM(TRUE), 0, TRUE, TRUE);
        }
        return TRUE;
    }
    // Done once per idle period, and only while no code further up the stack holds the lock.
    if (lCount == 1 && AfxGetModuleThreadState()->m_nTempMapLock == 0) {
        AfxLockTempMaps();
        AfxUnlockTempMaps();
    }
    return FALSE;
}

BOOL CWinThread::IsIdleMessage(MSG* pMsg)
{
    _AFX_THREAD_STATE* pState = AfxGetThreadState();
    if (pMsg->message == WM_MOUSEMOVE || pMsg->message == WM_NCMOUSEMOVE) {
        // A repeated move at the same point is no activity: the first WM_MOUSEMOVE at (10, 20)
        // restarts idle work, a second one there does not.
        if (pState->m_ptCursorLast == CPoint(pMsg->pt) && pMsg->message == pState->m_nMsgLast)
            return FALSE;
        pState->m_ptCursorLast = pMsg->pt;
        pState->m_nMsgLast = pMsg->message;
        return TRUE;
    }
    // WM_PAINT and the caret blink (0x118) come continuously and mean nothing happened.
    return pMsg->message != WM_PAINT && pMsg->message != 0x0118;
}

// Searches from the most derived map to the base. An entry whose signature does not take WPARAM
// and LPARAM is passed over, and the search goes on in the base map.
BOOL CWinThread::DispatchThreadMessageEx(MSG* pMsg)
{
    for (const AFX_MSGMAP* pMap = GetMessageMap(); pMap != nullptr;
         pMap = pMap->pfnGetBaseMap != nullptr ? pMap->pfnGetBaseMap() : nullptr) {
        const AFX_MSGMAP_ENTRY* lpEntry = AfxFindMessageEntry(pMap->lpEntries, pMsg->message, 0, 0);
        if (lpEntry != nullptr && (lpEntry->nMessage == 0xC000 || lpEntry->nSig == AfxSig_v_w_l)) {
            (this->*reinterpret_cast<void (CCmdTarget::*)(WPARAM, LPARAM)>(lpEntry->pfn))(pMsg->wParam,
                                                                                          pMsg->lParam);
            return TRUE;
        }
    }
    return FALSE;
}

BOOL CWinThread::PreTranslateMessage(MSG* pMsg)
{
    // Messages posted to the thread have no window, so only the thread's own map can take them.
    if (pMsg->hwnd == nullptr && DispatchThreadMessageEx(pMsg))
        return TRUE;
    CWnd* pMainWnd = GetMainWnd();
    if (CWnd::WalkPreTranslateTree(pMainWnd->GetSafeHwnd(), pMsg))
        return TRUE;
    // A modeless window outside the main window's tree still gets the main window's accelerators.
    if (pMainWnd != nullptr && pMainWnd->m_hWnd != nullptr && pMsg->hwnd != nullptr) {
        HWND hWndTop = pMsg->hwnd;
        for (HWND hWndT = ::GetParent(hWndTop); hWndT != nullptr; hWndT = ::GetParent(hWndT))
            hWndTop = hWndT;
        if (hWndTop != pMainWnd->m_hWnd)
            return pMainWnd->PreTranslateMessage(pMsg);
    }
    return FALSE;
}

CWnd* CWinThread::GetMainWnd()
{
    return m_pActiveWnd != nullptr ? m_pActiveWnd : m_pMainWnd;
}

void CWinThread::Delete()
{
    if (m_bAutoDelete)
        delete this;
}

// Unless created suspended, the thread may finish and, with m_bAutoDelete set, delete the object
// before the caller looks at the returned pointer. A caller that needs the object should create it
// suspended and clear m_bAutoDelete first.
CWinThread* AFXAPI AfxBeginThread(AFX_THREADPROC pfnThreadProc, LPVOID pParam, int nPriority, UINT nStackSize,
                                  DWORD dwCreateFlags, LPSECURITY_ATTRIBUTES lpSecurityAttrs)
{
    if (pfnThreadProc == nullptr)
        AfxThrowInvalidArgException();
    CWinThread* pThread = new CWinThread(pfnThreadProc, pParam);
    if (!pThread->CreateThread(dwCreateFlags | CREATE_SUSPENDED, nStackSize, lpSecurityAttrs)) {
        delete pThread;
        return nullptr;
    }
    // Failing to set the priority or to start a thread that waits suspended leaves nothing usable.
    if (!pThread->SetThreadPriority(nPriority) ||
        ((dwCreateFlags & CREATE_SUSPENDED) == 0 && pThread->ResumeThread() == DWORD(-1))) {
        // Saved because the clean-up calls below may change the last error.
        const DWORD error = ::GetLastError();
        ::TerminateThread(pThread->m_hThread, 1);
        delete pThread;
        ::SetLastError(error);
        return nullptr;
    }
    return pThread;
}

// Ends the calling thread at once: _endthreadex does not return, so destructors of objects still
// on its stack do not run.
void AFXAPI AfxEndThread(UINT nExitCode, BOOL bDelete)
{
    CWinThread* pThread = AfxGetModuleThreadState()->m_pCurrentWinThread;
    if (pThread != nullptr && bDelete)
        pThread->Delete();
    AfxGetModuleThreadState()->m_pCurrentWinThread = nullptr;
    _endthreadex(nExitCode);
}

CWinThread* AFXAPI AfxBeginThread(CRuntimeClass* pThreadClass, int nPriority, UINT nStackSize,
                                  DWORD dwCreateFlags, LPSECURITY_ATTRIBUTES lpSecurityAttrs)
{
    if (pThreadClass == nullptr || !pThreadClass->IsDerivedFrom(RUNTIME_CLASS(CWinThread)))
        AfxThrowInvalidArgException();
    // The IsDerivedFrom test above makes this cast valid.
    CWinThread* pThread = static_cast<CWinThread*>(pThreadClass->CreateObject());
    if (pThread == nullptr)
        AfxThrowMemoryException();
    if (!pThread->CreateThread(dwCreateFlags | CREATE_SUSPENDED, nStackSize, lpSecurityAttrs)) {
        delete pThread;
        return nullptr;
    }
    if (!pThread->SetThreadPriority(nPriority) ||
        ((dwCreateFlags & CREATE_SUSPENDED) == 0 && pThread->ResumeThread() == DWORD(-1))) {
        const DWORD error = ::GetLastError();
        ::TerminateThread(pThread->m_hThread, 1);
        delete pThread;
        ::SetLastError(error);
        return nullptr;
    }
    return pThread;
}

CWinThread* AFXAPI AfxGetThread()
{
    return AfxGetModuleThreadState()->m_pCurrentWinThread;
}

BOOL AFXAPI AfxPumpMessage()
{
    if (CWinThread* pThread = AfxGetThread())
        return pThread->PumpMessage();
    MSG* pMsg = &AfxGetThreadState()->m_msgCur;
    const BOOL bResult = ::GetMessage(pMsg, nullptr, 0, 0);
    if (bResult == 0 || bResult == -1)
        return FALSE;
    if (pMsg->message != WM_KICKIDLE && !AfxPreTranslateMessage(pMsg)) {
        ::TranslateMessage(pMsg);
        ::DispatchMessage(pMsg);
    }
    return TRUE;
}

BOOL AFXAPI AfxPreTranslateMessage(MSG* pMsg)
{
    if (CWinThread* pThread = AfxGetThread())
        return pThread->PreTranslateMessage(pMsg);
    return CWnd::WalkPreTranslateTree(nullptr, pMsg);
}

BOOL AFXAPI AfxIsIdleMessage(MSG* pMsg)
{
    if (CWinThread* pThread = AfxGetThread())
        return pThread->IsIdleMessage(pMsg);
    return pMsg->message != WM_PAINT && pMsg->message != 0x0118;
}

void AFXAPI AfxPostQuitMessage(int nExitCode)
{
    ::PostQuitMessage(nExitCode);
}
