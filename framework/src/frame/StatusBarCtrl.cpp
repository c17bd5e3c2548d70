// CStatusBarCtrl: creation and the part texts.
#include "framework/include/afxext.h"
#include "framework/include/afxpriv.h"

// Creates the common-controls status window and reads a part's text back by messages, the length
// query sizing the buffer for the text query.
IMPLEMENT_DYNAMIC(CStatusBarCtrl, CWnd)

BOOL CStatusBarCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    if (!AfxDeferRegisterClass(AFX_WNDCOMMCTLS_REG))
        return FALSE;
    return CWnd::Create(STATUSCLASSNAME, NULL, dwStyle, rect, pParentWnd, nID);
}

int CStatusBarCtrl::GetTextLength(int nPane, int* pType) const
{
    // One reply packs both: 0x01000005 is five characters, terminator not counted, with drawing
    // type 0x0100.
    const DWORD dwResult = DWORD(SendMessage(SB_GETTEXTLENGTH, WPARAM(nPane)));
    if (pType != NULL)
        *pType = int(HIWORD(dwResult));
    return int(LOWORD(dwResult));
}

CString CStatusBarCtrl::GetText(int nPane, int* pType) const
{
    CString strText;
    const int nLength = GetTextLength(nPane, pType);
    // The control writes the whole text: room for it and the terminator.
    LPTSTR lpsz = strText.GetBufferSetLength(nLength + 1);
    SendMessage(SB_GETTEXT, WPARAM(nPane), reinterpret_cast<LPARAM>(lpsz));
    // Drops the terminator's place from the length: five characters take a buffer of six and end
    // as five.
    strText.ReleaseBuffer(nLength);
    return strText;
}
