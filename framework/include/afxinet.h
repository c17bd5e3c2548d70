// The HTTP client over WinINet: a CInternetSession opens URLs, OpenURL answers a CHttpFile whose
// body is read with Read or ReadString, and WinINet failures arrive as CInternetException. The
// database-update thread downloads the device database with it.
#pragma once

#include "framework/include/afx.h"

#include <wininet.h>

// Service types answered by AfxParseURL.
#define AFX_INET_SERVICE_FTP INTERNET_SERVICE_FTP
#define AFX_INET_SERVICE_HTTP INTERNET_SERVICE_HTTP
#define AFX_INET_SERVICE_GOPHER INTERNET_SERVICE_GOPHER
#define AFX_INET_SERVICE_UNK 0x1000
#define AFX_INET_SERVICE_FILE (AFX_INET_SERVICE_UNK + 1)
#define AFX_INET_SERVICE_MAILTO (AFX_INET_SERVICE_UNK + 2)
#define AFX_INET_SERVICE_NEWS (AFX_INET_SERVICE_UNK + 5)
#define AFX_INET_SERVICE_HTTPS (AFX_INET_SERVICE_UNK + 11)

class CInternetException : public CException
{
    DECLARE_DYNAMIC(CInternetException)
public:
    explicit CInternetException(DWORD dwError);

    // WinINet's text for m_dwError, with the server's own response text for an extended error.
    BOOL GetErrorMessage(LPTSTR lpstrError, UINT nMaxError, PUINT pnHelpContext = NULL) const override;
    BOOL GetErrorMessage(LPTSTR lpstrError, UINT nMaxError, PUINT pnHelpContext = NULL) override;

    DWORD_PTR m_dwContext;
    DWORD m_dwError; // a WinINet (ERROR_INTERNET_...) or system error code
};

// Throws a CInternetException for dwError, or for GetLastError() when dwError is 0.
[[noreturn]] void AFXAPI AfxThrowInternetException(DWORD_PTR dwContext, DWORD dwError = 0);

// Splits a URL into its service type, server, object (path with query) and port. FALSE for text
// that is no URL; the service type is then AFX_INET_SERVICE_UNK.
BOOL AFXAPI AfxParseURL(LPCTSTR pstrURL, DWORD& dwServiceType, CString& strServer, CString& strObject,
                        INTERNET_PORT& nPort);

// A file over a WinINet handle, read synchronously. Files from OpenURL are read-only: Write,
// WriteString and Seek throw CNotSupportedException.
class CInternetFile : public CStdioFile
{
    DECLARE_DYNAMIC(CInternetFile)
public:
    // Takes ownership of hFile; pstrFileName names the object on the server.
    CInternetFile(HINTERNET hFile, LPCTSTR pstrFileName, DWORD_PTR dwContext);
    ~CInternetFile() override;

    operator HINTERNET() const { return m_hFile; }
    DWORD_PTR GetContext() const { return m_dwContext; }
    BOOL QueryOption(DWORD dwOption, LPVOID lpBuffer, LPDWORD lpdwBufLen) const;

    // Up to nCount bytes of the body; 0 at its end. A failed read throws CInternetException.
    UINT Read(void* lpBuf, UINT nCount) override;
    // The next line of the body as text in the ANSI code page, without its "\n" or "\r\n".
    // FALSE at the end of the body.
    BOOL ReadString(CString& rString) override;
    // Like fgets: at most nMax - 1 characters, up to and with the "\n" ("\r\n" becomes "\n").
    // Null at the end of the body.
    LPTSTR ReadString(LPTSTR pstr, UINT nMax) override;
    void Write(const void* lpBuf, UINT nCount) override;
    void WriteString(LPCTSTR pstr) override;
    ULONGLONG Seek(LONGLONG lOff, UINT nFrom) override;
    // The bytes that can be read now without waiting for the network (InternetQueryDataAvailable);
    // a body's total length comes from CHttpFile::QueryInfo(HTTP_QUERY_CONTENT_LENGTH).
    ULONGLONG GetLength() const override;
    // The bytes read so far.
    ULONGLONG GetPosition() const override;
    void Flush() override;
    // Closing never throws: the only failure is a handle the session's closing already freed.
    void Close() override;
    void Abort() override;

protected:
    HINTERNET m_hFile;
    DWORD_PTR m_dwContext;

private:
    static constexpr UINT kReadBufferSize = 4096;

    // Refills the line buffer; FALSE at the end of the body.
    BOOL FillReadBuffer();
    // Appends the bytes up to and with the next '\n' (at most nMax) to line; FALSE at the end.
    BOOL ReadLineBytes(CStringA& line, UINT nMax);

    BYTE m_readBuffer[kReadBufferSize];
    UINT m_nReadBufferPos;
    UINT m_nReadBufferBytes;
    ULONGLONG m_nPosition;
};

class CHttpFile : public CInternetFile
{
    DECLARE_DYNAMIC(CHttpFile)
public:
    // Takes ownership of hFile, a request already sent.
    CHttpFile(HINTERNET hFile, LPCTSTR pstrObject, DWORD_PTR dwContext);

    // HttpQueryInfo of the response headers; FALSE when the header is absent.
    BOOL QueryInfo(DWORD dwInfoLevel, LPVOID lpvBuffer, LPDWORD lpdwBufferLength, LPDWORD lpdwIndex = NULL) const;
    BOOL QueryInfo(DWORD dwInfoLevel, CString& str, LPDWORD lpdwIndex = NULL) const;
    BOOL QueryInfo(DWORD dwInfoLevel, DWORD& dwResult, LPDWORD lpdwIndex = NULL) const;
    // The response's status code (200, 404, ...).
    BOOL QueryInfoStatusCode(DWORD& dwStatusCode) const;
};

class CInternetSession : public CObject
{
    DECLARE_DYNAMIC(CInternetSession)
public:
    // A null agent uses the application's name. Failure throws CInternetException.
    explicit CInternetSession(LPCTSTR pstrAgent = NULL, DWORD_PTR dwContext = 1,
                              DWORD dwAccessType = PRE_CONFIG_INTERNET_ACCESS, LPCTSTR pstrProxyName = NULL,
                              LPCTSTR pstrProxyBypass = NULL, DWORD dwFlags = 0);
    ~CInternetSession() override;

    // Opens an http: or https: URL (others throw ERROR_INTERNET_UNRECOGNIZED_SCHEME: file, FTP and
    // gopher URLs are not served by this layer) and answers a CHttpFile the caller deletes. A
    // connection or protocol failure throws CInternetException; a response with an error status
    // (404 ...) is a file like any other, to be checked with QueryInfoStatusCode.
    CStdioFile* OpenURL(LPCTSTR pstrURL, DWORD_PTR dwContext = 1, DWORD dwFlags = INTERNET_FLAG_TRANSFER_ASCII,
                        LPCTSTR pstrHeaders = NULL, DWORD dwHeadersLength = 0);

    // Session options such as INTERNET_OPTION_CONNECT_TIMEOUT (milliseconds).
    BOOL SetOption(DWORD dwOption, LPVOID lpBuffer, DWORD dwBufferLength);
    BOOL SetOption(DWORD dwOption, DWORD dwValue);
    BOOL QueryOption(DWORD dwOption, LPVOID lpBuffer, LPDWORD lpdwBufLen) const;
    BOOL QueryOption(DWORD dwOption, DWORD& dwValue) const;

    DWORD_PTR GetContext() const { return m_dwContext; }
    operator HINTERNET() const { return m_hSession; }
    // Files opened by the session must be closed first.
    virtual void Close();

protected:
    HINTERNET m_hSession;
    DWORD_PTR m_dwContext;
};
