// The grid's clipboard and drag blocks: written and read back whole with any number of ranges, and
// blocks from elsewhere refused when they cannot be the grid's own.
#include <gtest/gtest.h>

#include "tests/support/PeakMemory.h"
#include "tests/toolkit/grid/data/ArchiveBytes.h"
#include "toolkit/grid/cells/numbers/VzGridCellVariant.h"
#include "toolkit/grid/cells/text/VzGridCellString.h"
#include "toolkit/grid/windows/VzGridCellBlock.h"

#include <algorithm>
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

// A selection of many separate areas copies and pastes whole; overlapping ranges from elsewhere are
// taken as written instead of being cut into pieces against each other.
TEST(GridCellBlock, BlocksCarryAnyNumberOfRanges)
{
    for (const bool bOverlapping : {false, true}) {
        GridRangeSet ranges;
        for (int i = 0; i < 1000; ++i)
            ranges.Add(bOverlapping ? CRect(i, 999 - i, i + 500, 1499 - i) : CRect(2 * i, 0, 2 * i, 0));
        const VzCollectedCells none;
        std::vector<VzLoadedCell> loaded;
        GridRangeSet read;
        CRect bounds;
        ASSERT_TRUE(
            VzReadClipboardBlock(StoredBytes([&](CArchive& ar) { VzWriteClipboardBlock(ar, ranges, none); }),
                                 bounds, read, loaded))
            << bOverlapping;
        ASSERT_EQ(read.GetRangeCount(), 1000) << bOverlapping;
        EXPECT_EQ(read.GetRangeAt(999), ranges.GetRangeAt(999)) << bOverlapping;
    }
}

TEST(GridCellBlock, BlocksThatCannotBeTheGridsOwnAreRefused)
{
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

// A text's byte count is outside input: a count beyond the bytes that follow is refused at their end,
// without room made for the whole count first (a fuzzed block of 700 bytes declared a text of a
// gigabyte, and took seconds and that gigabyte to be refused).
TEST(GridCellBlock, ATextLongerThanItsBlockIsRefusedWithoutRoomMadeForIt)
{
    CVzGridCellVariant cell;
    ASSERT_TRUE(cell.AssignString(L"abc"));
    VzCollectedCells collected;
    collected.cells = {{{0, 0}, &cell}};
    const GridRangeSet ranges(CRect(0, 0, 0, 0));
    const std::vector<BYTE> written =
        StoredBytes([&](CArchive& ar) { VzWriteClipboardBlock(ar, ranges, collected); });
    // VT_BSTR, the count of bytes with the terminator, the units.
    const BYTE text[] = {VT_BSTR, 0, 8, 0, 0, 0, 'a', 0, 'b', 0, 'c', 0, 0, 0};
    const auto found = std::search(written.begin(), written.end(), std::begin(text), std::end(text));
    ASSERT_NE(found, written.end());
    const size_t nCountAt = size_t(found - written.begin()) + 2;

    for (const DWORD dwCount : {DWORD(8), DWORD(10), DWORD(0x40000000), DWORD(0x7FFFFFF0)}) {
        std::vector<BYTE> bytes = written;
        std::copy_n(reinterpret_cast<const BYTE*>(&dwCount), sizeof dwCount, bytes.begin() + nCountAt);
        const SIZE_T nPeakBefore = PeakWorkingSetBytes();
        ASSERT_NE(nPeakBefore, 0u);
        std::vector<VzLoadedCell> loaded;
        GridRangeSet read;
        CRect bounds;
        EXPECT_EQ(VzReadClipboardBlock(bytes, bounds, read, loaded), dwCount == 8) << dwCount;
        EXPECT_LT(PeakWorkingSetBytes() - nPeakBefore, kMostPeakGrowthOfARefusal) << dwCount;
        EXPECT_EQ(loaded.size(), dwCount == 8 ? 1u : 0u) << dwCount;
        VzFreeLoadedCells(loaded);
    }
}

} // namespace
