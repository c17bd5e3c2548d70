/*
 * Keeps distinct texts in a vector ordered for binary search. LowerBound does that search through
 * Precedes, which reads the descending flag, and Find, InsertSortedUnique and Remove all rest on
 * it. The flag and the stored order therefore have to change together, as they do in
 * SetDescending; a lone call to SwapElements can leave the searches working on a wrong order.
 */
#include "toolkit/grid/cells/text/VzSortedStringArray.h"

#include <algorithm>

int CompareStringsForSort(LPCTSTR pszLeft, LPCTSTR pszRight)
{
    const int nOrder = ::wcscmp(pszLeft ? pszLeft : L"", pszRight ? pszRight : L"");
    return nOrder < 0 ? -1 : nOrder > 0 ? 1 : 0;
}

void CVzSortedStringArray::SetDescending(bool bDescending)
{
    if (bDescending == IsDescending())
        return;
    m_nFlags ^= kDescending;
    // The texts are distinct, so swapping from the ends inwards gives the exact opposite order: a,
    // b, c becomes c, b, a with the middle one left in place.
    for (int nFirst = 0, nLast = GetCount() - 1; nFirst < nLast; ++nFirst, --nLast)
        SwapElements(nFirst, nLast);
}

void CVzSortedStringArray::SwapElements(int nFirst, int nSecond)
{
    std::swap(m_items[size_t(nFirst)], m_items[size_t(nSecond)]);
}

bool CVzSortedStringArray::Precedes(LPCTSTR pszFirst, LPCTSTR pszSecond) const
{
    const int nOrder = CompareStringsForSort(pszFirst, pszSecond);
    return IsDescending() ? nOrder > 0 : nOrder < 0;
}

size_t CVzSortedStringArray::LowerBound(LPCTSTR pszText) const
{
    const auto it = std::lower_bound(m_items.begin(), m_items.end(), pszText,
                                     [this](const CString& item, LPCTSTR psz) { return Precedes(item, psz); });
    return size_t(it - m_items.begin());
}

int CVzSortedStringArray::Find(LPCTSTR pszText) const
{
    const size_t nAt = LowerBound(pszText);
    return nAt < m_items.size() && CompareStringsForSort(m_items[nAt], pszText) == 0 ? int(nAt) : -1;
}

int CVzSortedStringArray::InsertSortedUnique(LPCTSTR pszText)
{
    if (m_items.empty())
        m_nFlags |= kSorted;
    const size_t nAt = LowerBound(pszText);
    if (nAt < m_items.size() && CompareStringsForSort(m_items[nAt], pszText) == 0)
        return int(nAt);
    if (m_items.size() == m_items.capacity()) {
        // With no growth set, a full array of 10 texts asks for 4 more places, one of 100 for 12
        // and one of 10000 for 1024.
        const size_t nGrowBy =
            m_nGrowBy > 0 ? size_t(m_nGrowBy) : std::clamp<size_t>(m_items.size() / 8, 4, 1024);
        m_items.reserve(m_items.size() + nGrowBy);
    }
    m_items.insert(m_items.begin() + ptrdiff_t(nAt), CString(pszText ? pszText : _T("")));
    return int(nAt);
}

bool CVzSortedStringArray::Remove(LPCTSTR pszText)
{
    const int nAt = Find(pszText);
    if (nAt < 0)
        return false;
    m_items.erase(m_items.begin() + nAt);
    return true;
}

int CVzSortedStringArray::Compare(const CVzSortedStringArray& other) const
{
    // The count outranks the content: an array holding only "z" comes before one holding "a" and
    // "b".
    if (m_items.size() != other.m_items.size())
        return m_items.size() < other.m_items.size() ? -1 : 1;
    for (size_t i = 0; i < m_items.size(); ++i)
        if (const int nOrder = CompareStringsForSort(m_items[i], other.m_items[i]))
            return nOrder;
    return 0;
}
