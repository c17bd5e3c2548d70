/*
 * Shows a small modal dialog that collects a folder name and hands it back, making nothing on
 * disk. Initialisation clears the stored name, so a second run never returns the first one's.
 * After that only an accepted OK fills it, and Cancel empties it again. Callers read it through
 * GetFolderName once the dialog has ended.
 */
#include "toolkit/shell/dialogs/VzShellDialogCreateFolder.h"

#include "toolkit/controls/msgbox/VzShowMsgBox.h"

CVzShellDialogCreateFolder::CVzShellDialogCreateFolder(CWnd* pParent)
    : CVzNCW<CVzResizableDialog>(IDD_VZ_SHELL_CREATE_FOLDER, pParent)
{
    m_bSubclassChildren = true;
}

void CVzShellDialogCreateFolder::DoDataExchange(CDataExchange* pDX)
{
    CVzNCW<CVzResizableDialog>::DoDataExchange(pDX);
    DDX_Control(pDX, IDOK, m_wndOk);
    DDX_Control(pDX, IDCANCEL, m_wndCancel);
    DDX_Control(pDX, kIdLabel, m_wndLabel);
    DDX_Control(pDX, kIdName, m_wndName);
}

BOOL CVzShellDialogCreateFolder::OnInitDialog()
{
    CVzNCW<CVzResizableDialog>::OnInitDialog();
    m_strName.Empty();
    AnchorControl(m_wndLabel.m_hWnd, {0, 0}, {-1, -1});
    AnchorControl(m_wndName.m_hWnd, {0, 0}, {100, 0});
    AnchorControl(m_wndOk.m_hWnd, {100, 0}, {-1, -1});
    AnchorControl(m_wndCancel.m_hWnd, {100, 0}, {-1, -1});
    CenterWindow();
    // The focus is set here by hand, so FALSE goes back to keep Windows from moving it to the
    // first control.
    GotoDlgCtrl(&m_wndName);
    return FALSE;
}

// The name is taken as typed: the caller makes the folder and is the one to refuse what cannot be one.
void CVzShellDialogCreateFolder::OnOK()
{
    CString strName;
    m_wndName.GetWindowText(strName);
    if (strName.IsEmpty()) {
        ShowVzMsgBoxByIds(m_hWnd, IDS_VZ_SHELL_TYPE_FOLDER_NAME, 0, MB_OK);
        m_strName.Empty();
        return;
    }
    m_strName = strName;
    EndDialog(IDOK);
}

void CVzShellDialogCreateFolder::OnCancel()
{
    m_strName.Empty();
    CVzNCW<CVzResizableDialog>::OnCancel();
}
