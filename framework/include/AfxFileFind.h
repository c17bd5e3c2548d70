// CFileFind: walks the files matching a path with wildcards (FindFirstFile/FindNextFile) and
// answers the name, path, size, attributes and times of the file it stands on. The shell list
// and the configuration-file code use it.
#pragma once

#include "framework/include/AfxObject.h"
#include "framework/include/AfxString.h"
#include "framework/include/AfxTime.h"

class CFileFind : public CObject
{
    DECLARE_DYNAMIC(CFileFind)
public:
    CFileFind();
    ~CFileFind() override;

    // Starts a search (null means "*.*" in the current folder); FALSE when nothing matches, with
    // the reason in GetLastError. FindNextFile then steps onto each match and answers FALSE when the
    // match it stepped onto is the last one:
    //     BOOL more = finder.FindFile(pattern);
    //     while (more) { more = finder.FindNextFile(); ...use finder... }
    virtual BOOL FindFile(LPCTSTR pstrName = NULL, DWORD dwUnused = 0);
    virtual BOOL FindNextFile();
    void Close();

    // The folder searched, as a full path without a trailing separator.
    virtual CString GetRoot() const;
    virtual CString GetFileName() const;
    virtual CString GetFilePath() const;
    // The file name without its extension.
    virtual CString GetFileTitle() const;
    // Before the first FindNextFile the accessors answer empty texts, 0 and FALSE.
    virtual CString GetFileURL() const;
    ULONGLONG GetLength() const;

    BOOL GetLastWriteTime(FILETIME* pTimeStamp) const;
    BOOL GetLastAccessTime(FILETIME* pTimeStamp) const;
    BOOL GetCreationTime(FILETIME* pTimeStamp) const;
    BOOL GetLastWriteTime(CTime& refTime) const;
    BOOL GetLastAccessTime(CTime& refTime) const;
    BOOL GetCreationTime(CTime& refTime) const;

    virtual BOOL MatchesMask(DWORD dwMask) const;
    // "." or "..": the entries every folder but a root lists for itself and its parent.
    virtual BOOL IsDots() const;
    BOOL IsReadOnly() const { return MatchesMask(FILE_ATTRIBUTE_READONLY); }
    BOOL IsDirectory() const { return MatchesMask(FILE_ATTRIBUTE_DIRECTORY); }
    BOOL IsCompressed() const { return MatchesMask(FILE_ATTRIBUTE_COMPRESSED); }
    BOOL IsSystem() const { return MatchesMask(FILE_ATTRIBUTE_SYSTEM); }
    BOOL IsHidden() const { return MatchesMask(FILE_ATTRIBUTE_HIDDEN); }
    BOOL IsTemporary() const { return MatchesMask(FILE_ATTRIBUTE_TEMPORARY); }
    BOOL IsNormal() const { return MatchesMask(FILE_ATTRIBUTE_NORMAL); }
    BOOL IsArchived() const { return MatchesMask(FILE_ATTRIBUTE_ARCHIVE); }

protected:
    // The match FindNextFile stepped onto, and the one it will step onto next.
    WIN32_FIND_DATA* m_pFoundInfo;
    WIN32_FIND_DATA* m_pNextInfo;
    HANDLE m_hContext;
    CString m_strRoot;
    TCHAR m_chDirSeparator;

private:
    BOOL CopyTime(FILETIME WIN32_FIND_DATA::*member, FILETIME* pTimeStamp) const;
    BOOL CopyTime(FILETIME WIN32_FIND_DATA::*member, CTime& refTime) const;
};
