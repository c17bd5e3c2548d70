/*
 * Sorts by giving VzQuickSort places rather than values; the callbacks read and exchange the
 * elements, and fewer than two values leave nothing to do.
 */
#include "toolkit/grid/data/VzInt64Array.h"

#include "toolkit/grid/data/VzQuickSort.h"

#include <utility>

void CVzInt64Array::SwapElements(int nFirst, int nSecond)
{
    std::swap(m_values[size_t(nFirst)], m_values[size_t(nSecond)]);
}

void CVzInt64Array::Sort(bool bAscending)
{
    VzQuickSort(
        0, GetCount() - 1,
        [this, bAscending](int nFirst, int nSecond) {
            const LONGLONG nLeft = GetAt(nFirst), nRight = GetAt(nSecond);
            // Compared rather than subtracted, since the difference of two far-apart values can
            // overflow.
            const int nOrder = nLeft < nRight ? -1 : nLeft > nRight ? 1 : 0;
            return bAscending ? nOrder : -nOrder;
        },
        [this](int nFirst, int nSecond) { SwapElements(nFirst, nSecond); });
}
