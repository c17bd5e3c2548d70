/*
 * Drives a log read that the caller has already started and shows its progress: timer ticks call
 * PollLogRead(false) until it reports the end, which closes the dialog with IDOK.
 */
#include "app/pages/logger/Dlg_ReadLog.h"

#include "meter/MeterFunctions.h"
#include "app/pages/res/PagesResource.h"
#include "app/shell/TimerIds.h"
#include "app/shell/SubclassControls.h"

#include <commctrl.h>

namespace {

constexpr int kProgressMaximum = 100;

} // namespace

BEGIN_MESSAGE_MAP(CDlg_ReadLog, CVzResizableDialog)
    ON_WM_TIMER()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CDlg_ReadLog::CDlg_ReadLog(CMeterFunctions& functions, CWnd* pParent)
    : CVzNCW<CVzResizableDialog>(IDD_READ_LOG, pParent), m_functions(functions)
{
}

UINT_PTR CDlg_ReadLog::TimerId()
{
    static const UINT_PTR id = NextAppTimerId();
    return id;
}

BOOL CDlg_ReadLog::OnInitDialog()
{
    CVzResizableDialog::OnInitDialog();
    SubclassAllControlsDynamically(m_hWnd);
    // Without a timer nothing here would poll the read, so the dialog ends as if cancelled, and
    // OnRead leaves the winding up to OnMeterState.
    if (SetTimer(TimerId(), kTickMs, nullptr) == 0) {
        EndDialog(IDCANCEL);
        return TRUE;
    }
    SendDlgItemMessage(IDC_READ_LOG_PROGRESS, PBM_SETRANGE32, 0, kProgressMaximum);
    SendDlgItemMessage(IDC_READ_LOG_PROGRESS, PBM_SETPOS, 0, 0);
    return TRUE;
}

void CDlg_ReadLog::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent != TimerId())
        return;
    LogCtrl& log = m_functions.m_LogCtrl;
    if (log.PollLogRead(false)) {
        EndDialog(IDOK);
        return;
    }
    // m_nLastProgress starts at -1, so a first progress of 0 still counts as a change.
    if (log.m_progress != m_nLastProgress) {
        m_nLastProgress = log.m_progress;
        SendDlgItemMessage(IDC_READ_LOG_PROGRESS, PBM_SETPOS, WPARAM(log.m_progress), 0);
    }
}

void CDlg_ReadLog::OnDestroy()
{
    KillTimer(TimerId());
    CVzResizableDialog::OnDestroy();
}
