// CPrintDialog: the run, the defaults, the printer DC and the device names. The blocks the dialog
// returns are freed with it, except the application's own printer blocks, which it only borrows. With
// PD_ENABLEPRINTHOOK or PD_ENABLESETUPHOOK and no hook of the caller's, the framework's hook gives the
// object the dialog's window while it runs.
#include "framework/include/afxwin.h"
#include "framework/include/afxdlgs.h"
#include "framework/include/AfxPrinting.h"

IMPLEMENT_DYNAMIC(CPrintDialog, CCommonDialog)

CPrintDialog::CPrintDialog(BOOL bPrintSetupOnly, DWORD dwFlags, CWnd* pParentWnd)
    : CCommonDialog(pParentWnd), m_pd()
{
    m_pd.lStructSize = sizeof(m_pd);
    m_pd.Flags = dwFlags | (bPrintSetupOnly ? PD_PRINTSETUP : PD_RETURNDC);
    m_pd.nCopies = 1;
    m_pd.nFromPage = m_pd.nToPage = 1;
    m_pd.nMinPage = 1;
    m_pd.nMaxPage = 0xFFFF;
}

CPrintDialog::~CPrintDialog()
{
    // Blocks borrowed from the application stay the application's.
    const AFX_PRINTER_STATE* pPrinter = AfxGetPrinterState();
    if (m_pd.hDevMode != NULL && m_pd.hDevMode != pPrinter->hDevMode)
        ::GlobalFree(m_pd.hDevMode);
    if (m_pd.hDevNames != NULL && m_pd.hDevNames != pPrinter->hDevNames)
        ::GlobalFree(m_pd.hDevNames);
    if (m_pd.hDC != NULL)
        ::DeleteDC(m_pd.hDC);
}

// ---- Hooks ----

namespace {
// While the dialog runs, the object holds its window, so code running meanwhile can find and drive it.
UINT_PTR CALLBACK PrintDialogHook(HWND hWnd, UINT message, WPARAM, LPARAM lParam)
{
    if (message == WM_INITDIALOG) {
        const PRINTDLG* pPrintDlg = reinterpret_cast<const PRINTDLG*>(lParam);
        if (CPrintDialog* pDialog = reinterpret_cast<CPrintDialog*>(pPrintDlg->lCustData))
            pDialog->m_hWnd = hWnd;
    }
    return 0;
}
} // namespace

INT_PTR CPrintDialog::DoModal()
{
    if ((m_pd.Flags & PD_ENABLEPRINTHOOK) && m_pd.lpfnPrintHook == NULL)
        m_pd.lpfnPrintHook = PrintDialogHook;
    if ((m_pd.Flags & PD_ENABLESETUPHOOK) && m_pd.lpfnSetupHook == NULL)
        m_pd.lpfnSetupHook = PrintDialogHook;
    if (m_pd.lpfnPrintHook == PrintDialogHook || m_pd.lpfnSetupHook == PrintDialogHook)
        m_pd.lCustData = reinterpret_cast<LPARAM>(this);
    const INT_PTR nResult = RunCommonDialog(&::PrintDlg, &m_pd, &PRINTDLG::hwndOwner);
    m_hWnd = NULL;
    return nResult;
}

BOOL CPrintDialog::GetDefaults()
{
    m_pd.Flags |= PD_RETURNDEFAULT;
    const BOOL bResult = ::PrintDlg(&m_pd);
    m_pd.Flags &= ~PD_RETURNDEFAULT;
    return bResult;
}

HDC CPrintDialog::CreatePrinterDC()
{
    if (m_pd.hDevNames == NULL)
        return NULL;
    const DEVNAMES* pDevNames = static_cast<const DEVNAMES*>(::GlobalLock(m_pd.hDevNames));
    const DEVMODE* pDevMode =
        m_pd.hDevMode != NULL ? static_cast<const DEVMODE*>(::GlobalLock(m_pd.hDevMode)) : NULL;
    HDC hDC = NULL;
    if (pDevNames != NULL) {
        LPCTSTR lpszBase = reinterpret_cast<LPCTSTR>(pDevNames);
        hDC = ::CreateDC(lpszBase + pDevNames->wDriverOffset, lpszBase + pDevNames->wDeviceOffset,
                         lpszBase + pDevNames->wOutputOffset, pDevMode);
        ::GlobalUnlock(m_pd.hDevNames);
    }
    if (pDevMode != NULL)
        ::GlobalUnlock(m_pd.hDevMode);
    return hDC;
}

int CPrintDialog::GetCopies() const
{
    if (m_pd.Flags & PD_USEDEVMODECOPIES) {
        const LPDEVMODE pDevMode = GetDevMode();
        return pDevMode != NULL ? pDevMode->dmCopies : -1;
    }
    return m_pd.nCopies;
}

LPDEVMODE CPrintDialog::GetDevMode() const
{
    // The block is fixed memory from the dialog: locking gives its address for its lifetime.
    return m_pd.hDevMode != NULL ? static_cast<LPDEVMODE>(::GlobalLock(m_pd.hDevMode)) : NULL;
}

namespace {
CString DevNamesPart(HGLOBAL hDevNames, WORD DEVNAMES::*pOffset)
{
    if (hDevNames == NULL)
        return CString();
    const DEVNAMES* pDevNames = static_cast<const DEVNAMES*>(::GlobalLock(hDevNames));
    if (pDevNames == NULL)
        return CString();
    CString str = reinterpret_cast<LPCTSTR>(pDevNames) + pDevNames->*pOffset;
    ::GlobalUnlock(hDevNames);
    return str;
}
} // namespace

CString CPrintDialog::GetDriverName() const
{
    return DevNamesPart(m_pd.hDevNames, &DEVNAMES::wDriverOffset);
}

CString CPrintDialog::GetDeviceName() const
{
    return DevNamesPart(m_pd.hDevNames, &DEVNAMES::wDeviceOffset);
}

CString CPrintDialog::GetPortName() const
{
    return DevNamesPart(m_pd.hDevNames, &DEVNAMES::wOutputOffset);
}
