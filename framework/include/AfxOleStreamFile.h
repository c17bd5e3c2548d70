// COleStreamFile: a CFile over an OLE IStream, so that archives can read and write streams of
// storages, memory streams and the clipboard's and drag-and-drop's IStream data. Stream errors
// become CFileException with the HRESULT as the operating-system error.
#pragma once

#include <objidl.h>

#include "framework/include/AfxFile.h"

class COleStreamFile : public CFile
{
    DECLARE_DYNAMIC(COleStreamFile)
public:
    // Takes over lpStream (no AddRef) as Attach does.
    explicit COleStreamFile(LPSTREAM lpStream = NULL);
    ~COleStreamFile() override;

    // Takes over a stream without adding a reference; it is not released with the file.
    void Attach(LPSTREAM lpStream);
    // Hands the stream (and its reference) back to the caller.
    LPSTREAM Detach();
    IStream* GetStream() const { return m_lpStream; }

    // The open flags are CFile's, which have the values of the STGM flags.
    BOOL OpenStream(LPSTORAGE lpStorage, LPCTSTR lpszStreamName,
                    DWORD nOpenFlags = modeReadWrite | shareExclusive, CFileException* pError = NULL);
    BOOL CreateStream(LPSTORAGE lpStorage, LPCTSTR lpszStreamName,
                      DWORD nOpenFlags = modeReadWrite | shareExclusive | modeCreate,
                      CFileException* pError = NULL);
    // A growable stream in global memory.
    BOOL CreateMemoryStream(CFileException* pError = NULL);

    CString GetFilePath() const override;
    CFile* Duplicate() const override;
    ULONGLONG Seek(LONGLONG lOff, UINT nFrom) override;
    ULONGLONG GetPosition() const override;
    ULONGLONG GetLength() const override;
    void SetLength(ULONGLONG dwNewLen) override;
    UINT Read(void* lpBuf, UINT nCount) override;
    void Write(const void* lpBuf, UINT nCount) override;
    void LockRange(ULONGLONG dwPos, ULONGLONG dwCount) override;
    void UnlockRange(ULONGLONG dwPos, ULONGLONG dwCount) override;
    void Flush() override;
    void Close() override;
    void Abort() override;

    // The CFileException cause for a stream HRESULT.
    static int PASCAL StorageErrorToException(HRESULT sc);

protected:
    [[noreturn]] void ThrowStorageError(HRESULT sc) const;
    BOOL ReportOpenFailure(HRESULT sc, LPCTSTR lpszStreamName, CFileException* pError);

    LPSTREAM m_lpStream;
};
