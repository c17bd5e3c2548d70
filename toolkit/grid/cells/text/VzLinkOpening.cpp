#include "VzLinkOpening.h"

#include "VzResourceManagerAutoPtr.h"

#include <intshcut.h>
#include <ole2.h>
#include <shellapi.h>

#include <vector>

namespace {

const GUID kInternetShortcutClass = {
    0xFBF23B40, 0xE3F0, 0x101B, {0x84, 0x88, 0x00, 0xAA, 0x00, 0x3E, 0x56, 0xF8}};
const GUID kUniformResourceLocator = {
    0xCABB0DA0, 0xDA57, 0x11CF, {0x99, 0x74, 0x00, 0x20, 0xAF, 0xD7, 0x97, 0x62}};
constexpr INT_PTR kShellExecuteSuccessAbove = 32;

void ShowError(int nCode)
{
    CString strText;
    strText.Format(_T("Unable to open hyper link:\n%s"), (LPCTSTR)VzLinkErrorText(nCode));
    UINT nFlags = MB_OK | MB_ICONERROR;
    if (g_ResourceManager->IsRightToLeftLanguage() > 0)
        nFlags |= MB_RTLREADING;
    ::MessageBox(::GetDesktopWindow(), strText, nullptr, nFlags);
}

// The default value of a HKEY_CLASSES_ROOT key, whatever its length.
bool ReadClassesValue(const CString& strKey, CString& strValue)
{
    LONG nSize = 0;
    if (::RegQueryValue(HKEY_CLASSES_ROOT, strKey, nullptr, &nSize) != ERROR_SUCCESS || nSize <= 0)
        return false;
    std::vector<TCHAR> buffer(nSize / sizeof(TCHAR) + 1);
    if (::RegQueryValue(HKEY_CLASSES_ROOT, strKey, buffer.data(), &nSize) != ERROR_SUCCESS)
        return false;
    strValue = buffer.data();
    return !strValue.IsEmpty();
}

} // namespace

LPCTSTR VzLinkVerbText(int nVerb)
{
    switch (nVerb) {
    case kVzLinkOpen:
        return _T("open");
    case kVzLinkEdit:
        return _T("edit");
    case kVzLinkPrint:
        return _T("print");
    default:
        return nullptr;
    }
}

bool VzIsWebAddress(const CString& strAddress)
{
    return _tcsnicmp(strAddress, _T("http://"), 7) == 0 || _tcsnicmp(strAddress, _T("file://"), 7) == 0 ||
           _tcsnicmp(strAddress, _T("www."), 4) == 0 || _tcsnicmp(strAddress, _T("web."), 4) == 0;
}

CString VzLinkErrorText(int nCode)
{
    switch (nCode) {
    case 0:
        return _T("OS is out of memory or resources.");
    case ERROR_FILE_NOT_FOUND:
        return _T("File was not found.");
    case ERROR_PATH_NOT_FOUND:
        return _T("Path was not found.");
    case ERROR_ACCESS_DENIED:
        return _T("OS denied access to the file.");
    case ERROR_NOT_ENOUGH_MEMORY:
        return _T("Not enough memory.");
    case ERROR_BAD_FORMAT:
        return _T("EXE file is invalid (must run on other platform or error in its image).");
    case SE_ERR_SHARE:
        return _T("A sharing violation occurred.");
    case SE_ERR_ASSOCINCOMPLETE:
        return _T("The filename association is incomplete or invalid.");
    case SE_ERR_DDETIMEOUT:
        return _T("DDE transaction could not be completed due to request timed out.");
    case SE_ERR_DDEFAIL:
        return _T("DDE transaction failed.");
    case SE_ERR_DDEBUSY:
        return _T("DDE transaction was not completed due to other DDE transactions.");
    case SE_ERR_NOASSOC:
        return _T("There is no application associated with the given filename extension.");
    case SE_ERR_DLLNOTFOUND:
        return _T("DLL was not found.");
    default: {
        CString strText;
        strText.Format(_T("Unknown Error (%d=0x%X) occurred."), nCode, nCode);
        return strText;
    }
    }
}

CString VzHtmlCommandLine(const CString& strCommand, const CString& strAddress)
{
    int nCut = strCommand.Find(_T("\"%1\""));
    if (nCut < 0)
        nCut = strCommand.Find(_T("%1"));
    CString strLine = nCut >= 0 ? strCommand.Left(nCut) : strCommand;
    strLine.TrimRight();
    // Quoted, so an address with blanks or quotes stays one argument.
    CString strQuoted = strAddress;
    strQuoted.Remove(_T('"'));
    return strLine + _T(" \"") + strQuoted + _T("\"");
}

bool VzOpenByInternetShortcut(const CString& strAddress, int nVerb)
{
    IUniformResourceLocatorW* pLocator = nullptr;
    if (FAILED(CoCreateInstance(kInternetShortcutClass, nullptr, CLSCTX_INPROC_SERVER,
                                kUniformResourceLocator, reinterpret_cast<void**>(&pLocator))))
        return false;
    bool bOpened = false;
    if (SUCCEEDED(pLocator->SetURL(strAddress, IURL_SETURL_FL_GUESS_PROTOCOL))) {
        URLINVOKECOMMANDINFOW command = {};
        command.dwcbSize = sizeof(command);
        command.dwFlags = IURL_INVOKECOMMAND_FL_ALLOW_UI;
        command.hwndParent = ::GetDesktopWindow();
        command.pcszVerb = VzLinkVerbText(nVerb);
        bOpened = SUCCEEDED(pLocator->InvokeCommand(&command));
    }
    pLocator->Release();
    return bOpened;
}

bool VzOpenByShellExecute(const CString& strAddress, int nVerb, bool bShowErrors)
{
    const INT_PTR nResult = (INT_PTR)::ShellExecute(::GetDesktopWindow(), VzLinkVerbText(nVerb), strAddress,
                                                    nullptr, nullptr, SW_SHOW);
    if (nResult > kShellExecuteSuccessAbove)
        return true;
    if (bShowErrors)
        ShowError((int)nResult);
    return false;
}

bool VzOpenByHtmlCommand(const CString& strAddress, int nVerb, bool bShowErrors)
{
    CString strType, strCommand;
    if (!VzLinkVerbText(nVerb) || !ReadClassesValue(_T(".htm"), strType))
        return false;
    if (!ReadClassesValue(strType + _T("\\shell\\") + VzLinkVerbText(nVerb) + _T("\\command"), strCommand))
        return false;
    CString strLine = VzHtmlCommandLine(strCommand, strAddress);
    STARTUPINFO startup = {};
    startup.cb = sizeof(startup);
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = SW_SHOW;
    PROCESS_INFORMATION process = {};
    if (!::CreateProcess(nullptr, strLine.GetBuffer(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                         &process)) {
        const DWORD dwError = ::GetLastError();
        strLine.ReleaseBuffer();
        if (bShowErrors)
            ShowError((int)dwError);
        return false;
    }
    strLine.ReleaseBuffer();
    ::CloseHandle(process.hThread);
    ::CloseHandle(process.hProcess);
    return true;
}
