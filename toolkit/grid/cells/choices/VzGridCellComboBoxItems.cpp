// CVzGridCellComboBox::CComboItemsArray: the combo box's owned items and their sort.
#include "toolkit/grid/cells/choices/VzGridCellComboBox.h"

#include <utility>

void CVzGridCellComboBox::CComboItemsArray::InsertAt(int nIndex, std::unique_ptr<ITEM_INFO> pItem)
{
    if (pItem)
        m_items.insert(m_items.begin() + nIndex, std::move(pItem));
}

int CVzGridCellComboBox::CComboItemsArray::Find(const ITEM_INFO* pItem) const
{
    for (int nIndex = 0; nIndex < GetSize(); ++nIndex)
        if (GetAt(nIndex) == pItem)
            return nIndex;
    return -1;
}

int CVzGridCellComboBox::CComboItemsArray::CompareElements(int nFirst, int nSecond) const
{
    return m_owner.CompareItems(*GetAt(nFirst), *GetAt(nSecond));
}

void CVzGridCellComboBox::CComboItemsArray::SwapElements(int nFirst, int nSecond)
{
    std::swap(m_items[size_t(nFirst)], m_items[size_t(nSecond)]);
}

void CVzGridCellComboBox::CComboItemsArray::Sort(bool bAscending)
{
    m_nFlags = BYTE(bAscending ? m_nFlags | kItemsAscending : m_nFlags & ~kItemsAscending);
    m_nFlags &= BYTE(~kItemsSorted);
    QuickSort(0, GetSize() - 1, bAscending);
    m_nFlags |= kItemsSorted;
}

void CVzGridCellComboBox::CComboItemsArray::QuickSort(int nLeft, int nRight, bool bAscending)
{
    const auto order = [&](int nFirst, int nSecond) {
        const int nOrder = CompareElements(nFirst, nSecond);
        return bAscending ? nOrder : -nOrder;
    };
    while (nLeft < nRight) {
        int i = nLeft, j = nRight, nPivot = nLeft + (nRight - nLeft) / 2;
        while (i <= j) {
            while (order(i, nPivot) < 0)
                ++i;
            while (order(j, nPivot) > 0)
                --j;
            if (i > j)
                break;
            if (order(i, j) != 0) {
                SwapElements(i, j);
                // The pivot is an item, not a place: follow it.
                if (nPivot == i)
                    nPivot = j;
                else if (nPivot == j)
                    nPivot = i;
            }
            ++i;
            --j;
        }
        if (nLeft < j)
            QuickSort(nLeft, j, bAscending);
        nLeft = i;
    }
}
