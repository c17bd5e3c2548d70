// CSemaphore: a counting semaphore; Unlock gives counts back.
#include "framework/include/afxmt.h"

// Wraps a Win32 semaphore held in m_hObject. The constructor throws unless 0 <= initial <= maximum
// and the maximum is above 0, or when creation fails.
IMPLEMENT_DYNAMIC(CSemaphore, CSyncObject)

CSemaphore::CSemaphore(LONG lInitialCount, LONG lMaxCount, LPCTSTR pstrName, LPSECURITY_ATTRIBUTES lpsaAttributes)
    : CSyncObject(pstrName)
{
    if (lMaxCount <= 0 || lInitialCount < 0 || lInitialCount > lMaxCount)
        AfxThrowInvalidArgException();
    m_hObject = ::CreateSemaphore(lpsaAttributes, lInitialCount, lMaxCount, pstrName);
    if (m_hObject == nullptr)
        AfxThrowResourceException();
}

BOOL CSemaphore::Unlock()
{
    return Unlock(1, nullptr);
}

BOOL CSemaphore::Unlock(LONG lCount, LPLONG lpPrevCount)
{
    // A release that would pass the maximum fails and leaves the count unchanged.
    return ::ReleaseSemaphore(m_hObject, lCount, lpPrevCount);
}
