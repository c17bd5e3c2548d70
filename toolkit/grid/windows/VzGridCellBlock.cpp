/*
 * Stores grid ranges and their cells in an archive, reads them back and works out where moved
 * ranges land. The clipboard and drag writers put different leading fields before the same cell
 * block, and each reader must take the fields in exactly its writer's order. Readers run inside
 * ReadBlock, which turns a framework exception into a false result. Loaded cells are plain heap
 * pointers that the caller owns after a successful read, until it places them or calls
 * VzFreeLoadedCells.
 */
#include "toolkit/grid/windows/VzGridCellBlock.h"

#include "framework/include/AfxArchive.h"
#include "toolkit/grid/cells/model/VzGridCell.h"

#include <algorithm>
#include <climits>
#include <memory>

namespace {

// Sizes the reader checks counts against: a range is four numbers, a cell at least its position and
// a class reference.
constexpr ULONGLONG kRangeBytes = 16, kMinCellBytes = 10;
// The words before and between the parts of a clipboard or drag block.
constexpr int kHeaderWords = 3;

void WriteZeroWords(CArchive& ar)
{
    for (int i = 0; i < kHeaderWords; ++i)
        ar << INT32(0);
}

// Raises the archive exception unless the last of the words is 0.
void ReadZeroWords(CArchive& ar)
{
    INT32 nWord = 0;
    for (int i = 0; i < kHeaderWords; ++i)
        ar >> nWord;
    if (nWord != 0)
        AfxThrowArchiveException(CArchiveException::badIndex);
}

// Runs read over an archive of the bytes; false when it raised a framework exception, the loaded
// cells freed.
template <typename Read>
bool ReadBlock(const std::vector<BYTE>& bytes, std::vector<VzLoadedCell>& loaded, Read read)
{
    // An empty block fails before an archive is opened on it; loaded is left as it was.
    if (bytes.empty())
        return false;
    try {
        // The memory file works directly on the caller's bytes. The archive only loads, so nothing
        // is written through the cast pointer.
        CMemFile file(const_cast<BYTE*>(bytes.data()), UINT(bytes.size()));
        CArchive ar(&file, CArchive::load, kVzCellBlockArchiveBuffer);
        read(ar);
        ar.Close();
    } catch (CException* e) {
        // Only the cells are undone. Bounds, origin and ranges may keep what was read before the
        // error, so callers must go by the return value.
        e->Delete();
        VzFreeLoadedCells(loaded);
        return false;
    }
    return true;
}

void NormalizedRect(CRect& rc)
{
    if (rc.left > rc.right)
        std::swap(rc.left, rc.right);
    if (rc.top > rc.bottom)
        std::swap(rc.top, rc.bottom);
}

// A range moved by an offset, in numbers wide enough for any range and offset.
struct MovedRange
{
    LONGLONG nLeft, nTop, nRight, nBottom;

    // rc is a copy, so putting its sides in order leaves the caller's range unchanged.
    MovedRange(CRect rc, CSize offset)
    {
        NormalizedRect(rc);
        nLeft = LONGLONG(rc.left) + offset.cx;
        nRight = LONGLONG(rc.right) + offset.cx;
        nTop = LONGLONG(rc.top) + offset.cy;
        nBottom = LONGLONG(rc.bottom) + offset.cy;
    }
};

} // namespace

void VzWriteRect(CArchive& ar, const CRect& rc)
{
    ar << INT32(rc.left) << INT32(rc.right) << INT32(rc.top) << INT32(rc.bottom);
}

CRect VzReadRect(CArchive& ar)
{
    INT32 nLeft, nRight, nTop, nBottom;
    ar >> nLeft >> nRight >> nTop >> nBottom;
    // The block stores left, right, top, bottom, while CRect takes left, top, right, bottom.
    return CRect(nLeft, nTop, nRight, nBottom);
}

void VzWriteCellBlock(CArchive& ar, const GridRangeSet& ranges, const VzCollectedCells& collected)
{
    ar << INT32(ranges.GetRangeCount());
    for (int i = 0; i < ranges.GetRangeCount(); ++i) {
        CRect rc = ranges.GetRangeAt(i);
        NormalizedRect(rc);
        VzWriteRect(ar, rc);
    }
    ar << INT32(collected.cells.size());
    for (const auto& [pos, pCell] : collected.cells) {
        // The map key is (row, column), but the block holds the column first.
        ar << INT32(pos.second) << INT32(pos.first);
        CVzGridCell::stat_StoreCell(pCell, ar, true);
    }
}

void VzReadCellBlock(CArchive& ar, size_t nBlockSize, GridRangeSet& ranges, std::vector<VzLoadedCell>& loaded)
{
    INT32 nRanges = 0;
    ar >> nRanges;
    // In a block of 100 bytes 6 ranges pass and 7 do not, as 7 * 16 = 112. The product is 64-bit,
    // so a huge count cannot wrap to a small one. The limit uses the whole block, not what is left
    // of it, so it only bounds the loop.
    if (nRanges < 0 || ULONGLONG(nRanges) * kRangeBytes > nBlockSize)
        AfxThrowArchiveException(CArchiveException::badIndex);
    // Taken as written, not joined to each other: a selection's ranges do not overlap, and joining
    // overlapping ones from elsewhere would fragment them without end.
    for (int i = 0; i < nRanges; ++i) {
        CRect rc = VzReadRect(ar);
        NormalizedRect(rc);
        ranges.Add(rc);
    }
    INT32 nCells = 0;
    ar >> nCells;
    if (nCells < 0 || ULONGLONG(nCells) * kMinCellBytes > nBlockSize)
        AfxThrowArchiveException(CArchiveException::badIndex);
    for (int i = 0; i < nCells; ++i) {
        INT32 nColumn, nRow;
        ar >> nColumn >> nRow;
        std::unique_ptr<CVzGridCell> pCell(CVzGridCell::stat_LoadCell(ar, nullptr, true));
        if (!pCell)
            AfxThrowArchiveException(CArchiveException::badClass);
        // From here on the cell belongs to loaded, so ReadBlock frees it if a later read raises an
        // exception.
        loaded.push_back({nColumn, nRow, pCell.release()});
    }
}

void VzFreeLoadedCells(std::vector<VzLoadedCell>& loaded)
{
    for (const VzLoadedCell& cell : loaded)
        delete cell.pCell;
    loaded.clear();
}

void VzWriteClipboardBlock(CArchive& ar, const GridRangeSet& ranges, const VzCollectedCells& collected)
{
    WriteZeroWords(ar);
    VzWriteRect(ar, ranges.GetBoundingRect());
    WriteZeroWords(ar);
    VzWriteCellBlock(ar, ranges, collected);
}

void VzWriteDragBlock(CArchive& ar, CPoint ptOrigin, const GridRangeSet& ranges,
                      const VzCollectedCells& collected)
{
    WriteZeroWords(ar);
    ar << INT32(ptOrigin.x) << INT32(ptOrigin.y);
    VzWriteRect(ar, ranges.GetBoundingRect());
    VzWriteCellBlock(ar, ranges, collected);
}

bool VzBlockOffset(CPoint ptTo, CPoint ptFrom, CSize& offset)
{
    // The 64-bit difference cannot overflow: from -2 to INT_MAX is 2147483649, which is more than
    // an int holds, so the result is false and offset stays untouched.
    const LONGLONG nColumns = LONGLONG(ptTo.x) - ptFrom.x, nRows = LONGLONG(ptTo.y) - ptFrom.y;
    if (nColumns < INT_MIN || nColumns > INT_MAX || nRows < INT_MIN || nRows > INT_MAX)
        return false;
    offset = CSize(int(nColumns), int(nRows));
    return true;
}

GridRangeSet VzMovedRangesInGrid(const GridRangeSet& ranges, CSize offset, int nColumns, int nRows)
{
    GridRangeSet inGrid;
    for (int i = 0; i < ranges.GetRangeCount(); ++i) {
        const MovedRange moved(ranges.GetRangeAt(i), offset);
        // Right and bottom are inclusive, hence the limit of count - 1. Columns 8 to 12 moved by 3
        // become 11 to 15, and in a grid of 14 columns 11 to 13 remain. A range at 20 to 22 ends
        // up with left 20 and right 13 and is dropped.
        const LONGLONG nLeft = std::max<LONGLONG>(moved.nLeft, 0), nTop = std::max<LONGLONG>(moved.nTop, 0);
        const LONGLONG nRight = std::min<LONGLONG>(moved.nRight, LONGLONG(nColumns) - 1);
        const LONGLONG nBottom = std::min<LONGLONG>(moved.nBottom, LONGLONG(nRows) - 1);
        if (nLeft <= nRight && nTop <= nBottom)
            inGrid.Add(CRect(int(nLeft), int(nTop), int(nRight), int(nBottom)));
    }
    return inGrid;
}

bool VzMovedRangesFitGrid(const GridRangeSet& ranges, CSize offset, int nColumns, int nRows)
{
    for (int i = 0; i < ranges.GetRangeCount(); ++i) {
        const MovedRange moved(ranges.GetRangeAt(i), offset);
        // One range sticking out fails the whole set; an empty set fits.
        if (moved.nLeft < 0 || moved.nTop < 0 || moved.nRight >= nColumns || moved.nBottom >= nRows)
            return false;
    }
    return true;
}

bool VzReadClipboardBlock(const std::vector<BYTE>& bytes, CRect& rcBounds, GridRangeSet& ranges,
                          std::vector<VzLoadedCell>& loaded)
{
    return ReadBlock(bytes, loaded, [&](CArchive& ar) {
        ReadZeroWords(ar);
        rcBounds = VzReadRect(ar);
        ReadZeroWords(ar);
        VzReadCellBlock(ar, bytes.size(), ranges, loaded);
    });
}

bool VzReadDragBlock(const std::vector<BYTE>& bytes, CPoint& ptOrigin, GridRangeSet& ranges,
                     std::vector<VzLoadedCell>* pLoaded)
{
    std::vector<VzLoadedCell> loaded;
    const bool bRead = ReadBlock(bytes, loaded, [&](CArchive& ar) {
        INT32 nWords[kHeaderWords] = {};
        for (INT32& nWord : nWords)
            ar >> nWord;
        // Only the middle word is checked; the first and third may hold any value.
        if (nWords[1] != 0)
            AfxThrowArchiveException(CArchiveException::badIndex);
        INT32 nColumn = 0, nRow = 0;
        ar >> nColumn >> nRow;
        ptOrigin = CPoint(nColumn, nRow);
        // The bounds are not needed here, but must be read to bring the archive to the cell block.
        VzReadRect(ar);
        VzReadCellBlock(ar, bytes.size(), ranges, loaded);
    });
    // The assignment replaces what *pLoaded held without deleting those cells, so pass an empty
    // vector. After a failed read *pLoaded is untouched and loaded is already empty.
    if (bRead && pLoaded)
        *pLoaded = std::move(loaded);
    else
        VzFreeLoadedCells(loaded);
    return bRead;
}
