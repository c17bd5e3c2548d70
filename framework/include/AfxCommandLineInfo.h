// CCommandLineInfo: what the program's command line asks for, as CWinApp::ParseCommandLine reads it
// parameter by parameter: a file to open or print, or the print-to command with its printer, driver
// and port ("/pt file printer driver port"). Flags start with '-' or '/'.
#pragma once

#include "framework/include/afx.h"

class CCommandLineInfo : public CObject
{
public:
    enum
    {
        FileNew,
        FileOpen,
        FilePrint,
        FilePrintTo,
        FileDDE,
        AppRegister,
        AppUnregister,
        FileNothing = -1
    } m_nShellCommand = FileNew;

    CCommandLineInfo() = default;
    ~CCommandLineInfo() override = default;

    // One parameter, without its flag character when bFlag; bLast for the last one.
    virtual void ParseParam(const TCHAR* pszParam, BOOL bFlag, BOOL bLast);

    BOOL m_bShowSplash = TRUE;
    BOOL m_bRunEmbedded = FALSE;
    BOOL m_bRunAutomated = FALSE;
    CString m_strFileName;
    // The print-to command's printer, driver and port, in the order the command line gives them.
    CString m_strPrinterName;
    CString m_strDriverName;
    CString m_strPortName;
};
