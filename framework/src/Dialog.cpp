// CDialog, in sections: construction; modeless creation; the creation steps; the modal run;
// initialisation and ending; routing and pre-translation; the dialog procedure.
#include "framework/include/afxwin.h"
#include "framework/include/afxpriv.h"
#include "framework/include/ole/AfxDialogControls.h"
#include "framework/src/ole/DialogControlItems.h"

IMPLEMENT_DYNAMIC(CDialog, CWnd)

BEGIN_MESSAGE_MAP(CDialog, CWnd)
ON_COMMAND(IDOK, OnOK)
ON_COMMAND(IDCANCEL, OnCancel)
ON_MESSAGE(WM_INITDIALOG, HandleInitDialog)
ON_MESSAGE(WM_SETFONT, HandleSetFont)
END_MESSAGE_MAP()

// ---- construction ----

CDialog::CDialog()
    : m_lpszTemplateName(NULL), m_hDialogTemplate(NULL), m_lpDialogTemplate(NULL), m_lpDialogInit(NULL),
      m_pParentWnd(NULL), m_hWndTop(NULL), m_nIDHelp(0)
{
}

CDialog::CDialog(LPCTSTR lpszTemplateName, CWnd* pParentWnd) : CDialog()
{
    m_lpszTemplateName = lpszTemplateName;
    m_pParentWnd = pParentWnd;
    if (IS_INTRESOURCE(lpszTemplateName))
        m_nIDHelp = LOWORD(reinterpret_cast<UINT_PTR>(lpszTemplateName));
}

CDialog::CDialog(UINT nIDTemplate, CWnd* pParentWnd) : CDialog(MAKEINTRESOURCE(nIDTemplate), pParentWnd) {}

CDialog::~CDialog()
{
    // A modeless dialog still open goes with its object (CWnd's destructor would do it too late for
    // the dialog's own handlers).
    if (m_hWnd != NULL && FromHandlePermanent(m_hWnd) == this)
        DestroyWindow();
}

// ---- modeless creation ----

BOOL CDialog::Create(LPCTSTR lpszTemplateName, CWnd* pParentWnd)
{
    m_lpszTemplateName = lpszTemplateName;
    if (IS_INTRESOURCE(lpszTemplateName) && m_nIDHelp == 0)
        m_nIDHelp = LOWORD(reinterpret_cast<UINT_PTR>(lpszTemplateName));
    HINSTANCE hInst = AfxFindResourceHandle(lpszTemplateName, RT_DIALOG);
    HRSRC hResource = ::FindResource(hInst, lpszTemplateName, RT_DIALOG);
    if (hResource == NULL)
        return FALSE;
    HGLOBAL hTemplate = ::LoadResource(hInst, hResource);
    const LPCDLGTEMPLATE lpTemplate = static_cast<LPCDLGTEMPLATE>(::LockResource(hTemplate));
    if (lpTemplate == NULL)
        return FALSE;
    return CreateDlgIndirect(lpTemplate, pParentWnd, hInst);
}

BOOL CDialog::Create(UINT nIDTemplate, CWnd* pParentWnd)
{
    return Create(MAKEINTRESOURCE(nIDTemplate), pParentWnd);
}

BOOL CDialog::CreateIndirect(LPCDLGTEMPLATE lpDialogTemplate, CWnd* pParentWnd, void* lpDialogInit)
{
    m_lpDialogInit = lpDialogInit;
    return CreateDlgIndirect(lpDialogTemplate, pParentWnd, NULL);
}

BOOL CDialog::CreateIndirect(HGLOBAL hDialogTemplate, CWnd* pParentWnd)
{
    const LPCDLGTEMPLATE lpTemplate = static_cast<LPCDLGTEMPLATE>(::GlobalLock(hDialogTemplate));
    if (lpTemplate == NULL)
        return FALSE;
    const BOOL bResult = CreateDlgIndirect(lpTemplate, pParentWnd, NULL);
    ::GlobalUnlock(hDialogTemplate);
    return bResult;
}

// ---- the creation steps ----

BOOL CDialog::CreateDlgIndirect(LPCDLGTEMPLATE lpDialogTemplate, CWnd* pParentWnd, HINSTANCE hInst)
{
    if (hInst == NULL)
        hInst = AfxGetResourceHandle();
    if (pParentWnd == NULL)
        pParentWnd = AfxGetMainWnd();
    HGLOBAL hTemplate = NULL;
    HGLOBAL hStripped = NULL;
    HWND hWnd = NULL;
    try {
        AfxDeferRegisterClass(AFX_WNDCOMMCTLS_REG);

        // ActiveX items are made by the dialog's control container as it initialises, never by the
        // system; without the container switched on, a template naming one is refused.
        std::vector<AFX_DIALOGCONTROLITEM> controlItems;
        if (!AfxSplitDialogControlItems(lpDialogTemplate, controlItems, &hStripped))
            AfxThrowMemoryException();
        const bool bRefused = !controlItems.empty() && !AfxIsControlContainerEnabled();
        if (hStripped != NULL)
            lpDialogTemplate = static_cast<LPCDLGTEMPLATE>(hStripped);
        CDialogControlItemsScope controlScope(this, std::move(controlItems));

        // A template without a font, or (on double-byte systems) with a raster face that cannot show
        // the system's characters, is shown in the system font instead.
        CString strFace;
        WORD wSize = 0;
        BOOL bSetSysFont = !CDialogTemplate::GetFont(lpDialogTemplate, strFace, wSize);
        if (!bSetSysFont && ::GetSystemMetrics(SM_DBCSENABLED)) {
            bSetSysFont =
                strFace == _T("MS Shell Dlg") || strFace == _T("MS Sans Serif") || strFace == _T("Helv");
            if (bSetSysFont && wSize == 8)
                wSize = 0;
        }
        if (bSetSysFont) {
            CDialogTemplate dlgTemp(lpDialogTemplate);
            if (!dlgTemp.SetSystemFont(wSize))
                AfxThrowMemoryException();
            hTemplate = dlgTemp.Detach();
            lpDialogTemplate = static_cast<LPCDLGTEMPLATE>(hTemplate);
        }

        m_nModalResult = -1;
        m_nFlags |= WF_CONTINUEMODAL;
        AfxHookWindowCreate(this);
        if (!bRefused)
            hWnd = ::CreateDialogIndirectParam(hInst, lpDialogTemplate, pParentWnd->GetSafeHwnd(),
                                               &AfxDlgProc, 0);
    } catch (CException* e) {
        e->Delete();
        m_nModalResult = -1;
    }
    // The hook never taken means no window was ever attached: the object still gets its last call.
    if (!AfxUnhookWindowCreate())
        PostNcDestroy();
    // EndDialog during creation (OnInitDialog failing, say) leaves a window nobody wants.
    if (hWnd != NULL && !(m_nFlags & WF_CONTINUEMODAL)) {
        ::DestroyWindow(hWnd);
        hWnd = NULL;
    }
    if (hTemplate != NULL)
        ::GlobalFree(hTemplate);
    if (hStripped != NULL)
        ::GlobalFree(hStripped);
    // A dialog ended while it initialised was not created: a modal run still answers its result.
    return hWnd != NULL;
}

// ---- the modal run ----

BOOL CDialog::InitModalIndirect(LPCDLGTEMPLATE lpDialogTemplate, CWnd* pParentWnd, void* lpDialogInit)
{
    m_lpDialogTemplate = lpDialogTemplate;
    m_pParentWnd = pParentWnd;
    m_lpDialogInit = lpDialogInit;
    return TRUE;
}

BOOL CDialog::InitModalIndirect(HGLOBAL hDialogTemplate, CWnd* pParentWnd)
{
    m_hDialogTemplate = hDialogTemplate;
    m_pParentWnd = pParentWnd;
    return TRUE;
}

HWND CDialog::PreModal()
{
    AfxUnhookWindowCreate();
    HWND hWnd = CWnd::GetSafeOwner_(m_pParentWnd->GetSafeHwnd(), &m_hWndTop);
    return hWnd;
}

void CDialog::PostModal()
{
    AfxUnhookWindowCreate();
    Detach();
    if (::IsWindow(m_hWndTop))
        ::EnableWindow(m_hWndTop, TRUE);
    m_hWndTop = NULL;
}

INT_PTR CDialog::DoModal()
{
    LPCDLGTEMPLATE lpDialogTemplate = m_lpDialogTemplate;
    HGLOBAL hDialogTemplate = m_hDialogTemplate;
    HINSTANCE hInst = AfxGetResourceHandle();
    if (m_lpszTemplateName != NULL) {
        hInst = AfxFindResourceHandle(m_lpszTemplateName, RT_DIALOG);
        HRSRC hResource = ::FindResource(hInst, m_lpszTemplateName, RT_DIALOG);
        hDialogTemplate = hResource != NULL ? ::LoadResource(hInst, hResource) : NULL;
    }
    bool bLockedGlobal = false;
    if (hDialogTemplate != NULL) {
        if (m_lpszTemplateName != NULL) {
            lpDialogTemplate = static_cast<LPCDLGTEMPLATE>(::LockResource(hDialogTemplate));
        } else {
            lpDialogTemplate = static_cast<LPCDLGTEMPLATE>(::GlobalLock(hDialogTemplate));
            bLockedGlobal = true;
        }
    }
    if (lpDialogTemplate == NULL)
        return -1;

    const INT_PTR nResult = RunModalIndirect(lpDialogTemplate, hInst);
    if (bLockedGlobal)
        ::GlobalUnlock(hDialogTemplate);
    return nResult;
}

INT_PTR CDialog::RunModalIndirect(LPCDLGTEMPLATE lpDialogTemplate, HINSTANCE hInst, ModalCreateStep pfnCreate)
{
    HWND hWndParent = PreModal();
    BOOL bEnableParent = FALSE;
    if (hWndParent != NULL && hWndParent != ::GetDesktopWindow() && ::IsWindowEnabled(hWndParent)) {
        ::EnableWindow(hWndParent, FALSE);
        bEnableParent = TRUE;
    }
    try {
        AfxHookWindowCreate(this);
        CWnd* pParentWnd = CWnd::FromHandle(hWndParent);
        const BOOL bCreated = pfnCreate != NULL ? pfnCreate(*this, lpDialogTemplate, pParentWnd, hInst)
                                                : CreateDlgIndirect(lpDialogTemplate, pParentWnd, hInst);
        if (bCreated) {
            if (m_nFlags & WF_CONTINUEMODAL) {
                DWORD dwFlags = MLF_SHOWONIDLE;
                if (GetStyle() & DS_NOIDLEMSG)
                    dwFlags |= MLF_NOIDLEMSG;
                RunModalLoop(dwFlags);
            }
            if (m_hWnd != NULL)
                SetWindowPos(NULL, 0, 0, 0, 0,
                             SWP_HIDEWINDOW | SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE | SWP_NOZORDER);
        }
    } catch (CException* e) {
        e->Delete();
        m_nModalResult = -1;
    }
    if (bEnableParent)
        ::EnableWindow(hWndParent, TRUE);
    if (hWndParent != NULL && ::GetActiveWindow() == m_hWnd)
        ::SetActiveWindow(hWndParent);
    DestroyWindow();
    PostModal();
    return m_nModalResult;
}

// ---- initialisation and ending ----

LRESULT CDialog::HandleInitDialog(WPARAM, LPARAM)
{
    PreInitDialog();
    // The template's ActiveX controls exist before OnInitDialog binds them.
    if (!AfxCreateDialogControlItems(this)) {
        EndDialog(-1);
        return FALSE;
    }
    // The dialog procedure (AfxDlgProc for framework dialogs) runs OnInitDialog.
    return Default();
}

LRESULT CDialog::HandleSetFont(WPARAM wParam, LPARAM)
{
    OnSetFont(CFont::FromHandle(reinterpret_cast<HFONT>(wParam)));
    return Default();
}

BOOL CDialog::OnInitDialog()
{
    const BOOL bDlgInit =
        m_lpDialogInit != NULL ? ExecuteDlgInit(m_lpDialogInit) : ExecuteDlgInit(m_lpszTemplateName);
    if (!bDlgInit || !UpdateData(FALSE)) {
        EndDialog(-1);
        return FALSE;
    }
    // A Help button shows only when the application gives help.
    if (HWND hWndHelp = ::GetDlgItem(m_hWnd, ID_HELP))
        ::ShowWindow(hWndHelp, AfxHelpEnabled() ? SW_SHOW : SW_HIDE);
    return TRUE;
}

void CDialog::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    EndDialog(IDOK);
}

void CDialog::OnCancel()
{
    EndDialog(IDCANCEL);
}

void CDialog::EndDialog(int nResult)
{
    if (m_nFlags & (WF_MODALLOOP | WF_CONTINUEMODAL))
        EndModalLoop(nResult);
    ::EndDialog(m_hWnd, nResult);
}

// ---- routing and pre-translation ----

BOOL CDialog::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    if (CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    // Only commands and their updates go on, and not system commands.
    if ((nCode != CN_COMMAND && UINT(nCode) != CN_UPDATE_COMMAND_UI) || nID == 0 || nID >= 0xF000)
        return FALSE;
    if (CWnd* pOwner = GetParent())
        if (pOwner->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
            return TRUE;
    if (CWinThread* pThread = AfxGetThread())
        if (pThread->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
            return TRUE;
    return FALSE;
}

BOOL CDialog::PreTranslateMessage(MSG* pMsg)
{
    if (CWnd::PreTranslateMessage(pMsg))
        return TRUE;
    return PreTranslateInput(pMsg);
}

// ---- the dialog procedure ----

INT_PTR CALLBACK AfxDlgProc(HWND hWnd, UINT message, WPARAM, LPARAM)
{
    if (message != WM_INITDIALOG)
        return 0;
    CWnd* pWnd = CWnd::FromHandlePermanent(hWnd);
    if (pWnd == NULL || !pWnd->IsKindOf(RUNTIME_CLASS(CDialog)))
        return 1;
    CDialog* pDlg = static_cast<CDialog*>(pWnd);
    // Called from the system's dialog code: an exception must not travel through it.
    try {
        return pDlg->OnInitDialog();
    } catch (CException* e) {
        if (!e->IsKindOf(RUNTIME_CLASS(CUserException)))
            e->ReportError(MB_ICONEXCLAMATION | MB_OK);
        e->Delete();
        pDlg->EndDialog(-1);
        return FALSE;
    }
}
