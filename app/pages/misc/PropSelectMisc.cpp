/*
 * Builds a choice row whose entries live in the value cell's combo box and not in the row. The
 * constructor fills that box, and GetEntries and HasSelection read it back through Combo on each
 * call.
 */
#include "app/pages/misc/PropSelectMisc.h"

#include "toolkit/grid/cells/choices/VzGridCellComboBox.h"

IMPLEMENT_SERIAL(CPropSelectMisc, CPropSelect, VERSIONABLE_SCHEMA | 1)

CPropSelectMisc::CPropSelectMisc(LPCTSTR pszCaption, LPCTSTR pszDescription,
                                 const std::vector<MiscChoice>& entries, int nSelected, DWORD dwAction)
    : CPropSelect(pszCaption, pszDescription, dwAction)
{
    if (CVzGridCellComboBox* pCombo = Combo()) {
        pCombo->ModifyStyle(kVzCellStyleAlignRight, kVzCellStyleReadOnly);
        for (const MiscChoice& entry : entries) {
            const int nIndex = pCombo->AddItem(entry.m_text, entry.m_dwData);
            if (CVzGridCellComboBox::ITEM_INFO* pInfo = pCombo->GetItemInfo(nIndex))
                pInfo->bEnabled = entry.m_bEnabled;
        }
        if (!entries.empty())
            pCombo->SetCurSel(nSelected, true);
    }
    // Comes after the selection, so that the initial choice becomes the default and does not count
    // as an edit.
    ResetDefaultFromValue();
}

void CPropSelectMisc::ApplyFromCell(CVzGridCell* pCell)
{
    // Names CVzPropertyValue directly, so CPropSelect's own handling of an edit is bypassed.
    CVzPropertyValue::ApplyFromCell(pCell);
}

CVzGridCellComboBox* CPropSelectMisc::Combo()
{
    CVzGridCell* pCell = GetValueCell();
    // The kind is checked before the cast; callers must handle null when the cell is no combo box.
    return pCell && pCell->IsKindOf(RUNTIME_CLASS(CVzGridCellComboBox))
               ? static_cast<CVzGridCellComboBox*>(pCell)
               : nullptr;
}

std::vector<MiscChoice> CPropSelectMisc::GetEntries()
{
    std::vector<MiscChoice> entries;
    if (CVzGridCellComboBox* pCombo = Combo()) {
        for (int i = 0; i < pCombo->GetCount(); ++i) {
            const CVzGridCellComboBox::ITEM_INFO* pInfo = pCombo->GetItemInfo(i);
            entries.push_back({pInfo->strText, pInfo->dwValue, pInfo->bEnabled});
        }
    }
    return entries;
}

bool CPropSelectMisc::HasSelection()
{
    CVzGridCellComboBox* pCombo = Combo();
    return pCombo && pCombo->GetItemInfo(pCombo->GetCurSel()) != nullptr;
}
