// One menu context's keyboard assignments, its menu trees and its accelerator table.
#include "toolkit/bars/customize/CustomizeAccelTable.h"

#include <vector>

#include "toolkit/bars/commandbars/VzCustomizeCmdTreeNode.h"
#include "toolkit/bars/customize/VzCustomizeSite.h"

// Keeps one context's key assignments in two mirrored maps, key to command and command to ordered
// key set, and derives a Win32 accelerator table from the first on demand. AssignKey and RemoveKey
// edit both maps together and only mark the built table stale. SetKeyMap, which ResetKeys and
// archive loading go through, replaces the key map, rebuilds the other map from it and destroys
// the table at once. Classes can be added or matched only after LoadTrees has succeeded, since
// both ask HasTrees.
CustomizeAccelTable::CustomizeAccelTable(CVzCustomizeSite* pSite, LPCTSTR lpszName)
    : m_pSite(pSite), m_strName(lpszName ? lpszName : L"")
{
}

CustomizeAccelTable::~CustomizeAccelTable()
{
    DestroyAccelTable();
    delete m_pInitialTree;
    delete m_pCurrentTree;
}

bool CustomizeAccelTable::LoadTrees(bool bDefault)
{
    if (m_pInitialTree || m_pCurrentTree)
        return false;
    m_pInitialTree = m_pSite ? m_pSite->CreateCmdTreeNode() : new CVzCustomizeCmdTreeNode;
    m_pCurrentTree = m_pInitialTree ? m_pInitialTree->CloneBySerialize() : nullptr;
    // A null initial tree ends here as well. Both pointers are null after a failure, so the load
    // can be tried again.
    if (!m_pCurrentTree) {
        delete m_pInitialTree;
        m_pInitialTree = nullptr;
        return false;
    }
    m_nFlags = bDefault ? BYTE(m_nFlags | kDefault) : BYTE(m_nFlags & ~kDefault);
    return true;
}

bool CustomizeAccelTable::Matches(const ClassList& classes, const CObject* pObject) const
{
    if (!HasTrees() || !pObject)
        return false;
    for (INT_PTR i = 0; i < classes.GetSize(); ++i)
        if (pObject->IsKindOf(classes[i]))
            return true;
    return false;
}

void CustomizeAccelTable::AddClass(ClassList& classes, CRuntimeClass* pClass)
{
    if (HasTrees() && pClass)
        classes.Add(pClass);
}

UINT CustomizeAccelTable::GetCommandForKey(const CVzCustomizeCmdKeyInfo& key) const
{
    UINT nCmdId = 0;
    return m_mapKeys.Lookup(key.Pack(), nCmdId) ? nCmdId : 0;
}

bool CustomizeAccelTable::GetKeySet(UINT nCmdId, CVzCustomizeCmdKeySet& keys) const
{
    const CVzCustomizeCmdKeySet* pKeys = m_mapCmdKeys.Lookup(nCmdId);
    if (!pKeys)
        return false;
    keys.Copy(*pKeys);
    return true;
}

void CustomizeAccelTable::AssignKey(UINT nCmdId, const CVzCustomizeCmdKeyInfo& key, INT_PTR nPos)
{
    // A key the command already has also keeps its place: nPos is ignored and nothing is
    // reordered.
    if (GetCommandForKey(key) == nCmdId)
        return;
    RemoveKey(key);
    CVzCustomizeCmdKeySet& keys = m_mapCmdKeys.GetOrAdd(nCmdId);
    // With two keys in the set, -1, 2 and 5 all insert at index 2, while 0 puts the key first.
    if (nPos < 0 || nPos > keys.GetSize())
        nPos = keys.GetSize();
    keys.InsertAt(nPos, key);
    m_mapKeys.SetAt(key.Pack(), nCmdId);
    m_bAccelValid = false;
}

UINT CustomizeAccelTable::RemoveKey(const CVzCustomizeCmdKeyInfo& key)
{
    const UINT nCmdId = GetCommandForKey(key);
    if (!nCmdId)
        return 0;
    m_mapKeys.RemoveKey(key.Pack());
    if (CVzCustomizeCmdKeySet* pKeys = m_mapCmdKeys.Lookup(nCmdId)) {
        const INT_PTR nIndex = pKeys->Find(key);
        if (nIndex >= 0)
            pKeys->RemoveAt(nIndex);
        // A set left empty is dropped, so a command without keys is absent from the map and
        // GetKeySet returns false for it.
        if (pKeys->GetSize() == 0)
            m_mapCmdKeys.Remove(nCmdId);
    }
    m_bAccelValid = false;
    return nCmdId;
}

void CustomizeAccelTable::ResetKeys()
{
    SetKeyMap(m_mapDefaultKeys);
}

void CustomizeAccelTable::SetKeyMap(const CVzCustomizeMapKey2Cmd& keys)
{
    DestroyAccelTable();
    m_mapKeys.CopyFrom(keys);
    // Each set is refilled in the key map's iteration order, so positions chosen through AssignKey
    // do not survive this call.
    m_mapCmdKeys.RebuildFrom(m_mapKeys);
}

void CustomizeAccelTable::SerializeKeys(CArchive& ar)
{
    if (ar.IsStoring()) {
        m_mapKeys.Serialize(ar);
        return;
    }
    // Loading goes through a local map: if the archive throws, the present assignments and the
    // built table stay as they were.
    CVzCustomizeMapKey2Cmd keys;
    keys.Serialize(ar);
    SetKeyMap(keys);
}

HACCEL CustomizeAccelTable::GetAccelTable(bool bCopy)
{
    if (!m_bAccelValid) {
        DestroyAccelTable();
        std::vector<ACCEL> entries;
        for (POSITION pos = m_mapKeys.GetStartPosition(); pos;) {
            DWORD dwKey = 0;
            UINT nCmdId = 0;
            m_mapKeys.GetNextAssoc(pos, dwKey, nCmdId);
            entries.push_back(CVzCustomizeCmdKeyInfo::FromPacked(dwKey).ToAccel(WORD(nCmdId)));
        }
        if (!entries.empty())
            m_hAccel = ::CreateAcceleratorTable(entries.data(), int(entries.size()));
        // Set even when there are no keys or the system refused the table, so a null result is
        // kept until the next change instead of being rebuilt on every call.
        m_bAccelValid = true;
    }
    if (!m_hAccel || !bCopy)
        return m_hAccel;
    // With a null buffer the call only returns the number of entries, which sizes the copy.
    const int nCount = ::CopyAcceleratorTable(m_hAccel, nullptr, 0);
    if (nCount <= 0)
        return nullptr;
    std::vector<ACCEL> copy(static_cast<size_t>(nCount));
    ::CopyAcceleratorTable(m_hAccel, copy.data(), nCount);
    return ::CreateAcceleratorTable(copy.data(), nCount);
}

void CustomizeAccelTable::DestroyAccelTable()
{
    if (m_hAccel)
        ::DestroyAcceleratorTable(m_hAccel);
    m_hAccel = nullptr;
    m_bAccelValid = false;
}
