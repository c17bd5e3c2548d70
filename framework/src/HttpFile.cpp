// CHttpFile: the response headers of an HTTP request opened by OpenURL.
#include "framework/include/afxinet.h"

// Reads response headers through HttpQueryInfo as raw data, text or number; the text and number
// forms both go through the raw overload, which fails when the file handle is null.
IMPLEMENT_DYNAMIC(CHttpFile, CInternetFile)

CHttpFile::CHttpFile(HINTERNET hFile, LPCTSTR pstrObject, DWORD_PTR dwContext)
    : CInternetFile(hFile, pstrObject, dwContext)
{
}

BOOL CHttpFile::QueryInfo(DWORD dwInfoLevel, LPVOID lpvBuffer, LPDWORD lpdwBufferLength, LPDWORD lpdwIndex) const
{
    if (m_hFile == nullptr)
        return FALSE;
    return ::HttpQueryInfo(m_hFile, dwInfoLevel, lpvBuffer, lpdwBufferLength, lpdwIndex);
}

BOOL CHttpFile::QueryInfo(DWORD dwInfoLevel, CString& str, LPDWORD lpdwIndex) const
{
    str.Empty();
    // The first call answers the size in bytes, the terminator included.
    DWORD length = 0;
    // HttpQueryInfo advances the index to the next header of the same name. The size query works
    // on a copy, so the caller's index moves once, with the real read.
    DWORD index = lpdwIndex != nullptr ? *lpdwIndex : 0;
    if (QueryInfo(dwInfoLevel, nullptr, &length, &index) || ::GetLastError() != ERROR_INSUFFICIENT_BUFFER)
        return FALSE;
    const int characters = int(length / sizeof(TCHAR));
    BOOL result = QueryInfo(dwInfoLevel, str.GetBuffer(characters), &length, lpdwIndex);
    // On success the length no longer counts the terminator. For "OK" the first call gives 6
    // bytes, so 3 characters are reserved, and the second gives 4, so 2 are kept.
    str.ReleaseBuffer(result ? int(length / sizeof(TCHAR)) : 0);
    return result;
}

BOOL CHttpFile::QueryInfo(DWORD dwInfoLevel, DWORD& dwResult, LPDWORD lpdwIndex) const
{
    DWORD length = sizeof(dwResult);
    // The flag makes HttpQueryInfo convert the header to a DWORD, so a status arrives as 404
    // rather than as text.
    return QueryInfo(dwInfoLevel | HTTP_QUERY_FLAG_NUMBER, &dwResult, &length, lpdwIndex);
}

BOOL CHttpFile::QueryInfoStatusCode(DWORD& dwStatusCode) const
{
    return QueryInfo(HTTP_QUERY_STATUS_CODE, dwStatusCode);
}
