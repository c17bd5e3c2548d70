// The printing helpers of the framework: a printer DC from device-name and device-mode blocks, the
// application's printer (its namesake keeps it in CWinApp; here it is the printing layer's own, so
// that code which never prints does not carry it), and the print job's user-abort flag with the
// abort procedure that pumps messages between pages so that a status dialog's Cancel can set it.
#pragma once

#include "framework/include/afx.h"

#include <commdlg.h>

class CPrintDialog;

// A DC for the printer the blocks name; null when either block cannot be locked or the DC fails.
HDC AFXAPI AfxCreateDC(HGLOBAL hDevNames, HGLOBAL hDevMode);

// ---- The application's printer ----
// Device-mode and device-name blocks, owned here and freed at exit; a print dialog handed them
// borrows them. Null until the first use takes the system's default printer.
struct AFX_PRINTER_STATE
{
    HGLOBAL hDevMode = NULL;
    HGLOBAL hDevNames = NULL;
};
AFX_PRINTER_STATE* AFXAPI AfxGetPrinterState();
// Takes the system's default printer when forced or when none is held yet.
void AFXAPI AfxUpdatePrinterSelection(BOOL bForceDefaults);
// Fills the dialog data with the application's printer; FALSE when no printer is installed.
BOOL AFXAPI AfxGetPrinterDeviceDefaults(PRINTDLG* pPrintDlg);
// Runs the dialog on the application's printer and keeps what the user chose.
INT_PTR AFXAPI AfxDoPrintDialog(CPrintDialog* pPD);
// The print set-up command: the set-up dialog on the application's printer.
void AFXAPI AfxFilePrintSetup();

// ---- Aborting a job ----
BOOL AFXAPI AfxIsUserAbort();
void AFXAPI AfxSetUserAbort(BOOL bAbort);
// The abort procedure installed on a printer DC (SetAbortProc) and called after every page: lets the
// waiting messages through until none is left or the user aborts; FALSE stops the job.
BOOL CALLBACK AfxAbortProc(HDC hDC, int nCode);
