// CFileException: causes from Win32 and C runtime errors, and the error texts.
#include "framework/include/afx.h"

#include <errno.h>

// Sorts Win32 and C runtime error numbers into a small set of causes, and turns a cause and a file
// name into readable text. ThrowOsError and ThrowErrno do the sorting and pass the result to
// AfxThrowFileException, which builds and throws the object. Several system errors share one
// cause, so the original number is kept beside it for callers that need the detail.
IMPLEMENT_DYNAMIC(CFileException, CException)

namespace {
// Indexed by cause; %1 is the file's name.
const wchar_t* const kFileMessages[] = {
    L"No error occurred.",
    L"An unexpected error occurred while accessing %1.",
    L"%1 was not found.",
    L"%1 contains an incorrect path.",
    L"%1 could not be opened because there are too many open files.",
    L"Access to %1 was denied.",
    L"An incorrect file handle was associated with %1.",
    L"%1 could not be removed because it is the current directory.",
    L"%1 could not be created because the directory is full.",
    L"Seek failed on %1.",
    L"A hardware I/O error was reported while accessing %1.",
    L"A sharing violation occurred while accessing %1.",
    L"A locking violation occurred while accessing %1.",
    L"Disk full while accessing %1.",
    L"An attempt was made to access %1 past its end.",
};
const wchar_t kUnnamedFile[] = L"an unnamed file";
} // namespace

CFileException::CFileException(int cause, LONG lOsError, LPCTSTR lpszArchiveName)
    : m_cause(cause), m_lOsError(lOsError), m_strFileName(lpszArchiveName)
{
}

BOOL CFileException::GetErrorMessage(LPTSTR lpszError, UINT nMaxError, PUINT pnHelpContext) const
{
    if (pnHelpContext != NULL)
        *pnHelpContext = 0;
    if (lpszError == NULL || nMaxError == 0)
        return FALSE;
    // The cause is a plain int that callers can set, so one outside the table falls back to the
    // generic message instead of indexing past the array.
    int cause = (m_cause >= 0 && m_cause < (int)_countof(kFileMessages)) ? m_cause : genericException;
    LPCTSTR lpszName = m_strFileName.IsEmpty() ? kUnnamedFile : m_strFileName.GetString();
    CString strMessage;
    // The name replaces %1: the message at index 2 with "a.txt" becomes "a.txt was not found.",
    // and an empty name becomes "an unnamed file".
    AfxFormatStrings(strMessage, kFileMessages[cause], &lpszName, 1);
    lstrcpynW(lpszError, strMessage, (int)nMaxError);
    return TRUE;
}

int PASCAL CFileException::OsErrorToException(LONG lOsError)
{
    // Errors without a case become genericException, so a new system error still gives a valid
    // cause and message.
    switch (lOsError) {
    case NO_ERROR:
        return none;
    case ERROR_FILE_NOT_FOUND:
        return fileNotFound;
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
    case ERROR_INVALID_NAME:
    case ERROR_BAD_PATHNAME:
    case ERROR_FILENAME_EXCED_RANGE:
    case ERROR_BAD_NETPATH:
    case ERROR_DIRECTORY:
        return badPath;
    case ERROR_TOO_MANY_OPEN_FILES:
        return tooManyOpenFiles;
    case ERROR_ACCESS_DENIED:
    case ERROR_WRITE_PROTECT:
    case ERROR_NETWORK_ACCESS_DENIED:
    // A file that already exists shares a cause with refused access; only m_lOsError tells the two
    // apart.
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS:
    case ERROR_CANNOT_MAKE:
        return accessDenied;
    case ERROR_INVALID_HANDLE:
    case ERROR_INVALID_ACCESS:
        return invalidFile;
    case ERROR_CURRENT_DIRECTORY:
        return removeCurrentDir;
    case ERROR_SEEK:
    case ERROR_NEGATIVE_SEEK:
        return badSeek;
    case ERROR_SHARING_VIOLATION:
    case ERROR_SHARING_BUFFER_EXCEEDED:
        return sharingViolation;
    case ERROR_LOCK_VIOLATION:
    case ERROR_LOCK_FAILED:
        return lockViolation;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
        return diskFull;
    case ERROR_HANDLE_EOF:
        return endOfFile;
    case ERROR_CRC:
    case ERROR_READ_FAULT:
    case ERROR_WRITE_FAULT:
    case ERROR_SECTOR_NOT_FOUND:
    case ERROR_GEN_FAILURE:
    case ERROR_NOT_READY:
    case ERROR_BAD_UNIT:
    case ERROR_NOT_DOS_DISK:
    case ERROR_WRONG_DISK:
        return hardIO;
    default:
        return genericException;
    }
}

int PASCAL CFileException::ErrnoToException(int nErrno)
{
    switch (nErrno) {
    case 0:
        return none;
    case EPERM:
    case EACCES:
        return accessDenied;
    case EBADF:
        return invalidFile;
    case EDEADLOCK:
        return sharingViolation;
    case EMFILE:
        return tooManyOpenFiles;
    case ENOENT:
    case ENFILE:
        return fileNotFound;
    case ENOSPC:
        return diskFull;
    case EINVAL:
    case EIO:
        return hardIO;
    default:
        return genericException;
    }
}

void PASCAL CFileException::ThrowOsError(LONG lOsError, LPCTSTR lpszFileName)
{
    AfxThrowFileException(OsErrorToException(lOsError), lOsError, lpszFileName);
}

void PASCAL CFileException::ThrowErrno(int nErrno, LPCTSTR lpszFileName)
{
    // _doserrno holds the system error behind the last C runtime failure, so this must be called
    // before another runtime call can change it.
    AfxThrowFileException(ErrnoToException(nErrno), _doserrno, lpszFileName);
}

void AFXAPI AfxThrowFileException(int cause, LONG lOsError, LPCTSTR lpszFileName)
{
    // The exception is allocated on the heap and thrown by pointer, so whoever catches it must
    // call Delete, as the CFile destructor does, or throw it on.
    throw new CFileException(cause, lOsError, lpszFileName);
}
