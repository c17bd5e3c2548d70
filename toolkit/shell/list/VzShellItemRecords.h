// CVzShellItemRecords: the records a shell list or tree owns, one per row or item. The controls hand a
// record in when they show an item and delete it through here when the item goes; a pointer that is
// not one of the set's own is left alone, so a foreign item parameter never reaches delete.
#pragma once

#include "toolkit/shell/list/VzShellItemData.h"

#include "framework/include/afxtempl.h"

class CVzShellItemRecords
{
public:
    CVzShellItemRecords() = default;
    CVzShellItemRecords(const CVzShellItemRecords&) = delete;
    CVzShellItemRecords& operator=(const CVzShellItemRecords&) = delete;
    ~CVzShellItemRecords() { DeleteAll(); }

    // Takes ownership.
    void Add(CVzShellItemData* pData) { m_mapRecords.SetAt(pData, pData); }
    // Deletes a record of this set; null or any other pointer changes nothing.
    void Delete(CVzShellItemData* pData);
    void DeleteAll();

    // The first record the predicate accepts, else null.
    template <class TPredicate> CVzShellItemData* Find(TPredicate accept) const
    {
        for (POSITION pos = m_mapRecords.GetStartPosition(); pos != nullptr;) {
            void* pKey = nullptr;
            void* pValue = nullptr;
            m_mapRecords.GetNextAssoc(pos, pKey, pValue);
            auto* pData = static_cast<CVzShellItemData*>(pKey);
            if (accept(*pData))
                return pData;
        }
        return nullptr;
    }

private:
    CMapPtrToPtr m_mapRecords;
};
