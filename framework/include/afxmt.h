// Synchronisation objects with MFC's semantics: semaphores, mutexes, events and critical sections
// behind one CSyncObject interface, and CSingleLock/CMultiLock, which acquire them for a scope
// and release what they acquired on destruction. The link locks, the sound player and the
// directory watchers use them.
#pragma once

#include "framework/include/afx.h"

class CSyncObject : public CObject
{
    DECLARE_DYNAMIC(CSyncObject)
public:
    explicit CSyncObject(LPCTSTR pstrName);
    ~CSyncObject() override;

    operator HANDLE() const { return m_hObject; }

    // TRUE when the object was acquired (an abandoned mutex counts as acquired), FALSE on time-out.
    virtual BOOL Lock(DWORD dwTimeout = INFINITE);
    virtual BOOL Unlock() = 0;
    // Releases lCount counts of a semaphore; other objects ignore it and answer TRUE.
    virtual BOOL Unlock(LONG lCount, LPLONG lpPrevCount = NULL);

    // The kernel object; null for a critical section, which has none.
    HANDLE m_hObject;
};

// Creation failures of the kernel objects below throw CResourceException.
class CSemaphore : public CSyncObject
{
    DECLARE_DYNAMIC(CSemaphore)
public:
    explicit CSemaphore(LONG lInitialCount = 1, LONG lMaxCount = 1, LPCTSTR pstrName = NULL,
                        LPSECURITY_ATTRIBUTES lpsaAttributes = NULL);

    BOOL Unlock() override;
    BOOL Unlock(LONG lCount, LPLONG lprevCount = NULL) override;
};

class CMutex : public CSyncObject
{
    DECLARE_DYNAMIC(CMutex)
public:
    explicit CMutex(BOOL bInitiallyOwn = FALSE, LPCTSTR lpszName = NULL, LPSECURITY_ATTRIBUTES lpsaAttribute = NULL);

    BOOL Unlock() override;
};

class CEvent : public CSyncObject
{
    DECLARE_DYNAMIC(CEvent)
public:
    // bInitiallyOwn is the initial signalled state; an auto-reset event releases one waiter per set.
    explicit CEvent(BOOL bInitiallyOwn = FALSE, BOOL bManualReset = FALSE, LPCTSTR lpszName = NULL,
                    LPSECURITY_ATTRIBUTES lpsaAttribute = NULL);

    BOOL SetEvent();
    BOOL PulseEvent();
    BOOL ResetEvent();
    // An event is not owned: unlocking it does nothing.
    BOOL Unlock() override;
};

// A process-local lock without a kernel object: it cannot take part in a CMultiLock, and Lock
// waits without a time-out.
class CCriticalSection : public CSyncObject
{
    DECLARE_DYNAMIC(CCriticalSection)
public:
    // Initialised with a spin count of 0; a failure throws CMemoryException.
    CCriticalSection();
    ~CCriticalSection() override;

    operator CRITICAL_SECTION*() { return &m_sect; }

    BOOL Lock();
    // Only INFINITE is accepted; any other time-out throws CInvalidArgException.
    BOOL Lock(DWORD dwTimeout) override;
    BOOL Unlock() override;

    CRITICAL_SECTION m_sect;
};

// Acquires one object for a scope; the destructor releases it when it is still held.
class CSingleLock
{
public:
    // A null object throws CInvalidArgException.
    explicit CSingleLock(CSyncObject* pObject, BOOL bInitialLock = FALSE);
    CSingleLock(const CSingleLock&) = delete;
    CSingleLock& operator=(const CSingleLock&) = delete;
    ~CSingleLock();

    // Answers whether the object is held; locking a held lock again keeps it and answers TRUE.
    BOOL Lock(DWORD dwTimeOut = INFINITE);
    // TRUE when the object is no longer held by this lock.
    BOOL Unlock();
    BOOL Unlock(LONG lCount, LPLONG lPrevCount = NULL);
    BOOL IsLocked() const { return m_bAcquired; }

protected:
    CSyncObject* m_pObject;
    HANDLE m_hObject;
    BOOL m_bAcquired;
};

// Waits on several kernel objects at once (up to MAXIMUM_WAIT_OBJECTS, no critical sections)
// and releases those it acquired.
class CMultiLock
{
public:
    // An empty or null array, too many objects or a critical section throw CInvalidArgException.
    CMultiLock(CSyncObject* ppObjects[], DWORD dwCount, BOOL bInitialLock = FALSE);
    CMultiLock(const CMultiLock&) = delete;
    CMultiLock& operator=(const CMultiLock&) = delete;
    ~CMultiLock();

    // The result of WaitForMultipleObjects (MsgWaitForMultipleObjects with a wake mask):
    // WAIT_OBJECT_0 + i or WAIT_ABANDONED_0 + i names the acquired object when waiting for any;
    // waiting for all acquires every object. WAIT_TIMEOUT, WAIT_FAILED or, with a wake mask,
    // WAIT_OBJECT_0 + count (a message arrived) acquire nothing.
    DWORD Lock(DWORD dwTimeOut = INFINITE, BOOL bWaitForAll = TRUE, DWORD dwWakeMask = 0);
    // Releases every acquired object; TRUE.
    BOOL Unlock();
    // Releases lCount counts of every acquired semaphore; TRUE when there was one.
    BOOL Unlock(LONG lCount, LPLONG lPrevCount = NULL);
    BOOL IsLocked(DWORD dwItem) const;

protected:
    CSyncObject* const* m_ppObjectArray;
    HANDLE m_pHandleArray[MAXIMUM_WAIT_OBJECTS];
    BOOL m_bLockedArray[MAXIMUM_WAIT_OBJECTS];
    DWORD m_dwCount;
};
