// COleStreamFile: CFile's operations on an IStream.
#include "framework/include/afx.h"

// Presents a COM IStream as a CFile, passing file operations to the stream and turning failing
// HRESULTs into exceptions. An object gets its stream by attaching one or by opening, creating or
// cloning one, and m_bCloseOnDelete records whether Close must release it. The open methods demand
// an object without a stream and report COM failures through CFileException and FALSE, while later
// operations throw.
IMPLEMENT_DYNAMIC(COleStreamFile, CFile)

namespace {
// The STGM bits a CFile open flag may carry.
const DWORD kStgmMask = STGM_READ | STGM_WRITE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE |
                        STGM_SHARE_DENY_WRITE | STGM_SHARE_DENY_READ | STGM_SHARE_DENY_NONE | STGM_CREATE;
} // namespace

COleStreamFile::COleStreamFile(LPSTREAM lpStream) : m_lpStream(lpStream) {}

COleStreamFile::~COleStreamFile()
{
    // A stream that is merely attached is left alone: its reference belongs to whoever attached
    // it.
    if (m_lpStream != NULL && m_bCloseOnDelete)
        Abort();
}

void COleStreamFile::Attach(LPSTREAM lpStream)
{
    // Replacing a held stream would lose track of it, so Detach or Close must come first.
    if (m_lpStream != NULL)
        AfxThrowInvalidArgException();
    m_lpStream = lpStream;
    m_bCloseOnDelete = FALSE;
}

// Gives the pointer back without Release; if the object owned that reference, the caller now does.
LPSTREAM COleStreamFile::Detach()
{
    LPSTREAM lpStream = m_lpStream;
    m_lpStream = NULL;
    m_bCloseOnDelete = FALSE;
    return lpStream;
}

// Several codes share one cause, such as STG_E_PATHNOTFOUND and STG_E_INVALIDNAME for badPath, so
// the callers keep the original HRESULT beside it as the OS error.
int PASCAL COleStreamFile::StorageErrorToException(HRESULT sc)
{
    switch (sc) {
    case STG_E_FILENOTFOUND:
        return CFileException::fileNotFound;
    case STG_E_PATHNOTFOUND:
    case STG_E_INVALIDNAME:
        return CFileException::badPath;
    case STG_E_TOOMANYOPENFILES:
        return CFileException::tooManyOpenFiles;
    case STG_E_ACCESSDENIED:
    case STG_E_FILEALREADYEXISTS:
    case STG_E_INVALIDFLAG:
        return CFileException::accessDenied;
    case STG_E_INVALIDHANDLE:
    case STG_E_REVERTED:
        return CFileException::invalidFile;
    case STG_E_SEEKERROR:
        return CFileException::badSeek;
    case STG_E_WRITEFAULT:
    case STG_E_READFAULT:
        return CFileException::hardIO;
    case STG_E_SHAREVIOLATION:
        return CFileException::sharingViolation;
    case STG_E_LOCKVIOLATION:
        return CFileException::lockViolation;
    case STG_E_MEDIUMFULL:
        return CFileException::diskFull;
    default:
        return CFileException::genericException;
    }
}

void COleStreamFile::ThrowStorageError(HRESULT sc) const
{
    if (sc == E_OUTOFMEMORY || sc == STG_E_INSUFFICIENTMEMORY)
        AfxThrowMemoryException();
    AfxThrowFileException(StorageErrorToException(sc), (LONG)sc, m_strFileName);
}

// Returns FALSE so that the open methods can end with this call. Memory shortage does not throw
// here as in ThrowStorageError: it is reported as genericException.
BOOL COleStreamFile::ReportOpenFailure(HRESULT sc, LPCTSTR lpszStreamName, CFileException* pError)
{
    if (pError != NULL) {
        pError->m_cause = StorageErrorToException(sc);
        pError->m_lOsError = (LONG)sc;
        pError->m_strFileName = lpszStreamName;
    }
    return FALSE;
}

BOOL COleStreamFile::OpenStream(LPSTORAGE lpStorage, LPCTSTR lpszStreamName, DWORD nOpenFlags,
                                CFileException* pError)
{
    if (m_lpStream != NULL || lpStorage == NULL || lpszStreamName == NULL)
        AfxThrowInvalidArgException();
    // STGM_CREATE makes no sense for an existing stream and is masked out with the bits outside
    // kStgmMask. STGM_READWRITE, STGM_SHARE_EXCLUSIVE and STGM_CREATE together are 0x1012 and
    // arrive as 0x12.
    HRESULT sc =
        lpStorage->OpenStream(lpszStreamName, NULL, nOpenFlags & kStgmMask & ~STGM_CREATE, 0, &m_lpStream);
    if (FAILED(sc)) {
        // A null pointer marks the object as empty, so another open may be tried.
        m_lpStream = NULL;
        return ReportOpenFailure(sc, lpszStreamName, pError);
    }
    m_bCloseOnDelete = TRUE;
    m_strFileName = lpszStreamName;
    return TRUE;
}

BOOL COleStreamFile::CreateStream(LPSTORAGE lpStorage, LPCTSTR lpszStreamName, DWORD nOpenFlags,
                                  CFileException* pError)
{
    if (m_lpStream != NULL || lpStorage == NULL || lpszStreamName == NULL)
        AfxThrowInvalidArgException();
    // STGM_CREATE is let through here, so a stream that already has this name can be replaced.
    HRESULT sc = lpStorage->CreateStream(lpszStreamName, nOpenFlags & kStgmMask, 0, 0, &m_lpStream);
    if (FAILED(sc)) {
        m_lpStream = NULL;
        return ReportOpenFailure(sc, lpszStreamName, pError);
    }
    m_bCloseOnDelete = TRUE;
    m_strFileName = lpszStreamName;
    return TRUE;
}

BOOL COleStreamFile::CreateMemoryStream(CFileException* pError)
{
    if (m_lpStream != NULL)
        AfxThrowInvalidArgException();
    // NULL has the system allocate the memory, and TRUE frees it with the stream's last Release.
    HRESULT sc = ::CreateStreamOnHGlobal(NULL, TRUE, &m_lpStream);
    if (FAILED(sc)) {
        m_lpStream = NULL;
        return ReportOpenFailure(sc, NULL, pError);
    }
    m_bCloseOnDelete = TRUE;
    return TRUE;
}

CString COleStreamFile::GetFilePath() const
{
    return m_strFileName;
}

CFile* COleStreamFile::Duplicate() const
{
    if (m_lpStream == NULL)
        AfxThrowFileException(CFileException::invalidFile, -1, m_strFileName);
    LPSTREAM lpClone = NULL;
    // The clone shares the original's bytes but has its own seek pointer, which starts at the
    // original's position.
    HRESULT sc = m_lpStream->Clone(&lpClone);
    if (FAILED(sc))
        ThrowStorageError(sc);
    COleStreamFile* pFile = new COleStreamFile(lpClone);
    // The new object owns the clone's reference, whether or not this object owns its stream.
    pFile->m_bCloseOnDelete = TRUE;
    pFile->m_strFileName = m_strFileName;
    return pFile;
}

ULONGLONG COleStreamFile::Seek(LONGLONG lOff, UINT nFrom)
{
    // Seek hands nFrom to the stream unconverted, which works only while these values agree.
    static_assert((int)begin == STREAM_SEEK_SET && (int)current == STREAM_SEEK_CUR &&
                  (int)end == STREAM_SEEK_END);
    if (m_lpStream == NULL || nFrom > end)
        AfxThrowInvalidArgException();
    LARGE_INTEGER liOff;
    liOff.QuadPart = lOff;
    ULARGE_INTEGER liNew;
    HRESULT sc = m_lpStream->Seek(liOff, nFrom, &liNew);
    if (FAILED(sc))
        ThrowStorageError(sc);
    return liNew.QuadPart;
}

ULONGLONG COleStreamFile::GetPosition() const
{
    if (m_lpStream == NULL)
        AfxThrowInvalidArgException();
    // A move of zero bytes from the current position changes nothing but reports where the pointer
    // is.
    LARGE_INTEGER liZero = {};
    ULARGE_INTEGER liPos;
    HRESULT sc = m_lpStream->Seek(liZero, STREAM_SEEK_CUR, &liPos);
    if (FAILED(sc))
        ThrowStorageError(sc);
    return liPos.QuadPart;
}

ULONGLONG COleStreamFile::GetLength() const
{
    if (m_lpStream == NULL)
        AfxThrowInvalidArgException();
    STATSTG statstg;
    // STATFLAG_NONAME keeps Stat from allocating a name that would have to be freed here.
    HRESULT sc = m_lpStream->Stat(&statstg, STATFLAG_NONAME);
    if (FAILED(sc))
        ThrowStorageError(sc);
    return statstg.cbSize.QuadPart;
}

void COleStreamFile::SetLength(ULONGLONG dwNewLen)
{
    if (m_lpStream == NULL)
        AfxThrowInvalidArgException();
    ULARGE_INTEGER liSize;
    liSize.QuadPart = dwNewLen;
    HRESULT sc = m_lpStream->SetSize(liSize);
    if (FAILED(sc))
        ThrowStorageError(sc);
}

UINT COleStreamFile::Read(void* lpBuf, UINT nCount)
{
    // A zero count returns before the checks, so it is accepted even without a stream or buffer.
    if (nCount == 0)
        return 0;
    if (m_lpStream == NULL || lpBuf == NULL)
        AfxThrowInvalidArgException();
    ULONG nRead = 0;
    HRESULT sc = m_lpStream->Read(lpBuf, nCount, &nRead);
    if (FAILED(sc))
        ThrowStorageError(sc);
    // A count below nCount, even zero, is a normal answer at the end of the stream and does not
    // throw.
    return (UINT)nRead;
}

void COleStreamFile::Write(const void* lpBuf, UINT nCount)
{
    if (nCount == 0)
        return;
    if (m_lpStream == NULL || lpBuf == NULL)
        AfxThrowInvalidArgException();
    ULONG nWritten = 0;
    HRESULT sc = m_lpStream->Write(lpBuf, nCount, &nWritten);
    if (FAILED(sc))
        ThrowStorageError(sc);
    // A stream can report success for a short write. If 60 of 100 bytes are taken, this throws
    // diskFull although the 60 have been written.
    if (nWritten < nCount)
        AfxThrowFileException(CFileException::diskFull, -1, m_strFileName);
}

void COleStreamFile::LockRange(ULONGLONG dwPos, ULONGLONG dwCount)
{
    if (m_lpStream == NULL)
        AfxThrowInvalidArgException();
    ULARGE_INTEGER liPos, liCount;
    liPos.QuadPart = dwPos;
    liCount.QuadPart = dwCount;
    HRESULT sc = m_lpStream->LockRegion(liPos, liCount, LOCK_EXCLUSIVE);
    if (FAILED(sc))
        ThrowStorageError(sc);
}

void COleStreamFile::UnlockRange(ULONGLONG dwPos, ULONGLONG dwCount)
{
    if (m_lpStream == NULL)
        AfxThrowInvalidArgException();
    ULARGE_INTEGER liPos, liCount;
    liPos.QuadPart = dwPos;
    liCount.QuadPart = dwCount;
    // Position, count and lock type must match those given to LockRange.
    HRESULT sc = m_lpStream->UnlockRegion(liPos, liCount, LOCK_EXCLUSIVE);
    if (FAILED(sc))
        ThrowStorageError(sc);
}

void COleStreamFile::Flush()
{
    // With no stream there is nothing to commit, so this returns where the other operations throw.
    if (m_lpStream == NULL)
        return;
    HRESULT sc = m_lpStream->Commit(STGC_DEFAULT);
    if (FAILED(sc))
        ThrowStorageError(sc);
}

void COleStreamFile::Close()
{
    // Releases an owned stream and merely forgets a borrowed one. Clearing the fields makes a
    // repeated call harmless and lets the object be opened again.
    if (m_lpStream != NULL) {
        if (m_bCloseOnDelete)
            m_lpStream->Release();
        m_lpStream = NULL;
    }
    m_bCloseOnDelete = FALSE;
    m_strFileName.Empty();
}

void COleStreamFile::Abort()
{
    Close();
}
