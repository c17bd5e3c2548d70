// CVzOwnedList: the owning pointer list behind a provider's icon and font lists, with their shared
// rules for positions and counts.
#pragma once

#include "framework/include/AfxCollArrays.h"

template <class T> class CVzOwnedList
{
public:
    CVzOwnedList() = default;
    ~CVzOwnedList() { Delete(0, -1); }
    CVzOwnedList(const CVzOwnedList&) = delete;
    CVzOwnedList& operator=(const CVzOwnedList&) = delete;

    int GetCount() const { return (int)m_arrEntries.GetSize(); }
    // Null outside the list.
    T* Get(int nIndex) const
    {
        return nIndex >= 0 && nIndex < GetCount() ? static_cast<T*>(m_arrEntries[nIndex]) : nullptr;
    }
    // Inserts at the position, at the end when it lies outside the list; the index used.
    int Insert(T* pEntry, int nPosition)
    {
        if (nPosition < 0 || nPosition > GetCount())
            nPosition = GetCount();
        m_arrEntries.InsertAt(nPosition, pEntry);
        return nPosition;
    }
    // Deletes nCount entries from the position (a negative count reaches the end); the number deleted.
    int Delete(int nPosition, int nCount)
    {
        const int nTotal = GetCount();
        if (nPosition < 0 || nCount == 0 || nPosition >= nTotal)
            return 0;
        if (nCount < 0 || nCount > nTotal - nPosition)
            nCount = nTotal - nPosition;
        for (int i = 0; i < nCount; i++)
            delete Get(nPosition + i);
        m_arrEntries.RemoveAt(nPosition, nCount);
        return nCount;
    }

private:
    CPtrArray m_arrEntries;
};
