#include "app/meterinfo/ZemVzGridCellFile.h"

#include "framework/include/afxdlgs.h"

IMPLEMENT_SERIAL(CZemVzGridCellFile, CVzGridCellFile, VERSIONABLE_SCHEMA | 1)

CZemVzGridCellFile::CZemVzGridCellFile(CVzGridDataProvider* pDataProvider) : CVzGridCellFile(pDataProvider)
{
}

bool CZemVzGridCellFile::ShowFileDialog(bool bOpen, CString& strPath, LPCTSTR pszDefExt, DWORD dwFlags,
                                        LPCTSTR pszFilter, CWnd* pParent)
{
    CFileDialog dialog(bOpen ? TRUE : FALSE, pszDefExt, strPath, dwFlags, pszFilter, pParent, 0, TRUE);
    if (dialog.DoModal() != IDOK)
        return false;
    // The whole path is kept: a path cut to a fixed buffer would name another file.
    const CString strChosen = dialog.GetPathName();
    if (strChosen.IsEmpty())
        return false;
    strPath = strChosen;
    return true;
}
