/*
 * Builds an editable text row that keeps its action code in the item data and sends it when an
 * applied value leaves the row modified.
 */
#include "app/meterinfo/PropValue.h"

#include "app/meterinfo/MeterInfoTarget.h"
#include "toolkit/grid/cells/text/VzGridCellString.h"

CPropValue::CPropValue(LPCTSTR pszCaption, LPCTSTR pszDescription, DWORD dwAction, bool bAlwaysModified)
    : CVzPropertyValue(pszCaption), m_bAlwaysModified(bAlwaysModified)
{
    SetDescription(pszDescription);
    SetData(dwAction);
    if (CVzGridCell* pCell = CreateValueCell(RUNTIME_CLASS(CVzGridCellString)))
        pCell->ModifyStyle(kVzCellStyleReadOnly, 0);
    ResetDefaultFromValue();
}

void CPropValue::ApplyFromCell(CVzGridCell* pCell)
{
    CVzPropertyValue::ApplyFromCell(pCell);
    if (IsModified())
        SendGridAction(GetAction());
}

bool CPropValue::IsModified()
{
    // With the flag set, applying sends the action even when the text is unchanged.
    return m_bAlwaysModified || CVzPropertyValue::IsModified();
}
