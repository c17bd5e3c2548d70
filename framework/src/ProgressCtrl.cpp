// CProgressCtrl: creation.
#include "framework/include/afxwin.h"
#include "framework/include/afxcmn.h"

// Creates a progress bar window, registering the common control classes first; if that fails, no
// window is attempted.
IMPLEMENT_DYNAMIC(CProgressCtrl, CWnd)

BOOL CProgressCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return AfxDeferRegisterClass(AFX_WNDCOMMCTLS_REG) &&
           CWnd::Create(PROGRESS_CLASS, NULL, dwStyle, rect, pParentWnd, nID);
}
