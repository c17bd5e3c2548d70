// CArchive: construction, the buffer, raw reads and writes, the fixed-size values, counts and text
// lines. Class records and objects are in ArchiveObject.cpp, strings in ArchiveString.cpp.
#include "framework/include/afx.h"

#include <string.h>

#include <algorithm>

namespace {
// Smaller buffers are raised to this, so that any single value fits the buffer.
const int kMinBufferSize = 128;
} // namespace

// ---------------------------------------------------------------------------------------------
// Construction and closing.
CArchive::CArchive(CFile* pFile, UINT nMode, int nBufSize, void* lpBuf)
    : m_pDocument(NULL), m_nMode(nMode), m_bUserBuf(lpBuf != NULL),
      m_nBufSize(std::max(nBufSize, kMinBufferSize)), m_pFile(pFile), m_nObjectSchema((UINT)-1),
      m_nMapCount(0), m_bMapsReady(false), m_nHashSize(2053), m_nGrowSize(1024), m_nObjectDepth(0)
{
    // Checked before the buffer is allocated, because a constructor that throws runs no destructor
    // to free it.
    if (pFile == NULL)
        AfxThrowInvalidArgException();
    // A caller's buffer smaller than the minimum is not used.
    if (m_bUserBuf && nBufSize < kMinBufferSize)
        m_bUserBuf = FALSE;
    m_lpBufStart = m_bUserBuf ? static_cast<BYTE*>(lpBuf) : new BYTE[m_nBufSize];
    m_lpBufCur = m_lpBufStart;
    // While loading, m_lpBufMax ends the bytes already read, so an empty range makes the first
    // read go to the file. While storing, it ends the writable space, which starts as the whole
    // buffer.
    m_lpBufMax = IsLoading() ? m_lpBufStart : m_lpBufStart + m_nBufSize;
    m_strFileName = pFile->GetFilePath();
}

CArchive::~CArchive()
{
    // After Close or Abort the file pointer is null, so nothing is flushed a second time.
    if (m_pFile != NULL && !(m_nMode & bNoFlushOnDelete)) {
        // A destructor cannot report: a failing final flush is dropped.
        try {
            Close();
        } catch (CException* e) {
            e->Delete();
        }
    }
    if (!m_bUserBuf)
        delete[] m_lpBufStart;
}

void CArchive::Close()
{
    if (m_pFile == NULL)
        return;
    // Flush must come before the pointer is cleared, as it does nothing without a file. The CFile
    // is only let go of here, not closed.
    Flush();
    m_pFile = NULL;
}

void CArchive::Abort()
{
    // Bytes still in the buffer are dropped: with no file, a later Close, Flush or destructor
    // writes nothing.
    m_pFile = NULL;
}

void CArchive::Flush()
{
    if (m_pFile == NULL)
        return;
    if (IsStoring()) {
        WriteBuffer();
        return;
    }
    // The file position is ahead of the archive by the unread bytes. With 128 bytes buffered and
    // 20 consumed, this seeks back 108, so whoever uses the file next starts at the right byte.
    if (m_lpBufMax != m_lpBufCur)
        m_pFile->Seek(-(LONGLONG)(m_lpBufMax - m_lpBufCur), CFile::current);
    m_lpBufCur = m_lpBufMax = m_lpBufStart;
}

UINT CArchive::GetObjectSchema()
{
    UINT nResult = m_nObjectSchema;
    // The schema can be fetched once per object: a second call gets (UINT)-1.
    m_nObjectSchema = (UINT)-1;
    return nResult;
}

// ---------------------------------------------------------------------------------------------
// The buffer.
void CArchive::ThrowArchive(int cause) const
{
    // Uses the name saved at construction, so it also works after Close or Abort has cleared
    // m_pFile.
    AfxThrowArchiveException(cause, m_strFileName);
}

void CArchive::CheckStoring() const
{
    // The cause describes the archive's mode, not the attempted call: writing to a loading archive
    // reports readOnly.
    if (!IsStoring())
        ThrowArchive(CArchiveException::readOnly);
    if (m_pFile == NULL)
        ThrowArchive(CArchiveException::genericException);
}

void CArchive::CheckLoading() const
{
    if (!IsLoading())
        ThrowArchive(CArchiveException::writeOnly);
    if (m_pFile == NULL)
        ThrowArchive(CArchiveException::genericException);
}

void CArchive::WriteBuffer()
{
    UINT nBytes = (UINT)(m_lpBufCur - m_lpBufStart);
    // Rewound before the write, so if Write throws, the destructor's own flush does not send the
    // same bytes again.
    m_lpBufCur = m_lpBufStart;
    m_pFile->Write(m_lpBufStart, nBytes);
}

BOOL CArchive::ReadMore()
{
    UINT nKept = (UINT)(m_lpBufMax - m_lpBufCur);
    // Unread bytes move to the front to free space behind them; the ranges may overlap, hence
    // memmove. With 2 of 128 bytes unread, up to 126 more are read after them.
    memmove(m_lpBufStart, m_lpBufCur, nKept);
    m_lpBufCur = m_lpBufStart;
    m_lpBufMax = m_lpBufStart + nKept;
    UINT nRead = m_pFile->Read(m_lpBufMax, (UINT)m_nBufSize - nKept);
    m_lpBufMax += nRead;
    return nRead != 0;
}

BOOL CArchive::TryFillBuffer(UINT nBytes)
{
    // Loops because a file may deliver fewer bytes than asked. nBytes must not exceed m_nBufSize:
    // a full buffer leaves ReadMore no room and it answers FALSE. On failure the bytes that did
    // arrive stay unread in the buffer.
    while ((UINT)(m_lpBufMax - m_lpBufCur) < nBytes) {
        if (!ReadMore())
            return FALSE;
    }
    return TRUE;
}

void CArchive::FillBuffer(UINT nBytes)
{
    if (!TryFillBuffer(nBytes))
        ThrowArchive(CArchiveException::endOfFile);
}

// Answers the number of bytes delivered, which is short at the end of the file; only the caller
// can tell whether that is an error.
UINT CArchive::Read(void* lpBuf, UINT nMax)
{
    CheckLoading();
    if (nMax != 0 && lpBuf == NULL)
        AfxThrowInvalidArgException();
    BYTE* pOut = static_cast<BYTE*>(lpBuf);
    UINT nDone = 0;
    while (nDone < nMax) {
        UINT nAvailable = (UINT)(m_lpBufMax - m_lpBufCur);
        // The file is touched only once the buffer is used up, which keeps the bytes in order.
        // With a 4096-byte buffer holding 100 unread bytes, a read of 10000 copies 100 and asks
        // the file directly for 9900.
        if (nAvailable == 0) {
            // Large reads bypass the buffer.
            if (nMax - nDone >= (UINT)m_nBufSize) {
                UINT nRead = m_pFile->Read(pOut + nDone, nMax - nDone);
                if (nRead == 0)
                    break;
                nDone += nRead;
                continue;
            }
            if (!ReadMore())
                break;
            continue;
        }
        UINT nCopy = std::min(nAvailable, nMax - nDone);
        memcpy(pOut + nDone, m_lpBufCur, nCopy);
        m_lpBufCur += nCopy;
        nDone += nCopy;
    }
    return nDone;
}

void CArchive::Write(const void* lpBuf, UINT nMax)
{
    CheckStoring();
    if (nMax != 0 && lpBuf == NULL)
        AfxThrowInvalidArgException();
    const BYTE* pIn = static_cast<const BYTE*>(lpBuf);
    while (nMax > 0) {
        // Large writes bypass the buffer once it is empty.
        if (m_lpBufCur == m_lpBufStart && nMax >= (UINT)m_nBufSize) {
            m_pFile->Write(pIn, nMax);
            return;
        }
        // Fills the remaining space first. With 1000 bytes in a 4096-byte buffer, a write of 10000
        // copies 3096, writes the buffer out, and sends the last 6904 straight to the file.
        UINT nFree = (UINT)(m_lpBufMax - m_lpBufCur);
        if (nFree == 0) {
            WriteBuffer();
            continue;
        }
        UINT nCopy = std::min(nFree, nMax);
        memcpy(m_lpBufCur, pIn, nCopy);
        m_lpBufCur += nCopy;
        pIn += nCopy;
        nMax -= nCopy;
    }
}

// ---------------------------------------------------------------------------------------------
// Fixed-size values, little-endian as they lie in memory.
template <typename T> CArchive& CArchive::WriteValue(T value)
{
    CheckStoring();
    // A value is not split across two flushes; the minimum buffer size guarantees that it fits
    // once the buffer is emptied.
    if ((size_t)(m_lpBufMax - m_lpBufCur) < sizeof(T))
        WriteBuffer();
    memcpy(m_lpBufCur, &value, sizeof(T));
    m_lpBufCur += sizeof(T);
    return *this;
}

template <typename T> CArchive& CArchive::ReadValue(T& value)
{
    CheckLoading();
    if ((size_t)(m_lpBufMax - m_lpBufCur) < sizeof(T))
        FillBuffer(sizeof(T));
    // Copied rather than read through a T pointer, since values are packed and the position may
    // not be aligned for T.
    memcpy(&value, m_lpBufCur, sizeof(T));
    m_lpBufCur += sizeof(T);
    return *this;
}

CArchive& CArchive::operator<<(BYTE by)
{
    return WriteValue(by);
}
CArchive& CArchive::operator<<(WORD w)
{
    return WriteValue(w);
}
CArchive& CArchive::operator<<(LONG l)
{
    return WriteValue(l);
}
CArchive& CArchive::operator<<(DWORD dw)
{
    return WriteValue(dw);
}
CArchive& CArchive::operator<<(float f)
{
    return WriteValue(f);
}
CArchive& CArchive::operator<<(double d)
{
    return WriteValue(d);
}
CArchive& CArchive::operator<<(LONGLONG dwdw)
{
    return WriteValue(dwdw);
}
CArchive& CArchive::operator<<(ULONGLONG dwdw)
{
    return WriteValue(dwdw);
}

CArchive& CArchive::operator>>(BYTE& by)
{
    return ReadValue(by);
}
CArchive& CArchive::operator>>(WORD& w)
{
    return ReadValue(w);
}
CArchive& CArchive::operator>>(LONG& l)
{
    return ReadValue(l);
}
CArchive& CArchive::operator>>(DWORD& dw)
{
    return ReadValue(dw);
}
CArchive& CArchive::operator>>(float& f)
{
    return ReadValue(f);
}
CArchive& CArchive::operator>>(double& d)
{
    return ReadValue(d);
}
CArchive& CArchive::operator>>(LONGLONG& dwdw)
{
    return ReadValue(dwdw);
}
CArchive& CArchive::operator>>(ULONGLONG& dwdw)
{
    return ReadValue(dwdw);
}
CArchive& CArchive::operator>>(bool& b)
{
    // Read as a byte so that any non-zero value becomes true, instead of placing an arbitrary byte
    // in a bool.
    BYTE by = 0;
    ReadValue(by);
    b = by != 0;
    return *this;
}

// ---------------------------------------------------------------------------------------------
// Counts. The 32-bit program's form: a DWORD follows the 0xFFFF escape on every build.
void CArchive::WriteCount(DWORD_PTR dwCount)
{
    // 0xFFFF itself needs the long form, as it is the escape: 65534 takes two bytes, 65535 takes
    // six.
    if (dwCount < 0xFFFF) {
        *this << (WORD)dwCount;
        return;
    }
    // Widened first because shifting a 32-bit DWORD_PTR by 32 is undefined.
    if (((ULONGLONG)dwCount >> 32) != 0)
        ThrowArchive(CArchiveException::badIndex);
    *this << (WORD)0xFFFF << (DWORD)dwCount;
}

DWORD_PTR CArchive::ReadCount()
{
    WORD wCount = 0;
    *this >> wCount;
    if (wCount != 0xFFFF)
        return wCount;
    DWORD dwCount = 0;
    *this >> dwCount;
    return dwCount;
}

// Refuses a count larger than the bytes left, which assumes at least one byte per element. FALSE
// means the count could not be checked, not that it is wrong.
BOOL CArchive::CheckLoadCount(DWORD_PTR nCount)
{
    CheckLoading();
    ULONGLONG nBytesLeft;
    try {
        const ULONGLONG nLength = m_pFile->GetLength();
        const ULONGLONG nPosition = m_pFile->GetPosition();
        if (nPosition > nLength)
            return FALSE;
        // Buffered bytes count as left although the file position is past them: length 1000,
        // position 512 and 100 unread give 588.
        nBytesLeft = nLength - nPosition + (ULONGLONG)(m_lpBufMax - m_lpBufCur);
    } catch (CException* e) {
        // A pipe or a stream without a size: the elements are counted as they arrive.
        e->Delete();
        return FALSE;
    }
    // Stands outside the try block, whose handler would otherwise swallow this exception.
    if ((ULONGLONG)nCount > nBytesLeft)
        ThrowArchive(CArchiveException::endOfFile);
    return TRUE;
}

DWORD_PTR CArchive::GetLoadStep(DWORD_PTR nLeft, DWORD_PTR nLoaded)
{
    // Each step is as large as what has already been loaded, so storage roughly doubles as real
    // data arrives, and it is capped at what remains.
    return std::min(nLeft, std::max(nMinLoadStep, nLoaded));
}

// ---------------------------------------------------------------------------------------------
// Text lines.
void CArchive::WriteString(LPCTSTR lpsz)
{
    if (lpsz == NULL)
        AfxThrowInvalidArgException();
    // Writes neither a terminator nor a line break; a caller who wants lines for ReadString must
    // include the break in the text.
    Write(lpsz, (UINT)lstrlenW(lpsz) * sizeof(wchar_t));
}

LPTSTR CArchive::ReadString(LPTSTR lpsz, UINT nMax)
{
    CheckLoading();
    if (lpsz == NULL)
        AfxThrowInvalidArgException();
    UINT nRead = 0;
    while (nRead < nMax) {
        if (!TryFillBuffer(sizeof(wchar_t))) {
            // NULL means the end came before any character. An empty line gives an empty string
            // instead, so callers can tell the two apart.
            if (nRead == 0)
                return NULL;
            break;
        }
        wchar_t ch;
        memcpy(&ch, m_lpBufCur, sizeof(ch));
        m_lpBufCur += sizeof(ch);
        if (ch == L'\n')
            break;
        if (ch == L'\r') {
            wchar_t chNext = 0;
            if (TryFillBuffer(sizeof(wchar_t))) {
                memcpy(&chNext, m_lpBufCur, sizeof(chNext));
                // CR LF counts as one break. After a lone CR the next character stays in the
                // buffer and begins the next line.
                if (chNext == L'\n')
                    m_lpBufCur += sizeof(chNext);
            }
            break;
        }
        lpsz[nRead++] = ch;
    }
    // The terminator comes on top of nMax characters, so lpsz needs room for nMax + 1.
    lpsz[nRead] = L'\0';
    return lpsz;
}

BOOL CArchive::ReadString(CString& rString)
{
    rString.Empty();
    const UINT nChunk = 128;
    wchar_t szChunk[nChunk + 1];
    // A line longer than a chunk arrives in pieces; a piece shorter than the chunk ends the line.
    for (bool bFirst = true;; bFirst = false) {
        // NULL on a later pass still ends a valid line: a last line of exactly 128 characters
        // fills one chunk, and the next call finds the end of the file.
        if (ReadString(szChunk, nChunk) == NULL)
            return !bFirst;
        UINT nLength = (UINT)lstrlenW(szChunk);
        rString.Append(szChunk, (int)nLength);
        if (nLength < nChunk)
            return TRUE;
    }
}
