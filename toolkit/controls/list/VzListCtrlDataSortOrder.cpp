/*
 * Keeps the rules in one array whose sequence is their priority and moves them to and from an
 * archive. Saving and loading share one routine: a count, then five bytes a rule, four for the
 * column and one for the flags. The plain form runs it with the largest int as limit. Equality is
 * by position, so the same rules in another sequence differ.
 */
#include "toolkit/controls/list/VzListCtrlDataSortOrder.h"

#include <climits>

IMPLEMENT_SERIAL(CVzListCtrlDataSortOrder, CObject, VERSIONABLE_SCHEMA | 1)

bool CVzListCtrlDataSortOrder::COLUMN_INFO::operator<(const COLUMN_INFO& other) const
{
    if (m_nColNo != other.m_nColNo)
        return m_nColNo < other.m_nColNo;
    // For column 3, descending against ascending gives true, the reverse false, and two equal
    // rules false both ways, as a strict ordering needs.
    return !IsAscending() && other.IsAscending();
}

void CVzListCtrlDataSortOrder::COLUMN_INFO::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << DWORD(m_nColNo) << m_nFlags;
        return;
    }
    DWORD dwColNo = 0;
    BYTE nFlags = 0;
    ar >> dwColNo >> nFlags;
    m_nColNo = LONG(dwColNo);
    m_nFlags = BYTE(nFlags & kAscending);
}

CVzListCtrlDataSortOrder::CVzListCtrlDataSortOrder(const CVzListCtrlDataSortOrder& other)
{
    m_arrItems.Copy(other.m_arrItems);
}

CVzListCtrlDataSortOrder& CVzListCtrlDataSortOrder::operator=(const CVzListCtrlDataSortOrder& other)
{
    if (this != &other)
        m_arrItems.Copy(other.m_arrItems);
    return *this;
}

bool CVzListCtrlDataSortOrder::operator==(const CVzListCtrlDataSortOrder& other) const
{
    if (GetCount() != other.GetCount())
        return false;
    for (int i = 0; i < GetCount(); ++i)
        if (!(m_arrItems[i] == other.m_arrItems[i]))
            return false;
    return true;
}

void CVzListCtrlDataSortOrder::Serialize(CArchive& ar)
{
    SerializeBounded(ar, INT_MAX);
}

void CVzListCtrlDataSortOrder::SerializeBounded(CArchive& ar, int nMaxRules)
{
    if (ar.IsStoring()) {
        ar << DWORD(GetCount());
        for (int i = 0; i < GetCount(); ++i)
            m_arrItems[i].Serialize(ar);
        return;
    }
    m_arrItems.RemoveAll();
    DWORD dwCount = 0;
    ar >> dwCount;
    // Tested before any rule is read; the old rules are already gone by now, so a refused load
    // leaves the order empty.
    if (dwCount > DWORD(nMaxRules))
        AfxThrowArchiveException(CArchiveException::badSchema);
    for (DWORD i = 0; i < dwCount; ++i) {
        COLUMN_INFO item;
        item.Serialize(ar);
        m_arrItems.Add(item);
    }
}

int CVzListCtrlDataSortOrder::IndexOfColumn(int nColNo) const
{
    for (int i = 0; i < GetCount(); ++i)
        if (m_arrItems[i].m_nColNo == nColNo)
            return i;
    return -1;
}

void CVzListCtrlDataSortOrder::Merge(const CVzListCtrlDataSortOrder& other, bool bInvert)
{
    if (IsEmpty()) {
        *this = other;
        return;
    }
    for (int i = 0; i < other.GetCount(); ++i) {
        const COLUMN_INFO& item = other.m_arrItems[i];
        const int nPos = IndexOfColumn(item.m_nColNo);
        // With bInvert, {2 ascending} merged with {2 ascending, 5 descending} becomes {2
        // descending, 5 descending}; existing rules keep their position and so their priority.
        if (nPos < 0)
            m_arrItems.Add(item);
        else
            m_arrItems[nPos].SetAscending(bInvert ? !m_arrItems[nPos].IsAscending() : item.IsAscending());
    }
}
