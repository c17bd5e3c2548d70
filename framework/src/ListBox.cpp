// CListBox: creation, item text, hit testing and owner-draw reflection.
#include "framework/include/afxwin.h"

#include "framework/src/OwnerDrawNotify.h"

// Wraps the standard LISTBOX window class, fetching text and hit tests by message and passing
// owner-draw notifications to the shared OnOwnerDrawChildNotify.
IMPLEMENT_DYNAMIC(CListBox, CWnd)

BOOL CListBox::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CWnd::Create(_T("LISTBOX"), NULL, dwStyle, rect, pParentWnd, nID);
}

void CListBox::GetText(int nIndex, CString& rString) const
{
    const int nLength = GetTextLen(nIndex);
    // A bad index gives LB_ERR, which is negative and must not reach the buffer call as a length.
    if (nLength == LB_ERR) {
        rString.Empty();
        return;
    }
    GetText(nIndex, rString.GetBufferSetLength(nLength));
    rString.ReleaseBuffer();
}

UINT CListBox::ItemFromPoint(CPoint pt, BOOL& bOutside) const
{
    // The answer is packed: 0x00010005 means item 5 is nearest and the point lies outside the
    // client area.
    const DWORD dw = DWORD(SendMessage(LB_ITEMFROMPOINT, 0, MAKELPARAM(pt.x, pt.y)));
    bOutside = HIWORD(dw) != 0;
    return LOWORD(dw);
}

BOOL CListBox::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    return OnOwnerDrawChildNotify(*this, message, wParam, lParam, pResult);
}
