// CVzShellDialogBrowseFor
//   ---- Window ----    template, controls
//   ---- Events ----    caret changes, new folders, OK and Cancel
//   ---- State ----     registry names and the remembered folder
#include "VzShellDialogBrowseFor.h"

#include "ShellDialogModal.h"
#include "ShellDialogStateNames.h"
#include "ShellItemExecuteData.h"
#include "VzShellBase.h"
#include "VzShellDialogCreateFolder.h"

namespace {
constexpr WORD kWidthDlu = 197, kHeightDlu = 179;
constexpr int kMargin = 7, kRowHeight = 24, kButtonWidth = 100, kDescriptionHeight = 20, kFolderLabelWidth = 50;

CString TextOr(const CString& strText, LPCTSTR lpszDefault)
{
    return strText.IsEmpty() ? CString(lpszDefault) : strText;
}
} // namespace

// ---- Window ----

CVzShellDialogBrowseFor::CVzShellDialogBrowseFor(CWnd* pParent)
{
    m_pParentWnd = pParent;
}

INT_PTR CVzShellDialogBrowseFor::DoModal()
{
    return RunShellDialogModal(*this, m_template, kWidthDlu, kHeightDlu, m_pParentWnd);
}

BOOL CVzShellDialogBrowseFor::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetWindowText(TextOr(m_strCaption, _T("Browse For Folder")));
    CRect rc;
    GetClientRect(&rc);
    rc.DeflateRect(kMargin, kMargin);
    const bool bDescription = !m_strDescription.IsEmpty();
    const bool bNewFolder = m_bShowFolderEdit && m_bShowNewFolderButton;
    const int yButtons = rc.bottom - kRowHeight;
    const int yEdit = yButtons - kRowHeight - 6;
    // Hidden controls leave their room to the tree.
    const int yTreeTop = bDescription ? rc.top + kDescriptionHeight : rc.top;
    const int yTreeBottom = (m_bShowFolderEdit ? yEdit : yButtons) - 6;
    m_wndDescription.Create(m_strDescription, WS_CHILD | (bDescription ? WS_VISIBLE : 0),
                            CRect(rc.left, rc.top, rc.right, rc.top + kDescriptionHeight), this, kIdDescription);
    m_wndTree.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | TVS_HASBUTTONS | TVS_HASLINES |
                         TVS_LINESATROOT | TVS_SHOWSELALWAYS,
                     CRect(rc.left, yTreeTop, rc.right, yTreeBottom), this, kIdTree);
    const DWORD dwEditVisible = m_bShowFolderEdit ? WS_VISIBLE : 0;
    m_wndFolderLabel.Create(TextOr(m_strFolderLabel, _T("Folder:")), WS_CHILD | dwEditVisible | SS_CENTERIMAGE,
                            CRect(rc.left, yEdit, rc.left + kFolderLabelWidth, yEdit + kRowHeight), this,
                            kIdFolderLabel);
    m_wndEdit.Create(WS_CHILD | dwEditVisible | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL,
                     CRect(rc.left + kFolderLabelWidth, yEdit, rc.right, yEdit + kRowHeight), this, kIdEdit);
    m_wndNewFolder.Create(TextOr(m_strNewFolderButtonText, _T("Make &New Folder")),
                          WS_CHILD | (bNewFolder ? WS_VISIBLE : 0) | WS_TABSTOP,
                          CRect(rc.left, yButtons, rc.left + kButtonWidth + 20, rc.bottom), this, kIdNewFolder);
    m_wndOk.Create(TextOr(m_strOkButtonText, _T("&OK")), WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON,
                   CRect(rc.right - 2 * kButtonWidth - 6, yButtons, rc.right - kButtonWidth - 6, rc.bottom), this,
                   IDOK);
    m_wndCancel.Create(TextOr(m_strCancelButtonText, _T("&Cancel")), WS_CHILD | WS_VISIBLE | WS_TABSTOP,
                       CRect(rc.right - kButtonWidth, yButtons, rc.right, rc.bottom), this, IDCANCEL);
    const auto hFont = static_cast<WPARAM>(SendMessage(WM_GETFONT));
    for (CWnd* pWnd : {static_cast<CWnd*>(&m_wndDescription), static_cast<CWnd*>(&m_wndTree),
                       static_cast<CWnd*>(&m_wndFolderLabel), static_cast<CWnd*>(&m_wndEdit),
                       static_cast<CWnd*>(&m_wndNewFolder),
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

LRESULT CVzShellDialogBrowseFor::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == CVzShellBase::g_nMsgShellItemExecute) {
        // Enter on a tree item chooses it; a double click only opens it.
        auto pData = reinterpret_cast<ShellItemExecuteData*>(lParam);
        if (pData != nullptr && pData->hWndSender == m_wndTree.m_hWnd && pData->nItem != 0 &&
            pData->nParameter == WM_KEYDOWN) {
            pData->bHandled |= 1;
            SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
        }
        return 0;
    }
    return CDialog::WindowProc(message, wParam, lParam);
}

void CVzShellDialogBrowseFor::OnTreeSelChanged()
{
    CVzPIDL pidl;
    if (!m_wndTree.GetItemPidl(m_wndTree.GetSelectedItem(), pidl))
        return;
    m_pidlFolder = pidl;
    m_strDisplayName = pidl.GetDisplayName(nullptr, SHGDN_NORMAL);
    m_strFolderPath = pidl.GetFileSystemPath();
    const CString strTreeText = m_wndTree.GetItemText(m_wndTree.GetSelectedItem());
    m_wndEdit.SetWindowText(m_bEditShowsPath && !m_strFolderPath.IsEmpty() ? m_strFolderPath : strTreeText);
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
    strProfile = m_strStateSection.IsEmpty() ? CString(_T("ShellBrowseForDialog-")) : m_strStateSection;
    ResolveShellDialogStateNames(m_strStateCompany, m_strStateProduct, _T("Shell-BrowseFor-Dialog"), strCompany,
                                 strProduct);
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
