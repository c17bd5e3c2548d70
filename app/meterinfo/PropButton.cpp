/*
 * Builds a button row: the constructor fills one message-sender cell with text and action code,
 * then makes that state the default so the new row doesn't count as edited.
 */
#include "app/meterinfo/PropButton.h"

#include "app/meterinfo/VzGridCellButtonMessageSender.h"

IMPLEMENT_SERIAL(CPropButton, CVzPropertyValue, VERSIONABLE_SCHEMA | 1)

CPropButton::CPropButton(LPCTSTR pszCaption, LPCTSTR pszDescription, LPCTSTR pszButtonText, DWORD dwButtonCode)
    : CVzPropertyValue(pszCaption)
{
    SetDescription(pszDescription);
    if (CVzGridCell* pButton = CreateValueCell(RUNTIME_CLASS(CVzGridCellButtonMessageSender))) {
        pButton->ModifyStyle(kVzCellStyleReadOnly, 0);
        pButton->SetText(pszButtonText, false);
        pButton->SetUserData(dwButtonCode);
    }
    ResetDefaultFromValue();
}
