// CVzSortedStringArray: texts kept in ascending ordinal order (UTF-16 units as unsigned numbers) without
// repeats. The header-filter cells keep their selected and offered values in it, and the grid collects
// a column's distinct texts into it for their value lists.
#pragma once

#include "framework/include/afx.h"

#include <vector>

// Ordinal order of two texts (UTF-16 units, case-sensitive, no locale; null as empty): -1, 0 or 1.
int CompareStringsForSort(LPCTSTR pszLeft, LPCTSTR pszRight);

class CVzSortedStringArray
{
public:
    int GetCount() const { return int(m_items.size()); }
    bool IsEmpty() const { return m_items.empty(); }
    const CString& GetAt(int nIndex) const { return m_items[size_t(nIndex)]; }
    void RemoveAll() { m_items.clear(); }

    // The index of the text; -1 when it is not held.
    int Find(LPCTSTR pszText) const;
    // Adds the text in its place; false when it was held already.
    bool Insert(LPCTSTR pszText);
    // Removes the text; false when it was not held.
    bool Remove(LPCTSTR pszText);

    // -1, 0 or 1: count first, then the texts one by one.
    int Compare(const CVzSortedStringArray& other) const;
    bool operator==(const CVzSortedStringArray& other) const { return m_items == other.m_items; }

private:
    // The first position whose text does not come before the given one.
    size_t LowerBound(LPCTSTR pszText) const;

    std::vector<CString> m_items;
};
