// AfxFormatString1/2 and AfxFormatStrings: %1-style inserts into string resources, as message
// boxes and status texts use them.
#include "framework/include/afx.h"

namespace {
// The insert index of "%c": '1' to '9' are 0 to 8, 'A' to 'Z' are 9 to 34; -1 for anything else.
int InsertIndex(wchar_t ch)
{
    if (ch >= L'1' && ch <= L'9')
        return ch - L'1';
    if (ch >= L'A' && ch <= L'Z')
        return ch - L'A' + 9;
    return -1;
}
} // namespace

// Copies the format in one pass and replaces each insert as it is met. Inserted text is not
// scanned again, so a "%1" inside an insert stays as it is.
void AFXAPI AfxFormatStrings(CString& rString, LPCTSTR lpszFormat, LPCTSTR const* rglpsz, int nString)
{
    CString strResult;
    for (LPCTSTR pch = lpszFormat; *pch != L'\0'; ++pch) {
        // A doubled percent sign is no escape: "%%1" with the insert A gives "%A". A final '%'
        // reads the terminator as its index and is copied.
        int nIndex = pch[0] == L'%' ? InsertIndex(pch[1]) : -1;
        if (nIndex < 0) {
            strResult.AppendChar(*pch);
            continue;
        }
        // An index past the array or a null insert shows as '?', so the gap is visible in the
        // text.
        if (nIndex < nString && rglpsz[nIndex] != NULL)
            strResult += rglpsz[nIndex];
        else
            strResult.AppendChar(L'?');
        // Skips the index character; the loop itself steps over the '%'.
        ++pch;
    }
    // Assigned last, so the format or an insert may point into rString.
    rString = strResult;
}

void AFXAPI AfxFormatStrings(CString& rString, UINT nIDS, LPCTSTR const* rglpsz, int nString)
{
    CString strFormat;
    if (!strFormat.LoadString(nIDS)) {
        rString.Empty();
        return;
    }
    AfxFormatStrings(rString, strFormat, rglpsz, nString);
}

void AFXAPI AfxFormatString1(CString& rString, UINT nIDS, LPCTSTR lpsz1)
{
    AfxFormatStrings(rString, nIDS, &lpsz1, 1);
}

void AFXAPI AfxFormatString2(CString& rString, UINT nIDS, LPCTSTR lpsz1, LPCTSTR lpsz2)
{
    LPCTSTR rglpsz[2] = {lpsz1, lpsz2};
    AfxFormatStrings(rString, nIDS, rglpsz, 2);
}

int AFXAPI AfxLoadString(UINT nIDS, LPTSTR lpszBuf, UINT nMaxBuf)
{
    if (lpszBuf == NULL || nMaxBuf == 0)
        return 0;
    CString strLoaded;
    if (!strLoaded.LoadString(nIDS)) {
        *lpszBuf = L'\0';
        return 0;
    }
    // nMaxBuf counts the terminator: a size of 4 turns "Ready" into "Rea" and the result is 3.
    lstrcpynW(lpszBuf, strLoaded, (int)nMaxBuf);
    return lstrlenW(lpszBuf);
}
