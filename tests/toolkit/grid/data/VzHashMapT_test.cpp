// Hash maps: behaviour against std::map over random operations, the table's fixed size and life
// cycle, the buckets and the iteration order, and the archive form.
#include <gtest/gtest.h>

#include "tests/toolkit/grid/data/ArchiveBytes.h"
#include "toolkit/grid/data/VzHashMapT.h"

#include <map>
#include <random>
#include <utility>
#include <vector>

namespace {

using PositionMap = CVzHashMapT<__int64, __int64, __int64, __int64>;
using SizeMap = CVzHashMapT<__int64, __int64, CSize, const CSize&>;

// Walks the map from the start marker until the call returns false, which means that no further
// pair was delivered. The emplace result exposes a node visited twice, which a plain assignment
// would hide.
std::map<__int64, __int64> Contents(const PositionMap& map)
{
    std::map<__int64, __int64> contents;
    POSITION pos = BEFORE_START_POSITION;
    __int64 nKey, nValue;
    while (map.GetNextAssocK8V8(pos, nKey, nValue))
        EXPECT_TRUE(contents.emplace(nKey, nValue).second) << "key visited twice";
    return contents;
}

TEST(VzHashMapT, MatchesReferenceMapUnderRandomOperations)
{
    // The fixed seed repeats the same sequence in every run, so a failure can be reproduced.
    std::mt19937 random(7);
    PositionMap map;
    std::map<__int64, __int64> reference;
    for (int nStep = 0; nStep < 20000; nStep++) {
        // 64 columns by 64 rows give 4096 keys for 20000 steps, so overwrites, hits and removals
        // of present keys all occur often.
        const DWORD nColumn = random() % 64, nRow = random() % 64;
        const __int64 nKey = VzMakeKey64(nColumn, nRow);
        switch (random() % 3) {
        case 0:
            map.LookupOrAdd(nColumn, nRow) = nStep;
            reference[nKey] = nStep;
            break;
        case 1:
            // Removing an absent key must return false, just as erase then reports 0.
            EXPECT_EQ(reference.erase(nKey) == 1, map.RemoveKey64(nColumn, nRow));
            break;
        default: {
            __int64 nValue = -1;
            EXPECT_EQ(reference.count(nKey) == 1, map.Lookup64(nColumn, nRow, nValue));
            // The count check comes first because operator[] on the reference map would insert a
            // missing key and spoil the later comparisons.
            if (reference.count(nKey)) {
                EXPECT_EQ(reference[nKey], nValue);
            }
        }
        }
        // An assertion stops at the first step where the sizes differ, instead of repeating the
        // failure thousands of times.
        ASSERT_EQ((INT_PTR)reference.size(), map.GetCount());
    }
    EXPECT_EQ(reference, Contents(map));
}

TEST(VzHashMapT, TableKeepsItsBucketsAndGoesWithTheLastNode)
{
    PositionMap map;
    // No table exists before the first node is added.
    EXPECT_EQ(0u, map.GetHashTableSize());
    POSITION pos = BEFORE_START_POSITION;
    __int64 nKey, nValue;
    EXPECT_FALSE(map.GetNextAssocK8V8(pos, nKey, nValue));
    // A finished walk leaves the position null, which differs from the start marker.
    EXPECT_EQ(nullptr, pos);

    map.LookupOrAdd(1, 1) = 5;
    EXPECT_EQ(17u, map.GetHashTableSize());
    EXPECT_EQ(0, map.LookupOrAdd(2, 1)) << "a new value starts cleared";
    // Columns 1 and 2 are already present and are overwritten, so 5000 nodes remain. In 17 buckets
    // that is about 294 to a chain.
    for (DWORD nColumn = 0; nColumn < 5000; nColumn++)
        map.LookupOrAdd(nColumn, 1) = nColumn;
    EXPECT_EQ(17u, map.GetHashTableSize()) << "never grown";
    for (DWORD nColumn = 0; nColumn < 5000; nColumn++)
        EXPECT_TRUE(map.RemoveKey64(nColumn, 1));
    EXPECT_EQ(0, map.GetCount());
    // Removing the last node releases the table, and the next insertion sets up one of 17 buckets
    // again.
    EXPECT_EQ(0u, map.GetHashTableSize());
    map.LookupOrAdd(3, 3) = 1;
    EXPECT_EQ(17u, map.GetHashTableSize());
}

// A key's bucket is (low / 16 + high / 16) modulo 17; iteration and the archive go bucket by bucket, each
// chain from its newest node.
TEST(VzHashMapT, IterationGoesBucketByBucketInChainOrder)
{
    PositionMap map;
    // Buckets: (0, 0) 0, (16, 0) 1, (0, 16) 1, (1, 0) 0, (272, 0) 0 (17 sixteenths), (32, 16) 3.
    const std::pair<DWORD, DWORD> keys[] = {{0, 0}, {16, 0}, {0, 16}, {1, 0}, {272, 0}, {32, 16}};
    for (const auto& key : keys)
        map.LookupOrAdd(key.first, key.second) = key.first + 1000 * key.second;
    std::vector<__int64> order;
    POSITION pos = BEFORE_START_POSITION;
    __int64 nKey, nValue;
    while (map.GetNextAssocK8V8(pos, nKey, nValue))
        order.push_back(nKey);
    // Bucket 0 holds three keys, added as (0, 0), (1, 0), (272, 0) and visited in reverse. Bucket
    // 1 follows with (0, 16) before (16, 0), then bucket 3 with its single key.
    const std::vector<__int64> expected = {VzMakeKey64(272, 0), VzMakeKey64(1, 0),  VzMakeKey64(0, 0),
                                           VzMakeKey64(0, 16),  VzMakeKey64(16, 0), VzMakeKey64(32, 16)};
    EXPECT_EQ(expected, order);
}

TEST(VzHashMapT, PointerKeys)
{
    // Only the addresses serve as keys; the integers are never read.
    int cells[3];
    CVzHashMapT<int*, int*, __int64, __int64> map;
    for (int i = 0; i < 3; i++)
        map.LookupOrAdd(&cells[i]) = i * 10;
    __int64 nValue = 0;
    EXPECT_TRUE(map.Lookup(&cells[2], nValue));
    EXPECT_EQ(20, nValue);
    EXPECT_TRUE(map.RemoveKeyPtr(&cells[1]));
    EXPECT_FALSE(map.RemoveKeyPtr(&cells[1])) << "gone already";
    EXPECT_FALSE(map.Lookup(&cells[1], nValue));
    std::map<int*, __int64> visited;
    POSITION pos = BEFORE_START_POSITION;
    int* pKey = nullptr;
    while (map.GetNextAssocK4V8(pos, pKey, nValue))
        visited.emplace(pKey, nValue);
    EXPECT_EQ(visited, (std::map<int*, __int64>{{&cells[0], 0}, {&cells[2], 20}}));
    // Maps with pointer keys have no archive form, so storing one throws.
    EXPECT_THROW(StoredBytes([&](CArchive& ar) { map.Serialize(ar); }), CNotSupportedException*);
}

TEST(VzHashMapT, PointerValuesIterateUnderTheirName)
{
    int cells[2];
    CVzHashMapT<__int64, __int64, int*, int*> map;
    POSITION pos = BEFORE_START_POSITION;
    __int64 nKey = 0;
    int* pValue = nullptr;
    EXPECT_FALSE(map.GetNextAssocK8V4(pos, nKey, pValue)) << "an empty map ends at once";
    map.LookupOrAdd(1, 2) = &cells[0];
    map.LookupOrAdd(7, 0) = &cells[1];
    std::map<__int64, int*> visited;
    // The walk over the empty map used up the position, so it has to be set back to the start
    // marker.
    pos = BEFORE_START_POSITION;
    while (map.GetNextAssocK8V4(pos, nKey, pValue))
        visited.emplace(nKey, pValue);
    EXPECT_EQ(visited, (std::map<__int64, int*>{{VzMakeKey64(1, 2), &cells[0]}, {VzMakeKey64(7, 0), &cells[1]}}));
}

TEST(VzHashMapT, ArchiveHoldsCountThenPairsInIterationOrder)
{
    SizeMap map;
    map.LookupOrAdd(3, 4) = CSize(2, 5);
    const std::vector<BYTE> single = StoredBytes([&](CArchive& ar) { map.Serialize(ar); });
    // A two-byte count comes first, then the key's two halves and the width and height, four bytes
    // each: 2 + 8 + 8 = 18 bytes.
    const std::vector<BYTE> expected{0x01, 0x00, 0x03, 0, 0, 0, 0x04, 0, 0, 0, 0x02, 0, 0, 0, 0x05, 0, 0, 0};
    EXPECT_EQ(expected, single);

    PositionMap positions;
    for (DWORD i = 0; i < 100; i++)
        positions.LookupOrAdd(i, i * 3) = -(__int64)i;
    const std::vector<BYTE> bytes = StoredBytes([&](CArchive& ar) { positions.Serialize(ar); });
    // Each pair takes 16 bytes, eight for the key and eight for the value, so 100 pairs give 1602
    // with the count.
    EXPECT_EQ(2u + 100 * 16, bytes.size());
    PositionMap loaded;
    loaded.LookupOrAdd(0, 0) = 77; // overwritten by the archive's pair of the same key
    LoadFromBytes(bytes, [&](CArchive& ar) { loaded.Serialize(ar); });
    // Comparing sorted contents leaves the chain order out: pairs are stored newest first, so
    // adding them in that order can reverse a chain.
    EXPECT_EQ(Contents(positions), Contents(loaded));
}

} // namespace
