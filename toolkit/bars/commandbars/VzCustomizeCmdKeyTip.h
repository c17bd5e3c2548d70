// The key tip of a command: the key characters shown on it while the bar or menu shows key tips, and
// also the characters a user has typed so far in that mode. A command stays a candidate while its key
// tip starts with the typed characters and is invoked when they spell the whole tip. Command tree
// nodes own theirs and store them in the customize state.
#pragma once

#include "framework/include/afxwin.h"
#include "framework/include/afxtempl.h"

class CVzCustomizeCmdKeyTip : public CObject
{
    DECLARE_SERIAL(CVzCustomizeCmdKeyTip)
public:
    // Texts this long or longer are refused by SetFromText.
    static constexpr INT_PTR kMaxKeyCount = 0x40000000;

    void Empty() { RemoveAllKeys(); }
    bool IsEmpty() const { return m_arrKeys.GetSize() == 0; }
    // All keys replaced by the characters of the text; an empty or too long text leaves it empty.
    void SetFromText(LPCTSTR lpszText);
    // Flag words and keys.
    void AssignFrom(const CVzCustomizeCmdKeyTip& other);
    // The same keys (the flag words are not compared).
    bool IsEqual(const CVzCustomizeCmdKeyTip& other) const;
    // A copy made through an archive in memory; null when that fails.
    CVzCustomizeCmdKeyTip* CloneBySerialize() const;
    // Flags = (flags | add) & ~remove; the old flags.
    DWORD ModifyFlags1(DWORD dwAdd, DWORD dwRemove = 0);
    DWORD ModifyFlags2(DWORD dwAdd, DWORD dwRemove = 0);
    // Flag words, then the keys as the framework's array of 32-bit values.
    void Serialize(CArchive& ar) override;
    // The keys from the index to the end.
    CString GetText(INT_PTR nFrom = 0) const;

    INT_PTR GetKeyCount() const { return m_arrKeys.GetSize(); }
    // 0 out of range.
    DWORD GetKeyAt(INT_PTR nIndex) const;
    void SetKeyAt(INT_PTR nIndex, DWORD dwKey);
    // A negative position or one beyond the count appends.
    void InsertKeyAt(INT_PTR nPos, DWORD dwKey);
    void AppendKey(DWORD dwKey) { InsertKeyAt(-1, dwKey); }
    // Removes at most the count from the position on; how many were removed.
    INT_PTR RemoveKeys(INT_PTR nPos, INT_PTR nCount);
    void RemoveAllKeys() { m_arrKeys.RemoveAll(); }
    // Whether this tip begins with the other's first n keys (all of them when n < 0).
    bool StartsWith(const CVzCustomizeCmdKeyTip& other, INT_PTR nCount = -1) const;

    // Kept, compared and stored for the ribbon's key tips; not interpreted here.
    DWORD m_dwFlags1 = 0, m_dwFlags2 = 0;

private:
    CArray<DWORD, DWORD> m_arrKeys;
};
