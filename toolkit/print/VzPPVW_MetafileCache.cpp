// CVzPPVW_MetafileCache: recording, fetching and releasing pages, the temporary page files.
#include "toolkit/print/VzPPVW_MetafileCache.h"

#include <rpc.h>

namespace {
constexpr int kTempPathChars = 261;
} // namespace

CVzPPVW_MetafileCache::~CVzPPVW_MetafileCache()
{
    CVzPPVW_MetafileCache::Clear();
}

// ---- Modes ----

void CVzPPVW_MetafileCache::SetFileMode(bool bFileMode)
{
    if (IsRecording() || GetPageCount() != 0)
        return;
    m_nModeFlags = bFileMode ? BYTE(m_nModeFlags | kModeFile) : BYTE(m_nModeFlags & ~kModeFile);
}

void CVzPPVW_MetafileCache::SetEnhancedFormat(bool bEnhanced)
{
    if (IsRecording() || GetPageCount() != 0)
        return;
    m_nFormatFlags = bEnhanced ? kFormatEnhanced : 0;
}

int CVzPPVW_MetafileCache::GetPageCount() const
{
    return int(IsFileMode() ? m_arrPageFiles.size() : m_arrPageHandles.size());
}

void CVzPPVW_MetafileCache::DeleteMetafileHandle(HANDLE hMetafile) const
{
    if (hMetafile == NULL)
        return;
    if (IsEnhancedFormat())
        ::DeleteEnhMetaFile(static_cast<HENHMETAFILE>(hMetafile));
    else
        ::DeleteMetaFile(static_cast<HMETAFILE>(hMetafile));
}

// ---- Clearing ----

void CVzPPVW_MetafileCache::Clear()
{
    // A page still held belongs to the job being dropped: leaving its handle would hand it to the next
    // job's reader of the same index.
    ClearHeldPages();
    if (IsFileMode()) {
        for (const CString& strFile : m_arrPageFiles)
            if (!strFile.IsEmpty())
                ::DeleteFile(strFile);
        m_arrPageFiles.clear();
    } else {
        for (HANDLE hMetafile : m_arrPageHandles)
            DeleteMetafileHandle(hMetafile);
        m_arrPageHandles.clear();
    }
}

void CVzPPVW_MetafileCache::ClearHeldPages()
{
    for (const auto& [nPage, hMetafile] : m_mapHeldHandles)
        DeleteMetafileHandle(hMetafile);
    m_mapHeldHandles.clear();
    m_mapHeldCounts.clear();
}

// ---- Recording ----

bool CVzPPVW_MetafileCache::BeginRecording(int nPageCount)
{
    if (IsRecording() || nPageCount < 0)
        return false;
    if (IsFileMode()) {
        if (!m_arrPageFiles.empty())
            return false;
        m_arrPageFiles.resize(size_t(nPageCount));
    } else {
        if (!m_arrPageHandles.empty())
            return false;
        m_arrPageHandles.resize(size_t(nPageCount), NULL);
    }
    if (GetPageCount() != nPageCount) {
        m_arrPageFiles.clear();
        m_arrPageHandles.clear();
        return false;
    }
    m_nModeFlags |= kModeRecording;
    return true;
}

bool CVzPPVW_MetafileCache::StorePage(int nPage, HANDLE hMetafile, LPCTSTR lpszFileName)
{
    if (!IsRecording() || nPage < 0 || hMetafile == NULL)
        return false;
    if (IsFileMode()) {
        // The file holds the page; the handle is not needed until a reader loads it.
        DeleteMetafileHandle(hMetafile);
        const bool bNamed = lpszFileName != NULL && *lpszFileName != 0;
        if (bNamed && nPage < GetPageCount()) {
            // A page stored again takes the new file; the one it replaces is named nowhere else.
            CString& strFile = m_arrPageFiles[size_t(nPage)];
            if (!strFile.IsEmpty() && strFile.CompareNoCase(lpszFileName) != 0)
                ::DeleteFile(strFile);
            strFile = lpszFileName;
            return true;
        }
        // No table names a refused file, so nothing would ever delete it.
        if (bNamed)
            ::DeleteFile(lpszFileName);
        return false;
    }
    if (nPage >= GetPageCount() || m_arrPageHandles[size_t(nPage)] != NULL)
        return false;
    m_arrPageHandles[size_t(nPage)] = hMetafile;
    return true;
}

void CVzPPVW_MetafileCache::EndRecording(bool bKeep)
{
    m_nModeFlags &= BYTE(~kModeRecording);
    if (!bKeep)
        Clear();
}

// ---- Reading ----

HANDLE CVzPPVW_MetafileCache::GetPageMetafile(int nPage)
{
    if (IsRecording() || !IsPageIndexValid(nPage))
        return NULL;
    if (!IsFileMode())
        return m_arrPageHandles[size_t(nPage)];
    if (auto itHeld = m_mapHeldHandles.find(nPage); itHeld != m_mapHeldHandles.end()) {
        ++m_mapHeldCounts[nPage];
        return itHeld->second;
    }
    const CString& strFile = m_arrPageFiles[size_t(nPage)];
    if (strFile.IsEmpty())
        return NULL;
    HANDLE hMetafile =
        IsEnhancedFormat() ? HANDLE(::GetEnhMetaFile(strFile)) : HANDLE(::GetMetaFile(strFile));
    if (hMetafile != NULL) {
        m_mapHeldHandles[nPage] = hMetafile;
        m_mapHeldCounts[nPage] = 1;
    }
    return hMetafile;
}

bool CVzPPVW_MetafileCache::ReleasePage(int nPage)
{
    if (IsRecording() || !IsPageIndexValid(nPage))
        return false;
    if (!IsFileMode())
        return true;
    auto itCount = m_mapHeldCounts.find(nPage);
    if (itCount == m_mapHeldCounts.end())
        return false;
    // Each release gives back one fetch; the last one unloads the page (counting down keeps a page
    // fetched twice from staying loaded for the rest of the job).
    if (--itCount->second == 0) {
        DeleteMetafileHandle(m_mapHeldHandles[nPage]);
        m_mapHeldHandles.erase(nPage);
        m_mapHeldCounts.erase(itCount);
    }
    return true;
}

// ---- Page files ----

CString CVzPPVW_MetafileCache::GetTempFolder() const
{
    TCHAR szPath[kTempPathChars] = {};
    const DWORD nLength = ::GetTempPath(kTempPathChars, szPath);
    if (nLength == 0 || nLength >= kTempPathChars)
        return _T(".\\");
    CString strFolder = szPath;
    if (strFolder.Right(1) != _T("\\"))
        strFolder += _T('\\');
    return strFolder;
}

CString CVzPPVW_MetafileCache::MakePageFileName(int nPage) const
{
    UUID uuid = {};
    ::UuidCreate(&uuid);
    RPC_WSTR pszUuid = NULL;
    CString strUuid;
    if (::UuidToStringW(&uuid, &pszUuid) == RPC_S_OK) {
        strUuid = reinterpret_cast<LPCWSTR>(pszUuid);
        ::RpcStringFreeW(&pszUuid);
    }
    CString strName;
    strName.Format(_T("%s%d-%d-%p-%s-%d.Metafile"), LPCTSTR(GetTempFolder()), int(::GetCurrentProcessId()),
                   int(::GetCurrentThreadId()), static_cast<const void*>(this), LPCTSTR(strUuid), nPage);
    return strName;
}
