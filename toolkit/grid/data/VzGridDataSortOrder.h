// CVzGridDataSortOrder: the sort rules a data provider keeps per dimension and the grid edits when
// headers are clicked: which rows (for sorting columns) or columns (for sorting rows) decide, first
// item first, and in which direction. Its archive form is part of a grid's persisted state.
#pragma once

#include "framework/include/afx.h"

#include "framework/include/AfxArray.h"

#include <vector>

struct VzGridSortItem
{
    enum : BYTE
    {
        kAscending = 0x01
    };
    int m_nIndex = -1;
    BYTE m_nFlags = kAscending;

    bool IsAscending() const { return (m_nFlags & kAscending) != 0; }
};

class CVzGridDataSortOrder : public CObject
{
    DECLARE_DYNCREATE(CVzGridDataSortOrder)
public:
    CVzGridDataSortOrder() = default;
    CVzGridDataSortOrder(const CVzGridDataSortOrder& other);
    CVzGridDataSortOrder& operator=(const CVzGridDataSortOrder& other);

    void Assign(const CVzGridDataSortOrder& other) { *this = other; }
    void RemoveAll() { m_arrItems.RemoveAll(); }
    bool IsEmpty() const { return m_arrItems.IsEmpty(); }
    int GetCount() const { return (int)m_arrItems.GetSize(); }
    const VzGridSortItem& GetAt(int nItem) const { return m_arrItems.GetAt(nItem); }
    void Add(int nIndex, bool bAscending);

    bool IsEqual(const CVzGridDataSortOrder& other) const;
    // False when two items name the same index in the same direction.
    bool HasNoDuplicates() const;
    // The position of the first item naming the index, -1 when none.
    int IndexOfColumn(int nIndex) const;
    void MergeFrom(const CVzGridDataSortOrder& other, bool bToggle);
    // Keeps the items valid after nCount series were inserted at (or removed from) nPosition.
    void UpdateIndices(int nPosition, int nCount, bool bInserted);
    // Makes the items follow a series moved from nFrom to stand before the series at nTo.
    void UpdateOnMove(int nFrom, int nTo);
    // Where the series at nIndex stands after that move.
    static int MovedIndex(int nIndex, int nFrom, int nTo);
    // Makes the items follow series reordered among themselves: the series at nFirst + i comes to
    // stand at nFirst + newPlaces[i].
    void UpdateOnReorder(int nFirst, const std::vector<ULONG>& newPlaces);
    // Items naming one of the two indexes name the other afterwards, directions kept.
    void SwapIndices(int nFirst, int nSecond);

    // The item count as a plain 32-bit value, then per item the index and a flags byte (bit 0 only).
    void Serialize(CArchive& ar) override;

private:
    CArray<VzGridSortItem, const VzGridSortItem&> m_arrItems;
};
