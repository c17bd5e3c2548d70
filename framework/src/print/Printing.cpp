// The framework's printing helpers: AfxCreateDC, the user-abort flag and the abort procedure.
#include "framework/include/afxwin.h"
#include "framework/include/AfxPrinting.h"

namespace {
// One flag for the whole process: it stays set until AfxSetUserAbort(FALSE), and while it is set
// AfxAbortProc cancels any job.
BOOL g_bUserAbort = FALSE;
} // namespace

HDC AFXAPI AfxCreateDC(HGLOBAL hDevNames, HGLOBAL hDevMode)
{
    if (hDevNames == NULL)
        return NULL;
    const DEVNAMES* pDevNames = static_cast<const DEVNAMES*>(::GlobalLock(hDevNames));
    if (pDevNames == NULL)
        return NULL;
    const DEVMODE* pDevMode = hDevMode != NULL ? static_cast<const DEVMODE*>(::GlobalLock(hDevMode)) : NULL;
    // The DEVNAMES offsets count characters from the start of the block, not bytes, hence the
    // character pointer as base.
    LPCTSTR lpszBase = reinterpret_cast<LPCTSTR>(pDevNames);
    HDC hDC = ::CreateDC(lpszBase + pDevNames->wDriverOffset, lpszBase + pDevNames->wDeviceOffset,
                         lpszBase + pDevNames->wOutputOffset, pDevMode);
    // Only a block that was really locked is unlocked; with no DEVMODE the driver's default
    // settings apply.
    if (pDevMode != NULL)
        ::GlobalUnlock(hDevMode);
    ::GlobalUnlock(hDevNames);
    return hDC;
}

BOOL AFXAPI AfxIsUserAbort()
{
    return g_bUserAbort;
}

void AFXAPI AfxSetUserAbort(BOOL bAbort)
{
    g_bUserAbort = bAbort;
}

BOOL CALLBACK AfxAbortProc(HDC, int)
{
    MSG msg;
    // PM_NOREMOVE leaves the message for AfxPumpMessage to fetch. The flag is tested before each
    // message, so a Cancel handled by the last one ends the loop at once; returning FALSE cancels
    // the job.
    while (!g_bUserAbort && ::PeekMessage(&msg, NULL, 0, 0, PM_NOREMOVE)) {
        if (!AfxPumpMessage())
            return FALSE;
    }
    return !g_bUserAbort;
}
