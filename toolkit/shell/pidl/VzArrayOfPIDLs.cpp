/*
 * Keeps a heap-allocated holder in each filled slot and deletes it when the slot is cleared or
 * removed or the array goes. SetAt makes and fills the holders, and InsertAt relies on it after
 * opening a null slot. RemoveAt and RemoveAll delete the holders first, because the base array
 * only drops pointers.
 */
#include "toolkit/shell/pidl/VzArrayOfPIDLs.h"

#include <algorithm>

CVzArrayOfPIDLs::~CVzArrayOfPIDLs()
{
    RemoveAll();
}

CVzPIDL* CVzArrayOfPIDLs::GetAt(INT_PTR nIndex) const
{
    if (nIndex < 0 || nIndex >= GetSize())
        return nullptr;
    return CTypedPtrArray<CPtrArray, CVzPIDL*>::GetAt(nIndex);
}

bool CVzArrayOfPIDLs::SetAt(INT_PTR nIndex, LPCITEMIDLIST pidl)
{
    if (nIndex < 0 || nIndex >= GetSize())
        return false;
    CVzPIDL* pHolder = GetAt(nIndex);
    if (pidl == nullptr) {
        delete pHolder;
        CTypedPtrArray<CPtrArray, CVzPIDL*>::SetAt(nIndex, nullptr);
        return true;
    }
    if (pHolder == nullptr) {
        pHolder = new CVzPIDL;
        CTypedPtrArray<CPtrArray, CVzPIDL*>::SetAt(nIndex, pHolder);
    }
    *pHolder = pidl;
    return true;
}

bool CVzArrayOfPIDLs::InsertAt(INT_PTR nIndex, LPCITEMIDLIST pidl)
{
    if (nIndex < 0)
        nIndex = GetSize();
    if (nIndex > GetSize())
        return false;
    CTypedPtrArray<CPtrArray, CVzPIDL*>::InsertAt(nIndex, static_cast<CVzPIDL*>(nullptr));
    return SetAt(nIndex, pidl);
}

INT_PTR CVzArrayOfPIDLs::RemoveAt(INT_PTR nStart, INT_PTR nCount)
{
    if (nStart < 0 || nStart >= GetSize() || nCount <= 0)
        return 0;
    // With 5 slots, start 3 and count 10 this gives 2. RemoveFrom depends on it, since it passes
    // the whole size as the count.
    nCount = std::min(nCount, GetSize() - nStart);
    for (INT_PTR i = nStart; i < nStart + nCount; ++i)
        delete GetAt(i);
    CPtrArray::RemoveAt(nStart, nCount);
    return nCount;
}

INT_PTR CVzArrayOfPIDLs::RemoveFrom(INT_PTR nStart)
{
    return RemoveAt(nStart, GetSize());
}

void CVzArrayOfPIDLs::RemoveAll()
{
    for (INT_PTR i = 0; i < GetSize(); ++i)
        delete GetAt(i);
    CPtrArray::RemoveAll();
}

INT_PTR CVzArrayOfPIDLs::RemoveEmptySlots()
{
    INT_PTR nRemoved = 0;
    // Runs from the end, so that a removal does not shift slots still to be visited.
    for (INT_PTR i = GetSize() - 1; i >= 0; --i) {
        if (GetAt(i) == nullptr) {
            CPtrArray::RemoveAt(i, 1);
            ++nRemoved;
        }
    }
    return nRemoved;
}
