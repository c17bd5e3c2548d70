// CException and the fixed-text kinds (memory, not supported, invalid argument, resource, user),
// with the AfxThrow helpers.
#include "framework/include/afx.h"

// Gives exceptions their deletion rule, their message text and a message box to show it, and
// supplies functions that throw the common kinds. Exceptions travel as pointers, so a handler
// finishes with Delete, which frees only objects flagged for it. That flag lets static and
// heap-allocated exceptions be handled alike.
IMPLEMENT_DYNAMIC(CException, CObject)
IMPLEMENT_DYNAMIC(CSimpleException, CException)
IMPLEMENT_DYNAMIC(CMemoryException, CSimpleException)
IMPLEMENT_DYNAMIC(CNotSupportedException, CSimpleException)
IMPLEMENT_DYNAMIC(CInvalidArgException, CSimpleException)
IMPLEMENT_DYNAMIC(CResourceException, CSimpleException)
IMPLEMENT_DYNAMIC(CUserException, CSimpleException)

namespace {
const wchar_t kNoErrorMessage[] = L"No error message is available.";
}

void CException::Delete()
{
    if (m_bAutoDelete)
        delete this;
}

BOOL CException::GetErrorMessage(LPTSTR lpszError, UINT nMaxError, PUINT pnHelpContext) const
{
    if (pnHelpContext != NULL)
        *pnHelpContext = 0;
    if (lpszError != NULL && nMaxError != 0)
        *lpszError = L'\0';
    return FALSE;
}

BOOL CException::GetErrorMessage(LPTSTR lpszError, UINT nMaxError, PUINT pnHelpContext)
{
    // The cast selects the const overload, the one CSimpleException implements; without it this
    // call would recurse into itself.
    return static_cast<const CException*>(this)->GetErrorMessage(lpszError, nMaxError, pnHelpContext);
}

int CException::ReportError(UINT nType, UINT nMessageID)
{
    wchar_t szMessage[512];
    CString strMessage;
    // The exception's own text wins, then the string resource nMessageID, then the fixed fallback,
    // so the box has wording even when both lookups fail.
    if (GetErrorMessage(szMessage, _countof(szMessage)))
        strMessage = szMessage;
    else if (nMessageID == 0 || !strMessage.LoadString(nMessageID))
        strMessage = kNoErrorMessage;
    LPCTSTR lpszCaption = AfxGetModuleState()->m_lpszCurrentAppName;
    return ::MessageBoxW(::GetActiveWindow(), strMessage, lpszCaption != NULL ? lpszCaption : L"Error",
                         nType);
}

BOOL CSimpleException::GetErrorMessage(LPTSTR lpszError, UINT nMaxError, PUINT pnHelpContext) const
{
    if (pnHelpContext != NULL)
        *pnHelpContext = 0;
    if (lpszError == NULL || nMaxError == 0)
        return FALSE;
    if (m_lpszMessage == NULL) {
        *lpszError = L'\0';
        return FALSE;
    }
    // The limit counts the terminator: with nMaxError 7, "Out of memory." is cut to "Out of".
    lstrcpynW(lpszError, m_lpszMessage, (int)nMaxError);
    return TRUE;
}

CMemoryException::CMemoryException(BOOL bAutoDelete) : CSimpleException(bAutoDelete, L"Out of memory.") {}

CNotSupportedException::CNotSupportedException(BOOL bAutoDelete)
    : CSimpleException(bAutoDelete, L"An unsupported operation was attempted.")
{
}

CInvalidArgException::CInvalidArgException(BOOL bAutoDelete)
    : CSimpleException(bAutoDelete, L"Encountered an improper argument.")
{
}

CResourceException::CResourceException(BOOL bAutoDelete)
    : CSimpleException(bAutoDelete, L"A required resource was unavailable.")
{
}

void AFXAPI AfxThrowMemoryException()
{
    // A static object lets this throw without allocating its exception from the heap when memory
    // has run out. FALSE keeps Delete from freeing it.
    static CMemoryException memoryException(FALSE);
    throw &memoryException;
}

void AFXAPI AfxThrowNotSupportedException()
{
    throw new CNotSupportedException;
}

void AFXAPI AfxThrowInvalidArgException()
{
    throw new CInvalidArgException;
}

void AFXAPI AfxThrowResourceException()
{
    static CResourceException resourceException(FALSE);
    throw &resourceException;
}

void AFXAPI AfxThrowUserException()
{
    throw new CUserException;
}
