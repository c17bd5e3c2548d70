// Hash maps: the walk order that stored data depends on (string and pointer keys, collision
// chains, other table sizes), lookup and removal, and the typed wrappers.
#include "framework/include/afxtempl.h"
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <list>
#include <string>
#include <vector>

namespace {

// Reference string hash, written independently of the framework's: FNV-style over every k-th
// UTF-16 unit, k = length / 10 + 1.
uint32_t ReferenceStringHash(const std::wstring& text)
{
    // Lengths 0 to 9 give stride 1 and 10 to 19 give 2, so at most ten units are hashed however
    // long the text is: 19 units at stride 2 read ten.
    const size_t stride = text.size() / 10 + 1;
    // The start value is 0x811C9DC5, which is also the result for empty text, as the loop then
    // does not run.
    uint64_t hash = 2166136261u;
    // The product is cut to 32 bits before the XOR, which gives the wrap of 32-bit unsigned
    // arithmetic without relying on the width of the variable.
    for (size_t i = 0; i < text.size(); i += stride)
        hash = ((hash * 16777619u) & 0xFFFFFFFFu) ^ (uint16_t)text[i];
    return (uint32_t)hash;
}

uint32_t ReferencePointerHash(DWORD_PTR key)
{
    // The low four bits drop out, so 0x1000 and 0x100F hash alike.
    return (uint32_t)(key >> 4);
}

// Buckets from 0 upwards, each listing its keys from the last added; a key added twice keeps its
// first place.
template <class KEY, class HASH>
std::vector<KEY> ReferenceWalk(const std::vector<KEY>& added, UINT tableSize, HASH hash)
{
    std::vector<std::list<KEY>> buckets(tableSize);
    for (const KEY& key : added) {
        std::list<KEY>& bucket = buckets[hash(key) % tableSize];
        // With A, B, A added to one bucket the list becomes B, A: the second A is found and
        // neither moved nor doubled.
        if (std::find(bucket.begin(), bucket.end(), key) == bucket.end())
            bucket.push_front(key);
    }
    std::vector<KEY> walk;
    for (const auto& bucket : buckets)
        walk.insert(walk.end(), bucket.begin(), bucket.end());
    return walk;
}

// The longest chain the distinct keys form, to make sure a row really exercises a collision.
template <class KEY, class HASH> size_t LongestChain(const std::vector<KEY>& keys, UINT tableSize, HASH hash)
{
    std::vector<size_t> counts(tableSize);
    // Going through the walk drops repeated keys, so a name added twice does not pass for a
    // collision.
    for (const KEY& key : ReferenceWalk(keys, tableSize, hash))
        ++counts[hash(key) % tableSize];
    return *std::max_element(counts.begin(), counts.end());
}

// Reads the keys in the order GetNextAssoc delivers them. The value type comes from the map's own
// BASE_VALUE, so one helper serves maps to pointers, strings and objects.
template <class MAP> std::vector<std::wstring> WalkStringKeys(const MAP& map)
{
    std::vector<std::wstring> walk;
    POSITION pos = map.GetStartPosition();
    while (pos != NULL) {
        CString key;
        typename MAP::BASE_VALUE value;
        map.GetNextAssoc(pos, key, value);
        walk.emplace_back((LPCTSTR)key);
    }
    return walk;
}

// Thirteen entries but twelve different names: the last repeats the first, to show that setting an
// existing key leaves its place in the walk alone.
const std::vector<std::wstring> kFilterNames = {
    L"Text files", L"All files", L"Configuration files", L"Log files", L"CSV files", L"XML files",
    L"Images",     L"Bitmaps",   L"Device database",     L"History",   L"Reports",   L"Backups",
    L"Text files"};

} // namespace

TEST(CollectionsMap, StringHashMatchesIndependentValues)
{
    // Values computed outside this code base (Python) from the same definition.
    const struct
    {
        LPCTSTR text;
        UINT hash;
    } rows[] = {
        {L"", 0x811C9DC5u},
        {L"a", 0x050C5D7Eu},
        {L"Text files", 0xE04809ADu},               // length 10: stride 2
        {L"All files (*.*)", 0x5D9D892Eu},          // stride 2, odd length
        {L"Zem8 configuration files", 0x5DF70D40u}, // stride 3
        {L"Bilder\x00E4", 0xE495E7D1u},             // a unit above 0x7F
    };
    for (const auto& row : rows) {
        // Matching fixed values shows that the pointer form hashes the characters and not the
        // address, and that both key forms agree.
        EXPECT_EQ(HashKey<LPCTSTR>(row.text), row.hash) << "key \"" << CStringA(row.text) << "\"";
        EXPECT_EQ(HashKey<const CString&>(CString(row.text)), row.hash) << "CString key";
    }
}

TEST(CollectionsMap, NumberHashIsTheSameInBothBuilds)
{
    // The common step is a right shift by 4, so 0x12345 becomes 0x1234.
    EXPECT_EQ(HashKey<void*>((void*)0x12345), 0x1234u);
    EXPECT_EQ(HashKey<DWORD>(0xFFFFFFFF), 0x0FFFFFFFu);
    EXPECT_EQ(HashKey<int>(-1), 0x0FFFFFFFu); // as in the 32-bit program, not sign-extended
    EXPECT_EQ(HashKey<const WORD&>(0x1234), 0x123u);
    // A 64-bit key folds its halves together: the low 0x20 gives 2, the high 0x10 gives 1, and 2 ^
    // 1 = 3.
    EXPECT_EQ(HashKey<__int64>(0x0000001000000020), (0x20u >> 4) ^ (0x10u >> 4));
}

TEST(CollectionsMap, StringMapsWalkBucketsUpwardsNewestFirst)
{
    const struct
    {
        const char* label;
        UINT tableSize; // 0: the default
        UINT expectedSize;
    } rows[] = {{"default table", 0, 17}, {"seven buckets", 7, 7}, {"one bucket", 1, 1}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.label);
        // Stops early if the names do not collide enough, because a walk without chains would say
        // nothing about newest first. One bucket puts the twelve names in a single chain, from
        // "Backups" down to "Text files".
        ASSERT_GE(LongestChain(kFilterNames, row.expectedSize, ReferenceStringHash), 3u);
        const auto expected = ReferenceWalk(kFilterNames, row.expectedSize, ReferenceStringHash);

        CMapStringToPtr ptrMap;
        CMapStringToString stringMap;
        CMap<CString, LPCTSTR, int, int> templateMap;
        CTypedPtrMap<CMapStringToOb, CString, CObject*> typedMap;
        // The size is set before the first insertion. FALSE puts off allocating the template map's
        // table until an entry needs it, so that path is covered too.
        if (row.tableSize != 0) {
            ptrMap.InitHashTable(row.tableSize);
            stringMap.InitHashTable(row.tableSize);
            templateMap.InitHashTable(row.tableSize, FALSE);
            typedMap.InitHashTable(row.tableSize);
        }
        int index = 0;
        // The maps are filled through both SetAt and operator[], but with the names in the same
        // order. Insertion order decides the order within a chain, so the walks can share one
        // expected list.
        for (const std::wstring& name : kFilterNames) {
            ptrMap.SetAt(name.c_str(), &ptrMap);
            stringMap[name.c_str()] = name.c_str();
            templateMap[name.c_str()] = index++;
            typedMap.SetAt(CString(name.c_str()), nullptr);
        }
        EXPECT_EQ(ptrMap.GetHashTableSize(), row.expectedSize);
        EXPECT_EQ(ptrMap.GetCount(), (INT_PTR)expected.size());
        EXPECT_EQ(WalkStringKeys(ptrMap), expected);
        EXPECT_EQ(WalkStringKeys(stringMap), expected);
        EXPECT_EQ(WalkStringKeys(typedMap), expected);

        std::vector<std::wstring> templateWalk;
        // Walks by association pointer instead of POSITION, and must meet the entries in the same
        // order.
        for (const auto* pair = templateMap.PGetFirstAssoc(); pair != nullptr;
             pair = templateMap.PGetNextAssoc(pair))
            templateWalk.emplace_back((LPCTSTR)pair->key);
        EXPECT_EQ(templateWalk, expected);
    }
}

TEST(CollectionsMap, PointerMapWalkFollowsShiftedKeys)
{
    // Keys 17 * 16 apart share a bucket of the default table: 0x10, 0x1000, 0x1110 and 0x1220 all
    // land in bucket 1.
    std::vector<DWORD_PTR> keys = {0x1000, 0x1010, 0x1000 + 17 * 16, 0x1000 + 34 * 16, 0x2468, 0x10, 0x1010};
    ASSERT_EQ(LongestChain(keys, 17, ReferencePointerHash), 4u);
    // Works out to 0x10, 0x1220, 0x1110, 0x1000 from bucket 1, then 0x1010 from bucket 2 (0x101 %
    // 17) and 0x2468 from bucket 4 (0x246 % 17).
    const auto expected = ReferenceWalk(keys, 17, ReferencePointerHash);

    CMapPtrToPtr ptrMap;
    CTypedPtrMap<CMapPtrToWord, CObject*, WORD> wordMap;
    CMap<DWORD_PTR, DWORD_PTR, int, int> templateMap;
    // The keys are plain numbers cast to pointers and are not dereferenced here. They fit in 16
    // bits, so the WORD value keeps the whole key for the check during the walk.
    for (DWORD_PTR key : keys) {
        ptrMap[(void*)key] = (void*)(key + 1);
        wordMap.SetAt((CObject*)key, (WORD)key);
        templateMap.SetAt(key, 1);
    }
    std::vector<DWORD_PTR> ptrWalk, wordWalk, templateWalk;
    for (POSITION pos = ptrMap.GetStartPosition(); pos != NULL;) {
        void* key;
        void* value;
        ptrMap.GetNextAssoc(pos, key, value);
        EXPECT_EQ((DWORD_PTR)value, (DWORD_PTR)key + 1);
        ptrWalk.push_back((DWORD_PTR)key);
    }
    for (POSITION pos = wordMap.GetStartPosition(); pos != NULL;) {
        CObject* key;
        WORD value;
        wordMap.GetNextAssoc(pos, key, value);
        EXPECT_EQ(value, (WORD)(DWORD_PTR)key);
        wordWalk.push_back((DWORD_PTR)key);
    }
    for (POSITION pos = templateMap.GetStartPosition(); pos != NULL;) {
        DWORD_PTR key;
        int value;
        templateMap.GetNextAssoc(pos, key, value);
        templateWalk.push_back(key);
    }
    EXPECT_EQ(ptrWalk, expected);
    EXPECT_EQ(wordWalk, expected);
    EXPECT_EQ(templateWalk, expected);
}

TEST(CollectionsMap, LookupReplaceAndRemoveKeepTheChains)
{
    CMap<DWORD, DWORD, int, int> map;
    // Before the first insertion, walks, lookups and removals have to cope with an empty map and
    // report nothing found.
    EXPECT_EQ(map.GetStartPosition(), (POSITION)NULL);
    EXPECT_EQ(map.PGetFirstAssoc(), nullptr);
    int value = -1;
    EXPECT_FALSE(map.Lookup(5, value));
    EXPECT_FALSE(map.RemoveKey(5));

    // Bucket 1 of 17 chains 0x10, 0x120, 0x230 (newest first); 0x20 sits alone in bucket 2.
    for (DWORD key : {0x10u, 0x120u, 0x230u, 0x20u})
        map.SetAt(key, (int)key);
    map.SetAt(0x120, 7); // replacing keeps the association where it is
    EXPECT_EQ(map.GetCount(), 4);
    // The start position of a filled map is a marker, not an entry; GetNextAssoc turns it into the
    // first association.
    EXPECT_EQ(map.GetStartPosition(), BEFORE_START_POSITION);
    ASSERT_TRUE(map.Lookup(0x120, value));
    EXPECT_EQ(value, 7);
    ASSERT_NE(map.PLookup(0x230), nullptr);
    // PLookup points at the stored pair, so writing through it changes the map without another
    // SetAt.
    map.PLookup(0x230)->value = 9;
    EXPECT_EQ(map[0x230], 9);

    EXPECT_TRUE(map.RemoveKey(0x120)); // middle of the chain
    EXPECT_FALSE(map.RemoveKey(0x120));
    EXPECT_FALSE(map.Lookup(0x120, value));
    std::vector<DWORD> walk;
    for (POSITION pos = map.GetStartPosition(); pos != NULL;) {
        DWORD key;
        map.GetNextAssoc(pos, key, value);
        walk.push_back(key);
    }
    // 0x230 and 0x10 must still be linked after the entry between them has gone.
    EXPECT_EQ(walk, (std::vector<DWORD>{0x230, 0x10, 0x20}));

    for (DWORD key : walk)
        EXPECT_TRUE(map.RemoveKey(key));
    EXPECT_TRUE(map.IsEmpty());
    EXPECT_EQ(map.GetStartPosition(), (POSITION)NULL);
    EXPECT_EQ(map.GetHashTableSize(), 17u);
    map[3] = 4; // usable again after emptying freed its table and blocks
    EXPECT_TRUE(map.Lookup(3, value));
    EXPECT_EQ(value, 4);
}

TEST(CollectionsMap, InitHashTableOnAFilledMapRehashesInsteadOfLosingEntries)
{
    CMapStringToString map;
    for (const std::wstring& name : kFilterNames)
        map.SetAt(name.c_str(), L"x");
    map.InitHashTable(7);
    EXPECT_EQ(map.GetHashTableSize(), 7u);
    // One less than the name list, because the repeated name has a single entry.
    EXPECT_EQ(map.GetCount(), (INT_PTR)kFilterNames.size() - 1);
    for (const std::wstring& name : kFilterNames) {
        CString value;
        EXPECT_TRUE(map.Lookup(name.c_str(), value)) << CStringA(name.c_str());
    }
    auto walk = WalkStringKeys(map);
    auto expected = ReferenceWalk(kFilterNames, 7, ReferenceStringHash);
    // Both sides are sorted because rehashing may change the order within a chain; this compares
    // which keys survive, not where they stand.
    std::sort(walk.begin(), walk.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(walk, expected);
    // A table needs at least one bucket, since a key's place is its hash modulo the table size.
    EXPECT_THROW(map.InitHashTable(0), CInvalidArgException*);
}

TEST(CollectionsMap, StringMapsGiveBackTheStoredKey)
{
    CMapStringToPtr map;
    CString key = L"Images";
    map[key] = nullptr;
    LPCTSTR stored = nullptr;
    ASSERT_TRUE(map.LookupKey(L"Images", stored));
    EXPECT_STREQ(stored, L"Images");
    EXPECT_FALSE(map.LookupKey(L"images", stored)); // keys are case-sensitive
}

TEST(CollectionsMap, NonTemplateMapsCarryTheirRunTimeClass)
{
    CMapStringToOb obMap;
    CMapPtrToWord wordMap;
    EXPECT_TRUE(obMap.IsKindOf(RUNTIME_CLASS(CMapStringToOb)));
    EXPECT_TRUE(obMap.IsSerializable());
    EXPECT_TRUE(wordMap.IsKindOf(RUNTIME_CLASS(CObject)));
    // Addresses have no meaning in another run, so the pointer-keyed map is not serializable,
    // while the string-to-object map is.
    EXPECT_FALSE(wordMap.IsSerializable());
    EXPECT_EQ(CRuntimeClass::FromName("CMapStringToString"), RUNTIME_CLASS(CMapStringToString));
}
