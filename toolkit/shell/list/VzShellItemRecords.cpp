/*
 * Frees the records of a set: a single one is looked up and unlisted before it is deleted, and
 * clearing deletes each key before the map is emptied.
 */
#include "toolkit/shell/list/VzShellItemRecords.h"

void CVzShellItemRecords::Delete(CVzShellItemData* pData)
{
    void* pKnown = nullptr;
    if (pData != nullptr && m_mapRecords.Lookup(pData, pKnown)) {
        m_mapRecords.RemoveKey(pData);
        delete pData;
    }
}

void CVzShellItemRecords::DeleteAll()
{
    for (POSITION pos = m_mapRecords.GetStartPosition(); pos != nullptr;) {
        void* pKey = nullptr;
        void* pValue = nullptr;
        m_mapRecords.GetNextAssoc(pos, pKey, pValue);
        delete static_cast<CVzShellItemData*>(pKey);
    }
    m_mapRecords.RemoveAll();
}
