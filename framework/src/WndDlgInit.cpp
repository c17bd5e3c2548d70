// CWnd::ExecuteDlgInit: the dialog-init records of resource editors (strings for list boxes, combo
// boxes and extended combo boxes).
#include "framework/include/afxwin.h"
#include "framework/include/afxpriv.h"

// Fills a dialog's list and combo boxes from its RT_DLGINIT resource. The name overload finds and
// locks the resource, then hands the bytes to the pointer overload, which walks the packed records
// and sends one insert message per usable record. A NULL name, or a resource that is not found,
// counts as success, since having nothing to fill is normal.
BOOL CWnd::ExecuteDlgInit(LPCTSTR lpszResourceName)
{
    if (lpszResourceName == NULL)
        return TRUE;
    HINSTANCE hInst = AfxFindResourceHandle(lpszResourceName, RT_DLGINIT);
    HRSRC hResource = ::FindResource(hInst, lpszResourceName, RT_DLGINIT);
    if (hResource == NULL)
        return ExecuteDlgInit(static_cast<LPVOID>(NULL));
    HGLOBAL hData = ::LoadResource(hInst, hResource);
    return ExecuteDlgInit(hData != NULL ? ::LockResource(hData) : NULL);
}

BOOL CWnd::ExecuteDlgInit(LPVOID lpResource)
{
    if (lpResource == NULL)
        return TRUE;
    // Records: WORD control id (0 ends), WORD message, DWORD length, the data (an ANSI string).
    const BYTE* p = static_cast<const BYTE*>(lpResource);
    for (;;) {
        WORD nIDC, nMsg;
        DWORD dwLength;
        memcpy(&nIDC, p, sizeof(WORD));
        if (nIDC == 0)
            break;
        memcpy(&nMsg, p + 2, sizeof(WORD));
        memcpy(&dwLength, p + 4, sizeof(DWORD));
        const char* lpszData = reinterpret_cast<const char*>(p + 8);
        // Stepping on before the message is examined lets the continue below skip an unknown
        // record. With dwLength 4, the next record starts 12 bytes on.
        p += 8 + dwLength;

        // The records keep the 16-bit era's message numbers.
        if (nMsg == 0x1234)
            nMsg = CBEM_INSERTITEM;
        else if (nMsg == 0x0401)
            nMsg = LB_ADDSTRING;
        else if (nMsg == 0x0403)
            nMsg = CB_ADDSTRING;

        LRESULT lResult = 0;
        if (nMsg == LB_ADDSTRING || nMsg == CB_ADDSTRING) {
            lResult = ::SendDlgItemMessageA(m_hWnd, nIDC, nMsg, 0, reinterpret_cast<LPARAM>(lpszData));
        } else if (nMsg == CBEM_INSERTITEM) {
            CString strText(lpszData);
            COMBOBOXEXITEM item = {};
            item.mask = CBEIF_TEXT;
            // Index -1 appends the item at the end.
            item.iItem = -1;
            item.pszText = strText.GetBuffer();
            lResult = ::SendDlgItemMessage(m_hWnd, nIDC, nMsg, 0, reinterpret_cast<LPARAM>(&item));
            strText.ReleaseBuffer();
        } else {
            continue;
        }
        if (lResult == -1)
            return FALSE;
    }
    // Reached only after the terminating zero id; an absent resource or a failed insert returns
    // earlier without this broadcast.
    SendMessageToDescendants(WM_INITIALUPDATE, 0, 0, FALSE, FALSE);
    return TRUE;
}
