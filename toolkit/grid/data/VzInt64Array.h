// CVzInt64Array: the toolkit's sortable array of 64-bit integers. Its sort exchanges the values through
// the virtual element swap, so a class over it can follow each exchange.
#pragma once

#include "framework/include/afx.h"

#include <vector>

class CVzInt64Array
{
public:
    CVzInt64Array() = default;
    CVzInt64Array(const CVzInt64Array&) = default;
    CVzInt64Array& operator=(const CVzInt64Array&) = default;
    virtual ~CVzInt64Array() = default;

    int GetCount() const { return int(m_values.size()); }
    LONGLONG GetAt(int nIndex) const { return m_values[size_t(nIndex)]; }
    void Add(LONGLONG nValue) { m_values.push_back(nValue); }
    void RemoveAll() { m_values.clear(); }

    // Exchanges the values at the two places.
    virtual void SwapElements(int nFirst, int nSecond);
    // Orders the values, ascending or descending, as signed numbers.
    void Sort(bool bAscending);

private:
    std::vector<LONGLONG> m_values;
};
