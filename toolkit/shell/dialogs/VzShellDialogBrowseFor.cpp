// CVzShellDialogBrowseFor
//   ---- Window ----    template, controls
//   ---- Events ----    caret changes, new folders, OK and Cancel
//   ---- State ----     registry names and the remembered folder
#include "VzShellDialogBrowseFor.h"

#include "ShellDialogTemplate.h"
#include "VzShellDialogCreateFolder.h"

namespace {
constexpr WORD kWidthDlu = 197, kHeightDlu = 179;
constexpr int kMargin = 7, kRowHeight = 24, kButtonWidth = 100, kDescriptionHeight = 20;
} // namespace

// ---- Window ----

CVzShellDialogBrowseFor::CVzShellDialogBrowseFor(CWnd* pParent)
{
    m_pParentWnd = pParent;
}

INT_PTR CVzShellDialogBrowseFor::DoModal()
{
    const HRESULT hrCom = ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    m_template = MakeShellDialogTemplate(kWidthDlu, kHeightDlu, true);
    INT_PTR nResult = -1;
    if (InitModalIndirect(reinterpret_cast<LPCDLGTEMPLATE>(m_template.data()), m_pParentWnd))
        nResult = CDialog::DoModal();
    if (SUCCEEDED(hrCom))
        ::CoUninitialize();
    return nResult;
}

BOOL CVzShellDialogBrowseFor::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetWindowText(m_strCaption.IsEmpty() ? CString(_T("Browse For Folder")) : m_strCaption);
    CRect rc;
    GetClientRect(&rc);
    rc.DeflateRect(kMargin, kMargin);
    const int yButtons = rc.bottom - kRowHeight;
    const int yEdit = yButtons - kRowHeight - 6;
    const int yTreeBottom = (m_bShowFolderEdit ? yEdit : yButtons) - 6;
    m_wndDescription.Create(m_strDescription, WS_CHILD | WS_VISIBLE,
                            CRect(rc.left, rc.top, rc.right, rc.top + kDescriptionHeight), this, kIdDescription);
    m_wndTree.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | TVS_HASBUTTONS | TVS_HASLINES |
                         TVS_LINESATROOT | TVS_SHOWSELALWAYS,
                     CRect(rc.left, rc.top + kDescriptionHeight, rc.right, yTreeBottom), this, kIdTree);
    m_wndEdit.Create(WS_CHILD | (m_bShowFolderEdit ? WS_VISIBLE : 0) | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL,
                     CRect(rc.left, yEdit, rc.right, yEdit + kRowHeight), this, kIdEdit);
    m_wndNewFolder.Create(_T("&Make New Folder"), WS_CHILD | (m_bShowNewFolderButton ? WS_VISIBLE : 0) | WS_TABSTOP,
                          CRect(rc.left, yButtons, rc.left + kButtonWidth + 20, rc.bottom), this, kIdNewFolder);
    m_wndOk.Create(_T("OK"), WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON,
                   CRect(rc.right - 2 * kButtonWidth - 6, yButtons, rc.right - kButtonWidth - 6, rc.bottom), this,
                   IDOK);
    m_wndCancel.Create(_T("Cancel"), WS_CHILD | WS_VISIBLE | WS_TABSTOP,
                       CRect(rc.right - kButtonWidth, yButtons, rc.right, rc.bottom), this, IDCANCEL);
    const auto hFont = static_cast<WPARAM>(SendMessage(WM_GETFONT));
    for (CWnd* pWnd : {static_cast<CWnd*>(&m_wndDescription), static_cast<CWnd*>(&m_wndTree),
                       static_cast<CWnd*>(&m_wndEdit), static_cast<CWnd*>(&m_wndNewFolder),
                       static_cast<CWnd*>(&m_wndOk), static_cast<CWnd*>(&m_wndCancel)})
        pWnd->SendMessage(WM_SETFONT, hFont, FALSE);

    // The start: the folder given (as a list or a path), else the remembered one.
    CVzPIDL start(m_pidlFolder);
    if (start.IsEmpty() && !m_strFolderPath.IsEmpty())
        start.ParseFromPath(m_strFolderPath, m_hWnd);
    if (!start.IsEmpty() && !CVzPIDL::stat_PidlPathParses(start))
        start.Empty();
    if (start.IsEmpty() && m_bRememberFolder) {
        CString strProfile, strCompany, strProduct;
        ShellDialogStateKeys(strProfile, strCompany, strProduct);
        start.TransferThroughRegistry(strProfile, strCompany, strProduct, false, HKEY_CURRENT_USER, false);
    }
    m_wndTree.SetRootFolder(m_pidlRoot.IsEmpty() ? nullptr : m_pidlRoot.m_pidl);
    if (start.IsEmpty() || !m_wndTree.SelectPidl(start))
        m_wndTree.SelectItem(m_wndTree.GetChildItem(TVI_ROOT));
    OnTreeSelChanged();
    m_wndTree.SetFocus();
    return FALSE;
}

// ---- Events ----

BOOL CVzShellDialogBrowseFor::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (LOWORD(wParam) == kIdNewFolder && HIWORD(wParam) == BN_CLICKED) {
        CVzShellDialogCreateFolder dialog(this);
        if (dialog.DoModal() == IDOK)
            MakeNewFolder(dialog.GetFolderName());
        return TRUE;
    }
    return CDialog::OnCommand(wParam, lParam);
}

BOOL CVzShellDialogBrowseFor::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    const BOOL bHandled = CDialog::OnNotify(wParam, lParam, pResult);
    auto pHeader = reinterpret_cast<NMHDR*>(lParam);
    if (pHeader->idFrom == kIdTree && pHeader->code == TVN_SELCHANGEDW)
        OnTreeSelChanged();
    return bHandled;
}

void CVzShellDialogBrowseFor::OnTreeSelChanged()
{
    CVzPIDL pidl;
    if (!m_wndTree.GetItemPidl(m_wndTree.GetSelectedItem(), pidl))
        return;
    m_pidlFolder = pidl;
    m_strDisplayName = pidl.GetDisplayName(nullptr, SHGDN_NORMAL);
    m_strFolderPath = pidl.GetFileSystemPath();
    m_wndEdit.SetWindowText(m_strFolderPath.IsEmpty() ? m_strDisplayName : m_strFolderPath);
    m_wndOk.EnableWindow(TRUE);
}

bool CVzShellDialogBrowseFor::MakeNewFolder(LPCTSTR lpszName)
{
    HTREEITEM hItem = m_wndTree.CreateFolder(m_wndTree.GetSelectedItem(), lpszName);
    if (hItem == NULL) {
        ::MessageBoxW(m_hWnd, _T("The folder could not be created."), _T("Make New Folder"),
                      MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    OnTreeSelChanged();
    return true;
}

void CVzShellDialogBrowseFor::OnOK()
{
    RememberFolder();
    CDialog::OnOK();
}

void CVzShellDialogBrowseFor::OnCancel()
{
    RememberFolder();
    CDialog::OnCancel();
    m_pidlFolder.Empty();
    m_strDisplayName.Empty();
    m_strFolderPath.Empty();
}

// ---- State ----

void CVzShellDialogBrowseFor::ShellDialogStateKeys(CString& strProfile, CString& strCompany,
                                                   CString& strProduct) const
{
    const CWinApp* pApp = AfxGetApp();
    strProfile = m_strStateSection.IsEmpty() ? CString(_T("ShellBrowseForDialog-")) : m_strStateSection;
    strCompany = m_strStateCompany;
    if (strCompany.IsEmpty())
        strCompany = pApp != nullptr && pApp->m_pszRegistryKey != nullptr ? pApp->m_pszRegistryKey : _T("Vara-ZER");
    strProduct = m_strStateProduct;
    if (strProduct.IsEmpty())
        strProduct = pApp != nullptr && pApp->m_pszProfileName != nullptr ? pApp->m_pszProfileName
                                                                          : _T("Shell-BrowseFor-Dialog");
}

void CVzShellDialogBrowseFor::RememberFolder()
{
    CVzPIDL pidl;
    if (!m_bRememberFolder || !m_wndTree.GetItemPidl(m_wndTree.GetSelectedItem(), pidl))
        return;
    CString strProfile, strCompany, strProduct;
    ShellDialogStateKeys(strProfile, strCompany, strProduct);
    pidl.TransferThroughRegistry(strProfile, strCompany, strProduct, true, HKEY_CURRENT_USER, false);
}
