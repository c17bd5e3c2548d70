// Archive stream: reading and writing by archive direction, copying in rounds into an OLE memory
// stream, positions that flush the archive's buffer, owned archives, and status.
#include <gtest/gtest.h>

#include "framework/include/AfxArchive.h"
#include "framework/include/AfxMemFile.h"
#include "toolkit/grid/data/VzArchiveIStream.h"

#include <vector>

namespace {

// A stream over an archive of the file, released at the end of a test.
struct StreamOver
{
    // Members are built in the order of their declaration, so archive must stay above p, whose
    // stream takes its address. Passing false leaves the archive to this struct.
    StreamOver(CFile* pFile, UINT nMode) : archive(pFile, nMode), p(new CVzArchiveIStream(&archive, false)) {}
    // The stream is released in the body, before the members go, so it never outlives the archive
    // it points to.
    ~StreamOver() { p->Release(); }
    CArchive archive;
    CVzArchiveIStream* p;
};

std::vector<BYTE> Pattern(size_t nBytes)
{
    std::vector<BYTE> bytes(nBytes);
    // The values start 7, 38, 69 and repeat only after 256 bytes, because 31 is odd. A lost or
    // shifted byte therefore shows up in a comparison.
    for (size_t i = 0; i < nBytes; i++)
        bytes[i] = BYTE(i * 31 + 7);
    return bytes;
}

// Reads the whole file from the start and leaves the position at its end, so callers must seek
// back before they load from it.
std::vector<BYTE> FileBytes(CFile& file)
{
    std::vector<BYTE> bytes((size_t)file.GetLength());
    file.SeekToBegin();
    file.Read(bytes.data(), (UINT)bytes.size());
    return bytes;
}

TEST(VzArchiveIStream, ReadsOnlyLoadingAndWritesOnlyStoringArchives)
{
    CMemFile file;
    {
        StreamOver stream(&file, CArchive::store);
        BYTE buffer[4] = {9, 9, 9, 9};
        // 77 and the filled buffer are marks that a call in the wrong direction has to leave
        // alone. It answers S_FALSE, which is a success code in COM.
        ULONG nRead = 77;
        EXPECT_EQ(S_FALSE, stream.p->Read(buffer, 4, &nRead));
        EXPECT_EQ(77u, nRead) << "nothing read, the count untouched";
        const std::vector<BYTE> data = Pattern(300);
        ULONG nWritten = 0;
        EXPECT_EQ(S_OK, stream.p->Write(data.data(), 300, &nWritten));
        EXPECT_EQ(300u, nWritten);
        // A null buffer is an error only when bytes are asked for. With a count of 0 the same call
        // succeeds.
        EXPECT_EQ(E_INVALIDARG, stream.p->Write(nullptr, 3, &nWritten));
        EXPECT_EQ(S_OK, stream.p->Write(nullptr, 0, &nWritten));
        EXPECT_EQ(S_OK, stream.p->Commit(0));
        stream.archive.Close();
    }
    EXPECT_EQ(Pattern(300), FileBytes(file));

    file.SeekToBegin();
    StreamOver stream(&file, CArchive::load);
    std::vector<BYTE> read(400);
    ULONG nRead = 0;
    EXPECT_EQ(S_FALSE, stream.p->Write(read.data(), 4, &nRead));
    EXPECT_EQ(E_INVALIDARG, stream.p->Read(nullptr, 3, &nRead));
    // Asks for 400 bytes where 300 are stored. A short read is still S_OK, so the caller learns of
    // the end only from the count.
    EXPECT_EQ(S_OK, stream.p->Read(read.data(), 400, &nRead));
    EXPECT_EQ(300u, nRead);
    read.resize(300);
    EXPECT_EQ(Pattern(300), read);
}

TEST(VzArchiveIStream, CopyToMovesExactlyTheCountInRounds)
{
    CMemFile file;
    const std::vector<BYTE> data = Pattern(10000);
    file.Write(data.data(), (UINT)data.size());
    file.SeekToBegin();
    StreamOver stream(&file, CArchive::load);

    IStream* pDestination = nullptr;
    // TRUE ties the memory to the stream, so the Release further down frees both.
    ASSERT_EQ(S_OK, CreateStreamOnHGlobal(nullptr, TRUE, &pDestination));
    ULARGE_INTEGER nCount, nRead, nWritten;
    nCount.QuadPart = 5000;
    // Takes half of the 10000 bytes. The other half must stay readable in the archive, which the
    // second copy relies on.
    EXPECT_EQ(S_OK, stream.p->CopyTo(pDestination, nCount, &nRead, &nWritten));
    EXPECT_EQ(5000u, nRead.QuadPart);
    EXPECT_EQ(5000u, nWritten.QuadPart);

    STATSTG stat;
    // STATFLAG_NONAME leaves the name out, so there is no string for the caller to free.
    ASSERT_EQ(S_OK, pDestination->Stat(&stat, STATFLAG_NONAME));
    EXPECT_EQ(5000u, stat.cbSize.QuadPart);
    // Copying left the destination's position at its end, so it is moved back before the bytes are
    // read.
    LARGE_INTEGER zero{};
    ASSERT_EQ(S_OK, pDestination->Seek(zero, STREAM_SEEK_SET, nullptr));
    std::vector<BYTE> copied(5000);
    ULONG nCopied = 0;
    ASSERT_EQ(S_OK, pDestination->Read(copied.data(), 5000, &nCopied));
    EXPECT_EQ(std::vector<BYTE>(data.begin(), data.begin() + 5000), copied);

    // Asking for more than is left copies what is there.
    nCount.QuadPart = 99999;
    // Of 10000 bytes 5000 are already taken, so 5000 remain. Running out early is no error.
    EXPECT_EQ(S_OK, stream.p->CopyTo(pDestination, nCount, &nRead, &nWritten));
    EXPECT_EQ(5000u, nRead.QuadPart);
    pDestination->Release();
    EXPECT_EQ(E_POINTER, stream.p->CopyTo(nullptr, nCount, &nRead, &nWritten));
}

TEST(VzArchiveIStream, SeekFlushesBufferedBytesFirst)
{
    CMemFile file;
    {
        StreamOver stream(&file, CArchive::store);
        ASSERT_EQ(S_OK, stream.p->Write("ABCDEFGHIJ", 10, nullptr));
        LARGE_INTEGER offset;
        offset.QuadPart = 2;
        ULARGE_INTEGER position;
        // The ten letters may still be in the archive's buffer. If the file moved before they were
        // written out, they would land at offset 2 instead of 0.
        ASSERT_EQ(S_OK, stream.p->Seek(offset, STREAM_SEEK_SET, &position));
        EXPECT_EQ(2u, position.QuadPart);
        ASSERT_EQ(S_OK, stream.p->Write("xy", 2, nullptr));
        offset.QuadPart = 0;
        // The two bytes "xy" replaced C and D without lengthening the file, so its end is still at
        // 10.
        ASSERT_EQ(S_OK, stream.p->Seek(offset, STREAM_SEEK_END, &position));
        EXPECT_EQ(10u, position.QuadPart);
        stream.archive.Close();
    }
    const std::vector<BYTE> expected{'A', 'B', 'x', 'y', 'E', 'F', 'G', 'H', 'I', 'J'};
    EXPECT_EQ(expected, FileBytes(file));

    file.SeekToBegin();
    StreamOver stream(&file, CArchive::load);
    BYTE buffer[3] = {};
    // Reading one byte makes the archive buffer more of the file. The seek must drop that
    // read-ahead, or the next read would go on with B instead of G at offset 6.
    ASSERT_EQ(S_OK, stream.p->Read(buffer, 1, nullptr));
    LARGE_INTEGER offset;
    offset.QuadPart = 6;
    ASSERT_EQ(S_OK, stream.p->Seek(offset, STREAM_SEEK_SET, nullptr));
    ULONG nRead = 0;
    ASSERT_EQ(S_OK, stream.p->Read(buffer, 3, &nRead));
    EXPECT_EQ(3u, nRead);
    EXPECT_EQ('G', buffer[0]) << "no stale read-ahead after the move";
}

TEST(VzArchiveIStream, OwnedArchiveIsFlushedAndDeletedWithTheStream)
{
    CMemFile file;
    // With true the stream owns the archive and must close it before deleting it. The file is
    // declared first, so it is still there for that last write.
    IStream* pStream = new CVzArchiveIStream(new CArchive(&file, CArchive::store), true);
    ASSERT_EQ(S_OK, pStream->Write("abc", 3, nullptr));
    EXPECT_EQ(0u, file.GetLength()) << "still in the archive's buffer";
    ISequentialStream* pSequential = nullptr;
    ASSERT_EQ(S_OK, pStream->QueryInterface(IID_ISequentialStream, reinterpret_cast<void**>(&pSequential)));
    // The queried interface holds a second reference, so the first Release leaves the stream
    // alive. Only the one through pSequential brings the three bytes into the file.
    EXPECT_EQ(1u, pStream->Release());
    EXPECT_EQ(0u, pSequential->Release());
    EXPECT_EQ(3u, file.GetLength());
}

TEST(VzArchiveIStream, StatAndUnsupportedOperations)
{
    // A stream may be built without an archive. Its calls then answer with a code instead of using
    // the null pointer.
    CVzArchiveIStream* pNoArchive = new CVzArchiveIStream(nullptr, false);
    STATSTG stat;
    EXPECT_EQ(STG_E_ACCESSDENIED, pNoArchive->Stat(&stat, 0));
    EXPECT_EQ(STG_E_ACCESSDENIED, pNoArchive->Commit(0));
    EXPECT_EQ(S_FALSE, pNoArchive->Seek(LARGE_INTEGER{}, STREAM_SEEK_SET, nullptr));
    EXPECT_EQ(STG_E_INVALIDFUNCTION, pNoArchive->LockRegion(ULARGE_INTEGER{}, ULARGE_INTEGER{}, 0));
    EXPECT_EQ(E_NOTIMPL, pNoArchive->Revert());
    IStream* pClone = nullptr;
    EXPECT_EQ(E_NOTIMPL, pNoArchive->Clone(&pClone));
    pNoArchive->Release();

    // A real file reports its length and times.
    WCHAR szFolder[MAX_PATH], szPath[MAX_PATH];
    ASSERT_NE(0u, GetTempPathW(MAX_PATH, szFolder));
    // With 0 as its number the call also creates the file, so the test has to delete it at the
    // end.
    ASSERT_NE(0u, GetTempFileNameW(szFolder, L"gds", 0, szPath));
    {
        CFile file(szPath, CFile::modeReadWrite | CFile::modeCreate);
        file.Write("0123456789", 10);
        file.SeekToBegin();
        StreamOver stream(&file, CArchive::load);
        EXPECT_EQ(E_INVALIDARG, stream.p->Stat(nullptr, 0));
        ASSERT_EQ(S_OK, stream.p->Stat(&stat, STATFLAG_NONAME));
        EXPECT_EQ((DWORD)STGTY_STREAM, stat.type);
        EXPECT_EQ(10u, stat.cbSize.QuadPart);
        EXPECT_NE(0u, stat.mtime.dwHighDateTime);
        stream.archive.Close();
    }
    // The block above ends first so that the file is closed by the time it is deleted.
    EXPECT_TRUE(DeleteFileW(szPath));
}

} // namespace
