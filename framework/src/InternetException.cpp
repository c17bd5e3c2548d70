// CInternetException: a WinINet error code and its text.
#include "framework/include/afxinet.h"

IMPLEMENT_DYNAMIC(CInternetException, CException)

CInternetException::CInternetException(DWORD dwError) : m_dwContext(0), m_dwError(dwError)
{
}

BOOL CInternetException::GetErrorMessage(LPTSTR lpstrError, UINT nMaxError, PUINT pnHelpContext) const
{
    if (lpstrError == nullptr || nMaxError == 0)
        return FALSE;
    if (pnHelpContext != nullptr)
        *pnHelpContext = 0;
    lpstrError[0] = 0;
    // WinINet's codes have their texts in wininet.dll, not in the system's table. Its calls are bound
    // when first made, so it may not be loaded yet; loaded once, it stays for the process.
    static const HMODULE wininet = ::LoadLibraryW(L"wininet.dll");
    const bool found =
        ::FormatMessage(FORMAT_MESSAGE_FROM_HMODULE | FORMAT_MESSAGE_IGNORE_INSERTS, wininet,
                        m_dwError, 0, lpstrError, nMaxError, nullptr) != 0 ||
        ::FormatMessage(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, m_dwError, 0, lpstrError,
                        nMaxError, nullptr) != 0;
    if (!found) {
        lpstrError[0] = 0;
        return FALSE;
    }
    if (m_dwError == ERROR_INTERNET_EXTENDED_ERROR) {
        // The server's explanation follows WinINet's own words when it fits.
        DWORD serverError = 0;
        TCHAR response[512];
        DWORD responseLength = sizeof(response) / sizeof(response[0]);
        if (::InternetGetLastResponseInfo(&serverError, response, &responseLength) && responseLength > 0) {
            const size_t used = wcslen(lpstrError);
            if (used + 1 + responseLength < nMaxError) {
                lpstrError[used] = ' ';
                wcscpy(lpstrError + used + 1, response);
            }
        }
    }
    return TRUE;
}

BOOL CInternetException::GetErrorMessage(LPTSTR lpstrError, UINT nMaxError, PUINT pnHelpContext)
{
    return static_cast<const CInternetException*>(this)->GetErrorMessage(lpstrError, nMaxError, pnHelpContext);
}

void AFXAPI AfxThrowInternetException(DWORD_PTR dwContext, DWORD dwError)
{
    if (dwError == 0)
        dwError = ::GetLastError();
    CInternetException* pException = new CInternetException(dwError);
    pException->m_dwContext = dwContext;
    throw pException;
}
