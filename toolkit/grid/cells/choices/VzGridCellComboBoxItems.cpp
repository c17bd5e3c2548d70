// CVzGridCellComboBox::CComboItemsArray: the combo box's owned items and their sort.
#include "toolkit/grid/cells/choices/VzGridCellComboBox.h"

#include "toolkit/grid/data/VzQuickSort.h"

#include <utility>

// Holds the list entries by owning pointer, so moving an entry changes its index but not the
// address of its ITEM_INFO. Sort works on indexes and gets its order from the owning cell's
// CompareItems. A null item is dropped without an error; otherwise nIndex must lie between 0 and
// the current size.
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
    // The sorted mark comes off before the first swap, so a comparison that throws leaves the
    // array unmarked. An empty array passes the range 0 to -1.
    m_nFlags &= BYTE(~kItemsSorted);
    VzQuickSort(
        0, GetSize() - 1,
        [this, bAscending](int nFirst, int nSecond) {
            const int nOrder = CompareElements(nFirst, nSecond);
            return bAscending ? nOrder : -nOrder;
        },
        [this](int nFirst, int nSecond) { SwapElements(nFirst, nSecond); });
    m_nFlags |= kItemsSorted;
}
