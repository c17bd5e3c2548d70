// CRecentFileList: the recent-file list kept newest first.
#include "framework/include/afxadv.h"

// Keeps up to m_nSize paths in a fixed array with the newest at index 0. Add moves a path to the
// front, Remove closes the gap it makes, and both leave empty slots at the end; GetDisplayName
// shortens a path for showing. A size of zero or less becomes 0, and then Add does nothing and
// indexing throws.
CRecentFileList::CRecentFileList(UINT nStart, LPCTSTR lpszSection, LPCTSTR lpszEntryFormat, int nSize)
    : m_nStart(nStart), m_strSectionName(lpszSection), m_strEntryFormat(lpszEntryFormat),
      m_nSize(nSize > 0 ? nSize : 0), m_arrNames(new CString[m_nSize > 0 ? m_nSize : 1])
{
}

CRecentFileList::~CRecentFileList()
{
    delete[] m_arrNames;
}

CString& CRecentFileList::operator[](int nIndex)
{
    if (nIndex < 0 || nIndex >= m_nSize)
        AfxThrowInvalidArgException();
    return m_arrNames[nIndex];
}

void CRecentFileList::Add(LPCTSTR lpszPathName)
{
    if (!lpszPathName || !*lpszPathName || m_nSize == 0)
        return;
    // Without a match the last slot is given up, so the oldest path drops out. With A, B, C
    // stored, adding B shifts A alone and gives B, A, C.
    int nFound = m_nSize - 1;
    for (int i = 0; i < m_nSize; ++i)
        if (m_arrNames[i].CompareNoCase(lpszPathName) == 0) {
            nFound = i;
            break;
        }
    for (int i = nFound; i > 0; --i)
        m_arrNames[i] = m_arrNames[i - 1];
    m_arrNames[0] = lpszPathName;
}

void CRecentFileList::Remove(int nIndex)
{
    if (nIndex < 0 || nIndex >= m_nSize)
        AfxThrowInvalidArgException();
    for (int i = nIndex; i < m_nSize - 1; ++i)
        m_arrNames[i] = m_arrNames[i + 1];
    m_arrNames[m_nSize - 1].Empty();
}

BOOL CRecentFileList::GetDisplayName(CString& strName, int nIndex, LPCTSTR lpszCurDir, int nCurDir,
                                     BOOL bAtLeastName) const
{
    strName.Empty();
    if (nIndex < 0 || nIndex >= m_nSize || m_arrNames[nIndex].IsEmpty())
        return FALSE;
    const CString& strPath = m_arrNames[nIndex];
    strName = strPath;
    if (!lpszCurDir || nCurDir <= 0 || strPath.GetLength() <= nCurDir)
        return TRUE;
    if (CString(strPath.Left(nCurDir)).CompareNoCase(CString(lpszCurDir, nCurDir)) != 0)
        return TRUE;
    // The folder must end where the file name starts.
    int nNameStart = nCurDir;
    // With the folder "C:\Docs" (nCurDir 7), "C:\Docs\a.txt" has its backslash at 7 and gives
    // "a.txt", while "C:\Docs2\a.txt" has '2' there and keeps its full path.
    if (strPath[nNameStart] == L'\\')
        ++nNameStart;
    else if (lpszCurDir[nCurDir - 1] != L'\\')
        return TRUE;
    const CString strRest = strPath.Mid(nNameStart);
    // A file in a subfolder still holds a separator here and keeps its full path.
    if (!strRest.IsEmpty() && strRest.FindOneOf(L"\\/") < 0)
        strName = strRest;
    return TRUE;
}
