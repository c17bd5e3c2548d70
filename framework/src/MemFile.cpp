// CMemFile: a file in a memory block.
#include "framework/include/afx.h"

#include <stdlib.h>
#include <string.h>

#include <algorithm>

// Keeps a file's contents in one memory block, which Write and SetLength enlarge through GrowFile
// in steps of m_nGrowBytes. m_nFileSize never exceeds m_nBufferSize, but m_nPosition may lie
// beyond both after a Seek. m_bAutoDelete decides whether Close frees the block or leaves it to
// whoever attached it. A block attached with a nonzero growth step may be passed to Realloc, so it
// must come from a matching allocator.
IMPLEMENT_DYNAMIC(CMemFile, CFile)

CMemFile::CMemFile(UINT nGrowBytes)
    : m_nGrowBytes(nGrowBytes), m_nPosition(0), m_nBufferSize(0), m_nFileSize(0), m_lpBuffer(NULL),
      m_bAutoDelete(TRUE)
{
}

CMemFile::CMemFile(BYTE* lpBuffer, UINT nBufferSize, UINT nGrowBytes)
    : m_nGrowBytes(0), m_nPosition(0), m_nBufferSize(0), m_nFileSize(0), m_lpBuffer(NULL), m_bAutoDelete(TRUE)
{
    Attach(lpBuffer, nBufferSize, nGrowBytes);
}

CMemFile::~CMemFile()
{
    if (m_lpBuffer != NULL)
        Close();
}

void CMemFile::Attach(BYTE* lpBuffer, UINT nBufferSize, UINT nGrowBytes)
{
    if (lpBuffer == NULL && nBufferSize != 0)
        AfxThrowInvalidArgException();
    if (m_lpBuffer != NULL)
        Close();
    m_nGrowBytes = nGrowBytes;
    m_nPosition = 0;
    m_nBufferSize = nBufferSize;
    // A block that cannot grow counts as finished contents, one that can as empty room: 100 bytes
    // attached give a length of 100 with a step of 0, otherwise 0.
    m_nFileSize = nGrowBytes == 0 ? nBufferSize : 0;
    m_lpBuffer = lpBuffer;
    m_bAutoDelete = FALSE;
}

BYTE* CMemFile::Detach()
{
    // The block passes to the caller without being freed. The length is reset too, so it has to be
    // asked for beforehand.
    BYTE* lpBuffer = m_lpBuffer;
    m_lpBuffer = NULL;
    m_nFileSize = 0;
    m_nBufferSize = 0;
    m_nPosition = 0;
    return lpBuffer;
}

BYTE* CMemFile::Alloc(SIZE_T nBytes)
{
    return static_cast<BYTE*>(malloc(nBytes));
}

BYTE* CMemFile::Realloc(BYTE* lpMem, SIZE_T nBytes)
{
    return static_cast<BYTE*>(realloc(lpMem, nBytes));
}

BYTE* CMemFile::Memcpy(BYTE* lpMemTarget, const BYTE* lpMemSource, SIZE_T nBytes)
{
    return static_cast<BYTE*>(memcpy(lpMemTarget, lpMemSource, nBytes));
}

void CMemFile::Free(BYTE* lpMem)
{
    free(lpMem);
}

void CMemFile::GrowFile(SIZE_T dwNewLen)
{
    if (dwNewLen <= m_nBufferSize)
        return;
    // A step of 0 marks a block of fixed size; the loop below would never end with it.
    if (m_nGrowBytes == 0)
        AfxThrowMemoryException();
    SIZE_T dwNewBufferSize = m_nBufferSize;
    while (dwNewBufferSize < dwNewLen) {
        // Tested before adding, since a sum that wrapped round would look small. From 1024 bytes
        // with a step of 1024, a need for 2500 ends at 3072.
        if (dwNewBufferSize > (SIZE_T)-1 - m_nGrowBytes)
            AfxThrowMemoryException();
        dwNewBufferSize += m_nGrowBytes;
    }
    // The result is held apart because a failed realloc leaves the old block valid: m_lpBuffer
    // still points to it, and the file is unchanged when the exception leaves.
    BYTE* lpNew = m_lpBuffer == NULL ? Alloc(dwNewBufferSize) : Realloc(m_lpBuffer, dwNewBufferSize);
    if (lpNew == NULL)
        AfxThrowMemoryException();
    m_lpBuffer = lpNew;
    m_nBufferSize = dwNewBufferSize;
}

ULONGLONG CMemFile::GetLength() const
{
    return m_nFileSize;
}

void CMemFile::SetLength(ULONGLONG dwNewLen)
{
    // SIZE_T can be narrower than the argument, so the check must come before the cast.
    if (dwNewLen > (ULONGLONG)(SIZE_T)-1)
        AfxThrowMemoryException();
    SIZE_T nNewLength = (SIZE_T)dwNewLen;
    // Growing comes before any change to length or position, so a failure leaves both as they
    // were.
    if (nNewLength > m_nBufferSize)
        GrowFile(nNewLength);
    // Bytes the file gains read as zero, not as whatever the block held.
    if (nNewLength > m_nFileSize)
        memset(m_lpBuffer + m_nFileSize, 0, nNewLength - m_nFileSize);
    if (nNewLength < m_nPosition)
        m_nPosition = nNewLength;
    m_nFileSize = nNewLength;
}

ULONGLONG CMemFile::Seek(LONGLONG lOff, UINT nFrom)
{
    LONGLONG lBase;
    switch (nFrom) {
    case begin:
        lBase = 0;
        break;
    case current:
        lBase = (LONGLONG)m_nPosition;
        break;
    case end:
        lBase = (LONGLONG)m_nFileSize;
        break;
    default:
        AfxThrowInvalidArgException();
    }
    // A position past the end is allowed: Read returns 0 there and Write fills the gap. In a file
    // of 10 bytes, -4 from the end gives 6, while -11 is a bad seek.
    LONGLONG lNewPos = lBase + lOff;
    if (lNewPos < 0 || (ULONGLONG)lNewPos > (ULONGLONG)(SIZE_T)-1)
        AfxThrowFileException(CFileException::badSeek, -1, m_strFileName);
    m_nPosition = (SIZE_T)lNewPos;
    return m_nPosition;
}

ULONGLONG CMemFile::GetPosition() const
{
    return m_nPosition;
}

UINT CMemFile::Read(void* lpBuf, UINT nCount)
{
    if (nCount == 0 || m_nPosition >= m_nFileSize)
        return 0;
    if (lpBuf == NULL)
        AfxThrowInvalidArgException();
    // The smaller value is at most nCount, so the cast back to UINT loses nothing.
    UINT nRead = (UINT)std::min<SIZE_T>(nCount, m_nFileSize - m_nPosition);
    Memcpy(static_cast<BYTE*>(lpBuf), m_lpBuffer + m_nPosition, nRead);
    m_nPosition += nRead;
    return nRead;
}

void CMemFile::Write(const void* lpBuf, UINT nCount)
{
    if (nCount == 0)
        return;
    if (lpBuf == NULL)
        AfxThrowInvalidArgException();
    // Keeps the sum below from wrapping round, which would make the block look big enough.
    if (m_nPosition > (SIZE_T)-1 - nCount)
        AfxThrowFileException(CFileException::badSeek, -1, m_strFileName);
    SIZE_T nEnd = m_nPosition + nCount;
    if (nEnd > m_nBufferSize)
        GrowFile(nEnd);
    // A write after a seek past the end leaves a gap that reads as zero.
    if (m_nPosition > m_nFileSize)
        memset(m_lpBuffer + m_nFileSize, 0, m_nPosition - m_nFileSize);
    Memcpy(m_lpBuffer + m_nPosition, static_cast<const BYTE*>(lpBuf), nCount);
    m_nPosition = nEnd;
    // Overwriting inside the file keeps its length. With 10 bytes, a position of 15 and 5 to
    // write, bytes 10 to 14 are zeroed and the length becomes 20.
    if (m_nPosition > m_nFileSize)
        m_nFileSize = m_nPosition;
}

void CMemFile::Flush() {}

void CMemFile::Close()
{
    if (m_lpBuffer != NULL && m_bAutoDelete)
        Free(m_lpBuffer);
    m_lpBuffer = NULL;
    m_nBufferSize = 0;
    m_nFileSize = 0;
    m_nPosition = 0;
}

void CMemFile::Abort()
{
    Close();
}

CFile* CMemFile::Duplicate() const
{
    AfxThrowNotSupportedException();
}

void CMemFile::LockRange(ULONGLONG, ULONGLONG)
{
    AfxThrowNotSupportedException();
}

void CMemFile::UnlockRange(ULONGLONG, ULONGLONG)
{
    AfxThrowNotSupportedException();
}
