/*
 * Checks a set of address blocks that may carry bytes: how blocks merge, which bytes survive, how
 * lookups and copies treat gaps, and how a block is cut to alignment and length limits. BlocksOf
 * turns a range into a plain list and RangeWithBytes a byte list into a range, so expected results
 * can be written as literals. Blocks are pairs of start and length: {10, 4} covers 10 to 13. The
 * split tests build on each other, from the yes-or-no test through a single cut to the loop that
 * uses both until the job is empty.
 */
#include "sensorlink/LinkError.h"
#include "sensorlink/Range.h"

#include <gtest/gtest.h>

#include <numeric>
#include <utility>
#include <vector>

namespace {

using Blocks = std::vector<std::pair<uint32_t, uint32_t>>;

Blocks BlocksOf(const CRange& range)
{
    return Blocks(range.GetBlocks().begin(), range.GetBlocks().end());
}

// The byte vector dies when this returns, so the tests that read the data later depend on CRange
// keeping its own copy.
CRange RangeWithBytes(uint32_t start, std::vector<BYTE> bytes)
{
    return CRange(start, static_cast<uint32_t>(bytes.size()), bytes.data());
}

} // namespace

TEST(RangeTest, AddBlockMergesOverlappingAndTouchingBlocks)
{
    const struct
    {
        const char* name;
        Blocks existing;
        std::pair<uint32_t, uint32_t> added;
        // Blocks that touch are merged as well as those that overlap: 10 to 13 joins a block at
        // 14, while 10 to 12 leaves address 13 free and stays separate.
        Blocks expected;
    } rows[] = {
        {"touching below", {{14, 6}}, {10, 4}, {{10, 10}}},
        {"gap of one", {{14, 6}}, {10, 3}, {{10, 3}, {14, 6}}},
        {"touching above", {{10, 4}}, {14, 6}, {{10, 10}}},
        {"bridging two", {{0, 4}, {6, 4}}, {4, 2}, {{0, 10}}},
        {"inside", {{0, 10}}, {3, 2}, {{0, 10}}},
        {"covering", {{2, 2}, {6, 1}}, {0, 10}, {{0, 10}}},
        {"empty block", {{2, 2}}, {8, 0}, {{2, 2}}},
    };
    for (const auto& row : rows) {
        CRange range;
        for (const auto& [start, length] : row.existing)
            range.AddBlock(start, length);
        range.AddBlock(row.added.first, row.added.second);
        EXPECT_EQ(row.expected, BlocksOf(range)) << row.name;
        EXPECT_FALSE(range.HasData()) << row.name;
    }
}

TEST(RangeTest, NewBytesWinAndOldBytesAroundThemStay)
{
    CRange range = RangeWithBytes(0, {1, 1, 1, 1});
    range.AddBlock(6, 4, std::vector<BYTE>{2, 2, 2, 2}.data());
    // Addresses 2 to 7 overwrite the end of the first block and the start of the second, and fill
    // the gap at 4 and 5, leaving one block from 0 to 9.
    range.AddBlock(2, 6, std::vector<BYTE>(6, 9).data());
    EXPECT_EQ((Blocks{{0, 10}}), BlocksOf(range));
    EXPECT_EQ((std::vector<BYTE>{1, 1, 9, 9, 9, 9, 9, 9, 2, 2}), range.GetData(0, 10));
    EXPECT_TRUE(range.GetData(6, 1) == std::vector<BYTE>{9});

    range.AddBlock(3, 2, std::vector<BYTE>{7, 7}.data());
    EXPECT_EQ((std::vector<BYTE>{1, 1, 9, 7, 7, 9, 9, 9, 2, 2}), range.GetData(0, 10));
    EXPECT_EQ(1u, range.GetBlockCount());
    EXPECT_EQ(range, range.GetBlock(0)) << "one data entry under the one block";
}

TEST(RangeTest, BlocksWithoutBytesDropAllData)
{
    CRange withData = RangeWithBytes(0, {1, 2, 3});
    withData.AddBlock(10, 2);
    EXPECT_FALSE(withData.HasData());
    EXPECT_TRUE(withData.GetData(0, 3).empty());

    CRange withoutData(0, 3);
    // Bytes handed to a range that already has a block without data are not kept, since the older
    // block has none to go with them.
    withoutData.AddBlock(10, 2, std::vector<BYTE>{5, 6}.data());
    EXPECT_FALSE(withoutData.HasData()) << "a range carries data for all blocks or none";

    CRange sum = RangeWithBytes(0, {1, 2});
    sum.Add(RangeWithBytes(2, {3, 4}));
    EXPECT_EQ((std::vector<BYTE>{1, 2, 3, 4}), sum.GetData(0, 4));
    sum.Add(CRange(8, 2));
    EXPECT_FALSE(sum.HasData());
}

TEST(RangeTest, LookupsAndComparisons)
{
    CRange range(0x10, 0x10);
    range.AddBlock(0x40, 4);
    EXPECT_TRUE(range.ContainsBlock(0x10, 0x10));
    // An empty block inside the range counts as contained, yet an empty block intersects nothing.
    EXPECT_TRUE(range.ContainsBlock(0x18, 0));
    EXPECT_FALSE(range.ContainsBlock(0x18, 0x10));
    EXPECT_FALSE(range.ContainsBlock(0x08, 4));
    EXPECT_TRUE(range.IntersectsBlock(0x1F, 0x30));
    // Nine bytes from 0x08 reach 0x10, the first address of the block; eight bytes stop at 0x0F.
    EXPECT_TRUE(range.IntersectsBlock(0x08, 0x09));
    EXPECT_FALSE(range.IntersectsBlock(0x08, 0x08));
    EXPECT_FALSE(range.IntersectsBlock(0x20, 0x20));
    EXPECT_FALSE(range.IntersectsBlock(0x10, 0));

    CRange inner(0x12, 2);
    inner.AddBlock(0x41, 3);
    EXPECT_TRUE(range.Contains(inner));
    EXPECT_TRUE(range.Contains(CRange()));
    inner.AddBlock(0x30, 1);
    EXPECT_FALSE(range.Contains(inner));
    EXPECT_TRUE(range.Intersects(inner));
    EXPECT_FALSE(range.Intersects(CRange(0x20, 0x20)));

    EXPECT_EQ((Blocks{{0x40, 4}}), BlocksOf(range.GetBlock(1)));
    // An index past the last block gives an empty range, and removing at such an index changes
    // nothing.
    EXPECT_TRUE(range.GetBlock(2).IsEmpty());
    range.RemoveBlock(5);
    range.RemoveBlock(0);
    EXPECT_EQ((Blocks{{0x40, 4}}), BlocksOf(range));

    CRange zeroed(0, 2);
    zeroed.AddBlock(5, 1);
    zeroed.ZeroFill();
    EXPECT_EQ((std::vector<BYTE>{0, 0}), zeroed.GetData(0, 2));
    EXPECT_FALSE(zeroed == CRange(0, 2));
}

TEST(RangeTest, GetDataNeedsOneCoveringBlock)
{
    CRange range = RangeWithBytes(0, {1, 2, 3, 4});
    range.AddBlock(6, 2, std::vector<BYTE>{7, 8}.data());
    EXPECT_EQ((std::vector<BYTE>{2, 3}), range.GetData(1, 2));
    EXPECT_TRUE(range.GetData(3, 4).empty()) << "across the gap";
    EXPECT_TRUE(range.GetData(1, 0).empty());
}

TEST(RangeTest, CopyDataFromFillsEveryOverlappedBlock)
{
    CRange image(0, 4);
    image.AddBlock(10, 4);
    image.ZeroFill();
    std::vector<BYTE> bytes(14);
    std::iota(bytes.begin(), bytes.end(), BYTE{100});
    // The result counts copied bytes: 4 for each of the two image blocks, while the source bytes
    // at 4 to 9 fall into the gap and are left out.
    EXPECT_EQ(8u, image.CopyDataFrom(RangeWithBytes(0, bytes)));
    EXPECT_EQ((std::vector<BYTE>{100, 101, 102, 103}), image.GetData(0, 4));
    EXPECT_EQ((std::vector<BYTE>{110, 111, 112, 113}), image.GetData(10, 4));

    CRange written = RangeWithBytes(2, {1});
    written.AddBlock(12, 1, std::vector<BYTE>{2}.data());
    EXPECT_EQ(2u, image.CopyDataFrom(written));
    EXPECT_EQ((std::vector<BYTE>{100, 101, 1, 103}), image.GetData(0, 4));
    EXPECT_EQ((std::vector<BYTE>{110, 111, 2, 113}), image.GetData(10, 4));

    EXPECT_EQ(0u, image.CopyDataFrom(CRange(0, 4)));
    EXPECT_EQ(0u, image.CopyDataFrom(RangeWithBytes(5, {9, 9})));
}

TEST(RangeTest, SplitTest)
{
    const struct
    {
        // A limit of 0 switches that limit off. With alignment 256, 128 bytes from 0x80 end
        // exactly at 0x100 and pass; 2 bytes from 0xFF cross it and must be split.
        uint32_t alignment, maximum, start, length;
        bool split;
    } rows[] = {
        {256, 128, 0x80, 128, false}, {256, 128, 0x80, 129, true}, {256, 128, 0xFF, 2, true},
        {16, 16, 0x10, 16, false},    {0, 0, 0x08, 40, false},     {0, 16, 0, 16, false},
        {0, 16, 0, 17, true},         {16, 0, 0x0F, 2, true},      {16, 0, 0x10, 16, false},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(row.split, CRange(row.start, row.length).SimpleRangeTestSplit(row.alignment, row.maximum))
            << row.alignment << "/" << row.maximum << " at " << row.start << " length " << row.length;
    }
    CRange two(0, 1);
    two.AddBlock(4, 100);
    EXPECT_FALSE(two.SimpleRangeTestSplit(16, 16)) << "only single blocks are split";
}

TEST(RangeTest, SplitPieces)
{
    const struct
    {
        uint32_t alignment, maximum, start, length;
        // The first piece ends at the nearer of the maximum and the next boundary. From 0xD0 the
        // boundary 0x100 is 48 bytes away, below 128, so 48 are cut off and 172 - 48 = 124 remain.
        // The rest is returned whole, even if it needs further cuts.
        Blocks first, rest;
    } rows[] = {
        {256, 128, 0x50, 300, {{0x50, 128}}, {{0xD0, 172}}},
        {256, 128, 0xD0, 172, {{0xD0, 48}}, {{0x100, 124}}},
        {16, 16, 0x08, 40, {{0x08, 8}}, {{0x10, 32}}},
        {16, 16, 0x10, 16, {{0x10, 16}}, {}},
        {0, 16, 0x08, 40, {{0x08, 16}}, {{0x18, 24}}},
        {16, 0, 0x08, 40, {{0x08, 8}}, {{0x10, 32}}},
        {0, 0, 0x08, 40, {{0x08, 40}}, {}},
    };
    for (const auto& row : rows) {
        const auto [first, rest] = CRange(row.start, row.length).Split(row.alignment, row.maximum);
        EXPECT_EQ(row.first, BlocksOf(first)) << row.alignment << "/" << row.maximum << " at " << row.start;
        EXPECT_EQ(row.rest, BlocksOf(rest)) << row.alignment << "/" << row.maximum << " at " << row.start;
    }
}

// What a bus interface does with a write job: split until the test says no. It must end, and the
// pieces must be non-empty and cover the job exactly, whatever the database gave as limits.
TEST(RangeTest, SplittingLoopsEndForEveryLimit)
{
    std::vector<BYTE> bytes(40);
    std::iota(bytes.begin(), bytes.end(), BYTE{0});
    const std::pair<uint32_t, uint32_t> limits[] = {{0, 0}, {0, 7}, {16, 0}, {16, 16}, {1, 1}, {4, 3}};
    for (const auto& [alignment, maximum] : limits) {
        CRange job = RangeWithBytes(0x0B, bytes);
        CRange reassembled;
        for (int pieces = 0; !job.IsEmpty(); ++pieces) {
            // Forty bytes give at most 40 non-empty pieces, so reaching 100 means the loop makes
            // no progress.
            ASSERT_LT(pieces, 100) << alignment << "/" << maximum;
            CRange piece = job;
            if (job.SimpleRangeTestSplit(alignment, maximum)) {
                auto [first, rest] = job.Split(alignment, maximum);
                piece = first;
                job = rest;
            } else {
                job.Clear();
            }
            ASSERT_EQ(1u, piece.GetBlockCount()) << alignment << "/" << maximum;
            const auto [start, length] = *piece.GetBlocks().begin();
            if (alignment != 0) {
                // The first and last byte must fall into the same aligned window; for 0x0B with
                // alignment 16 that allows 0x0B to 0x0F.
                EXPECT_EQ(start / alignment, (start + length - 1) / alignment) << "crosses a boundary";
            }
            if (maximum != 0) {
                EXPECT_LE(length, maximum);
            }
            reassembled.Add(piece);
        }
        // Add merges touching pieces together with their bytes, so a gap or a wrong byte makes
        // this comparison fail.
        EXPECT_EQ(RangeWithBytes(0x0B, bytes), reassembled) << alignment << "/" << maximum;
    }
}

TEST(RangeTest, AlignmentMustBeAPowerOfTwo)
{
    const CRange range(0, 40);
    try {
        range.SimpleRangeTestSplit(24, 16);
        FAIL() << "no throw";
    } catch (const CLinkError& error) {
        EXPECT_STREQ("CRange::SimpleRangeTestSplit: Bad alignment specified", error.what());
    }
    EXPECT_THROW(range.Split(24, 16), CLinkError);
    // An alignment of 0 is exempt from the power-of-two rule because it means no alignment limit.
    EXPECT_NO_THROW(range.Split(0, 16));
}
