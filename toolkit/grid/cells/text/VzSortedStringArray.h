// CVzSortedStringArray: texts kept in ordinal order (UTF-16 units as unsigned numbers) without repeats,
// ascending unless the array is set descending. The header-filter cells keep their selected and offered
// values in it, and the grid collects a column's distinct texts into it for their value lists.
#pragma once

#include "framework/include/afx.h"

#include <vector>

// Ordinal order of two texts (UTF-16 units, case-sensitive, no locale; null as empty): -1, 0 or 1.
int CompareStringsForSort(LPCTSTR pszLeft, LPCTSTR pszRight);

class CVzSortedStringArray
{
public:
    // Flag bits: the texts are in order (set by the first insertion), and the order is descending.
    static constexpr BYTE kSorted = 0x01, kDescending = 0x02;

    CVzSortedStringArray() = default;
    CVzSortedStringArray(const CVzSortedStringArray&) = default;
    CVzSortedStringArray& operator=(const CVzSortedStringArray&) = default;
    virtual ~CVzSortedStringArray() = default;

    int GetCount() const { return int(m_items.size()); }
    bool IsEmpty() const { return m_items.empty(); }
    const CString& GetAt(int nIndex) const { return m_items[size_t(nIndex)]; }
    void RemoveAll() { m_items.clear(); }

    BYTE GetFlags() const { return m_nFlags; }
    bool IsDescending() const { return (m_nFlags & kDescending) != 0; }
    // Turns the order round; the texts held follow it, swapped pair by pair.
    void SetDescending(bool bDescending);
    // Exchanges the texts at the two places.
    virtual void SwapElements(int nFirst, int nSecond);
    // The number of places added whenever the array is full; 0 (the default) grows by an eighth of the
    // size, at least 4 and at most 1024.
    void SetGrowBy(int nGrowBy) { m_nGrowBy = nGrowBy > 0 ? nGrowBy : 0; }
    int GetAllocatedCount() const { return int(m_items.capacity()); }

    // The index of the text; -1 when it is not held.
    int Find(LPCTSTR pszText) const;
    // Adds the text in its place unless it is held already; the index it stands at either way.
    int InsertSortedUnique(LPCTSTR pszText);
    // Removes the text; false when it was not held.
    bool Remove(LPCTSTR pszText);

    // -1, 0 or 1: count first, then the texts one by one.
    int Compare(const CVzSortedStringArray& other) const;
    bool operator==(const CVzSortedStringArray& other) const { return m_items == other.m_items; }

private:
    // Whether the first text goes before the second in the array's order.
    bool Precedes(LPCTSTR pszFirst, LPCTSTR pszSecond) const;
    // The first position whose text does not go before the given one.
    size_t LowerBound(LPCTSTR pszText) const;

    std::vector<CString> m_items;
    BYTE m_nFlags = 0;
    int m_nGrowBy = 0;
};
