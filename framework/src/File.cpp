// CFile over a Win32 file handle.
// Sections: construction and names; opening; reading, writing and positioning; closing; file-system
// operations.
#include "framework/include/afx.h"

#include <algorithm>

// Wraps a Win32 file handle together with its full path and a flag saying whether the destructor
// must close it. Open turns the flag bits into CreateFileW arguments and fills these members only
// on success; Close and Abort reset them, after which the object can be opened again. Open reports
// path and system failures through its return value and an optional exception object, while
// reading, writing, positioning, locking and closing throw a CFileException carrying the system
// error and the stored name. The static operations work on names alone and need no open file.
IMPLEMENT_DYNAMIC(CFile, CObject)

const HANDLE CFile::hFileNull = INVALID_HANDLE_VALUE;

namespace {
// The lock calls take each 64-bit value as two halves: 0x100000005 splits into a low part of 5 and
// a high part of 1.
DWORD LowPart(ULONGLONG value)
{
    return (DWORD)(value & 0xFFFFFFFF);
}
DWORD HighPart(ULONGLONG value)
{
    return (DWORD)(value >> 32);
}

// CTime covers 1970 to 3000; file times outside it (0 for "not kept") become CTime().
CTime FileTimeToCTime(const FILETIME& fileTime)
{
    SYSTEMTIME systemTime;
    // A zero FILETIME converts to the year 1601 and so fails the lower bound. Both bounds are
    // exclusive, so the years 1971 to 2999 pass.
    if (!::FileTimeToSystemTime(&fileTime, &systemTime) || systemTime.wYear <= 1970 ||
        systemTime.wYear >= 3000)
        return CTime();
    return CTime(fileTime);
}

void FillStatus(CFileStatus& rStatus, const FILETIME& ftCreation, const FILETIME& ftLastWrite,
                const FILETIME& ftLastAccess, DWORD dwSizeHigh, DWORD dwSizeLow, DWORD dwAttributes)
{
    rStatus.m_ctime = FileTimeToCTime(ftCreation);
    rStatus.m_mtime = FileTimeToCTime(ftLastWrite);
    rStatus.m_atime = FileTimeToCTime(ftLastAccess);
    // The high half is widened before the shift, because shifting a 32-bit value by 32 is
    // undefined. High 1 and low 10 give 4294967306.
    rStatus.m_size = ((ULONGLONG)dwSizeHigh << 32) | dwSizeLow;
    // The CFile::Attribute bits are the low byte of the Win32 attributes.
    rStatus.m_attribute = (BYTE)(dwAttributes & 0xFF);
    rStatus.m_padding = 0;
}
} // namespace

// ---------------------------------------------------------------------------------------------
// Construction and names.
CFile::CFile() : m_hFile(hFileNull), m_bCloseOnDelete(FALSE) {}

// An attached handle stays the caller's as far as the destructor is concerned, since the flag is
// FALSE; an explicit Close or Abort still closes it.
CFile::CFile(HANDLE hFile) : m_hFile(hFile), m_bCloseOnDelete(FALSE) {}

CFile::CFile(LPCTSTR lpszFileName, UINT nOpenFlags) : m_hFile(hFileNull), m_bCloseOnDelete(FALSE)
{
    CFileException error;
    // The destructor does not run when a constructor throws, but a failed Open has stored no
    // handle, so nothing is left to close.
    if (!Open(lpszFileName, nOpenFlags, &error))
        AfxThrowFileException(error.m_cause, error.m_lOsError, error.m_strFileName);
}

CFile::~CFile()
{
    if (m_hFile != hFileNull && m_bCloseOnDelete) {
        // A destructor cannot report: a failing close is dropped.
        try {
            Close();
        } catch (CException* e) {
            e->Delete();
        }
    }
}

CString CFile::GetFileName() const
{
    CString strPath = GetFilePath();
    int nSlash = std::max(strPath.ReverseFind(L'\\'), strPath.ReverseFind(L'/'));
    int nColon = strPath.ReverseFind(L':');
    // ReverseFind gives -1 when nothing is found, so a bare "a.txt" starts at 0 and is returned
    // whole. "C:\dir\a.txt" has its last slash at 6 and is cut from 7; "C:a.txt" is cut after the
    // colon.
    return strPath.Mid(std::max(nSlash, nColon) + 1);
}

CString CFile::GetFileTitle() const
{
    CString strName = GetFileName();
    int nDot = strName.ReverseFind(L'.');
    // A dot in first place does not count as an extension: ".profile" stays whole, while
    // "a.tar.gz" gives "a.tar".
    return nDot > 0 ? strName.Left(nDot) : strName;
}

CString CFile::GetFilePath() const
{
    return m_strFileName;
}

void CFile::SetFilePath(LPCTSTR lpszNewName)
{
    m_strFileName = lpszNewName;
}

// ---------------------------------------------------------------------------------------------
// Opening.
BOOL CFile::Open(LPCTSTR lpszFileName, UINT nOpenFlags, CFileException* pError)
{
    // An object that already holds a handle is refused with an exception, even if pError was
    // passed; opening over it would lose the old handle.
    if (m_hFile != hFileNull)
        AfxThrowInvalidArgException();
    m_bCloseOnDelete = FALSE;
    m_strFileName.Empty();

    wchar_t szFullPath[_MAX_PATH];
    // The name is made absolute first, so the stored path keeps its meaning if the current
    // directory changes later.
    if (lpszFileName == NULL || !AfxFullPath(szFullPath, lpszFileName)) {
        if (pError != NULL) {
            pError->m_cause = CFileException::badPath;
            pError->m_lOsError = ERROR_BAD_PATHNAME;
            pError->m_strFileName = lpszFileName;
        }
        return FALSE;
    }

    DWORD dwAccess = 0;
    // The access mode is a two-bit number, not separate flags; the one value without a case is
    // rejected as an invalid argument.
    switch (nOpenFlags & 3) {
    case modeRead:
        dwAccess = GENERIC_READ;
        break;
    case modeWrite:
        dwAccess = GENERIC_WRITE;
        break;
    case modeReadWrite:
        dwAccess = GENERIC_READ | GENERIC_WRITE;
        break;
    default:
        AfxThrowInvalidArgException();
    }

    DWORD dwShareMode = 0;
    // The share flags say what other openers are denied, whereas Win32 wants what they are
    // allowed, so denying writes becomes FILE_SHARE_READ.
    switch (nOpenFlags & 0x70) {
    case shareCompat:
    case shareExclusive:
        dwShareMode = 0;
        break;
    case shareDenyWrite:
        dwShareMode = FILE_SHARE_READ;
        break;
    case shareDenyRead:
        dwShareMode = FILE_SHARE_WRITE;
        break;
    case shareDenyNone:
        dwShareMode = FILE_SHARE_WRITE | FILE_SHARE_READ;
        break;
    default:
        AfxThrowInvalidArgException();
    }

    SECURITY_ATTRIBUTES sa = {sizeof(sa), NULL, (nOpenFlags & modeNoInherit) == 0};

    DWORD dwCreateFlag = OPEN_EXISTING;
    // modeNoTruncate counts only together with modeCreate: both open an existing file with its
    // contents or make a new one, while modeCreate alone empties an existing file.
    if (nOpenFlags & modeCreate)
        dwCreateFlag = (nOpenFlags & modeNoTruncate) ? OPEN_ALWAYS : CREATE_ALWAYS;

    DWORD dwFlags = FILE_ATTRIBUTE_NORMAL;
    if (nOpenFlags & osNoBuffer)
        dwFlags |= FILE_FLAG_NO_BUFFERING;
    if (nOpenFlags & osWriteThrough)
        dwFlags |= FILE_FLAG_WRITE_THROUGH;
    if (nOpenFlags & osRandomAccess)
        dwFlags |= FILE_FLAG_RANDOM_ACCESS;
    if (nOpenFlags & osSequentialScan)
        dwFlags |= FILE_FLAG_SEQUENTIAL_SCAN;

    HANDLE hFile = ::CreateFileW(szFullPath, dwAccess, dwShareMode, &sa, dwCreateFlag, dwFlags, NULL);
    if (hFile == INVALID_HANDLE_VALUE) {
        if (pError != NULL) {
            // The error is read before the string assignment below, which could make system calls
            // that replace it.
            LONG lOsError = (LONG)::GetLastError();
            pError->m_lOsError = lOsError;
            pError->m_cause = CFileException::OsErrorToException(lOsError);
            pError->m_strFileName = lpszFileName;
        }
        return FALSE;
    }
    m_hFile = hFile;
    m_bCloseOnDelete = TRUE;
    m_strFileName = szFullPath;
    return TRUE;
}

CFile* CFile::Duplicate() const
{
    if (m_hFile == hFileNull)
        AfxThrowFileException(CFileException::invalidFile, ERROR_INVALID_HANDLE, m_strFileName);
    HANDLE hDuplicate = NULL;
    HANDLE hProcess = ::GetCurrentProcess();
    if (!::DuplicateHandle(hProcess, m_hFile, hProcess, &hDuplicate, 0, FALSE, DUPLICATE_SAME_ACCESS))
        CFileException::ThrowOsError((LONG)::GetLastError(), m_strFileName);
    // The new object belongs to the caller and closes its own handle. Duplicated handles refer to
    // the same open file, so a Seek or Read through one also moves the position of the other.
    CFile* pFile = new CFile(hDuplicate);
    pFile->m_bCloseOnDelete = TRUE;
    pFile->m_strFileName = m_strFileName;
    return pFile;
}

// ---------------------------------------------------------------------------------------------
// Reading, writing and positioning.
UINT CFile::Read(void* lpBuf, UINT nCount)
{
    if (nCount == 0)
        return 0;
    if (lpBuf == NULL)
        AfxThrowInvalidArgException();
    DWORD dwRead = 0;
    if (!::ReadFile(m_hFile, lpBuf, nCount, &dwRead, NULL))
        CFileException::ThrowOsError((LONG)::GetLastError(), m_strFileName);
    // Reaching the end of a file is not an error: the count is then smaller than asked for, or 0.
    return (UINT)dwRead;
}

void CFile::Write(const void* lpBuf, UINT nCount)
{
    if (nCount == 0)
        return;
    if (lpBuf == NULL)
        AfxThrowInvalidArgException();
    DWORD dwWritten = 0;
    if (!::WriteFile(m_hFile, lpBuf, nCount, &dwWritten, NULL))
        CFileException::ThrowOsError((LONG)::GetLastError(), m_strFileName);
    // A write that succeeds but stores fewer bytes is treated as a full disk; -1 is passed because
    // there is no system error to report.
    if (dwWritten != nCount)
        AfxThrowFileException(CFileException::diskFull, -1, m_strFileName);
}

ULONGLONG CFile::Seek(LONGLONG lOff, UINT nFrom)
{
    // The seek origins must equal the Win32 constants, since nFrom goes to SetFilePointerEx
    // unconverted.
    static_assert(begin == FILE_BEGIN && current == FILE_CURRENT && end == FILE_END);
    if (nFrom > end)
        AfxThrowInvalidArgException();
    LARGE_INTEGER liOff;
    liOff.QuadPart = lOff;
    LARGE_INTEGER liNew;
    if (!::SetFilePointerEx(m_hFile, liOff, &liNew, nFrom))
        CFileException::ThrowOsError((LONG)::GetLastError(), m_strFileName);
    return (ULONGLONG)liNew.QuadPart;
}

ULONGLONG CFile::GetPosition() const
{
    // Moving by zero from the current place leaves the position alone and reports it.
    LARGE_INTEGER liZero = {};
    LARGE_INTEGER liPos;
    if (!::SetFilePointerEx(m_hFile, liZero, &liPos, FILE_CURRENT))
        CFileException::ThrowOsError((LONG)::GetLastError(), m_strFileName);
    return (ULONGLONG)liPos.QuadPart;
}

ULONGLONG CFile::GetLength() const
{
    LARGE_INTEGER liSize;
    if (!::GetFileSizeEx(m_hFile, &liSize))
        CFileException::ThrowOsError((LONG)::GetLastError(), m_strFileName);
    return (ULONGLONG)liSize.QuadPart;
}

void CFile::SetLength(ULONGLONG dwNewLen)
{
    // SetEndOfFile cuts or extends the file at the current position, so the seek must come first;
    // the position is left at the new end.
    Seek((LONGLONG)dwNewLen, begin);
    if (!::SetEndOfFile(m_hFile))
        CFileException::ThrowOsError((LONG)::GetLastError(), m_strFileName);
}

void CFile::LockRange(ULONGLONG dwPos, ULONGLONG dwCount)
{
    if (!::LockFile(m_hFile, LowPart(dwPos), HighPart(dwPos), LowPart(dwCount), HighPart(dwCount)))
        CFileException::ThrowOsError((LONG)::GetLastError(), m_strFileName);
}

void CFile::UnlockRange(ULONGLONG dwPos, ULONGLONG dwCount)
{
    if (!::UnlockFile(m_hFile, LowPart(dwPos), HighPart(dwPos), LowPart(dwCount), HighPart(dwCount)))
        CFileException::ThrowOsError((LONG)::GetLastError(), m_strFileName);
}

// ---------------------------------------------------------------------------------------------
// Closing.
void CFile::Flush()
{
    if (m_hFile == hFileNull)
        return;
    if (!::FlushFileBuffers(m_hFile))
        CFileException::ThrowOsError((LONG)::GetLastError(), m_strFileName);
}

void CFile::Close()
{
    BOOL bError = FALSE;
    DWORD dwError = NO_ERROR;
    if (m_hFile != hFileNull && !::CloseHandle(m_hFile)) {
        bError = TRUE;
        dwError = ::GetLastError();
    }
    // The members are reset before any throw, so a failed close still leaves the object closed and
    // the destructor does not try the handle again. The name is copied first because the exception
    // needs it.
    m_hFile = hFileNull;
    m_bCloseOnDelete = FALSE;
    CString strFileName = m_strFileName;
    m_strFileName.Empty();
    if (bError)
        CFileException::ThrowOsError((LONG)dwError, strFileName);
}

void CFile::Abort()
{
    if (m_hFile != hFileNull) {
        // Abort is the clean-up after a failure: a second error is not reported.
        ::CloseHandle(m_hFile);
        m_hFile = hFileNull;
    }
    m_bCloseOnDelete = FALSE;
    m_strFileName.Empty();
}

// ---------------------------------------------------------------------------------------------
// File-system operations.
BOOL CFile::GetStatus(CFileStatus& rStatus) const
{
    // The name is filled in before the handle is checked, so it is set even when FALSE is
    // returned.
    lstrcpynW(rStatus.m_szFullName, m_strFileName, _MAX_PATH);
    BY_HANDLE_FILE_INFORMATION info;
    if (m_hFile == hFileNull || !::GetFileInformationByHandle(m_hFile, &info))
        return FALSE;
    FillStatus(rStatus, info.ftCreationTime, info.ftLastWriteTime, info.ftLastAccessTime, info.nFileSizeHigh,
               info.nFileSizeLow, info.dwFileAttributes);
    return TRUE;
}

BOOL PASCAL CFile::GetStatus(LPCTSTR lpszFileName, CFileStatus& rStatus)
{
    if (lpszFileName == NULL || !AfxFullPath(rStatus.m_szFullName, lpszFileName)) {
        rStatus.m_szFullName[0] = L'\0';
        return FALSE;
    }
    WIN32_FILE_ATTRIBUTE_DATA data;
    // The attributes are read by name without opening the file. On failure the full name remains
    // in rStatus but the other fields are not written.
    if (!::GetFileAttributesExW(rStatus.m_szFullName, GetFileExInfoStandard, &data))
        return FALSE;
    FillStatus(rStatus, data.ftCreationTime, data.ftLastWriteTime, data.ftLastAccessTime, data.nFileSizeHigh,
               data.nFileSizeLow, data.dwFileAttributes);
    return TRUE;
}

void PASCAL CFile::Rename(LPCTSTR lpszOldName, LPCTSTR lpszNewName)
{
    if (!::MoveFileW(lpszOldName, lpszNewName))
        CFileException::ThrowOsError((LONG)::GetLastError(), lpszOldName);
}

void PASCAL CFile::Remove(LPCTSTR lpszFileName)
{
    if (!::DeleteFileW(lpszFileName))
        CFileException::ThrowOsError((LONG)::GetLastError(), lpszFileName);
}
