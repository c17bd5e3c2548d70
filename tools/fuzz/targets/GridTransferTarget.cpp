// The grid's private transfer blocks as they come from the clipboard and from a drop, from any
// process: the clipboard's and the drag's header, the ranges and the cells with their classes. Each
// input is read both ways. Seeds: blocks of a few cells of several kinds, written here.
#include "tools/fuzz/FuzzSeeds.h"

#include "framework/include/afx.h"
#include "toolkit/grid/cells/numbers/VzGridCellNumber.h"
#include "toolkit/grid/cells/text/VzGridCellCheckBox.h"
#include "toolkit/grid/cells/text/VzGridCellString.h"
#include "toolkit/grid/windows/VzGridCellBlock.h"

#include <memory>

namespace {

void RunGridTransfer(const FuzzInput& input)
{
    const std::vector<BYTE> bytes(input.begin(), input.end());
    GridRangeSet clipboardRanges;
    CRect bounds;
    std::vector<VzLoadedCell> loaded;
    if (VzReadClipboardBlock(bytes, bounds, clipboardRanges, loaded))
        VzFreeLoadedCells(loaded);
    GridRangeSet dragRanges;
    CPoint origin;
    if (VzReadDragBlock(bytes, origin, dragRanges, &loaded))
        VzFreeLoadedCells(loaded);
}

std::vector<FuzzInput> GridTransferSeeds()
{
    CVzGridCellString text;
    text.SetText(L"text", false);
    CVzGridCellNumber number;
    number.SetText(L"12.5", false);
    CVzGridCellCheckBox check;
    VzCollectedCells collected;
    collected.cells = {{{0, 0}, &text}, {{0, 1}, &number}, {{1, 0}, &check}};
    GridRangeSet ranges;
    ranges.AddRangeUnion(CRect(0, 0, 1, 1));
    ranges.AddRangeUnion(CRect(3, 3, 3, 3));
    return {StoredArchive([&](CArchive& archive) { VzWriteClipboardBlock(archive, ranges, collected); }),
            StoredArchive(
                [&](CArchive& archive) { VzWriteDragBlock(archive, CPoint(1, 1), ranges, collected); })};
}

} // namespace

FuzzTarget GridTransferTarget()
{
    using namespace std::string_literals;
    // Zero header words, counts and coordinates at their limits, class tags.
    return {"gridtransfer",
            RunGridTransfer,
            GridTransferSeeds,
            {"\0\0\0\0"s, "\xFF\xFF\xFF\x7F"s, "\0\0\0\x80"s, "\xFF\xFF\xFF\xFF"s, "\xFF\xFF"s, "\x01\x80"s,
             "CVzGridCellString"s}};
}
