// Keyboard assignments of the customize site: a shortcut key in its packed 32-bit form (the Win32
// ACCEL fVirt byte shifted left by 16, with the key code below), the keys of one command, and the two
// maps between commands and keys with their archives. CustomizeAccelTable keeps them per menu context.
#pragma once

#include "framework/include/afxwin.h"
#include "framework/include/afxtempl.h"

// One shortcut key: a virtual-key code (or a character code) with its modifiers.
struct CVzCustomizeCmdKeyInfo
{
    static constexpr DWORD kVirtKey = 0x10000, kShift = 0x40000, kCtrl = 0x80000, kAlt = 0x100000;
    static constexpr DWORD kPackedMask = 0xFFFF | kVirtKey | kShift | kCtrl | kAlt;

    bool m_bVirtKey = true;
    bool m_bCtrl = false;
    bool m_bAlt = false;
    bool m_bShift = false;
    WORD m_nKey = 0;

    CVzCustomizeCmdKeyInfo() = default;
    CVzCustomizeCmdKeyInfo(WORD nKey, bool bVirtKey, bool bCtrl, bool bAlt, bool bShift)
        : m_bVirtKey(bVirtKey), m_bCtrl(bCtrl), m_bAlt(bAlt), m_bShift(bShift), m_nKey(nKey)
    {
    }
    static CVzCustomizeCmdKeyInfo FromPacked(DWORD dwPacked);
    static CVzCustomizeCmdKeyInfo FromAccel(const ACCEL& accel);
    DWORD Pack() const;
    ACCEL ToAccel(WORD nCmdId) const;
    bool operator==(const CVzCustomizeCmdKeyInfo& other) const { return Pack() == other.Pack(); }
};

// The keys of one command, in the order they were assigned.
class CVzCustomizeCmdKeySet : public CArray<CVzCustomizeCmdKeyInfo, const CVzCustomizeCmdKeyInfo&>
{
public:
    INT_PTR Find(const CVzCustomizeCmdKeyInfo& key) const;
    // DWORD count, then the packed keys; reading empties the set first.
    void Serialize(CArchive& ar) override;
};

// Packed key to command id: the stored assignments. Each key belongs to at most one command.
class CVzCustomizeMapKey2Cmd : public CMap<DWORD, DWORD, UINT, UINT>
{
public:
    CVzCustomizeMapKey2Cmd() : CMap<DWORD, DWORD, UINT, UINT>(kBlockSize) {}
    // DWORD count, then per entry the packed key and the command id; reading empties the map first.
    // A key outside the packed form or a command id outside 1..0xFFFF is refused as a bad archive.
    void Serialize(CArchive& ar) override;
    void CopyFrom(const CVzCustomizeMapKey2Cmd& other);

    static constexpr INT_PTR kBlockSize = 10;
};

// Command id to its keys, derived from the key map.
class CVzCustomizeMapCmd2KeySet
{
public:
    CVzCustomizeMapCmd2KeySet() = default;
    CVzCustomizeMapCmd2KeySet(const CVzCustomizeMapCmd2KeySet&) = delete;
    CVzCustomizeMapCmd2KeySet& operator=(const CVzCustomizeMapCmd2KeySet&) = delete;
    ~CVzCustomizeMapCmd2KeySet() { RemoveAll(); }

    // The command's keys, null when it has none.
    CVzCustomizeCmdKeySet* Lookup(UINT nCmdId) const;
    CVzCustomizeCmdKeySet& GetOrAdd(UINT nCmdId);
    void Remove(UINT nCmdId);
    void RemoveAll();
    INT_PTR GetCount() const { return m_map.GetCount(); }
    POSITION GetStartPosition() const { return m_map.GetStartPosition(); }
    void GetNextAssoc(POSITION& pos, UINT& nCmdId, CVzCustomizeCmdKeySet*& pKeys) const;
    // Emptied, then each key of the key map appended to its command's set.
    void RebuildFrom(const CVzCustomizeMapKey2Cmd& keys);
    // DWORD count, then per entry the command id and its key set; reading empties the map first.
    void Serialize(CArchive& ar);

private:
    CMap<UINT, UINT, CVzCustomizeCmdKeySet*, CVzCustomizeCmdKeySet*> m_map{CVzCustomizeMapKey2Cmd::kBlockSize};
};
