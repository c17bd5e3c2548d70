// CVzSWDC_ThreadPool: the one pool of directory watcher threads of the process, created on first use.
// Each thread serves up to 63 watches (the 64th wait handle is its own rebuild event); a new thread
// is made only when every existing one is full. Lock order: the pool's, then a thread's.
#pragma once

#include "toolkit/shell/watch/VzSWDC.h"

#include "framework/include/afxmt.h"
#include "framework/include/afxtempl.h"

class CVzSWDC_ThreadPool
{
public:
    static constexpr int kMaxWatchesPerThread = MAXIMUM_WAIT_OBJECTS - 1;

    class CVzSWDC_Thread;

    CVzSWDC_ThreadPool() = default;
    CVzSWDC_ThreadPool(const CVzSWDC_ThreadPool&) = delete;
    CVzSWDC_ThreadPool& operator=(const CVzSWDC_ThreadPool&) = delete;
    // Leaves the threads alone: those still holding watches end with the process.
    virtual ~CVzSWDC_ThreadPool() = default;

    bool AddWatchChecked(CVzSWDC* pWatch);
    bool AddWatch(CVzSWDC* pWatch);
    bool RemoveWatchChecked(CVzSWDC* pWatch);
    // True whether or not the watch was registered.
    bool RemoveWatch(CVzSWDC* pWatch);

    // The thread serving a watch (null when unregistered); the free list, for tests and diagnostics.
    CVzSWDC_Thread* FindThreadOf(CVzSWDC* pWatch);
    INT_PTR GetFreeThreadCount();
    CVzSWDC_Thread* GetFreeThreadAt(INT_PTR nIndex);

    CCriticalSection m_cs;
    CMapPtrToPtr m_mapWatchToThread{10};
    CTypedPtrList<CPtrList, CVzSWDC_Thread*> m_listFreeThreads{10};
};

// Creates the pool on the first call; null only when that allocation failed.
CVzSWDC_ThreadPool* GetWatchThreadPool();
