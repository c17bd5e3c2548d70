// Collections through an archive: the exact bytes of the count-and-elements forms (with the
// map's walk order), round trips of the string and object collections, and truncated input.
#include "tests/framework/collections_test_support.h"

#include "framework/include/afxtempl.h"
#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

std::vector<BYTE> Store(CObject& collection)
{
    CMemFile file;
    {
        // The inner block ends the archive's life before the file is read. Close flushes the
        // archive's buffer; without it the last bytes could be missing from the file length.
        CArchive ar(&file, CArchive::store);
        collection.Serialize(ar);
        ar.Close();
    }
    std::vector<BYTE> bytes((size_t)file.GetLength());
    // Writing left the file position at the end. The read is checked with EXPECT because ASSERT
    // returns without a value and does not compile in a function that returns a vector.
    file.SeekToBegin();
    EXPECT_EQ(file.Read(bytes.data(), (UINT)bytes.size()), (UINT)bytes.size());
    return bytes;
}

// Takes the bytes by value: CMemFile works on the buffer it is given, which must be writable and
// outlive the archive, and the caller's vector stays as it was.
void Load(CObject& collection, std::vector<BYTE> bytes)
{
    CMemFile file(bytes.data(), (UINT)bytes.size());
    CArchive ar(&file, CArchive::load);
    collection.Serialize(ar);
    ar.Close();
}

// True when loading throws CArchiveException (which is then deleted).
bool LoadThrowsArchiveException(CObject& collection, const std::vector<BYTE>& bytes)
{
    // Catches just this exception type; another kind passes on to the calling test and fails it.
    try {
        Load(collection, bytes);
    } catch (CArchiveException* e) {
        e->Delete();
        return true;
    }
    return false;
}

} // namespace

TEST(CollectionsSerialize, StoredBytes)
{
    CArray<DWORD, DWORD> dwords;
    dwords.Add(1);
    dwords.Add(0x01020304);
    CWordArray words;
    words.Add(0xBEEF);
    CList<DWORD> list;
    list.AddTail(7);
    list.AddHead(6);
    // Both keys hash to bucket 1 of 17; the one added last is stored first.
    CMap<WORD, WORD, DWORD, DWORD> map;
    map[0x10] = 0xA;
    map[0x120] = 0xB;
    map[0x20] = 0xC;
    CByteArray bigBytes;
    // 0xFFFF in the 16-bit count is the mark for a longer count, so this is the smallest size that
    // has to be written as FF FF plus four bytes, putting 6 bytes ahead of the data.
    bigBytes.SetSize(0xFFFF);
    bigBytes[0] = 0x5A;

    const struct
    {
        const char* label;
        CObject& collection;
        std::vector<BYTE> prefix;
        size_t totalSize;
    } rows[] = {
        {"DWORD array", dwords, {2, 0, 1, 0, 0, 0, 4, 3, 2, 1}, 10},
        {"word array", words, {1, 0, 0xEF, 0xBE}, 4},
        {"DWORD list, head first", list, {2, 0, 6, 0, 0, 0, 7, 0, 0, 0}, 10},
        {"map in walk order",
         map,
         {3, 0, 0x20, 0x01, 0xB, 0, 0, 0, 0x10, 0, 0xA, 0, 0, 0, 0x20, 0, 0xC, 0, 0, 0},
         20},
        {"count 0xFFFF escapes to 32 bits", bigBytes, {0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0x5A, 0}, 6 + 0xFFFF},
    };
    for (const auto& row : rows) {
        const std::vector<BYTE> bytes = Store(row.collection);
        EXPECT_EQ(bytes.size(), row.totalSize) << row.label;
        ASSERT_GE(bytes.size(), row.prefix.size()) << row.label;
        // In the small rows the prefix is the whole output; for the big array the size check above
        // stands in for the bytes not listed.
        EXPECT_EQ(std::vector<BYTE>(bytes.begin(), bytes.begin() + row.prefix.size()), row.prefix)
            << row.label;
    }
}

TEST(CollectionsSerialize, StringCollectionsRoundTrip)
{
    // Includes an empty string, which also serves as a map key, and a unit beyond Latin-1, 0x20AC.
    const LPCTSTR texts[] = {L"Text files", L"", L"Bilder \x00E4\x20AC", L"*.txt;*.log"};

    CStringArray array;
    CStringList list;
    CMapStringToString map;
    CMap<CString, LPCTSTR, int, int> counts;
    int n = 0;
    for (LPCTSTR text : texts) {
        array.Add(text);
        // AddHead reverses the list, so it must load as texts 3, 2, 1, 0; the comparison below
        // counts back from the end for this reason.
        list.AddHead(text);
        map[text] = CString(text) + L"!";
        counts[text] = n++;
    }

    CStringArray arrayCopy;
    CStringList listCopy;
    CMapStringToString mapCopy;
    CMap<CString, LPCTSTR, int, int> countsCopy;
    Load(arrayCopy, Store(array));
    Load(listCopy, Store(list));
    Load(mapCopy, Store(map));
    Load(countsCopy, Store(counts));

    // ASSERT, because the loop below indexes and walks the copies by the size of the source array.
    ASSERT_EQ(arrayCopy.GetSize(), array.GetSize());
    ASSERT_EQ(listCopy.GetCount(), list.GetCount());
    ASSERT_EQ(mapCopy.GetCount(), map.GetCount());
    ASSERT_EQ(countsCopy.GetCount(), counts.GetCount());
    POSITION pos = listCopy.GetHeadPosition();
    for (INT_PTR i = 0; i < array.GetSize(); ++i) {
        EXPECT_EQ(arrayCopy[i], array[i]) << i;
        EXPECT_EQ(listCopy.GetNext(pos), CString(texts[array.GetSize() - 1 - i])) << i;
        CString value;
        EXPECT_TRUE(mapCopy.Lookup(array[i], value) && value == array[i] + L"!") << i;
        int count = -1;
        EXPECT_TRUE(countsCopy.Lookup(array[i], count) && count == i) << i;
    }
}

TEST(CollectionsSerialize, ObjectCollectionsKeepIdentity)
{
    CStringArray* shared = new CStringArray;
    shared->Add(L"shared");
    CWordArray* other = new CWordArray;
    other->Add(3);
    CObArray objects;
    objects.Add(shared);
    objects.Add(other);
    objects.Add(shared);
    CMapStringToOb named;
    named[L"a"] = shared;
    named[L"b"] = nullptr;

    CObArray objectsCopy;
    CMapStringToOb namedCopy;
    // Each Store call uses its own archive, and object identity is kept within one archive. The
    // copy of shared in namedCopy is therefore a different object from objectsCopy[0].
    Load(objectsCopy, Store(objects));
    Load(namedCopy, Store(named));

    ASSERT_EQ(objectsCopy.GetSize(), 3);
    auto* sharedCopy = dynamic_cast<CStringArray*>(objectsCopy[0]);
    ASSERT_NE(sharedCopy, nullptr);
    EXPECT_EQ(sharedCopy->GetAt(0), L"shared");
    EXPECT_EQ(objectsCopy[2], objectsCopy[0]); // the second use is a back-reference
    ASSERT_TRUE(objectsCopy[1]->IsKindOf(RUNTIME_CLASS(CWordArray)));
    EXPECT_EQ(static_cast<CWordArray*>(objectsCopy[1])->GetAt(0), 3);

    CObject* value = nullptr;
    ASSERT_TRUE(namedCopy.Lookup(L"a", value));
    ASSERT_NE(value, nullptr);
    EXPECT_TRUE(value->IsKindOf(RUNTIME_CLASS(CStringArray)));
    // value is non-null from the lookup before, so a null here comes from the stored entry; the
    // return value tells it apart from a missing key.
    EXPECT_TRUE(namedCopy.Lookup(L"b", value));
    EXPECT_EQ(value, nullptr);

    // value now holds null, so "a" is looked up again to delete its object. objectsCopy[2] is the
    // same object as objectsCopy[0] and must not be deleted a second time.
    CObject* namedLoaded = nullptr;
    namedCopy.Lookup(L"a", namedLoaded);
    delete namedLoaded;
    delete objectsCopy[0];
    delete objectsCopy[1];
    delete shared;
    delete other;
}

TEST(CollectionsSerialize, TruncatedInputThrows)
{
    CArray<DWORD, DWORD> dwords;
    dwords.Add(1);
    dwords.Add(2);
    CStringArray strings;
    strings.Add(L"abc");
    CMapStringToString map;
    map[L"key"] = L"value";

    const struct
    {
        const char* label;
        CObject& source;
        std::function<std::unique_ptr<CObject>()> makeTarget;
    } rows[] = {
        {"DWORD array", dwords, [] { return std::make_unique<CArray<DWORD, DWORD>>(); }},
        {"string array", strings, [] { return std::make_unique<CStringArray>(); }},
        {"string map", map, [] { return std::make_unique<CMapStringToString>(); }},
    };
    for (const auto& row : rows) {
        std::vector<BYTE> bytes = Store(row.source);
        // Keeping one byte cuts into the 16-bit count, and dropping one byte cuts into the last
        // element. For the DWORD array that is 1 and 9 of 10 bytes.
        for (size_t keep : {(size_t)1, bytes.size() - 1}) {
            // A fresh target for each cut, since a failed load may have filled part of the
            // previous one.
            auto target = row.makeTarget();
            EXPECT_TRUE(
                LoadThrowsArchiveException(*target, std::vector<BYTE>(bytes.begin(), bytes.begin() + keep)))
                << row.label << " cut to " << keep << " bytes";
        }
    }
}
