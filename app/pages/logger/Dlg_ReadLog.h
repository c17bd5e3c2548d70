// CDlg_ReadLog: the modal progress dialog of a log read. Its timer runs the logger's read one step at
// a time; it ends with IDOK when the read has finished and with IDCANCEL on Cancel.
#pragma once

#include "toolkit/controls/frame/VzNCW.h"
#include "toolkit/controls/dialogs/VzResizableDialog.h"

class CMeterFunctions;

class CDlg_ReadLog : public CVzNCW<CVzResizableDialog>
{
public:
    static constexpr UINT kTickMs = 50;

    CDlg_ReadLog(CMeterFunctions& functions, CWnd* pParent);

    // Taken once per process from the application's counter.
    static UINT_PTR TimerId();

protected:
    BOOL OnInitDialog() override;
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    CMeterFunctions& m_functions;
    int m_nLastProgress = -1;
};
