/*
 * Turns the process's command line into a shell command, a file name and print-to details.
 * CWinApp::ParseCommandLine splits the line and feeds the arguments one by one to ParseParam,
 * which keeps its progress in the CCommandLineInfo fields. Order matters: a print flag must come
 * before the file it applies to.
 */
#include "framework/include/AfxCommandLineInfo.h"
#include "framework/include/afxwin.h"

#include <shellapi.h>

void CCommandLineInfo::ParseParam(const TCHAR* pszParam, BOOL bFlag, BOOL bLast)
{
    (void)bLast;
    if (bFlag) {
        const struct
        {
            LPCTSTR pszFlag;
            int nCommand;
        } kCommands[] = {{_T("pt"), FilePrintTo}, {_T("p"), FilePrint},           {_T("dde"), FileDDE},
                         {_T("Register"), AppRegister}, {_T("Regserver"), AppRegister},
                         {_T("Unregister"), AppUnregister}, {_T("Unregserver"), AppUnregister}};
        for (const auto& command : kCommands)
            if (_tcsicmp(pszParam, command.pszFlag) == 0) {
                // The table stores plain ints, so decltype names the field's own type for the cast
                // back.
                m_nShellCommand = decltype(m_nShellCommand)(command.nCommand);
                return;
            }
        // Both flags hide the splash screen and set exactly one of the two run modes; an unknown
        // flag changes nothing.
        if (_tcsicmp(pszParam, _T("Embedding")) == 0 || _tcsicmp(pszParam, _T("Automation")) == 0) {
            m_bRunEmbedded = _tcsicmp(pszParam, _T("Embedding")) == 0;
            m_bRunAutomated = !m_bRunEmbedded;
            m_bShowSplash = FALSE;
        }
        return;
    }
    if (m_nShellCommand == FilePrintTo && !m_strFileName.IsEmpty()) {
        // After the file: printer, driver, port; anything more is ignored.
        CString* const pNext = m_strPrinterName.IsEmpty()  ? &m_strPrinterName
                               : m_strDriverName.IsEmpty() ? &m_strDriverName
                               : m_strPortName.IsEmpty()   ? &m_strPortName
                                                           : nullptr;
        if (pNext)
            *pNext = pszParam;
        return;
    }
    if (m_strFileName.IsEmpty()) {
        m_strFileName = pszParam;
        // A bare file name turns the default command into an open, while a command set by an
        // earlier flag stays: "/p a.txt" still prints.
        if (m_nShellCommand == FileNew)
            m_nShellCommand = FileOpen;
        m_bShowSplash = m_nShellCommand != FilePrint && m_nShellCommand != FilePrintTo;
    }
}

void CWinApp::ParseCommandLine(CCommandLineInfo& rCmdInfo)
{
    // The process's own command line: the C runtime's argument array depends on the entry point.
    int nArgs = 0;
    // The array and its strings come as a single block, so one LocalFree releases them all.
    LPWSTR* ppszArgs = ::CommandLineToArgvW(::GetCommandLineW(), &nArgs);
    if (!ppszArgs)
        return;
    // Index 0 is the program name and is skipped. The leading '-' or '/' is cut off before the
    // call, so ParseParam sees "pt" for "/pt".
    for (int i = 1; i < nArgs; ++i) {
        const CString strParam(ppszArgs[i]);
        const bool bFlag = !strParam.IsEmpty() && (strParam[0] == _T('-') || strParam[0] == _T('/'));
        rCmdInfo.ParseParam(LPCTSTR(strParam) + (bFlag ? 1 : 0), bFlag, i + 1 == nArgs);
    }
    ::LocalFree(ppszArgs);
}
