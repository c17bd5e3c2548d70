// The application's printer: the default printer's blocks, kept for print jobs and print set-up.
#include "framework/include/afxwin.h"
#include "framework/include/afxdlgs.h"
#include "framework/include/AfxPrinting.h"

namespace {
// Frees the blocks when the process ends.
struct PrinterStateHolder
{
    AFX_PRINTER_STATE state;
    ~PrinterStateHolder()
    {
        if (state.hDevMode != NULL)
            ::GlobalFree(state.hDevMode);
        if (state.hDevNames != NULL)
            ::GlobalFree(state.hDevNames);
    }
};

PrinterStateHolder& Holder()
{
    static PrinterStateHolder holder;
    return holder;
}
} // namespace

AFX_PRINTER_STATE* AFXAPI AfxGetPrinterState()
{
    return &Holder().state;
}

void AFXAPI AfxUpdatePrinterSelection(BOOL bForceDefaults)
{
    AFX_PRINTER_STATE& state = Holder().state;
    // Unlike its namesake it does not check whether a remembered default printer is still the default.
    if (!bForceDefaults && state.hDevNames != NULL)
        return;
    CPrintDialog pd(TRUE);
    pd.GetDefaults();
    if (state.hDevNames != NULL)
        ::GlobalFree(state.hDevNames);
    if (state.hDevMode != NULL)
        ::GlobalFree(state.hDevMode);
    state.hDevMode = pd.m_pd.hDevMode;
    state.hDevNames = pd.m_pd.hDevNames;
    pd.m_pd.hDevMode = pd.m_pd.hDevNames = NULL;
}

BOOL AFXAPI AfxGetPrinterDeviceDefaults(PRINTDLG* pPrintDlg)
{
    AFX_PRINTER_STATE& state = Holder().state;
    AfxUpdatePrinterSelection(state.hDevNames == NULL);
    if (state.hDevNames == NULL)
        return FALSE;
    pPrintDlg->hDevNames = state.hDevNames;
    pPrintDlg->hDevMode = state.hDevMode;
    return TRUE;
}

INT_PTR AFXAPI AfxDoPrintDialog(CPrintDialog* pPD)
{
    AFX_PRINTER_STATE& state = Holder().state;
    AfxUpdatePrinterSelection(FALSE);
    pPD->m_pd.hDevMode = state.hDevMode;
    pPD->m_pd.hDevNames = state.hDevNames;
    const INT_PTR nResponse = pPD->DoModal();
    // The dialog may have replaced the blocks (freeing the ones it was given): keep what it answers.
    state.hDevMode = pPD->m_pd.hDevMode;
    state.hDevNames = pPD->m_pd.hDevNames;
    return nResponse;
}

void AFXAPI AfxFilePrintSetup()
{
    CPrintDialog pd(TRUE);
    AfxDoPrintDialog(&pd);
}
