/*
 * Holds an ordered list of index and direction pairs and renumbers it when the series behind the
 * indexes change. Updates rewrite the items in place, so the surviving ones keep their rank.
 * Removal is the one structural change that drops items; moves, swaps and reorders only rename
 * them. Whoever changes the series has to call the matching update once with the same positions,
 * since nothing here looks at the data.
 */
#include "toolkit/grid/data/VzGridDataSortOrder.h"

#include "framework/include/AfxArchive.h"

IMPLEMENT_DYNCREATE(CVzGridDataSortOrder, CObject)

CVzGridDataSortOrder::CVzGridDataSortOrder(const CVzGridDataSortOrder& other) : CObject()
{
    m_arrItems.Copy(other.m_arrItems);
}

CVzGridDataSortOrder& CVzGridDataSortOrder::operator=(const CVzGridDataSortOrder& other)
{
    if (this != &other)
        m_arrItems.Copy(other.m_arrItems);
    return *this;
}

// Appends without looking for an item with the same index; MergeFrom does that lookup once the
// order has items.
void CVzGridDataSortOrder::Add(int nIndex, bool bAscending)
{
    VzGridSortItem item;
    item.m_nIndex = nIndex;
    item.m_nFlags = bAscending ? VzGridSortItem::kAscending : 0;
    m_arrItems.Add(item);
}

bool CVzGridDataSortOrder::IsEqual(const CVzGridDataSortOrder& other) const
{
    if (GetCount() != other.GetCount())
        return false;
    for (int i = 0; i < GetCount(); i++) {
        // Rank matters as well: the same items in another sequence are not equal.
        if (GetAt(i).m_nIndex != other.GetAt(i).m_nIndex ||
            GetAt(i).IsAscending() != other.GetAt(i).IsAscending())
            return false;
    }
    return true;
}

bool CVzGridDataSortOrder::HasNoDuplicates() const
{
    for (int i = 0; i < GetCount(); i++) {
        for (int j = i + 1; j < GetCount(); j++) {
            // An index listed once ascending and once descending still passes.
            if (GetAt(i).m_nIndex == GetAt(j).m_nIndex && GetAt(i).IsAscending() == GetAt(j).IsAscending())
                return false;
        }
    }
    return true;
}

int CVzGridDataSortOrder::IndexOfColumn(int nIndex) const
{
    for (int i = 0; i < GetCount(); i++) {
        if (GetAt(i).m_nIndex == nIndex)
            return i;
    }
    return -1;
}

void CVzGridDataSortOrder::MergeFrom(const CVzGridDataSortOrder& other, bool bToggle)
{
    // An empty order takes the other one as it stands, directions included, even with bToggle:
    // there is nothing to flip yet.
    if (IsEmpty()) {
        *this = other;
        return;
    }
    for (int i = 0; i < other.GetCount(); i++) {
        const VzGridSortItem& item = other.GetAt(i);
        const int nExisting = IndexOfColumn(item.m_nIndex);
        if (nExisting < 0) {
            m_arrItems.Add(item);
            continue;
        }
        // A known index keeps its rank and changes only its direction; with bToggle its own
        // direction is flipped and the incoming one ignored.
        VzGridSortItem& existing = m_arrItems.GetAt(nExisting);
        const bool bAscending = bToggle ? !existing.IsAscending() : item.IsAscending();
        existing.m_nFlags = bAscending ? VzGridSortItem::kAscending : 0;
    }
}

void CVzGridDataSortOrder::UpdateIndices(int nPosition, int nCount, bool bInserted)
{
    if (nCount == 0)
        return;
    // Runs backwards because RemoveAt shifts the later items down, and those are already done.
    // Removing 2 series at 3 drops the items for 3 and 4 and turns 5 into 3.
    for (INT_PTR i = m_arrItems.GetSize() - 1; i >= 0; i--) {
        int& nIndex = m_arrItems.GetAt(i).m_nIndex;
        if (bInserted) {
            if (nIndex >= nPosition)
                nIndex += nCount;
        } else if (nIndex >= nPosition && nIndex < nPosition + nCount) {
            m_arrItems.RemoveAt(i);
        } else if (nIndex >= nPosition + nCount) {
            nIndex -= nCount;
        }
    }
}

int CVzGridDataSortOrder::MovedIndex(int nIndex, int nFrom, int nTo)
{
    // nTo counts positions before the move, so going before itself or before its next neighbour
    // changes nothing. Moving 1 to 4 gives 1 to 3, 2 to 1, 3 to 2 and leaves 4; moving 4 to 1
    // gives 4 to 1, 1 to 2, 3 to 4.
    if (nFrom == nTo || nFrom + 1 == nTo)
        return nIndex;
    if (nIndex == nFrom)
        return nFrom < nTo ? nTo - 1 : nTo;
    if (nFrom < nTo && nIndex > nFrom && nIndex < nTo)
        return nIndex - 1;
    if (nFrom > nTo && nIndex >= nTo && nIndex < nFrom)
        return nIndex + 1;
    return nIndex;
}

void CVzGridDataSortOrder::UpdateOnMove(int nFrom, int nTo)
{
    for (INT_PTR i = 0; i < m_arrItems.GetSize(); i++)
        m_arrItems[i].m_nIndex = MovedIndex(m_arrItems[i].m_nIndex, nFrom, nTo);
}

void CVzGridDataSortOrder::UpdateOnReorder(int nFirst, const std::vector<ULONG>& newPlaces)
{
    for (INT_PTR i = 0; i < m_arrItems.GetSize(); i++) {
        int& nIndex = m_arrItems.GetAt(i).m_nIndex;
        // The lower bound is tested first so that the unsigned difference cannot wrap. With nFirst
        // 2 and places {2, 0, 1}, index 3 becomes 2 + 0 = 2.
        if (nIndex >= nFirst && ULONG(nIndex - nFirst) < newPlaces.size())
            nIndex = nFirst + int(newPlaces[ULONG(nIndex - nFirst)]);
    }
}

void CVzGridDataSortOrder::SwapIndices(int nFirst, int nSecond)
{
    for (INT_PTR i = 0; i < m_arrItems.GetSize(); i++) {
        int& nIndex = m_arrItems.GetAt(i).m_nIndex;
        if (nIndex == nFirst)
            nIndex = nSecond;
        else if (nIndex == nSecond)
            nIndex = nFirst;
    }
}

void CVzGridDataSortOrder::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << (DWORD)m_arrItems.GetSize();
        for (INT_PTR i = 0; i < m_arrItems.GetSize(); i++)
            ar << (LONG)m_arrItems[i].m_nIndex << (BYTE)(m_arrItems[i].m_nFlags & VzGridSortItem::kAscending);
        return;
    }
    // Read into a temporary so that a damaged archive leaves the order as it was.
    DWORD nCount = 0;
    ar >> nCount;
    CVzGridDataSortOrder loaded;
    for (DWORD i = 0; i < nCount; i++) {
        LONG nIndex = -1;
        BYTE nFlags = 0;
        ar >> nIndex >> nFlags;
        loaded.Add(nIndex, (nFlags & VzGridSortItem::kAscending) != 0);
    }
    *this = loaded;
}
