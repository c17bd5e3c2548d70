// CFileFind over a temporary folder made by the fixture: the walk's look-ahead protocol, names and
// paths, sizes, attributes, the dots entries, and the times of a file whose times the test set.
#include "framework/include/afx.h"
#include "framework/include/AfxFileFind.h"

#include <gtest/gtest.h>

#include <map>

namespace {
// Gives each test a folder with three files of 3, 0 and 10 bytes and one empty subfolder. The
// folder name depends only on the process id, so tests in one process reuse it and each must leave
// nothing behind.
class FileFindTest : public testing::Test
{
protected:
    void SetUp() override
    {
        wchar_t temp[MAX_PATH];
        ASSERT_NE(::GetTempPath(MAX_PATH, temp), 0u);
        m_folder.Format(L"%szem8-filefind-%lu", temp, ::GetCurrentProcessId());
        // Creation fails if the folder already exists, so leftovers from an earlier test stop this
        // one here instead of upsetting its counts.
        ASSERT_TRUE(::CreateDirectory(m_folder, nullptr)) << ::GetLastError();
        ASSERT_TRUE(::CreateDirectory(m_folder + L"\\sub", nullptr));
        WriteFile(L"a.txt", "abc");
        WriteFile(L"b.log", "");
        WriteFile(L"archive.tar.gz", "0123456789");
    }

    void TearDown() override
    {
        // The names repeat those made in SetUp. A file added there must be added here too, or the
        // folder stays non-empty, cannot be removed and makes the next SetUp fail.
        for (const wchar_t* name : {L"a.txt", L"b.log", L"archive.tar.gz"})
            ::DeleteFile(m_folder + L"\\" + name);
        ::RemoveDirectory(m_folder + L"\\sub");
        ::RemoveDirectory(m_folder);
    }

    // The :: before the API's WriteFile is needed, as the plain name means this method. A failed
    // ASSERT leaves only this helper, not the SetUp that called it.
    void WriteFile(const wchar_t* name, const char* content)
    {
        HANDLE file = ::CreateFile(m_folder + L"\\" + name, GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                   FILE_ATTRIBUTE_NORMAL, nullptr);
        ASSERT_NE(file, INVALID_HANDLE_VALUE);
        DWORD written = 0;
        EXPECT_TRUE(::WriteFile(file, content, DWORD(strlen(content)), &written, nullptr));
        ::CloseHandle(file);
    }

    CString m_folder;
};
} // namespace

TEST_F(FileFindTest, WalksEveryEntryWithItsDetails)
{
    // A copy of one entry's details, needed because the finder describes just the entry it
    // currently stands on.
    struct Seen
    {
        bool directory;
        bool dots;
        ULONGLONG length;
        CString title;
        CString path;
    };
    std::map<CString, Seen> seen;
    CFileFind finder;
    BOOL more = finder.FindFile(m_folder + L"\\*.*");
    ASSERT_TRUE(more);
    EXPECT_STREQ(finder.GetRoot(), m_folder);
    // FindNextFile steps onto an entry and answers whether another follows. The last entry
    // therefore comes with FALSE, and the details must be read after the step and before the loop
    // tests the answer.
    while (more) {
        more = finder.FindNextFile();
        seen[finder.GetFileName()] = {bool(finder.IsDirectory()), bool(finder.IsDots()), finder.GetLength(),
                                      finder.GetFileTitle(), finder.GetFilePath()};
    }

    // Three files, the subfolder, "." and ".." make six. The pattern *.* also matches names
    // without a dot, such as sub.
    ASSERT_EQ(seen.size(), 6u);
    EXPECT_TRUE(seen[L"."].dots);
    EXPECT_TRUE(seen[L".."].dots);
    EXPECT_TRUE(seen[L"sub"].directory);
    EXPECT_FALSE(seen[L"sub"].dots);
    EXPECT_FALSE(seen[L"a.txt"].directory);
    EXPECT_EQ(seen[L"a.txt"].length, 3u);
    EXPECT_EQ(seen[L"b.log"].length, 0u);
    EXPECT_EQ(seen[L"archive.tar.gz"].length, 10u);
    EXPECT_STREQ(seen[L"a.txt"].title, L"a");
    // Only the part after the last dot is dropped from the title.
    EXPECT_STREQ(seen[L"archive.tar.gz"].title, L"archive.tar");
    EXPECT_STREQ(seen[L"a.txt"].path, m_folder + L"\\a.txt");
}

TEST_F(FileFindTest, PatternLastMatchAndNoMatch)
{
    CFileFind finder;
    ASSERT_TRUE(finder.FindFile(m_folder + L"\\*.txt"));
    EXPECT_STREQ(finder.GetFileName(), L"") << "nothing is current before the first step";
    // The only match: the step onto it already answers that nothing follows.
    EXPECT_FALSE(finder.FindNextFile());
    EXPECT_STREQ(finder.GetFileName(), L"a.txt");
    EXPECT_FALSE(finder.IsDirectory());

    // The same finder starts a new search without an explicit Close.
    EXPECT_FALSE(finder.FindFile(m_folder + L"\\*.none"));
    // Checked directly after the search, before another API call can replace the error code.
    EXPECT_EQ(::GetLastError(), DWORD(ERROR_FILE_NOT_FOUND));
    // After a search without a match, stepping and asking for details are harmless: the answers
    // are FALSE and 0.
    EXPECT_FALSE(finder.FindNextFile());
    EXPECT_EQ(finder.GetLength(), 0u);
}

TEST_F(FileFindTest, AttributesAndTimes)
{
    const CString path = m_folder + L"\\a.txt";
    // 2 March 2021 10:20:30 UTC as the write time.
    SYSTEMTIME written = {2021, 3, 2, 2, 10, 20, 30, 0};
    FILETIME writeTime;
    // In written, the first 2 after the month is the weekday, Tuesday, and the second is the day.
    ASSERT_TRUE(::SystemTimeToFileTime(&written, &writeTime));
    // Changing the times needs only the right to write attributes. This comes before the file is
    // made read-only.
    HANDLE file = ::CreateFile(path, FILE_WRITE_ATTRIBUTES, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    EXPECT_TRUE(::SetFileTime(file, nullptr, nullptr, &writeTime));
    ::CloseHandle(file);
    ASSERT_TRUE(::SetFileAttributes(path, FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN));

    CFileFind finder;
    ASSERT_TRUE(finder.FindFile(path));
    // The result is FALSE, as nothing follows the only match, but the step is needed to make the
    // entry current.
    finder.FindNextFile();
    EXPECT_TRUE(finder.IsReadOnly());
    EXPECT_TRUE(finder.IsHidden());
    EXPECT_FALSE(finder.IsSystem());
    // One common bit is enough: the file is read-only but not a system file, and the mask still
    // matches.
    EXPECT_TRUE(finder.MatchesMask(FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_SYSTEM));
    FILETIME found = {};
    ASSERT_TRUE(finder.GetLastWriteTime(&found));
    EXPECT_EQ(CompareFileTime(&found, &writeTime), 0);
    CTime asTime;
    ASSERT_TRUE(finder.GetLastWriteTime(asTime));
    // CTime counts whole seconds; the time set has no fraction, so nothing is lost in the
    // comparison.
    EXPECT_EQ(asTime, CTime(writeTime));
    // Formatted as UTC, so the expected text does not depend on the machine's time zone.
    EXPECT_STREQ(asTime.FormatGmt(L"%Y-%m-%d %H:%M:%S"), L"2021-03-02 10:20:30");
    finder.Close();
    // A read-only file cannot be deleted, so TearDown would fail without this.
    ASSERT_TRUE(::SetFileAttributes(path, FILE_ATTRIBUTE_NORMAL));
}
