// CWinThread: creation with a start-up handshake, the thread's entry, and AfxBeginThread and
// AfxEndThread. The handshake lets the new thread make its message queue and record its object
// before CreateThread returns, and keeps the object alive until m_hThread and m_nThreadID are set
// even when the thread deletes it on ending.
#include "AfxWinThread.h"

#include <process.h>

IMPLEMENT_DYNAMIC(CWinThread, CCmdTarget)

namespace {
thread_local CWinThread* t_pCurrentThread = nullptr;

// Closes an event handle of the creating side.
class CEventHandle
{
public:
    CEventHandle() : m_hEvent(::CreateEvent(nullptr, TRUE, FALSE, nullptr)) {}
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
    HANDLE hStarted;
    HANDLE hProceed; // owned by the new thread from the moment it runs
};

CWinThread::CWinThread()
    : m_bAutoDelete(TRUE), m_hThread(nullptr), m_nThreadID(0), m_pThreadParams(nullptr),
      m_pfnThreadProc(nullptr), m_msgCur()
{
}

CWinThread::CWinThread(AFX_THREADPROC pfnThreadProc, LPVOID pParam) : CWinThread()
{
    m_pfnThreadProc = pfnThreadProc;
    m_pThreadParams = pParam;
}

CWinThread::~CWinThread()
{
    if (m_hThread != nullptr)
        ::CloseHandle(m_hThread);
}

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
    const uintptr_t handle = _beginthreadex(lpSecurityAttrs, nStackSize, &ThreadEntry, &startup,
                                            dwCreateFlags | CREATE_SUSPENDED, &threadId);
    if (handle == 0)
        return FALSE;
    m_hThread = reinterpret_cast<HANDLE>(handle);
    m_nThreadID = threadId;
    proceedEvent.Release();

    // Let it run its start-up, then hold it there when the caller asked for a suspended thread.
    const bool started = ::ResumeThread(m_hThread) != DWORD(-1) &&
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
        m_hThread = nullptr;
        m_nThreadID = 0;
        ::SetLastError(error);
        return FALSE;
    }
    return TRUE;
}

unsigned __stdcall CWinThread::ThreadEntry(void* pStartup)
{
    Startup& startup = *static_cast<Startup*>(pStartup);
    CWinThread* pThread = startup.pThread;
    const HANDLE hProceed = startup.hProceed;
    t_pCurrentThread = pThread;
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
    pThread->Delete();
    t_pCurrentThread = nullptr;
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

BOOL CWinThread::InitInstance()
{
    return FALSE;
}

int CWinThread::Run()
{
    for (;;) {
        const BOOL result = ::GetMessage(&m_msgCur, nullptr, 0, 0);
        if (result == 0 || result == -1)
            break;
        ::TranslateMessage(&m_msgCur);
        ::DispatchMessage(&m_msgCur);
    }
    return ExitInstance();
}

int CWinThread::ExitInstance()
{
    return m_msgCur.message == WM_QUIT ? int(m_msgCur.wParam) : 0;
}

void CWinThread::Delete()
{
    if (m_bAutoDelete)
        delete this;
}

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
        const DWORD error = ::GetLastError();
        ::TerminateThread(pThread->m_hThread, 1);
        delete pThread;
        ::SetLastError(error);
        return nullptr;
    }
    return pThread;
}

void AFXAPI AfxEndThread(UINT nExitCode, BOOL bDelete)
{
    CWinThread* pThread = t_pCurrentThread;
    if (pThread != nullptr && bDelete)
        pThread->Delete();
    t_pCurrentThread = nullptr;
    _endthreadex(nExitCode);
}

CWinThread* AFXAPI AfxGetThread()
{
    return t_pCurrentThread;
}
