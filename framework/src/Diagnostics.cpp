// Debug diagnostics behind ASSERT, ASSERT_VALID and TRACE: all go to the debugger output.
#include "framework/include/afx.h"

#include <stdio.h>
#include <stdlib.h>

// Sends the message to the debugger and to stderr, then aborts the process, so callers never get
// control back.
void AFXAPI AfxAssertFailedLine(LPCSTR lpszFileName, int nLine)
{
    char szMessage[512];
    _snprintf(szMessage, sizeof(szMessage) - 1, "Assertion failed: %s(%d)\n", lpszFileName, nLine);
    // _snprintf writes no terminator when the text fills all 511 characters.
    szMessage[sizeof(szMessage) - 1] = '\0';
    ::OutputDebugStringA(szMessage);
    fputs(szMessage, stderr);
    abort();
}

void AFXAPI AfxAssertValidObject(const CObject* pOb, LPCSTR lpszFileName, int nLine)
{
    // A null object fails under the caller's file and line; the abort keeps the call below from
    // using it.
    if (pOb == NULL)
        AfxAssertFailedLine(lpszFileName, nLine);
    pOb->AssertValid();
}

void AFX_CDECL AfxTrace(LPCTSTR lpszFormat, ...)
{
    va_list args;
    va_start(args, lpszFormat);
    CString strMessage;
    strMessage.FormatV(lpszFormat, args);
    va_end(args);
    ::OutputDebugStringW(strMessage);
}
