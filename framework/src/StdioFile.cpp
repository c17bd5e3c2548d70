// CStdioFile over a C runtime stream made from the Win32 handle that CFile::Open opens.
#include "framework/include/afx.h"

#include <errno.h>
#include <fcntl.h>
#include <io.h>
#include <stdio.h>

// Reads and writes a file through a C runtime stream laid over a Win32 handle. Open lets CFile
// open the handle, wraps it in a runtime descriptor and then in a stream; from then on m_pStream
// does the work and owns the handle. Close and Abort therefore go through fclose and reset
// m_pStream, m_hFile and m_strFileName together. Writes are buffered, so a disk error may first
// show in Flush, Seek or Close.
IMPLEMENT_DYNAMIC(CStdioFile, CFile)

CStdioFile::CStdioFile() : m_pStream(NULL) {}

CStdioFile::CStdioFile(FILE* pOpenStream) : m_pStream(pOpenStream)
{
    if (pOpenStream == NULL)
        AfxThrowInvalidArgException();
    // The Win32 handle behind the stream is fetched so that m_hFile refers to the same open file.
    m_hFile = reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(pOpenStream)));
}

CStdioFile::CStdioFile(LPCTSTR lpszFileName, UINT nOpenFlags) : m_pStream(NULL)
{
    CFileException error;
    // The destructor does not run when a constructor throws, so this relies on Open having
    // released everything on failure.
    if (!Open(lpszFileName, nOpenFlags, &error))
        AfxThrowFileException(error.m_cause, error.m_lOsError, error.m_strFileName);
}

CStdioFile::~CStdioFile()
{
    if (m_pStream != NULL && m_bCloseOnDelete) {
        // A destructor cannot report: a failing close is dropped.
        try {
            Close();
        } catch (CException* e) {
            e->Delete();
        }
    }
}

BOOL CStdioFile::Open(LPCTSTR lpszFileName, UINT nOpenFlags, CFileException* pError)
{
    m_pStream = NULL;
    // The text and binary flags concern the stream alone and are removed before the Win32 open.
    if (!CFile::Open(lpszFileName, nOpenFlags & ~(UINT)(typeText | typeBinary), pError))
        return FALSE;

    // The stream mode that matches the open flags, as fopen spells it.
    wchar_t szMode[4];
    // The longest mode has three characters and a terminator. modeCreate with modeWrite gives
    // "wt", modeCreate with modeReadWrite gives "w+t", modeReadWrite alone gives "r+t", and
    // modeWrite alone gives "at".
    int nMode = 0;
    if (nOpenFlags & modeCreate)
        szMode[nMode++] = (nOpenFlags & modeNoTruncate) ? L'a' : L'w';
    else if (nOpenFlags & modeWrite)
        szMode[nMode++] = L'a';
    else
        szMode[nMode++] = L'r';
    if ((szMode[0] == L'r' && (nOpenFlags & modeReadWrite)) ||
        (szMode[0] != L'r' && !(nOpenFlags & modeWrite)))
        szMode[nMode++] = L'+';
    int nFlags = _O_RDONLY | _O_TEXT;
    if (nOpenFlags & (modeWrite | modeReadWrite))
        nFlags ^= _O_RDONLY;
    if (nOpenFlags & typeBinary) {
        szMode[nMode++] = L'b';
        nFlags ^= _O_TEXT;
    } else {
        szMode[nMode++] = L't';
    }
    szMode[nMode] = L'\0';

    // Ownership moves up one layer at a time: the descriptor now owns the Win32 handle, and the
    // stream will own the descriptor. A failure must close just the topmost layer reached, or the
    // handle would be closed twice.
    int nHandle = _open_osfhandle(reinterpret_cast<intptr_t>(m_hFile), nFlags);
    if (nHandle != -1)
        m_pStream = _wfdopen(nHandle, szMode);
    if (m_pStream == NULL) {
        // errno is saved before the clean-up calls below can change it.
        int nErrno = errno;
        if (pError != NULL) {
            pError->m_lOsError = nErrno;
            pError->m_cause = CFileException::ErrnoToException(nErrno);
            pError->m_strFileName = lpszFileName;
        }
        if (nHandle != -1)
            _close(nHandle); // closes the Win32 handle with it
        else
            ::CloseHandle(m_hFile);
        m_hFile = hFileNull;
        m_bCloseOnDelete = FALSE;
        return FALSE;
    }
    return TRUE;
}

UINT CStdioFile::Read(void* lpBuf, UINT nCount)
{
    if (nCount == 0)
        return 0;
    if (lpBuf == NULL)
        AfxThrowInvalidArgException();
    size_t nRead = fread(lpBuf, 1, nCount, m_pStream);
    // Zero bytes at the end of the file is a normal result; zero bytes anywhere else is an error.
    if (nRead == 0 && !feof(m_pStream))
        CFileException::ThrowErrno(errno, m_strFileName);
    if (ferror(m_pStream)) {
        // The stream's error mark would stay set for later calls, so it is cleared before the
        // throw. Bytes read before the error are not reported.
        clearerr(m_pStream);
        CFileException::ThrowErrno(errno, m_strFileName);
    }
    return (UINT)nRead;
}

void CStdioFile::Write(const void* lpBuf, UINT nCount)
{
    if (nCount == 0)
        return;
    if (lpBuf == NULL)
        AfxThrowInvalidArgException();
    if (fwrite(lpBuf, 1, nCount, m_pStream) != nCount)
        CFileException::ThrowErrno(errno, m_strFileName);
}

void CStdioFile::WriteString(LPCTSTR lpsz)
{
    if (lpsz == NULL)
        AfxThrowInvalidArgException();
    // No line end is added to the text; in text mode a '\n' in it is written as a carriage return
    // and line feed.
    if (fputws(lpsz, m_pStream) == WEOF)
        AfxThrowFileException(CFileException::diskFull, _doserrno, m_strFileName);
}

LPTSTR CStdioFile::ReadString(LPTSTR lpsz, UINT nMax)
{
    if (lpsz == NULL || nMax == 0)
        AfxThrowInvalidArgException();
    // nMax includes the terminator, and a line end that fits is kept. NULL at the end of the file
    // means that nothing was read.
    LPTSTR lpszResult = fgetws(lpsz, (int)nMax, m_pStream);
    if (lpszResult == NULL && !feof(m_pStream)) {
        clearerr(m_pStream);
        AfxThrowFileException(CFileException::genericException, _doserrno, m_strFileName);
    }
    return lpszResult;
}

BOOL CStdioFile::ReadString(CString& rString)
{
    rString.Empty();
    // A line of 300 characters arrives as 128, 128 and 44 plus its '\n', and the pieces are joined
    // without the '\n'.
    const int nChunk = 128;
    wchar_t szChunk[nChunk + 1];
    bool bAny = false;
    for (;;) {
        if (ReadString(szChunk, nChunk + 1) == NULL)
            break;
        bAny = true;
        int nLength = lstrlenW(szChunk);
        if (nLength > 0 && szChunk[nLength - 1] == L'\n') {
            rString.Append(szChunk, nLength - 1);
            return TRUE;
        }
        rString.Append(szChunk, nLength);
    }
    // A last line without a line end still counts as a line. An empty line also answers TRUE, so
    // FALSE means that no text was left.
    return bAny;
}

ULONGLONG CStdioFile::Seek(LONGLONG lOff, UINT nFrom)
{
    // The values must match because nFrom is passed straight to _fseeki64.
    static_assert(begin == SEEK_SET && current == SEEK_CUR && end == SEEK_END);
    if (nFrom > end)
        AfxThrowInvalidArgException();
    if (_fseeki64(m_pStream, lOff, (int)nFrom) != 0)
        AfxThrowFileException(CFileException::badSeek, _doserrno, m_strFileName);
    return GetPosition();
}

ULONGLONG CStdioFile::GetPosition() const
{
    long long nPos = _ftelli64(m_pStream);
    if (nPos < 0)
        AfxThrowFileException(CFileException::invalidFile, _doserrno, m_strFileName);
    return (ULONGLONG)nPos;
}

ULONGLONG CStdioFile::GetLength() const
{
    long long nCurrent = _ftelli64(m_pStream);
    if (nCurrent < 0 || _fseeki64(m_pStream, 0, SEEK_END) != 0)
        AfxThrowFileException(CFileException::invalidFile, _doserrno, m_strFileName);
    // The position at the end is the length, with buffered writes included, as the seek flushes
    // them. The old position is restored before nLength is checked, so a bad length does not leave
    // the stream at the end.
    long long nLength = _ftelli64(m_pStream);
    if (_fseeki64(m_pStream, nCurrent, SEEK_SET) != 0 || nLength < 0)
        AfxThrowFileException(CFileException::invalidFile, _doserrno, m_strFileName);
    return (ULONGLONG)nLength;
}

void CStdioFile::Flush()
{
    if (m_pStream != NULL && fflush(m_pStream) != 0)
        AfxThrowFileException(CFileException::diskFull, _doserrno, m_strFileName);
}

void CStdioFile::Close()
{
    int nResult = 0;
    if (m_pStream != NULL)
        nResult = fclose(m_pStream); // closes the Win32 handle as well
    // The object is reset before any throw, so it counts as closed even when fclose fails. The
    // name is copied first because the exception still needs it.
    m_pStream = NULL;
    m_hFile = hFileNull;
    m_bCloseOnDelete = FALSE;
    CString strFileName = m_strFileName;
    m_strFileName.Empty();
    if (nResult != 0)
        AfxThrowFileException(CFileException::diskFull, _doserrno, strFileName);
}

void CStdioFile::Abort()
{
    // A stream that this object does not own is left open and merely forgotten.
    if (m_pStream != NULL && m_bCloseOnDelete)
        fclose(m_pStream); // clean-up after a failure: a second error is not reported
    m_pStream = NULL;
    m_hFile = hFileNull;
    m_bCloseOnDelete = FALSE;
    m_strFileName.Empty();
}

CFile* CStdioFile::Duplicate() const
{
    AfxThrowNotSupportedException();
}

void CStdioFile::LockRange(ULONGLONG, ULONGLONG)
{
    AfxThrowNotSupportedException();
}

void CStdioFile::UnlockRange(ULONGLONG, ULONGLONG)
{
    AfxThrowNotSupportedException();
}
