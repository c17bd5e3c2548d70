// CVzArchiveIStream: a COM stream over a framework archive, so that OLE data held by cells (a
// variant's value) is written into and read from the grid's archives. A storing archive only
// writes, a loading one only reads.
#pragma once

#include "framework/include/afx.h"

#include <objidl.h>

class CArchive;

class CVzArchiveIStream : public IStream
{
public:
    // With bOwnsArchive the stream flushes, closes and deletes the archive when it goes.
    CVzArchiveIStream(CArchive* pArchive, bool bOwnsArchive);
    CVzArchiveIStream(const CVzArchiveIStream&) = delete;
    CVzArchiveIStream& operator=(const CVzArchiveIStream&) = delete;

    STDMETHODIMP QueryInterface(REFIID riid, void** ppvObject) override;
    STDMETHODIMP_(ULONG) AddRef() override;
    STDMETHODIMP_(ULONG) Release() override;

    STDMETHODIMP Read(void* pBuffer, ULONG nBytes, ULONG* pnRead) override;
    STDMETHODIMP Write(const void* pBuffer, ULONG nBytes, ULONG* pnWritten) override;
    // Moves the archive's file after flushing the archive's buffer, so buffered bytes land where
    // they were written and no stale read-ahead is read after the move.
    STDMETHODIMP Seek(LARGE_INTEGER offset, DWORD dwOrigin, ULARGE_INTEGER* pNewPosition) override;
    STDMETHODIMP SetSize(ULARGE_INTEGER nNewSize) override;
    STDMETHODIMP CopyTo(IStream* pDestination, ULARGE_INTEGER nBytes, ULARGE_INTEGER* pnRead,
                        ULARGE_INTEGER* pnWritten) override;
    STDMETHODIMP Commit(DWORD dwFlags) override;
    STDMETHODIMP Revert() override;
    STDMETHODIMP LockRegion(ULARGE_INTEGER offset, ULARGE_INTEGER nBytes, DWORD dwLockType) override;
    STDMETHODIMP UnlockRegion(ULARGE_INTEGER offset, ULARGE_INTEGER nBytes, DWORD dwLockType) override;
    STDMETHODIMP Stat(STATSTG* pStat, DWORD dwFlags) override;
    STDMETHODIMP Clone(IStream** ppStream) override;

protected:
    virtual ~CVzArchiveIStream();

private:
    CFile* GetFile() const;
    // Locks or unlocks a range of the archive's file.
    HRESULT OnRange(void (CFile::*operation)(ULONGLONG, ULONGLONG), ULARGE_INTEGER offset,
                    ULARGE_INTEGER nBytes);

    LONG m_nRefs = 1;
    CArchive* m_pArchive;
    bool m_bOwnsArchive;
};
