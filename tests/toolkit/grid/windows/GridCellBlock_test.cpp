// The grid's clipboard and drag blocks: written and read back whole, and blocks from elsewhere refused
// when they cannot be the grid's own (garbage, more ranges than a block may carry).
#include <gtest/gtest.h>

#include "tests/toolkit/grid/data/ArchiveBytes.h"
#include "toolkit/grid/cells/text/VzGridCellString.h"
#include "toolkit/grid/windows/VzGridCellBlock.h"

#include <vector>

namespace {

TEST(GridCellBlock, ClipboardAndDragBlocksComeBackAsWritten)
{
    CVzGridCellString first, second;
    first.SetText(L"first", false);
    second.SetText(L"second", false);
    VzCollectedCells collected;
    collected.cells = {{{0, 0}, &first}, {{2, 1}, &second}};
    GridRangeSet ranges;
    ranges.AddRangeUnion(CRect(0, 0, 1, 1));
    ranges.AddRangeUnion(CRect(1, 2, 1, 2));

    std::vector<VzLoadedCell> loaded;
    GridRangeSet clipboardRanges;
    CRect bounds;
    ASSERT_TRUE(
        VzReadClipboardBlock(StoredBytes([&](CArchive& ar) { VzWriteClipboardBlock(ar, ranges, collected); }),
                             bounds, clipboardRanges, loaded));
    EXPECT_EQ(bounds, ranges.GetBoundingRect());
    EXPECT_EQ(clipboardRanges.GetRangeCount(), 2);
    ASSERT_EQ(loaded.size(), 2u);
    CString text;
    loaded[1].pCell->GetText(text);
    EXPECT_EQ(loaded[1].nColumn, 1);
    EXPECT_EQ(loaded[1].nRow, 2);
    EXPECT_EQ(text, L"second");
    VzFreeLoadedCells(loaded);

    GridRangeSet dragRanges;
    CPoint origin;
    ASSERT_TRUE(VzReadDragBlock(
        StoredBytes([&](CArchive& ar) { VzWriteDragBlock(ar, CPoint(3, 4), ranges, collected); }), origin,
        dragRanges, &loaded));
    EXPECT_EQ(origin, CPoint(3, 4));
    EXPECT_EQ(loaded.size(), 2u);
    VzFreeLoadedCells(loaded);
}

TEST(GridCellBlock, BlocksThatCannotBeTheGridsOwnAreRefused)
{
    // Disjoint one-cell ranges along a row: 64 are taken, 65 are more than a block may carry.
    for (const int count : {64, 65}) {
        GridRangeSet ranges;
        for (int i = 0; i < count; ++i)
            ranges.AddRangeUnion(CRect(2 * i, 0, 2 * i, 0));
        const VzCollectedCells none;
        std::vector<VzLoadedCell> loaded;
        GridRangeSet read;
        CRect bounds;
        EXPECT_EQ(
            VzReadClipboardBlock(StoredBytes([&](CArchive& ar) { VzWriteClipboardBlock(ar, ranges, none); }),
                                 bounds, read, loaded),
            count == 64)
            << count;
        EXPECT_TRUE(loaded.empty()) << count;
    }
    std::vector<VzLoadedCell> loaded;
    GridRangeSet read;
    CRect bounds;
    CPoint origin;
    const std::vector<BYTE> garbage(40, 0xFF);
    EXPECT_FALSE(VzReadClipboardBlock(garbage, bounds, read, loaded));
    EXPECT_FALSE(VzReadDragBlock(garbage, origin, read, &loaded));
    EXPECT_FALSE(VzReadClipboardBlock({}, bounds, read, loaded));
    EXPECT_TRUE(loaded.empty());
}

} // namespace
