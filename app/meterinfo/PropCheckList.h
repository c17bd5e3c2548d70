// CPropCheckList: a check-list row of the meter-information view (the graph's "Values", "Zero of scale"
// and "Lock scale", the logged "Values", the meter's "Error Flags"). The item data holds the action
// code in its low 16 bits and the check limit in its high 16 bits: at most that many entries stay
// checked after a user edit. Every operation that changes the list first drops a pending user change
// and ends with the value taken as the default.
#pragma once

#include "toolkit/grid/property/model/VzPropertyValue.h"

#include <set>
#include <vector>

class CVzGridCellCheckListComboBox;

class CPropCheckList : public CVzPropertyValue
{
    DECLARE_SERIAL(CPropCheckList)
public:
    static constexpr int kUnlimited = 0xFFFF;

    CPropCheckList(LPCTSTR pszCaption = nullptr, LPCTSTR pszDescription = nullptr, DWORD dwAction = 0,
                   int nLimit = kUnlimited);

    // The base assignment; a modified list keeps only its first checks up to the limit and sends the
    // row's action.
    void ApplyFromCell(CVzGridCell* pCell) override;

    // The names in order (item data = index), the first count checked; a count that is negative or above
    // the limit means the limit, a limit of -1 unlimited.
    void SetItems(const std::vector<CString>& names, int nLimit, int nCount);
    // The names in order, each checked while fewer than the limit are and it is in the set (exact text).
    void SetItemsFromSet(const std::vector<CString>& names, int nLimit, const std::set<CString>& checked);
    void AddItem(LPCTSTR pszText, bool bChecked, bool bEnabled);
    void RemoveAllItems();
    // True when the entry's state changed or a pending user change was dropped; indexes outside the
    // list are ignored.
    bool SetCheck(int nIndex, bool bChecked);
    // Checked: the first entries up to the limit; unchecked: none.
    void CheckAll(bool bChecked);
    // Only on a modified row: unchecks every checked entry after the first limit ones.
    void LimitChecks();
    // The checked texts in list order, at most the limit.
    void GetCheckedList(std::vector<CString>& names);
    void GetCheckedSet(std::set<CString>& names);

    DWORD GetAction() const { return GetData() & 0xFFFF; }
    int GetLimit() const { return static_cast<int>(GetData() >> 16); }
    int GetCount();
    bool IsChecked(int nIndex);

private:
    CVzGridCellCheckListComboBox* ValueList();
    void SetLimit(int nLimit);
    // Drops a pending user change; true when there was one.
    bool UndoUserChange();
};
