// COleException: an OLE status code and its system text.
#include "framework/include/AfxOleException.h"

// Turns an OLE status code into the system's message text, and throws such codes as heap-allocated
// exceptions.
IMPLEMENT_DYNAMIC(COleException, CException)

BOOL COleException::GetErrorMessage(LPTSTR lpszError, UINT nMaxError, PUINT pnHelpContext) const
{
    if (lpszError == nullptr || nMaxError == 0)
        return FALSE;
    if (pnHelpContext != nullptr)
        *pnHelpContext = 0;
    if (::FormatMessage(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, DWORD(m_sc), 0,
                        lpszError, nMaxError, nullptr) == 0) {
        // On failure the buffer holds an empty string, not stale contents.
        lpszError[0] = 0;
        return FALSE;
    }
    return TRUE;
}

BOOL COleException::GetErrorMessage(LPTSTR lpszError, UINT nMaxError, PUINT pnHelpContext)
{
    // The cast selects the const overload; without it this call would recurse into itself.
    return static_cast<const COleException*>(this)->GetErrorMessage(lpszError, nMaxError, pnHelpContext);
}

void AFXAPI AfxThrowOleException(SCODE sc)
{
    throw new COleException(sc);
}
