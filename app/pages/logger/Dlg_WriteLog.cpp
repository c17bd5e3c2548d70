/*
 * Asks which records an export takes, starting from the complete log, and hands the answer to the
 * caller in two public members that are updated on OK.
 */
#include "app/pages/logger/Dlg_WriteLog.h"

#include "app/pages/res/PagesResource.h"
#include "app/shell/SubclassControls.h"

CDlg_WriteLog::CDlg_WriteLog(bool bSelectionAvailable, CWnd* pParent)
    : CVzNCW<CVzResizableDialog>(IDD_WRITE_LOG, pParent), m_bSelectionAvailable(bSelectionAvailable)
{
}

BOOL CDlg_WriteLog::OnInitDialog()
{
    CVzResizableDialog::OnInitDialog();
    SubclassAllControlsDynamically(m_hWnd);
    SendDlgItemMessage(IDC_WRITE_LOG_COMPLETE, BM_SETCHECK, BST_CHECKED, 0);
    if (CWnd* selected = GetDlgItem(IDC_WRITE_LOG_SELECTED))
        selected->EnableWindow(m_bSelectionAvailable);
    if (CWnd* complete = GetDlgItem(IDC_WRITE_LOG_COMPLETE))
        complete->SetFocus();
    // The focus was placed here.
    return FALSE;
}

void CDlg_WriteLog::OnOK()
{
    m_bComplete = SendDlgItemMessage(IDC_WRITE_LOG_COMPLETE, BM_GETCHECK, 0, 0) == BST_CHECKED;
    m_bDataOnly = SendDlgItemMessage(IDC_WRITE_LOG_DATA_ONLY, BM_GETCHECK, 0, 0) == BST_CHECKED;
    // The check marks are read before this call ends the dialog, because the caller looks at the
    // members after DoModal, when the controls are gone.
    CVzResizableDialog::OnOK();
}
