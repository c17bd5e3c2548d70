// Packed keys, key sets and the two assignment maps with their archives.
#include "toolkit/bars/customize/VzCustomizeKeys.h"

#include "framework/include/afxpriv.h"

namespace {
// The ACCEL fVirt bits sit 16 bits up in a packed key.
constexpr int kFVirtShift = 16;
// Command ids an accelerator can carry.
constexpr DWORD kMaxAccelCmdId = 0xFFFF;
} // namespace

// ---- Keys ----

CVzCustomizeCmdKeyInfo CVzCustomizeCmdKeyInfo::FromPacked(DWORD dwPacked)
{
    // The low word is the key and the flags lie above it. Ctrl+S as a virtual key has fVirt 0x09
    // and key 0x53, which packs to 0x00090053.
    return CVzCustomizeCmdKeyInfo(WORD(dwPacked & 0xFFFF), (dwPacked & kVirtKey) != 0, (dwPacked & kCtrl) != 0,
                                  (dwPacked & kAlt) != 0, (dwPacked & kShift) != 0);
}

CVzCustomizeCmdKeyInfo CVzCustomizeCmdKeyInfo::FromAccel(const ACCEL& accel)
{
    // FromPacked reads just the four flags, so other fVirt bits, such as FNOINVERT, are dropped.
    return FromPacked((DWORD(accel.fVirt) << kFVirtShift) | accel.key);
}

DWORD CVzCustomizeCmdKeyInfo::Pack() const
{
    return m_nKey | (m_bVirtKey ? kVirtKey : 0) | (m_bShift ? kShift : 0) | (m_bCtrl ? kCtrl : 0) |
           (m_bAlt ? kAlt : 0);
}

ACCEL CVzCustomizeCmdKeyInfo::ToAccel(WORD nCmdId) const
{
    ACCEL accel = {};
    // The shift undoes the one in FromAccel: 0x00090053 gives fVirt 0x09 again.
    accel.fVirt = BYTE(Pack() >> kFVirtShift);
    accel.key = m_nKey;
    accel.cmd = nCmdId;
    return accel;
}

INT_PTR CVzCustomizeCmdKeySet::Find(const CVzCustomizeCmdKeyInfo& key) const
{
    for (INT_PTR i = 0; i < GetSize(); ++i)
        if (GetAt(i) == key)
            return i;
    return -1;
}

void CVzCustomizeCmdKeySet::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        // The archive holds the count and then one packed DWORD per key, in the set's order.
        ar << DWORD(GetSize());
        for (INT_PTR i = 0; i < GetSize(); ++i)
            ar << GetAt(i).Pack();
        return;
    }
    RemoveAll();
    DWORD dwCount = 0;
    ar >> dwCount;
    ar.CheckLoadCount(dwCount);
    for (DWORD i = 0; i < dwCount; ++i) {
        DWORD dwPacked = 0;
        ar >> dwPacked;
        // FromPacked would silently lose bits outside the mask, so such a value is refused as a
        // damaged archive.
        if (dwPacked & ~CVzCustomizeCmdKeyInfo::kPackedMask)
            AfxThrowArchiveException(CArchiveException::genericException);
        Add(CVzCustomizeCmdKeyInfo::FromPacked(dwPacked));
    }
}

// ---- Key to command ----

void CVzCustomizeMapKey2Cmd::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << DWORD(GetCount());
        for (POSITION pos = GetStartPosition(); pos;) {
            DWORD dwKey = 0;
            UINT nCmdId = 0;
            GetNextAssoc(pos, dwKey, nCmdId);
            ar << dwKey << DWORD(nCmdId);
        }
        return;
    }
    RemoveAll();
    DWORD dwCount = 0;
    ar >> dwCount;
    ar.CheckLoadCount(dwCount);
    for (DWORD i = 0; i < dwCount; ++i) {
        DWORD dwKey = 0, dwCmdId = 0;
        ar >> dwKey >> dwCmdId;
        // Command 0 is refused because lookups use it for "no command", and ids above 0xFFFF
        // because ACCEL holds a WORD: 0x10001 would be cut to 1. The throw leaves the pairs read
        // so far in the map.
        if ((dwKey & ~CVzCustomizeCmdKeyInfo::kPackedMask) || dwCmdId == 0 || dwCmdId > kMaxAccelCmdId)
            AfxThrowArchiveException(CArchiveException::genericException);
        SetAt(dwKey, UINT(dwCmdId));
    }
}

void CVzCustomizeMapKey2Cmd::CopyFrom(const CVzCustomizeMapKey2Cmd& other)
{
    // Copying onto itself must stop here, since RemoveAll would empty the source.
    if (&other == this)
        return;
    RemoveAll();
    for (POSITION pos = other.GetStartPosition(); pos;) {
        DWORD dwKey = 0;
        UINT nCmdId = 0;
        other.GetNextAssoc(pos, dwKey, nCmdId);
        SetAt(dwKey, nCmdId);
    }
}

// ---- Command to keys ----

CVzCustomizeCmdKeySet* CVzCustomizeMapCmd2KeySet::Lookup(UINT nCmdId) const
{
    CVzCustomizeCmdKeySet* pKeys = nullptr;
    // The map keeps ownership of the set; the pointer is valid until the command is removed or the
    // map is cleared.
    return m_map.Lookup(nCmdId, pKeys) ? pKeys : nullptr;
}

CVzCustomizeCmdKeySet& CVzCustomizeMapCmd2KeySet::GetOrAdd(UINT nCmdId)
{
    CVzCustomizeCmdKeySet* pKeys = Lookup(nCmdId);
    if (!pKeys) {
        pKeys = new CVzCustomizeCmdKeySet;
        // The map stores pointers, so the returned reference stays valid when other commands are
        // added. A new set is empty, and the caller is expected to fill it.
        m_map.SetAt(nCmdId, pKeys);
    }
    return *pKeys;
}

void CVzCustomizeMapCmd2KeySet::Remove(UINT nCmdId)
{
    // The set is deleted while the map can still find it. An unknown command gives null, and the
    // call then does nothing.
    delete Lookup(nCmdId);
    m_map.RemoveKey(nCmdId);
}

void CVzCustomizeMapCmd2KeySet::RemoveAll()
{
    for (POSITION pos = m_map.GetStartPosition(); pos;) {
        UINT nCmdId = 0;
        CVzCustomizeCmdKeySet* pKeys = nullptr;
        m_map.GetNextAssoc(pos, nCmdId, pKeys);
        // Deleting the sets does not disturb the iteration, because the map's own entries stay
        // until RemoveAll below.
        delete pKeys;
    }
    m_map.RemoveAll();
}

void CVzCustomizeMapCmd2KeySet::GetNextAssoc(POSITION& pos, UINT& nCmdId, CVzCustomizeCmdKeySet*& pKeys) const
{
    m_map.GetNextAssoc(pos, nCmdId, pKeys);
}

void CVzCustomizeMapCmd2KeySet::RebuildFrom(const CVzCustomizeMapKey2Cmd& keys)
{
    RemoveAll();
    for (POSITION pos = keys.GetStartPosition(); pos;) {
        DWORD dwKey = 0;
        UINT nCmdId = 0;
        keys.GetNextAssoc(pos, dwKey, nCmdId);
        CVzCustomizeCmdKeySet& set = GetOrAdd(nCmdId);
        const CVzCustomizeCmdKeyInfo key = CVzCustomizeCmdKeyInfo::FromPacked(dwKey);
        // Packed values that differ only in bits FromPacked drops give the same key, which is
        // added once.
        if (set.Find(key) < 0)
            set.Add(key);
    }
}

void CVzCustomizeMapCmd2KeySet::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        // The archive holds the number of commands, then for each its id followed by its key set's
        // own archive.
        ar << DWORD(GetCount());
        for (POSITION pos = m_map.GetStartPosition(); pos;) {
            UINT nCmdId = 0;
            CVzCustomizeCmdKeySet* pKeys = nullptr;
            m_map.GetNextAssoc(pos, nCmdId, pKeys);
            ar << DWORD(nCmdId);
            pKeys->Serialize(ar);
        }
        return;
    }
    RemoveAll();
    DWORD dwCount = 0;
    ar >> dwCount;
    ar.CheckLoadCount(dwCount);
    for (DWORD i = 0; i < dwCount; ++i) {
        DWORD dwCmdId = 0;
        ar >> dwCmdId;
        // The set belongs to the map before it is read, so an exception does not leak it. A
        // repeated command id reuses the set, which clears itself first, so the last one read
        // wins.
        GetOrAdd(dwCmdId).Serialize(ar);
    }
}
