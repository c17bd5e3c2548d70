// CFileFind: FindFirstFile/FindNextFile with one match of look-ahead, the searched folder's full
// path, and accessors on the current match.
#include "framework/include/afx.h"
#include "framework/include/AfxFileFind.h"

// Walks the files that match a pattern with two find records: the match the accessors read and the
// one fetched ahead of it. FindFile opens the search and fills just the look-ahead record, so
// FindNextFile must run once before the accessors have a match. Each step makes the look-ahead
// record current and fetches another, so a FALSE at the last match still leaves that match
// readable. Close drops the records, the handle and the root; FindFile starts with it and the
// destructor ends with it.
IMPLEMENT_DYNAMIC(CFileFind, CObject)

CFileFind::CFileFind() : m_pFoundInfo(nullptr), m_pNextInfo(nullptr), m_hContext(nullptr), m_chDirSeparator('\\')
{
}

CFileFind::~CFileFind()
{
    Close();
}

void CFileFind::Close()
{
    delete m_pFoundInfo;
    m_pFoundInfo = nullptr;
    delete m_pNextInfo;
    m_pNextInfo = nullptr;
    if (m_hContext != nullptr) {
        // FindFile stores a failed FindFirstFile result here before calling Close.
        // INVALID_HANDLE_VALUE is not an open search, so it is reset without FindClose.
        if (m_hContext != INVALID_HANDLE_VALUE)
            ::FindClose(m_hContext);
        m_hContext = nullptr;
    }
    m_strRoot.Empty();
}

BOOL CFileFind::FindFile(LPCTSTR pstrName, DWORD dwUnused)
{
    Close();
    if (pstrName == nullptr)
        pstrName = L"*.*";
    else if (lstrlen(pstrName) >= MAX_PATH) {
        ::SetLastError(ERROR_BAD_ARGUMENTS);
        return FALSE;
    }

    m_pNextInfo = new WIN32_FIND_DATA;
    m_hContext = ::FindFirstFile(pstrName, m_pNextInfo);
    if (m_hContext == INVALID_HANDLE_VALUE) {
        // The cleanup in Close can change the thread's last error, so the code is saved first and
        // put back for the caller.
        const DWORD error = ::GetLastError();
        Close();
        ::SetLastError(error);
        return FALSE;
    }

    TCHAR fullPath[MAX_PATH];
    if (!AfxFullPath(fullPath, pstrName)) {
        Close();
        ::SetLastError(ERROR_INVALID_NAME);
        return FALSE;
    }
    // The root is everything before the last separator of either kind.
    LPTSTR lastBack = wcsrchr(fullPath, '\\');
    LPTSTR lastFront = wcsrchr(fullPath, '/');
    LPTSTR last = lastBack > lastFront ? lastBack : lastFront;
    // For C:\docs\*.txt the root becomes C:\docs. For C:\*.txt it becomes C:, and GetFilePath adds
    // the separator again.
    if (last != nullptr)
        *last = 0;
    m_strRoot = fullPath;
    return TRUE;
}

BOOL CFileFind::FindNextFile()
{
    if (m_hContext == nullptr)
        return FALSE;
    if (m_pFoundInfo == nullptr)
        m_pFoundInfo = new WIN32_FIND_DATA;
    // Swapping the records lets two allocations serve the whole search. With matches a and b, the
    // first call makes a current and returns TRUE; the second makes b current and returns FALSE,
    // so a loop must handle the match before it stops.
    WIN32_FIND_DATA* stepped = m_pNextInfo;
    m_pNextInfo = m_pFoundInfo;
    m_pFoundInfo = stepped;
    return ::FindNextFile(m_hContext, m_pNextInfo);
}

CString CFileFind::GetRoot() const
{
    return m_strRoot;
}

CString CFileFind::GetFileName() const
{
    return m_pFoundInfo != nullptr ? CString(m_pFoundInfo->cFileName) : CString();
}

CString CFileFind::GetFilePath() const
{
    CString path = m_strRoot;
    const int length = path.GetLength();
    if (length == 0 || (path[length - 1] != '\\' && path[length - 1] != '/'))
        path += m_chDirSeparator;
    return path + GetFileName();
}

CString CFileFind::GetFileTitle() const
{
    // Everything before the last dot, as _wsplitpath splits a name: ".profile" has an empty title.
    CString name = GetFileName();
    // Only the last extension goes: report.tar.gz gives report.tar.
    const int dot = name.ReverseFind('.');
    return dot >= 0 ? name.Left(dot) : name;
}

CString CFileFind::GetFileURL() const
{
    return L"file://" + GetFilePath();
}

ULONGLONG CFileFind::GetLength() const
{
    if (m_pFoundInfo == nullptr)
        return 0;
    // The high half is widened before the shift, since a 32-bit value cannot be shifted by 32.
    // High 1 and low 5 give 4294967301.
    return (ULONGLONG(m_pFoundInfo->nFileSizeHigh) << 32) | m_pFoundInfo->nFileSizeLow;
}

BOOL CFileFind::CopyTime(FILETIME WIN32_FIND_DATA::*member, FILETIME* pTimeStamp) const
{
    // The member pointer selects which of the record's times is copied. On FALSE the caller's
    // variable keeps its old value.
    if (m_pFoundInfo == nullptr || pTimeStamp == nullptr)
        return FALSE;
    *pTimeStamp = m_pFoundInfo->*member;
    return TRUE;
}

BOOL CFileFind::CopyTime(FILETIME WIN32_FIND_DATA::*member, CTime& refTime) const
{
    if (m_pFoundInfo == nullptr)
        return FALSE;
    refTime = CTime(m_pFoundInfo->*member);
    return TRUE;
}

BOOL CFileFind::GetLastWriteTime(FILETIME* pTimeStamp) const
{
    return CopyTime(&WIN32_FIND_DATA::ftLastWriteTime, pTimeStamp);
}

BOOL CFileFind::GetLastAccessTime(FILETIME* pTimeStamp) const
{
    return CopyTime(&WIN32_FIND_DATA::ftLastAccessTime, pTimeStamp);
}

BOOL CFileFind::GetCreationTime(FILETIME* pTimeStamp) const
{
    return CopyTime(&WIN32_FIND_DATA::ftCreationTime, pTimeStamp);
}

BOOL CFileFind::GetLastWriteTime(CTime& refTime) const
{
    return CopyTime(&WIN32_FIND_DATA::ftLastWriteTime, refTime);
}

BOOL CFileFind::GetLastAccessTime(CTime& refTime) const
{
    return CopyTime(&WIN32_FIND_DATA::ftLastAccessTime, refTime);
}

BOOL CFileFind::GetCreationTime(CTime& refTime) const
{
    return CopyTime(&WIN32_FIND_DATA::ftCreationTime, refTime);
}

BOOL CFileFind::MatchesMask(DWORD dwMask) const
{
    // One matching attribute is enough when the mask has several bits.
    return m_pFoundInfo != nullptr && (m_pFoundInfo->dwFileAttributes & dwMask) != 0;
}

BOOL CFileFind::IsDots() const
{
    // IsDirectory has to be FALSE without a current match, because the record is dereferenced
    // next.
    if (!IsDirectory())
        return FALSE;
    LPCTSTR name = m_pFoundInfo->cFileName;
    return name[0] == '.' && (name[1] == 0 || (name[1] == '.' && name[2] == 0));
}
