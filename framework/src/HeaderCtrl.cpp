// CHeaderCtrl: creation, image lists and owner-draw reflection.
#include "framework/include/afxwin.h"
#include "framework/include/afxcmn.h"

// Wraps the header common control: it creates the window, exchanges image lists by message and
// turns a reflected WM_DRAWITEM into a call to DrawItem.
IMPLEMENT_DYNAMIC(CHeaderCtrl, CWnd)

BOOL CHeaderCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return AfxDeferRegisterClass(AFX_WNDCOMMCTLS_REG) &&
           CWnd::Create(WC_HEADER, NULL, dwStyle, rect, pParentWnd, nID);
}

CImageList* CHeaderCtrl::GetImageList() const
{
    return CImageList::FromHandle(reinterpret_cast<HIMAGELIST>(SendMessage(HDM_GETIMAGELIST)));
}

CImageList* CHeaderCtrl::SetImageList(CImageList* pImageList)
{
    // The control answers with the image list it had before, which is null on first use.
    return CImageList::FromHandle(reinterpret_cast<HIMAGELIST>(
        SendMessage(HDM_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(pImageList->GetSafeHandle()))));
}

BOOL CHeaderCtrl::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    if (message != WM_DRAWITEM)
        return CWnd::OnChildNotify(message, wParam, lParam, pResult);
    // Other messages go to the base class. For this one TRUE reports the item as drawn, so the
    // parent does not handle it again.
    DrawItem(reinterpret_cast<LPDRAWITEMSTRUCT>(lParam));
    if (pResult != NULL)
        *pResult = TRUE;
    return TRUE;
}
