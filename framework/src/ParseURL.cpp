// AfxParseURL: a URL's parts through InternetCrackUrl.
#include "framework/include/afxinet.h"

namespace {
// Schemes not listed become AFX_INET_SERVICE_UNK, so AfxParseURL can succeed and still report an
// unknown service.
DWORD ServiceTypeOf(INTERNET_SCHEME scheme)
{
    switch (scheme) {
    case INTERNET_SCHEME_HTTP:
        return AFX_INET_SERVICE_HTTP;
    case INTERNET_SCHEME_HTTPS:
        return AFX_INET_SERVICE_HTTPS;
    case INTERNET_SCHEME_FTP:
        return AFX_INET_SERVICE_FTP;
    case INTERNET_SCHEME_GOPHER:
        return AFX_INET_SERVICE_GOPHER;
    case INTERNET_SCHEME_FILE:
        return AFX_INET_SERVICE_FILE;
    case INTERNET_SCHEME_MAILTO:
        return AFX_INET_SERVICE_MAILTO;
    case INTERNET_SCHEME_NEWS:
        return AFX_INET_SERVICE_NEWS;
    default:
        return AFX_INET_SERVICE_UNK;
    }
}
} // namespace

BOOL AFXAPI AfxParseURL(LPCTSTR pstrURL, DWORD& dwServiceType, CString& strServer, CString& strObject,
                        INTERNET_PORT& nPort)
{
    // The outputs are reset first, so a null or rejected URL leaves an unknown service, empty
    // strings and an invalid port instead of old values.
    dwServiceType = AFX_INET_SERVICE_UNK;
    strServer.Empty();
    strObject.Empty();
    nPort = INTERNET_INVALID_PORT_NUMBER;
    if (pstrURL == nullptr)
        return FALSE;

    // Lengths of 1 make InternetCrackUrl answer pointers into the URL with their lengths.
    URL_COMPONENTS parts = {};
    parts.dwStructSize = sizeof(parts);
    parts.dwHostNameLength = 1;
    parts.dwUrlPathLength = 1;
    parts.dwExtraInfoLength = 1;
    parts.dwSchemeLength = 1;
    if (!::InternetCrackUrl(pstrURL, 0, 0, &parts))
        return FALSE;

    dwServiceType = ServiceTypeOf(parts.nScheme);
    nPort = parts.nPort;
    // The returned pointers run on into the rest of the URL with no terminator after the part, so
    // the lengths must bound each copy.
    if (parts.lpszHostName != nullptr)
        strServer = CString(parts.lpszHostName, int(parts.dwHostNameLength));
    if (parts.lpszUrlPath != nullptr)
        strObject = CString(parts.lpszUrlPath, int(parts.dwUrlPathLength));
    // The query or fragment goes back onto the path: "/a" and "?b=1" become "/a?b=1".
    if (parts.lpszExtraInfo != nullptr)
        strObject += CString(parts.lpszExtraInfo, int(parts.dwExtraInfoLength));
    // A URL that names only a host asks for the root.
    if (strObject.IsEmpty())
        strObject = L"/";
    return TRUE;
}
