// CSliderCtrl: creation and tool tips.
#include "framework/include/afxwin.h"
#include "framework/include/afxcmn.h"

// Creates a trackbar window and links it with a tool tip control. Create registers the common
// control classes first and answers FALSE without creating a window if that fails.
IMPLEMENT_DYNAMIC(CSliderCtrl, CWnd)

BOOL CSliderCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return AfxDeferRegisterClass(AFX_WNDCOMMCTLS_REG) &&
           CWnd::Create(TRACKBAR_CLASS, NULL, dwStyle, rect, pParentWnd, nID);
}

CToolTipCtrl* CSliderCtrl::GetToolTips() const
{
    return static_cast<CToolTipCtrl*>(CWnd::FromHandle(reinterpret_cast<HWND>(SendMessage(TBM_GETTOOLTIPS))));
}

void CSliderCtrl::SetToolTips(CToolTipCtrl* pWndTip)
{
    SendMessage(TBM_SETTOOLTIPS, reinterpret_cast<WPARAM>(pWndTip->GetSafeHwnd()));
}
