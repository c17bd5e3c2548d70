// CComboBox: creation, item text and owner-draw reflection.
#include "framework/include/afxwin.h"

#include "framework/src/OwnerDrawNotify.h"

// Creates a COMBOBOX window, reads item text into a CString and passes reflected owner-draw
// messages to a shared helper.
IMPLEMENT_DYNAMIC(CComboBox, CWnd)

BOOL CComboBox::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CWnd::Create(_T("COMBOBOX"), NULL, dwStyle, rect, pParentWnd, nID);
}

void CComboBox::GetLBText(int nIndex, CString& rString) const
{
    const int nLength = GetLBTextLen(nIndex);
    // A bad index gives an empty string, and CB_ERR never reaches the buffer call as a length of
    // -1.
    if (nLength == CB_ERR) {
        rString.Empty();
        return;
    }
    GetLBText(nIndex, rString.GetBufferSetLength(nLength));
    rString.ReleaseBuffer();
}

BOOL CComboBox::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    return OnOwnerDrawChildNotify(*this, message, wParam, lParam, pResult);
}
