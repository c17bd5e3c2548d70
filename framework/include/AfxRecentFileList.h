// CRecentFileList: the application's list of recently used files (the File menu's "1 name" entries).
// The newest file is entry 0; adding a file already listed moves it to the front. The application
// object owns it.
// Does less than its namesake: no profile persistence (ReadList/WriteList) and no menu updating.
#pragma once

#include "framework/include/afx.h"

class CRecentFileList
{
public:
    CRecentFileList(UINT nStart, LPCTSTR lpszSection, LPCTSTR lpszEntryFormat, int nSize);
    CRecentFileList(const CRecentFileList&) = delete;
    CRecentFileList& operator=(const CRecentFileList&) = delete;
    virtual ~CRecentFileList();

    int GetSize() const { return m_nSize; }
    CString& operator[](int nIndex);
    virtual void Add(LPCTSTR lpszPathName);
    virtual void Remove(int nIndex);
    // The name to show: the file name alone when the file lies directly in the current folder, else the
    // full path. FALSE for an empty entry.
    virtual BOOL GetDisplayName(CString& strName, int nIndex, LPCTSTR lpszCurDir, int nCurDir,
                                BOOL bAtLeastName = TRUE) const;

    UINT m_nStart;
    CString m_strSectionName;
    CString m_strEntryFormat;

protected:
    int m_nSize;
    CString* m_arrNames;
};
