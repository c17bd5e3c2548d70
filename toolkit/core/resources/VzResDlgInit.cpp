// Dialog-init data of CVzResDlg and its pages: strings for list boxes, combo boxes and extended combo
// boxes, found through the resource manager.
#include "toolkit/core/resources/VzResDlg.h"

#include "framework/include/afxpriv.h"

#include "toolkit/core/resources/VzResourceManagerAutoPtr.h"

namespace {
// The records keep the 16-bit era's message numbers.
constexpr WORD kOldComboExInsertItem = 0x1234;
constexpr WORD kOldListAddString = 0x0401;
constexpr WORD kOldComboAddString = 0x0403;
// Two bytes of control id, two of message and four of text length, with the text right behind.
constexpr DWORD kRecordHeaderSize = 8;

UINT TranslateOldMessage(WORD nMessage)
{
    switch (nMessage) {
    case kOldComboExInsertItem:
        return CBEM_INSERTITEM;
    case kOldListAddString:
        return LB_ADDSTRING;
    case kOldComboAddString:
        return CB_ADDSTRING;
    default:
        return nMessage;
    }
}

// The record's text as an ANSI string that ends within the record.
CStringA RecordText(const BYTE* pData, DWORD nLength)
{
    const char* pText = reinterpret_cast<const char*>(pData);
    // The length is bounded by the record, so text without a terminator cannot run into the next
    // one.
    return CStringA(pText, int(strnlen(pText, nLength)));
}
} // namespace

// Walks the records until a control id of 0. For id 5, message 0x0403, length 4 and the text "abc"
// with its terminator, p moves on 8 + 4 = 12 bytes; the next two bytes, if zero, end the walk, so
// the smallest such data is 14 bytes.
BOOL CVzResDlg::ExecuteDlgInitData(HWND hWnd, const void* pData, DWORD nSize)
{
    // A dialog without data counts as success, but then the children get no WM_INITIALUPDATE.
    if (pData == NULL)
        return TRUE;
    const BYTE* p = static_cast<const BYTE*>(pData);
    const BYTE* const pEnd = p + nSize;
    for (;;) {
        if (pEnd - p < 2)
            return FALSE;
        WORD nIdc = 0;
        // Copied out with memcpy because a text of odd length leaves the next record unaligned.
        memcpy(&nIdc, p, sizeof(nIdc));
        if (nIdc == 0)
            break;
        if (DWORD(pEnd - p) < kRecordHeaderSize)
            return FALSE;
        WORD nOldMessage = 0;
        DWORD nLength = 0;
        memcpy(&nOldMessage, p + 2, sizeof(nOldMessage));
        memcpy(&nLength, p + 4, sizeof(nLength));
        // The header check above keeps this subtraction from wrapping below zero. Comparing what
        // is left, not adding to nLength, also avoids an overflow with a huge length.
        if (DWORD(pEnd - p) - kRecordHeaderSize < nLength)
            return FALSE;
        const CStringA strText = RecordText(p + kRecordHeaderSize, nLength);
        // Moved on before the message is handled, so the continue below already stands at the next
        // record.
        p += kRecordHeaderSize + nLength;

        const UINT nMessage = TranslateOldMessage(nOldMessage);
        LRESULT lResult = 0;
        if (nMessage == LB_ADDSTRING || nMessage == CB_ADDSTRING) {
            // The text is ANSI, so the A version is called whatever the build's character set.
            lResult =
                ::SendDlgItemMessageA(hWnd, nIdc, nMessage, 0, reinterpret_cast<LPARAM>(strText.GetString()));
        } else if (nMessage == CBEM_INSERTITEM) {
            CString strWide(strText);
            COMBOBOXEXITEM item = {};
            item.mask = CBEIF_TEXT;
            // Index -1 appends the item at the end.
            item.iItem = -1;
            item.pszText = strWide.GetBuffer();
            lResult = ::SendDlgItemMessage(hWnd, nIdc, nMessage, 0, reinterpret_cast<LPARAM>(&item));
            strWide.ReleaseBuffer();
        } else {
            // Records with other messages are stepped over, not treated as errors.
            continue;
        }
        if (lResult == -1)
            return FALSE;
    }
    // Reached only after the whole walk succeeded, so the children are told once their strings are
    // in place.
    for (HWND hChild = ::GetWindow(hWnd, GW_CHILD); hChild != NULL; hChild = ::GetWindow(hChild, GW_HWNDNEXT))
        ::SendMessage(hChild, WM_INITIALUPDATE, 0, 0);
    return TRUE;
}

BOOL CVzResDlg::ExecuteDlgInit(LPVOID lpResource, DWORD nSize)
{
    return ExecuteDlgInitData(m_hWnd, lpResource, nSize);
}

BOOL CVzResDlg::stat_ExecuteDlgInitFromResourceManager(HWND hWnd, LPCTSTR lpszTemplateName)
{
    HRSRC hResource = NULL;
    HINSTANCE hModule = g_ResourceManager->FindResourceHandle(MAKEINTRESOURCE(kResourceDlgInit),
                                                              lpszTemplateName, NULL, &hResource);
    // Many templates have no such data, so a missing resource is success.
    if (hModule == NULL)
        return TRUE;
    HGLOBAL hData = ::LoadResource(hModule, hResource);
    const void* pData = hData != NULL ? ::LockResource(hData) : NULL;
    const BOOL bResult = ExecuteDlgInitData(hWnd, pData, ::SizeofResource(hModule, hResource));
    if (hData != NULL)
        ::FreeResource(hData);
    return bResult;
}

BOOL CVzResDlg::ExecuteDlgInitFromResourceManager(LPCTSTR lpszTemplateName)
{
    return stat_ExecuteDlgInitFromResourceManager(m_hWnd, lpszTemplateName);
}
