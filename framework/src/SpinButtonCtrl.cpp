// CSpinButtonCtrl: creation.
#include "framework/include/afxwin.h"
#include "framework/include/afxcmn.h"

// Creates an up-down control, after registering the common control classes that the window needs.
IMPLEMENT_DYNAMIC(CSpinButtonCtrl, CWnd)

BOOL CSpinButtonCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return AfxDeferRegisterClass(AFX_WNDCOMMCTLS_REG) &&
           CWnd::Create(UPDOWN_CLASS, NULL, dwStyle, rect, pParentWnd, nID);
}
