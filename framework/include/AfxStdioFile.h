// CStdioFile: a file read and written through a C runtime stream, by default in text mode (CR LF
// on disk, "\n" in memory). In this Unicode build the text is converted by the C runtime between
// the file's bytes and wide characters, one byte per character.
#pragma once

#include <stdio.h>

#include "framework/include/AfxFile.h"

class CStdioFile : public CFile
{
    DECLARE_DYNAMIC(CStdioFile)
public:
    CStdioFile();
    // Wraps an open stream; it is not closed when the object is destroyed.
    explicit CStdioFile(FILE* pOpenStream);
    // Opens the file or throws CFileException.
    CStdioFile(LPCTSTR lpszFileName, UINT nOpenFlags);
    ~CStdioFile() override;

    // typeBinary opens a binary stream; anything else a text stream.
    BOOL Open(LPCTSTR lpszFileName, UINT nOpenFlags, CFileException* pError = NULL) override;

    // Writes the text as it is ("\n" becomes CR LF in text mode).
    virtual void WriteString(LPCTSTR lpsz);
    // Like fgetws: at most nMax - 1 characters, up to and with the "\n"; NULL at the end of the file.
    virtual LPTSTR ReadString(LPTSTR lpsz, UINT nMax);
    // The next line without its "\n"; FALSE at the end of the file.
    virtual BOOL ReadString(CString& rString);

    UINT Read(void* lpBuf, UINT nCount) override;
    void Write(const void* lpBuf, UINT nCount) override;
    ULONGLONG Seek(LONGLONG lOff, UINT nFrom) override;
    ULONGLONG GetPosition() const override;
    ULONGLONG GetLength() const override;
    void Flush() override;
    void Close() override;
    void Abort() override;
    // Streams cannot be duplicated or locked: these throw CNotSupportedException.
    CFile* Duplicate() const override;
    void LockRange(ULONGLONG dwPos, ULONGLONG dwCount) override;
    void UnlockRange(ULONGLONG dwPos, ULONGLONG dwCount) override;

    FILE* m_pStream;
};
