// Sort orders: the 14-byte archive, loads of damaged archives, merging and index updates.
#include <gtest/gtest.h>

#include "tests/toolkit/grid/data/ArchiveBytes.h"
#include "toolkit/grid/data/VzGridDataSortOrder.h"

#include <string>

namespace {

// Items are added in list order, and that order matters: the tests compare both positions and
// directions.
CVzGridDataSortOrder Order(std::initializer_list<std::pair<int, bool>> items)
{
    CVzGridDataSortOrder order;
    for (const auto& item : items)
        order.Add(item.first, item.second);
    return order;
}

// Each item gives its index, a sign for the direction and a space, so {3, true}, {0, false} reads
// "3+ 0- ". Expected strings therefore end with a space unless they are empty.
std::string Text(const CVzGridDataSortOrder& order)
{
    std::string text;
    for (int i = 0; i < order.GetCount(); i++)
        text += std::to_string(order.GetAt(i).m_nIndex) + (order.GetAt(i).IsAscending() ? "+ " : "- ");
    return text;
}

TEST(VzGridDataSortOrder, ArchiveBytesAndRoundTrip)
{
    CVzGridDataSortOrder order = Order({{3, true}, {0, false}});
    const std::vector<BYTE> bytes = StoredBytes([&](CArchive& ar) { order.Serialize(ar); });
    // A four-byte count comes first, low byte first, then five bytes for each item: a four-byte
    // index and one flag byte. Two items make 4 + 2 * 5 = 14 bytes.
    const std::vector<BYTE> expected{2, 0, 0, 0, 3, 0, 0, 0, 1, 0, 0, 0, 0, 0};
    EXPECT_EQ(expected, bytes);

    // The target starts with an item of its own to show that loading replaces the content instead
    // of appending to it.
    CVzGridDataSortOrder loaded = Order({{9, true}});
    LoadFromBytes(bytes, [&](CArchive& ar) { loaded.Serialize(ar); });
    EXPECT_TRUE(loaded.IsEqual(order));

    // Only bit 0 of the flags counts.
    LoadFromBytes({1, 0, 0, 0, 7, 0, 0, 0, 0xFE}, [&](CArchive& ar) { loaded.Serialize(ar); });
    // 0xFE sets every bit except bit 0, so the item loads as descending.
    EXPECT_EQ("7- ", Text(loaded));
    LoadFromBytes({0, 0, 0, 0}, [&](CArchive& ar) { loaded.Serialize(ar); });
    EXPECT_TRUE(loaded.IsEmpty());
}

TEST(VzGridDataSortOrder, TruncatedArchiveLeavesTheOrderAsItWas)
{
    CVzGridDataSortOrder order = Order({{5, true}});
    // Claims three items, holds one and a half.
    const std::vector<BYTE> truncated{3, 0, 0, 0, 1, 0, 0, 0, 1, 2, 0};
    // Three items need 19 bytes and only 11 are there, so reading fails inside the second index.
    // MFC throws its exceptions by pointer, hence the pointer type here.
    EXPECT_THROW(LoadFromBytes(truncated, [&](CArchive& ar) { order.Serialize(ar); }), CArchiveException*);
    // The first item was complete, yet it must not show up: a load may change the order only after
    // everything has been read.
    EXPECT_EQ("5+ ", Text(order));
}

TEST(VzGridDataSortOrder, MergeAndQueries)
{
    struct Row
    {
        const char* name;
        CVzGridDataSortOrder target, other;
        // For a column present in both orders, true reverses the target's direction whatever the
        // other says, and false takes the other's direction.
        bool bToggle;
        const char* result;
    } rows[] = {
        {"toggle flips", Order({{2, true}}), Order({{2, true}}), true, "2- "},
        {"no toggle takes the other's", Order({{2, true}}), Order({{2, true}}), false, "2+ "},
        {"no toggle descending", Order({{2, true}}), Order({{2, false}}), false, "2- "},
        {"new items append", Order({{1, false}}), Order({{4, true}, {1, true}}), true, "1+ 4+ "},
        {"empty copies", Order({}), Order({{6, false}, {0, true}}), true, "6- 0+ "},
    };
    for (Row& row : rows) {
        row.target.MergeFrom(row.other, row.bToggle);
        EXPECT_EQ(row.result, Text(row.target)) << row.name;
    }
    // The same column in opposite directions passes here, while a repeated {1, true} does not,
    // even with another item in between.
    EXPECT_TRUE(Order({{1, true}, {1, false}}).HasNoDuplicates());
    EXPECT_FALSE(Order({{1, true}, {2, true}, {1, true}}).HasNoDuplicates());
    // The result is a position in the order, not a column number, and the first match counts.
    EXPECT_EQ(1, Order({{4, true}, {2, true}, {2, false}}).IndexOfColumn(2));
    EXPECT_EQ(-1, Order({{4, true}}).IndexOfColumn(2));
    EXPECT_FALSE(Order({{4, true}}).IsEqual(Order({{4, false}})));
}

// Each item holds a column index, so structural changes rewrite the indexes while the items keep
// their places. Removing columns 1 and 2 drops their items and turns 3 into 1.
TEST(VzGridDataSortOrder, IndexesFollowInsertRemoveMoveAndSwap)
{
    struct Row
    {
        const char* name;
        void (*change)(CVzGridDataSortOrder&);
        const char* result;
    } rows[] = {
        {"remove 1..2", [](CVzGridDataSortOrder& o) { o.UpdateIndices(1, 2, false); }, "0+ 1+ "},
        {"insert 2 at 1", [](CVzGridDataSortOrder& o) { o.UpdateIndices(1, 2, true); }, "0+ 3+ 4+ 5+ "},
        {"count 0", [](CVzGridDataSortOrder& o) { o.UpdateIndices(0, 0, false); }, "0+ 1+ 2+ 3+ "},
        {"move 0 before 3", [](CVzGridDataSortOrder& o) { o.UpdateOnMove(0, 3); }, "2+ 0+ 1+ 3+ "},
        {"move 3 to 1", [](CVzGridDataSortOrder& o) { o.UpdateOnMove(3, 1); }, "0+ 2+ 3+ 1+ "},
        {"move to next", [](CVzGridDataSortOrder& o) { o.UpdateOnMove(1, 2); }, "0+ 1+ 2+ 3+ "},
        {"swap 0 and 3", [](CVzGridDataSortOrder& o) { o.SwapIndices(0, 3); }, "3+ 1+ 2+ 0+ "},
    };
    for (const Row& row : rows) {
        // A fresh order for each row keeps one change from affecting the next case.
        CVzGridDataSortOrder order = Order({{0, true}, {1, true}, {2, true}, {3, true}});
        row.change(order);
        EXPECT_EQ(row.result, Text(order)) << row.name;
    }
}

} // namespace
