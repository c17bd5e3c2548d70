/*
 * Builds a choice row from a list of entries and turns an applied change into a grid action. The
 * row's own item data holds the action code, while each combo item holds the number of its entry,
 * so the two are read by different calls. Code selects by number without sending the action; a
 * user's edit arrives through ApplyFromCell.
 */
#include "app/meterinfo/PropSelect.h"

#include "app/meterinfo/MeterInfoTarget.h"
#include "toolkit/grid/cells/choices/VzGridCellComboBox.h"

IMPLEMENT_SERIAL(CPropSelect, CVzPropertyValue, VERSIONABLE_SCHEMA | 1)

CPropSelect::CPropSelect(LPCTSTR pszCaption, LPCTSTR pszDescription, DWORD dwAction,
                         std::initializer_list<Entry> entries)
    : CVzPropertyValue(pszCaption)
{
    SetDescription(pszDescription);
    SetData(dwAction);
    if (auto* pCombo = static_cast<CVzGridCellComboBox*>(CreateValueCell(RUNTIME_CLASS(CVzGridCellComboBox)))) {
        pCombo->ModifyStyle(kVzCellStyleReadOnly, 0);
        pCombo->SetRestrictToItems(true);
        for (const Entry& entry : entries) {
            const int nIndex = pCombo->AddItem(entry.text, entry.data);
            pCombo->GetItemInfo(nIndex)->bEnabled = entry.enabled;
        }
        // An empty entry list, the constructor's default, leaves nothing selected.
        if (pCombo->GetCount() > 0)
            pCombo->SetCurSel(0, true);
    }
    ResetDefaultFromValue();
}

CVzGridCellComboBox* CPropSelect::ValueCombo() const
{
    CVzGridCell* pCell = const_cast<CPropSelect*>(this)->GetValueCell();
    return pCell != nullptr && pCell->IsKindOf(RUNTIME_CLASS(CVzGridCellComboBox))
               ? static_cast<CVzGridCellComboBox*>(pCell)
               : nullptr;
}

void CPropSelect::ApplyFromCell(CVzGridCell* pCell)
{
    CVzPropertyValue::ApplyFromCell(pCell);
    // Tested after the base call, which assigns the cell's value; before it, the test would judge
    // the old value.
    if (IsModified())
        SendGridAction(GetAction());
}

void CPropSelect::SelectByData(DWORD dwData)
{
    CVzGridCellComboBox* pCombo = ValueCombo();
    if (pCombo == nullptr)
        return;
    for (int nIndex = 0; nIndex < pCombo->GetCount(); ++nIndex) {
        if (pCombo->GetItemLParam(nIndex) == dwData) {
            pCombo->SetCurSel(nIndex, true);
            // The default moves along, so a selection made by code is not left standing as a
            // user's change.
            ResetDefaultFromValue();
            return;
        }
    }
}

DWORD CPropSelect::GetSelectedData(DWORD dwFallback) const
{
    const CVzGridCellComboBox* pCombo = ValueCombo();
    return pCombo != nullptr && pCombo->GetCurSel() >= 0 ? pCombo->GetItemLParam(pCombo->GetCurSel())
                                                         : dwFallback;
}
