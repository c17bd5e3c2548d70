// CMultiLock: a wait on several kernel objects, remembering which were acquired.
#include "framework/include/afxmt.h"

// Waits on several kernel objects at once and notes in m_bLockedArray which of them the wait
// acquired. The constructor checks the objects and copies their handles for the wait, but keeps
// the caller's pointer array itself, so array and objects must outlive the lock. Lock sets the
// flags; both Unlock overloads and the destructor release only flagged objects.
CMultiLock::CMultiLock(CSyncObject* ppObjects[], DWORD dwCount, BOOL bInitialLock)
    : m_ppObjectArray(ppObjects), m_pHandleArray(), m_bLockedArray(), m_dwCount(dwCount)
{
    if (ppObjects == nullptr || dwCount == 0 || dwCount > MAXIMUM_WAIT_OBJECTS)
        AfxThrowInvalidArgException();
    for (DWORD i = 0; i < dwCount; ++i) {
        // A critical section has no handle to wait on.
        if (ppObjects[i] == nullptr || ppObjects[i]->IsKindOf(RUNTIME_CLASS(CCriticalSection)))
            AfxThrowInvalidArgException();
        m_pHandleArray[i] = ppObjects[i]->m_hObject;
    }
    if (bInitialLock)
        Lock();
}

CMultiLock::~CMultiLock()
{
    Unlock();
}

DWORD CMultiLock::Lock(DWORD dwTimeOut, BOOL bWaitForAll, DWORD dwWakeMask)
{
    const DWORD result =
        dwWakeMask == 0
            ? ::WaitForMultipleObjects(m_dwCount, m_pHandleArray, bWaitForAll, dwTimeOut)
            : ::MsgWaitForMultipleObjects(m_dwCount, m_pHandleArray, bWaitForAll, dwTimeOut, dwWakeMask);
    // The count is no valid index and so stands for nothing acquired, as after a timeout, a
    // failure or a wake-up by a message. With three objects, WAIT_OBJECT_0 + 1 gives index 1,
    // while WAIT_OBJECT_0 + 3 falls outside.
    DWORD acquired = m_dwCount;
    if (result >= WAIT_OBJECT_0 && result < WAIT_OBJECT_0 + m_dwCount)
        acquired = result - WAIT_OBJECT_0;
    // An abandoned mutex is acquired too, and must be released like any other.
    else if (result >= WAIT_ABANDONED_0 && result < WAIT_ABANDONED_0 + m_dwCount)
        acquired = result - WAIT_ABANDONED_0;
    if (acquired == m_dwCount)
        return result;
    // A wait for all that succeeds has acquired every object, whatever index it reports.
    if (bWaitForAll) {
        for (DWORD i = 0; i < m_dwCount; ++i)
            m_bLockedArray[i] = TRUE;
    } else {
        m_bLockedArray[acquired] = TRUE;
    }
    return result;
}

BOOL CMultiLock::Unlock()
{
    for (DWORD i = 0; i < m_dwCount; ++i) {
        // The flag stays set if the release fails, so a later Unlock tries again.
        if (m_bLockedArray[i])
            m_bLockedArray[i] = !m_ppObjectArray[i]->Unlock();
    }
    return TRUE;
}

BOOL CMultiLock::Unlock(LONG lCount, LPLONG lPrevCount)
{
    BOOL releasedSemaphore = FALSE;
    for (DWORD i = 0; i < m_dwCount; ++i) {
        // Only semaphores can be released by a count; other held objects stay locked.
        if (m_bLockedArray[i] && m_ppObjectArray[i]->IsKindOf(RUNTIME_CLASS(CSemaphore))) {
            releasedSemaphore = TRUE;
            m_bLockedArray[i] = !m_ppObjectArray[i]->Unlock(lCount, lPrevCount);
        }
    }
    // TRUE means that a held semaphore was found, not that its release succeeded.
    return releasedSemaphore;
}

BOOL CMultiLock::IsLocked(DWORD dwItem) const
{
    if (dwItem >= m_dwCount)
        AfxThrowInvalidArgException();
    return m_bLockedArray[dwItem];
}
