// CWinApp: construction and names, the program's start, application message boxes, help and the
// profile (INI file or registry).
#include "framework/include/afxwin.h"
#include "framework/include/afxpriv.h"
#include "framework/include/afxres.h"

#include <shlwapi.h>

// Represents the running program and carries it from start to end. The constructor registers the
// object with the module and as the main thread's object; AfxWinMain later finds it there, has
// AfxWinInit fill in handles and names, and then runs InitApplication, InitInstance and Run.
// Message boxes are routed through the object when there is one. The profile methods share a
// switch: while m_pszRegistryKey is null they use the INI file named by m_pszProfileName, and
// after SetRegistryKey they use keys under HKEY_CURRENT_USER.
IMPLEMENT_DYNAMIC(CWinApp, CWinThread)

BEGIN_MESSAGE_MAP(CWinApp, CWinThread)
ON_COMMAND(ID_APP_EXIT, OnAppExit)
END_MESSAGE_MAP()

namespace {
// Gives the member its own heap copy, or clears it for NULL. The old string is freed first, so
// lpszValue must not point into it, and the old value must come from malloc or _tcsdup or be NULL.
void ReplaceName(LPCTSTR& rpszName, LPCTSTR lpszValue)
{
    free(const_cast<LPTSTR>(rpszName));
    rpszName = lpszValue != NULL ? _tcsdup(lpszValue) : NULL;
}
} // namespace

// ---- construction and names ----

CWinApp::CWinApp(LPCTSTR lpszAppName)
    : m_pszAppName(lpszAppName != NULL ? _tcsdup(lpszAppName) : NULL), m_pszExeName(NULL),
      m_pszHelpFilePath(NULL), m_pszProfileName(NULL), m_pszRegistryKey(NULL), m_hInstance(NULL),
      m_lpCmdLine(NULL), m_nCmdShow(SW_SHOWNORMAL)
{
    AFX_MODULE_STATE* pModuleState = AfxGetModuleState();
    pModuleState->m_pCurrentWinApp = this;
    // The module state borrows this pointer without copying the name, so it has to be set again
    // whenever m_pszAppName is replaced.
    pModuleState->m_lpszCurrentAppName = m_pszAppName;
    // The application is the main thread's thread object; it is never deleted by its thread.
    AfxGetModuleThreadState()->m_pCurrentWinThread = this;
    m_bAutoDelete = FALSE;
    m_nThreadID = ::GetCurrentThreadId();
    // GetCurrentThread returns a pseudo handle that means whichever thread uses it. The duplicate
    // is a real handle that names this thread from any other one.
    if (!::DuplicateHandle(::GetCurrentProcess(), ::GetCurrentThread(), ::GetCurrentProcess(), &m_hThread, 0,
                           FALSE, DUPLICATE_SAME_ACCESS))
        m_hThread = NULL;
}

CWinApp::~CWinApp()
{
    AFX_MODULE_STATE* pModuleState = AfxGetModuleState();
    // The module's entries are cleared only while they still refer to this object, so a different
    // application registered since stays in place.
    if (pModuleState->m_pCurrentWinApp == this) {
        pModuleState->m_pCurrentWinApp = NULL;
        pModuleState->m_lpszCurrentAppName = NULL;
    }
    // The thread must not keep a thread object that no longer exists.
    if (AfxGetModuleThreadState()->m_pCurrentWinThread == this)
        AfxGetModuleThreadState()->m_pCurrentWinThread = NULL;
    // These members are released with free, so code that assigns them directly must use a _tcsdup
    // copy and never a literal.
    free(const_cast<LPTSTR>(m_pszAppName));
    free(const_cast<LPTSTR>(m_pszExeName));
    free(const_cast<LPTSTR>(m_pszHelpFilePath));
    free(const_cast<LPTSTR>(m_pszProfileName));
    free(const_cast<LPTSTR>(m_pszRegistryKey));
}

void CWinApp::SetCurrentHandles()
{
    TCHAR szPath[_MAX_PATH + 1] = {};
    const DWORD dwLength =
        ::GetModuleFileName(m_hInstance != NULL ? m_hInstance : AfxGetInstanceHandle(), szPath, _MAX_PATH);
    // A length equal to the buffer size means that the path was cut off, which would give wrong
    // names below.
    if (dwLength == 0 || dwLength >= _MAX_PATH)
        AfxThrowResourceException();
    CString strPath(szPath);
    const int nSlash = strPath.ReverseFind(_T('\\'));
    CString strFile = strPath.Mid(nSlash + 1);
    const int nDot = strFile.ReverseFind(_T('.'));
    CString strExe = nDot >= 0 ? strFile.Left(nDot) : strFile;
    // For C:\Apps\Demo.exe, strFile is Demo.exe, strExe is Demo and strBase is C:\Apps\Demo.
    // Without a backslash ReverseFind gives -1, and Mid(0) takes the whole path as the file name.
    CString strBase = strPath.Left(strPath.GetLength() - strFile.GetLength()) + strExe;

    // Here and below, only names that are still null are filled in, so names chosen earlier
    // survive.
    if (m_pszExeName == NULL)
        ReplaceName(m_pszExeName, strExe);
    if (m_pszAppName == NULL) {
        CString strTitle;
        // The title string in the resources wins over the file name, so the resource handle must
        // be set before this method runs.
        ReplaceName(m_pszAppName, strTitle.LoadString(AFX_IDS_APP_TITLE) ? strTitle : strExe);
    }
    AfxGetModuleState()->m_lpszCurrentAppName = m_pszAppName;
    // The INI name carries no directory, and Windows looks for such a file in its own directory,
    // not beside the program.
    if (m_pszProfileName == NULL)
        ReplaceName(m_pszProfileName, strExe + _T(".INI"));
    if (m_pszHelpFilePath == NULL)
        ReplaceName(m_pszHelpFilePath, strBase + _T(".chm"));
}

BOOL CWinApp::InitApplication()
{
    return TRUE;
}

BOOL CWinApp::InitInstance()
{
    return TRUE;
}

int CWinApp::Run()
{
    return CWinThread::Run();
}

int CWinApp::ExitInstance()
{
    return CWinThread::ExitInstance();
}

CWinApp* AFXAPI AfxGetApp()
{
    return AfxGetModuleState()->m_pCurrentWinApp;
}

BOOL AFXAPI AfxHelpEnabled()
{
    CWinApp* pApp = AfxGetApp();
    AFX_CMDHANDLERINFO info = {NULL, NULL};
    // Passing a handler info structure makes OnCmdMsg look for a handler of ID_HELP without
    // running it.
    return pApp != NULL && pApp->OnCmdMsg(ID_HELP, CN_COMMAND, NULL, &info);
}

LPCTSTR AFXAPI AfxGetAppName()
{
    return AfxGetModuleState()->m_lpszCurrentAppName;
}

CWnd* AFXAPI AfxGetMainWnd()
{
    CWinThread* pThread = AfxGetThread();
    return pThread != NULL ? pThread->GetMainWnd() : NULL;
}

// Looks in the module's resource handle first, then in its instance handle. The last fallback is
// returned without a search, so a handle from here does not prove that the resource exists.
HINSTANCE AFXAPI AfxFindResourceHandle(LPCTSTR lpszName, LPCTSTR lpszType)
{
    AFX_MODULE_STATE* pState = AfxGetModuleState();
    if (pState->m_hCurrentResourceHandle != NULL &&
        ::FindResource(pState->m_hCurrentResourceHandle, lpszName, lpszType) != NULL)
        return pState->m_hCurrentResourceHandle;
    if (pState->m_hCurrentInstanceHandle != NULL &&
        ::FindResource(pState->m_hCurrentInstanceHandle, lpszName, lpszType) != NULL)
        return pState->m_hCurrentInstanceHandle;
    return AfxGetResourceHandle();
}

HICON CWinApp::LoadIcon(LPCTSTR lpszResourceName) const
{
    // Icons are looked up by their group resource, since LoadIcon's name refers to the group and
    // not to a single image in it. LoadCursor works alike.
    return ::LoadIcon(AfxFindResourceHandle(lpszResourceName, RT_GROUP_ICON), lpszResourceName);
}

HCURSOR CWinApp::LoadCursor(LPCTSTR lpszResourceName) const
{
    return ::LoadCursor(AfxFindResourceHandle(lpszResourceName, RT_GROUP_CURSOR), lpszResourceName);
}

// ---- the program's start ----

BOOL AFXAPI AfxWinInit(HINSTANCE hInstance, HINSTANCE, LPTSTR lpCmdLine, int nCmdShow)
{
    // Both handles must be set before SetCurrentHandles, which asks for the module's path and
    // loads the title string.
    AfxSetInstanceHandle(hInstance);
    AfxSetResourceHandle(hInstance);
    if (CWinApp* pApp = AfxGetApp()) {
        pApp->m_hInstance = hInstance;
        pApp->m_lpCmdLine = lpCmdLine;
        pApp->m_nCmdShow = nCmdShow;
        pApp->SetCurrentHandles();
    }
    return AfxDeferRegisterClass(AFX_WNDCOMMCTLS_REG);
}

int AFXAPI AfxWinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPTSTR lpCmdLine, int nCmdShow)
{
    CWinThread* pThread = AfxGetThread();
    CWinApp* pApp = AfxGetApp();
    // The thread object normally is the application itself, registered by its constructor. Without
    // any such object the program ends with -1.
    if (pThread == NULL || !AfxWinInit(hInstance, hPrevInstance, lpCmdLine, nCmdShow))
        return -1;
    if (pApp != NULL && !pApp->InitApplication())
        return -1;
    // A refused start skips Run: a main window that was already made is destroyed, and
    // ExitInstance supplies the exit code.
    if (!pThread->InitInstance()) {
        if (pThread->m_pMainWnd != NULL)
            pThread->m_pMainWnd->DestroyWindow();
        return pThread->ExitInstance();
    }
    return pThread->Run();
}

// ---- message boxes ----

int CWinApp::DoMessageBox(LPCTSTR lpszPrompt, UINT nType, UINT nIDPrompt)
{
    return ShowAppMessageBox(this, lpszPrompt, nType, nIDPrompt);
}

int PASCAL CWinApp::ShowAppMessageBox(CWinApp* pApp, LPCTSTR lpszPrompt, UINT nType, UINT nIDPrompt)
{
    HWND hWndTop = NULL;
    HWND hWnd = CWnd::GetSafeOwner_(NULL, &hWndTop);
    // The owner itself stays enabled so the focus comes back to it when the box closes.
    if (hWnd != NULL && hWnd != hWndTop)
        ::EnableWindow(hWnd, TRUE);

    // An icon is chosen only if the caller named none: MB_YESNO gets the question mark and MB_OK
    // the exclamation mark. Other button sets stay without one.
    if ((nType & MB_ICONMASK) == 0) {
        switch (nType & MB_TYPEMASK) {
        case MB_OK:
        case MB_OKCANCEL:
            nType |= MB_ICONEXCLAMATION;
            break;
        case MB_YESNO:
        case MB_YESNOCANCEL:
            nType |= MB_ICONQUESTION;
            break;
        default:
            break;
        }
    }
    MSGBOXPARAMS params = {};
    params.cbSize = sizeof(params);
    params.hwndOwner = hWnd;
    params.hInstance = AfxGetInstanceHandle();
    params.lpszText = lpszPrompt;
    // Without an application, or before it has a name, the caption comes from the module state.
    params.lpszCaption = pApp != NULL && pApp->m_pszAppName != NULL ? pApp->m_pszAppName : AfxGetAppName();
    params.dwStyle = nType;
    params.dwContextHelpId = nIDPrompt;
    const int nResult = ::MessageBoxIndirect(&params);
    // GetSafeOwner_ reports in hWndTop a window that it disabled for the time of the box; it must
    // be enabled again or it would stay dead to input.
    if (hWndTop != NULL)
        ::EnableWindow(hWndTop, TRUE);
    return nResult;
}

// ---- help ----

void CWinApp::WinHelp(DWORD_PTR dwData, UINT nCmd)
{
    CWnd* pMainWnd = AfxGetMainWnd();
    // The method has no result, so a failed launch is reported to the user in a message box.
    if (!::WinHelp(pMainWnd != NULL ? pMainWnd->GetSafeHwnd() : NULL, m_pszHelpFilePath, nCmd, dwData))
        AfxMessageBox(AFX_IDP_FAILED_TO_LAUNCH_HELP);
}

int AFXAPI AfxMessageBox(LPCTSTR lpszText, UINT nType, UINT nIDHelp)
{
    // Going through the application's DoMessageBox keeps one place for all boxes; before an
    // application exists the box is shown directly.
    if (CWinApp* pApp = AfxGetApp())
        return pApp->DoMessageBox(lpszText, nType, nIDHelp);
    return CWinApp::ShowAppMessageBox(NULL, lpszText, nType, nIDHelp);
}

int AFXAPI AfxMessageBox(UINT nIDPrompt, UINT nType, UINT nIDHelp)
{
    CString strPrompt;
    if (!strPrompt.LoadString(nIDPrompt))
        AfxThrowResourceException();
    // -1 stands for no help ID of its own, and the prompt's string ID then serves as the help
    // context.
    if (nIDHelp == UINT(-1))
        nIDHelp = nIDPrompt;
    return AfxMessageBox(strPrompt, nType, nIDHelp);
}

// ---- profile ----

void CWinApp::SetRegistryKey(LPCTSTR lpszRegistryKey)
{
    // The application name is needed because it becomes the profile name, replacing the INI file
    // name. Call this before the first profile access, as settings already written to the INI file
    // are not carried over.
    ENSURE(lpszRegistryKey != NULL && m_pszAppName != NULL);
    ReplaceName(m_pszRegistryKey, lpszRegistryKey);
    ReplaceName(m_pszProfileName, m_pszAppName);
}

void CWinApp::SetRegistryKey(UINT nIDRegistryKey)
{
    CString strKey;
    if (!strKey.LoadString(nIDRegistryKey))
        AfxThrowResourceException();
    SetRegistryKey(strKey);
}

// Opens the application's key, creating it if needed, so even reading a setting can leave an empty
// key behind. The caller closes the handle; NULL means no registry key is set or the open failed.
HKEY CWinApp::GetAppRegistryKey()
{
    if (m_pszRegistryKey == NULL || m_pszProfileName == NULL)
        return NULL;
    CString strPath;
    strPath.Format(_T("Software\\%s\\%s"), m_pszRegistryKey, m_pszProfileName);
    HKEY hAppKey = NULL;
    DWORD dwDisposition = 0;
    if (::RegCreateKeyEx(HKEY_CURRENT_USER, strPath, 0, REG_NONE, REG_OPTION_NON_VOLATILE,
                         KEY_READ | KEY_WRITE, NULL, &hAppKey, &dwDisposition) != ERROR_SUCCESS)
        return NULL;
    return hAppKey;
}

HKEY CWinApp::GetSectionKey(LPCTSTR lpszSection)
{
    HKEY hAppKey = GetAppRegistryKey();
    if (hAppKey == NULL)
        return NULL;
    HKEY hSectionKey = NULL;
    DWORD dwDisposition = 0;
    if (::RegCreateKeyEx(hAppKey, lpszSection, 0, REG_NONE, REG_OPTION_NON_VOLATILE, KEY_READ | KEY_WRITE,
                         NULL, &hSectionKey, &dwDisposition) != ERROR_SUCCESS)
        hSectionKey = NULL;
    ::RegCloseKey(hAppKey);
    // The section handle stays valid after its parent is closed, and closing it is up to the
    // caller.
    return hSectionKey;
}

UINT CWinApp::GetProfileInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nDefault)
{
    if (m_pszRegistryKey == NULL)
        return ::GetPrivateProfileInt(lpszSection, lpszEntry, nDefault, m_pszProfileName);
    HKEY hSecKey = GetSectionKey(lpszSection);
    if (hSecKey == NULL)
        return UINT(nDefault);
    DWORD dwValue = 0, dwType = 0, dwCount = sizeof(DWORD);
    const LONG lResult =
        ::RegQueryValueEx(hSecKey, lpszEntry, NULL, &dwType, reinterpret_cast<LPBYTE>(&dwValue), &dwCount);
    ::RegCloseKey(hSecKey);
    // A value of another type counts as missing, as does one too long for the four bytes offered.
    return lResult == ERROR_SUCCESS && dwType == REG_DWORD ? UINT(dwValue) : UINT(nDefault);
}

BOOL CWinApp::WriteProfileInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nValue)
{
    if (m_pszRegistryKey == NULL) {
        // The longest value, -2147483648, takes 11 characters and the terminator.
        TCHAR szValue[16];
        _stprintf(szValue, _T("%d"), nValue);
        return ::WritePrivateProfileString(lpszSection, lpszEntry, szValue, m_pszProfileName);
    }
    HKEY hSecKey = GetSectionKey(lpszSection);
    if (hSecKey == NULL)
        return FALSE;
    // A negative number is stored by its bit pattern: -1 becomes 0xFFFFFFFF, and GetProfileInt
    // returns the same bits as a UINT.
    const DWORD dwValue = DWORD(nValue);
    const LONG lResult = ::RegSetValueEx(hSecKey, lpszEntry, 0, REG_DWORD,
                                         reinterpret_cast<const BYTE*>(&dwValue), sizeof(dwValue));
    ::RegCloseKey(hSecKey);
    return lResult == ERROR_SUCCESS;
}

CString CWinApp::GetProfileString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszDefault)
{
    if (lpszDefault == NULL)
        lpszDefault = _T("");
    if (m_pszRegistryKey == NULL) {
        // Grows the buffer until the value fits: the INI reader truncates silently.
        for (DWORD dwSize = 256;; dwSize *= 2) {
            CString strValue;
            const DWORD dwLength =
                ::GetPrivateProfileString(lpszSection, lpszEntry, lpszDefault,
                                          strValue.GetBuffer(int(dwSize)), dwSize, m_pszProfileName);
            strValue.ReleaseBuffer(int(dwLength));
            // A cut value has length dwSize - 1, so 255 characters in a buffer of 256 cause
            // another try with 512, even if the value just happened to fit.
            if (dwLength < dwSize - 1)
                return strValue;
        }
    }
    HKEY hSecKey = GetSectionKey(lpszSection);
    if (hSecKey == NULL)
        return lpszDefault;
    CString strValue;
    DWORD dwType = 0, dwCount = 0;
    // The first query fetches only type and size, so that the buffer can be sized before the
    // second one reads the data.
    LONG lResult = ::RegQueryValueEx(hSecKey, lpszEntry, NULL, &dwType, NULL, &dwCount);
    if (lResult == ERROR_SUCCESS && dwType == REG_SZ) {
        // The registry counts bytes, not characters: 10 bytes are 5 wide characters.
        const int nChars = int(dwCount / sizeof(TCHAR));
        lResult = ::RegQueryValueEx(hSecKey, lpszEntry, NULL, &dwType,
                                    reinterpret_cast<LPBYTE>(strValue.GetBuffer(nChars + 1)), &dwCount);
        // Registry strings may be stored without a terminator. The buffer has one extra character
        // for it, and ReleaseBuffer then ends the string at the first null, be it the stored one
        // or this one.
        strValue.GetBuffer(nChars + 1)[nChars] = 0;
        strValue.ReleaseBuffer();
    }
    ::RegCloseKey(hSecKey);
    return lResult == ERROR_SUCCESS && dwType == REG_SZ ? strValue : CString(lpszDefault);
}

BOOL CWinApp::WriteProfileString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszValue)
{
    // WritePrivateProfileString deletes the whole section for a null entry and a single entry for
    // a null value; the registry code below follows the same rules.
    if (m_pszRegistryKey == NULL)
        return ::WritePrivateProfileString(lpszSection, lpszEntry, lpszValue, m_pszProfileName);
    if (lpszEntry == NULL) {
        HKEY hAppKey = GetAppRegistryKey();
        if (hAppKey == NULL)
            return FALSE;
        // SHDeleteKey also removes any keys below the section. A section that is not there counts
        // as deleted.
        const LONG lResult = ::SHDeleteKey(hAppKey, lpszSection);
        ::RegCloseKey(hAppKey);
        return lResult == ERROR_SUCCESS || lResult == ERROR_FILE_NOT_FOUND;
    }
    HKEY hSecKey = GetSectionKey(lpszSection);
    if (hSecKey == NULL)
        return FALSE;
    LONG lResult;
    if (lpszValue == NULL) {
        lResult = ::RegDeleteValue(hSecKey, lpszEntry);
        if (lResult == ERROR_FILE_NOT_FOUND)
            lResult = ERROR_SUCCESS;
    } else {
        // The size is in bytes and includes the terminator: "abc" has 4 characters, which is 8
        // bytes in a wide build.
        lResult = ::RegSetValueEx(hSecKey, lpszEntry, 0, REG_SZ, reinterpret_cast<const BYTE*>(lpszValue),
                                  DWORD((lstrlen(lpszValue) + 1) * sizeof(TCHAR)));
    }
    ::RegCloseKey(hSecKey);
    return lResult == ERROR_SUCCESS;
}

// On success the caller owns *ppData and must release it with delete[]. On failure the outputs are
// null and 0.
BOOL CWinApp::GetProfileBinary(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPBYTE* ppData, UINT* pBytes)
{
    ENSURE(ppData != NULL && pBytes != NULL);
    *ppData = NULL;
    *pBytes = 0;
    if (m_pszRegistryKey == NULL) {
        // The INI form: two letters per byte, 'A' plus the low nibble, then 'A' plus the high nibble.
        CString str = GetProfileString(lpszSection, lpszEntry, NULL);
        // A missing entry arrives here as an empty string. An odd length cannot be letter pairs.
        if (str.IsEmpty() || str.GetLength() % 2 != 0)
            return FALSE;
        const UINT nBytes = UINT(str.GetLength() / 2);
        LPBYTE pData = new BYTE[nBytes];
        for (UINT i = 0; i < nBytes; i++) {
            const int nLow = str[int(i * 2)] - _T('A');
            const int nHigh = str[int(i * 2 + 1)] - _T('A');
            // One letter outside 'A' to 'P' rejects the whole value, so the caller never gets
            // partly decoded data.
            if (nLow < 0 || nLow > 15 || nHigh < 0 || nHigh > 15) {
                delete[] pData;
                return FALSE;
            }
            // "KF" decodes as low nibble 10 and high nibble 5, which gives 0x5A.
            pData[i] = BYTE(nLow | (nHigh << 4));
        }
        *ppData = pData;
        *pBytes = nBytes;
        return TRUE;
    }
    HKEY hSecKey = GetSectionKey(lpszSection);
    if (hSecKey == NULL)
        return FALSE;
    DWORD dwType = 0, dwCount = 0;
    LONG lResult = ::RegQueryValueEx(hSecKey, lpszEntry, NULL, &dwType, NULL, &dwCount);
    if (lResult == ERROR_SUCCESS && dwType == REG_BINARY) {
        // An empty registry value still gets an allocation, so the result is TRUE with a count of
        // 0, whereas an empty INI value gives FALSE.
        LPBYTE pData = new BYTE[dwCount > 0 ? dwCount : 1];
        lResult = ::RegQueryValueEx(hSecKey, lpszEntry, NULL, &dwType, pData, &dwCount);
        if (lResult == ERROR_SUCCESS) {
            *ppData = pData;
            *pBytes = UINT(dwCount);
        } else {
            delete[] pData;
        }
    }
    ::RegCloseKey(hSecKey);
    // The pointer is set only after the data was read in full, so it doubles as the success flag.
    return *ppData != NULL;
}

BOOL CWinApp::WriteProfileBinary(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPBYTE pData, UINT nBytes)
{
    if (m_pszRegistryKey == NULL) {
        CString str;
        LPTSTR lpsz = str.GetBuffer(int(nBytes * 2));
        for (UINT i = 0; i < nBytes; i++) {
            // The reverse of GetProfileBinary: 0x5A is written as 'K' for 10 and then 'F' for 5.
            // Both sides must keep this order, low nibble first.
            lpsz[i * 2] = TCHAR((pData[i] & 0x0F) + _T('A'));
            lpsz[i * 2 + 1] = TCHAR(((pData[i] >> 4) & 0x0F) + _T('A'));
        }
        // The length is passed explicitly because the loop writes no terminator.
        str.ReleaseBuffer(int(nBytes * 2));
        return WriteProfileString(lpszSection, lpszEntry, str);
    }
    HKEY hSecKey = GetSectionKey(lpszSection);
    if (hSecKey == NULL)
        return FALSE;
    const LONG lResult = ::RegSetValueEx(hSecKey, lpszEntry, 0, REG_BINARY, pData, nBytes);
    ::RegCloseKey(hSecKey);
    return lResult == ERROR_SUCCESS;
}

void CWinApp::OnAppExit()
{
    // Closes the main window instead of ending the message loop, so its WM_CLOSE handler can still
    // refuse. Without a main window the command does nothing.
    if (m_pMainWnd != NULL)
        m_pMainWnd->SendMessage(WM_CLOSE);
}
