// Sections: classification, the three ways, command assembly, result messages, system calls.
#include "toolkit/controls/hyperlink/VzHyperlinkOpener.h"

#include "toolkit/controls/msgbox/VzShowMsgBox.h"

#include <intshcut.h>
#include <ole2.h>
#include <shellapi.h>

#include "toolkit/paint/VzPaintManagerAutoPtr.h"
#include "toolkit/core/resources/VzResourceManagerAutoPtr.h"

namespace {

// ShellExecute answers 32 for a missing DLL, so 32 itself is still a failure and success starts at
// 33.
constexpr UINT_PTR kShellExecuteSuccessAbove = 32;
// RunCommandLine answers 32 on success, one lower than ShellExecute's first success code. The two
// limits must not be swapped: 32 means failure from one call and success from the other.
constexpr UINT_PTR kStartSuccessAbove = 31;
// This code is 11, below both success limits, and it has its own text in the table of
// descriptions.
constexpr UINT_PTR kStartInvalidProgram = ERROR_BAD_FORMAT;
// URLINVOKECOMMANDINFO flag: the shortcut may show its own user interface.
constexpr DWORD kInvokeAllowUi = IURL_INVOKECOMMAND_FL_ALLOW_UI;
constexpr DWORD kSetUrlGuessProtocol = IURL_SETURL_FL_GUESS_PROTOCOL;

// Neither text may be null. The length is checked first, so a text shorter than the prefix fails
// without being compared.
bool StartsWithNoCase(LPCWSTR lpszText, LPCWSTR lpszPrefix)
{
    const size_t nLength = wcslen(lpszPrefix);
    return wcslen(lpszText) >= nLength && _wcsnicmp(lpszText, lpszPrefix, nLength) == 0;
}

// The length check keeps the start of the comparison inside the text: for "a.lnk" and ".lnk" it
// starts at 5 - 4 = 1.
bool EndsWithNoCase(LPCWSTR lpszText, LPCWSTR lpszSuffix)
{
    const size_t nText = wcslen(lpszText), nSuffix = wcslen(lpszSuffix);
    return nText >= nSuffix && _wcsicmp(lpszText + nText - nSuffix, lpszSuffix) == 0;
}

} // namespace

// ---- Classification ----

LPCWSTR CVzHyperlinkOpener::stat_GetVerb(int nOperation)
{
    // The verb serves three ends: the null answer marks an undefined operation, the text goes to
    // the shell, and OpenByHtmlAssociation uses it as part of a registry path.
    switch (nOperation) {
    case kOpen:
        return L"open";
    case kEdit:
        return L"edit";
    case kPrint:
        return L"print";
    default:
        return nullptr;
    }
}

bool CVzHyperlinkOpener::stat_IsWebAddress(LPCWSTR lpszText)
{
    return StartsWithNoCase(lpszText, L"http://") || StartsWithNoCase(lpszText, L"file://") ||
           StartsWithNoCase(lpszText, L"www.") || StartsWithNoCase(lpszText, L"web.");
}

bool CVzHyperlinkOpener::stat_IsShortcutOrControlPanelItem(LPCWSTR lpszText)
{
    // ".lnk" alone names no file.
    return wcslen(lpszText) > 4 && (EndsWithNoCase(lpszText, L".lnk") || EndsWithNoCase(lpszText, L".cpl"));
}

// ---- The ways ----

bool CVzHyperlinkOpener::OpenHyperlink(LPCWSTR lpszText, int nOperation, bool bShowErrors)
{
    // Null and empty texts and undefined operations stop here, before anything is tried. The
    // classifiers below depend on it, since they measure the text without a null check.
    if (lpszText == nullptr || *lpszText == L'\0' || stat_GetVerb(nOperation) == nullptr)
        return false;
    // The chain stops at the first way that succeeds, so a later way runs only after the earlier
    // ones returned false.
    if (stat_IsWebAddress(lpszText))
        return OpenByHtmlAssociation(lpszText, nOperation, bShowErrors) ||
               OpenByInternetShortcut(lpszText, nOperation, false) ||
               OpenByShellExecute(lpszText, nOperation, bShowErrors);
    // Shortcuts and control-panel items get a single attempt through the shell; no other way
    // follows when it fails.
    if (stat_IsShortcutOrControlPanelItem(lpszText)) {
        // The default verb starts a shortcut's target; systems before 2000 need "open" spelled out.
        const LPCWSTR lpszVerb = IsWindows2000OrLater() ? nullptr : L"open";
        return ShellExecuteText(lpszVerb, lpszText) > kShellExecuteSuccessAbove;
    }
    // Other texts, such as file paths, try the web page association last, because it would hand
    // them to the browser whatever their type.
    return OpenByInternetShortcut(lpszText, nOperation, false) ||
           OpenByShellExecute(lpszText, nOperation, false) ||
           OpenByHtmlAssociation(lpszText, nOperation, false);
}

// The error flag has no name because there is nothing to report: InvokeInternetShortcut answers
// only success or failure, without a code to describe.
bool CVzHyperlinkOpener::OpenByInternetShortcut(LPCWSTR lpszText, int nOperation, bool)
{
    const LPCWSTR lpszVerb = stat_GetVerb(nOperation);
    return lpszText != nullptr && lpszVerb != nullptr && InvokeInternetShortcut(lpszText, lpszVerb);
}

// Finds the program in two registry steps. The default value of ".htm" names a class, and that
// class holds the command for the verb. With the class "htmlfile" and the operation kOpen, the
// second key is "htmlfile\shell\open\command".
bool CVzHyperlinkOpener::OpenByHtmlAssociation(LPCWSTR lpszText, int nOperation, bool bShowErrors)
{
    const LPCWSTR lpszVerb = stat_GetVerb(nOperation);
    if (lpszText == nullptr || lpszVerb == nullptr)
        return false;
    std::wstring strClass, strCommand;
    if (!QueryClassesRootValue(L".htm", strClass) || strClass.empty())
        return false;
    if (!QueryClassesRootValue((strClass + L"\\shell\\" + lpszVerb + L"\\command").c_str(), strCommand))
        return false;
    const std::wstring strLine = stat_AssembleCommand(strCommand, lpszText);
    // An empty line means the command went over its length bound, so nothing is started.
    if (strLine.empty())
        return false;
    const UINT_PTR nCode = RunCommandLine(strLine);
    if (nCode > kStartSuccessAbove)
        return true;
    if (bShowErrors)
        ReportResult(nCode);
    return false;
}

bool CVzHyperlinkOpener::OpenByShellExecute(LPCWSTR lpszText, int nOperation, bool bShowErrors)
{
    // Only the text is checked here. Unlike the two other ways, a null verb is accepted and passed
    // on.
    if (lpszText == nullptr)
        return false;
    // An operation without a verb of its own runs the shell's default verb.
    const UINT_PTR nCode = ShellExecuteText(stat_GetVerb(nOperation), lpszText);
    if (nCode > kShellExecuteSuccessAbove)
        return true;
    if (bShowErrors)
        ReportResult(nCode);
    return false;
}

// ---- Command assembly ----

std::wstring CVzHyperlinkOpener::stat_QuoteArgument(const std::wstring& strArgument)
{
    // Backslashes count only before a quote: doubled there (and before the closing quote), so the
    // argument reaches the program exactly as given and a quote in it can never end it early.
    std::wstring strQuoted = L"\"";
    // Length of the current run of backslashes, not yet written, because the character after the
    // run decides how many must be written.
    size_t nBackslashes = 0;
    for (const wchar_t ch : strArgument) {
        if (ch == L'\\') {
            ++nBackslashes;
            continue;
        }
        // Before a quote the run is doubled and one more backslash escapes the quote: one
        // backslash and a quote become three backslashes and a quote. Before any other character
        // the run is written as it stands.
        strQuoted.append(ch == L'"' ? nBackslashes * 2 + 1 : nBackslashes, L'\\');
        nBackslashes = 0;
        strQuoted += ch;
    }
    strQuoted.append(nBackslashes * 2, L'\\');
    strQuoted += L'"';
    return strQuoted;
}

std::wstring CVzHyperlinkOpener::stat_AssembleCommand(const std::wstring& strAssociation,
                                                      const std::wstring& strAddress)
{
    // The command is cut at its placeholder, quoted or not, and the address follows as one argument.
    size_t nCut = strAssociation.find(L"\"%1\"");
    // With no placeholder at all nCut stays npos, substr takes the whole command and the address
    // goes at its end.
    if (nCut == std::wstring::npos)
        nCut = strAssociation.find(L"%1");
    // Whatever follows the placeholder is dropped too: view.exe -x "%1" -y keeps only view.exe -x
    // before the address.
    std::wstring strLine = strAssociation.substr(0, nCut);
    while (!strLine.empty() && strLine.back() == L' ')
        strLine.pop_back();
    strLine += L' ';
    strLine += stat_QuoteArgument(strAddress);
    // Measured after quoting, so the added quotes and backslashes count. A line of exactly
    // kMaxCommandChars still passes.
    if (strLine.size() > kMaxCommandChars)
        return {};
    return strLine;
}

// ---- Result messages ----

CString CVzHyperlinkOpener::stat_GetResultDescription(UINT_PTR nCode)
{
    struct SDescription
    {
        UINT_PTR nCode;
        LPCWSTR lpszText;
    };
    static const SDescription kDescriptions[] = {
        {0, L"OS is out of memory or resources."},
        {ERROR_FILE_NOT_FOUND, L"File was not found."},
        {ERROR_PATH_NOT_FOUND, L"Path was not found."},
        {SE_ERR_ACCESSDENIED, L"OS denied access to the file."},
        {SE_ERR_OOM, L"Not enough memory."},
        {ERROR_BAD_FORMAT, L"EXE file is invalid (must run on other platform or error in its image)."},
        {SE_ERR_SHARE, L"A sharing violation occurred."},
        {SE_ERR_ASSOCINCOMPLETE, L"The filename association is incomplete or invalid."},
        {SE_ERR_DDETIMEOUT, L"DDE transaction could not be completed due to request timed out."},
        {SE_ERR_DDEFAIL, L"DDE transaction failed."},
        {SE_ERR_DDEBUSY, L"DDE transaction was not completed due to other DDE transactions."},
        {SE_ERR_NOASSOC, L"There is no application associated with the given filename extension."},
        {SE_ERR_DLLNOTFOUND, L"DLL was not found."},
    };
    CString strDescription;
    // The codes in the table are all different, so at most one entry matches and the loop needs no
    // early exit.
    for (const SDescription& entry : kDescriptions) {
        if (entry.nCode == nCode)
            strDescription = entry.lpszText;
    }
    // A code outside the table is shown in decimal and hexadecimal: 20 gives "Unknown Error
    // (20=0x14) occurred." The casts fit the format's int-sized fields, as UINT_PTR is wider on
    // 64-bit systems.
    if (strDescription.IsEmpty())
        strDescription.Format(L"Unknown Error (%d=0x%X) occurred.", static_cast<int>(nCode),
                              static_cast<unsigned>(nCode));
    return strDescription;
}

CString CVzHyperlinkOpener::stat_FormatResultMessage(UINT_PTR nCode)
{
    CString strMessage;
    // The cast passes a plain pointer through the variable arguments. The temporary string it
    // points into lives until the call ends.
    strMessage.Format(L"Unable to open hyper link:\n%s",
                      static_cast<LPCWSTR>(stat_GetResultDescription(nCode)));
    return strMessage;
}

void CVzHyperlinkOpener::ReportResult(UINT_PTR nCode)
{
    UINT nStyle = MB_ICONERROR;
    if (g_ResourceManager->IsRightToLeftLanguage() > 0)
        nStyle |= MB_RTLREADING;
    ReportError(stat_FormatResultMessage(nCode), nStyle);
}

// ---- System calls ----

UINT_PTR CVzHyperlinkOpener::ShellExecuteText(LPCWSTR lpszVerb, LPCWSTR lpszFile)
{
    // The returned HINSTANCE is no real handle, only a result code to compare with the limit of
    // 32.
    return reinterpret_cast<UINT_PTR>(
        ::ShellExecuteW(::GetDesktopWindow(), lpszVerb, lpszFile, nullptr, nullptr, SW_SHOW));
}

bool CVzHyperlinkOpener::InvokeInternetShortcut(LPCWSTR lpszText, LPCWSTR lpszVerb)
{
    IUniformResourceLocatorW* pLocator = nullptr;
    // COM must be initialized on the calling thread. Otherwise the creation fails and false sends
    // OpenHyperlink on to its next way.
    if (FAILED(::CoCreateInstance(CLSID_InternetShortcut, nullptr, CLSCTX_INPROC_SERVER,
                                  IID_IUniformResourceLocatorW, reinterpret_cast<void**>(&pLocator))))
        return false;
    bool bOpened = false;
    // A refused address skips the start but still reaches the Release below, so the object is
    // freed on both paths.
    if (SUCCEEDED(pLocator->SetURL(lpszText, kSetUrlGuessProtocol))) {
        URLINVOKECOMMANDINFOW info = {};
        info.dwcbSize = sizeof(info);
        info.dwFlags = kInvokeAllowUi;
        info.hwndParent = ::GetDesktopWindow();
        info.pcszVerb = lpszVerb;
        bOpened = SUCCEEDED(pLocator->InvokeCommand(&info));
    }
    pLocator->Release();
    return bOpened;
}

bool CVzHyperlinkOpener::QueryClassesRootValue(LPCWSTR lpszKey, std::wstring& strValue)
{
    HKEY hKey = nullptr;
    if (::RegOpenKeyExW(HKEY_CLASSES_ROOT, lpszKey, 0, KEY_QUERY_VALUE, &hKey) != ERROR_SUCCESS)
        return false;
    // One spare character keeps the text terminated even when the stored value is not.
    WCHAR szValue[kMaxRegistryValueBytes / sizeof(WCHAR) + 1] = {};
    DWORD dwType = 0, cbValue = kMaxRegistryValueBytes;
    // A null value name reads the key's default value. Data beyond the 520 bytes offered makes the
    // call fail with ERROR_MORE_DATA. The key is closed before the result is judged, so no return
    // path leaks it.
    const LONG nResult =
        ::RegQueryValueExW(hKey, nullptr, nullptr, &dwType, reinterpret_cast<BYTE*>(szValue), &cbValue);
    ::RegCloseKey(hKey);
    // A value longer than the bound is refused rather than cut into a different command.
    if (nResult != ERROR_SUCCESS || (dwType != REG_SZ && dwType != REG_EXPAND_SZ))
        return false;
    // The stored size may include the terminator. Counting up to the first null, and at most to
    // that size, keeps it out of the string.
    strValue.assign(szValue, wcsnlen(szValue, cbValue / sizeof(WCHAR)));
    return true;
}

UINT_PTR CVzHyperlinkOpener::RunCommandLine(const std::wstring& strCommandLine)
{
    // CreateProcessW may write into the command line it gets, so it works on a private copy.
    std::wstring strMutable = strCommandLine;
    STARTUPINFOW startup = {};
    startup.cb = sizeof(startup);
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = SW_SHOW;
    PROCESS_INFORMATION process = {};
    if (!::CreateProcessW(nullptr, strMutable.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                          &process)) {
        // The start codes below 32 match the system error codes they stem from; any other failure
        // (such as a file that is no program) is an invalid program file, as for the system's own start.
        const DWORD dwError = ::GetLastError();
        // Error 2 passes through as 2 and is reported as a missing file; error 193, a bad EXE
        // format, becomes 11.
        return dwError < kStartSuccessAbove ? dwError : kStartInvalidProgram;
    }
    ::CloseHandle(process.hThread);
    ::CloseHandle(process.hProcess);
    // This is 32, just above kStartSuccessAbove. Closing the two handles does not end the started
    // program.
    return kStartSuccessAbove + 1;
}

void CVzHyperlinkOpener::ReportError(const CString& strMessage, UINT nStyle)
{
    ShowVzMsgBox(nullptr, strMessage, nullptr, nStyle);
}

bool CVzHyperlinkOpener::IsWindows2000OrLater()
{
    return (g_PaintManagerHolder.m_nOsFlagsB & CVzPaintManager::CVzPaintManagerAutoPtr::kOsWin2000OrLater) !=
           0;
}

bool OpenHyperlink(LPCWSTR lpszText, int nOperation, bool bShowErrors)
{
    CVzHyperlinkOpener opener;
    return opener.OpenHyperlink(lpszText, nOperation, bShowErrors);
}
