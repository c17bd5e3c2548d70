// CDlg_WriteLog: the export options: the complete log or the selected part (offered only when the page
// has a selected measurement), and data records only.
#pragma once

#include "toolkit/controls/frame/VzNCW.h"
#include "toolkit/controls/dialogs/VzResizableDialog.h"

class CDlg_WriteLog : public CVzNCW<CVzResizableDialog>
{
public:
    CDlg_WriteLog(bool bSelectionAvailable, CWnd* pParent);

    bool m_bSelectionAvailable;
    bool m_bComplete = true;
    bool m_bDataOnly = false;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
};
