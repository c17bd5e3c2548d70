// The watcher thread.
//   ---- Watch list ----   AddWatch, RemoveWatch and the removal handshake (user-interface thread)
//   ---- Run loop ----     rebuild of the handle set, wait, one post per signal (watcher thread)
#include "toolkit/shell/watch/VzSWDC_Thread.h"

#include "toolkit/shell/base/VzShellBase.h"

namespace {
constexpr int kMaxWatches = CVzSWDC_ThreadPool::kMaxWatchesPerThread;
} // namespace

CVzSWDC_ThreadPool::CVzSWDC_Thread::CVzSWDC_Thread(CVzSWDC_ThreadPool* pPool) : m_pPool(pPool) {}

// ---- Watch list ----

bool CVzSWDC_ThreadPool::CVzSWDC_Thread::AddWatch(CVzSWDC* pWatch)
{
    CSingleLock lock(&m_cs, TRUE);
    if (m_listWatches.GetCount() >= kMaxWatches)
        return false;
    if (m_listWatches.Find(pWatch) != nullptr)
        return true;
    m_listWatches.AddTail(pWatch);
    const ULONGLONG nGeneration = ++m_nListGeneration;
    if (m_hThread == NULL && !CreateThread())
        return false;
    m_eventRebuild.SetEvent();
    lock.Unlock();
    // Changes are seen from the moment the caller gets the watch back, not from some later rebuild.
    WaitForRebuildOf(nGeneration);
    return true;
}

bool CVzSWDC_ThreadPool::CVzSWDC_Thread::RemoveWatch(CVzSWDC* pWatch)
{
    m_cs.Lock();
    m_pPool->m_cs.Lock();
    POSITION pos = m_listWatches.Find(pWatch);
    if (pos == nullptr) {
        m_pPool->m_cs.Unlock();
        m_cs.Unlock();
        return false;
    }
    m_listWatches.RemoveAt(pos);
    m_pPool->m_mapWatchToThread.RemoveKey(pWatch);
    const INT_PTR nLeft = m_listWatches.GetCount();
    if (nLeft < kMaxWatches && m_pPool->m_listFreeThreads.Find(this) == nullptr)
        m_pPool->m_listFreeThreads.AddTail(this);
    const ULONGLONG nGeneration = ++m_nListGeneration;
    const bool bStarted = m_hThread != NULL;
    if (nLeft > 0) {
        if (bStarted)
            m_eventRebuild.SetEvent();
        m_pPool->m_cs.Unlock();
        m_cs.Unlock();
        if (bStarted)
            WaitForRebuildOf(nGeneration);
        return true;
    }
    m_pPool->m_listFreeThreads.RemoveAt(m_pPool->m_listFreeThreads.Find(this));
    if (!bStarted) {
        // Never ran, so nothing else will delete it.
        m_pPool->m_cs.Unlock();
        m_cs.Unlock();
        delete this;
        return true;
    }
    // The thread closes its own handle when it deletes itself: wait on a handle of our own.
    HANDLE hEnd = NULL;
    const bool bHaveHandle = ::DuplicateHandle(::GetCurrentProcess(), m_hThread, ::GetCurrentProcess(), &hEnd,
                                               SYNCHRONIZE, FALSE, 0) != FALSE;
    m_eventRebuild.SetEvent();
    m_pPool->m_cs.Unlock();
    m_cs.Unlock();
    if (bHaveHandle) {
        ::WaitForSingleObject(hEnd, INFINITE);
        ::CloseHandle(hEnd);
    }
    return true;
}

void CVzSWDC_ThreadPool::CVzSWDC_Thread::WaitForRebuildOf(ULONGLONG nGeneration)
{
    for (;;) {
        if (::WaitForSingleObject(m_eventReady, INFINITE) != WAIT_OBJECT_0)
            return;
        CSingleLock lock(&m_cs, TRUE);
        if (m_nAppliedGeneration >= nGeneration)
            return;
    }
}

bool CVzSWDC_ThreadPool::CVzSWDC_Thread::HasFreeSlot()
{
    return GetWatchCount() < kMaxWatches;
}

int CVzSWDC_ThreadPool::CVzSWDC_Thread::GetWatchCount()
{
    CSingleLock lock(&m_cs, TRUE);
    return static_cast<int>(m_listWatches.GetCount());
}

// ---- Run loop ----

// The handles the thread waits on: entry 0 the rebuild event, entries 1 to n the change notifications
// of the watches in list order, INVALID_HANDLE_VALUE where a notification could not be created.
class CVzSWDC_ThreadPool::CVzSWDC_Thread::CWaitSet
{
public:
    explicit CWaitSet(HANDLE hRebuild)
    {
        for (HANDLE& h : m_handles)
            h = INVALID_HANDLE_VALUE;
        m_handles[0] = hRebuild;
    }
    CWaitSet(const CWaitSet&) = delete;
    CWaitSet& operator=(const CWaitSet&) = delete;
    ~CWaitSet() { CloseFrom(1); }

    void CloseEntry(int nEntry)
    {
        if (m_handles[nEntry] != INVALID_HANDLE_VALUE)
            ::FindCloseChangeNotification(m_handles[nEntry]);
        m_handles[nEntry] = INVALID_HANDLE_VALUE;
    }
    void CloseFrom(int nEntry)
    {
        for (int i = nEntry; i <= kMaxWatches; ++i)
            CloseEntry(i);
    }
    // Entries 1 .. nCount for the watches in list order; false when some notification could not be
    // created. A watch that keeps its folder keeps its notification: closing one and opening another
    // on the same folder at once can leave the new one deaf, and a change between the two is lost.
    bool Rebuild(const CTypedPtrList<CPtrList, CVzSWDC*>& watches)
    {
        HANDLE oldHandles[kMaxWatches + 1];
        CVzSWDC* oldWatches[kMaxWatches] = {};
        CString oldPaths[kMaxWatches];
        const int nOldCount = m_nCount;
        for (int i = 1; i <= kMaxWatches; ++i) {
            oldHandles[i] = m_handles[i];
            m_handles[i] = INVALID_HANDLE_VALUE;
        }
        for (int i = 0; i < nOldCount; ++i) {
            oldWatches[i] = m_watches[i];
            oldPaths[i] = m_paths[i];
            m_watches[i] = nullptr;
            m_paths[i].Empty();
        }
        bool bAllCreated = true;
        m_nCount = 0;
        for (POSITION pos = watches.GetHeadPosition(); pos != nullptr;) {
            CVzSWDC* pWatch = watches.GetNext(pos);
            const int nEntry = ++m_nCount;
            const CString strPath = pWatch->GetWatchPath();
            HANDLE hChange = INVALID_HANDLE_VALUE;
            for (int i = 0; i < nOldCount && hChange == INVALID_HANDLE_VALUE; ++i) {
                if (oldWatches[i] == pWatch && oldHandles[i + 1] != INVALID_HANDLE_VALUE && oldPaths[i] == strPath) {
                    hChange = oldHandles[i + 1];
                    oldHandles[i + 1] = INVALID_HANDLE_VALUE;
                }
            }
            if (hChange == INVALID_HANDLE_VALUE) {
                hChange = ::FindFirstChangeNotificationW(strPath, FALSE, pWatch->m_dwNotifyFilter);
                if (hChange == NULL)
                    hChange = INVALID_HANDLE_VALUE;
            }
            m_handles[nEntry] = hChange;
            m_watches[nEntry - 1] = hChange == INVALID_HANDLE_VALUE ? nullptr : pWatch;
            m_paths[nEntry - 1] = strPath;
            bAllCreated = bAllCreated && hChange != INVALID_HANDLE_VALUE;
        }
        for (int i = 1; i <= kMaxWatches; ++i) {
            if (oldHandles[i] != INVALID_HANDLE_VALUE)
                ::FindCloseChangeNotification(oldHandles[i]);
        }
        return bAllCreated;
    }
    // The signalled entry, or -1 for a failed or abandoned wait.
    int Wait(bool bAllCreated) const
    {
        if (bAllCreated) {
            const DWORD nResult = ::WaitForMultipleObjects(m_nCount + 1, m_handles, FALSE, INFINITE);
            return nResult <= WAIT_OBJECT_0 + static_cast<DWORD>(m_nCount) ? static_cast<int>(nResult - WAIT_OBJECT_0)
                                                                           : -1;
        }
        HANDLE compact[kMaxWatches + 1];
        int entries[kMaxWatches + 1];
        int nCompact = 0;
        for (int i = 0; i <= m_nCount; ++i) {
            if (m_handles[i] != INVALID_HANDLE_VALUE) {
                compact[nCompact] = m_handles[i];
                entries[nCompact++] = i;
            }
        }
        const DWORD nResult = ::WaitForMultipleObjects(nCompact, compact, FALSE, INFINITE);
        return nResult < WAIT_OBJECT_0 + static_cast<DWORD>(nCompact) ? entries[nResult - WAIT_OBJECT_0] : -1;
    }
    // Re-arms a signalled entry; false (the entry closed) when that fails.
    bool Rearm(int nEntry)
    {
        if (::FindNextChangeNotification(m_handles[nEntry]))
            return true;
        CloseEntry(nEntry);
        return false;
    }
    CVzSWDC* GetWatch(int nEntry) const { return m_watches[nEntry - 1]; }
    int GetCount() const { return m_nCount; }

private:
    HANDLE m_handles[kMaxWatches + 1];
    CVzSWDC* m_watches[kMaxWatches] = {};
    CString m_paths[kMaxWatches];
    int m_nCount = 0;
};

BOOL CVzSWDC_ThreadPool::CVzSWDC_Thread::InitInstance()
{
    return TRUE;
}

int CVzSWDC_ThreadPool::CVzSWDC_Thread::Run()
{
    CWaitSet waitSet(m_eventRebuild);
    bool bRebuild = true;
    bool bAllCreated = true;
    for (;;) {
        if (bRebuild) {
            CSingleLock lock(&m_cs, TRUE);
            if (m_listWatches.IsEmpty()) {
                m_nAppliedGeneration = m_nListGeneration;
                waitSet.CloseFrom(1);
                m_eventReady.SetEvent();
                return 0;
            }
            bRebuild = false;
            bAllCreated = waitSet.Rebuild(m_listWatches);
            m_nAppliedGeneration = m_nListGeneration;
            m_eventReady.SetEvent();
        }
        const int nEntry = waitSet.Wait(bAllCreated);
        if (nEntry <= 0 || nEntry > waitSet.GetCount()) {
            bRebuild = true;
            continue;
        }
        CSingleLock lock(&m_cs, TRUE);
        CVzSWDC* pWatch = waitSet.GetWatch(nEntry);
        HWND hWnd = pWatch != nullptr ? pWatch->GetNotifyWindow() : NULL;
        if (hWnd == NULL) {
            bRebuild = true;
            continue;
        }
        const UINT nMsg = pWatch->m_bChildrenStateNotice ? CVzShellBase::g_nMsgChangeChildrenState
                                                         : CVzShellBase::g_nMsgUpdateItemContent;
        // Re-armed before the notice goes out: a change made once the window may have looked is then
        // signalled again. The other way round, a change between the post and the re-arming went
        // unnoticed where the system keeps no record of changes between two waits.
        if (!waitSet.Rearm(nEntry))
            bRebuild = true;
        ::PostMessageW(hWnd, nMsg, reinterpret_cast<WPARAM>(pWatch), 0);
    }
}
