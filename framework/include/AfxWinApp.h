// CWinApp: the application object, a user-interface thread running on the main thread. It holds the
// application's names, shows the application's message boxes and keeps profile values: in the INI
// file named by m_pszProfileName, or in the registry under SetRegistryKey's key once one is set.
// One exists per process; AfxGetApp answers it from any thread.
#pragma once

#include "framework/include/afx.h"
#include "framework/include/AfxWinThread.h"

#include <commdlg.h>

class CCommandLineInfo;
class CPrintDialog;

class CWinApp : public CWinThread
{
    DECLARE_DYNAMIC(CWinApp)
public:
    explicit CWinApp(LPCTSTR lpszAppName = NULL);
    ~CWinApp() override;

    // The names are the application's own heap copies (freed by the destructor); code that changes
    // one frees the old value and stores a _tcsdup copy, as with the framework it imitates.
    LPCTSTR m_pszAppName;
    LPCTSTR m_pszExeName;
    LPCTSTR m_pszHelpFilePath;
    LPCTSTR m_pszProfileName;
    LPCTSTR m_pszRegistryKey;
    HINSTANCE m_hInstance;
    LPTSTR m_lpCmdLine;
    int m_nCmdShow;
    // What the command line asked for, when the program keeps it here (print-to reads its printer).
    CCommandLineInfo* m_pCmdInfo = NULL;

    virtual BOOL InitApplication();
    BOOL InitInstance() override;
    int ExitInstance() override;
    int Run() override;

    // Shows an application message box (AfxMessageBox comes here): owned by the thread's main or
    // active window, captioned with the application name, an icon by the buttons when none is given;
    // nIDPrompt becomes the box's help context.
    virtual int DoMessageBox(LPCTSTR lpszPrompt, UINT nType, UINT nIDPrompt);
    static int PASCAL ShowAppMessageBox(CWinApp* pApp, LPCTSTR lpszPrompt, UINT nType, UINT nIDPrompt);

    // Switches the profile to HKEY_CURRENT_USER\Software\<key>\<application name>.
    void SetRegistryKey(LPCTSTR lpszRegistryKey);
    void SetRegistryKey(UINT nIDRegistryKey);
    // Opened (made when missing) keys of the application and of one section; the caller closes them.
    // Null without a registry key or on failure.
    HKEY GetAppRegistryKey();
    HKEY GetSectionKey(LPCTSTR lpszSection);

    UINT GetProfileInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nDefault);
    BOOL WriteProfileInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nValue);
    CString GetProfileString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszDefault = NULL);
    // A null entry removes the section, a null value the entry.
    BOOL WriteProfileString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszValue);
    // *ppData is a new[] array the caller deletes; FALSE (and null) when the entry is missing.
    BOOL GetProfileBinary(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPBYTE* ppData, UINT* pBytes);
    BOOL WriteProfileBinary(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPBYTE pData, UINT nBytes);

    HICON LoadIcon(LPCTSTR lpszResourceName) const;
    HICON LoadIcon(UINT nIDResource) const { return LoadIcon(MAKEINTRESOURCE(nIDResource)); }
    HICON LoadStandardIcon(LPCTSTR lpszIconName) const { return ::LoadIcon(NULL, lpszIconName); }
    HCURSOR LoadCursor(LPCTSTR lpszResourceName) const;
    HCURSOR LoadCursor(UINT nIDResource) const { return LoadCursor(MAKEINTRESOURCE(nIDResource)); }
    HCURSOR LoadStandardCursor(LPCTSTR lpszCursorName) const { return ::LoadCursor(NULL, lpszCursorName); }
    HCURSOR LoadOEMCursor(UINT nIDCursor) const { return ::LoadCursor(NULL, MAKEINTRESOURCE(nIDCursor)); }

    // Asks the system's help engine for m_pszHelpFilePath on behalf of the main window (HELP_CONTEXT:
    // dwData is a help context id); a failure is shown in a message box. The framework's help-mode
    // bookkeeping (ending help mode, cancelling the window's modes first) is missing.
    virtual void WinHelp(DWORD_PTR dwData, UINT nCmd = HELP_CONTEXT);

    // ID_APP_EXIT: the main window is asked to close (WM_CLOSE), which may refuse.
    afx_msg void OnAppExit();

    // ---- The application's printer (its blocks live in the printing layer, AfxPrinting.h) ----
    // Fills the dialog data with the application's printer; FALSE when no printer is installed.
    virtual BOOL GetPrinterDeviceDefaults(PRINTDLG* pPrintDlg);
    // Runs the print dialog on the application's printer and keeps what the user chose.
    virtual INT_PTR DoPrintDialog(CPrintDialog* pPD);
    // Takes the system's default printer when forced or when none is held yet.
    void UpdatePrinterSelection(BOOL bForceDefaults);
    // ID_FILE_PRINT_SETUP: the set-up dialog on the application's printer.
    afx_msg void OnFilePrintSetup();

    // Hands each parameter of the program's command line to the info's ParseParam.
    void ParseCommandLine(CCommandLineInfo& rCmdInfo);

    // Fills the names from the executable: exe name, application title (string AFX_IDS_APP_TITLE or
    // the exe name), profile "<exe>.INI" and help file "<exe>.chm" beside the executable.
    void SetCurrentHandles();

    DECLARE_MESSAGE_MAP()
};

// The standard application commands.
#ifndef ID_APP_EXIT
#define ID_APP_EXIT 0xE141
#endif
#ifndef ID_HELP
#define ID_HELP 0xE146
#endif

CWinApp* AFXAPI AfxGetApp();
// Whether the application handles ID_HELP: dialogs then show their Help buttons.
BOOL AFXAPI AfxHelpEnabled();
LPCTSTR AFXAPI AfxGetAppName();
// The calling thread's main window (its active window while one is set).
CWnd* AFXAPI AfxGetMainWnd();
// The module holding resource lpszName of lpszType: the resource module, else the instance.
HINSTANCE AFXAPI AfxFindResourceHandle(LPCTSTR lpszName, LPCTSTR lpszType);

int AFXAPI AfxMessageBox(LPCTSTR lpszText, UINT nType = MB_OK, UINT nIDHelp = 0);
int AFXAPI AfxMessageBox(UINT nIDPrompt, UINT nType = MB_OK, UINT nIDHelp = (UINT)-1);

// The program's start: AfxWinInit, InitApplication, InitInstance, Run. The framework's wWinMain calls it.
BOOL AFXAPI AfxWinInit(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPTSTR lpCmdLine, int nCmdShow);
int AFXAPI AfxWinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPTSTR lpCmdLine, int nCmdShow);
