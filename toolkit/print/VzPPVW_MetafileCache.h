// CVzPPVW_MetafileCache: the rendered pages of one print job. A printable window records each page once
// as a metafile against the printer; the preview and the print job replay a page by fetching it,
// playing it and releasing it at once. Pages live as handles in memory or, by default, as files in the
// user's temporary folder, loaded only while a reader holds them.
#pragma once

#include "framework/include/afxwin.h"

#include <map>
#include <vector>

class CVzPPVW_MetafileCache
{
public:
    static constexpr BYTE kModeFile = 0x01, kModeRecording = 0x02;
    static constexpr BYTE kFormatEnhanced = 0x01;

    CVzPPVW_MetafileCache() = default;
    virtual ~CVzPPVW_MetafileCache();
    CVzPPVW_MetafileCache(const CVzPPVW_MetafileCache&) = delete;
    CVzPPVW_MetafileCache& operator=(const CVzPPVW_MetafileCache&) = delete;

    virtual bool IsRecording() const { return (m_nModeFlags & kModeRecording) != 0; }
    virtual bool IsFileMode() const { return (m_nModeFlags & kModeFile) != 0; }
    // Ignored while recording or while pages exist.
    virtual void SetFileMode(bool bFileMode);
    // Deletes every page (its file or its handle) and every held handle.
    virtual void Clear();
    virtual int GetPageCount() const;
    // The page to play, null when there is none; every fetch is matched by ReleasePage.
    virtual HANDLE GetPageMetafile(int nPage);
    virtual bool ReleasePage(int nPage);
    // Reserves nPageCount empty pages for a new job.
    virtual bool BeginRecording(int nPageCount);
    // Takes a closed page: in memory mode the handle, in file mode the file (the handle is deleted).
    virtual bool StorePage(int nPage, HANDLE hMetafile, LPCTSTR lpszFileName);
    // Ends the job's recording; without keep the pages are dropped.
    virtual void EndRecording(bool bKeep);

    // The folder for page files, ending in a backslash.
    CString GetTempFolder() const;
    CString MakePageFileName(int nPage) const;

    bool IsEnhancedFormat() const { return (m_nFormatFlags & kFormatEnhanced) != 0; }
    void SetEnhancedFormat(bool bEnhanced);
    // Deletes a metafile handle of the cache's format.
    void DeleteMetafileHandle(HANDLE hMetafile) const;

private:
    void ClearHeldPages();
    bool IsPageIndexValid(int nPage) const { return nPage >= 0 && nPage < GetPageCount(); }

    BYTE m_nModeFlags = kModeFile;
    std::vector<HANDLE> m_arrPageHandles;
    std::vector<CString> m_arrPageFiles;
    std::map<int, int> m_mapHeldCounts;
    std::map<int, HANDLE> m_mapHeldHandles;
    BYTE m_nFormatFlags = kFormatEnhanced;
};
