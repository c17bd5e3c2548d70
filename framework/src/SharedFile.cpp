// CSharedFile: CMemFile's block in locked global memory.
#include "framework/include/afx.h"

// Keeps a memory file's bytes in a global memory block that stays locked while the file uses it.
// Alloc, Realloc and Free manage that block, SetHandle takes over a block from the caller, and
// Detach gives the block away.
IMPLEMENT_DYNAMIC(CSharedFile, CMemFile)

CSharedFile::CSharedFile(UINT nAllocFlags, UINT nGrowBytes)
    : CMemFile(nGrowBytes), m_nAllocFlags(nAllocFlags), m_hGlobalMemory(NULL), m_bAllowGrow(TRUE)
{
}

CSharedFile::~CSharedFile()
{
    // Closing here, while the object is still a CSharedFile, lets virtual calls reach this class's
    // Free.
    if (m_lpBuffer != NULL)
        Close();
}

HGLOBAL CSharedFile::Detach()
{
    // The handle leaves unlocked and m_hGlobalMemory is cleared, so the caller must free the
    // block.
    HGLOBAL hMemory = m_hGlobalMemory;
    if (hMemory != NULL)
        ::GlobalUnlock(hMemory);
    m_hGlobalMemory = NULL;
    CMemFile::Detach();
    return hMemory;
}

void CSharedFile::SetHandle(HGLOBAL hGlobalMemory, BOOL bAllowGrow)
{
    if (hGlobalMemory == NULL)
        AfxThrowInvalidArgException();
    if (m_lpBuffer != NULL)
        Close();
    BYTE* lpBuffer = static_cast<BYTE*>(::GlobalLock(hGlobalMemory));
    if (lpBuffer == NULL)
        AfxThrowMemoryException();
    // The handle is stored after the lock succeeds, so on a throw the block still belongs to the
    // caller.
    m_hGlobalMemory = hGlobalMemory;
    m_lpBuffer = lpBuffer;
    // GlobalSize may report more than was first requested, and the file length takes that figure.
    m_nBufferSize = m_nFileSize = ::GlobalSize(hGlobalMemory);
    m_nPosition = 0;
    m_bAllowGrow = bAllowGrow;
    m_bAutoDelete = TRUE;
}

BYTE* CSharedFile::Alloc(SIZE_T nBytes)
{
    HGLOBAL hMemory = ::GlobalAlloc(m_nAllocFlags, nBytes);
    if (hMemory == NULL)
        return NULL;
    BYTE* lpBuffer = static_cast<BYTE*>(::GlobalLock(hMemory));
    if (lpBuffer == NULL) {
        ::GlobalFree(hMemory);
        return NULL;
    }
    m_hGlobalMemory = hMemory;
    return lpBuffer;
}

BYTE* CSharedFile::Realloc(BYTE*, SIZE_T nBytes)
{
    if (!m_bAllowGrow)
        return NULL;
    ::GlobalUnlock(m_hGlobalMemory);
    HGLOBAL hNew = ::GlobalReAlloc(m_hGlobalMemory, nBytes, m_nAllocFlags);
    if (hNew != NULL)
        m_hGlobalMemory = hNew;
    // On failure the old block is still valid: lock it again so the file stays usable.
    BYTE* lpBuffer = static_cast<BYTE*>(::GlobalLock(m_hGlobalMemory));
    return hNew != NULL ? lpBuffer : NULL;
}

void CSharedFile::Free(BYTE*)
{
    if (m_hGlobalMemory == NULL)
        return;
    ::GlobalUnlock(m_hGlobalMemory);
    ::GlobalFree(m_hGlobalMemory);
    m_hGlobalMemory = NULL;
}
