// CZem8App. Sections: start-up, messages, About, restart.
#include "app/shell/Zem8App.h"

#include "app/pages/about/AboutDlg.h"
#include "app/res/AppResource.h"
#include "app/frame/MainFrame.h"
#include "app/shell/MsgBoxHelp.h"
#include "framework/include/afxole.h"
#include "framework/include/ole/AfxDialogControls.h"
#include "sensorlink/ShowMessageBox.h"
#include "toolkit/shell/dialogs/ShellGridPathDialogs.h"
#include "toolkit/menus/model/VzPopupMenuWnd.h"

#include <commctrl.h>
#include <shellapi.h>

#include <vector>

namespace {

// The main frame style with the framework's add-document-title flag.
constexpr DWORD kMainFrameStyle = WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE;

CMainFrame* MainFrameOf(CWinThread* thread)
{
    return dynamic_cast<CMainFrame*>(thread->m_pMainWnd);
}

void OpenThroughShell(const CString& program, const CString& folder)
{
    ::ShellExecuteW(nullptr, L"open", program, L"", folder, SW_SHOWNORMAL);
}

} // namespace

BEGIN_MESSAGE_MAP(CZem8App, CWinApp)
    ON_COMMAND(ID_APP_ABOUT, OnAppAbout)
END_MESSAGE_MAP()

CZem8App::CZem8App() : m_pfnStartProgram(&OpenThroughShell) {}

// ---- Start-up ----

void CZem8App::SetPopupMenuOptions()
{
    CVzPopupMenuWnd::g_OptShadows = true;
    CVzPopupMenuWnd::g_OptMenuScreenTips = true;
    CVzPopupMenuWnd::g_OptHideRarelyUsed = false;
    CVzPopupMenuWnd::g_OptHighlightRarelyUsed = false;
    CVzPopupMenuWnd::g_OptAnimateExpanding = true;
    CVzPopupMenuWnd::g_OptUseWorkArea = true;
    CVzPopupMenuWnd::g_DefaultAnimation = kMenuAnimationFade;
}

BOOL CZem8App::InitInstance()
{
    SetMessageBoxShower(&ShowToolkitMessageBox);
    INITCOMMONCONTROLSEX controls = {sizeof(controls), ICC_WIN95_CLASSES | ICC_STANDARD_CLASSES};
    ::InitCommonControlsEx(&controls);
    // The controls the container makes are OLE objects: without OLE on this thread none can be made, so
    // the container stays off and a dialog naming one is refused.
    if (AfxOleInit())
        AfxEnableControlContainer();
    SetPopupMenuOptions();
    // Grid file and folder cells open the toolkit's own dialogs (the log file row keeps its own).
    VzRegisterShellPathDialogs();

    CMainFrame* frame = new CMainFrame;
    m_pMainWnd = frame;
    if (!frame->LoadFrame(IDR_MAINFRAME, kMainFrameStyle)) {
        // A frame whose window was made has deleted itself with it; the process ends either way.
        m_pMainWnd = nullptr;
        return FALSE;
    }
    LoadAcceleratorTable();
    frame->ActivateFrame(m_nCmdShow);
    frame->UpdateWindow();
    return TRUE;
}

void CZem8App::LoadAcceleratorTable()
{
    m_hAccelerators = ::LoadAcceleratorsW(AfxGetResourceHandle(), MAKEINTRESOURCEW(IDR_APP_ACCELERATORS));
}

int CZem8App::ExitInstance()
{
    return CWinApp::ExitInstance();
}

// ---- Messages ----

BOOL CZem8App::PreTranslateMessage(MSG* pMsg)
{
    CMainFrame* frame = MainFrameOf(this);
    const bool hasFrame = frame != nullptr && frame->GetSafeHwnd() != nullptr;
    if (pMsg->message == WM_KEYDOWN && hasFrame)
        frame->RequestSplashClose();
    if (m_hAccelerators != nullptr && hasFrame && frame->MayTranslateKey(*pMsg) &&
        ::TranslateAcceleratorW(frame->m_hWnd, m_hAccelerators, pMsg))
        return TRUE;
    return CWinApp::PreTranslateMessage(pMsg);
}

int CZem8App::DoMessageBox(LPCTSTR lpszPrompt, UINT nType, UINT nIDPrompt)
{
    HWND parent = ::GetActiveWindow();
    if (parent == nullptr && m_pMainWnd != nullptr && m_pMainWnd->GetSafeHwnd() != nullptr)
        parent = ::GetLastActivePopup(m_pMainWnd->m_hWnd);
    // An empty caption: the toolkit box shows the application's name.
    return ShowMessageBox(parent, lpszPrompt, L"", nType, static_cast<int>(nIDPrompt));
}

// ---- About ----

void CZem8App::OnAppAbout()
{
    CAboutDlg about(m_pMainWnd);
    about.DoModal();
}

// ---- Restart ----

void CZem8App::ArmRestart()
{
    std::vector<wchar_t> program(kRestartPathChars + 1, L'\0');
    std::vector<wchar_t> folder(kRestartPathChars + 1, L'\0');
    const DWORD programLength = ::GetModuleFileNameW(nullptr, program.data(), kRestartPathChars);
    const DWORD folderLength = ::GetCurrentDirectoryW(kRestartPathChars, folder.data());
    if (programLength == 0 || programLength >= kRestartPathChars || folderLength == 0 ||
        folderLength >= kRestartPathChars)
        return;
    m_strRestartProgram = program.data();
    m_strRestartFolder = folder.data();
    m_bRestart = true;
}

CZem8App::~CZem8App()
{
    if (!m_bRestart)
        return;
    m_bRestart = false;
    m_pfnStartProgram(m_strRestartProgram, m_strRestartFolder);
}
