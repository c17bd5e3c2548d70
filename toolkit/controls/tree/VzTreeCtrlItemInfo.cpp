// The tree item record's drop-down entries.
#include "toolkit/controls/tree/VzTreeCtrlItemInfo.h"

#include <algorithm>

// The entry is copied, so the caller keeps its own. Entries live on the heap one by one, and
// pointers from GetComboItem therefore survive additions and last until that entry is removed.
int CVzTreeCtrl::TREEITEMINFO_t::AddComboItem(const COMBOBOXITEMDATA_t& item)
{
    m_comboItems.push_back(std::make_unique<COMBOBOXITEMDATA_t>(item));
    return int(m_comboItems.size()) - 1;
}

int CVzTreeCtrl::TREEITEMINFO_t::InsertComboItem(int nIndex, COMBOBOXITEMDATA_t* pItem, bool bCopy)
{
    if (!pItem)
        return -1;
    // Without bCopy the pointer must come from new, as the unique_ptr deletes it in the end.
    std::unique_ptr<COMBOBOXITEMDATA_t> entry(bCopy ? new COMBOBOXITEMDATA_t(*pItem) : pItem);
    // With three entries, index 7 or -1 becomes 3, the end.
    if (nIndex < 0 || nIndex > int(m_comboItems.size()))
        nIndex = int(m_comboItems.size());
    m_comboItems.insert(m_comboItems.begin() + nIndex, std::move(entry));
    return nIndex;
}

CVzTreeCtrl::COMBOBOXITEMDATA_t* CVzTreeCtrl::TREEITEMINFO_t::GetComboItem(int nIndex) const
{
    if (nIndex < 0 || nIndex >= int(m_comboItems.size()))
        return nullptr;
    return m_comboItems[size_t(nIndex)].get();
}

CVzTreeCtrl::COMBOBOXITEMDATA_t& CVzTreeCtrl::TREEITEMINFO_t::GetComboItemRef(int nIndex) const
{
    COMBOBOXITEMDATA_t* pItem = GetComboItem(nIndex);
    // The throw does not return, so the dereference below never meets null.
    if (!pItem)
        AfxThrowUserException();
    return *pItem;
}

int CVzTreeCtrl::TREEITEMINFO_t::RemoveComboItems(int nStart, int nCount)
{
    const int nSize = int(m_comboItems.size());
    if (nStart < 0 || nStart >= nSize || nCount == 0)
        return 0;
    // Of five entries, start 3 with count 10 ends at 5 and removes two.
    const int nEnd = nCount < 0 ? nSize : std::min(nSize, nStart + nCount);
    m_comboItems.erase(m_comboItems.begin() + nStart, m_comboItems.begin() + nEnd);
    return nEnd - nStart;
}
