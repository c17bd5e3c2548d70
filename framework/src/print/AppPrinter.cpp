// The application object's printer members: the application's printer is the printing layer's one,
// so a program without an application object prints the same way.
#include "framework/include/AfxPrinting.h"
#include "framework/include/AfxWinApp.h"
#include "framework/include/afxdlgs.h"

BOOL CWinApp::GetPrinterDeviceDefaults(PRINTDLG* pPrintDlg)
{
    return AfxGetPrinterDeviceDefaults(pPrintDlg);
}

INT_PTR CWinApp::DoPrintDialog(CPrintDialog* pPD)
{
    return AfxDoPrintDialog(pPD);
}

void CWinApp::UpdatePrinterSelection(BOOL bForceDefaults)
{
    AfxUpdatePrinterSelection(bForceDefaults);
}

void CWinApp::OnFilePrintSetup()
{
    CPrintDialog pd(TRUE);
    DoPrintDialog(&pd);
}
