// CPropFile: the "Log file" row: a file-name cell whose ellipsis opens the save dialog for log files.
#pragma once

#include "toolkit/grid/property/model/VzPropertyValue.h"

class CPropFile : public CVzPropertyValue
{
    DECLARE_SERIAL(CPropFile)
public:
    // OFN_OVERWRITEPROMPT, OFN_HIDEREADONLY, OFN_PATHMUSTEXIST, OFN_EXPLORER.
    static constexpr DWORD kDialogFlags = 0x80806;
    static constexpr LPCTSTR kDefaultExtension = _T("LOG");
    static constexpr LPCTSTR kFilter = _T("Log files (*.log)|*.log|All files (*.*)|*.*|");

    CPropFile(LPCTSTR pszCaption = nullptr, LPCTSTR pszDescription = nullptr);

    // The value cell's text.
    CString GetFileName();
};
