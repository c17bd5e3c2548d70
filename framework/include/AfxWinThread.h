// CWinThread and AfxBeginThread: threads of execution as framework objects. A worker thread runs
// a controlling function with one parameter; its object may delete itself when the thread ends.
// The connection worker, the database-update thread, the sound player and the directory watchers
// run on them. A user-interface thread (and the application, a CWinApp) runs the message loop:
// pre-translation up the window tree, idle processing and thread messages.
#pragma once

#include "framework/include/afx.h"
#include "framework/include/AfxCmdTarget.h"
#include "framework/include/AfxThreadState.h"

typedef UINT(AFX_CDECL* AFX_THREADPROC)(LPVOID);

class CWnd;

// A thread without a controlling function runs InitInstance, then Run when it answered TRUE, else
// ExitInstance.
class CWinThread : public CCmdTarget
{
    DECLARE_DYNAMIC(CWinThread)
public:
    CWinThread();
    CWinThread(AFX_THREADPROC pfnThreadProc, LPVOID pParam);
    ~CWinThread() override;

    // Starts the thread; CREATE_SUSPENDED leaves it waiting for ResumeThread. When this returns the
    // thread has its message queue, so PostThreadMessage reaches it. FALSE when the system could
    // not create it (GetLastError tells why) or the object already has a thread.
    BOOL CreateThread(DWORD dwCreateFlags = 0, UINT nStackSize = 0,
                      LPSECURITY_ATTRIBUTES lpSecurityAttrs = NULL);

    operator HANDLE() const { return m_hThread; }
    int GetThreadPriority();
    BOOL SetThreadPriority(int nPriority);
    // The previous suspend count, or (DWORD)-1 on failure.
    DWORD SuspendThread();
    DWORD ResumeThread();
    BOOL PostThreadMessage(UINT message, WPARAM wParam, LPARAM lParam);

    // FALSE by default: a thread class that wants Run overrides this.
    virtual BOOL InitInstance();
    // Dispatches the thread's messages until WM_QUIT, with idle processing whenever the queue is
    // empty; answers ExitInstance().
    virtual int Run();
    // The thread's exit code: by default the WM_QUIT code of the last message pumped.
    virtual int ExitInstance();
    // Takes one message (waiting for it), pre-translates and dispatches it; FALSE on WM_QUIT.
    virtual BOOL PumpMessage();
    // Idle work, lCount counting the calls since the last real message: 0 updates the command UI of
    // the main window and its descendants (WM_IDLEUPDATECMDUI), 1 sweeps the temporary objects.
    // TRUE while more idle work is wanted.
    virtual BOOL OnIdle(LONG lCount);
    // Whether pMsg ends an idle period: not for WM_PAINT, the caret timer or a mouse move that did
    // not move.
    virtual BOOL IsIdleMessage(MSG* pMsg);
    // Thread messages go to the thread's message map; window messages to PreTranslateMessage of the
    // target window and its parents up to the main window.
    virtual BOOL PreTranslateMessage(MSG* pMsg);
    virtual CWnd* GetMainWnd();

    // The thread's main window: its destruction ends the thread's loop.
    CWnd* m_pMainWnd;
    CWnd* m_pActiveWnd;
    // Called as the thread ends: deletes the object when m_bAutoDelete is set.
    virtual void Delete();

    // Set by default: the object deletes itself when its thread ends. Clear it to keep the object
    // (and its handle) for waiting on the thread; the owner then deletes it.
    BOOL m_bAutoDelete;
    HANDLE m_hThread;
    DWORD m_nThreadID;

    LPVOID m_pThreadParams;
    AFX_THREADPROC m_pfnThreadProc;

protected:
    // Calls the thread-message handler of pMsg's message, if the map has one.
    BOOL DispatchThreadMessageEx(MSG* pMsg);

    DECLARE_MESSAGE_MAP()

private:
    struct Startup;
    static unsigned __stdcall ThreadEntry(void* pStartup);
};

// Creates a CWinThread running pfnThreadProc(pParam) at nPriority. Unless dwCreateFlags holds
// CREATE_SUSPENDED it starts at once, and the returned object may already have deleted itself
// when m_bAutoDelete is left set. Null when the thread could not be created.
CWinThread* AFXAPI AfxBeginThread(AFX_THREADPROC pfnThreadProc, LPVOID pParam,
                                  int nPriority = THREAD_PRIORITY_NORMAL, UINT nStackSize = 0,
                                  DWORD dwCreateFlags = 0, LPSECURITY_ATTRIBUTES lpSecurityAttrs = NULL);

// Creates a user-interface thread running an object of pThreadClass (a CWinThread with dynamic
// creation); null when it could not be created.
CWinThread* AFXAPI AfxBeginThread(CRuntimeClass* pThreadClass, int nPriority = THREAD_PRIORITY_NORMAL,
                                  UINT nStackSize = 0, DWORD dwCreateFlags = 0,
                                  LPSECURITY_ATTRIBUTES lpSecurityAttrs = NULL);

// Ends the calling framework thread with nExitCode, deleting its object first when bDelete is set
// (and the object's m_bAutoDelete). Objects on the thread's stack are not destroyed.
[[noreturn]] void AFXAPI AfxEndThread(UINT nExitCode, BOOL bDelete = TRUE);

// The framework thread object of the calling thread (the application on its main thread); null on a
// thread the framework did not start.
CWinThread* AFXAPI AfxGetThread();

// The message loop's steps for the calling thread, whether or not it has a CWinThread.
BOOL AFXAPI AfxPumpMessage();
BOOL AFXAPI AfxPreTranslateMessage(MSG* pMsg);
BOOL AFXAPI AfxIsIdleMessage(MSG* pMsg);
void AFXAPI AfxPostQuitMessage(int nExitCode);
