// CVzArrayOfPIDLs: an array of item-id list holders that owns them; a slot may be null. The file
// dialog keeps its multiple selection in one.
#pragma once

#include "toolkit/shell/pidl/VzPIDL.h"

#include "framework/include/afxtempl.h"

class CVzArrayOfPIDLs : public CTypedPtrArray<CPtrArray, CVzPIDL*>
{
public:
    CVzArrayOfPIDLs() = default;
    CVzArrayOfPIDLs(const CVzArrayOfPIDLs&) = delete;
    CVzArrayOfPIDLs& operator=(const CVzArrayOfPIDLs&) = delete;
    ~CVzArrayOfPIDLs() override;

    INT_PTR GetCount() const { return GetSize(); }
    // Null for a null slot or an index out of range.
    CVzPIDL* GetAt(INT_PTR nIndex) const;
    // A list is copied into the slot's holder; null deletes the holder.
    bool SetAt(INT_PTR nIndex, LPCITEMIDLIST pidl);
    // -1 appends.
    bool InsertAt(INT_PTR nIndex, LPCITEMIDLIST pidl);
    // The count is clamped to the end; the number of slots removed.
    INT_PTR RemoveAt(INT_PTR nStart, INT_PTR nCount);
    INT_PTR RemoveFrom(INT_PTR nStart);
    void RemoveAll();
    INT_PTR RemoveEmptySlots();
};
