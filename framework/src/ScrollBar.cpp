// CScrollBar: creation.
#include "framework/include/afxwin.h"

// Creates a scroll bar as a child window of the system's SCROLLBAR class.
IMPLEMENT_DYNAMIC(CScrollBar, CWnd)

BOOL CScrollBar::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CWnd::Create(_T("SCROLLBAR"), NULL, dwStyle, rect, pParentWnd, nID);
}
