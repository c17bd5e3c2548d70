// The key tip of a command: its key characters and the matching used in key-tip mode.
#include "toolkit/bars/commandbars/VzCustomizeCmdKeyTip.h"

#include "framework/include/afxpriv.h"

#include "toolkit/bars/commandbars/VzCustomizeCloneBySerialize.h"

// Holds a command's key tip as an array of key codes, one per character, with two flag words
// beside it. Text enters through SetFromText and leaves through GetText, while the index methods
// tolerate positions out of range. Serialize also carries CloneBySerialize, so loading must follow
// the order of storing.
IMPLEMENT_SERIAL(CVzCustomizeCmdKeyTip, CObject, VERSIONABLE_SCHEMA | 1)

void CVzCustomizeCmdKeyTip::AssignFrom(const CVzCustomizeCmdKeyTip& other)
{
    m_dwFlags1 = other.m_dwFlags1;
    m_dwFlags2 = other.m_dwFlags2;
    if (&other != this)
        m_arrKeys.Copy(other.m_arrKeys);
}

CVzCustomizeCmdKeyTip* CVzCustomizeCmdKeyTip::CloneBySerialize() const
{
    return VzCustomizeClone::CloneBySerialize(*this);
}

DWORD CVzCustomizeCmdKeyTip::ModifyFlags1(DWORD dwAdd, DWORD dwRemove)
{
    const DWORD dwOld = m_dwFlags1;
    // Removal wins over addition: flags 0x1 with 0x6 added and 0x2 removed give 0x5.
    m_dwFlags1 = (m_dwFlags1 | dwAdd) & ~dwRemove;
    return dwOld;
}

DWORD CVzCustomizeCmdKeyTip::ModifyFlags2(DWORD dwAdd, DWORD dwRemove)
{
    const DWORD dwOld = m_dwFlags2;
    m_dwFlags2 = (m_dwFlags2 | dwAdd) & ~dwRemove;
    return dwOld;
}

void CVzCustomizeCmdKeyTip::Serialize(CArchive& ar)
{
    if (ar.IsStoring())
        ar << m_dwFlags1 << m_dwFlags2;
    else
        ar >> m_dwFlags1 >> m_dwFlags2;
    m_arrKeys.Serialize(ar);
}

void CVzCustomizeCmdKeyTip::SetFromText(LPCTSTR lpszText)
{
    RemoveAllKeys();
    const size_t nLength = lpszText ? _tcslen(lpszText) : 0;
    // The old keys are already gone here, so an empty text clears the tip, and one of kMaxKeyCount
    // characters or more does the same instead of being cut short.
    if (nLength == 0 || nLength >= size_t(kMaxKeyCount))
        return;
    for (size_t i = 0; i < nLength; ++i)
        m_arrKeys.Add(DWORD(WORD(lpszText[i])));
}

bool CVzCustomizeCmdKeyTip::IsEqual(const CVzCustomizeCmdKeyTip& other) const
{
    return other.GetKeyCount() == GetKeyCount() && StartsWith(other);
}

CString CVzCustomizeCmdKeyTip::GetText(INT_PTR nFrom) const
{
    CString strText;
    for (INT_PTR i = nFrom < 0 ? 0 : nFrom; i < GetKeyCount(); ++i)
        strText += TCHAR(m_arrKeys[i]);
    return strText;
}

DWORD CVzCustomizeCmdKeyTip::GetKeyAt(INT_PTR nIndex) const
{
    return nIndex >= 0 && nIndex < GetKeyCount() ? m_arrKeys[nIndex] : 0;
}

void CVzCustomizeCmdKeyTip::SetKeyAt(INT_PTR nIndex, DWORD dwKey)
{
    if (nIndex >= 0 && nIndex < GetKeyCount())
        m_arrKeys[nIndex] = dwKey;
}

void CVzCustomizeCmdKeyTip::InsertKeyAt(INT_PTR nPos, DWORD dwKey)
{
    // A position out of range appends the key.
    if (nPos < 0 || nPos > GetKeyCount())
        nPos = GetKeyCount();
    m_arrKeys.InsertAt(nPos, dwKey);
}

INT_PTR CVzCustomizeCmdKeyTip::RemoveKeys(INT_PTR nPos, INT_PTR nCount)
{
    if (nPos < 0 || nPos >= GetKeyCount() || nCount <= 0)
        return 0;
    // With five keys, removing ten from position 3 removes two and returns 2.
    if (nCount > GetKeyCount() - nPos)
        nCount = GetKeyCount() - nPos;
    m_arrKeys.RemoveAt(nPos, nCount);
    return nCount;
}

bool CVzCustomizeCmdKeyTip::StartsWith(const CVzCustomizeCmdKeyTip& other, INT_PTR nCount) const
{
    // A negative count compares all of the other tip's keys, and a count of zero matches any tip.
    // A count beyond either tip's length fails, so the loop never reads past an array.
    if (nCount < 0)
        nCount = other.GetKeyCount();
    if (other.GetKeyCount() < nCount || GetKeyCount() < nCount)
        return false;
    for (INT_PTR i = 0; i < nCount; ++i)
        if (m_arrKeys[i] != other.m_arrKeys[i])
            return false;
    return true;
}
