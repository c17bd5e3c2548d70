// CPropCheckList. Sections: construction and apply, filling, checks, reading.
#include "app/meterinfo/PropCheckList.h"

#include "app/meterinfo/MeterInfoTarget.h"
#include "toolkit/grid/cells/choices/VzGridCellCheckListComboBox.h"

IMPLEMENT_SERIAL(CPropCheckList, CVzPropertyValue, VERSIONABLE_SCHEMA | 1)

namespace {

constexpr DWORD kActionMask = 0xFFFF;
// Action 0x0012 with limit 4 is stored as 0x00040012.
constexpr int kLimitShift = 16;

} // namespace

// ---- Construction and apply ----

CPropCheckList::CPropCheckList(LPCTSTR pszCaption, LPCTSTR pszDescription, DWORD dwAction, int nLimit)
    : CVzPropertyValue(pszCaption)
{
    SetDescription(pszDescription);
    // The action goes in first, because SetLimit keeps whatever low word it finds and replaces
    // only the high one.
    SetData(dwAction & kActionMask);
    SetLimit(nLimit);
    if (CVzGridCell* pCell = CreateValueCell(RUNTIME_CLASS(CVzGridCellCheckListComboBox))) {
        pCell->ModifyStyle(kVzCellStyleReadOnly, 0);
        pCell->Empty();
    }
    ResetDefaultFromValue();
}

void CPropCheckList::ApplyFromCell(CVzGridCell* pCell)
{
    CVzPropertyValue::ApplyFromCell(pCell);
    if (!IsModified())
        return;
    // Trimming comes before the action so that a handler reading the list sees at most the limit.
    // The default stays untouched here, so the edit remains pending until a later programmatic
    // change drops it.
    LimitChecks();
    SendGridAction(GetAction());
}

CVzGridCellCheckListComboBox* CPropCheckList::ValueList()
{
    // The class check makes the cast valid; callers treat null as an empty list.
    CVzGridCell* pCell = GetValueCell();
    return pCell != nullptr && pCell->IsKindOf(RUNTIME_CLASS(CVzGridCellCheckListComboBox))
               ? static_cast<CVzGridCellCheckListComboBox*>(pCell)
               : nullptr;
}

void CPropCheckList::SetLimit(int nLimit)
{
    // Both -1 and 70000 become 0xFFFF, while 0 stays 0 and allows no checks.
    const DWORD dwLimit = nLimit < 0 || nLimit > kUnlimited ? kUnlimited : static_cast<DWORD>(nLimit);
    SetData((GetData() & kActionMask) | (dwLimit << kLimitShift));
}

bool CPropCheckList::UndoUserChange()
{
    if (!IsModified())
        return false;
    ResetValueFromDefault();
    return true;
}

// ---- Filling ----

void CPropCheckList::SetItems(const std::vector<CString>& names, int nLimit, int nCount)
{
    SetLimit(nLimit);
    // With limit 4, a count of -1 or 9 gives 4 and a count of 2 stays 2.
    const int nChecked = nCount < 0 || nCount > GetLimit() ? GetLimit() : nCount;
    // This also drops a pending user edit, so the new entries start from an empty, unmodified
    // list.
    RemoveAllItems();
    CVzGridCellCheckListComboBox* pList = ValueList();
    if (pList == nullptr)
        return;
    for (size_t i = 0; i < names.size(); ++i) {
        const int nIndex = pList->AddItem(names[i], static_cast<DWORD>(i));
        pList->SetItemCheck(nIndex, static_cast<int>(i) < nChecked ? 1 : 0);
    }
    ResetDefaultFromValue();
}

void CPropCheckList::SetItemsFromSet(const std::vector<CString>& names, int nLimit,
                                     const std::set<CString>& checked)
{
    SetLimit(nLimit);
    RemoveAllItems();
    CVzGridCellCheckListComboBox* pList = ValueList();
    if (pList == nullptr)
        return;
    int nChecked = 0;
    for (size_t i = 0; i < names.size(); ++i) {
        const int nIndex = pList->AddItem(names[i], static_cast<DWORD>(i));
        // List order decides who gets the places: for names A, B, C, D, limit 2 and the set {A, C,
        // D}, A and C are checked and D is not.
        const bool bCheck = nChecked < GetLimit() && checked.count(names[i]) != 0;
        nChecked += bCheck ? 1 : 0;
        pList->SetItemCheck(nIndex, bCheck ? 1 : 0);
    }
    ResetDefaultFromValue();
}

void CPropCheckList::AddItem(LPCTSTR pszText, bool bChecked, bool bEnabled)
{
    // Without this, the reset at the end would turn a pending user edit into the default.
    UndoUserChange();
    if (CVzGridCellCheckListComboBox* pList = ValueList()) {
        const int nIndex = pList->AddItem(pszText, 0);
        pList->SetItemCheck(nIndex, bChecked ? 1 : 0);
        pList->GetItemInfo(nIndex)->bEnabled = bEnabled;
    }
    ResetDefaultFromValue();
}

void CPropCheckList::RemoveAllItems()
{
    UndoUserChange();
    if (CVzGridCellCheckListComboBox* pList = ValueList())
        pList->ResetContent();
    ResetDefaultFromValue();
}

// ---- Checks ----

bool CPropCheckList::SetCheck(int nIndex, bool bChecked)
{
    // The edit is dropped before the comparison below, so bChecked is measured against the default
    // state, and a dropped edit alone already counts as a change.
    bool bChanged = UndoUserChange();
    CVzGridCellCheckListComboBox* pList = ValueList();
    if (pList == nullptr || !pList->IsValidItemIndex(nIndex) || IsChecked(nIndex) == bChecked)
        return bChanged;
    pList->SetItemCheck(nIndex, bChecked ? 1 : 0);
    // Must run before the default is reset, since LimitChecks does nothing on an unmodified row.
    // Earlier entries win: with limit 2 and entries 1 and 2 checked, checking 0 unchecks 2.
    if (bChecked)
        LimitChecks();
    ResetDefaultFromValue();
    return true;
}

void CPropCheckList::CheckAll(bool bChecked)
{
    UndoUserChange();
    if (CVzGridCellCheckListComboBox* pList = ValueList()) {
        // The limit is compared with the index, so five entries with limit 4 leave 0 to 3 checked
        // and 4 unchecked.
        for (int nIndex = 0; nIndex < pList->GetCount(); ++nIndex)
            pList->SetItemCheck(nIndex, bChecked && nIndex < GetLimit() ? 1 : 0);
    }
    ResetDefaultFromValue();
}

void CPropCheckList::LimitChecks()
{
    CVzGridCellCheckListComboBox* pList = ValueList();
    if (pList == nullptr || !IsModified())
        return;
    int nChecked = 0;
    for (int nIndex = 0; nIndex < pList->GetCount(); ++nIndex) {
        if (!IsChecked(nIndex))
            continue;
        // With limit 2 and checks at 0, 2 and 3, the first two are counted and 3 is cleared.
        if (nChecked < GetLimit())
            ++nChecked;
        else
            pList->SetItemCheck(nIndex, 0);
    }
}

// ---- Reading ----

int CPropCheckList::GetCount()
{
    const CVzGridCellCheckListComboBox* pList = ValueList();
    return pList != nullptr ? pList->GetCount() : 0;
}

bool CPropCheckList::IsChecked(int nIndex)
{
    const CVzGridCellCheckListComboBox* pList = ValueList();
    const CVzGridCellCheckListComboBox::ITEM_INFO* pItem = pList != nullptr ? pList->GetItemInfo(nIndex) : nullptr;
    // A missing cell or item reads as unchecked, as does a check value of zero or below.
    return pItem != nullptr && pItem->nCheck > 0;
}

void CPropCheckList::GetCheckedList(std::vector<CString>& names)
{
    names.clear();
    const CVzGridCellCheckListComboBox* pList = ValueList();
    if (pList == nullptr)
        return;
    // The limit is applied again here because AddItem can check entries without regard to it.
    for (int nIndex = 0; nIndex < pList->GetCount() && static_cast<int>(names.size()) < GetLimit(); ++nIndex) {
        if (IsChecked(nIndex))
            names.push_back(pList->GetItemText(nIndex));
    }
}

void CPropCheckList::GetCheckedSet(std::set<CString>& names)
{
    std::vector<CString> list;
    GetCheckedList(list);
    // The set replaces the previous contents, loses list order and merges equal texts.
    names = std::set<CString>(list.begin(), list.end());
}
