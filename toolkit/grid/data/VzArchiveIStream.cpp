// CVzArchiveIStream: COM plumbing, reading and writing, positions, copying, and the file-level
// operations (commit, locks, status).
#include "toolkit/grid/data/VzArchiveIStream.h"

#include "framework/include/AfxArchive.h"
#include "framework/include/AfxFileStatus.h"

#include <algorithm>

// CopyTo moves the data in rounds of this many bytes.
static const ULONG kCopyChunk = 4096;
// 100-ns intervals between 1601-01-01 and 1970-01-01, the FILETIME and time_t origins.
static const ULONGLONG kFileTimeOf1970 = 116444736000000000ULL;

// Presents an archive as a COM stream. The archive may be null; the methods then answer with a
// status of their own. If it is not owned, the caller must keep it alive for as long as the stream
// is used.
CVzArchiveIStream::CVzArchiveIStream(CArchive* pArchive, bool bOwnsArchive)
    : m_pArchive(pArchive), m_bOwnsArchive(bOwnsArchive)
{
}

CVzArchiveIStream::~CVzArchiveIStream()
{
    if (!m_bOwnsArchive || !m_pArchive)
        return;
    try {
        if (m_pArchive->IsStoring())
            m_pArchive->Flush();
        // An exception from Flush skips Close, but the delete stands outside the try block and
        // runs either way.
        m_pArchive->Close();
    } catch (CException* e) {
        // A destructor cannot report: the archive is deleted all the same.
        e->Delete();
    }
    delete m_pArchive;
}

// ---- COM ----

STDMETHODIMP CVzArchiveIStream::QueryInterface(REFIID riid, void** ppvObject)
{
    if (!ppvObject)
        return E_NOINTERFACE;
    *ppvObject = nullptr;
    // IStream derives from ISequentialStream and IUnknown, so one pointer serves all three.
    if (!IsEqualIID(riid, IID_IUnknown) && !IsEqualIID(riid, IID_ISequentialStream) &&
        !IsEqualIID(riid, IID_IStream))
        return E_NOINTERFACE;
    AddRef();
    *ppvObject = static_cast<IStream*>(this);
    return S_OK;
}

STDMETHODIMP_(ULONG) CVzArchiveIStream::AddRef()
{
    return (ULONG)InterlockedIncrement(&m_nRefs);
}

STDMETHODIMP_(ULONG) CVzArchiveIStream::Release()
{
    const LONG nRefs = InterlockedDecrement(&m_nRefs);
    if (nRefs == 0)
        delete this;
    return (ULONG)nRefs;
}

// A null result covers both a missing archive and an archive without a file, so callers that get a
// file may use m_pArchive unchecked.
CFile* CVzArchiveIStream::GetFile() const
{
    return m_pArchive ? m_pArchive->GetFile() : nullptr;
}

// ---- Reading and writing ----

STDMETHODIMP CVzArchiveIStream::Read(void* pBuffer, ULONG nBytes, ULONG* pnRead)
{
    // An archive works in one direction. On a storing one the answer is S_FALSE, which FAILED does
    // not catch, and *pnRead is left untouched, so callers should set it to 0 beforehand as CopyTo
    // does.
    if (!m_pArchive || m_pArchive->IsStoring())
        return S_FALSE;
    if (pnRead)
        *pnRead = 0;
    if (nBytes == 0)
        return S_OK;
    if (!pBuffer)
        return E_INVALIDARG;
    try {
        // Fewer bytes than asked for still count as success; only *pnRead shows the shortfall.
        const UINT nRead = m_pArchive->Read(pBuffer, nBytes);
        if (pnRead)
            *pnRead = nRead;
    } catch (CException* e) {
        // Framework exceptions are thrown as pointers and have to be released with Delete. None
        // may leave a COM method, so each becomes a status code.
        e->Delete();
        return STG_E_ACCESSDENIED;
    }
    return S_OK;
}

STDMETHODIMP CVzArchiveIStream::Write(const void* pBuffer, ULONG nBytes, ULONG* pnWritten)
{
    if (!m_pArchive || m_pArchive->IsLoading())
        return S_FALSE;
    if (pnWritten)
        *pnWritten = 0;
    if (nBytes == 0)
        return S_OK;
    if (!pBuffer)
        return E_INVALIDARG;
    try {
        m_pArchive->Write(pBuffer, nBytes);
    } catch (CException* e) {
        e->Delete();
        return STG_E_ACCESSDENIED;
    }
    // The archive's Write reports no count: it either takes everything or throws, and then the
    // count stays 0.
    if (pnWritten)
        *pnWritten = nBytes;
    return S_OK;
}

// ---- Positions ----

STDMETHODIMP CVzArchiveIStream::Seek(LARGE_INTEGER offset, DWORD dwOrigin, ULARGE_INTEGER* pNewPosition)
{
    CFile* pFile = GetFile();
    if (!pFile)
        return S_FALSE;
    UINT nFrom;
    switch (dwOrigin) {
    case STREAM_SEEK_SET:
        nFrom = CFile::begin;
        break;
    case STREAM_SEEK_CUR:
        nFrom = CFile::current;
        break;
    case STREAM_SEEK_END:
        nFrom = CFile::end;
        break;
    default:
        return STG_E_INVALIDFUNCTION;
    }
    try {
        // The archive buffers between the caller and the file. Without the flush, buffered bytes
        // would belong to the old position, and an offset from the current position would start at
        // the wrong place.
        m_pArchive->Flush();
        const ULONGLONG nPosition = pFile->Seek(offset.QuadPart, nFrom);
        if (pNewPosition)
            pNewPosition->QuadPart = nPosition;
    } catch (CException* e) {
        e->Delete();
        return STG_E_ACCESSDENIED;
    }
    return S_OK;
}

// Accepts any size and changes nothing, so S_OK tells nothing about the file's length.
STDMETHODIMP CVzArchiveIStream::SetSize(ULARGE_INTEGER)
{
    return S_OK;
}

STDMETHODIMP CVzArchiveIStream::CopyTo(IStream* pDestination, ULARGE_INTEGER nBytes, ULARGE_INTEGER* pnRead,
                                       ULARGE_INTEGER* pnWritten)
{
    if (pnRead)
        pnRead->QuadPart = 0;
    if (pnWritten)
        pnWritten->QuadPart = 0;
    if (!pDestination)
        return E_POINTER;
    BYTE buffer[kCopyChunk];
    ULONGLONG nLeft = nBytes.QuadPart;
    while (nLeft > 0) {
        ULONG nRead = 0, nWritten = 0;
        // The minimum is taken in 64 bits before the cast, so a very large request is not cut off.
        // For 10000 bytes the rounds are 4096, 4096 and 1808.
        HRESULT hr = Read(buffer, (ULONG)std::min<ULONGLONG>(nLeft, kCopyChunk), &nRead);
        if (FAILED(hr))
            return hr;
        if (pnRead)
            pnRead->QuadPart += nRead;
        // Ends the copy at the end of the data, and also when Read answered S_FALSE for a storing
        // or missing archive. The result is S_OK, so the caller has to compare the counts.
        if (nRead == 0)
            break;
        hr = pDestination->Write(buffer, nRead, &nWritten);
        // Counted before the result is checked, so that a partly failed write is still reported.
        if (pnWritten)
            pnWritten->QuadPart += nWritten;
        if (FAILED(hr))
            return hr;
        if (nWritten < nRead)
            break;
        nLeft -= nRead;
    }
    return S_OK;
}

// ---- File-level operations ----

STDMETHODIMP CVzArchiveIStream::Commit(DWORD)
{
    if (!m_pArchive)
        return STG_E_ACCESSDENIED;
    // When loading, or without a file, there is nothing to write out, and that counts as success.
    if (m_pArchive->IsLoading() || !GetFile())
        return S_OK;
    try {
        // The order matters: the archive's buffer must reach the file before the file's own
        // buffers are flushed.
        m_pArchive->Flush();
        GetFile()->Flush();
    } catch (CException* e) {
        e->Delete();
        return STG_E_ACCESSDENIED;
    }
    return S_OK;
}

STDMETHODIMP CVzArchiveIStream::Revert()
{
    return E_NOTIMPL;
}

// LockRange and UnlockRange have the same signature, so one body serves both. A missing file and a
// thrown exception give the same status.
HRESULT CVzArchiveIStream::OnRange(void (CFile::*operation)(ULONGLONG, ULONGLONG), ULARGE_INTEGER offset,
                                   ULARGE_INTEGER nBytes)
{
    CFile* pFile = GetFile();
    if (!pFile)
        return STG_E_INVALIDFUNCTION;
    try {
        (pFile->*operation)(offset.QuadPart, nBytes.QuadPart);
    } catch (CException* e) {
        e->Delete();
        return STG_E_INVALIDFUNCTION;
    }
    return S_OK;
}

STDMETHODIMP CVzArchiveIStream::LockRegion(ULARGE_INTEGER offset, ULARGE_INTEGER nBytes, DWORD)
{
    return OnRange(&CFile::LockRange, offset, nBytes);
}

STDMETHODIMP CVzArchiveIStream::UnlockRegion(ULARGE_INTEGER offset, ULARGE_INTEGER nBytes, DWORD)
{
    return OnRange(&CFile::UnlockRange, offset, nBytes);
}

static FILETIME FileTimeOf(const CTime& time)
{
    // Seconds become 100-ns intervals, shifted to the FILETIME origin: second 1 gives
    // 116444736010000000. Times before 1970 also come out right, because the unsigned product
    // wraps and the addition wraps it back.
    const ULONGLONG nIntervals = (ULONGLONG)time.GetTime() * 10000000ULL + kFileTimeOf1970;
    FILETIME fileTime;
    fileTime.dwLowDateTime = (DWORD)nIntervals;
    fileTime.dwHighDateTime = (DWORD)(nIntervals >> 32);
    return fileTime;
}

STDMETHODIMP CVzArchiveIStream::Stat(STATSTG* pStat, DWORD)
{
    if (!pStat)
        return E_INVALIDARG;
    if (!m_pArchive)
        return STG_E_ACCESSDENIED;
    // Fields not set below stay 0, including the name pointer, whatever the flag argument asks
    // for. If the file gives no status, times and size are 0 and the call still succeeds.
    ZeroMemory(pStat, sizeof(*pStat));
    pStat->type = STGTY_STREAM;
    pStat->grfMode = STGM_WRITE;
    CFile* pFile = GetFile();
    if (!pFile)
        return S_OK;
    try {
        CFileStatus status;
        if (pFile->GetStatus(status)) {
            pStat->mtime = FileTimeOf(status.m_mtime);
            pStat->ctime = FileTimeOf(status.m_ctime);
            pStat->atime = FileTimeOf(status.m_atime);
            pStat->cbSize.QuadPart = status.m_size;
        }
    } catch (CException* e) {
        e->Delete();
        return STG_E_ACCESSDENIED;
    }
    return S_OK;
}

STDMETHODIMP CVzArchiveIStream::Clone(IStream**)
{
    return E_NOTIMPL;
}
