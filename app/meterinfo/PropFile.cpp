/*
 * Builds a property row whose value is a file-name cell set up for saving, and hands the chosen
 * name back as that cell's text.
 */
#include "app/meterinfo/PropFile.h"

#include "app/meterinfo/ZemVzGridCellFile.h"

IMPLEMENT_SERIAL(CPropFile, CVzPropertyValue, VERSIONABLE_SCHEMA | 1)

CPropFile::CPropFile(LPCTSTR pszCaption, LPCTSTR pszDescription) : CVzPropertyValue(pszCaption)
{
    SetDescription(pszDescription);
    if (auto* pFile = static_cast<CZemVzGridCellFile*>(CreateValueCell(RUNTIME_CLASS(CZemVzGridCellFile)))) {
        pFile->ModifyStyle(kVzCellStyleReadOnly, 0);
        pFile->SetOpenDialog(false);
        pFile->SetDialogFlags(kDialogFlags);
        pFile->SetDefExt(kDefaultExtension);
        pFile->SetFilter(kFilter);
    }
    // Comes after the cell setup so that the default is taken from the finished value.
    ResetDefaultFromValue();
}

CString CPropFile::GetFileName()
{
    // Stays empty when the row has no value cell.
    CString strText;
    if (CVzGridCell* pCell = GetValueCell())
        pCell->GetText(strText);
    return strText;
}
