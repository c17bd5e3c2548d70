#include "VzShellDialogCreateFolder.h"

#include "ShellDialogTemplate.h"
#include "ShellFolderName.h"

namespace {
constexpr WORD kWidthDlu = 244, kHeightDlu = 46;
constexpr int kMargin = 7, kRowHeight = 24, kLabelWidth = 50, kButtonWidth = 80;
} // namespace

CVzShellDialogCreateFolder::CVzShellDialogCreateFolder(CWnd* pParent)
{
    m_pParentWnd = pParent;
}

INT_PTR CVzShellDialogCreateFolder::DoModal()
{
    m_template = MakeShellDialogTemplate(kWidthDlu, kHeightDlu, false);
    if (!InitModalIndirect(reinterpret_cast<LPCDLGTEMPLATE>(m_template.data()), m_pParentWnd))
        return -1;
    return CDialog::DoModal();
}

BOOL CVzShellDialogCreateFolder::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetWindowText(_T("New Folder"));
    m_strName.Empty();
    CRect rc;
    GetClientRect(&rc);
    rc.DeflateRect(kMargin, kMargin);
    const int xButton = rc.right - kButtonWidth;
    m_wndLabel.Create(_T("&Name:"), WS_CHILD | WS_VISIBLE | SS_CENTERIMAGE,
                      CRect(rc.left, rc.top, rc.left + kLabelWidth, rc.top + kRowHeight), this, kIdLabel);
    m_wndName.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL,
                     CRect(rc.left + kLabelWidth, rc.top, xButton - 6, rc.top + kRowHeight), this, kIdName);
    m_wndOk.Create(_T("OK"), WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON,
                   CRect(xButton, rc.top, rc.right, rc.top + kRowHeight), this, IDOK);
    m_wndCancel.Create(_T("Cancel"), WS_CHILD | WS_VISIBLE | WS_TABSTOP,
                       CRect(xButton, rc.top + kRowHeight + 4, rc.right, rc.top + 2 * kRowHeight + 4), this,
                       IDCANCEL);
    const auto hFont = static_cast<WPARAM>(SendMessage(WM_GETFONT));
    for (CWnd* pWnd : {static_cast<CWnd*>(&m_wndLabel), static_cast<CWnd*>(&m_wndName),
                       static_cast<CWnd*>(&m_wndOk), static_cast<CWnd*>(&m_wndCancel)})
        pWnd->SendMessage(WM_SETFONT, hFont, FALSE);
    m_wndName.SetFocus();
    return FALSE;
}

void CVzShellDialogCreateFolder::OnOK()
{
    CString strName;
    m_wndName.GetWindowText(strName);
    if (!IsValidNewFolderName(strName)) {
        m_strName.Empty();
        ::MessageBoxW(m_hWnd,
                      strName.Trim().IsEmpty() ? _T("Type a name for the new folder.")
                                               : _T("A folder name cannot contain any of these characters:\n")
                                                 _T("\\ / : * ? \" < > |, nor end with a dot."),
                      _T("New Folder"), MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    m_strName = strName.Trim();
    EndDialog(IDOK);
}

void CVzShellDialogCreateFolder::OnCancel()
{
    m_strName.Empty();
    CDialog::OnCancel();
}
