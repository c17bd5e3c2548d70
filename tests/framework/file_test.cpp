// The file kinds: CMemFile growth and foreign buffers, CSharedFile's global memory, COleStreamFile
// over an IStream, CStdioFile's text mode, and CFile's failures as CFileException causes.
#include "framework/include/afx.h"
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
// A fresh folder under the prefix's temporary folder, removed with its files afterwards.
class TempFolder
{
public:
    TempFolder()
    {
        // GetTempPathW ends its path in a backslash, which is why the format below puts nothing
        // between the folder and the new name. Process id and tick count keep concurrent runs
        // apart.
        wchar_t szTemp[MAX_PATH];
        ::GetTempPathW(MAX_PATH, szTemp);
        m_strPath.Format(L"%sfwcore_%lu_%lu", szTemp, ::GetCurrentProcessId(), ::GetTickCount());
        ::CreateDirectoryW(m_strPath, NULL);
    }
    // RemoveDirectoryW takes only an empty folder, so the files go first. The sweep isn't
    // recursive: a test that made a subfolder would leave it behind. Tests declare the folder
    // before their files, because locals are destroyed in reverse order and open files must be
    // closed by the time this runs.
    ~TempFolder()
    {
        WIN32_FIND_DATAW data;
        HANDLE hFind = ::FindFirstFileW(m_strPath + L"\\*", &data);
        // The wildcard also yields "." and "..". DeleteFileW fails on folders and its result is
        // ignored, so they need no special case.
        if (hFind != INVALID_HANDLE_VALUE) {
            do {
                ::DeleteFileW(m_strPath + L"\\" + data.cFileName);
            } while (::FindNextFileW(hFind, &data));
            ::FindClose(hFind);
        }
        ::RemoveDirectoryW(m_strPath);
    }
    // Builds a path only; nothing is created, which lets tests also name files that must be
    // missing.
    CString File(LPCTSTR lpszName) const { return m_strPath + L"\\" + lpszName; }

private:
    CString m_strPath;
};

// Returns the whole content from the start, wherever the position was. It moves the position, so
// callers that go on using the file must seek again.
std::string ReadAll(CFile& file)
{
    std::string bytes((size_t)file.GetLength(), '\0');
    file.SeekToBegin();
    file.Read(bytes.data(), (UINT)bytes.size());
    return bytes;
}
} // namespace

TEST(CMemFile, GrowsInStepsAndZeroFillsGaps)
{
    // The grow step is 16, smaller than the offset 20 used below, so the second write has to
    // enlarge the block.
    CMemFile file(16);
    file.Write("abc", 3);
    EXPECT_EQ(file.GetLength(), 3u);
    // Seeking beyond the end is allowed. The write then covers offset 20, giving length 21, and
    // offsets 3 to 19 become the 17 zero bytes expected below.
    file.Seek(20, CFile::begin);
    file.Write("z", 1);
    EXPECT_EQ(file.GetLength(), 21u);
    EXPECT_EQ(ReadAll(file), std::string("abc") + std::string(17, '\0') + "z");
    file.SetLength(2);
    EXPECT_EQ(ReadAll(file), "ab");

    // Detach hands the block to the caller, who must free it, and leaves the object as an empty
    // file that can still be used.
    BYTE* pBlock = file.Detach();
    EXPECT_EQ(file.GetLength(), 0u);
    free(pBlock);

    bool bBadSeek = false;
    // The framework throws pointers to exception objects, so each handler ends with Delete()
    // instead of letting the object go out of scope.
    try {
        file.Seek(-1, CFile::begin);
    } catch (CFileException* e) {
        bBadSeek = e->m_cause == CFileException::badSeek;
        e->Delete();
    }
    EXPECT_TRUE(bBadSeek);
}

TEST(CMemFile, ForeignBufferWithoutGrowStepIsTheWholeFileAndNeverGrows)
{
    BYTE buffer[8] = {'1', '2', '3', '4', '5', '6', '7', '8'};
    // With no grow step given, the eight bytes count as existing content, so the length is 8 at
    // once and reading can start without a write.
    CMemFile file(buffer, sizeof(buffer));
    EXPECT_EQ(file.GetLength(), 8u);
    char sz[4] = {};
    EXPECT_EQ(file.Read(sz, 3), 3u);
    EXPECT_STREQ(sz, "123");
    // Two bytes at offset 6 land in the last two slots, 6 and 7. The buffer is then exactly full
    // and the caller's own array has changed.
    file.Seek(6, CFile::begin);
    file.Write("xy", 2);
    EXPECT_EQ(buffer[7], 'y');

    bool bMemory = false;
    try {
        // The position is now 8, the end of the buffer. One more byte would need growth, which is
        // reported as a memory exception and not as a file exception.
        file.Write("!", 1);
    } catch (CMemoryException* e) {
        bMemory = true;
        e->Delete();
    }
    EXPECT_TRUE(bMemory);
    // Getting the same pointer back shows that the failed write did not move the data elsewhere.
    EXPECT_EQ(file.Detach(), buffer);
}

TEST(CMemFile, ForeignBufferWithGrowStepStartsEmptyAndReallocates)
{
    // The buffer comes from malloc because a file with a grow step may reallocate it; an array on
    // the stack would not do here.
    BYTE* pBuffer = static_cast<BYTE*>(malloc(4));
    CMemFile file;
    // The step of 8 changes what the buffer means: it is spare room, not content, so the length
    // starts at 0.
    file.Attach(pBuffer, 4, 8);
    EXPECT_EQ(file.GetLength(), 0u);
    file.Write("0123456789", 10);
    EXPECT_EQ(ReadAll(file), "0123456789");
    // Ten bytes did not fit in four, so pBuffer may be stale by now. Only the pointer that Detach
    // returns may be freed.
    free(file.Detach());
}

TEST(CSharedFile, DetachHandsOverTheGlobalMemory)
{
    CSharedFile file;
    file.Write("shared", 6);
    HGLOBAL hMemory = file.Detach();
    ASSERT_NE(hMemory, nullptr);
    // A lower bound, since the global block may be larger than the six bytes written.
    EXPECT_GE(::GlobalSize(hMemory), 6u);
    const char* pch = static_cast<const char*>(::GlobalLock(hMemory));
    EXPECT_EQ(std::string(pch, 6), "shared");
    ::GlobalUnlock(hMemory);

    CSharedFile reader;
    // FALSE forbids growing the block, which the write at the end relies on.
    reader.SetHandle(hMemory, FALSE);
    char sz[7] = {};
    EXPECT_EQ(reader.Read(sz, 6), 6u);
    EXPECT_STREQ(sz, "shared");
    // Starting at the end of the file means that the write cannot succeed by overwriting existing
    // bytes.
    reader.Seek(0, CFile::end);
    bool bMemory = false;
    try {
        reader.Write("more", 4);
    } catch (CMemoryException* e) {
        bMemory = true;
        e->Delete();
    }
    EXPECT_TRUE(bMemory);
}

TEST(COleStreamFile, ArchiveRoundTripThroughAMemoryStream)
{
    COleStreamFile file;
    ASSERT_TRUE(file.CreateMemoryStream());
    {
        // The inner scope matters: the archive buffers its output, and its destructor flushes it
        // to the file before the length is checked.
        CArchive ar(&file, CArchive::store);
        ar << CString(L"through IStream") << (DWORD)42;
    }
    // The string takes 4 bytes of marker and length plus 15 characters of 2 bytes, 30 in all; the
    // DWORD adds 4, making 38.
    EXPECT_EQ(file.GetLength(), 4u + 30u + 4u);
    file.SeekToBegin();
    CArchive ar(&file, CArchive::load);
    CString str;
    DWORD dw = 0;
    ar >> str >> dw;
    EXPECT_STREQ(str, L"through IStream");
    EXPECT_EQ(dw, 42u);
    // Closed by hand because the archive would otherwise outlive the file's stream, which is
    // detached next.
    ar.Close();

    IStream* pStream = file.Detach();
    ASSERT_NE(pStream, nullptr);
    EXPECT_EQ(file.GetStream(), nullptr);
    COleStreamFile attached;
    attached.Attach(pStream);
    EXPECT_EQ(attached.GetLength(), 38u);
    // Detached again so that the file's destructor leaves the stream alone; the reference taken
    // from the first Detach is released here.
    attached.Detach();
    pStream->Release();
}

TEST(CStdioFile, TextModeLines)
{
    TempFolder folder;
    CString strPath = folder.File(L"lines.txt");
    {
        // The block closes the file, and so flushes it, before the same path is opened for
        // reading.
        CStdioFile file(strPath, CFile::modeCreate | CFile::modeWrite | CFile::typeText);
        file.WriteString(L"first\nsecond line\n");
        file.WriteString(CString(L'x', 200));
    }
    {
        CFile raw(strPath, CFile::modeRead);
        // Opened without text mode, the file shows the bytes on disk: each newline became a
        // carriage return and line feed, and each wide character one byte, 7 + 13 + 200 = 220 in
        // total.
        EXPECT_EQ(ReadAll(raw), "first\r\nsecond line\r\n" + std::string(200, 'x'));
    }
    CStdioFile file(strPath, CFile::modeRead | CFile::typeText);
    CString strLine;
    ASSERT_TRUE(file.ReadString(strLine));
    EXPECT_STREQ(strLine, L"first");
    ASSERT_TRUE(file.ReadString(strLine));
    EXPECT_STREQ(strLine, L"second line");
    // The last line has no newline, yet it still counts as a line. Only the call after it, with
    // nothing left to read, returns FALSE.
    ASSERT_TRUE(file.ReadString(strLine));
    EXPECT_EQ(strLine, CString(L'x', 200));
    EXPECT_FALSE(file.ReadString(strLine));
}

TEST(CFile, WriteReadSeekAndLength)
{
    TempFolder folder;
    CString strPath = folder.File(L"data.bin");
    CFile file(strPath, CFile::modeCreate | CFile::modeReadWrite);
    EXPECT_EQ(file.GetFileName(), CString(L"data.bin"));
    EXPECT_EQ(file.GetFileTitle(), CString(L"data"));
    file.Write("0123456789", 10);
    EXPECT_EQ(file.GetPosition(), 10u);
    // Seek returns the new position from the start: 10 bytes less 4 is 6.
    EXPECT_EQ(file.Seek(-4, CFile::end), 6u);
    char sz[5] = {};
    EXPECT_EQ(file.Read(sz, 10), 4u);
    EXPECT_STREQ(sz, "6789");
    file.SetLength(3);
    EXPECT_EQ(file.GetLength(), 3u);
    // Closing resets the handle to hFileNull, and it must come before the rename, which works on
    // the path.
    file.Close();
    EXPECT_EQ(file.m_hFile, CFile::hFileNull);

    CFile::Rename(strPath, folder.File(L"renamed.bin"));
    CFile::Remove(folder.File(L"renamed.bin"));
}

TEST(CFile, StatusOfOpenAndNamedFiles)
{
    TempFolder folder;
    CString strPath = folder.File(L"status.bin");
    CFile file(strPath, CFile::modeCreate | CFile::modeReadWrite);
    file.Write("12345", 5);
    // The third field is the day of the week, which the conversion ignores; the date is 15 June
    // 2021. Whole seconds are used because CTime holds nothing finer.
    SYSTEMTIME written = {2021, 6, 0, 15, 12, 30, 45, 0};
    FILETIME ftWritten;
    ASSERT_TRUE(::SystemTimeToFileTime(&written, &ftWritten));
    // Set after the write, which would otherwise replace the time with the current one.
    ASSERT_TRUE(::SetFileTime(file.m_hFile, NULL, NULL, &ftWritten));

    CFileStatus status;
    ASSERT_TRUE(file.GetStatus(status));
    EXPECT_EQ(status.m_size, 5u);
    EXPECT_TRUE(status.m_mtime == CTime(ftWritten));
    EXPECT_STREQ(status.m_szFullName, strPath);
    file.Close();

    ::SetFileAttributesW(strPath, FILE_ATTRIBUTE_READONLY);
    CFileStatus named;
    ASSERT_TRUE(CFile::GetStatus(strPath, named));
    EXPECT_EQ(named.m_size, 5u);
    EXPECT_TRUE(named.m_mtime == CTime(ftWritten));
    // Masked because other attribute bits may be set as well. The attribute is put back to normal
    // afterwards, since DeleteFileW refuses read-only files and the folder could not be removed.
    EXPECT_EQ(named.m_attribute & CFile::readOnly, CFile::readOnly);
    ::SetFileAttributesW(strPath, FILE_ATTRIBUTE_NORMAL);

    // A missing file is an ordinary FALSE here, not an exception.
    EXPECT_FALSE(CFile::GetStatus(folder.File(L"missing.bin"), named));
}

TEST(CFile, FailuresCarryTheirCause)
{
    TempFolder folder;
    CString strLocked = folder.File(L"locked.bin");
    // Stays open for the whole test, so that the third row meets a sharing violation.
    CFile locked(strLocked, CFile::modeCreate | CFile::modeWrite | CFile::shareExclusive);

    // One failing open and the cause it must give. A missing file in an existing folder and a
    // missing folder on the way are told apart.
    struct Row
    {
        const char* name;
        CString path;
        UINT flags;
        int cause;
    } rows[] = {
        {"missing file", folder.File(L"missing.bin"), CFile::modeRead, CFileException::fileNotFound},
        {"missing folder", folder.File(L"no\\such\\file.bin"), CFile::modeRead, CFileException::badPath},
        {"shared exclusively", strLocked, CFile::modeRead, CFileException::sharingViolation},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CFile file;
        CFileException error;
        // Open reports failure through its result and the error object, without throwing.
        EXPECT_FALSE(file.Open(row.path, row.flags, &error));
        EXPECT_EQ(error.m_cause, row.cause);
        EXPECT_EQ(error.m_strFileName, row.path);
        EXPECT_EQ(file.m_hFile, CFile::hFileNull);

        // The constructor has no result to return, so the same failure must arrive as an
        // exception. The value -1 matches no expected cause and shows that nothing was thrown.
        int cause = -1;
        try {
            CFile thrown(row.path, row.flags);
        } catch (CFileException* e) {
            cause = e->m_cause;
            e->Delete();
        }
        EXPECT_EQ(cause, row.cause);
    }

    int cause = -1;
    try {
        CFile::Remove(folder.File(L"missing.bin"));
    } catch (CFileException* e) {
        cause = e->m_cause;
        e->Delete();
    }
    EXPECT_EQ(cause, CFileException::fileNotFound);
}
