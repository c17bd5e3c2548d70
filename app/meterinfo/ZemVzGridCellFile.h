// CZemVzGridCellFile: the file-name cell of the log file row. Its ellipsis button opens the framework's
// file dialog in the cell's open or save mode with the cell's extension, flags and filter.
#pragma once

#include "toolkit/grid/cells/text/VzGridCellFile.h"

class CZemVzGridCellFile : public CVzGridCellFile
{
    DECLARE_SERIAL(CZemVzGridCellFile)
public:
    explicit CZemVzGridCellFile(CVzGridDataProvider* pDataProvider = nullptr);

    CVzGridCell* Clone(IMalloc* pMalloc) const override { return stat_CloneAs(*this, pMalloc); }
    // True with the chosen path when the user confirms a non-empty one; the path is unchanged otherwise.
    bool ShowFileDialog(bool bOpen, CString& strPath, LPCTSTR pszDefExt, DWORD dwFlags, LPCTSTR pszFilter,
                        CWnd* pParent) override;
    virtual void AssignFrom(const CVzGridCell& other) { Assign(other); }
};
