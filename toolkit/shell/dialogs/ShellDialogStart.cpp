/*
 * Captures the current directory before a dialog moves it, and checks a remembered folder before
 * it may replace the caller's start folder.
 */
#include "toolkit/shell/dialogs/ShellDialogStart.h"

CString CurrentDirectoryToRestore(bool bRestore)
{
    if (!bRestore)
        return CString();
    WCHAR szCurrent[MAX_PATH] = {};
    ::GetCurrentDirectoryW(MAX_PATH, szCurrent);
    return szCurrent;
}

bool ReadRememberedStartFolder(const CString& strProfile, const CString& strCompany, const CString& strProduct,
                               CVzPIDL& pidlCandidate)
{
    CVzPIDL pidlRemembered;
    // With nothing stored the candidate keeps its value; a stored folder that no longer parses
    // clears it further down.
    if (!pidlRemembered.TransferThroughRegistry(strProfile, strCompany, strProduct, false, HKEY_CURRENT_USER, false) ||
        pidlRemembered.IsEmpty())
        return false;
    const bool bRemembered = CVzPIDL::stat_PidlPathParses(pidlRemembered);
    pidlCandidate = bRemembered ? pidlRemembered : CVzPIDL();
    return bRemembered;
}
