// CVzSWDC_ThreadPool::CVzSWDC_Thread: one watcher thread. It waits on the change notifications of its
// watches and its rebuild event, posts one message per signalled notification, and ends (deleting
// itself) at the first rebuild that finds its watch list empty.
#pragma once

#include "toolkit/shell/watch/VzSWDC_ThreadPool.h"

#include "framework/include/afxwin.h"

class CVzSWDC_ThreadPool::CVzSWDC_Thread : public CWinThread
{
public:
    explicit CVzSWDC_Thread(CVzSWDC_ThreadPool* pPool);

    bool AddWatch(CVzSWDC* pWatch);
    // Called with the pool lock held. Returns once the thread no longer uses the watch.
    bool RemoveWatch(CVzSWDC* pWatch);
    bool HasFreeSlot();
    int GetWatchCount();

    BOOL InitInstance() override;
    int Run() override;

    CTypedPtrList<CPtrList, CVzSWDC*> m_listWatches{10};
    CCriticalSection m_cs;
    CVzSWDC_ThreadPool* m_pPool;
    CEvent m_eventRebuild{FALSE, FALSE};
    CEvent m_eventReady{FALSE, FALSE};

private:
    // The ready event is auto-reset and may hold a signal of an earlier rebuild: a removal waits until
    // the thread has applied a list at least as new as the one the removal left behind.
    ULONGLONG m_nListGeneration = 0;
    ULONGLONG m_nAppliedGeneration = 0;

    class CWaitSet;
    void WaitForRebuildOf(ULONGLONG nGeneration);
};
