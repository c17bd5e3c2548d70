// The page metafile cache: recording pages in memory and in temporary files, fetching and releasing
// them, the states that refuse operations, and the page files it leaves (none) after clearing.
#include <gtest/gtest.h>

#include "toolkit/print/VzPPVW_MetafileCache.h"

#include <filesystem>
#include <string>
#include <vector>

namespace {

// A small closed page: an enhanced metafile (in the file given, or in memory) or an old-style one.
HANDLE MakePage(bool bEnhanced, const CString& strFile = CString())
{
    // A null name makes GDI keep the metafile in memory; a name makes it write to that file.
    LPCTSTR lpszFile = strFile.IsEmpty() ? nullptr : LPCTSTR(strFile);
    if (bEnhanced) {
        HDC hDC = ::CreateEnhMetaFile(nullptr, lpszFile, nullptr, nullptr);
        ::Rectangle(hDC, 0, 0, 10, 10);
        // Closing ends the recording and gives the metafile handle, which the tests pass on to
        // StorePage.
        return ::CloseEnhMetaFile(hDC);
    }
    HDC hDC = ::CreateMetaFile(lpszFile);
    ::Rectangle(hDC, 0, 0, 10, 10);
    return ::CloseMetaFile(hDC);
}

// Tests for the name alone, so a folder of that name would count as well.
bool FileExists(const CString& strFile)
{
    return ::GetFileAttributes(strFile) != INVALID_FILE_ATTRIBUTES;
}

// Records nPages pages (in the cache's mode and format), every page whose index is in the list.
bool Record(CVzPPVW_MetafileCache& cache, int nPages, const std::vector<int>& stored,
            std::vector<CString>* pFiles = nullptr)
{
    // Needs a cache that is idle and holds no pages, or BeginRecording refuses. When a page is
    // refused, the cache is left recording, since EndRecording is not reached.
    if (!cache.BeginRecording(nPages))
        return false;
    for (int nPage : stored) {
        CString strFile;
        // In memory mode the name stays empty, which makes MakePage record in memory and also puts
        // an empty string in pFiles.
        if (cache.IsFileMode())
            strFile = cache.MakePageFileName(nPage);
        if (!cache.StorePage(nPage, MakePage(cache.IsEnhancedFormat(), strFile), strFile))
            return false;
        if (pFiles)
            pFiles->push_back(strFile);
    }
    // True keeps the stored pages; false would drop them, as the cancelling test shows.
    cache.EndRecording(true);
    return true;
}

// Other tests here rely on these defaults: those that set no mode or format work with files and
// enhanced pages.
TEST(MetafileCache, NewCacheIsAnIdleFileModeCacheOfEnhancedPages)
{
    CVzPPVW_MetafileCache cache;
    EXPECT_TRUE(cache.IsFileMode());
    EXPECT_FALSE(cache.IsRecording());
    EXPECT_EQ(0, cache.GetPageCount());
    EXPECT_TRUE(cache.IsEnhancedFormat());
}

// Every mode and format: pages stored are fetched, pages reserved but never stored are missing, and
// indexes outside the job are refused.
TEST(MetafileCache, RecordedPagesAreFetchedAndReleasedInEveryModeAndFormat)
{
    // All four pairings of mode and format go through the same checks.
    const struct
    {
        const char* name;
        bool bFileMode, bEnhanced;
    } rows[] = {{"memory, enhanced", false, true},
                {"files, enhanced", true, true},
                {"memory, old-style", false, false},
                {"files, old-style", true, false}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        CVzPPVW_MetafileCache cache;
        cache.SetFileMode(row.bFileMode);
        cache.SetEnhancedFormat(row.bEnhanced);
        // Reserves three pages but stores just 0 and 2, so page 1 is a gap inside the job.
        ASSERT_TRUE(Record(cache, 3, {0, 2}));
        EXPECT_EQ(3, cache.GetPageCount());
        for (int nPage : {0, 2}) {
            HANDLE hPage = cache.GetPageMetafile(nPage);
            ASSERT_NE(nullptr, hPage) << "page " << nPage;
            EXPECT_TRUE(cache.ReleasePage(nPage));
        }
        EXPECT_EQ(nullptr, cache.GetPageMetafile(1)) << "a reserved page never stored is missing";
        // One index below the job, the first one past its three pages, and one far beyond.
        for (int nPage : {-1, 3, 100}) {
            EXPECT_EQ(nullptr, cache.GetPageMetafile(nPage)) << "page " << nPage;
            EXPECT_FALSE(cache.ReleasePage(nPage)) << "page " << nPage;
        }
        // Memory mode keeps its pages loaded: any page of the job releases.
        EXPECT_EQ(!row.bFileMode, cache.ReleasePage(1));
    }
}

// Walks one cache through recording, holding pages and being cleared, and checks at each stage
// what it turns down.
TEST(MetafileCache, RecordingStatesRefuseWhatTheyMust)
{
    CVzPPVW_MetafileCache cache;
    ASSERT_TRUE(cache.BeginRecording(2));
    EXPECT_FALSE(cache.BeginRecording(2)) << "a second job while recording";
    // SetFileMode reports nothing here, so a refusal shows only in the mode read back.
    cache.SetFileMode(false);
    EXPECT_TRUE(cache.IsFileMode()) << "the mode stays while recording";
    EXPECT_EQ(nullptr, cache.GetPageMetafile(0)) << "no reading while recording";
    // The refused call does not end the job: the same page is stored properly just below.
    EXPECT_FALSE(cache.StorePage(0, nullptr, nullptr)) << "no page without a handle";
    const CString strFile = cache.MakePageFileName(0);
    ASSERT_TRUE(cache.StorePage(0, MakePage(true, strFile), strFile));
    cache.EndRecording(true);
    EXPECT_FALSE(cache.BeginRecording(1)) << "pages of the last job are still there";
    cache.SetFileMode(false);
    EXPECT_TRUE(cache.IsFileMode()) << "the mode stays while pages exist";
    // Clearing removes the pages that blocked the mode change, so the same call now takes effect.
    cache.Clear();
    cache.SetFileMode(false);
    EXPECT_FALSE(cache.IsFileMode());
}

// Holds are counted: two fetches of page 0 need two releases, and the third release fails because
// nothing is held any more.
TEST(MetafileCache, FileModeLoadsAPageOnlyWhileItIsHeld)
{
    CVzPPVW_MetafileCache cache;
    ASSERT_TRUE(Record(cache, 1, {0}));
    HANDLE hFirst = cache.GetPageMetafile(0);
    HANDLE hSecond = cache.GetPageMetafile(0);
    EXPECT_EQ(hFirst, hSecond) << "a held page is shared";
    EXPECT_TRUE(cache.ReleasePage(0));
    EXPECT_TRUE(cache.ReleasePage(0));
    EXPECT_FALSE(cache.ReleasePage(0)) << "released pages are no longer held";
    // Dropping the last hold does not delete the page file, so the page can be fetched once more.
    EXPECT_NE(nullptr, cache.GetPageMetafile(0)) << "the file loads again";
    EXPECT_TRUE(cache.ReleasePage(0));
}

// Page files live from storing to clearing; a refused file is deleted at once, and clearing also
// frees pages still held, so a later job never gets the old job's page.
TEST(MetafileCache, PageFilesAreDeletedWhenClearedOrRefused)
{
    CVzPPVW_MetafileCache cache;
    std::vector<CString> files;
    ASSERT_TRUE(Record(cache, 2, {0, 1}, &files));
    for (const CString& strFile : files)
        EXPECT_TRUE(FileExists(strFile));
    // Left unreleased on purpose, so that Clear meets a page that is still held.
    ASSERT_NE(nullptr, cache.GetPageMetafile(1));
    cache.Clear();
    for (const CString& strFile : files)
        EXPECT_FALSE(FileExists(strFile)) << LPCWSTR(strFile);
    EXPECT_EQ(0, cache.GetPageCount());

    // The second job uses the same cache, which shows that Clear leaves it ready to record.
    ASSERT_TRUE(cache.BeginRecording(2));
    // Making a name does not check the index against the job; with two pages reserved, 5 is
    // refused only by StorePage.
    const CString strOutside = cache.MakePageFileName(5);
    EXPECT_FALSE(cache.StorePage(5, MakePage(true, strOutside), strOutside)) << "a page beyond the job";
    EXPECT_FALSE(FileExists(strOutside)) << "the refused page's file";
    const CString strPage = cache.MakePageFileName(1);
    ASSERT_TRUE(cache.StorePage(1, MakePage(true, strPage), strPage));
    cache.EndRecording(true);
    // The first job did store a page 0, so a non-null handle here would be a leftover from it.
    EXPECT_EQ(nullptr, cache.GetPageMetafile(0)) << "never stored in this job";
    HANDLE hPage = cache.GetPageMetafile(1);
    ASSERT_NE(nullptr, hPage);
    EXPECT_TRUE(cache.ReleasePage(1));
    cache.EndRecording(false);
}

// A page stored again in the same job takes the new file; the file it replaces is deleted.
TEST(MetafileCache, StoringAPageAgainTakesTheNewFile)
{
    CVzPPVW_MetafileCache cache;
    ASSERT_TRUE(cache.BeginRecording(1));
    const CString strFirst = cache.MakePageFileName(0);
    ASSERT_TRUE(cache.StorePage(0, MakePage(true, strFirst), strFirst));
    const CString strSecond = cache.MakePageFileName(0);
    // Drawn by hand instead of by MakePage, so that the second picture is 40 by 30 and can be told
    // from the 10 by 10 first one.
    HDC hDC = ::CreateEnhMetaFile(nullptr, strSecond, nullptr, nullptr);
    ::Rectangle(hDC, 0, 0, 40, 30);
    EXPECT_TRUE(cache.StorePage(0, ::CloseEnhMetaFile(hDC), strSecond));
    cache.EndRecording(true);
    EXPECT_FALSE(FileExists(strFirst));
    // The cast holds because the cache is left in its default enhanced format.
    const auto hPage = static_cast<HENHMETAFILE>(cache.GetPageMetafile(0));
    ASSERT_NE(nullptr, hPage);
    ENHMETAHEADER header = {};
    ASSERT_NE(0u, ::GetEnhMetaFileHeader(hPage, sizeof(header), &header));
    // Rectangle leaves out its right edge and the header's bounds include their last pixel, so a
    // width of 40 ends at 39. The first page would have given 9.
    EXPECT_EQ(39, header.rclBounds.right) << "the second page's picture";
    EXPECT_TRUE(cache.ReleasePage(0));
    cache.Clear();
    EXPECT_FALSE(FileExists(strSecond));
}

// Ending with false drops a page that was stored successfully, along with its file, and brings the
// cache back to idle.
TEST(MetafileCache, CancelledRecordingLeavesNoPagesAndNoFiles)
{
    CVzPPVW_MetafileCache cache;
    ASSERT_TRUE(cache.BeginRecording(2));
    const CString strFile = cache.MakePageFileName(0);
    ASSERT_TRUE(cache.StorePage(0, MakePage(true, strFile), strFile));
    cache.EndRecording(false);
    EXPECT_EQ(0, cache.GetPageCount());
    EXPECT_FALSE(cache.IsRecording());
    EXPECT_FALSE(FileExists(strFile));
}

TEST(MetafileCache, DestroyingTheCacheDeletesItsFiles)
{
    // Declared outside the inner block so that the names outlive the cache whose destructor is
    // being tested.
    std::vector<CString> files;
    {
        CVzPPVW_MetafileCache cache;
        ASSERT_TRUE(Record(cache, 2, {0, 1}, &files));
    }
    for (const CString& strFile : files)
        EXPECT_FALSE(FileExists(strFile));
}

// Checks the name piece by piece: folder, process id, thread id and cache address in front, page
// index and extension at the end.
TEST(MetafileCache, PageFileNamesAreUniqueInTheTemporaryFolder)
{
    CVzPPVW_MetafileCache cache;
    TCHAR szTemp[MAX_PATH] = {};
    ASSERT_NE(0u, ::GetTempPath(MAX_PATH, szTemp));
    const CString strFolder = cache.GetTempFolder();
    // GetTempPath gives a path ending in a backslash, so file names can be appended to the folder
    // directly.
    EXPECT_EQ(CString(szTemp), strFolder);
    EXPECT_EQ(_T('\\'), strFolder[strFolder.GetLength() - 1]);
    // The same page index twice, so the difference has to come from the part between prefix and
    // index.
    const CString strFirst = cache.MakePageFileName(7), strSecond = cache.MakePageFileName(7);
    EXPECT_NE(strFirst, strSecond) << "a fresh UUID per name";
    CString strPrefix;
    strPrefix.Format(_T("%s%d-%d-%p-"), LPCTSTR(strFolder), int(::GetCurrentProcessId()),
                     int(::GetCurrentThreadId()), static_cast<const void*>(&cache));
    // Find gives the position of the match, so 0 means that the name starts with the prefix.
    EXPECT_EQ(0, strFirst.Find(strPrefix));
    // The suffix "-7.Metafile" is 11 characters long, so a match at length minus 11 means that it
    // ends the name.
    EXPECT_EQ(strFirst.GetLength() - 11, strFirst.Find(_T("-7.Metafile")));
}

// Without a temporary folder the pages go to the current one.
TEST(MetafileCache, NoTemporaryFolderMeansTheCurrentOne)
{
    // The variables belong to the whole process, so their values are saved here and put back for
    // the tests that follow. A length of 0 is taken as not set, and such a variable is removed
    // again.
    TCHAR szTmp[MAX_PATH] = {}, szTemp[MAX_PATH] = {}, szProfile[MAX_PATH] = {};
    const DWORD nTmp = ::GetEnvironmentVariable(_T("TMP"), szTmp, MAX_PATH);
    const DWORD nTemp = ::GetEnvironmentVariable(_T("TEMP"), szTemp, MAX_PATH);
    const DWORD nProfile = ::GetEnvironmentVariable(_T("USERPROFILE"), szProfile, MAX_PATH);
    // A temporary path longer than the folder buffer takes counts as none.
    const CString strLong = _T("C:\\") + CString(_T('x'), 300);
    ::SetEnvironmentVariable(_T("TMP"), strLong);
    ::SetEnvironmentVariable(_T("TEMP"), strLong);
    ::SetEnvironmentVariable(_T("USERPROFILE"), strLong);
    // Folder and name must both be asked for while the long values are in place: 3 + 300 = 303
    // characters, more than the 260 of MAX_PATH. The checks wait until the environment is
    // restored.
    CVzPPVW_MetafileCache cache;
    const CString strFolder = cache.GetTempFolder();
    const CString strName = cache.MakePageFileName(0);
    ::SetEnvironmentVariable(_T("TMP"), nTmp ? szTmp : nullptr);
    ::SetEnvironmentVariable(_T("TEMP"), nTemp ? szTemp : nullptr);
    ::SetEnvironmentVariable(_T("USERPROFILE"), nProfile ? szProfile : nullptr);
    EXPECT_EQ(CString(_T(".\\")), strFolder);
    EXPECT_EQ(0, strName.Find(_T(".\\")));
}

} // namespace
