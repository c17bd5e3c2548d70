// Registry archiver: the checksum against a second implementation's texts, the stored layout, round
// trips, and stored archives damaged in each way the load must refuse. Every test works under its own
// key below HKCU and deletes it afterwards.
#include <gtest/gtest.h>

#include "framework/include/afx.h"

#include "toolkit/core/registry/VzIntegrityCheckSum.h"
#include "toolkit/core/registry/VzRegistry.h"
#include "toolkit/core/registry/VzRegistryArchive.h"
#include "toolkit/core/registry/VzToolkitVersion.h"

#include <vector>

namespace {

// Kept apart from the test's own key, because teardown deletes that one with all its contents but
// the parent only when it is empty.
const TCHAR kTestParentKey[] = _T("Software\\Zem8Tests");
const TCHAR kTestKey[] = _T("Software\\Zem8Tests\\RegistryArchive");

// True when the call raises the framework's user exception (which is then deleted).
template <class Call> bool ThrowsUserException(Call call)
{
    // Only CUserException is caught; an exception of another type passes through and fails the
    // test.
    try {
        call();
    } catch (CUserException* e) {
        // The framework throws its exceptions by pointer, so whoever catches one has to dispose of
        // it through Delete.
        e->Delete();
        return true;
    }
    return false;
}

// Since 7 is odd, 256 bytes in a row from a multiple of 256 hold each value once, and i / 256
// shifts each further run by one. Byte 0 is 0 and byte 256 is 1, so exchanged lines or blocks do
// not go unnoticed.
std::vector<BYTE> Pattern(size_t nBytes)
{
    std::vector<BYTE> bytes(nBytes);
    for (size_t i = 0; i < nBytes; i++)
        bytes[i] = BYTE(i * 7 + i / 256);
    return bytes;
}

CString Checksum(const std::vector<BYTE>& bytes)
{
    CVzIntegrityCheckSum checksum;
    checksum.ChecksumFeed(bytes.data(), bytes.size());
    CString strText;
    checksum.ChecksumToText(strText);
    return strText;
}

std::vector<BYTE> Contents(CMemFile& file)
{
    std::vector<BYTE> bytes(size_t(file.GetLength()));
    // This moves the file position, so a test that checks the position has to do so before calling
    // Contents.
    file.SeekToBegin();
    if (!bytes.empty())
        file.Read(bytes.data(), UINT(bytes.size()));
    return bytes;
}

class RegistryArchiveTest : public ::testing::Test
{
protected:
    // Removes what an interrupted run may have left. The result is ignored, because normally there
    // is no such key.
    void SetUp() override { ::RegDeleteTree(HKEY_CURRENT_USER, kTestKey); }
    // RegDeleteKey refuses a key that still has subkeys, so the call on the parent does no harm to
    // keys of other tests.
    void TearDown() override
    {
        ::RegDeleteTree(HKEY_CURRENT_USER, kTestKey);
        // The shared parent goes too once no other test's key is left under it.
        ::RegDeleteKey(HKEY_CURRENT_USER, kTestParentKey);
    }

    // After the write the file position is at the end, so the tests rely on the archiver taking
    // the file from its start.
    bool Store(const std::vector<BYTE>& bytes)
    {
        CMemFile file;
        if (!bytes.empty())
            file.Write(bytes.data(), UINT(bytes.size()));
        // The last argument chooses how a failure is reported: false returns false, true raises
        // the user exception.
        return RegistryArchiveStore(file, kTestKey, HKEY_CURRENT_USER, false);
    }

    bool Load(std::vector<BYTE>& bytes)
    {
        CMemFile file;
        const bool bLoaded = RegistryArchiveLoad(file, kTestKey, HKEY_CURRENT_USER, false);
        // Filled in after a failure too, so tests can check how much a refused load had already
        // written.
        bytes = Contents(file);
        return bLoaded;
    }

    // Block 1 becomes "block_0x00000001" below the test key: eight upper-case hexadecimal digits,
    // padded with zeros.
    static CString Block(DWORD nBlock)
    {
        CString strPath;
        strPath.Format(_T("%s\\block_0x%08lX"), kTestKey, static_cast<unsigned long>(nBlock));
        return strPath;
    }

    // The stored size of a line value, -1 when the value (or its block) is missing.
    static long LineBytes(DWORD nBlock, LPCTSTR lpszLine)
    {
        CVzRegistry block;
        DWORD dwType = 0, nBytes = 0;
        // A value of a type other than REG_BINARY gives -1 as well. The query passes no data
        // buffer, so it returns only type and size.
        if (!block.Open(HKEY_CURRENT_USER, Block(nBlock), KEY_READ) ||
            ::RegQueryValueEx(block.GetKey(), lpszLine, NULL, &dwType, NULL, &nBytes) != ERROR_SUCCESS ||
            dwType != REG_BINARY)
            return -1;
        return long(nBytes);
    }

    static DWORD SubKeyCount()
    {
        CVzRegistry key;
        // Stays in place when the key cannot be opened, so a missing key is not mistaken for one
        // without subkeys.
        DWORD nSubKeys = MAXDWORD;
        if (key.Open(HKEY_CURRENT_USER, kTestKey, KEY_READ))
            ::RegQueryInfoKey(key.GetKey(), NULL, NULL, NULL, &nSubKeys, NULL, NULL, NULL, NULL, NULL, NULL,
                              NULL);
        return nSubKeys;
    }
};

TEST(RegistryChecksumTest, TextsMatchAnIndependentImplementation)
{
    // Expected texts from a Python model of the four-lane ELF hash.
    std::vector<BYTE> all(256);
    for (int i = 0; i < 256; i++)
        all[i] = BYTE(i);
    const std::string fox = "The quick brown fox jumps over the lazy dog";
    // Byte i goes to lane i % 4, and each lane prints as four bytes, highest first. So "abc" puts
    // 61, 62 and 63 at the ends of the first three groups, and 64 equal bytes give four equal
    // groups.
    const struct
    {
        const char* name;
        std::vector<BYTE> bytes;
        const TCHAR* text;
    } rows[] = {
        {"empty", {}, _T("00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00")},
        {"abc", {'a', 'b', 'c'}, _T("00 00 00 61 00 00 00 62 00 00 00 63 00 00 00 00")},
        {"fox", std::vector<BYTE>(fox.begin(), fox.end()),
         _T("0D 42 3C 24 06 18 FC EF 0F 6A DE A7 02 75 B0 A0")},
        {"64 x 0xFF", std::vector<BYTE>(64, 0xFF), _T("00 10 FF EF 00 10 FF EF 00 10 FF EF 00 10 FF EF")},
        {"0..255", all, _T("04 82 12 4C 06 E0 97 8D 0D E3 06 DE 00 C5 D5 2F")},
    };
    for (const auto& row : rows)
        EXPECT_EQ(Checksum(row.bytes), CString(row.text)) << row.name;

    // Feeding in pieces keeps the lane position across calls.
    CVzIntegrityCheckSum pieces;
    // Five bytes end in lane 0, so the second piece has to go on in lane 1; starting again at lane
    // 0 would change the text.
    pieces.ChecksumFeed(fox.data(), 5);
    pieces.ChecksumFeed(fox.data() + 5, fox.size() - 5);
    CString strPieces;
    pieces.ChecksumToText(strPieces);
    // Refers to the "fox" row by its index, so that row has to stay third in the table.
    EXPECT_EQ(strPieces, CString(rows[2].text));
}

TEST(RegistryChecksumTest, ToolkitVersionForms)
{
    EXPECT_EQ(GetToolkitVersion(), 0x02080900u);
    // The short form is the upper half: 0x02080900 shifted right by 16 bits is 0x208.
    EXPECT_EQ(GetToolkitVersion(true), 0x208u);
    CString strText;
    GetToolkitVersionText(strText, _T(','));
    EXPECT_EQ(strText, CString(_T("2,8,9,0")));
    GetToolkitVersionTextDotted(strText);
    EXPECT_EQ(strText, CString(_T("2.8.9.0")));
}

TEST_F(RegistryArchiveTest, StoredLayoutPlacesLinesInBlocksOf128)
{
    // A line holds 16 bytes and a block 128 lines, that is 2048 bytes. So 17 bytes make lines of
    // 16 and 1, and byte 2049 opens block 1. Line numbers run on across blocks: the first line
    // there is 0x80, not 0.
    const struct
    {
        size_t nBytes;
        DWORD nBlock;
        const TCHAR* line;
        long nLineBytes; // -1: must not exist
    } rows[] = {
        {17, 0, _T("data_0x00000000"), 16},   {17, 0, _T("data_0x00000001"), 1},
        {17, 0, _T("data_0x00000002"), -1},   {2049, 0, _T("data_0x0000007F"), 16},
        {2049, 0, _T("data_0x00000080"), -1}, {2049, 1, _T("data_0x00000080"), 1},
        {2048, 1, _T("data_0x00000080"), -1},
    };
    for (const auto& row : rows) {
        // Each row stores over the one before. The row of 2048 bytes must stay last, because the
        // checks after the loop read the archive it leaves.
        ASSERT_TRUE(Store(Pattern(row.nBytes))) << row.nBytes;
        EXPECT_EQ(LineBytes(row.nBlock, row.line), row.nLineBytes)
            << row.nBytes << " bytes, block " << row.nBlock << ", " << CStringA(row.line).GetString();
    }
    EXPECT_EQ(SubKeyCount(), 1u) << "2048 bytes fill exactly one block";

    CVzRegistry key;
    ASSERT_TRUE(key.Open(HKEY_CURRENT_USER, kTestKey, KEY_READ));
    DWORD dwValue = 0;
    // The block size is counted in lines, not bytes.
    const struct
    {
        const TCHAR* name;
        DWORD value;
    } dwords[] = {{_T("data_size"), 2048},
                  {_T("data_line_size"), 16},
                  {_T("data_block_size"), 128},
                  {_T("data_fmt_rev"), 0}};
    for (const auto& dword : dwords) {
        EXPECT_TRUE(key.ReadDword(dword.name, dwValue)) << CStringA(dword.name).GetString();
        EXPECT_EQ(dwValue, dword.value) << CStringA(dword.name).GetString();
    }
    const struct
    {
        const TCHAR* name;
        CString text;
    } texts[] = {{_T("data_integrity"), Checksum(Pattern(2048))},
                 {_T("data_generator"), _T("Vara-ZER registry archiver rev. 0")},
                 {_T("library_version"), _T("Vara-ZER v. 2.8.9.0")}};
    for (const auto& text : texts) {
        // The longest of the three texts is the checksum: 16 pairs of digits with 15 spaces, 47
        // characters and the terminator.
        TCHAR buffer[64];
        EXPECT_TRUE(key.ReadValue(text.name, buffer, 64)) << CStringA(text.name).GetString();
        EXPECT_EQ(CString(buffer), text.text) << CStringA(text.name).GetString();
    }
}

TEST_F(RegistryArchiveTest, EmptyArchiveHasNoLinesAndLoadsWithoutTheChecksum)
{
    ASSERT_TRUE(Store({}));
    // Zero also shows that the key itself exists, as a missing one would give MAXDWORD.
    EXPECT_EQ(SubKeyCount(), 0u);
    CVzRegistry key;
    ASSERT_TRUE(key.Open(HKEY_CURRENT_USER, kTestKey, KEY_SET_VALUE));
    // For an archive with data the same deletion must make the load fail, as the "missing
    // integrity" row below checks; with no bytes there is nothing to verify.
    ASSERT_EQ(::RegDeleteValue(key.GetKey(), _T("data_integrity")), ERROR_SUCCESS);
    std::vector<BYTE> loaded;
    EXPECT_TRUE(Load(loaded));
    EXPECT_TRUE(loaded.empty());
}

TEST_F(RegistryArchiveTest, RoundTripsKeepEveryByte)
{
    // Sizes on either side of a full line and of a full block of 2048 bytes. The largest spans
    // three blocks and ends in a line of 8 bytes.
    for (size_t nBytes :
         {size_t(1), size_t(15), size_t(16), size_t(17), size_t(2047), size_t(2049), size_t(5000)}) {
        const std::vector<BYTE> bytes = Pattern(nBytes);
        ASSERT_TRUE(Store(bytes)) << nBytes;
        std::vector<BYTE> loaded;
        EXPECT_TRUE(Load(loaded)) << nBytes;
        EXPECT_EQ(loaded, bytes) << nBytes;
    }
}

TEST_F(RegistryArchiveTest, LoadWritesAtTheFilePositionAndRewinds)
{
    ASSERT_TRUE(Store({1, 2, 3}));
    CMemFile file;
    const BYTE prefix[] = {9, 9};
    // Leaves the position at 2, so the three loaded bytes must follow the prefix instead of
    // replacing it.
    file.Write(prefix, 2);
    ASSERT_TRUE(RegistryArchiveLoad(file, kTestKey, HKEY_CURRENT_USER, false));
    // Has to be checked before Contents, which seeks to the start itself.
    EXPECT_EQ(file.GetPosition(), 0u);
    EXPECT_EQ(Contents(file), (std::vector<BYTE>{9, 9, 1, 2, 3}));
}

TEST_F(RegistryArchiveTest, StoringOverALongerArchiveLeavesNoOldLines)
{
    // 3000 bytes take 188 lines in two blocks; the 20 bytes stored next take two lines in one.
    ASSERT_TRUE(Store(Pattern(3000)));
    ASSERT_TRUE(Store(Pattern(20)));
    EXPECT_EQ(SubKeyCount(), 1u);
    // Block 0 is used by both archives, so removing surplus blocks is not enough: its old lines
    // from number 2 on have to go too.
    EXPECT_EQ(LineBytes(0, _T("data_0x00000002")), -1);
    std::vector<BYTE> loaded;
    EXPECT_TRUE(Load(loaded));
    EXPECT_EQ(loaded, Pattern(20));
}

TEST_F(RegistryArchiveTest, DamagedArchivesAreRefused)
{
    const std::vector<BYTE> original = Pattern(40); // lines of 16, 16 and 8 bytes
    const BYTE shortLine[4] = {0, 7, 14, 21};
    const struct
    {
        const char* name;
        // Plain function pointers, so the lambdas cannot capture; all they may change reaches them
        // through the two open keys.
        void (*damage)(CVzRegistry& key, CVzRegistry& block);
    } rows[] = {
        {"changed byte",
         [](CVzRegistry&, CVzRegistry& block) {
             BYTE line[16];
             DWORD n = 0;
             block.ReadBinary(_T("data_0x00000001"), line, 16, n);
             // One bit changes while size, type and line length stay right, so only the checksum
             // can reveal it.
             line[3] ^= 1;
             block.WriteBinary(_T("data_0x00000001"), line, n);
         }},
        {"smaller size", [](CVzRegistry& key, CVzRegistry&) { key.WriteDword(_T("data_size"), 39); }},
        {"larger size", [](CVzRegistry& key, CVzRegistry&) { key.WriteDword(_T("data_size"), 41); }},
        {"size as text", [](CVzRegistry& key, CVzRegistry&) { key.WriteString(_T("data_size"), _T("40")); }},
        {"missing line",
         [](CVzRegistry&, CVzRegistry& block) { ::RegDeleteValue(block.GetKey(), _T("data_0x00000001")); }},
        {"line as text",
         [](CVzRegistry&, CVzRegistry& block) { block.WriteString(_T("data_0x00000000"), _T("x")); }},
        {"longer line",
         [](CVzRegistry&, CVzRegistry& block) {
             // One byte more than a line may hold.
             const BYTE line[17] = {};
             block.WriteBinary(_T("data_0x00000000"), line, sizeof line);
         }},
        {"missing integrity",
         [](CVzRegistry& key, CVzRegistry&) { ::RegDeleteValue(key.GetKey(), _T("data_integrity")); }},
        {"over-long integrity",
         [](CVzRegistry& key, CVzRegistry&) {
             key.WriteString(_T("data_integrity"),
                             _T("00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00"));
         }},
        {"missing block",
         [](CVzRegistry& key, CVzRegistry&) { ::RegDeleteTree(key.GetKey(), _T("block_0x00000000")); }},
    };
    for (const auto& row : rows) {
        // Storing afresh must also undo the previous row's damage, such as a size turned into text
        // or a deleted block; otherwise a row could fail for the wrong reason.
        ASSERT_TRUE(Store(original)) << row.name;
        CVzRegistry key, block;
        ASSERT_TRUE(key.Open(HKEY_CURRENT_USER, kTestKey, KEY_ALL_ACCESS)) << row.name;
        ASSERT_TRUE(block.Open(HKEY_CURRENT_USER, Block(0), KEY_ALL_ACCESS)) << row.name;
        row.damage(key, block);
        // Both handles are closed before the load opens the keys for itself; in the last row this
        // one refers to a block already deleted.
        block.Close();
        key.Close();
        std::vector<BYTE> loaded;
        EXPECT_FALSE(Load(loaded)) << row.name;
        CMemFile file;
        // The same damage is loaded again with the flag set, and must now raise the exception
        // instead of returning false.
        EXPECT_TRUE(ThrowsUserException([&] {
            RegistryArchiveLoad(file, kTestKey, HKEY_CURRENT_USER, true);
        })) << row.name;
    }

    // A last line shorter than the recorded size leaves, with a checksum that matches the bytes it does
    // hold, is refused before any of its bytes reach the file.
    ASSERT_TRUE(Store(original));
    {
        CVzRegistry key, block;
        ASSERT_TRUE(key.Open(HKEY_CURRENT_USER, kTestKey, KEY_ALL_ACCESS));
        ASSERT_TRUE(block.Open(HKEY_CURRENT_USER, Block(0), KEY_ALL_ACCESS));
        ASSERT_TRUE(block.WriteBinary(_T("data_0x00000002"), shortLine, 4));
        std::vector<BYTE> held(original.begin(), original.begin() + 32);
        held.insert(held.end(), shortLine, shortLine + 4);
        // Four zeros bring the 36 bytes up to the recorded size of 40, so the checksum fits a
        // buffer left zero behind the short line. The line's length is then what gives it away.
        held.resize(40, 0);
        ASSERT_TRUE(key.WriteString(_T("data_integrity"), Checksum(held)));
    }
    std::vector<BYTE> loaded;
    EXPECT_FALSE(Load(loaded));
    // The two full lines were written before the short one was met; none of its four bytes follow.
    EXPECT_EQ(loaded, std::vector<BYTE>(original.begin(), original.begin() + 32));
}

TEST_F(RegistryArchiveTest, ArchivesOfAnySizeRoundTrip)
{
    // Past 64 KiB and across many blocks of 128 lines, with a last line of one byte.
    const std::vector<BYTE> large = Pattern(80 * 1024 + 1);
    ASSERT_TRUE(Store(large));
    std::vector<BYTE> loaded;
    ASSERT_TRUE(Load(loaded));
    EXPECT_EQ(loaded, large);

    // A recorded size beyond the stored lines is read line by line until one falls short: here the
    // last, one byte long.
    {
        CVzRegistry key;
        ASSERT_TRUE(key.Open(HKEY_CURRENT_USER, kTestKey, KEY_ALL_ACCESS));
        // Nearly 4 GiB, and a multiple of 16, so a full line is expected at each step. The stored
        // line of one byte is the first to fall short.
        ASSERT_TRUE(key.WriteDword(_T("data_size"), 0xFFFFFFF0));
    }
    loaded.clear();
    EXPECT_FALSE(Load(loaded));
    // Everything up to the short line was written, and its one byte was not.
    EXPECT_EQ(loaded, std::vector<BYTE>(large.begin(), large.end() - 1));
}

TEST_F(RegistryArchiveTest, NullPathAndMissingKeyFail)
{
    CMemFile file;
    // An empty file can be stored under a valid path, so the null path is what makes this fail.
    EXPECT_FALSE(RegistryArchiveStore(file, NULL, HKEY_CURRENT_USER, false));
    EXPECT_FALSE(RegistryArchiveLoad(file, NULL, HKEY_CURRENT_USER, false));
    // SetUp removed the key and this test stores nothing, so there is no archive to open.
    EXPECT_FALSE(RegistryArchiveLoad(file, kTestKey, HKEY_CURRENT_USER, false));
    EXPECT_TRUE(ThrowsUserException([&] { RegistryArchiveStore(file, NULL, HKEY_CURRENT_USER, true); }));
    EXPECT_TRUE(ThrowsUserException([&] { RegistryArchiveLoad(file, kTestKey, HKEY_CURRENT_USER, true); }));
}

} // namespace
