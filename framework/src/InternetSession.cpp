// CInternetSession: the WinINet session handle, its options, and OpenURL.
#include "framework/include/afxinet.h"

// Holds a WinINet session handle and opens web addresses on it as file objects. The constructor
// either gets a handle or throws, and Close or the destructor gives it up. OpenURL checks the
// address, opens it and returns a new CHttpFile, which the caller must delete. The option methods
// pass their arguments on to the session handle.
IMPLEMENT_DYNAMIC(CInternetSession, CObject)

CInternetSession::CInternetSession(LPCTSTR pstrAgent, DWORD_PTR dwContext, DWORD dwAccessType,
                                   LPCTSTR pstrProxyName, LPCTSTR pstrProxyBypass, DWORD dwFlags)
    : m_hSession(nullptr), m_dwContext(dwContext)
{
    // Callbacks and asynchronous handles are not served: every file here reads synchronously.
    if ((dwFlags & INTERNET_FLAG_ASYNC) != 0)
        AfxThrowInvalidArgException();
    // Without an agent name the application's own name identifies the session.
    if (pstrAgent == nullptr)
        pstrAgent = AfxGetModuleState()->m_lpszCurrentAppName;
    m_hSession = ::InternetOpen(pstrAgent, dwAccessType, pstrProxyName, pstrProxyBypass, dwFlags);
    if (m_hSession == nullptr)
        AfxThrowInternetException(m_dwContext);
}

CInternetSession::~CInternetSession()
{
    Close();
}

void CInternetSession::Close()
{
    if (m_hSession != nullptr) {
        ::InternetCloseHandle(m_hSession);
        m_hSession = nullptr;
    }
}

CStdioFile* CInternetSession::OpenURL(LPCTSTR pstrURL, DWORD_PTR dwContext, DWORD dwFlags, LPCTSTR pstrHeaders,
                                      DWORD dwHeadersLength)
{
    DWORD serviceType;
    CString server;
    CString object;
    INTERNET_PORT port;
    // Parsing serves to reject bad addresses and to get the object name for the file; the request
    // itself uses the whole pstrURL.
    if (!AfxParseURL(pstrURL, serviceType, server, object, port))
        AfxThrowInternetException(m_dwContext, ERROR_INTERNET_INVALID_URL);
    // The result is a CHttpFile, so other schemes, such as ftp, are refused before anything is
    // opened.
    if (serviceType != AFX_INET_SERVICE_HTTP && serviceType != AFX_INET_SERVICE_HTTPS)
        AfxThrowInternetException(m_dwContext, ERROR_INTERNET_UNRECOGNIZED_SCHEME);
    if ((dwFlags & INTERNET_FLAG_ASYNC) != 0)
        AfxThrowInvalidArgException();

    HINTERNET hFile = ::InternetOpenUrl(m_hSession, pstrURL, pstrHeaders, dwHeadersLength, dwFlags, dwContext);
    if (hFile == nullptr)
        AfxThrowInternetException(m_dwContext);
    // If making the file object throws, the caller gets nothing it could close, so the handle is
    // closed here and the exception passed on.
    try {
        return new CHttpFile(hFile, object, dwContext);
    } catch (...) {
        ::InternetCloseHandle(hFile);
        throw;
    }
}

BOOL CInternetSession::SetOption(DWORD dwOption, LPVOID lpBuffer, DWORD dwBufferLength)
{
    return ::InternetSetOption(m_hSession, dwOption, lpBuffer, dwBufferLength);
}

BOOL CInternetSession::SetOption(DWORD dwOption, DWORD dwValue)
{
    return SetOption(dwOption, &dwValue, sizeof(dwValue));
}

BOOL CInternetSession::QueryOption(DWORD dwOption, LPVOID lpBuffer, LPDWORD lpdwBufLen) const
{
    return ::InternetQueryOption(m_hSession, dwOption, lpBuffer, lpdwBufLen);
}

BOOL CInternetSession::QueryOption(DWORD dwOption, DWORD& dwValue) const
{
    // Goes in as the room available and comes back as the size written.
    DWORD length = sizeof(dwValue);
    return QueryOption(dwOption, &dwValue, &length);
}
