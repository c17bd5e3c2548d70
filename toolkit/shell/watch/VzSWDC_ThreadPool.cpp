/*
 * Assigns watches to watcher threads and finds a watch's thread again through a map. A new watch
 * goes to the head of the free list, so one thread fills up before the next is used. Removal is
 * handed to the thread, which updates the map and the free list itself.
 */
#include "toolkit/shell/watch/VzSWDC_ThreadPool.h"

#include "toolkit/shell/watch/VzSWDC_Thread.h"

#include <memory>
#include <new>

CVzSWDC_ThreadPool* GetWatchThreadPool()
{
    // Initialised once even if several threads make the first call; the nothrow form turns a
    // failed allocation into a null pool.
    static const std::unique_ptr<CVzSWDC_ThreadPool> pool(new (std::nothrow) CVzSWDC_ThreadPool);
    return pool.get();
}

bool CVzSWDC_ThreadPool::AddWatchChecked(CVzSWDC* pWatch)
{
    return pWatch != nullptr && AddWatch(pWatch);
}

bool CVzSWDC_ThreadPool::AddWatch(CVzSWDC* pWatch)
{
    CSingleLock lock(&m_cs, TRUE);
    void* pKnown = nullptr;
    if (m_mapWatchToThread.Lookup(pWatch, pKnown))
        return true;
    const bool bFromFreeList = !m_listFreeThreads.IsEmpty();
    CVzSWDC_Thread* pThread = nullptr;
    if (bFromFreeList) {
        pThread = m_listFreeThreads.GetHead();
    } else {
        try {
            pThread = new CVzSWDC_Thread(this);
        } catch (CException* pException) {
            pException->Delete();
            return false;
        }
    }
    pThread->AddWatch(pWatch);
    m_mapWatchToThread.SetAt(pWatch, pThread);
    // The pool lock has been held since GetHead, so the head is still this thread. It leaves the
    // list when the watch took its 63rd slot.
    if (bFromFreeList && !pThread->HasFreeSlot())
        m_listFreeThreads.RemoveHead();
    else if (!bFromFreeList && pThread->HasFreeSlot())
        m_listFreeThreads.AddHead(pThread);
    return true;
}

bool CVzSWDC_ThreadPool::RemoveWatchChecked(CVzSWDC* pWatch)
{
    return pWatch != nullptr && RemoveWatch(pWatch);
}

bool CVzSWDC_ThreadPool::RemoveWatch(CVzSWDC* pWatch)
{
    CSingleLock lock(&m_cs, TRUE);
    void* pThread = nullptr;
    // The thread may be deleted during this call, so the pointer must not be used afterwards.
    if (m_mapWatchToThread.Lookup(pWatch, pThread))
        static_cast<CVzSWDC_Thread*>(pThread)->RemoveWatch(pWatch);
    return true;
}

CVzSWDC_ThreadPool::CVzSWDC_Thread* CVzSWDC_ThreadPool::FindThreadOf(CVzSWDC* pWatch)
{
    CSingleLock lock(&m_cs, TRUE);
    void* pThread = nullptr;
    return m_mapWatchToThread.Lookup(pWatch, pThread) ? static_cast<CVzSWDC_Thread*>(pThread) : nullptr;
}

INT_PTR CVzSWDC_ThreadPool::GetFreeThreadCount()
{
    CSingleLock lock(&m_cs, TRUE);
    return m_listFreeThreads.GetCount();
}

CVzSWDC_ThreadPool::CVzSWDC_Thread* CVzSWDC_ThreadPool::GetFreeThreadAt(INT_PTR nIndex)
{
    CSingleLock lock(&m_cs, TRUE);
    POSITION pos = m_listFreeThreads.FindIndex(nIndex);
    return pos != nullptr ? m_listFreeThreads.GetAt(pos) : nullptr;
}
